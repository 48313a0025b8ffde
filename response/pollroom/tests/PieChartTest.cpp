// The pie chart window: slice operations, layout numbers, legend and caption texts, the face order of
// the tilted pie, hit-tests and pictures read back from the window.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "groundwork/DrawUtil.h"
#include "osui/Messages.h"
#include "osui/Window.h"
#include "pollroom/PieChartDialog.h"
#include "pollroom/PieChartWnd.h"
#include "osui/Controls.h"
#include "osui/Scroll.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using osui::gfx::PointF;

// Holds a chart of 994 × 504 pixels as a child of a visible owner window, tilted by 35 degrees.
// The layout numbers expected below follow from this size, so changing the rectangle changes them
// too.
class PieChart : public wbtesting::UiTest {
protected:
    void SetUp() override {
        wbtesting::UiTest::SetUp();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"statistics", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1019, 679}, nullptr, 0));
        pie = std::make_unique<CPieChartWnd>();
        ASSERT_TRUE(pie->Create(L"", RECT{10, 0, 1004, 504}, &owner, 1));
        pie->tiltAngle = 35;
        // Lets the first painting happen here. It already adjusts the layout for an empty legend,
        // so each test starts from a painted chart and not from a fresh one.
        RunUntilIdle();
    }
    void TearDown() override {
        // The chart goes first, while the owner that holds its window still exists.
        pie.reset();
        owner.DestroyWindow();
        wbtesting::UiTest::TearDown();
    }
    std::vector<std::wstring> Keys() const {
        std::vector<std::wstring> keys;
        for (const auto& [position, slice] : pie->slices) keys.push_back(slice->key);
        return keys;
    }
    // Paints the chart off screen and answers the colour at (x, y) in the window's coordinates.
    uint32_t Composed(int x, int y) {
        // Composing does more than draw: it also sets the front and back slices, the visual sweeps
        // and the legend's left edge. Tests therefore call this with (0, 0) and drop the colour
        // when they need only that state.
        RECT c{};
        pie->GetClientRect(&c);
        osui::gfx::Bitmap bitmap(c.right, c.bottom);
        pie->Compose(bitmap);
        osui::gfx::Color colour;
        bitmap.GetPixel(x, y, &colour);
        return colour.Argb;
    }

    CWnd owner;
    std::unique_ptr<CPieChartWnd> pie;
};

// Also the first three colours of the chart's palette, in this order, which is what the palette
// tests rely on.
constexpr ARGB32 kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;

TEST(PieColours, LightenAndDarken) {
    struct Case {
        ARGB32 colour;
        float amount;
        ARGB32 lightened, darkened;
    } cases[] = {
        {0xFF000000u, 120, 0xFF787878u, 0xFF000000u},
        {0x80FF0000u, 120, 0xFFFF7878u, 0xFF870000u},
        {0xFF808080u, 10, 0xFF848484u, 0xFF7A7A7Au},
        {0xFF646464u, 400, 0xFFFFFFFFu, 0xFF000000u},
    };
    // The expected values fit a step scaled by the room a channel has left. Lightening 128 by 10
    // adds 10 · 127 / 255 = 4.98 and gives 132 (0x84); darkening takes away 10 · 128 / 255 = 5.02
    // and gives 122 (0x7A). An amount of 400 overshoots and is held at 255 or 0. The result is
    // opaque whatever the input's alpha.
    for (const Case& c : cases) {
        EXPECT_EQ(PieLighten(c.colour, c.amount), c.lightened) << std::hex << c.colour;
        EXPECT_EQ(PieDarken(c.colour, c.amount), c.darkened) << std::hex << c.colour;
    }
}

TEST_F(PieChart, RefusedSlicesChangeNothing) {
    ASSERT_NE(pie->AddSlice(L"A", L"A", kRed, 2), nullptr);
    struct Case {
        const wchar_t* key;
        double value;
    } refused[] = {{L"", 1}, {L"A", 1}, {L"B", 0}, {L"B", -3}};
    // An empty key, a key already in use, a zero and a negative value. Total and count are checked
    // after each one, since a refusal that had already added its value would skew the percentages
    // of all slices.
    for (const Case& c : refused) {
        EXPECT_EQ(pie->AddSlice(c.key, L"x", kRed, c.value), nullptr) << c.value;
        EXPECT_EQ(pie->total, 2);
        EXPECT_EQ(pie->sliceCount, 1);
    }
    // A value of 0 is refused here rather than taken as a removal, so the slice keeps its 2.
    EXPECT_EQ(pie->SetSliceValue(pie->FindSlice(L"A"), 0), 0);
    EXPECT_EQ(pie->SetSliceValue(nullptr, 4), 0);
    EXPECT_EQ(pie->FindSlice(L"A")->value, 2);
    EXPECT_EQ(pie->SetDepth(-1), 0);
    EXPECT_FLOAT_EQ(pie->depthFactor, 0.5f);
    EXPECT_EQ(pie->SetSliceLabel(nullptr, L"x"), 0);
    EXPECT_EQ(pie->ExplodeSlice(nullptr), 0);
    EXPECT_EQ(pie->RemoveSlice(L"nobody"), 0);
    EXPECT_EQ(pie->FindSlice(L"a"), nullptr);  // keys are case-sensitive
}

TEST_F(PieChart, PaletteColoursRecolourEveryEarlierSlice) {
    pie->AddSlice(L"x", L"x", 0xFF123456u, 1);
    pie->AddSlice(L"y", L"y", 0xFF654321u, 1);
    EXPECT_EQ(pie->FindSlice(L"x")->color, 0xFF123456u);
    // Colour 0 asks for the next palette colour, and the first such slice also recolours the two
    // added with colours of their own. The 28 slices run past the palette's 27 entries: position
    // 26 gets the last one and position 27 starts again at red.
    for (int i = 2; i < 28; ++i) pie->AddSlice(std::to_wstring(i), L"s", 0, 1);
    EXPECT_EQ(pie->slices[0]->color, kRed);
    EXPECT_EQ(pie->slices[1]->color, kGreen);
    EXPECT_EQ(pie->slices[2]->color, kBlue);
    EXPECT_EQ(pie->slices[26]->color, 0xFFBFBFBFu);
    EXPECT_EQ(pie->slices[27]->color, kRed);
    // The shades for the walls are derived from the palette colour, 120 lighter and 10 darker, so
    // they must change whenever a slice is recoloured.
    EXPECT_EQ(pie->slices[27]->lightColor, PieLighten(kRed, 120));
    EXPECT_EQ(pie->slices[27]->darkColor, PieDarken(kRed, 10));
}

TEST_F(PieChart, PercentagesAreRoundedOneByOne) {
    struct Case {
        std::vector<double> values;
        std::vector<std::wstring> texts;
    } cases[] = {
        {{1, 1, 1}, {L"33.33%", L"33.33%", L"33.33%"}},
        {{1, 1, 18}, {L"05.00%", L"05.00%", L"90.00%"}},
        {{1}, {L"100.00%"}},
        {{1, 3}, {L"25.00%", L"75.00%"}},
    };
    // Each share is rounded by itself and the sum is not corrected: three equal slices show 33.33%
    // each, 99.99% together. Whole percents are padded to two digits, so 1 of 20 reads 05.00%.
    for (const Case& c : cases) {
        pie->ClearSlices();
        for (size_t i = 0; i < c.values.size(); ++i) pie->AddSlice(std::to_wstring(i), L"s", 0, c.values[i]);
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(CPieChartWnd::PercentText(*pie->slices[int(i)]), c.texts[i]) << i;
    }
}

TEST_F(PieChart, CaptionShowsLabelAndRoundedValue) {
    PieSlice* yes = pie->AddSlice(L"Yes", L"Yes", 0, 3);
    EXPECT_EQ(CPieChartWnd::CaptionText(*yes), L"Yes  (3)");
    // 2.6 is shown rounded to 3, so the caption stays the same although the value has changed.
    pie->SetSliceValue(yes, 2.6);
    EXPECT_EQ(CPieChartWnd::CaptionText(*yes), L"Yes  (3)");
    pie->SetSliceLabel(yes, L"Oui");
    EXPECT_EQ(CPieChartWnd::CaptionText(*yes), L"Oui  (3)");
}

TEST_F(PieChart, RemovalRenumbersKeysAndKeepsIndex) {
    for (const wchar_t* key : {L"A", L"B", L"C"}) pie->AddSlice(key, key, 0, 2);
    // Set by hand to stand for an earlier painting. Both are positions in the slice map, so after
    // the renumbering they would point at the wrong slice or past the end; the removal has to
    // reset them to −1.
    pie->frontSlice = 0;
    pie->backSlice = 2;
    EXPECT_EQ(pie->RemoveSlice(L"A"), 1);
    EXPECT_EQ(Keys(), (std::vector<std::wstring>{L"B", L"C"}));
    EXPECT_EQ(pie->slices.begin()->first, 0);
    // B moves to position 0 but keeps the index 1 it got when it was added; position and index are
    // two different numbers from here on.
    EXPECT_EQ(pie->slices[0]->index, 1);
    EXPECT_EQ(pie->total, 4);
    EXPECT_EQ(pie->frontSlice, -1);
    EXPECT_EQ(pie->backSlice, -1);
    EXPECT_EQ(pie->HitTest(500, 250), 0);  // nothing painted since the removal
    // Set again so that the next check shows ClearSlices resetting it, and not a value left over
    // from the removal.
    pie->frontSlice = 1;
    EXPECT_EQ(pie->ClearSlices(), 1);
    EXPECT_EQ(pie->frontSlice, -1);
    EXPECT_EQ(pie->sliceCount, 0);
    EXPECT_EQ(pie->total, 0);
}

TEST_F(PieChart, SizeSetsLayoutNumbers) {
    // 994 × 504 client: legend band from (150, 100) to (994, 474), made square on its height. (The first
    // painting has moved legendLeft to the empty legend's edge; a new size sets it again.)
    pie->SendMessage(WM_SIZE, 0, MAKELPARAM(994, 504));
    // Two thirds of the client width, rounded down: 994 · 2 / 3 = 662.
    EXPECT_EQ(pie->legendLeft, 662);
    // The band is 474 − 100 = 374 high. It could be 844 wide, but is cut to its height, so the
    // right edge is 150 + 374 = 524. Row height and swatch width are fractions of the same 374: 24
    // and 46 after whole-number division.
    const RECT legend = pie->GetLegendRect();
    EXPECT_EQ(legend.left, 150);
    EXPECT_EQ(legend.top, 100);
    EXPECT_EQ(legend.bottom, 474);
    EXPECT_EQ(legend.right, 524);
    EXPECT_EQ(pie->rowHeight, 374 / 15);
    EXPECT_EQ(pie->rowGap, 18);
    EXPECT_EQ(pie->swatchWidth, 374 / 8);
    const RECT area = pie->GetPieRect();
    EXPECT_EQ(area.left, 150);
    EXPECT_EQ(area.top, 100);
    EXPECT_EQ(area.right - area.left, 374);
    EXPECT_EQ(area.bottom - area.top, 374);
    pie->xOffset = 7;
    EXPECT_EQ(pie->GetPieRect().left, 157);
    // The override is used as it stands: the offset of 7 is still set, yet the right edge stays 30
    // and does not become 37.
    pie->pieRectOverride = RECT{1, 2, 30, 40};
    EXPECT_EQ(pie->GetPieRect().right, 30);
}

TEST_F(PieChart, EmptyLegendLetsThePieShrinkToItsSmallestSide) {
    // Painting measures the legend. With no slices its left edge comes to −49, a twentieth of the
    // width to the left of the window, and the pie falls back to its least width of 150.
    Composed(0, 0);
    EXPECT_EQ(pie->legendLeft, -(994 / 20));
    const RECT area = pie->GetPieRect();
    EXPECT_EQ(area.right - area.left, 150);
}

TEST_F(PieChart, DepthFollowsThePieHeight) {
    ASSERT_EQ(pie->SetDepth(60), 1);
    // The factor is the wanted depth over the pie's depth at a tilt of 89 degrees, in whole
    // pixels. For a height of 374 that is 374 · 89 / 180 = 184, so a depth of 60 gives 60 / 184,
    // about 0.33.
    const int hp = pie->GetPieRect().bottom - pie->GetPieRect().top;
    EXPECT_FLOAT_EQ(pie->depthFactor, 60.0f / float(hp * 89 / 180));
    CPieChartWnd tiny;
    // A height of 1 makes 89 / 180 = 0, which can't be divided by. SetDepth must refuse and leave
    // the factor at its starting value. The override gives the chart a size without creating a
    // window.
    tiny.pieRectOverride = RECT{0, 0, 1, 1};
    EXPECT_EQ(tiny.SetDepth(60), 0);
    EXPECT_FLOAT_EQ(tiny.depthFactor, 0.5f);
}

TEST(PieAngles, ScreenAngleQuadrants) {
    const RECT r{0, 0, 200, 100};  // centre (100, 50)
    // Angles grow clockwise from the right, because y points down on the screen. The angle is the
    // plain one and is not scaled to the ellipse: (150, 100) lies 50 right of and 50 below the
    // centre, so it is at 45 degrees although the rectangle is twice as wide as high.
    struct Case {
        float x, y, angle;
    } cases[] = {{200, 50, 0}, {100, 100, 90}, {0, 50, 180}, {100, 0, 270}, {150, 100, 45}, {150, 0, 315}};
    for (const Case& c : cases) EXPECT_NEAR(PieScreenAngle(c.x, c.y, r), c.angle, 1e-3) << c.x << "," << c.y;
}

// One slice's angles, the order kind to draw it with and the faces expected in the log. Kinds 0 to
// 3 order the faces of a slice drawn in one go; 4 to 7 each draw one part of a split slice.
struct FaceCase {
    float start, sweep;
    int kind;
    std::vector<std::string> faces;
};

class PieFaceOrder : public PieChart, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(PieFaceOrder, FacesComeInTheirOrder) {
    const FaceCase& c = GetParam();
    PieSlice* slice = pie->AddSlice(L"s", L"s", kRed, 1);
    // Painting would normally work out the sweep from the slice's share; it is set directly
    // because the slice is drawn here without a painting.
    slice->visualSweep = c.sweep;
    std::vector<std::string> log;
    // The chart keeps only the pointer, so the log has to outlive each drawing that writes to it.
    pie->faceLog = &log;
    osui::gfx::Bitmap bitmap(994, 504);
    osui::gfx::Graphics g(&bitmap);
    if (c.kind >= 4)
        pie->DrawSplitSlice3D(&g, *slice, c.start, c.kind, PointF(-1, -1));
    else
        pie->DrawSlice3D(&g, *slice, c.start, c.kind, PointF(-1, -1));
    std::vector<std::string> expected;
    // Log entries begin with the slice's number, 0 for the only slice here.
    for (const std::string& face : c.faces) expected.push_back("0:" + face);
    EXPECT_EQ(log, expected);
}

// Later faces paint over earlier ones, so the order decides what stays visible. The outer wall is
// cut at 180 and 360 degrees, where it changes between front and back: a slice from 300 sweeping
// 100 ends at 400 and gives "300 360" and "0 40"; one from 200 sweeping 350 gives three pieces,
// ending at 190. The split kinds 6 and 7 begin with the bottom, 4 and 5 finish with the top. An
// empty list means that this part has nothing to draw at those angles.
INSTANTIATE_TEST_SUITE_P(
    Cases, PieFaceOrder,
    ::testing::Values(
        FaceCase{300, 100, 2, {"bottom", "outer 300 360", "end", "outer 0 40", "start", "top"}},  // A
        FaceCase{300, 100, 0, {"bottom", "start", "outer 300 360", "end", "outer 0 40", "top"}},
        FaceCase{100, 150, 2, {"bottom", "outer 180 250", "start", "outer 100 180", "end", "top"}},  // B
        FaceCase{100, 150, 1, {"bottom", "end", "outer 180 250", "start", "outer 100 180", "top"}},
        FaceCase{100, 290, 3, {"bottom", "outer 180 360", "outer 100 180", "outer 0 30", "start", "end", "top"}},  // C
        FaceCase{200, 350, 0, {"bottom", "start", "end", "outer 200 360", "outer 180 190", "outer 0 180", "top"}},  // D
        FaceCase{10, 60, 2, {"bottom", "outer 10 70", "end", "start", "top"}},  // E
        FaceCase{10, 60, 0, {"bottom", "start", "outer 10 70", "end", "top"}},
        FaceCase{10, 60, 1, {"bottom", "end", "outer 10 70", "start", "top"}},
        FaceCase{10, 60, 3, {"bottom", "end", "start", "outer 10 70", "top"}},
        FaceCase{300, 300, 6, {"bottom", "outer 180 360", "outer 0 240", "end"}},
        FaceCase{300, 350, 6, {"bottom", "outer 180 290", "end"}},
        FaceCase{20, 200, 6, {"bottom", "outer 180 220", "end"}},
        FaceCase{150, 100, 6, {}},
        FaceCase{150, 300, 7, {"bottom", "outer 180 360", "outer 150 180", "start"}},
        FaceCase{200, 300, 7, {"bottom", "outer 200 360", "start"}},
        FaceCase{300, 100, 7, {}},
        FaceCase{200, 300, 4, {"start", "outer 200 360", "outer 0 180", "top"}},
        FaceCase{60, 300, 4, {"start", "outer 60 180", "top"}},
        FaceCase{160, 300, 5, {"end", "outer 0 100", "top"}},
        FaceCase{250, 300, 5, {"end", "outer 180 190", "outer 0 180", "top"}},
        FaceCase{100, 300, 5, {}}));

TEST_F(PieChart, FrontAndBackSlicesOfThePainting) {
    struct Case {
        std::vector<double> values;
        // The front slice covers 90 degrees, the lowest point on the screen, and the back slice
        // covers 270. With four quarters both angles fall on a border, and the slice that starts
        // there is taken: 1 and 3. A single slice is both front and back.
        int front, back;
    } cases[] = {{{1, 1}, 0, 1}, {{1}, 0, 0}, {{1, 1, 1, 1}, 1, 3}};
    for (const Case& c : cases) {
        pie->ClearSlices();
        for (size_t i = 0; i < c.values.size(); ++i) pie->AddSlice(std::to_wstring(i), L"s", 0, c.values[i]);
        Composed(0, 0);
        EXPECT_EQ(pie->frontSlice, c.front) << c.values.size();
        EXPECT_EQ(pie->backSlice, c.back) << c.values.size();
    }
    // The whole pie: one slice painted as its two passes.
    pie->ClearSlices();
    pie->AddSlice(L"all", L"all", kRed, 5);
    std::vector<std::string> log;
    pie->faceLog = &log;
    Composed(0, 0);
    // The slice is drawn in two passes, but together they must still put the bottom first and the
    // top last.
    EXPECT_FLOAT_EQ(pie->slices[0]->visualSweep, 360);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "0:bottom");
    EXPECT_EQ(log.back(), "0:top");
}

TEST_F(PieChart, DialogSettingsGiveTheThicknessOfSixtyPixels) {
    ASSERT_EQ(pie->SetDepth(60), 1);
    pie->AddSlice(L"a", L"a", kRed, 1);
    const RECT area = pie->GetPieRect();
    const int hp = area.bottom - area.top;
    // Repeats the chart's own sums. The pie's height cancels out: depth 60 was set for a tilt of
    // 89 degrees, so at 35 about 60 · 35 / 89 = 23.6 pixels remain. The tolerance of 3 covers the
    // divisions that round down, since a pixel lost in shift counts twice.
    const int a = int(float(hp) * 35 / 180);
    const int shift = int(float(a) * pie->depthFactor * 0.5f);
    EXPECT_NEAR(2 * shift, 60.0 * 35 / 89, 3);
}

TEST_F(PieChart, SliceColoursInsideTheirTopFaces) {
    pie->SetDepth(60);
    // A caption drawn at the sampled point would give the text's colour instead of the slice's.
    pie->showLabels = 0;
    pie->AddSlice(L"A", L"A", kRed, 1);
    pie->AddSlice(L"B", L"B", kGreen, 1);
    pie->AddSlice(L"C", L"C", kBlue, 1);
    pie->ExplodeAll();
    Composed(0, 0);
    const std::vector<PointF> points = pie->CaptionPoints();
    ASSERT_EQ(points.size(), 3u);
    // One row per slice; only the place of the 16 matters, as it tells which channel should lead:
    // red, green, then blue.
    const int shifts[3][3] = {{16, 8, 0}, {8, 16, 0}, {0, 8, 16}};  // which channel leads
    for (int i = 0; i < 3; ++i) {
        const uint32_t c = Composed(int(points[size_t(i)].X), int(points[size_t(i)].Y));
        const int channels[3] = {int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
        const int lead = shifts[i][0] == 16 ? 0 : shifts[i][1] == 16 ? 1 : 2;
        for (int k = 0; k < 3; ++k) {
            if (k == lead) continue;
            // Asks for a clear lead and not for the exact colour, which leaves room for shading on
            // the top face.
            EXPECT_GT(channels[lead], channels[k] + 40) << "slice " << i << std::hex << " " << c;
        }
    }
}

// The front wall under the front slice's rim runs from the slice's light colour at the top ellipse's top
// to its dark colour at the bottom ellipse's bottom.
TEST_F(PieChart, TheFrontWallShadesFromLightToDark) {
    pie->SetDepth(60);
    pie->showLabels = 0;
    pie->AddSlice(L"front", L"front", kRed, 1);
    pie->AddSlice(L"back", L"back", kGreen, 1);
    Composed(0, 0);
    ASSERT_EQ(pie->frontSlice, 0);
    const PieSlice& front = *pie->slices[0];
    const RECT area = pie->GetPieRect();
    const int cx = (area.left + area.right) / 2;
    // The tilt takes this much off the pie area at top and bottom. The top ellipse is then moved
    // up by shift and the bottom one down by shift, which makes the wall between their rims 2 ·
    // shift high.
    const int a = int(float(area.bottom - area.top) * 35 / 180);
    const float shift = float(int(float(a) * pie->depthFactor * 0.5f));
    const float gradientTop = float(area.top + a) - shift, gradientBottom = float(area.bottom - a) + shift;
    const float rim = float(area.bottom - a) - shift;  // the top ellipse's lowest point
    // A wall of only a few pixels would put the three samples below almost on top of each other.
    ASSERT_GT(shift, 6);
    // Pure red is lightened to FF7878 and darkened to F50000, so green falls from 120 to 0 along
    // the wall; without such a difference the comparison below would pass on a flat colour.
    ASSERT_GT(((front.lightColor >> 8) & 0xFF) - ((front.darkColor >> 8) & 0xFF), 40u) << "a visible shade";
    for (const float down : {0.25f, 0.5f, 0.75f}) {
        // Samples a quarter, half and three quarters of the way down the wall, away from the
        // blended pixels at both rims.
        const int y = int(rim + 2 * shift * down);
        const uint32_t got = Composed(cx, y);
        // The half takes the middle of the pixel. The gradient spans the whole solid and not just
        // the wall, so t is already above 0 at the rim.
        const float t = (float(y) + 0.5f - gradientTop) / (gradientBottom - gradientTop);
        for (int channel : {16, 8, 0}) {
            const float light = float((front.lightColor >> channel) & 0xFF), dark = float((front.darkColor >> channel) & 0xFF);
            EXPECT_NEAR(float((got >> channel) & 0xFF), light + (dark - light) * t, 6)
                << "channel " << channel << " at " << down << std::hex << " " << got;
        }
    }
}

// The legend's swatches: each slice's colour, one row each, in slice order from the top.
TEST_F(PieChart, LegendSwatchesInTheSliceColours) {
    pie->SetDepth(60);
    pie->showLabels = 0;
    pie->AddSlice(L"A", L"A", kRed, 1);
    pie->AddSlice(L"B", L"B", kGreen, 2);
    pie->AddSlice(L"C", L"C", kBlue, 3);
    RECT c{};
    pie->GetClientRect(&c);
    osui::gfx::Bitmap bitmap(c.right, c.bottom);
    pie->Compose(bitmap);
    // Read after composing, because painting moves the legend's left edge.
    const int legendFrom = pie->legendLeft + c.right / 20;  // the first swatch's left edge
    std::vector<int> rows;  // the mean height of each slice's swatch pixels
    for (const auto& [key, slice] : pie->slices) {
        int count = 0;
        long ySum = 0;
        for (int y = 0; y < c.bottom; ++y)
            for (int x = std::max(0, legendFrom - 1); x < c.right; ++x) {
                // The search starts at the legend, so the pie's pixels of the same colour are left
                // out. Only exact matches count, and blended edges drop out; the minimum size
                // below therefore allows 4 pixels less each way.
                osui::gfx::Color colour;
                bitmap.GetPixel(x, y, &colour);
                if (colour.Argb == slice->color) ++count, ySum += y;
            }
        EXPECT_GE(count, (pie->swatchWidth - 4) * (pie->rowHeight - 4)) << "slice " << key;
        ASSERT_GT(count, 0);
        rows.push_back(int(ySum / count));
    }
    ASSERT_EQ(rows.size(), 3u);
    // Equal swatches have their mean heights exactly one row apart, here 24 + 18 = 42 pixels, with
    // one pixel allowed for rounding.
    EXPECT_NEAR(rows[1] - rows[0], pie->rowHeight + pie->rowGap, 1);
    EXPECT_NEAR(rows[2] - rows[1], pie->rowHeight + pie->rowGap, 1);
}

// pollroom's GetEncoderClsid is groundwork's code: the name found through the pollroom library (which
// loads groundwork) is groundwork's function. A second body of the same name in pollroom would only
// interpose on it.
TEST(PollroomExports, GetEncoderClsidIsGroundworksUnderTheSameName) {
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so the test can't
    // pass by loading a copy of its own.
    void* library = dlopen("libpollroom.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << "the test program has pollroom loaded";
    // The mangled name carries the parameter types, so a change to the function's signature must
    // be repeated here or the lookup finds nothing.
    void* found = dlsym(library, "_Z15GetEncoderClsidPKwPN4osui3gfx5CLSIDE");
    // Drops only the reference taken above; the library stays loaded by the program, so the
    // address found remains valid for the comparison.
    dlclose(library);
    EXPECT_EQ(found, reinterpret_cast<void*>(&GetEncoderClsid));
}

TEST_F(PieChart, HitTestsOfTheTiltedPie) {
    pie->SetDepth(60);
    pie->AddSlice(L"front", L"front", kRed, 1);
    pie->AddSlice(L"back", L"back", kGreen, 1);
    // The hit-test relies on the front and back slices that painting works out, so a painting has
    // to come first.
    Composed(0, 0);
    ASSERT_EQ(pie->frontSlice, 0);
    const RECT area = pie->GetPieRect();
    const int cx = (area.left + area.right) / 2;
    // The front wall, just below the front rim: it covers the back slice's bottom face there.
    const int a = int(float(area.bottom - area.top) * 35 / 180);
    // The lowest point of the top ellipse. The wall below it is about 23 pixels high, so 10 pixels
    // further down is well inside it.
    const float frontRim = float(area.bottom - a) - float(int(float(a) * pie->depthFactor * 0.5f));
    struct Case {
        float x, y;
        int hit;
        int selected;
    } cases[] = {{float(cx), frontRim + 10, 1, 0}, {float(cx), float(area.top + a), 1, 1}, {5, 5, 0, -1}};
    for (const Case& c : cases) {
        // Cleared by hand so that each case shows only what its own click point selects.
        for (auto& [position, slice] : pie->slices) slice->selected = 0;
        EXPECT_EQ(pie->HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
        for (auto& [position, slice] : pie->slices)
            EXPECT_EQ(slice->selected, position == c.selected ? 1 : 0) << position;
    }
}

// The hit-test skips faces by their bounds; on a grid over the whole chart it selects what testing every
// face selects, for pies of one, two, three and ten slices, exploded or not.
TEST_F(PieChart, SkippingFacesByTheirBoundsSelectsWhatTestingEveryFaceSelects) {
    const std::vector<std::vector<double>> pies{{5}, {1, 1}, {3, 1, 2}, {7, 3, 12, 5, 9, 1, 4, 6, 2, 8}};
    // Gives the position of the first selected slice, or −1 when the point hits none, so both ways
    // of testing can be compared as one number.
    const auto selected = [this](float x, float y) {
        for (auto& [position, slice] : pie->slices) slice->selected = 0;
        pie->HitTest(x, y);
        for (auto& [position, slice] : pie->slices)
            if (slice->selected) return position;
        return -1;
    };
    int hits = 0;
    for (const auto& values : pies) {
        for (const bool exploded : {false, true}) {
            pie->ClearSlices();
            for (size_t i = 0; i < values.size(); ++i)
                pie->AddSlice(std::to_wstring(i), std::to_wstring(i), 0, values[i]);
            pie->SetDepth(60);
            if (exploded) pie->ExplodeAll();
            Composed(0, 0);
            RECT c{};
            pie->GetClientRect(&c);
            for (int y = 0; y < c.bottom; y += 11) {
                for (int x = 0; x < c.right; x += 11) {
                    // The switch is shared by the whole program. It goes back to true before the
                    // assertion, so a failure here doesn't leave skipping turned off for the tests
                    // that follow.
                    SetPieHitTestCullingForTests(false);
                    const int every = selected(float(x), float(y));
                    SetPieHitTestCullingForTests(true);
                    ASSERT_EQ(selected(float(x), float(y)), every) << values.size() << " slices at " << x << "," << y;
                    hits += every >= 0;
                }
            }
        }
    }
    // Two results of −1 are equal too, so without this a grid that missed the pies would pass.
    EXPECT_GT(hits, 1500) << "the grid crosses the pies";
}

TEST_F(PieChart, DoughnutHoleSelectsNothing) {
    // Style 0 is the ring, 1 the flat disc. Both are hit-tested from the pie area alone, with no
    // painting in between.
    pie->style = 0;
    pie->AddSlice(L"a", L"a", kRed, 1);
    pie->AddSlice(L"b", L"b", kBlue, 3);
    const RECT area = pie->GetPieRect();
    const float cx = float(area.left + area.right) / 2, cy = float(area.top + area.bottom) / 2;
    const float r = float(area.right - area.left) / 2;
    EXPECT_EQ(pie->HitTest(cx + 2, cy + 2), 0);                // the hole
    // The point lies 0.67 of the radius out, beyond the hole, and to the lower right, in the first
    // quarter that slice a fills with 1 of 4 parts. The next point is on the left at 180 degrees,
    // inside slice b's 90 to 360.
    EXPECT_EQ(pie->HitTest(cx + r * 0.6f, cy + r * 0.3f), 1);  // slice a (0° … 90°)
    EXPECT_EQ(pie->slices[0]->selected, 1);
    EXPECT_EQ(pie->HitTest(cx - r * 0.7f, cy), 1);
    EXPECT_EQ(pie->slices[1]->selected, 1);
    pie->style = 1;
    EXPECT_EQ(pie->HitTest(cx + 2, cy + 2), 1);  // a flat pie has no hole
}

TEST_F(PieChart, ClickSelectsAndHighlights) {
    pie->SetDepth(60);
    pie->showLabels = 0;
    // Both slices are blue, so a change at the sampled point comes from the highlight and not from
    // the other slice's colour, and blue leaves the green channel room to rise.
    pie->AddSlice(L"a", L"a", kBlue, 1);
    pie->AddSlice(L"b", L"b", kBlue, 1);
    const std::vector<PointF> points = pie->CaptionPoints();
    const uint32_t plain = Composed(int(points[1].X), int(points[1].Y));
    pie->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(int(points[1].X), int(points[1].Y)));
    EXPECT_EQ(pie->slices[1]->selected, 1);
    EXPECT_EQ(pie->slices[0]->selected, 0);
    const uint32_t lit = Composed(int(points[1].X), int(points[1].Y));
    EXPECT_NE(plain, lit);
    EXPECT_GT((lit >> 8) & 0xFF, (plain >> 8) & 0xFF);  // the highlight's green shows through
    // A click beside the pie clears the selection.
    pie->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(pie->slices[1]->selected, 0);
}

}  // namespace

namespace {

// Runs the chart inside its dialog, which applies its own settings when CreateChart is called. The
// dialog is destroyed before its owner.
class PieDialog : public wbtesting::UiTest {
protected:
    void SetUp() override {
        wbtesting::UiTest::SetUp();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"answers", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1019, 679}, nullptr, 0));
        ASSERT_TRUE(dialog.Create(kPieChartDialogId, &owner));
        dialog.ShowWindow(SW_SHOW);
        dialog.CreateChart(10, 0, 1004, 504);
        RunUntilIdle();
    }
    void TearDown() override {
        dialog.DestroyWindow();
        owner.DestroyWindow();
        wbtesting::UiTest::TearDown();
    }
    CWnd owner;
    C3DPieChartDlg dialog;
};

TEST_F(PieDialog, ChartSettings) {
    EXPECT_EQ(dialog.pieChart.tiltAngle, 35);
    EXPECT_EQ(dialog.pieChart.backgroundColor, RGB(255, 255, 255));
    // Depth is set against the pie area of the new window's size: a side of 374.
    EXPECT_FLOAT_EQ(dialog.pieChart.depthFactor, 60.0f / float(374 * 89 / 180));
}

TEST_F(PieDialog, VotesCountUpAndDown) {
    struct Step {
        const wchar_t* label;
        int delta;
        double valueOfB;  // −1: no slice B
        // A vote of −1 or 0 for a label without a slice creates nothing, and a first +1 creates
        // the slice with value 1. When a label's count falls from 1 to 0 the slice is removed, as
        // the chart refuses a value of 0.
        int slices;
    } steps[] = {{L"C", -1, -1, 0}, {L"B", 1, 1, 1}, {L"B", 1, 2, 1}, {L"B", 1, 3, 1}, {L"A", 1, 3, 2},
                 {L"B", -1, 2, 2},  {L"B", -1, 1, 2}, {L"B", -1, -1, 1}, {L"B", 0, -1, 1}};
    for (const Step& s : steps) {
        dialog.AddValue(s.label, s.delta);
        const PieSlice* b = dialog.pieChart.FindSlice(L"B");
        EXPECT_EQ(b ? b->value : -1, s.valueOfB) << int(&s - steps);
        EXPECT_EQ(dialog.pieChart.sliceCount, s.slices) << int(&s - steps);
    }
    // A was added second but moves up to position 0 once B is gone.
    EXPECT_EQ(dialog.pieChart.slices[0]->key, L"A");
}

TEST_F(PieDialog, NewLabelsTakeThePaletteInOrderAndExplode) {
    for (const wchar_t* label : {L"A", L"B", L"C"}) dialog.AddValue(label, 1);
    // The dialog gives no colours of its own, so the palette hands them out in the order in which
    // labels first appear.
    EXPECT_EQ(dialog.pieChart.FindSlice(L"A")->color, kRed);
    EXPECT_EQ(dialog.pieChart.FindSlice(L"B")->color, kGreen);
    EXPECT_EQ(dialog.pieChart.FindSlice(L"C")->color, kBlue);
    EXPECT_GT(dialog.pieChart.FindSlice(L"A")->explode, 0);
}

}  // namespace

namespace {

TEST_F(PieChart, LegendScrollCodes) {
    // 28 rows of 42 pixels need 1176, far more than the 374 of the legend band, so the scroll bar
    // has to appear.
    for (int i = 0; i < 28; ++i) pie->AddSlice(std::to_wstring(i), L"s", 0, 1);
    ASSERT_TRUE(IsWindowVisible(pie->scrollBar.m_hWnd));
    // A line moves by one row, 24 + 18 = 42 pixels, and a page by the band's height of 374. The
    // first visible row is the position divided by 42 and rounded down, so a page leads to row 8
    // (374 / 42 = 8.9). SB_ENDSCROLL only reports that the user let go and must not move anything.
    struct Case {
        UINT code;
        int position, firstRow;
    } steps[] = {{SB_LINEDOWN, 42, 1}, {SB_LINEDOWN, 84, 2}, {SB_LINEUP, 42, 1}, {SB_LINEUP, 0, 0},
                 {SB_PAGEDOWN, 374, 8}, {SB_PAGEUP, 0, 0},   {SB_ENDSCROLL, 0, 0}};
    for (const Case& s : steps) {
        pie->SendMessage(WM_VSCROLL, s.code, reinterpret_cast<LPARAM>(pie->scrollBar.m_hWnd));
        EXPECT_EQ(GetScrollPos(pie->scrollBar.m_hWnd, SB_CTL), s.position) << s.code;
        EXPECT_EQ(pie->firstVisibleRow, s.firstRow) << s.code;
    }
}

TEST_F(PieChart, FlatStylesSaveByTheFileNamesLastDot) {
    wbtesting::TempDir dir;
    // The type is taken from what follows the last dot, so "chart.v1.png" is a PNG. An unknown
    // ending writes no file but still uses up the request, while style 2 leaves it pending because
    // these paintings do not carry it out.
    struct Case {
        int style;
        const char* name;
        bool written;
    } cases[] = {{1, "chart.png", true}, {0, "chart.v1.png", true}, {1, "chart.nothing", false}, {2, "deep.png", false}};
    pie->AddSlice(L"a", L"a", kRed, 1);
    for (const Case& c : cases) {
        pie->style = c.style;
        const std::string path = (dir.path() / c.name).string();
        pie->SetSavePath(std::wstring(path.begin(), path.end()));
        // Saving is part of painting: setting the path only asks for it, and the file appears when
        // the chart is composed.
        Composed(0, 0);
        EXPECT_EQ(std::filesystem::exists(path), c.written) << c.name;
        EXPECT_EQ(pie->savePending, c.style == 2 ? 1 : 0) << c.name;
    }
}

}  // namespace
