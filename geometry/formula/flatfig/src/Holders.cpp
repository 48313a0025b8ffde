/*
 * Shapes built from other shapes: they draw, move, copy and stream themselves by passing the call
 * on to the parts they own. A font change sizes the parts first and then lays them out. After an
 * edit, calRect lets resetChangedArea shift parts against the holder's old rectangle and only then
 * takes the new union. Parts read or cloned are linked back to their holder through the parent
 * pointer. The group is looser: it keeps a list and never arranges its members.
 */
#include <algorithm>
#include <cfloat>

#include "CloneOf.h"
#include "StreamIo.h"
#include "flatfig/KFraction.h"

namespace {

constexpr float kHolderTolerance = 5.0f;
constexpr int kFractionGap = 10;
// The bar sticks out this far beyond the holder's rectangle at either end.
constexpr int kBarOverhang = 8;

struct Size {
    int w, h;
};
Size SizeOf(const KShape& shape) {
    // Sizes come from the whole-pixel rectangle: a width from 10.9 to 20.1 counts as 20 - 10 = 10.
    const RECT r = shape.getRect();
    return {r.right - r.left, r.bottom - r.top};
}

// Places a part with its top-left corner at (x, y), keeping its measured size.
void PlaceAt(KShape& part, float x, float y) {
    // Measured before setPt1, since moving one corner alone would change the size.
    const Size s = SizeOf(part);
    part.setPt1(GVector2(x, y));
    part.setPt2(GVector2(x + float(s.w), y + float(s.h)));
}

// The union of the shapes' rectangles; the maximum starts at (0, 0), as the layout has always done.
template <class Shapes>
void UnionOf(const Shapes& shapes, GVector2& pt1, GVector2& pt2) {
    // Rectangles (10, 20, 40, 50) and (30, 5, 60, 25) give (10, 5) to (60, 50). With no shape to
    // visit, the start values remain as the result.
    pt1 = GVector2(FLT_MAX, FLT_MAX);
    pt2 = GVector2(0.0f, 0.0f);
    for (const KShape* shape : shapes) {
        if (!shape) continue;
        const RECT r = shape->getRect();
        pt1 = GVector2(std::min(pt1.x, float(r.left)), std::min(pt1.y, float(r.top)));
        pt2 = GVector2(std::max(pt2.x, float(r.right)), std::max(pt2.y, float(r.bottom)));
    }
}

KShape* CloneWithParent(const KShape* part, KShape* parent) {
    if (!part) return nullptr;
    KShape* copy = part->clone();
    // deepCopy leaves the parent out, so the copy is linked to its new holder here.
    copy->setParent(parent);
    return copy;
}

// A part read from the stream belongs to the holder from then on.
KShape* ReadPart(void* file, int version, KShape* holder) {
    KShape* part = flatfig::ReadEntry(file, version);
    if (part) part->setParent(holder);
    return part;
}

void WritePart(void* file, KShape* part, int version) {
    if (part) return flatfig::WriteEntry(file, *part, version);
    // A KLine has no data of its own, and reading back still finds two entries, so the stream
    // stays in step.
    KLine placeholder;  // a holder missing a part still writes a readable record
    flatfig::WriteEntry(file, placeholder, version);
}

}  // namespace

// ---- KFraction ----

KFraction::~KFraction() {
    delete frac1;
    delete frac2;
}

int KFraction::type() const { return 6; }
KShape* KFraction::clone() const { return CloneOf(*this); }

void KFraction::drawHolder(const HDC& hdc, bool bar) const {
    if (!show) return;
    if (frac1) frac1->draw(hdc);
    if (frac2) frac2->draw(hdc);
    if (bar) {
        HPEN pen = CreatePen(PS_SOLID, 2, color);
        HGDIOBJ oldPen = SelectObject(hdc, pen);
        // Half the holder's height: with both parts 30 high and the gap of 10, the bar is 35 below
        // the top, in the middle of the gap.
        const float ym = pt1.y + (pt2.y - pt1.y) * 0.5f;
        MoveToEx(hdc, GdiUnit(pt1.x - kBarOverhang), GdiUnit(ym), nullptr);
        LineTo(hdc, GdiUnit(pt2.x + kBarOverhang), GdiUnit(ym));
        SelectObject(hdc, oldPen);
        DeleteObject(pen);
    }
    if (selected) DrawSelect(hdc);
}

void KFraction::draw(const HDC& hdc) const { drawHolder(hdc, true); }

void KFraction::change(const GVector2& offset, int hit) {
    // Parts and holder get the same offset and hit code, so a move keeps them together, down
    // through nested holders.
    if (frac1) frac1->change(offset, hit);
    if (frac2) frac2->change(offset, hit);
    KRect::change(offset, hit);
}

// A holder offers no resize handles; it answers only move or nothing.
int KFraction::InPoint(const POINT& point, float) const { return insideHit(point); }

void KFraction::calRect(KShape* changed) {
    // This must come before the union, which has to measure the shifted parts. A null argument
    // only refits the rectangle.
    if (changed) resetChangedArea(changed);
    const KShape* parts[] = {frac1, frac2};
    UnionOf(parts, pt1, pt2);
}

KShape* KFraction::InChildPoint(const POINT& point) {
    // Any hit code counts, handles included. The first part wins where both match, and the direct
    // part is returned, not one nested deeper.
    if (frac1 && frac1->InPoint(point, kHolderTolerance) != 0) return frac1;
    if (frac2 && frac2->InPoint(point, kHolderTolerance) != 0) return frac2;
    return nullptr;
}

void KFraction::setFont(const HDC& hdc, const LOGFONTA& font) {
    if (!frac1 || !frac2) return;
    frac1->setFont(hdc, font);
    frac2->setFont(hdc, font);
    // Sizes are taken only now, because the new font may have changed them.
    const Size n = SizeOf(*frac1), d = SizeOf(*frac2);
    const float x1 = pt1.x, y1 = pt1.y, below = y1 + float(n.h + kFractionGap);
    // The wider part starts at x1 and the other is centred on it: widths 60 and 20 put the
    // denominator at x1 + 20. The holder's top-left corner stays fixed.
    if (n.w > d.w) {
        pt2.x = x1 + float(n.w);
        PlaceAt(*frac1, x1, y1);
        PlaceAt(*frac2, x1 + float((n.w - d.w) / 2), below);
    } else {
        pt2.x = x1 + float(d.w);
        PlaceAt(*frac1, x1 + float((d.w - n.w) / 2), y1);
        PlaceAt(*frac2, x1, below);
    }
    pt2.y = y1 + float(n.h + d.h + kFractionGap);
}

void KFraction::resetChangedArea(KShape* changed) {
    const RECT r = changed->getRect();
    // Centres the changed part on the holder's old rectangle: holder 100 to 200 and part 110 to
    // 150 give (300 - 260) / 2 = 20, so the part moves to 130 to 170. Hit 9 makes it a pure move.
    changed->change(GVector2(((pt1.x + pt2.x) - float(r.left + r.right)) * 0.5f, 0.0f), 9);
}

void KFraction::writeFile(void* file, int version) {
    KRect::writeFile(file, version);
    WritePart(file, frac1, version);
    WritePart(file, frac2, version);
}

void KFraction::readFile(void* file, int version) {
    KRect::readFile(file, version);
    // Expects a holder without parts, as the factory makes it, since the pointers are overwritten.
    // If the first part fails, the second is not tried.
    frac1 = ReadPart(file, version, this);
    if (frac1) frac2 = ReadPart(file, version, this);
}

void KFraction::deepCopy(KShape* target) const {
    KRect::deepCopy(target);
    // The target takes ownership of fresh clones, so the two holders share no part. A target that
    // is no holder receives only the rectangle data.
    if (auto* copy = dynamic_cast<KFraction*>(target)) {
        copy->frac1 = CloneWithParent(frac1, copy);
        copy->frac2 = CloneWithParent(frac2, copy);
    }
}

// ---- script holders ----

namespace {

// The script holders' layout: the base in the font, the script in half its height at the base's
// top-left corner, then moved right by the base's width and down by `down` of the base's height.
void LayOutScript(KShape* base, KShape* script, const HDC& hdc, const LOGFONTA& font, bool lower) {
    base->setFont(hdc, font);
    LOGFONTA half = font;
    // Integer halving: a height of -29 becomes -14.
    half.lfHeight /= 2;
    const RECT b = base->getRect();
    script->setPt1(GVector2(float(b.left), float(b.top)));
    script->setFont(hdc, half);
    // For a base from (10, 20) to (50, 50), the script moves right by 40 and, when lower, down by
    // 15.
    script->change(GVector2(float(b.right - b.left), lower ? float((b.bottom - b.top) / 2) : 0.0f), 9);
}

}  // namespace

int KUpFlag::type() const { return 15; }
KShape* KUpFlag::clone() const { return CloneOf(*this); }

void KUpFlag::draw(const HDC& hdc) const { drawHolder(hdc, false); }

void KUpFlag::setFont(const HDC& hdc, const LOGFONTA& font) {
    if (!frac1 || !frac2) return;
    LayOutScript(frac1, frac2, hdc, font, false);
    // The parts are already placed, so null is passed to refit the rectangle without running
    // resetChangedArea.
    calRect(nullptr);
}

void KUpFlag::resetChangedArea(KShape* changed) {
    // Only a changed base moves the script; editing the script leaves both where they are.
    if (changed != frac1 || !frac2) return;
    const RECT b = frac1->getRect();
    const Size s = SizeOf(*frac2);
    frac2->setPt1(GVector2(float(b.right), float(b.top)));
    frac2->setPt2(GVector2(float(b.right + s.w), float(b.top + s.h)));
}

int KDownFlag::type() const { return 4; }
KShape* KDownFlag::clone() const { return CloneOf(*this); }

void KDownFlag::draw(const HDC& hdc) const { drawHolder(hdc, false); }

void KDownFlag::setFont(const HDC& hdc, const LOGFONTA& font) {
    if (!frac1 || !frac2) return;
    LayOutScript(frac1, frac2, hdc, font, true);
    calRect(nullptr);
}

void KDownFlag::resetChangedArea(KShape* changed) {
    if (changed != frac1 || !frac2) return;
    const RECT b = frac1->getRect();
    const Size s = SizeOf(*frac2);
    // Here the script's bottom edge meets the base's: a base bottom of 80 and a script height of
    // 15 put its top at 65.
    frac2->setPt1(GVector2(float(b.right), float(b.bottom - s.h)));
    frac2->setPt2(GVector2(float(b.right + s.w), float(b.bottom)));
}

// ---- KGroup ----

KGroup::~KGroup() { clear(); }

int KGroup::type() const { return 7; }
KShape* KGroup::clone() const { return CloneOf(*this); }

void KGroup::draw(const HDC& hdc) const {
    // The group's own `show` and `selected` play no part; each member decides for itself.
    for (const KShape* member : members) member->draw(hdc);
}

void KGroup::calRect(KShape*) { UnionOf(members, pt1, pt2); }

void KGroup::delShape(KShape* shape) {
    auto it = std::find(members.begin(), members.end(), shape);
    // A shape that is not a member is left alone and stays with its caller.
    if (it == members.end()) return;
    members.erase(it);
    delete shape;
}

void KGroup::clear() {
    for (KShape* member : members) delete member;
    // Dropping the pointers lets the group be filled again, and the destructor finds nothing to
    // delete twice.
    members.clear();
}
