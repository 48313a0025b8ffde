/*
 * Treats a group of figures as one body: moving, turning and scaling it passes the operation to
 * its members. Many operations go through one guarded walk over the dependents list, and members
 * with fuZu set are skipped by most of the moving and scaling ones. Turning and handle scaling
 * reach just the members that carry their own position, and updateData then lets the others
 * recompute where the body is reset or recentred. The accumulated rotation is kept in a matrix so
 * that it can be undone later, and an enable flag keeps one turn from being applied twice.
 */
#include "figcore/Meshes.h"

#include "../RelationWalk.h"
#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"
#include "figcore/Points.h"

using namespace figcore_detail;

GSMesh::GSMesh() : rotateMatrix(GMatrix3X3::IDENTITY), centerPoint(nullptr) {}

// Members outlive the mesh, so the ones that still name it as host are released; a member hosted
// elsewhere keeps its host.
GSMesh::~GSMesh() {
    for (GShape* member : dependents)
        if (member->getHost() == this) member->setHost(nullptr);
}

GSBodyMesh::~GSBodyMesh() = default;
GSSubjoinMesh::~GSSubjoinMesh() = default;

void GSMesh::forMembers(const std::function<void(GShape*)>& visit) const {
    WalkGuard<kMeshWalk> guard(this);
    if (!guard.entered()) return;
    // Walks a copy, so a visit may add to or remove from dependents without breaking the
    // iteration. The copy holds bare pointers, so a visit must not delete a member still to come.
    const std::list<GShape*> members = dependents;
    for (GShape* member : members)
        if (member != this) visit(member);
}

// Picks the members that are turned directly. Kinds 19, 67 and 68 pass even with fuZu set, which
// is why ChangeSize and makeIdentity test fuZu again.
bool GSMesh::turnsItself(const GShape* member) {
    const int kind = member->type();
    return (member->maintype() == 1 && !member->getFuZu()) || kind == 19 || kind == 67 || kind == 68;
}

// The order of this list is the handle numbering: the first point is handle 10, the next 11.
// getChildArea and sizeFactor both count through it, so they must keep using the same list.
std::list<GSPoint*> GSMesh::handlePoints() const {
    std::list<GSPoint*> points;
    for (GShape* member : dependents)
        if (member->maintype() == 1 && !member->getFuZu())
            if (auto* point = dynamic_cast<GSPoint*>(member)) points.push_back(point);
    return points;
}

bool GSMesh::containShape(GShape* s) {
    for (GShape* member : dependents)
        if (member == s) return true;
    return GShape::containShape(s);
}

void GSMesh::getCenter2(GVector2& min, GVector2& max) const {
    forMembers([&](GShape* member) { member->getCenter2(min, max); });
}

void GSMesh::getCenter3(GVector3& min, GVector3& max) const {
    forMembers([&](GShape* member) { member->getCenter3(min, max); });
}

GVector2 GSMesh::getSelfCenter2() const {
    if (centerPoint) return centerPoint->getCoord2();
    GVector2 sum(0.0f, 0.0f);
    int count = 0;
    for (GSPoint* point : handlePoints()) {
        sum = sum + point->getCoord2();
        ++count;
    }
    // A body without handle points gives (0,0) rather than a division by zero.
    return count ? sum / float(count) : sum;
}

GVector3 GSMesh::getSelfCenter3() const {
    if (centerPoint) return centerPoint->getCoord3();
    GVector3 sum(0.0f, 0.0f, 0.0f);
    int count = 0;
    for (GSPoint* point : handlePoints()) {
        sum = sum + point->getCoord3();
        ++count;
    }
    forMembers([&](GShape* member) {
        // Members of type 62 or 79 weigh as much as one point each, by their own centre. Points at
        // x = 0 and x = 4 with such a member centred at x = 8 give x = 4. The 2D centre does not
        // count them.
        if (member->getFuZu() || (member->type() != 62 && member->type() != 79)) return;
        sum = sum + member->getSelfCenter3();
        ++count;
    });
    return count ? sum / float(count) : sum;
}

void GSMesh::changeXYZ(const GVector3& delta) {
    forMembers([&](GShape* member) {
        if (!member->getFuZu()) member->changeXYZ(delta);
    });
}

// Once per enabling: the turning members turn, the rotation is kept, and the whole body is disabled.
void GSMesh::rotateAxis(const GMatrix3X3& rotation, const GVector3& centre) {
    // After one turn the flag is down and further calls do nothing until setEnableChanged(true),
    // so a body reached by several paths in one operation turns once.
    if (!enableChanged) return;
    forMembers([&](GShape* member) {
        if (turnsItself(member)) member->rotateAxis(rotation, centre);
    });
    // The new rotation multiplies from the left onto the earlier ones, leaving one matrix that
    // makeIdentity can invert.
    rotateMatrix = rotation * rotateMatrix;
    setEnableChanged(false);
}

void GSMesh::scaleAllAxis(float factor, const GVector3& centre) {
    forMembers([&](GShape* member) {
        if (!member->getFuZu()) member->scaleAllAxis(factor, centre);
    });
}

void GSMesh::changeScaleXYZ(const GVector3& centre, float distance) {
    forMembers([&](GShape* member) {
        if (!member->getFuZu()) member->changeScaleXYZ(centre, distance);
    });
}

// A member that goes away leaves the member list (and its host pointer is cleared), so the mesh never
// walks a dead part; the mesh's own host stays.
void GSMesh::deleteParentRelating(GShape* parent) {
    if (parent == centerPoint) centerPoint = nullptr;
    if (unlistDependent(parent) && parent->getHost() == this) parent->setHost(nullptr);
}

void GSMesh::changeChild(const GVector2& offset, int handle) {
    // Handle 9 means the body as a whole and moves it; any other number is taken as a corner
    // handle and resizes it.
    if (handle != 9) return ChangeSize(offset, handle);
    forMembers([&](GShape* member) {
        if (!member->getFuZu()) member->change(offset, 9);
    });
}

void GSMesh::changeChildXZ(const GVector2& offset, int handle) {
    if (handle != 9) return ChangeSize(offset, handle);
    forMembers([&](GShape* member) {
        if (!member->getFuZu()) member->changeXZ(offset, 9, 0);
    });
}

int GSMesh::getChildArea(const GShape* figure) const {
    int handle = 10;
    for (const GSPoint* point : handlePoints()) {
        if (point == figure) return handle;
        ++handle;
    }
    // A figure that is no handle point maps to 9, so dragging it moves the whole body.
    return 9;
}

// Turns a drag of one corner into a scale factor by measuring the drag along the line from centre
// to corner. With the centre at (0,0) and the corner at (3,4), the length is 5; a drag of (3,4)
// adds 5 and gives 2, while a sideways drag gives 1. False comes back for an unknown handle, a
// corner on the centre, or a drag to or past the centre.
bool GSMesh::sizeFactor(const GVector2& offset, int handle, float& factor, GVector3& c3) const {
    const std::list<GSPoint*> points = handlePoints();
    if (handle < 10 || handle - 10 >= int(points.size())) return false;
    const GSPoint* corner = *std::next(points.begin(), handle - 10);
    c3 = getSelfCenter3();
    GVector2 f = corner->getCoord2() - getSelfCenter2();
    const float length = f.Length();
    if (length == 0.0f) return false;
    f.Normalize();
    factor = (offset.Dot(f) + length) / length;
    return factor > 0.0f;
}

void GSMesh::ChangeSize(const GVector2& offset, int handle) {
    float factor = 0.0f;
    GVector3 c3;
    if (!sizeFactor(offset, handle, factor, c3)) return;
    forMembers([&](GShape* member) {
        if (turnsItself(member) && !member->getFuZu()) member->scaleAllAxis(factor, c3);
    });
}

void GSMesh::makeIdentity() {
    // The members are turned back directly instead of through this mesh's rotateAxis, which would
    // depend on the enable flag and multiply into the matrix again. All of them turn about one
    // centre, taken before any has moved, and recompute only when the last has turned.
    rotateMatrix = rotateMatrix.Inverse();
    const GVector3 c = getSelfCenter3();
    forMembers([&](GShape* member) {
        if (turnsItself(member) && !member->getFuZu()) member->rotateAxis(rotateMatrix, c);
    });
    forMembers([](GShape* member) { member->updateData(); });
    forMembers([](GShape* member) { member->setEnableChanged(true); });
    rotateMatrix = GMatrix3X3::IDENTITY;
}

void GSMesh::moveToCenter(const GVector3& target) {
    // Computed once up front: the centre may be the mean of these very points and would shift
    // while they move.
    const GVector3 d = target - getSelfCenter3();
    for (GSPoint* point : handlePoints()) {
        point->setCoord3(point->getCoord3() + d);
        point->reCalCoord2();
        point->reCalLabelPosition();
    }
    forMembers([](GShape* member) { member->updateData(); });
}

GShape* GSMesh::findShapesList(int id, const std::list<GShape*>& figures) {
    for (GShape* figure : figures)
        if (figure->getId() == id) return figure;
    return nullptr;
}

void GSMesh::writeFile(void* file, int version) {
    GShape::writeFile(file, version);
    // Nine floats in the matrix's own order, which readFile must take back in the same order.
    const float* entries = rotateMatrix;
    for (int i = 0; i < 9; ++i) figstream::writeFloat(file, entries[i]);
}

void GSMesh::readFile(void* file, int version) {
    GShape::readFile(file, version);
    float* entries = rotateMatrix;
    for (int i = 0; i < 9; ++i) figstream::readFloat(file, entries[i]);
}

void GSMesh::saveRelating(void* file, int version) {
    GShape::saveRelating(file, version);
    // Id 0 stands for no centre point, and loadRelating then looks nothing up.
    figstream::writeInt(file, centerPoint ? centerPoint->getId() : 0);
}

void GSMesh::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GShape::loadRelating(file, figures, version);
    int32_t centre = 0;
    if (figstream::readInt(file, centre) && centre != 0)
        centerPoint = memberAs<GSPoint>(findShape(centre, figures));
}

GShape* GSMesh::clone() const {
    auto* copy = new GSMesh;
    deepCopy(copy);
    return copy;
}

void GSMesh::deepCopy(GShape* target) const {
    GShape::deepCopy(target);
    // Copies the rotation but not the centre point, which still belongs to the original;
    // setRelating finds its clone.
    if (auto* mesh = dynamic_cast<GSMesh*>(target)) mesh->rotateMatrix = rotateMatrix;
}

GShape* GSMesh::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GShape::setRelating(clones);
    auto* mesh = dynamic_cast<GSMesh*>(copy);
    if (mesh && centerPoint)
        mesh->centerPoint = dynamic_cast<GSPoint*>(findShape(centerPoint->getId(), clones));
    return copy;
}

void GSMesh::pushMember(std::list<GShape*>& out, bool withHost) {
    GShape::pushMember(out, withHost);
    // The centre goes in ahead of the members, and both are pushed with false whatever withHost
    // says.
    if (centerPoint) figcore::pushMemberOnce(centerPoint, out, false);
    forMembers([&](GShape* member) { figcore::pushMemberOnce(member, out, false); });
}

void GSMesh::setEnableChanged(bool enable) {
    // Set before the guard, so the flag changes even when the walk is refused. The guard uses its
    // own walk kind, separate from that of forMembers.
    enableChanged = enable;
    WalkGuard<kEnableWalk> guard(this);
    if (!guard.entered()) return;
    for (GShape* member : dependents) member->setEnableChanged(enable);
}

// ---- shared by the solids ----

std::vector<GSPoint*> figcore::leadingPoints(GShape* solid, size_t count) {
    std::vector<GSPoint*> points;
    for (GShape* member : solid->getRelatingList()) {
        if (points.size() == count) break;
        auto* point = dynamic_cast<GSPoint*>(member);
        if (!point) return {};
        points.push_back(point);
    }
    if (points.size() != count) return {};
    return points;
}

void figcore::giveLabel(GSPoint* point, HDC dc, int letter) {
    auto* label = dynamic_cast<GSText*>(GShape::createShape(3));
    if (!label) return;
    point->setLabel(label);
    point->calLabelValue(dc, label, letter, point->getCoord2(), 3, nullptr);
}
