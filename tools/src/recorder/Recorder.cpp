// The screen recorder: its graph over os/media and its bar.
#include "gadgetry/Recorder.h"

#include <algorithm>

#include "artbank/TextRes.h"
#include "gadgetry/ToolWindow.h"
#include "interfaces/HostMessages.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Dialogs.h"
#include "osui/Graphics.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "osui/Screens.h"
#include "widgetry/MsgBox.h"
#include "groundwork/PathUtil.h"

namespace gadgetry {
namespace {

enum : unsigned { kHighlightPicture = 1140, kIndicatorPicture = 1141, kMarkPicture = 1144, kListPicture = 1142, kBarPicture = 1146 };
constexpr SIZE kIndicator{31, 28};
constexpr SIZE kPlainBar{173, 90};
// The top byte is alpha, so names are drawn partly see-through; Present relies on this to
// emphasise the selected one.
constexpr uint32_t kNameColour = 0x96C8C8C8, kMarkedColour = 0x96373737;
constexpr const wchar_t* kBarClass = L"QvRecorderBar";

// Not owned. While it is set, the object has to outlive its use, since Devices returns a reference
// to it.
const CaptureDevices* g_testDevices = nullptr;

CaptureDevices SystemDevices() {
    CaptureDevices d;
    d.desktop = [] { return osmedia::OpenDesktopSource("", osmedia::ScreenRecording::kFps); };
    d.inputs = [] { return osmedia::ListAudioInputs(); };
    d.openAudio = [](const osmedia::AudioInput& in) { return osmedia::OpenAudioInput(in); };
    return d;
}

// The system set is built once, on the first call, but the test pointer is checked on each call,
// so a swap takes effect at the next use.
const CaptureDevices& Devices() {
    static const CaptureDevices system = SystemDevices();
    return g_testDevices ? *g_testDevices : system;
}

// Right and bottom edges are excluded, so rectangles that share an edge never both claim a point.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// done is set only on success, so a failed registration is tried again on the next Create.
void RegisterBarClass() {
    static bool done = false;
    if (done) return;
    // Without CS_DBLCLKS the window would receive no double-click messages, and double-clicking
    // the indicator could not pause.
    WNDCLASSW wc{CS_DBLCLKS, DefWindowProc, nullptr, 0, kBarClass};
    done = RegisterClassW(&wc) != FALSE;
}

}  // namespace

void SetCaptureDevicesForTests(const CaptureDevices* devices) { g_testDevices = devices; }

CScreenRecordDlg*& RecorderWindow() {
    static CScreenRecordDlg* window = nullptr;
    return window;
}

// ---- the graph ----

void CaptureGraph::Create() {
    inputs_ = Devices().inputs ? Devices().inputs() : std::vector<osmedia::AudioInput>{};
    names_.clear();
    for (const auto& in : inputs_) names_.push_back(os::FromUtf8(in.name));
    // names_ is one longer than inputs_. With two inputs, index 2 is the NoDevice entry and has no
    // input behind it.
    names_.push_back(GetText(L"NoDevice"));
    // The desktop source is opened once to learn that it is there, and again for each recording.
    desktopAvailable_ = Devices().desktop && Devices().desktop() != nullptr;
}

// An index outside the device range sets audio_ to -1, which Build takes as a recording without
// sound. The return value 0 therefore does not stop Start from going on.
int CaptureGraph::SelectAudio(int index) {
    if (index < 0 || index >= DeviceCount()) {
        audio_ = -1;
        return 0;
    }
    audio_ = index;
    return 1;
}

std::wstring CaptureGraph::DeviceName(int index) const {
    return index >= 0 && index < NameCount() ? names_[size_t(index)] : L"";
}

// Drops the former recording first, then opens fresh sources. A chosen audio input that cannot be
// opened fails the whole build; it does not fall back to silence. On any failure recording_ is
// left empty, so a later Resume, Pause or Stop has nothing to act on.
int CaptureGraph::Build(const std::wstring& file) {
    recording_.reset();
    std::unique_ptr<osmedia::VideoSource> desktop = Devices().desktop ? Devices().desktop() : nullptr;
    if (!desktop) return 0;
    std::unique_ptr<osmedia::AudioSource> sound;
    if (audio_ >= 0) {
        sound = Devices().openAudio ? Devices().openAudio(inputs_[size_t(audio_)]) : nullptr;
        if (!sound) return 0;
    }
    recording_ = std::make_unique<osmedia::ScreenRecording>(std::move(desktop), std::move(sound), Devices().threaded);
    if (recording_->Start(os::ToUtf8(file))) return 1;
    recording_.reset();
    return 0;
}

// A file name begins a new recording, while an empty one resumes the paused recording. The
// selected device is read only for a new recording, so a change in between applies to the next
// one.
int CaptureGraph::Start(const std::wstring& file) {
    if (!file.empty()) {
        SelectAudio(selected);
        return Build(file);
    }
    return recording_ && recording_->Resume() ? 1 : 0;
}

// Does nothing without a recording. The stopped object is kept until the next Build replaces it.
void CaptureGraph::Stop() {
    if (recording_) recording_->Stop();
}

void CaptureGraph::Pause() {
    if (recording_) recording_->Pause();
}

// ---- the bar ----

CScreenRecordDlg::CScreenRecordDlg() = default;

CScreenRecordDlg::~CScreenRecordDlg() {
    if (m_hWnd) DestroyWindow();
    // Also covers a bar whose window was never created, for which no OnDestroy runs.
    graph_.Stop();
}

// The bar picture decides the window size; kPlainBar stands in when the picture cannot be loaded.
// The cast is needed because pictures_.Get is called from a const method.
SIZE CScreenRecordDlg::FullSize() const {
    auto* self = const_cast<CScreenRecordDlg*>(this);
    if (osui::gfx::Image* bar = self->pictures_.Get(kBarPicture))
        return SIZE{LONG(bar->GetWidth()), LONG(bar->GetHeight())};
    return kPlainBar;
}

bool CScreenRecordDlg::Create() {
    RegisterBarClass();
    const SIZE size = FullSize();
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
    // WS_EX_LAYERED is what lets Present supply the window's content with per-pixel alpha.
    if (!CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kBarClass, L"", WS_POPUP,
                  RECT{0, y, size.cx, y + size.cy}, nullptr, 0))
        return false;
    // Fills the device names, so it has to come before ShowFullBar, which measures and draws them.
    graph_.Create();
    ShowFullBar();
    ShowWindow(SW_SHOWNA);
    return true;
}

// Stacks one rectangle per name from (49, 31), with 10 pixels between rows. Sizes are rounded up:
// a text height of 18.4 gives 19, so rows start at 31, 60 and 89. Click and Hover test against
// these rectangles, and the font has to match the large one in Present.
void CScreenRecordDlg::MeasureList() {
    entries_.clear();
    // The one-pixel bitmap only supplies a Graphics for measuring; nothing is drawn on it.
    osui::gfx::Bitmap probe(1, 1, osui::gfx::PixelFormat32bppPARGB);
    osui::gfx::Graphics g(&probe);
    osui::gfx::Font font(L"Arial", 16, osui::gfx::FontStyleRegular, osui::gfx::UnitPixel);
    int y = 31, widest = 0;
    for (int i = 0; i < graph_.NameCount(); ++i) {
        const std::wstring name = graph_.DeviceName(i);
        osui::gfx::RectF box;
        g.MeasureString(name.c_str(), int(name.size()), &font, osui::gfx::PointF(0, 0), nullptr, &box);
        const int w = int(box.Width) + 1, h = int(box.Height) + 1;
        entries_.push_back(RECT{49, y, 49 + w, y + h});
        widest = std::max(widest, w);
        y += h + 10;
    }
    listBounds_ = RECT{49, 31, 49 + widest, y};
}

// Draws the bar (or the indicator, or the open list) and pushes it with per-pixel alpha.
void CScreenRecordDlg::Present(bool blink) {
    RECT client;
    GetClientRect(&client);
    osui::Pixels canvas;
    // At least one pixel each way, so the bitmap is never created with a zero size.
    canvas.width = std::max<LONG>(1, client.right);
    canvas.height = std::max<LONG>(1, client.bottom);
    canvas.argb.assign(size_t(canvas.width) * canvas.height, 0);
    {
        // The bitmap draws straight into canvas.argb, which starts out fully transparent. The
        // enclosing block destroys bitmap and Graphics before the pixels are handed to the layered
        // window.
        osui::gfx::Bitmap bitmap(canvas.width, canvas.height, canvas.width * 4, osui::gfx::PixelFormat32bppPARGB,
                                 reinterpret_cast<BYTE*>(canvas.argb.data()));
        osui::gfx::Graphics g(&bitmap);
        // A width or height of 0 means the picture's own size, or 10 pixels for the plain
        // substitute. A fallback colour of 0 means that nothing is drawn if the picture is
        // missing, as for the highlight.
        const auto picture = [&](unsigned id, int x, int y, int w, int h, uint32_t fallback) {
            if (osui::gfx::Image* image = pictures_.Get(id))
                g.DrawImage(image, x, y, w ? w : int(image->GetWidth()), h ? h : int(image->GetHeight()));
            else if (fallback) {
                osui::gfx::SolidBrush plain{osui::gfx::Color(fallback)};
                g.FillRectangle(&plain, x, y, w ? w : 10, h ? h : 10);
            }
        };
        osui::gfx::Font small(L"Arial", 15, osui::gfx::FontStyleRegular, osui::gfx::UnitPixel);
        osui::gfx::Font large(L"Arial", 16, osui::gfx::FontStyleRegular, osui::gfx::UnitPixel);
        // 3 stands for the indicator shown while recording; ShowFullBar sets 1.
        if (barSize_ == 3) {
            picture(kIndicatorPicture, 0, 0, kIndicator.cx, kIndicator.cy, 0xE0303840);
            // Places the 10-pixel mark at (9, 9) within the 31 x 28 indicator.
            if (blink) picture(kMarkPicture, (kIndicator.cx - 10) / 2 - 1, (kIndicator.cy - 10) / 2, 0, 0, 0xFFD03030);
        } else {
            const SIZE full = FullSize();
            picture(kBarPicture, 0, 0, full.cx, full.cy, 0xE0303840);
            for (const RECT& b : {kRecordButton, kStopButton, kCloseButton}) {
                osui::gfx::SolidBrush face{osui::gfx::Color(0xFF5B6370)};
                if (!pictures_.Get(kBarPicture)) g.FillEllipse(&face, int(b.left), int(b.top), 29, 29);
            }
            const std::wstring name = graph_.DeviceName(graph_.selected);
            osui::gfx::SolidBrush text{osui::gfx::Color(kNameColour)};
            g.DrawString(name.c_str(), int(name.size()), &small, osui::gfx::RectF(49, 14, 94, 20), nullptr, &text);
            if (state_ == RECORDER_PAUSED) picture(kMarkPicture, 20, 16, 0, 0, 0xFFD03030);
            if (listOpen_) {
                picture(kListPicture, int(listBounds_.left), int(listBounds_.top), int(listBounds_.right - listBounds_.left),
                        int(listBounds_.bottom - listBounds_.top), 0xF0202428);
                for (int i = 0; i < int(entries_.size()); ++i) {
                    const std::wstring entry = graph_.DeviceName(i);
                    osui::gfx::SolidBrush ink{osui::gfx::Color(i == marked_ ? kMarkedColour : kNameColour)};
                    const RECT& r = entries_[size_t(i)];
                    const osui::gfx::PointF at(float(r.left), float(r.top));
                    g.DrawString(entry.c_str(), int(entry.size()), &large, at, &ink);
                    // A second pass strengthens the selected name: alpha 150 of 255 covers about
                    // 59 percent once and about 83 percent twice.
                    if (i == graph_.selected) g.DrawString(entry.c_str(), int(entry.size()), &large, at, &ink);
                }
            }
            if (hover_ >= 1 && hover_ <= 3) {
                const RECT& b = hover_ == 1 ? kRecordButton : hover_ == 2 ? kStopButton : kCloseButton;
                // Six pixels of margin on each side of a 29-pixel button give a 41-pixel
                // highlight.
                picture(kHighlightPicture, int(b.left) - 6, int(b.top) - 6, 29 + 12, 29 + 12, 0);
            }
        }
    }
    const SIZE size{canvas.width, canvas.height};
    osui::UpdateLayeredWindowPixels(m_hWnd, nullptr, &size, canvas, POINT{0, 0}, 0, 255, ULW_ALPHA);
}

void CScreenRecordDlg::ShowFullBar() {
    barSize_ = 1;
    listOpen_ = false;
    const SIZE full = FullSize();
    // Resizing comes before Present, which takes its canvas size from the client rectangle.
    SetWindowPos(HWND_TOPMOST, 0, 0, full.cx, full.cy, SWP_NOMOVE | SWP_NOACTIVATE);
    MeasureList();
    Present();
}

// Moves to the left screen edge but keeps the current height on the screen. The blink starts in
// its off phase, and OnTimer flips it every 500 ms.
void CScreenRecordDlg::ShrinkToIndicator() {
    barSize_ = 3;
    listOpen_ = false;
    RECT r;
    GetWindowRect(&r);
    SetWindowPos(HWND_TOPMOST, 0, r.top, kIndicator.cx, kIndicator.cy, SWP_NOACTIVATE);
    blinkOn_ = false;
    Present();
    SetTimer(kBlinkTimer, 500);
}

void CScreenRecordDlg::OpenList() {
    listOpen_ = true;
    marked_ = -1;
    MeasureList();
    const SIZE full = FullSize();
    // The window has to grow to hold the list, but never below the bar's own size. A list ending
    // at x = 249 needs a width of 298, if the bar is narrower than that.
    SetWindowPos(HWND_TOPMOST, 0, 0, std::max<LONG>(full.cx, listBounds_.right + 49),
                 std::max<LONG>(full.cy, listBounds_.bottom + 31), SWP_NOMOVE | SWP_NOACTIVATE);
    Present();
}

void CScreenRecordDlg::Record() {
    if (state_ == RECORDER_PAUSED) {
        // A failed resume leaves the state paused and the full bar in place, so it can be tried
        // again.
        if (graph_.Start(L"")) {
            ShrinkToIndicator();
            state_ = RECORDER_RECORDING;
        }
        return;
    }
    osui::FileDialogRequest request;
    request.save = true;
    request.title = GetText(L"SAVEAVIDLG");
    request.fileName = L"*.wmv";
    request.filter = L"Video Files(*.wmv)|*.wmv||";
    request.defaultExtension = L"wmv";
    const std::optional<std::wstring> path = osui::ShowFileDialog(osui::GetHostWindow(), request);
    // Cancelling the dialog leaves the bar and its state untouched.
    if (!path) return;
    if (!graph_.HasDesktop()) {
        MessageBoxW(m_hWnd, L"抱歉，屏幕录制的视频设备出错了！", L"错误", MB_OK);
        return;
    }
    // The bar shrinks before the graph starts, so the failure path below has to stop the blink
    // timer and restore the full bar.
    ShrinkToIndicator();
    if (graph_.Start(*path)) {
        state_ = RECORDER_RECORDING;
        return;
    }
    // A recording that does not start brings the full bar back with the reason.
    KillTimer(kBlinkTimer);
    ShowFullBar();
    const std::string reason = graph_.Recording() ? graph_.Recording()->Error() : "the recording did not start";
    QvMessageBox(os::FromUtf8(reason).c_str(), QuorvelUtil::FS::GetAppName().c_str(), MB_OK | MB_ICONERROR);
}

void CScreenRecordDlg::StopRecording() {
    // Set before ShowFullBar, whose Present would otherwise still draw the paused mark.
    state_ = RECORDER_STOPPED;
    graph_.Stop();
    ShowFullBar();
}

// The window does not close itself: when stopped it posts a request to the host, and otherwise it
// only tells the user to stop first.
void CScreenRecordDlg::Close() {
    if (state_ == RECORDER_STOPPED) {
        PostToHost(WM_HOST_COMMAND, HOST_CMD_CLOSE_RECORDER, 0);
        return;
    }
    QvMessageBox(GetText(L"StopPrompt").c_str(), GetText(L"Tip").c_str(), MB_OK | MB_ICONEXCLAMATION);
}

void CScreenRecordDlg::OnLButtonDown(UINT, POINT p) {
    pressed_ = true;
    dragged_ = false;
    pressAt_ = p;
    // Capture keeps move messages coming when the pointer gets ahead of the bar during a drag.
    SetCapture();
}

void CScreenRecordDlg::OnMouseMove(UINT, POINT p) {
    POINT screen = p;
    ClientToScreen(&screen);
    RaiseToolMoved(screen);
    // Client coordinates move with the window. Pressed at x = 20 and moved to 23, the window
    // shifts by 3 and the pointer is at 20 again, so each message adds only the new step. A single
    // pixel of movement already turns the click into a drag.
    if (pressed_ && (p.x != pressAt_.x || p.y != pressAt_.y)) {
        RECT r;
        GetWindowRect(&r);
        SetWindowPos(nullptr, r.left + p.x - pressAt_.x, r.top + p.y - pressAt_.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        dragged_ = true;
        return;
    }
    Hover(p);
}

void CScreenRecordDlg::OnLButtonUp(UINT, POINT p) {
    ReleaseCapture();
    const bool click = pressed_ && !dragged_;
    pressed_ = false;
    if (click) Click(p);
    RaiseToolReleased(TOOL_RELEASED_RECORDER, p);
}

void CScreenRecordDlg::Click(POINT p) {
    if (listOpen_) {
        for (int i = 0; i < int(entries_.size()); ++i)
            if (Inside(entries_[size_t(i)], p)) graph_.selected = i;
        // A click in a gap between entries closes the list and keeps the selection, while one
        // outside both areas is ignored.
        if (Inside(kDeviceBox, p) || Inside(listBounds_, p)) ShowFullBar();
        return;
    }
    if (barSize_ == 3) return;
    // Posting delays the command until this mouse message is finished, so the file dialog does not
    // open before OnLButtonUp has raised its release event.
    if (Inside(kRecordButton, p) && state_ != RECORDER_RECORDING)
        PostMessage(WM_COMMAND, ID_RECORD, 0);
    else if (Inside(kStopButton, p) && state_ != RECORDER_STOPPED)
        StopRecording();
    else if (Inside(kCloseButton, p))
        PostMessage(WM_COMMAND, ID_RECORD_CLOSE, 0);
    else if (Inside(kDeviceBox, p) && state_ == RECORDER_STOPPED)
        OpenList();
}

// Pauses only from the indicator. The button-up that follows a double click finds pressed_ already
// false, so it cannot press a button on the bar that has just reappeared.
void CScreenRecordDlg::OnLButtonDblClk(UINT, POINT) {
    if (barSize_ != 3) return;
    state_ = RECORDER_PAUSED;
    graph_.Pause();
    KillTimer(kBlinkTimer);
    ShowFullBar();
}

void CScreenRecordDlg::OnTimer(uintptr_t id) {
    if (id != kBlinkTimer) return CWnd::OnTimer(id);
    blinkOn_ = !blinkOn_;
    Present(blinkOn_);
}

// Codes 1 to 3 are the record, stop and close buttons, 4 is the open list and 5 is none of these.
// Present runs only when the code or the marked entry changes, not on every mouse move.
void CScreenRecordDlg::Hover(POINT p) {
    int hover = 5;
    HCURSOR cursor = LoadCursorW(nullptr, IDC_ARROW);
    if (listOpen_) {
        hover = 4;
        if (Inside(listBounds_, p) || Inside(kDeviceBox, p)) cursor = LoadCursorW(nullptr, IDC_HAND);
        int entry = -1;
        for (int i = 0; i < int(entries_.size()); ++i)
            if (Inside(entries_[size_t(i)], p)) entry = i;
        if (entry != marked_) {
            marked_ = entry;
            Present();
        }
    } else if (barSize_ == 3) {
        cursor = LoadCursorW(nullptr, IDC_HAND);
    } else {
        if (Inside(kRecordButton, p) && state_ != RECORDER_RECORDING) hover = 1;
        if (Inside(kStopButton, p) && state_ != RECORDER_STOPPED) hover = 2;
        // Close is highlighted only when stopped, although Click also accepts it in other states
        // and then leads to the prompt.
        if (Inside(kCloseButton, p) && state_ == RECORDER_STOPPED) hover = 3;
        if (hover != 5 || (Inside(kDeviceBox, p) && state_ == RECORDER_STOPPED)) cursor = LoadCursorW(nullptr, IDC_HAND);
    }
    ::SetCursor(cursor);
    if (hover != hover_ && !listOpen_) {
        hover_ = hover;
        Present();
    }
}

void CScreenRecordDlg::OnDestroy() {
    KillTimer(kBlinkTimer);
    // Ends the recording along with the window; the destructor may call Stop again afterwards.
    graph_.Stop();
    CWnd::OnDestroy();
}

BOOL CScreenRecordDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case ID_RECORD: Record(); return TRUE;
        case ID_RECORD_STOP: StopRecording(); return TRUE;
        // Shares the double-click path, so the command has no effect unless the indicator is
        // showing.
        case ID_RECORD_PAUSE: OnLButtonDblClk(0, POINT{0, 0}); return TRUE;
        case ID_RECORD_CLOSE: Close(); return TRUE;
        default: return CWnd::OnCommand(wParam, lParam);
    }
}

LRESULT CScreenRecordDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Swallowed so that default handling does not replace the cursor chosen in Hover.
    if (msg == WM_SETCURSOR) return TRUE;
    return CWnd::WindowProc(msg, wParam, lParam);
}

}  // namespace gadgetry
