// The time picker: its range, fields chosen by click and arrow keys, Up and Down, and the parent's notice.
#include "PickerParent.h"
#include "osui/Input.h"
#include "osui/TimePicker.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;

class TimePickerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 100}, nullptr, 0));
        ASSERT_TRUE(picker.Create(WS_VISIBLE, RECT{10, 10, 130, 32}, &parent, 5));
        picker.SetRange(1, 23 * 3600 + 59 * 60 + 59);
    }
    PickerParent parent;
    CDateTimeCtrl picker;
};

TEST_F(TimePickerTest, HoldsItsRangeAndReadsBack) {
    int h = -1, m = -1, s = -1;
    EXPECT_FALSE(picker.GetTime(h, m, s)) << "no time set yet";
    picker.SetTime(0, 0, 0);
    ASSERT_TRUE(picker.GetTime(h, m, s));
    EXPECT_EQ(picker.Text(), L"00:00:01") << "below the range";
    picker.SetTime(99, 0, 0);
    EXPECT_EQ(picker.Text(), L"23:59:59");
    picker.SetTime(1, 2, 3);
    ASSERT_TRUE(picker.GetTime(h, m, s));
    EXPECT_EQ(h * 10000 + m * 100 + s, 10203);
}

TEST_F(TimePickerTest, ArrowsChangeTheChosenFieldAndTellTheParent) {
    picker.SetTime(1, 2, 3);
    Input::Click(Input::ClientPoint(picker.m_hWnd, 90, 10));  // the seconds, at the right of the text
    EXPECT_EQ(picker.Field(), 2);
    Input::Key(VK_UP);
    EXPECT_EQ(picker.Text(), L"01:02:04");
    Input::Key(VK_LEFT);
    Input::Key(VK_DOWN);
    EXPECT_EQ(picker.Text(), L"01:01:04");
    Input::Click(Input::ClientPoint(picker.m_hWnd, 112, 4));  // the spin's upper half
    EXPECT_EQ(picker.Text(), L"01:02:04");
    EXPECT_EQ(parent.changes, 3);
}

}  // namespace
