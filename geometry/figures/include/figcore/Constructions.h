#pragma once
// Constructed points: points on straight figures (28) and circles (29); intersection points of two lines
// (10, 11), a line and a circle (51), two circles (56), a line and a face (13), the foot on a face (12);
// derived points: division points of a segment (16) and a circle (15), the centre of a circle (88), the
// bisector point (21) and its foot on a line (87), the normal end (49), the parallelogram corner (25), the
// foot of a perpendicular (26) and the perpendicular end (78). Each recomputes from its parents when they
// change; a construction whose parents are gone hides.
#include <figcore/Circles.h>
#include <figcore/Lines.h>
#include <figcore/Linked.h>
#include <figcore/Points.h>

class GSPlane;

namespace figcore {
// How a follower of a point on a line (a locus, a parameter text) takes the point's new parameter. The
// follower kinds (67, 68, 69, 71, 77) register theirs; a kind without one is not told.
using FollowerHook = void (*)(GShape* follower, float t);
WB_EXPORT void setFollowerHook(int type, FollowerHook hook);
}  // namespace figcore

// Kind 28: the point at parameter t on a line, ray or segment (0 at point1, 1 at point2).
class WB_EXPORT GSPolyPoint : public GSLinePoint {
public:
    GSPolyPoint();
    int type() const override { return 28; }
    void reCalculate() override;
    void changeXYZ(const GVector3& delta) override;
    void change(const GVector2& delta, int code) override;
    void changeXZ(const GVector2& delta, int code, int k) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    void sportTo(float t) override;

    void setStartDist(float t) { startDist = t; }
    float getStartDist() const { return startDist; }
    GSSegLine* getSegLine() const;
    // An absolute drag to the window position `pos`, snapped down to multiples of the move value.
    void changeTo(const GVector2& pos, int code);
    // One animation step: mode 0 loops, 1 goes back and forth, 2 goes to `target`. False when already
    // at the target.
    bool sportDist(float step, int mode, float target);
    // Passes t to the followers among the dependents.
    void resetSpoorValid();

protected:
    float clampByKind(float t) const;
    // Moves to parameter t along the parent's window segment (`origin` in window pixels).
    void dragTo(float t, const GSegment2& screen);
    // The section label, the label, the flag, the variable and the followers after a drag.
    void finishDrag(float oldT);

    float startDist;
};

// Kind 29: the point on a circle at a unit direction from its centre.
class WB_EXPORT GSSirclePoint : public GSLinePoint {
public:
    GSSirclePoint();
    int type() const override { return 29; }
    void reCalculate() override;
    void change(const GVector2& delta, int code) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;

    void setDirection(const GVector3& value) { direction3 = value; }
    GVector3 getDirection() const { return direction3; }
    GSCircle* getCircle() const;

protected:
    GVector3 direction3;
};

// ---- intersection points ----

// Kind 10: the base of the crossings of two line figures; it only runs its transforms, and only while
// both parents are segments.
class WB_EXPORT GSLLPoint : public figcore::Linked<GSRelatingPoint, 2> {
public:
    GSLLPoint();
    int type() const override { return 10; }
    void reCalculate() override;
    GShape* clone() const override;

    void setInterLine1(GSLine* line) { setParent(0, line); }
    void setInterLine2(GSLine* line) { setParent(1, line); }
    GSLine* getParentLine1() const { return parentAs<GSLine>(0); }
    GSLine* getParentLine2() const { return parentAs<GSLine>(1); }
};

// Kind 11: the crossing of two lines, rays or segments; hidden (at the crossing of the carrier lines)
// while they do not meet.
class WB_EXPORT GSSegSegPoint : public GSLLPoint {
public:
    GSSegSegPoint();
    int type() const override { return 11; }
    void reCalculate() override;
    GShape* clone() const override;
};

// The crossings with a circle: which of the up to two points this figure shows.
class WB_EXPORT GSCrossIndexPoint : public GSLLPoint {
public:
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void deepCopy(GShape* target) const override;
    void setInterIndex(int value) { interIndex = value; }
    int getInterIndex() const { return interIndex; }

protected:
    // Shows the point of our index among the `count` found, or hides when there is none.
    void showCrossing(int count, const G3DObjIntersect& found);

    int interIndex = 0;
};

// Kind 51: a crossing of a line, ray or segment with a circle.
class WB_EXPORT GSSegCirclePoint : public GSCrossIndexPoint {
public:
    GSSegCirclePoint();
    int type() const override { return 51; }
    void reCalculate() override;
    GShape* clone() const override;
};

// Kind 56: a crossing of two circles in parallel planes.
class WB_EXPORT GSCircleCirclePoint : public GSCrossIndexPoint {
public:
    GSCircleCirclePoint();
    int type() const override { return 56; }
    void reCalculate() override;
    GShape* clone() const override;
};

// Kind 13: the carrier line of a straight figure through a face's plane; never hidden, and left where
// it was while the line is parallel to the plane.
class WB_EXPORT GSLPPoint : public figcore::Linked<GSRelatingPoint, 2> {
public:
    GSLPPoint();
    int type() const override { return 13; }
    void reCalculate() override;
    GShape* clone() const override;

    void setParentLine(GSSegLine* line) { setParent(0, line); }
    void setParentPlane(GSPlane* plane);
    GSSegLine* getParentLine() const { return parentAs<GSSegLine>(0); }
    GSPlane* getParentPlane() const;
};

// Kind 12: the foot of the perpendicular from a point to a face's plane (150 along the normal for a
// point on the plane).
class WB_EXPORT GSPPPoint : public figcore::Linked<GSRelatingPoint, 2> {
public:
    GSPPPoint();
    int type() const override { return 12; }
    void reCalculate() override;
    GShape* clone() const override;

    void setParentPlane(GSPlane* plane);
    void setParentPoint(GSPoint* point) { setParent(1, point); }
    GSPlane* getParentPlane() const;
    GSPoint* getParentPoint() const { return parentAs<GSPoint>(1); }
};

// ---- derived points ----

// Kind 14: the base of the division points; its copies are free points.
class WB_EXPORT GSAveragePoint : public figcore::Linked<GSRelatingPoint, 1> {
public:
    GSAveragePoint();
    int type() const override { return 14; }
    void setParentLine(GShape* line) { setParent(0, line); }
    GShape* getParentLine() const { return parents[0]; }
};

// Kind 16: the point at ratio t of a segment.
class WB_EXPORT GSAverageSegPoint : public GSAveragePoint {
public:
    GSAverageSegPoint();
    int type() const override { return 16; }
    void reCalculate() override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    void setStartDist(float t) { startDist = t; }
    float getStartDist() const { return startDist; }

protected:
    float startDist = 0.0f;
};

// Kind 15: the point of a circle at an angle from its start (a bound circle) or at a stored direction.
class WB_EXPORT GSAverageCirclePoint : public GSAveragePoint {
public:
    GSAverageCirclePoint();
    int type() const override { return 15; }
    void reCalculate() override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    void setDirection(const GVector3& value) { direction3 = value; }
    GVector3 getDirection() const { return direction3; }
    void setAngle(float value) { angle = value; }
    float getAngle() const { return angle; }

protected:
    GVector3 direction3{1.0f, 0.0f, 0.0f};
    float angle = 0.0f;
};

// Kind 88: the centre of a circle, placed by its own update in the refresh pass.
class WB_EXPORT GSCircleCenterPoint : public figcore::Linked<GSRelatingPoint, 1> {
public:
    GSCircleCenterPoint();
    int type() const override { return 88; }
    void updateData() override;
    GShape* clone() const override;
    void setCircle(GSCircle* circle) { setParent(0, circle); }
    GSCircle* getCircle() const { return parentAs<GSCircle>(0); }
};

// Three parent points: vertex (or base point) point0 and point1, point2.
class WB_EXPORT GSThreePointPoint : public figcore::Linked<GSPoint, 3> {
public:
    void setPoint0(GSPoint* point) { setParent(0, point); }
    void setPoint1(GSPoint* point) { setParent(1, point); }
    void setPoint2(GSPoint* point) { setParent(2, point); }
    GSPoint* getPoint0() const { return parentAs<GSPoint>(0); }
    GSPoint* getPoint1() const { return parentAs<GSPoint>(1); }
    GSPoint* getPoint2() const { return parentAs<GSPoint>(2); }

protected:
    GVector3 at(int i) const { return parentAs<GSPoint>(i)->getCoord3(); }
};

// Kind 21: on the bisector of the angle at point0, as far from it as the longer arm.
class WB_EXPORT GSHalfAnglePoint : public GSThreePointPoint {
public:
    int type() const override { return 21; }
    void reCalculate() override;
    GShape* clone() const override;

protected:
    // The unit bisector direction and the longer arm's length.
    void bisector(GVector3& direction, float& length) const;
};

// Kind 87: where the bisector meets a line; left where it was when they do not cross.
class WB_EXPORT GSLineAnglePoint : public figcore::Linked<GSHalfAnglePoint, 1> {
public:
    GSLineAnglePoint();
    int type() const override { return 87; }
    void reCalculate() override;
    GShape* clone() const override;
    void setPtrLine(GSSegLine* line) { setParent(0, line); }
    GSSegLine* getPtrLine() const { return parentAs<GSSegLine>(0); }
};

// Kind 49: the end of the normal of the plane point0, point1, point2 at point0.
class WB_EXPORT GSNormalPoint : public GSThreePointPoint {
public:
    int type() const override { return 49; }
    void reCalculate() override;
    GShape* clone() const override;
};

// Kind 25: point0 + (point2 - point1).
class WB_EXPORT GSParallelPoint : public GSThreePointPoint {
public:
    int type() const override { return 25; }
    void reCalculate() override;
    GShape* clone() const override;
};

// Kind 26: the foot of the perpendicular from a point to the carrier line of a straight figure.
class WB_EXPORT GSPlumbPLPoint : public figcore::Linked<GSRelatingPoint, 2> {
public:
    GSPlumbPLPoint();
    int type() const override { return 26; }
    void reCalculate() override;
    GShape* clone() const override;
    void setParentPoint(GSPoint* point) { setParent(0, point); }
    void setParentLine(GSSegLine* line) { setParent(1, line); }
    GSPoint* getParentPoint() const { return parentAs<GSPoint>(0); }
    GSSegLine* getParentLine() const { return parentAs<GSSegLine>(1); }
};

// Kind 78: the end of the perpendicular to a line through a point, at a distance, on one side.
class WB_EXPORT GSPlumbPLPoint2 : public GSPlumbPLPoint {
public:
    int type() const override { return 78; }
    void reCalculate() override;
    void change(const GVector2& delta, int code) override;
    void changeXZ(const GVector2& delta, int code, int k) override;
    void scaleAllAxis(float factor, const GVector3& centre) override;
    void scaleAxis(int axis, float factor, const GVector3& centre) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    void setPlumbDist(float value) { plumbDist = value; }
    float getPlumbDist() const { return plumbDist; }
    void setZhenVal(int value) { zhenVal = value; }
    int getZhenVal() const { return zhenVal; }

protected:
    float plumbDist = 100.0f;
    int zhenVal = 0;
};
