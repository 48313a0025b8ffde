// The chart data model: series, legend, palette, value range.
#include <algorithm>

#include "pollroom/Graph.h"

namespace {

// Holds the data behind a chart: series of position and value pairs, legend texts, colours and the
// tick count of the value axis. Each graph copies this palette into its own colour list, from
// which GetColor picks in a circle. Legend texts set through the graph also update its legend flag
// and label length, which the legend object itself does not know.
constexpr COLORREF kPalette[kGraphPaletteSize] = {
    RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(0, 0, 255),     RGB(255, 255, 0),   RGB(255, 0, 255),
    RGB(0, 255, 255),   RGB(64, 64, 64),    RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(0, 0, 128),
    RGB(128, 128, 0),   RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(191, 191, 191), RGB(255, 64, 64),
    RGB(64, 255, 64),   RGB(64, 64, 255),   RGB(255, 255, 64),  RGB(255, 64, 255),  RGB(64, 255, 255),
    RGB(64, 64, 64),    RGB(128, 64, 64),   RGB(64, 128, 64),   RGB(128, 128, 64),  RGB(128, 64, 128),
    RGB(64, 128, 128),  RGB(191, 191, 191),
};

}  // namespace

// ---- CGraphSeries ----

void CGraphSeries::SetData(int position, int value) {
    // New positions go to the end, so dataSets keeps the order of insertion, not of position.
    bool matched = false;
    for (auto& set : dataSets)
        if (set->position == position) {
            set->value = value;
            matched = true;
        }
    if (matched) return;
    auto set = std::make_unique<CGraphDataSet>();
    set->position = position;
    set->value = value;
    dataSets.push_back(std::move(set));
}

// The series still owns the result, so the pointer must not outlive that data set. Null tells a
// missing position from a stored 0, which GetData cannot.
const CGraphDataSet* CGraphSeries::FindData(int position) const {
    for (const auto& set : dataSets)
        if (set->position == position) return set.get();
    return nullptr;
}

int CGraphSeries::GetData(int position) const {
    const CGraphDataSet* set = FindData(position);
    return set ? set->value : 0;
}

void CGraphSeries::RemoveData(int position) {
    auto found = std::find_if(dataSets.begin(), dataSets.end(),
                              [position](const auto& set) { return set->position == position; });
    if (found != dataSets.end()) dataSets.erase(found);
    // Renumbering follows list order and closes the gap: removing 1 from 0, 1, 2 leaves 0, 1. It
    // runs even when nothing matched.
    for (size_t i = 0; i < dataSets.size(); ++i) dataSets[i]->position = static_cast<int>(i);
}

// ---- CGraphLegend ----

void CGraphLegend::SetLegendText(int index, const std::wstring& text) {
    if (!GetLegendText(index).empty()) {
        CGraphLegendSet& entry = *entries[static_cast<size_t>(index)];
        entry.index = index;
        entry.text = text;
    } else {
        auto entry = std::make_unique<CGraphLegendSet>();
        entry->index = index;
        entry->text = text;
        entries.push_back(std::move(entry));
    }
    maxTextLength = std::max(maxTextLength, static_cast<int>(text.size()));
}

std::wstring CGraphLegend::GetLegendText(int position) const {
    if (position < 0 || position >= GetCount()) return {};
    return entries[static_cast<size_t>(position)]->text;
}

// Entries behind the removed one move down a place, and lookups go by place.
bool CGraphLegend::RemoveLegendText(int position) {
    if (position < 0 || position >= GetCount()) return false;
    entries.erase(entries.begin() + position);
    return true;
}

// ---- CGraph ----

CGraph::CGraph() {
    for (int i = 0; i < kGraphPaletteSize; ++i) {
        auto entry = std::make_unique<CGraphDataColor>();
        entry->index = i;
        entry->color = kPalette[i];
        colorList.push_back(std::move(entry));
    }
}

CGraph::~CGraph() = default;

// The graph takes ownership, so the caller must not delete the series. Adding a known series again
// only refreshes groupSize, which never shrinks here.
void CGraph::AddSeries(CGraphSeries* series) {
    if (!series) return;
    // A second unique_ptr to the same object would delete it twice.
    const bool known = std::any_of(seriesList.begin(), seriesList.end(),
                                   [series](const auto& owned) { return owned.get() == series; });
    if (!known) seriesList.emplace_back(series);
    groupSize = std::max(groupSize, series->GetDataCount());
}

void CGraph::SetLegendText(int index, const std::wstring& text) {
    if (graphType == GRAPH_SCATTER) return;
    legend.SetLegendText(index, text);
    showLegend = 1;
    legendLabelLength = std::max(legendLabelLength, static_cast<int>(text.size()));
}

void CGraph::SetValueRange(int minimum, int maximum, int step) {
    valueMin = minimum;
    valueMax = maximum;
    tickStep = step;
    if (step <= 0) {  // no ticks rather than a division by zero
        tickCount = 0;
        return;
    }
    // Widened first, since the difference of two int limits may not fit an int.
    const long long span = static_cast<long long>(maximum) - minimum;
    const long long quotient = span / step;
    // Rounds up so that the ticks cover the whole span: 0 to 25 in steps of 10 gives 3, 0 to 20
    // gives 2.
    tickCount = static_cast<int>(quotient + (step * quotient < span ? 1 : 0));
}

COLORREF CGraph::GetColor(int index) const {
    const int size = static_cast<int>(colorList.size());
    if (size == 0) return 0;
    // The remainder of a negative index is negative, hence the added size: among 27 colours, 27
    // maps to 0 and -1 to 26.
    const int place = ((index % size) + size) % size;
    return colorList[static_cast<size_t>(place)]->color;
}
