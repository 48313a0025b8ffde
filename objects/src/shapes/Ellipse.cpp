// The ellipse family: the ellipse of the dragged box, the circle of the dragged diameter and the
// smart circle; all persist as the "ellipse" element.
#include <cmath>

#include "../CachedDrawing.h"
#include "../pens/PenDraw.h"
#include "ShapeSupport.h"

using namespace osui::gfx;
using namespace pagemodel;

namespace {

// Half the square root of two, the factor CGraphicShapeCircle::WriteSvg applies to the halved
// bound.
constexpr float kHalfSqrt2 = 0.70710677f;

PointF Mid(PointF a, PointF b) {
    return {(a.X + b.X) / 2, (a.Y + b.Y) / 2};
}

float Distance(PointF a, PointF b) {
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

// The box of the circle with the segment a-b as its diameter, truncated.
RECT CircleBox(PointF a, PointF b) {
    // The ends (0,0) and (6,8) give the centre (3,4) and the radius 5, hence the box -2, -1, 8, 9.
    const PointF c = Mid(a, b);
    const float r = Distance(a, b) / 2;
    return {Trunc(c.X - r), Trunc(c.Y - r), Trunc(c.X + r), Trunc(c.Y + r)};
}

// A box that touches the page edge still counts as inside.
bool Inside(const RECT& box, const RECT& page) {
    return box.left >= page.left && box.top >= page.top && box.right <= page.right && box.bottom <= page.bottom;
}

// The circle drawn through the segment: its box starts at c - d/2 and is d - 2 wide.
RectF CircleFigure(PointF a, PointF b) {
    // The ends (0,0) and (10,0) give d = 10, so the figure starts at (0,-5) and is 8 wide and 8
    // high.
    const PointF c = Mid(a, b);
    const float d = Distance(a, b);
    return {c.X - d / 2, c.Y - d / 2, d - 2, d - 2};
}

}  // namespace

// Point 0 is the fixed start of the drag and point 1 follows the pointer. Both are appended, so
// points_ has to be empty here for those indexes to hold.
void CGraphicShapeEllipse::CreateBegin(float x, float y) {
    points_.push_back({x, y});
    points_.push_back({x, y});
    createRect_ = {};
}

void CGraphicShapeEllipse::CreateMove(float x, float y) {
    if (!HasPoints(2)) return;
    // Taken before points_[1] changes: the redraw area has to cover the old outline as well as the
    // new one, or remains of the old one would stay on screen.
    const RECT oldBox = PairBox(points_[0], points_[1]);
    createRect_ = Grown(United(PairBox(points_[0], {x, y}), oldBox), CreateMargin());
    points_[1] = {x, y};
    track_.push_back({x, y});
}

// The final position is ignored; the bound comes from the points the last move left.
void CGraphicShapeEllipse::CreateEnd(float, float) {
    RecalcBound();
    DropTinyBound();
}

// Shared by the circle and the smart circle. points_[0] is one end of the diameter, not the
// centre. When the candidate circle would leave the page, points_[1] stays put and the last
// fitting circle remains, while createRect_ still covers the candidate.
void CGraphicShapeEllipse::CircleMove(float x, float y, bool recordTrack) {
    if (!HasPoints(2)) return;
    const RECT oldBox = CircleBox(points_[0], points_[1]);
    const RECT candidate = CircleBox(points_[0], {x, y});
    if (Inside(candidate, pageRect_)) points_[1] = {x, y};
    createRect_ = Grown(United(candidate, oldBox), CreateMargin());
    if (recordTrack) track_.push_back({x, y});
}

IGraphicObject* CGraphicShapeEllipse::Clone() {
    return CloneAs<CGraphicShapeEllipse>();
}

void CGraphicShapeEllipse::Draw(Graphics* g, const RECT* clip, int32_t) {
    if (!g || !HasPoints(2)) return;
    const GraphicsContainer container = BeginDraw(g, clip);
    const auto pen = MakePen(false);
    if (fillOn_) {
        SolidBrush brush(Color{fillColour_});
        // The inset is an integer half of the truncated width: a stroke of 5 gives 2.
        g->FillEllipse(&brush, Shrunk(PairBox(points_[0], points_[1]), Trunc(style_.width) / 2));
    }
    // The same ellipse for any drag direction.
    const PointF a = points_[0], b = points_[1];
    g->DrawEllipse(pen.get(), std::min(a.X, b.X), std::min(a.Y, b.Y), std::fabs(b.X - a.X), std::fabs(b.Y - a.Y));
    g->EndContainer(container);
    // Drawn after EndContainer, so the clip and transform set by BeginDraw no longer apply to the
    // icon.
    DrawAreaIcon(g);
}

// Leaves the area of this frame in current. The caller copies that area out and, on its next pass,
// restores it before drawing again.
void CGraphicShapeEllipse::DrawReplayFrame(Graphics* g, const Pen& pen, PointF p, RECT& current) const {
    current = Grown(PairBox(points_[0], p), StrokeMargin());
    const RECT box = PairBox(points_[0], p);
    if (style_.styleFill) {
        SolidBrush brush(Color{style_.styleFillColour});
        g->FillEllipse(&brush, Shrunk(box, Trunc(style_.width) / 2));
    }
    g->DrawEllipse(&pen, ToRectF(box));
}

void CGraphicShapeEllipse::DrawToCache(Graphics* g, CachedDrawContext* context) {
    if (!g || !context || context->finished) return;
    // A shape without a recorded drag replays its two control points. Entry 0 then equals the
    // start point, so the loop from 1 draws a single frame, the finished ellipse.
    CopyControlsToTrackWhenEmpty();
    if (track_.empty() || !HasPoints(1)) return;
    const GraphicsContainer container = g->BeginContainer();
    g->SetSmoothingMode(SmoothingModeHighQuality);
    ApplyTransform(g);
    RECT current{};
    GetUpdateRect(&current);
    current = ZoomedRect(current, context->zoom);
    const auto pen = MakePen(true);
    for (size_t i = 1; i < track_.size() && !context->finished; ++i) {
        // The order matters: current still names the previous frame's area here, and
        // DrawReplayFrame overwrites it with the new one.
        RestoreCachedArea(context, current);
        DrawReplayFrame(g, *pen, track_[i], current);
        CopyCachedArea(context, current);
        NotifyRedraw(context);
    }
    g->EndContainer(container);
}

// The ellipse is stored through its bound, in whole numbers. Odd extents lose a unit: left 0 and
// right 101 give cx 50 and rx 50, which read back as 0 to 100.
int32_t CGraphicShapeEllipse::WriteSvg(SvgIoContext* context) {
    return WriteElement(context, L"ellipse", [this](SvgIoContext* c) {
        const RECT& b = bound_;
        SetInt(c, L"cx", (b.left + b.right) / 2);
        SetInt(c, L"cy", (b.top + b.bottom) / 2);
        SetInt(c, L"rx", (b.right - b.left) / 2);
        SetInt(c, L"ry", (b.bottom - b.top) / 2);
    });
}

int32_t CGraphicShapeEllipse::ReadSvg(SvgIoContext* context) {
    if (!CGraphicShape::ReadSvg(context)) return 0;
    const int32_t cx = AttributeCoordinateLong(context, L"cx", 0), cy = AttributeCoordinateLong(context, L"cy", 0);
    const int32_t rx = AttributeCoordinateLong(context, L"rx", 0), ry = AttributeCoordinateLong(context, L"ry", 0);
    bound_ = {cx - rx, cy - ry, cx + rx, cy + ry};
    // RecalcBound grows the box of the points by the stroke margin; growing by the negative margin
    // undoes that and gives back the two corner points.
    const RECT inner = Grown(bound_, -StrokeMargin());
    points_.push_back({float(inner.left), float(inner.top)});
    points_.push_back({float(inner.right), float(inner.bottom)});
    return 1;
}

void CGraphicShapeCircle::CreateMove(float x, float y) {
    CircleMove(x, y, true);
}

void CGraphicShapeCircle::CreateEnd(float, float) {
    if (!HasPoints(2)) return;
    // The points are the ends of a diameter, so their own box would be too small: a horizontal
    // diameter has a box without height. CircleBound measures the whole circle instead.
    bound_ = CircleBound(points_[0], points_[1], style_.width);
    DropTinyBound();
}

IGraphicObject* CGraphicShapeCircle::Clone() {
    return CloneAs<CGraphicShapeCircle>();
}

void CGraphicShapeCircle::Draw(Graphics* g, const RECT* clip, int32_t) {
    if (!g || !HasPoints(2)) return;
    const GraphicsContainer container = BeginDraw(g, clip);
    const auto pen = MakePen(false);
    const RectF figure = CircleFigure(points_[0], points_[1]);
    if (fillOn_) {
        SolidBrush brush(Color{fillColour_});
        g->FillEllipse(&brush, figure);
    }
    // Outline and fill use the same figure, so the stroke goes on last to cover the edge of the
    // fill.
    g->DrawEllipse(pen.get(), figure);
    g->EndContainer(container);
    DrawAreaIcon(g);
}

void CGraphicShapeCircle::DrawReplayFrame(Graphics* g, const Pen& pen, PointF p, RECT& current) const {
    current = CircleBound(points_[0], p, style_.width);
    const RectF figure = CircleFigure(points_[0], p);
    if (style_.styleFill) {
        SolidBrush brush(Color{style_.styleFillColour});
        g->FillEllipse(&brush, figure);
    }
    g->DrawEllipse(&pen, figure);
}

int32_t CGraphicShapeCircle::WriteSvg(SvgIoContext* context) {
    return WriteElement(context, L"ellipse", [this](SvgIoContext* c) {
        const RECT& b = bound_;
        SetInt(c, L"cx", (b.left + b.right) / 2);
        SetInt(c, L"cy", (b.top + b.bottom) / 2);
        // A bound from 0 to 100 writes 50 * 0.7071 + 1, about 36.36. ReadSvg does not use these
        // radii; it rebuilds the circle from the two diameter ends written below.
        SetFloat(c, L"rx", float((b.right - b.left) / 2) * kHalfSqrt2 + 1);
        SetFloat(c, L"ry", float((b.bottom - b.top) / 2) * kHalfSqrt2 + 1);
        if (!HasPoints(2)) return;
        SetFloat(c, L"leftcx", points_[0].X);
        SetFloat(c, L"leftcy", points_[0].Y);
        SetFloat(c, L"rightcx", points_[1].X);
        SetFloat(c, L"rightcy", points_[1].Y);
    });
}

int32_t CGraphicShapeCircle::ReadSvg(SvgIoContext* context) {
    if (!CGraphicShape::ReadSvg(context)) return 0;
    // The order of the two points is kept, since points_[0] is the fixed end from which the replay
    // draws. A missing attribute gives a coordinate of 0.
    points_.push_back({AttributeCoordinate(context, L"leftcx", 0.0f), AttributeCoordinate(context, L"leftcy", 0.0f)});
    points_.push_back(
        {AttributeCoordinate(context, L"rightcx", 0.0f), AttributeCoordinate(context, L"rightcy", 0.0f)});
    return 1;
}

void CGraphicShapeSmartCircle::CreateMove(float x, float y) {
    // No track is recorded, unlike for the plain circle.
    CircleMove(x, y, false);
}

IGraphicObject* CGraphicShapeSmartCircle::Clone() {
    return CloneAs<CGraphicShapeSmartCircle>(true, false);
}

void CGraphicShapeSmartCircle::Draw(Graphics* g, const RECT* clip, int32_t) {
    if (!g || !HasPoints(2)) return;
    const PointF c = Mid(points_[0], points_[1]);
    float d = Distance(points_[0], points_[1]);
    // Without a clip this call also refreshes bound_, and the diameter becomes the short side of
    // the points' box. For (0,0) and (100,60) the centre is (50,30) and d is 60, where the
    // distance between the points would be about 116.6.
    if (!clip) {
        bound_ = {};
        RecalcBound();
        const RECT box = PairBox(points_[0], points_[1]);
        d = 2 * std::min(c.X - float(box.left), c.Y - float(box.top));
    }
    const GraphicsContainer container = BeginDraw(g, clip);
    const auto pen = MakePen(false);
    g->DrawEllipse(pen.get(), c.X - d / 2, c.Y - d / 2, d - 2, d - 2);
    g->EndContainer(container);
    DrawAreaIcon(g);
}
