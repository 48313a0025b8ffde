#pragma once
// The viewing parameters the perspective scenes hand to gluPerspective and gluLookAt.
#include <numerant/Vector.h>

class WB_EXPORT GCamera {
public:
    GCamera();
    GCamera(const GCamera&) = default;
    GCamera& operator=(const GCamera&) = default;
    virtual ~GCamera();
    void setAspectRatio(float value) { fovy = value; }

    GVector3 eye;
    GVector3 center;
    GVector3 up;
    float fovy;
    float zNear;
    float zFar;
    GVector3 viewVector;
    GVector3 viewVector0;
    GVector3 sideVector;
    float angle1;
    float angle2;
};
