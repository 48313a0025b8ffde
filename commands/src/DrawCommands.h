#pragma once
// The draw commands: a new object, a transform gesture, an eraser gesture, and the point and link
// edits of one shape.
#include <vector>

#include "CommandBase.h"

namespace actionmint {

class CCmdDrawNew final : public CCommandDraw {
public:
    CCmdDrawNew() : CCommandDraw(CMD_DRAW_NEW) {}
    ~CCmdDrawNew() override;
    ICommandObject* Clone() override;
    int32_t SaveToXml(SvgIoContext* context) override;
    int32_t LoadFromXml(SvgIoContext* context) override;
    void Replay(CachedDrawContext* context, const IdList* filter) override;
    uint8_t SetData(CommandData* data) override;
    int32_t GetData(CommandData* data) override;

protected:
    int32_t DrawQueryCode() const override { return CMD_DRAW_NEW; }

private:
    IGraphicObject* object_ = nullptr;
    int32_t index_ = -1;
};

class CCmdDrawTransform final : public CCommandDraw {
public:
    CCmdDrawTransform() : CCommandDraw(CMD_DRAW_TRANSFORM) {}
    ICommandObject* Clone() override;
    int32_t SaveToXml(SvgIoContext* context) override;
    int32_t LoadFromXml(SvgIoContext* context) override;
    void Replay(CachedDrawContext* context, const IdList* filter) override;
    uint8_t SetData(CommandData* data) override;
    int32_t GetData(CommandData* data) override;

protected:
    int32_t DrawQueryCode() const override { return CMD_DRAW_TRANSFORM; }

private:
    void ReplayStep(CachedDrawContext* context, const TransformState& from, const TransformState& to,
                    float& fx, float& fy, RECT& area);

    IdList ids_;
    TransformState change_{0, 0, 1, 1, 0, 0, 0};
    std::vector<TransformState> steps_;
};

class CCmdDrawErase final : public CCommandDraw {
public:
    CCmdDrawErase() : CCommandDraw(CMD_DRAW_ERASE) {}
    ~CCmdDrawErase() override;
    ICommandObject* Clone() override;
    int32_t SaveToXml(SvgIoContext* context) override;
    int32_t LoadFromXml(SvgIoContext* context) override;
    void Replay(CachedDrawContext* context, const IdList* filter) override;
    uint8_t SetData(CommandData* data) override;
    int32_t GetData(CommandData* data) override;
    int32_t Validate() override;

private:
    IdList ids_;
    IdList orders_;
    GraphicObjectList oldObjects_;
    GraphicObjectList newObjects_;
};

// Points of one shape moved by its handles (triangle 19), and the callout link shape's changes
// (16: mode 0 points, mode 1 link set, mode 2 link removed).
class CShapeEditCommand : public CCommandDraw {
public:
    CShapeEditCommand(int32_t type, bool withLink, int32_t mode);
    ICommandObject* Clone() override;
    int32_t SaveToXml(SvgIoContext* context) override;
    int32_t LoadFromXml(SvgIoContext* context) override;
    void Replay(CachedDrawContext* context, const IdList* filter) override;
    uint8_t SetData(CommandData* data) override;
    int32_t GetData(CommandData* data) override;

private:
    void AddStep(const PointFList& points);
    void ReplaySteps(CachedDrawContext* context, IGraphicObject* shape, IGraphicShape* points);
    void ReplayLink(CachedDrawContext* context, IGraphicObject* shape);

    const bool withLink_;
    int32_t mode_;
    int32_t shapeId_ = -1;
    PointFList oldPoints_;
    PointFList newPoints_;
    std::vector<PointFList> steps_;
    ShapeLinkRecord oldLink_{};
    ShapeLinkRecord newLink_{};
    bool shortcutsKept_ = false;
    ShortcutInfo oldShortcut_{};
    ShortcutInfo newShortcut_{};
};

class CmdShapeTriangle final : public CShapeEditCommand {
public:
    CmdShapeTriangle() : CShapeEditCommand(CMD_SHAPE_TRIANGLE, false, 0) {}
};

class CmdShapeHypeLink final : public CShapeEditCommand {
public:
    explicit CmdShapeHypeLink(int32_t mode) : CShapeEditCommand(CMD_SHAPE_LINK_NEW, true, mode) {}
};

}  // namespace actionmint
