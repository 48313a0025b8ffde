// Cursor snapping and point placement: where the next point of a construction goes (onto a point, a
// curve, the crossing of two curves, an axis grid, a grid node or the free plane), and the point
// figure made there. The answer is left in the tool state's snap candidates and the page's cursor point.
#include "tools/Tools.h"

#include <figcore/Axes.h>
#include <figcore/Circles.h>
#include <figcore/Constructions.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Lines.h>
#include <figcore/ParamPoints.h>
#include <figcore/Projection.h>
#include <figcore/Scenes.h>
#include <numerant/Intersect.h>

#include <cmath>

namespace plotwright::tools {

namespace {

// Serves as the pick reach around the pointer and as the largest gap at which two places count as
// the same. The endpoint tests compare it with a squared distance, so there the reach is the root
// of 5, about 2.24 units.
constexpr float kTolerance = 5.0f;
// gridIndex carries this spacing as its literals 25 (half a cell) and 0.02 (1/50), so the three
// values must change together.
constexpr float kGrid = 50.0f;
// Screen shift per unit of depth, about 0.354: a depth of 50 moves a point roughly 17.7 to the
// right and 17.7 up.
constexpr float kTilt = 1.41421356f * 0.25f;

// Hidden figures and figures with intersection turned off are never snapped to. The excluded
// figure rules out whatever it reports as contained, and null excludes nothing.
bool candidate(GShape* f, GShape* excluded) {
    return f->getShow() && f->getIntersectShow() && !(excluded && excluded->containShape(f));
}

// Works by elimination: a figure of a kind not listed here counts as a curve, so a new kind that
// must not attract the cursor has to be added.
bool isCurve(const GShape* f) {
    const int main = f->maintype();
    if (main == 1 || main == 3 || main == 5 || main == 6 || main == 8) return false;
    const int t = f->type();
    return t != 90 && t != 67 && t != 69 && t != 68;
}

// An unknown projection type gives (0, 0) for every point, so in nearestIndex all crossings tie
// and index 0 wins.
GVector2 project(int persType, const GVector3& p) {
    switch (persType) {
        case 0: return getTiltedCoord(p);
        case 1: return getJustCoord(p);
        case 2: return getDirectCoord(p);
        default: return GVector2(0.0f, 0.0f);
    }
}

float distance3(const GVector3& a, const GVector3& b) { return (a - b).Length(); }
float squared3(const GVector3& a, const GVector3& b) { return (a - b).SquaredLength(); }

// The intersection nearest to the pointer on the screen; the earlier on a tie.
int nearestIndex(const G3DObjIntersect& found, int persType, POINT pt) {
    // An empty result also gives 0, so callers must rule out an empty list before they index with
    // the answer.
    if (found.points.size() < 2) return 0;
    int best = 0;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < found.points.size(); ++i) {
        const GVector2 q = project(persType, found.points[i]) - GVector2(float(pt.x), float(pt.y));
        const float d = q.Length();
        if (i == 0 || d < bestDistance) best = int(i), bestDistance = d;
    }
    return best;
}

// An existing crossing point (kind 11 or 51) made from exactly these two parents.
GSPoint* findCrossing(GShapeMgr& page, GShape* a, GShape* b, const auto& near) {
    // The parents are compared in order, so a caller must pass them in the order in which the
    // placement stored them. The near test lets each caller choose between screen and space
    // distance.
    for (GShape* f : page.getShapeList()) {
        if (f->type() != 11 && f->type() != 51) continue;
        auto* crossing = static_cast<GSLLPoint*>(f);
        if (crossing->getParentLine1() == a && crossing->getParentLine2() == b && near(crossing))
            return crossing;
    }
    return nullptr;
}

// Lives for one snap() call and works on the host's own tool state. It leaves one candidate when a
// single figure was hit, and two when a crossing is to be made. The cursor point is hidden when an
// existing point takes over and shown when a new place is offered.
struct Snapper {
    ToolHost& host;
    ToolState& state;
    GShapeMgr& page;
    GSPoint* cursor;
    POINT pt;

    // Clearing the second candidate matters: placePoint tries to build a crossing whenever both
    // are set.
    void flagOnly(GShape* a) {
        a->setSnake(true);
        state.snapFirst = a;
        state.snapSecond = nullptr;
    }
    // Both candidates flagged, the cursor at the crossing: the next placement makes a crossing point.
    void crossingPending(const GVector3& p) {
        state.snapFirst->setSnake(true);
        state.snapSecond->setSnake(true);
        // The space position goes in first because the screen position is then recalculated from
        // it.
        cursor->setCoord3(p);
        cursor->reCalCoord2();
        cursor->setShow(true);
    }

    void twoSegments(GSSegLine* a, GSSegLine* b) {
        const GSegment3 sa = a->getSegment3(), sb = b->getSegment3();
        // Stored screen coordinates include the scroll offset, so the pointer is shifted by it
        // before the two are compared.
        const GVector2 pointer = GVector2(float(pt.x), float(pt.y)) + getScallPosition();
        // An existing crossing under the pointer is taken before anything is intersected. The
        // later search uses the computed point instead, and so also finds a crossing that lies
        // farther from the pointer.
        if (GSPoint* seen = findCrossing(page, a, b, [&](GSPoint* p) {
                return (p->getCoord2() - pointer).Length() < kTolerance;
            })) {
            cursor->setShow(false);
            return flagOnly(seen);
        }
        G3DObjIntersect found;
        // Anything but exactly one common point, as with parallel segments, drops the second
        // candidate and keeps the first segment alone.
        if (intrLineTest(a->getSegLineType(), b->getSegLineType(), &sa, &sb, &found) <= 0 ||
            found.points.size() != 1)
            return flagOnly(a);
        const GVector3 p = found.points.front();
        // Hidden here for the early returns below, which reuse an existing point; crossingPending
        // shows it again.
        cursor->setShow(false);
        if (GSPoint* seen = findCrossing(page, a, b, [&](GSPoint* q) { return distance3(q->getCoord3(), p) < kTolerance; }))
            return flagOnly(seen);
        // Segments that share or touch an endpoint snap to that endpoint, so no second point is
        // made on top of it. Missing endpoints are skipped.
        for (GSPoint* end : {a->getPoint1(), a->getPoint2(), b->getPoint1(), b->getPoint2()})
            if (end && squared3(end->getCoord3(), p) < kTolerance) return flagOnly(end);
        crossingPending(p);
    }

    void twoCircles(GSCircle* a, GSCircle* b) {
        const GCircle3 ca = a->getCircle3(), cb = b->getCircle3();
        G3DObjIntersect found;
        if (IntrCircle3Circle3(&ca, &cb, &found) <= 0 || found.points.empty()) return flagOnly(a);
        cursor->setShow(false);
        // Two circles can meet twice. The chosen index is kept in the state because placeCrossing
        // intersects again and must pick the same one of the two.
        state.interIndex = nearestIndex(found, a->getPersType(), pt);
        const GVector3 p = found.points[size_t(state.interIndex)];
        if (GSPoint* seen = findCrossing(page, a, b, [&](GSPoint* q) { return distance3(q->getCoord3(), p) < kTolerance; }))
            return flagOnly(seen);
        crossingPending(p);
    }

    void segmentCircle(GSSegLine* s, GSCircle* c) {
        const GSegment3 line = s->getSegment3();
        const GCircle3 circle = c->getCircle3();
        G3DObjIntersect found;
        // The fallback uses the stored first candidate and not the segment, since twoCurves may
        // have passed the pair in swapped order.
        if (intrLineCircleTest(s->getSegLineType(), &line, &circle, &found) <= 0 || found.points.empty())
            return flagOnly(state.snapFirst);
        cursor->setShow(false);
        state.interIndex = nearestIndex(found, c->getPersType(), pt);
        const GVector3 p = found.points[size_t(state.interIndex)];
        for (GSPoint* end : {s->getPoint1(), s->getPoint2()})
            if (end && squared3(end->getCoord3(), p) < kTolerance) return flagOnly(end);
        // The segment is named first, matching placeCrossing, which swaps a circle and segment
        // pair into that order before it registers the parents.
        if (GSPoint* seen = findCrossing(page, s, c, [&](GSPoint* q) { return distance3(q->getCoord3(), p) < kTolerance; }))
            return flagOnly(seen);
        // The placement takes the segment as the first parent.
        state.snapFirst = s;
        state.snapSecond = c;
        crossingPending(p);
    }

    // Only pairs of segments (type 17) and circles are resolved. Any other pair keeps both
    // candidates unflagged; placeCrossing then returns null for it and placePoint falls back to
    // the first curve.
    void twoCurves() {
        GShape* a = state.snapFirst;
        GShape* b = state.snapSecond;
        if (a->type() == 17 && b->type() == 17)
            twoSegments(static_cast<GSSegLine*>(a), static_cast<GSSegLine*>(b));
        else if (a->isCircle() && b->isCircle())
            twoCircles(static_cast<GSCircle*>(a), static_cast<GSCircle*>(b));
        else if (a->type() == 17 && b->isCircle())
            segmentCircle(static_cast<GSSegLine*>(a), static_cast<GSCircle*>(b));
        else if (a->isCircle() && b->type() == 17)
            segmentCircle(static_cast<GSSegLine*>(b), static_cast<GSCircle*>(a));
    }

    // Takes the first point within reach in list order, not the nearest. The cursor copies its
    // coordinates although it is hidden, because a later placement reads them from there.
    bool points(GShape* excluded) {
        for (GShape* f : page.getShapeList()) {
            if (f->maintype() != 1 || !candidate(f, excluded)) continue;
            if (f->InPoint(pt, &state.hitDetail, kTolerance) <= 0) continue;
            auto* p = static_cast<GSPoint*>(f);
            p->setSnake(true);
            state.snapFirst = p;
            cursor->setCoord2(p->getCoord2());
            cursor->setCoord3(p->getCoord3());
            cursor->setShow(false);
            return true;
        }
        return false;
    }

    // Collects at most two curves in list order, then stops. One hit leaves a curve to place on,
    // two go to twoCurves.
    bool curves(GShape* excluded) {
        int hits = 0;
        for (GShape* f : page.getShapeList()) {
            if (!candidate(f, excluded) || !isCurve(f)) continue;
            // A local record keeps the second curve's hit from overwriting the first one's, whose
            // parameter placeOnCurve needs.
            GObj2DInPoint hit{};
            if (f->InPoint(pt, &hit, kTolerance) <= 0) continue;
            cursor->setShow(true);
            cursor->setCoord2(hit.point + getScallPosition());
            // Only figures of main type 2 are cast to a line and asked for a space position; for
            // others the cursor keeps its earlier one.
            if (f->maintype() == 2) cursor->setCoord3(static_cast<GSLine*>(f)->getSnakeCoord3(hit.parameter));
            if (++hits == 1) {
                state.snapFirst = f;
                state.hitDetail = hit;
            } else {
                state.snapSecond = f;
                break;
            }
        }
        if (hits == 1) state.snapFirst->setSnake(true);
        if (hits == 2) twoCurves();
        return hits > 0;
    }

    // Without a grid the point lies at depth 0 under the pointer. The floor grid goes before the
    // upright one and applies even with grid snapping off, since the pointer must still be mapped
    // onto the floor; the upright grid matters only when snapping.
    void freePlace() {
        cursor->setShow(true);
        GTiltedScene* scene = host.scene();
        const GVector2 s = getScallPosition();
        const int w = host.clientWidth(), h = host.clientHeight();
        const bool snapGrid = host.settings().snapGrid;
        GridPlace place{GVector2(float(pt.x), float(pt.y)) + s, GVector3(float(pt.x) + s.x, float(pt.y) + s.y, 0.0f)};
        if (scene && scene->getShowGridXZ())
            place = floorGridPlace(pt, w, h, snapGrid, s);
        else if (scene && scene->getShowGridXY() && snapGrid)
            place = uprightGridPlace(pt, w, h, s);
        cursor->setCoord2(place.coord2);
        cursor->setCoord3(place.coord3);
    }

    // Runs after freePlace, so a hit replaces the free or grid position and a miss leaves it
    // alone. The grid becomes the first candidate, which placePoint recognises by type 95.
    bool axisGrids(GShape* excluded) {
        for (GShape* f : page.getShapeList()) {
            if (f->type() != 95 || !candidate(f, excluded)) continue;
            if (f->InPoint(pt, &state.hitDetail, kTolerance) <= 0) continue;
            const GVector2 q = state.hitDetail.point + getScallPosition();
            cursor->setShow(true);
            cursor->setCoord2(q);
            cursor->setCoord3(GVector3(q.x, q.y, 0.0f));
            state.snapFirst = f;
            return true;
        }
        return false;
    }

    // A point already standing where the free or grid position landed.
    bool pointAtCursor(GShape* excluded) {
        // Tests at the cursor and not at the pointer: grid rounding can move the cursor well away
        // from the pointer, onto a point that points() did not reach. A hit also replaces an axis
        // grid as the first candidate.
        const GVector2 c = cursor->getCoord2();
        const POINT at{LONG(c.x), LONG(c.y)};
        for (GShape* f : page.getShapeList()) {
            if (f->maintype() != 1 || !candidate(f, excluded)) continue;
            if (f->InPoint(at, &state.hitDetail, kTolerance) <= 0) continue;
            f->setSnake(true);
            cursor->setShow(false);
            cursor->setCoord2(state.hitDetail.point);
            state.snapFirst = f;
            return true;
        }
        return false;
    }
};

GShape* ownerOf(GShape* figure) { return figure ? figure->getHost() : nullptr; }

// Registers `point` with both parents, gives it the crossing and appends it.
GSPoint* finishCrossing(GShapeMgr& page, GSLLPoint* point, GShape* a, GShape* b, const GVector3& p) {
    point->setPersType(a->getPersType());
    page.addShape(point, false);
    a->addRelatingShape(point);
    b->addRelatingShape(point);
    point->setInterLine1(static_cast<GSLine*>(a));
    point->setInterLine2(static_cast<GSLine*>(b));
    point->setCoord3(p);
    point->reCalCoord2();
    return point;
}

// Intersects the candidates afresh instead of trusting the cursor position. Both must be set. It
// returns null when they no longer meet or the pair is not supported, and placePoint then tries
// the first candidate alone.
GSPoint* placeCrossing(ToolHost& host) {
    ToolState& state = host.tools();
    GShape* a = state.snapFirst;
    GShape* b = state.snapSecond;
    GShapeMgr& page = *host.page();
    G3DObjIntersect found;
    if (a->type() == 17 && b->type() == 17) {
        auto *sa = static_cast<GSSegLine*>(a), *sb = static_cast<GSSegLine*>(b);
        const GSegment3 la = sa->getSegment3(), lb = sb->getSegment3();
        if (intrLineTest(sa->getSegLineType(), sb->getSegLineType(), &la, &lb, &found) <= 0 || found.points.size() != 1)
            return nullptr;
        auto* point = static_cast<GSLLPoint*>(GShape::createShape(11));
        return point ? finishCrossing(page, point, a, b, found.points.front()) : nullptr;
    }
    const int index = state.interIndex;
    auto crossingAt = [&](int type) -> GSPoint* {
        if (found.points.empty()) return nullptr;
        auto* point = static_cast<GSCrossIndexPoint*>(GShape::createShape(type));
        if (!point) return nullptr;
        point->setInterIndex(index);
        // The curves may now have fewer crossings than when the index was chosen: index 1 with a
        // single crossing left uses crossing 0.
        const size_t i = size_t(index) < found.points.size() ? size_t(index) : 0;
        return finishCrossing(page, point, a, b, found.points[i]);
    };
    if (a->isCircle() && b->isCircle()) {
        const GCircle3 ca = static_cast<GSCircle*>(a)->getCircle3(), cb = static_cast<GSCircle*>(b)->getCircle3();
        if (IntrCircle3Circle3(&ca, &cb, &found) <= 0) return nullptr;
        return crossingAt(56);
    }
    if (b->type() == 17 && a->isCircle()) std::swap(a, b);
    if (a->type() == 17 && b->isCircle()) {
        auto* s = static_cast<GSSegLine*>(a);
        const GSegment3 line = s->getSegment3();
        const GCircle3 circle = static_cast<GSCircle*>(b)->getCircle3();
        if (intrLineCircleTest(s->getSegLineType(), &line, &circle, &found) <= 0) return nullptr;
        return crossingAt(51);
    }
    return nullptr;
}

GSPoint* placeOnAxisGrid(ToolHost& host, GSAxisGrid* grid) {
    GSAxisMesh* axes = grid->getAxisMesh();
    auto* point = static_cast<GSParamValuePoint*>(GShape::createShape(76));
    // Checked before the point joins the page, so a point that cannot be completed is simply
    // deleted; deleting null does nothing.
    if (!point || !axes) {
        delete point;
        return nullptr;
    }
    host.page()->addShape(point, false);
    GSAxisLine* x = axes->getXPtr();
    GSAxisLine* y = axes->getYPtr();
    point->setLineX(x);
    point->setLineY(y);
    if (x) x->addRelatingShape(point);
    if (y) y->addRelatingShape(point);
    point->setHost(axes);
    axes->addRelatingShape(point);
    point->setFuZu(true);
    const GVector2 at = grid->getCurPos();
    // Cuts towards zero to whole axis values: 2.7 becomes 2 and -2.7 becomes -2. updateData comes
    // after the axes and the values are set.
    point->setValueCoord(GVector3(std::trunc(at.x), std::trunc(at.y), 0.0f));
    point->updateData();
    return point;
}

GSPoint* placeOnCurve(ToolHost& host, GShape* a) {
    ToolState& state = host.tools();
    GShapeMgr& page = *host.page();
    GSLinePoint* point = nullptr;
    if (a->isCircle()) {
        auto* onCircle = static_cast<GSSirclePoint*>(GShape::createShape(29));
        if (!onCircle) return nullptr;
        page.addShape(onCircle, false);
        onCircle->setParentLine(static_cast<GSLine*>(a));
        a->addRelatingShape(onCircle);
        onCircle->setPersType(a->getPersType());
        // A point on a circle is held as a unit direction taken from the circle, where the other
        // curves use the hit parameter.
        onCircle->setDirection(unitOf(static_cast<GSCircle*>(a)->getCurrentDirect()));
        point = onCircle;
    } else {
        const int type = a->type() == 62 ? 73 : a->type() == 79 ? 83 : 28;
        GTiltedScene* scene = host.scene();
        // The scene is current only while the figure is created, and is released before the
        // failure return below.
        if (scene) scene->makeCurrent();
        GShape* made = GShape::createShape(type);
        if (scene) scene->releaseCurrent();
        auto* onLine = dynamic_cast<GSLinePoint*>(made);
        if (!onLine) {
            delete made;
            return nullptr;
        }
        page.addShape(onLine, false);
        onLine->setParentLine(static_cast<GSLine*>(a));
        a->addRelatingShape(onLine);
        // The same hit parameter is stored as a start distance on a polyline point and as a move
        // value on other line points. It must be in place before reCalculate.
        if (auto* poly = dynamic_cast<GSPolyPoint*>(onLine)) poly->setStartDist(state.hitDetail.parameter);
        else onLine->setMoveVal(state.hitDetail.parameter);
        onLine->setPersType(a->getPersType());
        point = onLine;
    }
    point->reCalculate();
    joinOwner(point, a);
    return point;
}

}  // namespace

// Rounds to the nearest multiple of 50, with halves going away from zero, by adding half a cell
// and letting the cast truncate. 30 gives 55 * 0.02 = 1.1, so 1; -30 gives -1; 24 gives 0.98, so
// 0.
int gridIndex(float offset) {
    return int((offset + (offset >= 0.0f ? 25.0f : -25.0f)) * 0.02f);
}

GridPlace floorGridPlace(POINT pt, int width, int height, bool snapToGrid, const GVector2& s) {
    const float w = float(width), h = float(height);
    const float x = float(pt.x), y = float(pt.y);
    // Inverts the tilted view for a point on the floor at mid height: putting X and Z back through
    // kTilt returns the pointer exactly. In an 800 by 600 view, (500, 200) gives X = 400 and Z =
    // 282.8.
    float X = x + (y - h / 2.0f);
    float Z = -2.0f * 1.41421356f * (y - h / 2.0f);
    if (!snapToGrid) return {GVector2(x, y) + s, GVector3(X + s.x, h / 2.0f + s.y, Z)};
    // X is rounded from the middle of the view and Z from 0. In the same example X stays 400 and Z
    // becomes 300, which is drawn at about (506.1, 193.9) before scrolling.
    X = float(gridIndex(X - w / 2.0f)) * kGrid + w / 2.0f;
    Z = float(gridIndex(Z)) * kGrid;
    return {GVector2(X + Z * kTilt, h / 2.0f - Z * kTilt) + s, GVector3(X + s.x, h / 2.0f + s.y, Z)};
}

// Both directions are counted from the view's centre. In an 800 by 600 view, (430, 340) has
// offsets 30 and 40, each rounding to one cell, so the node is (450, 350) at depth 0.
GridPlace uprightGridPlace(POINT pt, int width, int height, const GVector2& s) {
    const float w = float(width), h = float(height);
    const float X = float(gridIndex(float(pt.x) - w / 2.0f)) * kGrid + w / 2.0f;
    const float Y = float(gridIndex(float(pt.y) - h / 2.0f)) * kGrid + h / 2.0f;
    return {GVector2(X, Y) + s, GVector3(X + s.x, Y + s.y, 0.0f)};
}

bool snap(ToolHost& host, POINT pt, GShape* excluded) {
    ToolState& state = host.tools();
    // The old flags must be cleared before the candidates are forgotten, or those figures would
    // stay flagged with nothing left pointing at them.
    for (GShape* f : {state.snapFirst, state.snapSecond})
        if (f) f->setSnake(false);
    state.snapFirst = state.snapSecond = nullptr;
    Snapper snapper{host, state, *host.page(), host.page()->getTmpSnakePoint(), pt};
    // Order sets the priority: an existing point beats the curves through it, and both beat a grid
    // or free position.
    if (snapper.points(excluded) || snapper.curves(excluded)) return true;
    snapper.freePlace();
    // Stored first so that pointAtCursor runs in either case. A false result means that only a
    // free or grid position was found.
    const bool onGrid = snapper.axisGrids(excluded);
    return snapper.pointAtCursor(excluded) || onGrid;
}

// The first owner wins: a figure that already has a host is left alone, so repeated calls do no
// harm. A null or ownerless source changes nothing.
void joinOwner(GShape* figure, GShape* from) {
    GShape* owner = ownerOf(from);
    if (!owner || figure->getHost()) return;
    figure->setHost(owner);
    owner->addRelatingShape(figure);
    figure->setFuZu(true);
}

// Relies on the candidates and cursor left by the last snap(). The result may be an existing
// point, so a caller must not assume that it owns a new one.
GSPoint* placePoint(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    GShapeMgr& page = *host.page();
    if (GShape* snapped = page.getSnakePt()) return static_cast<GSPoint*>(snapped);
    if (state.snapFirst && state.snapSecond)
        if (GSPoint* crossing = placeCrossing(host)) return crossing;
    if (GShape* a = state.snapFirst) {
        // The result is returned as it is, so here a failure gives null and not a free point.
        if (a->type() == 95) return placeOnAxisGrid(host, static_cast<GSAxisGrid*>(a));
        if (a->maintype() == 2)
            if (GSPoint* onCurve = placeOnCurve(host, a)) return onCurve;
    }
    (void)pt;
    auto* point = static_cast<GSPoint*>(GShape::createShape(4));
    page.addShape(point, false);
    point->setCoord2(page.getTmpSnakePoint()->getCoord2());
    point->setCoord3(page.getTmpSnakePoint()->getCoord3());
    return point;
}

void pointToolPress(ToolHost& host, POINT pt) {
    // Taken before the page changes, so that the snapshot holds the state without the new point.
    takeSnapshot(host);
    ToolState& state = host.tools();
    GShapeMgr& page = *host.page();
    if (page.getSnakePt()) {
        // A click on a point adds a coincident free point.
        auto* point = static_cast<GSPoint*>(GShape::createShape(4));
        page.addShape(point, false);
        point->setCoord2(page.getTmpSnakePoint()->getCoord2());
        point->setCoord3(page.getTmpSnakePoint()->getCoord3());
        state.pickedShape = point;
    } else {
        GSPoint* point = placePoint(host, pt);
        state.pickedShape = point;
        if (auto* onLine = dynamic_cast<GSLinePoint*>(point)) joinOwner(point, onLine->getParentLine());
    }
    host.repaint();
}

}  // namespace plotwright::tools
