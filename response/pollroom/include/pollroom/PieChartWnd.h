#pragma once
// The pie chart window: named values kept as slices, drawn as a tilted, exploded three-dimensional
// pie (or one of two flat styles) with a legend, a rounded background, a title and a caption at every
// slice. The whole client area is composed in an off-screen ARGB bitmap and shown in one copy; a click
// selects the slice under the pointer by walking the same faces the painting uses, nearest first. The
// background and legend are kept as drawn while nothing they show changes.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "osui/Window.h"

using ARGB32 = uint32_t;

WB_EXPORT ARGB32 PieLighten(ARGB32 colour, float amount);
WB_EXPORT ARGB32 PieDarken(ARGB32 colour, float amount);
// The hit-test skips faces whose bounds cannot hold the point; tests turn that off to compare.
WB_EXPORT void SetPieHitTestCullingForTests(bool on);
// The painting leaves out the faces an opaque slice's own near faces cover; tests paint them to compare.
WB_EXPORT void SetPieUnseenFacesPaintedForTests(bool on);

struct WB_EXPORT PieSlice {
    double value = 0;
    float fraction = 0;
    float sweepAngle = 0;
    float lightenAmount = 120.0f;
    float darkenAmount = 10.0f;
    ARGB32 lightColor = 0;
    ARGB32 darkColor = 0;
    ARGB32 color = 0;
    std::wstring label;
    std::wstring key;
    float visualSweep = 0;
    uint8_t alpha = 255;
    osui::gfx::PointF startPoint;
    osui::gfx::PointF endPoint;
    int index = 0;
    int selected = 0;
    int explode = 0;
};

class WB_EXPORT CPieChartWnd : public CWnd {
public:
    CPieChartWnd();
    ~CPieChartWnd() override;

    BOOL Create(const std::wstring& title, const RECT& rect, CWnd* parent, UINT id);

    PieSlice* AddSlice(const std::wstring& key, const std::wstring& label, ARGB32 colour, double value);
    int RemoveSlice(const std::wstring& key);
    int SetSliceValue(PieSlice* slice, double value);
    int SetSliceLabel(PieSlice* slice, const std::wstring& label);
    PieSlice* FindSlice(const std::wstring& key) const;
    int HasSlice(const std::wstring& key) const;
    int ClearSlices();
    int SetDepth(float pixels);
    int ExplodeSlice(PieSlice* slice);
    int ExplodeAll();

    RECT GetPieRect() const;
    RECT GetLegendRect() const;
    // The legend's percentage text of a slice ("05.00%") and its caption ("Yes  (3)").
    static std::wstring PercentText(const PieSlice& slice);
    static std::wstring CaptionText(const PieSlice& slice);
    // The hit-test of the present style, as a click runs it; 1 when a slice was selected.
    int HitTest(float x, float y);
    // The format of the painting's off-screen bitmap: 32-bit ARGB, premultiplied, which the drawing
    // layer blends several times faster than straight alpha and copies to the window unconverted.
    static constexpr osui::gfx::PixelFormat kComposeFormat = osui::gfx::PixelFormat32bppPARGB;
    // Draws the whole chart into `bitmap` (the client size), as a painting does.
    void Compose(osui::gfx::Bitmap& bitmap);
    // The caption point of every slice, in key order, for the present style.
    std::vector<osui::gfx::PointF> CaptionPoints();
    // Sets the file the next flat-style painting saves the chart into ("chart.png" → image/png).
    void SetSavePath(const std::wstring& path);
    // The faces of one slice from start angle `start` in the order of `kind` (0 right-hand, 1 left-hand,
    // 2 back, 3 front; 4 … 7 the passes of a slice holding both the front and the back point): painted
    // when `g` is given, else tested: 1 when `hit` lies inside one of them (0 whenever painting).
    int DrawSlice3D(osui::gfx::Graphics* g, PieSlice& slice, float start, int kind, osui::gfx::PointF hit);
    int DrawSplitSlice3D(osui::gfx::Graphics* g, PieSlice& slice, float start, int kind, osui::gfx::PointF hit);

    int sliceCount = 0;
    float startAngle = 0;
    float visualStartAngle = 0;
    float tiltAngle = 0;
    float depthFactor = 0.5f;
    double total = 0;
    COLORREF backgroundColor = RGB(255, 255, 255);
    int swatchWidth = 50;
    int rowHeight = 20;
    int legendLeft = 200;
    int scrollBarWidth = 20;
    int rowGap = 10;
    std::wstring labelFontName;
    int labelFontStyle = 0;
    int legendFontSize = -1;
    int legendContentHeight = 0;
    int firstVisibleRow = 0;
    int legendVisibleHeight = 1000;
    ARGB32 textColor = 0xFF000000u;
    ARGB32 percentBoxColor = 0xFFFFFFFFu;
    ARGB32 gradientColor1 = 0xFFFFFFFFu;
    ARGB32 gradientColor2 = 0xFFFFFFFFu;
    std::wstring title;
    std::wstring titleFontName;
    int titleFontStyle = 0;
    int xOffset = 0;
    int frontSlice = -1;
    int backSlice = -1;
    ARGB32 highlightColor = 0xFF6BE6FFu;
    std::wstring savePath;
    int savePending = 0;
    int showLabels = 1;
    std::map<int, std::unique_ptr<PieSlice>> slices;
    int style = 2;
    RECT pieRectOverride{};
    RECT legendRectOverride{};
    std::vector<ARGB32> palette;
    CWnd scrollBar;
    // When set, every face of the painting order is appended ("bottom", "top", "start", "end",
    // "outer 180 360" with whole degrees), each slice's faces after its key ("3:"), also those an opaque
    // slice leaves unpainted because its near faces cover them.
    std::vector<std::string>* faceLog = nullptr;

protected:
    int OnCreate(CREATESTRUCTW* cs) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    friend struct PieFaces;
    void OnVScroll(UINT code);
    void RecomputeFractions();
    void UpdateLegendExtent();
    void UpdateScrollRange();
    void RowFromScrollPos(int position, int atEnd);
    void Renumber();
    void Recolour(PieSlice& slice, ARGB32 colour);
    int RowPitch() const { return rowHeight + rowGap; }
    RECT AreaRect(bool pie) const;
    void DrawBackground(osui::gfx::Graphics& g);
    void DrawLegend(osui::gfx::Graphics& g);
    // Background and legend into `bitmap`, from the kept picture when it still shows them; false when
    // `bitmap` is not the client size in the painting's format (then they are drawn on it directly).
    bool CopyKeptBackground(osui::gfx::Bitmap& bitmap);
    void DrawLabels(osui::gfx::Graphics& g);
    void SaveImage(osui::gfx::Bitmap& bitmap);
    // Pie3D.cpp: the tilted pie and the flat styles.
    void ComputeRimPoints();
    void ComputeVisualAngles();
    void DrawPie3D(osui::gfx::Graphics* g);
    void DrawFlat(osui::gfx::Graphics& g);
    int HitTest3D(float x, float y);
    int HitTestFlat(float x, float y);
    void GetEllipseRects(osui::gfx::RectF* top, osui::gfx::RectF* bottom) const;
    int Flattening() const;
    float backStart_ = 0;
    struct KeptBackground;
    std::unique_ptr<KeptBackground> keptBackground_;
};

// The angle (0 … 360, clockwise from the x axis) at which (x, y) lies seen from the centre of `r`.
WB_EXPORT float PieScreenAngle(float x, float y, const RECT& r);
