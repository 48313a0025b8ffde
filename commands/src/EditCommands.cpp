#include "EditCommands.h"

#include <algorithm>

#include "RecordIo.h"
#include "ReplayIo.h"

namespace actionmint {

namespace {

bool ValidContext(SvgIoContext* context) { return context && context->stream && context->element; }

}  // namespace

// ---- lock and unlock ----

uint8_t CCmdEditLocked::SetData(CommandData* data) {
    if (!data || !data->ids) return 0;
    locked_ = data->locked;
    ids_ = *data->ids;
    return 1;
}

int32_t CCmdEditLocked::GetData(CommandData* data) {
    if (!data || ids_.empty()) return 0;
    data->locked = locked_ ? 1 : 0;
    data->ids = &ids_;
    return 1;
}

ICommandObject* CCmdEditLocked::Clone() {
    auto* copy = new CCmdEditLocked;
    copy->locked_ = locked_;
    copy->ids_ = ids_;
    return copy;
}

int32_t CCmdEditLocked::SaveToXml(SvgIoContext* context) {
    XmlNode record = AddRecord(context);
    if (!record) return 0;
    SetInt(context, record, L"locked", locked_ ? 1 : 0);
    XmlNode group = AddChild(context, record, L"g");
    if (!group) return 0;
    SetText(context, group, L"gid", IdsToText(ids_));
    return 1;
}

int32_t CCmdEditLocked::LoadFromXml(SvgIoContext* context) {
    if (!ValidContext(context)) return 0;
    int32_t locked = 0;
    if (!GetInt(context, context->element, L"locked", locked)) return 0;
    locked_ = locked == 1 ? 1 : 0;
    XmlNode group = FindChild(context, context->element, L"g");
    std::wstring text;
    return group && GetText(context, group, L"gid", text) && TextToIds(text, ids_) ? 1 : 0;
}

void CCmdEditLocked::Replay(CachedDrawContext* context, const IdList* filter) {
    if (!context || Stopped(context)) return;
    auto graphics = DrawingGraphics(context);
    if (graphics) {
        graphics->SetSmoothingMode(osui::gfx::SmoothingModeHighQuality);
        graphics->ScaleTransform(context->zoom, context->zoom);
    }
    RECT area = EmptyRect();
    for (int32_t id : ids_) {
        if (!Passes(filter, id)) continue;
        IGraphicObject* object = FindOnPage(context, id);
        if (!object) continue;
        Unite(area, RotatedBound(object));
        object->SetLocked(locked_);
        object->DrawSelection(graphics.get(), &area, 0);
    }
    Redraw(context, area);
    Wait(context, context->speed * 30);
}

// ---- delete ----

CCmdEditDelete::~CCmdEditDelete() { ReleaseObjects(objects_); }

uint8_t CCmdEditDelete::SetData(CommandData* data) {
    if (!data || !data->orders) return 0;
    orders_ = *data->orders;
    if (data->ids) ids_ = *data->ids;
    if (data->objects) ReplaceObjects(objects_, *data->objects);
    return 1;
}

int32_t CCmdEditDelete::GetData(CommandData* data) {
    if (!data) return 0;
    data->ids = &ids_;
    data->orders = &orders_;
    data->objects = &objects_;
    return 1;
}

ICommandObject* CCmdEditDelete::Clone() {
    auto* copy = new CCmdEditDelete;
    copy->ids_ = ids_;
    copy->orders_ = orders_;
    copy->objects_ = CloneObjects(objects_);
    return copy;
}

int32_t CCmdEditDelete::SaveToXml(SvgIoContext* context) {
    XmlNode record = AddRecord(context);
    if (!record) return 0;
    XmlNode group = AddChild(context, record, L"g");
    if (!group) return 0;
    SetText(context, group, L"gid", IdsToText(ids_));
    if (context->modeFlags & SVG_MODE_NO_RECORD_OBJECTS) return 1;
    for (size_t i = 0; i < objects_.size() && i < orders_.size(); ++i) {
        XmlNode holder = AddChild(context, record, L"g");
        if (!holder) return 0;
        SetInt(context, holder, L"order", orders_[i]);
        WriteObject(context, holder, objects_[i]);
    }
    return 1;
}

int32_t CCmdEditDelete::LoadFromXml(SvgIoContext* context) {
    if (!ValidContext(context)) return 0;
    XmlNode first = FirstChild(context, context->element);
    if (!first) return 0;
    std::wstring text;
    if (GetText(context, first, L"gid", text)) TextToIds(text, ids_);
    for (XmlNode child = NextSibling(context, first); child; child = NextSibling(context, child)) {
        int32_t order = 0;
        if (!GetInt(context, child, L"order", order)) continue;
        if (IGraphicObject* object = ReadObject(context, FirstChild(context, child), zoom())) {
            objects_.push_back(object);
            orders_.push_back(order);
        }
    }
    return ids_.empty() ? 0 : 1;
}

void CCmdEditDelete::Replay(CachedDrawContext* context, const IdList* filter) {
    if (!context || Stopped(context)) return;
    RECT area = EmptyRect();
    for (int32_t id : ids_) {
        if (!Passes(filter, id)) continue;
        if (IGraphicObject* removed = RemoveFromPage(context, id)) {
            Unite(area, RotatedBound(removed));
            removed->Release();
        }
    }
    Redraw(context, area);
    Wait(context, context->speed * 30);
}

// ---- group ----

uint8_t CCmdEditGroup::SetData(CommandData* data) {
    if (!data || !data->ids) return 0;
    memberIds_ = *data->ids;
    groupId_ = data->id;
    if (data->orders) memberOrders_ = *data->orders;
    return 1;
}

int32_t CCmdEditGroup::GetData(CommandData* data) {
    if (!data) return 0;
    data->id = groupId_;
    data->ids = &memberIds_;
    // The members' places go out only when every member has one (records written before kept none).
    const bool placed = !memberOrders_.empty() && memberOrders_.size() == memberIds_.size();
    data->orders = placed ? &memberOrders_ : nullptr;
    return 1;
}

ICommandObject* CCmdEditGroup::Clone() {
    auto* copy = new CCmdEditGroup(GetType());
    copy->groupId_ = groupId_;
    copy->memberIds_ = memberIds_;
    copy->memberOrders_ = memberOrders_;
    return copy;
}

int32_t CCmdEditGroup::SaveToXml(SvgIoContext* context) {
    XmlNode record = AddRecord(context);
    if (!record) return 0;
    SetInt(context, record, L"gid", groupId_);
    // Every member is written, with its position when one was kept, so the record names its members.
    for (size_t i = 0; i < memberIds_.size(); ++i) {
        XmlNode member = AddChild(context, record, L"g");
        if (!member) return 0;
        SetInt(context, member, L"gid", memberIds_[i]);
        if (i < memberOrders_.size()) SetInt(context, member, L"order", memberOrders_[i]);
    }
    return 1;
}

int32_t CCmdEditGroup::LoadFromXml(SvgIoContext* context) {
    if (!ValidContext(context)) return 0;
    if (!GetInt(context, context->element, L"gid", groupId_)) return 0;
    for (XmlNode child = FirstChild(context, context->element); child; child = NextSibling(context, child)) {
        int32_t id = 0, order = 0;
        if (!GetInt(context, child, L"gid", id)) continue;
        memberIds_.push_back(id);
        if (GetInt(context, child, L"order", order)) memberOrders_.push_back(order);
    }
    return 1;
}

void CCmdEditGroup::Replay(CachedDrawContext* context, const IdList* filter) {
    if (!context || Stopped(context) || !Passes(filter, groupId_)) return;
    GroupOnPage(context, groupId_, &memberIds_);
    Wait(context, context->speed * 30);
}

// ---- ungroup ----

uint8_t CCmdEditUngroup::SetData(CommandData* data) {
    if (!data || !data->ids) return 0;
    memberIds_ = *data->ids;
    groupId_ = data->id;
    return 1;
}

int32_t CCmdEditUngroup::GetData(CommandData* data) {
    if (!data) return 0;
    data->id = groupId_;
    data->ids = &memberIds_;
    return 1;
}

ICommandObject* CCmdEditUngroup::Clone() {
    auto* copy = new CCmdEditUngroup;
    copy->groupId_ = groupId_;
    copy->memberIds_ = memberIds_;
    return copy;
}

int32_t CCmdEditUngroup::SaveToXml(SvgIoContext* context) {
    XmlNode record = AddRecord(context);
    if (!record) return 0;
    SetInt(context, record, L"gid", groupId_);
    if (context->modeFlags & SVG_MODE_NO_RECORD_OBJECTS) return 1;
    XmlNode group = AddChild(context, record, L"g");
    if (!group) return 0;
    SetText(context, group, L"gid", IdsToText(memberIds_));
    return 1;
}

int32_t CCmdEditUngroup::LoadFromXml(SvgIoContext* context) {
    if (!ValidContext(context)) return 0;
    if (!GetInt(context, context->element, L"gid", groupId_)) return 0;
    XmlNode group = FindChild(context, context->element, L"g");
    if (!group) return 1;
    std::wstring text;
    return GetText(context, group, L"gid", text) && TextToIds(text, memberIds_) ? 1 : 0;
}

void CCmdEditUngroup::Replay(CachedDrawContext* context, const IdList* filter) {
    if (!context || Stopped(context) || !Passes(filter, groupId_)) return;
    UngroupOnPage(context, groupId_);
    Wait(context, context->speed * 30);
}

// ---- top and bottom order ----

uint8_t CCmdEditOrder::SetData(CommandData* data) {
    if (!data || !data->orders) return 0;
    oldOrders_ = *data->orders;
    if (data->ids) ids_ = *data->ids;
    return 1;
}

int32_t CCmdEditOrder::GetData(CommandData* data) {
    if (!data || oldOrders_.empty()) return 0;
    data->orders = &oldOrders_;
    data->ids = &ids_;
    return 1;
}

ICommandObject* CCmdEditOrder::Clone() {
    CCmdEditOrder* copy = GetType() == CMD_EDIT_TOP_ORDER ? static_cast<CCmdEditOrder*>(new CCmdEditTopOrder)
                                                          : new CCmdEditBottomOrder;
    copy->ids_ = ids_;
    copy->oldOrders_ = oldOrders_;
    return copy;
}

int32_t CCmdEditOrder::SaveToXml(SvgIoContext* context) {
    XmlNode record = AddRecord(context);
    if (!record) return 0;
    for (size_t i = 0; i < ids_.size() && i < oldOrders_.size(); ++i) {
        XmlNode group = AddChild(context, record, L"g");
        if (!group) return 0;
        SetInt(context, group, L"gid", ids_[i]);
        SetInt(context, group, L"old-order", oldOrders_[i]);
    }
    return 1;
}

int32_t CCmdEditOrder::LoadFromXml(SvgIoContext* context) {
    if (!ValidContext(context)) return 0;
    for (XmlNode child = FirstChild(context, context->element); child; child = NextSibling(context, child)) {
        int32_t id = 0, order = 0;
        if (!GetInt(context, child, L"gid", id)) continue;
        GetInt(context, child, L"old-order", order);
        ids_.push_back(id);
        oldOrders_.push_back(order);
    }
    return 1;
}

void CCmdEditOrder::Replay(CachedDrawContext* context, const IdList* filter) {
    if (!context || Stopped(context)) return;
    const int32_t index = GetType() == CMD_EDIT_TOP_ORDER ? -2 : -1;
    RECT area = EmptyRect();
    for (int32_t id : ids_) {
        if (!Passes(filter, id)) continue;
        IGraphicObject* object = RemoveFromPage(context, id);
        if (!object) continue;
        Unite(area, RotatedBound(object));
        InsertOnPage(context, index, object);
    }
    Redraw(context, area);
    Wait(context, context->speed * 30);
}

// ---- paste ----

CCmdEditPaste::~CCmdEditPaste() { ReleaseObjects(objects_); }

uint8_t CCmdEditPaste::SetData(CommandData* data) {
    if (!data) return 0;
    if (data->objects) ReplaceObjects(objects_, *data->objects);
    if (data->orders) orders_ = *data->orders;
    return 1;
}

int32_t CCmdEditPaste::GetData(CommandData* data) {
    if (!data || objects_.empty()) return 0;
    data->objects = &objects_;
    return 1;
}

ICommandObject* CCmdEditPaste::Clone() {
    auto* copy = new CCmdEditPaste;
    copy->objects_ = CloneObjects(objects_);
    copy->orders_ = orders_;
    return copy;
}

int32_t CCmdEditPaste::SaveToXml(SvgIoContext* context) {
    XmlNode record = AddRecord(context);
    if (!record) return 0;
    for (IGraphicObject* object : objects_) WriteObject(context, record, object);
    for (int32_t order : orders_) {
        XmlNode group = AddChild(context, record, L"g");
        if (!group) return 0;
        SetInt(context, group, L"old-order", order);
    }
    return 1;
}

int32_t CCmdEditPaste::LoadFromXml(SvgIoContext* context) {
    if (!ValidContext(context)) return 0;
    if (!FirstChild(context, context->element)) return 0;
    std::wstring type;
    for (XmlNode child = FirstChild(context, context->element); child; child = NextSibling(context, child))
        if (GetText(context, child, L"class", type))
            if (IGraphicObject* object = ReadObject(context, child, zoom())) objects_.push_back(object);
    for (XmlNode child = FirstChild(context, context->element); child; child = NextSibling(context, child)) {
        int32_t order = 0;
        if (GetInt(context, child, L"old-order", order)) orders_.push_back(order);
    }
    return 1;
}

void CCmdEditPaste::Replay(CachedDrawContext* context, const IdList* filter) {
    if (!context || objects_.empty()) return;
    const int32_t speed = context->speed;
    context->speed = 0;  // pasted objects appear at once
    RECT area = EmptyRect();
    for (size_t i = 0; i < objects_.size() && i < orders_.size(); ++i) {
        IGraphicObject* object = objects_[i];
        if (!Passes(filter, object->GetID())) continue;
        auto graphics = DrawingGraphics(context);
        if (graphics && context->zoom != 1) graphics->ScaleTransform(context->zoom, context->zoom);
        object->DrawToCache(graphics.get(), context);
        InsertOnPage(context, orders_[i], object->Clone());
        Unite(area, RotatedBound(object));
    }
    Redraw(context, area);
    context->speed = speed;
    Wait(context, speed * 30);
}

}  // namespace actionmint
