// The labels that show a number (kind 43 and the measurement labels 44, 45, 46, 50): composing their
// texts, moving, records, relations and copies.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "RelationWalk.h"
#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"
#include "figcore/Lines.h"
#include "figcore/Planes.h"
#include "figcore/Points.h"
#include "figcore/TextRefresh.h"

namespace {

// Two bytes, the first in the lead range of cutAtCharacter, so a cut keeps or drops them together.
constexpr const char* kDegree = "\xA1\xE3";

// The decimals' formats: value alone; the name is given only as an argument.
const char* valueFormat(int decimals) {
    switch (decimals) {
        case 0:
            return "%0.0f";
        case 1:
            return "%3.1f";
        case 2:
            return "%3.2f";
        case 3:
            return "%3.3f";
        default:
            return "%f";
    }
}

// Each format takes exactly three doubles, in the order GSCoordTxt::reCalculate passes them.
const char* coordFormat(int decimals) {
    switch (decimals) {
        case 0:
            return "(%0.0f,%0.0f,%0.0f)";
        case 1:
            return "(%2.1f,%2.1f,%2.1f)";
        case 2:
            return "(%2.2f,%2.2f,%2.2f)";
        case 3:
            return "(%2.3f,%2.3f,%2.3f)";
        default:
            return "(%f,%f,%f)";
    }
}

// A missing point counts as the zero position, so a coordinate label without a first point
// measures from there.
GVector3 coordOf(const GSPoint* p) { return p ? p->getCoord3() : GVector3(0.0f, 0.0f, 0.0f); }

// P1 − P2 of a segment; false without both ends.
bool directionOf(const GShape* line, GVector3& out) {
    auto* segment = dynamic_cast<const GSSegLine*>(line);
    if (!segment || !segment->getPoint1() || !segment->getPoint2()) return false;
    out = segment->getPoint1()->getCoord3() - segment->getPoint2()->getCoord3();
    return true;
}

// The arms of the angle of two segments: from the end point they share (the same point, or two points on
// the same place) to their other ends, so that the angle is the corner the figure shows whichever way
// each segment was drawn; for segments that share no end point, the directions P1 - P2.
bool armsOf(const GShape* first, const GShape* second, GVector3& u, GVector3& v) {
    // Success here proves that both figures are segments with both ends set, which the static
    // casts and the lambda below rely on.
    if (!directionOf(first, u) || !directionOf(second, v)) return false;
    const auto* a = static_cast<const GSSegLine*>(first);
    const auto* b = static_cast<const GSSegLine*>(second);
    const GSPoint* aEnds[2] = {a->getPoint1(), a->getPoint2()};
    const GSPoint* bEnds[2] = {b->getPoint1(), b->getPoint2()};
    auto same = [](const GSPoint* p, const GSPoint* q) {
        // The limit applies to the squared length, so points less than 0.001 apart count as one.
        return p == q || (p->getCoord3() - q->getCoord3()).SquaredLength() < 1e-6f;
    };
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            if (same(aEnds[i], bEnds[j])) {
                // Both arms leave the shared corner. With 60 degrees at A and the segments drawn A
                // to B and C to A, the plain directions A - B and C - A would give 120; B - A and
                // C - A give 60.
                u = aEnds[1 - i]->getCoord3() - aEnds[i]->getCoord3();
                v = bEnds[1 - j]->getCoord3() - bEnds[j]->getCoord3();
                return true;
            }
    return true;
}

// The kind number and the class must both fit; null gives false.
bool isSegment(const GShape* f) { return f && (f->type() == 17 || f->type() == 70) && dynamic_cast<const GSSegLine*>(f); }

}  // namespace

std::string figcore::composedText(const char* format, ...) {
    char buffer[kComposedLimit + 1];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return {};
    // vsnprintf returns the length the whole text would need, which can exceed the buffer, so it
    // is limited before the cut. The cut also drops half a character left at the buffer's end.
    return cutAtCharacter(buffer, std::min(n, kComposedLimit));
}

// Whole CP936 characters only: a lead byte (0x81..0xFE) takes the byte after it.
std::string figcore::cutAtCharacter(const char* text, int most) {
    int end = 0;
    while (end < most && text[end]) {
        const auto c = static_cast<unsigned char>(text[end]);
        const int width = c >= 0x81 && c <= 0xFE ? 2 : 1;
        // A lead byte directly before the terminator is dropped too; stepping over it would carry
        // end past the end of the text.
        if (end + width > most || (width == 2 && !text[end + 1])) break;
        end += width;
    }
    return std::string(text, size_t(end));
}

// ---- the base ----

GSCalTxt::~GSCalTxt() {
    if (first) first->deleteRelatingShape(this);
    // One figure may fill both roles and is then told only once.
    if (second && second != first) second->deleteRelatingShape(this);
}

void GSCalTxt::reCalculate() { GSText::reCalculate(); }

// Null becomes an empty name, and the length is held to what the record's name field allows,
// without splitting a character.
void GSCalTxt::setParamName(const char* value) {
    paramName = figcore::cutAtCharacter(value ? value : "", figstream::kNameLimit);
}

// Puts the number, with the degree sign for angles, into the label. With xiaoType 2 and the name
// a, 3.14159 shows as a=3.14 when showParamName is set, otherwise as 3.14. named forces the form
// with the equals sign, even for an empty name.
void GSCalTxt::composeValue(double value, bool angle, bool named) {
    const std::string number = figcore::composedText(valueFormat(xiaoType), value) + (angle ? kDegree : "");
    const std::string text = named || (showParamName && !paramName.empty())
                                 ? figcore::composedText("%s=%s", paramName.c_str(), number.c_str())
                                 : figcore::cutAtCharacter(number.c_str(), figcore::kComposedLimit);
    showText(text);
}

void GSCalTxt::calSelfPoint() { figcore::refreshDependents(this, figcore::kArrayKinds); }

// A label follows every drag, armed or not.
void GSCalTxt::changeXYZ(const GVector3&) { setEnableChanged(true); }

void GSCalTxt::change(const GVector2& delta, int mode) {
    setEnableChanged(true);
    GSText::change(delta, mode);
}

// The label takes the plane's delta as it is, without the space offset that curves derive from the
// projection.
void GSCalTxt::changeXZ(const GVector2& delta, int mode, int) {
    setEnableChanged(true);
    change(delta, mode);
}

void GSCalTxt::deleteParentRelating(GShape* parent) {
    GSText::deleteParentRelating(parent);
    if (parent == first) first = nullptr;
    // Not an else branch, since the same figure may hold both roles and neither pointer may
    // outlive it.
    if (parent == second) second = nullptr;
}

// Links both ways, so that the figure can report its end to the label. A previous figure isn't
// released here; loadReferences does that before it calls this.
void GSCalTxt::setFirstShape(GShape* figure) {
    first = figure;
    if (figure) figure->addRelatingShape(this);
}

void GSCalTxt::setSecondShape(GShape* figure) {
    second = figure;
    if (figure) figure->addRelatingShape(this);
}

void GSCalTxt::writeFile(void* file, int version) {
    GSText::writeFile(file, version);
    figstream::writeInt(file, showParamName);
    figstream::writeName(file, paramName);
    figstream::writeFloat(file, calValue);
    figstream::writeInt(file, xiaoType);
}

// Later fields are read only from versions that have them: the name from 7, calValue from 19,
// xiaoType from 38. A version 20 record thus leaves xiaoType at its present value.
void GSCalTxt::readFile(void* file, int version) {
    GSText::readFile(file, version);
    if (version > 6) {
        figstream::readInt(file, showParamName);
        std::string stored = paramName;
        figstream::readName(file, stored);
        // Goes through the setter so that a name from a record gets the same length limit as any
        // other.
        setParamName(stored.c_str());
    }
    if (version > 18) figstream::readFloat(file, calValue);
    if (version > 37) figstream::readInt(file, xiaoType);
}

GShape* GSCalTxt::clone() const {
    auto* copy = new GSCalTxt;
    deepCopy(copy);
    return copy;
}

// The measured figures aren't copied: a copy must not refer to the originals, and setRelating
// links it to their clones.
void GSCalTxt::deepCopy(GShape* target) const {
    GSText::deepCopy(target);
    auto* label = dynamic_cast<GSCalTxt*>(target);
    if (!label) return;
    label->paramName = paramName;
    label->calValue = calValue;
    label->showParamName = showParamName;
    label->xiaoType = xiaoType;
}

GShape* GSCalTxt::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GSText::setRelating(clones);
    auto* label = dynamic_cast<GSCalTxt*>(copy);
    if (!label) return copy;
    // Clones are found by the original's id. A figure that wasn't cloned, or doesn't fit the role,
    // leaves that role empty in the copy.
    GShape* a = first ? findShape(first->getId(), clones) : nullptr;
    GShape* b = second ? findShape(second->getId(), clones) : nullptr;
    if (a && fitsFirst(a)) label->setFirstShape(a);
    if (b && fitsSecond(b)) label->setSecondShape(b);
    return copy;
}

// The measured figures are collected with the label, so that setRelating can find their clones.
void GSCalTxt::pushMember(std::list<GShape*>& out, bool withHost) {
    GShape::pushMember(out, withHost);
    if (first) figcore::pushMemberOnce(first, out, withHost);
    if (second) figcore::pushMemberOnce(second, out, withHost);
}

// An id of 0 stands for an empty role. The condition for the second id must stay equal to the one
// in loadReferences, or the fields after it would be read out of step.
void GSCalTxt::saveReferences(void* file, bool secondGated, int version) const {
    figstream::writeInt(file, first ? first->getId() : 0);
    if (!secondGated || version >= 7) figstream::writeInt(file, second ? second->getId() : 0);
}

// Each id resolved among the loaded figures; one of the wrong kind for its role leaves the role empty.
void GSCalTxt::loadReferences(void* file, std::list<GShape*>& figures, bool secondGated, int version) {
    // Starting from 0 makes a second id that the version doesn't hold read as an empty role.
    int32_t ids[2] = {0, 0};
    figstream::readInt(file, ids[0]);
    if (!secondGated || version > 6) figstream::readInt(file, ids[1]);
    GShape* a = ids[0] ? findShape(ids[0], figures) : nullptr;
    GShape* b = ids[1] ? findShape(ids[1], figures) : nullptr;
    // The old links are released before the new ones are made, so a figure no longer measured
    // doesn't keep the label in its list.
    if (first) first->deleteRelatingShape(this);
    if (second) second->deleteRelatingShape(this);
    first = second = nullptr;
    if (a && fitsFirst(a)) setFirstShape(a);
    if (b && fitsSecond(b)) setSecondShape(b);
}

// ---- length ----

bool GSDistTxt::fitsFirst(const GShape* f) const { return dynamic_cast<const GSLine*>(f) != nullptr; }
bool GSDistTxt::fitsSecond(const GShape* f) const { return dynamic_cast<const GSLine*>(f) != nullptr; }

// Without a first figure of kind 17 that has both ends, text and value stay as they were.
void GSDistTxt::reCalculate() {
    GVector3 d;
    if (!first || first->type() != 17 || !directionOf(first, d)) return;
    const float length = d.Length();
    const auto* unit = dynamic_cast<const GSLine*>(second);
    const float unitLength = unit ? unit->getLength() : 0.0f;
    // A length of 150 shows as 2 against a unit of 75 and as 3 without one, since 0.02 makes 50
    // figure units count as 1. A unit of no length is treated as no unit, which avoids a division
    // by zero.
    calValue = unitLength > 0.0f ? length / unitLength : length * 0.02f;
    composeValue(double(calValue), false);
    GSCalTxt::reCalculate();
}

void GSDistTxt::saveRelating(void* file, int version) {
    GSText::saveRelating(file, version);
    // true: the second id, the unit, is in the record only from version 7. loadRelating must pass
    // the same flag.
    saveReferences(file, true, version);
}

void GSDistTxt::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GSText::loadRelating(file, figures, version);
    loadReferences(file, figures, true, version);
}

GShape* GSDistTxt::clone() const {
    auto* copy = new GSDistTxt;
    deepCopy(copy);
    return copy;
}

// ---- angle ----

bool GSAngleTxt::fitsFirst(const GShape* f) const { return isSegment(f); }

// The cosine is held within [−1, 1]; a segment of no length shows 0.
void GSAngleTxt::reCalculate() {
    GVector3 u, v;
    // armsOf also returns false when either figure is missing, and the label then keeps its last
    // text.
    if (!armsOf(first, second, u, v)) return;
    const float lu = u.Length(), lv = v.Length();
    const float cosine = lu > 0.0f && lv > 0.0f ? std::clamp(u.Dot(v) / (lu * lv), -1.0f, 1.0f) : 1.0f;
    // Converts radians to degrees, giving 0 to 180. Arms along (1, 0, 0) and (1, 1, 0) have a
    // cosine of about 0.7071 and show 45.
    calValue = std::acos(cosine) * 57.295784f;
    composeValue(double(calValue), true);
    GSCalTxt::reCalculate();
}

void GSAngleTxt::saveRelating(void* file, int version) {
    GSText::saveRelating(file, version);
    // false: an angle needs both segments, so the second id is written for every version.
    saveReferences(file, false, version);
}

void GSAngleTxt::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GSText::loadRelating(file, figures, version);
    loadReferences(file, figures, false, version);
}

GShape* GSAngleTxt::clone() const {
    auto* copy = new GSAngleTxt;
    deepCopy(copy);
    return copy;
}

// ---- coordinates ----

bool GSCoordTxt::fitsFirst(const GShape* f) const { return dynamic_cast<const GSPoint*>(f) != nullptr; }

// The second figure is the point shown and the first the optional reference point. Only the text
// is set; calValue and the name take no part.
void GSCoordTxt::reCalculate() {
    auto* point = dynamic_cast<const GSPoint*>(second);
    if (!point) return;
    const GVector3 d = (point->getCoord3() - coordOf(dynamic_cast<const GSPoint*>(first))) / 50.0f;
    // The axes are reordered to -z, x, -y. An offset of (50, -100, 25) divided by 50 is (1, -2,
    // 0.5) and shows as (-0.5,1.0,2.0) with one decimal.
    showText(figcore::composedText(coordFormat(xiaoType), double(-d.z), double(d.x), double(-d.y)));
    GSCalTxt::reCalculate();
}

void GSCoordTxt::saveRelating(void* file, int version) {
    GSText::saveRelating(file, version);
    saveReferences(file, false, version);
}

void GSCoordTxt::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GSText::loadRelating(file, figures, version);
    // false, as in saveRelating, since the second id holds the point itself and is present in
    // every version.
    loadReferences(file, figures, false, version);
}

GShape* GSCoordTxt::clone() const {
    auto* copy = new GSCoordTxt;
    deepCopy(copy);
    return copy;
}

// ---- area ----

bool GSAreaTxt::fitsFirst(const GShape* f) const { return dynamic_cast<const GSPlane*>(f) != nullptr; }
bool GSAreaTxt::fitsSecond(const GShape* f) const { return dynamic_cast<const GSLine*>(f) != nullptr; }

// A hidden label keeps its text while its value follows.
void GSAreaTxt::reCalculate() {
    auto* plane = dynamic_cast<const GSPlane*>(first);
    if (!plane) return;
    const float area = plane->getArea();
    const auto* unit = dynamic_cast<const GSLine*>(second);
    const float square = unit ? unit->getSquareLength() : 0.0f;
    // An area is measured against the unit's squared length. An area of 10000 shows as 1 with a
    // unit of 100 and as 4 without one; 0.0004 is the square of the length label's 0.02.
    calValue = square > 0.0f ? area / square : area * 0.0004f;
    if (show && intersectShow) composeValue(double(calValue), false);
    GSCalTxt::reCalculate();
}

void GSAreaTxt::saveRelating(void* file, int version) {
    GSText::saveRelating(file, version);
    saveReferences(file, true, version);
}

void GSAreaTxt::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GSText::loadRelating(file, figures, version);
    // The unit is optional here as for lengths, so its id is read only after version 6.
    loadReferences(file, figures, true, version);
}

// Creates the label's own kind, then lets deepCopy fill it; its plane and unit are linked
// afterwards by setRelating.
GShape* GSAreaTxt::clone() const {
    auto* copy = new GSAreaTxt;
    deepCopy(copy);
    return copy;
}
