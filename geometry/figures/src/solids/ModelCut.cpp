// Cutting a model's triangles by a plane into two model meshes, with an optional cap over each cut.
// Pieces keep the winding of the triangle they come from, caps face out of their half, and every new
// triangle gets its normal.
#include <algorithm>
#include <cmath>

#include "figcore/GS3DMesh.h"
#include "figcore/GSMaterial.h"

namespace {

constexpr float kTouch = 1.1920929e-7f;  // 2^-23: closer counts as on the plane

// Not normalised; its length is twice the triangle's area. For (0,0,0), (1,0,0), (0,1,0) it gives
// (0,0,1), so corners that run counterclockwise face the viewer.
GVector3 rightHandNormal(const GVector3& a, const GVector3& b, const GVector3& c) { return (c - b).Cross(a - b); }

// The vertex on the edge from `from` to `to` where the signed distances cross zero: a ratio of the
// two distances, so an edge nearly in the plane still gives a point between its ends.
sVertexDecl between(const sVertexDecl& from, const sVertexDecl& to, float sFrom, float sTo) {
    // The two distances must have opposite signs, which keeps the divisor from being zero and f
    // between 0 and 1. Distances 1 and -3 give f = 0.25, a quarter of the way along.
    const float f = sFrom / (sFrom - sTo);
    sVertexDecl v;
    v.position = from.position + (to.position - from.position) * f;
    v.extra = GVector4(0, 0, 0, 0);
    // Carries the first texture coordinate set across the cut; if either end has none, the new
    // vertex has none.
    if (!from.texCoords.empty() && !to.texCoords.empty())
        v.texCoords.push_back(from.texCoords[0] * (1 - f) + to.texCoords[0] * f);
    return v;
}

}  // namespace

void GS3DMesh::addInciseTriangle(sVertexChunk& chunk, const sVertexDecl& a, const sVertexDecl& b,
                                 const sVertexDecl& c) {
    // Each triangle gets three vertices of its own, copied from the arguments, so the pieces share
    // nothing with the source mesh. In a chunk that already holds six vertices the new indices are
    // 6, 7 and 8.
    const int32_t first = int32_t(chunk.vertices.size());
    for (const sVertexDecl* v : {&a, &b, &c}) chunk.vertices.push_back(new sVertexDecl(*v));
    sTriangle t{};
    t.index[0] = first, t.index[1] = first + 1, t.index[2] = first + 2;
    t.normal = rightHandNormal(a.position, b.position, c.position);
    t.normal.Normalize();
    chunk.triangles.push_back(t);
    chunk.indexCount += 3;
}

// Sorts one triangle into the halves, a taking the side the normal points to. Positions on the
// plane are collected in cut for the cap. The result is false when the triangle lies clear of the
// plane and true when it touches or crosses it.
bool GS3DMesh::IntersectLinePlane(const sVertexDecl* const c[3], const GVector3& normal, const GVector3& point,
                                  sVertexChunk& a, sVertexChunk& b, std::vector<GVector3>& cut) {
    float s[3];
    int above = 0, below = 0;
    for (int i = 0; i < 3; ++i) {
        s[i] = normal.Dot(c[i]->position - point);
        // Snapping to exact zero lets the cases below compare signs without a tolerance, and keeps
        // a vertex almost on the plane from producing a sliver. The distances are true lengths
        // only for a unit normal.
        if (std::fabs(s[i]) <= kTouch) s[i] = 0;
        above += s[i] > 0, below += s[i] < 0;
    }
    if (above == 3 || below == 3) {
        addInciseTriangle(above == 3 ? a : b, *c[0], *c[1], *c[2]);
        return false;
    }
    const int onPlane = 3 - above - below;
    // A triangle lying in the plane belongs to neither side, so both halves get it.
    if (onPlane == 3) {
        addInciseTriangle(a, *c[0], *c[1], *c[2]);
        addInciseTriangle(b, *c[0], *c[1], *c[2]);
        for (int i = 0; i < 3; ++i) cut.push_back(c[i]->position);
        return true;
    }
    if (above == 0 || below == 0) {  // touching: the plane vertices go to the cut list
        addInciseTriangle(above ? a : b, *c[0], *c[1], *c[2]);
        for (int i = 0; i < 3; ++i)
            if (s[i] == 0) cut.push_back(c[i]->position);
        return true;
    }
    if (onPlane == 1) {  // one vertex on the plane, the other two on opposite sides
        // j1 and j2 follow z in winding order, so the pieces (z, j1, w) and (z, w, j2) both keep
        // the winding. With z = 0 they are (0, 1, w) and (0, w, 2).
        const int z = s[0] == 0 ? 0 : s[1] == 0 ? 1 : 2, j1 = (z + 1) % 3, j2 = (z + 2) % 3;
        const int later = std::max(j1, j2), earlier = std::min(j1, j2);
        const sVertexDecl w = between(*c[later], *c[earlier], s[later], s[earlier]);
        addInciseTriangle(s[j1] > 0 ? a : b, *c[z], *c[j1], w);
        addInciseTriangle(s[j2] > 0 ? a : b, *c[z], w, *c[j2]);
        cut.push_back(c[z]->position);
        cut.push_back(w.position);
        return true;
    }
    // One vertex alone on its side.
    const int k = above == 1 ? (s[0] > 0 ? 0 : s[1] > 0 ? 1 : 2) : (s[0] < 0 ? 0 : s[1] < 0 ? 1 : 2);
    // k is the lone corner. Its tip (k, p1, p2) goes to one half; the remaining four-sided part
    // p1, j1, j2, p2 is split along p1 to j2 into two triangles for the other. Distances 2, -2, -2
    // make k = 0 and put p1 and p2 at the middle of their edges.
    const int j1 = (k + 1) % 3, j2 = (k + 2) % 3;
    const sVertexDecl p1 = between(*c[k], *c[j1], s[k], s[j1]), p2 = between(*c[k], *c[j2], s[k], s[j2]);
    sVertexChunk& lone = s[k] > 0 ? a : b;
    sVertexChunk& rest = s[k] > 0 ? b : a;
    addInciseTriangle(lone, *c[k], p1, p2);
    addInciseTriangle(rest, p1, *c[j1], *c[j2]);
    addInciseTriangle(rest, p1, *c[j2], p2);
    cut.push_back(p1.position);
    cut.push_back(p2.position);
    return true;
}

// Closes the cut as one ring fanned around its centre. The cut positions arrive in no useful
// order, so they are first sorted by angle around that centre. Fewer than two positions make no
// cap.
void GS3DMesh::createInciseTriangle(std::vector<GVector3> cut, const GVector3& normal, sVertexChunk& a,
                                    sVertexChunk& b) {
    if (cut.size() < 2) return;
    GVector3 centre(0, 0, 0);
    for (const GVector3& p : cut) centre = centre + p;
    centre = centre / float(cut.size());
    std::vector<GVector3> points;
    // Neighbouring triangles report the same position more than once; repeats are dropped by exact
    // equality, after the centre has been averaged with them included.
    for (const GVector3& p : cut)
        if (std::find(points.begin(), points.end(), p) == points.end()) points.push_back(p);
    GVector3 d = points[0] - centre;
    d.Normalize();
    // d and w are the two axes in the cutting plane. The dot product with d gives the cosine of a
    // point's angle, and the sign of the one with w tells which half turn it lies in, so no angle
    // has to be computed.
    const GVector3 w = normal.Cross(d);
    std::vector<std::pair<GVector3, float>> first{{points[0], 1.0f}}, second{{points[0], 1.0f}};
    for (size_t i = 1; i < points.size(); ++i) {
        GVector3 c = points[i] - centre;
        c.Normalize();
        const float side = w.Dot(c), key = d.Dot(c);
        if (side >= 0) first.emplace_back(points[i], key);
        if (side <= 0) second.emplace_back(points[i], key);
    }
    // Around the centre (0,0) with the normal along z, the points (1,0), (0,1), (-1,0), (0,-1)
    // make first run (1,0), (0,1), (-1,0) by falling cosine and second run (-1,0), (0,-1), (1,0)
    // by rising cosine. Joined as second then first they go once round in one direction.
    std::stable_sort(first.begin(), first.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
    std::stable_sort(second.begin(), second.end(), [](const auto& x, const auto& y) { return x.second < y.second; });
    std::vector<GVector3> rim;
    for (const auto& e : second) rim.push_back(e.first);
    for (const auto& e : first) rim.push_back(e.first);
    // Repeats the starting point, so that the last fan triangle closes the ring.
    rim.push_back(second.front().first);
    sVertexDecl middle, previous;
    middle.position = centre, middle.texCoords = {GVector2(0, 0)};
    previous.position = rim[0], previous.texCoords = {GVector2(0, 0)};
    const size_t u = rim.size();
    for (size_t l = 1; l < u; ++l) {
        // Spreads the rim's texture coordinates evenly round the unit circle by position in the
        // list, with the centre at (0,0); l = u - 1 comes to a full turn.
        const float angle = 6.283185f * float(l) / float(u - 1);
        sVertexDecl current;
        current.position = rim[l], current.texCoords = {GVector2(std::cos(angle), std::sin(angle))};
        // Half A lies on the normal's side, so its cap faces against the normal; half B's along it.
        const bool along = rightHandNormal(previous.position, current.position, centre).Dot(normal) >= 0;
        addInciseTriangle(a, along ? current : previous, along ? previous : current, middle);
        addInciseTriangle(b, along ? previous : current, along ? current : previous, middle);
        previous = current;
    }
}

// Leaves this mesh unchanged and appends to both halves, one new chunk in each for every source
// chunk. If either half is null nothing happens.
void GS3DMesh::incise(GS3DMesh* halfA, GS3DMesh* halfB, const GVector3& normal, const GVector3& point,
                      bool closeCut) {
    if (!halfA || !halfB) return;
    // Materials must be copied first: the ranges below are pointed at each half's own list by
    // index.
    halfA->copyMaterial(this);
    halfB->copyMaterial(this);
    auto cutChunk = [&](const sVertexChunk& source) {
        std::vector<GVector3> cut;
        auto* a = new sVertexChunk;
        auto* b = new sVertexChunk;
        halfA->chunks.push_back(a);
        halfB->chunks.push_back(b);
        for (const sMaterialRange& range : source.ranges) {
            sMaterialRange ra = range, rb = range;
            // A negative index turns into a huge unsigned number and fails the comparison too. A
            // range that fails gets a null material rather than a pointer into the source.
            const bool indexed = range.material && size_t(range.materialIndex) < halfA->materialList.size();
            ra.material = indexed ? halfA->materialList[size_t(range.materialIndex)] : nullptr;
            rb.material = indexed ? halfB->materialList[size_t(range.materialIndex)] : nullptr;
            a->ranges.push_back(ra);
            b->ranges.push_back(rb);
            if (!range.material) continue;
            for (const sTriangle& t : source.triangles) {
                const sVertexDecl* corners[3] = {source.vertices[size_t(t.index[0])],
                                                 source.vertices[size_t(t.index[1])],
                                                 source.vertices[size_t(t.index[2])]};
                IntersectLinePlane(corners, normal, point, *a, *b, cut);
            }
        }
        // The cut list is local to one chunk, so each chunk is capped by itself.
        if (closeCut) createInciseTriangle(cut, normal, *a, *b);
    };
    // Takes this mesh's chunks and those of its direct children, and puts them all straight into
    // the halves, which get no children here.
    for (const sVertexChunk* chunk : chunks) cutChunk(*chunk);
    for (const GS3DMesh* child : children)
        for (const sVertexChunk* chunk : child->chunks) cutChunk(*chunk);
}
