// DrawGraph: off-screen picture, frame, title, layout, legend, quadrant, axes, the painter of the
// kind, one final copy to the window.
#include <algorithm>
#include <cstdio>

#include "charts/ChartPaint.h"
#include "osui/Dialogs.h"
#include "osui/Window.h"

namespace charts {

// The caller owns the font; passing it to Selected deletes it at the end of the scope. An
// escapement of 900 makes the text run upwards.
HFONT MakeChartFont(int height, int escapement, bool fixedPitch) {
    return CreateFontW(height, 0, escapement, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, fixedPitch ? (FF_ROMAN | 1) : FF_ROMAN, L"Arial");
}

// Describes the font selected at the moment of the call, so the font must go into the DC first.
TEXTMETRICW Metrics(HDC dc) {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    return tm;
}

void Text(HDC dc, int x, int y, const std::wstring& text) {
    TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// Leaves the current position at x2, y2; several callers continue from there with a bare LineTo.
void Line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

std::wstring Number(int value) {
    return std::to_wstring(value);
}

COLORREF Shade(COLORREF c, int delta) {
    // The sum is formed as int, so it cannot wrap before it is clamped: 20 - 35 gives 0 and 240 +
    // 35 gives 255.
    auto channel = [delta](BYTE v) { return static_cast<BYTE>(std::clamp(v + delta, 0, 255)); };
    return RGB(channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c)));
}

int ToPixels(double length) {
    constexpr double kFar = 1 << 24;  // far beyond any window, and safe to add to a coordinate
    // Clamped before the cast, because converting a double outside the int range is undefined.
    return static_cast<int>(std::clamp(length, -kFar, kFar));
}

int ValueHeight(double scale, int value, int valueMin) {
    // Subtracted as double to avoid int overflow. With scale 2.5, value 30 and minimum 10 the
    // height is 50; a value below the minimum gives a negative one.
    const double difference = static_cast<double>(value) - valueMin;
    const int h = ToPixels(scale * difference);
    return difference > 0 && h < 1 ? ToPixels(scale) : h;
}

void FilledPolygon(HDC dc, std::initializer_list<POINT> points) {
    Polygon(dc, points.begin(), static_cast<int>(points.size()));
}

bool LeftHalf(const CGraph& g) {
    return g.quadrant == 2 || g.quadrant == 4;
}

bool LowerHalf(const CGraph& g) {
    return g.quadrant == 3 || g.quadrant == 4;
}

// Divides by the series count, so the chart must have a series. With originX 50, axisWidth 300 and
// three series, the vertical layout gives 100, 200 and 300.
int BandCentre(const CGraph& g, int k) {
    if (!g.verticalLayout) {
        const int b = g.axisHeight / g.SeriesCount();
        return g.originY + b / 2 - b * k;
    }
    const int b = g.axisWidth / g.SeriesCount();
    // Once CentreOrigin has moved the origin to the middle, the bands still begin at the left end
    // of the axis.
    const int left = LeftHalf(g) ? g.originX - g.axisWidth / 2 : g.originX;
    return left + b * k - b / 2;
}

}  // namespace charts

using namespace charts;

namespace {

// Signed, so that products and differences in the coordinate sums can go below zero.
int Length(const std::wstring& text) {
    return static_cast<int>(text.size());
}

bool IsPie(int type) {
    return type == GRAPH_PIE || type == GRAPH_PIE_3D;
}

bool Is3DAxes(int type) {
    return type == GRAPH_BAR_3D || type == GRAPH_LINE_3D || type == GRAPH_STACKED_BAR_3D;
}

// Must list the same kinds as PaintKind: one missing here brings up the message box instead of a
// chart.
bool IsKnownKind(int type) {
    switch (type) {
    case GRAPH_BAR: case GRAPH_LINE: case GRAPH_PIE: case GRAPH_SCATTER: case GRAPH_BOX_WHISKER:
    case GRAPH_STACKED_BAR: case GRAPH_PLAIN_LINE: case GRAPH_BAR_3D: case GRAPH_LINE_3D:
    case GRAPH_PIE_3D: case GRAPH_STACKED_BAR_3D:
        return true;
    default:
        return false;
    }
}

// The painters divide by the series count, groupSize, tickCount and the value range (the scatter by
// valueMax): a chart where one of them is 0 gets its frame, title, legend and axes, but no data.
bool DataPaintable(const CGraph& g) {
    if (g.SeriesCount() == 0) return false;
    // Tested ahead of groupSize and the value range, which this kind is not held to.
    if (g.graphType == GRAPH_BOX_WHISKER) return g.tickCount > 0;
    if (g.groupSize <= 0) return false;
    // Pies use no ticks and no value scale; ForEachPie tests their sum and radius itself.
    if (IsPie(g.graphType)) return true;
    if (g.tickCount <= 0 || g.valueMax <= g.valueMin) return false;
    return g.graphType != GRAPH_SCATTER || g.valueMax != 0;
}

// The height of an axis title: from 16 down by 2 while half of it per character is too wide.
int AxisTitleHeight(const CGraph& g) {
    // A wide chart is measured by its value title against the height, a tall one by its category
    // title against the width. Example: 40 characters in 300 pixels need 320 at height 16 and 280
    // at 14, so 14 is used. The loop stops at 2, since a height of 0 would ask GDI for its default
    // size.
    const bool wide = g.drawWidth > g.drawHeight;
    const int length = Length(wide ? g.valueAxisTitle : g.categoryAxisTitle);
    const int room = wide ? g.drawHeight : g.drawWidth;
    int height = 16;
    while (height > 2 && height / 2 * length > room) height -= 2;
    return height;
}

struct AxisFonts {
    int height;
    TEXTMETRICW turned;  // escapement 900
    TEXTMETRICW plain;
};

// Returns plain copies of the metrics, which remain valid after both fonts are deleted.
AxisFonts MeasureAxisFonts(const CGraph& g, HDC dc) {
    AxisFonts fonts{AxisTitleHeight(g), {}, {}};
    {
        Selected font(dc, MakeChartFont(fonts.height, 900));
        fonts.turned = Metrics(dc);
    }
    Selected font(dc, MakeChartFont(fonts.height));
    fonts.plain = Metrics(dc);
    return fonts;
}

void PaintTitle(const CGraph& g, HDC dc, int width) {
    const int length = Length(g.graphTitle);
    int height = 24;
    while (height > 2 && height / 2 * length > g.drawWidth) height -= 2;
    Selected font(dc, MakeChartFont(height));
    // Centred on the full window width by an estimate, half the characters times the average
    // width.
    Text(dc, width / 2 - (length / 2) * Metrics(dc).tmAveCharWidth, 10, g.graphTitle);
}

// Sets the origin, the lower left corner of the plot, and the axis lengths from the room the
// labels need. It computes them afresh for each drawing, so the later changes by the legend,
// CentreOrigin and PaintAxes3D do not pile up.
void LayOutPlot(CGraph& g, HDC dc) {
    if (IsPie(g.graphType)) {
        g.originY = g.drawHeight - 5;
        g.originX = 5;
        g.axisHeight = g.drawHeight - 50;
        g.axisWidth = g.drawWidth - 10;
        return;
    }
    const AxisFonts fonts = MeasureAxisFonts(g, dc);
    const std::wstring& leftTitle = g.verticalLayout ? g.valueAxisTitle : g.categoryAxisTitle;
    const int titleRoom = leftTitle.empty() ? 0 : fonts.turned.tmHeight + 10;
    if (g.verticalLayout && g.graphType != GRAPH_SCATTER) {
        // Room for the value labels, estimated at half the font size per digit: valueMax 1500 at
        // size 12 gives 4 * 6 + 50 = 74.
        g.originX = Length(Number(g.valueMax)) * (g.leftLabelFontSize / 2) + 50;
        // Turned labels need height for their length: size 12 and a categoryLabelLength of 10
        // reserve 60 + 15 pixels.
        g.originY = g.categoryLabelAngle == 0
                        ? g.drawHeight - 50
                        : g.drawHeight - (g.bottomLabelFontSize / 2) * g.categoryLabelLength - 15;
    } else {
        // Here the category names stand on the left, so their length sets the margin, plus room
        // for a turned title if there is one.
        g.originX = g.categoryLabelLength * fonts.turned.tmAveCharWidth + titleRoom + 5;
        g.originY = g.drawHeight - fonts.turned.tmHeight - 15;
    }
    // The axis ends 40 pixels below the window top, clear of the title, which starts at 10 and is
    // at most 24 high.
    g.axisHeight = g.originY - 40;
    g.axisWidth = g.drawWidth - g.originX - 5;
}

// Returns the left edge of the legend box.
int PaintLegend(CGraph& g, HDC dc) {
    // 18 pixels per entry plus 26: three entries make a box 80 high, centred on drawHeight.
    const int height = g.groupSize * 18 + 26;
    const int top = g.drawHeight / 2 - height / 2;
    const int bottom = top + height;
    const int right = g.drawWidth - 5;
    // An estimate from the longest text: size 12 gives 7 pixels per character after truncation, so
    // 10 characters take 70.
    const int textWidth = static_cast<int>(g.legendFontSize * 0.66) * g.legend.maxTextLength;
    const int left = right - textWidth - 25;
    g.legendWidth = textWidth + 25;
    Rectangle(dc, left, top, right, bottom);
    for (int i = 0; i < g.groupSize; ++i) {
        const int y = top + 25 + 18 * i;
        {
            Selected font(dc, MakeChartFont(g.legendFontSize));
            Text(dc, left + 5, y, g.legend.GetLegendText(i));
        }
        Selected brush(dc, CreateSolidBrush(g.GetColor(i)));
        // The colour sample starts behind the room reserved for the text and ends 5 pixels inside
        // the box.
        Rectangle(dc, left + 10 + (g.legendFontSize / 2) * g.legendLabelLength, y, right - 5, y + 12);
    }
    return left;
}

void ChooseQuadrant(CGraph& g) {
    // Starting from 0 means that just negative numbers count; a chart without data falls into
    // quadrant 1.
    int smallestPosition = 0, smallestValue = 0;
    for (const auto& series : g.seriesList)
        for (const auto& set : series->dataSets) {
            smallestPosition = std::min(smallestPosition, set->position);
            smallestValue = std::min(smallestValue, set->value);
        }
    // Position -2 with no negative value gives quadrant 2; value -3 with no negative position
    // gives 3.
    if (smallestPosition < 0 && smallestValue < 0) g.quadrant = 4;
    else if (smallestPosition < 0) g.quadrant = 2;
    else if (smallestValue < 0) g.quadrant = 3;
    else g.quadrant = 1;
}

// Moves the origin to the middle of each axis that has a negative half. The lengths stay whole, so
// from here such an axis reaches half its length to either side: originX 50 and axisWidth 400 give
// 250, and a line from 50 to 450. Needs the final axisWidth, so it follows the legend.
void CentreOrigin(CGraph& g) {
    if (g.quadrant == 2 || g.quadrant == 4) g.originX += g.axisWidth / 2;
    if (g.quadrant == 3 || g.quadrant == 4) g.originY -= g.axisHeight / 2;
}


// ---- axis titles (shared by the 2D and 3D axes) ----

void PaintAxisTitles(const CGraph& g, HDC dc, int height) {
    const std::wstring& turnedTitle = g.verticalLayout ? g.valueAxisTitle : g.categoryAxisTitle;
    const std::wstring& plainTitle = g.verticalLayout ? g.categoryAxisTitle : g.valueAxisTitle;
    {
        Selected font(dc, MakeChartFont(height, 900));
        // Turned text runs upwards from y, so y is its lower end: the middle of the axis plus half
        // the text length.
        int y = g.originY + Length(turnedTitle) * Metrics(dc).tmAveCharWidth / 2;
        // With a lower half the origin is already the middle of the axis.
        if (!LowerHalf(g)) y -= g.axisHeight / 2;
        Text(dc, 10, y, turnedTitle);
    }
    Selected font(dc, MakeChartFont(height));
    int x = g.originX - (Length(plainTitle) / 2) * Metrics(dc).tmAveCharWidth;
    if (!LeftHalf(g)) x += g.axisWidth / 2;
    Text(dc, x, g.drawHeight - 11, plainTitle);
}

// A category label under the horizontal axis around x: flat or turned by categoryLabelAngle.
void PaintCategoryLabel(const CGraph& g, HDC dc, int x, int baseY, const std::wstring& label, int avgWidth,
                        int flatCharWidth) {
    if (g.categoryLabelAngle == 0) {
        Selected font(dc, MakeChartFont(g.bottomLabelFontSize));
        Text(dc, x - Length(label) * flatCharWidth / 2, baseY + 8, label);
        return;
    }
    // The angle is in degrees, the font wants tenths of a degree.
    Selected font(dc, MakeChartFont(g.bottomLabelFontSize, g.categoryLabelAngle * 10));
    // From 180 degrees on the text starts at the axis; a smaller angle such as 90 runs upwards, so
    // it starts lower by the room of the longest label and ends near the axis.
    if (g.categoryLabelAngle > 179) Text(dc, x + 2, baseY + 8, label);
    else Text(dc, x - 8, baseY + 8 + g.categoryLabelLength * avgWidth, label);
}

void PaintLeftLabel(const CGraph& g, HDC dc, int x, int y, int value) {
    Selected font(dc, MakeChartFont(g.leftLabelFontSize));
    const std::wstring label = Number(value);
    // Puts the right end of the number about 10 pixels left of x, by the same half font size per
    // digit that LayOutPlot reserves.
    Text(dc, x - Length(label) * (g.leftLabelFontSize / 2) - 10, y - 6, label);
}

// ---- 2D axes ----

void PaintAxisLines2D(const CGraph& g, HDC dc) {
    Selected pen(dc, CreatePen(PS_SOLID, 2, RGB(0, 0, 0)));
    if (LowerHalf(g)) Line(dc, g.originX, g.originY + g.axisHeight / 2, g.originX, g.originY - g.axisHeight / 2);
    else Line(dc, g.originX, g.originY, g.originX, g.originY - g.axisHeight);
    if (LeftHalf(g)) Line(dc, g.originX - g.axisWidth / 2, g.originY, g.originX + g.axisWidth / 2, g.originY);
    else Line(dc, g.originX, g.originY, g.originX + g.axisWidth, g.originY);
}

void GridLine(HDC dc, COLORREF colour, int x1, int y1, int x2, int y2) {
    Selected pen(dc, CreatePen(PS_SOLID, 1, colour));
    Line(dc, x1, y1, x2, y2);
}

// Value ticks up the vertical axis (vertical layout, and the scatter's vertical axis).
void PaintValueTicksVertical(CGraph& g, HDC dc, bool withMinimum) {
    if (g.tickCount <= 0) return;
    // 10 pixels stay free at the top: axisHeight 310 with 10 ticks gives a spacing of 30.
    const int s = (g.axisHeight - 10) / g.tickCount;
    if (s <= 0) return;  // more ticks than pixels: they would all stand on the origin
    const int gridLeft = LeftHalf(g) ? g.originX - g.axisWidth / 2 : g.originX;
    const int gridRight = LeftHalf(g) ? g.originX + g.axisWidth / 2 : g.originX + g.axisWidth;
    const int labelX = LeftHalf(g) ? g.originX - g.axisWidth / 2 : g.originX;
    // The scatter counts from 0, the other kinds from valueMin.
    const int base = withMinimum ? g.valueMin : 0;
    auto tick = [&](int y, int value) {
        Line(dc, g.originX - 3, y, g.originX + 3, y);
        if (g.showGridLines) GridLine(dc, RGB(128, 128, 128), gridLeft, y, gridRight, y);
        PaintLeftLabel(g, dc, labelX, y, value);
        // Overwritten by each tick, so the position of the last one painted remains.
        g.lastValueTickPos = y;
    };
    if (!LowerHalf(g)) {
        for (int k = 1; k <= g.tickCount; ++k) tick(g.originY - k * s, g.tickStep * k + base);
        return;
    }
    const int half = g.tickCount / 2;
    if (g.quadrant == 3) {
        // Counts down from valueMax at the top. With axisHeight 310, 10 ticks of step 10 and
        // values -50 to 50, the top is 150 above the origin, so tick 5 falls on the origin with
        // value 0 and tick 10 is -50, 150 below it.
        const int top = g.originY - g.axisHeight / 2 + 5;
        for (int k = 0; k <= half; ++k) tick(top + k * s, g.valueMax - g.tickStep * k);
        PaintLeftLabel(g, dc, labelX, g.originY, 0);
        for (int k = half + 1; k <= g.tickCount; ++k) tick(top + k * s, (g.tickCount - k) * g.tickStep + base);
        return;
    }
    for (int k = 1; k <= half; ++k) tick(g.originY - k * s, g.tickStep * k + base);
    PaintLeftLabel(g, dc, labelX, g.originY, 0);
    for (int k = half + 1; k <= g.tickCount; ++k)
        tick(g.originY - g.axisHeight / 2 + k * s, (g.tickCount - k) * g.tickStep + base);
}

void PaintCategoriesVertical(CGraph& g, HDC dc, int avgWidth) {
    if (g.SeriesCount() == 0) return;
    // With the axis in the middle of the plot, the names go below its lower end instead of across
    // the bars.
    const int labelBase = LowerHalf(g) ? g.originY + g.axisHeight / 2 : g.originY;
    for (int k = 1; k <= g.SeriesCount(); ++k) {
        const int x = BandCentre(g, k);
        Line(dc, x, g.originY - 3, x, g.originY + 3);
        PaintCategoryLabel(g, dc, x, labelBase, g.seriesList[static_cast<size_t>(k - 1)]->label, avgWidth, 8);
        g.lastCategoryPos = x;
    }
}

void PaintScatterBottomTicks(CGraph& g, HDC dc) {
    if (g.tickCount <= 0) return;
    const int spacing = (g.axisWidth - 20) / g.tickCount;
    if (spacing <= 0) return;
    const int labelBase = LowerHalf(g) ? g.originY + g.axisHeight / 2 : g.originY;
    Selected font(dc, MakeChartFont(g.bottomLabelFontSize));
    const int avg = Metrics(dc).tmAveCharWidth;
    // Begins at 1, so the origin gets neither a tick nor a number here.
    for (int k = 1; k <= g.tickCount; ++k) {
        const int x = g.originX + k * spacing;
        Line(dc, x, g.originY - 3, x, g.originY + 3);
        const std::wstring label = Number(g.tickStep * k);
        Text(dc, x - Length(label) * avg / 2, labelBase + 8, label);
        g.lastCategoryPos = x;
    }
}

// The scatter kind in quadrant 2: numbers on both halves of the horizontal axis, half as many value
// ticks at twice the spacing with light-grey grid lines, and "0" beside the left end of the axis.
void PaintScatterQuadrant2(CGraph& g, HDC dc) {
    if (g.tickCount <= 0) return;
    const int halfWidth = g.axisWidth / 2;
    // Every second tick of the normal spacing: axisHeight 310 and 10 ticks give 5 ticks 60 apart,
    // and with tickStep 10 they read 20, 40, up to 100.
    const int valueSpacing = 2 * ((g.axisHeight - 10) / g.tickCount);
    const int valueTicks = g.tickCount / 2;
    if (valueSpacing > 0) {
        for (int k = 1; k <= valueTicks; ++k) {
            const int y = g.originY - k * valueSpacing;
            Line(dc, g.originX - 3, y, g.originX + 3, y);
            if (g.showGridLines) GridLine(dc, RGB(225, 225, 225), g.originX - halfWidth, y, g.originX + halfWidth, y);
            PaintLeftLabel(g, dc, g.originX - halfWidth, y, g.tickStep * 2 * k);
            g.lastValueTickPos = y;
        }
    }
    PaintLeftLabel(g, dc, g.originX - halfWidth, g.originY, 0);
    // Each half carries the full tickCount, so the spacing comes from half the width.
    const int spacing = (halfWidth - 10) / g.tickCount;
    if (spacing <= 0) return;
    Selected font(dc, MakeChartFont(g.bottomLabelFontSize));
    const int avg = Metrics(dc).tmAveCharWidth;
    for (int k = 1; k <= g.tickCount; ++k) {
        for (const int side : {-1, 1}) {
            const int x = g.originX + side * k * spacing;
            Line(dc, x, g.originY - 3, x, g.originY + 3);
            const std::wstring label = Number(side * g.tickStep * k);
            Text(dc, x - Length(label) * avg / 2, g.originY + 8, label);
        }
        // Records the right-hand tick, not the one on the left half.
        g.lastCategoryPos = g.originX + k * spacing;
    }
}

// Horizontal layout: categories up the vertical axis, values along the horizontal one.
void PaintCategoriesHorizontal(CGraph& g, HDC dc, const AxisFonts& fonts, int depthLines) {
    if (g.SeriesCount() == 0) return;
    const int b = g.axisHeight / g.SeriesCount();
    const int labelX = (LeftHalf(g) ? g.originX - g.axisWidth / 2 : g.originX) -
                       g.categoryLabelLength * fonts.plain.tmAveCharWidth - 5;
    for (int k = 1; k <= g.SeriesCount(); ++k) {
        const int y = depthLines ? g.originY - b * k : g.originY + b / 2 - b * k;
        const int tickLeft = depthLines ? g.originX - static_cast<int>(0.2 * g.depth) : g.originX - 3;
        Line(dc, tickLeft, y, depthLines ? g.originX : g.originX + 3, y);
        // Continues from the point where Line ended, at the origin; nothing may move the current
        // position in between.
        if (depthLines) LineTo(dc, g.originX + g.depth, y - g.depth);
        Selected font(dc, MakeChartFont(g.leftLabelFontSize, 0, true));
        Text(dc, labelX, y - fonts.plain.tmHeight / 2, g.seriesList[static_cast<size_t>(k - 1)]->label);
    }
}

void PaintValueTicksHorizontal2D(CGraph& g, HDC dc, int avgWidth) {
    if (g.tickCount <= 0) return;
    const int spacing = (g.axisWidth - 10) / g.tickCount;
    if (spacing <= 0) return;
    const int labelBase = LowerHalf(g) ? g.originY + g.axisHeight / 2 : g.originY;
    for (int k = 1; k <= g.tickCount; ++k) {
        const int x = g.originX + k * spacing;
        Line(dc, x, g.originY - 3, x, g.originY + 3);
        if (g.showGridLines) GridLine(dc, RGB(128, 128, 128), x, g.originY, x, g.originY - g.axisHeight);
        // The number under a tick counts from valueMin, so the origin itself stands for valueMin.
        PaintCategoryLabel(g, dc, x, labelBase, Number(g.tickStep * k + g.valueMin), avgWidth, avgWidth);
        g.lastCategoryPos = x;
    }
}

void PaintAxes2D(CGraph& g, HDC dc) {
    PaintAxisLines2D(g, dc);
    const AxisFonts fonts = MeasureAxisFonts(g, dc);
    PaintAxisTitles(g, dc, fonts.height);
    // This case has its own numbering on both halves and replaces the general ticks entirely.
    if (g.graphType == GRAPH_SCATTER && g.quadrant == 2) {
        PaintScatterQuadrant2(g, dc);
        return;
    }
    if (g.verticalLayout) {
        PaintValueTicksVertical(g, dc, g.graphType != GRAPH_SCATTER);
        if (g.graphType == GRAPH_SCATTER) PaintScatterBottomTicks(g, dc);
        else PaintCategoriesVertical(g, dc, fonts.plain.tmAveCharWidth);
        return;
    }
    // The scatter has numbers on both axes, so it gets the same ticks here as in the vertical
    // layout.
    if (g.graphType == GRAPH_SCATTER) {
        PaintValueTicksVertical(g, dc, false);
        PaintScatterBottomTicks(g, dc);
        return;
    }
    PaintCategoriesHorizontal(g, dc, fonts, 0);
    PaintValueTicksHorizontal2D(g, dc, fonts.plain.tmAveCharWidth);
}

// ---- 3D axes ----

void WallLines(HDC dc, COLORREF colour, int x, int y, int depth, bool onToBack, int backDx, int backDy) {
    // Draws a line along the side wall or floor, then, with `onToBack`, across the back wall from
    // where the first one ended. Value ticks of the vertical layout pass axisWidth across; the
    // horizontal layout passes -axisHeight up.
    Selected pen(dc, CreatePen(PS_SOLID, 1, colour));
    Line(dc, x, y, x + depth, y - depth);
    if (onToBack) LineTo(dc, x + depth + backDx, y - depth + backDy);
}

void PaintValueTicks3DVertical(CGraph& g, HDC dc) {
    if (g.tickCount <= 0) return;
    // Uses the whole axis without the 10 pixel margin of the 2D ticks, to agree with the scale of
    // the vertical 3D painters.
    const int s = g.axisHeight / g.tickCount;
    if (s <= 0) return;
    const int stub = static_cast<int>(0.2 * g.depth);
    for (int k = 1; k <= g.tickCount; ++k) {
        const int y = g.originY - k * s;
        Line(dc, g.originX - stub, y, g.originX, y);
        WallLines(dc, RGB(128, 128, 128), g.originX, y, g.depth, g.showGridLines, g.axisWidth, 0);
        PaintLeftLabel(g, dc, g.originX, y, g.tickStep * k + g.valueMin);
        g.lastValueTickPos = y;
        // Halfway between this tick and the one before: with spacing 30 and k 2 it is 15 + 30 = 45
        // above the origin.
        const int half = g.originY - (k - 1) * s / 2 - k * s / 2;
        Line(dc, g.originX - stub, half, g.originX, half);
        WallLines(dc, RGB(225, 225, 225), g.originX, half, g.depth, g.showGridLines, g.axisWidth, 0);
    }
}

void PaintCategories3DVertical(CGraph& g, HDC dc, int avgWidth) {
    if (g.SeriesCount() == 0) return;
    const int b = g.axisWidth / g.SeriesCount();
    const int stub = static_cast<int>(0.2 * g.depth);
    for (int k = 1; k <= g.SeriesCount(); ++k) {
        // The line marks the end of the band; the name goes to its middle, half a band back.
        const int x = g.originX + b * k;
        Line(dc, x, g.originY + stub, x, g.originY);
        LineTo(dc, x + g.depth, g.originY - g.depth);
        const int middle = x - b / 2;
        const std::wstring& label = g.seriesList[static_cast<size_t>(k - 1)]->label;
        // Flat names use the font already in the DC, at an assumed 8 pixels per character.
        if (g.categoryLabelAngle == 0) Text(dc, middle - Length(label) * 4, g.originY + 8, label);
        else PaintCategoryLabel(g, dc, middle, g.originY, label, avgWidth, 8);
        g.lastCategoryPos = middle;
    }
}

void PaintValueTicks3DHorizontal(CGraph& g, HDC dc, int avgWidth) {
    if (g.tickCount <= 0 || (g.axisWidth - 10) / g.tickCount <= 0) return;
    // Kept as a double so that the last tick meets the end of the bar scale: axisWidth 605 and 10
    // ticks end at 595, where a whole spacing of 59 would end at 590.
    const double spacing = static_cast<double>(g.axisWidth - 10) / g.tickCount;
    const int stub = static_cast<int>(0.2 * g.depth);
    auto tick = [&](int x, COLORREF colour) {
        Line(dc, x, g.originY + stub, x, g.originY);
        WallLines(dc, colour, x, g.originY, g.depth, g.showGridLines, 0, -g.axisHeight);
    };
    int previous = g.originX;
    for (int k = 1; k <= g.tickCount; ++k) {
        const int x = g.originX + static_cast<int>(k * spacing);
        tick(x, RGB(128, 128, 128));
        PaintCategoryLabel(g, dc, x, g.originY, Number(g.tickStep * k + g.valueMin), avgWidth, avgWidth);
        // The lighter mark lies between the last tick and this one, so `previous` may change after
        // it and not before.
        tick(previous + (x - previous) / 2, RGB(225, 225, 225));
        previous = x;
        g.lastCategoryPos = x;
    }
}

// Sets g.depth and shortens both axes by it, so it must run before the ticks and the 3D painters,
// which read these values. With axisHeight 400 and a depthRatio of 0.1, the depth is 40 and 360
// remains for the values.
void PaintAxes3D(CGraph& g, HDC dc) {
    g.depth = static_cast<int>(g.axisHeight * g.depthRatio);
    // The origin moves to the back corner for the two lines of the back wall, and returns to the
    // front below; the shorter lengths stay.
    g.originX += g.depth;
    g.originY -= g.depth;
    g.axisWidth -= g.depth;
    g.axisHeight -= g.depth;
    Line(dc, g.originX, g.originY, g.originX, g.originY - g.axisHeight);
    Line(dc, g.originX, g.originY, g.originX + g.axisWidth, g.originY);
    g.originY += g.depth;
    g.originX -= g.depth;
    const int x = g.originX, y = g.originY, d = g.depth, w = g.axisWidth, h = g.axisHeight;
    const int stub = static_cast<int>(0.2 * d);
    Line(dc, x, y + stub, x, y - h);
    Line(dc, x - stub, y, x + w, y);
    Line(dc, x, y, x + d, y - d);
    Line(dc, x, y - h, x + d, y - d - h);
    Line(dc, x + w, y, x + d + w, y - d);
    Line(dc, x + d, y - d - h, x + d + w, y - d - h);
    // Continues from the end of the line above, down the right edge of the back wall.
    LineTo(dc, x + d + w, y - d);
    const AxisFonts fonts = MeasureAxisFonts(g, dc);
    PaintAxisTitles(g, dc, fonts.height);
    if (g.verticalLayout) {
        PaintValueTicks3DVertical(g, dc);
        PaintCategories3DVertical(g, dc, fonts.plain.tmAveCharWidth);
    } else {
        PaintCategoriesHorizontal(g, dc, fonts, 1);
        PaintValueTicks3DHorizontal(g, dc, fonts.plain.tmAveCharWidth);
    }
}

// Called when DataPaintable has ruled out the zero divisors. A new kind belongs both here and in
// IsKnownKind.
void PaintKind(CGraph& g, HDC dc) {
    switch (g.graphType) {
    case GRAPH_BAR: PaintBar(g, dc); break;
    case GRAPH_LINE: PaintLine(g, dc, false); break;
    case GRAPH_PLAIN_LINE: PaintLine(g, dc, true); break;
    case GRAPH_PIE: PaintPie(g, dc); break;
    case GRAPH_SCATTER: PaintScatter(g, dc); break;
    case GRAPH_BOX_WHISKER: PaintBoxWhisker(g, dc); break;
    case GRAPH_STACKED_BAR: PaintStackedBar(g, dc); break;
    case GRAPH_BAR_3D: PaintBar3D(g, dc); break;
    case GRAPH_LINE_3D: PaintLine3D(g, dc); break;
    case GRAPH_PIE_3D: PaintPie3D(g, dc); break;
    case GRAPH_STACKED_BAR_3D: PaintStackedBar3D(g, dc); break;
    default: break;
    }
}

}  // namespace

// Paints into a bitmap and copies it to the window once, so the stages are not seen on screen. The
// order matters: the layout gives the origin, the legend then shortens the axis, the quadrant
// moves the origin, and the axes and data read the result.
void CGraph::DrawGraph(HDC dc) {
    HWND window = WindowFromDC(dc);
    RECT client{};
    if (window) ::GetClientRect(window, &client);
    const int w = client.right - client.left, h = client.bottom - client.top;
    // A DC without a window, such as a memory DC, leaves the rectangle at zero, so nothing is
    // painted for it.
    if (w <= 0 || h <= 0) return;
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, dc, 0, 0, SRCCOPY);
    {
        Selected white(memory, CreateSolidBrush(RGB(255, 255, 255)));
        Rectangle(memory, 0, 0, w, h);
    }
    drawHeight = h - 20;
    drawWidth = w - 5;
    PaintTitle(*this, memory, w);
    LayOutPlot(*this, memory);
    // The plot ends 10 pixels before the legend: a box starting at 500 and an originX of 74 leave
    // 416.
    if (showLegend) axisWidth = PaintLegend(*this, memory) - originX - 10;
    // A quadrant fixed beforehand is kept; of the kinds, just the plain bar chart derives it from
    // the data.
    if (!quadrantFixed && graphType == GRAPH_BAR) ChooseQuadrant(*this);
    // The scatter's axes are centred in quadrants 2 to 4 too; left where it stood, half the plot would
    // lie outside the window.
    if (graphType == GRAPH_BAR || graphType == GRAPH_SCATTER) CentreOrigin(*this);
    SetTextColor(memory, RGB(0, 0, 0));
    if (!IsKnownKind(graphType)) {
        MessageBoxW(window, L"No graph type to display", L"", MB_OK);
    } else {
        if (Is3DAxes(graphType)) PaintAxes3D(*this, memory);
        else if (!IsPie(graphType)) PaintAxes2D(*this, memory);
        // Without paintable data the frame, title and axes still appear.
        if (DataPaintable(*this)) PaintKind(*this, memory);
    }
    BitBlt(dc, 0, 0, w, h, memory, 0, 0, SRCCOPY);
    // The bitmap must leave the DC before it is deleted, since GDI does not delete a selected one.
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
}
