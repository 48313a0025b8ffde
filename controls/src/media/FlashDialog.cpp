// FlashDialog and its stand-in movie control: Flash content cannot play here, so the control reads the
// movie's header and runs its frame counter at the movie's rate; the window shows the file's name and a
// localised note in place of the picture.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "artbank/TextRes.h"
#include "groundwork/Kernel.h"
#include "interfaces/HostMessages.h"
#include "interfaces/EventChannels.h"
#include "oscore/Clock.h"
#include "osui/Gdi.h"
#include "widgetry/MediaControls.h"

namespace widgetry {

namespace {
constexpr uintptr_t kStepTimer = 1;  // 500 ms while running: the end of the movie
constexpr int kFrameJump = 300;
constexpr uintptr_t kHostControlsUsed = 32;  // EVENT_HOST_REQUEST: the movie's own controls were used
}  // namespace

// --- the stand-in movie control -----------------------------------------------------------------------

bool CFlashMovie::Load(const std::wstring& path) {
    m_loaded = ReadSwfHeaderFile(path, m_header);
    if (!m_loaded) m_header = SwfHeader{};
    m_playing = false;
    m_baseFrame = 0;
    return m_loaded;
}

int CFlashMovie::FrameNum() const {
    if (!m_playing) return m_baseFrame;
    const double ran = static_cast<double>(os::TickCount() - m_startMs) / 1000.0 * m_header.frameRate;
    return std::min(m_header.frameCount, m_baseFrame + static_cast<int>(ran));
}

void CFlashMovie::SetFrameNum(int frame) {
    m_baseFrame = std::clamp(frame, 0, m_header.frameCount);
    m_startMs = os::TickCount();
}

void CFlashMovie::Play() {
    if (!m_loaded || m_playing) return;
    m_startMs = os::TickCount();
    m_playing = true;
}

void CFlashMovie::Stop() {
    m_baseFrame = FrameNum();
    m_playing = false;
}

// --- the dialog ---------------------------------------------------------------------------------------

FlashDialog::~FlashDialog() {
    if (m_hWnd) DestroyWindow();
}

enum FlashControl : UINT {
    kToggle = 1004,
    kForward = 1005,
    kStopCommand = 1006,
    kBack = 1008,
    kPlayButton = 1012,
    kBackButton = 1013,
    kForwardButton = 1014,
    kPauseButton = 1015,
    kSlider = 1016,
};

void FlashDialog::OnInit() {
    m_bRunning = FALSE;
    m_movie.Load(m_strPath);
    const RECT none{0, 0, 50, 50};
    m_play.Create(L"Play", BS_PUSHBUTTON | WS_VISIBLE, none, this, kPlayButton);
    m_pause.Create(L"暂停", BS_PUSHBUTTON, none, this, kPauseButton);
    m_back.Create(L"Back", BS_PUSHBUTTON | WS_VISIBLE, none, this, kBackButton);
    m_forward.Create(L"NEXT", BS_PUSHBUTTON | WS_VISIBLE, none, this, kForwardButton);
    m_stop.Create(L"停止", BS_PUSHBUTTON, none, this, kStopCommand);
    m_slider.Create(WS_VISIBLE | TBS_HORZ, RECT{0, 0, 100, 10}, this, kSlider);
    m_slider.SetRange(0, 1000, TRUE);
    const int w = m_rcWnd.right - m_rcWnd.left, h = m_rcWnd.bottom - m_rcWnd.top;
    Layout(w, h, h - 80, h - 70, 70);
}

void FlashDialog::Layout(int width, int, int sliderTop, int buttonTop, int jumpHeight) {
    m_slider.MoveWindow(0, sliderTop, width, 10, TRUE);
    m_play.MoveWindow(width / 2 - 25, buttonTop, 50, 50, TRUE);
    m_pause.MoveWindow(width / 2 - 25, buttonTop, 50, 50, TRUE);
    m_back.MoveWindow(width / 2 - 105, buttonTop, 50, jumpHeight, TRUE);
    m_forward.MoveWindow(width / 2 + 55, buttonTop, 50, jumpHeight, TRUE);
}

void FlashDialog::OnSize(UINT, int cx, int cy) {
    if (!m_bPlaying) return;
    RECT window{};
    GetWindowRect(&window);
    Layout(cx, cy, (window.bottom - window.top) - 93, cy - 60, 50);
    m_rcWnd = window;
    Invalidate(FALSE);
    Notify(MEDIA_CB_PLACED, &m_rcWnd);
}

void FlashDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize = {430, 370};
    info->ptMaxTrackSize = {1000, 900};
}

void FlashDialog::ShowRunning(bool running) {
    m_play.ShowWindow(running ? SW_HIDE : SW_SHOW);
    m_pause.ShowWindow(running ? SW_SHOW : SW_HIDE);
}

BOOL FlashDialog::OnCommand(WPARAM wParam, LPARAM) {
    const UINT id = LOWORD(static_cast<uintptr_t>(wParam));
    switch (id) {
        case kToggle: Toggle(); return TRUE;
        case kStopCommand:
            Stop();
            return TRUE;
        case kForward: Forward(); return TRUE;
        case kBack: Back(); return TRUE;
        case kPlayButton:
        case kPauseButton: Toggle(); break;
        case kBackButton: Back(); break;
        case kForwardButton: Forward(); break;
        default: return FALSE;
    }
    Util::Event::RaiseEvent(EVENT_HOST_REQUEST, kHostControlsUsed, 0);
    return TRUE;
}

void FlashDialog::SeekTo(double fraction) {
    KillTimer(kStepTimer);
    m_movie.SetFrameNum(static_cast<int>(m_movie.TotalFrames() * fraction));
    m_movie.Play();
    Step();
    ShowRunning(true);
    SetTimer(kStepTimer, 500);
    m_bRunning = TRUE;
    Util::Event::RaiseEvent(EVENT_HOST_REQUEST, kHostControlsUsed, 0);
}

LRESULT FlashDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The slider was let go at a tenth of its length.
    if (msg == WM_SLIDER_MOVING && wParam == kSlider) {
        const double fraction = static_cast<double>(lParam) / 10;
        if (fraction >= 0 && fraction <= 1) SeekTo(fraction);
        return 0;
    }
    return CMediaWindow::WindowProc(msg, wParam, lParam);
}

void FlashDialog::CloseControl() {
    m_movie.Stop();
}

void FlashDialog::Stop() {
    m_movie.SetFrameNum(0);  // the control's rewind, then its stop
    m_movie.Stop();
    m_bPlaying = FALSE;
    m_bRunning = FALSE;
    if (m_hWnd) DestroyWindow();
}

void FlashDialog::Play() {
    m_movie.Play();
}

void FlashDialog::Pause() {
    m_movie.Stop();
}

void FlashDialog::Toggle() {
    if (m_bRunning) {
        m_bRunning = FALSE;
        ShowRunning(false);
        Pause();
        KillTimer(kStepTimer);
    } else {
        m_bRunning = TRUE;
        ShowRunning(true);
        Play();
        SetTimer(kStepTimer, 500);
    }
}

void FlashDialog::Forward() {
    KillTimer(kStepTimer);
    m_movie.SetFrameNum(std::min(m_movie.FrameNum() + kFrameJump, m_movie.TotalFrames()));
    m_movie.Play();
    m_bRunning = TRUE;
    ShowRunning(true);
    SetTimer(kStepTimer, 500);
}

void FlashDialog::Back() {
    KillTimer(kStepTimer);
    const int frame = m_movie.FrameNum();
    m_movie.SetFrameNum(frame > kFrameJump ? frame - kFrameJump : 0);
    m_slider.SetPos(m_movie.FrameNum());
    m_slider.SetRange(0, 1000, TRUE);
    m_movie.Play();
    m_bRunning = TRUE;
    ShowRunning(true);
    SetTimer(kStepTimer, 500);
}

// Timer 1's step: the end of the movie ends the run (the window stays); else the slider follows.
void FlashDialog::Step() {
    const int total = m_movie.TotalFrames();
    if (m_movie.FrameNum() >= total) {
        m_movie.Stop();
        m_bRunning = FALSE;
        ShowRunning(false);
        KillTimer(kStepTimer);
    } else {
        m_slider.SetPos(total > 0 ? static_cast<int>(static_cast<double>(m_movie.FrameNum()) / total * 1000) : 0);
    }
    Invalidate(FALSE);
}

void FlashDialog::OnTimer(uintptr_t id) {
    if (id == kStepTimer) {
        Step();
        return;
    }
    CMediaWindow::OnTimer(id);
}

// The drop: the control id, the page key and the cursor where it was let go.
void FlashDialog::RaiseDrop() {
    static_assert(sizeof(FlashDrop) == 16);
    m_drop = FlashDrop{m_nControlId, m_nPageKey, m_ptCursor.x, m_ptCursor.y};
    Util::Event::RaiseEvent(EVENT_FLOAT_WINDOW, DropCode(), reinterpret_cast<LPARAM>(&m_drop));
}

void FlashDialog::OnPageLeft() {
    RECT window{};
    GetWindowRect(&window);
    Notify(MEDIA_CB_HIDDEN, &window);
    Toggle();
}


void FlashDialog::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT client{};
    GetClientRect(&client);
    HBRUSH back = CreateSolidBrush(RGB(32, 36, 42));
    FillRect(dc, &client, back);
    DeleteObject(back);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(230, 230, 230));
    const std::wstring name = std::filesystem::path(m_strPath).filename().wstring();
    const std::wstring note = GetText(L"FlashCannotShow");
    const std::wstring frames = std::to_wstring(m_movie.FrameNum()) + L" / " + std::to_wstring(m_movie.TotalFrames());
    RECT line{client.left, client.bottom / 2 - 40, client.right, client.bottom / 2 - 16};
    for (const std::wstring* text : {&name, &note, &frames}) {
        DrawTextW(dc, text->c_str(), static_cast<int>(text->size()), &line, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        line.top += 26, line.bottom += 26;
    }
    EndPaint(m_hWnd, &ps);
}

}  // namespace widgetry
