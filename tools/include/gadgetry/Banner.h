#pragma once
// The scrolling banner (tool 18): one line of text running right to left across the screen on a band
// 120 pixels high, a floating control bar above it, and the settings windows. One banner per library;
// its settings live in memory only.
#include <memory>
#include <string>

#include "osui/Controls.h"
#include "osui/Dialogs.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "widgetry/Buttons.h"

namespace gadgetry {

inline constexpr int kBannerHeight = 120;
inline constexpr UINT ID_BANNER_START = 2159, ID_BANNER_SET = 2149, ID_BANNER_HIDE = 2150, ID_BANNER_CLOSE = 2151;
inline constexpr UINT ID_BANNER_OK = 2146, ID_BANNER_CANCEL = 2147, ID_BANNER_SWATCH = 2148, ID_BANNER_SIZES = 2033,
                      ID_BANNER_SPEEDS = 2034, ID_BANNER_TEXT = 2142;

struct BannerSettings {
    std::wstring text;
    COLORREF colour = 0;
    int size = 20;
    int interval = 30;
};

// A button of the control bar: its picture (one per checked state for the check box) and its text.
class WB_EXPORT CBarButton : public CMFCButton {
public:
    unsigned picture = 0, checkedPicture = 0;
    std::wstring text;
    bool checkBox = false;
    bool checked = false;
    void DrawItem(DRAWITEMSTRUCT* dis) override;
    // Sized to its content: the picture and, beside it on one line, the text.
    void FitToText();
};

class CBroadcastDlgBG;

// The settings controls: text, colour, size and speed.
class WB_EXPORT CBroacastSetDlg : public CDialogEx {
public:
    static constexpr UINT kTemplate = 2064;
    explicit CBroacastSetDlg(CBroadcastDlgBG& band);
    ~CBroacastSetDlg() override;
    void ShowSettings();  // the banner's current settings into the controls, and shown
    void ReloadTexts();
    COLORREF EditedColour() const { return edited_; }
    void SetEditedColour(COLORREF c);
    CColorButton& Swatch() { return swatch_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(HDC dc) override;

private:
    void Restore();
    void Hide();
    CBroadcastDlgBG& band_;
    COLORREF edited_ = 0;
    CColorButton swatch_;
};

// The settings background: a picture pushed with per-pixel alpha; dragged anywhere.
class WB_EXPORT CBroadcastSetBgDlg : public CDialogEx {
public:
    static constexpr UINT kTemplate = 2070;
    explicit CBroadcastSetBgDlg(CBroadcastDlgBG& band);
    ~CBroadcastSetBgDlg() override;
    CBroacastSetDlg& Controls() { return controls_; }

protected:
    BOOL OnInitDialog() override;
    LRESULT OnNcHitTest(POINT) override { return HTCAPTION; }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    CBroacastSetDlg controls_;
};

// The control bar: start/pause, set, hide, close.
class WB_EXPORT CFloatBarDlg : public CDialogEx {
public:
    static constexpr UINT kTemplate = 2063;
    explicit CFloatBarDlg(CBroadcastDlgBG& band);
    ~CFloatBarDlg() override;
    bool Paused() const { return start_.checked; }
    CBarButton& StartPause() { return start_; }
    CBroadcastSetBgDlg* Settings() { return settings_.get(); }
    void ReloadTexts();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(HDC dc) override;

private:
    void Toggle();
    void OpenSettings();
    CBroadcastDlgBG& band_;
    CBarButton start_, set_, hide_, close_;
    std::unique_ptr<CBroadcastSetBgDlg> settings_;
};

// The band.
class WB_EXPORT CBroadcastDlgBG : public CDialogEx {
public:
    static constexpr UINT kTemplate = 2062;
    static constexpr UINT kScrollTimer = 1;
    CBroadcastDlgBG();
    ~CBroadcastDlgBG() override;
    BOOL CreateBand();  // the window, owned by the host's main window
    void Start();
    void SetSpeedLevel(int level);
    void DrawFrame();
    std::wstring GetBannerText() const { return settings_.text; }

    BannerSettings& Settings() { return settings_; }
    int X() const { return x_; }
    void SetX(int x) { x_ = x; }
    float MeasuredWidth() const { return bounds_.Width; }
    bool Hidden() const { return hidden_; }
    CFloatBarDlg& Bar() { return bar_; }
    const osui::Pixels& Frame() const { return frame_; }

protected:
    BOOL OnInitDialog() override;
    int OnCreate(CREATESTRUCTW* cs) override;
    void OnTimer(uintptr_t id) override;
    LRESULT OnNcHitTest(POINT screen) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    friend class CFloatBarDlg;
    void PlaceBar(bool show);
    void ResetText();
    int ScreenWidth() const;

    BannerSettings settings_;
    CFloatBarDlg bar_;
    std::unique_ptr<osui::gfx::Bitmap> normal_, hiddenMode_;
    int x_ = 0;
    osui::gfx::RectF bounds_;
    bool hidden_ = false;
    osui::Pixels frame_;
    std::unique_ptr<osui::gfx::Bitmap> canvas_;
};

// The one band of the library, made (without its window) on first use.
WB_EXPORT CBroadcastDlgBG& GetBroadcastBanner();
WB_EXPORT std::wstring GetBannerText();

}  // namespace gadgetry
