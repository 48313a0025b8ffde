/*
 * Shows a set square on a full-screen window, where the mouse can drag, turn or resize it, or rule
 * a line along its bottom edge. The shape holds unturned corners and buttons, the engine adds the
 * rotation and translation that take them to the screen, and the dialog passes on mouse events and
 * repaints. A gesture runs from OnPress() through OnMove() to OnRelease() or OnCaptureLost(). Edge
 * hits and lines read the screen corners in committed, which the end of a gesture refreshes, so
 * code that changes the transform elsewhere must refresh them too. Init() comes before the first
 * paint or press.
 */
#include "gadgetry/SetSquare.h"

#include <algorithm>
#include <cmath>

#include "artbank/TextRes.h"
#include "gadgetry/CustomMenu.h"
#include "gadgetry/Geometry.h"
#include "gadgetry/Tool.h"
#include "groundwork/PathUtil.h"
#include "interfaces/HostMessages.h"
#include "osui/Input.h"
#include "osui/Menus.h"
#include "osui/Screens.h"

namespace gadgetry {
namespace {

constexpr float kDegrees = 57.29578f;
constexpr unsigned kResizePicture = 30300, kRotatePicture = 30301, kMenuPicture = 30302;
constexpr float kMinSide = 460, kMaxSide = 1840;

float Distance(PointF a, PointF b) { return std::hypot(b.X - a.X, b.Y - a.Y); }
POINT Truncated(PointF p) { return {LONG(p.X), LONG(p.Y)}; }

float SegmentDistance(PointF p, PointF a, PointF b) {
    const float dx = b.X - a.X, dy = b.Y - a.Y, lengthSquared = dx * dx + dy * dy;
    if (lengthSquared == 0) return Distance(p, a);
    // t is the place of the foot along the segment, 0 at a and 1 at b. Clamping it makes a point
    // beyond an end measure to that end.
    const float t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / lengthSquared, 0.f, 1.f);
    return Distance(p, PointF{a.X + t * dx, a.Y + t * dy});
}

}  // namespace

// A function-local static, so one residual serves every caller, whichever set square is turning.
float& SnapResidual() {
    static float residual = 0;
    return residual;
}

// Holds the rotation at 0 while small steps gather. OnMove() starts each step from the last angle,
// so without the residual a slow turn would never leave 0. From a residual of 0, steps of 0.75 sum
// to 0.75 and 1.5, both returned as 0; the third makes 2.25 and is returned as 0.75.
float SnapRotation(float r) {
    float& e = SnapResidual();
    if (std::fabs(r + e) < 2) {
        e += r;
        return 0;
    }
    if (std::fabs(r + 90) < 2) return -90.01f;
    // These angles keep no residual: at 90 a step of 1.5 gives 91.5 and falls back to 90. Rotation
    // is not reduced to one turn, so 150 and -210, the same direction, need an entry each.
    for (float angle : {90.f, 150.f, -135.f, -225.f, -210.f})
        if (std::fabs(r - angle) < 2) return angle;
    return r;
}

// Lays the shape out from corner 1, the left end of the bottom edge at (x, y), and the edge's
// length a. Kind 1 has its right angle at the apex, half of a above the middle. Otherwise the
// right angle is at corner 1 and the tangent of 30 degrees gives the height: a = 512 makes it
// about 296.
int CShape::SetGeometry(float a, float x, float y) {
    a_ = a;
    const bool iso = kind_ == 1;
    vertices_[1] = {x, y};
    vertices_[2] = {x + a, y};
    vertices_[0] = iso ? PointF{x + 0.5f * a, y - 0.5f * a} : PointF{x, y - 0.57735f * a};
    centre_ = iso ? PointF{x + 0.5f * a, y - 0.2f * a} : PointF{x + 0.358675f * a, y - 0.155278f * a};
    // The offsets keep the buttons, whose tops are 80 above the edge, under the sloping side. On
    // the right-angled shape the rotate button ends 140 short of corner 2, where the side is 140 *
    // 0.57735 = 80.8 high.
    const int rotateLeft = int((x + a) - (iso ? 120 : 180)), resizeLeft = int(x + (iso ? 80 : 15));
    const int menuLeft = int(centre_.X - 20), menuTop = int(centre_.Y - (iso ? 20 : 40)), top = int(y - 80);
    // InButton()'s callers and Paint() rely on this order: rotate, resize, menu.
    buttons_ = {RECT{rotateLeft, top, rotateLeft + 40, top + 40}, RECT{resizeLeft, top, resizeLeft + 40, top + 40},
                RECT{menuLeft, menuTop, menuLeft + 40, menuTop + 40}};
    return 1;
}

std::array<RectF, 3> CShape::GetButtonRects() const {
    std::array<RectF, 3> rects;
    for (size_t i = 0; i < 3; ++i)
        rects[i] = RectF{float(buttons_[i].left), float(buttons_[i].top), float(buttons_[i].right - buttons_[i].left),
                         float(buttons_[i].bottom - buttons_[i].top)};
    return rects;
}

CTriangleEx::CTriangleEx(unsigned id, int width, int height)
    : toolId(id), screenWidth(width), screenHeight(height) {
    // shape points into this same object, so it must not outlive or be separated from it.
    shape = id == TOOL_RIGHT_SET_SQUARE ? static_cast<CShape*>(&right_) : &isosceles_;
}

void CTriangleEx::Init(int unitMode) {
    // A value that is no known unit becomes centimetres. SetUnit() has no such check, so its
    // callers must pass a valid one.
    unit = unitMode == kInches ? kInches : unitMode == kMillimetres ? kMillimetres : kCentimetres;
    moving = rotating = resizing = false;
    rotation = 0;
    translation = {};
    pivotIndex_ = 0;
    basePosition = {float(screenWidth / 2), float(screenHeight / 2)};
    shape->SetGeometry(unit == kInches ? 503.f : 512.f, basePosition.X, basePosition.Y);
    // With no turn or translation yet, the base corners are also the screen corners. SetGeometry()
    // has to run first, as committed and pivot are read from its result.
    committed = shape->GetVertices();
    pivot = {shape->GetVertices()[1].X + shape->MarginAtV1(), shape->GetVertices()[1].Y};
}

void CTriangleEx::SetUnit(int unitMode) {
    unit = unitMode;
    shape->SetGeometry(shape->GetSideLength(), basePosition.X, basePosition.Y);
}

// Turns p about pivot, then translates. As y grows downwards, a positive rotation is clockwise: at
// 90 degrees a point 100 right of pivot lands 100 below it.
PointF CTriangleEx::ToScreen(PointF p) const {
    const float t = rotation / kDegrees, dx = p.X - pivot.X, dy = p.Y - pivot.Y;
    return {pivot.X + dx * std::cos(t) - dy * std::sin(t) + translation.X,
            pivot.Y + dx * std::sin(t) + dy * std::cos(t) + translation.Y};
}

// Undoes ToScreen() in reverse order: the translation comes off first, then the turn.
PointF CTriangleEx::ToBase(PointF s) const {
    const float t = -rotation / kDegrees, dx = s.X - translation.X - pivot.X, dy = s.Y - translation.Y - pivot.Y;
    return {pivot.X + dx * std::cos(t) - dy * std::sin(t), pivot.Y + dx * std::sin(t) + dy * std::cos(t)};
}

std::array<PointF, 3> CTriangleEx::Transformed() const {
    std::array<PointF, 3> out;
    for (size_t i = 0; i < 3; ++i) out[i] = ToScreen(shape->GetVertices()[i]);
    return out;
}

// Taking the point back to base coordinates lets a turned button be tested as an upright
// rectangle. index must be 0 to 2.
bool CTriangleEx::InButton(POINT p, int index) const {
    const PointF b = ToBase({float(p.x), float(p.y)});
    const RectF r = shape->GetButtonRects()[size_t(index)];
    return b.X >= r.X && b.X < r.X + r.Width && b.Y >= r.Y && b.Y < r.Y + r.Height;
}

bool CTriangleEx::NearBottomEdge(POINT p) const {
    return SegmentDistance({float(p.x), float(p.y)}, committed[1], committed[2]) <= 20;
}

CTriangleEx::Press CTriangleEx::OnPress(POINT p, int flags) {
    const PointF mouse{float(p.x), float(p.y)};
    Press hit = Press::kMove;
    // Buttons are tested before the edge, and the edge before the body. CursorAt() uses the same
    // order, so the cursor shows what a press will do.
    if (InButton(p, 0)) {
        rotating = true, pivotIndex_ = 1, hit = Press::kRotate;
    } else if (InButton(p, 1)) {
        resizing = true, pivotIndex_ = 1, hit = Press::kResize;
        anchor_ = committed[1];
        const PointF v2 = committed[2];
        // Records where the bottom edge points from corner 1: 1 right, 0 left, 2 up, 3 down. 230
        // is half of kMinSide; even at 45 degrees the shortest edge spans about 325 on both axes,
        // so one test holds.
        if (v2.X > anchor_.X + 230) orientation = 1;
        else if (v2.X < anchor_.X - 230) orientation = 0;
        else if (anchor_.Y - 230 > v2.Y) orientation = 2;
        else if (v2.Y > anchor_.Y + 230) orientation = 3;
        lastDistance_ = Distance(anchor_, mouse);
    } else if (InButton(p, 2)) {
        return Press::kMenu;
    } else if (NearBottomEdge(p)) {
        const POINT a = Truncated(committed[1]), b = Truncated(committed[2]);
        lineStart_ = ProjectPointOnLine(a.x, a.y, b.x, b.y, p.x, p.y);
        line_.Begin(lineStart_, flags);
        hit = Press::kLine;
    } else {
        moving = true;
    }
    const PointF pivotVertex = Transformed()[size_t(pivotIndex_)];
    previousAngle_ = std::atan2(mouse.Y - pivotVertex.Y, mouse.X - pivotVertex.X);
    lastMouse_ = mouse;
    return hit;
}

void CTriangleEx::OnMove(POINT p, int flags) {
    if (!(flags & MK_LBUTTON)) return;
    const PointF mouse{float(p.x), float(p.y)};
    if (line_.Active()) {
        const POINT a = Truncated(committed[1]), b = Truncated(committed[2]);
        const POINT foot = ProjectPointOnLine(a.x, a.y, b.x, b.y, p.x, p.y);
        // Taking y from the slope through the start keeps the line on the edge, within rounding.
        // The product comes first because these are whole numbers: 101 * 250 / 500 is 50, but 250
        // / 500 alone is 0. An upright edge has no slope and uses the foot's y.
        const LONG y = a.x == b.x ? foot.y : (foot.x - lineStart_.x) * (b.y - a.y) / (b.x - a.x) + lineStart_.y;
        line_.Move({foot.x, y}, flags);
    } else if (rotating) {
        const PointF pivotVertex = Transformed()[size_t(pivotIndex_)];
        const float current = std::atan2(mouse.Y - pivotVertex.Y, mouse.X - pivotVertex.X);
        rotation = SnapRotation(rotation + (current - previousAngle_) * 180 / 3.1415926f);
        previousAngle_ = current;
    } else if (resizing) {
        const bool beyond = orientation == 0   ? anchor_.X > mouse.X
                            : orientation == 1 ? anchor_.X < mouse.X
                            : orientation == 2 ? anchor_.Y > mouse.Y
                                               : anchor_.Y < mouse.Y;
        // Past the anchor the distance would grow again and enlarge the shape, so such moves are
        // ignored.
        if (!beyond) return;
        const float d = Distance(anchor_, mouse), change = d - lastDistance_;
        if (change != 0) {
            const float a = std::clamp(shape->GetSideLength() + change, kMinSide, kMaxSide);
            shape->SetGeometry(a, basePosition.X, basePosition.Y);
        }
        // Stored even when the clamp cut the change short: from 1800, a step of +100 gives 1840
        // and a step of -100 then gives 1740.
        lastDistance_ = d;
    } else if (moving) {
        translation.X += mouse.X - lastMouse_.X;
        translation.Y += mouse.Y - lastMouse_.Y;
        lastMouse_ = mouse;
    }
}

// Commits the corners even when no gesture is running, so a caller that sets rotation directly can
// use it to bring them up to date. Returns true only when it ended a line.
bool CTriangleEx::OnRelease(POINT p, int flags) {
    committed = Transformed();
    if (rotating) rotation = SnapRotation(rotation), committed = Transformed();
    moving = rotating = resizing = false;
    if (!line_.Active()) return false;
    const POINT a = Truncated(committed[1]), b = Truncated(committed[2]);
    line_.End(ProjectPointOnLine(a.x, a.y, b.x, b.y, p.x, p.y), flags);
    return true;
}

void CTriangleEx::OnCaptureLost() {
    // No release point is known here, so a line is aborted, while a drag, turn or resize keeps
    // what it had reached.
    if (line_.Active()) line_.Abort();
    committed = Transformed();
    moving = rotating = resizing = false;
}

void CTriangleEx::FitToScreen(int width, int height) {
    const int oldWidth = screenWidth, oldHeight = screenHeight;
    const int metricsWidth = GetSystemMetrics(SM_CXSCREEN), metricsHeight = GetSystemMetrics(SM_CYSCREEN);
    const bool nearMetrics = std::abs(width - metricsWidth) < 10 && std::abs(height - metricsHeight) < 10;
    const bool offRight = std::all_of(committed.begin(), committed.end(),
                                      [&](PointF v) { return v.X >= float(oldWidth - 5); });
    // A shape at the right keeps its distance from the right and bottom edges: from 1920 x 1080 to
    // 1280 x 720, a translation of (1000, 0) becomes (360, -360). committed shifts equally, or
    // edge hits would miss the painted edge.
    if (nearMetrics && (offRight || translation.X > float(oldWidth / 2 - 10))) {
        for (PointF& v : committed) v.X -= float(oldWidth - width), v.Y -= float(oldHeight - height);
        translation.X -= float(oldWidth - width);
        translation.Y -= float(oldHeight - height);
    }
    screenWidth = width;
    screenHeight = height;
}

HCURSOR CTriangleEx::CursorAt(POINT p) const {
    if (InButton(p, 0) || InButton(p, 1) || InButton(p, 2)) return LoadCursorW(nullptr, IDC_HAND);
    if (NearBottomEdge(p)) return ToolCursor(IDC_PENCIL, IDC_CROSS);
    return LoadCursorW(nullptr, IDC_SIZEALL);
}

void CTriangleEx::Paint(osui::gfx::Graphics& g) const {
    using namespace osui::gfx;
    g.SetSmoothingMode(shape->Kind() == 1 ? SmoothingModeHighQuality : SmoothingModeAntiAlias);
    // A point meets these transforms in reverse order: back by pivot, turn, forth by pivot,
    // translate. This has to match ToScreen(), or presses would miss what is painted.
    g.TranslateTransform(translation.X, translation.Y);
    g.TranslateTransform(pivot.X, pivot.Y);
    g.RotateTransform(rotation);
    g.TranslateTransform(-pivot.X, -pivot.Y);
    const auto& v = shape->GetVertices();
    SolidBrush fill(Color{0x28FFFFFFu}), strip(Color{0x01FFFFFFu}), button(Color{0xFF4D8FD6u});
    Pen outline(Color{0xB4000000u}, 1);
    g.FillPolygon(&fill, v.data(), 3);
    g.DrawPolygon(&outline, v.data(), 3);
    g.FillRectangle(&strip, v[1].X, v[1].Y - 15, v[2].X - v[1].X, 15.f);
    const auto rects = shape->GetButtonRects();
    const unsigned pictures[] = {kRotatePicture, kResizePicture, kMenuPicture};
    for (size_t i = 0; i < 3; ++i) {
        if (Image* picture = pictures_.Get(pictures[i]))
            g.DrawImage(picture, rects[i]);
        else
            g.FillEllipse(&button, rects[i]);
    }
    PaintScale(g);
}

void CTriangleEx::PaintScale(osui::gfx::Graphics& g) const {
    using namespace osui::gfx;
    const osui::ScreenPhysics physics = osui::GetScreenPhysics();
    const auto& v = shape->GetVertices();
    const bool inches = unit == kInches;
    // An unknown physical size (0) takes the inch scale from the resolution.
    const float pxPerMmX = physics.widthMm > 0 ? float(screenWidth) / physics.widthMm : physics.dpiX / 25.4f;
    const float pxPerMmY = physics.heightMm > 0 ? float(screenHeight) / physics.heightMm : physics.dpiY / 25.4f;
    const float step = inches ? pxPerMmX * 2.54f / 0.8f : physics.dpiX / 27.85f;
    // t scales the tick heights. In metric at 96 dpi it is 3.78 pixels, so the ticks are 15.1,
    // 11.3 and 7.6 high.
    const float t = inches ? physics.dpiY / 10.f : physics.dpiY / 25.4f;
    const float minor = inches ? pxPerMmY * 2.54f : 2 * t;
    Pen pen(Color{0xFF000000u}, 1);
    SolidBrush black(Color{0xFF000000u});
    Font small(L"Arial", 10), large(L"Arial", 18);
    StringFormat centred;
    centred.SetAlignment(StringAlignmentCenter);
    const std::wstring label = inches ? L"Inch" : unit == kMillimetres ? L"MM" : L"CM";
    g.DrawString(label.c_str(), int(label.size()), &large, RectF{v[0].X, v[1].Y - 65, 170, 30}, &centred, &black);
    int number = 0;
    // Each x is worked out from i, so rounding does not add up along the scale.
    for (int i = 0; v[1].X + shape->MarginAtV1() + i * step < v[2].X - shape->MarginAtV2(); ++i) {
        const float x = v[1].X + shape->MarginAtV1() + i * step;
        const float tick = i % 10 == 0 ? (inches ? 1.8f * t : 4 * t) : i % 5 == 0 ? (inches ? t + 3 : 3 * t) : minor;
        g.DrawLine(&pen, x, v[1].Y, x, v[1].Y - tick);
        std::wstring text;
        // On the same ticks millimetres read 0, 10, 20 and centimetres 0, 1, 2. Inches also label
        // the fifths: 0, 0.5, 1.0, 1.5.
        if (!inches && i % 10 == 0) text = std::to_wstring(number), number += unit == kMillimetres ? 10 : 1;
        if (inches && i % 10 == 0) text = i == 0 ? L"0" : std::to_wstring(i / 10) + L".0";
        if (inches && i % 10 == 5) text = std::to_wstring(i / 10) + L".5";
        // The middle of the box is x + 2 * step - 7. In metric at 96 dpi step is 3.45, which puts
        // the text 0.1 pixels from its tick.
        if (!text.empty())
            g.DrawString(text.c_str(), int(text.size()), &small, RectF{x - 2 * step - 7, v[1].Y - 7.5f * t, 8 * step, 4 * t},
                         &centred, &black);
    }
}

CTriangleDlg::CTriangleDlg(unsigned toolId)
    : unitKey_(toolId == TOOL_RIGHT_SET_SQUARE ? L"m_eRightUnits" : L"m_eIsoscelesUnits"),
      settingsPath_(ProgramFile(L"Triangle.ini")),
      engine_(toolId, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)) {}

bool CTriangleDlg::Create() {
    engine_.Init(QuorvelUtil::FS::GetProfileIntW(L"Section", unitKey_, 0, settingsPath_.c_str()));
    if (!CreateFullScreen(engine_.screenWidth, engine_.screenHeight)) return false;
    Redraw();
    return true;
}

void CTriangleDlg::Redraw() {
    engine_.Paint(*BeginFrame());
    Present();
}

void CTriangleDlg::FitToScreen(int width, int height) {
    engine_.FitToScreen(width, height);
    ResizeCanvas(width, height);
    Redraw();
}

void CTriangleDlg::OnLButtonDown(UINT flags, POINT pt) {
    const CTriangleEx::Press hit = engine_.OnPress(pt, int(flags));
    // A menu press sets neither pressed_ nor the capture, so the moves and the release that follow
    // are ignored.
    if (hit == CTriangleEx::Press::kMenu) return OpenMenu(pt);
    RaiseToolMoved(pt);
    pressed_ = true;
    SetCapture();
}

void CTriangleDlg::OnMouseMove(UINT flags, POINT pt) {
    if (!pressed_ || !(flags & MK_LBUTTON)) return;
    RaiseToolMoved(pt);
    engine_.OnMove(pt, int(flags));
    Redraw();
}

void CTriangleDlg::OnLButtonUp(UINT flags, POINT pt) {
    if (!pressed_) return;
    // Cleared before ReleaseCapture(), which reports the capture change at once;
    // OnCaptureChanged() would otherwise abort the line before OnRelease() could end it.
    pressed_ = false;
    if (GetCapture() == m_hWnd) ReleaseCapture();
    const bool line = engine_.OnRelease(pt, int(flags));
    Redraw();
    if (!line)
        RaiseToolReleased(engine_.toolId == TOOL_RIGHT_SET_SQUARE ? TOOL_RELEASED_RIGHT_SET_SQUARE
                                                                  : TOOL_RELEASED_ISOSCELES_SET_SQUARE,
                          pt);
}

void CTriangleDlg::OnRButtonDown(UINT, POINT pt) {
    OpenMenu(pt);
}

void CTriangleDlg::OnCaptureChanged(HWND newCapture) {
    if (newCapture == m_hWnd || !pressed_) return;
    pressed_ = false;
    engine_.OnCaptureLost();
    Redraw();
}

void CTriangleDlg::OpenMenu(POINT pt) {
    const int unit = engine_.unit;
    POINT screen = pt;
    ClientToScreen(&screen);
    ShowMenu({{ID_UNIT_INCH, unit == CTriangleEx::kInches, L"Inch"},
              {ID_UNIT_MM, unit == CTriangleEx::kMillimetres, L"MM"},
              {ID_UNIT_CM, unit == CTriangleEx::kCentimetres, L"CM"},
              {0, false, nullptr},
              {ID_TOOL_EXIT, false, L"Exit"}},
             screen);
}

BOOL CTriangleDlg::OnCommand(WPARAM wParam, LPARAM) {
    const UINT id = UINT(wParam & 0xFFFF);
    // These codes are also written to the settings file and read back by Create(), so changing one
    // changes what stored values mean.
    const int unit = id == ID_UNIT_CM ? 0 : id == ID_UNIT_INCH ? 1 : id == ID_UNIT_MM ? 2 : -1;
    if (unit >= 0) {
        engine_.SetUnit(unit);
        QuorvelUtil::FS::WriteProfileInt(L"Section", unitKey_, unit, settingsPath_.c_str());
        Redraw();
        return TRUE;
    }
    if (id != ID_TOOL_EXIT) return FALSE;
    // Only asks the host to close the tool; nothing is destroyed here.
    PostToHost(WM_HOST_COMMAND,
               engine_.toolId == TOOL_RIGHT_SET_SQUARE ? HOST_CMD_CLOSE_RIGHT_SET_SQUARE
                                                       : HOST_CMD_CLOSE_ISOSCELES_SET_SQUARE,
               0);
    return TRUE;
}

LRESULT CTriangleDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETCURSOR) {
        POINT p;
        GetCursorPos(&p);
        ::SetCursor(engine_.CursorAt(p));
        // TRUE stops further handling, which could put another cursor in place of this one.
        return TRUE;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

}  // namespace gadgetry
