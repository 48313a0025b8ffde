/*
 * Shows a protractor on a full-screen window and turns mouse input into changes of its position,
 * rotation and arm. Button-down records what was hit, moves build up a provisional rotation or arm
 * change, and release or loss of capture adds that change to the lasting value. Hit tests and
 * painting use the same offsets in upright body coordinates, so these have to change together. The
 * arm has a tracked angle and a shown one, which can differ in the half shape. Options are loaded
 * on creation and saved when the window is destroyed.
 */
#include "gadgetry/Protractor.h"

#include <cmath>

#include "artbank/TextRes.h"
#include "gadgetry/CustomMenu.h"
#include "gadgetry/Geometry.h"
#include "gadgetry/Tool.h"
#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "interfaces/HostMessages.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/ServiceIds.h"
#include "osui/Input.h"
#include "osui/Menus.h"
#include "osui/Screens.h"

namespace gadgetry {
namespace {

constexpr wchar_t kSection[] = L"Options";
constexpr double kDegrees = 57.2957795;
constexpr float kLeftEnd = -3.14159f, kLeftEndReadout = -3.15f;
constexpr unsigned kHalfPicture = 30313, kFullPicture = 30314, kRotatePicture = 30310, kMenuPicture = 30311,
                   kAnglePicture = 30315, kHandlePicture = 30312;

// Projects p onto the line through a and b and clamps t to 0..1, so a point beyond an end is
// measured to that end. If a equals b, t stays 0, which avoids dividing by zero and yields the
// distance to a.
float SegmentDistance(POINT p, POINT a, POINT b) {
    const float dx = float(b.x - a.x), dy = float(b.y - a.y), lengthSquared = dx * dx + dy * dy;
    float t = lengthSquared == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared;
    t = std::fmax(0.f, std::fmin(1.f, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

void ProtractorOptions::Load() {
    using QuorvelUtil::FS::GetProfileIntW;
    trans = GetProfileIntW(kSection, L"Trans", 255, path.c_str());
    per = GetProfileIntW(kSection, L"Per", 2, path.c_str());
    flag = GetProfileIntW(kSection, L"Flag", 0, path.c_str());
    center = GetProfileIntW(kSection, L"Center", 300, path.c_str());
    radian = GetProfileIntW(kSection, L"Radian", 0, path.c_str());
}

void ProtractorOptions::Save() const {
    using QuorvelUtil::FS::WriteProfileInt;
    WriteProfileInt(kSection, L"Trans", trans, path.c_str());
    WriteProfileInt(kSection, L"Per", per, path.c_str());
    WriteProfileInt(kSection, L"Flag", flag, path.c_str());
    WriteProfileInt(kSection, L"Center", center, path.c_str());
    WriteProfileInt(kSection, L"Radian", radian, path.c_str());
}

// Whole degrees in 0..359, growing clockwise on the screen. The C++ remainder keeps its sign, so
// -0.7854 rad becomes -45 and is lifted to 315; an arm in the upper half therefore lies above 180.
int ArmDegrees(float armAngle) {
    const int d = int(armAngle * kDegrees) % 360;
    return d < 0 ? d + 360 : d;
}

// Counts the opposite way to ArmDegrees, so an arm raised counterclockwise reads as a positive
// angle. For -0.7854 rad, 360 + 45 gives 405, whose remainder is 45, or 0.25 in units of pi.
std::wstring ProtractorReadout(float armAngle, bool radians) {
    int v = int(360 - armAngle * kDegrees) % 360;
    if (v < 0) v += 360;
    return radians ? Fixed(v / 180.0, 2) + L" \u03C0" : std::to_wstring(v) + L"\u00B0";
}

// Hands out a reference to one static pointer, so callers can set it as well as read it. It starts
// as null and does not own the window.
CProtractorDlg*& ProtractorWindow() {
    static CProtractorDlg* window = nullptr;
    return window;
}

CProtractorDlg::CProtractorDlg() {
    options.path = ProgramFile(L"Protractor.ini");
}

CProtractorDlg::~CProtractorDlg() {
    if (m_hWnd) DestroyWindow();
}

bool CProtractorDlg::Create() {
    options.Load();
    fullCircle = options.flag;
    radians = options.radian;
    // The loaded Center value is replaced by kRadius here, and OnDestroy writes kRadius back.
    options.center = radius = kRadius;
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // On a 1920 x 1080 screen the body's top left corner lands at (576, 216).
    position = {LONG(width * 0.3), LONG(height * 0.2)};
    if (!CreateFullScreen(width, height)) return false;
    Redraw();
    return true;
}

void CProtractorDlg::OnDestroy() {
    options.flag = fullCircle;
    options.radian = radians;
    options.center = kRadius;
    options.Save();
}

// Undoes the body's rotation about its centre, so a mouse point can be compared with the upright
// layout. Including rotationChange keeps hit tests in step with the picture during a drag.
POINT CProtractorDlg::ToBody(POINT s) const {
    return RotatePoint(bodyRotation + rotationChange, position.x + radius, position.y + radius, s.x, s.y);
}

// Inverse of ToBody: same centre, opposite sign. The angles are in degrees, as Paint passes the
// same sum to RotateTransform.
POINT CProtractorDlg::ToScreen(POINT b) const {
    return RotatePoint(-(bodyRotation + rotationChange), position.x + radius, position.y + radius, b.x, b.y);
}

// left and top are upright body coordinates, and size is the diameter. A point exactly on the rim
// counts as inside.
bool CProtractorDlg::InEllipse(POINT screen, float left, float top, float size) const {
    const POINT p = ToBody(screen);
    const float r = size / 2, dx = p.x - (left + r), dy = p.y - (top + r);
    return dx * dx + dy * dy <= r * r;
}

// Yields the pivot s, the arm's tip e and a point b in the body's zero direction. Screen y grows
// downwards, hence the minus before the sine. s is the centre of the turn, so it needs no rotation
// itself.
void CProtractorDlg::ArmOnScreen(POINT& s, POINT& e, POINT& b) const {
    const float a = 6.283f - shownArm_;
    s = {position.x + radius + 1, position.y + radius};
    const POINT end{s.x + LONG(std::cos(a) * (radius + 5)), s.y - LONG(std::sin(a) * (radius + 5))};
    const float turn = -(bodyRotation + rotationChange);
    e = RotatePoint(turn, s.x, s.y, end.x, end.y);
    b = RotatePoint(turn, s.x, s.y, s.x + radius, s.y);
}

// The handle sits 23 pixels beyond the radius along the arm. Paint draws it 40 pixels wide around
// this point, which matches the 20-pixel reach tested in Press and CursorAt.
POINT CProtractorDlg::HandleCentre() const {
    const float a = 6.283f - shownArm_;
    const POINT s{position.x + radius + 1, position.y + radius};
    return ToScreen({s.x + LONG((radius + 23) * std::cos(a)), s.y - LONG((radius + 23) * std::sin(a))});
}

POINT CProtractorDlg::RotateButtonCentre() const {
    return ToScreen({position.x + LONG(1.5 * radius) + 20, position.y + LONG(0.83 * radius) + 20});
}

POINT CProtractorDlg::AngleButtonCentre() const {
    return ToScreen({position.x + LONG(0.94 * radius) + 20, position.y + LONG(0.74 * radius) + 20});
}

bool CProtractorDlg::NearArm(POINT p) const {
    POINT s, e, b;
    ArmOnScreen(s, e, b);
    return SegmentDistance(p, s, e) <= 10;
}

// Affects the display only; armAngle and armChange carry the tracked angle.
void CProtractorDlg::ShowArmAt(float angle, float readout) {
    shownArm_ = angle;
    shownReadout_ = readout;
}

// In the half shape, an arm below the diameter is folded to the nearer end: armDegrees 120 goes
// left, 45 goes right, and 200 is shown as tracked. armAngle is overwritten too, so a later switch
// to the full circle does not bring the old angle back.
void CProtractorDlg::ApplyRuleA() {
    if (!fullCircle && armDegrees >= 90 && armDegrees < 180) {
        ShowArmAt(kLeftEnd, kLeftEndReadout);
        armAngle = 3.14159f;
    } else if (!fullCircle && armDegrees >= 1 && armDegrees <= 89) {
        ShowArmAt(0, 0);
        armAngle = 0;
    } else {
        ShowArmAt(armAngle + armChange, armAngle + armChange);
    }
}

void CProtractorDlg::Press(POINT p) {
    const float r = float(radius);
    hitMenu_ = InEllipse(p, position.x + 0.93f * r, position.y + 0.35f * r, 0.15f * r);
    const POINT handle = HandleCentre();
    // The handle overlaps the end of the arm's catch area, so it is tested first and rules out
    // hitArm_.
    hitHandle_ = std::hypot(float(p.x - handle.x), float(p.y - handle.y)) <= 20;
    hitRotate_ = InEllipse(p, position.x + 1.5f * r, position.y + 0.83f * r, 41);
    hitArm_ = !hitHandle_ && NearArm(p);
    down_ = true;
    pressPoint_ = lastPoint_ = p;
    if (hitArm_) {
        POINT s, e, b;
        ArmOnScreen(s, e, b);
        // The line starts at the arm's pivot, not at the point pressed.
        line_.Begin(s, 0);
    }
}

void CProtractorDlg::Move(POINT p, UINT flags) {
    if (!down_ || !(flags & MK_LBUTTON) || (p.x == lastPoint_.x && p.y == lastPoint_.y)) return;
    RaiseToolMoved(p);
    const float r = float(radius);
    // Angles of the press point and the current point about the body's centre, with y flipped. The
    // difference covers the whole drag, so it replaces the former change and is not added to it.
    // Crossing the left side makes atan2 jump by a full turn: from 3.0 to -3.0 gives 6.0 rather
    // than -0.28, which is the same direction.
    const double a0 = std::atan2(r + position.y - pressPoint_.y, pressPoint_.x - position.x - r);
    const double a1 = std::atan2(r + position.y - p.y, p.x - position.x - r);
    if (hitArm_) {
        POINT s, e, b;
        ArmOnScreen(s, e, b);
        // Projecting the pointer onto the arm keeps the line straight when the hand strays from
        // the edge.
        line_.Move(ProjectPointOnLine(s.x, s.y, e.x, e.y, p.x, p.y), 1);
    } else if (hitHandle_) {
        armChange = float(a0 - a1);
        const float candidate = armAngle + armChange;
        const int d = armDegrees = ArmDegrees(candidate);
        // In the half shape, 181 to 359 follows the pointer, 91 to 180 shows the left end and 0 to
        // 89 the right end. Exactly 90 leaves the shown arm as it was.
        if (fullCircle || (d > 180 && d < 360))
            ShowArmAt(candidate, candidate);
        else if (d > 90)
            ShowArmAt(kLeftEnd, kLeftEndReadout);
        else if (d < 90)
            ShowArmAt(0, 0);
        else
            return;
        lastPoint_ = p;
    } else if (hitRotate_) {
        // In degrees, unlike armChange, which stays in radians.
        rotationChange = float((a0 - a1) * kDegrees);
        lastPoint_ = p;
        ApplyRuleA();
    } else {
        // This branch adds up steps, so lastPoint_ has to advance on each move.
        position.x += p.x - lastPoint_.x;
        position.y += p.y - lastPoint_.y;
        lastPoint_ = p;
        ApplyRuleA();
    }
}

bool CProtractorDlg::Release(POINT p) {
    // Moves the provisional changes into the lasting values. Their sums stay the same, so the arm
    // and body do not jump, and the next drag starts from zero.
    bodyRotation += rotationChange;
    armAngle += armChange;
    rotationChange = armChange = 0;
    const bool line = line_.Active();
    POINT s, e, b;
    ArmOnScreen(s, e, b);
    if (line) {
        const POINT foot = ProjectPointOnLine(s.x, s.y, e.x, e.y, p.x, p.y);
        line_.Move(foot, 0);
        line_.End(foot, 0);
    } else if (down_ && InEllipse(p, position.x + 0.94f * radius, position.y + 0.74f * radius, 41)) {
        if (IKernelCenter* engine = BoardEngine()) {
            // The pivot, the arm's tip and the zero direction become the triangle's corners,
            // converted from screen to board coordinates.
            const POINT a = ScreenToBoard(engine, s), c = ScreenToBoard(engine, e), d = ScreenToBoard(engine, b);
            engine->InsertTriangle(&a, &c, &d);
        }
    }
    down_ = hitMenu_ = hitHandle_ = hitRotate_ = hitArm_ = false;
    pressPoint_ = lastPoint_ = {-1, -1};
    return line;
}

// Ends a drag without a release point: an unfinished line is aborted, but rotation and arm changes
// made so far are kept.
void CProtractorDlg::CaptureLost() {
    if (line_.Active()) line_.Abort();
    bodyRotation += rotationChange;
    armAngle += armChange;
    rotationChange = armChange = 0;
    down_ = hitMenu_ = hitHandle_ = hitRotate_ = hitArm_ = false;
}

void CProtractorDlg::Command(UINT id) {
    switch (id) {
        case ID_SHAPE_HALF:
        case ID_SHAPE_CIRCLE:
        case ID_UNIT_DEGREES:
        case ID_UNIT_RADIANS: {
            if (id == ID_SHAPE_HALF || id == ID_SHAPE_CIRCLE) fullCircle = id == ID_SHAPE_CIRCLE;
            if (id == ID_UNIT_DEGREES || id == ID_UNIT_RADIANS) radians = id == ID_UNIT_RADIANS;
            const int d = armDegrees;
            // Same fold as ApplyRuleA. It also runs when only the unit was chosen.
            if (!fullCircle && d >= 90 && d < 180)
                ShowArmAt(kLeftEnd, kLeftEndReadout), armAngle = 3.14159f;
            else if (!fullCircle && d > 0 && d < 90)
                ShowArmAt(0, 0), armAngle = 0;
            else
                ShowArmAt(armAngle + armChange, armAngle + armChange);
            Redraw();
            return;
        }
        case 32771:
            PostToHost(WM_HOST_COMMAND, HOST_CMD_CLOSE_PROTRACTOR, 0);
            return;
        default:
            return;
    }
}

void CProtractorDlg::FitToScreen(int width, int height) {
    const int metricsWidth = GetSystemMetrics(SM_CXSCREEN), metricsHeight = GetSystemMetrics(SM_CYSCREEN);
    if (std::abs(width - metricsWidth) < 10 && std::abs(height - metricsHeight) < 10) {
        // The shift needs the old canvas size, so it comes before ResizeCanvas. Going from 1920 to
        // 1280 wide, a body at x = 1500 moves to 860, keeping its distance from the right edge.
        if (position.x > width - 5) position.x += width - CanvasWidth();
        if (position.y > height - 5) position.y += height - CanvasHeight();
    }
    ResizeCanvas(width, height);
    Redraw();
}

void CProtractorDlg::Paint(osui::gfx::Graphics& g) const {
    using namespace osui::gfx;
    const float r = float(radius), x = float(position.x), y = float(position.y);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    // Together these three calls rotate about the body's centre, so everything below is drawn at
    // upright coordinates.
    g.TranslateTransform(x + r, y + r);
    g.RotateTransform(bodyRotation + rotationChange);
    g.TranslateTransform(-(x + r), -(y + r));
    SolidBrush face(Color{0xC8DDEEF8u}), button(Color{0xFF4D8FD6u}), black(Color{0xFF000000u});
    if (Image* body = pictures_.Get(fullCircle ? kFullPicture : kHalfPicture)) {
        if (fullCircle)
            g.DrawImage(body, x, y, 2 * r + 1, 2 * r);
        else
            g.DrawImage(body, x - 2, y - 2, 2 * r + 5, r + 31);
    } else if (fullCircle) {
        g.FillEllipse(&face, x, y, 2 * r, 2 * r);
    } else {
        // GDI+ angles run clockwise from the right, so this sweep fills the upper half. The
        // rectangle adds the strip below the diameter.
        g.FillPie(&face, RectF{x, y, 2 * r, 2 * r}, 180, 180);
        g.FillRectangle(&face, x, y + r, 2 * r, 29.f);
    }
    const struct {
        unsigned picture;
        float left, top;
    } buttons[] = {{kMenuPicture, 0.93f, 0.35f}, {kRotatePicture, 1.5f, 0.83f}, {kAnglePicture, 0.94f, 0.74f}};
    for (const auto& b : buttons) {
        const RectF rect{float(int(x + b.left * r)), float(int(y + b.top * r)), 41, 41};
        if (Image* picture = pictures_.Get(b.picture))
            g.DrawImage(picture, rect);
        else
            g.FillEllipse(&button, rect);
    }
    const float a = 6.283f - shownArm_;
    const float sx = x + r + 1, sy = y + r;
    // Truncated to whole pixels as in ArmOnScreen, so the drawn arm and the one tested for hits
    // agree.
    const float ex = sx + int(std::cos(a) * (r + 5)), ey = sy - int(std::sin(a) * (r + 5));
    g.FillEllipse(&black, sx - 4, sy - 5, 8.f, 8.f);
    Pen arm(Color{0xFF000000u}, 2.5f);
    g.DrawLine(&arm, sx, sy - 1, ex, ey);
    const float hx = sx + int((r + 23) * std::cos(a)) - 20, hy = sy - int((r + 23) * std::sin(a)) - 20;
    if (Image* handle = pictures_.Get(kHandlePicture))
        g.DrawImage(handle, hx, hy, 40.f, 40.f);
    else
        g.FillEllipse(&button, hx, hy, 40.f, 40.f);
    const std::wstring text = Readout();
    Font font(L"Arial", 12);
    SolidBrush ink(Color{0xFE000000u});
    StringFormat centred;
    centred.SetAlignment(StringAlignmentCenter);
    centred.SetLineAlignment(StringAlignmentCenter);
    const float boxX = x + 0.95f * r + 20.5f, boxY = y + 0.83f * r + 20.5f;
    g.DrawString(text.c_str(), int(text.size()), &font, RectF{boxX - 30, boxY - 10, 60, 20}, &centred, &ink);
}

void CProtractorDlg::Redraw() {
    Paint(*BeginFrame());
    // Clamping comes before the cast because a BYTE would wrap: a setting of 256 would turn into
    // 0, fully transparent.
    Present(BYTE(std::clamp(options.trans, 0, 255)));
}

void CProtractorDlg::OpenMenu(POINT screen) {
    ShowMenu({{ID_SHAPE_HALF, !fullCircle, L"Shapehalf"},
              {ID_SHAPE_CIRCLE, fullCircle != 0, L"Circle"},
              {0, false, nullptr},
              {ID_UNIT_DEGREES, !radians, L"Angle"},
              {ID_UNIT_RADIANS, radians != 0, L"Radian"},
              {0, false, nullptr},
              {32771, false, L"Exit"}},
             screen);
}

HCURSOR CProtractorDlg::CursorAt(POINT p) const {
    const float r = float(radius);
    const POINT handle = HandleCentre();
    if (InEllipse(p, position.x + 0.93f * r, position.y + 0.35f * r, 0.15f * r) ||
        InEllipse(p, position.x + 1.5f * r, position.y + 0.83f * r, 41) ||
        InEllipse(p, position.x + 0.94f * r, position.y + 0.74f * r, 41))
        return LoadCursorW(nullptr, IDC_HAND);
    // Tested before the arm, because the handle begins at radius + 3 while the arm reaches radius
    // + 5 and catches 10 pixels around it.
    if (std::hypot(float(p.x - handle.x), float(p.y - handle.y)) <= 20) return ToolCursor(IDC_ARM_HANDLE, IDC_SIZEALL);
    if (NearArm(p)) return ToolCursor(IDC_PENCIL, IDC_CROSS);
    return LoadCursorW(nullptr, IDC_SIZEALL);
}

void CProtractorDlg::OnLButtonDown(UINT, POINT pt) {
    Press(pt);
    if (hitMenu_) {
        // Clearing down_ makes the following move and release messages do nothing, and the capture
        // is not taken for a menu press.
        down_ = false;
        POINT screen = pt;
        ClientToScreen(&screen);
        return OpenMenu(screen);
    }
    RaiseToolMoved(pt);
    SetCapture();
}

void CProtractorDlg::OnMouseMove(UINT flags, POINT pt) {
    if (!down_) return;
    Move(pt, flags);
    Redraw();
}

void CProtractorDlg::OnLButtonUp(UINT, POINT pt) {
    if (!down_) return;
    const bool line = Release(pt);
    // ReleaseCapture sends WM_CAPTURECHANGED at once. Release has already cleared down_, so
    // OnCaptureChanged returns early and does not treat this as an interrupted drag.
    if (GetCapture() == m_hWnd) ReleaseCapture();
    Redraw();
    if (!line) RaiseToolReleased(TOOL_RELEASED_PROTRACTOR, pt);
}

void CProtractorDlg::OnRButtonUp(UINT, POINT pt) {
    POINT screen = pt;
    ClientToScreen(&screen);
    OpenMenu(screen);
}

void CProtractorDlg::OnCaptureChanged(HWND newCapture) {
    if (newCapture == m_hWnd || !down_) return;
    CaptureLost();
    Redraw();
}

BOOL CProtractorDlg::OnCommand(WPARAM wParam, LPARAM) {
    Command(UINT(wParam & 0xFFFF));
    return TRUE;
}

LRESULT CProtractorDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETCURSOR) {
        POINT p;
        GetCursorPos(&p);
        ::SetCursor(CursorAt(p));
        // Returning TRUE without calling the base class keeps the cursor just set from being
        // replaced.
        return TRUE;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

}  // namespace gadgetry
