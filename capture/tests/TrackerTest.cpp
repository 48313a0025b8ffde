// The selection tracker alone: zones, handles, the bounded modal drag and its refusals.
#include <fstream>

#include "CaptureFixture.h"
#include "oscore/KnownFolders.h"
#include "snapframe/MyTracker.h"

using namespace capturetest;

namespace {

// Each test starts from a 100 x 100 rectangle at (100, 100) and a visible popup that covers the
// whole screen from (0, 0), so window and screen coordinates are the same.
class TrackerTest : public CaptureTest {
protected:
    void SetUp() override {
        CaptureTest::SetUp();
        tracker = std::make_unique<CMyTracker>();
        tracker->m_nStyle = CMyTracker::dottedLine | CMyTracker::resizeOutside | CMyTracker::handlesOnLine;
        tracker->m_rect = RECT{100, 100, 200, 200};
        tracker->m_bAllowTrack = TRUE;
        window = CreateWindowExW(0, L"CWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, 0, nullptr);
        osui::PumpUntilIdle();
    }
    // A drag queued from `from` through `to`, then tracked.
    BOOL TrackDrag(POINT from, POINT to, bool release = true) {
        // The moves and the release are queued before Track is called, because its modal loop
        // takes them from the queue and returns only when the drag ends. The press is not queued;
        // Track gets `from` as its start.
        Advance(1000);
        MoveTo(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
        MoveTo(to);
        if (release) Release(to);
        return tracker->Track(window, from, FALSE);
    }
    std::unique_ptr<CMyTracker> tracker;
    HWND window = nullptr;
};

TEST_F(TrackerTest, ZonesAndHandlesAnswerTheirHitCodes) {
    // Codes 0 to 3 are the corners clockwise from the top left, 4 to 7 the sides clockwise from
    // the top, 8 the inside and -1 a miss.
    struct Case { POINT p; int hit; } cases[] = {
        {{99, 99}, 0},    {{200, 99}, 1},   {{200, 200}, 2},  {{99, 200}, 3},    // handles on the border line
        {{150, 99}, 4},   {{201, 150}, 5},  {{150, 201}, 6},  {{99, 150}, 7},
        {{105, 195}, 3},  {{105, 105}, 0},  {{195, 105}, 1},  {{195, 195}, 2},   // corner fifths inside
        {{150, 105}, 4},  {{195, 150}, 5},  {{150, 195}, 6},  {{105, 150}, 7},   // side middles
        {{150, 150}, 8},  {{130, 170}, 8},                                       // the centre moves
        {{300, 300}, -1}, {{95, 150}, -1},                                       // outside
    };
    for (const Case& c : cases) EXPECT_EQ(tracker->HitTest(c.p), c.hit) << c.p.x << "," << c.p.y;
    RECT outer;
    // The true rectangle adds the handle size of 4 on each side: 100 - 4 = 96 and 200 + 4 = 204.
    // The miss at x = 95 above is one pixel beyond it.
    tracker->GetTrueRect(&outer);
    EXPECT_EQ(outer.left, 96);
    EXPECT_EQ(outer.bottom, 204);
}

TEST_F(TrackerTest, NarrowRectanglesShowOnlyTheirCorners) {
    // Bit n stands for the handle with hit code n. A width of 16 drops the top and bottom middles
    // (bits 4 and 6, 0xAF), a height of 16 the right and left ones (bits 5 and 7, 0x5F); 17 keeps
    // them all.
    struct Case { RECT r; UINT mask; } cases[] = {
        {{0, 0, 100, 100}, 0xFF}, {{0, 0, 16, 100}, 0xAF}, {{0, 0, 17, 100}, 0xFF},
        {{0, 0, 100, 16}, 0x5F},  {{0, 0, 16, 16}, 0x0F},
    };
    for (const Case& c : cases) {
        tracker->m_rect = c.r;
        EXPECT_EQ(tracker->GetHandleMask(), c.mask) << c.r.right << "x" << c.r.bottom;
    }
}

TEST_F(TrackerTest, DragsAreHeldInsideTheScreen) {
    // Moving past the left edge stops at 5 with the width kept; past the bottom at the screen's height.
    EXPECT_TRUE(TrackDrag(POINT{150, 150}, POINT{20, 150}));
    // The drag of -130 would put the left edge at -30.
    EXPECT_EQ(tracker->m_rect.left, 5);
    EXPECT_EQ(tracker->m_rect.right, 105);
    // Starts inside the rectangle as the first drag left it, 5 to 105 across. Moving by 929 would
    // put the bottom at 1129, so it is held at 1080.
    EXPECT_TRUE(TrackDrag(POINT{55, 150}, POINT{55, 1079}));
    EXPECT_EQ(tracker->m_rect.bottom, kHeight);
    EXPECT_EQ(tracker->m_rect.bottom - tracker->m_rect.top, 100);
}

TEST_F(TrackerTest, ResizingStopsAtTheMinimumSize) {
    EXPECT_TRUE(TrackDrag(POINT{201, 150}, POINT{50, 150}));  // the right handle, past the left edge
    EXPECT_EQ(tracker->m_rect.left, 100);
    // The drag of -151 would take the right edge to 49, left of the fixed edge; it stops at 108,
    // the minimum width of 8 away.
    EXPECT_EQ(tracker->m_rect.right - tracker->m_rect.left, 8);
}

TEST_F(TrackerTest, ARightPressPutsTheRectangleBack) {
    Advance(1000);
    MoveTo(POINT{300, 300});
    Press(POINT{300, 300}, osui::MouseButton::Right);
    // The queued move comes before the right press, so the rectangle has to be restored, not
    // merely left alone.
    EXPECT_FALSE(tracker->Track(window, POINT{150, 150}, FALSE));
    EXPECT_EQ(tracker->m_rect.left, 100);
    EXPECT_EQ(tracker->m_rect.top, 100);
    osui::PumpUntilIdle();
}

TEST_F(TrackerTest, NoDragWhileAnotherWindowHoldsTheCapture) {
    HWND other = CreateWindowExW(0, L"CWnd", L"", WS_POPUP, 0, 0, 10, 10, nullptr, 0, nullptr);
    SetCapture(other);
    // No input is queued here, so Track has to refuse before it waits for any.
    EXPECT_FALSE(tracker->Track(window, POINT{150, 150}, FALSE));
    ReleaseCapture();
    // Without tracking allowed the first move ends the drag, the rectangle unchanged.
    tracker->m_bAllowTrack = FALSE;
    EXPECT_FALSE(TrackDrag(POINT{150, 150}, POINT{400, 400}));
    EXPECT_EQ(tracker->m_rect.left, 100);
    // The drag ended at its first move, so the rest of the queued input is still to be consumed.
    osui::PumpUntilIdle();
}

TEST_F(TrackerTest, TheBorderWidthComesFromTheSystemProfile) {
    EXPECT_EQ(tracker->m_nHandleSize, 4);
    EXPECT_EQ(tracker->m_sizeMin.cx, 8);
    {
        // The block closes the stream, so the profile is on disk before it is read.
        std::ofstream(os::SuiteFolder(os::KnownFolder::Config) + "/win.ini") << "[windows]\noleinplaceborderwidth=6\n";
    }
    // The width is kept between trackers; without this reset the new one would still get 4.
    CMyTracker::ResetBorderWidthForTests();
    CMyTracker wide;
    EXPECT_EQ(wide.m_nHandleSize, 6);
    // The minimum size is twice the border width: 2 * 6 = 12.
    EXPECT_EQ(wide.m_sizeMin.cy, 12);
    // Removing the profile and resetting once more keeps the width of 6 out of later tests. The
    // checks above are EXPECTs, so a failed one does not skip this.
    std::remove((os::SuiteFolder(os::KnownFolder::Config) + "/win.ini").c_str());
    CMyTracker::ResetBorderWidthForTests();
}

}  // namespace
