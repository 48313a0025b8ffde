/*
 * Keeps a mesh's matrix, member list and optional centre point consistent while figures are saved,
 * loaded, cloned and deleted. Plain values go through writeFile, readFile and deepCopy. Links to
 * other figures are stored as ids by saveRelating, resolved by loadRelating, and pointed at the
 * cloned figures by setRelating.
 */
#include "figcore/Meshes.h"

#include "RelationWalk.h"
#include "figcore/FigureStream.h"
#include "figcore/Points.h"

using namespace figcore_detail;

GSMesh::GSMesh() : rotateMatrix(GMatrix3X3::IDENTITY), centerPoint(nullptr) {}
GSMesh::~GSMesh() = default;
GSBodyMesh::~GSBodyMesh() = default;
GSSubjoinMesh::~GSSubjoinMesh() = default;

// A part that goes away leaves the member list, so the mesh never walks a dead part.
void GSMesh::deleteParentRelating(GShape* parent) {
    if (parent == centerPoint) centerPoint = nullptr;
    if (parent == host) host = nullptr;
    eraseFirst(dependents, parent);
}

void GSMesh::writeFile(void* file, int version) {
    GShape::writeFile(file, version);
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
    figstream::writeInt(file, centerPoint ? centerPoint->getId() : 0);
}

void GSMesh::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GShape::loadRelating(file, figures, version);
    // Id 0 stands for no centre. A stored id that leads to a figure of another type gives null
    // through the cast.
    int32_t centre = 0;
    if (figstream::readInt(file, centre) && centre != 0)
        centerPoint = dynamic_cast<GSPoint*>(findShape(centre, figures));
}

GShape* GSMesh::clone() const {
    auto* copy = new GSMesh;
    deepCopy(copy);
    return copy;
}

void GSMesh::deepCopy(GShape* target) const {
    GShape::deepCopy(target);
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
    if (centerPoint) centerPoint->pushMember(out, false);
    for (GShape* member : dependents) member->pushMember(out, false);
}

void GSMesh::setEnableChanged(bool enable) {
    // The flag is set before the guard is asked; the guard limits only the descent into the
    // members.
    enableChanged = enable;
    WalkGuard<kEnableWalk> guard(this);
    if (!guard.entered()) return;
    for (GShape* member : dependents) member->setEnableChanged(enable);
}

// Handles count from 10 over the members with maintype 1 and no getFuZu, in list order. With such
// a point, a grouped one and another such point, the first gets 10 and the last 11. Anything else
// gets 9, the code GSPoint::InPoint returns for a plain hit.
int GSMesh::getChildArea(const GShape* figure) const {
    int handle = 10;
    for (const GShape* member : dependents) {
        if (member->maintype() != 1 || member->getFuZu()) continue;
        if (member == figure) return handle;
        ++handle;
    }
    return 9;
}
