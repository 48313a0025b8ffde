/*
 * Drives the magnifier window through its buttons, its timer step and real mouse messages, and
 * checks the lens, the part of the screen it shows and the picture it paints. The lens is the
 * rectangle on the screen, the source is the area enlarged into it, and the zoom ties their sizes
 * together. Expected rectangles are for a screen of 1920 x 1080. The last two tests put a window
 * with a known pattern behind the lens and compare single pixels with it.
 */
#include "ToolFixture.h"
#include "artbank/PicRes.h"
#include "gadgetry/Magnifier.h"
#include "interfaces/EventChannels.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Gdi.h"
#include "osui/Input.h"

using namespace gadgetry;
using namespace gadgetry::testing;

namespace {

// Compares edge by edge, as RECT has no equality operator of its own.
bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class Magnifier : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str());
        // The counter and the rise step live outside the window and outlast it, so they are set
        // back here; otherwise the ticks of one test would change the bar's heights in the next.
        MagnifierHideCounter() = 0;
        MagnifierRiseStep() = 1;
    }
    void TearDown() override {
        tools.StopAllTool();
        artbank::EndPictureModule();
        ToolTest::TearDown();
    }
    CMagnifierDlg& Open() {
        tools.RunTool(TOOL_MAGNIFIER, nullptr);
        EXPECT_NE(MagnifierWindow(), nullptr);
        return *MagnifierWindow();
    }
    // A press at `from`, the set-cursor message there, moves to `to` and a release, as the window gets them.
    static void Drag(CMagnifierDlg& m, POINT from, POINT to) {
        ::SetCursorPos(from.x, from.y);
        ::SendMessage(m.m_hWnd, WM_SETCURSOR, WPARAM(m.m_hWnd), HTCLIENT);
        ::SendMessage(m.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        ::SendMessage(m.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        ::SendMessage(m.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    }
    static POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // A drag of no distance, so the window also gets a move message between the press and the
    // release.
    static void Click(CMagnifierDlg& m, POINT p) { Drag(m, p, p); }
};

}  // namespace

// The lens of 400 x 250 is centred on the screen, and at zoom 2 its source is 200 x 125 about the
// same centre: 960 - 100 = 860, and 540 - 62.5 cut to 477. Unlike the compasses, the magnifier
// ignores the hide event and the extended screen, but running it again still closes it.
TEST_F(Magnifier, OpensCentredAtZoomTwoWithItsBarAndTheRegistryLeavesItToItself) {
    CMagnifierDlg& m = Open();
    EXPECT_TRUE(SameRect(m.lens, RECT{760, 415, 1160, 665}));
    EXPECT_EQ(m.zoom, 2);
    EXPECT_TRUE(SameRect(m.source, RECT{860, 477, 1060, 602}));
    EXPECT_TRUE(SameRect(m.Button(MAGNIFIER_SELECT), RECT{865, 634, 895, 664}));
    EXPECT_TRUE(SameRect(m.Button(MAGNIFIER_CLOSE), RECT{1025, 634, 1055, 664}));
    Util::Event::RaiseEvent(EVENT_TOOL_VISIBILITY, TOOL_EVENT_HIDE, 0);
    EXPECT_TRUE(m.IsWindowVisible());
    tools.ExtendScreen(2560, 1440);
    EXPECT_EQ(m.canvasWidth, 1920);
    tools.RunTool(TOOL_MAGNIFIER, nullptr);
    EXPECT_EQ(MagnifierWindow(), nullptr);
    RunUntilIdle();
    const std::vector<std::pair<WPARAM, LPARAM>> expected{{HOST_CMD_TOOL_OPENED, 0},
                                                          {HOST_CMD_TOOL_CLOSED, TOOL_MAGNIFIER}};
    EXPECT_EQ(HostCommands(), expected);
}

// A zoom step scales the lens by new zoom / old zoom about its centre, so the source keeps its
// size: 400 * 3 / 2 = 600. A step that would make the lens too small is refused as a whole, zoom
// included.
TEST_F(Magnifier, ZoomKeepsTheLensAtLeastTheSmallestSize) {
    CMagnifierDlg& m = Open();
    m.DoButton(MAGNIFIER_ZOOM_IN);
    EXPECT_EQ(m.zoom, 3);
    EXPECT_TRUE(SameRect(m.lens, RECT{660, 353, 1260, 728}));  // 600 x 375 about the same centre
    m.zoom = 1;
    const RECT before = m.lens;
    m.DoButton(MAGNIFIER_ZOOM_OUT);  // at 1 nothing
    EXPECT_EQ(m.zoom, 1);
    EXPECT_TRUE(SameRect(m.lens, before));
    m.zoom = 2;
    m.lens = RECT{100, 100, 310, 130};
    m.DoButton(MAGNIFIER_ZOOM_OUT);  // would be 105 x 15
    EXPECT_EQ(m.zoom, 2);
    EXPECT_TRUE(SameRect(m.lens, RECT{100, 100, 310, 130}));
    // No upper limit: a wide lens at a high zoom is reckoned without overflow (100000 x 30001 > 2^31).
    m.zoom = 30000;
    // The width becomes 100000 * 30001 / 30000 = 100003, cut to a whole number. Half of it, 50001,
    // is taken from the centre at 50000, which puts the left edge at -1.
    m.lens = RECT{0, 0, 100000, 300};
    m.DoButton(MAGNIFIER_ZOOM_IN);
    EXPECT_EQ(m.zoom, 30001);
    EXPECT_EQ(m.lens.right - m.lens.left, 100003);
    EXPECT_EQ(m.lens.left, -1);
}

// Choosing the select button sets the zoom back to 2. A click then places a lens of 210 x 30 with
// its top left corner at the point.
TEST_F(Magnifier, SelectAndClickGivesTheSmallestLensAtTheClickedPoint) {
    CMagnifierDlg& m = Open();
    m.zoom = 5;
    EventRecorder released(EVENT_HOST_REQUEST);
    Click(m, Centre(m.Button(MAGNIFIER_SELECT)));
    EXPECT_EQ(m.selecting, 1);
    EXPECT_EQ(m.zoom, 2);
    Click(m, POINT{300, 200});
    EXPECT_EQ(m.selecting, 0);
    EXPECT_TRUE(SameRect(m.lens, RECT{300, 200, 510, 230}));
    EXPECT_EQ(m.zoom, 2);
    EXPECT_EQ(m.part, MAGNIFIER_NONE);
    EXPECT_EQ(released.Count(TOOL_RELEASED_MAGNIFIER), 2u);
    EXPECT_EQ(released.points.back().x, 300);
    // A dragged selection is shown at the zoom about its own place, kept inside the screen.
    Click(m, Centre(m.Button(MAGNIFIER_SELECT)));
    ::SetCursorPos(1800, 1000);
    ::SendMessage(m.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1800, 1000));
    ::SendMessage(m.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(1900, 1050));
    ::SendMessage(m.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(1900, 1050));
    // The source of 100 x 50 would need a lens of 200 x 100, and the least width makes that 210.
    // Centred on x 1850 it would end at 1955, so it is shifted left to end at 1920. The source
    // stays where it was drawn.
    EXPECT_TRUE(SameRect(m.source, RECT{1800, 1000, 1900, 1050}));
    EXPECT_TRUE(SameRect(m.lens, RECT{1710, 975, 1920, 1075}));
}

// Each rising tick adds a step that grows by one, up to the full height of 30: 1, 1 + 2 = 3, 3 + 3
// = 6. The step isn't set back when the bar sinks. The first rise uses steps 1 to 8, so the second
// begins with 9 and goes on to 9 + 10 = 19 and 30.
TEST_F(Magnifier, TheBarRisesFasterEachTimeAndSinksAfterFiftyTicksAway) {
    CMagnifierDlg& m = Open();
    const POINT inside = Centre(m.lens), outside{10, 10};
    ::SetCursorPos(outside.x, outside.y);
    for (int tick = 1; tick <= 49; ++tick) m.Tick();
    EXPECT_EQ(m.barHeight, 30);
    m.Tick();
    EXPECT_EQ(m.barHeight, 29);
    for (int tick = 0; tick < 40; ++tick) m.Tick();
    EXPECT_EQ(m.barHeight, 0);
    const struct { std::vector<int> heights; } rises[] = {{{1, 3, 6, 10, 15, 21, 28, 30, 30}}, {{9, 19, 30}}};
    for (const auto& rise : rises) {
        ::SetCursorPos(inside.x, inside.y);
        for (int expected : rise.heights) {
            m.Tick();
            EXPECT_EQ(m.barHeight, expected);
        }
        ::SetCursorPos(outside.x, outside.y);
        // Enough for 49 ticks of waiting and 30 of sinking by 1 px each.
        for (int tick = 0; tick < 80; ++tick) m.Tick();
        EXPECT_EQ(m.barHeight, 0);
    }
}

// With the lock on, a drag moves only the lens, here by (100, 50), and the source stays as it was.
TEST_F(Magnifier, TheLockKeepsTheSourceWhileTheLensMoves) {
    CMagnifierDlg& m = Open();
    const RECT source = m.source;
    Click(m, Centre(m.Button(MAGNIFIER_LOCK)));
    EXPECT_EQ(m.lock, 1);
    Drag(m, POINT{900, 500}, POINT{1000, 550});
    EXPECT_TRUE(SameRect(m.lens, RECT{860, 465, 1260, 715}));
    EXPECT_TRUE(SameRect(m.source, source));
    Click(m, Centre(m.Button(MAGNIFIER_LOCK)));
    EXPECT_EQ(m.lock, 0);
    Drag(m, POINT{1000, 550}, POINT{900, 500});
    EXPECT_TRUE(SameRect(m.lens, RECT{760, 415, 1160, 665}));
    Drag(m, Centre(m.Button(MAGNIFIER_ZOOM_IN)), POINT{20, 20});  // a bar button acts on release anywhere
    EXPECT_EQ(m.zoom, 3);
    // The edges size the lens, never below 210 x 30.
    Drag(m, POINT{m.lens.right, 550}, POINT{0, 550});
    // The right edge was dragged far past the left one, and the width stops at its least value
    // instead of turning negative.
    EXPECT_EQ(m.lens.right - m.lens.left, 210);
    Drag(m, POINT{900, m.lens.top}, POINT{900, 2000});
    EXPECT_EQ(m.lens.bottom - m.lens.top, 30);
}

// As with the compasses, the button sends a request and leaves the closing to the host.
TEST_F(Magnifier, TheCloseButtonAsksTheHost) {
    CMagnifierDlg& m = Open();
    Click(m, Centre(m.Button(MAGNIFIER_CLOSE)));
    RunUntilIdle();
    const std::vector<std::pair<WPARAM, LPARAM>> expected{{HOST_CMD_TOOL_OPENED, 0},
                                                          {HOST_CMD_MAGNIFIER_CLOSE, 0}};
    EXPECT_EQ(HostCommands(), expected);
}

namespace {

// A full-screen window standing for the board: 10 px squares of red and blue.
class PatternWindow : public CWnd {
public:
    // Paints the pattern from the window's own corner, whatever its place on the screen.
    explicit PatternWindow(RECT place = RECT{0, 0, 1920, 1080}) {
        CreateEx(0, nullptr, L"board", WS_POPUP | WS_VISIBLE, place, nullptr, 0);
        HDC dc = ::GetDC(m_hWnd);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
        for (int y = 0; y < 1080; y += 10)
            for (int x = 0; x < 1920; x += 10) {
                const RECT cell{x, y, x + 10, y + 10};
                FillRect(dc, &cell, ((x + y) / 10) % 2 ? blue : red);
            }
        DeleteObject(red);
        DeleteObject(blue);
        ::ReleaseDC(m_hWnd, dc);
    }
    ~PatternWindow() override { DestroyWindow(); }
    // The colour expected at a point in the window's own coordinates, by the same rule as the
    // painting: (15, 5) is in cell 1 + 0, which is odd and so blue.
    static uint32_t At(int x, int y) { return ((x / 10 + y / 10) % 2) ? 0xFF0000FFu : 0xFFFF0000u; }
};

}  // namespace

TEST_F(Magnifier, TheLensShowsTheHostWindowEnlargedTwice) {
    PatternWindow board;
    // The magnifier takes the host window as its owner when it opens, so the board is host only
    // for that moment and the fixture's own host is put back straight after.
    osui::SetHostWindow(board.m_hWnd);
    CMagnifierDlg& m = Open();
    osui::SetHostWindow(host->hwnd());
    ASSERT_EQ(m.owner, board.m_hWnd);
    const uint32_t* pixels = m.BackPixels();
    for (const POINT cell : {POINT{0, 0}, POINT{1, 0}, POINT{3, 2}, POINT{7, 5}}) {
        // Samples the middle of a 10 px cell, away from the colour edges. For cell (0, 0) that is
        // (865, 482) on the screen, shown at (770, 425) in the lens.
        const int sx = m.source.left + cell.x * 10 + 5, sy = m.source.top + cell.y * 10 + 5;
        const int lx = m.lens.left + (sx - m.source.left) * 2, ly = m.lens.top + (sy - m.source.top) * 2;
        EXPECT_EQ(pixels[size_t(ly) * 1920 + lx], PatternWindow::At(sx, sy)) << cell.x << "," << cell.y;
    }
    EXPECT_EQ(pixels[size_t(10) * 1920 + 10], 0u);  // outside the lens nothing is painted
    const uint32_t frame = pixels[size_t(m.lens.top + 1) * 1920 + m.lens.left + 100];
    EXPECT_NE(frame,
              PatternWindow::At(m.source.left + 50, m.source.top));  // the frame lies over the lens' edge
    EXPECT_EQ(frame >> 24, 0xFFu);
    // Closes the lens while its owner still exists: the board is a local and is destroyed before
    // TearDown runs.
    tools.StopAllTool();
}

// The board's window away from the screen's corner (as below a title bar): the lens still shows the board
// as it lies under the lens on the screen, its own pattern read 130 px left and 60 px up of each screen point.
TEST_F(Magnifier, TheLensShowsWhatLiesUnderItWhereverTheHostWindowIs) {
    // These offsets are 13 and 6 whole cells, 19 together. As that is odd, a lens that ignored the
    // window's place would show the opposite colour at each sample.
    constexpr int kLeft = 130, kTop = 60;
    PatternWindow board(RECT{kLeft, kTop, kLeft + 1600, kTop + 900});
    osui::SetHostWindow(board.m_hWnd);
    CMagnifierDlg& m = Open();
    osui::SetHostWindow(host->hwnd());
    ASSERT_EQ(m.owner, board.m_hWnd);
    const uint32_t* pixels = m.BackPixels();
    for (const POINT cell : {POINT{0, 0}, POINT{1, 0}, POINT{3, 2}, POINT{7, 5}}) {
        const int sx = m.source.left + cell.x * 10 + 5, sy = m.source.top + cell.y * 10 + 5;
        const int lx = m.lens.left + (sx - m.source.left) * 2, ly = m.lens.top + (sy - m.source.top) * 2;
        EXPECT_EQ(pixels[size_t(ly) * size_t(m.canvasWidth) + lx], PatternWindow::At(sx - kLeft, sy - kTop))
            << cell.x << "," << cell.y;
    }
    tools.StopAllTool();
}
