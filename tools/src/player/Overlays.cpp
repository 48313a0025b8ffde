// The video player's overlays: the ink layer that shows the strokes and the input layer above it.
#include <cmath>

#include "gadgetry/Geometry.h"
#include "gadgetry/Player.h"
#include "gadgetry/Tool.h"
#include "groundwork/Kernel.h"
#include "interfaces/HostMessages.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/PageObjects.h"
#include "interfaces/PenShape.h"
#include "interfaces/ServiceIds.h"
#include "osui/Gdi.h"
#include "osui/Graphics.h"
#include "osui/Input.h"
#include "osui/Screens.h"

namespace gadgetry {
namespace {

constexpr int kToolbar = 50, kEraserMargin = 40;
constexpr double kFullTurn = 6.283184;
bool g_rotationBegun = false;

void Notify(int32_t code, intptr_t argument = 0) {
    if (IKernelCenter* engine = BoardEngine()) engine->Notify(code, argument);
}

bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}
RECT Grown(RECT r, int by) {
    return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by};
}

}  // namespace

// ---- the ink layer ----

CTransFirst::~CTransFirst() {
    if (input_ && input_->m_hWnd) input_->DestroyWindow();
    input_.reset();
    if (m_hWnd) DestroyWindow();
    if (key_) DeleteObject(key_);
}

bool CTransFirst::Create(CPlayerDlg* player) {
    player_ = player;
    RECT r;
    player->GetWindowRect(&r);
    r.bottom -= kToolbar;
    if (!CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, nullptr, L"", WS_POPUP, r, player, 0)) return false;
    SetLayeredWindowAttributes(m_hWnd, kColourKey, 0, LWA_COLORKEY);
    key_ = CreateSolidBrush(kColourKey);
    ShowWindow(SW_SHOWNA);
    input_ = std::make_unique<CTransSecend>();
    return input_->Create(this);
}

// The background is the key colour; the strokes are drawn again over it, so that a repaint (after a
// move, a resize or showing the player again) does not lose them from the screen.
void CTransFirst::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    if (input_) input_->PaintStrokes(dc);
    ::EndPaint(m_hWnd, &ps);
}

BOOL CTransFirst::OnEraseBkgnd(HDC dc) {
    RECT client;
    GetClientRect(&client);
    FillRect(dc, &client, key_);
    return TRUE;
}

// ---- the input layer ----

CTransSecend::CTransSecend() {
    ComputePlayerDefaultSize();
    IKernelService* service = nullptr;
    Util::Kernel::GetService(SERVICE_GRAPHIC_FACTORY, &service);
    factory_ = static_cast<IGraphicFactory*>(service);
}

CTransSecend::~CTransSecend() {
    if (stroke_) stroke_->Release();
    for (IGraphicObject* s : strokes_) s->Release();
    if (m_hWnd) DestroyWindow();
}

bool CTransSecend::Create(CTransFirst* ink) {
    ink_ = ink;
    RECT r;
    ink->GetWindowRect(&r);
    if (!CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, nullptr, L"", WS_POPUP, r, ink, 0)) return false;
    SetLayeredWindowAttributes(m_hWnd, 0, 1, LWA_ALPHA);  // practically invisible, still takes input
    eraserMark_ =
        MakeControl(m_hWnd, L"STATIC", L"", 0, RECT{0, 0, kEraserSize, kEraserSize}, IDC_ERASER_MARK);
    ::ShowWindow(eraserMark_, SW_HIDE);
    const PlayerDefaultSize size = DefaultPlayerSize();
    POINT a{0, 0}, b{size.width, size.height - kToolbar};
    ScreenToClient(&a);
    ScreenToClient(&b);
    drawingArea = RECT{a.x, a.y, b.x, b.y};
    mode = OVERLAY_SELECT;
    getGestureInfo_ = &::GetGestureInfo;
    ShowWindow(SW_SHOWNA);
    return true;
}

void CTransSecend::SetMode(OverlayMode m, uint32_t colour) {
    mode = m;
    penStyle.colour = colour;
}

void CTransSecend::ResetVideoRotation() {
    lastAngle = accumulatedAngle = 0;
    Notify(VIDEO_NOTIFY_ROTATE, reinterpret_cast<intptr_t>(&lastAngle));
}

bool CTransSecend::InArea(POINT p) const {
    return p.x >= drawingArea.left && p.x < drawingArea.right && p.y >= drawingArea.top &&
           p.y < drawingArea.bottom;
}

// The eraser's centre stays 40 px inside the drawing area.
POINT CTransSecend::HeldInside(POINT p) const {
    return POINT{std::clamp<LONG>(p.x, drawingArea.left + kEraserMargin, drawingArea.right - kEraserMargin),
                 std::clamp<LONG>(p.y, drawingArea.top + kEraserMargin, drawingArea.bottom - kEraserMargin)};
}

void CTransSecend::RedrawCreated() {
    RECT r{};
    stroke_->GetCreateRect(&r);
    if (IsEmpty(r)) return;
    HDC dc = ::GetDC(ink_->m_hWnd);
    stroke_->RedrawCreating(dc, nullptr, &r, 1.0f);
    ::ReleaseDC(ink_->m_hWnd, dc);
}

void CTransSecend::BeginStroke(POINT p) {
    if (!factory_ || stroke_) return;
    stroke_ = factory_->Create(L"pen", L"normalpen");
    if (!stroke_) return;
    IGraphicPen* pen = nullptr;
    if (stroke_->GetInterface(L"pen", reinterpret_cast<void**>(&pen)) == 0 && pen)
        pen->SetPenStyle(&penStyle);
    stroke_->CreateBegin(float(p.x), float(p.y));
    RedrawCreated();
}

// Whole strokes: a pen's creating redraw paints only its newest segment.
void CTransSecend::PaintStrokes(HDC dc) {
    osui::gfx::Graphics g(dc);
    g.SetSmoothingMode(osui::gfx::SmoothingModeAntiAlias);
    for (IGraphicObject* s : strokes_) s->Draw(&g, &drawingArea, 1);
}

void CTransSecend::RedrawStrokes() {
    HDC dc = ::GetDC(ink_->m_hWnd);
    PaintStrokes(dc);
    ::ReleaseDC(ink_->m_hWnd, dc);
}

// The ink layer's background is the key colour and its paint draws nothing: an invalidated area clears.
void CTransSecend::RefreshInk(const RECT& screen) {
    RECT r = screen;
    ::ScreenToClient(ink_->m_hWnd, reinterpret_cast<POINT*>(&r.left));
    ::ScreenToClient(ink_->m_hWnd, reinterpret_cast<POINT*>(&r.right));
    ::InvalidateRect(ink_->m_hWnd, &r, TRUE);
    ::UpdateWindow(ink_->m_hWnd);
}

void CTransSecend::EraseAt(POINT p) {
    POINT screen = p;
    ClientToScreen(&screen);
    eraserSquare = RECT{screen.x - kEraserSize / 2, screen.y - kEraserSize / 2, screen.x + kEraserSize / 2,
                        screen.y + kEraserSize / 2};
    ::MoveWindow(eraserMark_, p.x - kEraserSize / 2, p.y - kEraserSize / 2, kEraserSize, kEraserSize, TRUE);
    ::ShowWindow(eraserMark_, SW_SHOWNA);
    RECT square{p.x - kEraserSize / 2, p.y - kEraserSize / 2, p.x + kEraserSize / 2, p.y + kEraserSize / 2};
    for (IGraphicObject* s : strokes_)
        if (s->GetFlags() & 0x40) s->DoCommand(GCMD_ERASE_RECT, nullptr, reinterpret_cast<intptr_t>(&square));
    RefreshInk(Grown(eraserSquare, 3));
    RedrawStrokes();
    lastEraser_ = osui::gfx::PointF{float(screen.x), float(screen.y)};
}

void CTransSecend::BeginErase(POINT p) {
    if (strokes_.empty()) return;
    EraseAt(p);
}

void CTransSecend::ContinueErase(POINT p) {
    if (strokes_.empty()) return;
    POINT screen = p;
    ClientToScreen(&screen);
    if (float(screen.x) == lastEraser_.X && float(screen.y) == lastEraser_.Y) return;
    EraseAt(p);
}

void CTransSecend::EndErase() {
    if (strokes_.empty()) return;
    for (auto it = strokes_.begin(); it != strokes_.end();) {
        (*it)->RecalcBound();
        RECT bound{};
        (*it)->GetBound(&bound, 1);
        if (IsEmpty(bound)) {
            (*it)->Release();
            it = strokes_.erase(it);
        } else {
            ++it;
        }
    }
    ::ShowWindow(eraserMark_, SW_HIDE);
    RefreshInk(eraserSquare);
    RedrawStrokes();
}

// The player (the ink layer's owner) goes to the input layer's rectangle moved by the drag, 50 px higher.
void CTransSecend::MoveAll(POINT p) {
    RECT r;
    GetWindowRect(&r);
    const int dx = p.x - down_.x, dy = p.y - down_.y;
    r = RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    ink_->Player()->PlaceAll(RECT{r.left, r.top, r.right, r.bottom + kToolbar});
    MoveWindow(r.left, r.top, RectWidth(r), RectHeight(r), TRUE);
    ink_->MoveWindow(r.left, r.top, RectWidth(r), RectHeight(r), TRUE);
}

void CTransSecend::OnLButtonDown(UINT, POINT pt) {
    if (InArea(pt)) {
        if (mode == OVERLAY_PEN) BeginStroke(pt);
        if (mode == OVERLAY_ERASER) BeginErase(HeldInside(pt));
        if (mode == OVERLAY_SELECT) {
            ::SetCursor(LoadCursorW(nullptr, IDC_SIZEALL));
            drag_ = 1;
            SetCapture();
        }
    }
    down_ = pt;
}

void CTransSecend::OnMouseMove(UINT flags, POINT pt) {
    if (!(flags & MK_LBUTTON) || !InArea(pt)) return;
    if (mode == OVERLAY_PEN && stroke_) {
        down_ = pt;
        stroke_->CreateMove(float(pt.x), float(pt.y));
        RedrawCreated();
    } else if (mode == OVERLAY_ERASER) {
        down_ = pt;
        ContinueErase(HeldInside(pt));
    } else if (mode == OVERLAY_SELECT && drag_) {
        MoveAll(pt);
    }
}

void CTransSecend::OnLButtonUp(UINT, POINT pt) {
    if (mode == OVERLAY_PEN && stroke_) {
        stroke_->CreateEnd(float(pt.x), float(pt.y));
        RedrawCreated();
        strokes_.push_back(stroke_);
        stroke_ = nullptr;
    } else if (mode == OVERLAY_ERASER) {
        EndErase();
    } else if (mode == OVERLAY_SELECT && drag_) {
        if (GetCapture() == m_hWnd) ReleaseCapture();
        MoveAll(pt);
        drag_ = 0;
        Notify(VIDEO_NOTIFY_MOVED);
    }
}

void CTransSecend::OnLButtonDblClk(UINT, POINT) {
    ToggleFullScreen();
}

void CTransSecend::ToggleFullScreen() {
    RECT client;
    GetClientRect(&client);
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    const PlayerDefaultSize size = DefaultPlayerSize();
    RECT area;
    if (RectWidth(client) > sw - 50 || RectHeight(client) > sh - 100) {
        area = RECT{0, 0, size.width, size.height};
        ink_->Player()->PlaceAll(area);
        PostToHost(WM_HOST_COMMAND, HOST_CMD_OVERLAY_CLOSED, TOOL_VIDEO_PLAYER);
    } else {
        if (lastAngle < -0.0000001 || lastAngle > 0.000001) {
            lastAngle = 0;
            Notify(VIDEO_NOTIFY_ROTATE, reinterpret_cast<intptr_t>(&lastAngle));
        }
        PostToHost(WM_HOST_COMMAND, HOST_CMD_VIDEO_FULL_SCREEN, 0);
        area = RECT{0, 0, sw, sh};
        ink_->Player()->PlaceAll(area);
    }
    Notify(VIDEO_NOTIFY_RESIZE, reinterpret_cast<intptr_t>(&area));
}

// Touch while registered: each point as the button handling, a move as a move with the button held.
LRESULT CTransSecend::OnTouch(WPARAM, LPARAM lParam) {
    for (const osui::TouchPoint& t : osui::GetTouchPoints(lParam)) {
        POINT p = t.screen;
        ScreenToClient(&p);
        if (t.state == osui::TouchState::Down) OnLButtonDown(MK_LBUTTON, p);
        if (t.state == osui::TouchState::Move) OnMouseMove(MK_LBUTTON, p);
        if (t.state == osui::TouchState::Up) OnLButtonUp(0, p);
    }
    return 0;
}

LRESULT CTransSecend::OnGesture(WPARAM wParam, LPARAM lParam) {
    if (!getGestureInfo_) return 0;
    GESTUREINFO info{};
    info.cbSize = sizeof info;
    const bool read = getGestureInfo_(lParam, &info);
    if (read && info.dwID == GID_BEGIN) g_rotationBegun = true;
    if (read && info.dwID == GID_END) g_rotationBegun = false;
    if (!read || info.dwID != GID_ROTATE) return CWnd::WindowProc(WM_GESTURE, wParam, lParam);
    if (g_rotationBegun) {
        accumulatedAngle += lastAngle;
        while (accumulatedAngle > kFullTurn) accumulatedAngle -= kFullTurn;
        while (accumulatedAngle < -kFullTurn) accumulatedAngle += kFullTurn;
        int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
        if (sw < 1600) sw = 2 * DefaultPlayerSize().width, sh = 2 * DefaultPlayerSize().height;
        ink_->Player()->PlaceAll(RECT{150, 0, 150 + sw - 450, sh - 80});
        g_rotationBegun = false;
    }
    const double angle = (double(info.ullArguments) / 65535.0) * 4.0 * 3.14159265 - 6.2831853;
    double reported = angle + accumulatedAngle;
    Notify(VIDEO_NOTIFY_ROTATE, reinterpret_cast<intptr_t>(&reported));
    lastAngle = angle;
    return 0;
}

LRESULT CTransSecend::OnVideoFrame(WPARAM wParam, LPARAM lParam) {
    if (wParam != 1) return 1;
    IKernelCenter* engine = BoardEngine();
    const auto* info = reinterpret_cast<const VideoFrameInfo*>(lParam);
    if (!info) {
        if (engine) engine->DrawMediaFrame(0, 0, 0, 0, 0);
        return 1;
    }
    if (IsEmpty(info->frame)) return 0;
    if (engine)
        engine->DrawMediaFrame(info->kind, info->frame.left, info->frame.top, info->frame.right,
                               info->frame.bottom);
    return 1;
}

LRESULT CTransSecend::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_TOUCH:
            if (IsTouchWindow(m_hWnd, nullptr)) return OnTouch(wParam, lParam);
            break;
        case WM_GESTURENOTIFY: {
            const GESTURECONFIG config{GID_ROTATE, GC_ROTATE, 0};
            SetGestureConfig(m_hWnd, 0, 1, &config, sizeof config);
            break;
        }
        case WM_GESTURE:
            return OnGesture(wParam, lParam);
        case WM_VIDEO_FRAME:
            return OnVideoFrame(wParam, lParam);
        default:
            break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

}  // namespace gadgetry
