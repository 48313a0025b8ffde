#pragma once
// One positional light (light 0) and the material of lit solids. render() sets them up; the scene
// switches lighting on itself.
#include <numerant/Vector.h>

class WB_EXPORT GLight {
public:
    GLight();
    GLight(const GLight&) = default;
    GLight& operator=(const GLight&) = default;
    virtual ~GLight();
    void setLightPos(const GVector3& p);  // w stays
    void render() const;

    GVector4 ambient;
    GVector4 position;
    GVector4 diffuse;
    GVector4 specular;
    GVector3 materialAmbient;
    GVector3 materialDiffuse;
    GVector3 materialSpecular;
    float shininess;
};
