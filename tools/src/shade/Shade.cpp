// The screen shade: layout of its handles, drags on the injectable clock, touch, drawing.
#include "gadgetry/Shade.h"

#include <algorithm>

#include "artbank/TextRes.h"
#include "gadgetry/CustomMenu.h"
#include "gadgetry/ToolWindow.h"
#include "interfaces/HostMessages.h"
#include "oscore/Clock.h"
#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "osui/Screens.h"

namespace gadgetry {
namespace {

enum : unsigned { kClosePicture = 1147, kTopPicture = 1148, kBottomPicture = 1149, kLeftPicture = 1150, kRightPicture = 1151 };
enum : unsigned { kMoveCursor = 2019, kUpDownCursor = 9003, kLeftRightCursor = 2025 };

RECT At(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }
// The right and bottom edges are outside, so rectangles that touch share no pixel. An all-zero
// rectangle holds no point, so a handle that LayOutShade has emptied can't be hit.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
SIZE ScreenSize() { return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }
uint64_t Now() { return os::CurrentClock().NowMs(); }

// One axis of the layout: the visible length and its offset in the client.
std::pair<int, int> VisibleSpan(int low, int high, int screen, bool wrapAtEdge) {
    // A curtain that begins left of or above the screen is visible from screen 0 on. With low -200
    // and high 800 the visible length is 800, and it begins 200 pixels into the client.
    if (low < 0) return {high, -low};
    if (high > screen || (wrapAtEdge && high >= screen)) return {screen - low, 0};
    return {high - low, 0};
}

}  // namespace

ShadeLayout LayOutShade(const RECT& c, SIZE client, SIZE screen) {
    // The curtain is in screen coordinates and the result in client coordinates. Centring on the
    // visible part keeps the handles in view when the curtain hangs over an edge: a curtain from
    // -200 to 800 gives v 800 and x 200, so the top handle starts at client x 560, which is screen
    // x 360.
    const auto [v, x] = VisibleSpan(c.left, c.right, int(screen.cx), c.right - c.left == screen.cx);
    const auto [h, y] = VisibleSpan(c.top, c.bottom, int(screen.cy), true);
    ShadeLayout out;
    out.top = At(x + (v - 80) / 2, y, 80, 30);
    out.bottom = At(x + (v - 80) / 2, y + h - 30, 80, 30);
    out.left = At(x, y + (h - 80) / 2, 30, 80);
    // For a full 1920 x 1080 curtain the shift is 1890, so the right handle spans 1890 to 1920 and
    // the close button spans 1858 to 1918 across and 1018 to 1078 down.
    const int shift = v < screen.cx ? v - 30 : int(screen.cx) - 30;
    out.right = At(out.left.left + shift, out.left.top, 30, 80);
    // The close button is measured from the right and bottom handles, so it has to be worked out
    // before the two checks below may empty them.
    out.close = RECT{out.right.right - 2 - 60, out.bottom.bottom - 2 - 60, out.right.right - 2, out.bottom.bottom - 2};
    // Two side handles need 2 x 30 pixels of width and 80 of height; the next check is the same
    // with the axes swapped. The close button stays in either case.
    if (client.cx < 60 || client.cy < 80) out.left = out.right = RECT{};
    if (client.cy < 60 || client.cx < 80) out.top = out.bottom = RECT{};
    return out;
}

// ---- the engine ----

void CCanvasObj::InitCanvas(HWND window) {
    window_ = window;
    RECT client;
    GetClientRect(window_, &client);
    MakeSurfaces(client.right, client.bottom);
    LayOut();
    Draw();
}

void CCanvasObj::MakeSurfaces(int cx, int cy) {
    // An empty size leaves client_ and the pixels as they were.
    if (cx <= 0 || cy <= 0) return;
    client_ = SIZE{cx, cy};
    // The surface grows but doesn't shrink. It starts at screen size or more, so most drag steps
    // reuse it, and client_ tells how much of it is shown.
    if (composition_.width >= cx && composition_.height >= cy) return;
    const SIZE screen = ScreenSize();
    composition_.width = std::max(cx, int(screen.cx));
    composition_.height = std::max(cy, int(screen.cy));
    composition_.argb.assign(size_t(composition_.width) * composition_.height, kCurtainColour);
}

void CCanvasObj::OnSize(int cx, int cy) {
    if (cx != client_.cx || cy != client_.cy) MakeSurfaces(cx, cy);
    // An empty curtain_ is filled from the window's place on the screen. After that Move keeps it
    // up to date, so it must follow every step of a drag.
    if (curtain_.right <= curtain_.left || curtain_.bottom <= curtain_.top) GetWindowRect(window_, &curtain_);
    LayOut();
    Draw();
}

void CCanvasObj::LayOut() { layout_ = LayOutShade(curtain_, client_, ScreenSize()); }

// The close button is tested first because it can overlap the right and bottom handles on a small
// curtain. A point on no handle moves the whole shade.
int CCanvasObj::HitTest(POINT p) const {
    if (Inside(layout_.close, p)) return SHADE_CLOSE;
    if (Inside(layout_.top, p)) return SHADE_TOP;
    if (Inside(layout_.bottom, p)) return SHADE_BOTTOM;
    if (Inside(layout_.left, p)) return SHADE_LEFT;
    if (Inside(layout_.right, p)) return SHADE_RIGHT;
    return SHADE_MOVE;
}

void CCanvasObj::Press(POINT client) {
    if (dragging_) return;
    // Starting the interval here means that the first step of a drag also waits for
    // kMoveIntervalMs.
    lastMove_ = Now();
    SetCapture(window_);
    dragging_ = true;
    // The anchor is kept in screen coordinates, because the window moves under the cursor during
    // the drag and client coordinates would shift with it.
    GetCursorPos(&last_);
    kind_ = HitTest(client);
    changed_ = false;
}

void CCanvasObj::Move() {
    if (!dragging_) return;
    POINT cursor;
    GetCursorPos(&cursor);
    // A step that comes too soon loses nothing: last_ stays put, so the next accepted step covers
    // the whole distance. Moves of 3 and then 4 pixels become one of 7.
    if ((cursor.x == last_.x && cursor.y == last_.y) || Now() - lastMove_ < kMoveIntervalMs) return;
    lastMove_ = Now();
    const int dx = cursor.x - last_.x, dy = cursor.y - last_.y;
    RECT r;
    GetWindowRect(window_, &r);
    switch (kind_) {
        case SHADE_MOVE: r.left += dx, r.right += dx, r.top += dy, r.bottom += dy; break;
        case SHADE_TOP: r.top += dy; break;
        case SHADE_BOTTOM: r.bottom += dy; break;
        case SHADE_LEFT: r.left += dx; break;
        case SHADE_RIGHT: r.right += dx; break;
        // A drag that began on the close button ends up here and leaves the window alone.
        default: return;
    }
    changed_ = true;
    // A step that would make the curtain too small is dropped whole. last_ keeps the last accepted
    // position, so the edge meets the cursor again when it comes back.
    if (r.right - r.left < kMinimumSide || r.bottom - r.top < kMinimumSide) return;
    // Must be set before SetWindowPos, which sends WM_SIZE before it returns when the size
    // changes; OnSize then lays out the handles from curtain_.
    curtain_ = r;
    SetWindowPos(window_, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    client_ = SIZE{r.right - r.left, r.bottom - r.top};
    MakeSurfaces(client_.cx, client_.cy);
    LayOut();
    Draw();
    last_ = cursor;
}

HCURSOR CCanvasObj::CursorFor(POINT client) const {
    switch (HitTest(client)) {
        case SHADE_MOVE: return ToolCursor(kMoveCursor, IDC_SIZEALL);
        case SHADE_TOP:
        case SHADE_BOTTOM: return ToolCursor(kUpDownCursor, IDC_SIZENS);
        case SHADE_LEFT:
        case SHADE_RIGHT: return ToolCursor(kLeftRightCursor, IDC_SIZEWE);
        default: return LoadCursorW(nullptr, IDC_ARROW);
    }
}

bool CCanvasObj::Release(POINT client) {
    lastMove_ = 0;
    changed_ = false;
    // Closing takes both the press and the release on the button; sliding off it before letting go
    // cancels the close.
    if (HitTest(client) == SHADE_CLOSE && kind_ == SHADE_CLOSE) {
        PostToHost(WM_HOST_COMMAND, HOST_CMD_CLOSE_SHADE, 0);
        return true;
    }
    // Cleared before Draw, which hides handles according to kind_; with changed_ also false, all
    // the pictures come back.
    kind_ = SHADE_NONE;
    dragging_ = false;
    last_ = POINT{-1, -1};
    // Giving up the capture brings a WM_CAPTURECHANGED, and CaptureLost then clears the same drag
    // fields once more.
    ReleaseCapture();
    Draw();
    RaiseToolReleased(TOOL_RELEASED_SHADE, client);
    return false;
}

void CCanvasObj::CaptureLost() {
    dragging_ = false;
    last_ = POINT{-1, -1};
    kind_ = SHADE_NONE;
}

void CCanvasObj::Draw() {
    if (!window_ || composition_.argb.empty()) return;
    std::fill(composition_.argb.begin(), composition_.argb.end(), kCurtainColour);
    {
        // The bitmap draws straight into composition_'s pixels. The inner block ends the bitmap
        // and its graphics before those pixels go to the window below.
        osui::gfx::Bitmap bitmap(composition_.width, composition_.height, composition_.width * 4,
                                 osui::gfx::PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(composition_.argb.data()));
        osui::gfx::Graphics g(&bitmap);
        // The last four arguments are added to the handle's rectangle; they are not a size. The
        // top handle's -8, 0, 16, 8 draws its 80 x 30 rectangle as 96 x 38, starting 8 pixels
        // further left, while the hit area stays 80 x 30.
        const auto picture = [&](unsigned id, const RECT& r, int x, int y, int w, int h) {
            if (r.right <= r.left) return;
            if (osui::gfx::Image* image = pictures_.Get(id)) {
                g.DrawImage(image, int(r.left) + x, int(r.top) + y, int(r.right - r.left) + w, int(r.bottom - r.top) + h);
            } else {
                osui::gfx::SolidBrush plain(osui::gfx::Color(0xFFB4BAC2u));
                g.FillRectangle(&plain, int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top));
            }
        };
        // While one edge is dragged, the pair of handles on the other axis is hidden.
        const bool sideDrag = kind_ == SHADE_LEFT || kind_ == SHADE_RIGHT;
        const bool edgeDrag = kind_ == SHADE_TOP || kind_ == SHADE_BOTTOM;
        if (!sideDrag) {
            picture(kTopPicture, layout_.top, -8, 0, 16, 8);
            picture(kBottomPicture, layout_.bottom, -8, -8, 16, 8);
        }
        if (!edgeDrag) {
            picture(kLeftPicture, layout_.left, 0, -8, 5, 16);
            picture(kRightPicture, layout_.right, -5, -8, 5, 16);
        }
        if (!changed_) picture(kClosePicture, layout_.close, 0, 0, 0, 0);
    }
    // The surface may be larger than the window, so the size passed limits the picture to its
    // top-left client_ part.
    const SIZE size = client_;
    osui::UpdateLayeredWindowPixels(window_, nullptr, &size, composition_, POINT{0, 0}, 0, 255, ULW_ALPHA);
}

void CCanvasObj::ShowTip(POINT client) {
    // The tip belongs to a 20 x 20 spot in the client's top-left corner; a move anywhere else
    // hides it.
    if (!Inside(RECT{0, 0, 20, 20}, client)) return osui::HideTooltip();
    POINT screen = client;
    ClientToScreen(window_, &screen);
    osui::ShowTooltip(window_, GetText(L"MuBufuwei") + L"\n" + GetText(L"SwitchToFree") + L"\n" + GetText(L"Close"),
                      screen);
}

// ---- the window ----

CShadeDlg*& ShadeWindow() {
    // The function returns a reference, so callers can set and clear the pointer as well as read
    // it.
    static CShadeDlg* window = nullptr;
    return window;
}

CShadeDlg::CShadeDlg() = default;

CShadeDlg::~CShadeDlg() {
    osui::HideTooltip();
    // Destroyed here, while canvas_ and this class's handlers still exist for the last messages;
    // by the time the base destructor runs they are gone.
    if (m_hWnd) DestroyWindow();
}

// A top-most pop-up over the whole screen, owned by the host window (the layer gives a child that is
// detached later no picture of its own, so the shade starts as the pop-up it ends as).
bool CShadeDlg::Create() {
    const SIZE screen = ScreenSize();
    if (!CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, nullptr, L"", WS_POPUP,
                  RECT{0, 0, screen.cx, screen.cy}, CWnd::FromHandle(osui::GetHostWindow()), 0))
        return false;
    RegisterForTouch();
    canvas_.InitCanvas(m_hWnd);
    SetWindowPos(HWND_TOPMOST, 0, 0, screen.cx, screen.cy, SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNA);
    // A repeated size still lays out and draws, this time with the window shown in its final
    // place.
    canvas_.OnSize(screen.cx, screen.cy);
    return true;
}

// A ready multi-touch digitiser: the window takes touch input.
void CShadeDlg::RegisterForTouch() {
    if ((GetSystemMetrics(SM_DIGITIZER) & (NID_READY | NID_MULTI_INPUT)) == (NID_READY | NID_MULTI_INPUT))
        RegisterTouchWindow(m_hWnd, 0);
}

void CShadeDlg::OnSize(UINT, int cx, int cy) {
    if (cx > 0 && cy > 0) canvas_.OnSize(cx, cy);
}

void CShadeDlg::OnLButtonDown(UINT, POINT p) {
    if (touching_ || canvas_.Dragging()) return;
    canvas_.Press(p);
    POINT screen;
    GetCursorPos(&screen);
    RaiseToolMoved(screen);
}

void CShadeDlg::OnMouseMove(UINT flags, POINT p) {
    // SetCursorPos in OnTouch causes mouse moves of its own. They are ignored while a finger is
    // down, or a step could be handled twice.
    if (touching_) return;
    canvas_.ShowTip(p);
    if (flags & MK_LBUTTON)
        canvas_.Move();
    else
        ::SetCursor(canvas_.CursorFor(p));
    if (flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) {
        POINT screen;
        GetCursorPos(&screen);
        RaiseToolMoved(screen);
    }
}

void CShadeDlg::OnLButtonUp(UINT, POINT p) {
    if (!touching_) canvas_.Release(p);
}

void CShadeDlg::OnCaptureChanged(HWND newCapture) {
    // A capture change that names this window is its own SetCapture and must not end the drag.
    if (newCapture != m_hWnd) canvas_.CaptureLost();
}

void CShadeDlg::OnPaint() {
    // The picture comes from Draw through the layered window, so painting just validates the
    // client area; without that WM_PAINT would keep coming.
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
}

void CShadeDlg::OnTouch(WPARAM, LPARAM handle) {
    const std::vector<osui::TouchPoint> points = osui::GetTouchPoints(handle);
    if (points.empty()) return;
    const osui::TouchPoint& t = points.front();
    POINT client = t.screen;
    ScreenToClient(&client);
    if (t.state == osui::TouchState::Down && !touching_) {
        touching_ = true;
        // The cursor is put under the finger first, because Press and Move read the position with
        // GetCursorPos. Only the first touch point is followed.
        SetCursorPos(t.screen.x, t.screen.y);
        canvas_.Press(client);
    } else if (t.state == osui::TouchState::Move && touching_) {
        SetCursorPos(t.screen.x, t.screen.y);
        canvas_.Move();
    } else if (t.state == osui::TouchState::Up && touching_) {
        touching_ = false;
        canvas_.Release(client);
    }
}

LRESULT CShadeDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TOUCH) {
        OnTouch(wParam, lParam);
        return 0;
    }
    if (msg == WM_SETCURSOR) {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(&p);
        // With the left button down the cursor stays as it is, so a drag keeps its shape even when
        // the pointer leaves the handle. TRUE stops the default handling from putting another
        // cursor back.
        if (!(GetKeyState(VK_LBUTTON) & 0x8000)) ::SetCursor(canvas_.CursorFor(p));
        return TRUE;
    }
    if (msg == WM_KEYDOWN && (wParam == VK_ESCAPE || wParam == VK_RETURN)) return 0;
    return CWnd::WindowProc(msg, wParam, lParam);
}

}  // namespace gadgetry
