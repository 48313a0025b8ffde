// The solids built from parts of their own: the circle sector (32), the regular polygons (30, 31) and
// the set squares (53, 54).
#include "../constructions/Helpers.h"
#include "figcore/Circles.h"
#include "figcore/FigureStream.h"
#include "figcore/Lines.h"
#include "figcore/Meshes.h"
#include "figcore/Points.h"

using namespace figcore_detail;

namespace {

constexpr float kPi = 3.1415925f;
constexpr float kTwoPi = 6.283185f;

// A new part hosted by the solid and appended to its members.
template <class T>
T* newPart(GSMesh* solid, int kind) {
    // The kind number and T have to agree: a shape of another class casts to null, and the callers
    // test for that before they use the part.
    auto* part = dynamic_cast<T*>(GShape::createShape(kind));
    if (part) part->setHost(solid);
    return part;
}

void reproject(GSPoint* point) {
    point->reCalCoord2();
    point->reCalLabelPosition();
}

// Every point recomputes its board position and label, then every member its data, in member order.
void settle(GSMesh* solid, const std::vector<GSPoint*>& points) {
    for (GSPoint* point : points) reproject(point);
    // The loop runs over a copy of the member list, so a member that changes the solid's own list
    // while updating does not break the iteration.
    const std::list<GShape*> members = solid->getRelatingList();
    for (GShape* member : members)
        if (member != solid) member->updateData();
}

// n new points, then the sides joining them as `pairs` says; points first, then segments.
void createRing(GSMesh* solid, int points, const std::vector<std::pair<int, int>>& sides) {
    // Fills a solid that has no parts yet. The points go in ahead of the sides because setLeading
    // and the reCalculate methods look them up by index as the leading points. If a part cannot be
    // made, the work stops there and the parts already appended stay.
    std::vector<GSPoint*> made;
    for (int i = 0; i < points; ++i) {
        made.push_back(newPart<GSPoint>(solid, 4));
        if (!made.back()) return;
        solid->addRelatingShape(made.back());
    }
    // Each pair holds indices into `made`, so both must be below `points`. With three points and
    // the pairs (0,1), (1,2), (2,0) the result is a closed triangle.
    for (auto [a, b] : sides) {
        auto* side = newPart<GSSegLine>(solid, 17);
        if (!side) return;
        side->setPoint1(made[size_t(a)]);
        side->setPoint2(made[size_t(b)]);
        solid->addRelatingShape(side);
        // The side is registered with both of its ends as well as with the solid, so each end
        // point knows the sides that hang on it.
        made[size_t(a)]->addRelatingShape(side);
        made[size_t(b)]->addRelatingShape(side);
    }
}

// The sides of the ring first..last, closed.
std::vector<std::pair<int, int>> ringSides(int first, int last) {
    std::vector<std::pair<int, int>> sides;
    // For first 1 and last 4 this gives (1,2), (2,3), (3,4), and the line after the loop adds
    // (4,1). Starting at 1 leaves point 0 out of the ring, which GSZhenB uses for its centre.
    for (int i = first; i < last; ++i) sides.emplace_back(i, i + 1);
    sides.emplace_back(last, first);
    return sides;
}

void setLeading(GShape* solid, size_t index, const GVector3& p) {
    // Asks for just enough points to reach the index, so index 1 needs two. An empty answer means
    // the solid lacks them, and the call then does nothing. The points derived from this one stay
    // where they are until reCalculate.
    const std::vector<GSPoint*> points = figcore::leadingPoints(solid, index + 1);
    if (points.empty()) return;
    points[index]->setCoord3(p);
    reproject(points[index]);
}

}  // namespace

// ---- the circle sector ----

GSCircleMesh::GSCircleMesh() : circle(nullptr), pointO(nullptr), pointR(nullptr), pointE(nullptr) {}
GSCircleMesh::~GSCircleMesh() = default;

void GSCircleMesh::initCreate() {
    circle = newPart<GSCircle>(this, 19);
    pointO = newPart<GSPoint>(this, 4);
    pointR = newPart<GSPoint>(this, 4);
    pointE = newPart<GSPoint>(this, 4);
    // The members are appended as circle, O, E, R, while saveRelating writes the part ids as
    // circle, O, R, E. The two orders need not agree, since loading finds the parts by id and not
    // by place in the list.
    for (GShape* part : {static_cast<GShape*>(circle), static_cast<GShape*>(pointO), static_cast<GShape*>(pointE),
                         static_cast<GShape*>(pointR)})
        if (part) addRelatingShape(part);
    // The centre is the same object as pointO, not a copy, so moving one moves the other.
    centerPoint = pointO;
}

// The three point setters store the 3D value and no more. The sweep, the rim and the board
// positions follow when reCalculate runs.
void GSCircleMesh::setPoint0(const GVector3& p) {
    if (pointO) pointO->setCoord3(p);
}
void GSCircleMesh::setPoint1(const GVector3& p) {
    if (pointR) pointR->setCoord3(p);
}
void GSCircleMesh::setPoint2(const GVector3& p) {
    if (pointE) pointE->setCoord3(p);
}
// The normal is kept in the circle alone. It decides which way round the sweep is measured, so it
// has to be set before reCalculate.
void GSCircleMesh::setNormal(const GVector3& n) {
    if (circle) circle->setNormal(n);
}

// The circle from O and R; the sweep from R to E about the normal, a full turn when E lies on the ray
// through R; E back onto the rim.
void GSCircleMesh::reCalculate() {
    if (!circle || !pointO || !pointR || !pointE) return;
    const GVector3 o = pointO->getCoord3();
    GVector3 v = pointR->getCoord3() - o;
    // Normalize leaves v as the unit direction from O to R and returns the former length, which is
    // the radius.
    const float r = v.Normalize();
    circle->setCenter(o);
    circle->setRightDirect(v);
    circle->setRadius(r);
    const GVector3 a = unit(pointE->getCoord3() - o);
    // The arc cosine covers half a turn at most, 0 to pi, so it cannot tell on which side of the
    // ray through R the point E lies. The next line settles that.
    float angle = clampedAcos(a.Dot(v));
    // A cross product pointing against the normal means E lies beyond half a turn. With normal
    // (0,0,1), R along (1,0,0) and E along (0,-1,0), the arc cosine gives 1.5708, the cross
    // product is (0,0,-1), and the sweep becomes 6.2832 - 1.5708 = 4.7124.
    if (v.Cross(a).Dot(circle->getCircleNormal()) < 0) angle = kTwoPi - angle;
    circle->setArcAngle(angle < 0.001f ? GSCircle::kFullTurn : angle);
    // Called once centre, direction, radius and sweep are all in place, so the circle's points
    // come from the new values.
    circle->calGPoints();
    // E gives a direction, not a distance: with radius 5, an E placed 8 away from O is pulled back
    // to 5 on the same ray. This comes before the reprojection so that the board shows the
    // corrected place.
    pointE->setCoord3(o + a * r);
    for (GSPoint* point : {pointO, pointR, pointE}) reproject(point);
}

bool GSCircleMesh::containShape(GShape* s) {
    // R is reported as not contained although it is a member of the solid; other shapes get the
    // answer of the base class.
    if (s && s == pointR) return false;
    return GSMesh::containShape(s);
}

int GSCircleMesh::getChildArea(const GShape* figure) const {
    if (figure && figure == pointO) return 9;
    return GSMesh::getChildArea(figure);
}

void GSCircleMesh::createLabel(const HDC& dc) {
    if (pointO) figcore::giveLabel(pointO, dc, 15);
    // pointE is given no label here.
    if (pointR) figcore::giveLabel(pointR, dc, 18);
}

void GSCircleMesh::deleteParentRelating(GShape* parent) {
    GSMesh::deleteParentRelating(parent);
    // The parts are plain pointers, so the one that goes away has to be forgotten here.
    // reCalculate then stops at its null test instead of reaching a deleted shape. After the base
    // call `parent` is just compared, not followed.
    if (parent == circle) circle = nullptr;
    if (parent == pointO) pointO = nullptr;
    if (parent == pointR) pointR = nullptr;
    if (parent == pointE) pointE = nullptr;
}

void GSCircleMesh::saveRelating(void* file, int version) {
    GSMesh::saveRelating(file, version);
    for (const GShape* part : {static_cast<const GShape*>(circle), static_cast<const GShape*>(pointO),
                               static_cast<const GShape*>(pointR), static_cast<const GShape*>(pointE)})
        figstream::writeInt(file, part ? part->getId() : 0);
}

namespace {
int32_t readPartId(void* file) {
    int32_t id = 0;
    // A failed read counts as id 0, so a record that ends early leaves the remaining parts null.
    return figstream::readInt(file, id) ? id : 0;
}
template <class T>
T* copyPart(const T* part, std::list<GShape*>& clones) {
    // The copy is looked up under the id of the original, so the clones must carry their
    // originals' ids and be in the list before setRelating runs.
    return part ? dynamic_cast<T*>(GShape::findShape(part->getId(), clones)) : nullptr;
}
}  // namespace

void GSCircleMesh::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GSMesh::loadRelating(file, figures, version);
    const auto part = [&](int32_t id) { return id ? findShape(id, figures) : nullptr; };
    // The four reads follow the order in saveRelating and must change together with it. The
    // figures named have to be in the list already.
    circle = memberAs<GSCircle>(part(readPartId(file)));
    pointO = memberAs<GSPoint>(part(readPartId(file)));
    pointR = memberAs<GSPoint>(part(readPartId(file)));
    pointE = memberAs<GSPoint>(part(readPartId(file)));
}

GShape* GSCircleMesh::clone() const {
    auto* copy = new GSCircleMesh;
    // The copy's four part pointers are still null after this. setRelating fills them in once the
    // clones of the parts exist.
    GSMesh::deepCopy(copy);
    return copy;
}

GShape* GSCircleMesh::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GSMesh::setRelating(clones);
    auto* mesh = dynamic_cast<GSCircleMesh*>(copy);
    if (!mesh) return copy;
    mesh->circle = copyPart(circle, clones);
    mesh->pointO = copyPart(pointO, clones);
    mesh->pointR = copyPart(pointR, clones);
    mesh->pointE = copyPart(pointE, clones);
    return copy;
}

void GSCircleMesh::pushMember(std::list<GShape*>& out, bool withHost) {
    GSMesh::pushMember(out, withHost);
    // The parts are also in the solid's member list, so the base call may have pushed them
    // already; pushMemberOnce is there to avoid listing a part twice.
    for (GShape* part : {static_cast<GShape*>(circle), static_cast<GShape*>(pointO), static_cast<GShape*>(pointR),
                         static_cast<GShape*>(pointE)})
        if (part) figcore::pushMemberOnce(part, out, false);
}

// ---- regular polygons ----

GSZhen::GSZhen() : numBian(3), normal(0.0f, 1.0f, 0.0f) {}

void GSZhen::writeFile(void* file, int version) {
    GSMesh::writeFile(file, version);
    figstream::writeVector(file, normal);
    figstream::writeInt(file, numBian);
}

void GSZhen::readFile(void* file, int version) {
    GSMesh::readFile(file, version);
    figstream::readVector(file, normal);
    // The side count is taken as it was read. initCreate, reCalculate and createLabel of both
    // polygon kinds check or clamp it before using it as a size.
    figstream::readInt(file, numBian);
}

void GSZhen::deepCopy(GShape* target) const {
    GSMesh::deepCopy(target);
    if (auto* polygon = dynamic_cast<GSZhen*>(target)) {
        polygon->normal = normal;
        polygon->numBian = numBian;
    }
}

// The first two points are the given ones and the rest are derived from them: for GSZhenA they are
// the ends of one side, for GSZhenB the centre and the first corner.
void GSZhen::setPoint0(const GVector3& p) {
    setLeading(this, 0, p);
}
void GSZhen::setPoint1(const GVector3& p) {
    setLeading(this, 1, p);
}

void GSZhenA::initCreate() {
    // numBian has to be set before this call, because it fixes how many points are made and
    // reCalculate later asks for that same number.
    if (numBian >= 3) createRing(this, numBian, ringSides(0, numBian - 1));
}

void GSZhenA::reCalculate() {
    if (numBian < 3) return;
    const std::vector<GSPoint*> v = figcore::leadingPoints(this, size_t(numBian));
    if (v.empty()) return;
    // The angle is the interior angle of the polygon: 4 * pi / 6 = 2.0944, or 120 degrees, for six
    // sides.
    const GMatrix3X3 turn = turnMatrix(normal, float(numBian - 2) * kPi / float(numBian));
    // Turning the side that leads back to corner k about corner k + 1 gives the direction and
    // length of the next side. Each corner is built from the two before it, so the loop must run
    // upwards.
    for (size_t k = 0; k + 2 < v.size(); ++k) {
        const GVector3 pivot = v[k + 1]->getCoord3();
        v[k + 2]->setCoord3(turn * (v[k]->getCoord3() - pivot) + pivot);
    }
    settle(this, v);
}

GShape* GSZhenA::clone() const {
    return copyOf(this);
}

void GSZhenA::createLabel(const HDC& dc) {
    // A negative count would turn into a huge size_t, so it is raised to 0 first.
    const std::vector<GSPoint*> v = figcore::leadingPoints(this, size_t(std::max(numBian, 0)));
    for (size_t i = 0; i < v.size(); ++i) figcore::giveLabel(v[i], dc, int(i) + 1);
}

void GSZhenB::initCreate() {
    // One point more than there are corners: point 0 is the centre and belongs to no side. Six
    // corners make seven points, with sides from (1,2) to (6,1).
    if (numBian >= 2) createRing(this, numBian + 1, ringSides(1, numBian));
}

void GSZhenB::reCalculate() {
    if (numBian < 2) return;
    const std::vector<GSPoint*> v = figcore::leadingPoints(this, size_t(numBian) + 1);
    if (v.empty()) return;
    const GMatrix3X3 turn = turnMatrix(normal, kTwoPi / float(numBian));
    const GVector3 c = v[0]->getCoord3();
    // Each corner is the one before it turned about the centre by a full turn over the corner
    // count, 1.0472 for six, so the distance from the centre to point 1 sets the radius.
    for (size_t k = 1; k + 1 < v.size(); ++k) v[k + 1]->setCoord3(turn * (v[k]->getCoord3() - c) + c);
    settle(this, v);
}

GShape* GSZhenB::clone() const {
    return copyOf(this);
}

void GSZhenB::createLabel(const HDC& dc) {
    const std::vector<GSPoint*> v = figcore::leadingPoints(this, size_t(std::max(numBian, 0)) + 1);
    // The centre is read by index on the next line, so an empty list has to leave here.
    if (v.empty()) return;
    figcore::giveLabel(v[0], dc, 15);
    for (size_t i = 1; i < v.size(); ++i) figcore::giveLabel(v[i], dc, int(i));
}

// ---- set squares ----

GSRtTriangle::GSRtTriangle() : normal(0.0f, 1.0f, 0.0f) {}

void GSRtTriangle::writeFile(void* file, int version) {
    GSMesh::writeFile(file, version);
    figstream::writeVector(file, normal);
}

void GSRtTriangle::readFile(void* file, int version) {
    GSMesh::readFile(file, version);
    figstream::readVector(file, normal);
}

void GSRtTriangle::deepCopy(GShape* target) const {
    GSMesh::deepCopy(target);
    if (auto* square = dynamic_cast<GSRtTriangle*>(target)) square->normal = normal;
}

void GSRtTriangle::initCreate() {
    createRing(this, 3, ringSides(0, 2));
}

void GSRtTriangle::setPoint0(const GVector3& p) {
    setLeading(this, 0, p);
}
void GSRtTriangle::setPoint1(const GVector3& p) {
    setLeading(this, 1, p);
}

namespace {
void labelCorners(GShape* square, HDC dc) {
    const std::vector<GSPoint*> p = figcore::leadingPoints(square, 3);
    for (size_t i = 0; i < p.size(); ++i) figcore::giveLabel(p[i], dc, int(i) + 1);
}
}  // namespace

void GSRtTriangle30::reCalculate() {
    const std::vector<GSPoint*> p = figcore::leadingPoints(this, 3);
    if (p.empty()) return;
    const GVector3 p0 = p[0]->getCoord3(), p1 = p[1]->getCoord3();
    const float length = (p1 - p0).Length();
    // Points 0 and 1 are the ends of the hypotenuse. A 60 degree turn at point 0 and half the
    // length put the right angle at point 2 and 30 degrees at point 1. A hypotenuse of 10 gives
    // legs of 5 and 8.66.
    p[2]->setCoord3(p0 + turnMatrix(normal, -1.0471975f) * unit(p1 - p0) * (length / 2.0f));
    settle(this, p);
}

GShape* GSRtTriangle30::clone() const {
    return copyOf(this);
}

void GSRtTriangle30::createLabel(const HDC& dc) {
    labelCorners(this, dc);
}

void GSRtTriangle45::reCalculate() {
    const std::vector<GSPoint*> p = figcore::leadingPoints(this, 3);
    if (p.empty()) return;
    const GVector3 p0 = p[0]->getCoord3(), p1 = p[1]->getCoord3();
    const float length = (p1 - p0).Length();
    // Here the third corner is reached from point 1, with a turn of the opposite sign to the 30
    // degree square, so it falls on the same side of the line from 0 to 1. A hypotenuse of 10
    // gives two legs of 7.07 that meet at a right angle in point 2.
    p[2]->setCoord3(p1 + turnMatrix(normal, 0.7853981f) * unit(p0 - p1) * (length * std::sqrt(2.0f) / 2.0f));
    settle(this, p);
}

GShape* GSRtTriangle45::clone() const {
    return copyOf(this);
}

void GSRtTriangle45::createLabel(const HDC& dc) {
    labelCorners(this, dc);
}
