// The frames and the twelve symbols: each stroke at a fixed fraction of the rectangle.
#include "CloneOf.h"
#include "flatfig/KSymbols.h"

namespace {

// Symbols pass this fixed width where KEllipse passes lineWide, so setting a line width does not
// alter them.
constexpr int kSymbolPen = 2;

// The rectangle in floats, the notation the figures are written in.
struct Box {
    explicit Box(const GVector2& a, const GVector2& b) : x1(a.x), y1(a.y), x2(b.x), y2(b.y) {}
    float x1, y1, x2, y2;
    float w() const { return x2 - x1; }
    float h() const { return y2 - y1; }
};

void Line(const HDC& hdc, float xa, float ya, float xb, float yb) {
    MoveToEx(hdc, GdiUnit(xa), GdiUnit(ya), nullptr);
    LineTo(hdc, GdiUnit(xb), GdiUnit(yb));
}

void Dot(const HDC& hdc, float x, float y) {
    Ellipse(hdc, GdiUnit(x - 2), GdiUnit(y - 2), GdiUnit(x + 2), GdiUnit(y + 2));
}

template <size_t N>
void PolylineOf(const HDC& hdc, const float (&xy)[N][2]) {
    POINT points[N];
    for (size_t i = 0; i < N; ++i) points[i] = {GdiUnit(xy[i][0]), GdiUnit(xy[i][1])};
    Polyline(hdc, points, int(N));
}

// By default GDI runs the arc counterclockwise from the (xs, ys) ray to the (xe, ye) ray, so
// swapping the two draws the opposite part of the ellipse.
void ArcIn(const HDC& hdc, float l, float t, float r, float b, float xs, float ys, float xe, float ye) {
    Arc(hdc, GdiUnit(l), GdiUnit(t), GdiUnit(r), GdiUnit(b), GdiUnit(xs), GdiUnit(ys), GdiUnit(xe), GdiUnit(ye));
}

// The arc's box is as wide as the figure is high, which makes a left half circle, and the lines
// carry on from its ends. In a 40 by 20 box c is 10: the arc covers x 0 to 10, the lines x 10 to
// 40 at y 0 and 20.
void CoverFigure(const HDC& hdc, const Box& b) {
    const float c = 0.5f * b.h();
    ArcIn(hdc, b.x1, b.y1, b.x1 + 2 * c, b.y2, b.x1 + c, b.y1, b.x1 + c, b.y2);
    Line(hdc, b.x1 + c, b.y2, b.x2, b.y2);
    Line(hdc, b.x1 + c, b.y1, b.x2, b.y1);
}

// The arc's box is twice the figure's width, so its left half alone fills the rectangle: for 40 by
// 20 the ellipse spans x 0 to 80 and the arc ends at x 40.
void PartFigure(const HDC& hdc, const Box& b) {
    const float w = b.w();
    ArcIn(hdc, b.x1, b.y1, b.x1 + 2 * w, b.y2, b.x1 + w, b.y1, b.x1 + w, b.y2);
    Line(hdc, b.x1, b.y1 + 0.5f * b.h(), b.x2, b.y1 + 0.5f * b.h());
}

}  // namespace

// WriteEntry stores type() as the entry's id and ReadEntry hands that id to KShape::createShape,
// so these numbers are part of the file format and must stay unique and unchanged.
#define FLATFIG_KIND(Name, id) \
    int Name::type() const { return id; } \
    KShape* Name::clone() const { return CloneOf(*this); }

FLATFIG_KIND(KEllipse, 5)
FLATFIG_KIND(KImage, 8)
FLATFIG_KIND(KAs, 2)
FLATFIG_KIND(KSo, 13)
FLATFIG_KIND(KBracket, 17)
FLATFIG_KIND(KDetrustArrow, 3)
FLATFIG_KIND(KRadical, 10)
FLATFIG_KIND(KCover, 18)
FLATFIG_KIND(KUnCover, 19)
FLATFIG_KIND(KPart, 20)
FLATFIG_KIND(KUnPart, 21)
FLATFIG_KIND(KIntersection, 23)
FLATFIG_KIND(KCombine, 22)
FLATFIG_KIND(KEmtGather, 24)
#undef FLATFIG_KIND

void KEllipse::draw(const HDC& hdc) const {
    drawFramed(hdc, false, lineWide,
               [&] { Ellipse(hdc, GdiUnit(pt1.x), GdiUnit(pt1.y), GdiUnit(pt2.x), GdiUnit(pt2.y)); });
}

void KImage::draw(const HDC&) const {}

void KAs::draw(const HDC& hdc) const {
    const Box b(pt1, pt2);
    drawFramed(hdc, true, kSymbolPen, [&] {
        Dot(hdc, b.x1, b.y1);
        Dot(hdc, b.x1 + 0.5f * b.w(), b.y2);
        Dot(hdc, b.x2, b.y1);
    });
}

void KSo::draw(const HDC& hdc) const {
    const Box b(pt1, pt2);
    drawFramed(hdc, true, kSymbolPen, [&] {
        Dot(hdc, b.x1, b.y2);
        Dot(hdc, b.x2, b.y2);
        Dot(hdc, b.x1 + 0.5f * b.w(), b.y1);
    });
}

void KBracket::draw(const HDC& hdc) const {
    const Box b(pt1, pt2);
    drawFramed(hdc, false, kSymbolPen, [&] {
        const float xm = float(GdiUnit((b.x1 + b.x2) * 0.5f));
        // For a 20 by 64 box xm is 10 and e is 4: the spine stops at y 28, juts out to the tip at
        // (20, 32) and resumes at y 36.
        const float ym = (b.y1 + b.y2) * 0.5f, e = b.h() * 0.0625f;
        const float points[][2] = {{b.x1, b.y1}, {xm, b.y1}, {xm, ym - e}, {b.x2, ym},
                                   {xm, ym + e}, {xm, b.y2}, {b.x1, b.y2}};
        PolylineOf(hdc, points);
    });
}

void KDetrustArrow::draw(const HDC& hdc) const {
    const Box b(pt1, pt2);
    drawFramed(hdc, false, kSymbolPen, [&] {
        // The head slopes at 45 degrees, so it crosses the shafts a units behind the tip, just
        // where they end. For 100 by 40, a is 10: the shafts at y 10 and 30 stop at x 90, and the
        // head runs from (100, 20) back to x 80.
        const float a = 0.25f * b.h(), c = 2 * a;
        Line(hdc, b.x1, b.y1 + a, b.x2 - a, b.y1 + a);
        Line(hdc, b.x1, b.y2 - a, b.x2 - a, b.y2 - a);
        Line(hdc, b.x2, b.y1 + c, b.x2 - c, b.y1);
        Line(hdc, b.x2, b.y1 + c, b.x2 - c, b.y2);
    });
}

void KRadical::draw(const HDC& hdc) const {
    const Box b(pt1, pt2);
    drawFramed(hdc, false, kSymbolPen, [&] {
        // The hook is sized from the height alone and takes up half of it in width. At 60 by 60 s
        // is 10, giving (5, 50), (10, 40), (20, 60), (30, 0) and (60, 0).
        const float s = b.h() * 0.16666667f;
        const float points[][2] = {{b.x1 + 0.5f * s, b.y2 - s}, {b.x1 + s, b.y2 - 2 * s}, {b.x1 + 2 * s, b.y2},
                                   {b.x1 + 3 * s, b.y1}, {b.x2, b.y1}};
        PolylineOf(hdc, points);
    });
}

void KEmtGather::draw(const HDC& hdc) const {
    const Box b(pt1, pt2);
    drawFramed(hdc, false, kSymbolPen, [&] {
        const float c = 0.125f * b.h(), a = 0.25f * b.w();
        Ellipse(hdc, GdiUnit(b.x1), GdiUnit(b.y1 + c), GdiUnit(b.x2), GdiUnit(b.y2 - c));
        Line(hdc, b.x2 - a, b.y1, b.x1 + a, b.y2);
    });
}

void KCover::draw(const HDC& hdc) const {
    const Box b(pt1, pt2);
    drawFramed(hdc, true, kSymbolPen, [&] { CoverFigure(hdc, b); });
}

void KUnCover::draw(const HDC& hdc) const {
    const Box b(pt1, pt2);
    drawFramed(hdc, true, kSymbolPen, [&] {
        CoverFigure(hdc, b);
        const float a = 0.25f * b.w(), c = 0.5f * b.h();
        // The stroke leaves the rectangle by half its height at both ends: 40 by 20 gives (10,
        // -10) to (30, 30), so repainting the rectangle alone would miss them.
        Line(hdc, b.x1 + a, b.y1 - c, b.x2 - a, b.y2 + c);
    });
}

void KPart::draw(const HDC& hdc) const {
    const Box b(pt1, pt2);
    drawFramed(hdc, true, kSymbolPen, [&] { PartFigure(hdc, b); });
}

void KUnPart::draw(const HDC& hdc) const {
    const Box b(pt1, pt2);
    drawFramed(hdc, true, kSymbolPen, [&] {
        PartFigure(hdc, b);
        Line(hdc, b.x1, b.y1 - 0.25f * b.h(), b.x2, b.y2 + 0.25f * b.h());
    });
}

void KIntersection::draw(const HDC& hdc) const {
    const Box b(pt1, pt2);
    drawFramed(hdc, true, kSymbolPen, [&] {
        const float r = 0.5f * b.w();
        // Counterclockwise from the right end to the left passes over the top; KCombine starts at
        // the left and so passes under the bottom. At 20 by 40 r is 10 and the sides start at y
        // 10.
        ArcIn(hdc, b.x1, b.y1, b.x2, b.y1 + 2 * r, b.x2, b.y1 + r, b.x1, b.y1 + r);
        Line(hdc, b.x1, b.y1 + r, b.x1, b.y2);
        Line(hdc, b.x2, b.y1 + r, b.x2, b.y2);
    });
}

void KCombine::draw(const HDC& hdc) const {
    const Box b(pt1, pt2);
    drawFramed(hdc, true, kSymbolPen, [&] {
        const float r = 0.5f * b.w();
        ArcIn(hdc, b.x1, b.y2 - 2 * r, b.x2, b.y2, b.x1, b.y2 - r, b.x2, b.y2 - r);
        Line(hdc, b.x1, b.y2 - r, b.x1, b.y1);
        Line(hdc, b.x2, b.y2 - r, b.x2, b.y1);
    });
}
