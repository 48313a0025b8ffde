#pragma once
// The edit commands on selected objects: lock, delete, group, ungroup, order and paste.
#include "CommandBase.h"

namespace actionmint {

class CCmdEditLocked final : public CCommandEdit {
public:
    CCmdEditLocked() : CCommandEdit(CMD_EDIT_LOCKED) {}
    ICommandObject* Clone() override;
    int32_t SaveToXml(SvgIoContext* context) override;
    int32_t LoadFromXml(SvgIoContext* context) override;
    void Replay(CachedDrawContext* context, const IdList* filter) override;
    uint8_t SetData(CommandData* data) override;
    int32_t GetData(CommandData* data) override;

private:
    int32_t locked_ = 0;
    IdList ids_;
};

class CCmdEditDelete final : public CCommandEdit {
public:
    CCmdEditDelete() : CCommandEdit(CMD_EDIT_DELETE) {}
    ~CCmdEditDelete() override;
    ICommandObject* Clone() override;
    int32_t SaveToXml(SvgIoContext* context) override;
    int32_t LoadFromXml(SvgIoContext* context) override;
    void Replay(CachedDrawContext* context, const IdList* filter) override;
    uint8_t SetData(CommandData* data) override;
    int32_t GetData(CommandData* data) override;

private:
    IdList ids_;
    IdList orders_;
    GraphicObjectList objects_;
};

class CCmdEditGroup final : public CCommandEdit {
public:
    explicit CCmdEditGroup(int32_t type) : CCommandEdit(type) {}
    ICommandObject* Clone() override;
    int32_t SaveToXml(SvgIoContext* context) override;
    int32_t LoadFromXml(SvgIoContext* context) override;
    void Replay(CachedDrawContext* context, const IdList* filter) override;
    uint8_t SetData(CommandData* data) override;
    int32_t GetData(CommandData* data) override;

private:
    int32_t groupId_ = -1;
    IdList memberIds_;
    IdList memberOrders_;
};

class CCmdEditUngroup final : public CCommandEdit {
public:
    CCmdEditUngroup() : CCommandEdit(CMD_EDIT_UNGROUP) {}
    ICommandObject* Clone() override;
    int32_t SaveToXml(SvgIoContext* context) override;
    int32_t LoadFromXml(SvgIoContext* context) override;
    void Replay(CachedDrawContext* context, const IdList* filter) override;
    uint8_t SetData(CommandData* data) override;
    int32_t GetData(CommandData* data) override;

private:
    int32_t groupId_ = -1;
    IdList memberIds_;
};

// Brings objects to the top (11) or sends them to the bottom (12).
class CCmdEditOrder : public CCommandEdit {
public:
    using CCommandEdit::CCommandEdit;
    ICommandObject* Clone() override;
    int32_t SaveToXml(SvgIoContext* context) override;
    int32_t LoadFromXml(SvgIoContext* context) override;
    void Replay(CachedDrawContext* context, const IdList* filter) override;
    uint8_t SetData(CommandData* data) override;
    int32_t GetData(CommandData* data) override;

private:
    IdList ids_;
    IdList oldOrders_;
};

class CCmdEditTopOrder final : public CCmdEditOrder {
public:
    CCmdEditTopOrder() : CCmdEditOrder(CMD_EDIT_TOP_ORDER) {}
};

class CCmdEditBottomOrder final : public CCmdEditOrder {
public:
    CCmdEditBottomOrder() : CCmdEditOrder(CMD_EDIT_BOTTOM_ORDER) {}
};

class CCmdEditPaste final : public CCommandEdit {
public:
    CCmdEditPaste() : CCommandEdit(CMD_EDIT_PASTE) {}
    ~CCmdEditPaste() override;
    ICommandObject* Clone() override;
    int32_t SaveToXml(SvgIoContext* context) override;
    int32_t LoadFromXml(SvgIoContext* context) override;
    void Replay(CachedDrawContext* context, const IdList* filter) override;
    uint8_t SetData(CommandData* data) override;
    int32_t GetData(CommandData* data) override;

protected:
    int32_t SelfQueryCode() const override { return CMD_EDIT_PASTE; }

private:
    GraphicObjectList objects_;
    IdList orders_;
};

}  // namespace actionmint
