// Pens and brushes. Strokes are built as filled areas: the toolkit strokes the line and its dashes,
// and the caps it does not have (triangle, anchors, arrows, custom arrows) are added here.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <cmath>

#include "GfxInternal.h"

namespace osui::gfx {

// ---------------- stroking ----------------
namespace {

// Turns stored pen and brush settings into Qt objects that can be filled. The public classes keep
// their state in a BrushData or PenData; setters only check and store, and nothing is built until
// StrokeArea, MakeBrush or GradientColours reads that data. StrokeArea splits a path into figures,
// pulls back the open ends that carry arrow heads, strokes the result and then adds the caps at
// the ends as they were before. MakeBrush picks the Qt brush by the stored type, while
// GradientColours gives the same colour stops as a lookup table. Bad input is reported through the
// returned status or lastStatus_, and a setter that refuses its input leaves the data unchanged.
struct End {
    QPointF at;   // the end point
    QPointF dir;  // unit direction pointing out of the line
};

// A zero vector has no direction; it yields the x axis instead of a division by zero.
QPointF Unit(const QPointF& v) {
    double len = std::hypot(v.x(), v.y());
    return len > 0 ? v / len : QPointF(1, 0);
}

struct Figure {
    // For curves these include the control points, so the neighbour of an end point gives the
    // tangent there.
    std::vector<QPointF> pts;  // the element points of one subpath
    // Both ends are inclusive and index the whole path, so Shorten can move an element in place.
    int first = 0, last = 0;   // element range in the path
    bool closed = false;
};

std::vector<Figure> Figures(const QPainterPath& path) {
    std::vector<Figure> out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        // A new figure starts at each move; the test for an empty list keeps out.back() valid
        // whatever the first element is.
        if (e.isMoveTo() || out.empty()) {
            out.push_back({});
            out.back().first = i;
        }
        out.back().pts.push_back(QPointF(e.x, e.y));
        out.back().last = i;
    }
    // Closed figures get neither caps nor shortening. More than two points are required, so A-B-A
    // counts as closed, while two equal points remain an open zero-length line that StrokeArea
    // draws as a dot.
    for (Figure& f : out) f.closed = f.pts.size() > 2 && f.pts.front() == f.pts.back();
    return out;
}

// The end of a figure and its outward direction, skipping repeated points.
bool FigureEnd(const Figure& f, bool atStart, End& out) {
    // Returns false, leaving `out` alone, when no point differs from the end: a single point or a
    // zero-length line has no direction of its own.
    const auto& p = f.pts;
    if (p.size() < 2) return false;
    if (atStart) {
        for (size_t i = 1; i < p.size(); ++i) {
            if (p[i] != p[0]) {
                out = {p[0], Unit(p[0] - p[i])};
                return true;
            }
        }
    } else {
        // The decrement sits in the test, so the unsigned index starts at the last but one point
        // and stops after 0 without wrapping. Three points are tried as 1, then 0.
        for (size_t i = p.size() - 1; i-- > 0;) {
            if (p[i] != p.back()) {
                out = {p.back(), Unit(p.back() - p[i])};
                return true;
            }
        }
    }
    return false;
}

QPolygonF Local(const End& e, std::initializer_list<QPointF> pts) {
    // Local frame: x along the outward direction, y to its left.
    QPointF n(-e.dir.y(), e.dir.x());
    QPolygonF poly;
    for (const QPointF& p : pts) poly << e.at + e.dir * p.x() + n * p.y();
    return poly;
}

// How far an arrow-like cap reaches back along the line (the line is shortened by that much).
double CapInset(LineCap cap, const CustomLineCap* custom, double w) {
    // Must match the length AddCap gives the same head, otherwise the line would show beyond the
    // tip or leave a gap behind the head.
    if (cap == LineCapArrowAnchor) return 2.0 * w;
    if (cap == LineCapCustom && custom && custom->isArrow) return custom->arrowHeight * w;
    return 0;
}

void AddCap(QPainterPath& area, LineCap cap, const CustomLineCap* custom, const End& e, double w) {
    // Plain caps reach half a pen width from the centre line and so end flush with its sides; the
    // anchors use the full width w and stand out on both sides.
    const double h = w / 2;
    switch (cap) {
        case LineCapSquare:
            // Extends the line by half its width. With w = 4 the rectangle runs from the end point
            // to 2 units beyond it and spans 4 across.
            area.addPolygon(Local(e, {{0, -h}, {h, -h}, {h, h}, {0, h}}));
            break;
        case LineCapRound:
            // A full circle is added although only its outer half shows; the inner half lies over
            // the stroked line.
            area.addEllipse(e.at, h, h);
            break;
        case LineCapTriangle:
            area.addPolygon(Local(e, {{0, -h}, {h, 0}, {0, h}}));
            break;
        case LineCapSquareAnchor:
            // Centred on the end point with a side of 2 * w, so a pen 4 wide gets an 8 by 8 square
            // turned with the line.
            area.addPolygon(Local(e, {{-w, -w}, {w, -w}, {w, w}, {-w, w}}));
            break;
        case LineCapRoundAnchor:
            area.addEllipse(e.at, w, w);
            break;
        case LineCapDiamondAnchor:
            area.addPolygon(Local(e, {{-w, 0}, {0, -w}, {w, 0}, {0, w}}));
            break;
        case LineCapArrowAnchor: {
            // Tip on the end point, 2 pen widths long and 4/sqrt(3) wide: an equilateral arrow head.
            double half = 2.0 * w / std::sqrt(3.0);
            area.addPolygon(Local(e, {{0, 0}, {-2.0 * w, -half}, {-2.0 * w, half}}));
            break;
        }
        case LineCapCustom:
            // A custom cap that is not an arrow, or a custom style set with no cap object, draws
            // nothing; CapInset gives 0 for the same cases.
            if (custom && custom->isArrow) {
                double len = custom->arrowHeight * w, half = custom->arrowWidth * w / 2;
                double mid = custom->middleInset * w;
                // The third point is the middle of the back edge. With w = 3, height 4, width 2
                // and middle inset 1, the back corners lie 12 behind the tip and 3 to each side,
                // and the middle only 9 behind it, which notches the back.
                QPolygonF head = Local(e, {{0, 0}, {-len, -half}, {-len + mid, 0}, {-len, half}});
                if (custom->filled) {
                    area.addPolygon(head);
                } else {
                    QPainterPath outline;
                    outline.addPolygon(head);
                    // addPolygon leaves the outline open; without closing it the edge from the
                    // last corner back to the tip would not be stroked.
                    outline.closeSubpath();
                    QPainterPathStroker s;
                    s.setWidth(w);
                    // A hollow head is itself stroked with the pen's width, because the area is
                    // later filled as a whole and an outline must therefore be an area too.
                    area.addPath(s.createStroke(outline));
                }
            }
            break;
        default:
            break;  // flat, no anchor
    }
}

// Moves the end of the figure back by `by` along its last segment (for arrow heads).
void Shorten(QPainterPath& path, const Figure& f, bool atStart, double by) {
    // With fewer than two points the neighbour would belong to another figure or lie outside the
    // path.
    if (by <= 0 || f.pts.size() < 2) return;
    int idx = atStart ? f.first : f.last;
    int neighbour = atStart ? f.first + 1 : f.last - 1;
    // Positions are read from the path, not from f.pts, so shortening the second end of a
    // two-point line sees the first end where it was already moved.
    QPointF p(path.elementAt(idx).x, path.elementAt(idx).y);
    QPointF q(path.elementAt(neighbour).x, path.elementAt(neighbour).y);
    double len = std::hypot(p.x() - q.x(), p.y() - q.y());
    // A segment no longer than the inset is left as it is: moving the end past its neighbour would
    // reverse the line. This also keeps a zero length out of the division below.
    if (len <= by) return;
    // With p = (10, 0), q = (0, 0) and by = 4 the end moves to (6, 0). On a curve q is a control
    // point, so the end slides along the tangent.
    QPointF moved = p + (q - p) * (by / len);
    path.setElementPositionAt(idx, moved.x(), moved.y());
}

// Alternating dash and gap lengths in pen widths, the unit Qt's stroker expects. An empty result
// means a solid line.
QVector<qreal> DashPattern(const PenData& pen) {
    switch (pen.dash) {
        case DashStyleDash:
            return {3, 1};
        case DashStyleDot:
            return {1, 1};
        case DashStyleDashDot:
            return {3, 1, 1, 1};
        case DashStyleDashDotDot:
            return {3, 1, 1, 1, 1, 1};
        case DashStyleCustom: {
            QVector<qreal> v;
            // The floor keeps every length above zero, so that tiny entries cannot make the
            // stroker cut a line into a boundless number of dashes.
            for (float f : pen.pattern) v << std::max(f, 0.01f);
            // Qt needs pairs of dash and gap, so an odd pattern repeats its last entry: {3, 1, 2}
            // becomes {3, 1, 2, 2}. An empty pattern has an even size and never reaches back().
            if (v.size() % 2) v << v.back();
            return v;
        }
        default:
            return {};
    }
}

Qt::PenJoinStyle QtJoin(LineJoin j) {
    switch (j) {
        case LineJoinBevel:
            return Qt::BevelJoin;
        case LineJoinRound:
            return Qt::RoundJoin;
        case LineJoinMiterClipped:
            // This Qt join falls back to a bevel where the miter limit is exceeded.
            return Qt::SvgMiterJoin;
        default:
            return Qt::MiterJoin;
    }
}

}  // namespace

// The result is in the same coordinates as the input, with the pen width taken in those units.
// Only the geometry of the pen is used here, not its colour or brush.
QPainterPath StrokeArea(const QPainterPath& input, const PenData& pen) {
    // A width of zero, below zero or not a number is drawn as 1.
    const double w = std::max(pen.width, 0.0f) > 0 ? pen.width : 1.0;
    QPainterPath path = input;
    // The figures keep their own copy of the points. Shorten changes the path but adds and removes
    // no elements, so the stored ranges stay valid and the caps below still find the original
    // ends.
    std::vector<Figure> figures = Figures(path);
    for (const Figure& f : figures) {
        if (f.closed) continue;
        // Only nine tenths of the head's length is taken off, so line and head overlap and no seam
        // shows. An arrow anchor on a pen 4 wide is 8 long and the line is pulled back by 7.2.
        Shorten(path, f, true, CapInset(pen.startCap, pen.customStart.get(), w) * 0.9);
        Shorten(path, f, false, CapInset(pen.endCap, pen.customEnd.get(), w) * 0.9);
    }
    QPainterPathStroker stroker;
    stroker.setWidth(w);
    stroker.setJoinStyle(QtJoin(pen.join));
    stroker.setMiterLimit(pen.miterLimit);
    QVector<qreal> dashes = DashPattern(pen);
    if (!dashes.isEmpty()) {
        stroker.setDashPattern(dashes);
        stroker.setDashOffset(pen.dashOffset);
        stroker.setCapStyle(pen.dashCap == DashCapRound ? Qt::RoundCap : Qt::FlatCap);
    } else {
        // The line is stroked with flat ends because the start and end caps may differ, while the
        // stroker knows one style for both; AddCap supplies each separately.
        stroker.setCapStyle(Qt::FlatCap);
    }
    QPainterPath area = stroker.createStroke(path);
    // Caps overlap the line and each other; with the odd-even rule such overlaps would become
    // holes.
    area.setFillRule(Qt::WindingFill);
    for (const Figure& f : figures) {
        if (f.closed) continue;
        End e;
        // For figures without a direction both calls return false, and the dot case below takes
        // over.
        if (FigureEnd(f, true, e)) AddCap(area, pen.startCap, pen.customStart.get(), e, w);
        if (FigureEnd(f, false, e)) AddCap(area, pen.endCap, pen.customEnd.get(), e, w);
        if (f.pts.size() == 1 ||
            (f.pts.size() >= 2 &&
             std::all_of(f.pts.begin(), f.pts.end(), [&](const QPointF& p) { return p == f.pts[0]; }))) {
            // A zero-length line still shows its caps, as a dot.
            End dot{f.pts[0], QPointF(1, 0)};
            // The two caps face opposite ways, so two triangles form a diamond and two half-width
            // squares one full square. Flat caps add nothing, which leaves a zero-length line
            // invisible.
            AddCap(area, pen.startCap, pen.customStart.get(), dot, w);
            End back{f.pts[0], QPointF(-1, 0)};
            AddCap(area, pen.endCap, pen.customEnd.get(), back, w);
        }
    }
    return area;
}

// ---------------- brushes ----------------

namespace {
// Qt has only seven densities, so neighbouring percentages share one. Styles not listed, including
// values outside the enum, come out as a diagonal cross.
Qt::BrushStyle HatchPattern(HatchStyle s) {
    switch (s) {
        case HatchStyleHorizontal:
            return Qt::HorPattern;
        case HatchStyleVertical:
            return Qt::VerPattern;
        case HatchStyleForwardDiagonal:
            return Qt::FDiagPattern;
        case HatchStyleBackwardDiagonal:
            return Qt::BDiagPattern;
        case HatchStyleCross:
            return Qt::CrossPattern;
        case HatchStyleDiagonalCross:
            return Qt::DiagCrossPattern;
        case HatchStyle05Percent:
            return Qt::Dense7Pattern;
        case HatchStyle10Percent:
            return Qt::Dense6Pattern;
        case HatchStyle20Percent:
        case HatchStyle25Percent:
            return Qt::Dense5Pattern;
        case HatchStyle30Percent:
        case HatchStyle40Percent:
            return Qt::Dense4Pattern;
        case HatchStyle50Percent:
            return Qt::Dense4Pattern;
        case HatchStyle60Percent:
        case HatchStyle70Percent:
            return Qt::Dense3Pattern;
        case HatchStyle75Percent:
        case HatchStyle80Percent:
            return Qt::Dense2Pattern;
        case HatchStyle90Percent:
            return Qt::Dense1Pattern;
        default:
            return Qt::DiagCrossPattern;
    }
}

QImage HatchImage(const BrushData& b) {
    // Hatches are a fore colour on a back colour, 8x8, anchored to the device.
    QImage img(8, 8, QImage::Format_ARGB32_Premultiplied);
    img.fill(ToQColor(b.back));
    QPainter p(&img);
    // The back colour has to be laid down first: a Qt pattern brush paints only its marks and
    // leaves the pixels between them untouched.
    p.fillRect(img.rect(), QBrush(ToQColor(b.colour), HatchPattern(b.hatch)));
    return img;
}

QGradientStops Stops(const BrushData& b) {
    QGradientStops stops;
    // Explicit stops take precedence over the two end colours, which is why SetLinearColors has to
    // clear them.
    if (b.stops.empty()) {
        stops << QGradientStop(0, ToQColor(b.c1)) << QGradientStop(1, ToQColor(b.c2));
    } else {
        // Qt accepts stop positions only from 0 to 1, so 1.2 is stored as 1 rather than refused.
        for (auto& [pos, c] : b.stops) stops << QGradientStop(std::clamp<double>(pos, 0, 1), ToQColor(c));
    }
    return stops;
}

QGradient::Spread Spread(WrapMode m) {
    switch (m) {
        case WrapModeTile:
            return QGradient::RepeatSpread;
        case WrapModeClamp:
            return QGradient::PadSpread;
        default:
            // The flipping modes all arrive here. A gradient runs along one line only, so a flip
            // along either axis means mirroring it.
            return QGradient::ReflectSpread;
    }
}
}  // namespace

QGradient::Spread GradientSpread(const BrushData& b) {
    return Spread(b.wrap);
}

// The table depends on the stops alone. End points, transform and spread are not part of it, so
// brushes that differ only in those share one table.
std::shared_ptr<const GradientTable> GradientColours(const BrushData& b) {
    const QGradientStops stops = Stops(b);
    // A picture uses a few gradients again and again (a chart's slices): the latest are kept.
    constexpr size_t kKept = 64;
    // One list per thread, so no lock is needed. The tables are shared and const, so one dropped
    // from the list lives on while a caller still holds it.
    thread_local std::vector<std::pair<QGradientStops, std::shared_ptr<const GradientTable>>> kept;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i].first != stops) continue;
        // A hit moves one place forward, so gradients in frequent use drift away from the end,
        // where entries are replaced. The entry now sits at i - 1, which the return below allows
        // for.
        if (i > 0) std::swap(kept[i], kept[i - 1]);
        return kept[i > 0 ? i - 1 : 0].second;
    }
    // One column painted with the gradient running down it, a little shorter than the table so that the
    // engine's row step in fixed point comes out at exactly one entry: row i shows entry i, stored by the
    // source mode as the engine looked it up.
    QImage column(1, kGradientColours, QImage::Format_ARGB32_Premultiplied);
    column.fill(Qt::transparent);
    {
        // The enclosing block ends the painter before the pixels are read.
        QPainter p(&column);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // The centre of row i is at i + 0.5, which makes its place on the gradient i /
        // (kGradientColours - 1.1). The last row lands just past 1 and takes the final colour
        // through the default pad spread.
        QLinearGradient g(QPointF(0, 0.5), QPointF(0, kGradientColours - 0.6));
        g.setStops(stops);
        p.fillRect(column.rect(), g);
    }
    auto table = std::make_shared<GradientTable>();
    for (int i = 0; i < kGradientColours; ++i) {
        // The image is one pixel wide, so the first word of each scan line is the whole row, in
        // premultiplied ARGB.
        const uint32_t colour = reinterpret_cast<const uint32_t*>(column.constScanLine(i))[0];
        table->colours[size_t(i)] = colour;
        // A single entry with an alpha below 255 clears the flag for good.
        table->opaque = table->opaque && qAlpha(colour) == 255;
    }
    // The list never grows past kKept: when full, the last entry gives way to the new one, which
    // is added at the end and must earn its way forward by hits.
    if (kept.size() == kKept) kept.pop_back();
    kept.emplace_back(stops, table);
    return table;
}

// Builds a new Qt brush on each call and keeps nothing, so changes to the data show at the next
// call.
QBrush MakeBrush(const BrushData& b) {
    QBrush q;
    switch (b.type) {
        case BrushTypeSolidColor:
            q = QBrush(ToQColor(b.colour));
            break;
        case BrushTypeHatchFill:
            q = QBrush(HatchImage(b));
            break;
        case BrushTypeLinearGradient: {
            QLinearGradient g(QPointF(b.p1.X, b.p1.Y), QPointF(b.p2.X, b.p2.Y));
            g.setStops(Stops(b));
            g.setSpread(Spread(b.wrap));
            q = QBrush(g);
            break;
        }
        case BrushTypePathGradient: {
            QRectF box = b.path.boundingRect();
            QPointF c(b.centre.X, b.centre.Y);
            double r = 0;
            for (QPointF corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
                // Measures to the farthest corner of the box, which also holds when the centre was
                // moved away from the middle.
                r = std::max(r, std::hypot(corner.x() - c.x(), corner.y() - c.y()));
            }
            // The path gradient is approximated by a circular one. For an 80 by 60 box with the
            // centre in its middle, r is 50 and the radius 37.5; beyond that the outer colour
            // continues. The minimum of 1 keeps an empty or single-point box from giving a zero
            // radius.
            QRadialGradient g(c, std::max(r * 0.75, 1.0));
            // Only the first surround colour is used, and white stands in when there is none.
            Color outer = b.surround.empty() ? Color{0xFFFFFFFFu} : b.surround.front();
            g.setColorAt(0, ToQColor(b.colour));
            g.setColorAt(1, ToQColor(outer));
            q = QBrush(g);
            break;
        }
        case BrushTypeTextureFill:
            q = QBrush(b.texture);
            break;
    }
    // Hatches are anchored to the device, so the brush transform must not move or scale them.
    if (b.type != BrushTypeHatchFill) q.setTransform(b.transform);
    return q;
}

Brush::Brush(std::shared_ptr<BrushData> data) : data_(std::move(data)) {}
Brush::~Brush() = default;
// Copies the data, so the two brushes change independently. The result is a plain Brush whose kind
// is carried by the data's type; the caller owns it.
Brush* Brush::Clone() const {
    return new Brush(std::make_shared<BrushData>(*data_));
}
BrushType Brush::GetType() const {
    return data_->type;
}

// Sets no type, unlike the other brushes, and relies on the one BrushData starts with.
SolidBrush::SolidBrush(const Color& c) : Brush(std::make_shared<BrushData>()) {
    data_->colour = c;
}
Status SolidBrush::GetColor(Color* c) const {
    if (!c) return lastStatus_ = InvalidParameter;
    *c = data_->colour;
    return Ok;
}
Status SolidBrush::SetColor(const Color& c) {
    data_->colour = c;
    return Ok;
}

HatchBrush::HatchBrush(HatchStyle style, const Color& fore, const Color& back)
    : Brush(std::make_shared<BrushData>()) {
    data_->type = BrushTypeHatchFill;
    data_->hatch = style;
    data_->colour = fore;
    data_->back = back;
    // The bad style is stored all the same, and HatchPattern then falls back to its default
    // pattern.
    if (style < 0 || style >= HatchStyleTotal) lastStatus_ = InvalidParameter;
}
HatchStyle HatchBrush::GetHatchStyle() const {
    return data_->hatch;
}
Status HatchBrush::GetForegroundColor(Color* c) const {
    return c ? (*c = data_->colour, Ok) : InvalidParameter;
}
Status HatchBrush::GetBackgroundColor(Color* c) const {
    return c ? (*c = data_->back, Ok) : InvalidParameter;
}

namespace {
std::shared_ptr<BrushData> Linear(const PointF& a, const PointF& b, const Color& c1, const Color& c2) {
    auto d = std::make_shared<BrushData>();
    d->type = BrushTypeLinearGradient;
    d->p1 = a;
    d->p2 = b;
    d->c1 = c1;
    d->c2 = c2;
    // The box of the two points, whichever way the line runs: (10, 40) to (30, 20) gives x 10, y
    // 20, width 20, height 20.
    d->rect = RectF{std::min(a.X, b.X), std::min(a.Y, b.Y), std::fabs(b.X - a.X), std::fabs(b.Y - a.Y)};
    return d;
}

// The gradient line across `r` at `angle` degrees clockwise from the x axis, corner to corner.
std::pair<PointF, PointF> AcrossRect(const RectF& r, double angle) {
    double rad = angle * M_PI / 180.0;
    double dx = std::cos(rad), dy = std::sin(rad);
    double cx = r.X + r.Width / 2, cy = r.Y + r.Height / 2;
    // Half the rectangle's extent along the direction; the absolute values make it hold in every
    // quadrant. For 100 by 50 at the origin and 45 degrees it is about 53, so the line runs from
    // (12.5, -12.5) to (87.5, 62.5). These ends lie outside the rectangle, but the first and last
    // colours fall exactly on its opposite corners.
    double half = std::fabs(r.Width / 2 * dx) + std::fabs(r.Height / 2 * dy);
    return {PointF{float(cx - dx * half), float(cy - dy * half)},
            PointF{float(cx + dx * half), float(cy + dy * half)}};
}
}  // namespace

LinearGradientBrush::LinearGradientBrush(const PointF& p1, const PointF& p2, const Color& c1, const Color& c2)
    : Brush(Linear(p1, p2, c1, c2)) {}
LinearGradientBrush::LinearGradientBrush(const Point& p1, const Point& p2, const Color& c1, const Color& c2)
    : Brush(Linear(PointF{float(p1.X), float(p1.Y)}, PointF{float(p2.X), float(p2.Y)}, c1, c2)) {}
// Turns the mode into an angle for the constructor below. The backward diagonal is 135 degrees,
// which starts at the top right corner.
LinearGradientBrush::LinearGradientBrush(const RectF& r, const Color& c1, const Color& c2,
                                         LinearGradientMode mode)
    : LinearGradientBrush(r, c1, c2,
                          mode == LinearGradientModeHorizontal        ? 0.0f
                          : mode == LinearGradientModeVertical        ? 90.0f
                          : mode == LinearGradientModeForwardDiagonal ? 45.0f
                                                                      : 135.0f) {}
LinearGradientBrush::LinearGradientBrush(const Rect& r, const Color& c1, const Color& c2,
                                         LinearGradientMode mode)
    : LinearGradientBrush(RectF{float(r.X), float(r.Y), float(r.Width), float(r.Height)}, c1, c2, mode) {}
LinearGradientBrush::LinearGradientBrush(const RectF& r, const Color& c1, const Color& c2, float angle, BOOL)
    : Brush(std::make_shared<BrushData>()) {
    auto [a, b] = AcrossRect(r, angle);
    *data_ = *Linear(a, b, c1, c2);
    // Has to follow the assignment, which replaced the whole data and set rect to the box of the
    // gradient line. GetRectangle must return the rectangle the caller gave.
    data_->rect = r;
    if (r.Width <= 0 || r.Height <= 0) lastStatus_ = OutOfMemory;  // what GDI+ answers
}
Status LinearGradientBrush::SetLinearColors(const Color& c1, const Color& c2) {
    data_->c1 = c1;
    data_->c2 = c2;
    // Stops from an earlier blend would otherwise keep hiding the new colours.
    data_->stops.clear();
    return Ok;
}
Status LinearGradientBrush::GetLinearColors(Color* c) const {
    if (!c) return lastStatus_ = InvalidParameter;
    // The caller must provide room for two colours.
    c[0] = data_->c1;
    c[1] = data_->c2;
    return Ok;
}
Status LinearGradientBrush::GetRectangle(RectF* r) const {
    return r ? (*r = data_->rect, Ok) : InvalidParameter;
}
Status LinearGradientBrush::SetWrapMode(WrapMode m) {
    if (m < WrapModeTile || m > WrapModeClamp) return lastStatus_ = InvalidParameter;
    data_->wrap = m;
    return Ok;
}
WrapMode LinearGradientBrush::GetWrapMode() const {
    return data_->wrap;
}

static Color Mix(const Color& a, const Color& b, float f) {
    // The bytes widen to int before subtracting, so falling channels work: 200 to 100 at 0.25
    // gives 175. Clamping the factor keeps the result within a byte, and halves round up, 0 to 255
    // at 0.5 giving 128.
    auto lerp = [f](BYTE x, BYTE y) { return BYTE(std::lround(x + (y - x) * std::clamp(f, 0.0f, 1.0f))); };
    return Color::FromArgb(lerp(a.GetA(), b.GetA()), lerp(a.GetR(), b.GetR()), lerp(a.GetG(), b.GetG()),
                           lerp(a.GetB(), b.GetB()));
}

// Factors are turned into colours at once, from the end colours of the moment. SetLinearColors
// therefore has to come first; called later it discards the blend. Both arrays must hold `count`
// entries.
Status LinearGradientBrush::SetBlend(const float* factors, const float* positions, int count) {
    if (!factors || !positions || count < 2) return lastStatus_ = InvalidParameter;
    data_->stops.clear();
    for (int i = 0; i < count; ++i)
        data_->stops.emplace_back(positions[i], Mix(data_->c1, data_->c2, factors[i]));
    return Ok;
}
// Replaces any blend but leaves c1 and c2 alone, so GetLinearColors still returns the original
// pair.
Status LinearGradientBrush::SetInterpolationColors(const Color* colours, const float* positions, int count) {
    if (!colours || !positions || count < 2) return lastStatus_ = InvalidParameter;
    data_->stops.clear();
    for (int i = 0; i < count; ++i) data_->stops.emplace_back(positions[i], colours[i]);
    return Ok;
}

static Status Transform(BrushData& d, const QTransform& op, MatrixOrder order) {
    // Qt applies the left factor first. With a scale by 2 in place, a prepended translation by 10
    // moves the origin to 20, an appended one to 10.
    d.transform = order == MatrixOrderPrepend ? op * d.transform : d.transform * op;
    return Ok;
}
Status LinearGradientBrush::SetTransform(const Matrix* m) {
    return m ? (data_->transform = ToQTransform(*m), Ok) : InvalidParameter;
}
Status LinearGradientBrush::ResetTransform() {
    return data_->transform.reset(), Ok;
}
Status LinearGradientBrush::TranslateTransform(float dx, float dy, MatrixOrder o) {
    return Transform(*data_, QTransform::fromTranslate(dx, dy), o);
}
Status LinearGradientBrush::ScaleTransform(float sx, float sy, MatrixOrder o) {
    return Transform(*data_, QTransform::fromScale(sx, sy), o);
}
Status LinearGradientBrush::RotateTransform(float a, MatrixOrder o) {
    return Transform(*data_, QTransform().rotate(a), o);
}

PathGradientBrush::PathGradientBrush(const GraphicsPath* path) : Brush(std::make_shared<BrushData>()) {
    // Set before the check, so a brush that failed still reports its kind.
    data_->type = BrushTypePathGradient;
    if (!path || path->GetPointCount() < 2) {
        lastStatus_ = OutOfMemory;
        return;
    }
    data_->path = ToQPath(*path);
    QPointF c = data_->path.boundingRect().center();
    data_->centre = PointF{float(c.x()), float(c.y())};
    // Until the setters are called the gradient runs from opaque black in the middle to white
    // outside.
    data_->colour = Color{0xFF000000u};
    data_->surround = {Color{0xFFFFFFFFu}};
}
PathGradientBrush::PathGradientBrush(const PointF* pts, int count, WrapMode)
    : Brush(std::make_shared<BrushData>()) {
    data_->type = BrushTypePathGradient;
    if (!pts || count < 2) {
        lastStatus_ = OutOfMemory;
        return;
    }
    GraphicsPath p;
    // The points go through a temporary path, so both constructors end up with the same kind of
    // data.
    p.AddPolygon(pts, count);
    data_->path = ToQPath(p);
    QPointF c = data_->path.boundingRect().center();
    data_->centre = PointF{float(c.x()), float(c.y())};
    data_->colour = Color{0xFF000000u};
    data_->surround = {Color{0xFFFFFFFFu}};
}
Status PathGradientBrush::SetCenterColor(const Color& c) {
    return data_->colour = c, Ok;
}
Status PathGradientBrush::GetCenterColor(Color* c) const {
    return c ? (*c = data_->colour, Ok) : InvalidParameter;
}
Status PathGradientBrush::SetSurroundColors(const Color* colours, int* count) {
    if (!colours || !count || *count < 1) return lastStatus_ = InvalidParameter;
    // Copies *count colours. At least one is required above, so a successful call never leaves the
    // list empty.
    data_->surround.assign(colours, colours + *count);
    return Ok;
}
Status PathGradientBrush::SetCenterPoint(const PointF& p) {
    return data_->centre = p, Ok;
}
Status PathGradientBrush::GetCenterPoint(PointF* p) const {
    return p ? (*p = data_->centre, Ok) : InvalidParameter;
}
Status PathGradientBrush::SetWrapMode(WrapMode m) {
    return data_->wrap = m, Ok;
}

TextureBrush::TextureBrush(Image* image, WrapMode mode) : Brush(std::make_shared<BrushData>()) {
    data_->type = BrushTypeTextureFill;
    data_->wrap = mode;
    if (!image || !image->Data() || !image->Data()->pixels) {
        lastStatus_ = InvalidParameter;
        return;
    }
    // The brush keeps its own converted picture, and later changes to the image's pixels do not
    // reach it.
    data_->texture = image->Data()->pixels->image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
TextureBrush::TextureBrush(Image* image, WrapMode mode, const RectF& src) : TextureBrush(image, mode) {
    // Runs after the delegated constructor, whose failure leaves the texture null. The source is
    // rounded to whole pixels, and parts of it beyond the picture become transparent.
    if (!data_->texture.isNull()) data_->texture = data_->texture.copy(ToQRect(src).toRect());
}
Status TextureBrush::SetTransform(const Matrix* m) {
    return m ? (data_->transform = ToQTransform(*m), Ok) : InvalidParameter;
}
Status TextureBrush::ResetTransform() {
    return data_->transform.reset(), Ok;
}
Status TextureBrush::TranslateTransform(float dx, float dy, MatrixOrder o) {
    return Transform(*data_, QTransform::fromTranslate(dx, dy), o);
}
Status TextureBrush::ScaleTransform(float sx, float sy, MatrixOrder o) {
    return Transform(*data_, QTransform::fromScale(sx, sy), o);
}
Status TextureBrush::SetWrapMode(WrapMode m) {
    return data_->wrap = m, Ok;
}

// ---------------- pens ----------------

AdjustableArrowCap::AdjustableArrowCap(float height, float width, BOOL isFilled) {
    // Sizes count in pen widths: height 4 and width 2 on a pen 3 wide give a head 12 long and 6
    // across.
    arrowHeight = height;
    arrowWidth = width;
    filled = isFilled != 0;
    // Without this flag CapInset and AddCap ignore the cap.
    isArrow = true;
}

Pen::Pen(const Color& c, float width) : data_(std::make_unique<PenData>()) {
    data_->colour = c;
    data_->width = width;
}
Pen::Pen(const Brush* brush, float width) : data_(std::make_unique<PenData>()) {
    data_->width = width;
    if (!brush) {
        lastStatus_ = InvalidParameter;
        return;
    }
    // The pen takes a copy, so the caller may change or delete the brush afterwards.
    data_->brush = std::make_shared<BrushData>(brush->Data());
    data_->colour = brush->Data().colour;
}
Pen::~Pen() = default;
Pen* Pen::Clone() const {
    // Colour and width only satisfy the constructor; the assignment after it copies every setting.
    // The pen's methods replace its brush and never write into it, so even a brush shared by both
    // pens cannot carry a change from one to the other.
    auto* p = new Pen(data_->colour, data_->width);
    *p->data_ = *data_;
    return p;
}

Status Pen::SetWidth(float w) {
    return data_->width = w, Ok;
}
float Pen::GetWidth() const {
    return data_->width;
}
Status Pen::SetColor(const Color& c) {
    data_->colour = c;
    // A brush set earlier is dropped, so that the pen goes back to a plain colour.
    data_->brush.reset();
    return Ok;
}
Status Pen::GetColor(Color* c) const {
    return c ? (*c = data_->colour, Ok) : InvalidParameter;
}
Status Pen::SetBrush(const Brush* b) {
    if (!b) return lastStatus_ = InvalidParameter;
    data_->brush = std::make_shared<BrushData>(b->Data());
    return Ok;
}
// Takes an int because a cast value may lie outside the enum, and the valid values form separate
// ranges. No-anchor and the anchor mask are accepted too, though AddCap draws nothing for them.
static bool ValidCap(int c) {
    return (c >= LineCapFlat && c <= LineCapTriangle) || (c >= LineCapNoAnchor && c <= LineCapArrowAnchor) ||
           c == LineCapCustom || c == LineCapAnchorMask;
}
Status Pen::SetStartCap(LineCap c) {
    // The custom style is accepted even when no cap object was given; such an end stays flat.
    return ValidCap(c) ? (data_->startCap = c, Ok) : (lastStatus_ = InvalidParameter);
}
Status Pen::SetEndCap(LineCap c) {
    return ValidCap(c) ? (data_->endCap = c, Ok) : (lastStatus_ = InvalidParameter);
}
Status Pen::SetDashCap(DashCap c) {
    return data_->dashCap = c, Ok;
}
Status Pen::SetLineCap(LineCap s, LineCap e, DashCap d) {
    // Both caps are checked before anything is stored, so one bad value does not leave the pen
    // half changed.
    if (!ValidCap(s) || !ValidCap(e)) return lastStatus_ = InvalidParameter;
    data_->startCap = s;
    data_->endCap = e;
    data_->dashCap = d;
    return Ok;
}
LineCap Pen::GetStartCap() const {
    return data_->startCap;
}
LineCap Pen::GetEndCap() const {
    return data_->endCap;
}
DashCap Pen::GetDashCap() const {
    return data_->dashCap;
}
Status Pen::SetCustomStartCap(const CustomLineCap* c) {
    if (!c) return lastStatus_ = InvalidParameter;
    // The pen owns a clone; the caller keeps its own cap and may delete it.
    data_->customStart.reset(c->Clone());
    data_->startCap = LineCapCustom;
    return Ok;
}
Status Pen::SetCustomEndCap(const CustomLineCap* c) {
    if (!c) return lastStatus_ = InvalidParameter;
    data_->customEnd.reset(c->Clone());
    data_->endCap = LineCapCustom;
    return Ok;
}
Status Pen::SetLineJoin(LineJoin j) {
    return data_->join = j, Ok;
}
LineJoin Pen::GetLineJoin() const {
    return data_->join;
}
Status Pen::SetMiterLimit(float l) {
    // Limits below 1 are raised to 1, the smallest ratio a miter can have.
    return data_->miterLimit = std::max(l, 1.0f), Ok;
}
Status Pen::SetDashStyle(DashStyle s) {
    if (s < DashStyleSolid || s > DashStyleCustom) return lastStatus_ = InvalidParameter;
    // An earlier custom pattern is kept, so going back to the custom style uses it again. With no
    // pattern set, that style draws a solid line.
    data_->dash = s;
    return Ok;
}
DashStyle Pen::GetDashStyle() const {
    return data_->dash;
}
Status Pen::SetDashPattern(const float* p, int count) {
    if (!p || count <= 0) return lastStatus_ = InvalidParameter;
    for (int i = 0; i < count; ++i) {
        // Written as a negation so that a value that is not a number is refused as well as zero
        // and negative ones. The whole array is checked before the old pattern is replaced.
        if (!(p[i] > 0)) return lastStatus_ = InvalidParameter;
    }
    data_->pattern.assign(p, p + count);
    // Setting a pattern switches the style as well, since DashPattern reads the pattern only for
    // the custom style.
    data_->dash = DashStyleCustom;
    return Ok;
}
Status Pen::SetDashOffset(float o) {
    // Counted in pen widths, like the pattern: an offset of 2 on a pen 3 wide starts 6 units into
    // the pattern.
    return data_->dashOffset = o, Ok;
}
float Pen::GetDashOffset() const {
    return data_->dashOffset;
}
Status Pen::SetAlignment(PenAlignment a) {
    return data_->alignment = a, Ok;
}
PenAlignment Pen::GetAlignment() const {
    return data_->alignment;
}

}  // namespace osui::gfx
