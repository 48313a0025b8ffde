/*
 * Moves, turns, scales, colours, shows or hides figures as a progress value runs through an
 * interval from startValue to endValue. The kinds that change figures by increments pass the value
 * to step(), which yields the distance since the last call, and turn that into a share of amount;
 * the colour, visibility and arc angle kinds compute their state straight from the value. Links
 * run both ways: an animation lists its figures and helper points, and each of them is told about
 * the animation, so both sides must be undone together. A copy starts with numbers only, and
 * setRelating() then binds it to figures by id. Saving and loading go through the fields in the
 * same order.
 */
#include "figcore/Animation.h"

#include <numerant/Quaternion.h>

#include "RelationWalk.h"
#include "figcore/FigureStream.h"
#include "figcore/GVar.h"
#include "figcore/Circles.h"
#include "figcore/Points.h"

using namespace figcore_detail;

namespace {

constexpr float kTwoPi = 6.283185f;
constexpr float kDegree = 0.017453292f;

GVector3 positionOf(const GSPoint* point) {
    return point->getCoord3();
}

// The vector from a to b, normalised and stretched back to its length times k.
GVector3 scaledSpan(const GSPoint* a, const GSPoint* b, float k) {
    // Normalize() returns the length the span had before, so the product restores it times k. From
    // (1,0,0) to (5,0,0) with k = 0.25 the length is 4 and the result is (1,0,0). A negative k,
    // which comes from a value running backwards, points from b towards a.
    GVector3 span = positionOf(b) - positionOf(a);
    const float length = span.Normalize();
    return span * (length * k);
}

// The angle is in radians. Both sources of an axis here pass a unit vector: a coordinate axis or a
// normalised span.
GMatrix3X3 rotationAbout(GVector3 axis, float angle) {
    GMatrix3X3 rotation;
    GQuaternion(axis, angle).ToRotationMatrix(rotation);
    return rotation;
}

// The copy holds what deepCopy() carries over and no figures or points, so it acts on nothing
// until setRelating() has bound it.
template <class T>
GAnimation* cloneOf(const T* animation) {
    T* copy = new T;
    animation->deepCopy(copy);
    return copy;
}

}  // namespace

// ---- base ----

GAnimation::GAnimation()
    : pointVar(nullptr),
      startValue(0.0f),
      endValue(0.0f),
      amount(0.0f),
      currentValue(0.0f),
      body(true),
      points{},
      pointCount(0) {}

// The derived destructors of kinds with points have already released them; the fields are null by
// then, so this second release does nothing. Each figure must drop its link here, or it would keep
// a pointer to a destroyed animation.
GAnimation::~GAnimation() {
    releasePointFields();
    for (GShape* figure : shapes) figure->deleteAnimation(this);
    shapes.clear();
}

GAnimation* GAnimation::clone() const {
    return nullptr;
}

// Copies plain values only. The figures, the points and pointVar are left out, because the copy is
// to be bound to figures of its own.
void GAnimation::deepCopy(GAnimation* other) const {
    other->startValue = startValue;
    other->endValue = endValue;
    other->amount = amount;
    other->currentValue = currentValue;
    other->body = body;
}

// Looks up every figure by its id in the given list. A figure with no match there is dropped from
// the copy, so the copy may end up with fewer figures than this animation has.
void GAnimation::setRelating(GAnimation* copy, std::list<GShape*>& figures) {
    for (GShape* figure : shapes)
        if (GShape* found = findShape(figure->getId(), figures)) copy->addShape(found);
    relatePointFields(copy, figures);
}

int GAnimation::type() const {
    return 0;
}

// A helper point is tested first, since losing one ends the animation even while figures remain.
// Otherwise the figure leaves the list, and only when it was the last one and pointVar is set is
// the animation given up. Without pointVar it lives on with an empty list.
void GAnimation::deleteShape(GShape* figure) {
    if (forgetPointField(figure)) return;
    if (!eraseFirst(shapes, figure) || !shapes.empty() || !pointVar) return;
    pointVar->deleteAnimation(this);  // this animation is gone from here on
}

void GAnimation::run(float) {}

void GAnimation::saveRelating(void* file, int) {
    figstream::writeFloat(file, startValue);
    figstream::writeFloat(file, endValue);
    figstream::writeFloat(file, amount);
    figstream::writeFloat(file, currentValue);
    // The record holds this value twice, and loadRelating() reads it twice. Dropping one of the
    // two on either side would shift every later field.
    figstream::writeFloat(file, currentValue);
    figstream::writeFlag(file, body);
    figstream::writeInt(file, int32_t(shapes.size()));
    for (GShape* figure : shapes) figstream::writeInt(file, figure->getId());
    savePointIds(file);
}

void GAnimation::loadRelating(void* file, std::list<GShape*>& figures, int) {
    figstream::readFloat(file, startValue);
    figstream::readFloat(file, endValue);
    figstream::readFloat(file, amount);
    figstream::readFloat(file, currentValue);
    figstream::readFloat(file, currentValue);
    figstream::readFlag(file, body);
    int32_t count = 0;
    if (figstream::readCount(file, count, 4)) {
        for (int32_t i = 0; i < count; ++i) {
            int32_t id = 0;
            // A failed read ends the list but keeps the figures bound so far. An id that is not
            // found is merely skipped, and addShape() ignores one that occurs twice.
            if (!figstream::readInt(file, id)) break;
            if (GShape* figure = findShape(id, figures)) addShape(figure);
        }
    }
    loadPointIds(file, figures);
}

// These numbers are the kind ids that the section headings below repeat. An unknown kind gives
// null, so the caller has to check before using the result.
GAnimation* GAnimation::createAnimation(int kind) {
    switch (kind) {
        case 1:
            return new GAniRotateAxis;
        case 2:
            return new GAniRotate;
        case 3:
            return new GAniMove;
        case 4:
            return new GAniScale;
        case 5:
            return new GAniVisable;
        case 6:
            return new GAniColor;
        case 7:
            return new GAniLine;
        case 8:
            return new GAniTurningIncice;
        case 9:
            return new GAniTurningRotate;
        case 10:
            return new GAniCircleScale;
        case 11:
            return new GAniCircleAngle;
        case 12:
            return new GAniLinePointMove;
        default:
            return nullptr;
    }
}

GShape* GAnimation::findShape(int id, std::list<GShape*>& figures) {
    return GShape::findShape(id, figures);
}

// The duplicate check keeps a figure from being changed twice in one run, and it also keeps the
// two sides registered just once for each other.
void GAnimation::addShape(GShape* figure) {
    if (!figure || contains(shapes, figure)) return;
    shapes.push_back(figure);
    figure->addAnimation(this);
}

// Setting currentValue to start makes the first step measure its distance from the start of the
// interval.
void GAnimation::setStartEndValue(float start, float end, float total) {
    startValue = start;
    endValue = end;
    amount = total;
    currentValue = start;
}

void GAnimation::setShapeEnabled(bool enable) {
    for (GShape* figure : shapes) figure->setEnableChanged(enable);
}

// Returns false when there is nothing to do. body is true while the value lies outside the
// interval and the bound has been dealt with. With the interval 0.25 to 0.75 and currentValue
// 0.25, a value of 0.5 gives delta 0.25. A jump to 1.0 then stops at 0.75, gives the remaining
// 0.25 and sets body, so a following 1.2 returns false. The deltas thus add up to the full
// interval even when the last value overshoots.
bool GAnimation::step(float x, float& delta) {
    if (startValue <= x && x <= endValue) {
        body = false;
        delta = x - currentValue;
        currentValue = x;
        return true;
    }
    if (body) return false;
    const float target = x < startValue ? startValue : endValue;
    delta = target - currentValue;
    currentValue = target;
    body = true;
    return true;
}

bool GAnimation::fraction(float delta, float& k) const {
    if (rangeIsEmpty()) return false;  // an empty range would give an infinite or undefined step
    k = delta * amount / (endValue - startValue);
    return k != 0.0f && k == k;
}

bool GAnimation::isPointField(const GShape* figure) const {
    for (int i = 0; i < pointCount; ++i)
        if (points[size_t(i)] == figure) return true;
    return false;
}

// Registers the animation with the point as well, so that the link can be undone from either side.
// A null point just empties the field.
void GAnimation::setPointField(GSPoint*& field, GSPoint* point) {
    field = point;
    if (point) point->addAxisAnimation(this);
}

void GAnimation::setPointPair(int first, GSPoint* a, GSPoint* b) {
    setPointField(points[size_t(first)], a);
    setPointField(points[size_t(first) + 1], b);
}

// amount is in degrees for the whole interval. With amount 90, an interval of length 0.5 and delta
// 0.25 the angle is 45 degrees, or about 0.785 radians. The axis need not be valid when the step
// is refused, as the matrix is built only after the checks.
void GAnimation::rotateStep(float value, const GVector3& axis, const GVector3& centre) {
    float delta = 0.0f;
    if (!step(value, delta) || rangeIsEmpty()) return;
    const float angle = delta * amount * kTwoPi / ((endValue - startValue) * 360.0f);
    if (angle == 0.0f || angle != angle) return;
    const struct {
        GMatrix3X3 rotation;
        GVector3 centre;
    } turn{rotationAbout(axis, angle), centre};
    // changeEach() takes a plain function pointer, so the lambda cannot capture; the matrix and
    // the centre travel through the context pointer. They live on this stack frame, which is
    // enough because the call finishes before the function returns.
    changeEach(
        [](GShape* f, const void* c) {
            auto* t = static_cast<const decltype(turn)*>(c);
            f->rotateAxis(t->rotation, t->centre);
        },
        &turn);
}

// Clearing each field after unregistering makes repeated calls harmless, which the chain of
// destructors relies on.
void GAnimation::releasePointFields() {
    for (int i = 0; i < pointCount; ++i) {
        if (points[size_t(i)]) points[size_t(i)]->deleteAxisAnimation(this);
        points[size_t(i)] = nullptr;
    }
}

// Writes one id for each field, with 0 for an empty one, so the number of ids depends on the kind
// alone and loadPointIds() can read the same count.
void GAnimation::savePointIds(void* file) {
    for (int i = 0; i < pointCount; ++i)
        figstream::writeInt(file, points[size_t(i)] ? points[size_t(i)]->getId() : 0);
}

void GAnimation::loadPointIds(void* file, std::list<GShape*>& figures) {
    for (int i = 0; i < pointCount; ++i) {
        int32_t id = 0;
        if (!figstream::readInt(file, id)) return;
        // The cast rejects an id that belongs to a figure which is not a point; that field stays
        // as it was and the loop goes on with the next id.
        if (auto* point = dynamic_cast<GSPoint*>(findShape(id, figures)))
            setPointField(points[size_t(i)], point);
    }
}

void GAnimation::relatePointFields(GAnimation* copy, std::list<GShape*>& figures) {
    for (int i = 0; i < pointCount && i < copy->pointCount; ++i) {
        if (!points[size_t(i)]) continue;
        auto* point = dynamic_cast<GSPoint*>(findShape(points[size_t(i)]->getId(), figures));
        if (point) copy->setPointField(copy->points[size_t(i)], point);
    }
}

// The null test matters because empty fields are null and would match a null figure. One point may
// fill several fields, so all are searched. Once pointVar has dropped the animation, no member may
// be touched; deleteShape() therefore returns at once on true.
bool GAnimation::forgetPointField(GShape* figure) {
    if (!figure || !isPointField(figure)) return false;
    for (int i = 0; i < pointCount; ++i) {
        if (points[size_t(i)] != figure) continue;
        points[size_t(i)]->deleteAxisAnimation(this);
        points[size_t(i)] = nullptr;
    }
    if (pointVar) pointVar->deleteAnimation(this);
    return true;
}

// Skips figures that are also helper points, so the axis, path or centre is not itself changed by
// the animation it defines.
void GAnimation::changeEach(void (*change)(GShape*, const void*), const void* context) {
    for (GShape* figure : shapes) {
        if (isPointField(figure)) continue;
        figure->setEnableChanged(true);
        change(figure, context);
    }
}

// ---- kinds with point fields share the base record, binding and release ----

#define WB_POINT_KIND_COMMON(Kind)                                                  \
    Kind::~Kind() {                                                                 \
        releasePointFields();                                                       \
    }                                                                               \
    GAnimation* Kind::clone() const {                                               \
        return cloneOf(this);                                                       \
    }                                                                               \
    void Kind::setRelating(GAnimation* copy, std::list<GShape*>& figures) {         \
        GAnimation::setRelating(copy, figures);                                     \
    }                                                                               \
    void Kind::deleteShape(GShape* figure) {                                        \
        GAnimation::deleteShape(figure);                                            \
    }                                                                               \
    void Kind::saveRelating(void* file, int version) {                              \
        GAnimation::saveRelating(file, version);                                    \
    }                                                                               \
    void Kind::loadRelating(void* file, std::list<GShape*>& figures, int version) { \
        GAnimation::loadRelating(file, figures, version);                           \
    }

// These five kinds store nothing beyond the base record, so the shared bodies suffice. Their
// constructors, which set pointCount, and their run() are written out below. The coordinate axis
// kind stays out because it has a field of its own to copy and store.
WB_POINT_KIND_COMMON(GAniRotate)
WB_POINT_KIND_COMMON(GAniMove)
WB_POINT_KIND_COMMON(GAniScale)
WB_POINT_KIND_COMMON(GAniColor)
WB_POINT_KIND_COMMON(GAniCircleScale)
#undef WB_POINT_KIND_COMMON

// ---- rotation about a coordinate axis (1) ----

GAniRotateAxis::GAniRotateAxis() : publicAxis(0) {
    pointCount = 1;
}

GAniRotateAxis::~GAniRotateAxis() {
    releasePointFields();
}

GAnimation* GAniRotateAxis::clone() const {
    return cloneOf(this);
}

void GAniRotateAxis::deepCopy(GAnimation* other) const {
    GAnimation::deepCopy(other);
    if (auto* copy = dynamic_cast<GAniRotateAxis*>(other)) copy->publicAxis = publicAxis;
}

void GAniRotateAxis::setRelating(GAnimation* copy, std::list<GShape*>& figures) {
    GAnimation::setRelating(copy, figures);
}

void GAniRotateAxis::deleteShape(GShape* figure) {
    GAnimation::deleteShape(figure);
}

void GAniRotateAxis::run(float value) {
    // Only the three coordinate axes are defined; any other value turns nothing.
    if (publicAxis < 1 || publicAxis > 3 || !points[0]) return;
    const GVector3 axis(publicAxis == 1 ? 1.0f : 0.0f, publicAxis == 2 ? 1.0f : 0.0f,
                        publicAxis == 3 ? 1.0f : 0.0f);
    rotateStep(value, axis, positionOf(points[0]));
}

// Setting pointCount to 0 for the base call holds back the point id, so the record reads base
// values, figure ids, publicAxis and then the point id. The count must be restored before
// savePointIds(), or no id would be written.
void GAniRotateAxis::saveRelating(void* file, int version) {
    const int count = pointCount;
    pointCount = 0;
    GAnimation::saveRelating(file, version);
    pointCount = count;
    figstream::writeInt(file, publicAxis);
    savePointIds(file);
}

// Hides the point from the base call just as saveRelating() does; otherwise the base would take
// the stored publicAxis for a point id.
void GAniRotateAxis::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    const int count = pointCount;
    pointCount = 0;
    GAnimation::loadRelating(file, figures, version);
    pointCount = count;
    figstream::readInt(file, publicAxis);
    loadPointIds(file, figures);
}

// ---- rotation about the line through two points (2) ----

GAniRotate::GAniRotate() {
    pointCount = 2;
}

void GAniRotate::deepCopy(GAnimation* other) const {
    GAnimation::deepCopy(other);
}

void GAniRotate::setAxis(GSPoint* first, GSPoint* second) {
    setPointPair(0, first, second);
}

void GAniRotate::run(float value) {
    if (!points[0] || !points[1]) return;
    // The axis is read anew on each run, so it follows the two points if they have moved. Swapping
    // the points reverses the sense of the turn.
    GVector3 axis = positionOf(points[1]) - positionOf(points[0]);
    axis.Normalize();
    rotateStep(value, axis, positionOf(points[0]));
}

// ---- move along the vector between two points (3) ----

GAniMove::GAniMove() {
    pointCount = 2;
}

void GAniMove::deepCopy(GAnimation* other) const {
    GAnimation::deepCopy(other);
}

void GAniMove::setAxis(GSPoint* first, GSPoint* second) {
    setPointPair(0, first, second);
}

void GAniMove::run(float value) {
    if (!points[0] || !points[1]) return;
    float delta = 0.0f, k = 0.0f;
    if (!step(value, delta) || !fraction(delta, k)) return;
    const GVector3 displacement = scaledSpan(points[0], points[1], k);
    changeEach([](GShape* f, const void* d) { f->changeXYZ(*static_cast<const GVector3*>(d)); },
               &displacement);
}

// ---- scale about a centre (4) ----

GAniScale::GAniScale() {
    pointCount = 1;
}

void GAniScale::deepCopy(GAnimation* other) const {
    GAnimation::deepCopy(other);
}

void GAniScale::run(float value) {
    if (!points[0]) return;
    float delta = 0.0f, k = 0.0f;
    if (!step(value, delta) || !fraction(delta, k)) return;
    // The factor applies to the figure's present size: k = 0.5 makes it 1.5 times as large, and k
    // = -0.5 halves it.
    const struct {
        float factor;
        GVector3 centre;
    } scale{1.0f + k, positionOf(points[0])};
    changeEach(
        [](GShape* f, const void* c) {
            auto* s = static_cast<const decltype(scale)*>(c);
            f->scaleAllAxis(s->factor, s->centre);
        },
        &scale);
}

// ---- show and hide (5) ----

GAniVisable::~GAniVisable() = default;

GAnimation* GAniVisable::clone() const {
    return cloneOf(this);
}

// The bounds are in units of amount here, unlike in the other kinds. With start 2, end 5 and
// amount 10, a value of 0.3 gives v = 3 and shows the figures, while 0.5 gives v = 5 and hides
// them, as the end is excluded. When the end equals amount, that exclusion would hide them at the
// very last value 1, so the second loop shows them again.
void GAniVisable::run(float value) {
    const float v = value * amount;
    const bool inside = startValue <= v && v < endValue;
    for (GShape* figure : shapes) figure->setShow(inside);
    if (value == 1.0f && endValue == amount)
        for (GShape* figure : shapes) figure->setShow(true);
}

// ---- colour blend between two points' colours (6) ----

GAniColor::GAniColor() {
    pointCount = 2;
}

void GAniColor::deepCopy(GAnimation* other) const {
    GAnimation::deepCopy(other);
}

void GAniColor::setAxis(GSPoint* first, GSPoint* second) {
    setPointPair(0, first, second);
}

// Blends from the value itself, so currentValue plays no part and jumps do no harm. At a quarter
// of the interval the colour is 0.75 of the first point's plus 0.25 of the second's. Outside the
// interval the colours stay as they are.
void GAniColor::run(float value) {
    if (!(startValue <= value && value <= endValue)) {
        body = true;
        return;
    }
    body = false;
    if (!points[0] || !points[1] || rangeIsEmpty()) return;
    const float t = (value - startValue) / (endValue - startValue);
    const GVector3 blend = points[0]->getColor() * (1.0f - t) + points[1]->getColor() * t;
    changeEach([](GShape* f, const void* c) { f->setColor(*static_cast<const GVector3*>(c)); }, &blend);
}

// ---- kinds with the base behaviour (7, 8, 9) ----

GAniLine::~GAniLine() = default;
GAniTurningIncice::~GAniTurningIncice() = default;
GAniTurningRotate::~GAniTurningRotate() = default;

// ---- circle centres, edge point and radii (10) ----

GAniCircleScale::GAniCircleScale() {
    // Field 0 is the edge point, 1 and 2 span the path of the centres, and 3 and 4 span the path
    // of the edge point. All five must be set before run() does anything.
    pointCount = 5;
}

void GAniCircleScale::deepCopy(GAnimation* other) const {
    GAnimation::deepCopy(other);
}

void GAniCircleScale::setMoveAxis(GSPoint* first, GSPoint* second) {
    setPointPair(1, first, second);
}

void GAniCircleScale::setMoveEdgeAxis(GSPoint* first, GSPoint* second) {
    setPointPair(3, first, second);
}

void GAniCircleScale::run(float value) {
    if (!points[1]) return;
    if (!points[0] || !points[2] || !points[3] || !points[4]) return;
    float delta = 0.0f, k = 0.0f;
    if (!step(value, delta) || !fraction(delta, k)) return;
    const GVector3 d1 = scaledSpan(points[1], points[2], k);
    const GVector3 d2 = scaledSpan(points[3], points[4], k);
    // The edge point moves before the circles, since each radius is the distance from its new
    // position to the new centre. With the edge at (5,0,0) and a centre at (2,0,0), both after the
    // move, the radius is 3.
    points[0]->setEnableChanged(true);
    points[0]->changeXYZ(d2);
    const GVector3 edge = positionOf(points[0]);
    for (GShape* figure : shapes) {
        auto* circle = figure->type() == 19 ? dynamic_cast<GSCircle*>(figure) : nullptr;
        if (!circle) continue;
        circle->setEnableChanged(true);
        const GVector3 centre = circle->getSelfCenter3() + d1;
        circle->setCenter(centre);
        circle->setRadius((edge - centre).Length());
        circle->calGPoints();
    }
}

// ---- arc angle of circles (11) ----

GAniCircleAngle::GAniCircleAngle() : rotateType(0) {}
GAniCircleAngle::~GAniCircleAngle() = default;

GAnimation* GAniCircleAngle::clone() const {
    return cloneOf(this);
}

void GAniCircleAngle::deepCopy(GAnimation* other) const {
    GAnimation::deepCopy(other);
    if (auto* copy = dynamic_cast<GAniCircleAngle*>(other)) copy->rotateType = rotateType;
}

void GAniCircleAngle::run(float value) {
    if (rangeIsEmpty()) return;
    const float full = amount * kDegree;
    float angle = 0.0f;
    // With start 0, end 1 and amount 360, a value of 0.25 gives a quarter turn. The first value
    // outside sets the angle for the nearer bound, and later ones return early. A nonzero
    // rotateType runs the arc the other way, from the full angle down.
    if (startValue <= value && value <= endValue) {
        body = false;
        angle = full * value / (endValue - startValue);
    } else if (body) {
        return;
    } else {
        const float bound = value < startValue ? startValue : endValue;
        angle = bound * full / (endValue - startValue);
        body = true;
    }
    for (GShape* figure : shapes) {
        auto* circle = figure->type() == 19 ? dynamic_cast<GSCircle*>(figure) : nullptr;
        if (!circle) continue;
        circle->setArcAngle(rotateType == 0 ? angle : full - angle);
        circle->calGPoints();
    }
}

void GAniCircleAngle::saveRelating(void* file, int version) {
    GAnimation::saveRelating(file, version);
    figstream::writeInt(file, rotateType);
}

void GAniCircleAngle::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GAnimation::loadRelating(file, figures, version);
    // Records up to version 15 lack this field. Reading it from them would eat into the data that
    // follows, so rotateType keeps the 0 from the constructor.
    if (version > 15) figstream::readInt(file, rotateType);
}

// ---- points along their paths (12) ----

GAniLinePointMove::~GAniLinePointMove() = default;

GAnimation* GAniLinePointMove::clone() const {
    return cloneOf(this);
}

void GAniLinePointMove::deepCopy(GAnimation* other) const {
    GAnimation::deepCopy(other);
}

void GAniLinePointMove::run(float value) {
    float delta = 0.0f;
    if (!step(value, delta)) return;
    for (GShape* figure : shapes) {
        figure->setEnableChanged(true);
        // Uses currentValue rather than value, because step() has limited it to the interval: with
        // an end of 0.75, a value of 1.0 sends the point to 0.75. Figures of other classes are
        // only marked.
        if (auto* point = dynamic_cast<GSLinePoint*>(figure)) point->sportTo(currentValue);
    }
}
