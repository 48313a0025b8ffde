#pragma once
// The shapes: the shape base with its style, fill, control and track points, style properties, page
// attributes and polygon replay; the line, the ellipse family, the polygons, the arc, the triangle and
// the callout link shape.
#include <memory>
#include <string>
#include <vector>

#include "interfaces/PenShape.h"
#include "osui/GfxCore.h"
#include "pagemodel/GraphicObject.h"

namespace osui::gfx {
class Pen;
}

class WB_EXPORT CGraphicShape : public CGraphicObject, public IGraphicShape {
public:
    CGraphicShape();

    // IGraphicObject
    int32_t GetInterface(const wchar_t* name, void** out) override;
    void RecalcBound() override;
    int32_t SetStyle(const wchar_t* name, int32_t value) override;
    int32_t GetStyle(const wchar_t* name) override;
    int32_t DoCommand(int32_t code, void* data, intptr_t extra) override;
    void RedrawCreating(HDC target, HDC background, const RECT* clip, float zoom) override;
    void DrawToCache(osui::gfx::Graphics* g, CachedDrawContext* context) override;
    // The shape attributes on the context's current element (each kind makes its element first).
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;
    void SetDrawConfig(const tagDrawConfig* config) override;
    void Zoom(float factor) override;

    // IGraphicShape
    int32_t SetShapeStyle(const tagShapeStyle* style) override;
    int32_t GetShapeStyle(tagShapeStyle* out) override;
    int32_t SetPoints(const PointFList* points, const wchar_t* type) override;
    void GetPoints(PointFList* out) override;
    int32_t HitHandle(int32_t, int32_t) override { return -1; }
    void MoveHandle(int32_t, float, float) override {}
    void SetClosed(int32_t closed) override { closed_ = closed; }
    void AddAngleVertex(int32_t index) override { angleVertices_.push_back(index); }
    void SetFill(int32_t on, uint32_t argb) override;

    int32_t GetControlPointCount() const { return static_cast<int32_t>(points_.size()); }
    // The polygon of the drag box (left, top) - (right, bottom); the base has no vertex rule.
    virtual void BuildVertices(osui::gfx::PointF*, float, float, float, float) const {}

    const PointFList& ControlPoints() const { return points_; }
    const PointFList& TrackPoints() const { return track_; }
    const tagShapeStyle& ShapeStyle() const { return style_; }
    bool FillOn() const { return fillOn_ != 0; }
    uint32_t FillColour() const { return fillColour_; }
    int32_t Closed() const { return closed_; }
    const std::vector<int32_t>& AngleVertices() const { return angleVertices_; }
    void SetAntiAlias(int32_t on) { antiAlias_ = on; }

    // Width truncated, halved, plus 2; and width truncated plus 2.
    static int32_t StrokeMargin(float width) { return PixelOf(width) / 2 + 2; }
    static int32_t CreateMargin(float width) { return PixelOf(width) + 2; }
    // Bound of the circle whose diameter runs between the first two points, with the stroke margin.
    static RECT CircleBound(osui::gfx::PointF a, osui::gfx::PointF b, float width);
    // Direction of an edge in degrees, y downwards, 0 along +x (the fill of a polygon's inside).
    static float EdgeAngle(osui::gfx::PointF from, osui::gfx::PointF to);

protected:
    const wchar_t* CategoryName() const override { return L"shape"; }
    int32_t StrokeMargin() const { return StrokeMargin(style_.width); }
    int32_t CreateMargin() const { return CreateMargin(style_.width); }
    bool HasPoints(size_t n) const { return points_.size() >= n; }
    // A pen of the stroke colour and width with the caps and dash style, and a round join when asked.
    std::unique_ptr<osui::gfx::Pen> MakePen(bool roundJoin) const;
    // Container, anti-aliasing, clip and transform of a kind's Draw.
    osui::gfx::GraphicsContainer BeginDraw(osui::gfx::Graphics* g, const RECT* clip) const;
    // The second container of every kind's Draw: the shortcut-area icon.
    void DrawAreaIcon(osui::gfx::Graphics* g);
    // The child element `name` under the context's element, the shape attributes on it, then `extra`.
    template <class Extra>
    int32_t WriteElement(SvgIoContext* context, const wchar_t* name, Extra extra);
    // The common clone rule: base state, style, control points, fill pair and track.
    template <class T>
    T* CloneAs(bool copyFill = true, bool copyTrack = true) const;
    // Fills the inside of the polygon without the band under its stroke.
    void FillInside(osui::gfx::Graphics* g, const osui::gfx::PointF* points, int count) const;
    void CopyControlsToTrackWhenEmpty();
    // Empties the bound of a shape under 10 by 10 pixels.
    void DropTinyBound();

    osui::gfx::PointF anchor_{0, 0};
    int32_t closed_ = 1;
    std::vector<int32_t> angleVertices_;
    int32_t fillOn_ = 0;
    uint32_t fillColour_ = 0xFF000000u;
    tagShapeStyle style_{3.0f, 0xFF000000u, 2, 2, 0, 0, 0, 0xFF000000u, 0xFF000000u};
    PointFList points_;
    PointFList track_;
    int32_t antiAlias_ = 1;
};

// A straight segment with end marks through the caps; snaps to 45-degree directions.
class WB_EXPORT CGraphicShapeBeeline : public CGraphicShape {
public:
    CGraphicShapeBeeline();
    void CreateBegin(float x, float y) override;
    void CreateMove(float x, float y) override;
    void CreateEnd(float x, float y) override;
    int32_t SetStyle(const wchar_t* name, int32_t value) override;
    int32_t HitTest(int32_t x, int32_t y, int32_t flag) override;
    void DrawSelection(osui::gfx::Graphics* g, const RECT* clip, int32_t flag) override;
    int32_t DoCommand(int32_t code, void* data, intptr_t extra) override;
    IGraphicObject* Clone() override;
    void RedrawCreating(HDC target, HDC background, const RECT* clip, float zoom) override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    void DrawToCache(osui::gfx::Graphics* g, CachedDrawContext* context) override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;
    int32_t HitHandle(int32_t x, int32_t y) override;
    void MoveHandle(int32_t index, float x, float y) override;

    // The module-wide angle snapping of every line.
    static void SetSnapping(int32_t on, int32_t miniAngle);
    static int32_t Snapping();
    static int32_t MiniAngle();
    // P snapped towards a multiple of 45 degrees relative to the fixed point F.
    static osui::gfx::PointF Snap(osui::gfx::PointF fixed, osui::gfx::PointF p);

protected:
    const wchar_t* TypeName() const override { return L"beeline"; }

private:
    void KeepPlaceAfterEdit(osui::gfx::PointF oldCentre);

    int32_t grabbed_ = -1;
};

// The ellipse inscribed in the dragged box; the base of the circle and the smart circle.
class WB_EXPORT CGraphicShapeEllipse : public CGraphicShape {
public:
    void CreateBegin(float x, float y) override;
    void CreateMove(float x, float y) override;
    void CreateEnd(float x, float y) override;
    IGraphicObject* Clone() override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    void DrawToCache(osui::gfx::Graphics* g, CachedDrawContext* context) override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;

protected:
    const wchar_t* TypeName() const override { return L"ellipse"; }
    // The circle drag of the circle and the smart circle: refused beyond the page rectangle.
    void CircleMove(float x, float y, bool recordTrack);
    // The replay frame for control point 0 and a track point.
    virtual void DrawReplayFrame(osui::gfx::Graphics* g, const osui::gfx::Pen& pen, osui::gfx::PointF p,
                                 RECT& current) const;
};

// The circle whose diameter is the dragged segment.
class WB_EXPORT CGraphicShapeCircle : public CGraphicShapeEllipse {
public:
    void CreateMove(float x, float y) override;
    void CreateEnd(float x, float y) override;
    IGraphicObject* Clone() override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;

protected:
    const wchar_t* TypeName() const override { return L"circle"; }
    void DrawReplayFrame(osui::gfx::Graphics* g, const osui::gfx::Pen& pen, osui::gfx::PointF p,
                         RECT& current) const override;
};

// Dragged like the circle, never filled; without a clip the circle inscribed in its box.
class WB_EXPORT CGraphicShapeSmartCircle : public CGraphicShapeEllipse {
public:
    void CreateMove(float x, float y) override;
    IGraphicObject* Clone() override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;

protected:
    const wchar_t* TypeName() const override { return L"smart-circle"; }
};

// The rectangle of its two drag corners.
class WB_EXPORT CGraphicShapeRectangle : public CGraphicShape {
public:
    void CreateBegin(float x, float y) override;
    void CreateMove(float x, float y) override;
    void CreateEnd(float x, float y) override;
    IGraphicObject* Clone() override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    void DrawToCache(osui::gfx::Graphics* g, CachedDrawContext* context) override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;

protected:
    const wchar_t* TypeName() const override { return L"rectangle"; }
};

// A polygon whose vertices every move recomputes from the drag box by fixed proportions.
class WB_EXPORT CVertexShape : public CGraphicShape {
public:
    void CreateBegin(float x, float y) override;
    void CreateMove(float x, float y) override;
    void CreateEnd(float x, float y) override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;

protected:
    virtual int32_t VertexCount() const { return 4; }
    // The diamond paints its fill under the outline; the others over it.
    virtual bool FillUnderOutline() const { return false; }
    // The vertices of a pointer move (the parallelogram keeps the drag's direction).
    virtual void MoveVertices(float x, float y);
};

class WB_EXPORT CGraphicShapeDiamond : public CVertexShape {
public:
    IGraphicObject* Clone() override;
    void BuildVertices(osui::gfx::PointF* out, float l, float t, float r, float b) const override;

protected:
    const wchar_t* TypeName() const override { return L"diamond"; }
    bool FillUnderOutline() const override { return true; }
};

class WB_EXPORT CGraphicShapeParallelogram : public CVertexShape {
public:
    IGraphicObject* Clone() override;
    void BuildVertices(osui::gfx::PointF* out, float l, float t, float r, float b) const override;

protected:
    const wchar_t* TypeName() const override { return L"parallelogram"; }
    void MoveVertices(float x, float y) override;
};

class WB_EXPORT CGraphicShapeTrapezia : public CVertexShape {
public:
    IGraphicObject* Clone() override;
    void BuildVertices(osui::gfx::PointF* out, float l, float t, float r, float b) const override;

protected:
    const wchar_t* TypeName() const override { return L"trapezia"; }
};

class WB_EXPORT CGraphicShapeHexagon : public CVertexShape {
public:
    IGraphicObject* Clone() override;
    void BuildVertices(osui::gfx::PointF* out, float l, float t, float r, float b) const override;

protected:
    const wchar_t* TypeName() const override { return L"hexagon"; }
    int32_t VertexCount() const override { return 6; }
};

// The arc's style setter shares its name with the shape's but returns nothing: give it its own name.
class WB_EXPORT CArcInterface : public IGraphicShapeArc {
public:
    void SetShapeStyle(const tagShapeStyle* style) final { SetArcStyle(style); }
    virtual void SetArcStyle(const tagShapeStyle* style) = 0;

protected:
    ~CArcInterface() = default;
};

// A circular arc (centre, radius, start and sweep) with a measuring overlay while it is drawn.
class WB_EXPORT CGraphicShapeArc : public CGraphicShape, public CArcInterface {
public:
    int32_t GetInterface(const wchar_t* name, void** out) override;
    void CreateBegin(float x, float y) override;
    void CreateMove(float x, float y) override;
    void CreateEnd(float x, float y) override;
    void RecalcBound() override;
    int32_t HitTest(int32_t x, int32_t y, int32_t flag) override;
    int32_t DoCommand(int32_t code, void* data, intptr_t extra) override;
    IGraphicObject* Clone() override;
    void RedrawCreating(HDC target, HDC background, const RECT* clip, float zoom) override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    void DrawToCache(osui::gfx::Graphics* g, CachedDrawContext* context) override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;
    int32_t HitHandle(int32_t x, int32_t y) override;
    void MoveHandle(int32_t index, float x, float y) override;
    void Zoom(float factor) override;

    // IGraphicShapeArc
    void SetCenter(osui::gfx::PointF centre) override { centre_ = centre; }
    void SetRadius(float radius) override { radius_ = radius; }
    void SetArcStyle(const tagShapeStyle* style) override { CGraphicShape::SetShapeStyle(style); }
    void SetStartAngle(float degrees) override { start_ = degrees; }
    void SetSweepAngle(float degrees) override { sweep_ = degrees; }
    void SetBound(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

    // The dashed radii, the sweep in degrees and the arc length in centimetres.
    void DrawMeasure(osui::gfx::Graphics* g);
    // The texts the overlay shows: "90°" and "4.36 cm" for the screen's millimetres per pixel.
    std::wstring SweepText() const;
    std::wstring LengthText(float mmPerPixel) const;

    float StartAngle() const { return start_; }
    float SweepAngle() const { return sweep_; }
    osui::gfx::PointF Centre() const { return centre_; }
    float Radius() const { return radius_; }
    osui::gfx::PointF CirclePoint(float degrees) const;
    // The pointer's angle seen from the centre: 0 along +x, clockwise on screen.
    float PointerAngle(float x, float y) const;

protected:
    const wchar_t* TypeName() const override { return L"arc"; }

private:
    void SetCreateRectFromBound();

    float start_ = 0.0f;
    float sweep_ = 0.0f;
    osui::gfx::PointF centre_{0, 0};
    float radius_ = 0.0f;
};

// Three vertices, closed or an open angle, with angle marks at chosen vertices.
class WB_EXPORT CGraphicShapeTriangle : public CGraphicShape {
public:
    void CreateBegin(float x, float y) override;
    void CreateMove(float x, float y) override;
    void CreateEnd(float x, float y) override;
    int32_t HitTest(int32_t x, int32_t y, int32_t flag) override;
    void DrawSelection(osui::gfx::Graphics* g, const RECT* clip, int32_t flag) override;
    IGraphicObject* Clone() override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;
    int32_t HitHandle(int32_t x, int32_t y) override;
    void MoveHandle(int32_t index, float x, float y) override;
    void BuildVertices(osui::gfx::PointF* out, float l, float t, float r, float b) const override;

    // The angle at V from the edge towards A to the edge towards B: start direction and signed sweep.
    struct AngleMark {
        float start;
        float sweep;
        int32_t radius;
    };
    static AngleMark MeasureAngle(osui::gfx::PointF v, osui::gfx::PointF a, osui::gfx::PointF b);
    bool VertexHandlesActive() const;

protected:
    const wchar_t* TypeName() const override { return L"triangle"; }

private:
    void DrawAngleMark(osui::gfx::Graphics* g, const osui::gfx::Pen& pen, osui::gfx::PointF v,
                       osui::gfx::PointF a, osui::gfx::PointF b);

    int32_t grabbed_ = -1;
};

// A page area that carries a link: a rectangle whose corners can be notched and whose edges moved, the
// outline staying rectilinear. The link is a sound file played on a tap, or a page jump the engine
// follows. Drawn only in show mode 1; hit in every mode. The object transform is never applied.
class WB_EXPORT CGraphicShapeHypeLinks : public CGraphicShape {
public:
    static constexpr int32_t kPointCount = 16;
    // The longest link target a ShapeLinkRecord holds, and the short path buffer of the attachments.
    static constexpr size_t kMaxTargetUnits = 1022;
    static constexpr size_t kShortPathUnits = 260;

    CGraphicShapeHypeLinks();
    void Release() override;
    void CreateBegin(float x, float y) override;
    void CreateMove(float x, float y) override;
    void CreateEnd(float x, float y) override;
    void MoveBy(float, float) override {}
    int32_t HitTest(int32_t x, int32_t y, int32_t flag) override;
    void DrawSelection(osui::gfx::Graphics*, const RECT*, int32_t) override {}
    int32_t DoCommand(int32_t code, void* data, intptr_t extra) override;
    IGraphicObject* Clone() override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    void DrawToCache(osui::gfx::Graphics* g, CachedDrawContext* context) override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;
    int32_t GetSound(char16_t* buffer, int32_t shortPath) override;
    int32_t SetSound(const ShapeLinkRecord* record) override;
    int32_t StopSound() override;
    int32_t CollectAttachments(StringList& list) override;
    void ApplyTransform(osui::gfx::Graphics*) override {}
    int32_t HitTestHandles(int32_t, int32_t) override { return 0; }
    // The drawing settings do not restyle a callout.
    int32_t SetShapeStyle(const tagShapeStyle*) override { return 0; }

    // Left and top from the top-left corner group, right and bottom from the bottom-right one.
    RECT BodyRect() const;
    // The point of the bottom-left corner group on the bottom edge: the link icon stands above it.
    osui::gfx::PointF LinkIconAnchor() const;
    // Sixteen points as the plain rectangle from `start` to `to`, oriented by point 7 before the step;
    // returns the quadrant.
    static int32_t BuildRect(osui::gfx::PointF* points, osui::gfx::PointF start, osui::gfx::PointF to);

    int32_t Quadrant() const { return quadrant_; }
    int32_t PageJump() const { return pageJump_; }
    const std::wstring& LinkTarget() const { return target_; }
    bool Created() const { return created_; }
    int32_t GrabbedHandle() const { return grabbed_; }

protected:
    const wchar_t* TypeName() const override { return L"shapehypelinks"; }

private:
    void DragPoint(float x, float y);
    void DragCorner(float x, float y);
    void DragEdge(float x, float y);
    void CentreEdgeHandle(int32_t edge);
    void PlaySound() const;
    void StopOwnSound() const;
    // The link target as the page file keeps it: from "mediaboxmedia\" on, or the whole target.
    std::wstring ShortTarget() const;
    void DrawHandles(osui::gfx::Graphics* g, const osui::gfx::PointF* points) const;

    int32_t pageJump_ = 0;
    std::wstring target_;
    bool created_ = false;
    int32_t grabbed_ = -1;
    int32_t quadrant_ = 0;
};
