// The straight line: end marks through the caps, 45-degree snapping, end handles and the "line" element.
#include <cmath>
#include <cstdlib>

#include "../CachedDrawing.h"
#include "../pens/PenDraw.h"
#include "ShapeSupport.h"
#include "groundwork/SvgAttr.h"

using namespace osui::gfx;
using namespace pagemodel;

namespace {

constexpr int32_t kSnapCommand = 293;
constexpr float kDegreesPerRadian = 57.29579f;

// One setting for every line, used on the board's thread only.
int32_t gSnapping = 1;
int32_t gMiniAngle = 1;

bool InHandleSquare(PointF end, const POINT& p) {
    const LONG x = Trunc(end.X), y = Trunc(end.Y);
    return p.x >= x - 7 && p.x < x + 8 && p.y >= y - 7 && p.y < y + 8;
}

RECT BoxWithArea(PointF a, PointF b) {
    RECT box = PairBox(a, b);
    if (box.right == box.left || box.bottom == box.top) box = Grown(box, 2);
    return box;
}

PointF CentreOf(const RECT& r) {
    return {float(r.left + r.right) / 2, float(r.top + r.bottom) / 2};
}

}  // namespace

CGraphicShapeBeeline::CGraphicShapeBeeline() {
    flags_ = 59;
}

void CGraphicShapeBeeline::SetSnapping(int32_t on, int32_t miniAngle) {
    gSnapping = on;
    gMiniAngle = miniAngle;
}
int32_t CGraphicShapeBeeline::Snapping() {
    return gSnapping;
}
int32_t CGraphicShapeBeeline::MiniAngle() {
    return gMiniAngle;
}

PointF CGraphicShapeBeeline::Snap(PointF f, PointF p) {
    const float a = GetRotateAngle(f, p);
    const int32_t t = gMiniAngle;
    const int32_t m = static_cast<int32_t>(a) % 45;
    if (m >= t && 45 - m >= t) return p;
    const LONG dx = Trunc(p.X - f.X), dy = Trunc(p.Y - f.Y);
    const float u = float((std::labs(dx) + std::labs(dy)) / 2);
    const float ft = float(t);
    if (a < ft || 360.0f - a < ft) return {f.X, p.Y};
    if (a < ft + 45) return {f.X + u, f.Y - u};
    if (a < ft + 90) return {p.X, f.Y};
    if (a < ft + 135) return {f.X + u, f.Y + u};
    if (a < ft + 180) return {f.X, p.Y};
    if (a < ft + 225) return {f.X - u, f.Y + u};
    if (a < ft + 270) return {p.X, f.Y};
    if (a < ft + 315) return {f.X - u, f.Y - u};
    return p;
}

void CGraphicShapeBeeline::CreateBegin(float x, float y) {
    grabbed_ = HitHandle(Trunc(x), Trunc(y));
    if (grabbed_ != -1) return;
    points_.push_back({x, y});
    points_.push_back({x, y});
    createRect_ = {};
}

void CGraphicShapeBeeline::CreateMove(float x, float y) {
    if (grabbed_ != -1) {
        MoveHandle(grabbed_, x, y);
        return;
    }
    if (!HasPoints(2)) return;
    PointF p{x, y};
    if (gSnapping) p = Snap(points_[0], p);
    const RECT oldBox = BoxWithArea(points_[0], points_[1]);
    const RECT newBox = BoxWithArea(points_[0], p);
    createRect_ = Grown(United(oldBox, newBox), CreateMargin());
    points_[1] = p;
    track_.push_back(p);
}

void CGraphicShapeBeeline::CreateEnd(float, float) {
    if (grabbed_ != -1) {
        grabbed_ = -1;
        return;
    }
    createRect_ = {};
    RecalcBound();
    DropTinyBound();
}

int32_t CGraphicShapeBeeline::SetStyle(const wchar_t* name, int32_t value) {
    const std::wstring n = name ? name : L"";
    int32_t* field = n == L"marker-start" ? &style_.startCap
                     : n == L"marker-end" ? &style_.endCap
                     : n == L"mini-angle" ? &gMiniAngle
                                          : nullptr;
    if (!field) return CGraphicShape::SetStyle(name, value);
    const int32_t old = *field;
    *field = value;
    return old;
}

int32_t CGraphicShapeBeeline::HitHandle(int32_t x, int32_t y) {
    if (!HasPoints(2)) return -1;
    const POINT p = ScreenToLocal(x, y);
    if (InHandleSquare(points_[0], p)) return 0;
    if (InHandleSquare(points_[1], p)) return 1;
    return -1;
}

void CGraphicShapeBeeline::MoveHandle(int32_t index, float x, float y) {
    if ((index != 0 && index != 1) || !HasPoints(2)) return;
    const POINT local = ScreenToLocal(Trunc(x), Trunc(y));
    PointF p{float(local.x), float(local.y)};
    if (gSnapping) {
        if (gMiniAngle > 20) gMiniAngle = 5;
        p = Snap(points_[1 - index], p);
    }
    points_[size_t(index)] = p;
    RECT before{};
    GetBound(&before, 0);
    RecalcBound();
    KeepPlaceAfterEdit(CentreOf(before));
}

// A transformed line is drawn about its bound's centre: move the offset so the fixed end stays put.
void CGraphicShapeBeeline::KeepPlaceAfterEdit(PointF c0) {
    RECT now{};
    GetBound(&now, 0);
    PointF c1 = CentreOf(now);
    if (mirrorX_ == -1) offsetX_ += 2 * (c0.X - c1.X);
    if (mirrorY_ == -1) offsetY_ += 2 * (c0.Y - c1.Y);
    GetBound(&now, 0);
    c1 = CentreOf(now);
    const float dx = (c1.X - c0.X) * scaleX_, dy = (c1.Y - c0.Y) * scaleY_;
    const float r = angle_ / kDegreesPerRadian;
    const float rx = dx * std::cos(r) - dy * std::sin(r), ry = dx * std::sin(r) + dy * std::cos(r);
    offsetX_ += c0.X + rx - c1.X;
    offsetY_ += c0.Y + ry - c1.Y;
}

int32_t CGraphicShapeBeeline::HitTest(int32_t x, int32_t y, int32_t) {
    if (!HasPoints(2)) return 0;
    if (focused_ && !locked_) {
        if (HitHandle(x, y) == -1) return HitTestHandles(x, y);
        return HIT_SHAPE_POINT;
    }
    const POINT p = ScreenToLocal(x, y);
    GraphicsPath path;
    path.AddLine(points_[0], points_[1]);
    Pen wide(Color{style_.strokeColour}, style_.width + 10);
    return path.IsOutlineVisible(float(p.x), float(p.y), &wide) ? HIT_BODY : 0;
}

void CGraphicShapeBeeline::DrawSelection(Graphics* g, const RECT* clip, int32_t flag) {
    CGraphicObject::DrawSelection(g, clip, flag);
    if (!g || !HasPoints(2)) return;
    const GraphicsContainer container = g->BeginContainer();
    if (antiAlias_) g->SetSmoothingMode(SmoothingModeAntiAlias);
    ClipTo(g, clip);
    g->TranslateTransform(offsetX_, offsetY_);
    RECT shown{};
    GetBound(&shown, 0);
    if (angle_ != 0.0f) {
        g->TranslateTransform(CentreOf(shown).X, CentreOf(shown).Y);
        g->RotateTransform(angle_);
        g->TranslateTransform(-CentreOf(shown).X, -CentreOf(shown).Y);
    }
    const PointF c = CentreOf(bound_);
    SolidBrush white(Color{0xFFFFFFFFu});
    Pen frame(Color{locked_ ? 0xFFFF0000u : 0xFF000000u}, 1.0f);
    for (const PointF& end : {points_[0], points_[1]}) {
        const float hx = c.X + (end.X - c.X) * scaleX_ * float(mirrorX_);
        const float hy = c.Y + (end.Y - c.Y) * scaleY_ * float(mirrorY_);
        g->FillRectangle(&white, hx - 7, hy - 7, 15.0f, 15.0f);
        g->DrawRectangle(&frame, hx - 7, hy - 7, 15.0f, 15.0f);
    }
    g->EndContainer(container);
}

int32_t CGraphicShapeBeeline::DoCommand(int32_t code, void* data, intptr_t extra) {
    if (code == kSnapCommand) {
        gSnapping = static_cast<int32_t>(reinterpret_cast<intptr_t>(data));
        gMiniAngle = static_cast<int32_t>(extra);
    }
    return 0;
}

IGraphicObject* CGraphicShapeBeeline::Clone() {
    return CloneAs<CGraphicShapeBeeline>(false);
}

void CGraphicShapeBeeline::RedrawCreating(HDC target, HDC background, const RECT* clip, float zoom) {
    if (!HasPoints(2) || !target) return;
    RestoreBackground(target, background, clip, zoom);
    Graphics g(target);
    g.ScaleTransform(zoom, zoom);
    Draw(&g, nullptr, antiAlias_);
}

void CGraphicShapeBeeline::Draw(Graphics* g, const RECT* clip, int32_t) {
    if (!g || !HasPoints(2)) return;
    const GraphicsContainer container = BeginDraw(g, clip);
    const auto pen = MakePen(false);
    g->DrawLine(pen.get(), points_[0], points_[1]);
    g->EndContainer(container);
    DrawAreaIcon(g);
}

void CGraphicShapeBeeline::DrawToCache(Graphics* g, CachedDrawContext* context) {
    if (!g || !context || context->finished) return;
    CopyControlsToTrackWhenEmpty();
    if (track_.empty()) return;
    const GraphicsContainer container = g->BeginContainer();
    g->SetSmoothingMode(SmoothingModeHighQuality);
    ApplyTransform(g);
    const auto pen = MakePen(false);
    RECT current = bound_;
    for (size_t i = 1; i < track_.size() && !context->finished; ++i) {
        RestoreCachedArea(context, current);
        current = Grown(PairBox(track_[0], track_[i]), StrokeMargin());
        g->DrawLine(pen.get(), track_[0], track_[i]);
        CopyCachedArea(context, current);
        NotifyRedraw(context);
    }
    g->EndContainer(container);
}

int32_t CGraphicShapeBeeline::WriteSvg(SvgIoContext* context) {
    return WriteElement(context, L"line", [this](SvgIoContext* c) {
        if (!HasPoints(2)) return;
        SetFloat(c, L"x1", points_[0].X);
        SetFloat(c, L"y1", points_[0].Y);
        SetFloat(c, L"x2", points_[1].X);
        SetFloat(c, L"y2", points_[1].Y);
    });
}

int32_t CGraphicShapeBeeline::ReadSvg(SvgIoContext* context) {
    if (!CGraphicShape::ReadSvg(context)) return 0;
    points_.push_back({AttributeCoordinate(context, L"x1", 0.0f), AttributeCoordinate(context, L"y1", 0.0f)});
    points_.push_back({AttributeCoordinate(context, L"x2", 0.0f), AttributeCoordinate(context, L"y2", 0.0f)});
    return 1;
}
