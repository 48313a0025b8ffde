// The triangle: three vertices, closed or an open angle, with angle marks and vertex handles.
#include <cmath>
#include <list>

#include "../pens/PenDraw.h"
#include "ShapeSupport.h"
#include "groundwork/SvgAttr.h"

using namespace osui::gfx;
using namespace pagemodel;

namespace {

constexpr float kDegreesPerRadian = 57.29579f;

float EdgeDirection(PointF from, PointF to) {
    float a = GetRotateAngle(from, to) - 90.0f;
    if (a < 0) a += 360.0f;
    return a;
}

}  // namespace

bool CGraphicShapeTriangle::VertexHandlesActive() const {
    return angle_ == 0.0f && scaleX_ > 0.65f && scaleY_ > 0.65f && style_.styleFill == 0;
}

int32_t CGraphicShapeTriangle::HitHandle(int32_t x, int32_t y) {
    const POINT p = ScreenToLocal(x, y);
    for (size_t i = 0; i < points_.size(); ++i) {
        const RECT square{Trunc(points_[i].X - 6), Trunc(points_[i].Y - 6), Trunc(points_[i].X + 6),
                          Trunc(points_[i].Y + 6)};
        if (PointInRect(square, p.x, p.y)) return static_cast<int32_t>(i);
    }
    return -1;
}

void CGraphicShapeTriangle::MoveHandle(int32_t index, float x, float y) {
    if (index < 0 || size_t(index) >= points_.size()) return;
    const POINT p = ScreenToLocal(Trunc(x), Trunc(y));
    points_[size_t(index)] = {float(p.x), float(p.y)};
    RecalcBound();
}

void CGraphicShapeTriangle::BuildVertices(PointF* out, float l, float t, float r, float b) const {
    out[0] = {float(Trunc(l)), float(Trunc(t))};
    out[1] = {float(Trunc(l)), float(Trunc(b))};
    out[2] = {float(Trunc(r)), float(Trunc(b))};
}

void CGraphicShapeTriangle::CreateBegin(float x, float y) {
    grabbed_ = HitHandle(Trunc(x), Trunc(y));
    if (grabbed_ != -1) return;
    points_.insert(points_.end(), 3, PointF{x, y});
    createRect_ = {};
}

void CGraphicShapeTriangle::CreateMove(float x, float y) {
    if (grabbed_ != -1) {
        MoveHandle(grabbed_, x, y);
        return;
    }
    if (!HasPoints(3)) return;
    createRect_ = Grown(United(PairBox(points_[0], points_[2]), PairBox(points_[0], {x, y})),
                        Trunc(style_.width) + 14);
    points_[1] = {points_[0].X, y};
    points_[2] = {x, y};
    track_.push_back({x, y});
}

void CGraphicShapeTriangle::CreateEnd(float, float) {
    if (grabbed_ != -1) {
        grabbed_ = -1;
        return;
    }
    RecalcBound();
    DropTinyBound();
    createRect_ = bound_;
}

int32_t CGraphicShapeTriangle::HitTest(int32_t x, int32_t y, int32_t flag) {
    if (VertexHandlesActive() && !locked_ && HitHandle(x, y) != -1) return HIT_SHAPE_POINT;
    if (const int32_t base = CGraphicObject::HitTest(x, y, flag)) return base;
    if (points_.size() < 2) return 0;
    const POINT p = ScreenToLocal(x, y);
    GraphicsPath path;
    if (closed_) path.AddPolygon(points_.data(), int(points_.size()));
    else path.AddLines(points_.data(), int(points_.size()));
    Pen wide(Color{style_.strokeColour}, style_.width + 10);
    return path.IsOutlineVisible(float(p.x), float(p.y), &wide) ? HIT_BODY : 0;
}

CGraphicShapeTriangle::AngleMark CGraphicShapeTriangle::MeasureAngle(PointF v, PointF a, PointF b) {
    const float ta = EdgeDirection(v, a), tb = EdgeDirection(v, b);
    float s = tb - ta;
    if (std::fabs(s) > 180) s = s < 0 ? s + 360.0f : s - 360.0f;
    const float size = std::fabs(s);
    const int32_t radius = size < 21 ? 30 : size <= 40 ? 20 : 10;
    return {ta, s, radius};
}

void CGraphicShapeTriangle::DrawAngleMark(Graphics* g, const Pen& pen, PointF v, PointF a, PointF b) {
    const AngleMark m = MeasureAngle(v, a, b);
    const float r = float(m.radius);
    g->DrawArc(&pen, float(Trunc(v.X - r)), float(Trunc(v.Y - r)), 2 * r, 2 * r, m.start, m.sweep);
    const float size = std::fabs(m.sweep);
    const std::wstring label = std::to_wstring(static_cast<int32_t>(size));
    Font font(L"Arial", 15.0f, FontStyleRegular, UnitPixel);
    StringFormat format;
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentNear);
    SolidBrush brush(Color{style_.strokeColour});
    RectF box{};
    g->MeasureString(label.c_str(), int(label.size()), &font, RectF{0, 0, 0, 0}, &format, &box);
    float l = m.start + m.sweep / 2;
    if (l < 0) l += 360.0f;
    if (l > 360) l -= 360.0f;
    const float rad = l / kDegreesPerRadian;
    const float d = 1.4f * r * std::fabs(std::cos(rad));
    const float e = d * std::fabs(std::tan(rad));
    PointF anchor = l >= 270 ? PointF{v.X + d, v.Y - e}
                    : l >= 180 ? PointF{v.X - d, v.Y - e}
                    : l >= 90  ? PointF{v.X - d, v.Y + e}
                               : PointF{v.X + d, v.Y + e};
    PointF at;
    if (size >= 21) {
        at = {anchor.X, anchor.Y - box.Height / 2};
        const GraphicsContainer turned = g->BeginContainer();
        g->TranslateTransform(anchor.X, anchor.Y);
        g->RotateTransform(l);
        g->TranslateTransform(-anchor.X, -anchor.Y);
        g->DrawString(label.c_str(), int(label.size()), &font, at, &format, &brush);
        g->EndContainer(turned);
    } else {
        at = l >= 180 ? PointF{v.X, v.Y + 5} : l >= 90 ? PointF{v.X + 5, v.Y} : PointF{v.X - box.Width - 5, v.Y};
        g->DrawString(label.c_str(), int(label.size()), &font, at, &format, &brush);
    }
    // The label may stand outside the vertices: the bound grows to hold it until the next recompute.
    bound_ = United(bound_, RECT{Trunc(at.X), Trunc(at.Y), Trunc(at.X + box.Width), Trunc(at.Y + box.Height)});
}

void CGraphicShapeTriangle::Draw(Graphics* g, const RECT* clip, int32_t) {
    if (!g || points_.size() < 2) return;
    const GraphicsContainer container = BeginDraw(g, clip);
    const auto pen = MakePen(true);
    const int count = int(points_.size());
    if (closed_) g->DrawPolygon(pen.get(), points_.data(), count);
    else g->DrawLines(pen.get(), points_.data(), count);
    if (points_.size() > 2) {
        for (const int32_t t : angleVertices_) {
            if (t < 0 || t >= count) continue;
            if (!closed_ && (t == 0 || t == count - 1)) continue;
            const PointF prev = points_[size_t(t == 0 ? count - 1 : t - 1)];
            const PointF next = points_[size_t(t == count - 1 ? 0 : t + 1)];
            DrawAngleMark(g, *pen, points_[size_t(t)], prev, next);
        }
    }
    if (fillOn_ && closed_) {
        SolidBrush brush(Color{fillColour_});
        g->FillPolygon(&brush, points_.data(), count, FillModeAlternate);
    }
    g->EndContainer(container);
    DrawAreaIcon(g);
}

void CGraphicShapeTriangle::DrawSelection(Graphics* g, const RECT* clip, int32_t flag) {
    if (!g) return;
    if (VertexHandlesActive()) {
        const GraphicsContainer container = g->BeginContainer();
        ApplyTransform(g);
        for (const PointF& p : points_) {
            FillDot(g, style_.strokeColour, p, 12.0f);
            bound_ = United(bound_, RECT{Trunc(p.X - 6), Trunc(p.Y - 6), Trunc(p.X + 6), Trunc(p.Y + 6)});
        }
        g->EndContainer(container);
    }
    const GraphicsContainer frame = g->BeginContainer();
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    ClipTo(g, clip);
    CGraphicObject::DrawSelection(g, clip, flag);
    g->EndContainer(frame);
}

IGraphicObject* CGraphicShapeTriangle::Clone() {
    CGraphicShapeTriangle* clone = CloneAs<CGraphicShapeTriangle>();
    clone->angleVertices_ = angleVertices_;
    clone->closed_ = closed_;
    return clone;
}

int32_t CGraphicShapeTriangle::WriteSvg(SvgIoContext* context) {
    return WriteElement(context, L"polygon", [this](SvgIoContext* c) {
        std::wstring points, vertices;
        PointFs2Svg(std::list<PointF>(points_.begin(), points_.end()), points);
        Intlist2Svg(std::list<int>(angleVertices_.begin(), angleVertices_.end()), vertices);
        SetText(c, L"points", points);
        SetText(c, L"showAngleVertex", vertices);
        SetInt(c, L"closed", closed_);
    });
}

int32_t CGraphicShapeTriangle::ReadSvg(SvgIoContext* context) {
    if (!CGraphicShape::ReadSvg(context)) return 0;
    bool present = false;
    const std::wstring points = AttributeText(context, L"points", &present);
    if (present) {
        std::list<PointF> parsed;
        Svg2PointFs(points.c_str(), parsed);
        LimitPoints(parsed);
        points_.insert(points_.end(), parsed.begin(), parsed.end());
    }
    const std::wstring vertices = AttributeText(context, L"showAngleVertex", &present);
    if (present) {
        std::list<int> parsed;
        IntSvg2list(vertices.c_str(), parsed);
        angleVertices_.insert(angleVertices_.end(), parsed.begin(), parsed.end());
    }
    closed_ = AttributeLong(context, L"closed", 1) != 0 ? 1 : 0;
    return 1;
}
