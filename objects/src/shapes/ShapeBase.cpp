// What every shape shares: style, fill pair, control and track points, bound, style properties, zoom,
// the drag redraw and the polygon replay.
#include <algorithm>
#include <cmath>

#include "../CachedDrawing.h"
#include "../pens/PenDraw.h"
#include "ShapeSupport.h"
#include "groundwork/Property.h"
#include "osui/Graphics.h"
#include "pagemodel/Shapes.h"

using namespace osui::gfx;
using namespace pagemodel;

namespace {
// Sixteen is also the number of points in the callout's layout.
constexpr size_t kMaxSetPoints = 16;
}

CGraphicShape::CGraphicShape() {
    flags_ = 31;
    // No fill and opaque black are the values that stand unless GetFillProp changes them.
    int fill = 0;
    Color colour{0xFF000000u};
    Util::Property::GetFillProp(fill, colour);
    fillOn_ = fill;
    fillColour_ = colour.Argb;
}

// Returns 0 on success and 1 otherwise, in which case out is not written. The pointer is stored as
// an IGraphicShape, so the caller must cast it back to exactly that type.
int32_t CGraphicShape::GetInterface(const wchar_t* name, void** out) {
    if (!name || !out || std::wstring(name) != L"shape") return 1;
    *out = static_cast<IGraphicShape*>(this);
    return 0;
}

void CGraphicShape::RecalcBound() {
    // Without points the old bound stays.
    if (points_.empty()) return;
    bound_ = Grown(PointsBox(points_.data(), points_.size()), StrokeMargin());
}

// The points are the ends of a diameter: (0,0) and (10,0) give the box 0, -5, 10, 5 before the
// stroke margin is added.
RECT CGraphicShape::CircleBound(PointF a, PointF b, float width) {
    const float cx = (a.X + b.X) / 2, cy = (a.Y + b.Y) / 2;
    const float r = std::hypot(b.X - a.X, b.Y - a.Y) / 2;
    const RECT box{Trunc(cx - r), Trunc(cy - r), Trunc(cx + r), Trunc(cy + r)};
    return Grown(box, StrokeMargin(width));
}

// Returns the previous value, or kNoStyleValue for an unknown or null name.
int32_t CGraphicShape::SetStyle(const wchar_t* name, int32_t value) {
    const std::wstring n = name ? name : L"";
    const uint32_t v = static_cast<uint32_t>(value);
    if (n == L"stroke-width") {
        const int32_t old = PixelOf(style_.width);
        style_.width = float(value);
        // The bound includes the stroke margin, so a new width changes it.
        RecalcBound();
        return old;
    }
    if (n == L"stroke") {
        // The top byte of the value is ignored. Setting the colour already in use changes nothing
        // and returns kNoStyleValue.
        if ((v & 0x00FFFFFFu) == (style_.strokeColour & 0x00FFFFFFu)) return kNoStyleValue;
        const uint32_t old = style_.strokeColour;
        // The alpha belongs to "opacity" and is kept: 0x80112233 set to 0x00FF0000 becomes
        // 0x80FF0000.
        style_.strokeColour = (old & 0xFF000000u) | (v & 0x00FFFFFFu);
        return static_cast<int32_t>(old);
    }
    if (n == L"stroke-dasharray") {
        const int32_t old = style_.dashStyle;
        style_.dashStyle = value;
        return old;
    }
    if (n == L"fill") {
        const int32_t old = style_.styleFill ? static_cast<int32_t>(style_.styleFillColour) : 0;
        // Zero turns the fill off, so a black fill has to be asked for with a nonzero top byte,
        // such as 0xFF000000. That byte is then replaced by the stroke's alpha.
        if (value != 0) {
            style_.styleFillColour = (style_.strokeColour & 0xFF000000u) | (v & 0x00FFFFFFu);
            style_.styleFill = 1;
        } else {
            style_.styleFill = 0;
        }
        return old;
    }
    if (n == L"opacity") {
        const int32_t old = static_cast<int32_t>(style_.strokeColour >> 24);
        // The clamp keeps the value within one byte: 300 becomes 255. The cast comes before the
        // shift because 255 << 24 does not fit a signed int.
        const uint32_t alpha = uint32_t(std::clamp(value, 0, 255)) << 24;
        style_.strokeColour = (style_.strokeColour & 0x00FFFFFFu) | alpha;
        // A fill that is off needs no update, since turning it on takes the alpha from the stroke.
        if (style_.styleFill) style_.styleFillColour = (style_.styleFillColour & 0x00FFFFFFu) | alpha;
        return old;
    }
    return kNoStyleValue;
}

int32_t CGraphicShape::GetStyle(const wchar_t* name) {
    const std::wstring n = name ? name : L"";
    if (n == L"stroke-width") return PixelOf(style_.width);
    if (n == L"stroke") return static_cast<int32_t>(style_.strokeColour);
    if (n == L"stroke-dasharray") return style_.dashStyle;
    if (n == L"fill") return style_.styleFill ? static_cast<int32_t>(style_.styleFillColour) : kNoStyleValue;
    if (n == L"opacity") return static_cast<int32_t>(style_.strokeColour >> 24);
    return kNoStyleValue;
}

int32_t CGraphicShape::DoCommand(int32_t, void*, intptr_t) {
    return 0;
}

void CGraphicShape::SetDrawConfig(const tagDrawConfig* config) {
    if (config) SetShapeStyle(&config->shape);
}

void CGraphicShape::Zoom(float factor) {
    // Checked before the base class scales anything, so a refused factor leaves the whole shape
    // unchanged.
    if (!IsZoomFactor(factor)) return;
    CGraphicObject::Zoom(factor);
    // The track is scaled with the points, or a replay would run at the old size.
    for (PointFList* list : {&points_, &track_})
        for (PointF& p : *list) {
            p.X = ClampCoordinate(p.X * factor);
            p.Y = ClampCoordinate(p.Y * factor);
        }
}

int32_t CGraphicShape::SetShapeStyle(const tagShapeStyle* style) {
    if (style) style_ = *style;
    return 0;
}

int32_t CGraphicShape::GetShapeStyle(tagShapeStyle* out) {
    if (out) *out = style_;
    return 0;
}

int32_t CGraphicShape::SetPoints(const PointFList* points, const wchar_t* type) {
    // Refused input returns 1 and leaves both points and bound as they were.
    if (!points || points->empty() || points->size() > kMaxSetPoints) return 1;
    points_ = *points;
    if (type && std::wstring(type) == L"circle" && points_.size() >= 2)
        bound_ = CircleBound(points_[0], points_[1], style_.width);
    else
        RecalcBound();
    return 0;
}

void CGraphicShape::GetPoints(PointFList* out) {
    // Appends to the caller's list without clearing it.
    if (out) out->insert(out->end(), points_.begin(), points_.end());
}

void CGraphicShape::SetFill(int32_t on, uint32_t argb) {
    fillOn_ = on;
    // Turning the fill off keeps its colour.
    if (on) fillColour_ = argb;
}

std::unique_ptr<Pen> CGraphicShape::MakePen(bool roundJoin) const {
    auto pen = MakeStylePen(style_.strokeColour, style_.width, style_.startCap, style_.endCap, style_.dashStyle);
    if (!roundJoin) pen->SetLineJoin(LineJoinMiter);
    return pen;
}

// The caller must pass the returned container to EndContainer. The clip is set before the
// transform, so it is read in untransformed coordinates.
GraphicsContainer CGraphicShape::BeginDraw(Graphics* g, const RECT* clip) const {
    const GraphicsContainer container = g->BeginContainer();
    if (antiAlias_) g->SetSmoothingMode(SmoothingModeAntiAlias);
    ClipTo(g, clip);
    const_cast<CGraphicShape*>(this)->ApplyTransform(g);
    return container;
}

void CGraphicShape::DrawAreaIcon(Graphics* g) {
    const GraphicsContainer container = g->BeginContainer();
    if (antiAlias_) g->SetSmoothingMode(SmoothingModeAntiAlias);
    if (HasShortcutAreaIcon()) DrawShortcutAreaIcon(g);
    g->EndContainer(container);
}

void CGraphicShape::RedrawCreating(HDC target, HDC background, const RECT* clip, float zoom) {
    if (points_.size() < 2 || !target) return;
    // Wipes the previous state of the drag before the shape is drawn anew.
    RestoreBackground(target, background, clip, zoom);
    Graphics g(target);
    g.ScaleTransform(zoom, zoom);
    Draw(&g, clip, antiAlias_);
}

void CGraphicShape::CopyControlsToTrackWhenEmpty() {
    if (track_.empty()) track_ = points_;
}

void CGraphicShape::DropTinyBound() {
    // Both sides must be under 10: a 9 by 9 shape loses its bound, a 4 by 200 one keeps it.
    if (bound_.right - bound_.left < 10 && bound_.bottom - bound_.top < 10) bound_ = {};
}

float CGraphicShape::EdgeAngle(PointF a, PointF b) {
    // Level and upright edges are handled first, which also keeps the division below from a zero
    // divisor.
    if (a.Y == b.Y) return a.X <= b.X ? 0.0f : 180.0f;
    if (a.X == b.X) return a.Y <= b.Y ? 90.0f : 270.0f;
    const float t = std::atan(std::fabs(b.Y - a.Y) / std::fabs(b.X - a.X)) * 57.29579f;
    // The angle is in degrees with y pointing down. From (0,0), the point (10,-10) gives -45,
    // (-10,-10) gives 225 and (-10,10) gives 135.
    const bool up = b.Y < a.Y, right = b.X > a.X;
    if (up) return right ? -t : 180.0f + t;
    return right ? t : 180.0f - t;
}

// Fills what the stroke leaves free: the polygon's region minus one band of stroke width along
// each edge.
void CGraphicShape::FillInside(Graphics* g, const PointF* points, int count) const {
    if (count < 3) return;
    GraphicsPath outline;
    outline.AddPolygon(points, count);
    Region inside(&outline);
    const float w = style_.width;
    for (int i = 0; i < count; ++i) {
        // The remainder joins the last point to the first; with four points, edge 3 runs from
        // point 3 to point 0.
        const PointF a = points[i], b = points[(i + 1) % count];
        GraphicsPath band;
        // Laid out level from a and centred on the edge line, then turned about a into the edge's
        // direction.
        band.AddRectangle(RectF{a.X, a.Y - w / 2, std::hypot(b.X - a.X, b.Y - a.Y), w});
        const float angle = EdgeAngle(a, b);
        if (angle != 0.0f) {
            Matrix turn;
            turn.RotateAt(angle, a);
            band.Transform(&turn);
        }
        inside.Exclude(&band);
        // A stroke wide enough to cover the whole interior leaves nothing to fill.
        if (inside.IsEmpty(g)) return;
    }
    SolidBrush brush(Color{style_.styleFillColour});
    g->FillRegion(&brush, &inside);
}

// Replays the drag of a polygon kind frame by frame from its track.
void CGraphicShape::DrawToCache(Graphics* g, CachedDrawContext* context) {
    if (!g || !context || context->finished) return;
    CopyControlsToTrackWhenEmpty();
    // A track just copied from the control points has as many entries as points_, so a shape
    // without a recorded drag ends here.
    if (track_.size() == points_.size() || track_.empty()) return;
    const GraphicsContainer container = g->BeginContainer();
    g->SetSmoothingMode(SmoothingModeHighQuality);
    ApplyTransform(g);
    const auto pen = MakePen(true);
    RECT current{};
    GetUpdateRect(&current);
    // Frames are built in a separate buffer, so the replay leaves the shape's own points alone.
    std::vector<PointF> vertices(points_.size());
    const int count = static_cast<int>(vertices.size());
    for (size_t i = 1; i < track_.size() && !context->finished; ++i) {
        RestoreCachedArea(context, current);
        // Each frame spans from the first track entry to the current one.
        BuildVertices(vertices.data(), track_[0].X, track_[0].Y, track_[i].X, track_[i].Y);
        current = Grown(PointsBox(vertices.data(), vertices.size()), StrokeMargin());
        if (style_.styleFill) FillInside(g, vertices.data(), count);
        g->DrawPolygon(pen.get(), vertices.data(), count);
        CopyCachedArea(context, current);
        NotifyRedraw(context);
    }
    g->EndContainer(container);
}
