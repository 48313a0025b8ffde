// The highlighter: a wide translucent pen drawing each stroke as one path, so the translucency stays
// even where a stroke overlaps itself.
#include "../CachedDrawing.h"
#include "../SvgIo.h"
#include "PenDraw.h"
#include "pagemodel/Pens.h"

using namespace osui::gfx;
using namespace pagemodel;

CGraphicTransPen::CGraphicTransPen() {
    flags_ = 0x4B;
}

// style_ keeps what was chosen and drawing_ what is painted: width 2 and 0xFF112233 become 12 and
// 0xC8112233. Starting from style_ each time means that repeated calls do not widen the pen
// further.
void CGraphicTransPen::ApplyPenStyle() {
    drawing_ = style_;
    drawing_.width = style_.width + 10.0f;
    drawing_.colour = (style_.colour & 0x00FFFFFFu) | 0xC8000000u;
}

void CGraphicTransPen::CreateBegin(float x, float y) {
    StartStroke(x, y);
    // Gives the first move a starting corner for its redraw box.
    SetPreviousPoint(x, y);
}

void CGraphicTransPen::CreateMove(float x, float y) {
    if (SameAsLastPoint(x, y)) return;
    AppendPoint(x, y);
    // Uses the painted width, so a chosen width of 2 gives 12 + 5 = 17 pixels on each side.
    SetMoveRect(x, y, PixelOf(drawing_.width) + 5);
    // This pen advances the previous point itself, as its drawing does not. It must follow
    // SetMoveRect, which still needs the old point.
    SetPreviousPoint(x, y);
}

void CGraphicTransPen::CreateEnd(float x, float y) {
    if (!SameAsLastPoint(x, y)) AppendPoint(x, y);
    RecalcBound();
    // The finished stroke asks for the whole bound to be redrawn, not just the last segment's box.
    createRect_ = bound_;
}

int32_t CGraphicTransPen::SetStyle(const wchar_t* name, int32_t value) {
    if (name && std::wstring(name) == L"opacity") {
        const int32_t old = int32_t(style_.colour >> 24);
        // Only the low byte counts, so 256 is stored as 0. The RGB part is kept.
        style_.colour = (style_.colour & 0x00FFFFFFu) | (uint32_t(value & 0xFF) << 24);
        return old;
    }
    return CGraphicPen::SetStyle(name, value);
}

// Width and colour are reported as painted, not as chosen: a style width of 2 reads back as 12.
// Other names go to the base class.
int32_t CGraphicTransPen::GetStyle(const wchar_t* name) {
    const std::wstring n = name ? name : L"";
    if (n == L"stroke-width") return PixelOf(drawing_.width);
    if (n == L"stroke") return static_cast<int32_t>(drawing_.colour);
    return CGraphicPen::GetStyle(name);
}

IGraphicObject* CGraphicTransPen::Clone() {
    CGraphicTransPen* clone = CloneAs<CGraphicTransPen>();
    // The derived look is copied directly instead of being worked out again from the style.
    clone->drawing_ = drawing_;
    return clone;
}

int32_t CGraphicTransPen::ReadSvg(SvgIoContext* context) {
    if (!context || !context->stream || !context->element) return 0;
    CGraphicPen::ReadSvg(context);
    // Must come after the base class has read the style, because the painted width and colour are
    // derived from it.
    ApplyPenStyle();
    ReadStrokes(context);
    return 1;
}

int32_t CGraphicTransPen::AddStroke(const PointFList* points) {
    // A null list still adds a stroke, an empty one, which drawing skips and GetLastStroke can
    // take off again.
    strokes_.push_back(points ? *points : PointFList{});
    RecalcBound();
    return 0;
}

// Returns 1 when there is no stroke. Points are appended to `out` before the optional removal, so
// one call can take a stroke off the pen.
int32_t CGraphicTransPen::GetLastStroke(PointFList* out, int32_t remove) {
    if (strokes_.empty()) return 1;
    if (out) out->insert(out->end(), strokes_.back().begin(), strokes_.back().end());
    if (remove) {
        strokes_.pop_back();
        RecalcBound();
    }
    return 0;
}

void CGraphicTransPen::DrawStroke(Graphics* g, const Pen& pen, const PointFList& stroke, bool dot) {
    if (stroke.size() == 1) {
        if (dot) FillDot(g, drawing_.colour, stroke[0], drawing_.width);
        return;
    }
    if (stroke.size() < 2) return;
    GraphicsPath path;
    path.AddLines(stroke.data(), int(stroke.size()));
    g->DrawPath(&pen, &path);
}

void CGraphicTransPen::RedrawCreating(HDC target, HDC background, const RECT* clip, float zoom) {
    if (strokes_.empty() || !target) return;
    // The translucent stroke is painted whole on each call, so the old pixels must go first or the
    // colour would build up.
    RestoreBackground(target, background, clip, zoom);
    Graphics g(target);
    g.SetSmoothingMode(SmoothingModeHighQuality);
    if (clip) {
        // The clip is zoomed by hand because it is applied before the scale transform below.
        const RECT r = ZoomedRect(*clip, zoom);
        ClipTo(&g, &r);
    }
    // Only the stroke being created is painted; earlier ones must already be in the background.
    const PointFList& last = strokes_.back();
    if (last.size() == 1) {
        FillDot(&g, drawing_.colour, last[0], drawing_.width);
        return;
    }
    g.ScaleTransform(zoom, zoom);
    const auto pen = MakeStylePen(drawing_.colour, drawing_.width, drawing_.startCap, drawing_.endCap,
                                  drawing_.dashStyle);
    DrawStroke(&g, *pen, last, false);
}

void CGraphicTransPen::Draw(Graphics* g, const RECT* clip, int32_t antialias) {
    if (!g) return;
    const GraphicsContainer container = g->BeginContainer();
    if (antialias) g->SetSmoothingMode(SmoothingModeHighQuality);
    // Applied before the pen's own transform, so the clip is in the caller's coordinates.
    ClipTo(g, clip);
    ApplyTransform(g);
    // The outlines leave out strokes of fewer than two points, so a last stroke that is a single
    // point is painted here as a disc.
    if (!strokes_.empty() && strokes_.back().size() == 1) FillDot(g, drawing_.colour, strokes_.back()[0], drawing_.width);
    // False means the width is below 1, and the strokes are then drawn as paths.
    if (!FillOutlines(g, drawing_.colour, drawing_)) {
        const auto pen = MakeStylePen(drawing_.colour, drawing_.width, drawing_.startCap, drawing_.endCap,
                                      drawing_.dashStyle);
        for (const PointFList& stroke : strokes_) DrawStroke(g, *pen, stroke, false);
    }
    g->EndContainer(container);
    // Drawn after the container has closed, so the pen's transform and clip no longer apply.
    DrawAreaIcon(g, antialias);
}

// The cached drawing cannot be read back here (its memory DC class belongs to the engine), so each
// step draws the grown polyline over the previous one; the copy to the window is the helper's.
void CGraphicTransPen::DrawToCache(Graphics* g, CachedDrawContext* context) {
    if (!g || !context || context->finished) return;
    const GraphicsContainer container = g->BeginContainer();
    g->SetSmoothingMode(SmoothingModeHighQuality);
    ApplyTransform(g);
    // The painted look is used here, where ReplaySegments would take colour and width from style_.
    const auto pen = MakeStylePen(drawing_.colour, drawing_.width, drawing_.startCap, drawing_.endCap,
                                  drawing_.dashStyle);
    for (const PointFList& stroke : strokes_) {
        // Breaking out instead of returning keeps the container balanced when the drawing is
        // finished early.
        if (context->finished) break;
        for (size_t i = 1; i < stroke.size() && !context->finished; ++i) {
            g->DrawLine(pen.get(), stroke[i - 1], stroke[i]);
            CopyCachedArea(context, bound_);
            NotifyRedraw(context);
        }
    }
    g->EndContainer(container);
}
