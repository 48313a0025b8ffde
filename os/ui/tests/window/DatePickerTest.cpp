// The date picker: valid dates only, fields by click and arrow keys, typed digits, the month popup and
// the parent's notice.
#include "PickerParent.h"
#include "osui/DatePicker.h"
#include "osui/Input.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;
using osui::Date;

// Checks the date arithmetic on its own, then drives a live picker with simulated clicks and keys
// and compares its text, chosen field and popup with what is expected. The fixture gives each
// window test a fresh popup parent with the picker as its child. The parent's change counter is
// read as well, so a test shows which actions count as a change and not just the final date.
class DatePickerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300}, nullptr, 0));
        ASSERT_TRUE(picker.Create(WS_VISIBLE, RECT{10, 10, 146, 32}, &parent, 5));
    }
    // Members are destroyed in reverse order, so the picker goes before the parent it was created
    // in.
    PickerParent parent;
    CDatePickerCtrl picker;
};

struct CalendarCase {
    Date date;
    int daysInMonth, dayOfWeek;
    Date clamped;
};

TEST(DateCalendar, MonthLengthsWeekdaysAndClamping) {
    const CalendarCase cases[] = {
        {{2024, 2, 30}, 29, 5, {2024, 2, 29}},   // leap year; 2024/03/01 is a Friday
        {{2023, 2, 29}, 28, 3, {2023, 2, 28}},   // 2023/03/01 a Wednesday
        {{1900, 2, 29}, 28, 4, {1900, 2, 28}},   // not a leap year
        {{2000, 2, 29}, 29, 3, {2000, 2, 29}},   // a leap year
        {{2026, 12, 31}, 31, 4, {2026, 12, 31}}, // a Thursday
        {{2026, 13, 40}, 0, -1, {2026, 12, 31}},
        {{1500, 0, 0}, 0, -1, {1601, 1, 1}},
    };
    for (const CalendarCase& c : cases) {
        EXPECT_EQ(osui::DaysInMonth(c.date.year, c.date.month), c.daysInMonth) << c.date.year << "/" << c.date.month;
        if (c.dayOfWeek >= 0) {
            // The weekday is taken from the date itself in a 31-day month, otherwise from the
            // first of the next month, so {2024, 2, 30} asks about 2024/03/01 and gets 5, with
            // Sunday as 0. December has 31 days, so month + 1 stays within the year.
            const Date weekday = c.daysInMonth == 31 ? c.date : Date{c.date.year, c.date.month + 1, 1};
            EXPECT_EQ(osui::DayOfWeek(weekday), c.dayOfWeek) << weekday.year << "/" << weekday.month;
        }
        EXPECT_EQ(osui::ClampDate(c.date), c.clamped);
    }
}

TEST_F(DatePickerTest, ArrowsStepTheChosenFieldWrappingWithinIt) {
    picker.SetDate({2026, 1, 31});
    EXPECT_EQ(picker.Text(), L"2026/01/31");
    Input::Click(Input::ClientPoint(picker.m_hWnd, 100, 10));  // the day, the last quarter of the text
    EXPECT_EQ(picker.Field(), 2);
    Input::Key(VK_UP);
    EXPECT_EQ(picker.Text(), L"2026/01/01");
    Input::Key(VK_LEFT);
    Input::Key(VK_DOWN);
    EXPECT_EQ(picker.Text(), L"2026/12/01");
    Input::Key(VK_LEFT);
    Input::Key(VK_UP);
    EXPECT_EQ(picker.Text(), L"2027/12/01");
    // Up, Down and Up make the three changes; SetDate, the click and the moves between fields add
    // none.
    EXPECT_EQ(parent.changes, 3);
    // SetDate leaves the year field chosen, so a single Right reaches the month.
    picker.SetDate({2026, 3, 31});
    Input::Key(VK_RIGHT);
    Input::Key(VK_DOWN);  // February has no 31st
    EXPECT_EQ(picker.Text(), L"2026/02/28");
    EXPECT_EQ(picker.GetDate(), (Date{2026, 2, 28}));
}

TEST_F(DatePickerTest, TypedDigitsFillAFieldAndMoveOn) {
    picker.SetDate({2026, 5, 5});
    Input::Click(Input::ClientPoint(picker.m_hWnd, 4, 10));
    EXPECT_EQ(picker.Field(), 0);
    // 2024 fills the year, the x is ignored, 02 fills the month and 30 the day, one notice for
    // each field filled.
    Input::Type(L"2024x0230");
    EXPECT_EQ(picker.Text(), L"2024/02/29") << "a day past the month's end is held to its last day";
    EXPECT_EQ(parent.changes, 3);
}

TEST_F(DatePickerTest, TheMonthPopupChoosesADayAndTurnsTheMonth) {
    picker.SetDate({2026, 12, 31});
    Input::Click(Input::ClientPoint(picker.m_hWnd, 130, 10));  // the drop button
    const HWND popup = picker.MonthPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(IsWindowVisible(popup));
    Input::Key(VK_PRIOR);  // November
    // Asked for after the page has turned, so that the cell belongs to November and not to
    // December.
    const RECT cell = picker.DayCell(3);
    Input::Click(Input::ClientPoint(popup, cell.left + 5, cell.top + 5));
    EXPECT_EQ(picker.Text(), L"2026/11/03");
    EXPECT_EQ(picker.MonthPopup(), nullptr);
    // Turning the page is not reported; the choice of a day is.
    EXPECT_EQ(parent.changes, 1);
    Input::Click(Input::ClientPoint(picker.m_hWnd, 130, 10));
    ASSERT_NE(picker.MonthPopup(), nullptr);
    Input::Key(VK_ESCAPE);
    EXPECT_EQ(picker.MonthPopup(), nullptr);
    EXPECT_EQ(picker.Text(), L"2026/11/03");
}

}  // namespace
