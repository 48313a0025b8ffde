// After a dialog of a command closes, the board is the active window again and shows its figures at
// once: the host's window does not come up over it until the next click.
#include "SketchdockFixture.h"
#include "osui/Screens.h"

using namespace sketchdock;
using namespace sketchdock_test;

namespace {

class DialogRepaintTest : public SketchdockTest {
protected:
    // Pixels of the board's picture on the screen that are the segments' blue.
    int BluePixels() {
        const osui::Pixels p = osui::GrabWindowPixels(plugin->boardWindow);
        int blue = 0;
        for (uint32_t c : p.argb) blue += (c & 0xFF) > 200 && ((c >> 16) & 0xFF) < 60 && ((c >> 8) & 0xFF) < 60;
        return blue;
    }
};

TEST_F(DialogRepaintTest, TheBoardShowsItsFiguresWhenTheDialogCloses) {
    ASSERT_TRUE(Enter());
    DrawSegment(300, 150, 700, 300);
    RunUntilIdle();
    const int shown = BluePixels();
    ASSERT_GT(shown, 100) << "the segment on the screen";
    AnswerModals([](osui::ModalRequest&) -> std::optional<intptr_t> { return IDCANCEL; });
    ClickMenu(kPanelMeasure);
    ClickButton(Menu().Panel(kPanelMeasure)->Button(26004));  // the value range: a dialog, cancelled
    RunUntilIdle();
    EXPECT_EQ(GetActiveWindow(), GetAncestorTopLevel(plugin->boardWindow)) << "the board's window, not the host's";
    EXPECT_NE(GetActiveWindow(), host->hwnd());
    EXPECT_GT(BluePixels(), shown / 2) << "without a click on the board";
}

}  // namespace
