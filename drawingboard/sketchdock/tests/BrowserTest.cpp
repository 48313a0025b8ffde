// The example browser: its categories, a click importing the example into the board's page, a missing
// file, a file name outside ASCII.
#include <algorithm>

#include "SketchdockFixture.h"
#include "figcore/Points.h"
#include "figcore/Turning.h"
#include "groundwork/PathUtil.h"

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
    // A flat example lies on the board as it shows: none of its points off the board's client area.
    void ExpectPointsOnTheBoard(const std::vector<GShape*>& made) {
        RECT client{};
        View()->GetClientRect(&client);
        for (GShape* f : made)
            if (auto* point = dynamic_cast<GSPoint*>(f)) {
                const GVector2 at = point->getCoord2();
                EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x <= client.right && at.y <= client.bottom)
                    << "a point at (" << at.x << ", " << at.y << ")";
            }
    }
    // The figures a click on the item adds to the page.
    std::vector<GShape*> Import(CResDlg& browser, int item) {
        const size_t before = Figures();
        ClickItem(browser, item);
        const auto& list = View()->page()->getShapeList();
        return std::vector<GShape*>(std::next(list.begin(), std::ptrdiff_t(std::min(before, list.size()))),
                                    list.end());
    }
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
    CResDlg& browser = OpenBrowser(0);
    ASSERT_EQ(browser.List().GetItemCount(), 5);
    Util::Path::SetModuleFolderForTests(temp.path().string());  // a program folder without examples
    ClickItem(browser, 0);
    Util::Path::SetModuleFolderForTests("");
    EXPECT_EQ(Figures(), 0u);
    EXPECT_TRUE(Shown(&browser));
}

// Each category lists every example of its table, and each example imports figures of its kind: the
// coordinate systems their axes, the round solids and the spheres a surface of revolution.
TEST_F(BrowserTest, EveryCategoryListsAllItsExamplesAndEachImports) {
    struct Category {
        int category;
        int count;
        int madeKind;  // a figure kind every example of the category holds; 0 any
    };
    ASSERT_TRUE(Enter());
    for (const Category c : {Category{0, 5, 72}, Category{1, 14, 0}, Category{2, 7, 0}, Category{3, 11, 0},
                             Category{4, 6, 41}}) {
        CResDlg& browser = OpenBrowser(c.category);
        ASSERT_EQ(browser.List().GetItemCount(), c.count) << c.category;
        for (int i = 0; i < c.count; ++i) {
            SCOPED_TRACE(ExamplePath(c.category, i));
            ASSERT_TRUE(std::filesystem::exists(ExamplePath(c.category, i)));
            const std::vector<GShape*> made = Import(browser, i);
            EXPECT_FALSE(made.empty());
            if (c.madeKind) {
                EXPECT_TRUE(std::ranges::any_of(made, [&](GShape* f) { return f->type() == c.madeKind; }));
            }
            if (c.category == 1 || c.category == 2) ExpectPointsOnTheBoard(made);
        }
    }
}

// The round solids of the solid figures: a surface of revolution with its faces.
TEST_F(BrowserTest, TheRoundSolidsImportTheirSurfaceOfRevolution) {
    ASSERT_TRUE(Enter());
    CResDlg& browser = OpenBrowser(3);
    for (int i = 0; i < 11; ++i) {
        const std::string file = ExampleRows(3)[size_t(i)].file;
        const bool round =
            file == "Ball.exg" || file == "cylinder.exg" || file == "cone.exg" || file == "roundtable.exg";
        if (!round) continue;
        SCOPED_TRACE(file);
        GSTurningMesh* surface = nullptr;
        for (GShape* f : Import(browser, i))
            if (auto* t = dynamic_cast<GSTurningMesh*>(f)) surface = t;
        ASSERT_NE(surface, nullptr);
        EXPECT_GE(surface->getPlaneList().size(), 32u);  // built again after the import
    }
}

// Figures in space show their depth: drawn in the oblique projection, a point behind the page's plane
// lies apart from where its x and y alone would put it. (Drawn straight, the planes were rectangles
// seen face on and the depth axis a point.)
TEST_F(BrowserTest, SpaceExamplesAreDrawnWithTheirDepth) {
    ASSERT_TRUE(Enter());
    const struct {
        int category;
        std::string file;
    } examples[] = {{3, "TwoPlanes.exg"},   {3, "Skewlines.exg"}, {3, "LinePlane.exg"},
                    {4, "Inscribe.exg"},    {4, "BTangent.exg"},  {0, "3D Coordniates.exg"}};
    for (const auto& e : examples) {
        SCOPED_TRACE(e.file);
        const auto rows = ExampleRows(e.category);
        const auto row = std::ranges::find_if(rows, [&](const ExampleRow& r) { return r.file == e.file; });
        ASSERT_NE(row, rows.end());
        CResDlg& browser = OpenBrowser(e.category);
        bool deep = false;
        for (GShape* f : Import(browser, int(row - rows.begin()))) {
            auto* point = dynamic_cast<GSPoint*>(f);
            if (!point) continue;
            EXPECT_EQ(point->getPersType(), 0);
            const GVector3 at = point->getCoord3();
            deep = deep || (at.z != 0 && (point->getCoord2() - GVector2(at.x, at.y)).Length() > 10);
        }
        EXPECT_TRUE(deep);
    }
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
    // The panel's premultiplied picture laid over the white board, as the panel shows on the desktop
    // (rows top-down or bottom-up).
    auto panelAt = [&](POINT at) {
        const int row = info.bmHeight < 0 ? 15 + at.y : info.bmHeight - 1 - (15 + at.y);
        const auto* bits = static_cast<const uint32_t*>(info.bmBits);
        const uint32_t pixel = bits[size_t(row) * size_t(info.bmWidth) + size_t(105 + at.x)];
        const uint32_t white = 255 - (pixel >> 24);
        uint32_t over = 0;
        for (int shift : {0, 8, 16}) over |= std::min(255u, ((pixel >> shift) & 0xFF) + white) << shift;
        return over;
    };
    RECT tile{};
    ASSERT_TRUE(browser.List().GetItemRect(0, &tile));
    // Below the last row of tiles, and the rounded-off corner of the first thumbnail (the list fills
    // the browser, so its points are the browser's).
    for (const POINT at : {POINT{150, 400}, POINT{tile.left + (73 - 60) / 2, tile.top + 4}})
        EXPECT_EQ(shown.At(at.x, at.y) & 0xFFFFFF, panelAt(at)) << at.x << "," << at.y;
}

}  // namespace
