// GDI shapes: lines, polylines, polygons, rectangles, ellipses, arcs, pies, chords, pixel access.
// Drawing is aliased, as GDI draws; the right and bottom edges of boxes are excluded.
#include <QPainterPath>
#include <cmath>

#include "DrawCore.h"

using namespace osui::detail;

namespace {

// Runs `draw` with the DC's pen and brush on the DC's picture, honouring its mix mode.
BOOL Paint(HDC hdc, bool withBrush, const std::function<void(QPainter&, const QPen&, const QBrush&)>& draw) {
    auto dc = FindDc(hdc);
    if (!dc) return FALSE;
    DcTarget t(*dc);
    // A screen DC without a usable target reports success although nothing is drawn.
    if (!t.ok()) return dc->dcKind == DcKind::Screen ? TRUE : FALSE;
    QPen pen = MakeQPen(dc->state);
    QBrush brush = withBrush ? MakeQBrush(dc->state, dc->state.brush.object.get()) : QBrush(Qt::NoBrush);
    // The range covers the dense and hatch patterns but not solid or empty brushes. The background
    // pass must come first and uses no pen, so that the second pass lays the pattern and the
    // outline over it.
    if (brush.style() >= Qt::Dense1Pattern && brush.style() <= Qt::DiagCrossPattern &&
        dc->state.bkMode == OPAQUE) {
        // Hatches of an opaque DC show the background colour between their lines.
        QBrush back(ToQColor(dc->state.bkColour));
        PaintWithRop2(t, dc->state.rop2, [&](QPainter& p) {
            p.setBrushOrigin(dc->state.brushOrg);
            draw(p, Qt::NoPen, back);
        });
    }
    PaintWithRop2(t, dc->state.rop2, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrushOrigin(dc->state.brushOrg);
        draw(p, pen, brush);
    });
    return TRUE;
}

// Moves the edges in by half a pixel so that a one-pixel pen runs through the centres of the
// outermost pixels. Edges 0 and 10 become 0.5 and 9.5, which touches pixels 0 to 9 and leaves the
// excluded edge alone.
QRectF Outline(int l, int t, int r, int b) {
    QRectF box = QRectF(QPointF(l, t), QPointF(r, b)).normalized();
    return box.adjusted(0.5, 0.5, -0.5, -0.5);
}

QPointF Centre(const QPointF& p) {
    return p + QPointF(0.5, 0.5);
}

// Angle (degrees, counter-clockwise as seen) of the radial from the box centre through `p`, in the
// ellipse's own parameter, as QPainterPath measures arcs.
double ArcAngle(const QRectF& box, double px, double py) {
    // The lower bound keeps the divisions below defined for a flat box.
    double rx = std::max(box.width() / 2, 1e-6), ry = std::max(box.height() / 2, 1e-6);
    double dx = px - box.center().x(), dy = py - box.center().y();
    if (dx == 0 && dy == 0) return 0;
    // y is negated because it grows downwards, and dividing by the radii turns the angle into the
    // ellipse's parameter. In a box 20 wide and 10 high, a point 10 right of and 5 above the
    // centre gives 45 degrees, not the 26.6 seen on screen.
    return std::atan2(-dy / ry, dx / rx) * 180.0 / M_PI;
}

// Sweep from start to end in the DC's arc direction; equal radials give the full ellipse.
double Sweep(double start, double end, int direction) {
    // Adding 720 keeps the fmod argument positive, as both angles lie between -180 and 180. From
    // 90 to 0 the counter-clockwise sweep is 270, and the clockwise one is -90.
    double ccw = std::fmod(end - start + 720.0, 360.0);
    if (ccw < 1e-9) ccw = 360.0;
    if (direction == AD_COUNTERCLOCKWISE) return ccw;
    double cw = 360.0 - ccw;
    return cw < 1e-9 ? -360.0 : -cw;
}

enum class ArcKind { Arc, Pie, Chord };

BOOL ArcShape(HDC hdc, ArcKind kind, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    auto dc = FindDc(hdc);
    if (!dc) return FALSE;
    QRectF box = Outline(l, t, r, b);
    // The radial points are taken at pixel centres, like the other coordinates here.
    double a0 = ArcAngle(box, xs + 0.5, ys + 0.5);
    double a1 = ArcAngle(box, xe + 0.5, ye + 0.5);
    double sweep = Sweep(a0, a1, dc->state.arcDirection);
    QPainterPath path;
    if (kind == ArcKind::Pie) {
        path.moveTo(box.center());
        // The path starts at the centre, so arcTo first adds the radial to the arc's start, and
        // closing the path adds the other one.
        path.arcTo(box, a0, sweep);
        path.closeSubpath();
    } else {
        // Moves to the arc's start without drawing; otherwise arcTo would join it by a line from
        // the path's origin.
        path.arcMoveTo(box, a0);
        path.arcTo(box, a0, sweep);
        if (kind == ArcKind::Chord) path.closeSubpath();
    }
    // An open arc encloses no area, so it is painted without a brush.
    return Paint(hdc, kind != ArcKind::Arc, [&](QPainter& p, const QPen& pen, const QBrush& brush) {
        p.setPen(pen);
        p.setBrush(brush);
        p.drawPath(path);
    });
}

QPolygonF PixelCentres(const POINT* pts, int n) {
    QPolygonF poly;
    poly.reserve(n);
    for (int i = 0; i < n; ++i) poly << Centre(QPointF(pts[i].x, pts[i].y));
    return poly;
}

}  // namespace

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    auto dc = FindDc(hdc);
    if (!dc) return FALSE;
    if (previous) *previous = POINT{dc->state.position.x(), dc->state.position.y()};
    dc->state.position = QPoint(x, y);
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    auto dc = FindDc(hdc);
    if (!dc) return FALSE;
    // The old position must be read before the next line replaces it. The position moves even when
    // Paint then fails.
    QPointF from = Centre(dc->state.position), to = Centre(QPointF(x, y));
    dc->state.position = QPoint(x, y);
    return Paint(hdc, false, [&](QPainter& p, const QPen& pen, const QBrush&) {
        // The end point itself is not drawn (GDI's LineTo rule): stop half a pixel short.
        QLineF line(from, to);
        if (line.length() > 0.5) line.setLength(line.length() - 0.5);
        p.setPen(pen);
        p.drawLine(line);
    });
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    if (!points || count < 2) return FALSE;
    QPolygonF poly = PixelCentres(points, count);
    return Paint(hdc, false, [&](QPainter& p, const QPen& pen, const QBrush&) {
        p.setPen(pen);
        p.drawPolyline(poly);
    });
}

BOOL PolyBezier(HDC hdc, const POINT* points, DWORD count) {
    // One start point plus three for each curve, so 4, 7 or 10 points are valid. Testing for fewer
    // than 4 first also keeps the unsigned count - 1 from wrapping at zero.
    if (!points || count < 4 || (count - 1) % 3 != 0) return FALSE;
    QPolygonF poly = PixelCentres(points, int(count));
    QPainterPath path(poly[0]);
    // Each curve starts where the one before it ended; with 7 points, i takes the values 1 and 4.
    for (int i = 1; i + 2 < poly.size(); i += 3) path.cubicTo(poly[i], poly[i + 1], poly[i + 2]);
    return Paint(hdc, false, [&](QPainter& p, const QPen& pen, const QBrush&) {
        p.setPen(pen);
        p.drawPath(path);
    });
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
    auto dc = FindDc(hdc);
    if (!dc || !points || count < 2) return FALSE;
    QPolygonF poly = PixelCentres(points, count);
    Qt::FillRule rule = dc->state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    return Paint(hdc, true, [&](QPainter& p, const QPen& pen, const QBrush& brush) {
        p.setPen(pen);
        p.setBrush(brush);
        p.drawPolygon(poly, rule);
    });
}

BOOL Rectangle(HDC hdc, int l, int t, int r, int b) {
    return Paint(hdc, true, [&](QPainter& p, const QPen& pen, const QBrush& brush) {
        QRectF box = QRectF(QPointF(l, t), QPointF(r, b)).normalized();
        if (pen.style() == Qt::NoPen) {
            p.fillRect(box.adjusted(0, 0, -1, -1), brush);  // a null pen leaves the box one pixel smaller
            return;
        }
        // The fill covers the whole box and goes first; the outline is then drawn over it without
        // a brush, so the inside is not filled twice, which would matter for an inverting mix
        // mode.
        p.fillRect(box, brush);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(Outline(l, t, r, b));
    });
}

BOOL RoundRect(HDC hdc, int l, int t, int r, int b, int w, int h) {
    return Paint(hdc, true, [&](QPainter& p, const QPen& pen, const QBrush& brush) {
        p.setPen(pen);
        p.setBrush(brush);
        // w and h are the corner ellipse's full size, while Qt expects radii.
        p.drawRoundedRect(Outline(l, t, r, b), w / 2.0, h / 2.0);
    });
}

BOOL Ellipse(HDC hdc, int l, int t, int r, int b) {
    return Paint(hdc, true, [&](QPainter& p, const QPen& pen, const QBrush& brush) {
        p.setPen(pen);
        p.setBrush(brush);
        p.drawEllipse(Outline(l, t, r, b));
    });
}

BOOL Arc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    return ArcShape(hdc, ArcKind::Arc, l, t, r, b, xs, ys, xe, ye);
}
BOOL Pie(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    return ArcShape(hdc, ArcKind::Pie, l, t, r, b, xs, ys, xe, ye);
}
BOOL Chord(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    return ArcShape(hdc, ArcKind::Chord, l, t, r, b, xs, ys, xe, ye);
}

// Fills with the given brush rather than the DC's own and ignores the mix mode. Unlike Paint, it
// returns 0 for a screen DC without a usable target.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    auto dc = FindDc(hdc);
    auto b = Find<BrushObject>(brush);
    if (!dc || !rect || !b) return 0;
    DcTarget t(*dc);
    if (!t.ok()) return 0;
    QBrush q = MakeQBrush(dc->state, b.get());
    // Declared after the target, so the painter is destroyed first, while the target still exists.
    QPainter p;
    t.beginPainter(p);
    p.setBrushOrigin(dc->state.brushOrg);
    p.fillRect(QRectF(QPointF(rect->left, rect->top), QPointF(rect->right, rect->bottom)), q);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    if (!rect || rect->right <= rect->left || rect->bottom <= rect->top) return 0;
    // Four strips one pixel thick just inside the rectangle: for 0, 0, 10, 6 the bottom strip is
    // row 5 and the right one column 9. The corners lie in two strips, which does no harm because
    // FillRect does not apply the mix mode.
    const RECT edges[] = {{rect->left, rect->top, rect->right, rect->top + 1},
                          {rect->left, rect->bottom - 1, rect->right, rect->bottom},
                          {rect->left, rect->top, rect->left + 1, rect->bottom},
                          {rect->right - 1, rect->top, rect->right, rect->bottom}};
    for (const RECT& e : edges) {
        if (!FillRect(hdc, &e, brush)) return 0;
    }
    return 1;
}

// Both modes undo themselves: a second call with the same rectangle restores the picture, provided
// nothing was drawn there in between.
static BOOL XorBox(HDC hdc, const RECT* rect, bool frame) {
    auto dc = FindDc(hdc);
    if (!dc || !rect) return FALSE;
    DcTarget t(*dc);
    if (!t.ok()) return FALSE;
    QRectF box(QPointF(rect->left, rect->top), QPointF(rect->right, rect->bottom));
    PaintWithRop2(t, frame ? R2_XORPEN : R2_NOT, [&](QPainter& p) {
        if (!frame) {
            p.fillRect(box, Qt::white);
            return;
        }
        QPen dots(Qt::white, 1);
        dots.setDashPattern({1, 1});
        p.setPen(dots);
        p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    });
    return TRUE;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
    return XorBox(hdc, rect, false);
}
BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
    return XorBox(hdc, rect, true);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    auto dc = FindDc(hdc);
    if (!dc) return CLR_INVALID;
    DcTarget t(*dc);
    if (!t.ok()) return CLR_INVALID;
    // The pixel's centre is mapped, not its corner, so that rounding down finds the right row even
    // if the mapping flips the picture. With a height of 10, y 0 maps from 0.5 to 9.5 and thus row
    // 9, whereas the corner would map to 10, outside the image.
    QPointF f = t.toImage().map(QPointF(x + 0.5, y + 0.5));
    QPoint p(int(std::floor(f.x())), int(std::floor(f.y())));
    if (!t.clip().contains(p)) return CLR_INVALID;
    return FromRgb(t.image().pixelColor(p).rgb());
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    auto dc = FindDc(hdc);
    if (!dc) return CLR_INVALID;
    DcTarget t(*dc);
    if (!t.ok()) return CLR_INVALID;
    QPointF f = t.toImage().map(QPointF(x + 0.5, y + 0.5));
    QPoint p(int(std::floor(f.x())), int(std::floor(f.y())));
    if (!t.clip().contains(p)) return CLR_INVALID;
    // Only the three colour bytes are kept; the top byte of a COLORREF is dropped.
    COLORREF c = colour & 0xFFFFFF;
    if (t.mono()) c = c == 0xFFFFFF ? c : 0;  // a monochrome bitmap keeps only white and black
    t.image().setPixel(p, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
    // The pixel is written straight into the image without a painter, so the change is reported
    // here.
    t.markDirty(QRect(p, QSize(1, 1)));
    // Returns the colour actually stored, which can differ from the one asked for: on a monochrome
    // bitmap 0x808080 comes back as 0.
    return c;
}
