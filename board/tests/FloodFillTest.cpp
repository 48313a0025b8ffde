// The flood fill against a plain breadth-first search over 4 neighbours on small pictures.
#include <gtest/gtest.h>

#include <queue>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hubcore/FloodFill.h"
#include "oscore/Clock.h"

namespace {

// Each case picture becomes a row-major pixel array, goes through hubcore::FloodFillArea, and the
// runs that come back are compared as a set of (row, x) cells with the set the plain search finds.
// The expected bound is worked out from that same set. The last tests use no search: they check
// that a fill is refused for its size, its colour, a tap outside the page or the time it takes.
constexpr uint32_t kWhite = 0xFFFFFF, kInk = 0x000000, kPaint = 0x00FF00;

struct Picture {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

constexpr int32_t kPad = 10;

// '#' ink, '.' white; rows of equal length. The picture is padded with ink right and below, so that the
// areas are small against the whole page (a fill of more than 99 % of it makes nothing).
Picture Parse(const std::vector<std::string>& rows, int32_t pad = kPad) {
    // The width and height include the padding: 8 rows of 12 characters with a pad of 10 give 22 x
    // 18, which is 396 pixels.
    Picture p{int32_t(rows.front().size()) + pad, int32_t(rows.size()) + pad, {}};
    for (const std::string& row : rows) {
        for (char c : row) p.pixels.push_back(c == '#' ? kInk : kWhite);
        p.pixels.insert(p.pixels.end(), size_t(pad), kInk);
    }
    // p.width already counts the right padding, so these rows are as long as those above and y *
    // width + x holds everywhere.
    p.pixels.insert(p.pixels.end(), size_t(pad) * p.width, kInk);
    return p;
}

using Cells = std::set<std::pair<int32_t, int32_t>>;  // (row, x)

// The start must lie inside the picture, as it is read unchecked. The colour to match is whatever
// lies there, so ink can be searched as well as white.
Cells BruteForce(const Picture& p, int32_t x, int32_t y) {
    const uint32_t target = p.pixels[size_t(y) * p.width + x];
    Cells seen{{y, x}};
    std::queue<std::pair<int32_t, int32_t>> next;
    next.push({y, x});
    while (!next.empty()) {
        const auto [row, col] = next.front();
        next.pop();
        for (const auto& [dy, dx] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const int32_t r = row + dy, c = col + dx;
            // The range checks come first, so that a neighbour outside the picture is never read.
            if (r < 0 || c < 0 || r >= p.height || c >= p.width || p.pixels[size_t(r) * p.width + c] != target) continue;
            // Only a cell new to the set is queued, so each is visited once and the loop ends.
            if (seen.insert({r, c}).second) next.push({r, c});
        }
    }
    return seen;
}

Cells CellsOf(const hubcore::FloodArea& area) {
    Cells cells;
    // Both ends of a run are painted. A set would hide overlapping runs, so each insert must be
    // new.
    for (const hubcore::FillRun& run : area.runs)
        for (int32_t x = run.left; x <= run.right; ++x) EXPECT_TRUE(cells.insert({run.row, x}).second) << "painted twice";
    return cells;
}

struct FillCase {
    const char* name;
    std::vector<std::string> rows;
    POINT tap;
};

class FloodFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(FloodFill, FillsExactlyTheFourConnectedAreaOfTheTappedColour) {
    const FillCase& c = GetParam();
    const Picture p = Parse(c.rows);
    const auto area = hubcore::FloodFillArea(p.pixels.data(), p.width, p.height, c.tap.x, c.tap.y, kPaint);
    ASSERT_TRUE(area.has_value());
    const Cells expected = BruteForce(p, c.tap.x, c.tap.y);
    EXPECT_EQ(CellsOf(*area), expected);
    // Starting from the opposite extremes lets the first cell replace all four; right and bottom
    // are exclusive.
    LONG left = p.width, top = p.height, right = 0, bottom = 0;
    for (const auto& [row, x] : expected) {
        left = std::min<LONG>(left, x), right = std::max<LONG>(right, x + 1);
        top = std::min<LONG>(top, row), bottom = std::max<LONG>(bottom, row + 1);
    }
    // The bound reaches 2 pixels past the area and is not clipped to the picture. InsideALoop
    // fills x 2 to 7 in rows 2 and 3, giving 0, 0, 10, 6; a tapped area touching the left edge
    // gives -2.
    EXPECT_EQ(area->bound.left, left - 2);
    EXPECT_EQ(area->bound.top, top - 2);
    EXPECT_EQ(area->bound.right, right + 2);
    EXPECT_EQ(area->bound.bottom, bottom + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloodFill,
    ::testing::Values(
        FillCase{"InsideALoop",
                 {"............", ".########...", ".#......#...", ".#......#...", ".########...", "............",
                  "............", "............"},
                 POINT{4, 2}},
        FillCase{"CornerTouchingAreasStaySeparate",
                 {"....#######", "....#######", "....#######", "####.......", "####.......", "####......."},
                 POINT{1, 1}},
        FillCase{"ARingWithAHole",
                 {"..........", ".########.", ".#......#.", ".#.####.#.", ".#.#..#.#.", ".#.####.#.", ".#......#.",
                  ".########.", "..........", ".........."},
                 POINT{2, 2}},
        FillCase{"TappedAtTheLeftEdgeAndRow0",
                 {"...#......", "...#......", "####......", "..........", "..........", "..........", ".........."},
                 POINT{0, 0}},
        FillCase{"AWindingCorridor",
                 {"#.#########", "#.#.......#", "#.#.#####.#", "#...#...#.#", "#####.#.#.#", "#.....#...#", "###########",
                  "###########"},
                 POINT{1, 0}},
        FillCase{"TheInkItself", {"....", ".##.", ".#..", "....", "....", "...."}, POINT{1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloodFillLimits, NothingIsFilled) {
    // With no padding all 100 pixels are one white area.
    const Picture plain = Parse(std::vector<std::string>(10, std::string(10, '.')), 0);
    EXPECT_FALSE(hubcore::FloodFillArea(plain.pixels.data(), 10, 10, 5, 5, kPaint)) << "more than 99 % of the page";
    EXPECT_FALSE(hubcore::FloodFillArea(plain.pixels.data(), 10, 10, 5, 5, kWhite)) << "already the fill colour";
    EXPECT_FALSE(hubcore::FloodFillArea(plain.pixels.data(), 10, 10, 10, 5, kPaint)) << "outside";
    EXPECT_FALSE(hubcore::FloodFillArea(plain.pixels.data(), 10, 10, -1, 5, kPaint)) << "outside";
}

// A clock that jumps a second at each reading: the first painted run is already past the limit.
class JumpingClock final : public os::Clock {
public:
    // Any two readings are at least 1000 ms apart, without real waiting.
    uint64_t NowMs() override { return now_ += 1000; }
    void SleepMs(uint32_t) override {}

private:
    uint64_t now_ = 0;
};

TEST(FloodFillLimits, AFillPastItsTimeLimitGivesUp) {
    const Picture p = Parse({"##########", "#........#", "#........#", "##########"});
    JumpingClock clock;
    os::SetClockForTests(&clock);
    // An EXPECT carries on after a failure, so the local clock is still unset before it is
    // destroyed.
    EXPECT_FALSE(hubcore::FloodFillArea(p.pixels.data(), p.width, p.height, 3, 1, kPaint));
    os::SetClockForTests(nullptr);
    // The same call now succeeds, so only the clock made the first one give up.
    EXPECT_TRUE(hubcore::FloodFillArea(p.pixels.data(), p.width, p.height, 3, 1, kPaint));
}

}  // namespace
