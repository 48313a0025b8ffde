// Cutting a body of points and segments by the plane of three cutting points into two new meshes.
#include <algorithm>
#include <vector>

#include "figcore/Constructions.h"
#include "figcore/Lines.h"
#include "figcore/Meshes.h"
#include "figcore/Points.h"

namespace {

// Cutting marks one of the cutting points themselves, A the side the plane's normal points to and
// B the opposite one. None stands for a missing point or one exactly in the plane that is not a
// cutting point.
enum class Side { Cutting, A, B, None };

// Frees what a failed cut made for a half: its segments, then its points.
void discardMembers(GSMesh* half) {
    // The list is copied because clearRelating() empties the original, and the half must let go of
    // its members before they are deleted.
    const std::list<GShape*> members = half->getRelatingList();
    half->clearRelating();
    std::vector<GShape*> points, others;
    for (GShape* member : members) (dynamic_cast<GSPoint*>(member) ? points : others).push_back(member);
    for (GShape* member : others) delete member;
    for (GShape* member : points) delete member;
}

bool builtOn(const GShape* point, const GSLine* edge) {
    // The type number chooses the static_cast, so each case must name the class that carries that
    // number. Crossing points have two parent lines and either may match; unlisted types count as
    // not built on the edge.
    switch (point->type()) {
        case 28: return static_cast<const GSPolyPoint*>(point)->getSegLine() == edge;
        case 26: return static_cast<const GSPlumbPLPoint*>(point)->getParentLine() == edge;
        case 16: return static_cast<const GSAverageSegPoint*>(point)->getParentLine() == edge;
        case 13: return static_cast<const GSLPPoint*>(point)->getParentLine() == edge;
        case 10: {
            const auto* crossing = static_cast<const GSLLPoint*>(point);
            return crossing->getParentLine1() == edge || crossing->getParentLine2() == edge;
        }
        default: return false;
    }
}

}  // namespace

bool GSMesh::isFindList(const GShape* point, const std::list<GShape*>& list) {
    return std::find(list.begin(), list.end(), point) != list.end();
}

bool GSMesh::isFindshapeList(const GShape* point, const std::vector<GSPoint*>& list) {
    return std::find(list.begin(), list.end(), point) != list.end();
}

GSPoint* GSMesh::findPointList(int id, const std::vector<GSPoint*>& list) {
    for (GSPoint* point : list)
        if (point->getId() == id) return point;
    return nullptr;
}

// Goes by how a point was constructed, not by where it lies: a point that merely happens to be on
// the edge is not found.
GSPoint* GSMesh::findInciseLinePoint(GSLine* edge, const std::vector<GSPoint*>& points) {
    for (GSPoint* point : points)
        if (builtOn(point, edge)) return point;
    return nullptr;
}

void GSMesh::addInciseLine(GSMesh* half, GSPoint* a, GSPoint* b, bool selected) {
    auto* segment = new GSSegLine;
    segment->setHost(half);
    half->addRelatingShape(segment);
    if (selected) segment->setSelected(true, 9);
    for (GSPoint* end : {a, b}) {
        // Copies are looked up by id, so segments that meet at an end share one point. After an
        // edge 1-2, adding 2-3 finds the copy of 2 and creates only 3.
        auto* copy = dynamic_cast<GSPoint*>(findShapesList(end->getId(), half->getRelatingList()));
        if (!copy) {
            copy = new GSPoint;
            copy->setId(end->getId());
            half->addRelatingShape(copy);
            end->deepCopyPoint(copy);
            copy->setFuZu(false);
            copy->setHost(half);
        }
        end == a ? segment->setPoint1(copy) : segment->setPoint2(copy);
        copy->addRelatingShape(segment);
    }
}

// Returns 0 when the halves are filled, 1 for fewer than three cutting points or a crossed edge
// without a cutting point on it, and 2 when the body does not reach both sides of the plane.
int GSMesh::incise_Plane(std::list<GShape*>& cutting, GSMesh* halfA, GSMesh* halfB) {
    std::vector<GSPoint*> points;
    for (GShape* figure : cutting) {
        auto* segment = dynamic_cast<GSSegLine*>(figure);
        if (!segment) continue;
        for (GSPoint* end : {segment->getPoint1(), segment->getPoint2()})
            if (end && !isFindshapeList(end, points)) points.push_back(end);
    }
    if (points.size() < 3) return 1;
    const GVector3 p0 = points[0]->getCoord3();
    // Only the first three collected points define the plane. From (0, 0, 0), (1, 0, 0) and (0, 1,
    // 0) the normal is (0, 0, 1), so a point at z = 3 is on side A and one at z = -1 on side B.
    GVector3 n = (points[1]->getCoord3() - p0).Cross(points[2]->getCoord3() - p0);
    n.Normalize();
    auto sideOf = [&](const GSPoint* point) {
        if (!point) return Side::None;
        // Asked before the distance, as rounding could otherwise put a cutting point slightly to
        // one side.
        if (isFindshapeList(point, points)) return Side::Cutting;
        const float s = (point->getCoord3() - p0).Dot(n);
        return s > 0 ? Side::A : s < 0 ? Side::B : Side::None;
    };
    bool anyA = false, anyB = false;
    for (GShape* member : dependents) {
        const auto* point = dynamic_cast<GSPoint*>(member);
        if (!point || point->getFuZu()) continue;
        anyA = anyA || sideOf(point) == Side::A;
        anyB = anyB || sideOf(point) == Side::B;
    }
    // Checked before anything is added, so this result leaves both halves untouched.
    if (!anyA || !anyB) return 2;
    const std::list<GShape*> members = dependents;
    for (GShape* member : members) {
        auto* edge = dynamic_cast<GSSegLine*>(member);
        if (!edge || edge->type() != 17) continue;
        GSPoint *e1 = edge->getPoint1(), *e2 = edge->getPoint2();
        const Side s1 = sideOf(e1), s2 = sideOf(e2);
        if (edge->getFuZu() && !(s1 == Side::Cutting && s2 == Side::Cutting)) continue;
        if (s1 == Side::None || s2 == Side::None) continue;
        if (s1 == Side::Cutting && s2 == Side::Cutting) {
            // A segment between two cutting points borders both new bodies, so each half gets its
            // own selected copy.
            addInciseLine(halfA, e1, e2, true);
            addInciseLine(halfB, e1, e2, true);
        } else if (s1 == s2 || s1 == Side::Cutting || s2 == Side::Cutting) {
            // A cutting end has no side of its own, so the other end decides which half takes the
            // whole edge.
            const Side side = s1 == Side::Cutting ? s2 : s1;
            addInciseLine(side == Side::A ? halfA : halfB, e1, e2, false);
        } else if (GSPoint* c = findInciseLinePoint(edge, points)) {
            // The edge is split at c. With e1 on side B and e2 on side A, half A receives e2-c and
            // half B receives e1-c.
            addInciseLine(halfA, s1 == Side::A ? e1 : e2, c, false);
            addInciseLine(halfB, s1 == Side::B ? e1 : e2, c, false);
        } else {
            // Earlier edges may already have filled the halves, so both are emptied before failure
            // is reported.
            discardMembers(halfA);
            discardMembers(halfB);
            return 1;
        }
    }
    return 0;
}
