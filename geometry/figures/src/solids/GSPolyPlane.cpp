/*
 * Draws, hit-tests and measures a flat face whose corners are separate point figures. The corner
 * list and the texture coordinate list run in parallel, entry for entry, and a corner may be null
 * after a load whose id found no point, so most work starts by asking whether the list is
 * complete. Corner positions are read afresh from the points at each call, so a moved point shows
 * at once. Filling goes through one helper that picks a fan or separate triangles, and hit testing
 * makes the same choice so that clicks agree with what is painted. Saving, loading and copying
 * carry corners as ids and look them up again.
 */
#include <osgl/Wgl.h>

#include <algorithm>
#include <cmath>

#include "../RelationWalk.h"
#include "../render/OutlineFill.h"
#include "figcore/FigureStream.h"
#include "figcore/GImageTexture.h"
#include "figcore/Planes.h"
#include "figcore/Points.h"

using figcore::boardVertex;
using figcore::side;

// Takes the face off each corner's list of relating shapes, so that no point keeps a pointer to a
// face that is gone. The corners themselves are not deleted here.
GSPolyPlane::~GSPolyPlane() {
    for (GSPoint* corner : pointList)
        if (corner) corner->deleteRelatingShape(this);
}

// An empty corner list counts as complete, because none_of over nothing is true. Code that needs
// an actual outline must check the size as well, as calNormal and getPtCenter2 do.
bool GSPolyPlane::complete() const {
    return std::none_of(pointList.begin(), pointList.end(), [](const GSPoint* p) { return p == nullptr; });
}

// Pushes to both lists together, which keeps index i meaning the same corner in each. The face is
// not registered with the corner here; loadRelating does that itself before calling.
void GSPolyPlane::addPoint(GSPoint* corner, const GVector2& uv, bool) {
    pointList.push_back(corner);
    uvList.push_back(uv);
}

// Compares by pointer and ignores order, so the corners A, B, C match a face listed as C, A, B. A
// different number of corners fails before any search.
bool GSPolyPlane::checkInPlane(const std::vector<GSPoint*>& corners) const {
    if (corners.size() != pointList.size()) return false;
    return std::all_of(corners.begin(), corners.end(), [this](const GSPoint* p) {
        return std::find(pointList.begin(), pointList.end(), p) != pointList.end();
    });
}

// ---- geometry ----

void GSPolyPlane::calNormal(GVector3& normal, float& d) {
    // With too few corners or an empty one, both outputs keep the values the caller put in, so
    // callers must preset them.
    if (pointList.size() < 3 || !complete()) return;
    const GVector3 p0 = pointList[0]->getCoord3();
    // The first three corners alone fix the plane, which is normal·x + d = 0. Corners (0,0,2),
    // (1,0,2), (0,1,2) give the normal (0,0,1) and d = -2.
    GVector3 n = (pointList[1]->getCoord3() - p0).Cross(pointList[2]->getCoord3() - p0);
    n.Normalize();
    normal = n;
    d = -p0.Dot(n);
}

GVector2 GSPolyPlane::getPtCenter2() const {
    if (pointList.empty() || !complete()) return GVector2(0.0f, 0.0f);
    GVector2 sum(0.0f, 0.0f);
    for (const GSPoint* corner : pointList) sum = sum + corner->getCoord2();
    // The mean of the corners, not the centroid of the area: a corner listed twice pulls the
    // result towards itself.
    return sum / float(pointList.size());
}

// The outline's own area (half the length of the sum of the corners' cross products, which for a flat
// outline in any position is its area, concave ones included), truncated to whole units.
float GSPolyPlane::getArea() const {
    if (!complete()) return 0.0f;
    // Sums in double because the cross products of corners far from the origin are large and
    // mostly cancel. A 1.5 by 2.5 rectangle sums to a length of 7.5, halves to 3.75 and returns 3.
    // One or two corners cancel to 0.
    double x = 0.0, y = 0.0, z = 0.0;
    const size_t n = pointList.size();
    for (size_t i = 0; i < n; ++i) {
        const GVector3 a = pointList[i]->getCoord3(), b = pointList[(i + 1) % n]->getCoord3();
        x += double(a.y) * b.z - double(a.z) * b.y;
        y += double(a.z) * b.x - double(a.x) * b.z;
        z += double(a.x) * b.y - double(a.y) * b.x;
    }
    return float(std::trunc(0.5 * std::sqrt(x * x + y * y + z * z)));
}

// The outline with consecutive repeats (and a closing repeat) left out, in 2D board positions.
static std::vector<GVector2> distinctOutline(const std::vector<GSPoint*>& corners) {
    // Reads through each corner pointer, so callers check complete() first. Corners at A, A, B, C,
    // A come out as A, B, C; a position that returns later without being adjacent stays.
    std::vector<GVector2> q;
    for (const GSPoint* corner : corners) {
        const GVector2 p = corner->getCoord2();
        if (q.empty() || q.back() != p) q.push_back(p);
    }
    while (q.size() > 1 && q.back() == q.front()) q.pop_back();
    return q;
}

// Returns twice the area, signed by winding: (0,0), (1,0), (1,1), (0,1) gives 2 and the reverse
// order gives -2. InPoint needs just the sign and whether it is zero.
static float signedArea(const std::vector<GVector2>& q) {
    float twice = 0.0f;
    for (size_t i = 0; i < q.size(); ++i) {
        const GVector2& a = q[i];
        const GVector2& b = q[(i + 1) % q.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice;
}

namespace {

using figcore_render::RimCorner;

// The corners with what each drawing sends with them, in corner order.
std::vector<RimCorner> rimOf(const GSPolyPlane& face) {
    // Needs a complete face, since each corner is dereferenced, and relies on the texture list
    // being as long as the corner list.
    std::vector<RimCorner> rim;
    const auto& corners = face.getPointList();
    const auto& uvs = face.getUVList();
    for (size_t i = 0; i < corners.size(); ++i)
        rim.push_back(RimCorner{corners[i]->getCoord2(), corners[i]->getCoord3(), corners[i]->getColor(), uvs[i]});
    return rim;
}

std::vector<GVector2> boardOutline(const std::vector<RimCorner>& rim) {
    std::vector<GVector2> q;
    for (const RimCorner& c : rim) q.push_back(c.board);
    return q;
}

// The face's inside as GL primitives, `send` giving each vertex: one fan over a convex outline, the
// tessellated triangles over any other. `begun` runs after glBegin (a normal for the whole face).
template <class Send, class Begun>
void fillInside(const GSPolyPlane& face, Send send, Begun begun) {
    // Outline and triangles are worked out before glBegin, since between glBegin and glEnd GL
    // accepts little more than vertex data. The triangle list stays empty when a fan is used,
    // because the fan sends the rim itself.
    const std::vector<RimCorner> rim = rimOf(face);
    const bool fan = figcore_render::fansExactly(boardOutline(rim));
    const std::vector<RimCorner> triangles = fan ? std::vector<RimCorner>() : figcore_render::insideTriangles(rim);
    glBegin(fan ? GL_TRIANGLE_FAN : GL_TRIANGLES);
    begun();
    for (const RimCorner& c : fan ? rim : triangles) send(c);
    glEnd();
}

template <class Send>
void fillInside(const GSPolyPlane& face, Send send) {
    fillInside(face, send, [] {});
}

// Inside by the crossing count (odd: inside), the outline's edges included.
bool insideOutline(const std::vector<GVector2>& q, const GVector2& m) {
    bool inside = false;
    // Starting j at the last corner makes the closing edge the first one tested; after that j
    // trails i by one.
    for (size_t i = 0, j = q.size() - 1; i < q.size(); j = i++) {
        const GVector2 &a = q[j], &b = q[i];
        const float t = side(a, b, m);
        const bool between = std::min(a.x, b.x) <= m.x && m.x <= std::max(a.x, b.x) &&
                             std::min(a.y, b.y) <= m.y && m.y <= std::max(a.y, b.y);
        if (t == 0.0f && between) return true;  // on the edge
        // The first test takes an edge only if its ends lie on different sides of m.y, with an end
        // exactly at m.y counted as not above. A corner shared by two edges is thus counted
        // consistently, and b.y - a.y is never zero in the division. In a square from 0 to 4 the
        // point (1,2) crosses the edge at x = 4 but not the one at x = 0: one crossing, inside.
        if ((a.y > m.y) != (b.y > m.y) && m.x < a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

}  // namespace

bool GSPolyPlane::drawable() const {
    return complete() && distinctOutline(pointList).size() >= 3;
}

// Inside (edges included) of an outline of at least three distinct positions with an area. A convex
// outline takes the edge test, its orientation from the signed area, so either winding hits the same; any
// other outline counts crossings, as its fill does (odd winding).
int GSPolyPlane::InPoint(const POINT& pt, GObj2DInPoint*, float) const {
    if (!complete()) return 0;
    const std::vector<GVector2> q = distinctOutline(pointList);
    if (q.size() < 3) return 0;
    const float orientation = signedArea(q);
    // An outline folded flat, or one whose loops cancel, has no orientation to compare with and is
    // never hit.
    if (orientation == 0.0f) return 0;
    const GVector2 m = figcore::boardCursor(pt);
    if (!figcore_render::fansExactly(q)) return insideOutline(q, m) ? 9 : 0;
    for (size_t i = 0; i < q.size(); ++i) {
        const float t = side(q[i], q[(i + 1) % q.size()], m);
        // Being on the wrong side of one edge is enough to miss. A value of zero passes, which is
        // what includes the edges.
        if (orientation > 0.0f ? t < 0.0f : t > 0.0f) return 0;
    }
    return 9;
}

// ---- drawing ----

void GSPolyPlane::drawBoard() const {
    fillInside(*this, [this](const RimCorner& c) {
        // Without pointColours no colour is sent, and the fill takes the GL colour the caller set
        // beforehand.
        if (pointColours) glColor4f(c.colour.x, c.colour.y, c.colour.z, 0.5f);
        boardVertex(c.board, c.space);
    });
}

// Outlines a selected face in red, with keepDepth deciding whether nearer things may hide it.
// Depth testing is on afterwards whatever came in. Corners are not checked for null, so the face
// must be complete.
void GSPolyPlane::renderSelect(bool keepDepth) const {
    if (keepDepth)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    if (selected) {
        glLineWidth(8.0f);
        glColor4f(1.0f, 0.0f, 0.0f, 0.5f);
        glBegin(GL_LINE_LOOP);
        for (const GSPoint* corner : pointList) boardVertex(corner->getCoord2(), corner->getCoord3());
        glEnd();
    }
    glEnable(GL_DEPTH_TEST);
}

void GSPolyPlane::render_ColorLock(const GVector3& backColour, bool keepDepth) const {
    // The visibility and completeness checks for the renderers below are made here; they do not
    // repeat them. A planeShowType outside 0 to 4 draws nothing.
    if (!show || !intersectShow || !complete()) return;
    switch (planeShowType) {
    case 0:
    case 4: renderSelfColor(keepDepth); break;
    case 1: renderPointColor(keepDepth); break;
    case 2: renderTextureColor(keepDepth); break;
    case 3: renderBackColor(backColour, keepDepth); break;
    default: break;
    }
}

void GSPolyPlane::renderBackColor(const GVector3& backColour, bool keepDepth) const {
    const GVector3 c = fuZu ? colour : backColour;
    glColor4f(c.x, c.y, c.z, touMingDu);
    renderPlane(keepDepth);
    renderSelect(keepDepth);
}

void GSPolyPlane::renderPointColor(bool keepDepth) const {
    // drawBoard reads this flag, so it is raised for this one fill and lowered before anything
    // else is drawn; left set, later fills would take corner colours too.
    pointColours = true;
    renderPlane(keepDepth);
    pointColours = false;
    renderSelect(keepDepth);
}

void GSPolyPlane::renderTextureColor(bool keepDepth) const {
    // Without an image nothing is drawn, not even the selection outline.
    if (!imageData) return;
    imageData->render();
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, touMingDu);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the fill slightly back in depth, so that edges lying in the same plane win the depth
    // test instead of flickering through it.
    glPolygonOffset(1.0f, 1.0f);
    fillInside(*this, [](const RimCorner& c) {
        glTexCoord2f(c.uv.x, c.uv.y);
        boardVertex(c.board, c.space);
    });
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Texturing goes off before the outline, which would otherwise be textured; blending comes
    // back on last, so the outline is drawn without it.
    glDisable(GL_TEXTURE_2D);
    renderSelect(keepDepth);
    glEnable(GL_BLEND);
}

void GSPolyPlane::render() const {
    // Faces with an image are left out here; render_ColorLock draws them through
    // renderTextureColor.
    if (!show || !intersectShow || imageData || !complete()) return;
    setFaceColour(0.5f);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    drawBoard();
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (!selected) return;
    glLineWidth(8.0f);
    glColor4f(1.0f, 0.0f, 0.0f, 0.5f);
    glBegin(GL_LINE_LOOP);
    for (const GSPoint* corner : pointList) boardVertex(corner->getCoord2(), corner->getCoord3());
    glEnd();
}

// Mode 0 draws opaque and mode 1 half transparent. Modes 2 and 3 draw only faces with fuZu set,
// filled and unlit, and then leave GL in line mode with lighting on for whatever follows. Any
// other mode sends the geometry with the colour and state already current.
void GSPolyPlane::render3D(int mode) const {
    if (!complete()) return;
    float alpha = 1.0f;
    if (mode == 0) {
        glDisable(GL_BLEND);
    } else if (mode == 1) {
        glEnable(GL_BLEND);
        alpha = 0.5f;
    } else if (mode == 2 || mode == 3) {
        if (!fuZu) {
            glDisable(GL_TEXTURE_2D);
            return;
        }
        glDisable(GL_LIGHTING);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glEnable(GL_BLEND);
        alpha = 0.5f;
    }
    if (mode >= 0 && mode <= 3) {
        if (imageData) {
            imageData->render();
            glColor4f(1.0f, 1.0f, 1.0f, alpha);
        } else {
            glDisable(GL_TEXTURE_2D);
            setFaceColour(alpha);
        }
    }
    // Preset because calNormal leaves them alone for fewer than three corners. The const_cast is
    // needed since calNormal is not const, though it writes just its two arguments.
    GVector3 normal(0.0f, 0.0f, 1.0f);
    float d = 0.0f;
    const_cast<GSPolyPlane*>(this)->calNormal(normal, d);
    const bool textured = imageData != nullptr;
    fillInside(
        *this,
        [textured](const RimCorner& c) {
            if (textured) glTexCoord2f(c.uv.x, c.uv.y);
            glVertex3f(c.space.x, c.space.y, c.space.z);
        },
        [&normal] { glNormal3f(normal.x, normal.y, normal.z); });
    if (mode == 2 || mode == 3) {
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glEnable(GL_LIGHTING);
    }
}

// ---- relations and copies ----

// A corner that goes away leaves the face with its texture coordinate, every time it is listed (a
// corner listed twice would otherwise be left dangling).
void GSPolyPlane::deleteParentRelating(GShape* parent) {
    GSPlane::deleteParentRelating(parent);
    for (auto it = std::find(pointList.begin(), pointList.end(), parent); it != pointList.end();
         it = std::find(pointList.begin(), pointList.end(), parent)) {
        // The texture entry goes first, while the iterator still gives the corner's index; erasing
        // from pointList invalidates it, hence the fresh search each round. Removing A from A, B,
        // A leaves B with its own coordinate.
        uvList.erase(uvList.begin() + (it - pointList.begin()));
        pointList.erase(it);
    }
}

void GSPolyPlane::saveRelating(void* file, int version) {
    GSPlane::saveRelating(file, version);
    figstream::writeInt(file, int32_t(pointList.size()));
    for (size_t i = 0; i < pointList.size(); ++i) {
        // Each corner takes 12 bytes: an id and two floats. An empty corner is written as id 0,
        // which loadRelating reads back as empty.
        figstream::writeInt(file, pointList[i] ? pointList[i]->getId() : 0);
        figstream::writeFloat(file, uvList[i].x);
        figstream::writeFloat(file, uvList[i].y);
    }
}

// A corner count the bytes left cannot hold fails the handle; a corner id that names no point keeps an
// empty corner, and the face then draws, hits and measures nothing.
void GSPolyPlane::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GSPlane::loadRelating(file, figures, version);
    int32_t count = 0;
    if (!figstream::readCount(file, count, 12)) return;
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        GVector2 uv(0.0f, 0.0f);
        // A read that fails midway stops the list, and the corners added so far stay.
        if (!figstream::readInt(file, id) || !figstream::readFloat(file, uv.x) || !figstream::readFloat(file, uv.y))
            return;
        auto* corner = id != 0 ? dynamic_cast<GSPoint*>(findShape(id, figures)) : nullptr;
        // The counterpart of the destructor: once registered, the point knows which face to tell
        // when it goes away.
        if (corner) corner->addRelatingShape(this);
        addPoint(corner, uv);
    }
}

// Adds no corners itself; setRelating does that later, when the clones of the points can be found.
GShape* GSPolyPlane::clone() const {
    auto* copy = new GSPolyPlane;
    deepCopy(copy);
    return copy;
}

void GSPolyPlane::deepCopy(GShape* target) const {
    GSPlane::deepCopy(target);
}

GShape* GSPolyPlane::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GSPlane::setRelating(clones);
    auto* face = dynamic_cast<GSPolyPlane*>(copy);
    if (!face) return copy;
    for (size_t i = 0; i < pointList.size(); ++i) {
        if (!pointList[i]) continue;
        // Looks for the corner's clone under the original's id. A corner without a clone in the
        // list is left out together with its texture coordinate.
        if (auto* corner = dynamic_cast<GSPoint*>(findShape(pointList[i]->getId(), clones)))
            face->addPoint(corner, uvList[i]);
    }
    return copy;
}

void GSPolyPlane::pushMember(std::list<GShape*>& out, bool withHost) {
    GSPlane::pushMember(out, withHost);
    // Corners can lead back to this face through their relations, so the walk goes on to them only
    // if the guard lets it in.
    figcore_detail::WalkGuard<figcore_detail::kCollectWalk> guard(this);
    if (!guard.entered()) return;
    for (GSPoint* corner : pointList)
        if (corner) figcore::pushMemberOnce(corner, out, withHost);
}

void GSPolyPlane::setIntersectShow(bool value) {
    // One hidden corner hides the whole face even when value is true; visible corners never
    // override a false value.
    bool visible = value;
    for (const GSPoint* corner : pointList)
        if (corner && !corner->getIntersectShow()) visible = false;
    GSPlane::setIntersectShow(visible);
}

bool GSPolyPlane::getRealtingSelected() const {
    return std::any_of(pointList.begin(), pointList.end(), [](const GSPoint* p) { return p && p->getSelected(); });
}
