/*
 * Shows an on-screen ruler that can be moved, turned, resized and used as a straight edge for
 * drawing lines. CRulerEx keeps the body as an upright rectangle, turned by angle about pivot and
 * then shifted by offset; hit tests bring the pointer back into that upright space, and Paint
 * applies the same placement as a transform. CScreenRulerDlg feeds it a press, moves and a
 * release, and redraws the whole frame from its state. Settings are read from Ruler.ini when
 * CRulerEx is constructed and written back when the window is destroyed.
 */
#include "gadgetry/Ruler.h"

#include <cmath>
#include <cstdlib>

#include "gadgetry/CustomMenu.h"
#include "gadgetry/Geometry.h"
#include "gadgetry/Text.h"
#include "gadgetry/Tool.h"
#include "groundwork/PathUtil.h"
#include "interfaces/HostMessages.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "tracebook/Tracebook.h"

namespace gadgetry {
namespace {

constexpr wchar_t kSection[] = L"RULER";
constexpr unsigned kCentimetrePicture = 30305, kInchPicture = 30308;
constexpr unsigned kRotatePicture = 30301, kResizePicture = 30300, kClosePicture = 30309;

// Pulls an angle within one degree of a right angle onto it: 359.4 and 0.6 give 0, 90.8 gives 90,
// and 91.5 stays as it is. Zero needs its own test because its band lies on both sides of the 360
// wrap.
float Snap(float angle) {
    if (angle <= 1 || angle >= 359) return 0;
    for (float right : {90.f, 180.f, 270.f})
        if (angle >= right - 1 && angle <= right + 1) return right;
    return angle;
}

POINT operator+(POINT a, POINT b) { return {a.x + b.x, a.y + b.y}; }
POINT operator-(POINT a, POINT b) { return {a.x - b.x, a.y - b.y}; }

// The body as drawn when the picture module has no ruler picture: a pale scale with millimetre ticks
// from the zero mark, clear above the drawing edge as the pictures are.
void DrawPlainBody(osui::gfx::Graphics& g, int width, int height, int unit) {
    using namespace osui::gfx;
    const int top = CRulerEx::kEdgeDrop + 1;
    SolidBrush face(Color{0xE6F4EFD8u});
    g.FillRectangle(&face, 0, top, width, height - top);
    Pen pen(Color{0xFF000000u}, 1);
    // Pixels between ticks: a tenth of an inch when unit is set, otherwise a millimetre. At 96 dpi
    // that is 9.6 or about 3.78.
    const float step = float(osui::GetScreenPhysics().dpiX) / (unit ? 10.0f : 25.4f);
    // The zero mark is 26 pixels in, the same place as the initial pivot. Each x is worked out
    // from i, so rounding does not add up along the scale.
    for (int i = 0; 26 + i * step < width - 20; ++i) {
        const float x = 26 + i * step;
        const float tick = i % 10 == 0 ? 24.f : i % 5 == 0 ? 16.f : 10.f;
        g.DrawLine(&pen, x, float(top), x, top + tick);
    }
}

}  // namespace

void CRulerOptions::Load() {
    using namespace QuorvelUtil::FS;
    // A missing key reads as 0, and the constructor takes a width of 0 to mean that none was
    // stored.
    width = GetProfileIntW(kSection, L"width", 0, path.c_str());
    offCx = GetProfileIntW(kSection, L"offCx", 0, path.c_str());
    offCy = GetProfileIntW(kSection, L"offCy", 0, path.c_str());
    rulerStyle = GetProfileIntW(kSection, L"rulerStyle", 0, path.c_str());
    angle = ParseFloat(GetProfileStringW(kSection, L"angle", L"0", path.c_str()), 0);
}

void CRulerOptions::Save() const {
    using namespace QuorvelUtil::FS;
    WriteProfileInt(kSection, L"width", width, path.c_str());
    WriteProfileInt(kSection, L"rulerStyle", rulerStyle, path.c_str());
    WriteProfileInt(kSection, L"offCx", offCx, path.c_str());
    WriteProfileInt(kSection, L"offCy", offCy, path.c_str());
    WriteProfileStringW(kSection, L"angle", Fixed(angle, 6).c_str(), path.c_str());
}

// The stored angle goes into both angle and rotation, so the first turn carries on from it. A
// stored width below kMinWidth is raised to it, and 0 gives 751. The body starts a quarter of the
// canvas height above the bottom: on a canvas 1080 high its top is at 810.
CRulerEx::CRulerEx(int canvasWidth_, int canvasHeight_) : canvasWidth(canvasWidth_), canvasHeight(canvasHeight_) {
    options_.path = ProgramFile(L"Ruler.ini");
    options_.Load();
    unit = options_.rulerStyle;
    angle = rotation = options_.angle;
    offset = {options_.offCx, options_.offCy};
    const int width = options_.width == 0 ? 751 : std::max(options_.width, kMinWidth);
    body.left = 100;
    body.top = canvasHeight - canvasHeight / 4;
    body.right = body.left + width;
    body.bottom = body.top + std::max(kPictureHeight, 50);
    pivot = {body.left + 26, body.top + kEdgeDrop};
}

// Turns first and shifts second; ToBody must undo the two in the opposite order. The pivot itself
// does not turn, so it always appears at pivot + offset.
POINT CRulerEx::ToScreen(POINT q) const {
    return RotatePoint(-angle, pivot.x, pivot.y, q.x, q.y) + offset;
}

POINT CRulerEx::ToBody(POINT s) const {
    const POINT moved = s - offset;
    return RotatePoint(angle, pivot.x, pivot.y, moved.x, moved.y);
}

void CRulerEx::EdgeLine(POINT& a, POINT& b) const {
    a = ToScreen({body.left, body.top + kEdgeDrop});
    b = ToScreen({body.right, body.top + kEdgeDrop});
}

// Keeps a drawn line straight: the pointer is projected onto the drawing edge as it lies on the
// screen, whatever the ruler's angle.
POINT CRulerEx::OnEdge(POINT screen) const {
    POINT a, b;
    EdgeLine(a, b);
    return ProjectPointOnLine(a.x, a.y, b.x, b.y, screen.x, screen.y);
}

// Each axis is converted with its own dpi before the two are combined, since they may differ. At
// 96 dpi a level line of 378 pixels comes to 10.0, and the factor 1.09 makes the result 10.9.
float CRulerEx::LineLengthCm(POINT a, POINT b) const {
    const osui::ScreenPhysics physics = osui::GetScreenPhysics();
    const double x = std::abs(b.x - a.x) / (physics.dpiX / 2.54), y = std::abs(b.y - a.y) / (physics.dpiY / 2.54);
    return float(std::sqrt(x * x + y * y) * 1.09);
}

// The band reaches 40 pixels above and below the top of the body, so a press just outside the
// ruler also starts a line.
bool CRulerEx::HitEdge(POINT screen) const {
    const POINT p = ToBody(screen);
    return p.x >= body.left && p.x <= body.right && std::abs(p.y - body.top) <= 40;
}

// left and top are the corner of the circle's bounding square in body coordinates, and a point
// exactly on the rim counts as a hit.
bool CRulerEx::HitEllipse(POINT screen, int left, int top, int size) const {
    const POINT p = ToBody(screen);
    const double r = size / 2.0, dx = p.x - (left + r), dy = p.y - (top + r);
    return dx * dx + dy * dy <= r * r;
}

bool CRulerEx::HitUnit(POINT screen) const {
    const POINT p = ToBody(screen);
    return p.x >= body.left + 16 && p.x <= body.left + 75 && std::abs(p.y - (body.top + 87)) <= 14;
}

// Tests the same areas as OnPress, and the edge comes first in both. Paint places the buttons at
// these offsets too, so a button that moves has to move in all three.
HCURSOR CRulerEx::CursorAt(POINT p) const {
    if (HitEdge(p)) return ToolCursor(IDC_PENCIL, IDC_CROSS);
    if (HitEllipse(p, body.right - 75, body.top + 70, 40)) return ToolCursor(IDC_GRAB, IDC_HAND);
    if (HitEllipse(p, body.right - 125, body.top + 70, 40)) return ToolCursor(IDC_RESIZE, IDC_SIZEWE);
    if (HitUnit(p) || HitEllipse(p, body.left + 81, body.top + 70, 35)) return LoadCursorW(nullptr, IDC_HAND);
    return ToolCursor(IDC_MOVE, IDC_SIZEALL);
}

void CRulerEx::OnPress(UINT flags, int x, int y) {
    if (!(flags & MK_LBUTTON)) return;
    const POINT p{x, y};
    last_ = p;
    // Kept in body coordinates, so that resizing can measure the drag along the ruler at any
    // angle.
    pressPoint_ = ToBody(p);
    pressed = true;
    // At most one of edgeMode, rotating and resizing is set below. With none of them set, a drag
    // moves the ruler.
    edgeMode = rotating = resizing = closeHit = unitHit = false;
    if (HitEdge(p)) {
        edgeMode = true;
        lineStart = OnEdge(p);
        line_.Begin(lineStart, int(flags));
    } else if (HitEllipse(p, body.right - 75, body.top + 70, 40)) {
        rotating = true;
        const POINT centre = pivot + offset;
        // The pointer's bearing around the pivot is the baseline from which the first move
        // measures its turn.
        lastBearing_ = GetLineAngle(float(centre.x), float(centre.y), float(x), float(y));
    } else if (HitEllipse(p, body.right - 125, body.top + 70, 40)) {
        resizing = true;
    } else {
        closeHit = HitEllipse(p, body.left + 81, body.top + 70, 35);
        unitHit = HitUnit(p);
        // Both assignments belong to the if. The unit changes on the press, not on the release.
        if (unitHit) unit = unit == 0 ? 1 : 0, length = 0;
    }
}

void CRulerEx::OnMove(UINT flags, int x, int y) {
    const POINT p{x, y};
    // The length label shows only during a line: each move clears it, and only a drag that is
    // drawing sets it again.
    length = 0;
    if (!pressed) {
        hoverCursor = CursorAt(p);
        return;
    }
    if (p.x == last_.x && p.y == last_.y) return;
    if (edgeMode) {
        const POINT onEdge = OnEdge(p);
        line_.Move(onEdge, int(flags));
        if (line_.Drawing()) length = LineLengthCm(lineStart, onEdge);
    } else if (resizing) {
        const POINT turned = ToBody(p);
        // dx is the step since the last move, because pressPoint_ follows the pointer. Only the
        // right end moves, and the width is held between kMinWidth and kPictureWidth.
        const int dx = turned.x - pressPoint_.x, width = body.right - body.left;
        if (width + dx > kMinWidth)
            body.right = width + dx < kPictureWidth ? body.right + dx : body.left + kPictureWidth;
        else
            body.right = body.left + kMinWidth;
        pressPoint_ = turned;
    } else if (rotating) {
        // Set by the release that ended a drawn line and cleared by the next release, so a turn
        // started right after a line swings the ruler around the start of that line.
        if (lineCommitted) {
            const POINT start = ToBody(lineStart);
            if (std::abs(start.x - pivot.x) > 1 || std::abs(start.y - pivot.y) > 1) {
                // Moves the pivot without shifting the ruler, by making the new pivot + offset
                // equal lineStart. With lineStart (400,300) and start (350,280), the offset
                // becomes (50,20). start must be computed while the old pivot and offset still
                // hold.
                offset = offset + (lineStart - offset - start);
                pivot = start;
            }
            lineCommitted = false;
        }
        const POINT centre = pivot + offset;
        const float bearing = GetLineAngle(float(centre.x), float(centre.y), float(x), float(y));
        // Adds the change in bearing to the turn so far and wraps it into 0 to 360: rotation 350
        // with a bearing going from 40 to 55 gives 365, then 5.
        float turned = bearing + rotation - lastBearing_;
        if (turned < 0) turned += 360;
        if (turned >= 360) turned -= 360;
        if (turned != rotation) {
            // rotation keeps the unsnapped value and only angle is snapped. If the snapped value
            // were carried on, steps of half a degree would fall back to 0 each time and the ruler
            // could never leave it.
            rotation = turned;
            lastBearing_ = bearing;
            angle = Snap(turned);
        }
    } else {
        // Adds only the step since the last move, which is why last_ has to be updated below.
        offset = offset + (p - last_);
    }
    last_ = p;
}

bool CRulerEx::OnRelease(UINT flags, int x, int y) {
    lineCommitted = false;
    if (edgeMode) {
        // Read before End finishes the stroke. The result tells the dialog whether this release
        // completed a line.
        lineCommitted = line_.Drawing();
        line_.End(OnEdge({x, y}), int(flags));
    }
    pressed = edgeMode = rotating = resizing = closeHit = unitHit = false;
    lastBearing_ = 0;
    pressPoint_ = {-1, -1};
    return lineCommitted;
}

// Losing the capture drops the unfinished line with Abort, where a normal release finishes it with
// End.
void CRulerEx::OnCaptureLost() {
    if (edgeMode) line_.Abort();
    pressed = edgeMode = rotating = resizing = closeHit = unitHit = false;
}

void CRulerEx::ExtendScreen(int cx, int cy) {
    LogDebug("ScreenRuler", "Ruler\\ScreenRulerDlg", __LINE__, "extendScreen %d %d", cx, cy);
    // Brings the ruler back when its offset lies beyond the new screen: with cx 1920, an offset.x
    // of 2000 becomes 90.
    if (cx - 118 < offset.x) offset.x = offset.x - cx + 10;
    if (cy < offset.y) offset.y -= cy;
    canvasWidth = cx;
    canvasHeight = cy;
}

// Width and unit are always stored. Without keepPosition the offset and angle are written as 0, so
// the next ruler opens level at its starting place. The ruler tool asks for keepPosition only when
// a run toggles it off.
void CRulerEx::Save(bool keepPosition) {
    options_.width = body.right - body.left;
    options_.rulerStyle = unit;
    options_.offCx = keepPosition ? offset.x : 0;
    options_.offCy = keepPosition ? offset.y : 0;
    options_.angle = keepPosition ? angle : 0;
    options_.Save();
}

// Counts against the drawing angle: an angle of 30 reads 330.0, and 0 reads 0.0 instead of 360.0.
std::wstring CRulerEx::AngleLabel() const {
    const float shown = 360 - angle;
    return Fixed(shown == 360 ? 0 : shown, 1) + L"\u00B0";
}

std::wstring CRulerEx::LengthLabel() const {
    if (length == 0) return L"";
    // length is in centimetres whatever the unit, and is converted only for display: 10.16 shows
    // as 4.0Inch.
    return unit == 0 ? Fixed(length, 1) + L"cm" : Fixed(length / 2.54, 1) + L"Inch";
}

void CRulerEx::Paint(osui::gfx::Graphics& g) const {
    using namespace osui::gfx;
    g.SetSmoothingMode(SmoothingModeHighQuality);
    // After these three transforms the origin is the body's top left corner and the axes follow
    // the ruler, so everything below is drawn in local coordinates and turns with it.
    g.TranslateTransform(float(offset.x + pivot.x), float(offset.y + pivot.y));
    g.RotateTransform(angle);
    g.TranslateTransform(float(body.left - pivot.x), float(body.top - pivot.y));
    const int width = body.right - body.left, height = body.bottom - body.top;
    if (Image* picture = pictures_.Get(unit == 0 ? kCentimetrePicture : kInchPicture)) {
        // Both 20-pixel ends are kept and the middle is cut to fit, not squeezed, so the scale
        // stays true. A width of 751 is drawn as 20, 711 and 20.
        const int w = std::min(width, kPictureWidth);
        g.DrawImage(picture, RectF{0, 0, 20, float(height)}, 0, 0, 20, float(height), UnitPixel);
        g.DrawImage(picture, RectF{20, 0, float(w - 40), float(height)}, 20, 0, float(w - 40), float(height),
                    UnitPixel);
        g.DrawImage(picture, RectF{float(w - 20), 0, 20, float(height)}, float(kPictureWidth - 20), 0, 20,
                    float(height), UnitPixel);
    } else {
        DrawPlainBody(g, width, height, unit);
    }
    SolidBrush button(Color{0xFF4D8FD6u});
    const struct {
        unsigned picture;
        int x, y, size;
    } buttons[] = {{kResizePicture, width - 125, 70, 40}, {kRotatePicture, width - 75, 70, 40},
                   {kClosePicture, 81, 70, 35}};
    for (const auto& b : buttons) {
        if (Image* picture = pictures_.Get(b.picture))
            g.DrawImage(picture, b.x, b.y, b.size, b.size);
        else
            g.FillEllipse(&button, float(b.x), float(b.y), float(b.size), float(b.size));
    }
    Font font(L"Arial", 20, FontStyleItalic, UnitPixel);
    SolidBrush black(Color{0xFF000000u});
    StringFormat format;
    format.SetLineAlignment(StringAlignmentCenter);
    const std::wstring angleText = AngleLabel(), lengthText = LengthLabel();
    g.DrawString(angleText.c_str(), int(angleText.size()), &font, RectF{131, 80, 100, 20}, &format, &black);
    if (!lengthText.empty())
        g.DrawString(lengthText.c_str(), int(lengthText.size()), &font, RectF{216, 80, 100, 20}, &format, &black);
}

// Returns a reference because the ruler tool keeps the address of this slot, filling it before
// Create and emptying it after the window is destroyed.
CScreenRulerDlg*& RulerWindow() {
    static CScreenRulerDlg* window = nullptr;
    return window;
}

CScreenRulerDlg::CScreenRulerDlg() = default;

bool CScreenRulerDlg::Create() {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // Made before the window, since most message handlers use ruler_ without testing it.
    ruler_ = std::make_unique<CRulerEx>(width, height);
    if (!CreateFullScreen(width, height)) return false;
    Redraw();
    return true;
}

void CScreenRulerDlg::Redraw() {
    if (!ruler_) return;
    ruler_->Paint(*BeginFrame());
    Present();
}

void CScreenRulerDlg::FitToScreen(int width, int height) {
    ruler_->ExtendScreen(width, height);
    ResizeCanvas(width, height);
    Redraw();
}

void CScreenRulerDlg::OnLButtonDown(UINT flags, POINT pt) {
    RaiseToolMoved(pt);
    ruler_->OnPress(flags, pt.x, pt.y);
    if (ruler_->closeHit) {
        PostToHost(WM_HOST_COMMAND, HOST_CMD_RULER_CLOSE, 0);
        ShowWindow(SW_HIDE);  // the host closes the tool; the window stays alive until it does
        return;
    }
    // With the capture, moves and the release still arrive when the pointer leaves the window.
    SetCapture();
    Redraw();
}

void CScreenRulerDlg::OnMouseMove(UINT flags, POINT pt) {
    if (flags & MK_LBUTTON) RaiseToolMoved(pt);
    const bool pressed = ruler_->pressed;
    ruler_->OnMove(flags, pt.x, pt.y);
    // A move without a press can only change the cursor, so it needs no repaint.
    if (pressed) Redraw();
}

void CScreenRulerDlg::OnLButtonUp(UINT flags, POINT pt) {
    // Read first because OnRelease clears pressed. That clearing must also come before
    // ReleaseCapture, or OnCaptureChanged would take the release for a lost capture.
    const bool wasPressed = ruler_->pressed;
    const bool line = ruler_->OnRelease(flags, pt.x, pt.y);
    if (GetCapture() == m_hWnd) ReleaseCapture();
    // The release is announced only for a press that began here and did not draw a line.
    if (wasPressed && !line) RaiseToolReleased(TOOL_RELEASED_RULER, pt);
    Redraw();
}

void CScreenRulerDlg::OnCaptureChanged(HWND newCapture) {
    if (newCapture != m_hWnd && ruler_->pressed) {
        ruler_->OnCaptureLost();
        Redraw();
    }
}

void CScreenRulerDlg::OnKeyDown(UINT vk, UINT, UINT) {
    if (vk == VK_RETURN) PostToHost(WM_HOST_COMMAND, HOST_CMD_RULER_CLOSE, 0);
}

void CScreenRulerDlg::OnDestroy() {
    // m_keepPosition has to be set before DestroyWindow, as the ruler tool does in BeforeClose.
    if (ruler_) ruler_->Save(m_keepPosition != 0);
}

LRESULT CScreenRulerDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Returning TRUE ends the handling of the message, so the default code does not put back its
    // own cursor. Until the first hover move sets hoverCursor, the default applies.
    if (msg == WM_SETCURSOR && ruler_ && ruler_->hoverCursor) {
        ::SetCursor(ruler_->hoverCursor);
        return TRUE;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

}  // namespace gadgetry
