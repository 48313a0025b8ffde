// The document's measurement labels and the faces it builds from the selection.
#include "../constructions/Helpers.h"
#include "CommandKit.h"
#include "figcore/Circles.h"
#include "figcore/Planes.h"
#include "figcore/Projection.h"

using namespace figcommand;

namespace {

// The label, recomputed, moved so that its left edge is at the anchor's x and its middle at its y.
void placeLabel(GSCalTxt* label, const GVector2& anchor) {
    // The size is read after both reCalculate and setFont, so the rectangle is built from the
    // label's current width and height and not from older ones.
    label->reCalculate();
    label->setFont(label->getFont());
    const RECT r = label->getRect();
    // The half height is an integer division: a label 21 high with its anchor at y = 100 gets its
    // top at 90.
    const int w = r.right - r.left, h = r.bottom - r.top;
    label->setRect(figcore::labelRect(anchor.x, anchor.y - float(h / 2), w, h));
}

// The label is appended before its shapes are set, and a null shape is skipped. It is not made a
// dependent of the shapes here, so the callers only have to place it.
template <class Label>
Label* newLabel(GShapeMgr& document, int kind, GShape* first, GShape* second) {
    auto* label = make<Label>(kind);
    document.addShape(label, false);
    if (first) label->setFirstShape(first);
    if (second) label->setSecondShape(second);
    return label;
}

// The curves that can bound a face between two curves or between a curve and an apex. Type 64 is
// the circle addThirdCircle makes.
bool isCurveOfFace(const GShape* f) {
    return f->type() == 85 || f->type() == 64 || f->type() == 19;
}

// The common host of two figures, or none.
GShape* sharedHost(const GShape* a, const GShape* b) {
    return a->getHost() && a->getHost() == b->getHost() ? a->getHost() : nullptr;
}

// A new auxiliary face of the colour, in `host` when there is one, appended.
template <class Face>
Face* newFace(GShapeMgr& document, int kind, GShape* host, const GVector3& colour) {
    // The face is flagged auxiliary even without a host, which takeHost would not do. Its boundary
    // is not set yet when it enters the list; each caller adds corners or curves right after.
    auto* face = make<Face>(kind);
    face->setFuZu(true);
    if (host) {
        face->setHost(host);
        host->addRelatingShape(face);
    }
    document.addShape(face, false);
    face->setColor(colour);
    return face;
}

// The last in list order, whatever the order of selection; null when the selection holds no such
// figure, which callers must test.
template <class T>
T* lastOf(const std::vector<T*>& figures) {
    return figures.empty() ? nullptr : figures.back();
}

}  // namespace

// ---- measurement labels ----

int GShapeMgr::CalCoord() {
    // The selected points are gathered before the first label is appended, so the loop does not
    // run over the growing list.
    for (GSPoint* p : selectedAs<GSPoint>(*this, [](const GShape* f) { return f->maintype() == 1; })) addCalCoord(p);
    return 0;
}

// The axis point goes in as the first shape and p as the second; the label sits at p's 2D
// position.
GSCalTxt* GShapeMgr::addCalCoord(GSPoint* p) {
    auto* label = newLabel<GSCoordTxt>(*this, 46, axisPoint0, p);
    placeLabel(label, p->getCoord2());
    return label;
}

// Circles pass this filter as well and are turned away in addCalLength, which accepts just type 17
// with both ends present.
int GShapeMgr::CalLength() {
    for (GSLine* line : selectedAs<GSLine>(*this, [](const GShape* f) { return f->maintype() == 2; }))
        addCalLength(line);
    return 0;
}

GSCalTxt* GShapeMgr::addCalLength(GSLine* line) {
    auto* segment = dynamic_cast<GSSegLine*>(line);
    if (!segment || line->type() != 17 || !segment->getPoint1() || !segment->getPoint2()) return nullptr;
    auto* label = newLabel<GSDistTxt>(*this, 44, segment, axisLine0);
    // The anchor is the midpoint of the ends in 2D: (10, 20) and (30, 40) give (20, 30).
    placeLabel(label, (segment->getPoint1()->getCoord2() + segment->getPoint2()->getCoord2()) * 0.5f);
    return nullptr;
}

// Measures between the first and last selected lines in list order and ignores those between.
// Returns 1 when there are fewer than two.
int GShapeMgr::CalAngle() {
    const auto lines = selectedAs<GSSegLine>(*this, [](const GShape* f) { return f->type() == 17 || f->type() == 70; });
    if (lines.size() < 2) return 1;
    addCalAngle(lines.front(), lines.back());
    return 0;
}

// Placed at the lines' crossing when they meet in one point, else at (100, 100).
GSCalTxt* GShapeMgr::addCalAngle(GSSegLine* l1, GSSegLine* l2) {
    auto* label = newLabel<GSAngleTxt>(*this, 45, l1, l2);
    GVector2 anchor(100.0f, 100.0f);
    const GSegment3 a = l1->getSegment3(), b = l2->getSegment3();
    G3DObjIntersect found;
    // The crossing is found in 3D, and l1 converts it to the 2D position the label needs.
    if (l1->getPoint1() && l1->getPoint2() && l2->getPoint1() && l2->getPoint2() &&
        intrLineTest(l1->getSegLineType(), l2->getSegLineType(), &a, &b, &found) == 1 && !found.points.empty())
        anchor = l1->getPersCoord2(found.points.front());
    placeLabel(label, anchor);
    return label;
}

int GShapeMgr::CalArea() {
    for (GSPlane* plane : selectedAs<GSPlane>(*this, [](const GShape* f) { return f->maintype() == 3; }))
        addCalArea(plane);
    return 0;
}

// The plane is the first shape and the axis line the second, the same order as in addCalLength.
GSCalTxt* GShapeMgr::addCalArea(GSPlane* plane) {
    auto* label = newLabel<GSAreaTxt>(*this, 50, plane, axisLine0);
    placeLabel(label, plane->getPtCenter2());
    return label;
}

// ---- faces ----

void GShapeMgr::getUVList(std::list<GVector2>& out, int n) {
    // Adds to the end of `out` without clearing it, so a caller that wants n entries must pass an
    // empty list.
    for (const GVector2& uv : figcore::polygonUVs(n)) out.push_back(uv);
}

// True when an existing type 34 face already matches the corners, which keeps a second face from
// being laid over it. The search has a side effect: with an owner, a matching face without a host
// joins that solid. A face that has a host keeps it, and the answer is still true.
bool GShapeMgr::checkInPlane(GSMesh* owner, const std::vector<GSPoint*>& corners) {
    for (GShape* figure : shapes) {
        auto* face = dynamic_cast<GSPolyPlane*>(figure);
        if (!face || figure->type() != 34 || !face->checkInPlane(corners)) continue;
        if (owner && !face->getHost()) {
            face->setHost(owner);
            owner->addRelatingShape(face);
        }
        return true;
    }
    return false;
}

namespace {

// The corners of the closed chain the edges make, from the first edge's point 1; empty when the
// chain does not close. Each edge's enableChanged flag marks it free during the walk, and every flag
// is left clear.
std::vector<GSPoint*> closedChain(const std::vector<GSSegLine*>& edges) {
    for (GSSegLine* edge : edges) edge->setEnableChanged(true);
    // The first edge is spent from the start, since its two ends seed the walk. The list must not
    // be empty.
    edges.front()->setEnableChanged(false);
    std::vector<GSPoint*> corners{edges.front()->getPoint1()};
    GSPoint* current = edges.front()->getPoint2();
    bool closed = false, consumed = true;
    // Edges may come in any order, so passes repeat until the chain closes or a pass uses no edge.
    // For AB, CD, BC, DA the first pass takes BC and reaches C, and the second takes CD and DA and
    // is back at A, giving the corners A, B, C, D.
    while (consumed && !closed && current) {
        consumed = false;
        for (GSSegLine* edge : edges) {
            if (!edge->getEnableChanged()) continue;
            if (current == edge->getPoint1() || current == edge->getPoint2()) {
                corners.push_back(current);
                current = current == edge->getPoint1() ? edge->getPoint2() : edge->getPoint1();
                edge->setEnableChanged(false);
                consumed = true;
            }
            // Back at the first corner. It is already in the list, so it is not added again, and
            // edges still unused are left out of the chain.
            if (current == corners.front()) {
                closed = true;
                break;
            }
        }
    }
    for (GSSegLine* edge : edges) edge->setEnableChanged(false);
    return closed && corners.front() ? corners : std::vector<GSPoint*>{};
}

}  // namespace

// Returns 1 without a segment, 2 when the segments do not close and 3 when a face on these corners
// exists already; in these cases nothing is made.
int GShapeMgr::createPolyPlane(const GVector3& colour) {
    std::vector<GSSegLine*> edges;
    GShape* host = nullptr;
    for (GShape* figure : selectedWhere(*this, [](const GShape* f) { return f->maintype() == 2 && f->type() != 19; })) {
        auto* edge = dynamic_cast<GSSegLine*>(figure);
        if (!edge) continue;
        edges.push_back(edge);
        // With edges from several solids, the last hosted edge in list order decides which solid
        // the face joins.
        if (figure->getHost()) host = figure->getHost();
    }
    if (edges.empty()) return 1;
    const std::vector<GSPoint*> corners = closedChain(edges);
    if (corners.empty()) return 2;
    // A null owner makes this a plain question: the face found is not moved into a solid.
    if (checkInPlane(nullptr, corners)) return 3;
    auto* face = newFace<GSPolyPlane>(*this, 34, host, colour);
    const std::vector<GVector2> uvs = figcore::polygonUVs(int(corners.size()));
    for (size_t k = 0; k < corners.size(); ++k) {
        face->addPoint(corners[k], uvs[k], true);
        // The face is made a dependent of its corners, not of the edges it was built from.
        corners[k]->addRelatingShape(face);
    }
    return 0;
}

// Uses the first selected circle and ignores further ones. The face joins that circle's solid, and
// `kind` is passed on as the fill type.
int GShapeMgr::createCirclePlane(const GVector3& colour, int kind) {
    const auto circles = selectedAs<GSCircle>(*this, [](const GShape* f) { return f->isCircle(); });
    if (circles.empty()) return 1;
    GSCircle* circle = circles.front();
    auto* face = newFace<GSArcPlane>(*this, 33, circle->getHost(), colour);
    face->setFillType(kind);
    face->setCircle(circle);
    circle->addRelatingShape(face);
    return 0;
}

// Needs a type 19 curve and a type 17 segment, taking the last of each. The face joins a solid
// only when both belong to the same one; otherwise it stays without a host.
int GShapeMgr::createCircleBackPlane(const GVector3& colour, int kind) {
    GSCircle* circle = lastOf(selectedAs<GSCircle>(*this, [](const GShape* f) { return f->type() == 19; }));
    GSSegLine* line = lastOf(selectedAs<GSSegLine>(*this, [](const GShape* f) { return f->type() == 17; }));
    if (!circle || !line) return 1;
    auto* face = newFace<GSArcLinePlane>(*this, 35, sharedHost(circle, line), colour);
    face->setFillType(kind);
    face->setCircle(circle);
    face->setLine(line);
    dependOn(face, {circle, line});
    return 0;
}

// The first and last curves in list order bound the face, and any between them are ignored.
int GShapeMgr::createCircleCirclePlane(const GVector3& colour) {
    const auto curves = selectedAs<GSCircle>(*this, isCurveOfFace);
    if (curves.size() < 2) return 1;
    auto* face = newFace<GSArcArcPlane>(*this, 36, sharedHost(curves.front(), curves.back()), colour);
    face->setCircle1(curves.front());
    face->setCircle2(curves.back());
    dependOn(face, {curves.front(), curves.back()});
    return 0;
}

int GShapeMgr::createPointCirclePlane(const GVector3& colour) {
    GSCircle* curve = lastOf(selectedAs<GSCircle>(*this, isCurveOfFace));
    // Only type 4 points can be the apex, such as those addpointCenter makes; intersection points
    // and feet have other types.
    GSPoint* apex = lastOf(selectedAs<GSPoint>(*this, [](const GShape* f) { return f->type() == 4; }));
    if (!curve || !apex) return 1;
    auto* face = newFace<GSPointArcPlane>(*this, 59, sharedHost(curve, apex), colour);
    face->setCircle(curve);
    face->setPtrPt(apex);
    dependOn(face, {curve, apex});
    return 0;
}
