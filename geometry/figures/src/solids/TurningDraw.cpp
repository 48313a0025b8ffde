// Drawing and editing of the surface of revolution: every edit moves the members as the mesh does and
// the axis and generated points in place, so the surface stays whole without a reLoad.
#include <cmath>
#include <osgl/Wgl.h>

#include "figcore/GImageTexture.h"
#include "figcore/Projection.h"
#include "figcore/Turning.h"

namespace {

// A generated point in the 2D scene: its 2D value less the scroll, its depth from the 3D value.
void vertex2D(const GPoint* p, const GVector2& scroll) {
    const GVector2 v = p->getValue2();
    glVertex3f(v.x - scroll.x, v.y - scroll.y, -p->getValue3().z);
}

void vertex3D(const GPoint* p) {
    const GVector3 v = p->getValue3();
    glVertex3f(v.x, v.y, v.z);
}

void vertexYZ(const GPoint* p) {
    const GVector3 v = p->getValue3();
    // The side view drops x and runs z to the left: the point (3, 4, 5) is drawn at (-5, 4).
    glVertex2f(-v.z, v.y);
}

}  // namespace

// ---- drawing ----

void GSTurningMesh::render() const {
    const GVector3 c = getColor();
    glColor4f(c.x, c.y, c.z, 0.5f);
    // With the depth test off the edges at the back are drawn too. It is switched on again at the
    // end for whatever is drawn next.
    glDisable(GL_DEPTH_TEST);
    glLineWidth(2);
    const GVector2 scroll = getScallPosition();
    glBegin(GL_LINES);
    for (const GTurnEdge* line : lines) {
        vertex2D(line->p0, scroll);
        vertex2D(line->p1, scroll);
    }
    glEnd();
    glEnable(GL_DEPTH_TEST);
}

void GSTurningMesh::renderSelfColor(bool) const {
    render();
}

// Each face as a fan of its corners: 3D values (`flat` false) or 2D scene positions.
void GSTurningMesh::renderFaces(bool withTexture, bool flat) const {
    const GVector2 scroll = getScallPosition();
    for (const GTurnFace* face : faces) {
        glBegin(GL_TRIANGLE_FAN);
        for (size_t i = 0; i < face->corners.size(); ++i) {
            // A corner without a texture coordinate of its own is sent without one, and OpenGL
            // then uses the last coordinate set.
            if (withTexture && i < face->texCoords.size()) glTexCoord2f(face->texCoords[i].x, face->texCoords[i].y);
            if (flat)
                vertex2D(face->corners[i], scroll);
            else
                vertex3D(face->corners[i]);
        }
        glEnd();
    }
}

void GSTurningMesh::render3D(int mode) const {
    const GVector3 c = getColor();
    // Mode 0 fills the faces opaque, mode 1 half transparent, and mode 2 draws the edges and
    // returns before the faces. Another value sets no state here and fills the faces with whatever
    // colour and blending are current.
    if (mode == 0 || mode == 1) {
        const float alpha = mode == 0 ? 1.0f : 0.5f;
        if (mode == 0)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
        if (texture) {
            texture->render();
            // White keeps the picture's own colours under OpenGL's default texture modulation, so
            // alpha alone decides how much shows through.
            glColor4f(1, 1, 1, alpha);
        } else {
            glDisable(GL_TEXTURE_2D);
            glColor4f(c.x, c.y, c.z, alpha);
        }
    } else if (mode == 2) {
        glDisable(GL_TEXTURE_2D);
        glLineWidth(1);
        glBegin(GL_LINES);
        for (const GTurnEdge* line : lines) {
            vertex3D(line->p0);
            vertex3D(line->p1);
        }
        glEnd();
        return;
    }
    renderFaces(texture != nullptr, false);
}

void GSTurningMesh::renderYZ() const {
    const GVector3 c = getColor();
    glColor4f(c.x, c.y, c.z, 0.5f);
    glDisable(GL_DEPTH_TEST);
    glBegin(GL_LINES);
    for (const GTurnEdge* line : lines) {
        vertexYZ(line->p0);
        vertexYZ(line->p1);
    }
    glEnd();
    glEnable(GL_DEPTH_TEST);
    // Blending is off while the faces are filled, so the alpha of 0.5 does not make them
    // transparent. It is switched on again at the end.
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 0.5f);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 1);
    for (const GTurnFace* face : faces) {
        glBegin(GL_TRIANGLE_FAN);
        for (const GPoint* corner : face->corners) vertexYZ(corner);
        glEnd();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_BLEND);
}

void GSTurningMesh::render_ColorLock(const GVector3& backColour, bool lock) const {
    // A hidden surface draws nothing, and neither does a planeShowType outside 0 to 2. The
    // constructor starts with 2, the fill in the background colour.
    if (!getShow()) return;
    switch (planeShowType) {
    case 0: return renderSelfColor(lock);
    case 1: return renderTextureColor(lock);
    case 2: return renderBackColor(backColour, lock);
    default: return;
    }
}

void GSTurningMesh::renderTextureColor(bool) const {
    // Without a picture this draws nothing; it does not fall back to a plain colour.
    if (!texture) return;
    texture->render();
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 0.5f);
    glEnable(GL_DEPTH_TEST);
    renderFaces(true, true);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
}

void GSTurningMesh::renderBackColor(const GVector3& colour, bool) const {
    glColor4f(colour.x, colour.y, colour.z, 0.5f);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The offset pushes the filled faces slightly back in depth, so that edges at the same depth
    // are not broken up by them.
    glPolygonOffset(1, 1);
    renderFaces(false, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// ---- editing ----

void GSTurningMesh::moveGenerated(const std::function<GVector3(const GVector3&)>& move, bool reproject) {
    // The axis point goes through the same map as the generated points. If it stayed behind, the
    // next reLoad would turn the moved profile about the old axis. The axis direction is not
    // touched here, so rotateAxis turns it itself.
    axisPoint = move(axisPoint);
    forPoints([&](GPoint* p) {
        p->setValue3(move(p->getValue3()));
        if (reproject) p->setValue2(getPersCoord2(p->getValue3()));
    });
}

void GSTurningMesh::changeXYZ(const GVector3& delta) {
    // The flag lets one edit through: it is cleared at the end, and a second call moves nothing
    // until the flag is set again. This keeps a surface reached twice in one edit from moving
    // twice.
    if (!enableChanged) return;
    GSMesh::changeXYZ(delta);
    moveGenerated([&](const GVector3& p) { return p + delta; }, true);
    enableChanged = false;
}

void GSTurningMesh::rotateAxis(const GMatrix3X3& rotation, const GVector3& centre) {
    if (!enableChanged) return;
    forMembers([&](GShape* member) {
        const int kind = member->type();
        const bool point = member->maintype() == 1;
        // Points turn when getFuZu is false, other members when their kind is listed. A segment,
        // kind 17, is passed over: it is given by its two end points.
        if ((point && !member->getFuZu()) ||
            (!point && (kind == 19 || kind == 67 || kind == 68 || kind == 62 || kind == 79)))
            member->rotateAxis(rotation, centre);
    });
    moveGenerated([&](const GVector3& p) { return rotation * (p - centre) + centre; }, true);
    // A direction has no position, so it is turned without the centre. Normalizing it keeps
    // rounding from changing its length over many small turns.
    axisDirection = rotation * axisDirection;
    axisDirection.Normalize();
    // The newest turn goes on the left: after A and then B the matrix holds B * A. makeIdentity
    // relies on this to undo them all with one inverse.
    rotateMatrix = rotation * rotateMatrix;
    enableChanged = false;
}

void GSTurningMesh::scaleAllAxis(float factor, const GVector3& centre) {
    if (!enableChanged) return;
    GSMesh::scaleAllAxis(factor, centre);
    moveGenerated([&](const GVector3& p) { return (p - centre) * factor + centre; }, true);
    enableChanged = false;
}

// A surface keeps its proportions: a scale along one axis changes nothing.
void GSTurningMesh::scaleAxis(int, float, const GVector3&) {
    // The edit still counts as done, so the flag is cleared as in the other edits.
    enableChanged = false;
}

void GSTurningMesh::updatePers() {
    // The 3D values stay as they are and just the board positions are computed anew, as needed
    // after a change of projection.
    forPoints([&](GPoint* p) { p->setValue2(getPersCoord2(p->getValue3())); });
}

void GSTurningMesh::changeChild(const GVector2& offset, int handle) {
    if (!enableChanged) return;
    // Handle 9 moves the whole surface; any other handle resizes it.
    if (handle != 9) return ChangeSize(offset, handle);
    GSMesh::changeChild(offset, 9);
    axisPoint.x += offset.x;
    axisPoint.y += offset.y;
    forPoints([&](GPoint* p) {
        // The board position takes the offset directly, without a new projection, and x and y in
        // space take the same amount while z stays.
        p->setValue2(p->getValue2() + offset);
        GVector3 v = p->getValue3();
        v.x += offset.x;
        v.y += offset.y;
        p->setValue3(v);
    });
    enableChanged = false;
}

void GSTurningMesh::changeChildXZ(const GVector2& offset, int handle) {
    if (!enableChanged) return;
    if (handle != 9) return ChangeSizeXZ(offset, handle);
    GSMesh::changeChildXZ(offset, 9);
    // Turns a drag on the board into a move in space. An offset of (10, 5) gives (15, 0, -14.14)
    // here, (10, 0, -10) for projection type 1 and (10, 5, 0) for type 2. The move has to match
    // the one the base class gives the members, or the surface would part from its profile.
    GVector3 d(offset.x + offset.y, 0, -2.0f * std::sqrt(2.0f) * offset.y);
    if (getPersType() == 1) d = GVector3(offset.x, 0, -2.0f * offset.y);
    if (getPersType() == 2) d = GVector3(offset.x, offset.y, 0);
    moveGenerated([&](const GVector3& p) { return p + d; }, true);
    enableChanged = false;
}

void GSTurningMesh::scaleFromHandle(const GVector2& offset, int handle) {
    float factor = 0.0f;
    GVector3 c3;
    // The factor and the fixed point are worked out before the members are resized. If no factor
    // can be had, nothing moves and the flag stays set.
    if (!enableChanged || !sizeFactor(offset, handle, factor, c3)) return;
    GSMesh::ChangeSize(offset, handle);
    moveGenerated([&](const GVector3& p) { return (p - c3) * factor + c3; }, true);
    enableChanged = false;
}

void GSTurningMesh::ChangeSize(const GVector2& offset, int handle) {
    scaleFromHandle(offset, handle);
}

void GSTurningMesh::ChangeSizeXZ(const GVector2& offset, int handle) {
    scaleFromHandle(offset, handle);
}

void GSTurningMesh::makeIdentity() {
    rotateMatrix = rotateMatrix.Inverse();
    const GVector3 c = getSelfCenter3();
    // Turns the surface back about its own centre by the inverse of all the turns gathered so far.
    // rotateAxis does nothing unless enableChanged is set.
    rotateAxis(rotateMatrix, c);
    forMembers([](GShape* member) { member->updateData(); });
    // The members have spent their flags in the turn back, so they are opened again for the next
    // edit, after all of them have updated.
    forMembers([](GShape* member) { member->setEnableChanged(true); });
    // rotateAxis has multiplied the inverse into rotateMatrix as well, so the matrix no longer
    // describes the surface and has to be reset.
    rotateMatrix = GMatrix3X3::IDENTITY;
}
