#pragma once
// The circle and arc figures: the circle (kind 19), free or bound to a centre point and a point on it,
// with its 32 cached outline points; the arc on three points (85); the circle with a centre through a
// point (48) and the circumcircle (64).
#include <figcore/Lines.h>
#include <figcore/Linked.h>
#include <figcore/Points.h>

#include <array>
#include <vector>

class GPoint;

class WB_EXPORT GSCircle : public GSLine {
public:
    static constexpr int kOutlinePoints = 32;
    static constexpr float kFullTurn = 6.283185f;     // bit pattern 0x40C90FDA: a full circle
    static constexpr float kDrawStep = 0.09817477f;   // pi / 32
    static constexpr int kMaxSteps = 64;

    GSCircle();
    ~GSCircle() override;
    GSCircle(const GSCircle&) = delete;
    GSCircle& operator=(const GSCircle&) = delete;

    void render3D(int mode) const override;
    void render() const override;
    void renderXZ() const override;
    void renderYZ() const override;
    void renderXY() const override;
    int type() const override { return 19; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    bool IntersectRect(const RECT& rect) const override;
    void reCalculate() override;
    void updateData() override;
    void getCenter2(GVector2& min, GVector2& max) const override;
    void getCenter3(GVector3& min, GVector3& max) const override;
    GVector2 getSelfCenter2() const override { return getPersCoord2(center); }
    GVector3 getSelfCenter3() const override { return center; }
    void changeXYZ(const GVector3& delta) override;
    void change(const GVector2& delta, int code) override;
    void changeXZ(const GVector2& delta, int code, int k) override;
    void rotateAxis(const GMatrix3X3& rotation, const GVector3& centre) override;
    void scaleAllAxis(float factor, const GVector3& centre) override;
    void deleteParentRelating(GShape* parent) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    GShape* setRelating(std::list<GShape*>& clones) const override;
    void pushMember(std::list<GShape*>& out, bool withHost) override;
    void updatePers() override;
    bool isCircle() const override { return true; }
    GVector3 getSnakeCoord3(float t) const override;
    // The curve once, in the board view, in the current colour and width.
    virtual void renderCircle3() const;

    void setCenter(const GVector3& value) { center = value; }
    GVector3 getCircleCenter() const { return center; }
    void setNormal(const GVector3& value) { normal = value; }
    GVector3 getCircleNormal() const { return normal; }
    void setRightDirect(const GVector3& value) { rightDirect = value; }
    // The direction from the centre point to the radius point when bound, else the stored one.
    GVector3 getRightDirect() const;
    void setRadius(float value) { radius = value; }
    float getCircleRadius() const { return radius; }
    void setArcAngle(float value) { arcAngle = value; }
    float getArcAngle() const { return arcAngle; }
    void setRotateType(int value) { rotateType = value; }
    int getRotateType() const { return rotateType; }
    GVector3 getCurrentDirect() const { return currentDirect; }
    GCircle3 getCircle3() const { return circle3; }
    const std::vector<GPoint*>& getGPoints() const { return gPoints; }

    // Stores the pointers only; the caller makes the circle a dependent of each point.
    void setBundingPoint(GSPoint* centrePoint, GSPoint* radiusPoint);
    void setBundingCenter(GSPoint* point) { bundingCenter = point; }
    GSPoint* getBundingCenter() const { return bundingCenter; }
    void setBundingRadius(GSPoint* point) { bundingRadius = point; }
    GSPoint* getBundingRadius() const { return bundingRadius; }
    bool isBound() const { return bundingCenter && bundingRadius; }

    // The 32 cached points along the curve (one 31st of the sweep apart) and the intersection circle.
    void calGPoints();
    void renderSelect(bool) const;
    // The sector (fill type 0) or the segment (other values) in the board view.
    void renderArea(const GVector3& colour, int fillType) const;
    // The sector or segment in the 3D scene: half transparent for mode 1, coarser for modes 2 and 3.
    void render3DArcArea(const GVector3& colour, int mode, int fillType) const;
    // renderCircle3 with plain 2D vertices.
    void renderCircle2() const;

    // True when the arc angle holds the full-turn constant exactly.
    bool isFullCircle() const;
    // The point of the curve at `angle` from its start, about the turning axis.
    GVector3 pointAt(float angle) const;

    // The vertices of the curve walked in steps of `step` from its start: an open strip while the turned
    // angle stays within the sweep (at most `cap` vertices), then the exact end point.
    struct Walk {
        std::array<GVector3, kMaxSteps + 2> points;
        int count = 0;
    };
    Walk stripWalk(float step, int cap) const;
    // The closed loop of a full circle: 64 vertices, each one step further, the last at the start.
    Walk loopWalk() const;

protected:
    GVector3 turningAxis() const { return rotateType ? -normal : normal; }
    GVector3 startPoint() const { return center + rightDirect * radius; }
    // Follows the bound points: radius and centre from their positions, then the cached points.
    void followBoundPoints();
    void unbind();
    // The loop for a full circle, the strip otherwise.
    Walk lineWalk() const { return isFullCircle() ? loopWalk() : stripWalk(kDrawStep, kMaxSteps); }
    GVector3 boardVertex(const GVector3& p) const;
    template <class Move>
    void moveCircle(Move boundMove, const GVector3& freeDelta);

    std::vector<GPoint*> gPoints;
    GSPoint* bundingCenter;
    GSPoint* bundingRadius;
    GVector3 normal;
    GVector3 center;
    GVector3 rightDirect;
    float arcAngle;
    float radius;
    mutable GVector3 currentDirect;
    GCircle3 circle3;
    int rotateType;
};

// The three point fields, their relations, copies and unbinding, shared by the arc and the circles
// through points.
class WB_EXPORT GSCircleOnPoints : public figcore::Linked<GSCircle, 3> {
public:
    void setPoint0(GSPoint* point) { setParent(0, point); }
    void setPoint1(GSPoint* point) { setParent(1, point); }
    void setPoint2(GSPoint* point) { setParent(2, point); }
    GSPoint* getPoint0() const { return parentAs<GSPoint>(0); }
    GSPoint* getPoint1() const { return parentAs<GSPoint>(1); }
    GSPoint* getPoint2() const { return parentAs<GSPoint>(2); }
};

// Kind 85: the arc from the start point about the centre point towards the end point's direction. It is
// recomputed from its points and moves them; its normal never points towards +z.
class WB_EXPORT GSArc : public GSCircleOnPoints {
public:
    int type() const override { return 85; }
    void reCalculate() override;
    void changeXYZ(const GVector3& delta) override;
    void change(const GVector2& delta, int code) override;
    void changeXZ(const GVector2& delta, int code, int k) override;
    void rotateAxis(const GMatrix3X3& rotation, const GVector3& centre) override;
    void scaleAllAxis(float factor, const GVector3& centre) override;
    GShape* clone() const override;

protected:
    template <class Move>
    void movePoints(Move move);
};

// Kind 48: the circle about point0 through point1, in the plane of point0, point1 and point2.
class WB_EXPORT GSPPRCircle : public GSCircleOnPoints {
public:
    int type() const override { return 48; }
    void updateData() override;
    GShape* clone() const override;
};

// Kind 64: the circle through its three points; collinear points leave it where it was.
class WB_EXPORT GSThirdCircle : public GSCircleOnPoints {
public:
    int type() const override { return 64; }
    void updateData() override;
    GShape* clone() const override;
};
