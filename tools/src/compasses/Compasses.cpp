#include "gadgetry/Compasses.h"

#include <cmath>
#include <cstdio>

#include "gadgetry/CustomMenu.h"
#include "gadgetry/Geometry.h"
#include "interfaces/HostMessages.h"
#include "interfaces/KernelCenter.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "tracebook/Tracebook.h"

namespace gadgetry {

using osui::gfx::Matrix;
using osui::gfx::PointF;
using osui::gfx::RectF;

namespace {

constexpr float kDegrees = 57.29579f;
constexpr PointF kHinge{200, 90};
constexpr char kModule[] = "Compass", kSource[] = "Compasses\\Compasses";

enum : unsigned {
    kNeedlePicture = 30320,
    kPencilPicture = 30321,
    kHeadPicture = 30322,
    kCmPicture = 30323,
    kInchPicture = 30324,
    kClosePicture = 30325,
    kRotatePicture = 30326,
    kRadiusPicture = 30327,
};
enum : unsigned { IDC_COMPASSES_DRAW = 2020, IDC_COMPASSES_MOVE = 2022 };

// The pencil angle of the lead seen from the centre: clockwise from the positive x axis, 0 to under 360.
float PencilAngle(PointF centre, PointF lead) {
    float c = GetLineAngle(centre.X, centre.Y, lead.X, lead.Y) - 90;
    return c < 0 ? c + 360 : c;
}

PointF Turned(PointF p, PointF about, float degrees) {
    const float a = degrees / kDegrees, dx = p.X - about.X, dy = p.Y - about.Y;
    return {about.X + dx * std::cos(a) - dy * std::sin(a), about.Y + dx * std::sin(a) + dy * std::cos(a)};
}

PointF Mapped(const Matrix& m, PointF p) {
    m.TransformPoints(&p);
    return p;
}

}  // namespace

float PixelsPerCm(int dpi) {
    return float(dpi) / 2.54f / 1.09f;
}

// ---- the arc ----

void ArcTrack::Begin(PointF lead) {
    if (sweep != start) return;  // only a fresh arc takes the lead as its start
    start = PencilAngle(centre, lead);
    sweep = 0;
    extended = forward = true;
    previous_ = start;
}

void ArcTrack::Track(PointF lead) {
    if (sweep >= 360 || sweep <= -360) return;
    const float c = PencilAngle(centre, lead), d = previous_;
    float e = std::fmod(c - start, 360.0f);
    if (e < 0) e += 360;
    const bool forwardAcrossZero = d > 270 && c < 90, backwardAcrossZero = d < 90 && c > 270;
    if (c == d) {
    } else if (c < d && !forwardAcrossZero) {
        if (c < start && sweep < e && (start <= 270 || c >= 90)) {
            sweep += d - c, start = c, extended = true, forward = false;
        } else {
            extended = forward = false;
        }
    } else if (c > d && backwardAcrossZero) {
        if ((start > 270 && c < start && sweep < e) || start < 90) {
            sweep += d + 360 - c, start = c, extended = true, forward = false;
        } else {
            extended = forward = false;
        }
    } else if (sweep < e) {
        sweep = e, extended = forward = true;
    } else {
        if (extended && forward && sweep >= 300) sweep = 360;
        extended = false, forward = true;
    }
    previous_ = c;
    if (sweep > 360 || 360 - sweep < 5) sweep = 360;
}

RECT ArcTrack::ComputeBounds() const {
    const LONG cx = LONG(centre.X), cy = LONG(centre.Y);
    RECT r{cx, cy, cx, cy};
    const int n = std::abs(int(sweep)) / 10 + 2;
    for (int k = 0; k < n; ++k) {
        const float a = (k < n - 1 ? start + 10.0f * k : start + sweep) / kDegrees;
        const LONG x = LONG(centre.X + radius * std::cos(a)), y = LONG(centre.Y + radius * std::sin(a));
        r.left = std::min(r.left, x), r.top = std::min(r.top, y);
        r.right = std::max(r.right, x), r.bottom = std::max(r.bottom, y);
    }
    const LONG margin = LONG(penWidth) + 2;
    return RECT{r.left - margin, r.top - margin, r.right + margin, r.bottom + margin};
}

// ---- the model ----

CCompasses::CCompasses(INotify* notify, int width, int height)
    : canvasWidth(width),
      canvasHeight(height),
      pixelsPerCm(PixelsPerCm(osui::GetScreenPhysics().dpiX)),
      offset{width / 2.0f - 150, height / 2.0f - 200},
      notify_(notify) {}

CCompasses::~CCompasses() = default;

void CCompasses::SetCanvas(int width, int height) {
    canvasWidth = width;
    canvasHeight = height;
}

float CCompasses::HalfAngle() const {
    return std::asin(std::clamp(radius / (2 * kLegLength), -1.0f, 1.0f)) * kDegrees;
}

PointF CCompasses::NeedlePoint() const {
    const float t = HalfAngle() / kDegrees;
    return {kHinge.X - kLegLength * std::sin(t), kHinge.Y + kLegLength * std::cos(t)};
}

PointF CCompasses::PencilEnd() const {
    const float t = HalfAngle() / kDegrees;
    return {kHinge.X + kLegLength * std::sin(t), kHinge.Y + kLegLength * std::cos(t)};
}

PointF CCompasses::PencilLead() const {
    const float t = HalfAngle() / kDegrees;
    const PointF end = PencilEnd();
    return {end.X + 7 * std::cos(t), end.Y - 7 * std::sin(t)};
}

PointF CCompasses::NeedleOnScreen() const {
    const PointF n = NeedlePoint();
    return {float(int(n.X) + int(offset.X)), float(int(n.Y) + int(offset.Y))};
}

Matrix CCompasses::WorldMatrix() const {
    Matrix m;
    m.Translate(offset.X, offset.Y);
    m.RotateAt(rotation, NeedleOnScreen(), osui::gfx::MatrixOrderAppend);
    return m;
}

PointF CCompasses::ToScreen(PointF local) const {
    return Mapped(WorldMatrix(), local);
}

PointF CCompasses::Unturned(PointF screen) const {
    return Turned(screen, NeedleOnScreen(), -rotation);
}

RectF CCompasses::PartRect(CompassesPart part) const {
    const bool right = Side() > 0;
    const float bottom = kHinge.Y + kLegLength;
    switch (part) {
        case COMPASSES_UNIT:
            return {182, 61, 36, 36};
        case COMPASSES_DRAW:
            return right ? RectF{200, 307, 83, bottom - 307} : RectF{117, 307, 83, bottom - 307};
        case COMPASSES_CLOSE:
            return {right ? 242.f : 128.f, 169, 30, 30};
        case COMPASSES_ROTATE:
            return {right ? 206.f : 164.f, 230, 30, 30};
        case COMPASSES_RADIUS:
            return {right ? 212.f : 158.f, 291, 30, 30};
        case COMPASSES_MOVE:
            break;
    }
    return {};
}

// A part's turn in the local frame: the legs about the hinge, the buttons upright but carried with
// the pencil leg.
Matrix CCompasses::Placement(CompassesPart part) const {
    const float t = HalfAngle();
    Matrix m;
    switch (part) {
        case COMPASSES_DRAW:
            m.RotateAt(-t, kHinge);
            break;
        case COMPASSES_CLOSE:
        case COMPASSES_ROTATE:
        case COMPASSES_RADIUS: {
            const RectF r = PartRect(part);
            m.RotateAt(t, PointF{r.X + r.Width / 2, r.Y + r.Height / 2});
            m.RotateAt(-t, kHinge, osui::gfx::MatrixOrderAppend);
            break;
        }
        default:
            break;
    }
    return m;
}

bool CCompasses::InPart(CompassesPart part, PointF screen) const {
    Matrix m = Placement(part);
    const Matrix world = WorldMatrix();
    m.Multiply(&world, osui::gfx::MatrixOrderAppend);
    if (m.Invert() != osui::gfx::Ok) return false;
    const PointF p = Mapped(m, screen);
    const RectF r = PartRect(part);
    if (part == COMPASSES_DRAW)
        return p.X >= r.X && p.X < r.X + r.Width && p.Y >= r.Y && p.Y < r.Y + r.Height;
    const float rx = r.Width / 2, ry = r.Height / 2, dx = (p.X - r.X - rx) / rx, dy = (p.Y - r.Y - ry) / ry;
    return dx * dx + dy * dy <= 1;
}

CompassesPart CCompasses::HitTest(int x, int y) const {
    for (CompassesPart part :
         {COMPASSES_ROTATE, COMPASSES_RADIUS, COMPASSES_UNIT, COMPASSES_CLOSE, COMPASSES_DRAW})
        if (InPart(part, PointF{float(x), float(y)})) return part;
    return COMPASSES_MOVE;
}

PointF CCompasses::PartCentre(CompassesPart part) const {
    const RectF r = PartRect(part);
    Matrix m = Placement(part);
    const Matrix world = WorldMatrix();
    m.Multiply(&world, osui::gfx::MatrixOrderAppend);
    return Mapped(m, PointF{r.X + r.Width / 2, r.Y + r.Height / 2});
}

std::wstring CCompasses::LengthLabel() const {
    wchar_t text[64];
    if (unit == COMPASSES_CM)
        std::swprintf(text, 64, L"%0.2fCM", double(radius / pixelsPerCm));
    else
        std::swprintf(text, 64, L"%0.2fInch", double(radius / pixelsPerCm / 2.54f));
    return text;
}

void CCompasses::OnPress(float x, float y) {
    dragging_ = 1;
    part_ = HitTest(int(x), int(y));
    press_ = {x, y};
    PointF p{x, y};
    if (part_ == COMPASSES_RADIUS && rotation != 0) p = Unturned(p);
    if (part_ == COMPASSES_ROTATE || part_ == COMPASSES_DRAW) {
        const PointF needle = NeedleOnScreen();
        angleOffset_ = GetLineAngle(needle.X, needle.Y, p.X, p.Y) - rotation;
    }
    if (part_ == COMPASSES_DRAW && radius != 0) {
        if (!arc_) arc_ = std::make_unique<ArcTrack>(NeedleOnScreen(), float(std::abs(int(radius))));
        arc_->Begin(ToScreen(PencilLead()));
    }
    last_ = p;
    LogDebug(kModule, kSource, __LINE__, "end down,m_ptDown is %d,%d", int(press_.X), int(press_.Y));
}

// Whole centimetres catch the radius (in either unit); the legs lie flat at twice their length.
void CCompasses::SetRadius(float r) {
    const float n = r / pixelsPerCm, i = std::trunc(n), f = n - i;
    if (std::abs(f) < 0.08f)
        r = i * pixelsPerCm;
    else if (std::abs(f) > 0.92f)
        r = (f > 0 ? i + 1 : i - 1) * pixelsPerCm;
    if (r > 2 * kLegLength) r = 2 * kLegLength;
    if (r <= -2 * kLegLength) r = -2 * kLegLength;
    const PointF before = NeedlePoint();
    radius = r;
    const PointF after = NeedlePoint();
    offset.X += before.X - after.X;
    offset.Y += before.Y - after.Y;
}

void CCompasses::OnMove(float x, float y) {
    LogDebug(kModule, kSource, __LINE__, "enter move,m_ptDown is %d,%d", int(press_.X), int(press_.Y));
    if (press_.X == -1 && press_.Y == -1) {
        part_ = HitTest(int(x), int(y));
        return;
    }
    PointF p{x, y};
    switch (part_) {
        case COMPASSES_MOVE:
            offset.X += p.X - last_.X;
            offset.Y += p.Y - last_.Y;
            break;
        case COMPASSES_RADIUS:
            if (rotation != 0) p = Unturned(p);
            SetRadius(radius + (p.X - last_.X));
            break;
        case COMPASSES_ROTATE:
        case COMPASSES_DRAW: {
            const PointF needle = NeedleOnScreen();
            rotation = GetLineAngle(needle.X, needle.Y, p.X, p.Y) - angleOffset_;
            break;
        }
        default:
            break;
    }
    if (part_ == COMPASSES_DRAW && arc_) arc_->Track(ToScreen(PencilLead()));
    last_ = p;
    LogDebug(kModule, kSource, __LINE__, "end move,will go redraw");
    if (notify_) notify_->Notify(1);
}

void CCompasses::OnRelease(float x, float y) {
    dragging_ = 0;
    part_ = HitTest(int(x), int(y));
    press_ = {-1, -1};
    if (part_ == COMPASSES_CLOSE) {
        // The tool closes on the host's answer; the pending arc goes now rather than leak.
        arc_.reset();
        PostToHost(WM_HOST_COMMAND, HOST_CMD_COMPASSES_CLOSE, 0);
        return;
    }
    if (part_ == COMPASSES_UNIT) unit = unit == COMPASSES_CM ? COMPASSES_INCH : COMPASSES_CM;
    if (arc_) {
        arc_->bounds = arc_->ComputeBounds();
        if (IKernelCenter* engine = BoardEngine())
            engine->InsertArc(&arc_->centre.X, &arc_->start, &arc_->sweep, &arc_->radius, &arc_->bounds);
        arc_.reset();
    }
    LogDebug(kModule, kSource, __LINE__, "end up,will go redraw");
    if (notify_) notify_->Notify(1);
}

// ---- painting ----

void CCompasses::PaintPart(osui::gfx::Graphics& g, unsigned picture, const RectF& rect,
                           const Matrix& placement, bool mirrored) const {
    osui::gfx::Image* image = pictures_.Get(picture);
    if (!image) return;
    const auto container = g.BeginContainer();
    g.MultiplyTransform(&placement);
    if (mirrored) {
        g.TranslateTransform(2 * rect.X + rect.Width, 0);
        g.ScaleTransform(-1, 1);
    }
    g.DrawImage(image, rect);
    g.EndContainer(container);
}

// The dashed span between the leg tips with its arrow strokes, and the length (and sweep) label.
void CCompasses::PaintSpan(osui::gfx::Graphics& g) const {
    using namespace osui::gfx;
    const PointF a = NeedlePoint(), b = PencilEnd();
    const float s = float(Side());
    if (a.X != b.X || a.Y != b.Y) {
        Pen red(Color{0xFFFF0000u}, 2);
        red.SetDashStyle(DashStyleDash);
        g.DrawLine(&red, a, b);
        Pen arrow(Color{0xFFFF0000u}, 2);
        g.DrawLine(&arrow, a, PointF{a.X + 5 * s, a.Y + 5 * s});
        g.DrawLine(&arrow, a, PointF{a.X + 5 * s, a.Y - 5 * s});
        g.DrawLine(&arrow, b, PointF{b.X - 5 * s, b.Y + 5 * s});
        g.DrawLine(&arrow, b, PointF{b.X - 5 * s, b.Y - 5 * s});
    }
    const PointF mid{(a.X + b.X) / 2, (a.Y + b.Y) / 2};
    g.SetTextRenderingHint(TextRenderingHintAntiAlias);
    Font font(L"Arial", 16);
    SolidBrush ink(Color{0xFFFF0000u});
    StringFormat near(StringFormatFlagsNoClip);
    near.SetAlignment(StringAlignmentNear);
    const std::wstring text = LengthLabel();
    g.DrawString(text.c_str(), int(text.size()), &font, RectF{mid.X - 40, mid.Y, 80, 16}, &near, &ink);
    if (arc_) {
        wchar_t sweep[32];
        std::swprintf(sweep, 32, L"%0.0f\u00B0", double(arc_->sweep));
        g.DrawString(sweep, -1, &font, RectF{mid.X - 40, mid.Y - 18, 80, 16}, &near, &ink);
    }
}

void CCompasses::Paint(osui::gfx::Graphics& g, float scale) const {
    using namespace osui::gfx;
    g.ScaleTransform(scale, scale);
    const auto outer = g.BeginContainer();
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    const Matrix world = WorldMatrix();
    g.MultiplyTransform(&world);
    const bool mirrored = Side() < 0;
    const float t = HalfAngle(), bottom = kHinge.Y + kLegLength;
    Matrix needle, pencil, fixed;
    needle.RotateAt(t, kHinge);
    pencil.RotateAt(-t, kHinge);
    PaintPart(g, kNeedlePicture, mirrored ? RectF{200, 90, 35, bottom - 90} : RectF{165, 90, 35, bottom - 90},
              needle, mirrored);
    PaintPart(g, kPencilPicture, mirrored ? RectF{117, 90, 83, bottom - 90} : RectF{200, 90, 83, bottom - 90},
              pencil, mirrored);
    PaintPart(g, kHeadPicture, RectF{165, 0, 70, 126}, fixed, false);
    PaintPart(g, unit == COMPASSES_CM ? kCmPicture : kInchPicture, PartRect(COMPASSES_UNIT), fixed, false);
    PaintPart(g, kClosePicture, PartRect(COMPASSES_CLOSE), Placement(COMPASSES_CLOSE), false);
    PaintPart(g, kRotatePicture, PartRect(COMPASSES_ROTATE), Placement(COMPASSES_ROTATE), mirrored);
    PaintPart(g, kRadiusPicture, PartRect(COMPASSES_RADIUS), Placement(COMPASSES_RADIUS), false);
    if (dragging_) PaintSpan(g);
    g.EndContainer(outer);
    if (arc_) {
        Pen pen(Color{arc_->penColour}, arc_->penWidth);
        const float r = arc_->radius;
        const RectF square{float(int(arc_->centre.X - r)), float(int(arc_->centre.Y - r)), float(int(2 * r)),
                           float(int(2 * r))};
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        g.DrawArc(&pen, square, arc_->start, arc_->sweep);
    }
}

// ---- the window ----

CCompassDlg*& CompassesWindow() {
    static CCompassDlg* window = nullptr;
    return window;
}

CCompassDlg::CCompassDlg() = default;

CCompassDlg::~CCompassDlg() {
    StopListeningForLanguage(this);
    if (m_hWnd) DestroyWindow();
}

bool CCompassDlg::Create() {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    model_ = std::make_unique<CCompasses>(this, width, height);
    if (!CreateFullScreen(width, height)) return false;
    ListenForLanguage(this, [](void* self) { static_cast<CCompassDlg*>(self)->Redraw(); });
    Redraw();
    return true;
}

void CCompassDlg::FitToScreen(int width, int height) {
    ResizeCanvas(width, height);
    model_->SetCanvas(width, height);
    Redraw();
}

void CCompassDlg::Notify(int code) {
    if (code == 1) {
        LogDebug("Compass", "Compasses\\CompassDlg", __LINE__, "enter notify,will go redraw");
        Redraw();
    } else if (code == 2) {
        SendMessage(WM_SETCURSOR, WPARAM(m_hWnd), HTCLIENT);
    }
}

void CCompassDlg::Redraw() {
    if (!model_) return;
    model_->Paint(*BeginFrame(), 1);
    Present(255);
    LogDebug(kModule, kSource, __LINE__, "end refresh");
}

void CCompassDlg::OnPaint() {
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
}

void CCompassDlg::OnLButtonDown(UINT, POINT pt) {
    model_->OnPress(float(pt.x), float(pt.y));
    Redraw();
    SetCapture();
    RaiseToolMoved(pt);
}

void CCompassDlg::OnMouseMove(UINT flags, POINT pt) {
    model_->OnMove(float(pt.x), float(pt.y));
    if (flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) RaiseToolMoved(pt);
}

void CCompassDlg::OnLButtonUp(UINT, POINT pt) {
    model_->OnRelease(float(pt.x), float(pt.y));
    if (GetCapture() == m_hWnd) ReleaseCapture();
    RaiseToolReleased(TOOL_RELEASED_COMPASSES, pt);
}

HCURSOR CCompassDlg::PartCursor() const {
    switch (model_->Part()) {
        case COMPASSES_RADIUS:
            return ToolCursor(IDC_RESIZE, IDC_SIZEWE);
        case COMPASSES_ROTATE:
            return ToolCursor(IDC_GRAB, IDC_HAND);
        case COMPASSES_DRAW:
            return ToolCursor(IDC_COMPASSES_DRAW, IDC_CROSS);
        case COMPASSES_UNIT:
        case COMPASSES_CLOSE:
            return LoadCursorW(nullptr, IDC_HAND);
        case COMPASSES_MOVE:
            break;
    }
    return ToolCursor(IDC_COMPASSES_MOVE, IDC_SIZEALL);
}

LRESULT CCompassDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETCURSOR && model_) {
        ::SetCursor(PartCursor());
        return TRUE;
    }
    return CToolWindow::WindowProc(msg, wParam, lParam);
}

}  // namespace gadgetry
