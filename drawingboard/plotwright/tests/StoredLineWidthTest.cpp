// A stored board whose segment and circle carry a line width the board cannot draw (the largest and
// smallest int32, -1, 0): it opens with the widths held to 1..255 pixels, paints whole and in part, takes
// a click and a drag, and saves the held widths.
#include <figcore/Circles.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Lines.h>
#include <oscore/Files.h>

#include <algorithm>
#include <climits>
#include <string>

#include "BoardFixture.h"
#include "BoardPage.h"
#include "DocumentBytes.h"
#include "wbtesting/TempDir.h"

namespace {

using boardtest::BoardTest;
using boardtest::Bytes;

// Line kinds no figure uses, to find each line's style fields (kind, width, arrow) in the stored bytes.
constexpr int32_t kSegmentMark = 0x5E6A11;
constexpr int32_t kCircleMark = 0xC1AC1E;

std::string styleBytes(int32_t kind, int32_t width) { return Bytes().i32(kind).i32(width).i32(4).s; }

// The stored board with the marked line's style fields replaced; false when they are not there once.
bool restyle(std::string& bytes, int32_t mark, int32_t kind, int32_t width) {
    const std::string from = styleBytes(mark, 2);
    const size_t at = bytes.find(from);
    if (at == std::string::npos || bytes.find(from, at + 1) != std::string::npos) return false;
    bytes.replace(at, from.size(), styleBytes(kind, width));
    return true;
}

class StoredLineWidth : public BoardTest {
protected:
    // A board with a segment and a circle, each with its marked kind, saved once.
    std::string MarkedBoard() {
        CSKView& view = Board(320, 240);
        plotwright_test::PageOn on(*view.curPage);
        GSSegLine* segment = on.segment(on.point(40, 120), on.point(280, 120));
        GSCircle* circle = on.circle(on.point(160, 120), on.point(200, 120));
        segment->setLineType(kSegmentMark);
        circle->setLineType(kCircleMark);
        view.curPage->refresh();
        const std::string path = (folder / "marked.zqm").string();
        EXPECT_TRUE(view.saveDocument(path));
        facade.reset();
        RunUntilIdle();
        return os::ReadFileBytes(path).value_or("");
    }
    template <class T>
    T* only(CSKView& view, int type) {
        T* found = nullptr;
        for (GShape* f : view.curPage->getShapeList())
            if (f->type() == type) found = static_cast<T*>(f);
        return found;
    }
    std::string paint(CSKView& view) {
        view.redraw();
        RunUntilIdle();
        EXPECT_TRUE(view.paintedFrameIsCurrent());
        const std::string path = (folder / "frame.bmp").string();
        EXPECT_TRUE(view.saveToBitmapFile(path));
        return os::ReadFileBytes(path).value_or("");
    }
    std::string repainted(CSKView& view) {
        view.forgetFrame();
        view.redraw();
        const std::string path = (folder / "whole.bmp").string();
        EXPECT_TRUE(view.saveToBitmapFile(path));
        return os::ReadFileBytes(path).value_or("");
    }
    POINT At(CSKView& view, int x, int y) { return wbtesting::Input::ClientPoint(view.m_hWnd, x, y); }
    wbtesting::TempDir folder;
};

TEST_F(StoredLineWidth, AnUndrawableWidthOpensHeldPaintsTakesClicksAndSavesHeld) {
    const std::string marked = MarkedBoard();
    ASSERT_FALSE(marked.empty());
    const struct {
        int32_t stored, held;
    } cases[] = {{INT_MAX, 255}, {INT_MIN, 1}, {-1, 1}, {0, 1}, {255, 255}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        std::string bytes = marked;
        ASSERT_TRUE(restyle(bytes, kSegmentMark, 0, c.stored));
        ASSERT_TRUE(restyle(bytes, kCircleMark, 0, c.stored));
        const std::string path = (folder / "stored.zqm").string();
        ASSERT_TRUE(os::WriteFileAtomic(path, bytes));

        CSKView& view = Board(320, 240);
        view.scene.setShowGridXY(false);
        view.scene.setShowGridXZ(false);
        ASSERT_TRUE(view.loadDocument(path)) << view.document.readFailure;
        auto* segment = only<GSSegLine>(view, 17);
        auto* circle = only<GSCircle>(view, 19);
        ASSERT_TRUE(segment && circle);
        EXPECT_EQ(segment->getLineWide(), c.held);
        EXPECT_EQ(circle->getLineWide(), c.held);

        // The whole paint, then one within the box of what changed.
        paint(view);
        const int partial = view.partialFrames;
        circle->setSelected(true);
        const std::string drawn = paint(view);
        EXPECT_EQ(view.partialFrames, partial + 1);
        EXPECT_TRUE(drawn == repainted(view)) << "the partial frame differs from the whole repaint";
        circle->setSelected(false);

        // A click on the segment away from its ends and the circle selects it; a drag moves it.
        view.curPage->clearSelect();
        Advance(1000);
        wbtesting::Input::Click(At(view, 60, 120));
        RunUntilIdle();
        EXPECT_TRUE(segment->getSelected());
        Advance(1000);
        wbtesting::Input::Drag(At(view, 60, 120), At(view, 60, 160));
        RunUntilIdle();
        paint(view);
        EXPECT_NEAR(segment->getPoint1()->getCoord2().y, 160.0f, 0.5f);

        const std::string saved = (folder / "saved.zqm").string();
        ASSERT_TRUE(view.saveDocument(saved));
        const std::string written = os::ReadFileBytes(saved).value_or("");
        facade.reset();
        RunUntilIdle();
        CSKView& again = Board(320, 240);
        ASSERT_TRUE(again.loadDocument(saved)) << again.document.readFailure;
        EXPECT_EQ(only<GSSegLine>(again, 17)->getLineWide(), c.held);
        EXPECT_EQ(only<GSCircle>(again, 19)->getLineWide(), c.held);
        EXPECT_NE(written.find(styleBytes(0, c.held)), std::string::npos);
        facade.reset();
        RunUntilIdle();
    }
}

}  // namespace
