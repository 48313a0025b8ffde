#include <algorithm>

#include "DrawCommands.h"
#include "RecordIo.h"
#include "ReplayIo.h"

namespace actionmint {

namespace {

bool IsMedia(IGraphicObject* object) {
    void* active = nullptr;
    return object->GetInterface(L"active", &active) == 0;
}

bool Contains(const IdList& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

void ReadObjects(SvgIoContext* context, XmlNode holder, float zoom, GraphicObjectList& out) {
    for (XmlNode child = FirstChild(context, holder); child; child = NextSibling(context, child))
        if (IGraphicObject* object = ReadObject(context, child, zoom)) out.push_back(object);
}

}  // namespace

CCmdDrawErase::~CCmdDrawErase() {
    ReleaseObjects(oldObjects_);
    ReleaseObjects(newObjects_);
}

uint8_t CCmdDrawErase::SetData(CommandData* data) {
    if (!data) return 0;
    if (data->objects)
        for (IGraphicObject* object : *data->objects)
            if (object && !IsMedia(object))
                if (IGraphicObject* clone = object->Clone()) oldObjects_.push_back(clone);
    if (data->newObjects) ReplaceObjects(newObjects_, *data->newObjects);
    if (data->ids) ids_.insert(ids_.end(), data->ids->begin(), data->ids->end());
    if (data->orders) orders_ = *data->orders;
    return 1;
}

int32_t CCmdDrawErase::GetData(CommandData* data) {
    if (!data || oldObjects_.empty()) return 0;
    data->orders = &orders_;
    data->objects = &oldObjects_;
    data->newObjects = &newObjects_;
    data->ids = &ids_;
    return 1;
}

int32_t CCmdDrawErase::Validate() {
    if (oldObjects_.empty()) return 0;
    std::erase_if(oldObjects_, [this](IGraphicObject* object) {
        if (Contains(ids_, object->GetID())) return false;
        object->Release();
        return true;
    });
    return oldObjects_.empty() ? 0 : 1;
}

ICommandObject* CCmdDrawErase::Clone() {
    auto* copy = new CCmdDrawErase;
    copy->ids_ = ids_;
    copy->orders_ = orders_;
    copy->oldObjects_ = CloneObjects(oldObjects_);
    copy->newObjects_ = CloneObjects(newObjects_);
    return copy;
}

int32_t CCmdDrawErase::SaveToXml(SvgIoContext* context) {
    XmlNode record = AddRecord(context);
    if (!record) return 0;
    SetText(context, record, L"order", IdsToText(orders_));
    SetText(context, record, L"gid", IdsToText(ids_));
    XmlNode bank = AddChild(context, record, L"bank");
    if (!bank) return 0;
    for (IGraphicObject* object : oldObjects_) WriteObject(context, bank, object);
    XmlNode pieces = AddChild(context, record, L"new");
    if (!pieces) return 0;
    for (IGraphicObject* object : newObjects_) WriteObject(context, pieces, object);
    return 1;
}

int32_t CCmdDrawErase::LoadFromXml(SvgIoContext* context) {
    if (!context || !context->stream || !context->element) return 0;
    std::wstring text;
    if (GetText(context, context->element, L"order", text)) TextToIds(text, orders_);
    if (GetText(context, context->element, L"gid", text)) TextToIds(text, ids_);
    ReadObjects(context, FindChild(context, context->element, L"bank"), zoom(), oldObjects_);
    ReadObjects(context, FindChild(context, context->element, L"new"), zoom(), newObjects_);
    return 1;
}

void CCmdDrawErase::Replay(CachedDrawContext* context, const IdList* filter) {
    if (!context || Stopped(context)) return;
    RECT area = EmptyRect();
    for (int32_t id : ids_) {
        if (!Passes(filter, id)) continue;
        const int32_t position = PositionOnPage(context, id);
        if (IGraphicObject* removed = RemoveFromPage(context, id)) {
            Unite(area, RotatedBound(removed));
            removed->Release();
        }
        auto piece = std::find_if(newObjects_.begin(), newObjects_.end(),
                                  [id](IGraphicObject* object) { return object->GetID() == id; });
        if (piece == newObjects_.end()) continue;
        if (IGraphicObject* clone = (*piece)->Clone()) {
            Unite(area, RotatedBound(clone));
            InsertOnPage(context, position - 1, clone);
        }
    }
    area.left -= 50;
    area.top -= 50;
    area.right += 50;
    area.bottom += 50;
    Redraw(context, area);
    Wait(context, context->speed * 30);
}

}  // namespace actionmint
