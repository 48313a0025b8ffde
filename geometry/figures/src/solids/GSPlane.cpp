/*
 * Provides the shared base of flat faces: its record and copy, texture corner values, and the
 * passes that paint a face on the board. A record changes shape at versions 25 and 43, and reader
 * and writer have to test the same limits. Painting starts at render_ColorLock, where
 * planeShowType picks a mode; the plain mode sets colour and opacity, then renderPlane runs
 * drawBoard in one or two depth passes. Pointer input and drawn vertices are shifted by the same
 * getScallPosition offset in opposite directions.
 */
#include <osgl/Wgl.h>

#include "figcore/FigureStream.h"
#include "figcore/GImageData.h"
#include "figcore/GImageTexture.h"
#include "figcore/Planes.h"
#include "figcore/Projection.h"

// ---- the face base ----

GSPlane::GSPlane() : planeShowType(0), imageData(nullptr), imageId(0), oldTexturename("0"), touMingDu(0.5f) {}
GSPlane::~GSPlane() = default;

bool figcore::readTextureReference(void* file, std::string& name, int32_t& fileType) {
    name.clear();
    return figstream::readName(file, name) && figstream::readInt(file, fileType);
}

// Records before version 25 carry a texture reference inline; it is written back as "none" (flag 0).
void GSPlane::writeFile(void* file, int version) {
    GShape::writeFile(file, version);
    figstream::writeInt(file, planeShowType);
    if (version < 25) {
        figstream::writeInt(file, 0);
    } else {
        const GImageData* data = imageData ? imageData->getImageData() : nullptr;
        figstream::writeInt(file, data ? data->getId() : 0);
    }
    if (version > 42) figstream::writeFloat(file, touMingDu);
}

void GSPlane::readFile(void* file, int version) {
    GShape::readFile(file, version);
    figstream::readInt(file, planeShowType);
    if (version < 25) {
        int32_t flag = 0;
        int32_t fileType = 0;
        std::string name;
        // A name and a type follow in the record when the flag is 1; oldTexturename changes only
        // after both could be read.
        if (figstream::readInt(file, flag) && flag == 1 && figcore::readTextureReference(file, name, fileType))
            oldTexturename = name;
    } else {
        figstream::readInt(file, imageId);
    }
    // A record of version 42 or earlier has no such field and leaves touMingDu at the value it
    // had.
    if (version > 42) figstream::readFloat(file, touMingDu);
}

GShape* GSPlane::clone() const {
    auto* copy = new GSPlane;
    deepCopy(copy);
    return copy;
}

void GSPlane::deepCopy(GShape* target) const {
    GShape::deepCopy(target);
    auto* plane = dynamic_cast<GSPlane*>(target);
    if (!plane) return;
    plane->planeShowType = planeShowType;
    plane->imageData = imageData;
    plane->touMingDu = touMingDu;
}

void GSPlane::deleteParentRelating(GShape* parent) {
    // Without this the face would keep a pointer to a host that is gone.
    if (parent == host) host = nullptr;
}

bool GSPlane::getRealtingSelected() const {
    return false;
}

void GSPlane::calNormal(GVector3&, float&) {}
void GSPlane::render_ColorLock(const GVector3&, bool) const {}

GVector2 GSPlane::getPtCenter2() const {
    return GVector2(0.0f, 0.0f);
}

float GSPlane::getArea() const {
    return 0.0f;
}

// Sizes other than 3 and 4 get n zero pairs, and a negative n gives an empty list.
std::vector<GVector2> figcore::polygonUVs(int n) {
    if (n == 3) return {GVector2(0, 1), GVector2(1, 1), GVector2(1, 0.5f)};
    if (n == 4) return {GVector2(0, 1), GVector2(1, 1), GVector2(1, 0), GVector2(0, 0)};
    return std::vector<GVector2>(size_t(std::max(n, 0)), GVector2(0, 0));
}

// ---- the colour modes and the board passes ----

GVector2 figcore::boardCursor(const POINT& pt) {
    // With an offset of (30, 0), a pointer at (100, 50) becomes (130, 50), and boardVertex draws
    // that value back at (100, 50).
    return GVector2(float(pt.x), float(pt.y)) + getScallPosition();
}

void figcore::boardVertex(const GVector2& q, const GVector3& p) {
    const GVector2 s = getScallPosition();
    glVertex3f(q.x - s.x, q.y - s.y, -p.z);
}

void GSFacePlane::render_ColorLock(const GVector3& backColour, bool keepDepth) const {
    if (!show) return;
    switch (planeShowType) {
    case 1: renderPointColor(keepDepth); break;
    case 2: renderTextureColor(keepDepth); break;
    case 0:
    case 3:
    case 4: renderSelfColor(keepDepth); break;
    default: break;
    }
    (void)backColour;
}

void GSFacePlane::setFaceColour(float alpha) const {
    glColor4f(colour.x, colour.y, colour.z, alpha);
}

void GSFacePlane::renderSelfColor(bool keepDepth) const {
    if (!complete()) return;
    setFaceColour(touMingDu);
    renderPlane(keepDepth);
    renderSelect(keepDepth);
}

void GSFacePlane::renderPointColor(bool) const {}
void GSFacePlane::renderTextureColor(bool) const {}
void GSFacePlane::renderBackColor(const GVector3&, bool) const {}

void GSFacePlane::renderPlane(bool keepDepth) const {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(offsetFactor(), 1.0f);
    // With the depth test off, the face is drawn even where something nearer covers it, and the
    // depth buffer is not written; the second drawBoard then runs under the test. keepDepth skips
    // this first pass.
    if (!keepDepth && fuZu) {
        glDisable(GL_DEPTH_TEST);
        drawBoard();
    }
    glEnable(GL_DEPTH_TEST);
    drawBoard();
    glDisable(GL_POLYGON_OFFSET_FILL);
}
