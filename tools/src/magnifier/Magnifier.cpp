#include "gadgetry/Magnifier.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "gadgetry/Geometry.h"
#include "interfaces/HostMessages.h"
#include "osui/App.h"
#include "osui/Gdi.h"
#include "osui/Graphics.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "widgetry/ButtonList.h"

namespace gadgetry {
namespace {

enum : unsigned {
    kZoomInPicture = 30280,
    kZoomOutPicture = 30284,
    kFramePicture = 30285,
    kClosePicture = 30292,
    kLockedPicture = 30293,
    kUnlockedPicture = 30294,
    kSelectPicture = 30295,
};
constexpr int kEdge = 15;                  // how near an edge the pointer sizes the lens
constexpr int kHideTicks = 50;             // ticks away from the lens before the bar sinks
constexpr int64_t kLargestSide = 1 << 24;  // the zoom has no limit of its own; the lens side has

bool Inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
void Shift(RECT& r, int dx, int dy) {
    r.left += dx, r.right += dx, r.top += dy, r.bottom += dy;
}
bool IsBarButton(MagnifierPart p) {
    return p >= MAGNIFIER_SELECT && p <= MAGNIFIER_CLOSE;
}

}  // namespace

int& MagnifierHideCounter() {
    static int ticks = 0;
    return ticks;
}

int& MagnifierRiseStep() {
    static int step = 1;
    return step;
}

CMagnifierDlg*& MagnifierWindow() {
    static CMagnifierDlg* window = nullptr;
    return window;
}

CMagnifierDlg::CMagnifierDlg()
    : canvasWidth(GetSystemMetrics(SM_CXSCREEN)), canvasHeight(GetSystemMetrics(SM_CYSCREEN)) {
    lens = {canvasWidth / 2 - 200, canvasHeight / 2 - 125, canvasWidth / 2 + 200, canvasHeight / 2 + 125};
}

CMagnifierDlg::~CMagnifierDlg() {
    if (m_hWnd) DestroyWindow();
    if (backDc_) {
        SelectObject(backDc_, oldBitmap_);
        DeleteDC(backDc_);
        DeleteObject(backBitmap_);
    }
}

bool CMagnifierDlg::Create() {
    CWnd* host = CWnd::FromHandle(osui::GetHostWindow());
    if (!CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, nullptr, L"", WS_POPUP,
                  RECT{0, 0, canvasWidth, canvasHeight}, host, 0))
        return false;
    backDc_ = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    backBitmap_ = TopDownDib(backDc_, canvasWidth, canvasHeight, &bits);
    backBits_ = static_cast<uint32_t*>(bits);
    oldBitmap_ = static_cast<HBITMAP>(SelectObject(backDc_, backBitmap_));
    PlaceButtons();
    Render();
    SetTimer(kMagnifierTimer, 50, nullptr);
    ShowWindow(SW_SHOWNA);
    return true;
}

void CMagnifierDlg::OnDestroy() {
    KillTimer(kMagnifierTimer);
    CWnd::OnDestroy();
}

void CMagnifierDlg::PlaceButtons() {
    const int b = std::min(int(lens.bottom), canvasHeight), x0 = int(lens.left) + RectWidth(lens) / 2 - 95;
    for (int i = 0; i < 5; ++i) buttons_[i] = RECT{x0 + 40 * i, b - 31, x0 + 40 * i + 30, b - 1};
}

MagnifierPart CMagnifierDlg::PartAt(POINT p) const {
    for (int i = MAGNIFIER_SELECT; i <= MAGNIFIER_CLOSE; ++i)
        if (Inside(buttons_[i], p)) return MagnifierPart(i);
    if (std::abs(p.x - lens.left) < kEdge) return MAGNIFIER_LEFT;
    if (std::abs(p.y - lens.top) < kEdge) return MAGNIFIER_TOP;
    if (std::abs(p.x - lens.right) < kEdge) return MAGNIFIER_RIGHT;
    if (std::abs(p.y - lens.bottom) < kEdge) return MAGNIFIER_BOTTOM;
    return MAGNIFIER_BODY;
}

HCURSOR CMagnifierDlg::CursorOf(MagnifierPart p) const {
    if (IsBarButton(p)) return LoadCursorW(nullptr, IDC_HAND);
    if (p == MAGNIFIER_LEFT || p == MAGNIFIER_RIGHT) return LoadCursorW(nullptr, IDC_SIZEWE);
    if (p == MAGNIFIER_TOP || p == MAGNIFIER_BOTTOM) return LoadCursorW(nullptr, IDC_SIZENS);
    return LoadCursorW(nullptr, IDC_SIZEALL);
}

LRESULT CMagnifierDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETCURSOR) {
        if (selecting) {
            ::SetCursor(LoadCursorW(nullptr, IDC_CROSS));
            return TRUE;
        }
        POINT p;
        GetCursorPos(&p);
        part = PartAt(p);
        ::SetCursor(CursorOf(part));
        return TRUE;
    }
    if (msg == WM_LBUTTONDBLCLK) return 0;
    return CWnd::WindowProc(msg, wParam, lParam);
}

// The platform asks for the cursor (and so for the part) before every press; the layer does not, so the
// press finds its part itself.
void CMagnifierDlg::OnLButtonDown(UINT, POINT pt) {
    if (!selecting) {
        POINT screen = pt;
        ClientToScreen(&screen);
        part = PartAt(screen);
    }
    SetCapture();
    lastPoint = pt;
}

void CMagnifierDlg::MoveLens(POINT p) {
    const int dx = p.x - lastPoint.x, dy = p.y - lastPoint.y;
    switch (part) {
        case MAGNIFIER_LEFT:
            lens.left = std::min<LONG>(lens.left + dx, lens.right - kMinWidth);
            break;
        case MAGNIFIER_RIGHT:
            lens.right = std::max<LONG>(lens.right + dx, lens.left + kMinWidth);
            break;
        case MAGNIFIER_TOP:
            lens.top = std::min<LONG>(lens.top + dy, lens.bottom - kMinHeight);
            break;
        case MAGNIFIER_BOTTOM:
            lens.bottom = std::max<LONG>(lens.bottom + dy, lens.top + kMinHeight);
            break;
        case MAGNIFIER_BODY:
            Shift(lens, dx, dy);
            break;
        default:
            break;
    }
    if (!lock) source = RECT{};
    PlaceButtons();
    Render();
    lastPoint = p;
}

void CMagnifierDlg::OnMouseMove(UINT flags, POINT pt) {
    if (!(flags & MK_LBUTTON)) return;
    POINT screen = pt;
    ClientToScreen(&screen);
    RaiseToolMoved(screen);
    if (selecting) return DrawSelection(pt);
    if (pt.x == lastPoint.x && pt.y == lastPoint.y) return;
    MoveLens(pt);
}

void CMagnifierDlg::OnLButtonUp(UINT, POINT pt) {
    if (selecting) {
        selecting = 0;
        FitLensToSelection(lastPoint, pt);
        PlaceButtons();
        Render();
        SetTimer(kMagnifierTimer, 50, nullptr);
        part = MAGNIFIER_NONE;
    }
    if (IsBarButton(part)) DoButton(part);
    if (GetCapture() == m_hWnd) ReleaseCapture();
    RaiseToolReleased(TOOL_RELEASED_MAGNIFIER, pt);
}

void CMagnifierDlg::DoButton(MagnifierPart button) {
    switch (button) {
        case MAGNIFIER_ZOOM_IN:
            ++zoom;
            Zoom(true);
            break;
        case MAGNIFIER_ZOOM_OUT:
            if (zoom > 1) {
                --zoom;
                Zoom(false);
            }
            break;
        case MAGNIFIER_CLOSE:
            PostToHost(WM_HOST_COMMAND, HOST_CMD_MAGNIFIER_CLOSE, 0);
            break;
        case MAGNIFIER_SELECT:
            KillTimer(kMagnifierTimer);
            selecting = 1;
            zoom = 2;
            Render();
            break;
        case MAGNIFIER_LOCK:
            lock = !lock;
            Render();
            break;
        default:
            break;
    }
}

// The lens follows the zoom about its centre, showing the same source; it never gets smaller than
// 210 x 30. Sizes are reckoned in 64 bits, as the zoom has no upper limit.
void CMagnifierDlg::Zoom(bool in) {
    const int64_t z = zoom, old = in ? z - 1 : z + 1;
    const int64_t w = RectWidth(lens) * z / old, h = RectHeight(lens) * z / old;
    if (w < kMinWidth || h < kMinHeight || w > kLargestSide || h > kLargestSide) {
        zoom = in ? zoom - 1 : zoom + 1;
        return;
    }
    lens.left -= LONG((w - RectWidth(lens)) / 2);
    lens.top -= LONG((h - RectHeight(lens)) / 2);
    lens.right = lens.left + LONG(w);
    lens.bottom = lens.top + LONG(h);
    PlaceButtons();
    Render();
}

void CMagnifierDlg::FitLensToSelection(POINT a, POINT b) {
    const RECT r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    source = r;
    const int64_t w = RectWidth(r), h = RectHeight(r), z = zoom;
    const int64_t left = r.left - (z - 1) * w / 2, top = r.top - (z - 1) * h / 2;
    const int64_t width = std::max<int64_t>(w * z, kMinWidth), height = std::max<int64_t>(h * z, kMinHeight);
    lens = RECT{LONG(left), LONG(top), LONG(left + width), LONG(top + height)};
    if (lens.left < 0)
        Shift(lens, -lens.left, 0);
    else if (lens.right > canvasWidth)
        Shift(lens, canvasWidth - lens.right, 0);
    if (lens.top < 0)
        Shift(lens, 0, -lens.top);
    else if (lens.bottom > canvasHeight)
        Shift(lens, 0, canvasHeight - lens.bottom);
}

void CMagnifierDlg::OnTimer(uintptr_t id) {
    if (id == kMagnifierTimer) Tick();
}

void CMagnifierDlg::Tick() {
    POINT p;
    GetCursorPos(&p);
    int& hidden = MagnifierHideCounter();
    int& rise = MagnifierRiseStep();
    if (!Inside(lens, p)) {
        if (hidden < kHideTicks) ++hidden;
        if (hidden >= kHideTicks) barHeight = std::max(0, barHeight - 1);
    } else if (barHeight < kBarHeight) {
        hidden = 0;
        barHeight += rise++;
    }
    barHeight = std::min(barHeight, int(kBarHeight));
    Render();
}

void CMagnifierDlg::Clear(uint32_t argb) {
    if (backBits_) std::fill(backBits_, backBits_ + size_t(canvasWidth) * canvasHeight, argb);
}

void CMagnifierDlg::Push() {
    HDC dc = ::GetDC(m_hWnd);
    PaintTransDC(this, dc, backDc_, 0, 0);
    ::ReleaseDC(m_hWnd, dc);
}

void CMagnifierDlg::DrawSelection(POINT p) {
    Clear(0x01FFFFFFu);
    {
        osui::gfx::Graphics g(backDc_);
        osui::gfx::Pen pen(osui::gfx::Color{0xFF961E1Eu}, 2);
        pen.SetDashStyle(osui::gfx::DashStyleDash);
        g.DrawRectangle(&pen, float(std::min(p.x, lastPoint.x)), float(std::min(p.y, lastPoint.y)),
                        float(std::abs(p.x - lastPoint.x)), float(std::abs(p.y - lastPoint.y)));
    }
    Push();
}

void CMagnifierDlg::Render() {
    // The window's owner is the host's window; a host window that is no CWnd cannot be made the owner,
    // so it is taken directly.
    if (!owner) owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (!owner) owner = osui::GetHostWindow();
    if (!owner || !IsWindow(owner) || !backDc_) return;
    if (RectWidth(source) <= 0 || RectHeight(source) <= 0) {
        const int w = RectWidth(lens) / zoom, h = RectHeight(lens) / zoom;
        const int left = int(lens.left) + (RectWidth(lens) - w) / 2,
                  top = int(lens.top) + (RectHeight(lens) - h) / 2;
        source = RECT{left, top, left + w, top + h};
    }
    if (selecting) {
        Clear(0x01FFFFFFu);
    } else {
        Clear(0);
        CopySource();
        DrawFrame();
        DrawBarButtons();
        DrawZoomLabel();
    }
    Push();
}

// The source area of the owner window, made opaque and stretched into the lens. The source is a place on
// the lens's canvas; the owner's picture is read at the same place of the screen, wherever the window
// manager has put the owner's client area (below its title bar, say).
void CMagnifierDlg::CopySource() {
    const int w = RectWidth(source), h = RectHeight(source);
    if (w <= 0 || h <= 0) return;
    HDC copyDc = CreateCompatibleDC(backDc_);
    void* bits = nullptr;
    HBITMAP copy = TopDownDib(copyDc, w, h, &bits);
    if (!copy) return (void)DeleteDC(copyDc);
    HGDIOBJ old = SelectObject(copyDc, copy);
    POINT from{source.left, source.top};
    ::MapWindowPoints(m_hWnd, owner, &from, 1);
    HDC ownerDc = ::GetDC(owner);
    BitBlt(copyDc, 0, 0, w, h, ownerDc, from.x, from.y, SRCCOPY);
    ::ReleaseDC(owner, ownerDc);
    auto* pixels = static_cast<uint32_t*>(bits);
    for (size_t i = 0, n = size_t(w) * h; i < n; ++i) pixels[i] |= 0xFF000000u;
    AlphaBlend(backDc_, lens.left, lens.top, RectWidth(lens), RectHeight(lens), copyDc, 0, 0, w, h,
               BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    SelectObject(copyDc, old);
    DeleteObject(copy);
    DeleteDC(copyDc);
}

// The frame picture's corners at the lens' corners, and its edge strips laid end to end between them.
void CMagnifierDlg::DrawFrame() {
    osui::gfx::Image* frame = pictures_.Get(kFramePicture);
    if (!frame) return;
    using osui::gfx::RectF;
    const float pw = float(frame->GetWidth()), ph = float(frame->GetHeight());
    const float l = float(lens.left), t = float(lens.top), r = float(lens.right), b = float(lens.bottom);
    osui::gfx::Graphics g(backDc_);
    const auto piece = [&](float x, float y, float w, float h, float sx, float sy) {
        g.DrawImage(frame, RectF{x, y, w, h}, sx, sy, w, h, osui::gfx::UnitPixel);
    };
    piece(l, t, 10, 10, 0, 0);
    piece(r - 10, t, 10, 10, pw - 10, 0);
    piece(l, b - 10, 10, 10, 0, ph - 10);
    piece(r - 10, b - 10, 10, 10, pw - 10, ph - 10);
    for (float x = l + 10; x < r - 10; x += pw - 20) {
        const float w = std::min(pw - 20, r - 10 - x);
        piece(x, t - 1, w, 5, 10, ph - 5);
        piece(x, b - 5, w, 5, 10, ph - 5);
    }
    for (float y = t + 10; y < b - 10; y += ph - 20) {
        const float h = std::min(ph - 20, b - 10 - y);
        piece(l - 1, y, 5, h, pw - 5, 10);
        piece(r - 5, y, 5, h, pw - 5, 10);
    }
}

// The top `barHeight` rows of each button picture, at the bottom of its rectangle: the bar rises.
void CMagnifierDlg::DrawBarButtons() {
    if (barHeight <= 0) return;
    const unsigned pictures[5] = {kSelectPicture, lock ? kLockedPicture : kUnlockedPicture, kZoomInPicture,
                                  kZoomOutPicture, kClosePicture};
    osui::gfx::Graphics g(backDc_);
    for (int i = 0; i < 5; ++i) {
        osui::gfx::Image* picture = pictures_.Get(pictures[i]);
        if (!picture) continue;
        const float bottom = float(buttons_[i].bottom);
        g.DrawImage(picture,
                    osui::gfx::RectF{float(buttons_[i].left), bottom - barHeight, 30, float(barHeight)}, 0, 0,
                    30, float(barHeight), osui::gfx::UnitPixel);
    }
}

void CMagnifierDlg::DrawZoomLabel() {
    wchar_t text[32];
    std::swprintf(text, 32, L"X%d", zoom);
    osui::gfx::Graphics g(backDc_);
    osui::gfx::Font font(L"宋体", 12);
    osui::gfx::SolidBrush white(osui::gfx::Color{0xFFFFFFFFu});
    const float x = lens.left < 0 ? 5 : float(lens.left + 5), y = lens.top < 0 ? 2 : float(lens.top + 2);
    g.DrawString(text, -1, &font, osui::gfx::PointF{x, y}, &white);
}

}  // namespace gadgetry
