#pragma once
// The chart object: the kind, series of integer values, legend texts, a palette of 27 colours, the
// value range with its ticks, display options and the layout numbers each painting computes. It paints
// into a device context its owner hands over (DrawGraph) and has no window of its own, so the family is
// made of plain classes. A chart owns its series and legend entries; a series owns its data sets.
#include <memory>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osui/Types.h"

enum GraphType : int {
    GRAPH_BAR = 0,
    GRAPH_LINE = 1,
    GRAPH_PIE = 2,
    GRAPH_SCATTER = 3,
    GRAPH_BOX_WHISKER = 4,
    GRAPH_STACKED_BAR = 20,
    GRAPH_PLAIN_LINE = 21,
    GRAPH_BAR_3D = 30,
    GRAPH_LINE_3D = 31,
    GRAPH_PIE_3D = 32,
    GRAPH_STACKED_BAR_3D = 320,
};

inline constexpr int kGraphPaletteSize = 27;

// One value of a series: `position` selects legend entry and colour (the x value for scatter).
class WB_EXPORT CGraphDataSet {
public:
    virtual ~CGraphDataSet() = default;
    int position = 0;
    int value = 0;
};

class WB_EXPORT CGraphDataColor {
public:
    virtual ~CGraphDataColor() = default;
    int index = 0;
    COLORREF color = 0;
};

class WB_EXPORT CGraphLegendSet {
public:
    virtual ~CGraphLegendSet() = default;
    int index = 0;
    std::wstring text;
};

// A label of one pie slice, made and released during one painting of a pie.
class WB_EXPORT CGraphPieLabel {
public:
    virtual ~CGraphPieLabel() = default;
    int anchorX = 0, anchorY = 0;    // inner end of the leader line
    int lineEndX = 0, lineEndY = 0;  // outer end
    int textX = 0, textY = 0;        // top-left corner of the text
    int slotQuadrant = 0;            // quarter of the circle holding the slice's middle
    std::wstring text;
};

// One category: a group of bars, one pie, one box, one scatter point.
class WB_EXPORT CGraphSeries {
public:
    virtual ~CGraphSeries() = default;
    void SetLabel(const std::wstring& text) { label = text; }
    std::wstring GetLabel() const { return label; }
    // Sets every data set at `position`; appends one when none is there.
    void SetData(int position, int value);
    // The value of the first data set at `position`, 0 when there is none.
    int GetData(int position) const;
    // Removes the first data set at `position`, then renumbers all of them by list place (always).
    void RemoveData(int position);
    int GetDataCount() const { return static_cast<int>(dataSets.size()); }
    const CGraphDataSet* FindData(int position) const;

    std::wstring label;
    std::vector<std::unique_ptr<CGraphDataSet>> dataSets;
};

// Legend texts, looked up by list position (never by the stored index).
class WB_EXPORT CGraphLegend {
public:
    virtual ~CGraphLegend() = default;
    // Replaces the text at list position `index` when that text is not empty; otherwise appends.
    void SetLegendText(int index, const std::wstring& text);
    std::wstring GetLegendText(int position) const;  // empty past the end
    // Removes the entry at that list position; false (nothing changed) when there is none.
    bool RemoveLegendText(int position);
    int GetCount() const { return static_cast<int>(entries.size()); }

    int maxTextLength = 0;
    std::vector<std::unique_ptr<CGraphLegendSet>> entries;
};

class WB_EXPORT CGraph {
public:
    CGraph();
    virtual ~CGraph();
    CGraph(const CGraph&) = delete;
    CGraph& operator=(const CGraph&) = delete;

    // Takes ownership; the same object twice stays one entry. Raises groupSize to its data count.
    void AddSeries(CGraphSeries* series);
    void SetLegendText(int index, const std::wstring& text);  // nothing for the scatter kind
    void SetValueRange(int minimum, int maximum, int step);
    COLORREF GetColor(int index) const;  // palette entry at index mod 27
    // Paints the chart into the window that owns `dc`, off screen, then copies it in one step.
    void DrawGraph(HDC dc);

    void SetGraphType(int type) { graphType = type; }
    void SetGraphTitle(const std::wstring& title) { graphTitle = title; }
    void SetValueAxisTitle(const std::wstring& title) { valueAxisTitle = title; }
    void SetCategoryAxisTitle(const std::wstring& title) { categoryAxisTitle = title; }
    void SetVerticalLayout(BOOL vertical) { verticalLayout = vertical; }
    void SetGroupSize(int size) { groupSize = size; }
    void SetLabelFontSizes(int left, int bottom, int legendSize) {
        leftLabelFontSize = left;
        bottomLabelFontSize = bottom;
        legendFontSize = legendSize;
    }
    void SetShowGridLines(BOOL show) { showGridLines = show; }
    void SetCategoryLabelAngle(int angle) { categoryLabelAngle = angle; }
    void SetCategoryLabelLength(int length) { categoryLabelLength = length; }
    void SetDepthRatio(double ratio) { depthRatio = ratio; }
    void SetQuadrant(int value, BOOL fixed) {
        quadrant = value;
        quadrantFixed = fixed;
    }
    int SeriesCount() const { return static_cast<int>(seriesList.size()); }

    int tickStep = 10;
    std::vector<std::unique_ptr<CGraphSeries>> seriesList;
    int graphType = GRAPH_BAR_3D;
    BOOL verticalLayout = 1;
    int drawHeight = 0;
    int drawWidth = 0;
    std::vector<std::unique_ptr<CGraphDataColor>> colorList;
    std::wstring valueAxisTitle;
    std::wstring categoryAxisTitle;
    int originY = 0;
    int originX = 0;
    int axisHeight = 0;
    int axisWidth = 0;
    int leftLabelFontSize = 12;
    int bottomLabelFontSize = 12;
    int legendFontSize = 12;
    int tickCount = 10;
    int valueMin = 0;
    int valueMax = 100;
    int groupSize = 0;
    CGraphLegend legend;
    BOOL showLegend = 0;
    int legendWidth = 0;
    int categoryLabelAngle = 0;
    int categoryLabelLength = 0;
    std::wstring graphTitle;
    BOOL showGridLines = 0;
    int legendLabelLength = 0;
    int lastValueTickPos = 0;
    int lastCategoryPos = 0;
    int depth = 0;
    double depthRatio = 0.05;
    int quadrant = 1;
    BOOL quadrantFixed = 1;
};

// The figures of one box-whisker series, from its values sorted ascending (at least two): quartiles are
// the medians of the halves (the middle value of an odd count left out), every median floored.
struct BoxWhiskerFigures {
    int minimum, lowerQuartile, median, upperQuartile, maximum;
};
WB_EXPORT BoxWhiskerFigures BoxWhiskerStats(const std::vector<int>& sorted);
