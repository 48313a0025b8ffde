/*
 * Generates, stores, saves and copies the surface swept by turning a profile about an axis. reLoad
 * first makes a ring of turned points for each profile point, then sweeps arcs and sampled curves
 * through createLinePlane and segments through addSegment. The rings, edges and faces are plain
 * pointers into pooled blocks, so those lists must be emptied whenever the blocks are reused. A
 * surface with mergeCount above 0 is not regenerated; its geometry is written, read and copied
 * instead, with lines and faces naming their points by number.
 */
#include "figcore/Turning.h"

#include <cstdio>
#include <deque>
#include <initializer_list>
#include <numerant/Distance.h>
#include <numerant/Quaternion.h>

#include "figcore/Circles.h"
#include "figcore/FigureStream.h"
#include "figcore/GImageData.h"
#include "figcore/GImageTexture.h"
#include "figcore/GTexture.h"
#include "figcore/Graphs.h"
#include "figcore/Lines.h"
#include "figcore/Points.h"
#include "figcore/Projection.h"

// Blocks of generated geometry: a deque never moves what it holds. A surface regenerates on every drag
// of its profile, so a fresh generation refills the entries (and the faces' and rings' vectors) of the
// one before instead of freeing and allocating some 50,000 blocks again.
template <class T>
struct GTurnPool {
    std::deque<T> items;
    size_t used = 0;
    // The entry handed out may still hold the values of an earlier generation, so the caller has
    // to overwrite it. After 100 entries and a reset of `used`, the next 100 calls allocate no new
    // entries and the 101st appends one.
    T* next() {
        if (used == items.size()) items.emplace_back();
        return &items[used++];
    }
};

struct GTurnStore {
    GTurnPool<GPoint> points;
    GTurnPool<GTurnEdge> lines;
    GTurnPool<GTurnFace> planes;
    GTurnPool<GTurnRing> rings;
    // This resets the counts and frees nothing. Pointers handed out earlier stay valid but will
    // see new contents, which is why clearMery empties the lists first.
    void reuse() { points.used = lines.used = planes.used = rings.used = 0; }
    GPoint* add(GPoint&& v) { return &(*points.next() = v); }
    GTurnEdge* add(GTurnEdge&& v) { return &(*lines.next() = v); }
    GTurnFace* add(GTurnFace&& v) { return &(*planes.next() = std::move(v)); }
    GTurnRing* add(GTurnRing&& v) {
        GTurnRing* ring = rings.next();
        // Assigning into the entry's own vector keeps its capacity. It also clears what an earlier
        // generation left there, since keep is called with an empty ring that is filled
        // afterwards.
        ring->points.assign(v.points.begin(), v.points.end());
        ring->source = v.source;
        ring->onAxis = v.onAxis;
        return ring;
    }
    GTurnFace* add(std::initializer_list<GPoint*> corners, std::initializer_list<GVector2> texCoords) {
        GTurnFace* face = planes.next();
        // Like the rings, the face refills its own vectors. The overload that takes a finished
        // face moves that face's vectors in instead.
        face->corners.assign(corners);
        face->texCoords.assign(texCoords);
        return face;
    }
};

GTurnStore& GSTurningMesh::store() {
    // The first block is made on demand, also after setChildHost has given all blocks away. New
    // geometry goes into the last block.
    if (stores.empty()) stores.push_back(std::make_unique<GTurnStore>());
    return *stores.back();
}

template <class T>
T* GSTurningMesh::keep(T&& value) {
    // The pointer returned belongs to the store and is good until clearMery or the end of the
    // store's owner; callers must not delete it.
    return store().add(std::move(value));
}

GTurnFace* GSTurningMesh::keepFace(std::initializer_list<GPoint*> corners, std::initializer_list<GVector2> texCoords) {
    return store().add(corners, texCoords);
}

namespace {

constexpr float kFullTurn = 6.283185f;

GMatrix3X3 turnAbout(const GVector3& axis, float angle) {
    GMatrix3X3 rotation;
    GQuaternion(axis, angle).ToRotationMatrix(rotation);
    return rotation;
}

const GVector3* samplesOf(const GShape* member, int& count) {
    const auto* curve = dynamic_cast<const GSSampledLine*>(member);
    // A member that is not a sampled curve gives count 0 and null, so callers can test the count
    // alone.
    count = curve ? curve->getPtNum() : 0;
    return curve ? curve->getPts() : nullptr;
}

}  // namespace

// A new surface has 32 slices in a full turn, about 0.196 radians each. profileCount is 0, so
// reLoad generates nothing until it is set.
GSTurningMesh::GSTurningMesh()
    : segmentCount(32),
      profileCount(0),
      rotationAngle(kFullTurn),
      planeShowType(2),
      axisPoint(0, 0, 0),
      axisDirection(0, 1, 0),
      mergeCount(0),
      rowCount(0),
      rowStep(0),
      texture(nullptr),
      imageId(0),
      oldTextureName("0") {}

GSTurningMesh::~GSTurningMesh() {
    clearMery();
}

void GSTurningMesh::setTurningAxis(const GVector3& point, const GVector3& direction) {
    // The axis is stored and nothing more; the surface follows it at the next reLoad.
    axisPoint = point;
    axisDirection = direction;
}

void GSTurningMesh::setIncise(int count) {
    // A count below 1 is ignored and the old one kept, because the turn is divided by this number.
    if (count >= 1) segmentCount = float(count);
}

// Nothing points into the stores any more: the first is refilled from its start, merged-in ones go.
void GSTurningMesh::clearMery() {
    rings.clear();
    faces.clear();
    lines.clear();
    // The first block is kept for the next generation, and the destructor of the vector frees it
    // in the end.
    if (stores.size() > 1) stores.resize(1);
    if (!stores.empty()) stores.front()->reuse();
}

GVector2 GSTurningMesh::calCoord2(const GVector3& p) const {
    switch (getPersType()) {
    case 0: return getTiltedCoord(p);
    case 1: return getJustCoord(p);
    case 2: return getDirectCoord(p);
    case 3: return getLeftTiltedCoord(p);
    default: return GVector2(0, 0);
    }
}

GTurnRing* GSTurningMesh::ringOf(const GShape* source) const {
    for (GTurnRing* ring : rings)
        if (ring->source && ring->source == source) return ring;
    return nullptr;
}

// ---- generation ----

void GSTurningMesh::reLoad() {
    // This test comes before clearMery: a merged surface would otherwise lose geometry that its
    // own profile cannot rebuild.
    if (mergeCount > 0) return;
    clearMery();
    // A degenerate axis has no direction to turn about.
    if (axisDirection.Length() < 1e-6f) return;
    const float n = segmentCount;
    const GMatrix3X3 step = turnAbout(axisDirection, rotationAngle / n);
    const GSegment3 axis(axisPoint, axisPoint + axisDirection);
    const std::list<GShape*> members = dependents;
    std::vector<GShape*> profile;
    for (GShape* member : members) {
        // The first profileCount members form the profile; those after them take no part in the
        // sweep.
        if (int(profile.size()) >= profileCount) break;
        profile.push_back(member);
    }
    // The points come in a pass of their own, because addSegment looks up the rings of its two
    // ends and needs them to exist, wherever the points stand in the list.
    for (GShape* member : profile) {
        auto* point = dynamic_cast<GSPoint*>(member);
        if (member->maintype() != 1 || !point) continue;
        auto* ring = keep(GTurnRing{});
        ring->source = point;
        rings.push_back(ring);
        GVector3 p = point->getCoord3();
        // A point less than 1 away from the axis counts as lying on it. Its ring holds a single
        // point instead of a circle of nearly equal ones, and addSegment makes a fan from it.
        ring->onAxis = DistPoint3Straight3(p, axis) < 1.0f;
        if (ring->onAxis) {
            auto* only = keep(GPoint());
            only->setValue3(p);
            only->setValue2(point->getCoord2());
            ring->points.push_back(only);
            continue;
        }
        // 32 slices need 33 points, from 0 to 32. After a full turn the last one falls on the
        // first, apart from rounding, but stays a separate point so that the last slice needs no
        // wrap-around.
        for (int i = 0; float(i) <= n; ++i) {
            auto* generated = keep(GPoint());
            generated->setValue3(p);
            generated->setValue2(calCoord2(p));
            ring->points.push_back(generated);
            p = step * (p - axisPoint) + axisPoint;
        }
    }
    // These two scale the texture along the profile in createLinePlane. An arc has one row per
    // slice; the curve branch below sets its own values.
    rowCount = int(n);
    rowStep = 1;
    for (GShape* member : profile) {
        const int kind = member->type();
        if (kind == 19) {
            auto* circle = dynamic_cast<GSCircle*>(member);
            if (!circle) continue;
            const GVector3 c = circle->getCircleCenter();
            const GVector3 m = circle->getCircleNormal();
            const float phi = circle->getArcAngle();
            const GVector3 start = circle->getRightDirect() * circle->getCircleRadius();
            const float delta = phi / n;
            const GMatrix3X3 arcStep = turnAbout(m, delta);
            GVector3 b = c + start;
            createLinePlane(b, 0);
            int k = 0;
            float a = 0.0f;
            for (int i = 1; float(i) <= n; ++i) {
                a += delta;
                // The summed angle can pass phi by rounding. The loop then stops early, and the
                // ring added after it closes the arc at exactly phi.
                if (a > phi) break;
                ++k;
                b = arcStep * (b - c) + c;
                createLinePlane(b, i);
            }
            createLinePlane(c + turnAbout(m, phi) * start, k);
        } else if (kind == 62 || kind == 79) {
            int count = 0;
            const GVector3* samples = samplesOf(member, count);
            // A curve without samples sweeps nothing.
            if (count <= 0) continue;
            rowCount = count;
            rowStep = 3;
            // Every third sample makes a row, and the last one is added separately so that the end
            // of the curve is not cut off. With 101 samples the rows are 0, 3, up to 99, and then
            // 100.
            for (int j = 0; j < count; j += 3) createLinePlane(samples[j], j);
            createLinePlane(samples[count - 1], count - 1);
        } else if (kind == 17) {
            // A member that fails the cast arrives as null, and addSegment returns on it.
            addSegment(dynamic_cast<GSLine*>(member));
        }
    }
}

void GSTurningMesh::createLinePlane(GVector3 x, int row) {
    const int n = int(segmentCount);
    const GMatrix3X3 step = turnAbout(axisDirection, rotationAngle / float(n));
    // Row 0 starts a new sweep, so it is not joined to the last ring, which belongs to another
    // member or to a profile point.
    const GTurnRing* previous = row > 0 && !rings.empty() ? rings.back() : nullptr;
    // A ring with fewer than n + 1 points, such as the single point of one on the axis, cannot be
    // joined slice by slice.
    if (previous && int(previous->points.size()) < n + 1) previous = nullptr;
    auto* ring = keep(GTurnRing{});
    rings.push_back(ring);
    // The ring gets n + 2 points, 34 for 32 slices, but the edges and faces below use indices 0 to
    // n.
    for (int k = 0; k <= n + 1; ++k) {
        auto* point = keep(GPoint());
        point->setValue3(x);
        point->setValue2(getPersCoord2(x));
        ring->points.push_back(point);
        if (k <= n) x = step * (x - axisPoint) + axisPoint;
    }
    if (previous)
        for (int i = 0; i <= n; ++i) lines.push_back(keep(GTurnEdge{previous->points[i], ring->points[i]}));
    const float r = float(rowCount);
    const float s = float(rowStep);
    for (int h = 1; h <= n; ++h) {
        lines.push_back(keep(GTurnEdge{ring->points[h - 1], ring->points[h]}));
        if (!previous) continue;
        // The texture runs from 1 down to 0 around the turn and also falls along the profile. With
        // 32 slices, 32 rows and a step of 1, the first face of row 1 spans 1 to 0.96875 in both
        // directions.
        const float u0 = 1 - float(h - 1) / float(n), u1 = 1 - float(h) / float(n);
        const float v0 = 1 - (float(row) - s) / r, v1 = 1 - float(row) / r;
        faces.push_back(keepFace({previous->points[h - 1], previous->points[h], ring->points[h], ring->points[h - 1]},
                                 {GVector2(u0, v0), GVector2(u1, v0), GVector2(u1, v1), GVector2(u0, v1)}));
    }
}

// A fan about the axis point when one end lies on the axis, a band when neither does.
void GSTurningMesh::addSegment(const GSLine* segment) {
    const auto* seg = dynamic_cast<const GSSegLine*>(segment);
    if (!seg) return;
    const GTurnRing* s = ringOf(seg->getPoint1());
    const GTurnRing* t = ringOf(seg->getPoint2());
    // An end outside the profile has no ring, and a segment with both ends on the axis sweeps no
    // surface.
    if (!s || !t || (s->onAxis && t->onAxis)) return;
    const float n = segmentCount;
    // The size comes from a ring off the axis, as a ring on the axis has one point. When both are
    // off the axis, the next line makes sure that t is at least as long as s, so the loop can
    // index both.
    const size_t size = (s->onAxis ? t : s)->points.size();
    if (!s->onAxis && !t->onAxis && t->points.size() < size) return;
    for (int j = 1; float(j) <= n && size_t(j) < size; ++j) {
        const float a = float(j - 1) / n, b = float(j) / n;
        if (s->onAxis) {
            lines.push_back(keep(GTurnEdge{s->points[0], t->points[j - 1]}));
            // The tip takes the middle of the picture's edge, (0.5, 0), and the rim runs along v =
            // 1. For 32 slices the first face covers 0 to 0.03125 of the width.
            faces.push_back(keepFace({s->points[0], t->points[j - 1], t->points[j]},
                                     {GVector2(0.5f, 0), GVector2(a, 1), GVector2(b, 1)}));
        } else if (t->onAxis) {
            lines.push_back(keep(GTurnEdge{t->points[0], s->points[j - 1]}));
            faces.push_back(keepFace({t->points[0], s->points[j], s->points[j - 1]},
                                     {GVector2(0.5f, 0), GVector2(b, 1), GVector2(a, 1)}));
        } else {
            lines.push_back(keep(GTurnEdge{s->points[j - 1], t->points[j - 1]}));
            lines.push_back(keep(GTurnEdge{s->points[j], t->points[j]}));
            faces.push_back(keepFace({s->points[j - 1], s->points[j], t->points[j], t->points[j - 1]},
                                     {GVector2(a, 1), GVector2(b, 1), GVector2(b, 0), GVector2(a, 0)}));
        }
    }
}

void GSTurningMesh::setChildHost(GSTurningMesh* target) {
    // Merging into itself would hand everything over and back: nothing changes.
    if (!target || target == this) return;
    // Each member gets the new host before it is added to the target's list, so the profile now
    // belongs to the target.
    for (GShape* member : takeDependents()) {
        member->setHost(target);
        target->addRelatingShape(member);
    }
    target->faces.insert(target->faces.end(), faces.begin(), faces.end());
    target->lines.insert(target->lines.end(), lines.begin(), lines.end());
    target->rings.insert(target->rings.end(), rings.begin(), rings.end());
    faces.clear();
    lines.clear();
    rings.clear();
    // The blocks have to go along with the lists, which point into them. Moving a unique_ptr
    // leaves its block at the same address, so the pointers stay valid. The target's mergeCount is
    // not changed here, and while it is 0 a reLoad of the target clears everything handed over.
    for (std::unique_ptr<GTurnStore>& store : stores) target->stores.push_back(std::move(store));
    stores.clear();
}

// ---- record and copies ----

void GSTurningMesh::writeFile(void* file, int version) {
    GSMesh::writeFile(file, version);
    figstream::writeVector(file, axisPoint);
    figstream::writeVector(file, axisDirection);
    figstream::writeInt(file, profileCount);
    figstream::writeInt(file, planeShowType);
    // The version tests must match those in readFile field by field. A version 30 record, for
    // example, has no angle but does have the picture id and mergeCount.
    if (version >= 50) figstream::writeFloat(file, rotationAngle);
    if (version < 25) {
        figstream::writeInt(file, 0);  // no texture record: the picture goes by id from version 25
    } else {
        const GImageData* data = texture ? texture->getImageData() : nullptr;
        // The picture is stored by id, with 0 for none. readFile puts the id into imageId and does
        // not set the texture itself.
        figstream::writeInt(file, data ? data->getId() : 0);
    }
    if (version < 15) return;
    figstream::writeInt(file, mergeCount);
    if (mergeCount > 0) writeGeometry(file);
}

void GSTurningMesh::readFile(void* file, int version) {
    GSMesh::readFile(file, version);
    figstream::readVector(file, axisPoint);
    figstream::readVector(file, axisDirection);
    figstream::readInt(file, profileCount);
    figstream::readInt(file, planeShowType);
    // For records before version 50 the angle keeps the value it had, a full turn on a new
    // surface.
    if (version >= 50) figstream::readFloat(file, rotationAngle);
    if (version < 25) {
        int32_t hasTexture = 0;
        // The old record follows just when the number is 1. It has to be read in full, even though
        // the file name alone is kept, so that the next field starts at the right place.
        if (figstream::readInt(file, hasTexture) && hasTexture == 1) {
            GTexture old;
            old.readFile(file, version);
            oldTextureName = old.getFileName();
        }
    } else {
        figstream::readInt(file, imageId);
    }
    if (version < 15) return;
    if (figstream::readInt(file, mergeCount) && mergeCount > 0) {
        // The lists are emptied first, so the geometry read replaces what was there instead of
        // adding to it.
        clearMery();
        readGeometry(file);
    }
}

void GSTurningMesh::writeGeometry(void* file) const {
    int number = 0;
    figstream::writeInt(file, int32_t(rings.size()));
    for (const GTurnRing* ring : rings) {
        figstream::writeInt(file, int32_t(ring->points.size()));
        for (GPoint* point : ring->points) {
            // Points are numbered through all rings in order: rings of 3 and 2 points get 0 to 2
            // and 3 to 4. Lines and faces are written as these numbers, so the rings must come
            // first and each point a line or face uses must lie in one of them.
            point->setId(number++);
            point->writeFile(file, 0);
        }
    }
    figstream::writeInt(file, int32_t(lines.size()));
    for (const GTurnEdge* line : lines) {
        figstream::writeInt(file, line->p0->getId());
        figstream::writeInt(file, line->p1->getId());
    }
    figstream::writeInt(file, int32_t(faces.size()));
    for (const GTurnFace* face : faces) {
        figstream::writeInt(file, int32_t(face->corners.size()));
        for (size_t i = 0; i < face->corners.size(); ++i) {
            figstream::writeInt(file, face->corners[i]->getId());
            // A corner without a texture coordinate is written as (0, 0), so each corner takes the
            // same space: one number and two floats.
            const GVector2 uv = i < face->texCoords.size() ? face->texCoords[i] : GVector2(0, 0);
            figstream::writeFloat(file, uv.x);
            figstream::writeFloat(file, uv.y);
        }
    }
}

// Counts are checked against the bytes left; a line or face naming a point that was not read is dropped.
bool GSTurningMesh::readGeometry(void* file) {
    std::vector<GPoint*> numbered;
    int32_t ringCount = 0;
    // The last argument is the least size of one item in bytes: 4 for a ring or face, which starts
    // with its count, 8 for a line with two numbers, 12 for a corner. When false is returned,
    // whatever was read up to then stays in the lists.
    if (!figstream::readCount(file, ringCount, 4)) return false;
    for (int32_t r = 0; r < ringCount; ++r) {
        int32_t count = 0;
        if (!figstream::readCount(file, count, 20)) return false;
        auto* ring = keep(GTurnRing{});
        rings.push_back(ring);
        for (int32_t i = 0; i < count; ++i) {
            auto* point = keep(GPoint());
            point->readFile(file, 0);
            // The number is set from the place in `numbered`, after the point has been read,
            // because lines and faces refer to that place.
            point->setId(int(numbered.size()));
            ring->points.push_back(point);
            numbered.push_back(point);
        }
    }
    const auto pointAt = [&](int32_t number) -> GPoint* {
        return number >= 0 && size_t(number) < numbered.size() ? numbered[size_t(number)] : nullptr;
    };
    int32_t lineCount = 0;
    if (!figstream::readCount(file, lineCount, 8)) return false;
    for (int32_t i = 0; i < lineCount; ++i) {
        int32_t a = -1, b = -1;
        if (!figstream::readInt(file, a) || !figstream::readInt(file, b)) return false;
        if (pointAt(a) && pointAt(b))
            lines.push_back(keep(GTurnEdge{pointAt(a), pointAt(b)}));
        else
            std::fprintf(stderr, "figcore: a surface line names point %d or %d, not read: dropped\n", a, b);
    }
    int32_t faceCount = 0;
    if (!figstream::readCount(file, faceCount, 4)) return false;
    for (int32_t i = 0; i < faceCount; ++i) {
        int32_t cornerCount = 0;
        if (!figstream::readCount(file, cornerCount, 12)) return false;
        GTurnFace face;
        bool whole = true;
        for (int32_t k = 0; k < cornerCount; ++k) {
            int32_t number = -1;
            GVector2 uv(0, 0);
            if (!figstream::readInt(file, number) || !figstream::readFloat(file, uv.x) ||
                !figstream::readFloat(file, uv.y))
                return false;
            // The remaining corners are read even after a bad one, so that the next face starts at
            // the right place in the file. Null corners can get into this local face, but such a
            // face is not kept.
            whole = whole && pointAt(number);
            face.corners.push_back(pointAt(number));
            face.texCoords.push_back(uv);
        }
        if (whole) {
            faces.push_back(keep(std::move(face)));
            continue;
        }
        std::fprintf(stderr, "figcore: a surface face names a point not read: dropped\n");
    }
    return true;
}

GShape* GSTurningMesh::clone() const {
    auto* copy = new GSTurningMesh;
    deepCopy(copy);
    return copy;
}

void GSTurningMesh::deepCopy(GShape* target) const {
    GSMesh::deepCopy(target);
    auto* surface = dynamic_cast<GSTurningMesh*>(target);
    if (!surface) return;
    surface->planeShowType = planeShowType;
    surface->profileCount = profileCount;
    surface->axisPoint = axisPoint;
    surface->axisDirection = axisDirection;
    surface->mergeCount = mergeCount;
    // The picture is shared with the copy, not duplicated.
    surface->texture = texture;
    surface->rotationAngle = rotationAngle;
    // An ordinary copy has no geometry until its own reLoad; a merged one cannot regenerate it and
    // gets it here. Copying onto itself is left out because copyGeometry clears the target first.
    if (mergeCount > 0 && surface != this) copyGeometry(surface);
}

void GSTurningMesh::copyGeometry(GSTurningMesh* target) const {
    target->clearMery();
    std::vector<GPoint*> copies;
    for (const GTurnRing* ring : rings) {
        auto* copy = target->keep(GTurnRing{});
        target->rings.push_back(copy);
        for (GPoint* point : ring->points) {
            // The number given to the original is the index of its copy, so lines and faces can be
            // carried over without a search. If the first ring has 33 points, the second starts at
            // 33.
            point->setId(int(copies.size()));
            auto* p = target->keep(GPoint());
            point->deepCopy(p);
            // The copy is given the same number explicitly, whatever deepCopy does with ids.
            p->setId(point->getId());
            copy->points.push_back(p);
            copies.push_back(p);
        }
    }
    // Indexing by id holds because the loop above has just numbered the points of all rings; a
    // line or face must not use a point outside them.
    for (const GTurnEdge* line : lines)
        target->lines.push_back(target->keep(GTurnEdge{copies[size_t(line->p0->getId())], copies[size_t(line->p1->getId())]}));
    for (const GTurnFace* face : faces) {
        GTurnFace copy;
        // The corners point to the copies in the target's own store, so the two surfaces share no
        // points and can be moved or cleared separately.
        for (GPoint* corner : face->corners) copy.corners.push_back(copies[size_t(corner->getId())]);
        copy.texCoords = face->texCoords;
        target->faces.push_back(target->keep(std::move(copy)));
    }
}
