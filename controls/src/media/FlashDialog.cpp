// FlashDialog and its stand-in movie control: Flash content cannot play here, so the control reads the
// movie's header and runs its frame counter at the movie's rate; the window shows the file's name and a
// localised note in place of the picture.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "artbank/TextRes.h"
#include "groundwork/Kernel.h"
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

void FlashDialog::OnInit() {
    m_bRunning = FALSE;
    m_movie.Load(m_strPath);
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
        Pause();
        KillTimer(kStepTimer);
    } else {
        m_bRunning = TRUE;
        Play();
        SetTimer(kStepTimer, 500);
    }
    Util::Event::RaiseEvent(EVENT_HOST_REQUEST, kHostControlsUsed, 0);
}

void FlashDialog::Forward() {
    KillTimer(kStepTimer);
    m_movie.SetFrameNum(std::min(m_movie.FrameNum() + kFrameJump, m_movie.TotalFrames()));
    m_movie.Play();
    m_bRunning = TRUE;
    SetTimer(kStepTimer, 500);
    Util::Event::RaiseEvent(EVENT_HOST_REQUEST, kHostControlsUsed, 0);
}

void FlashDialog::Back() {
    KillTimer(kStepTimer);
    const int frame = m_movie.FrameNum();
    m_movie.SetFrameNum(frame > kFrameJump ? frame - kFrameJump : 0);
    m_movie.Play();
    m_bRunning = TRUE;
    SetTimer(kStepTimer, 500);
    Util::Event::RaiseEvent(EVENT_HOST_REQUEST, kHostControlsUsed, 0);
}

void FlashDialog::OnTimer(uintptr_t id) {
    if (id == kStepTimer) {
        // The last frame ends the run: the movie stays where it is, its window stays open.
        if (m_movie.FrameNum() >= m_movie.TotalFrames()) {
            m_movie.Stop();
            m_bRunning = FALSE;
            KillTimer(kStepTimer);
        }
        Invalidate(FALSE);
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
