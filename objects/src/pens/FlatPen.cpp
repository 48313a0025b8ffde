// The calligraphy pen: each segment is filled as the quadrilateral its 45-degree nib sweeps and
// outlined with a hairline that closes the gaps between neighbours.
#include "../CachedDrawing.h"
#include "PenDraw.h"
#include "pagemodel/Pens.h"

using namespace osui::gfx;
using namespace pagemodel;

// Draws a line as if with a slanted nib, by filling one four-cornered area for each pair of
// neighbouring points. The creation methods collect the points in strokes_, and RedrawCreating,
// Draw and DrawToCache hand point pairs to DrawNib, which gets its corners from NibQuad. A stroke
// of one point has no pair and leaves no mark.
CGraphicFlatPen::CGraphicFlatPen() = default;

// The nib runs from upper left to lower right, half the width away on each axis. From 10, 10 to
// 20, 10 with width 4 the corners are 8, 8, then 18, 8, then 22, 12, then 12, 12. Going round in
// this order keeps the sides from crossing.
void CGraphicFlatPen::NibQuad(PointF a, PointF b, float width, PointF out[4]) {
    const float h = width * 0.5f;
    out[0] = {a.X - h, a.Y - h};
    out[1] = {b.X - h, b.Y - h};
    out[2] = {b.X + h, b.Y + h};
    out[3] = {a.X + h, a.Y + h};
}

void CGraphicFlatPen::DrawNib(Graphics* g, const Pen& outline, PointF a, PointF b) {
    PointF quad[4];
    NibQuad(a, b, style_.width, quad);
    SolidBrush brush(Color{style_.colour});
    g->FillPolygon(&brush, quad, 4, FillModeAlternate);
    // A move along the nib's own slant sweeps no area, so there the outline is all that shows.
    g->DrawPolygon(&outline, quad, 4);
}

void CGraphicFlatPen::CreateBegin(float x, float y) {
    StartStroke(x, y);
    SetPreviousPoint(x, y);
}

void CGraphicFlatPen::CreateMove(float x, float y) {
    if (SameAsLastPoint(x, y)) return;
    AppendPoint(x, y);
    SetMoveRect(x, y, PixelOf(style_.width) + 5);
    SetPreviousPoint(x, y);
}

// The last point often repeats the one before; storing it twice would add a segment without
// length.
void CGraphicFlatPen::CreateEnd(float x, float y) {
    if (!SameAsLastPoint(x, y)) AppendPoint(x, y);
    SetMoveRect(x, y, PixelOf(style_.width) + 5);
    RecalcBound();
}

// Codes 256 and 257 reach this pen's AddStroke and GetLastStroke, which do nothing.
int32_t CGraphicFlatPen::DoCommand(int32_t code, void* data, intptr_t extra) {
    if (code == GCMD_ADD_STROKE) {
        AddStroke(static_cast<const PointFList*>(data));
        return 0;
    }
    // Returns here, so the base class does not see these two codes.
    if (code == GCMD_GET_LAST_STROKE) {
        GetLastStroke(static_cast<PointFList*>(data), static_cast<int32_t>(extra));
        return 0;
    }
    return CGraphicPen::DoCommand(code, data, extra);
}

IGraphicObject* CGraphicFlatPen::Clone() {
    return CloneAs<CGraphicFlatPen>();
}

void CGraphicFlatPen::RedrawCreating(HDC target, HDC, const RECT*, float zoom) {
    if (strokes_.empty() || strokes_.back().size() < 2 || !target) return;
    Graphics g(target);
    if (antiAlias_) g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.ScaleTransform(zoom, zoom);
    const PointFList& last = strokes_.back();
    const auto outline = MakePen(style_.colour, 1.0f);
    // Only the newest pair is drawn; earlier ones are expected to be on the target already.
    DrawNib(&g, *outline, last[last.size() - 2], last.back());
}

void CGraphicFlatPen::Draw(Graphics* g, const RECT* clip, int32_t antialias) {
    if (!g) return;
    const GraphicsContainer container = g->BeginContainer();
    if (antialias) g->SetSmoothingMode(SmoothingModeHighQuality);
    ClipTo(g, clip);
    ApplyTransform(g);
    const auto outline = MakePen(style_.colour, 1.0f);
    for (const PointFList& stroke : strokes_)
        for (size_t i = 1; i < stroke.size(); ++i) DrawNib(g, *outline, stroke[i - 1], stroke[i]);
    g->EndContainer(container);
    DrawAreaIcon(g, antialias);
}

void CGraphicFlatPen::DrawToCache(Graphics* g, CachedDrawContext* context) {
    // The replay draws nibs with the hairline outline, not the style pen the helper makes.
    if (!g || !context) return;
    const GraphicsContainer container = g->BeginContainer();
    g->SetSmoothingMode(SmoothingModeHighQuality);
    ApplyTransform(g);
    const auto outline = MakePen(style_.colour, 1.0f);
    for (const PointFList& stroke : strokes_) {
        if (context->finished) break;
        for (size_t i = 1; i < stroke.size() && !context->finished; ++i) {
            DrawNib(g, *outline, stroke[i - 1], stroke[i]);
            // Copying and notifying after each segment is what lets the replay appear step by
            // step.
            CopyCachedArea(context, bound_);
            NotifyRedraw(context);
        }
    }
    g->EndContainer(container);
}
