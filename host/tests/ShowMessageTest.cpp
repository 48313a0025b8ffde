// The host's one place for message boxes shows the suite's skinned box, answered by clicking its buttons.
#include <gtest/gtest.h>

#include "BoardWindow.h"
#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "osui/Dialogs.h"
#include "wbtesting_ui/UiTest.h"

namespace {

class ShowMessageTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        // The base set-up goes first. If the picture pack fails to load, the fatal assertion skips
        // the test body, though TearDown still runs.
        UiTest::SetUp();
        ASSERT_EQ(ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str()), 1);
        ReInitTextModule(1033);
    }
    void TearDown() override {
        // Undone in reverse: the pictures end before the base fixture does.
        artbank::EndPictureModule();
        UiTest::TearDown();
    }
};

// Dark pixels (text) in a rectangle of what the window shows.
int Ink(HWND hwnd, RECT r) {
    const osui::Pixels shown = osui::GrabWindowPixels(hwnd);
    int ink = 0;
    // The right and bottom edges are excluded. Only bits 16 to 23 decide: 0x336699 gives 0x33 =
    // 51, below 100, so it counts.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) ink += ((shown.At(x, y) >> 16) & 0xFF) < 100;
    return ink;
}

TEST_F(ShowMessageTest, TheSkinnedBoxShowsTheMessageAndAnswersWithTheButtonClicked) {
    int asked = 0;
    // Installed before ShowMessage, which returns only once the box is answered. Returning nullopt
    // supplies no answer, so IDNO has to come from the click.
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (asked++) return std::nullopt;
        EXPECT_EQ(r.caption, L"Whiteboard");
        // Lets pending painting finish before the pixels are counted.
        RunUntilIdle();
        EXPECT_GT(Ink(r.window, RECT{100, 85, 320, 145}), 20) << "the message is written";
        EXPECT_GT(Ink(r.window, RECT{20, 25, 220, 75}), 20) << "the caption is written";
        HWND no = GetDlgItem(r.window, IDNO);
        EXPECT_TRUE(no);
        wbtesting::Input::Click(wbtesting::Input::ClientPoint(no, 43, 21));
        return std::nullopt;
    });
    EXPECT_EQ(ShowMessage(nullptr, L"The document could not be saved.", MB_YESNO | MB_ICONERROR), IDNO);
    // A second request would skip the checks above and fail here.
    EXPECT_EQ(asked, 1);
}

}  // namespace
