// What the polyline pens share: the PointF strokes, their bound and zoom, copying them out, the
// eraser, the "polyline" children of the page element and the segment replay.
#include <algorithm>
#include <list>

#include "../CachedDrawing.h"
#include "../SvgIo.h"
#include "PenDraw.h"
#include "PenOutline.h"
#include "groundwork/SvgAttr.h"
#include "pagemodel/Pens.h"

using namespace osui::gfx;
using namespace pagemodel;

namespace {

std::wstring PointsText(const PointFList& stroke) {
    std::wstring text;
    // The conversion takes a list, hence the temporary copy of the vector.
    PointFs2Svg(std::list<PointF>(stroke.begin(), stroke.end()), text);
    return text;
}

}  // namespace

void CPolylinePen::RecalcBound() {
    bool any = false;
    RECT box{};
    for (const PointFList& stroke : strokes_)
        for (const PointF& p : stroke) {
            const LONG x = PixelOf(p.X), y = PixelOf(p.Y);
            if (!any) {
                // The first point seeds the box; growing it from a zero rectangle would always
                // take in the origin.
                box = {x, y, x, y};
                any = true;
            }
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
        }
    // Without points the bound is an empty rectangle with no margin, not a small box around the
    // origin.
    if (!any) {
        bound_ = {};
        return;
    }
    // Points (3.7, 2) and (10, 8) with a margin of 4 give {-1, -2, 14, 12}.
    const int32_t m = BoundMargin();
    bound_ = {box.left - m, box.top - m, box.right + m, box.bottom + m};
}

void CPolylinePen::Zoom(float factor) {
    // Repeated here because the base class returning early would not stop the loop over the
    // points.
    if (!IsZoomFactor(factor)) return;
    CGraphicPen::Zoom(factor);
    for (PointFList& stroke : strokes_)
        for (PointF& p : stroke) {
            p.X = ClampCoordinate(p.X * factor);
            p.Y = ClampCoordinate(p.Y * factor);
        }
}

int32_t CPolylinePen::WriteSvg(SvgIoContext* context) {
    XmlNode g = AddElement(context, L"g");
    if (!g) return 0;
    {
        // The style attributes go on the group element; the scope ends before the polylines are
        // added beneath it.
        ElementScope scope(context, g);
        CGraphicPen::WriteSvg(context);
    }
    for (const PointFList& stroke : strokes_) {
        XmlNode line = context->stream->AddChild(g, L"polyline", nullptr);
        if (line) context->stream->SetAttribute(line, L"points", PointsText(stroke).c_str(), true);
    }
    return 1;
}

int32_t CPolylinePen::ReadSvg(SvgIoContext* context) {
    if (!context || !context->stream || !context->element) return 0;
    CGraphicPen::ReadSvg(context);
    // Strokes are appended to the ones already held, not put in their place.
    ReadStrokes(context);
    return 1;
}

void CPolylinePen::ReadStrokes(SvgIoContext* context) {
    IXmlStream* xml = context->stream;
    for (XmlNode child = xml->GetFirstChild(context->element); child; child = xml->GetNextSibling(child)) {
        std::wstring text;
        // Children are recognised by having a "points" attribute, not by their element name;
        // others are skipped.
        if (!xml->GetAttributeBstr(child, L"points", text)) continue;
        std::list<PointF> points;
        if (!Svg2PointFs(text.c_str(), points)) continue;
        LimitPoints(points);
        strokes_.emplace_back(points.begin(), points.end());
    }
}

bool CPolylinePen::SameAsLastPoint(float x, float y) const {
    // With no point yet nothing counts as a repeat, so the first point is accepted. The comparison
    // is exact.
    if (strokes_.empty() || strokes_.back().empty()) return false;
    const PointF& last = strokes_.back().back();
    return last.X == x && last.Y == y;
}

void CPolylinePen::AppendPoint(float x, float y) {
    // Opens a stroke when there is none, since back() on an empty vector is undefined.
    if (strokes_.empty()) strokes_.emplace_back();
    strokes_.back().push_back({x, y});
}

void CPolylinePen::StartStroke(float x, float y) {
    strokes_.push_back({PointF{x, y}});
    SetEmptyCreateRect(x, y);
}

// Shared by the normal pen and the rainbow: the previous point stays, the drawing advances it.
void CPolylinePen::CreateMove(float x, float y) {
    if (SameAsLastPoint(x, y)) return;
    AppendPoint(x, y);
    // The truncated width plus 5 on each side: a width of 2.5 inflates the box by 7.
    SetMoveRect(x, y, PixelOf(style_.width) + 5);
}

// Appends to `out` without clearing it. With `move` set the strokes are then dropped and the bound
// becomes empty; a null `out` with `move` just discards them.
int32_t CPolylinePen::GetStrokes(PointFStrokes* out, int32_t move) {
    if (out) out->insert(out->end(), strokes_.begin(), strokes_.end());
    if (move) {
        strokes_.clear();
        RecalcBound();
    }
    return 0;
}

int32_t CPolylinePen::EraseRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return EraseStrokes(*this, strokes_, RECT{left, top, right, bottom}) ? 1 : 0;
}

void CPolylinePen::ReplaySegments(Graphics* g, CachedDrawContext* context) {
    if (!g || !context || context->finished) return;
    const GraphicsContainer container = g->BeginContainer();
    g->SetSmoothingMode(SmoothingModeHighQuality);
    ApplyTransform(g);
    const auto pen = MakePen(style_.colour, style_.width);
    for (const PointFList& stroke : strokes_) {
        // Leaves the loops instead of returning, so that EndContainer still runs when the drawing
        // is finished early.
        if (context->finished) break;
        // Starts at 1 because each step joins a point to the one before; a one-point stroke draws
        // nothing. The flag is looked at again for every segment.
        for (size_t i = 1; i < stroke.size() && !context->finished; ++i) {
            g->DrawLine(pen.get(), stroke[i - 1], stroke[i]);
            CopyCachedArea(context, bound_);
            NotifyRedraw(context);
        }
    }
    g->EndContainer(container);
}

bool CPolylinePen::FillOutlines(Graphics* g, uint32_t argb, const tagPenStyle& look) {
    // Written as a negated test so that NaN is refused too. False tells the caller to draw the
    // strokes itself, as for a width of 0.5.
    if (!(look.width >= 1.0f)) return false;
    Outline().Fill(g, strokes_, OutlinePen{argb, look.width, look.startCap, look.endCap, look.dashStyle});
    return true;
}

CPolylinePen::~CPolylinePen() {
    delete outline_.load();
}

// Creates the outline on first use without a lock, though several painting threads may arrive
// together. The acquire load pairs with the releasing exchange, so a thread that sees the pointer
// also sees the finished object. The destructor frees it.
PenOutline& CPolylinePen::Outline() {
    PenOutline* outline = outline_.load(std::memory_order_acquire);
    if (outline) return *outline;
    auto made = std::make_unique<PenOutline>();
    // Only the thread whose exchange succeeds gives up ownership of its object. A losing thread
    // gets the winner's pointer in `outline`, and its own copy is destroyed on return.
    if (outline_.compare_exchange_strong(outline, made.get(), std::memory_order_acq_rel)) return *made.release();
    return *outline;
}
