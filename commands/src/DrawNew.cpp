#include "DrawCommands.h"
#include "RecordIo.h"
#include "ReplayIo.h"

namespace actionmint {

CCmdDrawNew::~CCmdDrawNew() {
    if (object_) object_->Release();
}

uint8_t CCmdDrawNew::SetData(CommandData* data) {
    if (!data || !data->object) return 0;
    if (object_ && object_ != data->object) object_->Release();
    object_ = data->object;
    index_ = data->index;
    return 1;
}

int32_t CCmdDrawNew::GetData(CommandData* data) {
    if (!data || !object_) return 0;
    data->object = object_;
    return 1;
}

ICommandObject* CCmdDrawNew::Clone() {
    IGraphicObject* clone = object_ ? object_->Clone() : nullptr;
    if (!clone) return nullptr;
    auto* copy = new CCmdDrawNew;
    copy->object_ = clone;
    copy->index_ = index_;
    return copy;
}

int32_t CCmdDrawNew::SaveToXml(SvgIoContext* context) {
    XmlNode record = AddRecord(context);
    if (!record) return 0;
    if (object_) WriteObject(context, record, object_);
    return 1;
}

int32_t CCmdDrawNew::LoadFromXml(SvgIoContext* context) {
    if (!context || !context->stream) return 0;
    IGraphicObject* object = ReadObject(context, FirstChild(context, context->element), zoom());
    if (!object) return 0;
    if (object_) object_->Release();
    object_ = object;
    return 1;
}

void CCmdDrawNew::Replay(CachedDrawContext* context, const IdList* filter) {
    // The replay loop tests the stop flag between commands.
    if (!context || !object_ || !Passes(filter, object_->GetID())) return;
    auto graphics = DrawingGraphics(context);
    object_->DrawToCache(graphics.get(), context);
    if (IGraphicObject* clone = object_->Clone()) {
        const RECT area = RotatedBound(clone);
        InsertOnPage(context, index_, clone);
        Redraw(context, area);
    } else {
        Redraw(context, RotatedBound(object_));  // what was drawn is shown all the same
    }
    Wait(context, context->speed * 10);
}

}  // namespace actionmint
