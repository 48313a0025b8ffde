/*
 * Widens each stroke into an area and fills that instead of drawing lines. Fill takes the lock,
 * compares strokes and pen with the kept copies, rebuilds on a difference, then paints.
 */
#include "PenOutline.h"

#include <algorithm>

#include "PenDraw.h"

using namespace osui::gfx;

namespace pagemodel {

namespace {

bool SamePoints(const PointFList& a, const PointFList& b) {
    // Comparing both ranges by their ends makes lists of different length unequal; coordinates
    // must match exactly.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const PointF& p, const PointF& q) { return p.X == q.X && p.Y == q.Y; });
}

}  // namespace

bool PenOutline::Matches(const PointFStrokes& strokes, const OutlinePen& pen) const {
    return pen == pen_ && std::equal(strokes.begin(), strokes.end(), source_.begin(), source_.end(), SamePoints);
}

void PenOutline::Build(const PointFStrokes& strokes, const OutlinePen& pen) {
    source_ = strokes;
    pen_ = pen;
    // One path per stroke, even for those too short to widen; these stay empty and Fill skips
    // them.
    areas_.assign(strokes.size(), GraphicsPath());
    const auto widening = MakeStylePen(pen.argb, pen.width, pen.startCap, pen.endCap, pen.dashStyle);
    for (size_t s = 0; s < strokes.size(); ++s) {
        if (strokes[s].size() < 2) continue;
        areas_[s].AddLines(strokes[s].data(), int(strokes[s].size()));
        areas_[s].Widen(widening.get());
    }
}

void PenOutline::Fill(Graphics* g, const PointFStrokes& strokes, const OutlinePen& pen) {
    std::lock_guard hold(lock_);
    if (!Matches(strokes, pen)) Build(strokes, pen);
    SolidBrush brush(Color{pen.argb});
    for (const GraphicsPath& area : areas_)
        if (area.GetPointCount() > 0) g->FillPath(&brush, &area);
}

}  // namespace pagemodel
