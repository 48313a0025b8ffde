#include "ChartDraw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "FontCache.h"
#include "osui/Graphics.h"

namespace deck {

using namespace osui::gfx;

namespace {

constexpr float kLabelSize = 10;  // points
constexpr uint32_t kTextColour = 0xFF000000, kGridColour = 0xFFB3B3B3;

RectF Pixels(const Box& b, float scale) {
    return RectF{b.x * scale, b.y * scale, b.w * scale, b.h * scale};
}

void Label(Graphics& g, const std::wstring& text, float x, float y, float scale, int align, float size = kLabelSize) {
    if (text.empty()) return;
    Run run;
    run.size = size;
    run.latin = L"Calibri";
    const auto font = RunFont(run, text, scale);
    SolidBrush brush(Color{kTextColour});
    const float width = TextMeasure().Advance(run, text);
    const float left = align == 0 ? x : align == 1 ? x - width / 2 : x - width;
    g.DrawString(text.c_str(), int(text.size()), font.get(), PointF{left * scale, (y - size * kTextAscent) * scale},
                 StringFormat::GenericTypographic(), &brush);
}

std::wstring Number(double v) {
    wchar_t buffer[32];
    std::swprintf(buffer, 32, std::fabs(v - std::round(v)) < 1e-9 ? L"%.0f" : L"%g", v);
    return buffer;
}

// A round step for about eight gridlines over the values' span.
double Step(double span) {
    if (span <= 0) return 1;
    const double raw = span / 8, power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power) return m * power;
    return 10 * power;
}

void Legend(Graphics& g, const std::vector<std::pair<std::wstring, uint32_t>>& entries, const Box& area, float scale) {
    const float row = kLabelSize * 1.3f, top = area.y + area.h / 2 - row * float(entries.size()) / 2;
    for (size_t i = 0; i < entries.size(); ++i) {
        const float y = top + row * float(i);
        SolidBrush key(Color{entries[i].second});
        g.FillRectangle(&key, Pixels(Box{area.x, y + row * 0.2f, kLabelSize * 0.7f, kLabelSize * 0.7f}, scale));
        Label(g, entries[i].first, area.x + kLabelSize, y + row * 0.2f + kLabelSize * 0.7f, scale, 0);
    }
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

void Axes(Graphics& g, const Chart& chart, const Box& plot, double low, double high, double step, float scale) {
    const bool across = chart.kind == Chart::Kind::Bar;  // the value axis runs across
    Pen grid(Color{kGridColour}, std::max(1.0f, 0.75f * scale));
    for (double v = low; v <= high + step / 2; v += step) {
        const float t = float((v - low) / (high - low));
        if (across) {
            const float x = plot.x + t * plot.w;
            g.DrawLine(&grid, x * scale, plot.y * scale, x * scale, (plot.y + plot.h) * scale);
            Label(g, Number(v), x, plot.y + plot.h + kLabelSize * 1.3f, scale, 1);
        } else {
            const float y = plot.y + plot.h - t * plot.h;
            g.DrawLine(&grid, plot.x * scale, y * scale, (plot.x + plot.w) * scale, y * scale);
            Label(g, Number(v), plot.x - kLabelSize * 0.4f, y + kLabelSize * 0.35f, scale, 2);
        }
    }
    const size_t count = chart.categories.size();
    for (size_t i = 0; i < count; ++i) {
        const float t = (float(i) + 0.5f) / float(count);
        if (across) Label(g, chart.categories[i], plot.x - kLabelSize * 0.4f, plot.y + t * plot.h + kLabelSize * 0.35f, scale, 2);
        else Label(g, chart.categories[i], plot.x + t * plot.w, plot.y + plot.h + kLabelSize * 1.3f, scale, 1);
    }
}

void Series(Graphics& g, const Chart& chart, const Box& plot, double low, double high, float scale) {
    size_t count = chart.categories.size();
    for (const ChartSeries& s : chart.series) count = std::max(count, s.values.size());
    if (count == 0) return;
    const float slot = (chart.kind == Chart::Kind::Bar ? plot.h : plot.w) / float(count);
    const float bar = slot / (float(chart.series.size()) + 1);  // a gap of one bar between the groups
    auto at = [&](double v) { return float((std::clamp(v, low, high) - low) / (high - low)); };
    const float zero = at(0);
    for (size_t k = 0; k < chart.series.size(); ++k) {
        const ChartSeries& s = chart.series[k];
        SolidBrush brush(Color{s.argb});
        std::vector<PointF> line;
        for (size_t i = 0; i < s.values.size(); ++i) {
            if (!std::isfinite(s.values[i])) continue;
            const float t = at(s.values[i]);
            const float from = float(i) * slot + bar / 2 + float(k) * bar;
            if (chart.kind == Chart::Kind::Column) {
                const float top = plot.y + plot.h - std::max(t, zero) * plot.h, bottom = plot.y + plot.h - std::min(t, zero) * plot.h;
                g.FillRectangle(&brush, Pixels(Box{plot.x + from, top, bar, bottom - top}, scale));
            } else if (chart.kind == Chart::Kind::Bar) {
                const float left = plot.x + std::min(t, zero) * plot.w, right = plot.x + std::max(t, zero) * plot.w;
                g.FillRectangle(&brush, Pixels(Box{left, plot.y + from, right - left, bar}, scale));
            } else {
                line.push_back(PointF{(plot.x + (float(i) + 0.5f) * slot) * scale, (plot.y + plot.h - t * plot.h) * scale});
            }
        }
        if (line.size() >= 2) {
            Pen pen(Color{s.argb}, std::max(1.0f, 2.25f * scale));
            g.DrawLines(&pen, line.data(), int(line.size()));
        }
    }
}

}  // namespace

void DrawChart(Graphics& g, const Shape& shape, const Chart& chart, float scale) {
    const Box& box = shape.box;
    // The plot area's share of the frame, its legend to the right, as presentation programs lay them out.
    Box plot{box.x + box.w * 0.05f, box.y + box.h * 0.035f, box.w * 0.93f, box.h * 0.895f};
    if (!chart.title.empty()) {
        Label(g, chart.title, box.x + box.w / 2, box.y + kLabelSize * 1.8f * 1.4f, scale, 1, kLabelSize * 1.8f);
        plot.y += kLabelSize * 2.5f, plot.h -= kLabelSize * 2.5f;
    }
    std::vector<std::pair<std::wstring, uint32_t>> entries;
    if (chart.kind == Chart::Kind::Pie) {
        const ChartSeries& s = chart.series.front();
        for (size_t i = 0; i < s.values.size(); ++i)
            entries.emplace_back(i < chart.categories.size() ? chart.categories[i] : L"",
                                 i < s.pointColours.size() && s.pointColours[i] ? s.pointColours[i] : s.argb);
    } else {
        for (const ChartSeries& s : chart.series) entries.emplace_back(s.name, s.argb);
    }
    if (chart.legend) {
        plot.w -= box.w * 0.07f;
        Legend(g, entries, Box{plot.x + plot.w + box.w * 0.025f, plot.y, box.w * 0.1f, plot.h}, scale);
    }
    if (plot.w <= 0 || plot.h <= 0) return;
    if (chart.kind == Chart::Kind::Pie) {
        Pie(g, chart, plot, scale);
        return;
    }
    if (chart.plotFill) {
        SolidBrush fill(Color{chart.plotFill});
        g.FillRectangle(&fill, Pixels(plot, scale));
    }
    double low = 0, high = 0;
    for (const ChartSeries& s : chart.series)
        for (double v : s.values)
            if (std::isfinite(v)) low = std::min(low, v), high = std::max(high, v);
    const double step = Step(high - low);
    low = std::floor(low / step) * step;
    high = std::max(low + step, std::ceil(high / step) * step);
    Axes(g, chart, plot, low, high, step, scale);
    Series(g, chart, plot, low, high, scale);
}

}  // namespace deck
