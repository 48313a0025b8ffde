#include "figcore/GLight.h"

#include <osgl/Wgl.h>

namespace {

void material(GLenum name, const GVector3& c) {
    const GLfloat v[4] = {c.x, c.y, c.z, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, name, v);
}

}  // namespace

// The material ambient follows the current colour while colour tracking is on; it starts as the
// diffuse colour so that it is defined when tracking is off.
GLight::GLight()
    : ambient(0.0f, 0.0f, 0.0f, 1.0f),
      position(0.0f, 0.0f, 100.0f, 1.0f),
      diffuse(0.5f, 0.5f, 0.5f, 1.0f),
      specular(0.5f, 0.5f, 0.5f, 1.0f),
      materialAmbient(0.6f, 0.6f, 0.6f),
      materialDiffuse(0.6f, 0.6f, 0.6f),
      materialSpecular(0.5f, 0.5f, 0.5f),
      shininess(16.0f) {}

GLight::~GLight() = default;

void GLight::setLightPos(const GVector3& p) {
    position.x = p.x;
    position.y = p.y;
    position.z = p.z;
}

void GLight::render() const {
    glShadeModel(GL_FLAT);
    glLightfv(GL_LIGHT0, GL_AMBIENT, &ambient.x);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, &diffuse.x);
    glLightfv(GL_LIGHT0, GL_SPECULAR, &specular.x);
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_POSITION, &position.x);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    material(GL_AMBIENT, materialAmbient);
    material(GL_DIFFUSE, materialDiffuse);
    material(GL_SPECULAR, materialSpecular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
}
