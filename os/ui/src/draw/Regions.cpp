// GDI regions (integer, on QRegion) and the clip of a DC.
#include <QPainterPath>

#include "DrawCore.h"

using namespace osui::detail;

namespace {

// Keeps regions as QRegion values behind GDI handles and uses them for combining, hit tests,
// painting and clipping. A DC's clip is an optional region in device coordinates: no value means
// the whole picture, while an empty region means nothing can be drawn. Calls that take or return a
// clip rectangle convert between logical and device coordinates, whereas calls that take or return
// a clip region use device coordinates as they are.
int TypeOf(const QRegion& r) {
    if (r.isEmpty()) return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// QRect's corner constructor includes both corners, so 1 is taken off to keep the right and bottom
// edges excluded. Box(2, 3, 10, 8) has corners (2, 3) and (9, 7), thus 8 by 5 pixels. Swapped
// edges are put in order, and equal edges give an empty box.
QRect Box(int l, int t, int r, int b) {
    return QRect(QPoint(std::min(l, r), std::min(t, b)), QPoint(std::max(l, r) - 1, std::max(t, b) - 1));
}

HRGN AddRegion(QRegion r) {
    auto o = std::make_shared<RegionObject>();
    o->region = std::move(r);
    return static_cast<HRGN>(AddObject(o));
}

// The offset to add to a logical point; there is no scaling. With a viewport origin of 10 and a
// window origin of 4, logical 5 becomes device 11.
QPoint LogicalToDevice(const DcState& s) {
    return s.viewportOrg - s.windowOrg;
}

// The clip of a DC, or the whole picture when it has none (device coordinates).
QRegion EffectiveClip(DcObject& dc) {
    if (dc.state.clip) return *dc.state.clip;
    DcTarget t(dc);
    if (!t.ok()) return QRegion();
    QRegion pixels = t.clip();
    // The target's clip is in image rows, which run upwards here, so it is flipped: in an image 10
    // high, row 0 becomes row 9.
    if (t.bottomUp()) pixels = QTransform(1, 0, 0, -1, 0, t.image().height()).map(pixels);
    return pixels.translated(-t.deviceOrigin());
}

}  // namespace

HRGN CreateRectRgn(int l, int t, int r, int b) {
    return AddRegion(QRegion(Box(l, t, r, b)));
}
HRGN CreateRectRgnIndirect(const RECT* rc) {
    return rc ? CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom) : nullptr;
}
HRGN CreateEllipticRgn(int l, int t, int r, int b) {
    return AddRegion(QRegion(Box(l, t, r, b), QRegion::Ellipse));
}

// w and h are the full width and height of the corner ellipse, while Qt takes radii, hence the
// halves.
HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
    QPainterPath path;
    path.addRoundedRect(QRectF(Box(l, t, r, b)), w / 2.0, h / 2.0);
    return AddRegion(QRegion(path.toFillPolygon().toPolygon()));
}

HRGN CreatePolygonRgn(const POINT* pts, int n, int mode) {
    if (!pts || n < 3 || (mode != ALTERNATE && mode != WINDING)) return nullptr;
    QPolygon poly;
    for (int i = 0; i < n; ++i) poly << QPoint(pts[i].x, pts[i].y);
    return AddRegion(QRegion(poly, mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
}

// The destination must already exist and may also be one of the sources, as the result is computed
// before it is assigned. An unknown mode leaves it unchanged.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
    auto d = Find<RegionObject>(dest);
    auto a = Find<RegionObject>(src1);
    if (!d || !a) return RGN_ERROR;
    // Handled before src2 is looked up, because a copy ignores that handle.
    if (mode == RGN_COPY) {
        d->region = a->region;
        return TypeOf(d->region);
    }
    auto b = Find<RegionObject>(src2);
    if (!b) return RGN_ERROR;
    switch (mode) {
        case RGN_AND:
            d->region = a->region.intersected(b->region);
            break;
        case RGN_OR:
            d->region = a->region.united(b->region);
            break;
        case RGN_XOR:
            d->region = a->region.xored(b->region);
            break;
        case RGN_DIFF:
            d->region = a->region.subtracted(b->region);
            break;
        default:
            return RGN_ERROR;
    }
    return TypeOf(d->region);
}

BOOL SetRectRgn(HRGN rgn, int l, int t, int r, int b) {
    auto o = Find<RegionObject>(rgn);
    if (!o) return FALSE;
    o->region = QRegion(Box(l, t, r, b));
    return TRUE;
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
    auto o = Find<RegionObject>(rgn);
    if (!o) return RGN_ERROR;
    o->region.translate(dx, dy);
    return TypeOf(o->region);
}

int GetRgnBox(HRGN rgn, RECT* box) {
    auto o = Find<RegionObject>(rgn);
    if (!o || !box) return RGN_ERROR;
    // QRect's right and bottom are the last pixels inside, so 1 is added below to return excluded
    // edges.
    QRect b = o->region.boundingRect();
    *box = o->region.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return TypeOf(o->region);
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
    auto o = Find<RegionObject>(rgn);
    return o && o->region.contains(QPoint(x, y)) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN rgn, const RECT* rc) {
    auto o = Find<RegionObject>(rgn);
    return o && rc && o->region.intersects(Box(rc->left, rc->top, rc->right, rc->bottom)) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN a, HRGN b) {
    auto x = Find<RegionObject>(a);
    auto y = Find<RegionObject>(b);
    return x && y && x->region == y->region ? TRUE : FALSE;
}

static BOOL PaintRegion(HDC hdc, const QRegion& logical, HBRUSH brush, int rop2) {
    auto dc = FindDc(hdc);
    auto b = Find<BrushObject>(brush);
    // Only a plain copy needs a brush. InvertRgn passes none, since R2_NOT depends on the
    // destination alone, and the white brush below merely marks the area.
    if (!dc || (!b && rop2 == R2_COPYPEN)) return FALSE;
    DcTarget t(*dc);
    if (!t.ok()) return FALSE;
    QBrush q = b ? MakeQBrush(dc->state, b.get()) : QBrush(Qt::white);
    PaintWithRop2(t, rop2, [&](QPainter& p) {
        for (const QRect& r : logical) p.fillRect(r, q);
    });
    return TRUE;
}

BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush) {
    auto o = Find<RegionObject>(rgn);
    return o ? PaintRegion(hdc, o->region, brush, R2_COPYPEN) : FALSE;
}

BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, int w, int h) {
    auto o = Find<RegionObject>(rgn);
    if (!o || w < 0 || h < 0) return FALSE;
    const QRegion& r = o->region;
    // A pixel is inner when the pixels w to its left and right and h above and below it are in the
    // region too. For a 10 by 10 box with w 2 and h 1, columns 2 to 7 of rows 1 to 8 are inner,
    // and the rest is the frame.
    QRegion inner = r & r.translated(w, 0) & r.translated(-w, 0) & r.translated(0, h) & r.translated(0, -h);
    return PaintRegion(hdc, r - inner, brush, R2_COPYPEN);
}

BOOL InvertRgn(HDC hdc, HRGN rgn) {
    auto o = Find<RegionObject>(rgn);
    return o ? PaintRegion(hdc, o->region, nullptr, R2_NOT) : FALSE;
}

int SelectClipRgn(HDC hdc, HRGN rgn) {
    return ExtSelectClipRgn(hdc, rgn, RGN_COPY);
}

int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode) {
    auto dc = FindDc(hdc);
    if (!dc) return RGN_ERROR;
    // A null region with RGN_COPY removes the clip; the other modes need a region to combine.
    if (!rgn) {
        if (mode != RGN_COPY) return RGN_ERROR;
        dc->state.clip.reset();
        return SIMPLEREGION;
    }
    auto o = Find<RegionObject>(rgn);
    if (!o) return RGN_ERROR;
    QRegion current = EffectiveClip(*dc);
    QRegion next;
    switch (mode) {
        case RGN_COPY:
            next = o->region;
            break;
        case RGN_AND:
            next = current & o->region;
            break;
        case RGN_OR:
            next = current | o->region;
            break;
        case RGN_XOR:
            next = current ^ o->region;
            break;
        case RGN_DIFF:
            next = current - o->region;
            break;
        default:
            return RGN_ERROR;
    }
    // The DC keeps its own copy, so later changes to the caller's region do not reach the clip.
    dc->state.clip = next;
    return TypeOf(next);
}

static int ClipRect(HDC hdc, int l, int t, int r, int b, bool exclude) {
    auto dc = FindDc(hdc);
    if (!dc) return RGN_ERROR;
    QRegion box(Box(l, t, r, b).translated(LogicalToDevice(dc->state)));
    QRegion current = EffectiveClip(*dc);
    // When the DC had no clip, the whole picture stands in for it, so from here on the DC has an
    // explicit one.
    dc->state.clip = exclude ? current - box : current & box;
    return TypeOf(*dc->state.clip);
}

int IntersectClipRect(HDC hdc, int l, int t, int r, int b) {
    return ClipRect(hdc, l, t, r, b, false);
}
int ExcludeClipRect(HDC hdc, int l, int t, int r, int b) {
    return ClipRect(hdc, l, t, r, b, true);
}

int GetClipBox(HDC hdc, RECT* box) {
    auto dc = FindDc(hdc);
    if (!dc || !box) return RGN_ERROR;
    QRegion clip = EffectiveClip(*dc).translated(-LogicalToDevice(dc->state));
    QRect b = clip.boundingRect();
    *box = clip.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return TypeOf(clip);
}

int GetClipRgn(HDC hdc, HRGN out) {
    auto dc = FindDc(hdc);
    auto o = Find<RegionObject>(out);
    if (!dc || !o) return -1;
    // Without an explicit clip the caller's region stays untouched; 0 tells this apart from -1, an
    // invalid handle.
    if (!dc->state.clip) return 0;
    o->region = *dc->state.clip;
    return 1;
}
