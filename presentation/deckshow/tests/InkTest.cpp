// Ink drawn segment by segment as the pen moves: what reaches the screen in parts is, pixel for pixel,
// the slide with the same ink composed again at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ShowFixture.h"
#include "osui/Input.h"
#include "osui/Window.h"

namespace {

using namespace deckshow_test;
using namespace deckshow;

struct Stroke {
    COLORREF colour;
    std::vector<POINT> points;  // pressed at the first, released at the last
};

struct InkCase {
    const char* name;
    std::vector<Stroke> strokes;
};

// GoogleTest finds this by its name and signature and prints the case's name in place of the raw
// bytes.
void PrintTo(const InkCase& c, std::ostream* os) { *os << c.name; }

// Points go 3 pixels to the right each while y runs through -4, -2, 0, 2, 4 around the start, then
// jumps back. That gives many short segments whose areas overlap.
std::vector<POINT> Wiggle(POINT from, int steps) {
    std::vector<POINT> points;
    for (int i = 0; i < steps; ++i) points.push_back(POINT{from.x + 3 * i, from.y + (i % 5) * 2 - 4});
    return points;
}

class InkRepaint : public ShowTest, public ::testing::WithParamInterface<InkCase> {
protected:
    // Shown pictures have to be kept before the window exists, so this comes ahead of Start in the
    // test body.
    void SetUp() override {
        ShowTest::SetUp();
        osui::KeepShownPicturesForTests(true);
    }
    void TearDown() override {
        osui::KeepShownPicturesForTests(false);
        ShowTest::TearDown();
    }

    void Draw(const Stroke& stroke) {
        View()->SetPointerColor(stroke.colour);
        // A stroke with a single point skips the loop and is just a press and a release in the
        // same place.
        osui::DeliverMouseMove(stroke.points.front());
        osui::DeliverMouseButton(osui::MouseButton::Left, true, stroke.points.front());
        RunUntilIdle();
        for (size_t i = 1; i < stroke.points.size(); ++i) {
            osui::DeliverMouseMove(stroke.points[i], MK_LBUTTON);
            RunUntilIdle();  // each segment reaches the screen on its own
        }
        osui::DeliverMouseButton(osui::MouseButton::Left, false, stroke.points.back());
        RunUntilIdle();
    }
};

// The loop runs over the first picture's size, so both must be equally large; the test asserts
// that before it calls.
int Differing(const osui::Pixels& a, const osui::Pixels& b) {
    int n = 0;
    for (size_t i = 0; i < a.argb.size(); ++i) n += a.argb[i] != b.argb[i];
    return n;
}

}  // namespace

TEST_P(InkRepaint, InkShownInPartsIsTheSlideWithItsInkComposedAtOnce) {
    ASSERT_TRUE(Start());
    View()->SetPointerType(kPointerPen);
    const HWND window = show.m_hShowWnd;
    const osui::Pixels blank = osui::GrabWindowPixels(window);
    for (const Stroke& stroke : GetParam().strokes) Draw(stroke);
    // This reads what the partial updates left on the screen. It must be taken before GotoSlide,
    // which draws everything anew and would hide a segment that had been missed.
    const osui::Pixels inParts = osui::ShownPixelsForTests(window);
    ASSERT_EQ(inParts.argb.size(), blank.argb.size());
    for (const Stroke& stroke : GetParam().strokes) {
        // For a stroke of one point the index falls back to 0, so the middle is the point itself.
        const POINT last = stroke.points[std::min<size_t>(1, stroke.points.size() - 1)];
        const POINT at{(stroke.points[0].x + last.x) / 2, (stroke.points[0].y + last.y) / 2};  // on the first segment
        // This shows that ink was really drawn; otherwise two bare slides would compare as equal
        // below.
        EXPECT_NE(inParts.At(at.x, at.y), blank.At(at.x, at.y)) << "ink at " << at.x << "," << at.y;
    }

    View()->GotoSlide(1, false);  // the slide and all its ink composed again
    RunUntilIdle();
    const osui::Pixels whole = osui::GrabWindowPixels(window);
    ASSERT_EQ(whole.argb.size(), inParts.argb.size());
    EXPECT_EQ(Differing(inParts, whole), 0);
    EXPECT_EQ(Differing(osui::ShownPixelsForTests(window), whole), 0);
}

// The shapes vary the area that one segment has to refresh: a dot, flat and steep lines,
// crossings, and a line that leaves the screen. The last one's middle, (1353, 745), is still on
// the screen, so it can be probed.
INSTANTIATE_TEST_SUITE_P(
    Strokes, InkRepaint,
    ::testing::Values(
        InkCase{"Dot", {{0x0000FFFF, {{300, 300}}}}},
        InkCase{"Wiggle", {{0x00FF0000, Wiggle({200, 500}, 60)}}},
        InkCase{"LongNearlyLevel", {{0x0000FFFF, {{100, 400}, {1200, 420}}}}},
        InkCase{"LongSteep", {{0x00FFFFFF, {{700, 40}, {712, 730}}}}},
        InkCase{"Diagonal", {{0x00000000, {{60, 60}, {700, 700}, {1300, 100}}}}},
        InkCase{"CrossingInTwoColours",
                {{0x0000FFFF, {{100, 300}, {900, 330}, {910, 600}}}, {0x00FF0000, Wiggle({400, 250}, 120)}}},
        InkCase{"PastTheScreenEdge", {{0x0000FF00, {{1300, 700}, {1366 + 40, 790}}}}}),
    [](const ::testing::TestParamInfo<InkCase>& info) { return std::string(info.param.name); });
