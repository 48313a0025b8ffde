// The prism and pyramid body: its rings, corner handles, records and copies.
#include "figcore/Poles.h"

#include "../RelationWalk.h"
#include "figcore/FigureStream.h"
#include "figcore/Points.h"

using namespace figcore_detail;

namespace {

// The corner at `index` of the ring; null past its end.
GSPoint* cornerAt(const std::vector<GSPoint*>& ring, int index) {
    return index >= 0 && index < int(ring.size()) ? ring[size_t(index)] : nullptr;
}

int indexIn(const std::vector<GSPoint*>& ring, const GShape* figure) {
    for (size_t i = 0; i < ring.size(); ++i)
        if (ring[i] == figure) return int(i);
    return -1;
}

void writeRing(void* file, const std::vector<GSPoint*>& ring) {
    figstream::writeInt(file, int32_t(ring.size()));
    for (GSPoint* point : ring) figstream::writeInt(file, point->getId());
}

// A ring id naming no point, or a point that is not a member of the solid, is left out: only a member
// tells the solid when it goes (deleteParentRelating).
void readRing(void* file, std::list<GShape*>& figures, GSPole& solid, std::vector<GSPoint*>& ring) {
    int32_t count = 0;
    if (!figstream::readCount(file, count, 4)) return;
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        if (!figstream::readInt(file, id)) return;
        auto* point = dynamic_cast<GSPoint*>(GShape::findShape(id, figures));
        // A dropped id closes the gap, so later corners move down one index and change handle: of
        // ids 4, 9, 7 with 9 unknown, 7 becomes corner 1.
        if (point && solid.containShape(point)) ring.push_back(point);
    }
}

void copyRing(const std::vector<GSPoint*>& ring, std::list<GShape*>& clones, std::vector<GSPoint*>& out) {
    out.clear();
    // Copies are looked up by the source's id, so the clones must still carry the ids of their
    // originals. A corner outside the clone list is left out.
    for (const GSPoint* point : ring)
        if (auto* copy = dynamic_cast<GSPoint*>(GShape::findShape(point->getId(), clones))) out.push_back(copy);
}

}  // namespace

GSPole::GSPole() : linNum(0), poleAxis(0.0f, 1.0f, 0.0f) {}
GSPole::~GSPole() = default;

void GSPole::addUpPoint(GSPoint* point) {
    if (point) upPoints.push_back(point);
}

void GSPole::addDownPoint(GSPoint* point) {
    if (point) downPoints.push_back(point);
}

// A corner that goes away leaves its ring too, so no handle reaches it.
void GSPole::deleteParentRelating(GShape* parent) {
    std::erase(upPoints, parent);
    std::erase(downPoints, parent);
    GSMesh::deleteParentRelating(parent);
}

// Up corners answer 10 + index and down corners 50 + index, the numbers ChangeSize takes apart
// again. The two limits have to keep the up range below 50 and the down range below 110. Corners
// past them, like figures in neither ring, answer 9, which ChangeSize ignores.
int GSPole::getChildArea(const GShape* figure) const {
    const int up = indexIn(upPoints, figure);
    if (up >= 0) return up < kMaxUpHandles ? 10 + up : 9;
    const int down = indexIn(downPoints, figure);
    if (down >= 0) return down < kMaxDownHandles ? 50 + down : 9;
    return 9;
}

// The range of the handle picks the action: 10 to 49 and 50 to 109 scale both rings from an up or
// down corner, 110 to 149 and 150 to 209 scale the up or down ring alone, 210 to 249 slide the up
// ring and higher ones the down ring. Handle 52 is down corner 2, handle 111 up corner 1.
void GSPole::ChangeSize(const GVector2& offset, int handle) {
    if (handle < 10) return;
    if (handle < 110) {
        const GSPoint* corner = handle < 50 ? cornerAt(upPoints, handle - 10) : cornerAt(downPoints, handle - 50);
        std::vector<GSPoint*> all = upPoints;
        all.insert(all.end(), downPoints.begin(), downPoints.end());
        return scaleRing(all, corner, offset);
    }
    if (handle < 150) return scaleRing(upPoints, cornerAt(upPoints, handle - 110), offset);
    if (handle < 210) return scaleRing(downPoints, cornerAt(downPoints, handle - 150), offset);
    slideRing(handle < 250 ? upPoints : downPoints, offset);
}

// Counts the part of the drag that runs along the line from the ring's centre to the corner. With
// the corner at (30, 40) from the centre, 50 away, an offset of (6, 8) adds 10 and gives a factor
// of 60 / 50 = 1.2.
void GSPole::scaleRing(const std::vector<GSPoint*>& ring, const GSPoint* corner, const GVector2& offset) {
    if (!corner || ring.empty()) return;
    GVector3 c3(0.0f, 0.0f, 0.0f);
    GVector2 c2(0.0f, 0.0f);
    for (const GSPoint* point : ring) {
        c3 = c3 + point->getCoord3();
        c2 = c2 + point->getCoord2();
    }
    c3 = c3 / float(ring.size());
    c2 = c2 / float(ring.size());
    GVector2 f = corner->getCoord2() - c2;
    // Taken before Normalize makes f a unit vector. A corner lying on the centre gives no
    // direction and would lead to a division by zero.
    const float length = f.Length();
    if (length == 0.0f) return;
    f.Normalize();
    const float factor = (offset.Dot(f) + length) / length;
    // Dragging a corner onto or past the centre would collapse or mirror the ring, so such a move
    // is dropped.
    if (factor <= 0.0f) return;
    for (GSPoint* point : ring) point->scaleAllAxis(factor, c3);
}

// Measures the drag along the turned axis as it appears on the board, then moves the ring along
// the axis in space. If the axis shows as (0, 1), an offset of (3, 4) gives d = 4 and the sideways
// 3 has no effect.
void GSPole::slideRing(const std::vector<GSPoint*>& ring, const GVector2& offset) {
    const GVector3 a3 = rotateMatrix * poleAxis;
    GVector2 a2 = getPersCoord2(a3);
    a2.Normalize();
    const float d = offset.Dot(a2);
    for (GSPoint* point : ring) point->changeXYZ(a3 * d);
}

void GSPole::writeFile(void* file, int version) {
    GSMesh::writeFile(file, version);
    figstream::writeInt(file, linNum);
    figstream::writeVector(file, poleAxis);
}

void GSPole::readFile(void* file, int version) {
    GSMesh::readFile(file, version);
    figstream::readInt(file, linNum);
    figstream::readVector(file, poleAxis);
}

void GSPole::saveRelating(void* file, int version) {
    GSMesh::saveRelating(file, version);
    writeRing(file, upPoints);
    writeRing(file, downPoints);
}

void GSPole::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GSMesh::loadRelating(file, figures, version);
    readRing(file, figures, *this, upPoints);
    readRing(file, figures, *this, downPoints);
}

GShape* GSPole::clone() const {
    auto* copy = new GSPole;
    deepCopy(copy);
    return copy;
}

// The rings stay out: the copies of the corners are found through the clone list, so setRelating
// fills them in.
void GSPole::deepCopy(GShape* target) const {
    GSMesh::deepCopy(target);
    auto* pole = dynamic_cast<GSPole*>(target);
    if (!pole) return;
    pole->linNum = linNum;
    pole->poleAxis = poleAxis;
}

GShape* GSPole::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GSMesh::setRelating(clones);
    auto* pole = dynamic_cast<GSPole*>(copy);
    if (!pole) return copy;
    copyRing(upPoints, clones, pole->upPoints);
    copyRing(downPoints, clones, pole->downPoints);
    return copy;
}

void GSPole::pushMember(std::list<GShape*>& out, bool withHost) {
    GSMesh::pushMember(out, withHost);
}
