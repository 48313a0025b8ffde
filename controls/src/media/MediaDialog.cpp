// CMediaDialog: the floating video window. Its player control is the media player component's player
// ("mediabox", loaded by name once), playing the file in the window less its bottom 10 pixels.
#include <algorithm>

#include "groundwork/Kernel.h"
#include "interfaces/EventChannels.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/ServiceIds.h"
#include "oscore/Library.h"
#include "widgetry/MediaControls.h"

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
    RECT client{};
    GetClientRect(&client);
    m_pause.Create(L"Pause", BS_PUSHBUTTON, RECT{0, 0, 60, 30}, this, kPauseButton);
    m_stop.Create(L"Stop", BS_PUSHBUTTON, RECT{0, 0, 60, 30}, this, kStopButton);
    PlaceButtons(client.bottom);
    CloseControl();  // a window made again gets a new control
    m_control = MakeControl();
    const RECT area{0, 0, client.right, client.bottom - kBottomMargin};
    if (m_control && m_control->Open(m_strPath.c_str(), m_hWnd, &area)) {
        // The control starts by itself, unless the registry asked for a stopped start.
        if (m_nFlag) {
            m_control->Stop();
            m_nPlayState = 1;
        } else {
            m_control->Play();
            m_nPlayState = 3;
        }
    }
}

void CMediaDialog::Stop() {
    if (m_control) m_control->Stop();
    m_nPlayState = 1;
    m_bPlaying = FALSE;
    m_dPosition = 0;
}

void CMediaDialog::Pause() {
    if (m_control) m_control->Pause();
    m_nPlayState = 2;
}

double CMediaDialog::GetDuration() {
    return m_control ? m_dPosition : 0.0;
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
    if (id == kPauseButton) {
        if (m_nPlayState == 2 && m_control) m_control->Play(), m_nPlayState = 3;
        else if (m_nPlayState == 3 && m_control) m_control->Pause(), m_nPlayState = 2;
        return TRUE;
    }
    if (id == kStopButton) {
        if (m_control) m_control->Stop();
        m_nPlayState = 1;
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
