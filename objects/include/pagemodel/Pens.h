#pragma once
// The ink pens: the pen base with its style, commands, page attributes and stroke eraser, the
// polyline pens ("normalpen", "flatpen", "rainbow", "transpen") and the brush pen ("brushpen").
#include <atomic>
#include <memory>
#include <vector>

#include "interfaces/PenShape.h"
#include "pagemodel/GraphicObject.h"

namespace osui::gfx {
class Pen;
}
namespace pagemodel {
class PenOutline;
}

class WB_EXPORT CGraphicPen : public CGraphicObject, public IGraphicPen {
public:
    CGraphicPen();

    // IGraphicObject
    int32_t GetInterface(const wchar_t* name, void** out) override;
    int32_t SetStyle(const wchar_t* name, int32_t value) override;
    int32_t GetStyle(const wchar_t* name) override;
    int32_t DoCommand(int32_t code, void* data, intptr_t extra) override;
    void SetDrawConfig(const tagDrawConfig* config) override;
    void Zoom(float factor) override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;

    // IGraphicPen: what a pen does not support answers 1.
    int32_t SetPenStyle(const tagPenStyle* style) override;
    int32_t AddBrushStroke(BrushStroke*) override { return 1; }
    int32_t AddStroke(const PointFList*) override { return 1; }
    int32_t GetLastBrushStroke(BrushStroke*, int32_t) override { return 1; }
    int32_t GetLastStroke(PointFList*, int32_t) override { return 1; }
    int32_t GetBrushStrokes(BrushStrokes*, int32_t) override { return 1; }
    int32_t GetStrokes(PointFStrokes*, int32_t) override { return 1; }
    int32_t EraseRect(int32_t, int32_t, int32_t, int32_t) override { return 0; }

    virtual int32_t ClearStrokes() { return 0; }
    virtual int32_t RestoreStrokes() { return 0; }
    virtual void ApplyPenStyle() {}

    const tagPenStyle& PenStyle() const { return style_; }
    void SetAntiAlias(int32_t on) { antiAlias_ = on; }

    // Cuts the parts of the strokes inside the page rectangle; true when anything changed. The brush
    // variant adds no crossing point at a cut end and drops a last point left inside.
    static bool EraseStrokes(const CGraphicObject& pen, PointFStrokes& strokes, const RECT& page);
    static bool EraseStrokes(const CGraphicObject& pen, BrushStrokes& strokes, const RECT& page);

protected:
    const wchar_t* CategoryName() const override { return L"pen"; }
    // Pen of the style's colour, caps, dash style and a round join.
    std::unique_ptr<osui::gfx::Pen> MakePen(uint32_t argb, float width) const;
    // The second drawing container of every pen: the shortcut-area icon.
    void DrawAreaIcon(osui::gfx::Graphics* g, int32_t antialias);
    osui::gfx::PointF PreviousPoint() const { return {createPoints_[0], createPoints_[1]}; }
    osui::gfx::PointF LastDrawnPoint() const { return {createPoints_[2], createPoints_[3]}; }
    void SetPreviousPoint(float x, float y);
    void SetLastDrawnPoint(float x, float y);
    // Creation rectangle: the box of the truncated previous point and (x, y), inflated.
    void SetMoveRect(float x, float y, int32_t inflate);
    void SetEmptyCreateRect(float x, float y);

    tagPenStyle style_{3.0f, 0xFF000000u, 2, 2, 0};
    int32_t antiAlias_ = 1;
};

// The pens whose strokes are lists of PointF.
class WB_EXPORT CPolylinePen : public CGraphicPen {
public:
    CPolylinePen() = default;
    ~CPolylinePen() override;
    void RecalcBound() override;
    void Zoom(float factor) override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;
    void CreateMove(float x, float y) override;
    int32_t GetStrokes(PointFStrokes* out, int32_t move) override;
    int32_t EraseRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    int32_t AddStroke(const PointFList*) override { return 0; }
    int32_t GetLastStroke(PointFList*, int32_t) override { return 0; }

    const PointFStrokes& Strokes() const { return strokes_; }

protected:
    // Inflation of the bound around the points.
    virtual int32_t BoundMargin() const { return PixelOf(style_.width) + 2; }
    bool SameAsLastPoint(float x, float y) const;
    void AppendPoint(float x, float y);
    void StartStroke(float x, float y);
    void ReadStrokes(SvgIoContext* context);
    template <class T>
    T* CloneAs() const;
    // The stroke replay of a pen that draws segment by segment.
    void ReplaySegments(osui::gfx::Graphics* g, CachedDrawContext* context);
    // Fills each stroke of two or more points as one area, built once and kept while nothing changes;
    // false for a pen thinner than a pixel, which the caller strokes (it is drawn one pixel wide).
    bool FillOutlines(osui::gfx::Graphics* g, uint32_t argb, const tagPenStyle& look);

    PointFStrokes strokes_;

private:
    // Made at the first fill (painting threads may race to make it: one wins); not copied, a clone
    // builds its own.
    pagemodel::PenOutline& Outline();
    std::atomic<pagemodel::PenOutline*> outline_{nullptr};
};

class WB_EXPORT CGraphicNormalPen : public CPolylinePen {
public:
    CGraphicNormalPen();
    void CreateBegin(float x, float y) override;
    void CreateEnd(float x, float y) override;
    IGraphicObject* Clone() override;
    void RedrawCreating(HDC target, HDC background, const RECT* clip, float zoom) override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    void DrawToCache(osui::gfx::Graphics* g, CachedDrawContext* context) override;

protected:
    const wchar_t* TypeName() const override { return L"normalpen"; }
    // Strokes as lines; a one-point last stroke as a disc (or nothing when `dotLast` is false).
    void DrawPolylines(osui::gfx::Graphics* g, bool dotLast);
    void DrawNewestLine(HDC target, float zoom, bool alwaysSmooth);
};

// The calligraphy pen: every segment is the quadrilateral a 45-degree nib sweeps.
class WB_EXPORT CGraphicFlatPen : public CPolylinePen {
public:
    CGraphicFlatPen();
    void CreateBegin(float x, float y) override;
    void CreateMove(float x, float y) override;
    void CreateEnd(float x, float y) override;
    int32_t DoCommand(int32_t code, void* data, intptr_t extra) override;
    IGraphicObject* Clone() override;
    void RedrawCreating(HDC target, HDC background, const RECT* clip, float zoom) override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    void DrawToCache(osui::gfx::Graphics* g, CachedDrawContext* context) override;

    // The nib quadrilateral of the segment a-b for the pen width.
    static void NibQuad(osui::gfx::PointF a, osui::gfx::PointF b, float width, osui::gfx::PointF out[4]);

protected:
    const wchar_t* TypeName() const override { return L"flatpen"; }
    void DrawNib(osui::gfx::Graphics* g, const osui::gfx::Pen& outline, osui::gfx::PointF a,
                 osui::gfx::PointF b);
};

// Gathers several strokes; keeps the strokes committed at every pointer-up.
class WB_EXPORT CGraphicRainbow : public CGraphicNormalPen {
public:
    void CreateBegin(float x, float y) override;
    void CreateEnd(float x, float y) override;
    IGraphicObject* Clone() override;
    void RedrawCreating(HDC target, HDC background, const RECT* clip, float zoom) override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    void DrawToCache(osui::gfx::Graphics*, CachedDrawContext*) override {}
    int32_t ClearStrokes() override;
    int32_t RestoreStrokes() override;

    const PointFStrokes& CommittedStrokes() const { return committed_; }

protected:
    const wchar_t* TypeName() const override { return L"rainbow"; }

private:
    PointFStrokes committed_;
};

// The highlighter: drawn with the pen width + 10 and the pen colour at alpha 200, each stroke one path.
class WB_EXPORT CGraphicTransPen : public CPolylinePen {
public:
    CGraphicTransPen();
    void CreateBegin(float x, float y) override;
    void CreateMove(float x, float y) override;
    void CreateEnd(float x, float y) override;
    int32_t SetStyle(const wchar_t* name, int32_t value) override;
    // "stroke" and "stroke-width" as the ink is drawn: the translucent colour and the wide nib.
    int32_t GetStyle(const wchar_t* name) override;
    IGraphicObject* Clone() override;
    void RedrawCreating(HDC target, HDC background, const RECT* clip, float zoom) override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    void DrawToCache(osui::gfx::Graphics* g, CachedDrawContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;
    int32_t AddStroke(const PointFList* points) override;
    int32_t GetLastStroke(PointFList* out, int32_t remove) override;
    void ApplyPenStyle() override;

    const tagPenStyle& DrawingStyle() const { return drawing_; }

protected:
    const wchar_t* TypeName() const override { return L"transpen"; }
    int32_t BoundMargin() const override { return PixelOf(drawing_.width) + 2; }

private:
    void DrawStroke(osui::gfx::Graphics* g, const osui::gfx::Pen& pen, const PointFList& stroke, bool dot);

    tagPenStyle drawing_{10.0f, 0xC800FF00u, 2, 2, 0};
};

template <class T>
inline T* CPolylinePen::CloneAs() const {
    T* clone = new T;
    CopyBaseTo(clone);
    clone->style_ = style_;
    clone->strokes_ = strokes_;
    clone->antiAlias_ = antiAlias_;
    return clone;
}

// The pen whose width follows the pointer's speed; every point carries its width.
class WB_EXPORT CGraphicBrushPen : public CGraphicPen {
public:
    CGraphicBrushPen();
    void CreateBegin(float x, float y) override;
    void CreateMove(float x, float y) override;
    void CreateEnd(float x, float y) override;
    void RecalcBound() override;
    IGraphicObject* Clone() override;
    void RedrawCreating(HDC target, HDC background, const RECT* clip, float zoom) override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    void DrawToCache(osui::gfx::Graphics* g, CachedDrawContext* context) override;
    void Zoom(float factor) override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;
    int32_t AddBrushStroke(BrushStroke*) override { return 0; }
    int32_t GetLastBrushStroke(BrushStroke*, int32_t) override { return 0; }
    int32_t GetBrushStrokes(BrushStrokes* out, int32_t move) override;
    int32_t EraseRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

    const BrushStrokes& Strokes() const { return strokes_; }

protected:
    const wchar_t* TypeName() const override { return L"brushpen"; }

private:
    bool SameAsLastPoint(float x, float y) const;

    float baseWidth_ = 4.0f;
    float lastWidth_ = 0.0f;
    uint32_t lastTime_ = 0;
    float speed_ = 0.0f;
    BrushStrokes strokes_;
};
