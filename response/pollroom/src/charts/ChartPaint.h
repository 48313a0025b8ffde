#pragma once
// What the chart painting shares: GDI objects selected for a scope, the chart fonts, shades, the
// value-to-pixel rule, and the painters of every kind.
#include <initializer_list>
#include <string>

#include "osui/Gdi.h"
#include "pollroom/Graph.h"

namespace charts {

// A drawing object selected into a DC for one scope, then deselected and released.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), old_(SelectObject(dc, object)) {}
    ~Selected() {
        SelectObject(dc_, old_);
        DeleteObject(object_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ object_;
    HGDIOBJ old_;
};

// Bold "Arial", ANSI set; `escapement` in tenths of a degree; FF_ROMAN unless fixed pitch is asked.
HFONT MakeChartFont(int height, int escapement = 0, bool fixedPitch = false);
TEXTMETRICW Metrics(HDC dc);
void Text(HDC dc, int x, int y, const std::wstring& text);
void Line(HDC dc, int x1, int y1, int x2, int y2);
std::wstring Number(int value);  // "%d"

// Brush and pen of one colour for a shape.
struct Fill {
    Fill(HDC dc, COLORREF colour, int penWidth = 1)
        : brush(dc, CreateSolidBrush(colour)), pen(dc, CreatePen(PS_SOLID, penWidth, colour)) {}
    Selected brush;
    Selected pen;
};

COLORREF Shade(COLORREF colour, int delta);  // each channel moved by delta, kept in 0..255
inline COLORREF Darker(COLORREF c) { return Shade(c, -35); }
inline COLORREF Lighter(COLORREF c) { return Shade(c, 35); }
inline COLORREF Deep(COLORREF c) { return Shade(c, -55); }

// A length in pixels, truncated, and held within a range every coordinate sum can take.
int ToPixels(double length);
// Pixels of a value above valueMin at scale f; a positive difference never gives less than f.
int ValueHeight(double scale, int value, int valueMin);
void FilledPolygon(HDC dc, std::initializer_list<POINT> points);

bool LeftHalf(const CGraph& g);   // the horizontal axis runs through the origin both ways
bool LowerHalf(const CGraph& g);  // the vertical axis runs through the origin both ways
// The centre of the k-th category band (k from 1): an x in the vertical layout, a y in the horizontal.
int BandCentre(const CGraph& g, int k);
// The band width or height per series.
inline int Band(const CGraph& g) {
    return (g.verticalLayout ? g.axisWidth : g.axisHeight) / g.SeriesCount();
}

inline const CGraphSeries& SeriesAt(const CGraph& g, int k) {  // k from 1
    return *g.seriesList[static_cast<size_t>(k - 1)];
}

// True when position i has a data set with a negative value (a missing one counts as 0).
inline bool Negative(const CGraphSeries& series, int i) {
    const CGraphDataSet* set = series.FindData(i);
    return set && set->value < 0;
}

// The painters; each runs after the layout (and the axes of its kind) on a chart that can be painted.
void PaintBar(CGraph& g, HDC dc);
void PaintLine(CGraph& g, HDC dc, bool plain);
void PaintScatter(CGraph& g, HDC dc);
void PaintBoxWhisker(CGraph& g, HDC dc);
void PaintStackedBar(CGraph& g, HDC dc);
void PaintBar3D(CGraph& g, HDC dc);
void PaintStackedBar3D(CGraph& g, HDC dc);
void PaintLine3D(CGraph& g, HDC dc);
void PaintPie(CGraph& g, HDC dc);
void PaintPie3D(CGraph& g, HDC dc);

}  // namespace charts
