// The flat kinds: bars, lines, plain lines, scatter points, box-whisker figures, stacked bars.
#include <algorithm>

#include "charts/ChartPaint.h"

namespace charts {

namespace {

// Draws the chart kinds made of plain rectangles, lines and ellipses onto a device context, using
// axis geometry and series already stored in the graph. Painters turn values into pixels with a
// scale derived from axis length and value range, and most of them place a series at the centre of
// its band. Series are counted from 1, data positions within a series from 0. The box-whisker
// painter also changes the graph by overwriting its group size, and it sorts the values before
// BoxWhiskerStats reduces them to the figures that PaintBox draws.
int Range(const CGraph& g) {
    return g.valueMax - g.valueMin;
}


// Rectangle also draws an outline with whatever pen is selected in dc, so the border follows the
// caller's pen, not colour.
void FilledRect(HDC dc, COLORREF colour, int left, int top, int right, int bottom) {
    Selected brush(dc, CreateSolidBrush(colour));
    Rectangle(dc, left, top, right, bottom);
}

// The extent of a bar from the horizontal axis in quadrants 2 to 4: up to the axis end of its own
// direction (half the axis in quadrants 3 and 4), at least one value step in quadrant 2.
int CentredBarHeight(const CGraph& g, double f, int value) {
    int h = ValueHeight(f, value, g.valueMin);
    const int limit = LowerHalf(g) ? g.axisHeight / 2 : g.axisHeight;
    if (g.quadrant == 2 && h < static_cast<int>(f)) h = static_cast<int>(f);
    // The clamp is symmetrical so that negative heights are limited too: with axisHeight 200 in
    // quadrant 3 the limit is 100, and -130 becomes -100.
    return std::clamp(h, -limit, limit);
}

}  // namespace

void PaintBar(CGraph& g, HDC dc) {
    const int b = Band(g);
    // The bars of one series share 60 % of its band. With a band of 100 and groupSize 3, w is 20
    // and total 60, so the bars start at centre - 30, - 10 and + 10, and the other 40 pixels
    // separate neighbouring clusters.
    const int w = static_cast<int>(b * 0.6 / g.groupSize);
    const int total = g.groupSize * w;
    for (int k = 1; k <= g.SeriesCount(); ++k) {
        const CGraphSeries& series = SeriesAt(g, k);
        const int centre = BandCentre(g, k);
        for (int i = 0; i < g.groupSize; ++i) {
            const int value = series.GetData(i);
            const int start = centre + i * w - total / 2;
            if (!g.verticalLayout) {
                // Ten pixels stay free at the axis end. An axisWidth of 210 and a range of 50 give
                // 4 pixels per unit.
                const double f = static_cast<double>(g.axisWidth - 10) / Range(g);
                const int h = std::min(g.axisWidth, ValueHeight(f, value, g.valueMin));
                FilledRect(dc, g.GetColor(i), g.originX, start, g.originX + h, start + w);
                continue;
            }
            const double f = static_cast<double>(g.axisHeight - 10) / Range(g);
            if (g.quadrant == 1) {
                // The slot of a skipped bar stays empty, because start depends on i alone.
                if (Negative(series, i)) continue;
                const int h = ValueHeight(f, value, g.valueMin);
                const int top = h > g.axisHeight ? g.originY - g.axisHeight : g.originY - h;
                FilledRect(dc, g.GetColor(i), start, top, start + w, g.originY);
            } else {
                const int h = CentredBarHeight(g, f, value);
                // h can have either sign, so min and max sort the edges: originY 300 and h -40
                // give a bar from 300 down to 340.
                FilledRect(dc, g.GetColor(i), start, std::min(g.originY, g.originY - h), start + w,
                           std::max(g.originY, g.originY - h));
            }
        }
    }
}

// The outer loop runs over data positions and the inner one over series, so each line joins the
// same position across all series in that position's colour.
void PaintLine(CGraph& g, HDC dc, bool plain) {
    const int reserve = plain ? 0 : 10;
    for (int i = 0; i < g.groupSize; ++i) {
        // A skipped point does not break the line: px and py keep the last drawn point, and the
        // next segment bridges the gap.
        bool started = false;
        int px = 0, py = 0;
        for (int k = 1; k <= g.SeriesCount(); ++k) {
            const CGraphSeries& series = SeriesAt(g, k);
            if (Negative(series, i)) continue;
            const int value = series.GetData(i);
            int x, y;
            if (g.verticalLayout) {
                const double f = static_cast<double>(g.axisHeight - reserve) / Range(g);
                const int h = ValueHeight(f, value, g.valueMin);
                x = BandCentre(g, k);
                // A height above originY would give a negative y, so the point is pinned 5 pixels
                // above the height of the full range instead.
                y = h > g.originY ? g.originY - (ToPixels(f * Range(g)) + 5) : g.originY - h;
            } else {
                const double f = static_cast<double>(g.axisWidth) / Range(g);
                y = BandCentre(g, k);
                x = g.originX + ValueHeight(f, value, g.valueMin);
            }
            if (started) {
                Selected pen(dc, CreatePen(PS_SOLID, plain ? 2 : 1, g.GetColor(i)));
                if (plain) Line(dc, px, py, x, y);
                else Line(dc, px + 2, py - 1, x - 3, y - 1);
            }
            if (!plain) {
                Selected brush(dc, CreateSolidBrush(g.GetColor(i)));
                Ellipse(dc, x - 3, y - 3, x + 3, y + 3);
            }
            started = true;
            px = x;
            py = y;
        }
    }
}

// Each series yields one point, from its first data set: position runs along x and value along y.
// Both scales divide by valueMax; valueMin plays no part.
void PaintScatter(CGraph& g, HDC dc) {
    const double yScale = static_cast<double>(LowerHalf(g) ? g.lastValueTickPos - g.originY
                                                           : g.originY - g.lastValueTickPos) /
                          g.valueMax;
    const double xScale = static_cast<double>(g.lastCategoryPos - g.originX) / g.valueMax;
    // A stock brush needs no deletion; putting the old brush back at the end is enough.
    HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    for (const auto& series : g.seriesList) {
        if (series->dataSets.empty()) continue;  // a series without data has no point
        const CGraphDataSet& first = *series->dataSets.front();
        const int x = g.originX + ToPixels(first.position * xScale);
        const int y = g.originY - ToPixels(first.value * yScale);
        Ellipse(dc, x - 3, y - 3, x + 3, y + 3);
    }
    SelectObject(dc, old);
}

namespace {

// Needs s sorted and count at least 1. For an even count the two middle values are averaged
// through their difference, so that a + b cannot overflow; 3 and 6 give 4.
int Median(const std::vector<int>& s, size_t from, size_t count) {
    const size_t m = from + count / 2;
    if (count % 2 == 1) return s[m];
    const int a = s[m - 1], b = s[m];
    return a + (b - a) / 2;
}

void PaintBox(const CGraph& g, HDC dc, int k, const BoxWhiskerFigures& s) {
    const int centre = BandCentre(g, k);
    const int breadth = static_cast<int>(Band(g) * 0.8);
    const int extent = (g.verticalLayout ? g.axisHeight : g.axisWidth) - 10;
    const double p = static_cast<double>(extent / g.tickCount);
    auto at = [p](int v) { return ToPixels(v * p); };
    const int lo = centre - breadth / 2, hi = lo + breadth;
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    if (g.verticalLayout) {
        const int top = g.originY - at(s.maximum), t = g.originY - at(s.minimum);
        Rectangle(dc, lo, top, hi, top + 3);
        Rectangle(dc, lo, t, hi, t - 3);
        // The stem runs through the whole span, so the box must come after it to cover the middle,
        // and the median line last or the box fill would hide it.
        Rectangle(dc, centre - 2, top, centre + 2, t - 3);
        Rectangle(dc, lo, g.originY - at(s.upperQuartile), hi, g.originY - at(s.lowerQuartile));
        HGDIOBJ old = SelectObject(dc, red);
        Line(dc, lo, g.originY - at(s.median), hi, g.originY - at(s.median));
        SelectObject(dc, old);
    } else {
        const int end = g.originX + at(s.maximum), r = g.originX + at(s.minimum);
        Rectangle(dc, end - 3, lo, end, hi);
        Rectangle(dc, r + 3, lo, r, hi);
        Rectangle(dc, r + 3, centre - 2, end, centre + 2);
        Rectangle(dc, g.originX + at(s.upperQuartile), lo, g.originX + at(s.lowerQuartile), hi);
        HGDIOBJ old = SelectObject(dc, red);
        Line(dc, g.originX + at(s.median), lo, g.originX + at(s.median), hi);
        SelectObject(dc, old);
    }
    // The pen may be deleted only now that both branches have selected it out of dc.
    DeleteObject(red);
}

}  // namespace

void PaintBoxWhisker(CGraph& g, HDC dc) {
    // PaintBox selects only a pen, so this brush fills its boxes and whiskers, and the red median
    // stands out on black.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    for (int k = 1; k <= g.SeriesCount(); ++k) {
        const CGraphSeries& series = SeriesAt(g, k);
        g.groupSize = series.GetDataCount();  // kept: the next legend shows this count
        std::vector<int> values;
        for (int i = 0; i < g.groupSize; ++i) {
            const int value = series.GetData(i);
            // Inserting at the upper bound keeps values sorted, as BoxWhiskerStats requires.
            // Negative values count as 0: 4, -2, 1 become 0, 1, 4.
            values.insert(std::upper_bound(values.begin(), values.end(), std::max(value, 0)), std::max(value, 0));
        }
        if (values.size() < 2) break;
        PaintBox(g, dc, k, BoxWhiskerStats(values));
    }
    SelectObject(dc, oldBrush);
}

void PaintStackedBar(CGraph& g, HDC dc) {
    const int w = static_cast<int>(Band(g) * 0.6);
    const int extent = g.verticalLayout ? g.axisHeight : g.axisWidth;
    const double f = static_cast<double>(extent - 10) / Range(g);
    for (int k = 1; k <= g.SeriesCount(); ++k) {
        const CGraphSeries& series = SeriesAt(g, k);
        const int centre = BandCentre(g, k);
        // Subtracting w / 2 from w keeps the full width when w is odd: 25 gives centre - 12 to
        // centre + 13.
        const int lo = centre - w / 2, hi = centre + w - w / 2;
        int base = g.verticalLayout ? g.originY : g.originX;
        for (int i = 0; i < g.groupSize; ++i) {
            if (Negative(series, i)) continue;
            const int h = std::min(extent, ValueHeight(f, series.GetData(i), g.valueMin));
            if (g.verticalLayout) {
                FilledRect(dc, g.GetColor(i), lo, base - h, hi, base);
                // The next segment starts where this one ended: from originY 300, heights 40 and
                // 25 fill 300 to 260, then 260 to 235. Skipped positions leave base alone.
                base -= h;
            } else {
                FilledRect(dc, g.GetColor(i), base, lo, base + h, hi);
                base += h;
            }
        }
    }
}

}  // namespace charts

// Expects s in ascending order; fewer than two values give default figures. An odd count leaves
// the median out of both halves: 1, 3, 5, 7, 9 give quartiles 2 and 8 around the median 5.
BoxWhiskerFigures BoxWhiskerStats(const std::vector<int>& s) {
    const size_t n = s.size(), m = n / 2;
    if (n < 2) return {};
    const size_t upperFrom = n % 2 == 1 ? m + 1 : m;
    return {s.front(), charts::Median(s, 0, m), charts::Median(s, 0, n), charts::Median(s, upperFrom, n - upperFrom),
            s.back()};
}
