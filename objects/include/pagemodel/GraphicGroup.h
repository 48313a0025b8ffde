/*
 * Declares a page object that is also an IGraphicGroup, so one child list serves both the calls
 * made on any page object, such as drawing and storing, and those that add, hand out or ungroup
 * children. Groups can nest, since a group is itself an IGraphicObject.
 */
#pragma once
// A group: an ordered list of owned children moved, scaled, rotated, drawn, hit and stored as one.
#include "pagemodel/GraphicObject.h"

class WB_EXPORT CGraphicGroup : public CGraphicObject, public IGraphicGroup {
public:
    CGraphicGroup() = default;
    ~CGraphicGroup() override;

    int32_t GetInterface(const wchar_t* name, void** out) override;
    IGraphicObject* Clone() override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    int32_t HitTest(int32_t x, int32_t y, int32_t flag) override;
    void Zoom(float factor) override;
    int32_t CollectAttachments(StringList& list) override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;

    // IGraphicGroup
    int32_t AddObjects(const GraphicObjectList& objects) override;
    int32_t GetObjects(GraphicObjectList& out, int32_t detach) override;
    int32_t Ungroup(IdList& leafIds) override;

    size_t ChildCount() const { return children_.size(); }

protected:
    const wchar_t* TypeName() const override { return L"group"; }

private:
    void ReleaseChildren();
    // Plain pointers: removing one from the list does not release it, so each needs its own
    // Release.
    GraphicObjectList children_;
};
