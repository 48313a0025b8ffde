// The kinds with depth (3D bars, 3D stacked bars, 3D line ribbons) and both pies.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "charts/ChartPaint.h"

namespace charts {

namespace {


// One block with depth: front face, then the right (side) face and the top face in shades.
void Block(HDC dc, COLORREF colour, int left, int top, int right, int bottom, int d, bool vertical) {
    {
        // The scope releases this brush and pen before the next Fill selects its own. Pen and
        // brush share one colour, so no face gets a contrasting outline.
        Fill face(dc, colour);
        Rectangle(dc, left, top, right, bottom);
    }
    // In the horizontal layout the right face is the end of the bar and the top face runs along
    // its length, so the two shades change places.
    const COLORREF side = vertical ? Darker(colour) : Lighter(colour);
    const COLORREF lid = vertical ? Lighter(colour) : Darker(colour);
    {
        Fill face(dc, side);
        // Depth runs right and up by d pixels each; y grows downwards, hence the minus.
        FilledPolygon(dc, {{right, top}, {right, bottom}, {right + d, bottom - d}, {right + d, top - d}});
    }
    Fill face(dc, lid);
    FilledPolygon(dc, {{left, top}, {right, top}, {right + d, top - d}, {left + d, top - d}});
}

void BarCaption(const CGraph& g, HDC dc, int i, int value, int left, int top, int right) {
    const std::wstring caption = g.legend.GetLegendText(i) + L" (" + Number(value) + L")";
    Selected font(dc, MakeChartFont(24));
    SetBkMode(dc, TRANSPARENT);  // stays for the rest of the painting
    const TEXTMETRICW tm = Metrics(dc);
    const int length = static_cast<int>(caption.size());
    // Centres the text over the middle of the top face: with left 100, right 140 and depth 20 this
    // gives 100 + 10 + 20 = 130, less half the estimated text width. The y puts the text above the
    // back edge of that face.
    Text(dc, left + (right - g.depth - left) / 2 + g.depth - (tm.tmAveCharWidth * length) / 2,
         top - tm.tmHeight - g.depth, caption);
}

}  // namespace

// Draws in the order of i, so each front face covers the depth faces of the bar before it. Relies
// on a range above 0, which DataPaintable checks, and on g.depth, which PaintAxes3D sets.
void PaintBar3D(CGraph& g, HDC dc) {
    const int b = Band(g);
    // 80% of the band is shared by the bars of a series: a band of 100 with groupSize 4 gives 20
    // pixels each.
    const int w = static_cast<int>(b * 0.8 / g.groupSize);
    const int total = g.groupSize * w;
    // Subtracted as double, since the difference of two far-apart ints can overflow.
    const double range = static_cast<double>(g.valueMax) - g.valueMin;
    for (int k = 1; k <= g.SeriesCount(); ++k) {
        const CGraphSeries& series = SeriesAt(g, k);
        for (int i = 0; i < g.groupSize; ++i) {
            // The position keeps its slot, because i alone places the bars; a skipped one leaves a
            // gap.
            if (Negative(series, i)) continue;
            const int value = series.GetData(i);
            if (g.verticalLayout) {
                const double f = g.axisHeight / range;
                const int c = g.originX + b * k - b / 2;
                // A sixth of the width is left free before each bar: with w 20, c 50 and total 80,
                // bar 0 spans 13 to 30 and bar 1 starts at 33.
                const int left = w / 6 + i * w + c - total / 2, right = left + w - w / 6;
                // The limit stops a value above valueMax at the top of the axis.
                const int top = g.originY - std::min(g.axisHeight, ValueHeight(f, value, g.valueMin));
                Block(dc, g.GetColor(i), left, top, right, g.originY, g.depth, true);
                BarCaption(g, dc, i, value, left, top, right);
            } else {
                // The 10 pixels kept free match PaintValueTicks3DHorizontal, which spreads its
                // ticks over the same axisWidth - 10.
                const double f = (g.axisWidth - 10) / range;
                const int m = g.originY + b / 2 - b * k;
                // Position 0 is the lowest bar, and each next one stands directly on it without a
                // gap.
                const int bottom = m + total / 2 - i * w, top = bottom - w;
                const int right = g.originX + std::min(g.axisWidth, ValueHeight(f, value, g.valueMin));
                Block(dc, g.GetColor(i), g.originX, top, right, bottom, g.depth, false);
            }
        }
    }
}

// Stacks the positions of a series in one bar by moving `base` along the value axis: from 300, a
// block of height 40 covers 300 to 260 and the next begins at 260. A skipped negative value leaves
// `base` alone, so the blocks around it touch.
void PaintStackedBar3D(CGraph& g, HDC dc) {
    const int b = Band(g);
    const int w = static_cast<int>(b * 0.8);
    const double range = static_cast<double>(g.valueMax) - g.valueMin;
    const int extent = g.verticalLayout ? g.axisHeight : g.axisWidth;
    const double f = (g.verticalLayout ? extent : extent - 10) / range;
    for (int k = 1; k <= g.SeriesCount(); ++k) {
        const CGraphSeries& series = SeriesAt(g, k);
        const int centre = g.verticalLayout ? g.originX + b * k - b / 2 : g.originY + b / 2 - b * k;
        const int lo = centre - w / 2, hi = lo + w;
        int base = g.verticalLayout ? g.originY : g.originX;
        for (int i = 0; i < g.groupSize; ++i) {
            if (Negative(series, i)) continue;
            const int h = std::min(extent, ValueHeight(f, series.GetData(i), g.valueMin));
            if (g.verticalLayout) {
                Block(dc, g.GetColor(i), lo, base - h, hi, base, g.depth, true);
                base -= h;
            } else {
                Block(dc, g.GetColor(i), base, lo, base + h, hi, g.depth, false);
                base += h;
            }
        }
    }
}

// Gives each position i a ribbon in its own slice of the depth and joins its values across the
// series. The ribbons are painted from back to front, so nearer ones cover those behind.
void PaintLine3D(CGraph& g, HDC dc) {
    const int u = g.depth / g.groupSize;
    const double range = static_cast<double>(g.valueMax) - g.valueMin;
    const double f = g.axisHeight / range;
    for (int i = 0; i < g.groupSize; ++i) {
        // With depth 60 and groupSize 3, u is 20: ribbon 0 lies between 60 and 40, ribbon 2
        // between 20 and 0.
        const int back = u * (g.groupSize - i), front = u * (g.groupSize - i - 1);
        // Every ribbon starts at the origin, so its first segment rises from the axis corner.
        int px = g.originX, py = g.originY;
        for (int k = 1; k <= g.SeriesCount(); ++k) {
            const CGraphSeries& series = SeriesAt(g, k);
            // px and py stay at the last point drawn, so the next segment bridges the skipped one.
            if (Negative(series, i)) continue;
            const int x = (g.axisWidth / g.SeriesCount() + 1) * k + g.originX;
            int h = ValueHeight(f, series.GetData(i), g.valueMin);
            // A point that would pass the top edge of the window is put about 5 pixels above the
            // end of the axis.
            if (h > g.originY) h = ToPixels(f * range) + 5;
            const int y = g.originY - h;
            {
                Selected pen(dc, CreatePen(PS_SOLID, 2, RGB(0, 0, 0)));
                Line(dc, px + back, py - back, x + back, y - back);
                Line(dc, px + front, py - front, x + front, y - front);
                Line(dc, px + front, py - front, px + back, py - back);
                Line(dc, x + front, y - front, x + back, y - back);
                // A segment rising at exactly 45 degrees runs along the depth direction, so its
                // four corners fall on one line and there is no area to fill.
                if (x - px == py - y) Line(dc, x + front, y - front, x + back, y - back);
            }
            if (x - px != py - y) {
                // A rise steeper than 45 degrees turns the ribbon's other face to the viewer,
                // hence the deep shade: 100 across and 150 up is steep, 100 across and 50 up is
                // not.
                const bool steep = x - px > 0 && py - y > x - px;
                const COLORREF colour = steep ? Deep(g.GetColor(i)) : Lighter(g.GetColor(i));
                Selected brush(dc, CreateSolidBrush(colour));
                Selected pen(dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
                FilledPolygon(dc, {{px + back, py - back}, {px + front, py - front}, {x + front, y - front},
                                   {x + back, y - back}});
            }
            px = x;
            py = y;
        }
    }
}

// ---- pies ----

namespace {

struct PieGeometry {
    int lineStep, columnWidth, r, cy, left, cx;
};

// Measures with the font selected in the DC at the call, so the radius and label steps depend on
// it.
PieGeometry MeasurePie(const CGraph& g, HDC dc, int k) {
    const TEXTMETRICW tm = Metrics(dc);
    PieGeometry p{};
    p.lineStep = tm.tmHeight + 6;
    p.columnWidth = tm.tmMaxCharWidth + 10;
    // Leaves room for the labels around the disc: 400 by 600 pixels, one series and a widest
    // character of 20 give (400 - 60 - 30) / 3 = 103. A small window can bring this to 0 or below,
    // which ForEachPie tests.
    p.r = (std::min(g.axisHeight, g.axisWidth) / g.SeriesCount() - 3 * tm.tmMaxCharWidth - 30) / 3;
    p.cy = (g.axisHeight + 60) / 2;
    const int n = g.SeriesCount();
    // Several pies stand in the middle of equal columns: with axisWidth 600 and two series the
    // centres are at 150 and 450, plus originX and 15.
    p.left = n == 1 ? g.originX + g.axisWidth / 2 - p.r : (g.axisWidth / n / 2) * (2 * k - 1) + g.originX - p.r + 15;
    p.cx = p.left + p.r;
    return p;
}

// Summed in 64 bits, since int values together can exceed an int.
long long SumOf(const CGraph& g, const CGraphSeries& series) {
    long long sum = 0;
    for (int i = 0; i < g.groupSize; ++i) sum += series.GetData(i);
    return sum;
}

// Whole degrees, truncated: 1 of 8 gives 45. The sum must not be 0.
int AngleOf(double part, long long sum) {
    return static_cast<int>(part / sum * 100 * 360 / 100);
}

// Walks a diamond around the centre: angle 0 is the left tip, 90 the bottom, 180 the right, 270
// the top. Pie() uses such a point just for the direction of a ray, so it need not lie on the
// circle. 360 ends one pixel above the left tip.
POINT DiamondPoint(const PieGeometry& p, int angle) {
    const int o = p.r * angle / 90;
    switch (angle / 90) {
    case 0: return {p.left + o, p.cy + o};
    case 1: return {p.left + o, p.cy + 2 * p.r - o};
    case 2: return {p.left + 4 * p.r - o, p.cy + 2 * p.r - o};
    case 3: return {p.left + 4 * p.r - o, p.cy + o - 4 * p.r};
    default: return {p.left, p.cy - 1};
    }
}

// Turns the same way as DiamondPoint but lies on the circle itself; `offset` moves the point right
// and down, to the lower disc of the 3D pie.
POINT CirclePoint(const PieGeometry& p, int angle, int offset) {
    if (angle >= 360) return {p.cx + offset - p.r, p.cy + offset - 1};
    const double a = angle * 3.14159 / 180;
    return {static_cast<int>(p.cx + offset - p.r * std::cos(a)), static_cast<int>(p.cy + offset + p.r * std::sin(a))};
}

std::unique_ptr<CGraphPieLabel> MakeLabel(const PieGeometry& p, POINT at, int angle, int percent) {
    auto label = std::make_unique<CGraphPieLabel>();
    // The clamp keeps angle 360, which would give 4, in the last quadrant. 0 is lower left, 1
    // lower right, 2 upper right, 3 upper left.
    label->slotQuadrant = std::clamp(angle / 90, 0, 3);
    // The line begins inside the slice, halfway from the rim to the centre, and ends half a radius
    // outside in both directions.
    label->anchorX = at.x + (p.cx - at.x) / 2;
    label->anchorY = at.y + (p.cy - at.y) / 2;
    const int half = p.r / 2;
    const int dx[4] = {-half, half, half, -half}, dy[4] = {half, half, -half, -half};
    label->lineEndX = at.x + dx[label->slotQuadrant];
    label->lineEndY = at.y + dy[label->slotQuadrant];
    const int q = label->slotQuadrant;
    label->textX = q == 0 || q == 3 ? label->lineEndX - p.columnWidth : label->lineEndX + 5;
    label->textY = q >= 2 ? label->lineEndY - p.lineStep : label->lineEndY;
    label->text = Number(percent) + L"%";
    return label;
}

// Moves overlapping labels a line step apart (down on the left and lower half, up elsewhere).
void SettleLabels(std::vector<std::unique_ptr<CGraphPieLabel>>& labels, const PieGeometry& p) {
    for (size_t n = 1; n < labels.size(); ++n) {
        CGraphPieLabel& label = *labels[n];
        for (size_t e = 0; e < n; ++e) {
            const CGraphPieLabel& other = *labels[e];
            const bool overlaps = other.textX < label.textX && label.textX < other.textX + p.columnWidth &&
                                  other.textY < label.textY && label.textY < other.textY + p.lineStep;
            if (!overlaps) continue;
            const int moved = label.slotQuadrant <= 1 ? other.textY + p.lineStep : other.textY - p.lineStep;
            // The line end moves along, so the line still leads to its text.
            label.textY = label.lineEndY = moved;
            // The increment wraps this to 0. The new place may touch a label already passed; since
            // a label moves in one direction throughout, the restarts come to an end.
            e = static_cast<size_t>(-1);  // start again at the first label
        }
    }
}

void DrawLabels(HDC dc, std::vector<std::unique_ptr<CGraphPieLabel>>& labels, const PieGeometry& p) {
    SettleLabels(labels, p);
    // A stock brush is selected by hand, because Selected would delete it.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Selected pen(dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    for (const auto& label : labels) {
        Line(dc, label->anchorX, label->anchorY, label->lineEndX, label->lineEndY);
        Text(dc, label->textX, label->textY, label->text);
    }
    SelectObject(dc, oldBrush);
}

void SeriesLabel(HDC dc, const PieGeometry& p, const CGraphSeries& series) {
    const int length = static_cast<int>(series.label.size());
    // The lowest percent text ends at 1.5 radii plus a line step below the centre, unless
    // SettleLabels moved it; the name follows 15 pixels further down.
    Text(dc, p.cx - length * 4, p.cy + p.lineStep + static_cast<int>(1.5 * p.r) + 15, series.label);
}

// The slices with a value of at least 1, in order, with their cumulative end and middle angles.
struct Slice {
    int position, value, startAngle, endAngle, middleAngle;
};

std::vector<Slice> SlicesOf(const CGraph& g, const CGraphSeries& series, long long sum) {
    std::vector<Slice> slices;
    long long cumulative = 0;
    int previousEnd = 0;
    for (int i = 0; i < g.groupSize; ++i) {
        const int value = series.GetData(i);
        if (value < 1) continue;
        cumulative += value;
        // Taken from the running total, so rounding does not add up from slice to slice. Values 2,
        // 2, 4 give ends 90, 180, 360 and middles 45, 135, 270.
        const int end = AngleOf(static_cast<double>(cumulative), sum);
        slices.push_back({i, value, previousEnd, end, AngleOf(static_cast<double>(cumulative - value / 2), sum)});
        previousEnd = end;
    }
    return slices;
}

// Each series' pie: its label, then `paint` with its geometry, slices and sum when there is something
// to share out and room for it.
template <class PaintSlices>
void ForEachPie(const CGraph& g, HDC dc, PaintSlices paint) {
    for (int k = 1; k <= g.SeriesCount(); ++k) {
        const CGraphSeries& series = SeriesAt(g, k);
        const PieGeometry p = MeasurePie(g, dc, k);
        SeriesLabel(dc, p, series);
        const long long sum = SumOf(g, series);
        // A positive sum keeps the divisions in SlicesOf and Percent valid.
        if (sum > 0 && p.r > 0) paint(p, SlicesOf(g, series, sum), sum);
    }
}

int Percent(const Slice& s, long long sum) {
    // Multiplied in 64 bits and truncated, so three equal shares read 33% each.
    return static_cast<int>(s.value * 100LL / sum);
}

}  // namespace

void PaintPie(CGraph& g, HDC dc) {
    ForEachPie(g, dc, [&](const PieGeometry& p, const std::vector<Slice>& slices, long long sum) {
        std::vector<std::unique_ptr<CGraphPieLabel>> labels;
        POINT start{p.left, p.cy};
        bool first = true;
        for (const Slice& s : slices) {
            // Starts at the same pixel where DiamondPoint puts 360 degrees, so the last slice
            // closes against the first.
            if (first && s.position == 0) start.y -= 1;
            first = false;
            const POINT end = DiamondPoint(p, s.endAngle);
            {
                Fill fill(dc, g.GetColor(s.position));
                Pie(dc, p.left, p.cy - p.r, p.left + 2 * p.r, p.cy + p.r, start.x, start.y, end.x, end.y);
            }
            start = end;
            labels.push_back(MakeLabel(p, DiamondPoint(p, s.middleAngle), s.middleAngle, Percent(s, sum)));
        }
        // Labels come after all slices, so no slice paints over a line or a number.
        DrawLabels(dc, labels, p);
    });
}

void PaintPie3D(CGraph& g, HDC dc) {
    ForEachPie(g, dc, [&](const PieGeometry& p, const std::vector<Slice>& slices, long long sum) {
        const int t = static_cast<int>(p.r * g.depthRatio);
        auto startPoint = [&](const Slice& s, int offset) {
            POINT at = CirclePoint(p, s.startAngle, offset);
            // Compares addresses: the argument must be an element of `slices`, not a copy.
            if (&s == &slices.front() && s.position == 0) at.y -= 1;
            return at;
        };
        // The thickness first, then the top discs over it.
        COLORREF backShade = Darker(g.GetColor(slices.empty() ? 0 : slices.front().position));
        int previousEnd = 0;
        for (const Slice& s : slices) {
            const COLORREF shade = Darker(g.GetColor(s.position));
            // Remembers the shade of the slice that reaches past the right end of the disc; the
            // slices behind it use that shade for their edge.
            if (s.endAngle >= 180 && previousEnd < 180) backShade = shade;
            const POINT bs = startPoint(s, t), be = CirclePoint(p, s.endAngle, t);
            const POINT ts = startPoint(s, 0), te = CirclePoint(p, s.endAngle, 0);
            Fill fill(dc, shade);
            // True for slices that begin in the lower, visible half: their edge joins the lower
            // disc to the upper one.
            if (s.endAngle < 180 || previousEnd < 180) {
                FilledPolygon(dc, {bs, be, te, ts});
                Pie(dc, p.left + t, p.cy - p.r + t, p.left + 2 * p.r + t, p.cy + p.r + t, bs.x, bs.y, be.x, be.y);
            } else {
                Pie(dc, p.left + t, p.cy - p.r + t, p.left + 2 * p.r + t, p.cy + p.r + t, bs.x, bs.y, be.x, be.y);
                Fill back(dc, backShade);
                FilledPolygon(dc, {be, te, ts});
            }
            previousEnd = s.endAngle;
        }
        std::vector<std::unique_ptr<CGraphPieLabel>> labels;
        // A second pass, because the thickness of a later slice would otherwise cover the top of
        // an earlier one.
        for (const Slice& s : slices) {
            const POINT ts = startPoint(s, 0), te = CirclePoint(p, s.endAngle, 0);
            {
                Fill fill(dc, g.GetColor(s.position));
                Pie(dc, p.left, p.cy - p.r, p.left + 2 * p.r, p.cy + p.r, ts.x, ts.y, te.x, te.y);
            }
            labels.push_back(MakeLabel(p, CirclePoint(p, s.middleAngle, 0), s.middleAngle, Percent(s, sum)));
        }
        DrawLabels(dc, labels, p);
    });
}

}  // namespace charts
