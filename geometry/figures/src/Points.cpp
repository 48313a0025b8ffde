/*
 * Implements the draggable point and the point that sits on a line. A point holds a canvas
 * position, coord2, and a position in space, coord3; every change has to keep the two and the
 * label in agreement. The interactive moves ask beginMove first, give up when it refuses, then
 * update the coordinates, place the label from coord2 and finish with setEnableChanged(false).
 * Saving and cloning treat values first and links afterwards, by id. GSLinePoint adds a GVar that
 * it owns and replaces or deletes through setVar and deleteVar.
 */
#include "figcore/Points.h"

#include "RelationWalk.h"
#include "render/ConvexFill.h"
#include "figcore/Animation.h"
#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"
#include "figcore/GVar.h"
#include "figcore/GScene.h"
#include "figcore/Meshes.h"
#include "figcore/Projection.h"
#include "figcore/Lines.h"

#include <osgl/Wgl.h>
#include <osui/Input.h>

#include <algorithm>
#include <array>
#include <cmath>

using namespace figcore_detail;

GSPoint::GSPoint()
    : bordColor(0.0f, 0.0f, 0.0f),
      pointSize(4.0f),
      coord2(0.0f, 0.0f),
      coord3(0.0f, 0.0f, 0.0f),
      label(nullptr),
      spoor(0) {
    colour = GVector3(1.0f, 0.0f, 0.0f);
}

GSPoint::~GSPoint() {
    tellAnimationsOfEnd(axisAnimations, this);
    // The text is told only if it still names this point, so a text already linked to another
    // point keeps that link.
    if (label && label->getLabelPoint() == this) label->setLabelPoint(nullptr);
}

GSRelatingPoint::~GSRelatingPoint() = default;

void GSPoint::reCalCoord2() {
    // With a persType outside 0 to 3, coord2 keeps its last value.
    if (persType >= 0 && persType <= 3) coord2 = getPersCoord2(coord3);
}

namespace {

constexpr int kRimVertices = 360;

// cos and sin of i degrees, i = 0..359.
const std::array<GVector2, kRimVertices>& unitRim() {
    // The table is computed on the first call and shared by every circle afterwards.
    static const std::array<GVector2, kRimVertices> rim = [] {
        std::array<GVector2, kRimVertices> r;
        for (int i = 0; i < kRimVertices; ++i) {
            const float a = float(i) * 3.14159265f / 180.0f;
            r[size_t(i)] = GVector2(std::cos(a), std::sin(a));
        }
        return r;
    }();
    return rim;
}

using Rim = std::array<GLfloat, 2 * kRimVertices>;

Rim rimAt(const GVector2& centre, float radius) {
    Rim vertices;
    const auto& rim = unitRim();
    for (size_t i = 0; i < rim.size(); ++i) {
        // Coordinates are interleaved as x, y pairs, the layout glVertexPointer is given below.
        // For centre (100, 50) and radius 4, entry i = 90 fills slots 180 and 181 with about 100
        // and 54.
        vertices[2 * i] = centre.x + radius * rim[i].x;
        vertices[2 * i + 1] = centre.y + radius * rim[i].y;
    }
    return vertices;
}

// The disc over the 360 rim vertices: the pixels of a fan without a centre vertex.
void fillCircle(const GVector2& centre, float radius) {
    const Rim vertices = rimAt(centre, radius);
    figcore_render::fillConvex(vertices.data(), 0, kRimVertices);
}

// The ring: a closed loop through the 360 rim vertices, sent as one vertex array.
void outlineCircle(const GVector2& centre, float radius) {
    const Rim vertices = rimAt(centre, radius);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices.data());
    glDrawArrays(GL_LINE_LOOP, 0, kRimVertices);
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace

GVector2 GSPoint::screenCentre() const {
    // Drawing and hit tests work in window coordinates, so the scroll offset comes off: coord2
    // (120, 80) with scroll (100, 0) gives (20, 80).
    return coord2 - getScallPosition();
}

void GSPoint::render() const {
    if (!show || !intersectShow) return;
    const GVector2 c = screenCentre();
    // Snake wins over selected, so a point with both is green. Highlighting widens only the disc:
    // at size 4 the disc has radius 9 while the ring stays at 4, and the ring has to be drawn
    // second to show on top of it.
    const bool highlighted = snake || selected;
    const GVector3 fill = snake ? GVector3(0, 1, 0) : selected ? GVector3(1, 0, 0) : colour;
    glColor4f(fill.x, fill.y, fill.z, 1.0f);
    fillCircle(c, highlighted ? pointSize + 5.0f : pointSize);
    glLineWidth(1.0f);
    glColor4f(bordColor.x, bordColor.y, bordColor.z, 1.0f);
    outlineCircle(c, pointSize);
}

void GSPoint::render3D(int mode) const {
    if (!show) return;
    glColor3f(colour.x, colour.y, colour.z);
    // The sphere's radius is twice pointSize, 8 at the default 4. This branch leaves culling off
    // and polygon mode at GL_LINE whatever they were before, so later code that needs filled faces
    // must set that itself. Without a quadric or in another mode, a fixed 6-pixel dot is drawn.
    if (mode == 2 && sharedQuadric) {
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glEnable(GL_CULL_FACE);
        glPushMatrix();
        glTranslatef(coord3.x, coord3.y, coord3.z);
        gluSphere(sharedQuadric, 2.0 * pointSize, 32, 32);
        glPopMatrix();
        glDisable(GL_CULL_FACE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        return;
    }
    glPointSize(6.0f);
    glBegin(GL_POINTS);
    glVertex3f(coord3.x, coord3.y, coord3.z);
    glEnd();
}

// Gives 9 for a hit, the code that change and changeXZ insist on, and 0 for a miss. The distance
// must be strictly below tolerance plus pointSize: with 3 and 4, a distance of 6.9 hits and 7
// misses. The hit record is optional.
int GSPoint::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    if (!show || !intersectShow) return 0;
    const GVector2 c = screenCentre();
    // Written so that a centre that is no number (NaN) misses.
    if (!((GVector2(float(pt.x), float(pt.y)) - c).Length() < tolerance + pointSize)) return 0;
    if (hit) hit->point = c;
    return 9;
}

bool GSPoint::IntersectRect(const RECT& r) const {
    const GVector2 c = screenCentre();
    // Only the centre counts, not the disc's size, and a centre exactly on an edge is outside.
    // Left must be below right and top below bottom, or nothing can match.
    return float(r.left) < c.x && c.x < float(r.right) && float(r.top) < c.y && c.y < float(r.bottom);
}

void GSPoint::loadCursor(HICON, int& code) {
    // Only an ungrouped point hosted by a mesh changes the code; otherwise the caller's value
    // stays.
    if (auto* mesh = dynamic_cast<GSMesh*>(host); mesh && !fuZu) code = mesh->getChildArea(this);
    SetCursor(LoadCursorW(nullptr, IDC_SIZEALL));
}

RECT GSPoint::getRect() const {
    using figcore::pixelOf;
    // The box is 12 units wide whatever pointSize is, and lies in canvas coordinates with the
    // scroll offset still in.
    return RECT{pixelOf(coord2.x - 6.0f), pixelOf(coord2.y - 6.0f), pixelOf(coord2.x + 6.0f),
                pixelOf(coord2.y + 6.0f)};
}

void GSPoint::getCenter2(GVector2& min, GVector2& max) const {
    for (int i = 0; i < 2; ++i) {
        // The bounds are only widened, so the caller must start them off and can pass the same
        // pair through many figures.
        min[i] = std::min(min[i], coord2[i]);
        max[i] = std::max(max[i], coord2[i]);
    }
}

void GSPoint::getCenter3(GVector3& min, GVector3& max) const {
    for (int i = 0; i < 3; ++i) {
        min[i] = std::min(min[i], coord3[i]);
        max[i] = std::max(max[i], coord3[i]);
    }
    // The bounds are finished before this return, so a point without a label still counts.
    if (!label) return;
    label->setCoord3(coord3);
    // The label's glyph lists, once, on the context current (its 3D drawing uses them).
    if (!label->getListBase() && wglGetCurrentContext())
        if (HDC dc = wglGetCurrentDC()) label->createFont(dc);
}

void GSPoint::finishMove() {
    // The projection must come before the label, which is placed from coord2.
    reCalCoord2();
    reCalLabelPosition();
    setEnableChanged(false);
}

void GSPoint::dragBy(const GVector2& delta, const GVector3& delta3) {
    // The canvas delta is added directly instead of projecting coord3 again. Callers must have
    // passed beginMove and must supply a delta3 that matches the canvas delta.
    coord2 += delta;
    coord3 += delta3;
    reCalLabelPosition();
    runTrans(GVector3(delta.x, delta.y, 0.0f), false);
    setEnableChanged(false);
}

void GSPoint::change(const GVector2& delta, int code) {
    if (code != 9 || !beginMove()) return;
    dragBy(delta, GVector3(delta.x, delta.y, 0.0f));
}

void GSPoint::changeXZ(const GVector2& delta, int code, int) {
    if (code != 9 || !beginMove()) return;
    // The screen drag is turned into a move in space whose y stays 0, except in the persType 2
    // case, where it moves x and y.
    dragBy(delta, figcore::dragToSpace(delta, persType));
}

void GSPoint::changeXYZ(const GVector3& delta) {
    if (!beginMove()) return;
    coord3 += delta;
    reCalCoord2();
    reCalLabelPosition();
    runTrans(GVector3(delta.x, delta.y, 0.0f), false);
    setEnableChanged(false);
}

void GSPoint::rotateAxis(const GMatrix3X3& rotation, const GVector3& centre) {
    if (!beginMove()) return;
    coord3 = rotation * (coord3 - centre) + centre;
    finishMove();
}

void GSPoint::scaleAllAxis(float factor, const GVector3& centre) {
    if (!beginMove()) return;
    coord3 = (coord3 - centre) * factor + centre;
    finishMove();
}

void GSPoint::scaleAxis(int axis, float factor, const GVector3& centre) {
    if (!beginMove()) return;
    // All three coordinates are scaled about the centre, but only the chosen one is kept; axes 1,
    // 2, 3 mean x, y, z. With x = 6, centre 2 and factor 1.5, x becomes (6 - 2) * 1.5 + 2 = 8.
    // Another axis number leaves coord3 alone, yet finishMove still runs.
    const GVector3 scaled = (coord3 - centre) * factor + centre;
    if (axis >= 1 && axis <= 3) coord3[axis - 1] = scaled[axis - 1];
    finishMove();
}

void GSPoint::changeScaleXYZ(const GVector3& centre, float distance) {
    if (!beginMove()) return;
    // Moves by a fixed distance along the ray from the centre, not by a ratio: a point 3 away with
    // distance 2 ends 5 away, and a negative distance pulls it inwards.
    GVector3 away = coord3 - centre;
    away.Normalize();
    coord3 += away * distance;
    finishMove();
}

void GSPoint::updatePers() {
    reCalCoord2();
    reCalLabelPosition();
}

void GSPoint::copyTrans(GShape* other) {
    // Only coord3 is taken over; coord2 and the label stay as they were until something such as
    // updatePers projects again.
    if (auto* point = dynamic_cast<GSPoint*>(other)) coord3 = point->coord3;
}

// A transform's move, once per pass like every other move; the flag clears before the transforms pass
// the move on, so a chain that comes back here ends.
void GSPoint::changeTrans(const GVector3& delta) {
    if (!beginMove()) return;
    coord2.x += delta.x;
    coord2.y += delta.y;
    coord3 += delta;
    reCalLabelPosition();
    setEnableChanged(false);
    GShape::changeTrans(delta);
}

// One label a point, one point a label: a text or point the new link replaces forgets it, so no side
// keeps a pointer the other's going would not clear (a stream can name one text for two points).
void GSPoint::setLabel(GSText* text) {
    if (label && label != text && label->getLabelPoint() == this) label->setLabelPoint(nullptr);
    auto* before = text ? dynamic_cast<GSPoint*>(text->getLabelPoint()) : nullptr;
    // The earlier point's field is cleared directly, and only if it still holds this text, so a
    // different label it has since received survives.
    if (before && before != this && before->label == text) before->label = nullptr;
    label = text;
    if (text) text->setLabelPoint(this);
}

void GSPoint::reCalLabelPosition() {
    // A selected label keeps its own position instead of following the point.
    if (!label || label->getSelected()) return;
    const RECT r = label->getRect();
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int w2 = w / 2, h2 = h / 2;
    const float x = coord2.x, y = coord2.y;
    struct Corner {
        float left, top;
    };
    // Indexed by the label's align code: 0 to 3 are the diagonal corners, 4 and 5 are centred
    // above and below, 6 and 7 are level at left and right. For a 40 by 20 label, point (100, 50)
    // and code 4, the top left corner is (80, 30). The order must match the codes getTextAlign
    // returns.
    const Corner corners[8] = {{x - w, y - h},  {x, y - h},      {x - w, y},      {x, y},
                               {x - w2, y - h}, {x - w2, y},     {x - w, y - h2}, {x, y - h2}};
    const int code = label->getAlign();
    if (code < 0 || code > 7) return;
    label->setRect(figcore::labelRect(corners[code].left, corners[code].top, w, h));
}

int GSPoint::getTextAlign() const {
    if (!label) return 1;
    const RECT r = label->getRect();
    const float x = coord2.x, y = coord2.y;
    // The horizontal side is settled first, then the vertical one. A rectangle from (110, 20) to
    // (150, 40) beside point (100, 50) starts right of it and ends above it, giving 1. One that
    // spans or touches x gets 4 or 5, depending on whether its middle lies above the point.
    if (float(r.right) < x) return float(r.bottom) < y ? 0 : float(r.top) > y ? 2 : 6;
    if (float(r.left) <= x) return (float(r.top) + float(r.bottom)) * 0.5f < y ? 4 : 5;
    return float(r.bottom) < y ? 1 : float(r.top) > y ? 3 : 7;
}

void GSPoint::getSelectedRelatingShape(std::list<GShape*>& out) {
    GShape::getSelectedRelatingShape(out);
    if (label && !contains(out, static_cast<GShape*>(label))) out.push_back(label);
}

void GSPoint::pushMember(std::list<GShape*>& out, bool withHost) {
    GShape::pushMember(out, withHost);
    if (label) figcore::pushMemberOnce(label, out, withHost);
}

void GSPoint::writeFile(void* file, int version) {
    // The field order is the stream format; readFile must take the values in the same sequence.
    GShape::writeFile(file, version);
    for (int i = 0; i < 2; ++i) figstream::writeFloat(file, coord2[i]);
    for (int i = 0; i < 3; ++i) figstream::writeFloat(file, coord3[i]);
    figstream::writeFloat(file, pointSize);
    for (int i = 0; i < 3; ++i) figstream::writeFloat(file, bordColor[i]);
    figstream::writeInt(file, spoor);
}

void GSPoint::readFile(void* file, int version) {
    GShape::readFile(file, version);
    for (int i = 0; i < 2; ++i) figstream::readFloat(file, coord2[i]);
    for (int i = 0; i < 3; ++i) figstream::readFloat(file, coord3[i]);
    // Streams before version 12 hold an integer that is halved with integer division, so a stored
    // 9 gives size 4. The border colour is read from version 14 and spoor from version 16; for
    // older streams both keep the values they had.
    if (version < 12) {
        int32_t twice = 0;
        if (figstream::readInt(file, twice)) pointSize = float(twice / 2);
    } else {
        figstream::readFloat(file, pointSize);
    }
    if (version > 13)
        for (int i = 0; i < 3; ++i) figstream::readFloat(file, bordColor[i]);
    if (version > 15) figstream::readInt(file, spoor);
}

void GSPoint::saveRelating(void* file, int version) {
    GShape::saveRelating(file, version);
    figstream::writeInt(file, label ? label->getId() : 0);
}

void GSPoint::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GShape::loadRelating(file, figures, version);
    int32_t labelId = 0;
    if (figstream::readInt(file, labelId) && labelId != 0)
        setLabel(dynamic_cast<GSText*>(findShape(labelId, figures)));
}

GShape* GSPoint::clone() const {
    auto* copy = new GSPoint;
    deepCopy(copy);
    return copy;
}

void GSPoint::deepCopy(GShape* target) const {
    auto* point = dynamic_cast<GSPoint*>(target);
    if (!point) return GShape::deepCopy(target);
    // The label is left out here, because a text belongs to one point; setRelating links the copy
    // to the cloned text.
    deepCopyPoint(point);
    point->pointSize = pointSize;
}

void GSPoint::deepCopyPoint(GSPoint* target) const {
    GShape::deepCopy(target);
    target->coord2 = coord2;
    target->coord3 = coord3;
    target->colour = colour;
}

GShape* GSPoint::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GShape::setRelating(clones);
    auto* point = dynamic_cast<GSPoint*>(copy);
    if (point && label) point->setLabel(dynamic_cast<GSText*>(findShape(label->getId(), clones)));
    return copy;
}

void GSPoint::addAxisAnimation(GAnimation* animation) {
    if (animation) axisAnimations.push_back(animation);
}

bool GSPoint::deleteAxisAnimation(GAnimation* animation) {
    return eraseFirst(axisAnimations, animation);
}

void GSPoint::showConstruction(bool visible) {
    setIntersectShow(visible);
    if (label) label->setIntersectShow(visible);
}

void GSPoint::placeAt(const GVector3& p) {
    // No beginMove and no setEnableChanged here or in placeBetween: the caller is responsible for
    // the update pass.
    coord3 = p;
    reCalCoord2();
    reCalLabelPosition();
}

void GSPoint::placeBetween(const GSPoint* a, const GSPoint* b, float t) {
    // Both positions are interpolated separately, without a projection. With x from 10 to 30, t =
    // 0.25 gives 15; t outside 0 to 1 lands beyond the ends. Neither a nor b may be null.
    coord2 = a->coord2 + (b->coord2 - a->coord2) * t;
    coord3 = a->coord3 + (b->coord3 - a->coord3) * t;
    reCalLabelPosition();
}

// ---- the point on a line figure ----

GSLinePoint::GSLinePoint() : var(nullptr), totalValue(0), direction(0), moveVal(0.0) {
    roles[0] = figcore::isAnyLine;
}

GSLinePoint::~GSLinePoint() {
    GVar* owned = var;
    // The field is null before the delete, so a call back into deleteVar during it returns without
    // deleting twice.
    var = nullptr;
    delete owned;
}

void GSLinePoint::setParentLine(GSLine* line) {
    setParent(0, line);
}

GSLine* GSLinePoint::getParentLine() const {
    return parentAs<GSLine>(0);
}

void GSLinePoint::deleteParentRelating(GShape* parent) {
    deleteRelatingShape(parent);
    Linked::deleteParentRelating(parent);
}

void GSLinePoint::writeFile(void* file, int version) {
    GSPoint::writeFile(file, version);
    figstream::writeInt(file, totalValue);
    figstream::writeInt(file, direction);
    // From version 27 on, moveVal is stored as its raw bytes in memory; the read must use the same
    // version limit and size.
    if (version > 26) figstream::writeBytes(file, &moveVal, sizeof moveVal);
}

void GSLinePoint::readFile(void* file, int version) {
    GSPoint::readFile(file, version);
    figstream::readInt(file, totalValue);
    figstream::readInt(file, direction);
    if (version > 26) figstream::readBytes(file, &moveVal, sizeof moveVal);
}

void GSLinePoint::saveRelating(void* file, int version) {
    Linked::saveRelating(file, version);
    figstream::writeInt(file, var ? 1 : 0);
    if (var) var->saveRelating(file, version);
    // The button list belongs to the stream only up to version 3. Changing this limit means
    // changing it in loadRelating too.
    if (version > 3) return;
    figstream::writeInt(file, int32_t(buttons.size()));
    for (GSButton* button : buttons) figstream::writeInt(file, button->getId());
}

void GSLinePoint::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    Linked::loadRelating(file, figures, version);
    int32_t hasVar = 0;
    if (!figstream::readInt(file, hasVar)) return;
    if (hasVar == 1) {
        auto* loaded = new GVar(this);
        // The point takes ownership before the variable loads its own links, so the object has an
        // owner however far that load gets.
        setVar(loaded);
        loaded->loadRelating(file, figures, version);
    }
    if (version > 3) return;
    int32_t count = 0;
    if (!figstream::readCount(file, count, 4)) return;
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        // A failed read ends the list but keeps the buttons linked so far.
        if (!figstream::readInt(file, id)) return;
        linkStoredButton(findShape(id, figures));
    }
}

GShape* GSLinePoint::clone() const {
    auto* copy = new GSLinePoint;
    deepCopy(copy);
    return copy;
}

void GSLinePoint::deepCopy(GShape* target) const {
    GSPoint::deepCopy(target);
    auto* point = dynamic_cast<GSLinePoint*>(target);
    if (!point) return;
    point->totalValue = totalValue;
    point->direction = direction;
    point->moveVal = moveVal;
}

GShape* GSLinePoint::createOtherRelating(std::list<GShape*>& clones) const {
    GShape* copy = Linked::createOtherRelating(clones);
    auto* point = dynamic_cast<GSLinePoint*>(copy);
    if (point && var) {
        // The copy needs a GVar of its own, because each point deletes the one it holds.
        auto* copied = new GVar(point);
        point->setVar(copied);
        var->deepCopyAnimation(copied, clones);
    }
    return copy;
}

void GSLinePoint::sportTo(float) {}

void GSLinePoint::runVar(float oldValue, float newValue) {
    if (!var) return;
    // A falling value goes to run2, a rising or equal one to run: from 5 to 3 calls run2(3).
    if (oldValue > newValue)
        var->run2(newValue);
    else
        var->run(newValue);
}

void GSLinePoint::setVar(GVar* variable) {
    // Setting the same variable again must do nothing, or the code below would delete the one it
    // has just kept. The old variable is deleted last, when the field already holds its successor.
    if (variable == var) return;
    GVar* previous = var;
    var = variable;
    if (var) var->setLinePoint(this);
    delete previous;
}

void GSLinePoint::bindVar(int) {
    setVar(new GVar(this));
}

void GSLinePoint::deleteVar() {
    deleteVar(var);
}

void GSLinePoint::deleteVar(GVar* variable) {
    // A variable this point does not hold is ignored, and so is null.
    if (variable != var || !var) return;
    var = nullptr;
    delete variable;
}
