// The example browser: its categories, a click importing the example into the board's page, a missing
// file, a file name outside ASCII.
#include "SketchdockFixture.h"

using namespace sketchdock;
using namespace sketchdock_test;

namespace {

class BrowserTest : public SketchdockTest {
protected:
    CResDlg& OpenBrowser(int category) {
        ClickMenu(kPanelResource);
        CResourceDlg* resource = Menu().ResourcePanel();
        const int ids[] = {33001, 33200, 33400, 33600, 33800};
        ClickButton(resource->Button(ids[category]));
        return resource->Browser();
    }
    void ClickItem(CResDlg& browser, int item, bool twice = false) {
        RECT r{};
        ASSERT_TRUE(browser.List().GetItemRect(item, &r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        browser.List().ClientToScreen(&p);
        Advance(1000);
        if (twice)
            wbtesting::Input::DoubleClick(p);
        else
            wbtesting::Input::Click(p);
        RunUntilIdle();
    }
    size_t Figures() { return View()->page()->getShapeList().size(); }
};

TEST_F(BrowserTest, TheTrianglesListFourteenAndTheFourthImportsItsFile) {
    ASSERT_TRUE(Enter());
    CResDlg& browser = OpenBrowser(1);
    ASSERT_EQ(browser.List().GetItemCount(), 14);
    const auto rows = ExampleRows(1);
    for (int i = 0; i < 14; ++i) {
        std::wstring text;
        GetText(&text, rows[size_t(i)].key, eLanguageSketchdock);
        EXPECT_EQ(browser.List().GetItemText(i, 0), text) << i;
        EXPECT_GE(browser.List().GetItemImage(i), 0) << i;  // its thumbnail
    }
    ClickItem(browser, 3);
    EXPECT_EQ(Figures(), 6u);  // "75Deg Isosceles Triangle.exg": three corners, three sides
    EXPECT_TRUE(Shown(&browser));
    EXPECT_TRUE(Shown(Menu().ResourcePanel()));
}

TEST_F(BrowserTest, ADoubleClickImportsOnce) {
    ASSERT_TRUE(Enter());
    CResDlg& browser = OpenBrowser(2);
    ClickItem(browser, 0, true);
    EXPECT_EQ(Figures(), 8u);  // "Square.exg"
}

TEST_F(BrowserTest, AMissingExampleImportsNothing) {
    ASSERT_TRUE(Enter());
    CResDlg& browser = OpenBrowser(0);  // the coordinate systems are not made yet
    ASSERT_EQ(browser.List().GetItemCount(), 5);
    ClickItem(browser, 0);
    EXPECT_EQ(Figures(), 0u);
    EXPECT_TRUE(Shown(&browser));
}

TEST_F(BrowserTest, ANameOutsideAsciiIsFoundAndImported) {
    ASSERT_TRUE(Enter());
    CResDlg& browser = OpenBrowser(3);
    EXPECT_EQ(browser.List().GetItemText(0, 0), L"\u03b1\u03b2Plane");
    ASSERT_TRUE(std::filesystem::exists(ExamplePath(3, 0)));
    ClickItem(browser, 0);
    EXPECT_EQ(Figures(), 16u);  // two planes' outlines
}

TEST_F(BrowserTest, TheCategorySurvivesTheEndOfABoard) {
    ASSERT_TRUE(Enter());
    OpenBrowser(2);
    ClickMenu(kCmdExit);
    ASSERT_TRUE(Enter());
    ClickMenu(kPanelResource);
    EXPECT_EQ(Menu().ResourcePanel()->Browser().Category(), 2);
    EXPECT_EQ(Menu().ResourcePanel()->Browser().List().GetItemCount(), 7);
}

}  // namespace

namespace {

TEST_F(BrowserTest, ThePanelPictureShowsThroughTheListAndTheThumbnailsCorners) {
    ASSERT_TRUE(Enter());
    CResDlg& browser = OpenBrowser(1);
    RunUntilIdle();
    EXPECT_TRUE(browser.List().IsRedrawOn());
    const HBITMAP panel = Menu().ResourcePanel()->Browser().background;
    ASSERT_NE(panel, nullptr);
    BITMAP info{};
    ASSERT_TRUE(GetObjectW(panel, sizeof info, &info));
    ASSERT_NE(info.bmBits, nullptr);
    const osui::Pixels shown = osui::GrabWindowPixels(browser.m_hWnd);
    ASSERT_EQ(shown.width, 300);
    // The panel's premultiplied picture, as the browser copies it (rows top-down or bottom-up).
    auto panelAt = [&](POINT at) {
        const int row = info.bmHeight < 0 ? 15 + at.y : info.bmHeight - 1 - (15 + at.y);
        const auto* bits = static_cast<const uint32_t*>(info.bmBits);
        return bits[size_t(row) * size_t(info.bmWidth) + size_t(105 + at.x)] & 0xFFFFFF;
    };
    RECT tile{};
    ASSERT_TRUE(browser.List().GetItemRect(0, &tile));
    // Below the last row of tiles, and the rounded-off corner of the first thumbnail (the list fills
    // the browser, so its points are the browser's).
    for (const POINT at : {POINT{150, 400}, POINT{tile.left + (73 - 60) / 2, tile.top + 4}})
        EXPECT_EQ(shown.At(at.x, at.y) & 0xFFFFFF, panelAt(at)) << at.x << "," << at.y;
}

}  // namespace
