#pragma once
// The face base (kind 6) as far as the constructions use it: the plane of a face as n.p + d = 0. The
// faces themselves fill it in.
#include <figcore/GShape.h>

class WB_EXPORT GSPlane : public GShape {
public:
    ~GSPlane() override;
    int type() const override { return 6; }
    int maintype() const override { return 3; }
    // Whether one of the face's defining figures is selected; false for the base.
    virtual bool getRealtingSelected() const;
    // The unit normal and the constant d of the face's plane; the base leaves both as they are.
    virtual void calNormal(GVector3& normal, float& d);
};
