// The stroke eraser: cuts the parts of strokes that lie inside an erase rectangle, splitting a stroke
// where the rectangle crosses it. Crossing points are kept one unit outside the rectangle.
#include <algorithm>
#include <cstdlib>

#include "pagemodel/Pens.h"

using osui::gfx::PointF;

namespace {

float X(const PointF& p) { return p.X; }
float Y(const PointF& p) { return p.Y; }
float X(const BrushPoint& p) { return p.x; }
float Y(const BrushPoint& p) { return p.y; }
PointF AtCrossing(PointF c, const PointF&) { return c; }
// A brush point made at a crossing takes the width of the segment's first point; widths are not
// interpolated.
BrushPoint AtCrossing(PointF c, const BrushPoint& from) { return {c.X, c.Y, from.width}; }

LONG Trunc(float v) { return PixelOf(v); }

struct Crossings {
    int n = 0;
    PointF c[2];
};

// Quick and crossing tests both look at the integer box of the segment, widened when it is flat.
RECT SegmentBox(float x1, float y1, float x2, float y2) {
    RECT b{std::min(Trunc(x1), Trunc(x2)), std::min(Trunc(y1), Trunc(y2)), std::max(Trunc(x1), Trunc(x2)),
           std::max(Trunc(y1), Trunc(y2))};
    // Overlap needs a real extent on both axes, so a vertical segment at x = 5 is given the box 5
    // to 9.
    if (b.right == b.left) b.right = b.left + 4;
    if (b.bottom == b.top) b.bottom = b.top + 4;
    return b;
}

bool Overlap(const RECT& a, const RECT& b) {
    // Strict comparison: rectangles that merely share an edge do not overlap.
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

bool InBox(const RECT& b, float x, float y) {
    return x >= float(b.left) && x <= float(b.right) && y >= float(b.top) && y <= float(b.bottom);
}

// Tests the left, right, top and bottom edges in turn and keeps at most two hits, each moved one
// unit outward along the line. Segment (0,0)-(100,50) against {20,0,60,40} meets x = 20 at y = 10
// and x = 60 at y = 30, giving (19, 9.5) and (61, 30.5).
Crossings SegmentRectCrossings(float x1, float y1, float x2, float y2, const RECT& e) {
    Crossings out;
    const RECT b = SegmentBox(x1, y1, x2, y2);
    auto add = [&](PointF p) {
        if (out.n < 2) out.c[out.n++] = p;
    };
    // A vertical segment has no slope over x and can only cross the top and bottom edges, handled
    // below.
    if (x1 != x2) {
        const float slope = (y2 - y1) / (x2 - x1);
        auto lineY = [&](float x) { return y1 + slope * (x - x1); };
        float x = float(e.left), y = lineY(x);
        if (InBox(b, x, y) && x <= float(e.right) && y >= float(e.top) && y <= float(e.bottom))
            add({x - 1, lineY(x - 1)});
        x = float(e.right), y = lineY(x);
        if (out.n < 2 && InBox(b, x, y) && x >= float(e.left) && y >= float(e.top) && y <= float(e.bottom))
            add({x + 1, lineY(x + 1)});
    }
    if (y1 != y2 && out.n < 2) {
        const float slope = (x2 - x1) / (y2 - y1);
        auto lineX = [&](float y) { return x1 + slope * (y - y1); };
        float y = float(e.top), x = lineX(y);
        if (InBox(b, x, y) && x >= float(e.left) && x <= float(e.right) && y <= float(e.bottom))
            add({lineX(y - 1), y - 1});
        y = float(e.bottom), x = lineX(y);
        if (out.n < 2 && InBox(b, x, y) && x >= float(e.left) && x <= float(e.right) && y >= float(e.top))
            add({lineX(y + 1), y + 1});
    }
    // The edges are tested in a fixed order whatever the segment's direction. Scan relies on c[0]
    // being the crossing nearer the segment's first point, so a segment drawn right to left needs
    // the swap.
    if (out.n == 2) {
        const bool swap = x1 != x2 ? (x1 < x2 ? out.c[0].X > out.c[1].X : out.c[0].X < out.c[1].X)
                                   : (y1 <= y2 ? out.c[0].Y > out.c[1].Y : out.c[0].Y < out.c[1].Y);
        if (swap) std::swap(out.c[0], out.c[1]);
    }
    return out;
}

template <class Pt>
bool Near(const PointF& c, const Pt& p, float d) {
    return std::abs(c.X - X(p)) <= d && std::abs(c.Y - Y(p)) <= d;
}

// Edits the caller's strokes in place. Run repeats Scan, which handles one stroke and returns the
// index of the stroke to scan next and the point to start from; Remove and Split supply that pair
// when they change the list.
template <class Pt>
class Eraser {
public:
    using Stroke = std::vector<Pt>;
    Eraser(std::vector<Stroke>& strokes, const RECT& e, bool brush) : strokes_(strokes), e_(e), brush_(brush) {}

    bool Run() {
        size_t s = 0, start = 0;
        // The size is read afresh each turn because a scan can remove a stroke or insert one.
        while (s < strokes_.size()) {
            const auto [next, nextStart] = Scan(s, start);
            s = next;
            start = nextStart;
        }
        return changed_;
    }

private:
    bool Inside(const Pt& p) const {
        // Raw coordinates with all edges included, whereas PointHit truncates and leaves out right
        // and bottom: with right = 10, x = 10 is Inside but no PointHit.
        return float(e_.left) <= X(p) && X(p) <= float(e_.right) && float(e_.top) <= Y(p) &&
               Y(p) <= float(e_.bottom);
    }
    bool PointHit(const Pt& p) const {
        const LONG x = Trunc(X(p)), y = Trunc(Y(p));
        return e_.left <= x && x < e_.right && e_.top <= y && y < e_.bottom;
    }
    std::pair<size_t, size_t> Remove(size_t s) {
        strokes_.erase(strokes_.begin() + s);
        changed_ = true;
        // The following stroke has moved into slot s, so the same index comes next.
        return {s, 0};
    }
    // Puts `tail` after stroke s (which keeps `head`, or goes when it is empty) and scans it next.
    std::pair<size_t, size_t> Split(size_t s, Stroke head, Stroke tail, size_t tailStart) {
        changed_ = true;
        // Nothing is left before the cut, so the tail takes over the slot and no empty stroke is
        // stored.
        if (head.empty()) {
            strokes_[s] = std::move(tail);
            return {s, tailStart};
        }
        strokes_[s] = std::move(head);
        strokes_.insert(strokes_.begin() + s + 1, std::move(tail));
        return {s + 1, tailStart};
    }

    // Walks the segments p1-p2 from point i. Segments clear of the rectangle are passed over,
    // points inside are erased, and a crossing either trims an end of the stroke or splits it, in
    // which case the scan stops and resumes on the tail.
    std::pair<size_t, size_t> Scan(size_t s, size_t i) {
        if (strokes_[s].empty()) return Remove(s);
        if (strokes_[s].size() == 1) return PointHit(strokes_[s][0]) ? Remove(s) : std::pair{s + 1, size_t(0)};
        bool removed = false;
        while (i + 1 < strokes_[s].size()) {
            // Fetched anew each turn and not used after Split, whose insert can move the strokes
            // in memory.
            Stroke& st = strokes_[s];
            const Pt p1 = st[i], p2 = st[i + 1];
            const RECT quick = SegmentBox(X(p1), Y(p1), X(p2), Y(p2));
            // A cheap rejection with 10 units of slack, ahead of the crossing arithmetic.
            if (!Overlap({quick.left - 10, quick.top - 10, quick.right + 10, quick.bottom + 10}, e_)) {
                ++i;
                continue;
            }
            const Crossings cr = SegmentRectCrossings(X(p1), Y(p1), X(p2), Y(p2), e_);
            const bool leading = i == 0 && !removed;
            if (Inside(p1)) {
                if (cr.n == 0) {
                    changed_ = true;
                    if (!leading || Inside(p2)) {
                        // i stays where it is, because the next point slides into the erased one's
                        // place.
                        st.erase(st.begin() + i);
                        removed = true;
                    } else {
                        ++i;
                    }
                    continue;
                }
                if (leading) {
                    changed_ = true;
                    removed = true;
                    if (brush_) {
                        st.erase(st.begin());
                    } else {
                        // The stroke starts inside and leaves, so its start moves to the exit:
                        // (50,20),(100,20) with {20,0,60,40} becomes (61,20),(100,20). A brush
                        // stroke just loses its first point.
                        st[0] = AtCrossing(cr.c[0], p1);
                        i = 1;
                    }
                    continue;
                }
                Stroke head(st.begin(), st.begin() + i), tail;
                // A crossing within 3 units of p2 on both axes is not added, which avoids a tiny
                // first segment.
                const bool front = !Near(cr.c[0], p2, 3);
                if (front) tail.push_back(AtCrossing(cr.c[0], p1));
                tail.insert(tail.end(), st.begin() + i + 1, st.end());
                // When the tail begins with a crossing, scanning resumes at index 1, past the
                // piece from the crossing to p2 that was just dealt with.
                return Split(s, std::move(head), std::move(tail), front ? 1 : 0);
            }
            if (cr.n == 0) {
                ++i;
                continue;
            }
            // The stroke ends inside the rectangle, so its end is pulled back and no tail is
            // needed: (0,20),(40,20) with {20,0,60,40} becomes (0,20),(19,20).
            if (cr.n == 1 && i + 2 == st.size()) {
                st.pop_back();
                if (!brush_ && !Near(cr.c[0], p1, 1)) st.push_back(AtCrossing(cr.c[0], p1));
                changed_ = true;
                break;
            }
            // The line enters the rectangle here. Passing right through, (0,20),(100,20) with
            // {20,0,60,40} becomes (0,20),(19,20) and (61,20),(100,20). With a single crossing the
            // tail starts at p2, and its own scan goes on erasing.
            Stroke head(st.begin(), st.begin() + i + 1), tail;
            if (!Near(cr.c[0], p1, 3)) head.push_back(AtCrossing(cr.c[0], p1));
            bool front = false;
            if (cr.n == 2 && !brush_ && !Near(cr.c[1], p2, 1)) {
                tail.push_back(AtCrossing(cr.c[1], p1));
                front = true;
            }
            tail.insert(tail.end(), st.begin() + i + 1, st.end());
            return Split(s, std::move(head), std::move(tail), front ? 1 : 0);
        }
        // What is left of a stroke whose points were inside is its last point, inside too: it goes with them.
        if (removed && strokes_[s].size() == 1 && Inside(strokes_[s][0])) return Remove(s);
        if (brush_ && !strokes_[s].empty() && PointHit(strokes_[s].back())) {
            strokes_[s].pop_back();
            changed_ = true;
            // Taking the last point can empty the stroke, which must then leave the list.
            if (strokes_[s].empty()) return Remove(s);
        }
        return {s + 1, 0};
    }

    std::vector<Stroke>& strokes_;
    RECT e_;
    bool brush_;
    bool changed_ = false;
};

// The erase rectangle in the pen's own frame: the page rectangle's centre mapped in, its size undone
// by the pen's scale (not rotated).
RECT LocalEraseRect(const CGraphicObject& pen, const RECT& page) {
    const POINT c = pen.ScreenToLocal((page.left + page.right) / 2, (page.top + page.bottom) / 2);
    float sx = 1, sy = 1;
    const_cast<CGraphicObject&>(pen).GetScale(&sx, &sy);
    // A 40 by 20 page rectangle at scale 2 becomes 20 by 10, so it reaches 10 and 5 units from the
    // mapped centre.
    const float w = float(page.right - page.left) / sx, h = float(page.bottom - page.top) / sy;
    const LONG hw = PixelOf(w / 2), hh = PixelOf(h / 2);
    return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

}  // namespace

bool CGraphicPen::EraseStrokes(const CGraphicObject& pen, PointFStrokes& strokes, const RECT& page) {
    return Eraser<PointF>(strokes, LocalEraseRect(pen, page), false).Run();
}

bool CGraphicPen::EraseStrokes(const CGraphicObject& pen, BrushStrokes& strokes, const RECT& page) {
    // In brush mode the eraser drops end points where the plain mode would move them to the
    // crossing.
    return Eraser<BrushPoint>(strokes, LocalEraseRect(pen, page), true).Run();
}
