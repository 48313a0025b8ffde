// The clock's three display styles: layout, drawing and the timing of the count-down and stopwatch.
#include <ctime>

#include "artbank/TextRes.h"
#include "gadgetry/Clock.h"
#include "oscore/Clock.h"
#include "osui/Graphics.h"
#include "osui/WindowExtras.h"

namespace gadgetry {
namespace {

constexpr char kDateFormat[] = "%Y-%m-%d";  // the library's date string
constexpr uint32_t kHourMs = 3600000, kMinuteMs = 60000, kSecondMs = 1000;

// The low 32 bits of the millisecond clock, which wrap after about 49.7 days; Advance allows for
// that.
uint32_t Now() {
    return uint32_t(os::CurrentClock().NowMs());
}

// The caller deletes the font. MeasureText and DrawTextIn both use it, so that texts are measured
// in the face and weight they are drawn in.
HFONT BoldFont(int height, const std::wstring& face) {
    return CreateFontW(height, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face.c_str());
}

std::wstring TwoDigits(int v) {
    return (v <= 9 ? L"0" : L"") + std::to_wstring(v);
}

// The local time in the C formatting rules, empty on failure.
std::wstring LocalTime(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[128];
    const size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    return std::wstring(buffer, buffer + n);
}

}  // namespace

// ---- base ----

void CClockStyle::Attach(CWnd* window, COptions* options) {
    window_ = window;
    options_ = options;
}

// Besides returning the size, cuts the window to a rounded region of the scaled size; the system
// owns that region afterwards. The returned size is unscaled, so ResizeWindow scales it itself.
SIZE CClockStyle::GetSize() {
    if (window_ && window_->m_hWnd)
        SetWindowRgn(window_->m_hWnd, CreateRoundRectRgn(0, 0, Scaled(width_), Scaled(height_), 2, 2), TRUE);
    return SIZE{width_, height_};
}

void CClockStyle::ResizeWindow(int) {
    if (!window_ || !window_->m_hWnd) return;
    const SIZE size = GetSize();
    window_->SetWindowPos(nullptr, 0, 0, Scaled(size.cx), Scaled(size.cy), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CClockStyle::Relayout(int keepTopLeft) {
    CalcLayout();
    ResizeWindow(keepTopLeft);
}

// Measures at scale 1, as the layout rectangles are scaled when used. Without a window or DC the
// result is 0 x 0, which leaves just the margins.
SIZE CClockStyle::MeasureText(int height, const std::wstring& face, const std::wstring& text) {
    if (!window_ || !window_->m_hWnd) return SIZE{0, 0};
    HDC dc = GetDC(window_->m_hWnd);
    if (!dc) return SIZE{0, 0};
    HFONT font = BoldFont(height, face);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(window_->m_hWnd, dc);
    return size;
}

void CClockStyle::CalcLayout() {
    if (!options_) return;
    // A fixed sample keeps the window from changing size as the digits change. The added 10 makes
    // up for the 5 pixels DrawTextIn takes off at both sides: a text 120 wide gives a face 130
    // wide.
    const SIZE extent = MeasureText(options_->digital.height, options_->digital.face, L"00:00:00");
    time_ = RECT{0, 0, extent.cx + 10, extent.cy + 5};
    width_ = extent.cx + 10;
    height_ = extent.cy + 5;
}

void CClockStyle::DrawTextIn(HDC dc, int height, const std::wstring& face, COLORREF colour, const std::wstring& text,
                             RECT* rect, UINT format) {
    // A height of 0 is refused because CreateFontW would take it as its default size.
    if (!dc || text.empty() || face.empty() || !rect || height <= 0) return;
    RECT r{rect->left + 5, rect->top + 2, rect->right - 5, rect->bottom};
    HFONT font = BoldFont(height, face);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextW(dc, text.c_str(), int(text.size()), &r, format ? format : DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    SelectObject(dc, old);
    DeleteObject(font);
}

void CClockStyle::ClearBackground(HDC dc) {
    RECT r{0, 0, Scaled(width_), Scaled(height_)};
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(dc, &r, black);
    DeleteObject(black);
}

// Expects the skin in memory already. Text goes onto the memory surface first and reaches the
// target in one copy, so that no half-drawn face shows.
void CClockStyle::Paint(HDC target, HDC memory) {
    DrawContent(memory);
    BitBlt(target, 0, 0, Scaled(width_), Scaled(height_), memory, 0, 0, SRCCOPY);
}

void CClockStyle::ShowButton(UINT id, bool show) const {
    if (!window_ || !window_->m_hWnd) return;
    if (CWnd* button = window_->GetDlgItem(int(id))) button->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CClockStyle::PlaceButton(UINT id, int x, int y, int size) const {
    if (!window_ || !window_->m_hWnd) return;
    if (CWnd* button = window_->GetDlgItem(int(id))) button->MoveWindow(x, y, size, size, FALSE);
}

// ---- system clock ----

void CSystemClockStyle::CalcLayout() {
    CClockStyle::CalcLayout();
    if (!options_) return;
    const SIZE dataExtent = MeasureText(options_->data.height, options_->data.face, L"0000-00-00");
    const SIZE weekExtent = MeasureText(options_->week.height, options_->week.face, L"0000-00-00");
    const int t = time_.bottom;
    const int bottom = t + dataExtent.cy + weekExtent.cy + 10;
    date_ = RECT{10, t, dataExtent.cx + 30, t + dataExtent.cy + 3};
    weekday_ = RECT{10, t + dataExtent.cy, dataExtent.cx + 30, bottom};
    width_ = std::max<int>(width_, date_.right);
    height_ = std::max(height_, bottom);
    const int r = date_.right;
    // A 32 x 32 button with 10 free at both sides. With date_.right at 130 it spans 140 to 172 and
    // needs a width of 182; on a clock 240 wide, dx is 58 and it moves to 198 to 230, against the
    // right margin.
    RECT button{r + 10, t + 5, r + 42, t + 37};
    if (width_ < r + 52) {
        width_ = time_.right = r + 52;
    } else {
        const int dx = width_ - 10 - button.right;
        button.left += dx;
        button.right += dx;
    }
    if (height_ < t + 42) {
        height_ = t + 42;
    } else {
        const int dy = height_ - 5 - button.bottom;
        button.top += dy;
        button.bottom += dy;
    }
    RECT s = Scaled(button);
    s = RECT{s.left - 2, s.top - 2, s.right - 2, s.bottom - 2};
    if (window_ && window_->m_hWnd)
        if (CWnd* more = window_->GetDlgItem(ID_CLOCK_MORE))
            more->MoveWindow(s.left, s.top - 3, s.right - s.left, s.bottom - s.top, FALSE);
}

void CSystemClockStyle::DrawContent(HDC memory) {
    if (!options_) return;
    RECT time = Scaled(time_), date = Scaled(date_);
    DrawTextIn(memory, Scaled(options_->digital.height), options_->digital.face, options_->digital.colour,
               LocalTime("%H:%M:%S"), &time, 0);
    DrawTextIn(memory, Scaled(options_->data.height) - 2, options_->data.face, options_->data.colour,
               LocalTime(kDateFormat), &date, DT_SINGLELINE | DT_VCENTER);
    const std::wstring weekday = GetText(LocalTime("%A").c_str());
    using namespace osui::gfx;
    Graphics g(memory);
    Font font(options_->week.face.c_str(), float(options_->week.height) * scale_, FontStyleRegular, UnitPixel);
    // In the weekday colour of the settings (orange by default): a near-black weekday would not show on
    // the clock's dark face.
    const COLORREF colour = options_->week.colour;
    SolidBrush brush(Color::FromArgb(255, GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    const RECT w = Scaled(weekday_);
    const RectF layout(float(w.left), float(w.top), float(w.right - w.left), float(w.bottom - w.top));
    StringFormat format;
    format.SetAlignment(StringAlignmentNear);
    g.DrawString(weekday.c_str(), int(weekday.size()), &font, layout, &format, &brush);
}

// ---- count-down and stopwatch ----

void CTimingClockStyle::Start() {
    if (state_ == CLOCK_RUNNING) return;
    // From stopped the time is set back first; from paused it goes on where it stood. The tick is
    // taken afresh, so the pause itself is not counted.
    if (state_ == CLOCK_STOPPED) Reset();
    state_ = CLOCK_RUNNING;
    lastTick_ = Now();
    ShowButton(ID_CLOCK_START, false);
    ShowButton(ID_CLOCK_PAUSE, true);
}

// The buttons belong to the window and are shared by the styles, so the one leaving hides those
// that the system clock does not use.
void CTimingClockStyle::Deactivate() {
    Reset();
    ShowButton(ID_CLOCK_START, false);
    ShowButton(ID_CLOCK_PAUSE, false);
    ShowButton(ID_CLOCK_RESET, false);
}

void CTimingClockStyle::ShowStartOnly() {
    ShowButton(ID_CLOCK_START, true);
    ShowButton(ID_CLOCK_RESET, true);
    ShowButton(ID_CLOCK_PAUSE, false);
}

void CTimingClockStyle::CalcLayout() {
    CClockStyle::CalcLayout();
    const int t = time_.bottom;
    // Start and Pause share one place, as one replaces the other. The buttons are 32 wide with
    // gaps of 12, so the last ends at 130 and the width is at least 142.
    PlaceButton(ID_CLOCK_START, Scaled(10), Scaled(t), Scaled(32));
    PlaceButton(ID_CLOCK_PAUSE, Scaled(10), Scaled(t), Scaled(32));
    PlaceButton(ID_CLOCK_RESET, Scaled(54), Scaled(t), Scaled(32));
    PlaceButton(ID_CLOCK_MORE, Scaled(98), Scaled(t), Scaled(32));
    width_ = std::max(width_, 142);
    height_ = std::max(height_, t + 37);
    // With DrawContent's shift of 10 to the left, the text rectangle runs from -10 to width_ + 10,
    // so the time is centred on the window.
    time_.right = width_ + 10;
}

// Called on drawing, so the time moves on with the redraw timer. It is worked out from the clock
// and not from the number of calls, so a late redraw loses nothing.
void CTimingClockStyle::Advance() {
    if (state_ != CLOCK_RUNNING || !options_) return;
    if (kind_ == CLOCK_STYLE_COUNTDOWN && hours_ <= 0 && minutes_ <= 0 && seconds_ <= 0) return;
    const uint32_t now = Now();
    // After the counter has wrapped, the unsigned subtraction still gives the distance, here less
    // one millisecond.
    uint32_t elapsed = now >= lastTick_ ? now - lastTick_ : now - lastTick_ - 1;
    if (elapsed < kSecondMs) return;
    const uint32_t h = elapsed / kHourMs;
    elapsed -= h * kHourMs;
    const uint32_t m = elapsed / kMinuteMs;
    elapsed -= m * kMinuteMs;
    uint32_t s = 0;
    // With 2300 ms this counts 2 seconds and leaves 300. The test is strict, so exactly 1000 ms
    // counts nothing yet and is left for the next call.
    while (elapsed > kSecondMs) {
        elapsed -= kSecondMs;
        ++s;
    }
    // Puts the uncounted rest back into the next interval, so that fractions of a second do not
    // add up to a drift.
    lastTick_ = now - elapsed;
    Count(int(std::min<uint32_t>(h, 99)), int(m), int(s), h * kHourMs + m * kMinuteMs + s * kSecondMs);
}

std::wstring CTimingClockStyle::TimeText() const {
    return TwoDigits(hours_) + L":" + TwoDigits(minutes_) + L":" + TwoDigits(seconds_);
}

void CTimingClockStyle::DrawContent(HDC memory) {
    Advance();
    if (!options_) return;
    RECT r = Scaled(RECT{time_.left - 10, time_.top, time_.right, time_.bottom});
    DrawTextIn(memory, Scaled(options_->digital.height), options_->digital.face, options_->digital.colour, TimeText(),
               &r, 0);
}

void CCountDownClockStyle::LoadStartTime() {
    if (options_) SetTime(options_->hours, options_->minutes, options_->seconds);
}

void CCountDownClockStyle::Count(int h, int m, int s, uint32_t elapsed) {
    const int64_t remaining = (int64_t(hours_) * 3600 + minutes_ * 60 + seconds_) * 1000;
    if (int64_t(elapsed) >= remaining) {
        SetTime(0, 0, 0);
    } else {
        int sec = seconds_ - s, min = minutes_ - m, hour = hours_ - h;
        // Borrows from the next unit: 1:00:05 less 7 seconds gives seconds -2, then 58, minutes
        // -1, then 59, and hours 0, so 0:59:58.
        if (sec < 0) sec += 60, --min;
        if (min < 0) min += 60, --hour;
        SetTime(std::max(hour, 0), std::max(min, 0), std::max(sec, 0));
    }
    if (hours_ == 0 && minutes_ == 0 && seconds_ == 0) Stop();
}

void CCountDownClockStyle::Stop() {
    if (state_ == CLOCK_STOPPED) return;
    // The end action runs if the time has run out, not on a Reset or Deactivate with time left.
    // The check above keeps it to once for a finished count.
    if (hours_ == 0 && minutes_ == 0 && seconds_ == 0) RunEndAction();
    state_ = CLOCK_STOPPED;
    lastTick_ = 0;
    ShowButton(ID_CLOCK_START, true);
    ShowButton(ID_CLOCK_PAUSE, false);
}

void CCountDownClockStyle::Reset() {
    // Stop has to see the time that is really left, so the start time is loaded after it.
    Stop();
    LoadStartTime();
}

void CCountDownClockStyle::Pause() {
    if ((hours_ == 0 && minutes_ == 0 && seconds_ == 0) || state_ == CLOCK_PAUSED) return;
    state_ = CLOCK_PAUSED;
    ShowButton(ID_CLOCK_START, true);
    ShowButton(ID_CLOCK_PAUSE, false);
}

void CCountDownClockStyle::Activate() {
    LoadStartTime();
    Relayout(1);
    ShowStartOnly();
}

void CCountDownClockStyle::RunEndAction() {
    if (!options_) return;
    // SetClockEndRunnerForTests can replace this runner, so a test can end a count-down without
    // powering off the machine.
    IClockEndRunner& runner = ClockEndRunner();
    switch (options_->endAction) {
        case END_ACTION_SOUND: runner.PlayAlarm(); break;
        case END_ACTION_LAUNCH:
            if (options_->launchPath.size() > 1) runner.OpenFile(options_->launchPath);
            break;
        case END_ACTION_SHUTDOWN: runner.PowerOff(); break;
        default: break;
    }
}

void CTimeClockStyle::Count(int h, int m, int s, uint32_t) {
    seconds_ += s;
    // The carry is taken before the remainder: 0:59:58 plus 3 seconds gives 61 seconds, so 1 and a
    // carry, then 60 minutes, so 0 and a carry, which makes 1:00:01.
    minutes_ += m + seconds_ / 60;
    seconds_ %= 60;
    hours_ += h + minutes_ / 60;
    minutes_ %= 60;
    if (hours_ >= 100) hours_ = 0;
}

void CTimeClockStyle::Stop() {
    if (state_ == CLOCK_STOPPED) return;
    state_ = CLOCK_STOPPED;
    lastTick_ = 0;
}

void CTimeClockStyle::Reset() {
    Stop();
    SetTime(0, 0, 0);
}

void CTimeClockStyle::Pause() {
    if (state_ == CLOCK_PAUSED) return;
    state_ = CLOCK_PAUSED;
    ShowButton(ID_CLOCK_START, true);
    ShowButton(ID_CLOCK_PAUSE, false);
}

void CTimeClockStyle::Activate() {
    SetTime(0, 0, 0);
    Relayout(1);
    ShowStartOnly();
}

}  // namespace gadgetry
