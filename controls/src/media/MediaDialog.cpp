// CMediaDialog: the floating video window. Its player control is the media player component's player
// ("mediabox", loaded by name once), playing the file in the window less its bottom 10 pixels.
#include <algorithm>
#include <filesystem>

#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "interfaces/EventChannels.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/ServiceIds.h"
#include "oscore/Library.h"
#include "widgetry/MediaControls.h"
#include "oscore/WidePath.h"

namespace widgetry {

namespace {

constexpr int kBottomMargin = 10;
constexpr uintptr_t kHideTimer = 1001;
constexpr UINT kPauseButton = 1001;
constexpr UINT kStopButton = 1002;

IMediaPlayer* MakeControl() {
    static HMODULE library = os::LoadLibraryByName(L"mediabox.dll");
    auto create = reinterpret_cast<CreateMediaPlayerFn>(library ? os::GetEntryByOrdinal(library, 1) : nullptr);
    return create ? create(L"CMediaPlayer") : nullptr;
}

}  // namespace

CMediaDialog::CMediaDialog() = default;

CMediaDialog::~CMediaDialog() {
    if (m_hWnd) DestroyWindow();
    CloseControl();
}

void CMediaDialog::CloseControl() {
    if (m_control) m_control->Release();
    m_control = nullptr;
}

void CMediaDialog::PlaceControl() {
    if (!m_control) return;
    RECT client{};
    GetClientRect(&client);
    m_control->SetWindowPos(0, 0, client.right, std::max(0, static_cast<int>(client.bottom) - kBottomMargin), 0);
}

void CMediaDialog::PlaceButtons(int clientHeight) {
    m_pause.MoveWindow(20, clientHeight - 50, 60, 30, TRUE);
    m_stop.MoveWindow(120, clientHeight - 50, 60, 30, TRUE);
}

void CMediaDialog::OnInit() {
    m_strCapture = QuorvelUtil::FS::GetAppDataPath() + L"CaptureVedio.bmp";
    RECT client{};
    GetClientRect(&client);
    m_pause.Create(L"Pause", BS_PUSHBUTTON, RECT{0, 0, 60, 30}, this, kPauseButton);
    m_stop.Create(L"Stop", BS_PUSHBUTTON, RECT{0, 0, 60, 30}, this, kStopButton);
    PlaceButtons(client.bottom);
    CloseControl();  // a window made again gets a new control
    m_control = MakeControl();
    const RECT area{0, 0, client.right, client.bottom - kBottomMargin};
    if (m_control && m_control->Open(m_strPath.c_str(), m_hWnd, &area)) {
        // The control starts by itself, unless the registry asked for a stopped start; either way it
        // reports its state.
        if (m_nFlag) {
            m_control->Stop();
        } else {
            m_control->Play();
        }
    }
    // Above its siblings at its place, without taking the activation.
    CWnd::SetWindowPos(HWND_TOPMOST, m_rcWnd.left, m_rcWnd.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

// The control's play-state event: the state (stopped, paused, playing) and where the clip was.
LRESULT CMediaDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_MEDIA_PLAY_STATE) {
        if (wParam >= 1 && wParam <= 3) {
            m_nPlayState = static_cast<int>(wParam);
            m_dPosition = static_cast<double>(lParam) / 1000.0;
        }
        return 0;
    }
    return CMediaWindow::WindowProc(msg, wParam, lParam);
}

HBITMAP CMediaDialog::GetFrameBitmap(int32_t cx, int32_t cy) {
    return m_control ? m_control->GetFrameBitmap(cx, cy) : nullptr;
}

BOOL CMediaDialog::SaveFrame(int32_t cx, int32_t cy, const wchar_t* path) {
    if (!m_control) return FALSE;
    const std::wstring target = path && *path ? std::wstring(path) : m_strCapture;
    std::error_code error;
    std::filesystem::create_directories(os::WidePath(target).parent_path(), error);
    return m_control->SaveFrame(cx, cy, target.c_str());
}

// The state and the position are what the control reports back (its play-state event).
void CMediaDialog::Stop() {
    if (m_control) m_control->Stop();
    m_bPlaying = FALSE;
}

void CMediaDialog::Pause() {
    if (m_control) m_control->Pause();
}

double CMediaDialog::GetDuration() {
    return m_control ? m_control->GetDuration() : 0.0;
}

void CMediaDialog::OnPageLeft() {
    Pause();
    RECT window{};
    GetWindowRect(&window);
    m_minTrack = m_maxTrack = SIZE{window.right - window.left, window.bottom - window.top};
    SetTimer(kHideTimer, 10);
}

// The drop: the control id and the cursor where it was let go.
void CMediaDialog::RaiseDrop() {
    static_assert(sizeof(VideoDrop) == 12);
    m_drop = VideoDrop{m_nControlId, m_ptCursor.x, m_ptCursor.y};
    Util::Event::RaiseEvent(EVENT_FLOAT_WINDOW, DropCode(), reinterpret_cast<LPARAM>(&m_drop));
}

void CMediaDialog::OnDragMove() {
    IKernelService* service = nullptr;
    Util::Kernel::GetService(SERVICE_KERNEL_CENTER, &service);
    if (service) static_cast<IKernelCenter*>(service)->Redraw(nullptr);
}

void CMediaDialog::RestoreTrackSizes() {
    m_minTrack = {380, 260};
    m_maxTrack = {1000, 800};
}

BOOL CMediaDialog::OnCommand(WPARAM wParam, LPARAM) {
    const UINT id = LOWORD(static_cast<uintptr_t>(wParam));
    // The play state is what the control then reports (its play-state event).
    if (id == kPauseButton) {
        if (m_nPlayState == 2 && m_control) m_control->Play();
        else if (m_nPlayState == 3 && m_control) m_control->Pause();
        return TRUE;
    }
    if (id == kStopButton) {
        if (m_control) m_control->Stop();
        return TRUE;
    }
    return FALSE;
}

void CMediaDialog::OnSize(UINT, int, int cy) {
    if (!m_bPlaying) return;
    PlaceControl();
    PlaceButtons(cy);
    GetWindowRect(&m_rcWnd);
    Notify(MEDIA_CB_PLACED, &m_rcWnd);
    Invalidate(FALSE);
}

void CMediaDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize = {m_minTrack.cx, m_minTrack.cy};
    info->ptMaxTrackSize = {m_maxTrack.cx, m_maxTrack.cy};
}

}  // namespace widgetry
