// The polygons of one drag: the rectangle of two corners, and the diamond, parallelogram, right
// trapezium and hexagon whose vertices follow the drag box; all persist as the "polygon" element.
#include <list>

#include "../CachedDrawing.h"
#include "../pens/PenDraw.h"
#include "ShapeSupport.h"
#include "groundwork/SvgAttr.h"

using namespace osui::gfx;
using namespace pagemodel;

namespace {

// PointFs2Svg takes a list, hence the copy.
std::wstring PointsText(const PointFList& points) {
    std::wstring text;
    PointFs2Svg(std::list<PointF>(points.begin(), points.end()), text);
    return text;
}

// False means that the attribute is absent. A present one returns true however few points it
// holds, so a caller that needs a minimum must check the count itself.
bool ParsePoints(SvgIoContext* context, PointFList& out) {
    bool present = false;
    const std::wstring text = AttributeText(context, L"points", &present);
    if (!present) return false;
    std::list<PointF> parsed;
    Svg2PointFs(text.c_str(), parsed);
    LimitPoints(parsed);
    out.assign(parsed.begin(), parsed.end());
    return true;
}

}  // namespace

// Rectangle

void CGraphicShapeRectangle::CreateBegin(float x, float y) {
    // Start and pointer begin at the same place; CreateMove then changes the second alone.
    points_.push_back({x, y});
    points_.push_back({x, y});
    createRect_ = {};
}

void CGraphicShapeRectangle::CreateMove(float x, float y) {
    if (!HasPoints(2)) return;
    // Must precede the assignment below, because the second box is the old rectangle, whose area
    // has to be redrawn too.
    createRect_ = Grown(United(PairBox(points_[0], {x, y}), PairBox(points_[0], points_[1])), CreateMargin());
    points_[1] = {x, y};
    track_.push_back({x, y});
}

void CGraphicShapeRectangle::CreateEnd(float, float) {
    RecalcBound();
    DropTinyBound();
}

IGraphicObject* CGraphicShapeRectangle::Clone() {
    return CloneAs<CGraphicShapeRectangle>();
}

void CGraphicShapeRectangle::Draw(Graphics* g, const RECT* clip, int32_t) {
    if (!g || !HasPoints(2)) return;
    const GraphicsContainer container = BeginDraw(g, clip);
    // Mitred joins keep the corners of the rectangle sharp.
    const auto pen = MakePen(false);
    // The two corners may come in any order, depending on the drag direction; the box sorts them.
    const RECT box = PairBox(points_[0], points_[1]);
    if (fillOn_) {
        SolidBrush brush(Color{fillColour_});
        g->FillRectangle(&brush, Shrunk(box, Trunc(style_.width) / 2));
    }
    g->DrawRectangle(pen.get(), ToRectF(box));
    g->EndContainer(container);
    DrawAreaIcon(g);
}

void CGraphicShapeRectangle::DrawToCache(Graphics* g, CachedDrawContext* context) {
    if (!g || !context || context->finished) return;
    CopyControlsToTrackWhenEmpty();
    if (track_.empty() || !HasPoints(1)) return;
    const GraphicsContainer container = g->BeginContainer();
    g->SetSmoothingMode(SmoothingModeHighQuality);
    ApplyTransform(g);
    RECT current{};
    GetUpdateRect(&current);
    current = ZoomedRect(current, context->zoom);
    const auto pen = MakePen(true);
    // Starts at entry 0, so a track with a single entry still gives a frame.
    for (size_t i = 0; i < track_.size() && !context->finished; ++i) {
        // Restores the area of the previous frame, so it has to run before current is replaced
        // below.
        RestoreCachedArea(context, current);
        const RECT box = PairBox(points_[0], track_[i]);
        current = Grown(box, StrokeMargin());
        if (style_.styleFill) {
            SolidBrush brush(Color{style_.styleFillColour});
            g->FillRectangle(&brush, Shrunk(box, Trunc(style_.width) / 2));
        }
        g->DrawRectangle(pen.get(), ToRectF(box));
        CopyCachedArea(context, current);
        NotifyRedraw(context);
    }
    g->EndContainer(container);
}

int32_t CGraphicShapeRectangle::WriteSvg(SvgIoContext* context) {
    return WriteElement(context, L"polygon", [this](SvgIoContext* c) {
        if (!HasPoints(2)) return;
        const PointF a = points_[0], b = points_[1];
        // The first corner is repeated to close the outline. Corners (10,20) and (50,80) give
        // (10,20), (50,20), (50,80), (10,80), (10,20).
        SetText(c, L"points", PointsText({a, {b.X, a.Y}, b, {a.X, b.Y}, a}));
    });
}

int32_t CGraphicShapeRectangle::ReadSvg(SvgIoContext* context) {
    if (!CGraphicShape::ReadSvg(context)) return 0;
    PointFList corners;
    // A missing attribute is no failure: the element loads without adding corners.
    if (!ParsePoints(context, corners)) return 1;
    // The closed outline has five points, so a list of four or fewer is refused.
    if (corners.size() <= 4) return 0;
    points_.push_back(corners[0]);
    points_.push_back(corners[0]);
    // Entries 0 and 2 are opposite corners, which restores the two-point form that Draw and
    // WriteSvg expect.
    points_[1] = corners[2];
    return 1;
}

// Polygons of fixed proportions

void CVertexShape::CreateBegin(float x, float y) {
    // All vertices start at the pointer. The start is also kept in anchor_, because BuildVertices
    // overwrites the points and a kind such as the diamond has no vertex at the start of the drag.
    points_.insert(points_.end(), size_t(VertexCount()), PointF{x, y});
    anchor_ = {x, y};
    createRect_ = {};
}

void CVertexShape::MoveVertices(float x, float y) {
    // The box sorts the coordinates, so the figure keeps its orientation whatever the drag
    // direction. BuildVertices writes straight into points_, which must already hold VertexCount()
    // entries; CreateMove checks this first.
    const RECT box = PairBox(anchor_, {x, y});
    BuildVertices(points_.data(), float(box.left), float(box.top), float(box.right), float(box.bottom));
}

void CVertexShape::CreateMove(float x, float y) {
    if (!HasPoints(size_t(VertexCount()))) return;
    // Holds the previous bound for a moment, until it is united with the new one below.
    createRect_ = bound_;
    bound_ = PairBox(anchor_, {x, y});
    MoveVertices(x, y);
    createRect_ = Grown(United(createRect_, bound_), CreateMargin());
    track_.push_back({x, y});
}

void CVertexShape::CreateEnd(float, float) {
    // Replaces the bare drag box with the box of the vertices grown by the stroke margin.
    RecalcBound();
    DropTinyBound();
}

void CVertexShape::Draw(Graphics* g, const RECT* clip, int32_t) {
    if (!g || points_.size() < 2) return;
    const GraphicsContainer container = BeginDraw(g, clip);
    const auto pen = MakePen(true);
    const int count = static_cast<int>(points_.size());
    SolidBrush brush(Color{fillColour_});
    // The kind chooses the order. Filling first lets the outline cover the edge of the fill;
    // filling last lays the fill over the inner half of the stroke.
    if (fillOn_ && FillUnderOutline()) g->FillPolygon(&brush, points_.data(), count, FillModeAlternate);
    g->DrawPolygon(pen.get(), points_.data(), count);
    if (fillOn_ && !FillUnderOutline()) g->FillPolygon(&brush, points_.data(), count, FillModeAlternate);
    g->EndContainer(container);
    DrawAreaIcon(g);
}

int32_t CVertexShape::WriteSvg(SvgIoContext* context) {
    // The vertices are written as they stand, without repeating the first one as the rectangle
    // does.
    return WriteElement(context, L"polygon", [this](SvgIoContext* c) { SetText(c, L"points", PointsText(points_)); });
}

int32_t CVertexShape::ReadSvg(SvgIoContext* context) {
    if (!CGraphicShape::ReadSvg(context)) return 0;
    PointFList vertices;
    if (ParsePoints(context, vertices)) points_.insert(points_.end(), vertices.begin(), vertices.end());
    return 1;
}

// The integer formulas of each kind; l, t, r, b arrive as truncated values or are truncated here.

void CGraphicShapeDiamond::BuildVertices(PointF* out, float fl, float ft, float fr, float fb) const {
    // The vertices are the middles of the box sides, clockwise from the top. A box from (0,0) to
    // (101,60) gives (50,0), (101,30), (50,60), (0,30).
    const LONG l = Trunc(fl), t = Trunc(ft), r = Trunc(fr), b = Trunc(fb);
    out[0] = {float(l + (r - l) / 2), float(t)};
    out[1] = {float(r), float(t + (b - t) / 2)};
    out[2] = {float(l + (r - l) / 2), float(b)};
    out[3] = {float(l), float(t + (b - t) / 2)};
}

void CGraphicShapeTrapezia::BuildVertices(PointF* out, float fl, float ft, float fr, float fb) const {
    // The left side is upright and the top is half as long as the bottom: a box from (0,0) to
    // (100,60) gives (0,0), (50,0), (100,60), (0,60).
    const LONG l = Trunc(fl), t = Trunc(ft), r = Trunc(fr), b = Trunc(fb);
    out[0] = {float(l), float(t)};
    out[1] = {float(l + (r - l) / 2), float(t)};
    out[2] = {float(r), float(b)};
    out[3] = {float(l), float(b)};
}

void CGraphicShapeHexagon::BuildVertices(PointF* out, float fl, float ft, float fr, float fb) const {
    const LONG l = Trunc(fl), t = Trunc(ft), r = Trunc(fr), b = Trunc(fb);
    // Kept as a float, so an odd height holds its half: 0 and 5 give 2.5.
    const float middle = float(t + b) * 0.5f;
    out[0] = {float(l + (r - l) / 4), float(t)};
    // Multiplying before dividing keeps precision: a width of 10 gives 7, where 10 / 4 * 3 would
    // give 6.
    out[1] = {float(l + (r - l) * 3 / 4), float(t)};
    out[2] = {float(r), middle};
    out[3] = {float(l + (r - l) * 3 / 4), float(b)};
    out[4] = {float(l + (r - l) / 4), float(b)};
    out[5] = {float(l), middle};
}

void CGraphicShapeParallelogram::BuildVertices(PointF* out, float fl, float ft, float fr, float fb) const {
    // The replay in DrawToCache passes the drag's ends unsorted, so r may be less than l. From
    // (100,60) to (0,0) the middle is 100 + (-100) / 2 = 50, and the figure leans as it was
    // dragged.
    const LONG l = Trunc(fl), t = Trunc(ft), r = Trunc(fr), b = Trunc(fb);
    out[0] = {float(l), float(t)};
    out[1] = {float(l + (r - l) / 2), float(t)};
    out[2] = {float(r), float(b)};
    out[3] = {float(l + (r - l) / 2), float(b)};
}

// Leans the way it is dragged: the top edge runs from the start, the bottom edge to the pointer.
void CGraphicShapeParallelogram::MoveVertices(float x, float y) {
    // Vertex 0 stays at the start of the drag and serves as the anchor. Dragging from (100,60) to
    // (0,0) gives (100,60), (50,60), (0,0), (50,0).
    const PointF s = points_[0];
    const RECT box = PairBox(s, {x, y});
    const float middle = float(box.left + (box.right - box.left) / 2);
    points_[1] = {middle, s.Y};
    points_[2] = {x, y};
    points_[3] = {middle, y};
}

IGraphicObject* CGraphicShapeDiamond::Clone() {
    return CloneAs<CGraphicShapeDiamond>();
}
IGraphicObject* CGraphicShapeParallelogram::Clone() {
    return CloneAs<CGraphicShapeParallelogram>();
}
IGraphicObject* CGraphicShapeTrapezia::Clone() {
    return CloneAs<CGraphicShapeTrapezia>();
}
IGraphicObject* CGraphicShapeHexagon::Clone() {
    return CloneAs<CGraphicShapeHexagon>();
}
