// Grouping the selection into a plain group or a pyramid or prism with its faces and edges, and
// dissolving the solids of the selection.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "CommandKit.h"
#include "figcore/Axes.h"
#include "figcore/Planes.h"
#include "figcore/Poles.h"

using namespace figcommand;

namespace {

constexpr float kTwoPi = 6.283185f;

GVector3 at(const GSPoint* p) {
    return p->getCoord3();
}

// A face colour from one draw of the seedable generator: (x + k) mod 255 / 255 per component.
GVector3 drawColour(int k0, int k1, int k2) {
    // One draw serves all three components, and the offsets set them apart. For x = 355 the base
    // is 100, so offsets 0, 80 and 200 give 100, 180 and 300 mod 255 = 45, that is about 0.39,
    // 0.71 and 0.18.
    const int x = std::rand();
    auto part = [x](int k) { return float((x % 255 + k) % 255) / 255.0f; };
    return GVector3(part(k0), part(k1), part(k2));
}

// Every point of the group within 2 of the first's y (the difference truncated to an integer).
bool level(const std::vector<GSPoint*>& group) {
    // Truncation makes the limit wider than 2: a difference of 2.9 becomes 2 and passes, while 3.0
    // fails.
    for (const GSPoint* p : group)
        if (std::abs(int(at(p).y - at(group.front()).y)) > 2) return false;
    return true;
}

// Compares points by identity and in both directions, so an edge from q to p counts as one from p
// to q.
bool hasEdge(const std::vector<GSSegLine*>& edges, const GSPoint* p, const GSPoint* q) {
    for (const GSSegLine* e : edges)
        if ((e->getPoint1() == p && e->getPoint2() == q) || (e->getPoint1() == q && e->getPoint2() == p)) return true;
    return false;
}

// Puts the points in ascending z. What matters later is the first place, because ringOrder keeps
// that point as the start of the ring.
void exchangeSortByZ(std::vector<GSPoint*>& ring) {
    for (size_t i = 0; i < ring.size(); ++i)
        for (size_t j = i + 1; j < ring.size(); ++j)
            if (at(ring[j]).z < at(ring[i]).z) std::swap(ring[i], ring[j]);
}

// Puts the points in order around their centre, starting from ring[0]. The vector d lies in the
// ring's plane at right angles to a and splits the rest into two sides. One side is walked away
// from the start, the other back towards it. For (1,0,0), (0,0,1), (0,0,-1), (-1,0,0) the result
// is (1,0,0), (0,0,1), (-1,0,0), (0,0,-1).
void ringOrder(std::vector<GSPoint*>& ring) {
    if (ring.size() < 2) return;
    GVector3 g(0.0f, 0.0f, 0.0f);
    for (const GSPoint* p : ring) g = g + at(p);
    g = g / float(ring.size());
    const GVector3 a = at(ring[0]) - g, b = at(ring[1]) - g;
    GVector3 n = a.Cross(b);
    n.Normalize();
    const GVector3 d = a.Cross(n);
    std::vector<std::pair<float, GSPoint*>> s1, s2;
    for (size_t i = 1; i < ring.size(); ++i) {
        const GVector3 r = at(ring[i]) - g;
        (r.Dot(d) < 0.0f ? s1 : s2).emplace_back(r.Dot(a), ring[i]);
    }
    std::stable_sort(s1.begin(), s1.end(), [](auto& x, auto& y) { return x.first > y.first; });
    std::stable_sort(s2.begin(), s2.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::vector<GSPoint*> ordered{ring[0]};
    for (auto& [key, p] : s1) ordered.push_back(p);
    for (auto& [key, p] : s2) ordered.push_back(p);
    ring = std::move(ordered);
}

// Sets both directions of the link. Unlike takeHost it does not flag the member as auxiliary.
void join(GShape* solid, GShape* member) {
    solid->addRelatingShape(member);
    member->setHost(solid);
}

// Adds the faces of one solid. It holds references to the document and to GroupMesh's edge list,
// so it must not outlive that call.
struct PoleBuilder {
    GShapeMgr& document;
    GSPole* solid;
    const std::vector<GSSegLine*>& edges;

    // Corners and uvs are read with the same index, so there must be at least one uv per corner.
    // The colour is drawn by the caller beforehand, so the generator advances even when an
    // existing face is used.
    void face(const std::vector<GSPoint*>& corners, const std::vector<GVector2>& uvs, const GVector3& colour) {
        if (document.checkInPlane(solid, corners)) return;  // an existing face joins the solid instead
        auto* plane = make<GSPolyPlane>(34);
        join(solid, plane);
        document.addShape(plane, false);
        plane->setColor(colour);
        plane->setPlaneShowType(3);
        for (size_t k = 0; k < corners.size(); ++k) {
            plane->addPoint(corners[k], uvs[k], true);
            corners[k]->addRelatingShape(plane);
        }
    }
    void ring(const std::vector<GSPoint*>& corners) {
        face(corners, GShapeMgr::ringUVs(int(corners.size())), drawColour(0, 80, 200));
    }
    // The triangles from each side of the base to the apex.
    void sides(const std::vector<GSPoint*>& base, GSPoint* apex) {
        const size_t n = base.size();
        const float fn = float(n);
        for (size_t i = 1; i <= n; ++i) {
            // The modulo closes the ring. For n = 4 the last triangle joins base[3] to base[0],
            // with u running from 0.75 to 1.
            const size_t j = i % n;
            const float u = i == n ? 1.0f : float(i) / fn;
            face({base[i - 1], base[j], apex}, {{float(i - 1) / fn, 1}, {u, 1}, {0.5f, 0}}, drawColour(10, 100, 20));
        }
    }
    // Pairs the rings by index, so both need the same size and matching orders, which duiyinPoint
    // and sortPoint prepare. The corners go along a and back along b, so the quad does not cross
    // itself when the orders match.
    void walls(const std::vector<GSPoint*>& a, const std::vector<GSPoint*>& b) {
        const size_t n = a.size();
        for (size_t i = 1; i <= n; ++i) {
            const size_t j = i % n;
            face({a[i - 1], a[j], b[j], b[i - 1]}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, drawColour(10, 100, 20));
        }
    }
};

}  // namespace

// Spreads n corners evenly on a circle of radius 1 about (0.5, 0.5). The first is (-0.5, -0.5)
// normalised and shifted, about (-0.207, -0.207), so coordinates can fall outside 0 to 1.
std::vector<GVector2> GShapeMgr::ringUVs(int n) {
    std::vector<GVector2> uvs;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) * kTwoPi / float(n);
        GVector2 v(-0.5f * std::cos(t) + 0.5f * std::sin(t), -0.5f * std::sin(t) - 0.5f * std::cos(t));
        v.Normalize();
        uvs.push_back(v + GVector2(0.5f, 0.5f));
    }
    return uvs;
}

// Collects the solids first and deletes them afterwards, since deleting while walking `shapes`
// would change the list under the loop. A solid with several selected members is collected once,
// and an axis system of type 72 brings its grid along.
int GShapeMgr::FireMesh() {
    std::vector<GShape*> doomed;
    auto add = [&doomed](GShape* figure) {
        if (figure && std::find(doomed.begin(), doomed.end(), figure) == doomed.end()) doomed.push_back(figure);
    };
    for (GShape* figure : shapes) {
        GShape* host = figure->getHost();
        if (!figure->getSelected() || !host || host->maintype() != 4) continue;
        add(host);
        if (auto* system = dynamic_cast<GSAxisMesh*>(host); system && host->type() == 72) add(system->getGrid());
    }
    for (GShape* figure : doomed) deleteShape(figure);
    return 0;
}

// The first type 70 axis among the members turns the group into an axis system centred on that
// axis's point 1. Without one it is a plain type 7 group.
GSMesh* GShapeMgr::addNomalMesh(const std::vector<GShape*>& members) {
    GSAxisLine* axisLine = nullptr;
    for (GShape* member : members)
        if (member->type() == 70 && !axisLine) axisLine = dynamic_cast<GSAxisLine*>(member);
    GSMesh* solid = axisLine ? make<GSAxisMesh>(72) : make<GSMesh>(7);
    addShape(solid, false);
    for (GShape* member : members) join(solid, member);
    if (axisLine) solid->setCenterPoint(axisLine->getPoint1());
    return solid;
}

GSPole* GShapeMgr::addPoleMesh(const std::vector<GShape*>& members, const std::vector<GSPoint*>& up,
                               const std::vector<GSPoint*>& down) {
    auto* solid = make<GSPole>(42);
    addShape(solid, false);
    for (GShape* member : members) join(solid, member);
    for (GSPoint* p : up) solid->addUpPoint(p);
    for (GSPoint* p : down) solid->addDownPoint(p);
    return solid;
}

// Gives both rings a comparable start, the point with the lowest z. It must run before sortPoint,
// which keeps the first point and orders the rest around it.
void GShapeMgr::duiyinPoint(std::vector<GSPoint*>& b, std::vector<GSPoint*>& a) {
    exchangeSortByZ(b);
    exchangeSortByZ(a);
}

void GShapeMgr::sortPoint(std::vector<GSPoint*>& b, std::vector<GSPoint*>& a) {
    ringOrder(b);
    ringOrder(a);
}

namespace {

// Looks only in the selected edges, so a pair the user had already joined does not get a second
// segment.
void edge(GShapeMgr& document, GSMesh* solid, const std::vector<GSSegLine*>& edges, GSPoint* p, GSPoint* q) {
    if (hasEdge(edges, p, q)) return;
    auto* line = make<GSSegLine>(17);
    line->setPoint1(p);
    line->setPoint2(q);
    dependOn(line, {p, q});
    document.addShape(line, false);
    join(solid, line);
    line->updateData();
}

void apexEdges(GShapeMgr& document, GSMesh* solid, const std::vector<GSSegLine*>& edges, GSPoint* apex,
               const std::vector<GSPoint*>& base) {
    for (GSPoint* p : base) edge(document, solid, edges, apex, p);
    // Index 0 pairs with the last point, which closes the base. A base of four gives up to eight
    // edges: four to the apex and four around.
    for (size_t i = 0; i < base.size(); ++i)
        edge(document, solid, edges, base[i], base[i == 0 ? base.size() - 1 : i - 1]);
}

}  // namespace

// Joins points of equal index, so it relies on the same ring order as the walls.
void GShapeMgr::autoCreateEdge(GSMesh* solid, const std::vector<GSSegLine*>& edges, const std::vector<GSPoint*>& b,
                               const std::vector<GSPoint*>& a) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) edge(*this, solid, edges, a[i], b[i]);
}

// For a solid whose apex is in a and base in b; autoCreateEdge2 is the same with the roles
// exchanged.
void GShapeMgr::autoCreateEdge1(GSMesh* solid, const std::vector<GSSegLine*>& edges, const std::vector<GSPoint*>& b,
                                const std::vector<GSPoint*>& a) {
    if (!a.empty()) apexEdges(*this, solid, edges, a[0], b);
}

void GShapeMgr::autoCreateEdge2(GSMesh* solid, const std::vector<GSSegLine*>& edges, const std::vector<GSPoint*>& b,
                                const std::vector<GSPoint*>& a) {
    if (!b.empty()) apexEdges(*this, solid, edges, b[0], a);
}

int GShapeMgr::GroupMesh(bool pole) {
    std::vector<GShape*> members = selectedWhere(*this, [](const GShape* f) {
        return f->maintype() == 1 || f->maintype() == 2;
    });
    for (GShape* figure : shapes) {
        // Planes come in through getRealtingSelected and not through their own selection, which
        // the filter above does not look at for them.
        auto* plane = dynamic_cast<GSPlane*>(figure);
        if (plane && figure->maintype() == 3 && plane->getRealtingSelected()) members.push_back(figure);
    }
    if (members.size() < 2) return 1;
    // Old solids are dissolved before the members join a new one, because join overwrites a
    // member's host.
    FireMesh();
    if (!pole) return addNomalMesh(members), 0;

    std::vector<GSPoint*> points;
    std::vector<GSSegLine*> edges;
    GVector3 centre(0.0f, 0.0f, 0.0f);
    int counted = 0;
    for (GShape* member : members) {
        if (auto* p = dynamic_cast<GSPoint*>(member); p && member->maintype() == 1) {
            points.push_back(p);
            // Auxiliary points do not shift the centre, but they stay in `points` and are sorted
            // into a or b below.
            if (!p->getFuZu()) centre = centre + at(p), ++counted;
        }
        if (auto* e = dynamic_cast<GSSegLine*>(member); e && member->type() == 17) edges.push_back(e);
    }
    if (counted) centre = centre / float(counted);
    std::vector<GSPoint*> a, b;
    // Splits at the mean height, with a point exactly on it going to b. Four base points at y = 0
    // and an apex at y = 10 have the mean 2, so the base lands in a and the apex in b.
    for (GSPoint* p : points) (at(p).y < centre.y ? a : b).push_back(p);
    // From here on a non-zero result still leaves a plain group behind: 1 when one side is empty,
    // 2 when a side is not level, 3 when the counts fit neither solid.
    if (a.empty() || b.empty()) return addNomalMesh(members), 1;
    if (!level(a) || !level(b)) return addNomalMesh(members), 2;
    // A base needs at least three points. Counts of 1 and 4 make a pyramid and 4 and 4 a prism,
    // while 3 and 4 end in result 3.
    const bool apexA = a.size() == 1 && b.size() > 2, apexB = b.size() == 1 && a.size() > 2;
    const bool prism = a.size() == b.size() && a.size() > 2;
    if (!apexA && !apexB && !prism) return addNomalMesh(members), 3;

    duiyinPoint(b, a);
    sortPoint(b, a);
    // The points below the mean y are passed as the up points and the others as the down points,
    // already in ring order.
    GSPole* solid = addPoleMesh(members, a, b);
    PoleBuilder build{*this, solid, edges};
    if (apexA) {
        // The number stored is that of the base's sides, not of the solid's edges.
        solid->setLinNum(int(b.size()));
        build.ring(b);
        build.sides(b, a[0]);
        autoCreateEdge1(solid, edges, b, a);
    } else if (apexB) {
        solid->setLinNum(int(a.size()));
        build.ring(a);
        build.sides(a, b[0]);
        autoCreateEdge2(solid, edges, b, a);
    } else {
        solid->setLinNum(int(a.size()));
        build.ring(b);
        build.ring(a);
        // The walls follow the two rings, and the connecting edges then use the same index pairs.
        build.walls(a, b);
        autoCreateEdge(solid, edges, b, a);
    }
    return 0;
}
