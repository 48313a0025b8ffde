#pragma once
// The clock tool (10): a small always-on-top panel showing the system time, a count-down that ends
// with an action, or a stopwatch; its settings file "DigitalClock.ini", its picture buttons and skin.
#include <memory>
#include <string>

#include "osui/Controls.h"
#include "osui/Dialogs.h"
#include "osui/Gdi.h"
#include "osui/GfxImage.h"

namespace gadgetry {

class CCustomMenu;

enum ClockTimingState { CLOCK_RUNNING = 0, CLOCK_PAUSED = 1, CLOCK_STOPPED = 2 };
enum ClockStyleKind { CLOCK_STYLE_BASE = 0, CLOCK_STYLE_SYSTEM = 1, CLOCK_STYLE_COUNTDOWN = 2, CLOCK_STYLE_STOPWATCH = 3 };
enum ClockEndAction { END_ACTION_NONE = 0, END_ACTION_SOUND = 1, END_ACTION_LAUNCH = 2, END_ACTION_SHUTDOWN = 3 };

inline constexpr UINT WM_CLOCK_SET_ALPHA = 1524;
inline constexpr UINT ID_CLOCK_START = 2000, ID_CLOCK_PAUSE = 2001, ID_CLOCK_RESET = 2002, ID_CLOCK_MORE = 2003;
inline constexpr UINT ID_CLOCK_SYSTEM = 32771, ID_CLOCK_COUNTDOWN = 32773, ID_CLOCK_STOPWATCH = 32775,
                      ID_CLOCK_OPTIONS = 32777, ID_CLOCK_EXIT = 32779;
inline constexpr UINT ID_CLOCK_SCALE_08 = 32780, ID_CLOCK_SCALE_10 = 32782, ID_CLOCK_SCALE_15 = 32784,
                      ID_CLOCK_SCALE_20 = 32786;

// What the end of a count-down starts. The default plays the alarm through the sound output, opens a
// file with the desktop's opener (the path one argument) and asks the system to power off in 10 s, all
// by absolute program paths; tests put a recording runner in its place.
class WB_EXPORT IClockEndRunner {
public:
    virtual ~IClockEndRunner() = default;
    virtual void PlayAlarm() = 0;
    virtual void StopAlarm() = 0;
    virtual void OpenFile(const std::wstring& path) = 0;
    virtual void PowerOff() = 0;
};
WB_EXPORT IClockEndRunner& ClockEndRunner();
WB_EXPORT void SetClockEndRunnerForTests(IClockEndRunner* runner);  // null: the default

struct ClockFont {
    int height;
    std::wstring face;
    COLORREF colour;
};

// The settings of "DigitalClock.ini" in the program folder, read once at construction.
class WB_EXPORT COptions {
public:
    COptions();
    virtual ~COptions() = default;
    const std::wstring& Path() const { return path_; }
    // Writes [COUNTDOWN] Hour, Minute, Second, OVERDOTYPE, LAUNCHAPP and keeps the values.
    void StoreCountDown(int hours, int minutes, int seconds, int endAction, const std::wstring& launchPath);
    // Writes [COMM] Trans and keeps it.
    void StoreTrans(int alpha);
    std::wstring ReadScale() const;
    void WriteScale(float scale) const;

    ClockFont digital, data, week;
    int hours = 0, minutes = 1, seconds = 0;
    int endAction = END_ACTION_NONE;
    std::wstring launchPath;
    int trans = 255;

private:
    std::wstring path_;
};

// The base of the three display styles. Sizes and rectangles are unscaled; drawing multiplies by the
// scale and truncates.
class WB_EXPORT CClockStyle {
public:
    virtual void SetScale(float scale) { scale_ = scale; }
    virtual float GetScale() const { return scale_; }
    virtual void Stop() {}
    virtual void Reset() {}
    virtual void Pause() {}
    virtual void Start() {}
    virtual void Deactivate() { Reset(); }
    virtual void Activate() { Relayout(1); }
    virtual void Paint(HDC target, HDC memory);
    virtual void Relayout(int keepTopLeft);
    virtual void Attach(CWnd* window, COptions* options);
    virtual SIZE GetSize();
    virtual ~CClockStyle() = default;
    virtual void DrawTextIn(HDC dc, int height, const std::wstring& face, COLORREF colour, const std::wstring& text,
                            RECT* rect, UINT format);
    virtual SIZE MeasureText(int height, const std::wstring& face, const std::wstring& text);
    virtual void ResizeWindow(int keepTopLeft);
    virtual void CalcLayout();
    virtual void ClearBackground(HDC dc);
    virtual void DrawContent(HDC) {}

    int Kind() const { return kind_; }
    int State() const { return state_; }
    SIZE Size() const { return SIZE{width_, height_}; }
    RECT TimeRect() const { return time_; }

protected:
    explicit CClockStyle(int kind) : kind_(kind) {}
    int Scaled(int v) const { return int(float(v) * scale_); }
    RECT Scaled(const RECT& r) const { return RECT{Scaled(r.left), Scaled(r.top), Scaled(r.right), Scaled(r.bottom)}; }
    void ShowButton(UINT id, bool show) const;
    void PlaceButton(UINT id, int x, int y, int size) const;

    int width_ = 150, height_ = 100;
    CWnd* window_ = nullptr;
    RECT time_{0, 0, 0, 0};
    COptions* options_ = nullptr;
    int state_ = CLOCK_STOPPED;
    float scale_ = 0.5f;
    int kind_;
};

class WB_EXPORT CSystemClockStyle : public CClockStyle {
public:
    CSystemClockStyle() : CClockStyle(CLOCK_STYLE_SYSTEM) {}
    void CalcLayout() override;
    void DrawContent(HDC memory) override;

private:
    RECT date_{0, 0, 0, 0}, weekday_{0, 0, 0, 0};
};

// What the count-down and the stopwatch share: hours, minutes, seconds and the tick of the last counted
// second; the time advances while the style is drawn.
class WB_EXPORT CTimingClockStyle : public CClockStyle {
public:
    void Start() override;
    void Deactivate() override;
    void CalcLayout() override;
    void DrawContent(HDC memory) override;
    void Advance();  // what a redraw does before it draws
    int Hours() const { return hours_; }
    int Minutes() const { return minutes_; }
    int Seconds() const { return seconds_; }
    std::wstring TimeText() const;
    void SetTime(int h, int m, int s) { hours_ = h, minutes_ = m, seconds_ = s; }

protected:
    using CClockStyle::CClockStyle;
    virtual void Count(int h, int m, int s, uint32_t elapsed) = 0;
    void ShowStartOnly();
    int hours_ = 0, minutes_ = 0, seconds_ = 0;
    uint32_t lastTick_ = 0;
};

class WB_EXPORT CCountDownClockStyle : public CTimingClockStyle {
public:
    CCountDownClockStyle() : CTimingClockStyle(CLOCK_STYLE_COUNTDOWN) {}
    void Stop() override;
    void Reset() override;
    void Pause() override;
    void Activate() override;

protected:
    void Count(int h, int m, int s, uint32_t elapsed) override;

private:
    void LoadStartTime();
    void RunEndAction();
};

class WB_EXPORT CTimeClockStyle : public CTimingClockStyle {
public:
    CTimeClockStyle() : CTimingClockStyle(CLOCK_STYLE_STOPWATCH) {}
    void Stop() override;
    void Reset() override;
    void Pause() override;
    void Activate() override;

protected:
    void Count(int h, int m, int s, uint32_t elapsed) override;
};

// A memory DC with a compatible bitmap selected (opaque black when made); it only grows.
class WB_EXPORT MemorySurface {
public:
    ~MemorySurface() { Free(); }
    // Makes a surface of (w, h) compatible with `dc` unless the one held is as large already; false
    // (and nothing held) when it cannot be made.
    bool Fit(HDC dc, int w, int h);
    void Free();
    HDC dc() const { return dc_; }
    SIZE Size() const { return SIZE{width_, height_}; }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    int width_ = 0, height_ = 0;
};

// An owner-drawn button with four state pictures (normal, pressed, hover, disabled) and an optional text.
class WB_EXPORT CTextBut : public CButton {
public:
    ~CTextBut() override;
    virtual int LoadBitmaps(unsigned normal, unsigned pressed, unsigned disabled, unsigned hover);
    void DrawItem(DRAWITEMSTRUCT* dis) override;
    // The state slot the next paint draws: 0 normal, 1 pressed, 2 hover, 3 disabled (after fallback).
    int ChosenSlot(UINT itemState) const;
    bool Hovered() const { return hover_ != 0; }

    std::wstring text;
    std::wstring face = L"Arial";
    int fontSize = 15;
    COLORREF textColour = 0;
    int showText = 0;
    BYTE antiAlias = 0, bold = 0;

protected:
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnTimer(uintptr_t id) override;
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }
    virtual void DrawPicture(HDC dc, const RECT& item, int slot);
    void DrawLabel(HDC dc, const RECT& item);
    // Each slot whose id is not 0 takes the bitmap `load` makes of it (slots: normal, pressed, hover, disabled).
    void TakePictures(const unsigned (&ids)[4], HBITMAP (*load)(unsigned));
    HBITMAP bitmaps_[4] = {};  // normal, pressed, hover (the framework's focus slot), disabled
    int pressed_ = 0, hover_ = 0;
};

// A CTextBut whose PNG pictures are stretched to the button.
class WB_EXPORT CFreeSizeButton : public CTextBut {
public:
    virtual int LoadPictures(unsigned normal, unsigned pressed, unsigned disabled, unsigned hover);

protected:
    void DrawPicture(HDC dc, const RECT& item, int slot) override;
};

// Paints the clock's background picture over its memory surface through a back buffer.
class WB_EXPORT CBorderDrawer {
public:
    void Bind(CWnd* window, unsigned pictureId);
    void LoadPictures();
    void Paint(HDC memory);
    void FreeBuffer() { buffer_.Free(); }
    SIZE BufferSize() const { return buffer_.Size(); }

private:
    CWnd* window_ = nullptr;
    unsigned pictureId_ = 0;
    std::unique_ptr<osui::gfx::Image> picture_;
    MemorySurface buffer_;
};

class WB_EXPORT CDigitalClockDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 2001;
    CDigitalClockDlg();
    ~CDigitalClockDlg() override;
    using CDialog::Create;
    BOOL Create();  // from template 2001, owned by the board, shown and centred

    CClockStyle* Current() const { return current_; }
    CCountDownClockStyle& CountDown() { return countDown_; }
    CTimeClockStyle& Stopwatch() { return stopwatch_; }
    COptions& Options() { return options_; }
    CFreeSizeButton& Button(UINT id) { return buttons_[id - ID_CLOCK_START]; }
    CBorderDrawer& Skin() { return skin_; }
    BYTE Alpha() const { return alpha_; }
    void Redraw();  // the redraw cycle of timer 1

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(uintptr_t id) override;
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;
    void OnClose() override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnCaptureChanged(HWND newCapture) override;
    void OnMeasureItem(int id, MEASUREITEMSTRUCT* mis) override;
    void OnDrawItem(int id, DRAWITEMSTRUCT* dis) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void ApplyAlpha();
    void ExcludeButtons(HDC dc);
    void SwitchStyle(int kind);
    void ShowMenu();
    void SetScaleCommand(float scale);
    void OpenSettings();
    void Exit();

    CFreeSizeButton buttons_[4];
    POINT press_{-1, -1};
    BYTE dragging_ = 0;
    MemorySurface memory_;
    COptions options_;
    CSystemClockStyle system_;
    CCountDownClockStyle countDown_;
    CTimeClockStyle stopwatch_;
    CClockStyle* current_ = nullptr;
    CBorderDrawer skin_;
    std::unique_ptr<CCustomMenu> menu_;
    BYTE alpha_ = 255;
};

// The open clock, or null.
WB_EXPORT CDigitalClockDlg*& ClockWindow();

}  // namespace gadgetry
