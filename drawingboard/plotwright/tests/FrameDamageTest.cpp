// The board's paint redraws only the box that changed since its last frame, when every figure on the
// page can be bounded: each such frame must be the whole repaint's, pixel for pixel.
#include <figcore/GSAxis.h>
#include <figcore/GShapeMgr.h>
#include <oscore/Files.h>

#include <algorithm>
#include <functional>

#include "BoardFixture.h"
#include "BoardPage.h"
#include "wbtesting/TempDir.h"

namespace {

using boardtest::BoardTest;

// Where two pictures first differ; -1 when they agree.
long firstDifference(const std::string& a, const std::string& b) {
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return ia == a.end() && ib == b.end() ? -1 : long(ia - a.begin());
}

// Points at fractions of a pixel, segments between them, circles bound to two of them, on a board
// painted as the window paints it.
struct DamagedBoard : BoardTest {
    CSKView* view = nullptr;
    std::vector<GSPoint*> points;
    std::vector<GSSegLine*> segments;
    GSPoint* lone = nullptr;
    GSPolyPoint* onSegment = nullptr;
    wbtesting::TempDir folder;
    void SetUp() override {
        BoardTest::SetUp();
        if (IsSkipped()) return;
        view = &Board(320, 240);
        plotwright_test::PageOn on(*view->curPage);
        for (int i = 0; i < 12; ++i)
            points.push_back(on.point(20.3f + float(i % 6) * 50.7f, 40.6f + float(i / 6) * 100.2f + float(i % 3) * 7.1f));
        for (size_t i = 0; i + 1 < points.size(); ++i) segments.push_back(on.segment(points[i], points[i + 1]));
        on.circle(points[2], points[3]);
        on.circle(points[8], points[7]);
        lone = on.point(300.5f, 20.5f);
        onSegment = on.pathPoint(segments[0]);  // a constructed point, drawn as a free one
        onSegment->setStartDist(20.0f);
        onSegment->reCalculate();
        view->curPage->refresh();
        paint();
    }
    // A paint through the window, then the frame it left.
    std::string paint() {
        view->redraw();
        RunUntilIdle();
        EXPECT_TRUE(view->paintedFrameIsCurrent());
        const int renders = view->previewRenders;
        std::string frame = picture(false);
        EXPECT_EQ(view->previewRenders, renders);  // the painted frame, read back
        return frame;
    }
    // The frame the paint left, or with `renderAgain` the whole page rendered again (nothing kept).
    std::string picture(bool renderAgain) {
        if (renderAgain) {
            view->forgetFrame();
            view->redraw();
        }
        const int renders = view->previewRenders;
        const std::string path = (folder / "frame.bmp").string();
        EXPECT_TRUE(view->saveToBitmapFile(path));
        if (renderAgain) {
            EXPECT_EQ(view->previewRenders, renders + 1);
        }
        return os::ReadFileBytes(path).value_or("");
    }
};

TEST_F(DamagedBoard, EachPartialFrameIsTheWholeRepaintPixelForPixel) {
    struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"nothing changed", [] {}},
        {"a selected point dragged", [this] {
             points[1]->setSelected(true, 9);
             view->curPage->change(POINT{0, 0}, POINT{3, 2}, 9);
             view->curPage->refresh();
         }},
        {"dragged back", [this] {
             view->curPage->change(POINT{3, 2}, POINT{0, 0}, 9);
             view->curPage->refresh();
         }},
        {"the segment under a point on it dragged", [this] {
             points[0]->setSelected(true, 9);
             view->curPage->change(POINT{0, 0}, POINT{-4, 9}, 9);
             view->curPage->refresh();
         }},
        {"a circle's rim point moved", [this] {
             points[3]->setSelected(true, 9);
             view->curPage->change(POINT{0, 0}, POINT{-7, 5}, 9);
             view->curPage->refresh();
         }},
        {"a point highlighted", [this] { points[9]->setSnake(true); }},
        {"a segment hidden", [this] { segments[6]->setShow(false); }},
        {"a segment widened", [this] { segments[4]->setLineWide(3); }},
        {"a point added", [this] { plotwright_test::PageOn(*view->curPage).point(150.25f, 120.75f); }},
        {"a point deleted", [this] { view->curPage->deleteShape(lone); }},
        {"the drag handle shown", [this] {
             view->curPage->getAxis()->setCenter(GVector2(160.5f, 120.5f), GVector3(160.5f, 120.5f, 0));
             view->curPage->getAxis()->setShow(true);
         }},
        {"the drag handle moved", [this] {
             view->curPage->getAxis()->setCenter(GVector2(173.5f, 101.5f), GVector3(173.5f, 101.5f, 0));
         }},
        {"the drag handle hidden", [this] { view->curPage->getAxis()->setShow(false); }},
    };
    for (const Case& c : cases) {
        paint();  // the whole render below leaves a frame the next paint cannot build on
        const int partial = view->partialFrames;
        c.change();
        const std::string drawn = paint();
        EXPECT_EQ(view->partialFrames, partial + 1) << c.name;
        EXPECT_EQ(firstDifference(drawn, picture(true)), -1) << c.name;
    }
}

TEST_F(DamagedBoard, APageWithAFigureItCannotBoundIsPaintedWhole) {
    plotwright_test::PageOn(*view->curPage).label(points[0], "A");
    const int partial = view->partialFrames;
    paint();
    points[5]->setSelected(true, 9);
    const std::string drawn = paint();
    EXPECT_EQ(view->partialFrames, partial);
    EXPECT_EQ(firstDifference(drawn, picture(true)), -1);
}

TEST_F(DamagedBoard, APreviewAfterAChangeNotYetPaintedRendersOnlyWhatChanged) {
    const int partial = view->partialFrames;
    points[4]->setSelected(true, 9);
    view->curPage->change(POINT{0, 0}, POINT{5, -3}, 9);
    view->curPage->refresh();
    const std::string drawn = picture(false);  // the page changed since the paint: rendered for the picture
    EXPECT_EQ(view->partialFrames, partial + 1);
    EXPECT_EQ(firstDifference(drawn, picture(true)), -1);
}

TEST_F(DamagedBoard, APaintAfterTheBackgroundChangedIsWhole) {
    const int partial = view->partialFrames;
    facade->setBackColor(200, 220, 240);
    const std::string drawn = paint();
    EXPECT_EQ(view->partialFrames, partial);
    EXPECT_EQ(firstDifference(drawn, picture(true)), -1);
}

TEST_F(DamagedBoard, AWholePaintLeavesOutOnlyFiguresWhollyOutsideTheWindow) {
    view->forgetFrame();
    const std::string plain = paint();
    plotwright_test::PageOn on(*view->curPage);
    GSPoint* far = on.point(5000.5f, 120.5f);
    GSSegLine* farLine = on.segment(on.point(-900, -50), on.point(-300, -400));
    view->forgetFrame();
    const std::string culled = paint();
    EXPECT_EQ(firstDifference(culled, plain), -1);
    EXPECT_EQ(firstDifference(culled, picture(true)), -1);  // all drawn, as the picture renders
    view->curPage->deleteShape(far);
    view->curPage->deleteShape(farLine);
    // A point whose centre is just outside still shows its edge; a segment through the window from
    // outside still shows.
    on.point(-3.5f, 60.5f);
    on.segment(on.point(-200, 230), on.point(520, 235));
    view->forgetFrame();
    const std::string edges = paint();
    EXPECT_NE(firstDifference(edges, plain), -1);
    EXPECT_EQ(firstDifference(edges, picture(true)), -1);
}

}  // namespace
