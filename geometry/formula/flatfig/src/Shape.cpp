/*
 * The base behaviour of the formula shapes: geometry, hit testing, resizing, selection marks, the
 * rectangle record and the factory. A click runs through InPoint, which yields a hit code;
 * loadCursor turns that code into a cursor and change applies a drag with it, so all three must
 * agree on the numbering. Drawing and hit tests work on coordinates cut to whole pixels, while
 * moves add up in floats. The root class answers every call with nothing, and derived kinds
 * override what they need.
 */
#include <interfaces/PageCoordinates.h>
#include <osui/Input.h>

#include <cmath>
#include <utility>

#include "CloneOf.h"
#include "StreamIo.h"
#include "flatfig/KFraction.h"
#include "flatfig/KShape.h"
#include "flatfig/KSymbols.h"
#include "flatfig/KText.h"

int GdiUnit(float value) { return PixelOf(value); }

namespace {

// Strict: a distance of exactly the tolerance is not near.
bool Near(float distance, float tolerance) { return distance < tolerance; }

void HandleSquare(const HDC& hdc, float x, float y) {
    // Rectangle leaves out its right and bottom edges, so a handle at x = 100 covers pixels 98 to
    // 101.
    Rectangle(hdc, GdiUnit(x - 2), GdiUnit(y - 2), GdiUnit(x + 2), GdiUnit(y + 2));
}

}  // namespace

// ---- KShape: the root draws, stores and answers nothing ----

KShape::~KShape() = default;
void KShape::draw(const HDC&) const {}
int KShape::type() const { return 0; }
void KShape::change(const GVector2&, int) {}
RECT KShape::getRect() const { return {0, 0, 0, 0}; }
void KShape::loadCursor(HICON, int&) {}
int KShape::InPoint(const POINT&, float) const { return 0; }
void KShape::calRect(KShape*) {}
KShape* KShape::InChildPoint(const POINT&) { return nullptr; }
void KShape::setLineWide(int) {}
void KShape::setFont(const HDC&, const LOGFONTA&) {}
void KShape::setColor(const GVector3&) {}
void KShape::writeFile(void*, int) {}
void KShape::readFile(void*, int) {}
bool KShape::IntersectRect(const RECT&) const { return false; }
void KShape::setPt1(const GVector2&) {}
void KShape::setPt2(const GVector2&) {}
// A derived kind that forgot to override clone would hand out null here.
KShape* KShape::clone() const { return nullptr; }

void KShape::deepCopy(KShape* target) const {
    // The target must exist. The parent stays as it is, because whoever adopts the copy sets it.
    target->selected = selected;
    target->show = show;
}

int KLine::type() const { return 9; }
KShape* KLine::clone() const { return CloneOf(*this); }
int KArrow::type() const { return 1; }
KShape* KArrow::clone() const { return CloneOf(*this); }

// ---- KRect ----

void KRect::draw(const HDC& hdc) const {
    // Without a solid brush the inside stays untouched, so shapes beneath show through.
    drawFramed(hdc, false, lineWide,
               [&] { Rectangle(hdc, GdiUnit(pt1.x), GdiUnit(pt1.y), GdiUnit(pt2.x), GdiUnit(pt2.y)); });
}

int KRect::type() const { return 11; }

void KRect::moveBy(const GVector2& offset) {
    pt1.x += offset.x;
    pt1.y += offset.y;
    pt2.x += offset.x;
    pt2.y += offset.y;
}

void KRect::change(const GVector2& offset, int hit) {
    const float dx = offset.x, dy = offset.y;
    // Each code moves only the edges its handle touches; 9 moves both corners and so keeps the
    // size. Any other code moves nothing.
    switch (hit) {
        case 1: pt1.x += dx, pt1.y += dy; break;
        case 2: pt1.x += dx; break;
        case 3: pt1.x += dx, pt2.y += dy; break;
        case 4: pt2.y += dy; break;
        case 5: pt2.x += dx, pt2.y += dy; break;
        case 6: pt2.x += dx; break;
        case 7: pt2.x += dx, pt1.y += dy; break;
        case 8: pt1.y += dy; break;
        case 9: moveBy(offset); break;
        default: break;
    }
    // Dragging an edge past its opposite turns the rectangle over, and the swap keeps pt1 at the
    // top left: with x from 10 to 30, code 2 and dx = 50 give 60 and 30, stored as 30 to 60. The
    // caller's hit code is not changed to match.
    if (pt1.x > pt2.x) std::swap(pt1.x, pt2.x);
    if (pt1.y > pt2.y) std::swap(pt1.y, pt2.y);
}

RECT KRect::getRect() const { return {GdiUnit(pt1.x), GdiUnit(pt1.y), GdiUnit(pt2.x), GdiUnit(pt2.y)}; }

void KRect::loadCursor(HICON, int& hit) {
    const wchar_t* cursor = nullptr;
    switch (hit) {
        case 1: case 5: cursor = IDC_SIZENWSE; break;
        case 2: case 6: cursor = IDC_SIZEWE; break;
        case 3: case 7: cursor = IDC_SIZENESW; break;
        case 4: case 8: cursor = IDC_SIZENS; break;
        case 9: cursor = IDC_SIZEALL; break;
        // Any other code leaves the current cursor alone.
        default: return;
    }
    // A null instance loads a shared system cursor, which must not be destroyed.
    SetCursor(LoadCursorW(nullptr, cursor));
}

namespace {

// The distances a hit test looks at, from the shape's whole-pixel rectangle.
struct HitFrame {
    HitFrame(const RECT& r, const POINT& p, float tolerance) : r(r), p(p), tol(tolerance) {}
    // Both sides become floats before the subtraction, so coordinates at the ends of the int range
    // cannot overflow it.
    bool nearL() const { return Near(std::fabs(float(r.left) - float(p.x)), tol); }
    bool nearR() const { return Near(std::fabs(float(r.right) - float(p.x)), tol); }
    bool nearT() const { return Near(std::fabs(float(r.top) - float(p.y)), tol); }
    bool nearB() const { return Near(std::fabs(float(r.bottom) - float(p.y)), tol); }
    // The middle uses integer halving: edges 10 and 21 give 10 + 11 / 2 = 15.
    bool nearXm() const { return Near(std::fabs(float(r.left + (r.right - r.left) / 2) - float(p.x)), tol); }
    bool nearYm() const { return Near(std::fabs(float(r.top + (r.bottom - r.top) / 2) - float(p.y)), tol); }
    // The edges themselves are not inside, so an empty rectangle contains no point.
    bool insideX() const { return r.left < p.x && p.x < r.right; }
    bool insideY() const { return r.top < p.y && p.y < r.bottom; }
    // The move tests shared by rectangles and symbols: on an edge or inside.
    int move() const {
        // The edge band reaches outwards too: with the left edge at 10 and a tolerance of 5, x = 6
        // still moves the shape if y lies inside.
        if (insideY() && (nearL() || nearR())) return 9;
        if (insideX() && (nearB() || nearT())) return 9;
        if (insideX() && insideY()) return 9;
        return 0;
    }
    RECT r;
    POINT p;
    float tol;
};

}  // namespace

int KRect::InPoint(const POINT& point, float tolerance) const {
    const HitFrame f(getRect(), point, tolerance);
    // Handles are tested before the move, which would otherwise claim them. The first match wins,
    // so on a rectangle from (0, 0) to (4, 4) with tolerance 5 the point (2, 2) is near every
    // handle and gives 1.
    if (f.nearL() && f.nearT()) return 1;
    if (f.nearL() && f.nearYm()) return 2;
    if (f.nearL() && f.nearB()) return 3;
    if (f.nearXm() && f.nearB()) return 4;
    if (f.nearR() && f.nearB()) return 5;
    if (f.nearR() && f.nearYm()) return 6;
    if (f.nearR() && f.nearT()) return 7;
    if (f.nearXm() && f.nearT()) return 8;
    return f.move();
}

int KRect::insideHit(const POINT& point) const {
    const RECT r = getRect();
    // No tolerance here: a point on the edge gives 0.
    return r.left < point.x && point.x < r.right && r.top < point.y && point.y < r.bottom ? 9 : 0;
}

void KRect::setLineWide(int width) { lineWide = width; }

void KRect::setColor(const GVector3& colour) {
    // Components are truncated and cut to their low 8 bits, not saturated: (255, 128, 0) gives
    // 0x000080FF, while 256 wraps to 0.
    color = COLORREF((GdiUnit(colour.x) & 0xFF) | (GdiUnit(colour.y) & 0xFF) << 8 |
                     (GdiUnit(colour.z) & 0xFF) << 16);
}

// The rectangle record: four float corners, the colour, the width; moved as one block of 24 bytes.
struct RectRecord {
    // The struct's memory is the stream format, so the order and types of these fields must stay.
    float x1, y1, x2, y2;
    uint32_t colour;
    int32_t width;
};
// Padding or a wider field would shift everything read after this record.
static_assert(sizeof(RectRecord) == 24);

void KRect::writeFile(void* file, int) {
    const RectRecord record{pt1.x, pt1.y, pt2.x, pt2.y, color, lineWide};
    flatfig::WriteBytes(file, &record, sizeof record);
}

void KRect::readFile(void* file, int) {
    RectRecord record{};
    // When the read fails, the shape keeps the values it had.
    if (!flatfig::ReadBytes(file, &record, sizeof record)) return;
    // Corners pass through ClampCoordinate before they are stored. The flags and the parent are
    // not part of the record.
    pt1 = GVector2(ClampCoordinate(record.x1), ClampCoordinate(record.y1));
    pt2 = GVector2(ClampCoordinate(record.x2), ClampCoordinate(record.y2));
    color = record.colour;
    lineWide = record.width;
}

bool KRect::IntersectRect(const RECT& rect) const {
    const RECT r = getRect();
    // True only when the shape lies wholly and strictly within `rect`; overlapping or sharing an
    // edge is not enough. A shape from 10 to 20 fails against a `rect` from 10 to 30.
    return rect.left < r.left && r.right < rect.right && rect.top < r.top && r.bottom < rect.bottom;
}

void KRect::setPt1(const GVector2& point) { pt1 = point; }
void KRect::setPt2(const GVector2& point) { pt2 = point; }
KShape* KRect::clone() const { return CloneOf(*this); }

void KRect::deepCopy(KShape* target) const {
    KShape::deepCopy(target);
    // A target that is not a KRect receives only the two flags from the root.
    if (auto* rect = dynamic_cast<KRect*>(target)) {
        rect->pt1 = pt1;
        rect->pt2 = pt2;
        rect->color = color;
        rect->lineWide = lineWide;
    }
}

void KRect::DrawSelect(const HDC& hdc) const {
    const float xm = pt1.x + (pt2.x - pt1.x) * 0.5f, ym = pt1.y + (pt2.y - pt1.y) * 0.5f;
    // The handles are listed in the order of the hit codes 1 to 8, so marks and hit tests describe
    // the same points.
    const GVector2 handles[] = {{pt1.x, pt1.y}, {pt1.x, ym}, {pt1.x, pt2.y}, {xm, pt2.y},
                                {pt2.x, pt2.y}, {pt2.x, ym}, {pt2.x, pt1.y}, {xm, pt1.y}};
    for (const GVector2& h : handles) HandleSquare(hdc, h.x, h.y);
}

// ---- KSign ----

void KSign::draw(const HDC&) const {}
int KSign::type() const { return 12; }
KShape* KSign::clone() const { return CloneOf(*this); }

int KSign::InPoint(const POINT& point, float tolerance) const {
    const HitFrame f(getRect(), point, tolerance);
    // Only corners act as handles; the middle of a side falls through to the move test and gives
    // 9.
    if (f.nearL() && f.nearT()) return 1;
    if (f.nearL() && f.nearB()) return 3;
    if (f.nearR() && f.nearB()) return 5;
    if (f.nearR() && f.nearT()) return 7;
    return f.move();
}

void KSign::DrawSelect(const HDC& hdc) const {
    // The null brush keeps the outline and its handles from painting over the symbol. It is a
    // stock object, so it is put back but not deleted.
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, GdiUnit(pt1.x), GdiUnit(pt1.y), GdiUnit(pt2.x), GdiUnit(pt2.y));
    HandleSquare(hdc, pt1.x, pt1.y);
    HandleSquare(hdc, pt1.x, pt2.y);
    HandleSquare(hdc, pt2.x, pt2.y);
    HandleSquare(hdc, pt2.x, pt1.y);
    SelectObject(hdc, oldBrush);
}

// ---- the factory ----

KShape* KShape::createShape(int id) {
    // Each id must equal the type() of the kind it creates, such as 6 for KFraction and 15 for
    // KUpFlag. The container stream stores these ids, so renumbering one would turn saved shapes
    // into other kinds. The caller owns the new shape.
    switch (id) {
        case 1: return new KArrow;
        case 2: return new KAs;
        case 3: return new KDetrustArrow;
        case 4: return new KDownFlag;
        case 5: return new KEllipse;
        case 6: return new KFraction;
        case 7: return new KGroup;
        case 8: return new KImage;
        case 9: return new KLine;
        case 10: return new KRadical;
        case 11: return new KRect;
        case 12: return new KSign;
        case 13: return new KSo;
        case 14: return new KText;
        case 15: return new KUpFlag;
        case 16: return new KVector;
        case 17: return new KBracket;
        case 18: return new KCover;
        case 19: return new KUnCover;
        case 20: return new KPart;
        case 21: return new KUnPart;
        case 22: return new KCombine;
        case 23: return new KIntersection;
        case 24: return new KEmtGather;
        default: return nullptr;
    }
}
