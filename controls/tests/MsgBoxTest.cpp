// The skinned message box and note, answered as a person would: by clicking their buttons.
#include <gtest/gtest.h>

#include <vector>

#include "WidgetryTest.h"
#include "osui/Compositor.h"
#include "osui/Input.h"
#include "widgetry/Library.h"
#include "widgetry/MsgBox.h"

using namespace widgetry_test;
using wbtesting::Input::ClientPoint;

namespace {

using MsgBoxTest = WidgetryTest;

HWND Button(HWND box, int id) {
    return GetDlgItem(box, id);
}

// The point (43, 21) is the centre of a button, which measures 86 by 42. A failed ASSERT_TRUE
// leaves only this helper; the caller runs on, so a missing button also shows up as a box that was
// not answered.
void ClickButton(HWND box, int id) {
    HWND b = Button(box, id);
    ASSERT_TRUE(b) << "no button " << id;
    wbtesting::Input::Click(ClientPoint(b, 43, 21));
}

// The handler checks the layout, clicks, and returns nullopt so that the click itself has to end
// the box. A returned value would end it with that value and prove nothing about the button.
TEST_F(MsgBoxTest, EachButtonSetAnswersTheControlIdOfTheButtonClicked) {
    struct Case {
        UINT flags;
        std::vector<std::pair<int, int>> buttons;  // id, x
        int click;
    };
    // The low digit of the flags picks the button set and the next digit the icon: 0x24 is set 4
    // with icon 0x20. Within a set the buttons stand 101 apart, 86 of width and 15 of gap, as in
    // 20, 121, 222.
    const Case cases[] = {
        {0x00, {{1, 130}}, 1},
        {0x01, {{1, 90}, {2, 191}}, 2},
        {0x02, {{3, 20}, {4, 121}, {5, 222}}, 4},
        {0x03, {{6, 20}, {7, 121}, {2, 222}}, 6},
        {0x24, {{6, 90}, {7, 191}}, 7},
        {0x05, {{4, 70}, {2, 171}}, 4},
        {0x06, {{2, 20}, {4, 121}, {8, 222}}, 8},
    };
    for (const Case& c : cases) {
        // The trace prints the flags in decimal, so a failure in the 0x24 case reads 36.
        SCOPED_TRACE(c.flags);
        int asked = 0;
        AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
            // A second call means the click did not end the box. It is counted but not checked
            // again, and the count of 1 expected after the box then fails.
            if (asked++) return std::nullopt;
            EXPECT_EQ(r.templateId, kMsgBoxTemplate);
            EXPECT_EQ(r.caption, L"Caption");
            RECT box{};
            GetWindowRect(r.window, &box);
            for (auto [id, x] : c.buttons) {
                RECT b{};
                GetWindowRect(Button(r.window, id), &b);
                EXPECT_EQ(b.left - box.left, x) << id;
                EXPECT_EQ(b.top - box.top, 155) << id;
                EXPECT_EQ(b.right - b.left, 86);
                EXPECT_EQ(b.bottom - b.top, 42);
            }
            // Counting the children catches a button the table does not list; the loop above would
            // find only missing or misplaced ones.
            int children = 0;
            for (HWND h = GetWindow(r.window, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) ++children;
            EXPECT_EQ(children, int(c.buttons.size()));
            ClickButton(r.window, c.click);
            return std::nullopt;
        });
        EXPECT_EQ(QvMessageBox(L"Text", L"Caption", c.flags), c.click);
        EXPECT_EQ(asked, 1) << "the click closed the box";
    }
}

TEST_F(MsgBoxTest, TheBoxIsCentredTopmostLayeredAndDrawsItsIconAndButtonTexts) {
    struct Case {
        UINT flags;
        bool redIcon;
    };
    for (const Case& c : {Case{0x10, true}, Case{0x40, false}}) {
        AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
            RECT box{};
            GetWindowRect(r.window, &box);
            // Half of 330 is 165 and half of 235, rounded down, is 117, so the box is centred on
            // the point (640, 400) with its corner at (475, 283).
            EXPECT_EQ(box.left, 640 - 165);
            EXPECT_EQ(box.top, 400 - 117);
            EXPECT_EQ(box.right - box.left, 330);
            EXPECT_EQ(box.bottom - box.top, 235);
            EXPECT_TRUE(GetWindowLongPtr(r.window, GWL_EXSTYLE) & WS_EX_TOPMOST);
            EXPECT_TRUE(GetWindowLongPtr(r.window, GWL_EXSTYLE) & WS_EX_LAYERED);
            // Pending painting has to be finished before the pixels are grabbed.
            RunUntilIdle();
            const osui::Pixels shown = osui::GrabWindowPixels(r.window);
            const uint32_t icon = shown.At(20 + 10, 68 + 30);  // inside the round icon, off its white sign
            // Comparing two channels with a margin of 80 tells a red icon from a blue one without
            // fixing its exact shade.
            if (c.redIcon)
                EXPECT_GT(Red(icon), Blue(icon) + 80);
            else
                EXPECT_GT(Blue(icon), Red(icon) + 80);
            EXPECT_EQ(Alpha(shown.At(165, 10)), 254) << "pushed with constant alpha 254";
            // The button's face with its text somewhere on it (dark ink on the light face).
            int ink = 0;
            // The scan stays 20 pixels inside the button's left and right edges and 10 inside its
            // top and bottom, so a dark border is not counted as text.
            for (int y = 155 + 10; y < 155 + 32; ++y)
                for (int x = 130 + 20; x < 130 + 66; ++x) ink += Red(shown.At(x, y)) < 120;
            EXPECT_GT(ink, 5);
            return IDOK;
        });
        EXPECT_EQ(QvMessageBox(L"Something went wrong.", L"Whiteboard", c.flags), IDOK);
    }
}

// What the desktop shows of the box's pixel over a white desktop: inside its shape the pixel over white
// (a compositor blends it so; without one the layer draws it so), outside it the desktop.
uint32_t OverWhite(HWND box, const osui::Pixels& shown, int x, int y) {
    RECT r{};
    GetWindowRect(box, &r);
    // The shape test can answer true, false or nothing; anything but true counts as outside and
    // gives plain white.
    if (osui::ShapeContains(box, POINT{r.left + x, r.top + y}) != std::optional<bool>(true)) return 0xFFFFFFu;
    // The pixel's colours are taken as already multiplied by its alpha, so white behind it adds
    // 255 - alpha to each channel. Alpha 0 with black gives 255, white; alpha 254 with black gives
    // 1, which the corner test counts as dark.
    const uint32_t px = shown.At(x, y), rest = 255u - Alpha(px);
    const auto over = [&](uint32_t c) { return std::min(255u, c + rest); };
    return (over(Red(px)) << 16) | (over(Green(px)) << 8) | over(Blue(px));
}

// The parameter says whether a compositor is present. Both switches outlive a test, so TearDown
// puts them back before the base class cleans up, in the reverse order of SetUp.
class MsgBoxCorners : public MsgBoxTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        MsgBoxTest::SetUp();
        osui::SetCompositorForTests(GetParam());
        osui::KeepShownPicturesForTests(true);
    }
    void TearDown() override {
        osui::KeepShownPicturesForTests(false);
        osui::SetCompositorForTests(std::nullopt);
        MsgBoxTest::TearDown();
    }
};

// The background's rounded corners leave the box's picture see-through there: the desktop shows what lies
// behind (or the border's own colour where it is partly covered), never black.
TEST_P(MsgBoxCorners, TheRoundedCornersShowWhatLiesBehindNeverBlack) {
    constexpr int kCorner = 10;
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        RunUntilIdle();
        const osui::Pixels shown = osui::ShownPixelsForTests(r.window);
        EXPECT_EQ(shown.width, 330);
        EXPECT_EQ(shown.height, 235);
        // The loops below read up to (329, 234), so a picture of another size ends the test here.
        if (shown.width != 330 || shown.height != 235) return IDOK;
        int dark = 0;
        // Each step looks at one pixel in all four corners by mirroring it: (0, 0) also reads
        // (329, 0), (0, 234) and (329, 234).
        for (int y = 0; y < kCorner; ++y)
            for (int x = 0; x < kCorner; ++x)
                for (const POINT p : {POINT{x, y}, POINT{329 - x, y}, POINT{x, 234 - y}, POINT{329 - x, 234 - y}}) {
                    const uint32_t c = OverWhite(r.window, shown, p.x, p.y);
                    // A pixel is dark only if all three channels are below 0x40, so a coloured
                    // border pixel with one brighter channel passes.
                    dark += ((c >> 16) & 0xFF) < 0x40 && ((c >> 8) & 0xFF) < 0x40 && (c & 0xFF) < 0x40;
                }
        EXPECT_EQ(dark, 0);
        EXPECT_EQ(Alpha(shown.At(0, 0)), 0) << "the very corner is see-through";
        EXPECT_EQ(Alpha(shown.At(165, 10)), 254) << "the body stays as pushed";
        return IDOK;
    });
    EXPECT_EQ(QvMessageBox(L"Text", L"Caption", 0), IDOK);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutCompositor, MsgBoxCorners, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Compositor" : "NoCompositor"; });

TEST_F(MsgBoxTest, TheBoxIsDraggedByItsBody) {
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        RECT before{}, after{};
        GetWindowRect(r.window, &before);
        // Both points are turned into screen positions before the drag begins, so the target may
        // lie at x 350, beyond the box's width of 330.
        wbtesting::Input::Drag(ClientPoint(r.window, 300, 30), ClientPoint(r.window, 350, 70));
        GetWindowRect(r.window, &after);
        EXPECT_EQ(after.left - before.left, 50);
        EXPECT_EQ(after.top - before.top, 40);
        EXPECT_EQ(after.right - after.left, 330);
        // The box must still answer its button after being moved.
        ClickButton(r.window, IDOK);
        return std::nullopt;
    });
    EXPECT_EQ(QvMessageBox(L"Text", L"Caption", MB_OK), IDOK);
}

TEST_F(MsgBoxTest, ABoxWithoutButtonsEndsWithReturnOrEscape) {
    for (auto [key, want] : {std::pair{VK_ESCAPE, IDCANCEL}, std::pair{VK_RETURN, IDOK}}) {
        // A structured binding cannot be captured by name alone before C++20, hence the copy into
        // key.
        AnswerModals([&, key = key](osui::ModalRequest& r) -> std::optional<intptr_t> {
            EXPECT_EQ(GetWindow(r.window, GW_CHILD), nullptr);
            // With no button to hold the focus, the box itself must have it to receive the key.
            SetFocus(r.window);
            wbtesting::Input::Key(key);
            return std::nullopt;
        });
        EXPECT_EQ(QvMessageBox(L"Text", L"Caption", 0x07), want);
    }
}

// The elapsed time grows by 100 a step. A life of 950 is not reached at 900, so it ends at 1000,
// the same step as a life of 1000.
TEST_F(MsgBoxTest, ANoteClosesAfterTenTimerStepsFor1000And950Milliseconds) {
    for (int life : {1000, 950}) {
        SCOPED_TRACE(life);
        CMsgBoxDlg box;
        box.m_nStyle = MSGBOX_TIMED_MODAL;
        box.m_nTimeOut = life;
        std::vector<int> elapsed;
        AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
            // The steps run once; a further call must not add to the recorded values.
            if (!elapsed.empty()) return std::nullopt;
            EXPECT_TRUE(Button(r.window, IDOK)) << "a note has its OK button";
            // Four steps beyond the tenth show that the count stands still. The box object lives
            // on the test's stack, so its field can be read after the window has ended.
            for (int step = 0; step < 14; ++step) {
                Advance(100);
                elapsed.push_back(box.m_nElapsed);
            }
            return std::nullopt;
        });
        // DoModal is called directly here, so the test itself points the resource lookup at the
        // library's module and clears it afterwards.
        AfxSetResourceHandle(widgetry::Module());
        EXPECT_EQ(box.DoModal(), IDOK);
        AfxSetResourceHandle(nullptr);
        ASSERT_EQ(elapsed.size(), 14u);
        EXPECT_EQ(elapsed[8], 900);
        EXPECT_EQ(elapsed[9], 1000);
        EXPECT_EQ(elapsed.back(), 1000) << "the timer stopped at the tenth step";
    }
}

TEST_F(MsgBoxTest, QvToolTipClosesOnItsOkAtOnceAndDrawsNoIcon) {
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        RunUntilIdle();
        const osui::Pixels shown = osui::GrabWindowPixels(r.window);
        const uint32_t iconPlace = shown.At(20 + 10, 68 + 30);
        EXPECT_LT(std::abs(int(Red(iconPlace)) - int(Blue(iconPlace))), 40) << "only the background there";
        ClickButton(r.window, IDOK);
        return std::nullopt;
    });
    // The life is 5000, so an unmoved test clock proves that the click ended the note and not its
    // timer.
    const uint64_t before = clock.NowMs();
    QvToolTip(L"Saved.", L"Whiteboard", 5000);
    EXPECT_EQ(clock.NowMs(), before);
}

TEST_F(MsgBoxTest, QvToolTipAlsoEndsByItself) {
    int asked = 0;
    AnswerModals([&](osui::ModalRequest&) -> std::optional<intptr_t> {
        // Three steps make 300, past the life of 250. A note still open after them would bring a
        // second call and fail the count.
        if (asked++ == 0)
            for (int step = 0; step < 3; ++step) Advance(100);
        return std::nullopt;
    });
    QvToolTip(L"Saved.", L"Whiteboard", 250);
    EXPECT_EQ(asked, 1) << "the note closed on its own timer";
}

TEST_F(MsgBoxTest, IconTableAndLibraryModule) {
    EXPECT_EQ(MsgBoxIconPng(0x10), 30809u);
    EXPECT_EQ(MsgBoxIconPng(0x20), 30808u);
    EXPECT_EQ(MsgBoxIconPng(0x30), 30806u);
    EXPECT_EQ(MsgBoxIconPng(0x40), 30807u);
    // Flags without an icon of their own, here 0x50 and 0x00, get the same picture as 0x30.
    EXPECT_EQ(MsgBoxIconPng(0x50), 30806u);
    EXPECT_EQ(MsgBoxIconPng(0x00), 30806u);
    // The start values are the opposite of what is expected, so both checks fail unless the call
    // writes both handles.
    HMODULE current = reinterpret_cast<HMODULE>(1), own = nullptr;
    GetDllInstance(&current, &own);
    EXPECT_EQ(current, nullptr);
    EXPECT_NE(own, nullptr);
    EXPECT_EQ(own, widgetry::Module());
}

}  // namespace
