// The video player's window: toolbar, progress, play states, dragging, corner sizing, full screen.
#include "gadgetry/Player.h"
#include "gadgetry/Geometry.h"
#include "gadgetry/Tool.h"

#include <cstring>
#include <cwchar>

#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "interfaces/EventChannels.h"
#include "interfaces/HostMessages.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/PageObjects.h"
#include "osui/App.h"
#include "osui/Gdi.h"
#include "osui/Graphics.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "tracebook/Tracebook.h"
#include "widgetry/Buttons.h"

namespace gadgetry {
namespace {

enum : unsigned { kPlayedPicture = 70044, kGripNormal = 70236, kGripHot = 70237 };
constexpr int kToolbar = 50;

void Notify(int32_t code, intptr_t argument = 0) {
    if (IKernelCenter* engine = BoardEngine()) engine->Notify(code, argument);
}

bool PtInRect(const RECT* r, POINT p) {
    return p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

}  // namespace

struct CPlayerDlg::ButtonRecord {
    UINT id;
    const wchar_t* key;
    UINT bitmaps[4];
    int x, y, width, height;  // placed in a client area of W x H
};

PlayerDefaultSize& DefaultPlayerSize() {
    static PlayerDefaultSize size;
    return size;
}

void ComputePlayerDefaultSize() {
    PlayerDefaultSize& size = DefaultPlayerSize();
    size.width = GetSystemMetrics(SM_CXSCREEN) / 2 + 50;
    size.height = GetSystemMetrics(SM_CYSCREEN) / 2 + 100;
    if (size.width < 850) size = PlayerDefaultSize{850, 550};
}

void ScreenshotDone(int32_t, const wchar_t* path, int32_t width, int32_t height, void*) {
    if (!path) return;
    // The insertion record holds 259 characters: a longer path is refused rather than cut.
    const size_t length = std::wcslen(path);
    if (length >= 260) {
        LogError("Player", "Player\\PlayerDlg", __LINE__, "screenshot path of %zu characters refused",
                 length);
        return;
    }
    if (!QuorvelUtil::FS::IsFileExist(path)) return;
    ResourceInsertInfo info{};
    info.kind = 1;
    info.x = info.y = 200;
    info.width = width;
    info.height = height;
    std::wmemcpy(info.sourcePath, path, length);
    if (IKernelCenter* engine = BoardEngine()) engine->InsertResource(&info, 0);
}

BOOL CVideoWindow::OnEraseBkgnd(HDC dc) {
    RECT client;
    GetClientRect(&client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return TRUE;
}

CPlayerDlg*& PlayerWindow() {
    static CPlayerDlg* window = nullptr;
    return window;
}

CPlayerDlg::CPlayerDlg() {
    Util::Event::ListenEvent(EVENT_VIDEO_PROGRESS, this);
}

CPlayerDlg::~CPlayerDlg() {
    Util::Event::UnlistenEvent(EVENT_VIDEO_PROGRESS, this);
    // Closed while it shows (StopTool): its video stops with it, as with its own Exit.
    if (m_hWnd && IsWindowVisible()) Notify(VIDEO_NOTIFY_EXIT);
    if (ink_ && ink_->m_hWnd) ink_->DestroyWindow();
    ink_.reset();
    for (auto& button : buttons_)
        if (button->m_hWnd) button->DestroyWindow();
    buttons_.clear();
    if (windowDc_) ::ReleaseDC(m_hWnd, windowDc_);
    if (m_hWnd) DestroyWindow();
    if (memDc_) DeleteDC(memDc_);
}

bool CPlayerDlg::Create() {
    const PlayerDefaultSize size = DefaultPlayerSize();  // 0 x 0 before the first input layer
    if (!CreateEx(WS_EX_TOOLWINDOW, nullptr, L"", WS_POPUP, RECT{0, 0, size.width, size.height},
                  CWnd::FromHandle(osui::GetHostWindow()), 0))
        return false;
    video_.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, size.width, size.height - kToolbar},
                    this, IDC_VIDEO_WINDOW);
    dragArea_ = RECT{0, 0, size.width - kToolbar, size.height};
    memDc_ = CreateCompatibleDC(nullptr);
    MakeButtons();
    ink_ = std::make_unique<CTransFirst>();
    ink_->Create(this);
    SetToolbarButtonChecked(ID_VIDEO_SELECT, 1);
    const PlayerDefaultSize real = DefaultPlayerSize();
    SetWindowPos(nullptr, 0, 0, real.width + 1, real.height + 1, SWP_NOZORDER | SWP_NOACTIVATE);
    if (CPicButton* thumb = ToolbarButton(ID_VIDEO_THUMB)) thumb->ShowWindow(SW_HIDE);
    return true;
}

void CPlayerDlg::MakeButtons() {
    RECT client;
    GetClientRect(&client);
    const int w = RectWidth(client), h = RectHeight(client);
    const ButtonRecord records[] = {
        {ID_VIDEO_PLAY_PAUSE, L"pause", {70221, 70222, 70223, 70224}, 15, h - 40, 30, 30},
        {ID_VIDEO_EXIT, L"Exit", {70217, 70218, 70219, 70220}, 60, h - 40, 30, 30},
        {ID_VIDEO_PROGRESS, nullptr, {70229, 70229, 70229, 70229}, w / 2 - 315, h - 35, kProgressWidth, 20},
        {ID_VIDEO_THUMB, nullptr, {70231, 70231, 70231, 70231}, w / 2 - 315, h - 45, 7, 11},
        {ID_VIDEO_SCREENSHOT, L"ScreenShot", {70213, 70214, 70215, 70216}, w - 90, h - 40, 30, 30},
        {ID_VIDEO_SELECT, L"Select", {70225, 70226, 70227, 70228}, w - 135, h - 40, 30, 30},
        {ID_VIDEO_ERASER, L"Eraser", {70209, 70210, 70211, 70212}, w - 180, h - 40, 30, 30},
        {ID_VIDEO_PEN, L"Pen", {70205, 70206, 70207, 70208}, w - 225, h - 40, 30, 30},
        {ID_VIDEO_RESET, L"reset", {70238, 70239, 70240, 70241}, w - 270, h - 40, 30, 30},
    };
    // The buttons keep a window DC of the player for their lifetime.
    if (!windowDc_) windowDc_ = ::GetDC(m_hWnd);
    for (const ButtonRecord& r : records) {
        auto button = std::make_unique<CPicButton>();
        button->m_hInstance = GetHInstance();
        button->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                       RECT{r.x, r.y, r.x + r.width, r.y + r.height}, this, r.id);
        button->InitButBitmap(r.bitmaps[0], r.bitmaps[1], r.bitmaps[2], r.bitmaps[3]);
        button->m_nPosX = r.x;
        button->m_nPosY = r.y;
        button->m_hDestDC = windowDc_;
        button->m_hMemDC = memDc_;
        button->m_nBmpID[0] = r.bitmaps[0];
        if (r.key) {
            const std::wstring text = GetText(r.key);
            button->SetWindowText(text.c_str());
            button->SetTooltip(text.c_str());
        }
        buttons_.push_back(std::move(button));
    }
}

CPicButton* CPlayerDlg::ToolbarButton(UINT id) const {
    for (const auto& button : buttons_)
        if (button->m_hWnd && UINT(button->GetDlgCtrlID()) == id) return button.get();
    return nullptr;
}

void CPlayerDlg::SetToolbarButtonChecked(UINT id, int flag) {
    CPicButton* button = ToolbarButton(id);
    if (!button) return;
    button->SetCheck(flag);
    button->SetButtonStatus(flag ? BTN_PRESSED : BTN_NORMAL);
    button->Invalidate(TRUE);
    button->UpdateWindow();
}

void CPlayerDlg::SetPlayLook(bool pause) {
    CPicButton* button = ToolbarButton(ID_VIDEO_PLAY_PAUSE);
    if (!button) return;
    if (pause)
        button->ReSetButBitmap(70221, 70222, 70223, 70224);
    else
        button->ReSetButBitmap(70201, 70202, 70203, 70204);
    button->SetTooltip(GetText(pause ? L"pause" : L"start").c_str());
    SetToolbarButtonChecked(ID_VIDEO_PLAY_PAUSE, 0);
}

void CPlayerDlg::ShowPlayer(int show) {
    CTransSecend* input = InputLayer();
    if (!show) {
        if (input) input->ShowWindow(SW_HIDE);
        if (ink_) ink_->ShowWindow(SW_HIDE);
        ShowWindow(SW_HIDE);
        return;
    }
    if (input) input->ShowWindow(SW_SHOWNA);
    if (ink_) ink_->ShowWindow(SW_SHOWNA);
    ShowWindow(SW_SHOW);
    playState = VIDEO_PLAYING;
    SetPlayLook(true);
    RECT r;
    GetWindowRect(&r);
    if (RectHeight(r) >= GetSystemMetrics(SM_CYSCREEN) && RectWidth(r) >= GetSystemMetrics(SM_CXSCREEN))
        PostToHost(WM_HOST_COMMAND, HOST_CMD_VIDEO_FULL_SCREEN, 0);
}

void CPlayerDlg::PlaceAll(const RECT& r) {
    SetWindowPos(nullptr, r.left, r.top, RectWidth(r), RectHeight(r), SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceLayers();
}

// Both layers over the client area but the toolbar strip; the input layer draws on all of it.
void CPlayerDlg::PlaceLayers() {
    if (!ink_ || !ink_->m_hWnd) return;
    RECT client;
    GetClientRect(&client);
    const int w = RectWidth(client), h = RectHeight(client);
    POINT origin{0, 0};
    ClientToScreen(&origin);
    ink_->MoveWindow(origin.x, origin.y, w, h - kToolbar, TRUE);
    if (CTransSecend* input = InputLayer()) {
        input->MoveWindow(origin.x, origin.y, w, h - kToolbar, TRUE);
        input->SetDrawingArea(RECT{0, 0, w, h});
    }
}

void CPlayerDlg::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    Layout(cx, cy);
}

// The video and the overlays take everything above the toolbar strip.
void CPlayerDlg::Layout(int w, int h) {
    const RECT corner{w - 100, h - 50, w, h};
    if (!video_.m_hWnd) return InvalidateRect(&corner, FALSE);
    video_.MoveWindow(0, 0, w, h - kToolbar, TRUE);
    const struct {
        UINT id;
        int x, y;
    } places[] = {{ID_VIDEO_PLAY_PAUSE, 15, h - 40},        {ID_VIDEO_EXIT, 60, h - 40},
                  {ID_VIDEO_PROGRESS, w / 2 - 315, h - 35}, {ID_VIDEO_SCREENSHOT, w - 90, h - 40},
                  {ID_VIDEO_SELECT, w - 135, h - 40},       {ID_VIDEO_ERASER, w - 180, h - 40},
                  {ID_VIDEO_PEN, w - 225, h - 40},          {ID_VIDEO_RESET, w - 270, h - 40}};
    for (const auto& p : places)
        if (CPicButton* b = ToolbarButton(p.id)) {
            RECT r;
            b->GetWindowRect(&r);
            b->MoveWindow(p.x, p.y, RectWidth(r), RectHeight(r), TRUE);
            b->m_nPosX = p.x;
            b->m_nPosY = p.y;
        }
    barLeft = w / 2 - 315;
    if (CPicButton* thumb = ToolbarButton(ID_VIDEO_THUMB)) thumb->Invalidate(TRUE);
    dragArea_ = RECT{0, 0, w - kToolbar, h};
    PlaceLayers();
    video_.Invalidate(TRUE);
    InvalidateRect(&corner, FALSE);
}

void CPlayerDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize = POINT{DefaultPlayerSize().width, DefaultPlayerSize().height};
}

void CPlayerDlg::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT client;
    GetClientRect(&client);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &client, white);
    DeleteObject(white);
    POINT cursor = CursorInClient();
    const bool hot = cursor.x >= client.right - 40 && cursor.y >= client.bottom - 40 &&
                     cursor.x < client.right && cursor.y < client.bottom;
    if (osui::gfx::Image* grip = pictures_.Get(hot ? kGripHot : kGripNormal)) {
        osui::gfx::Graphics g(dc);
        g.DrawImage(grip, float(client.right - 40), float(client.bottom - 40), 30.f, 30.f);
    }
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CPlayerDlg::OnNcHitTest(POINT screen) {
    RECT r;
    GetWindowRect(&r);
    if (screen.x >= r.right - 40 && screen.y >= r.bottom - 40) return HTBOTTOMRIGHT;
    return CWnd::OnNcHitTest(screen);
}

POINT CPlayerDlg::CursorInClient() const {
    POINT p;
    GetCursorPos(&p);
    ::ScreenToClient(m_hWnd, &p);
    return p;
}

void CPlayerDlg::OnLButtonDown(UINT, POINT pt) {
    if (!PtInRect(&dragArea_, pt)) return;
    ::SetCursor(LoadCursorW(nullptr, IDC_SIZEALL));
    dragging_ = 1;
    dragStart_ = pt;
    SetCapture();
}

// The grabbed point stays under the pointer: the start point is in the moving window's coordinates.
void CPlayerDlg::DragTo(POINT pt) {
    RECT r;
    GetWindowRect(&r);
    const int dx = pt.x - dragStart_.x, dy = pt.y - dragStart_.y;
    PlaceAll(RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
}

void CPlayerDlg::OnMouseMove(UINT, POINT pt) {
    if (dragging_ && PtInRect(&dragArea_, pt)) DragTo(pt);
}

void CPlayerDlg::OnLButtonUp(UINT, POINT pt) {
    if (!dragging_ || !PtInRect(&dragArea_, pt)) return;
    if (GetCapture() == m_hWnd) ReleaseCapture();
    DragTo(pt);
    dragging_ = 0;
    Notify(VIDEO_NOTIFY_MOVED);
}

void CPlayerDlg::OnLButtonDblClk(UINT, POINT) {
    RECT client;
    GetClientRect(&client);
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    const PlayerDefaultSize size = DefaultPlayerSize();
    if (RectWidth(client) > sw - 50 || RectHeight(client) > sh - 100)
        PlaceAll(RECT{0, 0, size.width, size.height});
    else
        PlaceAll(RECT{200, 0, 200 + sw, sh - 80});
}

void CPlayerDlg::MoveThumb(int x) {
    RECT client;
    GetClientRect(&client);
    if (CPicButton* thumb = ToolbarButton(ID_VIDEO_THUMB))
        thumb->MoveWindow(x, client.bottom - 45, 7, 11, TRUE);
}

LRESULT CPlayerDlg::OnVideoFrame(WPARAM wParam, LPARAM lParam) {
    if (wParam != 1) return 1;
    const auto* info = reinterpret_cast<const VideoFrameInfo*>(lParam);
    if (info) {
        const RECT& frame = info->frame;
        if (frame.right <= frame.left || frame.bottom <= frame.top) return 0;
        const float p = info->progress;
        if (p >= 0 && p <= 1) {
            played = p;
            RECT client;
            GetClientRect(&client);
            if (p == 1.0f) {
                playState = VIDEO_ENDED;
                SetPlayLook(false);
                video_.Invalidate(TRUE);
                if (CPicButton* bar = ToolbarButton(ID_VIDEO_PROGRESS)) bar->Invalidate(TRUE);
            }
            const int length = int(p * kProgressWidth);
            MoveThumb(barLeft + length);
            RECT played{barLeft, client.bottom - 35, barLeft + length, client.bottom - 15};
            SendMessage(WM_PLAYER_PAINT_PLAYED, 0, reinterpret_cast<LPARAM>(&played));
        }
    }
    Notify(VIDEO_NOTIFY_FRAME_SHOWN);
    return 1;
}

void CPlayerDlg::PaintPlayed(const RECT& r) {
    osui::gfx::Image* played = pictures_.Get(kPlayedPicture);
    if (!played || RectWidth(r) <= 0) return;
    HDC dc = ::GetDC(m_hWnd);
    {
        osui::gfx::Graphics g(dc);
        g.DrawImage(played, float(r.left), float(r.top), float(RectWidth(r)), float(RectHeight(r)));
    }
    ::ReleaseDC(m_hWnd, dc);
}

void CPlayerDlg::DispatchVideoCommand(UINT id) {
    CTransSecend* input = InputLayer();
    switch (id) {
        case ID_VIDEO_EXIT:
            Notify(VIDEO_NOTIFY_EXIT);
            SetToolbarButtonChecked(ID_VIDEO_EXIT, 0);
            ShowPlayer(0);
            PostToHost(WM_HOST_COMMAND, HOST_CMD_OVERLAY_CLOSED, TOOL_VIDEO_PLAYER);
            break;
        case ID_VIDEO_PEN:
        case ID_VIDEO_ERASER:
        case ID_VIDEO_SELECT: {
            const OverlayMode mode = id == ID_VIDEO_PEN      ? OVERLAY_PEN
                                     : id == ID_VIDEO_ERASER ? OVERLAY_ERASER
                                                             : OVERLAY_SELECT;
            for (UINT other : {ID_VIDEO_PEN, ID_VIDEO_ERASER, ID_VIDEO_SELECT})
                if (other != id) SetToolbarButtonChecked(other, 0);
            if (!input) break;
            input->SetMode(mode);
            if (mode == OVERLAY_SELECT)
                UnregisterTouchWindow(input->m_hWnd);  // the layer then gets gestures
            else
                RegisterTouchWindow(input->m_hWnd, 0);
            break;
        }
        case ID_VIDEO_PLAY_PAUSE: {
            const int code = playState == VIDEO_PLAYING  ? VIDEO_NOTIFY_PAUSE
                             : playState == VIDEO_PAUSED ? VIDEO_NOTIFY_RESUME
                                                         : VIDEO_NOTIFY_RESTART;
            playState = playState == VIDEO_PLAYING ? VIDEO_PAUSED : VIDEO_PLAYING;
            SetPlayLook(playState == VIDEO_PLAYING);
            Notify(code);
            break;
        }
        case ID_VIDEO_SCREENSHOT:
            SetToolbarButtonChecked(ID_VIDEO_SCREENSHOT, 0);
            Notify(VIDEO_NOTIFY_SCREENSHOT, reinterpret_cast<intptr_t>(&ScreenshotDone));
            break;
        case ID_VIDEO_PROGRESS: {
            const int x = CursorInClient().x;
            MoveThumb(x);
            float position = float(x - barLeft) / kProgressWidth;
            Notify(VIDEO_NOTIFY_SEEK, reinterpret_cast<intptr_t>(&position));
            break;
        }
        case ID_VIDEO_RESET:
            SetToolbarButtonChecked(ID_VIDEO_RESET, 0);
            if (input) input->ResetVideoRotation();
            video_.Invalidate(TRUE);
            break;
        default:
            break;
    }
}

LRESULT CPlayerDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_BUTTON_CLICKED:
            DispatchVideoCommand(UINT(lParam));
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) return 0;  // Escape does not close the player
            break;
        case WM_NCLBUTTONDOWN:
            if (wParam == HTBOTTOMRIGHT)
                SendMessage(WM_SYSCOMMAND, SC_SIZE + 8 /* WMSZ_BOTTOMRIGHT */, lParam);
            break;
        case WM_VIDEO_FRAME:
            return OnVideoFrame(wParam, lParam);
        case WM_PLAYER_PAINT_PLAYED:
            if (lParam) PaintPlayed(*reinterpret_cast<const RECT*>(lParam));
            return 0;
        default:
            break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

}  // namespace gadgetry
