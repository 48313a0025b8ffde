// The chart object: its data model, and pictures painted offscreen and read back pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "osui/Gdi.h"
#include "osui/Window.h"
#include "pollroom/Graph.h"
#include "wbtesting_ui/UiTest.h"

namespace {

// Numbers the values 0, 1, 2 and so on as positions. The result is a raw pointer that the tests
// hand to AddSeries and do not delete themselves.
CGraphSeries* SeriesOf(const std::vector<int>& values, const std::wstring& label = L"") {
    auto* series = new CGraphSeries;
    series->SetLabel(label);
    for (size_t i = 0; i < values.size(); ++i) series->SetData(static_cast<int>(i), values[i]);
    return series;
}

// Keeps the list order, so a test sees both the numbering and the order of the entries.
std::vector<int> Positions(const CGraphSeries& s) {
    std::vector<int> out;
    for (const auto& set : s.dataSets) out.push_back(set->position);
    return out;
}

// ---- data model ----

TEST(ChartModel, PaletteWrapsEvery27) {
    CGraph g;
    struct Case {
        int index;
        COLORREF colour;
    } cases[] = {{0, RGB(255, 0, 0)}, {27, RGB(255, 0, 0)}, {26, RGB(191, 191, 191)}, {13, RGB(191, 191, 191)},
                 {6, RGB(64, 64, 64)}, {20, RGB(64, 64, 64)}, {28, RGB(0, 255, 0)}, {-1, RGB(191, 191, 191)}};
    ASSERT_EQ(g.colorList.size(), 27u);
    // Index 27 comes round to entry 0 (red) and 28 to entry 1 (green). For -1 the last grey is
    // expected, although -1 % 27 is -1 in C++, so a plain remainder would not do as an index.
    for (const Case& c : cases) EXPECT_EQ(g.GetColor(c.index), c.colour) << c.index;
}

TEST(ChartModel, SetDataAppendsThenChanges) {
    CGraphSeries s;
    // Position 2 in an empty series makes one entry, not three: positions are stored with the
    // values and gaps are not filled.
    s.SetData(2, 7);
    ASSERT_EQ(s.GetDataCount(), 1);
    EXPECT_EQ(s.GetData(2), 7);
    s.SetData(2, 9);
    EXPECT_EQ(s.GetDataCount(), 1);
    EXPECT_EQ(s.GetData(2), 9);
    // A position without an entry reads as 0, so GetData alone cannot tell a missing value from a
    // stored 0.
    EXPECT_EQ(s.GetData(4), 0);
}

TEST(ChartModel, RemoveDataAlwaysRenumbers) {
    struct Case {
        std::vector<int> positions;
        int remove;
        std::vector<int> left;     // positions after
        std::vector<int> values;   // values after, in list order
    } cases[] = {
        {{0, 1, 2}, 1, {0, 1}, {10, 12}},
        {{0, 1, 2}, 5, {0, 1, 2}, {10, 11, 12}},
        {{0, 4, 9}, 7, {0, 1, 2}, {10, 11, 12}},  // nothing removed, still renumbered
        {{3, 4}, 3, {0}, {11}},
    };
    for (const Case& c : cases) {
        CGraphSeries s;
        // The values 10, 11, 12 mark each entry's original place, which shows afterwards which
        // ones survived the renumbering.
        for (size_t i = 0; i < c.positions.size(); ++i) s.SetData(c.positions[i], 10 + static_cast<int>(i));
        // Positions held by a caller are stale after this call, even when nothing matched:
        // removing 7 from {0, 4, 9} keeps all three values but turns the positions into {0, 1, 2}.
        s.RemoveData(c.remove);
        EXPECT_EQ(Positions(s), c.left);
        std::vector<int> values;
        for (const auto& set : s.dataSets) values.push_back(set->value);
        EXPECT_EQ(values, c.values);
    }
}

TEST(ChartModel, LegendGoesByListPosition) {
    CGraphLegend three;
    for (int i = 0; i < 3; ++i) three.SetLegendText(i, L"t" + std::to_wstring(i));
    EXPECT_EQ(three.GetLegendText(3), L"");
    EXPECT_EQ(three.GetLegendText(1), L"t1");
    three.SetLegendText(1, L"longer");  // a non-empty text is replaced
    EXPECT_EQ(three.GetCount(), 3);
    EXPECT_EQ(three.GetLegendText(1), L"longer");
    EXPECT_EQ(three.maxTextLength, 6);

    CGraphLegend empty;
    // The list is empty, so the text is appended as its first entry. The 5 is only stored as the
    // entry's index; reading goes by place in the list, so the text is found at 0 and not at 5.
    empty.SetLegendText(5, L"five");
    ASSERT_EQ(empty.GetCount(), 1);
    EXPECT_EQ(empty.entries[0]->index, 5);
    EXPECT_EQ(empty.GetLegendText(5), L"");
    EXPECT_EQ(empty.GetLegendText(0), L"five");

    CGraphLegend blank;  // an empty text is never replaced: the next one is appended
    blank.SetLegendText(0, L"");
    blank.SetLegendText(0, L"A");
    ASSERT_EQ(blank.GetCount(), 2);
    EXPECT_EQ(blank.GetLegendText(0), L"");
    EXPECT_EQ(blank.GetLegendText(1), L"A");

    EXPECT_TRUE(three.RemoveLegendText(0));
    // The entry is now at place 0 but still says 1, so the stored index must not be used to look
    // up an entry after a removal.
    EXPECT_EQ(three.entries[0]->index, 1);  // later entries keep their stored index
    EXPECT_FALSE(three.RemoveLegendText(7));
    EXPECT_EQ(three.GetCount(), 2);
}

TEST(ChartModel, ScatterIgnoresLegendTexts) {
    CGraph g;
    g.SetGraphType(GRAPH_SCATTER);
    // The text is dropped rather than kept for later: it is still absent after the change to
    // GRAPH_BAR, where "abc" gives a label length of 3.
    g.SetLegendText(0, L"x");
    EXPECT_EQ(g.legend.GetCount(), 0);
    EXPECT_FALSE(g.showLegend);
    g.SetGraphType(GRAPH_BAR);
    g.SetLegendText(0, L"abc");
    EXPECT_TRUE(g.showLegend);
    EXPECT_EQ(g.legendLabelLength, 3);
}

TEST(ChartModel, ValueRangeTicks) {
    struct Case {
        int minimum, maximum, step, ticks;
    } cases[] = {{0, 23, 5, 5}, {0, 20, 5, 4}, {0, 35, 5, 7}, {-10, 10, 5, 4}, {0, 20, 0, 0}, {0, 20, -5, 0}};
    for (const Case& c : cases) {
        CGraph g;
        g.SetValueRange(c.minimum, c.maximum, c.step);
        EXPECT_EQ(g.tickCount, c.ticks) << c.maximum << "/" << c.step;
        EXPECT_EQ(g.valueMin, c.minimum);
        EXPECT_EQ(g.valueMax, c.maximum);
    }
}

TEST(ChartModel, AddSeriesOnceAndRaisesGroupSize) {
    CGraph g;
    CGraphSeries* s = SeriesOf({1, 2, 3});
    g.AddSeries(s);
    // The same pointer again must not make a second entry; SeriesCount stays 1.
    g.AddSeries(s);
    EXPECT_EQ(g.SeriesCount(), 1);
    EXPECT_EQ(g.groupSize, 3);
    g.AddSeries(SeriesOf({1}));
    // groupSize is the size of the largest series, so adding a shorter one does not lower it.
    EXPECT_EQ(g.groupSize, 3);
}

TEST(ChartModel, BoxWhiskerFiguresOfTheExamples) {
    struct Case {
        std::vector<int> sorted;
        BoxWhiskerFigures want;
    } cases[] = {
        {{1, 2, 3, 4}, {1, 1, 2, 3, 4}},
        {{1, 2, 3, 4, 5}, {1, 1, 3, 4, 5}},
        {{2, 9}, {2, 2, 5, 9, 9}},
    };
    for (const Case& c : cases) {
        const BoxWhiskerFigures f = BoxWhiskerStats(c.sorted);
        EXPECT_EQ(f.minimum, c.want.minimum);
        EXPECT_EQ(f.lowerQuartile, c.want.lowerQuartile);
        EXPECT_EQ(f.median, c.want.median);
        EXPECT_EQ(f.upperQuartile, c.want.upperQuartile);
        EXPECT_EQ(f.maximum, c.want.maximum);
    }
}

// ---- pictures ----

LRESULT CanvasProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Default handling only: the window does not redraw the chart by itself, so the chart pixels
    // come from the direct DrawGraph call in Paint.
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Puts grabbed pixels into the byte order of RGB() so they compare directly with palette colours;
// without it red and blue would be swapped.
COLORREF ColourOf(uint32_t argb) {
    return RGB(static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8), static_cast<BYTE>(argb));
}

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

// Holds one canvas window and the last picture taken of it. At and InkColumns read that picture,
// so they have meaning only after Paint, and a second Paint replaces what they see.
class ChartPicture : public wbtesting::UiTest {
protected:
    void TearDown() override {
        if (canvas_) DestroyWindow(canvas_);
        wbtesting::UiTest::TearDown();
    }

    // Paints `g` into a fresh window of w x h and reads the window back.
    void Paint(CGraph& g, int w = 400, int h = 300) {
        // The static initialiser runs once per process, because registering the same class name a
        // second time would fail.
        static const bool registered = [] {
            WNDCLASSW wc{0, CanvasProc, nullptr, 0x808080, L"WbChartCanvas"};
            return RegisterClassW(&wc) != 0;
        }();
        (void)registered;
        // Tests call Paint in loops; each call drops the previous window so that no earlier
        // drawing can show through.
        if (canvas_) DestroyWindow(canvas_);
        canvas_ = CreateWindowExW(0, L"WbChartCanvas", L"chart", WS_POPUP | WS_VISIBLE, 10, 10, w, h, nullptr, 0,
                                  nullptr);
        ASSERT_NE(canvas_, nullptr);
        // Pending creation and paint messages are handled first; if they ran after DrawGraph, they
        // could erase the chart before it is read back.
        RunUntilIdle();
        HDC dc = GetDC(canvas_);
        g.DrawGraph(dc);
        ReleaseDC(canvas_, dc);
        pixels_ = osui::GrabWindowPixels(canvas_);
        // The picture must be as wide as the window, so that At takes the chart's own coordinates
        // without scaling.
        ASSERT_EQ(pixels_.width, w);
    }
    COLORREF At(int x, int y) const { return ColourOf(pixels_.At(x, y)); }
    // Font metrics as the chart makes them: bold "Arial" of `height`.
    TEXTMETRICW FontMetrics(int height, const std::wstring& text, SIZE* extent = nullptr) {
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT font = CreateFontW(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_ROMAN, L"Arial");
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        if (extent) GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), extent);
        // The old font goes back in before the delete, since a GDI object must not be deleted
        // while it is selected into a device context.
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
        return tm;
    }
    // A new memory device context holds the default font, and its metrics enter the pie radius
    // that FlatPieShares works out.
    TEXTMETRICW DefaultFontMetrics() {
        HDC dc = CreateCompatibleDC(nullptr);
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        DeleteDC(dc);
        return tm;
    }
    // The first and last column in rows [top, bottom) holding a pixel of `colour`; -1 when none.
    std::pair<int, int> InkColumns(int top, int bottom, COLORREF colour) const {
        int first = -1, last = -1;
        // The outermost columns are left out because they hold the black frame, which would
        // otherwise count as ink.
        for (int x = 1; x < pixels_.width - 1; ++x)
            for (int y = top; y < bottom; ++y)
                if (At(x, y) == colour) {
                    if (first < 0) first = x;
                    last = x;
                    // One hit is enough for a column; first keeps the leftmost hit and last moves
                    // on with every later one.
                    break;
                }
        return {first, last};
    }

    HWND canvas_ = nullptr;
    osui::Pixels pixels_;
};

TEST_F(ChartPicture, LayoutOfA400By300Window) {
    struct Case {
        int type;
        int originX, originY, axisHeight, axisWidth, depth, lastTick;
    } cases[] = {
        {GRAPH_BAR, 68, 230, 190, 322, 0, 230 - 4 * 45},
        {GRAPH_BAR_3D, 68, 230, 181, 313, 9, 230 - 4 * 45},
        {GRAPH_PIE, 5, 275, 230, 385, 0, 0},
    };
    for (const Case& c : cases) {
        CGraph g;
        g.SetGraphType(c.type);
        g.SetValueRange(0, 100, 25);
        g.AddSeries(SeriesOf({10}));
        Paint(g);
        EXPECT_EQ(g.drawHeight, 280);
        EXPECT_EQ(g.drawWidth, 395);
        EXPECT_EQ(g.originX, c.originX) << c.type;
        EXPECT_EQ(g.originY, c.originY) << c.type;
        EXPECT_EQ(g.axisHeight, c.axisHeight) << c.type;
        EXPECT_EQ(g.axisWidth, c.axisWidth) << c.type;
        EXPECT_EQ(g.depth, c.depth) << c.type;
        // 0 in the table marks the pie, which has no value ticks to compare.
        if (c.lastTick) {
            EXPECT_EQ(g.lastValueTickPos, c.lastTick) << c.type;
        }
        EXPECT_EQ(At(0, 150), kBlack);  // the one-pixel frame
        EXPECT_EQ(At(399, 150), kBlack);
        EXPECT_EQ(At(1, 150), kWhite);
    }
}

TEST_F(ChartPicture, LongTitleShrinksToFit) {
    const std::wstring title(40, L'n');
    CGraph g;
    g.SetGraphType(5);  // no axes: only frame and title
    g.SetGraphTitle(title);
    // Type 5 brings up a message box during painting; answering it here lets DrawGraph return.
    AnswerModals([](osui::ModalRequest&) { return std::optional<intptr_t>(IDOK); });
    Paint(g);
    // Drawn at height 18 from w / 2 - 20 average widths, as wide as the text at that height.
    SIZE at18{}, at20{};
    const TEXTMETRICW tm = FontMetrics(18, title, &at18);
    FontMetrics(20, title, &at20);
    // Makes sure the two heights differ by more than the tolerance used below, so a title drawn at
    // height 20 could not pass for one at 18.
    ASSERT_GT(at20.cx - at18.cx, 6);
    const auto [first, last] = InkColumns(10, 40, kBlack);
    // Half of the 40 characters lie left of the middle, x = 200 in a window 400 wide.
    const int left = 200 - 20 * tm.tmAveCharWidth;
    EXPECT_NEAR(first, left, 3);
    EXPECT_NEAR(last - first + 1, at18.cx, 4);
}

TEST_F(ChartPicture, AxesTicksAndGridLines2D) {
    CGraph g;
    g.SetGraphType(GRAPH_BAR);
    g.SetValueRange(0, 100, 25);
    g.SetShowGridLines(TRUE);
    g.AddSeries(SeriesOf({50}));
    Paint(g);
    // The vertical axis is two black pixels wide, the horizontal one two pixels high.
    int wide = 0, high = 0;
    // Row 100 lies between the ticks at 95 and 140, so no tick mark adds to the count of axis
    // pixels.
    for (int x = 62; x < 75; ++x) wide += At(x, 100) == kBlack;
    // Taken near the right end of the axis, clear of the bar, whose pixels would hide the line's
    // true thickness.
    for (int y = 224; y < 236; ++y) high += At(g.originX + g.axisWidth - 5, y) == kBlack;
    EXPECT_EQ(wide, 2);
    EXPECT_EQ(high, 2);
    for (int k = 1; k <= 4; ++k) {
        const int y = g.originY - k * 45;
        EXPECT_EQ(At(g.originX - 2, y), kBlack) << k;  // tick mark
        EXPECT_EQ(At(g.originX - 2, y + 2), kWhite) << k;
        // The bar covers the grid lines behind it, so they are looked for to its right.
        const int pastBar = g.originX + g.axisWidth - 5;
        EXPECT_EQ(At(pastBar, y), RGB(128, 128, 128)) << k;  // grid line
        EXPECT_EQ(At(pastBar, y + 2), kWhite) << k;
    }
    // The one bar: 0.6 of the band, centred, red, half of (axisHeight - 10) high.
    const int centre = g.originX + g.axisWidth / 2;
    EXPECT_EQ(At(centre, g.originY - 10), RGB(255, 0, 0));
    // 50 of 100 is two ticks of 45, a bar 90 pixels high: 85 above the axis is still inside it and
    // 95 is already above it.
    EXPECT_EQ(At(centre, g.originY - 85), RGB(255, 0, 0));
    EXPECT_EQ(At(centre, g.originY - 95), kWhite);
}

TEST_F(ChartPicture, ScatterInQuadrant2NumbersBothHalvesWithHalfAsManyValueTicks) {
    CGraph g;
    g.SetGraphType(GRAPH_SCATTER);
    // The value axis now stands in the middle, so originX is the centre of the horizontal axis and
    // its ends are half a width to either side.
    g.SetQuadrant(2, TRUE);
    g.SetValueRange(0, 100, 25);
    g.SetShowGridLines(TRUE);
    g.SetCategoryLabelLength(6);  // room left of the plot for the labels beside the axis' left end
    auto* point = new CGraphSeries;
    point->SetData(-50, 50);  // the x value is the position: left of the value axis
    g.AddSeries(point);
    Paint(g, 600, 400);
    // The height of 25 units, one step of the range. Ticks appear only at each second s, hence the
    // probes at 2s and 4s for lines and at s and 3s for white.
    const int s = (g.axisHeight - 10) / 4;
    const int half = g.axisWidth / 2;
    const COLORREF lightGrey = RGB(225, 225, 225);
    // Two value ticks, 2s apart, with light-grey grid lines; none at the odd places.
    EXPECT_EQ(At(g.originX + half - 5, g.originY - 2 * s), lightGrey);
    EXPECT_EQ(At(g.originX - half + 5, g.originY - 4 * s), lightGrey);
    EXPECT_EQ(At(g.originX + half - 5, g.originY - s), kWhite);
    EXPECT_EQ(At(g.originX + half - 5, g.originY - 3 * s), kWhite);
    EXPECT_EQ(g.lastValueTickPos, g.originY - 4 * s);
    // Tick marks on both halves of the horizontal axis.
    const int spacing = (half - 10) / 4;
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(At(g.originX - k * spacing, g.originY + 2), kBlack) << k;
        EXPECT_EQ(At(g.originX + k * spacing, g.originY + 2), kBlack) << k;
    }
    EXPECT_EQ(g.lastCategoryPos, g.originX + 4 * spacing);
    // "0" beside the left end of the horizontal axis: ink left of it at the height of the origin.
    const auto [first, last] = InkColumns(g.originY - 6, g.originY + 4, kBlack);
    EXPECT_GT(first, 0);
    EXPECT_LT(first, g.originX - half - 5);
    // The point at x -50, y 50 stands half way out on the left.
    const int x = g.originX - 2 * spacing, y = g.originY - 2 * s;
    EXPECT_EQ(At(x, y), kBlack);
}

TEST_F(ChartPicture, Bars3DFacesCapsAndGaps) {
    CGraph g;
    g.SetValueRange(0, 100, 25);
    g.AddSeries(SeriesOf({40, 150, -5}));
    // 387 is chosen to give an axis width of exactly 300: the bars then share 0.8 * 300 = 240
    // pixels, 80 each, with a gap of 80 / 6 = 13 in front of each.
    Paint(g, 387, 300);
    ASSERT_EQ(g.axisWidth, 300);
    ASSERT_EQ(g.depth, 9);
    const double f = g.axisHeight / 100.0;
    for (int i = 0; i < 2; ++i) {
        const int left = 13 + i * 80 + g.originX + 150 - 120, right = left + 80 - 13;
        // With an axis of 181 pixels, 40 becomes 72 pixels high, while 150 would need 271 and is
        // cut to the axis height.
        const int top = g.originY - std::min(g.axisHeight, static_cast<int>(f * (i == 0 ? 40 : 150)));
        const COLORREF colour = g.GetColor(i);
        const int mid = (left + right) / 2, midY = (top + g.originY) / 2;
        EXPECT_EQ(At(mid, midY), colour) << i;
        EXPECT_EQ(At(left - 2, midY), i == 0 ? kWhite : At(left - 2, midY)) << i;
        // The side face is the bar's colour with 35 taken off each channel, not below 0: red
        // becomes RGB(220, 0, 0). Four pixels right and up is inside a face 9 deep.
        EXPECT_EQ(At(right + 4, midY - 4), RGB(std::max(GetRValue(colour) - 35, 0), std::max(GetGValue(colour) - 35, 0),
                                             std::max(GetBValue(colour) - 35, 0)))
            << i;
        // The top face is lighter by 35 per channel, not above 255: red becomes RGB(255, 35, 35).
        EXPECT_EQ(At(mid + 4, top - 4), RGB(std::min(GetRValue(colour) + 35, 255), std::min(GetGValue(colour) + 35, 255),
                                            std::min(GetBValue(colour) + 35, 255)))
            << i;
        if (i == 1) {
            EXPECT_EQ(top, g.originY - g.axisHeight);  // capped at the axis end
        }
    }
    const int left2 = 13 + 2 * 80 + g.originX + 30;
    EXPECT_NE(At(left2 + 30, g.originY - 20), g.GetColor(2));  // the negative bar is absent
    EXPECT_EQ(At(left2 + 30, g.originY - 20), kWhite);
}

TEST_F(ChartPicture, FlatPieShares) {
    struct Case {
        std::vector<int> values;
        int redDx, redDy, greenDx, greenDy;  // probes in quarters of the radius from the centre
    } cases[] = {{{1, 1}, 0, 2, 0, -2}, {{1, 2}, -2, 1, 2, 0}};
    for (const Case& c : cases) {
        CGraph g;
        g.SetGraphType(GRAPH_PIE);
        g.AddSeries(SeriesOf(c.values));
        Paint(g);
        const TEXTMETRICW tm = DefaultFontMetrics();
        // The radius is a third of the shorter side after room for labels and margins is taken
        // off.
        const int r = (std::min(g.axisHeight, g.axisWidth) - 3 * tm.tmMaxCharWidth - 30) / 3;
        const int cy = (g.axisHeight + 60) / 2, cx = g.originX + g.axisWidth / 2;
        // A tiny pie would bring the quarter-radius probes together at the centre, where they
        // prove nothing.
        ASSERT_GT(r, 20);
        EXPECT_EQ(At(cx + c.redDx * r / 4, cy + c.redDy * r / 4), RGB(255, 0, 0));
        EXPECT_EQ(At(cx + c.greenDx * r / 4, cy + c.greenDy * r / 4), RGB(0, 255, 0));
        EXPECT_EQ(At(cx, cy - r - 3), kWhite);
    }
}

TEST_F(ChartPicture, RibbonPieceRisingAt45DegreesIsUnfilled) {
    CGraph g;
    g.SetGraphType(GRAPH_LINE_3D);
    // The maximum equals the axis height of 181 pixels, so one unit is one pixel and a slope can
    // be set through the values.
    g.SetValueRange(0, 181, 20);
    g.AddSeries(SeriesOf({151}));  // 45 degrees: 151 up over 151 across
    g.AddSeries(SeriesOf({160}));  // then a shallow piece
    Paint(g, 387, 300);
    ASSERT_EQ(g.axisHeight, 181);
    // A piece is 300 / 2 + 1 = 151 pixels across; together with the first value of 151 this is
    // what makes the slope exactly 45 degrees, so a changed layout stops the test here.
    ASSERT_EQ(g.axisWidth / 2 + 1, 151);
    const COLORREF lighter = RGB(255, 35, 35), deep = RGB(200, 0, 0);
    int shaded = 0;
    for (int x = g.originX + 1; x < g.originX + 150; ++x)
        for (int y = g.originY - 170; y < g.originY; ++y) shaded += At(x, y) == lighter || At(x, y) == deep;
    EXPECT_EQ(shaded, 0);
    // From 151 to 160 the ribbon climbs only 9 pixels.
    int shallow = 0;  // the second piece, shallower than 45 degrees, is filled in the lighter shade
    for (int x = g.originX + 160; x < g.originX + 300; ++x)
        for (int y = g.originY - 181; y < g.originY - 140; ++y) shallow += At(x, y) == lighter;
    EXPECT_GT(shallow, 20);
}

TEST_F(ChartPicture, LegendBoxAndSwatches) {
    CGraph g;
    g.SetGraphType(GRAPH_BAR);
    g.SetValueRange(0, 100, 25);
    for (int i = 0; i < 3; ++i) g.SetLegendText(i, L"answer" + std::to_wstring(i));
    g.AddSeries(SeriesOf({10, 20, 30}));
    Paint(g);
    // The box is centred on half of drawHeight, 280 / 2 = 140, and is 26 + 3 * 18 = 80 high, so it
    // runs from 100 to 180. Its right edge is 5 inside drawWidth: 395 - 5 = 390.
    const int top = 140 - 40, bottom = top + 80, right = 390, left = right - g.legendWidth;
    // The width follows the longest text: 12 * 0.66 is cut to 7 pixels per character, times 7
    // characters of "answer0", plus 25, makes 74.
    EXPECT_EQ(g.legendWidth, static_cast<int>(12 * 0.66) * 7 + 25);
    // The legend takes its room from the plot: the horizontal axis ends 10 pixels before the box.
    EXPECT_EQ(g.axisWidth, left - g.originX - 10);
    EXPECT_EQ(At(right - 1, top), kBlack);
    // bottom is exclusive: the last black row is 179 and row 180 is white again.
    EXPECT_EQ(At(right - 1, bottom - 1), kBlack);
    EXPECT_EQ(At(right - 1, top - 1), kWhite);
    EXPECT_EQ(At(right - 1, bottom), kWhite);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(At(right - 7, top + 25 + 18 * i + 6), g.GetColor(i)) << i;
}

TEST_F(ChartPicture, UnknownKindShowsItsMessageAndNoAxes) {
    std::vector<std::wstring> texts;
    AnswerModals([&](osui::ModalRequest& request) {
        texts.push_back(request.text);
        return std::optional<intptr_t>(IDOK);
    });
    CGraph g;
    g.SetGraphType(5);
    g.SetGraphTitle(L"T");
    g.AddSeries(SeriesOf({10}));
    Paint(g);
    // One paint must ask exactly once, even though the graph has a series.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], L"No graph type to display");
    for (int y = 45; y < 270; ++y) EXPECT_EQ(At(g.originX, y), kWhite) << y;
}

// Degenerate charts: a divisor of 0 paints frame and title and no data, never a fault.
TEST_F(ChartPicture, DegenerateChartsPaintWithoutData) {
    const int kinds[] = {GRAPH_BAR,         GRAPH_LINE,       GRAPH_PIE,    GRAPH_SCATTER,
                         GRAPH_BOX_WHISKER, GRAPH_STACKED_BAR, GRAPH_PLAIN_LINE, GRAPH_BAR_3D,
                         GRAPH_LINE_3D,     GRAPH_PIE_3D,     GRAPH_STACKED_BAR_3D};
    for (int kind : kinds) {
        struct Shape {
            int minimum, maximum, step;
            bool series, empty;
        } shapes[] = {{0, 20, 5, false, false}, {0, 20, 0, true, false}, {5, 5, 1, true, false},
                      {0, 0, 1, true, false},  {0, 20, 5, true, true}};
        for (const Shape& s : shapes) {
            CGraph g;
            g.SetGraphType(kind);
            g.SetValueRange(s.minimum, s.maximum, s.step);
            if (s.series) g.AddSeries(s.empty ? new CGraphSeries : SeriesOf({3, 4}));
            g.SetLegendText(0, L"x");
            Paint(g);
            // Reaching this line is the main result, since an integer division by zero would
            // normally end the process; the black pixel shows that the frame was drawn too.
            EXPECT_EQ(At(0, 100), kBlack) << kind;
        }
    }
}

TEST_F(ChartPicture, EveryKindPaintsItsDataInPaletteColours) {
    // Scatter and box-whisker charts are not listed; they have picture tests of their own.
    const int kinds[] = {GRAPH_BAR,         GRAPH_LINE,       GRAPH_PIE,        GRAPH_STACKED_BAR,
                         GRAPH_PLAIN_LINE,  GRAPH_BAR_3D,     GRAPH_LINE_3D,    GRAPH_PIE_3D,
                         GRAPH_STACKED_BAR_3D};
    for (int kind : kinds)
        for (BOOL vertical : {TRUE, FALSE}) {
            CGraph g;
            g.SetGraphType(kind);
            g.SetVerticalLayout(vertical);
            g.SetValueRange(0, 100, 25);
            g.AddSeries(SeriesOf({30, 60}, L"one"));
            g.AddSeries(SeriesOf({50, 20}, L"two"));
            Paint(g, 500, 400);
            int red = 0;  // red, or one of its shades on faces with depth
            // The plain colour, the side face 35 darker, the top face 35 lighter, and the deep
            // shade of the ribbon.
            const COLORREF shades[] = {RGB(255, 0, 0), RGB(220, 0, 0), RGB(255, 35, 35), RGB(200, 0, 0)};
            // The whole picture is searched because the place of the first colour differs with
            // kind and layout.
            for (int y = 0; y < 400; ++y)
                for (int x = 0; x < 500; ++x) red += std::count(std::begin(shades), std::end(shades), At(x, y));
            EXPECT_GT(red, 4) << kind << " vertical " << vertical;
        }
}

// ---- box-whisker against NumPy ----

constexpr const char* kBoxScript = R"(
import sys
import numpy as np
for line in sys.stdin:
    s = np.sort(np.array([int(v) for v in line.split()]))
    n = len(s); m = n // 2
    lower = s[:m]; upper = s[m + 1:] if n % 2 else s[m:]
    med = lambda a: int(np.floor(np.median(a)))
    print(s[0], med(lower), med(s), med(upper), s[-1])
)";

// Runs the script with Debian's python3 on `series` (one line each); empty when it or NumPy is missing
// (a failure: the packages list them).
std::vector<BoxWhiskerFigures> NumPyFigures(const std::vector<std::vector<int>>& series) {
    // mkstemp writes the final name over the X characters, so these must be writable arrays and
    // not pointers to literals.
    char scriptPath[] = "/tmp/wb_box_XXXXXX", inputPath[] = "/tmp/wb_box_in_XXXXXX";
    const int scriptFd = mkstemp(scriptPath), inputFd = mkstemp(inputPath);
    if (scriptFd < 0 || inputFd < 0) return {};
    FILE* script = fdopen(scriptFd, "w");
    std::fputs(kBoxScript, script);
    // Closing flushes the script to disk, which has to happen before Python is started on it; it
    // also closes the descriptor taken over by fdopen.
    std::fclose(script);
    FILE* input = fdopen(inputFd, "w");
    for (const auto& values : series) {
        for (int v : values) std::fprintf(input, "%d ", v);
        std::fputs("\n", input);
    }
    std::fclose(input);
    // Error output is discarded, so a missing interpreter or module shows only as an empty result,
    // which the caller checks.
    const std::string command = std::string("/usr/bin/python3 ") + scriptPath + " < " + inputPath + " 2>/dev/null";
    std::vector<BoxWhiskerFigures> out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        BoxWhiskerFigures f{};
        // Stops at the end of output or at the first line without five numbers, so a run that
        // breaks off gives fewer figures than series; the caller compares the sizes.
        while (std::fscanf(pipe, "%d %d %d %d %d", &f.minimum, &f.lowerQuartile, &f.median, &f.upperQuartile,
                           &f.maximum) == 5)
            out.push_back(f);
        pclose(pipe);
    }
    std::remove(scriptPath);
    std::remove(inputPath);
    return out;
}

TEST_F(ChartPicture, BoxWhiskerMatchesNumPyInFiguresAndPixels) {
    // The seed is fixed so that runs repeat. uniform_int_distribution may give other values with
    // another standard library, which does no harm because NumPy gets the same table.
    std::mt19937 random(46);
    std::vector<std::vector<int>> table;
    // Covers odd and even counts; two is the least that leaves a value in each half.
    for (int n = 2; n <= 13; ++n) {
        std::vector<int> values;
        for (int i = 0; i < n; ++i) values.push_back(std::uniform_int_distribution<int>(0, 20)(random));
        table.push_back(values);
    }
    const std::vector<BoxWhiskerFigures> want = NumPyFigures(table);
    ASSERT_FALSE(want.empty()) << "python3 with NumPy (deps/packages/charts.txt) gave no figures";
    ASSERT_EQ(want.size(), table.size());
    for (size_t t = 0; t < table.size(); ++t) {
        // BoxWhiskerStats is given sorted values, but the chart below gets the unsorted table row,
        // so the drawing has to sort for itself.
        std::vector<int> sorted = table[t];
        std::sort(sorted.begin(), sorted.end());
        const BoxWhiskerFigures got = BoxWhiskerStats(sorted);
        EXPECT_EQ(got.minimum, want[t].minimum) << t;
        EXPECT_EQ(got.lowerQuartile, want[t].lowerQuartile) << t;
        EXPECT_EQ(got.median, want[t].median) << t;
        EXPECT_EQ(got.upperQuartile, want[t].upperQuartile) << t;
        EXPECT_EQ(got.maximum, want[t].maximum) << t;

        // The picture: one box, read down a column inside it beside the stem.
        CGraph g;
        g.SetGraphType(GRAPH_BOX_WHISKER);
        g.SetValueRange(0, 20, 1);
        g.AddSeries(SeriesOf(table[t]));
        Paint(g);
        EXPECT_EQ(g.groupSize, static_cast<int>(table[t].size()));
        // Pixels per unit: the step of 1 gives 20 ticks, so an axis of 190 would give 180 / 20 =
        // 9.
        const int p = (g.axisHeight - 10) / g.tickCount;
        const int centre = g.originX + g.axisWidth / 2, bw = static_cast<int>(g.axisWidth * 0.8);
        const int x = centre - bw / 2 + 3;
        const BoxWhiskerFigures& w = want[t];
        int redRow = -1, boxTop = -1, boxBottom = -1;
        // Runs upward and keeps the last hit, so redRow ends as the topmost red row of the column.
        for (int y = g.originY - 1; y > g.originY - g.axisHeight; --y)
            if (At(x, y) == RGB(255, 0, 0)) redRow = y;
        EXPECT_EQ(redRow, g.originY - w.median * p) << t;
        // The black-or-red run around the median row is the box (with a cap where they touch).
        auto inked = [&](int y) { return At(x, y) != kWhite; };
        for (boxTop = redRow; inked(boxTop - 1); --boxTop) {
        }
        // Also stops above the horizontal axis, whose black row would otherwise be counted as part
        // of a box that reaches down to it.
        for (boxBottom = redRow; inked(boxBottom + 1) && boxBottom + 1 < g.originY - 1; ++boxBottom) {
        }
        // The box's lower edge is exclusive, hence the extra 1: with 9 pixels per unit, quartiles
        // of 15 and 5 give rows 135 and 46 above the origin.
        const int wantTop = g.originY - w.upperQuartile * p, wantBottom = g.originY - w.lowerQuartile * p - 1;
        const int capTop = g.originY - w.maximum * p;
        // A cap this close to the box joins its run of ink, so the edge can only be measured when
        // the maximum stands clear of it. The lower edge has the same limit below.
        if (capTop + 3 < wantTop) {
            EXPECT_EQ(boxTop, wantTop) << t;
        }
        if (w.lowerQuartile - w.minimum > 1) {
            EXPECT_EQ(boxBottom, wantBottom) << t;
        }
    }
}

}  // namespace
