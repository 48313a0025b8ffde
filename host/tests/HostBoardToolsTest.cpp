// The compasses and the magnifier as a person uses them from the host, in-process: dragging the
// instrument's parts with the pointer, and the host's answers to their close buttons.
#include <gtest/gtest.h>

#include "HostToolsFixture.h"
#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "gadgetry/Compasses.h"
#include "gadgetry/Magnifier.h"
#include "gadgetry/Player.h"
#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "oscore/Library.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Input.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"
#include "widgetry/Buttons.h"

namespace {

// The tests start a tool through the fixture's tools, send it pointer input at screen points and
// read the state of its window object directly. Input takes effect through the message loop, so
// RunUntilIdle must follow each step before anything is checked. Compasses and magnifier are gone
// after their close button, while the video player is only hidden and keeps its state.
class HostBoardTools : public HostToolsTest {
protected:
    static POINT At(osui::gfx::PointF p) { return POINT{LONG(p.X), LONG(p.Y)}; }
};

TEST_F(HostBoardTools, TheCompassesSpreadUnderThePointerAndTheirCloseButtonClosesThem) {
    tools->Run(TOOL_COMPASSES);
    RunUntilIdle();
    ASSERT_NE(gadgetry::CompassesWindow(), nullptr);
    gadgetry::CCompasses& compasses = gadgetry::CompassesWindow()->Model();
    const POINT radius = At(compasses.PartCentre(gadgetry::COMPASSES_RADIUS));
    const float perCm = gadgetry::PixelsPerCm(96);
    // The drag adds 5 cm less 100 pixels, so the label reads 5.00CM only when the spread began at
    // 100 pixels. The cast drops the fraction of a pixel.
    wbtesting::Input::Drag(radius, POINT{radius.x + LONG(5 * perCm - 100), radius.y}, 8);
    RunUntilIdle();
    EXPECT_EQ(compasses.LengthLabel(), L"5.00CM");
    // Part centres are asked for again after the drag, since spreading the compasses can move
    // them.
    const POINT unit = At(compasses.PartCentre(gadgetry::COMPASSES_UNIT));
    wbtesting::Input::Click(unit);
    RunUntilIdle();
    EXPECT_EQ(compasses.unit, gadgetry::COMPASSES_INCH);
    wbtesting::Input::Click(At(compasses.PartCentre(gadgetry::COMPASSES_CLOSE)));
    RunUntilIdle();
    EXPECT_EQ(gadgetry::CompassesWindow(), nullptr);
}

TEST_F(HostBoardTools, TheMagnifierFollowsThePointerAndItsCloseButtonClosesIt) {
    tools->Run(TOOL_MAGNIFIER);
    RunUntilIdle();
    ASSERT_NE(gadgetry::MagnifierWindow(), nullptr);
    gadgetry::CMagnifierDlg& magnifier = *gadgetry::MagnifierWindow();
    EXPECT_EQ(magnifier.owner, host->m_hWnd);
    wbtesting::Input::Drag(POINT{900, 500}, POINT{700, 400}, 5);
    RunUntilIdle();
    // The pointer ends at (700, 400), which is 140 right of and 85 below the lens's corner.
    EXPECT_EQ(magnifier.lens.left, 560);
    EXPECT_EQ(magnifier.lens.top, 315);
    const RECT& close = magnifier.Button(gadgetry::MAGNIFIER_CLOSE);
    wbtesting::Input::Click(POINT{(close.left + close.right) / 2, (close.top + close.bottom) / 2});
    RunUntilIdle();
    EXPECT_EQ(gadgetry::MagnifierWindow(), nullptr);
}

TEST_F(HostBoardTools, TheVideoPlayersPenDrawsOverTheVideoAndExitHidesIt) {
    tools->Run(TOOL_VIDEO_PLAYER);
    RunUntilIdle();
    gadgetry::CPlayerDlg* player = gadgetry::PlayerWindow();
    ASSERT_NE(player, nullptr);
    // The button's rectangle is looked up at each click, so the click lands right wherever the
    // toolbar is by then.
    const auto click = [&](UINT id) {
        RECT r;
        player->ToolbarButton(id)->GetWindowRect(&r);
        wbtesting::Input::Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        RunUntilIdle();
    };
    click(gadgetry::ID_VIDEO_PEN);
    // This reference is used again after Exit, which works because the player is hidden and not
    // destroyed.
    gadgetry::CTransSecend& input = *player->InputLayer();
    EXPECT_EQ(input.mode, gadgetry::OVERLAY_PEN);
    wbtesting::Input::Drag(POINT{200, 200}, POINT{400, 260}, 6);
    RunUntilIdle();
    EXPECT_EQ(input.Strokes().size(), 1u);
    click(gadgetry::ID_VIDEO_EXIT);
    EXPECT_FALSE(player->IsWindowVisible());
    tools->Run(TOOL_VIDEO_PLAYER);  // shown again, with its stroke
    RunUntilIdle();
    EXPECT_TRUE(player->IsWindowVisible());
    EXPECT_EQ(input.Strokes().size(), 1u);
}

}  // namespace
