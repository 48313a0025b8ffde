// GraphicsPath: points with type bytes, built as GDI+ builds them (figures connect unless a
// new figure was started), and its conversions to and from QPainterPath.
#include <QPainterPathStroker>
#include <cmath>

#include "GfxInternal.h"

namespace osui::gfx {

namespace {
// Exact comparison without tolerance: points that differ by a rounding error count as different
// and get a joining line.
bool Same(const PointF& a, const PointF& b) {
    return a.X == b.X && a.Y == b.Y;
}
PointF P(const QPointF& q) {
    return PointF{float(q.x()), float(q.y())};
}
}  // namespace

// Copies Qt's elements into the point and type arrays. With connect, the first subpath continues
// the open figure of out, while later subpaths still start their own; with closed, each subpath
// gets the close flag on its last point.
void PathAccess::Append(GraphicsPath& out, const QPainterPath& q, bool connect, bool closed) {
    int figureStart = -1;
    auto closeFigure = [&]() {
        if (!closed || figureStart < 0 || out.types_.empty()) return;
        // Qt closes with a line back to the start; the close flag stands for that line here.
        if (int(out.points_.size()) - 1 > figureStart &&
            Same(out.points_.back(), out.points_[size_t(figureStart)]) &&
            (out.types_.back() & PathPointTypePathTypeMask) == PathPointTypeLine) {
            out.points_.pop_back();
            out.types_.pop_back();
        }
        out.types_.back() |= PathPointTypeCloseSubpath;
        out.newFigure_ = true;
    };
    for (int i = 0; i < q.elementCount(); ++i) {
        const QPainterPath::Element e = q.elementAt(i);
        if (e.isMoveTo()) {
            closeFigure();
            figureStart = int(out.points_.size());
            if (connect && i == 0 && !out.newFigure_ && !out.points_.empty()) {
                // When the arc or curve begins exactly where the figure ends, the existing point
                // is shared instead of stored twice.
                if (!Same(out.points_.back(), P(e))) out.AddPoint(P(e), PathPointTypeLine);
                figureStart = int(out.points_.size()) - 1;
            } else {
                out.AddPoint(P(e), PathPointTypeStart);
            }
            // The figure is open from here on, including after closeFigure has just set the flag
            // for the previous subpath.
            out.newFigure_ = false;
        } else if (e.isLineTo()) {
            out.AddPoint(P(e), PathPointTypeLine);
        } else if (e.isCurveTo() && i + 2 < q.elementCount()) {
            // Qt stores a cubic as one curve element followed by two data elements, so three are
            // taken together and the index skips the two extra ones.
            out.AddPoint(P(e), PathPointTypeBezier);
            out.AddPoint(P(q.elementAt(i + 1)), PathPointTypeBezier);
            out.AddPoint(P(q.elementAt(i + 2)), PathPointTypeBezier);
            i += 2;
        }
    }
    closeFigure();
}

void AppendQPath(GraphicsPath& out, const QPainterPath& path) {
    PathAccess::Append(out, path, false, false);
}

// Rebuilds a Qt path from the arrays. The first point is a move whatever its type says, because
// there is nothing before it to draw from.
QPainterPath ToQPath(const GraphicsPath& path) {
    QPainterPath q;
    q.setFillRule(path.GetFillMode() == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    const auto& pts = path.Points();
    const auto& types = path.Types();
    for (size_t i = 0; i < pts.size(); ++i) {
        BYTE t = types[i] & PathPointTypePathTypeMask;
        QPointF p(pts[i].X, pts[i].Y);
        if (t == PathPointTypeStart || i == 0) {
            q.moveTo(p);
        } else if (t == PathPointTypeBezier && i + 2 < pts.size()) {
            q.cubicTo(p, QPointF(pts[i + 1].X, pts[i + 1].Y), QPointF(pts[i + 2].X, pts[i + 2].Y));
            i += 2;
        } else {
            q.lineTo(p);
        }
        // After a Bézier, i already stands on the end point, which is where the close flag of that
        // segment is kept. Testing the flag before the skip would read a control point instead.
        if (types[i] & PathPointTypeCloseSubpath) q.closeSubpath();
    }
    return q;
}

// Turns a clockwise angle into Qt's counter-clockwise ellipse parameter. In a 200 x 100 box, 45
// degrees gives atan2(2, 1), about 63.4, so the result is about -63.4. A box without area has no
// such parameter and only the sign is changed.
double QtArcAngle(const QRectF& box, double deg) {
    double rad = deg * M_PI / 180.0;
    double rx = box.width() / 2, ry = box.height() / 2;
    if (rx <= 0 || ry <= 0) return -deg;
    // Parameter of the point where the radial at `deg` (clockwise, y down) meets the ellipse.
    double t = std::atan2(rx * std::sin(rad), ry * std::cos(rad)) * 180.0 / M_PI;
    // Keep the turn count of the angle as given, so sweeps keep their direction.
    double turns = std::floor((deg + 180.0) / 360.0);
    return -(t + turns * 360.0);
}

// Gives the signed sweep between the two converted angles; a full turn or more is cut to exactly
// one. For start 0 and sweep 180, the turn count in QtArcAngle makes the end -540, and adding 360
// once brings the difference to the wanted -180.
double QtArcSweep(const QRectF& box, double start, double sweep) {
    if (std::fabs(sweep) >= 360.0) return sweep > 0 ? -360.0 : 360.0;
    double a0 = QtArcAngle(box, start);
    double a1 = QtArcAngle(box, start + sweep);
    double d = a1 - a0;
    // Same direction as the requested sweep (negative in Qt for clockwise), less than a full turn.
    if (sweep > 0) {
        while (d > 0) d -= 360.0;
        while (d <= -360.0) d += 360.0;
    } else if (sweep < 0) {
        while (d < 0) d += 360.0;
        while (d >= 360.0) d -= 360.0;
    } else {
        d = 0;
    }
    return d;
}

GraphicsPath::GraphicsPath(const PointF* points, const BYTE* types, int count, FillMode mode)
    : fillMode_(mode) {
    lastStatus_ = AppendRaw(points, types, count);
}

void GraphicsPath::AddPoint(const PointF& p, BYTE type) {
    points_.push_back(p);
    types_.push_back(type);
}

// Every open segment enters here. It starts a figure if one is due, otherwise it joins with a line
// unless the pen position already matches: lines (0,0)-(10,0) and (10,0)-(10,10) give three
// points, not four.
void GraphicsPath::BeginSegment(const PointF& first) {
    if (newFigure_ || points_.empty()) {
        AddPoint(first, PathPointTypeStart);
        newFigure_ = false;
    } else if (!Same(points_.back(), first)) {
        AddPoint(first, PathPointTypeLine);
    }
}

// All points are checked before the first one is added, so rejected input leaves the path as it
// was. A count of 0 is accepted even with null arrays.
Status GraphicsPath::AppendRaw(const PointF* points, const BYTE* types, int count) {
    if (count < 0 || (count > 0 && (!points || !types))) return InvalidParameter;
    for (int i = 0; i < count; ++i) {
        BYTE t = types[i] & PathPointTypePathTypeMask;
        if (t != PathPointTypeStart && t != PathPointTypeLine && t != PathPointTypeBezier)
            return InvalidParameter;
        if (!std::isfinite(points[i].X) || !std::isfinite(points[i].Y)) return InvalidParameter;
    }
    for (int i = 0; i < count; ++i) AddPoint(points[i], types[i]);
    // Later segments continue this figure only if the last point given did not close it.
    newFigure_ = count == 0 || (types[count - 1] & PathPointTypeCloseSubpath);
    return Ok;
}

// The fill mode also returns to alternate, so callers that want another mode must set it after
// this call, as Flatten and Widen do.
Status GraphicsPath::Reset() {
    points_.clear();
    types_.clear();
    newFigure_ = true;
    fillMode_ = FillModeAlternate;
    return Ok;
}

Status GraphicsPath::StartFigure() {
    newFigure_ = true;
    return Ok;
}

// Closing only flags the last point; no point is added for the closing line.
Status GraphicsPath::CloseFigure() {
    if (!types_.empty()) types_.back() |= PathPointTypeCloseSubpath;
    newFigure_ = true;
    return Ok;
}

Status GraphicsPath::CloseAllFigures() {
    for (size_t i = 1; i <= types_.size(); ++i) {
        // A figure ends just before the next start point or at the end of the array. For start,
        // line, line, start, line, the flags go on indexes 2 and 4. The size test comes first so
        // that types_ is not read past its end.
        if (i == types_.size() || (types_[i] & PathPointTypePathTypeMask) == PathPointTypeStart)
            types_[i - 1] |= PathPointTypeCloseSubpath;
    }
    newFigure_ = true;
    return Ok;
}

Status GraphicsPath::SetFillMode(FillMode mode) {
    if (mode != FillModeAlternate && mode != FillModeWinding) return lastStatus_ = InvalidParameter;
    fillMode_ = mode;
    return Ok;
}

Status GraphicsPath::AddLine(float x1, float y1, float x2, float y2) {
    BeginSegment({x1, y1});
    AddPoint({x2, y2}, PathPointTypeLine);
    return Ok;
}

Status GraphicsPath::AddLines(const PointF* pts, int count) {
    if (!pts || count < 1) return lastStatus_ = InvalidParameter;
    BeginSegment(pts[0]);
    for (int i = 1; i < count; ++i) AddPoint(pts[i], PathPointTypeLine);
    return Ok;
}

Status GraphicsPath::AddBezier(const PointF& p1, const PointF& c1, const PointF& c2, const PointF& p2) {
    BeginSegment(p1);
    AddPoint(c1, PathPointTypeBezier);
    AddPoint(c2, PathPointTypeBezier);
    AddPoint(p2, PathPointTypeBezier);
    return Ok;
}

Status GraphicsPath::AddBeziers(const PointF* pts, int count) {
    // One start point plus three points per curve: 4, 7, 10 and so on.
    if (!pts || count < 4 || (count - 1) % 3 != 0) return lastStatus_ = InvalidParameter;
    BeginSegment(pts[0]);
    for (int i = 1; i < count; ++i) AddPoint(pts[i], PathPointTypeBezier);
    return Ok;
}

Status GraphicsPath::AddArc(const RectF& r, float start, float sweep) {
    if (r.Width <= 0 || r.Height <= 0) return lastStatus_ = InvalidParameter;
    QRectF box = ToQRect(r);
    QPainterPath q;
    double a0 = QtArcAngle(box, start);
    // Without this move, arcTo would draw a line from the new path's origin to the start of the
    // arc.
    q.arcMoveTo(box, a0);
    q.arcTo(box, a0, QtArcSweep(box, start, sweep));
    PathAccess::Append(*this, q, true, false);
    return Ok;
}

Status GraphicsPath::AddArc(float x, float y, float w, float h, float start, float sweep) {
    return AddArc(RectF{x, y, w, h}, start, sweep);
}

Status GraphicsPath::AddEllipse(const RectF& r) {
    QPainterPath q;
    q.addEllipse(ToQRect(r));
    // Setting this before appending keeps the ellipse apart from a figure that is still open.
    newFigure_ = true;
    PathAccess::Append(*this, q, false, true);
    return Ok;
}

Status GraphicsPath::AddRectangle(const RectF& r) {
    newFigure_ = true;
    AddPoint({r.X, r.Y}, PathPointTypeStart);
    AddPoint({r.X + r.Width, r.Y}, PathPointTypeLine);
    AddPoint({r.X + r.Width, r.Y + r.Height}, PathPointTypeLine);
    // Four points are enough, since the close flag stands for the fourth side. Width and height
    // are not checked, so zero and negative sizes are stored as they come.
    AddPoint({r.X, r.Y + r.Height}, PathPointTypeLine | PathPointTypeCloseSubpath);
    newFigure_ = true;
    return Ok;
}

Status GraphicsPath::AddRectangles(const RectF* rects, int count) {
    if (!rects || count < 1) return lastStatus_ = InvalidParameter;
    for (int i = 0; i < count; ++i) AddRectangle(rects[i]);
    return Ok;
}

Status GraphicsPath::AddPolygon(const PointF* pts, int count) {
    if (!pts || count < 3) return lastStatus_ = InvalidParameter;
    newFigure_ = true;
    AddPoint(pts[0], PathPointTypeStart);
    for (int i = 1; i < count; ++i) AddPoint(pts[i], PathPointTypeLine);
    types_.back() |= PathPointTypeCloseSubpath;
    newFigure_ = true;
    return Ok;
}

Status GraphicsPath::AddPie(const RectF& r, float start, float sweep) {
    if (r.Width <= 0 || r.Height <= 0) return lastStatus_ = InvalidParameter;
    QRectF box = ToQRect(r);
    QPainterPath q;
    q.moveTo(box.center());
    q.arcTo(box, QtArcAngle(box, start), QtArcSweep(box, start, sweep));
    // Qt adds a line back to the centre here; Append removes that repeated point and sets the
    // close flag on the arc's end instead.
    q.closeSubpath();
    newFigure_ = true;
    PathAccess::Append(*this, q, false, true);
    return Ok;
}

namespace {
// Cardinal spline through the points as cubic Bézier segments.
QPainterPath Cardinal(const PointF* pts, int count, float tension, bool closed) {
    QPainterPath q;
    auto at = [&](int i) {
        // The second modulo handles the index -1, for which C++ gives a negative remainder: with 4
        // points, -1 becomes 3, the last point.
        if (closed) return QPointF(pts[(i % count + count) % count].X, pts[(i % count + count) % count].Y);
        // On an open curve the end points stand in for their missing neighbours.
        i = std::clamp(i, 0, count - 1);
        return QPointF(pts[i].X, pts[i].Y);
    };
    q.moveTo(at(0));
    int segments = closed ? count : count - 1;
    double k = tension / 3.0;
    for (int i = 0; i < segments; ++i) {
        QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Each control point lies along the line between the neighbours on either side. For (0,0),
        // (30,0), (60,0) and tension 0.5, k is 1/6, so the first segment has controls at x = 5 and
        // x = 20. Tension 0 puts the controls on the end points and gives straight segments.
        q.cubicTo(p1 + (p2 - p0) * k, p2 - (p3 - p1) * k, p2);
    }
    if (closed) q.closeSubpath();
    return q;
}
}  // namespace

Status GraphicsPath::AddCurve(const PointF* pts, int count, float tension) {
    if (!pts || count < 2) return lastStatus_ = InvalidParameter;
    // Connected like an arc: an open figure is joined to the first point of the curve.
    PathAccess::Append(*this, Cardinal(pts, count, tension, false), true, false);
    return Ok;
}

Status GraphicsPath::AddClosedCurve(const PointF* pts, int count, float tension) {
    if (!pts || count < 3) return lastStatus_ = InvalidParameter;
    newFigure_ = true;
    PathAccess::Append(*this, Cardinal(pts, count, tension, true), false, true);
    return Ok;
}

Status GraphicsPath::AddPath(const GraphicsPath* other, bool connect) {
    if (!other) return lastStatus_ = InvalidParameter;
    if (other->points_.empty()) return Ok;
    size_t first = points_.size();
    bool join = connect && !newFigure_ && !points_.empty();
    for (size_t i = 0; i < other->points_.size(); ++i) AddPoint(other->points_[i], other->types_[i]);
    // Retyping the first copied point from start to line is what joins the figures; its flag bits
    // are kept. Unlike BeginSegment, this keeps the point even when it equals the previous one.
    if (join) types_[first] = (types_[first] & ~PathPointTypePathTypeMask) | PathPointTypeLine;
    newFigure_ = (types_.back() & PathPointTypeCloseSubpath) != 0;
    return Ok;
}

Status GraphicsPath::GetPathPoints(PointF* out, int count) const {
    // count is the room in out, and nothing is written when it is too small. The required size is
    // the number of stored points, control points included.
    if (!out || count < int(points_.size())) return lastStatus_ = InsufficientBuffer;
    std::copy(points_.begin(), points_.end(), out);
    return Ok;
}

Status GraphicsPath::GetPathTypes(BYTE* out, int count) const {
    if (!out || count < int(types_.size())) return lastStatus_ = InsufficientBuffer;
    std::copy(types_.begin(), types_.end(), out);
    return Ok;
}

Status GraphicsPath::GetLastPoint(PointF* p) const {
    if (!p || points_.empty()) return lastStatus_ = InvalidParameter;
    *p = points_.back();
    return Ok;
}

Status GraphicsPath::Transform(const Matrix* m) {
    // A null matrix means no change and is not an error.
    if (!m) return Ok;
    if (!points_.empty()) m->TransformPoints(points_.data(), int(points_.size()));
    return Ok;
}

Status GraphicsPath::Flatten(const Matrix* m, float) {
    QTransform t = m ? ToQTransform(*m) : QTransform();
    QPainterPath q = ToQPath(*this);
    std::vector<BYTE> closedFlags;
    FillMode mode = fillMode_;
    // The path is emptied only after q has been taken from it, and the fill mode is put back
    // because Reset changes it.
    Reset();
    fillMode_ = mode;
    for (const QPolygonF& poly : q.toSubpathPolygons(t)) {
        if (poly.isEmpty()) continue;
        newFigure_ = true;
        // Closure is judged from the geometry: a polygon that ends where it began loses the
        // repeated point and gets the flag. An open figure whose ends meet therefore comes out
        // closed.
        bool closed = poly.size() > 2 && poly.first() == poly.last();
        int n = closed ? int(poly.size()) - 1 : int(poly.size());
        AddPoint(P(poly[0]), PathPointTypeStart);
        for (int i = 1; i < n; ++i) AddPoint(P(poly[i]), PathPointTypeLine);
        if (closed) types_.back() |= PathPointTypeCloseSubpath;
    }
    newFigure_ = true;
    return Ok;
}

Status GraphicsPath::Widen(const Pen* pen, const Matrix* m, float) {
    if (!pen) return lastStatus_ = InvalidParameter;
    QPainterPath q = ToQPath(*this);
    // The matrix moves the outline before it is stroked, so it does not scale the pen width.
    if (m) q = ToQTransform(*m).map(q);
    const std::optional<Polygons> polygons = RoundJoinedArea(q, pen->Data(), 1.0);
    // StrokeArea is the fallback for when RoundJoinedArea returns no value.
    QPainterPath area = polygons ? ToQPath(*polygons) : StrokeArea(q, pen->Data());
    Reset();
    // Must follow Reset, which would set alternate filling; under winding, overlaps wound the same
    // way stay filled.
    fillMode_ = FillModeWinding;
    PathAccess::Append(*this, area, false, true);
    return Ok;
}

// Takes the figures from last to first and each figure's points backwards, building new arrays
// before replacing the old ones.
Status GraphicsPath::Reverse() {
    std::vector<PointF> pts;
    std::vector<BYTE> types;
    size_t end = points_.size();
    while (end > 0) {
        size_t start = end - 1;
        while (start > 0 && (types_[start] & PathPointTypePathTypeMask) != PathPointTypeStart) --start;
        bool closed = types_[end - 1] & PathPointTypeCloseSubpath;
        for (size_t i = end; i-- > start;) {
            pts.push_back(points_[i]);
            // A type describes the segment that ends at its point, so in reverse a point takes the
            // type of its old successor. Start A, line B, Bézier C, D, E becomes start E, Bézier
            // D, C, B, line A.
            types.push_back(i == end - 1 ? BYTE(PathPointTypeStart)
                                         : BYTE(types_[i + 1] & PathPointTypePathTypeMask));
        }
        // The masking above dropped the close flag from the old last point, so it is set again on
        // the new last one.
        if (closed) types.back() |= PathPointTypeCloseSubpath;
        end = start;
    }
    points_ = std::move(pts);
    types_ = std::move(types);
    return Ok;
}

Status GraphicsPath::GetBounds(RectF* bounds, const Matrix* m, const Pen* pen) const {
    if (!bounds) return lastStatus_ = InvalidParameter;
    QPainterPath q = ToQPath(*this);
    if (m) q = ToQTransform(*m).map(q);
    QRectF b = q.boundingRect();
    if (pen) {
        double h = pen->GetWidth() / 2.0;
        // Half the pen width is added on every side after the matrix was applied, so the width is
        // not scaled: a width of 4 adds 2 each way.
        b.adjust(-h, -h, h, h);
    }
    *bounds = FromQRect(b);
    return Ok;
}

// The path's own fill mode decides, carried over by ToQPath; the Graphics argument has no effect.
bool GraphicsPath::IsVisible(float x, float y, const Graphics*) const {
    return ToQPath(*this).contains(QPointF(x, y));
}

bool GraphicsPath::IsOutlineVisible(float x, float y, const Pen* pen, const Graphics*) const {
    if (!pen) return false;
    QPainterPath area = StrokeArea(ToQPath(*this), pen->Data());
    // With winding, places where the stroke overlaps itself in the same direction still count as
    // hit; odd-even filling could turn them into holes.
    area.setFillRule(Qt::WindingFill);
    return area.contains(QPointF(x, y));
}

}  // namespace osui::gfx
