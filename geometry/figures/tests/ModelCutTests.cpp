// Cutting model triangles by a plane: each case of a triangle against the plane, and a closed cube cut
// with caps whose halves keep their volumes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "figcore/GS3DMesh.h"
#include "figcore/GSMaterial.h"

namespace {

sVertexDecl vertex(GVector3 p, GVector2 uv = GVector2(0, 0)) {
    // The position is set and exactly one texture coordinate pair is stored, so tests can read
    // `texCoords[0]`; the other fields stay as the declaration leaves them.
    sVertexDecl v;
    v.position = p;
    v.texCoords = {uv};
    return v;
}

// Cross product of two edges, left unnormalised: its direction follows the winding and its length
// is twice the area, so a collapsed triangle gives about zero.
GVector3 faceNormal(const sVertexChunk& c, const sTriangle& t) {
    const GVector3 a = c.vertices[size_t(t.index[0])]->position, b = c.vertices[size_t(t.index[1])]->position,
                   d = c.vertices[size_t(t.index[2])]->position;
    return (b - a).Cross(d - a);
}

// Twice the area of the chunk's triangles along `n` (their winding's side).
float windingArea(const sVertexChunk& c, const GVector3& n) {
    // The dot product is signed, so a piece wound the wrong way lowers the sum instead of adding
    // to it.
    float sum = 0;
    for (const sTriangle& t : c.triangles) sum += faceNormal(c, t).Dot(n);
    return sum;
}

// `piecesA` counts triangles on the side the plane's normal points to, `piecesB` those on the
// other; `crosses` is the expected return value, true even when the triangle only touches the
// plane.
struct TriangleCase {
    const char* what;
    GVector3 p[3];
    int piecesA, piecesB;
    size_t cutPoints;
    bool crosses;
};

}  // namespace

TEST(ModelCut, EachTriangleCase) {
    const GVector3 n(0, 0, 1), o(0, 0, 0);
    // The plane is z = 0, so a corner's z is its signed distance. 1e-7 counts as on the plane and
    // gives one cut point; 3e-7 is already off it, so the last case splits like an ordinary
    // crossing.
    const TriangleCase cases[] = {
        {"above", {{0, 0, 1}, {1, 0, 1}, {0, 1, 2}}, 1, 0, 0, false},
        {"below", {{0, 0, -1}, {1, 0, -1}, {0, 1, -2}}, 0, 1, 0, false},
        {"in the plane", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 1, 1, 3, true},
        {"one above, two below", {{0, 0, 1}, {1, 0, -1}, {0, 1, -1}}, 1, 2, 2, true},
        {"two above, one below", {{0, 0, 1}, {1, 0, 1}, {0, 1, -1}}, 2, 1, 2, true},
        {"touching within 1.2e-7", {{0, 0, 1e-7f}, {1, 0, 1}, {0, 1, 1}}, 1, 0, 1, true},
        {"an edge in the plane", {{0, 0, 0}, {1, 0, 0}, {0, 1, -1}}, 0, 1, 2, true},
        {"a vertex on the plane, the others apart", {{0, 0, 0}, {1, 0, 1}, {1, 1, -1}}, 1, 1, 2, true},
        {"an edge nearly in the plane", {{0, 0, 3e-7f}, {10, 0, -3e-7f}, {0, 1, -1}}, 1, 2, 2, true},
    };
    for (const TriangleCase& c : cases) {
        SCOPED_TRACE(c.what);
        sVertexDecl v[3] = {vertex(c.p[0], {0, 0}), vertex(c.p[1], {1, 0}), vertex(c.p[2], {0, 1})};
        const sVertexDecl* corners[3] = {&v[0], &v[1], &v[2]};
        // Fresh for each case, because the counts below are totals of what a single call adds.
        sVertexChunk a, b;
        std::vector<GVector3> cut;
        EXPECT_EQ(GS3DMesh::IntersectLinePlane(corners, n, o, a, b, cut), c.crosses);
        EXPECT_EQ(a.triangles.size(), size_t(c.piecesA));
        EXPECT_EQ(b.triangles.size(), size_t(c.piecesB));
        EXPECT_EQ(cut.size(), c.cutPoints);
        const GVector3 original = (c.p[1] - c.p[0]).Cross(c.p[2] - c.p[0]);
        for (const sVertexChunk* half : {&a, &b}) {
            for (const sTriangle& t : half->triangles) {
                // Zero is allowed because a sliver's area may vanish; only a negative value means
                // reversed winding.
                EXPECT_GE(faceNormal(*half, t).Dot(original), 0) << "a piece keeps its triangle's winding";
                // A piece with area needs a unit normal, a collapsed one a zero normal. The sliver
                // in the last case has a cross product of about 2e-6, well over 1e-9, so it still
                // needs length 1.
                EXPECT_NEAR(t.normal.Length(), faceNormal(*half, t).Length() > 1e-9f ? 1 : 0, 1e-5f);
            }
            for (const sVertexDecl* p : half->vertices) {
                EXPECT_TRUE(std::isfinite(p->position.x) && std::isfinite(p->position.y)) << "no unset cut vertex";
                // The factor flips z for `b`, so one comparison serves both halves, with the
                // plane's tolerance as slack.
                EXPECT_GE(p->position.z * (half == &a ? 1 : -1), -1.2e-7f) << "on its half's side";
            }
        }
        // The triangle lying in the plane is left out: both halves receive it whole, so the sum
        // would be double.
        if (c.cutPoints && !(c.piecesA && c.piecesB && c.cutPoints == 3)) {
            const float area = windingArea(a, original) + windingArea(b, original);
            // Coplanar pieces have normals that add up to `original`, so their dot products with
            // it add up to its squared length. For one above, two below, `original` is (2, 2, 1):
            // 2.25 from `a` and 6.75 from `b` make 9.
            EXPECT_NEAR(area, original.Dot(original), 1e-4f * original.Dot(original)) << "the pieces cover it";
        }
    }
}

TEST(ModelCut, NewVerticesInterpolateTheirTextureCoordinates) {
    // Both crossing edges run from z = 1 to z = -1, so each is cut at its midpoint and position
    // and texture coordinates must both be halved.
    sVertexDecl v[3] = {vertex({0, 0, 1}, {0, 0}), vertex({1, 0, -1}, {1, 0}), vertex({0, 1, -1}, {0, 1})};
    const sVertexDecl* corners[3] = {&v[0], &v[1], &v[2]};
    sVertexChunk a, b;
    std::vector<GVector3> cut;
    GS3DMesh::IntersectLinePlane(corners, GVector3(0, 0, 1), GVector3(0, 0, 0), a, b, cut);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0], GVector3(0.5f, 0, 0));
    EXPECT_EQ(cut[1], GVector3(0, 0.5f, 0));
    ASSERT_EQ(a.vertices.size(), 3u);
    // The corner above the plane comes first in `a`, then the cut points in the order of `cut`.
    EXPECT_EQ(a.vertices[1]->texCoords[0], GVector2(0.5f, 0));
    EXPECT_EQ(a.vertices[2]->texCoords[0], GVector2(0, 0.5f));
    EXPECT_EQ(a.indexCount, 3);
    // Below the plane a quadrilateral remains, stored as two triangles, hence six indices.
    EXPECT_EQ(b.indexCount, 6);
}

namespace {

// The unit cube as one child of a model: 12 triangles facing out, one material range.
std::unique_ptr<GS3DMesh> unitCube() {
    auto model = std::make_unique<GS3DMesh>();
    auto* material = new GSMaterial;
    model->getMaterialList().push_back(material);
    auto* child = new GS3DMesh;
    model->addChild(child);
    auto* chunk = new sVertexChunk;
    for (int i = 0; i < 8; ++i) {
        // The bits of `i` are the coordinates: bit 0 is x, bit 1 y, bit 2 z, so corner 5 is (1, 0,
        // 1). The quads below rely on this numbering.
        auto* v = new sVertexDecl(vertex(GVector3(float(i & 1), float(i >> 1 & 1), float(i >> 2 & 1))));
        chunk->vertices.push_back(v);
    }
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads) {
        // Each quad is split along its `q[0]`–`q[2]` diagonal. Normals stay zero, so the unit
        // normals expected after a cut cannot come from the fixture.
        chunk->triangles.push_back(sTriangle{{q[0], q[1], q[2]}, GVector3(0, 0, 0)});
        chunk->triangles.push_back(sTriangle{{q[0], q[2], q[3]}, GVector3(0, 0, 0)});
    }
    chunk->indexCount = 36;
    chunk->ranges.push_back(sMaterialRange{material, 0, 0, 0});
    child->getChunks().push_back(chunk);
    return model;
}

// Sums the signed tetrahedra from the origin to each triangle, which gives the volume only for a
// closed surface facing out. It reads the mesh's own chunks and not its children, so the cube is
// measured through its child and the halves directly.
float signedVolume(const GS3DMesh& half) {
    double sum = 0;
    for (const sVertexChunk* c : half.getChunks())
        for (const sTriangle& t : c->triangles) {
            const GVector3 a = c->vertices[size_t(t.index[0])]->position, b = c->vertices[size_t(t.index[1])]->position,
                           d = c->vertices[size_t(t.index[2])]->position;
            sum += a.Dot(b.Cross(d));
        }
    return float(sum / 6);
}

}  // namespace

TEST(ModelCut, CappedCubeHalvesKeepTheirVolumes) {
    std::unique_ptr<GS3DMesh> cube = unitCube();
    EXPECT_NEAR(signedVolume(*cube->getChildren().front()), 1, 1e-6f) << "the fixture faces out";
    GS3DMesh a, b;
    // The normal is +x through x = 0.3, so `a` takes the 0.7 beyond the plane and `b` the 0.3
    // before it; the last argument asks for caps.
    cube->incise(&a, &b, GVector3(1, 0, 0), GVector3(0.3f, 0, 0), true);
    EXPECT_NEAR(signedVolume(a), 0.7f, 1e-5f);
    EXPECT_NEAR(signedVolume(b), 0.3f, 1e-5f);
    ASSERT_EQ(a.getMaterialList().size(), 1u);
    EXPECT_NE(a.getMaterialList()[0], cube->getMaterialList()[0]) << "each half has clones of the materials";
    ASSERT_EQ(a.getChunks().size(), 1u);
    // The range must point at the half's own clone, not at the cube's material.
    EXPECT_EQ(a.getChunks()[0]->ranges[0].material, a.getMaterialList()[0]);
    for (const GS3DMesh* half : {&a, &b})
        for (const sVertexChunk* c : half->getChunks())
            for (const sTriangle& t : c->triangles)
                if (faceNormal(*c, t).Length() > 1e-6f) {
                    EXPECT_NEAR(t.normal.Length(), 1, 1e-5f) << "every piece has its normal";
                }
    // Without caps the halves are open: their volumes no longer close up to the cube's.
    GS3DMesh openA, openB;
    // Cuts the same cube again, which relies on the first cut having left it unchanged.
    cube->incise(&openA, &openB, GVector3(1, 0, 0), GVector3(0.3f, 0, 0), false);
    EXPECT_LT(openA.getChunks()[0]->triangles.size(), a.getChunks()[0]->triangles.size());
    // The missing cap at x = 0.3 would have contributed -0.3 / 3 = -0.1, so the open half sums to
    // about 0.8. A plane through the origin would show no difference.
    EXPECT_GT(std::fabs(signedVolume(openA) - 0.7f), 1e-3f);
}

TEST(ModelCut, RangesWithoutMaterialCutNothing) {
    std::unique_ptr<GS3DMesh> cube = unitCube();
    sVertexChunk* chunk = cube->getChildren().front()->getChunks()[0];
    // Only the range loses its material; the model's list keeps it. This is the cube's single
    // range, so no triangle is left to cut, yet both chunk and range must still appear in the
    // half.
    chunk->ranges[0].material = nullptr;
    GS3DMesh a, b;
    cube->incise(&a, &b, GVector3(1, 0, 0), GVector3(0.3f, 0, 0), true);
    ASSERT_EQ(a.getChunks().size(), 1u);
    EXPECT_TRUE(a.getChunks()[0]->triangles.empty());
    EXPECT_EQ(a.getChunks()[0]->ranges.size(), 1u);
    EXPECT_EQ(a.getChunks()[0]->ranges[0].material, nullptr);
}
