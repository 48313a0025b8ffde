// FlashDialog and its stand-in movie control: Flash content cannot play here, so the control reads the
// movie's header and runs its frame counter at the movie's rate; the window shows the file's name and a
// localised note in place of the picture.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "artbank/TextRes.h"
#include "groundwork/DrawUtil.h"
#include "groundwork/PathUtil.h"
#include "groundwork/Kernel.h"
#include "interfaces/HostMessages.h"
#include "interfaces/EventChannels.h"
#include "oscore/Clock.h"
#include "osui/Gdi.h"
#include "osui/GfxImage.h"
#include "osui/Input.h"
#include "osui/Window.h"
#include "widgetry/MediaControls.h"
#include "widgetry/Resources.h"
#include "oscore/WidePath.h"

namespace widgetry {

namespace {
constexpr uintptr_t kStepTimer = 1;  // 500 ms while running: the end of the movie
// Jump of Back and Forward, counted in frames, so its length in time depends on the movie: 300
// frames are 10 seconds at 30 frames a second and 25 seconds at 12.
constexpr int kFrameJump = 300;
constexpr uintptr_t kHostControlsUsed = 32;  // EVENT_HOST_REQUEST: the movie's own controls were used
}  // namespace

// --- the stand-in movie control -----------------------------------------------------------------------

bool CFlashMovie::Load(const std::wstring& path) {
    m_loaded = ReadSwfHeaderFile(path, m_header);
    // A failed read may have filled part of the header, so it is put back to its defaults before
    // FrameNum or TotalFrames can use it.
    if (!m_loaded) m_header = SwfHeader{};
    m_playing = false;
    m_baseFrame = 0;
    return m_loaded;
}

// Nothing advances the frame; it is worked out from the clock at each call. With base frame 100, a
// rate of 24 and 2500 ms since the start, 60 frames have run and the answer is 160, capped at the
// header's frame count. While halted, the answer is the stored base frame.
int CFlashMovie::FrameNum() const {
    if (!m_playing) return m_baseFrame;
    const double ran = static_cast<double>(os::TickCount() - m_startMs) / 1000.0 * m_header.frameRate;
    return std::min(m_header.frameCount, m_baseFrame + static_cast<int>(ran));
}

void CFlashMovie::SetFrameNum(int frame) {
    m_baseFrame = std::clamp(frame, 0, m_header.frameCount);
    // The clock restarts with the new base. Otherwise a running movie would add the time played
    // before the jump to the frame it jumped to.
    m_startMs = os::TickCount();
}

void CFlashMovie::Play() {
    // Returning while already playing matters: a fresh start time with the old base frame would
    // throw away the frames run so far. A movie that did not load never starts, so its frame stays
    // where it was set.
    if (!m_loaded || m_playing) return;
    m_startMs = os::TickCount();
    m_playing = true;
}

void CFlashMovie::Stop() {
    // The frame is read before the flag drops, because FrameNum returns the old base frame once
    // m_playing is false.
    m_baseFrame = FrameNum();
    m_playing = false;
}

// --- the movie's picture ------------------------------------------------------------------------------

// The stand-in control's window. As the movie control's window is subclassed: a press and a move are
// the dialog's (the picture drags it), a release tells the host its controls were used and is then the
// dialog's too, the right button opens nothing. It shows the file's name, a note that Flash cannot play
// here and the frame counter.
class CFlashPicture final : public CWnd {
public:
    explicit CFlashPicture(FlashDialog& dialog) : dialog_(dialog) {}

protected:
    void OnLButtonDown(UINT flags, POINT pt) override { dialog_.FromPicture(WM_LBUTTONDOWN, flags, pt); }
    void OnMouseMove(UINT flags, POINT pt) override { dialog_.FromPicture(WM_MOUSEMOVE, flags, pt); }
    void OnLButtonUp(UINT flags, POINT pt) override {
        Util::Event::RaiseEvent(EVENT_HOST_REQUEST, kHostControlsUsed, 0);
        dialog_.FromPicture(WM_LBUTTONUP, flags, pt);
    }
    void OnRButtonDown(UINT, POINT) override {}
    void OnRButtonUp(UINT, POINT) override {}
    void OnPaint() override {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(m_hWnd, &ps);
        RECT client{};
        GetClientRect(&client);
        HBRUSH back = CreateSolidBrush(RGB(32, 36, 42));
        FillRect(dc, &client, back);
        DeleteObject(back);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(230, 230, 230));
        const CFlashMovie& movie = dialog_.Movie();
        const std::wstring name = os::PathText(os::WidePath(dialog_.m_strPath).filename());
        const std::wstring note = GetText(L"FlashCannotShow");
        // The counter is taken at paint time, so it is as fresh as the last repaint; Step asks for
        // one every 500 ms during a run.
        const std::wstring frames = std::to_wstring(movie.FrameNum()) + L" / " + std::to_wstring(movie.TotalFrames());
        RECT line{client.left, client.bottom / 2 - 40, client.right, client.bottom / 2 - 16};
        for (const std::wstring* text : {&name, &note, &frames}) {
            DrawTextW(dc, text->c_str(), static_cast<int>(text->size()), &line, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
            line.top += 26, line.bottom += 26;
        }
        EndPaint(m_hWnd, &ps);
    }

private:
    // The dialog owns this picture through m_picture, so the reference is good for the picture's
    // whole life.
    FlashDialog& dialog_;
};

// --- the dialog ---------------------------------------------------------------------------------------

FlashDialog::FlashDialog() = default;

FlashDialog::~FlashDialog() {
    // The window goes first, while the members its handlers use still exist. The bitmaps follow,
    // since the buttons draw from the same handles until their windows are gone.
    if (m_hWnd) DestroyWindow();
    if (m_background) DeleteObject(m_background);
    for (const auto& [id, face] : m_faces) DeleteObject(face);
}

CWnd* FlashDialog::Picture() const { return m_picture.get(); }

// Passes a mouse message on as though the dialog had received it, with the point moved from the
// picture's client coordinates to the dialog's.
void FlashDialog::FromPicture(UINT msg, WPARAM flags, POINT pt) {
    if (!m_picture) return;
    ::MapWindowPoints(m_picture->m_hWnd, m_hWnd, &pt, 1);
    // Sent, not posted: the dialog's press handler has taken the capture by the time this returns,
    // and the capture test below depends on that.
    SendMessage(msg, flags, MAKELPARAM(pt.x, pt.y));
    // A drag begun on the picture stays the picture's, so its release comes back here as well.
    if (msg == WM_LBUTTONDOWN && ::GetCapture() == m_hWnd) ::SetCapture(m_picture->m_hWnd);
}

// The two size arguments are ignored; the picture is saved at the size it has on screen. A null or
// empty path means the capture file chosen in OnInit.
BOOL FlashDialog::SaveFrame(int32_t, int32_t, const wchar_t* path) {
    if (!m_picture || !m_picture->m_hWnd) return FALSE;
    const std::wstring target = path && *path ? std::wstring(path) : m_strCapture;
    const osui::Pixels shown = osui::GrabWindowPixels(m_picture->m_hWnd);
    if (shown.width <= 0 || shown.height <= 0) return FALSE;
    std::vector<uint32_t> opaque(shown.argb);
    // Sets the top byte of each pixel to full alpha and leaves the colour alone: 0x0020242A
    // becomes 0xFF20242A.
    for (uint32_t& pixel : opaque) pixel |= 0xFF000000u;
    // The stride is four bytes a pixel without padding, 2560 for a width of 640. The buffer is
    // declared before the bitmap and so outlives it, which matters if the bitmap refers to the
    // pixels in place.
    osui::gfx::Bitmap picture(shown.width, shown.height, shown.width * 4, osui::gfx::PixelFormat32bppRGB,
                              reinterpret_cast<BYTE*>(opaque.data()));
    osui::gfx::CLSID bmp{};
    std::error_code error;
    // The error_code form does not throw. The code is not looked at, because a folder that could
    // not be made shows up as a failed Save.
    std::filesystem::create_directories(os::WidePath(target).parent_path(), error);
    return GetEncoderClsid(L"image/bmp", &bmp) >= 0 && picture.Save(target.c_str(), &bmp) == osui::gfx::Ok;
}

void CFaceButton::DrawItem(DRAWITEMSTRUCT* dis) {
    BITMAP size{};
    // GetObjectW also supplies the bitmap's size, the source size of the stretch below. A button
    // without a face draws nothing.
    if (!dis || !m_hFace || !GetObjectW(m_hFace, sizeof size, &size)) return;
    HDC memory = CreateCompatibleDC(dis->hDC);
    HGDIOBJ old = SelectObject(memory, m_hFace);
    const RECT& r = dis->rcItem;
    StretchBlt(dis->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, size.bmWidth, size.bmHeight,
               SRCCOPY);
    // The face has to leave the memory DC before that DC is deleted: a bitmap can be selected into
    // only one DC at a time and cannot be deleted while selected.
    SelectObject(memory, old);
    DeleteDC(memory);
}

// 1004, 1005 and 1008 do the same work as the picture buttons 1012 to 1015, but OnCommand tells
// the host only about the buttons. 1006 is both a command and the id of m_stop.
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
    kMovie = 1002,           // the movie control's window
    // A bitmap resource number, not a control id, so sharing 1016 with the slider causes no clash.
    kBackgroundBitmap = 1016,
};

// Called by CreateUnder once the window exists, and again for each window made after a Stop, so
// the bitmaps loaded earlier are kept and reused.
void FlashDialog::OnInit() {
    m_strCapture = QuorvelUtil::FS::GetAppDataPath() + L"CaptureFlash.bmp";
    m_bRunning = FALSE;
    // The result is not checked: with an unreadable file the window still opens, and the movie
    // simply refuses to play.
    m_movie.Load(m_strPath);
    const int w = m_rcWnd.right - m_rcWnd.left, h = m_rcWnd.bottom - m_rcWnd.top;
    m_picture = std::make_unique<CFlashPicture>(*this);
    // The bottom 80 pixels are left for the slider and the buttons. A window lower than that gets
    // a picture of height 0, not a negative one.
    m_picture->CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, w, std::max(0, h - 80)}, this, kMovie);
    if (!m_background) m_background = LoadOwnBitmap(kBackgroundBitmap);
    // The picture buttons, each its bitmap's size.
    const struct {
        CFaceButton& button;
        const wchar_t* text;
        UINT id, bitmap;
        bool shown;
    } buttons[] = {{m_play, L"Play", kPlayButton, 1010, true},
                   {m_pause, L"暂停", kPauseButton, 1011, false},
                   {m_back, L"Back", kBackButton, 1013, true},
                   {m_forward, L"NEXT", kForwardButton, 1015, true}};
    for (const auto& b : buttons) {
        // The test is for the key, not the handle, so a face that failed to load is stored as null
        // and not tried again.
        if (!m_faces.count(b.id)) m_faces[b.id] = LoadOwnBitmap(b.bitmap);
        BITMAP size{};
        // Size for a button whose bitmap did not load; otherwise GetObjectW overwrites it.
        size.bmWidth = size.bmHeight = 50;
        if (m_faces[b.id]) GetObjectW(m_faces[b.id], sizeof size, &size);
        // The button only borrows the handle; m_faces keeps it and the destructor deletes it.
        b.button.m_hFace = m_faces[b.id];
        b.button.Create(b.text, BS_OWNERDRAW | (b.shown ? WS_VISIBLE : 0), RECT{0, 0, size.bmWidth, size.bmHeight},
                        this, b.id);
    }
    // Created without WS_VISIBLE, so it does not show.
    m_stop.Create(L"停止", BS_PUSHBUTTON, RECT{0, 0, 50, 50}, this, kStopCommand);
    m_slider.Create(WS_VISIBLE | TBS_HORZ, RECT{0, 0, 100, 10}, this, kSlider);
    // The slider counts thousandths of the movie, whatever its length; Step computes its position
    // on the same scale.
    m_slider.SetRange(0, 1000, TRUE);
    Layout(w, h, h - 80, h - 70, 70);
    // Above its siblings at its place, without taking the activation.
    CWnd::SetWindowPos(HWND_TOPMOST, m_rcWnd.left, m_rcWnd.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

// Centres the buttons. At a width of 430, Back spans 110 to 160, Play 190 to 240 and Forward 270
// to 320. Play and Pause share one place because ShowRunning shows one of them at a time.
void FlashDialog::Layout(int width, int, int sliderTop, int buttonTop, int jumpHeight) {
    m_slider.MoveWindow(0, sliderTop, width, 10, TRUE);
    m_play.MoveWindow(width / 2 - 25, buttonTop, 50, 50, TRUE);
    m_pause.MoveWindow(width / 2 - 25, buttonTop, 50, 50, TRUE);
    m_back.MoveWindow(width / 2 - 105, buttonTop, 50, jumpHeight, TRUE);
    m_forward.MoveWindow(width / 2 + 55, buttonTop, 50, jumpHeight, TRUE);
}

void FlashDialog::OnSize(UINT, int cx, int cy) {
    // CreateUnder sets this flag once the window is made and Stop clears it before destroying the
    // window, so sizes arriving outside that span are ignored.
    if (!m_bPlaying) return;
    RECT window{};
    GetWindowRect(&window);
    // The slider is placed from the outer height, frame included, the buttons from the client
    // height. With 400 outside and 384 inside, the slider covers 307 to 317, below the picture's
    // end at 304 and above the buttons at 324.
    Layout(cx, cy, (window.bottom - window.top) - 93, cy - 60, 50);
    if (m_picture && m_picture->m_hWnd) m_picture->MoveWindow(0, 0, cx, std::max(0, cy - 80), TRUE);
    m_rcWnd = window;
    Invalidate(FALSE);
    Notify(MEDIA_CB_PLACED, &m_rcWnd);
}

void FlashDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize = {430, 370};
    info->ptMaxTrackSize = {1000, 900};
}

// Swaps the two buttons and nothing else; callers keep m_bRunning, the movie and the timer in step
// with it.
void FlashDialog::ShowRunning(bool running) {
    m_play.ShowWindow(running ? SW_HIDE : SW_SHOW);
    m_pause.ShowWindow(running ? SW_SHOW : SW_HIDE);
}

BOOL FlashDialog::OnCommand(WPARAM wParam, LPARAM) {
    const UINT id = LOWORD(static_cast<uintptr_t>(wParam));
    switch (id) {
        case kToggle: Toggle(); return TRUE;
        case kStopCommand:
            // Stop destroys the window, so the handler returns at once without touching it again.
            Stop();
            return TRUE;
        case kForward: Forward(); return TRUE;
        case kBack: Back(); return TRUE;
        // The cases that break, and not return, go on to tell the host that the movie's own
        // controls were used.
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
    // A fraction of 0.5 in a movie of 2400 frames gives frame 1200.
    m_movie.SetFrameNum(static_cast<int>(m_movie.TotalFrames() * fraction));
    m_movie.Play();
    // Stepping at once moves the slider and repaints the counter without waiting for the first
    // tick.
    Step();
    ShowRunning(true);
    SetTimer(kStepTimer, 500);
    m_bRunning = TRUE;
    Util::Event::RaiseEvent(EVENT_HOST_REQUEST, kHostControlsUsed, 0);
}

LRESULT FlashDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The slider was let go at a tenth of its length.
    if (msg == WM_SLIDER_MOVING && wParam == kSlider) {
        // lParam is in tenths, so 7 means 0.7; dividing as double keeps the fraction. Values
        // outside 0 to 10 are swallowed without a seek.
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
    // The rewind restarts the clock too, so the Stop that follows stores the start of the movie as
    // its base.
    m_movie.SetFrameNum(0);  // the control's rewind, then its stop
    m_movie.Stop();
    // Cleared before DestroyWindow so that size messages and page events arriving during the
    // teardown are ignored.
    m_bPlaying = FALSE;
    m_bRunning = FALSE;
    if (m_hWnd) DestroyWindow();
}

// Touches the movie alone; Toggle also looks after the flag, the buttons and the timer.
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
        // The movie keeps the frame it reached, so the next Toggle resumes from there.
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
    // From frame 2250 of 2400 the jump lands on 2400, and the next Step then ends the run.
    m_movie.SetFrameNum(std::min(m_movie.FrameNum() + kFrameJump, m_movie.TotalFrames()));
    // Does nothing if the movie is already running; after a pause it is what makes the jump resume
    // play.
    m_movie.Play();
    m_bRunning = TRUE;
    ShowRunning(true);
    SetTimer(kStepTimer, 500);
}

void FlashDialog::Back() {
    KillTimer(kStepTimer);
    const int frame = m_movie.FrameNum();
    // From frame 450 this goes to 150; from 300 or less it goes to the start.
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
    // A movie with no frames counts as ended on its first step, since 0 >= 0.
    if (m_movie.FrameNum() >= total) {
        m_movie.Stop();
        m_bRunning = FALSE;
        ShowRunning(false);
        KillTimer(kStepTimer);
    } else {
        // Frame 600 of 2400 gives 250. The division is done in double because whole numbers would
        // give 0 until the end.
        m_slider.SetPos(total > 0 ? static_cast<int>(static_cast<double>(m_movie.FrameNum()) / total * 1000) : 0);
    }
    Invalidate(FALSE);
    // The picture is a child window that the dialog's painting leaves out, so it needs its own
    // repaint for the counter to change.
    if (m_picture && m_picture->m_hWnd) m_picture->Invalidate(FALSE);
}

void FlashDialog::OnTimer(uintptr_t id) {
    if (id == kStepTimer) {
        Step();
        return;
    }
    // The base class runs the listen and hide timers, so other ids must reach it.
    CMediaWindow::OnTimer(id);
}

// The drop: the control id, the page key and the cursor where it was let go.
void FlashDialog::RaiseDrop() {
    // The receiver gets a bare pointer in lParam, so the structure's size is part of the agreement
    // with it.
    static_assert(sizeof(FlashDrop) == 16);
    // Kept in a member, not a local, so the pointer stays good after this call returns.
    m_drop = FlashDrop{m_nControlId, m_nPageKey, m_ptCursor.x, m_ptCursor.y};
    Util::Event::RaiseEvent(EVENT_FLOAT_WINDOW, DropCode(), reinterpret_cast<LPARAM>(&m_drop));
}

void FlashDialog::OnPageLeft() {
    RECT window{};
    GetWindowRect(&window);
    // The rectangle is a local, so the sink may use the pointer only during the call.
    Notify(MEDIA_CB_HIDDEN, &window);
    Toggle();
}


// The background picture over the whole client area.
void FlashDialog::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT client{};
    GetClientRect(&client);
    BITMAP size{};
    if (m_background && GetObjectW(m_background, sizeof size, &size)) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, m_background);
        StretchBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    } else {
        // Without a bitmap, the area gets the same dark colour as the movie picture.
        HBRUSH back = CreateSolidBrush(RGB(32, 36, 42));
        FillRect(dc, &client, back);
        DeleteObject(back);
    }
    EndPaint(m_hWnd, &ps);
}

}  // namespace widgetry
