#include "ChartDraw.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "FontCache.h"
#include "osui/Graphics.h"

namespace deck {

using namespace osui::gfx;

namespace {

constexpr uint32_t kTextColour = 0xFF000000;

RectF Pixels(const Box& b, float scale) {
    return RectF{b.x * scale, b.y * scale, b.w * scale, b.h * scale};
}

// A label's face at `size` points.
Run LabelRun(const std::wstring& face, float size) {
    Run run;
    run.size = size;
    run.latin = face;
    return run;
}

// The most category labels, and the most value labels of all series together, that a chart draws: past
// it every so many is drawn, evenly, as the rest would only overlap.
constexpr size_t kMostLabels = 500;

// Every how many of `count` labels one is drawn.
size_t LabelStride(size_t count) {
    return std::max<size_t>(1, (count + kMostLabels - 1) / kMostLabels);
}

// The labels of one chart: each text measured once per face and size, each font made once.
class Labels {
public:
    float Width(const std::wstring& face, const std::wstring& text, float size) {
        if (text.empty()) return 0;
        const auto key = std::make_tuple(face, size, text);
        if (auto found = widths_.find(key); found != widths_.end()) return found->second;
        return widths_.emplace(key, measure_.Advance(LabelRun(face, size), text)).first->second;
    }
    const Font& FontOf(const std::wstring& face, const std::wstring& text, float size, float scale) {
        const bool wide = IsEastAsian(text.front());
        const auto key = std::make_tuple(face, size, wide);
        auto found = fonts_.find(key);
        if (found == fonts_.end()) found = fonts_.emplace(key, RunFont(LabelRun(face, size), text, scale)).first;
        return *found->second;
    }

private:
    TextMeasure measure_;
    std::map<std::tuple<std::wstring, float, std::wstring>, float> widths_;
    std::map<std::tuple<std::wstring, float, bool>, std::unique_ptr<Font>> fonts_;
};

// A label standing on `baseline`, from `x` (align 0), about it (1) or ending at it (2).
void Label(Graphics& g, Labels& labels, const std::wstring& face, const std::wstring& text, float x, float baseline, float scale,
           int align, float size) {
    if (text.empty()) return;
    const Font& font = labels.FontOf(face, text, size, scale);
    SolidBrush brush(Color{kTextColour});
    const float width = labels.Width(face, text, size);
    const float left = align == 0 ? x : align == 1 ? x - width / 2 : x - width;
    g.DrawString(text.c_str(), int(text.size()), &font, PointF{left * scale, TextTop(font, baseline * scale)},
                 StringFormat::GenericTypographic(), &brush);
}

std::wstring Number(double v) {
    wchar_t buffer[32];
    // Whole to a billionth of itself (and short enough to write out); a tiny value keeps its digits.
    const bool whole = std::fabs(v) < 1e16 && std::fabs(v - std::round(v)) <= 1e-9 * std::fabs(v);
    std::swprintf(buffer, 32, whole ? L"%.0f" : L"%g", v);
    return buffer;
}

// A round step for at most ten gridlines over the values' span: 0 where there is none (a span too
// small for a tenth of it to be told from zero, or one past the doubles).
double Step(double span) {
    if (span <= 0) return 1;
    if (!std::isfinite(span)) return 0;
    const double raw = span / 10, power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power) return m * power;
    return 10 * power;
}

// A legend entry: its name, colour, and for a line series the line's width and its point marks' side.
struct LegendEntry {
    std::wstring name;
    uint32_t argb = 0;
    float lineWidth = 0, marker = 0;  // a line chart's key
};
using LegendEntries = std::vector<LegendEntry>;

// A line series' key is a short stretch of its line with a point mark in the middle; others a square.
float KeyWidth(const Chart& chart) {
    return chart.kind == Chart::Kind::Line ? chart.legendSize * 2.25f : chart.legendSize * 0.6f;
}

void LegendKey(Graphics& g, const Chart& chart, const LegendEntry& entry, float x, float baseline, float scale) {
    const float s = chart.legendSize;
    SolidBrush brush(Color{entry.argb});
    if (chart.kind != Chart::Kind::Line) {
        g.FillRectangle(&brush, Pixels(Box{x, baseline - s * 0.65f, s * 0.6f, s * 0.6f}, scale));
        return;
    }
    const float middle = baseline - s * 0.35f, width = KeyWidth(chart);
    Pen pen(Color{entry.argb}, std::max(1.0f, entry.lineWidth * scale));
    g.DrawLine(&pen, x * scale, middle * scale, (x + width) * scale, middle * scale);
    const float m = std::min(entry.marker, s * 0.7f);  // no taller than the names
    if (m > 0) g.FillEllipse(&brush, Pixels(Box{x + width / 2 - m / 2, middle - m / 2, m, m}, scale));
}

// The legend's keys and names: stacked about the middle of `area` (beside the plot), or side by side
// about its centre, standing on `area`'s bottom (above or below the plot).
void Legend(Graphics& g, Labels& labels, const Chart& chart, const LegendEntries& entries, const Box& area, bool inRow, float scale) {
    const float s = chart.legendSize, key = KeyWidth(chart), row = s * 1.3f;
    const std::wstring& face = chart.legendFace;
    float x = area.x, baseline = area.y + area.h / 2 - row * float(entries.size()) / 2 + row * 0.8f;
    if (inRow) {
        float total = 0;
        for (const LegendEntry& entry : entries) total += key + s * 0.3f + labels.Width(face, entry.name, s) + s;
        x = area.x + (area.w - total + s) / 2, baseline = area.y + area.h;
    }
    for (const LegendEntry& entry : entries) {
        LegendKey(g, chart, entry, x, baseline, scale);
        Label(g, labels, face, entry.name, x + key + s * 0.3f, baseline, scale, 0, s);
        if (inRow) x += key + s * 0.3f + labels.Width(face, entry.name, s) + s;
        else baseline += row;
    }
}

float LegendWidth(Labels& labels, const Chart& chart, const LegendEntries& entries) {
    float widest = 0;
    for (const LegendEntry& entry : entries) widest = std::max(widest, labels.Width(chart.legendFace, entry.name, chart.legendSize));
    return KeyWidth(chart) + chart.legendSize * 0.3f + widest;
}

void Pie(Graphics& g, const Chart& chart, const Box& plot, float scale) {
    const ChartSeries& s = chart.series.front();
    double total = 0;
    for (double v : s.values)
        if (std::isfinite(v) && v > 0) total += v;
    if (total <= 0) return;
    const float side = std::min(plot.w, plot.h);
    const Box circle{plot.x + (plot.w - side) / 2, plot.y + (plot.h - side) / 2, side, side};
    float start = -90;
    Pen edge(Color{0xFFFFFFFF}, std::max(1.0f, 0.75f * scale));
    for (size_t i = 0; i < s.values.size(); ++i) {
        if (!std::isfinite(s.values[i]) || s.values[i] <= 0) continue;
        const float sweep = float(s.values[i] / total * 360);
        SolidBrush brush(Color{i < s.pointColours.size() && s.pointColours[i] ? s.pointColours[i] : s.argb});
        g.FillPie(&brush, Pixels(circle, scale), start, sweep);
        g.DrawPie(&edge, Pixels(circle, scale), start, sweep);
        start += sweep;
    }
}

// The category axis stands at zero (`zero`: its share of the value axis); the value axis along the
// plot's side.
void AxisLines(Graphics& g, const Chart& chart, const Box& plot, float zero, float scale) {
    auto axisLine = [&](uint32_t argb, float x0, float y0, float x1, float y1) {
        if (!argb) return;
        Pen pen(Color{argb}, std::max(1.0f, chart.gridWidth * scale));
        g.DrawLine(&pen, x0 * scale, y0 * scale, x1 * scale, y1 * scale);
    };
    if (chart.kind == Chart::Kind::Bar) {
        axisLine(chart.categoryAxisArgb, plot.x + zero * plot.w, plot.y, plot.x + zero * plot.w, plot.y + plot.h);
        axisLine(chart.valueAxisArgb, plot.x, plot.y + plot.h, plot.x + plot.w, plot.y + plot.h);
    } else {
        const float y = plot.y + plot.h - zero * plot.h;
        axisLine(chart.categoryAxisArgb, plot.x, y, plot.x + plot.w, y);
        axisLine(chart.valueAxisArgb, plot.x, plot.y, plot.x, plot.y + plot.h);
    }
}

// The value axis: from its lowest to its highest value in `steps` round steps, each a gridline with its
// label. Values that no round step tells apart (a span below what a tenth of it can hold, or one past
// the doubles) keep their own span and get no gridlines (`steps` 0).
struct ValueScale {
    double low = 0, high = 1, step = 1;
    int steps = 1;
    double At(int i) const {
        const double v = low + step * i;
        return std::fabs(v) < step * 1e-6 ? 0 : v;  // zero, not what adding the steps left of it
    }
};

constexpr int kMostSteps = 20;

ValueScale ScaleOf(const Chart& chart) {
    double low = 0, high = 0;
    for (const ChartSeries& s : chart.series)
        for (double v : s.values)
            if (std::isfinite(v)) low = std::min(low, v), high = std::max(high, v);
    ValueScale out;
    out.step = Step(high - low);
    // A little room above the highest value (and below the lowest), then whole steps.
    const double room = (high - low) * 0.05;
    out.low = low < 0 ? std::floor((low - room) / out.step) * out.step : 0;
    out.high = std::max(out.low + out.step, high > 0 ? std::ceil((high + room) / out.step) * out.step : 0.0);
    const double steps = std::round((out.high - out.low) / out.step);
    if (out.step > 0 && std::isfinite(out.low) && std::isfinite(out.high) && steps >= 1 && steps <= kMostSteps) {
        out.steps = int(steps);
        return out;
    }
    out.step = 0, out.steps = 0;
    const bool spanned = high > low && std::isfinite(high - low);
    out.low = spanned ? low : 0, out.high = spanned ? high : 1;
    return out;
}

// Category labels beside the category axis where it crosses the values, or at the plot's low end; a bar
// chart's first category at the bottom, as its axis runs upwards.
void CategoryLabels(Graphics& g, Labels& labels, const Chart& chart, const Box& plot, float zero, float scale) {
    const float s = chart.labelSize, at = chart.categoriesAtAxis ? zero : 0;
    const size_t count = chart.categories.size();
    for (size_t i = 0; i < count; i += LabelStride(count)) {
        const float t = (float(i) + 0.5f) / float(count);
        if (chart.kind == Chart::Kind::Bar)
            Label(g, labels, chart.labelFace, chart.categories[i], plot.x + at * plot.w - s * 0.4f, plot.y + (1 - t) * plot.h + s * 0.35f,
                  scale, 2, s);
        else Label(g, labels, chart.labelFace, chart.categories[i], plot.x + t * plot.w, plot.y + (1 - at) * plot.h + s * 1.4f, scale, 1, s);
    }
}

void Axes(Graphics& g, Labels& labels, const Chart& chart, const Box& plot, const ValueScale& values, float scale) {
    const bool across = chart.kind == Chart::Kind::Bar;  // the value axis runs across
    const float s = chart.labelSize;
    Pen grid(Color{chart.gridArgb}, std::max(1.0f, chart.gridWidth * scale));
    for (int i = 0; i <= values.steps && values.steps > 0; ++i) {
        const double v = values.At(i);
        const float t = float(i) / float(values.steps);
        if (across) {
            const float x = plot.x + t * plot.w;
            g.DrawLine(&grid, x * scale, plot.y * scale, x * scale, (plot.y + plot.h) * scale);
            Label(g, labels, chart.labelFace, Number(v), x, plot.y + plot.h + s * 1.4f, scale, 1, s);
        } else {
            const float y = plot.y + plot.h - t * plot.h;
            g.DrawLine(&grid, plot.x * scale, y * scale, (plot.x + plot.w) * scale, y * scale);
            Label(g, labels, chart.labelFace, Number(v), plot.x - s * 0.4f, y + s * 0.35f, scale, 2, s);
        }
    }
    const float zero = float((std::clamp(0.0, values.low, values.high) - values.low) / (values.high - values.low));
    AxisLines(g, chart, plot, zero, scale);
    CategoryLabels(g, labels, chart, plot, zero, scale);
}

// A column's or bar's value at its end, outside it; a line's right of its point and mark (the place
// data labels of a line take unless told).
void ValueLabel(Graphics& g, Labels& labels, const Chart& chart, double v, const Box& drawn, bool negative, float marker, float scale) {
    const float s = chart.dataLabelSize;
    if (chart.kind == Chart::Kind::Line)
        Label(g, labels, chart.labelFace, Number(v), drawn.x + marker / 2 + s * 0.3f, drawn.y + s * 0.35f, scale, 0, s);
    else if (chart.kind == Chart::Kind::Bar)
        Label(g, labels, chart.labelFace, Number(v), negative ? drawn.x - s * 0.3f : drawn.x + drawn.w + s * 0.3f,
              drawn.y + drawn.h / 2 + s * 0.35f, scale, negative ? 2 : 0, s);
    else Label(g, labels, chart.labelFace, Number(v), drawn.x + drawn.w / 2, negative ? drawn.y + drawn.h + s : drawn.y - s * 0.3f, scale, 1, s);
}

void Series(Graphics& g, Labels& labels, const Chart& chart, const Box& plot, double low, double high, float scale) {
    size_t count = chart.categories.size(), shown = 0;
    for (const ChartSeries& s : chart.series) {
        count = std::max(count, s.values.size());
        if (s.showValues) shown += s.values.size();
    }
    if (count == 0) return;
    const size_t labelStride = LabelStride(shown);
    size_t labelled = 0;  // points of the series with labels so far
    const float slot = (chart.kind == Chart::Kind::Bar ? plot.h : plot.w) / float(count);
    const float bar = slot / (float(chart.series.size()) + chart.gap);  // the chart's gap between the groups
    auto at = [&](double v) { return float((std::clamp(v, low, high) - low) / (high - low)); };
    const float zero = at(0);
    for (size_t k = 0; k < chart.series.size(); ++k) {
        const ChartSeries& s = chart.series[k];
        SolidBrush brush(Color{s.argb});
        std::vector<PointF> line;
        std::vector<std::pair<double, Box>> valueLabels;
        for (size_t i = 0; i < s.values.size(); ++i) {
            const bool withLabel = s.showValues && labelled++ % labelStride == 0;
            if (!std::isfinite(s.values[i])) continue;
            const float t = at(s.values[i]);
            const float from = float(i) * slot + chart.gap * bar / 2 + float(k) * bar;
            Box drawn;
            if (chart.kind == Chart::Kind::Column) {
                const float top = plot.y + plot.h - std::max(t, zero) * plot.h, bottom = plot.y + plot.h - std::min(t, zero) * plot.h;
                drawn = Box{plot.x + from, top, bar, bottom - top};
                g.FillRectangle(&brush, Pixels(drawn, scale));
            } else if (chart.kind == Chart::Kind::Bar) {
                const float left = plot.x + std::min(t, zero) * plot.w, right = plot.x + std::max(t, zero) * plot.w;
                drawn = Box{left, plot.y + plot.h - from - bar, right - left, bar};  // upwards from the first
                g.FillRectangle(&brush, Pixels(drawn, scale));
            } else {
                drawn = Box{plot.x + (float(i) + 0.5f) * slot, plot.y + plot.h - t * plot.h, 0, 0};
                line.push_back(PointF{drawn.x * scale, drawn.y * scale});
            }
            if (chart.kind == Chart::Kind::Line && s.marker > 0)
                g.FillEllipse(&brush, Pixels(Box{drawn.x - s.marker / 2, drawn.y - s.marker / 2, s.marker, s.marker}, scale));
            if (withLabel) valueLabels.emplace_back(s.values[i], drawn);
        }
        if (line.size() >= 2) {
            Pen pen(Color{s.argb}, std::max(1.0f, s.lineWidth * scale));
            g.DrawLines(&pen, line.data(), int(line.size()));
        }
        for (const auto& [v, drawn] : valueLabels) ValueLabel(g, labels, chart, v, drawn, v < 0, s.marker, scale);
    }
}

// The title stands a fiftieth of the frame's height below its top, and as far again above what
// follows it.
float TitleBaseline(const Chart& chart, const Box& box) {
    return box.y + box.h * 0.02f + 4.5f + chart.titleSize * 1.16f;
}

float TitleBand(const Chart& chart, const Box& box) {
    return box.h * 0.04f + chart.titleSize * 1.61f;
}

// The plot area inside the frame: room for the title, the legend where the chart puts it, and the axis labels.
Box PlotArea(Labels& labels, const Chart& chart, const Box& box, const LegendEntries& entries, const ValueScale& values, Box& legend) {
    const float s = chart.labelSize;
    // Above the plot: room for half the top value label where the values run upwards.
    const float above = chart.kind == Chart::Kind::Bar ? s * 0.4f : s;
    float left = box.x + s * 1.3f, right = box.x + box.w - s * 1.1f, top = box.y + above, bottom = box.y + box.h - s * 0.4f;
    if (!chart.title.empty()) top += TitleBand(chart, box);
    if (chart.legend) {
        // Beside the plot the legend stands about the frame's middle, whatever is above the plot.
        const float width = LegendWidth(labels, chart, entries), high = box.y + box.h - s * 0.4f;
        switch (chart.legendPlace) {
        case Chart::Place::Right: legend = Box{right - width, box.y, width, high - box.y}, right -= width + s; break;
        case Chart::Place::Left: legend = Box{left, box.y, width, high - box.y}, left += width + s; break;
        case Chart::Place::Top: legend = Box{left, top - s * 0.4f, right - left, s}, top += s * 2; break;
        case Chart::Place::Bottom: legend = Box{left, bottom - s, right - left, s}, bottom -= s * 2.1f; break;
        }
    }
    if (chart.kind == Chart::Kind::Pie) return Box{left, top, right - left, bottom - top};
    // Labels below the plot (categories, or the values of a bar chart, which stand a little lower) and
    // beside it (the other axis). Category labels with no legend below them keep a fiftieth of the
    // frame's height more from its bottom.
    const bool legendBelow = chart.legend && chart.legendPlace == Chart::Place::Bottom;
    bottom -= chart.kind == Chart::Kind::Bar ? s * 1.8f : legendBelow ? s * 1.4f : s * 1.28f + box.h * 0.02f;
    float widest = 0;
    // Category labels standing inside the plot (beside an axis crossing above the lowest value) need no room.
    const size_t count = chart.categories.size();
    if (chart.kind == Chart::Kind::Bar && !(chart.categoriesAtAxis && values.low < 0))
        for (size_t i = 0; i < count; i += LabelStride(count)) widest = std::max(widest, labels.Width(chart.labelFace, chart.categories[i], s));
    else
        for (int i = 0; i <= values.steps && values.steps > 0; ++i)
            widest = std::max(widest, labels.Width(chart.labelFace, Number(values.At(i)), s));
    left += widest + s * 0.4f;
    return Box{left, top, right - left, bottom - top};
}

}  // namespace

void DrawChart(Graphics& g, const Shape& shape, const Chart& chart, float scale) {
    const Box& box = shape.box;
    Labels labels;
    if (!chart.title.empty())
        Label(g, labels, chart.labelFace, chart.title, box.x + box.w / 2, TitleBaseline(chart, box), scale, 1, chart.titleSize);
    LegendEntries entries;
    if (chart.kind == Chart::Kind::Pie) {
        const ChartSeries& s = chart.series.front();
        for (size_t i = 0; i < s.values.size() && i < kMostLabels; ++i)
            entries.push_back({i < chart.categories.size() ? chart.categories[i] : L"",
                               i < s.pointColours.size() && s.pointColours[i] ? s.pointColours[i] : s.argb});
    } else {
        for (const ChartSeries& s : chart.series) entries.push_back({s.name, s.argb, s.lineWidth, s.marker});
        if (chart.kind == Chart::Kind::Bar) std::reverse(entries.begin(), entries.end());  // as the bars stand
    }
    const ValueScale values = ScaleOf(chart);
    Box legend;
    const Box plot = PlotArea(labels, chart, box, entries, values, legend);
    if (chart.legend)
        Legend(g, labels, chart, entries, legend, chart.legendPlace == Chart::Place::Top || chart.legendPlace == Chart::Place::Bottom, scale);
    if (plot.w <= 0 || plot.h <= 0) return;
    if (chart.kind == Chart::Kind::Pie) {
        Pie(g, chart, plot, scale);
        return;
    }
    if (chart.plotFill) {
        SolidBrush fill(Color{chart.plotFill});
        g.FillRectangle(&fill, Pixels(plot, scale));
    }
    Axes(g, labels, chart, plot, values, scale);
    Series(g, labels, chart, plot, values.low, values.high, scale);
}

}  // namespace deck
