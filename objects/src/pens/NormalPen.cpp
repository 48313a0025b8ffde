// The plain ink pen (one stroke per object) and the rainbow (several strokes, committed at every
// pointer-up).
#include "../CachedDrawing.h"
#include "PenDraw.h"
#include "pagemodel/Pens.h"

using namespace osui::gfx;
using namespace pagemodel;

// Draws ink of constant width, for one pen that holds a single stroke and one that gathers
// several. Both draw finished ink through DrawPolylines and growing ink through DrawNewestLine,
// which uses the last drawn point to know where to go on. The rainbow keeps a second list,
// committed_, from which cleared strokes can be put back.
CGraphicNormalPen::CGraphicNormalPen() = default;

void CGraphicNormalPen::CreateBegin(float x, float y) {
    SetPreviousPoint(x, y);
    SetLastDrawnPoint(x, y);
    // Clearing first is what keeps this pen to one stroke; the rainbow leaves it out.
    strokes_.clear();
    StartStroke(x, y);
}

void CGraphicNormalPen::CreateEnd(float x, float y) {
    if (!SameAsLastPoint(x, y)) AppendPoint(x, y);
    RecalcBound();
    createRect_ = bound_;
}

IGraphicObject* CGraphicNormalPen::Clone() {
    return CloneAs<CGraphicNormalPen>();
}

void CGraphicNormalPen::DrawNewestLine(HDC target, float zoom, bool alwaysSmooth) {
    if (strokes_.empty() || strokes_.back().empty() || !target) return;
    Graphics g(target);
    const PointFList& last = strokes_.back();
    if (last.size() == 1) {
        FillDot(&g, style_.colour, last[0], style_.width);
        return;
    }
    if (antiAlias_ || alwaysSmooth) {
        g.SetSmoothingMode(SmoothingModeHighQuality);
        g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
        g.ScaleTransform(zoom, zoom);
    }
    const auto pen = MakePen(style_.colour, style_.width);
    // Starts at the last drawn point, not the last but one in the list, so points that arrived
    // between two redraws are bridged by a straight line and leave no hole.
    g.DrawLine(pen.get(), LastDrawnPoint(), last.back());
    const PointF drawn = LastDrawnPoint();
    SetPreviousPoint(drawn.X, drawn.Y);
    SetLastDrawnPoint(last.back().X, last.back().Y);
}

void CGraphicNormalPen::RedrawCreating(HDC target, HDC, const RECT*, float zoom) {
    DrawNewestLine(target, zoom, false);
}

// An opaque pen fills each stroke's outline as one area (its joins round); a translucent one draws
// segment by segment, whose overlapping caps show and are part of its look.
void CGraphicNormalPen::DrawPolylines(Graphics* g, bool dotLast) {
    if (dotLast && !strokes_.empty() && strokes_.back().size() == 1)
        FillDot(g, style_.colour, strokes_.back()[0], style_.width);
    // The top byte is the alpha: 0xFF102030 is opaque, 0x80102030 is not. If FillOutlines returns
    // false, the segments below are drawn instead.
    if ((style_.colour >> 24) == 0xFF && FillOutlines(g, style_.colour, style_)) return;
    const auto pen = MakePen(style_.colour, style_.width);
    for (const PointFList& stroke : strokes_)
        for (size_t i = 1; i < stroke.size(); ++i) g->DrawLine(pen.get(), stroke[i - 1], stroke[i]);
}

void CGraphicNormalPen::Draw(Graphics* g, const RECT* clip, int32_t antialias) {
    if (!g) return;
    const GraphicsContainer container = g->BeginContainer();
    // The member decides the smoothing; the argument is only passed on to DrawAreaIcon.
    if (antiAlias_) g->SetSmoothingMode(SmoothingModeHighQuality);
    ClipTo(g, clip);
    ApplyTransform(g);
    DrawPolylines(g, true);
    g->EndContainer(container);
    DrawAreaIcon(g, antialias);
}

void CGraphicNormalPen::DrawToCache(Graphics* g, CachedDrawContext* context) {
    ReplaySegments(g, context);
}

void CGraphicRainbow::CreateBegin(float x, float y) {
    SetPreviousPoint(x, y);
    SetLastDrawnPoint(x, y);
    StartStroke(x, y);
}

// Copies the strokes, so a later ClearStrokes does not touch committed_. The pointer's end
// position is not added as a point.
void CGraphicRainbow::CreateEnd(float, float) {
    RecalcBound();
    createRect_ = bound_;
    committed_.insert(committed_.end(), strokes_.begin(), strokes_.end());
}

IGraphicObject* CGraphicRainbow::Clone() {
    return CloneAs<CGraphicRainbow>();
}

void CGraphicRainbow::RedrawCreating(HDC target, HDC, const RECT*, float zoom) {
    DrawNewestLine(target, zoom, true);
}

void CGraphicRainbow::Draw(Graphics* g, const RECT* clip, int32_t antialias) {
    if (!g) return;
    const GraphicsContainer container = g->BeginContainer();
    if (antiAlias_) g->SetSmoothingMode(SmoothingModeHighQuality);
    ClipTo(g, clip);
    ApplyTransform(g);
    // Passing false means that a last stroke of one point gets no dot here.
    DrawPolylines(g, false);
    g->EndContainer(container);
    DrawAreaIcon(g, antialias);
}

int32_t CGraphicRainbow::ClearStrokes() {
    strokes_.clear();
    return 1;
}

// Appends behind what is there. After ClearStrokes, strokes_ therefore equals committed_ again.
int32_t CGraphicRainbow::RestoreStrokes() {
    strokes_.insert(strokes_.end(), committed_.begin(), committed_.end());
    return 1;
}
