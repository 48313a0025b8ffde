#pragma once
// The date picker ("SysDateTimePick32" in date format with a drop button): a date shown as
// "YYYY/MM/DD", one field chosen at a time (a click on it, or Left/Right), Up/Down step it, digits typed
// into it, and a month popup from the drop button where a click on a day chooses it (PageUp/PageDown
// turn the month, Escape closes it). Each change tells the parent with WM_NOTIFY DTN_DATETIMECHANGE.
#include <memory>
#include <string>

#include "oscore/Export.h"
#include "osui/Controls.h"
#include "osui/TimePicker.h"

namespace osui {

struct Date {
    int year = 2000, month = 1, day = 1;
    auto operator<=>(const Date&) const = default;
};
// Days of a month of the Gregorian calendar (0 for a month outside 1 to 12).
WB_EXPORT int DaysInMonth(int year, int month);
// 0 Sunday to 6 Saturday.
WB_EXPORT int DayOfWeek(const Date& date);
// Held within 1601/01/01 to 9999/12/31, the month within 1 to 12 and the day within the month.
WB_EXPORT Date ClampDate(Date date);

}  // namespace osui

class WB_EXPORT CDatePickerCtrl : public CWnd {
public:
    CDatePickerCtrl();
    ~CDatePickerCtrl() override;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetDate(const osui::Date& date);  // held to a valid date; no notice
    osui::Date GetDate() const { return date_; }
    std::wstring Text() const;  // "2026/12/31"
    int Field() const { return field_; }  // 0 year, 1 month, 2 day
    // The month popup while it is open, else null.
    HWND MonthPopup() const;
    // The popup's day cell of `day` in the month shown, in popup client coordinates.
    RECT DayCell(int day) const;

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnKillFocus(HWND newFocus) override;

private:
    class Popup;
    friend class Popup;
    void Change(const osui::Date& date);
    void Step(int direction);
    void OpenPopup();
    void ClosePopup();
    osui::Date date_;
    int field_ = 0;
    std::wstring typed_;  // digits typed into the chosen field so far
    std::unique_ptr<Popup> popup_, closed_;
};
