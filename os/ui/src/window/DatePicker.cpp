/*
 * Implements a date field that is edited by typing or stepping one part at a time, or by clicking
 * a day in a month window dropped below it. Edits from keys, digits and day clicks all go through
 * Change, which stores the date through SetDate and tells the parent if it differs. SetDate
 * clamps, so the stored date stays valid whatever was asked for. The popup keeps just the month it
 * shows and reads the selected date back from its owner when painting.
 */
#include "osui/DatePicker.h"

#include <algorithm>

#include "osui/Gdi.h"
#include "osui/Input.h"
#include "PickerFace.h"

namespace osui {

// Gives 0 for a month outside 1 to 12, so callers that need a real length must have a valid month
// first.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap);
}

// Returns 0 for Sunday to 6 for Saturday; the month must be 1 to 12, as it indexes the table.
// January and February count with the year before, so a leap day only affects the dates after it.
// For 2024/03/01: 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 = 5, a Friday.
int DayOfWeek(const Date& date) {
    // Sakamoto's method.
    static constexpr int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int y = date.year - (date.month < 3);
    return (y + y / 4 - y / 100 + y / 400 + kOffsets[date.month - 1] + date.day) % 7;
}

Date ClampDate(Date date) {
    date.year = std::clamp(date.year, 1601, 9999);
    date.month = std::clamp(date.month, 1, 12);
    // The day goes last: its upper limit depends on the clamped year and month, and a month out of
    // range would make that limit 0, below the lower one.
    date.day = std::clamp(date.day, 1, DaysInMonth(date.year, date.month));
    return date;
}

}  // namespace osui

namespace {

constexpr int kButtonWidth = 16;
constexpr int kCellWidth = 24, kCellHeight = 20, kHeaderHeight = 20;
constexpr int kFieldDigits[3] = {4, 2, 2};

std::wstring Digits(int value, int width) {
    std::wstring text = std::to_wstring(value);
    // A value longer than the width is kept whole; without the max, the negative count would
    // become a huge size_t.
    return std::wstring(size_t(std::max(0, width - int(text.size()))), L'0') + text;
}

// Counts months from year 0 so that a turn carries into the year: 2024/01 turned by -1 gives index
// 24287, which is 2023/12. The clamp shortens the day where needed, as from January 31 to the end
// of February.
osui::Date Turned(osui::Date date, int months) {
    const int index = date.year * 12 + date.month - 1 + months;
    date.year = index / 12;
    date.month = index % 12 + 1;
    return osui::ClampDate(date);
}

}  // namespace

// The month shown under the picker: a header with the month, then a grid of days, weeks from Sunday.
class CDatePickerCtrl::Popup : public CWnd {
public:
    Popup(CDatePickerCtrl& owner, osui::Date shown) : shown_(shown), owner_(owner) {}
    osui::Date shown_;

    RECT Cell(int day) const {
        // The weekday of the 1st is the number of blank cells before it. In March 2024 that is 5,
        // so day 1 sits at x 120 in the first row and day 3, at index 7, starts the second. The
        // highest index is 6 + 30 = 36, so six rows hold any month.
        const int at = osui::DayOfWeek({shown_.year, shown_.month, 1}) + day - 1;
        const int left = at % 7 * kCellWidth, top = kHeaderHeight + at / 7 * kCellHeight;
        return {left, top, left + kCellWidth, top + kCellHeight};
    }

protected:
    void OnPaint() override {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(m_hWnd, &ps);
        RECT r;
        GetClientRect(&r);
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255)), chosen = CreateSolidBrush(RGB(51, 153, 255));
        FillRect(dc, &r, white);
        SetBkMode(dc, TRANSPARENT);
        RECT header{0, 0, r.right, kHeaderHeight};
        const std::wstring title = Digits(shown_.year, 4) + L"/" + Digits(shown_.month, 2);
        DrawTextW(dc, title.c_str(), int(title.size()), &header, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        const osui::Date picked = owner_.GetDate();
        for (int day = 1; day <= osui::DaysInMonth(shown_.year, shown_.month); ++day) {
            RECT cell = Cell(day);
            // The whole date is compared, so no day is marked while another month is shown.
            if (picked == osui::Date{shown_.year, shown_.month, day}) FillRect(dc, &cell, chosen);
            const std::wstring text = std::to_wstring(day);
            DrawTextW(dc, text.c_str(), int(text.size()), &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        DeleteObject(white);
        DeleteObject(chosen);
        ::EndPaint(m_hWnd, &ps);
    }
    void OnLButtonDown(UINT, POINT pt) override {
        for (int day = 1; day <= osui::DaysInMonth(shown_.year, shown_.month); ++day) {
            const RECT cell = Cell(day);
            // Right and bottom edges are excluded, so a point on a shared edge belongs to one
            // cell. Clicks on the header or a blank cell match no day and leave the popup open.
            if (pt.x < cell.left || pt.x >= cell.right || pt.y < cell.top || pt.y >= cell.bottom) continue;
            owner_.Change({shown_.year, shown_.month, day});
            return owner_.ClosePopup();  // destroys this window, not this object
        }
    }

private:
    CDatePickerCtrl& owner_;
};

CDatePickerCtrl::CDatePickerCtrl() = default;

CDatePickerCtrl::~CDatePickerCtrl() {
    ClosePopup();
}

BOOL CDatePickerCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, L"", style | WS_CHILD | WS_TABSTOP, rect, parent, id);
}

void CDatePickerCtrl::SetDate(const osui::Date& date) {
    date_ = osui::ClampDate(date);
    typed_.clear();
    // The date may be set before the window exists; it is then simply stored. No notification is
    // sent from here.
    if (m_hWnd) Invalidate(FALSE);
    if (popup_) popup_->Invalidate(FALSE);
}

std::wstring CDatePickerCtrl::Text() const {
    return Digits(date_.year, 4) + L"/" + Digits(date_.month, 2) + L"/" + Digits(date_.day, 2);
}

HWND CDatePickerCtrl::MonthPopup() const {
    return popup_ ? popup_->m_hWnd : nullptr;
}

RECT CDatePickerCtrl::DayCell(int day) const {
    return popup_ ? popup_->Cell(day) : RECT{};
}

void CDatePickerCtrl::Change(const osui::Date& date) {
    const osui::Date before = date_;
    SetDate(date);
    // Compared after clamping, so a request that ends at the same date, such as day 31 in April
    // when the 30th is set, sends nothing.
    if (date_ == before) return;
    NMHDR header{m_hWnd, uintptr_t(GetDlgCtrlID()), DTN_DATETIMECHANGE};
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// Up and Down wrap within the field (the year within its range), as the platform's picker does.
void CDatePickerCtrl::Step(int direction) {
    osui::Date next = date_;
    if (field_ == 0) next.year += direction;
    // Adding 12 keeps the remainder from going negative: January stepped down gives (0 - 1 + 12) %
    // 12 + 1 = 12. The day field does the same with the month's length.
    if (field_ == 1) next.month = (next.month - 1 + direction + 12) % 12 + 1;
    if (field_ == 2) {
        const int days = osui::DaysInMonth(next.year, next.month);
        next.day = (next.day - 1 + direction + days) % days + 1;
    }
    Change(next);
}

void CDatePickerCtrl::OpenPopup() {
    if (popup_) return ClosePopup();
    RECT r;
    GetWindowRect(&r);
    closed_.reset();
    // The popup opens on the month of the current date. Its no-activate style leaves the focus
    // with the picker, whose OnKeyDown handles the popup's keys.
    popup_ = std::make_unique<Popup>(*this, date_);
    const RECT at{r.left, r.bottom, r.left + 7 * kCellWidth, r.bottom + kHeaderHeight + 6 * kCellHeight};
    if (!popup_->CreateEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST, nullptr, L"",
                          WS_POPUP | WS_BORDER | WS_VISIBLE, at, this, 0))
        popup_.reset();
}

// The popup may be closing from its own click handler: its object outlives the window until the next
// popup opens or the picker goes.
void CDatePickerCtrl::ClosePopup() {
    if (!popup_) return;
    // popup_ is emptied before the window is destroyed, so a call back into ClosePopup during the
    // destruction returns at once.
    closed_ = std::move(popup_);
    if (closed_->m_hWnd) closed_->DestroyWindow();
}

void CDatePickerCtrl::OnPaint() {
    osui::detail::PaintPickerFace(m_hWnd, kButtonWidth, Text(), DT_LEFT);
}

void CDatePickerCtrl::OnLButtonDown(UINT, POINT pt) {
    SetFocus();
    RECT r;
    GetClientRect(&r);
    if (pt.x >= r.right - kButtonWidth) return OpenPopup();
    // "YYYY/MM/DD": the year takes the first half of the text, month and day a quarter each.
    const int width = std::max(1, r.right - kButtonWidth - 2 - r.left);
    const int quarter = (pt.x - r.left) * 4 / width;
    // With a text width of 80, x = 39 gives quarter 1, the year; x = 50 gives 2, the month; x = 65
    // gives 3, the day. The min holds clicks just past the text to the day.
    field_ = quarter < 2 ? 0 : std::min(2, quarter - 1);
    typed_.clear();
}

void CDatePickerCtrl::OnKeyDown(UINT vk, UINT, UINT) {
    if (popup_) {
        if (vk == VK_ESCAPE || vk == VK_RETURN) return ClosePopup();
        if (vk == VK_PRIOR || vk == VK_NEXT) {
            // Paging changes the month on view, not the picker's date.
            popup_->shown_ = Turned(popup_->shown_, vk == VK_PRIOR ? -1 : 1);
            popup_->Invalidate();
        }
        return;
    }
    if (vk == VK_UP) Step(+1);
    if (vk == VK_DOWN) Step(-1);
    if (vk == VK_LEFT) field_ = std::max(0, field_ - 1);
    if (vk == VK_RIGHT) field_ = std::min(2, field_ + 1);
    if (vk == VK_LEFT || vk == VK_RIGHT) typed_.clear();
}

// Digits fill the chosen field; once it has its width the value is taken (held to a valid date) and the
// next field is chosen.
void CDatePickerCtrl::OnChar(UINT ch, UINT, UINT) {
    if (ch < L'0' || ch > L'9') return;
    typed_ += wchar_t(ch);
    if (int(typed_.size()) < kFieldDigits[field_]) return;
    // At most four digits, all checked above, so the conversion can't fail. A typed month of 13 is
    // clamped to 12 by Change.
    const int value = std::stoi(typed_);
    osui::Date next = date_;
    (field_ == 0 ? next.year : field_ == 1 ? next.month : next.day) = value;
    Change(next);
    typed_.clear();
    field_ = std::min(2, field_ + 1);
}

void CDatePickerCtrl::OnKillFocus(HWND newFocus) {
    typed_.clear();
    // The popup stays open only if it is the window taking the focus.
    if (!popup_ || newFocus != popup_->m_hWnd) ClosePopup();
    CWnd::OnKillFocus(newFocus);
}
