// The arc of the compasses: centre, radius, start and sweep, grown by the pointer, with end handles,
// a measuring overlay and its own "arc" element.
#include <cmath>
#include <cstdlib>

#include "../CachedDrawing.h"
#include "../pens/PenDraw.h"
#include "ShapeSupport.h"
#include "groundwork/SvgAttr.h"
#include "osui/Gdi.h"

using namespace osui::gfx;
using namespace pagemodel;

namespace {

constexpr float kDegreesPerRadian = 57.29579f;

// The pointer angle of the previous creation step; one arc is drawn at a time.
float gLastDragAngle = 0.0f;

bool InHandleSquare(PointF handle, const POINT& p) {
    const LONG x = Trunc(handle.X), y = Trunc(handle.Y);
    return p.x >= x - 7 && p.x < x + 8 && p.y >= y - 7 && p.y < y + 8;
}

float ScreenMillimetresPerPixel() {
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ::ReleaseDC(nullptr, screen);
    return 25.4f / float(dpi > 0 ? dpi : 96);
}

}  // namespace

int32_t CGraphicShapeArc::GetInterface(const wchar_t* name, void** out) {
    if (name && out && std::wstring(name) == L"arc") {
        *out = static_cast<IGraphicShapeArc*>(this);
        return 0;
    }
    return CGraphicShape::GetInterface(name, out);
}

PointF CGraphicShapeArc::CirclePoint(float degrees) const {
    const float a = degrees / kDegreesPerRadian;
    return {centre_.X + radius_ * std::cos(a), centre_.Y + radius_ * std::sin(a)};
}

float CGraphicShapeArc::PointerAngle(float x, float y) const {
    float a = GetRotateAngle(centre_, {x, y}) - 90.0f;
    if (a < 0) a += 360.0f;
    return a;
}

void CGraphicShapeArc::SetBound(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    bound_ = {left, top, right, bottom};
}

void CGraphicShapeArc::SetCreateRectFromBound() {
    createRect_ = Grown(bound_, StrokeMargin());
}

void CGraphicShapeArc::CreateBegin(float x, float y) {
    if (sweep_ != start_) return;
    start_ = PointerAngle(x, y);
    sweep_ = 0.0f;
    gLastDragAngle = start_;
}

void CGraphicShapeArc::CreateMove(float x, float y) {
    if (sweep_ >= 360.0f || sweep_ <= -360.0f) return;
    const float c = PointerAngle(x, y);
    const float l = gLastDragAngle;
    auto extentFromStart = [&] {
        float e = c - start_;
        if (e < 0) e += 360.0f;
        return e;
    };
    if (c > l && !(l < 90 && c > 270)) {
        sweep_ = std::max(sweep_, extentFromStart());
    } else if (c > l) {  // back across 0
        if (start_ < 90 || (start_ > 270 && start_ > c)) {
            sweep_ += l + 360.0f - c;
            start_ = c;
        }
    } else if (c < l && l > 270 && c < 90) {  // forward across 0
        sweep_ = std::max(sweep_, extentFromStart());
    } else if (c < l) {  // counter-clockwise: the start follows only a little way back
        if (c < start_ && start_ - c < 15) {
            sweep_ += l - c;
            start_ = c;
        }
    }
    gLastDragAngle = c;
    if (sweep_ > 360.0f || 360.0f - sweep_ < 5) sweep_ = 360.0f;
    SetCreateRectFromBound();
}

void CGraphicShapeArc::CreateEnd(float, float) {
    RecalcBound();
}

void CGraphicShapeArc::RecalcBound() {
    RECT box{Trunc(centre_.X), Trunc(centre_.Y), Trunc(centre_.X), Trunc(centre_.Y)};
    auto take = [&box](PointF p) {
        box = United(box, RECT{Trunc(p.X), Trunc(p.Y), Trunc(p.X), Trunc(p.Y)});
    };
    const int32_t n = std::abs(static_cast<int32_t>(sweep_)) / 10 + 2;
    const float step = sweep_ < 0 ? -10.0f : 10.0f;
    for (int32_t i = 0; i < n - 1; ++i) take(CirclePoint(start_ + step * float(i)));
    take(CirclePoint(start_ + sweep_));
    bound_ = Grown(box, CreateMargin());
}

int32_t CGraphicShapeArc::HitHandle(int32_t x, int32_t y) {
    const POINT p = ScreenToLocal(x, y);
    if (InHandleSquare(CirclePoint(start_), p)) return 0;
    if (InHandleSquare(CirclePoint(start_ + sweep_), p)) return 1;
    return -1;
}

void CGraphicShapeArc::MoveHandle(int32_t index, float x, float y) {
    if (index < 0 || index > 1) return;
    const POINT local = ScreenToLocal(Trunc(x), Trunc(y));
    const float g = PointerAngle(float(local.x), float(local.y));
    float& s = start_;
    float& w = sweep_;
    if (index == 0) {
        if (g > 270 && s < 90) w += s + 360.0f - g;
        else if (g < 90 && s > 270) w -= g + 360.0f - s;
        else if (g < s) w += s - g;
        else if (g > s) w -= g - s;
        s = g;
    } else if (g >= s && (w >= 350 || w < -350)) {
        s = g;
        w = 360.0f;
    } else if (g > 270 && s < 90) {
        w = w > 180 ? g - s : -(s + 360.0f - g);
    } else if (g < 90 && s > 270) {
        if (w >= 355 || w <= -350) {
            w = 360.0f;
            s = g;
        } else {
            w = w < -180 ? g - s : g + 360.0f - s;
        }
    } else {
        w = (g < s && w > 0) ? g + 360.0f - s : g - s;
    }
    w = std::clamp(w, -360.0f, 360.0f);
    SetCreateRectFromBound();
    RecalcBound();
}

int32_t CGraphicShapeArc::HitTest(int32_t x, int32_t y, int32_t flag) {
    if (focused_ && HitHandle(x, y) != -1) return HIT_SHAPE_POINT;
    if (const int32_t base = CGraphicObject::HitTest(x, y, flag)) return base;
    const POINT p = ScreenToLocal(x, y);
    GraphicsPath path;
    const float r = float(Trunc(radius_));
    path.AddArc(float(Trunc(centre_.X) - Trunc(r)), float(Trunc(centre_.Y) - Trunc(r)), 2 * r, 2 * r, start_, sweep_);
    Pen wide(Color{style_.strokeColour}, style_.width + 10);
    return path.IsOutlineVisible(float(p.x), float(p.y), &wide) ? HIT_BODY : 0;
}

int32_t CGraphicShapeArc::DoCommand(int32_t code, void*, intptr_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    if (code == GCMD_ARC_296) {
        centre_ = {float(v & 0xFFFFu), float((v >> 16) & 0xFFFFu)};
    } else if (code == GCMD_ARC_297) {
        radius_ = float(value);
        const RECT box{Trunc(centre_.X - radius_), Trunc(centre_.Y - radius_), Trunc(centre_.X + radius_),
                       Trunc(centre_.Y + radius_)};
        bound_ = Grown(box, StrokeMargin());
    }
    return 0;
}

// The centre and radius scale with the points, so that the arc stays on them.
void CGraphicShapeArc::Zoom(float factor) {
    if (!IsZoomFactor(factor)) return;
    CGraphicShape::Zoom(factor);
    centre_ = {ClampCoordinate(centre_.X * factor), ClampCoordinate(centre_.Y * factor)};
    radius_ = ClampCoordinate(radius_ * factor);
}

IGraphicObject* CGraphicShapeArc::Clone() {
    CGraphicShapeArc* clone = CloneAs<CGraphicShapeArc>(false, false);
    clone->centre_ = centre_;
    clone->radius_ = radius_;
    clone->start_ = start_;
    clone->sweep_ = sweep_;
    return clone;
}

void CGraphicShapeArc::RedrawCreating(HDC target, HDC background, const RECT* clip, float zoom) {
    if (!target) return;
    RestoreBackground(target, background, clip, zoom);
    Graphics g(target);
    g.ScaleTransform(zoom, zoom);
    Draw(&g, clip, antiAlias_);
    DrawMeasure(&g);
}

void CGraphicShapeArc::Draw(Graphics* g, const RECT* clip, int32_t) {
    if (!g) return;
    const GraphicsContainer container = BeginDraw(g, clip);
    Pen pen(Color{style_.strokeColour}, style_.width);
    pen.SetDashStyle(static_cast<DashStyle>(style_.dashStyle));
    const float x = float(Trunc(centre_.X - radius_)), y = float(Trunc(centre_.Y - radius_));
    const float d = float(Trunc(2 * radius_));
    if (d > 0 && sweep_ != 0) g->DrawArc(&pen, x, y, d, d, start_, sweep_);
    FillDot(g, style_.strokeColour, centre_, 4.0f);
    g->EndContainer(container);
    DrawAreaIcon(g);
}

std::wstring CGraphicShapeArc::SweepText() const {
    return std::to_wstring(static_cast<int32_t>(sweep_)) + L"\u00b0";
}

std::wstring CGraphicShapeArc::LengthText(float mmPerPixel) const {
    const float length = sweep_ / kDegreesPerRadian * radius_;
    wchar_t text[64];
    std::swprintf(text, std::size(text), L"%0.2f cm", double(length * mmPerPixel / 10.0f));
    return text;
}

void CGraphicShapeArc::DrawMeasure(Graphics* g) {
    if (!g) return;
    Pen pen(Color{0xFF0000FFu}, 1.0f);
    pen.SetDashStyle(DashStyleDash);
    auto shown = [this](PointF p) {
        return PointF{centre_.X + (p.X - centre_.X) * scaleX_ * float(mirrorX_),
                      centre_.Y + (p.Y - centre_.Y) * scaleY_ * float(mirrorY_)};
    };
    const PointF p1 = shown(CirclePoint(start_)), p2 = shown(CirclePoint(start_ + sweep_));
    g->DrawLine(&pen, centre_, p1);
    g->DrawLine(&pen, centre_, p2);
    if (sweep_ != 0) g->DrawArc(&pen, centre_.X - 10, centre_.Y - 10, 20.0f, 20.0f, start_, sweep_);
    Font font(L"Times New Roman", 12.0f, FontStyleRegular);
    SolidBrush blue(Color{0xFF0000FFu});
    const std::wstring sweep = SweepText();
    g->DrawString(sweep.c_str(), int(sweep.size()), &font, centre_, &blue);
    const std::wstring length = LengthText(ScreenMillimetresPerPixel());
    g->DrawString(length.c_str(), int(length.size()), &font, PointF{p1.X + 10, p1.Y}, &blue);
}

void CGraphicShapeArc::DrawToCache(Graphics* g, CachedDrawContext* context) {
    if (!g || !context || context->finished) return;
    const int32_t frames = static_cast<int32_t>(std::fabs(sweep_) / 5);
    if (frames == 0) return;
    const GraphicsContainer container = g->BeginContainer();
    g->SetSmoothingMode(SmoothingModeHighQuality);
    ApplyTransform(g);
    RECT area{};
    GetUpdateRect(&area);
    area = ZoomedRect(area, context->zoom);
    const auto pen = MakePen(true);
    const float x = float(Trunc(centre_.X - radius_)), y = float(Trunc(centre_.Y - radius_));
    const float d = float(Trunc(2 * radius_));
    const float direction = sweep_ < 0 ? -1.0f : 1.0f;
    for (int32_t i = 0; i < frames && !context->finished; ++i) {
        // The cached drawing cannot be read back here: the engine restores the area instead.
        RestoreCachedArea(context, area);
        const float sweep = i + 1 == frames ? sweep_ : direction * 5.0f * float(i);
        if (d > 0 && sweep != 0) g->DrawArc(pen.get(), x, y, d, d, start_, sweep);
        CopyCachedArea(context, area);
        NotifyRedraw(context);
    }
    g->EndContainer(container);
}

// Kept in the page file so an arc survives saving and reopening.
int32_t CGraphicShapeArc::WriteSvg(SvgIoContext* context) {
    return WriteElement(context, L"arc", [this](SvgIoContext* c) {
        SetFloat(c, L"cx", centre_.X);
        SetFloat(c, L"cy", centre_.Y);
        SetFloat(c, L"r", radius_);
        SetFloat(c, L"startangle", start_);
        SetFloat(c, L"sweepangle", sweep_);
    });
}

int32_t CGraphicShapeArc::ReadSvg(SvgIoContext* context) {
    if (!CGraphicShape::ReadSvg(context)) return 0;
    centre_ = {AttributeCoordinate(context, L"cx", 0.0f), AttributeCoordinate(context, L"cy", 0.0f)};
    radius_ = std::max(0.0f, AttributeCoordinate(context, L"r", 0.0f));
    start_ = NormalisedAngle(AttributeFloat(context, L"startangle", 0.0f));
    sweep_ = std::clamp(AttributeCoordinate(context, L"sweepangle", 0.0f), -360.0f, 360.0f);
    return 1;
}
