#pragma once
// The first part of the line figures: the line base (kind 5) with its named variants 18 and 20, and the
// circle (kind 19) with the fields and the outline the animations change.
#include <figcore/GShape.h>
#include <numerant/Primitives.h>

class WB_EXPORT GSLine : public GShape {
public:
    int type() const override { return 5; }
    int maintype() const override { return 2; }
    GShape* clone() const override;
};

class WB_EXPORT GSConeLine : public GSLine {
public:
    ~GSConeLine() override;
};

class WB_EXPORT GSRelatingLine : public GSLine {
public:
    ~GSRelatingLine() override;
};

class WB_EXPORT GSCircle : public GSLine {
public:
    static constexpr int kOutlinePoints = 32;

    GSCircle();
    int type() const override { return 19; }
    bool isCircle() const override { return true; }
    GVector3 getSelfCenter3() const override { return center; }
    void changeXYZ(const GVector3& delta) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;

    void setCenter(const GVector3& value) { center = value; }
    void setNormal(const GVector3& value) { normal = value; }
    void setRightDirect(const GVector3& value) { rightDirect = value; }
    GVector3 getCircleCenter() const { return center; }
    GVector3 getCircleNormal() const { return normal; }
    GVector3 getCurrentDirect() const { return rightDirect; }
    float getCircleRadius() const { return radius; }
    void setRadius(float value) { radius = value; }
    float getArcAngle() const { return arcAngle; }
    void setArcAngle(float value) { arcAngle = value; }
    int getRotateType() const { return rotateType; }
    void setRotateType(int value) { rotateType = value; }
    GCircle3 getCircle3() const;
    const GVector3* getOutline() const { return outline; }
    // The outline from the centre, the right direction times the radius, turned about the normal (the
    // reversed normal for a set rotate type) by the arc angle / 31 per step; then the 2D outline.
    void calGPoints();

protected:
    GVector3 center;
    GVector3 normal;
    GVector3 rightDirect;
    float radius;
    float arcAngle;
    int rotateType;
    GVector3 outline[kOutlinePoints];
    GVector2 outline2[kOutlinePoints];
};
