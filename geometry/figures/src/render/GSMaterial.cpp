/*
 * Keeps a diffuse colour, a name and three texture pointers. The setters for ambient, specular,
 * emissive, shininess and blend mode drop their argument, and rendering uses the first texture
 * alone.
 */
#include "figcore/GSMaterial.h"

#include "figcore/GTexture.h"

GSMaterial::GSMaterial() {
    for (GVector3& c : colours) c = GVector3(0, 0, 0);
}
GSMaterial::~GSMaterial() = default;

void GSMaterial::setAmbient(const GVector3&) {}
void GSMaterial::setSpecular(const GVector3&) {}
void GSMaterial::setDiffuse(const GVector3& colour) { colours[2] = colour; }
void GSMaterial::setEmissive(const GVector3&) {}
void GSMaterial::setShininess(float) {}
void GSMaterial::setBlendMode(int) {}
void GSMaterial::setTexture1(GTexture* texture) { texture1 = texture; }
void GSMaterial::setTexture2(GTexture* texture) { texture2 = texture; }
void GSMaterial::setTexture3(GTexture* texture) { texture3 = texture; }
GVector3 GSMaterial::getDiffuseColor() const { return colours[2]; }
// A null name is stored as the empty string.
void GSMaterial::setName(const char* text) { name = text ? text : ""; }

void GSMaterial::render() const {
    if (texture1) texture1->render();
}

// The caller receives a new heap object and has to delete it.
GSMaterial* GSMaterial::clone() const { return new GSMaterial(*this); }
