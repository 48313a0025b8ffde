#pragma once
// The clock's settings sheet: the "Comm" page (transparency) and the "CountDown" page (start time and
// end action), with OK, Cancel and Apply in a column at the right.
#include <memory>
#include <string>

#include "gadgetry/Clock.h"
#include "osui/TimePicker.h"

namespace gadgetry {

inline constexpr UINT ID_SHEET_APPLY = 12321;
inline constexpr UINT ID_COMM_SLIDER = 2002, ID_COMM_PERCENT = 2005;
inline constexpr UINT ID_COUNTDOWN_TIME = 2010, ID_COUNTDOWN_NOTHING = 2011, ID_COUNTDOWN_SOUND = 2012,
                      ID_COUNTDOWN_LAUNCH = 2013, ID_COUNTDOWN_SHUTDOWN = 2014, ID_COUNTDOWN_PATH = 2015,
                      ID_COUNTDOWN_BROWSE = 2016;

// A page: a child window of the sheet with its controls; the sheet tells it OK and Apply.
class WB_EXPORT CClockPage : public CWnd {
public:
    virtual void Open() = 0;
    virtual void Store() = 0;  // OK, and Apply after it clears the modified mark
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

protected:
    HWND Make(const wchar_t* className, const std::wstring& text, DWORD style, RECT r, UINT id);
    bool modified_ = false;
};

class WB_EXPORT CCommentPage : public CClockPage {
public:
    CCommentPage(CWnd* clock, COptions* options) : clock_(clock), options_(options) {}
    void Open() override;
    void Store() override;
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
    explicit CCountDownOpPage(COptions* options) : options_(options) {}
    void Open() override;
    void Store() override;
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

class WB_EXPORT CClockPropertySheet : public CDialog {
public:
    static constexpr UINT kTemplate = 2004;
    CClockPropertySheet(CWnd* clock, COptions* options);
    intptr_t DoModal() override;
    CCommentPage& Comm() { return comm_; }
    CCountDownOpPage& CountDown() { return countDown_; }
    void ShowPage(int index);
    int ActivePage() const { return active_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CCommentPage comm_;
    CCountDownOpPage countDown_;
    int active_ = 0;
};

}  // namespace gadgetry
