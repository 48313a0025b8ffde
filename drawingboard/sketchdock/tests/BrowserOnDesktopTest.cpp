// The example browser on a desktop: told its panel as owner, so a click on the panel's category buttons
// (which raises the panel) leaves the thumbnails above it.
#include "SketchdockFixture.h"
#include "osui/Compositor.h"

using namespace sketchdock;
using namespace sketchdock_test;

namespace {

class BrowserOnDesktopTest : public SketchdockTest {};

TEST_F(BrowserOnDesktopTest, TheBrowserIsKeptAboveItsPanelAfterACategoryClick) {
    ASSERT_TRUE(Enter());
    ClickMenu(kPanelResource);
    CResourceDlg* resource = Menu().ResourcePanel();
    ASSERT_NE(resource, nullptr);
    ClickButton(resource->Button(33200));
    RunUntilIdle();
    CResDlg& browser = resource->Browser();
    ASSERT_TRUE(Shown(&browser));
    EXPECT_EQ(browser.List().GetItemCount(), 14);
    EXPECT_EQ(osui::DesktopOwner(browser.m_hWnd), resource->m_hWnd);
}

}  // namespace
