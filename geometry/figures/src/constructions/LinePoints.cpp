// Points on straight figures and circles.
#include <cmath>
#include <cstdio>

#include "Helpers.h"
#include "figcore/Annotations.h"
#include "figcore/Constructions.h"
#include "figcore/FigureStream.h"
#include "figcore/GVar.h"
#include "figcore/Projection.h"

using namespace figcore_detail;

namespace {

constexpr float kShortest = 1e-6f;

// Indexed directly by figure type, 1 to 107; slot 0 stays empty. A null entry means that type has
// no hook.
figcore::FollowerHook followerHooks[108] = {};

}  // namespace

void figcore::setFollowerHook(int type, FollowerHook hook) {
    // A type outside the table is ignored without notice, and a later hook for the same type
    // replaces the earlier one.
    if (type >= 1 && type <= 107) followerHooks[type] = hook;
}

// ---- on a straight figure ----

GSPolyPoint::GSPolyPoint() : startDist(0.0f) {
    roles[0] = figcore::isSegLine;
}

GSSegLine* GSPolyPoint::getSegLine() const {
    return parentAs<GSSegLine>(0);
}

namespace {

bool hasEnds(const GSSegLine* line) {
    return line && line->getPoint1() && line->getPoint2();
}

}  // namespace

void GSPolyPoint::reCalculate() {
    GSSegLine* line = getSegLine();
    if (!hasEnds(line)) return showConstruction(false);
    // startDist is the lasting state, a fraction from point 1 (0) to point 2 (1), so the point
    // keeps its proportion when the line moves or stretches.
    placeBetween(line->getPoint1(), line->getPoint2(), startDist);
    GShape::reCalculate();
}

// Limits a fraction to what the line covers. A t of 1.4 becomes 1 for kind 2 but stays 1.4 for
// kind 1, which only cuts off negative values; other kinds pass t through. Without a line the
// strictest case, 2, applies.
float GSPolyPoint::clampByKind(float t) const {
    const int kind = getSegLine() ? getSegLine()->getSegLineType() : 2;
    if (kind == 2) return std::clamp(t, 0.0f, 1.0f);
    if (kind == 1) return std::max(t, 0.0f);
    return t;
}

// Stores the clamped fraction and sets the screen and space positions from it directly, without
// reCalculate. Callers must have checked hasEnds and a usable screen length. coord2 includes the
// getScallPosition offset while the segment's origin does not, hence the addition.
void GSPolyPoint::dragTo(float t, const GSegment2& screen) {
    const GSSegLine* line = getSegLine();
    startDist = clampByKind(t);
    coord2 = screen.origin + getScallPosition() + screen.direction * (startDist * screen.length);
    const GVector3 a = line->getPoint1()->getCoord3(), b = line->getPoint2()->getCoord3();
    coord3 = a + (b - a) * startDist;
}

void GSPolyPoint::finishDrag(float oldT) {
    if (totalValue > 1 && label) {
        // Numbers the equal sections from 1. With totalValue 4, a fraction of 0.6 gives int(2.4) +
        // 1 = 3; at the far end 1.0 would give 5, so the result is capped at 4.
        const int section = std::min(totalValue, int(float(totalValue) * startDist) + 1);
        char text[16];
        std::snprintf(text, sizeof text, "%d", section);
        label->setText(text);
        label->setFont(label->getFont());
    }
    reCalLabelPosition();
    // Ends the permission to move: change and changeTo do nothing more until enableChanged is set
    // again.
    setEnableChanged(false);
    // Runs after the new fraction is stored, since both it and the follower hooks are handed
    // startDist.
    runVar(oldT, startDist);
    resetSpoorValid();
}

void GSPolyPoint::change(const GVector2& delta, int code) {
    if (code != 9 || !enableChanged) return;
    GSSegLine* line = getSegLine();
    if (!hasEnds(line)) return;
    const GSegment2 screen = line->getSegment();
    if (screen.length < kShortest) return setEnableChanged(false);  // no direction to move along
    const float oldT = startDist;
    const GVector2 start = screen.origin + getScallPosition();
    dragTo((coord2 + delta - start).Dot(screen.direction) / screen.length, screen);
    finishDrag(oldT);
}

void GSPolyPoint::changeTo(const GVector2& pos, int code) {
    if (code != 9 || !enableChanged) return;
    GSSegLine* line = getSegLine();
    if (!hasEnds(line)) return;
    const GSegment2 screen = line->getSegment();
    if (screen.length < kShortest) return setEnableChanged(false);
    const float oldT = startDist;
    // pos is measured from the bare screen origin, so unlike coord2 in change it must come without
    // the getScallPosition offset.
    float t = (pos - screen.origin).Dot(screen.direction) / screen.length;
    if (moveVal > 0.0) {
        // Snaps a positive fraction down to a multiple of moveVal: with 0.25 and t = 0.6, q is
        // 2.4, k is 2 and t becomes 0.5. The division is done in double to limit rounding.
        const double q = double(t) / moveVal;
        const double k = std::trunc(q);
        if (q > k) t = float(k * moveVal);
    }
    dragTo(t, screen);
    finishDrag(oldT);
}

void GSPolyPoint::changeXZ(const GVector2& delta, int code, int) {
    change(delta, code);
}

void GSPolyPoint::changeXYZ(const GVector3& delta) {
    GSSegLine* line = getSegLine();
    if (!hasEnds(line)) return;
    const GVector3 a = line->getPoint1()->getCoord3();
    GVector3 along = line->getPoint2()->getCoord3() - a;
    // Normalize returns the former length, which turns the projected distance back into a
    // fraction; a near zero length has to be refused before dividing by it.
    const float length = along.Normalize();
    if (length < kShortest) return;
    startDist = clampByKind((coord3 + delta - a).Dot(along) / length);
    reCalculate();
}

void GSPolyPoint::sportTo(float t) {
    const float oldT = startDist;
    // The fraction is taken as given, without clampByKind, so the caller decides its range.
    startDist = t;
    reCalculate();
    runVar(oldT, startDist);
    resetSpoorValid();
}

// Moves the point one animation step and returns false only when mode 2 has already reached its
// target. An unlisted mode moves nothing but still recalculates and returns true.
bool GSPolyPoint::sportDist(float step, int mode, float target) {
    const float oldT = startDist;
    float& t = startDist;
    switch (mode) {
    case 0:
        t += step;
        if (t > 1.0f) {
            // Wraps to the start and drops the excess: 0.95 plus a step of 0.1 gives 0, not 0.05.
            t = 0.0f;
            if (var) var->Indatity();
        }
        break;
    case 1:
        if (direction == 0) {
            t += step;
            // Bounces between the ends: the fraction is held at the end it reaches and direction
            // flips for the next call.
            if (t >= 1.0f) t = 1.0f, direction = 1;
        } else {
            t -= step;
            if (t <= 0.0f) t = 0.0f, direction = 0;
        }
        break;
    case 2:
        if (t == target) return false;
        // Stops exactly on the target instead of overshooting, which is what lets the equality
        // test above end the run. From 0.95 with step 0.1 and target 1, this call gives 1 and the
        // next returns false.
        t = t < target ? std::min(t + step, target) : std::max(t - step, target);
        break;
    default: break;
    }
    reCalculate();
    runVar(oldT, t);
    resetSpoorValid();
    return true;
}

void GSPolyPoint::resetSpoorValid() {
    for (GShape* dependent : dependents) {
        const int kind = dependent->type();
        // The type is checked against the table's range before it is used as an index; dependents
        // without a hook are passed over.
        if (kind >= 1 && kind <= 107 && followerHooks[kind]) followerHooks[kind](dependent, startDist);
    }
}

void GSPolyPoint::writeFile(void* file, int version) {
    GSLinePoint::writeFile(file, version);
    figstream::writeFloat(file, startDist);
}

void GSPolyPoint::readFile(void* file, int version) {
    GSLinePoint::readFile(file, version);
    figstream::readFloat(file, startDist);
}

GShape* GSPolyPoint::clone() const {
    return copyOf(this);
}

void GSPolyPoint::deepCopy(GShape* target) const {
    GSLinePoint::deepCopy(target);
    if (auto* point = dynamic_cast<GSPolyPoint*>(target)) point->startDist = startDist;
}

// ---- on a circle ----

GSSirclePoint::GSSirclePoint() : direction3(1.0f, 0.0f, 0.0f) {
    roles[0] = figcore::isCircleFigure;
}

GSCircle* GSSirclePoint::getCircle() const {
    return parentAs<GSCircle>(0);
}

void GSSirclePoint::reCalculate() {
    const GSCircle* circle = getCircle();
    if (!circle) return showConstruction(false);
    // Only the direction from the centre is kept, so the point follows the circle when its centre
    // or radius changes.
    placeAt(circle->getCircleCenter() + direction3 * circle->getCircleRadius());
    GShape::reCalculate();
}

void GSSirclePoint::change(const GVector2& delta, int) {
    const GSCircle* circle = getCircle();
    if (!enableChanged || !circle) return;
    coord3.x += delta.x;
    coord3.y += delta.y;
    // A bound circle measures the drag from its bounding centre, while the point itself is still
    // placed around the circle's own centre.
    const GVector3 reference =
        circle->isBound() ? circle->getBundingCenter()->getCoord3() : circle->getCircleCenter();
    const GVector3 n = circle->getCircleNormal();
    // The double cross product removes the part along the normal. For n = (0, 0, 1) and an offset
    // of (3, 4, 5) it gives (3, 4, 0), and unit makes that (0.6, 0.8, 0).
    const GVector3 inPlane = unit(n.Cross((coord3 - reference).Cross(n)));
    if (inPlane.SquaredLength() > 0.0f) direction3 = inPlane;  // straight along the normal: keep the old one
    placeAt(circle->getCircleCenter() + direction3 * circle->getCircleRadius());
    setEnableChanged(false);
}

void GSSirclePoint::writeFile(void* file, int version) {
    GSLinePoint::writeFile(file, version);
    figstream::writeVector(file, direction3);
}

void GSSirclePoint::readFile(void* file, int version) {
    GSLinePoint::readFile(file, version);
    figstream::readVector(file, direction3);
}

GShape* GSSirclePoint::clone() const {
    return copyOf(this);
}

void GSSirclePoint::deepCopy(GShape* target) const {
    GSLinePoint::deepCopy(target);
    if (auto* point = dynamic_cast<GSSirclePoint*>(target)) point->direction3 = direction3;
}
