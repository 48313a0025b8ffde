// The construction tools: segments, rays, lines and axis lines; regular polygons and set squares;
// circles (free or bound to their points) and arcs. A press starts the figure; it is finished by the
// release of a drag or by the next press (two-way finishing), and every move snaps the cursor.
#include "tools/Tools.h"

#include <figcore/Axes.h>
#include <figcore/Circles.h>
#include <figcore/GRedoUndo.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Lines.h>
#include <figcore/Meshes.h>
#include <figcore/Scenes.h>

#include <cmath>

namespace plotwright::tools {

namespace {

// Compared with a squared distance, so the limit is about 7.07 units: an offset of (5, 5) gives 50
// and is accepted, (3, 4) gives 25 and is not.
constexpr float kMinSquaredRadius = 50.0f;

enum class Family { Line, Polygon, Circle, Arc };

// Modes that are not listed fall to Line, so a new tool of another family has to be added here or
// it will be handled as a line.
Family familyOf(int mode) {
    switch (mode) {
        case kPolygon: case kPolygon2: case kSetSquare30: case kSetSquare45: return Family::Polygon;
        case kCircle: case kBoundCircle: return Family::Circle;
        case kArc: return Family::Arc;
        default: return Family::Line;
    }
}

bool floorPlane(ToolHost& host) { return host.scene() && host.scene()->getShowGridXZ(); }

// The plane new figures lie in: with the XZ grid shown the normal is the Y axis, otherwise, or
// without a scene, the Z axis.
GVector3 planeNormal(ToolHost& host) {
    return floorPlane(host) ? GVector3(0.0f, 1.0f, 0.0f) : GVector3(0.0f, 0.0f, 1.0f);
}

// Reads the page's temporary cursor point, which snap is expected to have moved; the raw mouse
// position is not used.
GVector3 cursor3(ToolHost& host) { return host.page()->getTmpSnakePoint()->getCoord3(); }

// ---- lines ----

GShape* makeLine(ToolHost& host, int mode) {
    if (mode == kAxisLine) {
        GTiltedScene* scene = host.scene();
        // The axis is created with the scene's drawing context current; the context is released
        // again before the figure is returned.
        if (scene) scene->makeCurrent();
        GShape* axis = GShape::createShape(70);
        if (scene) scene->releaseCurrent();
        return axis;
    }
    // A plain segment keeps the type it was created with; only the ray (1) and the endless line
    // (0) change it.
    auto* line = static_cast<GSSegLine*>(GShape::createShape(17));
    if (mode == kRay) line->setSegLineType(1);
    if (mode == kLine) line->setSegLineType(0);
    return line;
}

void startLine(ToolHost& host, POINT pt, int mode) {
    ToolState& state = host.tools();
    GSPoint* first = placePoint(host, pt);
    auto* line = dynamic_cast<GSSegLine*>(makeLine(host, mode));
    if (!line) return;
    // Until the line is finished, its second end is the page's cursor point itself, so a move only
    // has to call updateData to stretch the line.
    line->setPoint2(host.page()->getTmpSnakePoint());
    line->setPoint1(first);
    host.page()->addShape(line, false);
    state.pickedShape = line;
    state.subMode = kStepUnderWay;
}

void finishLine(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    auto* line = static_cast<GSSegLine*>(state.pickedShape);
    host.releaseMouse();
    GSPoint* end = placePoint(host, pt);
    GSPoint* first = line->getPoint1();
    state.subMode = kStepIdle;
    // Placing the end gave back the first point, so both ends would be the same object; the line
    // is removed instead. The test compares pointers, not coordinates.
    if (end == first) {
        host.page()->deleteShape(line);
        state.pickedShape = nullptr;
        return;
    }
    // The end points list the line only from here on. The real end must replace the cursor point
    // before updateData, or the line would go on following the mouse.
    first->addRelatingShape(line);
    joinOwner(line, first);
    line->setPoint2(end);
    end->addRelatingShape(line);
    line->updateData();
    host.page()->getTmpSnakePoint()->setShow(false);
    RECT area = end->getRect();
    // Widens the point's rectangle for repainting: 100..110 on both axes becomes 95..116 across
    // and 94..115 down.
    area.left -= 5, area.top -= 6, area.right += 6, area.bottom += 5;
    host.repaintArea(area);
    joinOwner(line, end);
}

// ---- polygons and set squares ----

GShape* makePolygon(ToolHost& host, int mode) {
    const int type = mode == kPolygon ? 30 : mode == kPolygon2 ? 31 : mode == kSetSquare30 ? 53 : 54;
    GShape* figure = GShape::createShape(type);
    const GVector3 n = planeNormal(host);
    const GVector3 at = cursor3(host);
    if (auto* zhen = dynamic_cast<GSZhen*>(figure)) {
        zhen->setNormal(n);
        zhen->setNumBian(host.tools().polygonSides);
        zhen->initCreate();
        zhen->setPoint0(at);
        zhen->setPoint1(at);
    } else if (auto* square = dynamic_cast<GSRtTriangle*>(figure)) {
        square->setNormal(n);
        square->initCreate();
        square->setPoint0(at);
        square->setPoint1(at);
    }
    return figure;
}

void polygonFollow(ToolHost& host, GShape* figure) {
    if (auto* zhen = dynamic_cast<GSZhen*>(figure)) zhen->setPoint1(cursor3(host));
    if (auto* square = dynamic_cast<GSRtTriangle*>(figure)) square->setPoint1(cursor3(host));
}

void startPolygon(ToolHost& host, int mode) {
    GShape* figure = makePolygon(host, mode);
    if (!figure) return;
    host.page()->addShape(figure, true);
    host.tools().pickedShape = figure;
    host.tools().subMode = kStepUnderWay;
}

// Takes no mouse position: the second point goes to the snapped cursor, wherever the last snap
// left it.
void finishPolygon(ToolHost& host) {
    host.releaseMouse();
    polygonFollow(host, host.tools().pickedShape);
    host.tools().subMode = kStepIdle;
}

// ---- circles and arcs ----

// The circle's normal and radius towards `rim`.
void aimCircle(ToolHost& host, GSCircle* circle, const GVector3& rim) {
    const GVector3 v = rim - circle->getCircleCenter();
    // The normal is perpendicular to the rim direction and the circle's start direction. With
    // start (1, 0, 0) and v = (0, 5, 0) the product is (0, 0, -5), giving normal (0, 0, -1) and
    // radius 5. With v = (5, 0, 0) the two are parallel, the product is zero and the drawing
    // plane's normal is used.
    GVector3 n = unitOf(v.Cross(circle->getRightDirect()));
    if (n == GVector3(0.0f, 0.0f, 0.0f)) n = planeNormal(host);
    circle->setNormal(n);
    circle->setRadius(v.Length());
    circle->calGPoints();
}

bool farFromCentre(ToolHost& host, const GSCircle* circle) {
    return (cursor3(host) - circle->getCircleCenter()).SquaredLength() >= kMinSquaredRadius;
}

// Starts circles and arcs alike, with radius 0 around the placed centre. A bound circle is also
// tied to its centre point here; its rim point follows in finishCircle.
void startCircle(ToolHost& host, POINT pt, bool bound) {
    ToolState& state = host.tools();
    GSPoint* centre = placePoint(host, pt);
    auto* circle = static_cast<GSCircle*>(GShape::createShape(19));
    host.page()->addShape(circle, false);
    if (bound) circle->setColor(GVector3(0.0f, 0.5f, 0.0f));
    circle->setCenter(centre->getCoord3());
    circle->setRightDirect(GVector3(1.0f, 0.0f, 0.0f));
    circle->setNormal(planeNormal(host));
    circle->setRadius(0.0f);
    state.pickedShape = circle;
    circle->calGPoints();
    if (bound) {
        circle->setBundingCenter(centre);
        centre->addRelatingShape(circle);
    }
    state.subMode = kStepUnderWay;
}

void finishCircle(ToolHost& host, POINT pt, bool bound) {
    ToolState& state = host.tools();
    auto* circle = static_cast<GSCircle*>(state.pickedShape);
    host.releaseMouse();
    GSPoint* rim = placePoint(host, pt);
    aimCircle(host, circle, rim->getCoord3());
    if (bound) {
        circle->setBundingRadius(rim);
        rim->addRelatingShape(circle);
    }
    state.subMode = kStepIdle;
}

// The sweep from the start direction to the direction of `towards`; a full turn on the start direction.
float sweepTo(const GSCircle* arc, const GVector3& towards) {
    const GVector3 d = unitOf(towards - arc->getCircleCenter());
    const GVector3 r = arc->getRightDirect();
    // Rounding can push the product of two unit vectors just past 1, where acos gives no number,
    // hence the clamp.
    float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, r.Dot(d))));
    // The arc cosine covers only half a turn; the side decides the rest. With start (1, 0, 0) and
    // normal (0, 0, 1), a target at (0, 1, 0) gives a quarter turn, while (0, -1, 0) has a
    // negative product and gives a full turn less a quarter.
    if (r.Cross(d).Dot(arc->getCircleNormal()) < 0.0f) angle = GSCircle::kFullTurn - angle;
    if (angle < 0.001f) angle = GSCircle::kFullTurn;
    return angle;
}

// Ends the first stage of an arc: the placed point fixes the start direction of the sweep. Beyond
// a distance of 1 the radius is left as the moves have set it; closer than that, radius and
// direction get fixed values so that no direction is taken from a near-zero vector.
void endArcRadius(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    auto* arc = static_cast<GSCircle*>(state.pickedShape);
    const GVector3 p = placePoint(host, pt)->getCoord3();
    const GVector3 v = p - arc->getCircleCenter();
    if (v.Length() < 1.0f) {
        arc->setRadius(1.0f);
        arc->setRightDirect(GVector3(0.0f, 1.0f, 0.0f));
    } else {
        arc->setRightDirect(unitOf(v));
    }
    arc->calGPoints();
    state.subMode = kStepArcSweep;
}

void finishArc(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    auto* arc = static_cast<GSCircle*>(state.pickedShape);
    host.releaseMouse();
    arc->setArcAngle(sweepTo(arc, placePoint(host, pt)->getCoord3()));
    arc->calGPoints();
    state.subMode = kStepIdle;
}

// ---- the shared state machine ----

// Finishes the figure, or moves the arc to its next stage; a circle too near its centre is not taken.
void advance(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    const int mode = state.toolMode;
    switch (familyOf(mode)) {
        case Family::Line: finishLine(host, pt); break;
        case Family::Polygon: finishPolygon(host); break;
        case Family::Circle:
            // Returning here changes no state, so the construction stays open and the next press
            // or release tries again.
            if (!farFromCentre(host, static_cast<GSCircle*>(state.pickedShape))) return;
            finishCircle(host, pt, mode == kBoundCircle);
            break;
        case Family::Arc:
            if (state.subMode == kStepUnderWay) {
                if (!farFromCentre(host, static_cast<GSCircle*>(state.pickedShape))) return;
                endArcRadius(host, pt);
            } else {
                finishArc(host, pt);
            }
            break;
    }
    // Marks the press as not yet dragged. When an arc has just entered its sweep stage, the
    // release of the same press then leaves it open instead of ending it at once.
    state.pressState = 1;
    host.repaint();
}

void start(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    const int mode = state.toolMode;
    // Must come before anything is placed: cancelConstruction undoes back to this snapshot.
    takeSnapshot(host);
    host.captureMouse();
    switch (familyOf(mode)) {
        case Family::Line: startLine(host, pt, mode); break;
        case Family::Polygon: startPolygon(host, mode); break;
        case Family::Circle:
            // Raised only while the bound circle is being started, and cleared straight after so
            // that it does not carry over to later figures.
            state.circle2D = mode == kBoundCircle ? 1 : 0;
            startCircle(host, pt, mode == kBoundCircle);
            state.circle2D = 0;
            break;
        case Family::Arc: startCircle(host, pt, false); break;
    }
    state.pressState = 1;
    host.repaint();
}

}  // namespace

void constructionPress(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    if (state.subMode == kStepIdle) return start(host, pt);
    if (state.pickedShape) advance(host, pt);
}

bool constructionMove(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    GShape* figure = state.pickedShape;
    if (state.subMode == kStepIdle || !figure) {
        snap(host, pt, nullptr);
        host.repaint();
        return true;
    }
    // Records that the mouse moved, which makes the next release finish the stage; with 1 the
    // release would only free the mouse.
    state.pressState = 2;
    snap(host, pt, figure);
    switch (familyOf(state.toolMode)) {
        case Family::Line: figure->updateData(); break;
        case Family::Polygon:
            polygonFollow(host, figure);
            figure->reCalculate();
            break;
        case Family::Circle: aimCircle(host, static_cast<GSCircle*>(figure), cursor3(host)); break;
        case Family::Arc: {
            auto* arc = static_cast<GSCircle*>(figure);
            // In its first stage the arc follows the cursor with its radius, in the second with
            // its sweep; the points are recalculated in both.
            if (state.subMode == kStepUnderWay)
                arc->setRadius((cursor3(host) - arc->getCircleCenter()).Length());
            else
                arc->setArcAngle(sweepTo(arc, cursor3(host)));
            arc->calGPoints();
            break;
        }
    }
    host.repaint();
    return true;
}

void cancelConstruction(ToolHost& host) {
    ToolState& state = host.tools();
    if (!isConstructionMode(state.toolMode) || state.subMode == kStepIdle) return;
    host.releaseMouse();
    state.subMode = kStepIdle;
    state.pressState = 0;
    // The figure under way names its first point before that point lists it (it is joined only when the
    // construction ends): it goes first, while the point lives, so that nothing is left naming a point
    // the undo frees.
    if (state.pickedShape) host.page()->deleteShape(state.pickedShape);
    state.pickedShape = nullptr;
    host.runBoardCommand(EventCommand::Undo);  // the snapshot the first press took
    // Empties the redo list after the undo, so that the cancelled construction cannot be brought
    // back from it.
    if (GRedoUndo* undo = host.page()->getUndoRedo()) undo->clearRedo();
    host.page()->getTmpSnakePoint()->setShow(false);
    host.repaint();
}

void constructionRelease(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    if (state.subMode == kStepIdle || !state.pickedShape) return;
    // Any state but 1 means the mouse moved since the press, so the release ends a drag and takes
    // the place of the second press.
    if (state.pressState != 1) return advance(host, pt);
    // A click without a drag leaves the construction open for the next press: the pointer is free
    // again, so that a press on a menu or another window lands there, not on the board.
    host.releaseMouse();
}

}  // namespace plotwright::tools
