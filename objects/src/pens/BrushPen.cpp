// The brush pen: the line thins as the pointer speeds up. Every point carries the width the speed
// gave it, and the page element stores the widths beside the points.
#include <algorithm>
#include <list>

#include "../CachedDrawing.h"
#include "../SvgIo.h"
#include "PenDraw.h"
#include "groundwork/PathUtil.h"
#include "groundwork/SvgAttr.h"
#include "pagemodel/Pens.h"

using namespace osui::gfx;
using namespace pagemodel;

// Draws a freehand line whose width varies with the speed of the pointer. CreateBegin opens a
// stroke, CreateMove derives a width from time and distance and stores it with the point, and
// CreateEnd closes the stroke and computes the bound. Drawing, zooming, saving and erasing then
// work from the stored widths in strokes_, so the speed is needed only while the line is being
// made.
CGraphicBrushPen::CGraphicBrushPen() {
    flags_ = 0x42;
    style_.width = 4.0f;
}

bool CGraphicBrushPen::SameAsLastPoint(float x, float y) const {
    if (strokes_.empty() || strokes_.back().empty()) return false;
    const BrushPoint& last = strokes_.back().back();
    return last.x == x && last.y == y;
}

// Starts thinner than the chosen width: 10 gives 5 and 4 gives 2, while anything below 3 gives a
// fixed 2. baseWidth_ is taken here, so the whole stroke is calculated from one setting.
void CGraphicBrushPen::CreateBegin(float x, float y) {
    baseWidth_ = style_.width;
    lastTime_ = static_cast<uint32_t>(GetTime());
    const float first = baseWidth_ < 3.0f ? 2.0f : baseWidth_ / 2.0f;
    lastWidth_ = first;
    strokes_.push_back({BrushPoint{x, y, first}});
    SetEmptyCreateRect(x, y);
    SetPreviousPoint(x, y);
}

void CGraphicBrushPen::CreateMove(float x, float y) {
    const uint32_t now = static_cast<uint32_t>(GetTime());
    // Unsigned subtraction stays right when the 32-bit time wraps: from 0xFFFFFFF0 to 0x10 gives
    // 0x20.
    const DWORD dt = now - lastTime_;
    lastTime_ = now;
    float speed = speed_;
    // Needs the previous point, so it must run before SetPreviousPoint. The width also depends on
    // the last one, and it is updated even when the point turns out to be a repeat and is not
    // stored.
    lastWidth_ = CalcBrushPenWidth(PointF{x, y}, PreviousPoint(), dt, speed_, baseWidth_, lastWidth_, speed);
    speed_ = speed;
    if (SameAsLastPoint(x, y)) return;
    if (strokes_.empty()) strokes_.emplace_back();
    strokes_.back().push_back({x, y, lastWidth_});
    SetMoveRect(x, y, PixelOf(style_.width) + 5);
    SetPreviousPoint(x, y);
}

// The closing point takes over the last calculated width; no new speed is measured.
void CGraphicBrushPen::CreateEnd(float x, float y) {
    if (!SameAsLastPoint(x, y)) {
        if (strokes_.empty()) strokes_.emplace_back();
        strokes_.back().push_back({x, y, lastWidth_});
    }
    SetMoveRect(x, y, PixelOf(style_.width) + 5);
    RecalcBound();
}

void CGraphicBrushPen::RecalcBound() {
    // Without this flag the box would start from its zeros and stretch to the origin. With no
    // points at all the bound becomes an empty rectangle.
    bool any = false;
    RECT box{};
    for (const BrushStroke& stroke : strokes_)
        for (const BrushPoint& p : stroke) {
            const LONG x = PixelOf(p.x), y = PixelOf(p.y);
            box = any ? RECT{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                             std::max(box.bottom, y)}
                      : RECT{x, y, x, y};
            any = true;
        }
    const int32_t m = PixelOf(style_.width) + 2;
    bound_ = any ? RECT{box.left - m, box.top - m, box.right + m, box.bottom + m} : RECT{};
}

// Timing, speed and last width are not handed over, because they matter only while a stroke is
// being drawn.
IGraphicObject* CGraphicBrushPen::Clone() {
    auto* clone = new CGraphicBrushPen;
    CopyBaseTo(clone);
    clone->style_ = style_;
    clone->strokes_ = strokes_;
    clone->antiAlias_ = antiAlias_;
    return clone;
}

// Draws just the newest segment, with the width of its first point as Draw does, so the cost does
// not grow with the stroke. A lone point becomes a dot.
void CGraphicBrushPen::RedrawCreating(HDC target, HDC, const RECT*, float zoom) {
    if (strokes_.empty() || strokes_.back().empty() || !target) return;
    Graphics g(target);
    g.ScaleTransform(zoom, zoom);
    const BrushStroke& last = strokes_.back();
    if (last.size() == 1) {
        FillDot(&g, style_.colour, {last[0].x, last[0].y}, style_.width);
        return;
    }
    const BrushPoint& a = last[last.size() - 2];
    const BrushPoint& b = last.back();
    const auto pen = MakePen(style_.colour, a.width);
    g.DrawLine(pen.get(), a.x, a.y, b.x, b.y);
}

void CGraphicBrushPen::Draw(Graphics* g, const RECT* clip, int32_t antialias) {
    if (!g) return;
    const GraphicsContainer container = g->BeginContainer();
    g->SetSmoothingMode(SmoothingModeDefault);
    ClipTo(g, clip);
    ApplyTransform(g);
    const auto pen = MakePen(style_.colour, 1.0f);
    for (size_t s = 0; s < strokes_.size(); ++s) {
        const BrushStroke& stroke = strokes_[s];
        // A stroke of one point has no segment to draw, so it gets a dot, but only if it is the
        // last stroke.
        if (stroke.size() == 1 && s + 1 == strokes_.size())
            FillDot(g, style_.colour, {stroke[0].x, stroke[0].y}, style_.width);
        for (size_t i = 1; i < stroke.size(); ++i) {
            pen->SetWidth(stroke[i - 1].width);
            g->DrawLine(pen.get(), stroke[i - 1].x, stroke[i - 1].y, stroke[i].x, stroke[i].y);
        }
    }
    g->EndContainer(container);
    // Runs after EndContainer, so the clip and transform set above no longer apply.
    DrawAreaIcon(g, antialias);
}

void CGraphicBrushPen::DrawToCache(Graphics* g, CachedDrawContext* context) {
    if (!g || !context) return;
    const GraphicsContainer container = g->BeginContainer();
    g->SetSmoothingMode(SmoothingModeDefault);
    ApplyTransform(g);
    const auto pen = MakePen(style_.colour, 1.0f);
    for (const BrushStroke& stroke : strokes_) {
        // finished is read again before each segment, so a replay can stop midway. Both loops fall
        // through to EndContainer, which has to match BeginContainer.
        if (context->finished) break;
        for (size_t i = 1; i < stroke.size() && !context->finished; ++i) {
            pen->SetWidth(stroke[i].width);
            g->DrawLine(pen.get(), stroke[i - 1].x, stroke[i - 1].y, stroke[i].x, stroke[i].y);
            CopyCachedArea(context, bound_);
            NotifyRedraw(context);
        }
    }
    g->EndContainer(container);
}

// Widths scale with the points to keep the line's look: factor 2 turns a point at 10, 20 with
// width 3 into 20, 40 with width 6.
void CGraphicBrushPen::Zoom(float factor) {
    if (!IsZoomFactor(factor)) return;
    CGraphicPen::Zoom(factor);
    for (BrushStroke& stroke : strokes_)
        for (BrushPoint& p : stroke) {
            p.x = ClampCoordinate(p.x * factor);
            p.y = ClampCoordinate(p.y * factor);
            p.width = ClampCoordinate(p.width * factor);
        }
}

int32_t CGraphicBrushPen::WriteSvg(SvgIoContext* context) {
    XmlNode g = AddElement(context, L"g");
    if (!g) return 0;
    {
        // The scope makes g the current element while the base class writes, and ends before the
        // strokes are added to g directly.
        ElementScope scope(context, g);
        CGraphicPen::WriteSvg(context);
    }
    for (const BrushStroke& stroke : strokes_) {
        std::list<PointF> points;
        std::list<float> widths;
        for (const BrushPoint& p : stroke) {
            points.push_back({p.x, p.y});
            widths.push_back(p.width);
        }
        std::wstring pointsText, widthsText;
        PointFs2Svg(points, pointsText);
        Floatlist2Svg(widths, widthsText);
        XmlNode line = context->stream->AddChild(g, L"polyline", nullptr);
        if (!line) continue;
        context->stream->SetAttribute(line, L"points", pointsText.c_str(), true);
        context->stream->SetAttribute(line, L"points-width", widthsText.c_str(), true);
    }
    return 1;
}

int32_t CGraphicBrushPen::ReadSvg(SvgIoContext* context) {
    if (!context || !context->stream || !context->element) return 0;
    CGraphicPen::ReadSvg(context);
    IXmlStream* xml = context->stream;
    for (XmlNode child = xml->GetFirstChild(context->element); child; child = xml->GetNextSibling(child)) {
        std::wstring pointsText, widthsText;
        if (!xml->GetAttributeBstr(child, L"points", pointsText)) continue;
        std::list<PointF> points;
        std::list<float> widths;
        Svg2PointFs(pointsText.c_str(), points);
        if (xml->GetAttributeBstr(child, L"points-width", widthsText)) FloatSvg2list(widthsText.c_str(), widths);
        BrushStroke stroke;
        auto w = widths.begin();
        // Pairs points with widths and stops at the shorter list: five points with three widths
        // give three. Without widths the stroke is empty, and the drawing loops pass over it.
        for (auto p = points.begin(); p != points.end() && w != widths.end(); ++p, ++w)
            stroke.push_back({ClampCoordinate(p->X), ClampCoordinate(p->Y), ClampCoordinate(*w)});
        strokes_.push_back(std::move(stroke));
    }
    return 1;
}

// Appends to out without clearing it. A non-zero move then empties this pen, and the bound shrinks
// to nothing with it; a null out simply discards the strokes.
int32_t CGraphicBrushPen::GetBrushStrokes(BrushStrokes* out, int32_t move) {
    if (out) out->insert(out->end(), strokes_.begin(), strokes_.end());
    if (move) {
        strokes_.clear();
        RecalcBound();
    }
    return 0;
}

int32_t CGraphicBrushPen::EraseRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return EraseStrokes(*this, strokes_, RECT{left, top, right, bottom}) ? 1 : 0;
}
