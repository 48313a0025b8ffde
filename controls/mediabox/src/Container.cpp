// The player's container window: the picture window over the seek bar, their timers and mouse.
#include <algorithm>
#include <cstring>

#include "MediaGraph.h"
#include "mediabox/MediaPlayer.h"
#include "osui/Gdi.h"
#include "osui/Input.h"
#include "widgetry/MediaControls.h"
#include "widgetry/Resources.h"

namespace mediabox {

namespace {

// The seek bar moves in whole seconds, so two ticks fall within each step and the thumb lags by
// about half a second at worst.
constexpr UINT kPositionMs = 500;

constexpr const wchar_t* kVideoClass = L"VideoRenderer";

// The static's initialiser runs once per process, so every later clip reuses the class instead of
// registering it again.
void RegisterVideoClass() {
    static const bool registered = [] {
        WNDCLASSW wc{CS_DBLCLKS, DefWindowProc, nullptr, 0x000000, kVideoClass};
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
}

// Draws the frame into `target` stretched over `to`.
void DrawFrameInto(HDC target, const osmedia::VideoFrame& frame, const RECT& to) {
    BITMAPINFO info{};
    // A negative height makes the DIB top-down: the frame's first row is the top line, and the
    // pixels can be copied as they are. At 32 bits a pixel the rows need no padding.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), frame.width, -frame.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap) DeleteObject(bitmap);
        return;
    }
    // Copies as many bytes as the frame holds, so the frame must not hold more than width * height
    // * 4.
    std::memcpy(bits, frame.bgra.data(), frame.bgra.size());
    HDC memory = CreateCompatibleDC(target);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetStretchBltMode(target, HALFTONE);
    StretchBlt(target, to.left, to.top, to.right - to.left, to.bottom - to.top, memory, 0, 0, frame.width,
               frame.height, SRCCOPY);
    // The old bitmap goes back in first, because GDI does not delete a bitmap that is still
    // selected into a DC.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

}  // namespace

// Centres the largest rectangle of the picture's shape in the area; an empty area or picture gives
// the area back unchanged. For a 320 x 240 picture in 400 x 240, 400 * 240 = 96000 exceeds 240 *
// 320 = 76800, so the height is kept, w = 320 and the left edge is (400 - 320) / 2 = 40.
RECT FitKeepingAspect(const RECT& area, int width, int height) {
    const int aw = area.right - area.left, ah = area.bottom - area.top;
    if (width <= 0 || height <= 0 || aw <= 0 || ah <= 0) return area;
    // Compares the two shapes by cross-multiplying, which avoids rounding; 64 bits keep the
    // products from overflowing.
    if (static_cast<int64_t>(aw) * height > static_cast<int64_t>(ah) * width) {
        const int w = static_cast<int>(static_cast<int64_t>(ah) * width / height);
        return RECT{area.left + (aw - w) / 2, area.top, area.left + (aw - w) / 2 + w, area.bottom};
    }
    const int h = static_cast<int>(static_cast<int64_t>(aw) * height / width);
    return RECT{area.left, area.top + (ah - h) / 2, area.right, area.top + (ah - h) / 2 + h};
}

// --- the picture window -------------------------------------------------------------------------------

void CVideoWindow::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT client{};
    GetClientRect(&client);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    // Black goes down first and shows as the bars beside the fitted picture, or over the whole
    // window when there is no frame.
    FillRect(dc, &client, black);
    DeleteObject(black);
    if (const osmedia::VideoFrame* frame = graph ? graph->FrameNow() : nullptr)
        DrawFrameInto(dc, *frame, FitKeepingAspect(client, frame->width, frame->height));
    EndPaint(m_hWnd, &ps);
}

LRESULT CVideoWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The picture's mouse messages are the container's.
    if (msg >= WM_MOUSEMOVE && msg <= WM_RBUTTONDBLCLK) {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        HWND container = ::GetParent(m_hWnd);
        // The container's handlers expect points in its own client area, so the point is converted
        // before it is passed on.
        MapWindowPoints(m_hWnd, container, &pt, 1);
        return ::SendMessage(container, msg, wParam, MAKELPARAM(pt.x, pt.y));
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

// --- the container ------------------------------------------------------------------------------------

CContainerDlg::CContainerDlg() = default;

// The graph closes while the window still exists, since stopping the timers needs the window
// handle.
CContainerDlg::~CContainerDlg() {
    CloseGraph();
    if (m_background) DeleteObject(m_background);
    if (m_hWnd) DestroyWindow();
}

BOOL CContainerDlg::Create(HWND parent, const RECT& rect) {
    if (!widgetry::CreateChildOf(*this, nullptr, L"", WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, 0)) return FALSE;
    m_owner = parent;
    m_background = widgetry::LoadPackBitmap("mediabox.pack", kBackgroundPicture);
    RECT client{};
    GetClientRect(&client);
    m_seekBar.Create(WS_VISIBLE | TBS_HORZ, RECT{0, client.bottom - kBarHeight, client.right, client.bottom}, this,
                     kSeekBarId);
    m_seekBar.LoadSkin();
    return TRUE;
}

void CContainerDlg::PlaceVideoWindow(int cx, int cy) {
    if (m_video.m_hWnd) m_video.MoveWindow(0, 0, cx, cy - (m_seekBar.m_hWnd ? kBarHeight : 0), TRUE);
}

// Replaces the current clip. TRUE says that the container window exists, not that the file held
// sound or picture.
BOOL CContainerDlg::Build(const std::wstring& path) {
    CloseGraph();
    if (!m_hWnd) return FALSE;
    m_graph = std::make_unique<MediaGraph>(path);
    HWND self = m_hWnd;
    // The notice can come on any thread, so it captures only the window handle and posts; the
    // window's own thread then stops the timers and tells the owner.
    m_graph->SetOnEnd([self] { ::PostMessage(self, WM_GRAPHNOTIFY, 0, 0); });
    RECT client{};
    GetClientRect(&client);
    if (m_graph->HasPicture()) {
        RegisterVideoClass();
        // The 1 x 1 size is a placeholder: PlaceVideoWindow gives the window its real size once it
        // has a handle.
        widgetry::CreateChildOf(m_video, kVideoClass, L"ActiveMovie Window", WS_VISIBLE, RECT{0, 0, 1, 1}, m_hWnd, 0);
        m_video.graph = m_graph.get();
        PlaceVideoWindow(client.right, client.bottom);
    }
    if (m_seekBar.m_hWnd) {
        // The bar counts whole seconds: a clip of 2040 ms gets the range 0 to 2.
        m_seekBar.SetRange(0, static_cast<int>(m_graph->StopTimeMs() / 1000), TRUE);
        m_seekBar.SetPosRepaint(0);
        m_seekBar.EnableBar();
    }
    // Stays empty for a clip without picture, which makes m_frameSize 0 x 0. The size is taken
    // once here; OnSize does not change it.
    RECT video{};
    if (m_video.m_hWnd) m_video.GetClientRect(&video);
    m_frameSize = {video.right, video.bottom};
    return TRUE;
}

// The picture window and its raw graph pointer go before the graph, because OnPaint reads through
// that pointer. The last grabbed bitmap is freed too, so a handle from GetFrameBitmap ends with
// the clip.
void CContainerDlg::CloseGraph() {
    if (m_hWnd) StopPlayTimers();
    if (m_frameBitmap) DeleteObject(m_frameBitmap);
    m_frameBitmap = nullptr;
    if (m_video.m_hWnd) m_video.DestroyWindow();
    m_video.graph = nullptr;
    m_graph.reset();
}

void CContainerDlg::ShowPosition() {
    if (m_graph && m_seekBar.m_hWnd) m_seekBar.SetPosRepaint(static_cast<int>(m_graph->PositionMs() / 1000));
}

void CContainerDlg::OnSize(UINT, int cx, int cy) {
    if (m_seekBar.m_hWnd) m_seekBar.MoveWindow(0, cy - kBarHeight, cx, kBarHeight, TRUE);
    PlaceVideoWindow(cx, cy);
}

void CContainerDlg::OnTimer(uintptr_t id) {
    // During a drag the bar belongs to the mouse; setting the playing position would pull the
    // thumb away from it.
    if (id == kPositionTimer && !m_bDragging) ShowPosition();
    if (id == kPictureTimer && m_video.m_hWnd) m_video.Invalidate(FALSE);
    // A clip without sound gets no end notice from the audio player, so this check is what ends
    // its run. When the graph has stopped short of the end, only the picture timer is killed.
    if (m_graph && !m_graph->IsRunning()) {
        // A run that reached the clip's end has stopped.
        if (m_graph->PositionMs() >= m_graph->StopTimeMs()) StopPlayTimers(), TellPlayState(1);
        KillTimer(kPictureTimer);
    }
}

// The callers pass 1 for stopped or ended, 2 for paused and 3 for playing. The message is sent,
// not posted, so the owner has handled it before this returns.
void CContainerDlg::TellPlayState(int state) {
    // lParam: the position then, in milliseconds.
    const LPARAM at = m_graph ? static_cast<LPARAM>(m_graph->PositionMs()) : 0;
    if (m_owner) ::SendMessage(m_owner, WM_MEDIA_PLAY_STATE, static_cast<WPARAM>(state), at);
}

void CContainerDlg::OnPaint() {
    Default();
    if (m_video.m_hWnd) m_video.Invalidate(FALSE);
}

BOOL CContainerDlg::OnEraseBkgnd(HDC dc) {
    RECT client{};
    GetClientRect(&client);
    // Leaves the seek bar's strip out; the max keeps the height from going negative in a window
    // shorter than the bar.
    client.bottom = std::max(client.top, client.bottom - kBarHeight);
    if (!m_background) return CWnd::OnEraseBkgnd(dc);
    BITMAP info{};
    GetObjectW(m_background, sizeof info, &info);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, m_background);
    StretchBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    return TRUE;
}

bool CContainerDlg::OverSeekBar(POINT pt) const {
    if (!m_seekBar.m_hWnd) return false;
    RECT bar{};
    ::GetWindowRect(m_seekBar.m_hWnd, &bar);
    // The bar's rectangle is in screen coordinates, so the point must be too. The right and bottom
    // edges count as outside.
    ClientToScreen(&pt);
    return pt.x >= bar.left && pt.x < bar.right && pt.y >= bar.top && pt.y < bar.bottom;
}

// Converts to the owner's client area: with the container at (98, 50), a click at (52, 50) arrives
// as (150, 100).
void CContainerDlg::PostToOwner(UINT msg, UINT flags, POINT pt) const {
    if (!m_owner) return;
    MapWindowPoints(m_hWnd, m_owner, &pt, 1);
    ::PostMessage(m_owner, msg, flags, MAKELPARAM(pt.x, pt.y));
}

// Presses on the bar reach this handler because the bar hands its mouse messages on. They start a
// drag and are kept from the owner; presses elsewhere go to the owner.
void CContainerDlg::OnLButtonDown(UINT flags, POINT pt) {
    if (OverSeekBar(pt))
        m_bDragging = TRUE;
    else
        PostToOwner(WM_LBUTTONDOWN, flags, pt);
    Default();
}

void CContainerDlg::OnLButtonUp(UINT, POINT) {
    if (m_bDragging) {
        m_bDragging = FALSE;
        // The clip seeks once, on release, not at each mouse move. The bar's seconds become
        // milliseconds, so position 1 seeks to 1000.
        if (m_graph) m_graph->Seek(static_cast<int64_t>(m_seekBar.ReadPos()) * 1000);
        if (m_video.m_hWnd) m_video.Invalidate(FALSE);
    }
    Default();
}

void CContainerDlg::OnRButtonDown(UINT flags, POINT pt) {
    if (OverSeekBar(pt)) Default();
    else PostToOwner(WM_RBUTTONDOWN, flags, pt);
}

void CContainerDlg::OnRButtonUp(UINT flags, POINT pt) {
    if (OverSeekBar(pt)) Default();
    else PostToOwner(WM_RBUTTONUP, flags, pt);
}

LRESULT CContainerDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The graph's notice: the sound reached the clip's end.
    if (msg == WM_GRAPHNOTIFY) {
        StopPlayTimers();
        TellPlayState(1);
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

// Setting a timer under an id in use replaces it, so playing twice does not add timers. A sound
// file gets the position timer only.
void CContainerDlg::StartPlayTimers() {
    if (m_seekBar.m_hWnd) SetTimer(kPositionTimer, kPositionMs);
    if (m_graph && m_video.m_hWnd) SetTimer(kPictureTimer, m_graph->FrameMs());
}

void CContainerDlg::StopPlayTimers() {
    KillTimer(kPositionTimer);
    KillTimer(kPictureTimer);
}

}  // namespace mediabox
