#pragma once
// The selection's drag handle: three arrows (move along x, y, z), three rings (rotate about them) and a
// centre disc (uniform scale), drawn at the selection's centre. Owned by the figure document; never a
// stored figure (type and category are the base's 0).
#include <figcore/GShape.h>
#include <numerant/Primitives.h>

class WB_EXPORT GSAxis : public GShape {
public:
    GSAxis();
    void render() const override;
    // 4 centre disc (scale), 1..3 a ring (rotate) or an arrow (move), 0 none; sets the transform type.
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void change(const GVector2& delta, int code) override;
    void changeXZ(const GVector2& delta, int code, int k) override;

    void setCenter(const GVector2& centre2, const GVector3& centre3);
    void setSelectAxis(int axis) { selectAxis = axis; }
    int getSelectAxis() const { return selectAxis; }
    int getTransType() const { return transType; }
    using GShape::getCenter2;  // the bounds forms stay reachable beside the centre accessors
    using GShape::getCenter3;
    GVector3 getCenter3() const { return center3; }
    GVector2 getCenter2() const { return center2; }

private:
    GVector2 screenCentre() const;
    void rebuildSegments();

    GVector2 center2;
    GVector3 center3;
    GSegment2 xSegment, ySegment, zSegment;
    int selectAxis;
    mutable int transType;  // the hit test sets it, as the drag that follows reads it
};
