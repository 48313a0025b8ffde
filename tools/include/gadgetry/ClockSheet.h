#pragma once
// The clock's settings sheet: the "Comm" page (transparency) and the "CountDown" page (start time and
// end action), with OK, Cancel and Apply in a column at the right.
#include <memory>
#include <string>

#include "gadgetry/Clock.h"
#include "osui/PropertySheet.h"
#include "osui/TimePicker.h"

namespace gadgetry {

inline constexpr UINT ID_SHEET_APPLY = ID_APPLY_NOW;
inline constexpr UINT ID_COMM_SLIDER = 2002, ID_COMM_PERCENT = 2005;
inline constexpr UINT ID_COUNTDOWN_TIME = 2010, ID_COUNTDOWN_NOTHING = 2011, ID_COUNTDOWN_SOUND = 2012,
                      ID_COUNTDOWN_LAUNCH = 2013, ID_COUNTDOWN_SHUTDOWN = 2014, ID_COUNTDOWN_PATH = 2015,
                      ID_COUNTDOWN_BROWSE = 2016;

// A page of the sheet: its controls made when it opens; OK (and Apply after it clears the modified
// mark) stores what it shows.
class WB_EXPORT CClockPage : public CPropertyPage {
public:
    using CPropertyPage::CPropertyPage;

protected:
    HWND Make(const wchar_t* className, const std::wstring& text, DWORD style, RECT r, UINT id);
};

class WB_EXPORT CCommentPage : public CClockPage {
public:
    CCommentPage(CWnd* clock, COptions* options);
    BOOL OnInitPage() override;
    void OnOK() override;
    CSliderCtrl& Slider() { return slider_; }
    std::wstring PercentText() const;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    CWnd* clock_;
    COptions* options_;
    CSliderCtrl slider_;
};

class WB_EXPORT CCountDownOpPage : public CClockPage {
public:
    explicit CCountDownOpPage(COptions* options);
    BOOL OnInitPage() override;
    void OnOK() override;
    CDateTimeCtrl& Picker() { return picker_; }
    int CheckedRadio() const { return checked_; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void EnableLaunch(bool enable);
    COptions* options_;
    CDateTimeCtrl picker_;
    int checked_ = 0;
};

// The sheet: its button row moved into a column at the right.
class WB_EXPORT CClockPropertySheet : public CPropertySheet {
public:
    CClockPropertySheet(CWnd* clock, COptions* options);
    CCommentPage& Comm() { return comm_; }
    CCountDownOpPage& CountDown() { return countDown_; }

protected:
    BOOL OnInitDialog() override;

private:
    CCommentPage comm_;
    CCountDownOpPage countDown_;
};

}  // namespace gadgetry
