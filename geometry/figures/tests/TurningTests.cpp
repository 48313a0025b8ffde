// Surfaces of revolution: rings, fans, bands and sweeps from the profile, the record with and without
// fixed geometry, merging, copies, the edits that move the generated points, and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <oscore/FileHandle.h>

#include "Constructed.h"
#include "FigureBytes.h"
#include "GlFeedback.h"
#include "GlWindow.h"
#include "JpegFiles.h"
#include "StreamBytes.h"
#include "figcore/FigureStream.h"
#include "figcore/Graphs.h"
#include "figcore/Loci.h"
#include "figcore/Turning.h"
#include <numerant/Quaternion.h>

namespace fs = std::filesystem;
using figtest::Bytes;

namespace {

// A curve with the samples given, as a graph that has been sampled.
struct Samples : GSFuncLine {
    // Puts the samples straight into `pts`, so a test decides exactly which rows the surface has
    // to sweep, down to one sample or none.
    explicit Samples(std::vector<GVector3> samples) { pts = std::move(samples); }
};

// A surface on a page about the y axis through the origin, its profile the members given.
struct Lathe {
    figtest::Page page;
    // Created on the heap because the constructor hands the pointer to the page. It is listed
    // there beside the points and segments that form its profile.
    GSTurningMesh* surface = new GSTurningMesh;

    Lathe() {
        surface->setPersType(2);
        surface->setTurningAxis(GVector3(0, 0, 0), GVector3(0, 1, 0));
        page.add(surface);
    }
    // Links both ways, surface to member and member to host, then builds at once. The axis, angle
    // and step count used are those set before this call, so a test that wants others sets them
    // first or calls reLoad() again. Calling it with points ahead of segments is only a habit: in
    // `Merged` a segment precedes its end point `b` and still gets its 32 faces.
    void profile(std::initializer_list<GShape*> members) {
        for (GShape* member : members) {
            surface->addRelatingShape(member);
            member->setHost(surface);
        }
        // The count limits how many listed members take part in generation, and a new surface
        // starts with none. It therefore has to be set after the members are added and before
        // reLoad().
        surface->setObjNum(int(surface->getRelatingList().size()));
        surface->reLoad();
    }
    // Indexes without a bounds check, so callers compare the size of the face list first.
    size_t corners(size_t face) const { return surface->getPlaneList()[face]->corners.size(); }
};

// Compares by distance, strictly below `eps`. The default of 0.001 absorbs the rounding that
// sines, cosines and square roots leave in float coordinates.
bool near(const GVector3& a, const GVector3& b, float eps = 1e-3f) {
    return (a - b).Length() < eps;
}

// Compares rings, lines and faces by exact value, with no tolerance, since both sides are expected
// to come from the same arithmetic or from copied bytes. Each size is asserted before the elements
// are indexed. A failed ASSERT leaves only this helper, so the calling test runs on after it.
void expectSameGeometry(const GSTurningMesh& a, const GSTurningMesh& b) {
    ASSERT_EQ(a.getRings().size(), b.getRings().size());
    for (size_t r = 0; r < a.getRings().size(); ++r) {
        ASSERT_EQ(a.getRings()[r]->points.size(), b.getRings()[r]->points.size());
        for (size_t i = 0; i < a.getRings()[r]->points.size(); ++i) {
            EXPECT_EQ(a.getRings()[r]->points[i]->getValue3(), b.getRings()[r]->points[i]->getValue3());
            EXPECT_EQ(a.getRings()[r]->points[i]->getValue2(), b.getRings()[r]->points[i]->getValue2());
            // Equal values must sit in separate objects. A copy that shared its points with the
            // source would pass the two checks above, yet move whenever the source is edited.
            EXPECT_NE(a.getRings()[r]->points[i], b.getRings()[r]->points[i]);
        }
    }
    ASSERT_EQ(a.getLineList().size(), b.getLineList().size());
    for (size_t i = 0; i < a.getLineList().size(); ++i) {
        // Lines are compared through the positions of their ends, because the end pointers belong
        // to different surfaces and can't be equal.
        EXPECT_EQ(a.getLineList()[i]->p0->getValue3(), b.getLineList()[i]->p0->getValue3());
        EXPECT_EQ(a.getLineList()[i]->p1->getValue3(), b.getLineList()[i]->p1->getValue3());
    }
    ASSERT_EQ(a.getPlaneList().size(), b.getPlaneList().size());
    for (size_t i = 0; i < a.getPlaneList().size(); ++i) {
        const GTurnFace& fa = *a.getPlaneList()[i];
        const GTurnFace& fb = *b.getPlaneList()[i];
        ASSERT_EQ(fa.corners.size(), fb.corners.size());
        for (size_t k = 0; k < fa.corners.size(); ++k) EXPECT_EQ(fa.corners[k]->getValue3(), fb.corners[k]->getValue3());
        EXPECT_EQ(fa.texCoords, fb.texCoords);
    }
}

// ---- generation ----

TEST(TurningGeneration, PointRingsByDistanceFromTheAxis) {
    // `x` is the distance from the axis. At exactly 1 the point still gets a full ring, at 0.999
    // it collapses to a single point. 33 is the 32 steps of a new surface plus the closing point,
    // which is stored again instead of reusing the first.
    struct Case {
        float x;
        size_t points;
    } cases[] = {{5, 33}, {1, 33}, {0.999f, 1}, {0, 1}};
    for (const Case& c : cases) {
        Lathe lathe;
        GSPoint* p = lathe.page.point(c.x, 2, 0);
        lathe.profile({p});
        ASSERT_EQ(lathe.surface->getRings().size(), 1u) << c.x;
        const GTurnRing& ring = *lathe.surface->getRings()[0];
        EXPECT_EQ(ring.points.size(), c.points) << c.x;
        // The ring keeps a pointer to the profile figure it came from, here the page's own point
        // and not a copy.
        EXPECT_EQ(ring.source, p);
        EXPECT_EQ(ring.onAxis, c.points == 1) << c.x;
        EXPECT_EQ(ring.points[0]->getValue3(), GVector3(c.x, 2, 0));
        // Stays at 32 even where the ring holds one point, so the row count can't be used as the
        // ring's size.
        EXPECT_EQ(lathe.surface->getRowCount(), 32);
    }
}

// A surface regenerated (its blocks refilled) holds what one generated once at the last count holds,
// and nothing of the generations before, whether they were finer or coarser.
TEST(TurningGeneration, RegeneratingMatchesAFreshSurface) {
    // The last number of each run is the one compared. {64, 8} shrinks, {8, 64, 16} grows and then
    // shrinks, and {32, 32} repeats a count without change.
    const std::vector<int> runs[] = {{8}, {64, 8}, {8, 64, 16}, {32, 32}};
    // Brings the kinds of geometry together in one profile: rings off the axis, a single point on
    // it, a band, a fan and a swept curve. The curve's five samples are swept at rows 0, 3 and 4,
    // which gives two more bands.
    const auto build = [](Lathe& lathe) {
        GSPoint* a = lathe.page.point(4, 0, 0);
        GSPoint* b = lathe.page.point(3, 5, 1);
        GSPoint* tip = lathe.page.point(0, 7, 0);
        auto* curve = new Samples({{2, -1, 0}, {2.5f, -2, 0}, {3, -3, 0.5f}, {2, -4, 0}, {1, -5, 0}});
        lathe.page.add(curve);
        lathe.profile({a, b, tip, lathe.page.segment(a, b), lathe.page.segment(b, tip), curve});
    };
    for (const std::vector<int>& counts : runs) {
        Lathe again;
        // This already generates once at the default 32 steps, so even the run {8} is a
        // regeneration from finer to coarser.
        build(again);
        for (int count : counts) {
            again.surface->setIncise(count);
            again.surface->reLoad();
        }
        Lathe fresh;
        // Set before build(), so this surface is generated just once and has no earlier state to
        // carry over.
        fresh.surface->setIncise(counts.back());
        build(fresh);
        // Keeps the comparison from passing on two empty or partial surfaces. Band, fan and two
        // curve bands make 4 faces per step, so a count of 8 gives 32 faces against a bound of 16.
        EXPECT_GT(fresh.surface->getPlaneList().size(), size_t(2 * counts.back()));
        expectSameGeometry(*again.surface, *fresh.surface);
    }
}

TEST(TurningGeneration, ConeBandAndNothingAxisToAxis) {
    // With 32 steps a fan has one triangle and one line per step, and a band one quad and two
    // lines per step. A segment lying in the axis sweeps no area and leaves both lists empty.
    struct Case {
        GVector3 a, b;
        size_t faces, corners, lines;
    } cases[] = {
        {{0, 0, 0}, {4, 0, 0}, 32, 3, 32},  // axis point first: a fan
        {{4, 0, 0}, {0, 5, 0}, 32, 3, 32},  // axis point second: a fan the other way
        {{4, 0, 0}, {4, 5, 0}, 32, 4, 64},  // both off: a band
        {{0, 0, 0}, {0, 5, 0}, 0, 0, 0},    // both on: nothing
    };
    for (const Case& c : cases) {
        Lathe lathe;
        GSPoint* a = lathe.page.point(c.a.x, c.a.y, c.a.z);
        GSPoint* b = lathe.page.point(c.b.x, c.b.y, c.b.z);
        lathe.profile({a, b, lathe.page.segment(a, b)});
        // Asserted and not merely expected, because corners(f) below indexes up to this many
        // faces.
        ASSERT_EQ(lathe.surface->getPlaneList().size(), c.faces) << c.a.x;
        EXPECT_EQ(lathe.surface->getLineList().size(), c.lines);
        for (size_t f = 0; f < c.faces; ++f) EXPECT_EQ(lathe.corners(f), c.corners);
    }
    // The fan shares the axis point and runs its texture from the tip to the rim.
    Lathe lathe;
    GSPoint* tip = lathe.page.point(0, 0, 0);
    GSPoint* rim = lathe.page.point(4, 0, 0);
    lathe.profile({tip, rim, lathe.page.segment(tip, rim)});
    const GPoint* apex = lathe.surface->getRings()[0]->points[0];
    // Compares pointers: each triangle uses the one point of the tip's ring. Separate points with
    // equal coordinates would fail here.
    for (const GTurnFace* face : lathe.surface->getPlaneList()) EXPECT_EQ(face->corners[0], apex);
    // Face 1 covers the step from 1 to 2, so its rim corners lie at 1/32 and 2/32 across the
    // texture and at 1 along it. The tip has no angle of its own and takes the middle, 0.5, at 0.
    const GTurnFace& second = *lathe.surface->getPlaneList()[1];
    EXPECT_EQ(second.texCoords[0], GVector2(0.5f, 0));
    EXPECT_EQ(second.texCoords[1], GVector2(1 / 32.0f, 1));
    EXPECT_EQ(second.texCoords[2], GVector2(2 / 32.0f, 1));
}

TEST(TurningGeneration, FullTurnClosesAndPartialTurnStaysOpen) {
    // One full and one half turn. The value 4 used below merely lies between the two and tells
    // them apart.
    for (float angle : {6.283185f, 3.1415925f}) {
        Lathe lathe;
        lathe.surface->setRotateAngle(angle);
        GSPoint* p = lathe.page.point(3, 1, 0);
        lathe.profile({p});
        // A reference into the surface's own storage, usable here because nothing regenerates the
        // surface while it is read.
        const std::vector<GPoint*>& ring = lathe.surface->getRings()[0]->points;
        const GVector3 last = ring.back()->getValue3();
        // After a full turn the last point falls back on the first, but only within rounding,
        // hence near(). After half a turn it must not, and the next check expects it across the
        // axis at x = -3.
        EXPECT_EQ(near(last, GVector3(3, 1, 0)), angle > 4) << angle;
        if (angle < 4) {
            EXPECT_TRUE(near(last, GVector3(-3, 1, 0))) << last.x << " " << last.z;
        }
        // Every step keeps the distance from the axis and the height.
        for (const GPoint* q : ring) {
            const GVector3 v = q->getValue3();
            // Turning about the y axis leaves hypot(x, z) at 3 for each step, so a skewed axis or
            // a drifting rotation would show here even if the last point came out right.
            EXPECT_NEAR(std::hypot(v.x, v.z), 3, 1e-4);
            EXPECT_FLOAT_EQ(v.y, 1);
        }
    }
}

TEST(TurningGeneration, CurveSweepsEveryThirdSampleAndItsLast) {
    // The last sample is swept in addition to every third one, even if it was just swept. Four
    // samples give rows 0, 3 and 3 again, so the second band has no height. Six give rows 0, 3 and
    // 5, whose last band is a real one.
    struct Case {
        int samples;
        size_t rings, faces;
        bool lastBandFlat;
    } cases[] = {{4, 3, 64, true}, {6, 3, 64, false}, {1, 2, 0, false}, {0, 0, 0, false}};
    for (const Case& c : cases) {
        Lathe lathe;
        std::vector<GVector3> pts;
        // Sample i lies at (2 + i, i, 0). Radius and height both grow, so rings of two different
        // samples can't coincide and a flat band can only come from a repeated row.
        for (int i = 0; i < c.samples; ++i) pts.emplace_back(2 + float(i), float(i), 0);
        auto* curve = lathe.page.add(new Samples(pts));
        lathe.profile({curve});
        ASSERT_EQ(lathe.surface->getRings().size(), c.rings) << c.samples;
        // Without samples there is no first ring and no last face to look at, so the remaining
        // checks are skipped.
        if (c.rings == 0) continue;
        // For a curve the row count is the number of samples, whereas a profile point reports the
        // number of steps around the axis.
        EXPECT_EQ(lathe.surface->getRowCount(), c.samples);
        EXPECT_EQ(lathe.surface->getRowStep(), 3);
        // n + 2 points per swept ring; faces between neighbouring rings only.
        EXPECT_EQ(lathe.surface->getRings()[0]->points.size(), 34u);
        // Three rings leave two gaps of 32 faces each. The 34 points per ring do not raise the
        // number of faces.
        ASSERT_EQ(lathe.surface->getPlaneList().size(), c.faces);
        if (c.faces == 0) continue;  // one sample: swept twice at row 0, no band
        const GTurnFace& last = *lathe.surface->getPlaneList().back();
        // Corners 0 and 3 are the same step on the two neighbouring rings. With six samples they
        // come from (5, 3, 0) and (7, 5, 0), with four both come from (5, 3, 0).
        EXPECT_EQ(near(last.corners[0]->getValue3(), last.corners[3]->getValue3()), c.lastBandFlat) << c.samples;
    }
}

TEST(TurningGeneration, ProfileCountAxisAndSegmentEndsLimitWhatIsBuilt) {
    Lathe lathe;
    GSPoint* a = lathe.page.point(3, 0, 0);
    GSPoint* b = lathe.page.point(3, 4, 0);
    // Left out of the profile on purpose: it is only reachable as the end of `loose`, so it never
    // gets a ring.
    GSPoint* outside = lathe.page.point(6, 4, 0);
    GSSegLine* ab = lathe.page.segment(a, b);
    GSSegLine* loose = lathe.page.segment(b, outside);
    lathe.profile({a, b, ab, loose});
    EXPECT_EQ(lathe.surface->getPlaneList().size(), 32u);  // the segment to a point with no ring adds none
    // Only `a`, the first member, takes part now. That leaves its ring, and the segment `ab` lies
    // past the count, so the old band has to disappear.
    lathe.surface->setObjNum(1);
    lathe.surface->reLoad();
    EXPECT_EQ(lathe.surface->getRings().size(), 1u);
    EXPECT_TRUE(lathe.surface->getPlaneList().empty());
    // Lets all four members take part again. The 8 faces below come from `ab` alone at 8 steps,
    // since `loose` still ends at a point without a ring.
    lathe.surface->setObjNum(4);
    lathe.surface->setIncise(0);  // kept
    lathe.surface->setIncise(8);
    lathe.surface->reLoad();
    EXPECT_EQ(lathe.surface->getIncise(), 8);
    EXPECT_EQ(lathe.surface->getPlaneList().size(), 8u);
    // A direction of length zero defines no axis to turn about. The rebuild then leaves no rings,
    // including those of the previous generation.
    lathe.surface->setTurningAxis(GVector3(0, 0, 0), GVector3(0, 0, 0));
    lathe.surface->reLoad();
    EXPECT_TRUE(lathe.surface->getRings().empty());
    // A fresh surface has a profile of nothing.
    GSTurningMesh fresh;
    fresh.addRelatingShape(a);
    fresh.reLoad();
    EXPECT_TRUE(fresh.getRings().empty());
    // `a` is still a member of the lathe's surface, so it is taken off this list before `fresh` is
    // destroyed at the end of the test.
    fresh.deleteRelatingShape(a);
}

// ---- merging and copies ----

struct Merged : Lathe {
    // A second surface on the same page that shares the point `b` with the first. The first holds
    // the band from `a` to `b`, this one the fan from `b` to the tip.
    GSTurningMesh* other = new GSTurningMesh;
    Merged() {
        GSPoint* a = page.point(3, 0, 0);
        GSPoint* b = page.point(3, 4, 0);
        profile({a, b, page.segment(a, b)});
        other->setPersType(2);
        page.add(other);
        GSPoint* tip = page.point(0, 6, 0);
        // Only the tip and the segment get this surface as host. `b` is added after the loop and
        // keeps the first surface as its host, though both list it.
        for (GShape* m : std::initializer_list<GShape*>{tip, page.segment(b, tip)}) {
            other->addRelatingShape(m);
            m->setHost(other);
        }
        other->addRelatingShape(b);
        // Three members: the tip, the segment and the shared `b`. The segment needs the rings of
        // both its ends, so a lower count would lose the fan.
        other->setObjNum(3);
        other->reLoad();
        // A count above 0 marks the geometry as fixed: reLoad() leaves it alone, and clone() and
        // the record carry it along. At 0 a clone comes without rings.
        surface->setTurningCount(2);
        // Moves the members and the generated geometry of `other` into `surface`. The emptied
        // surface stays on the page.
        other->setChildHost(surface);
    }
};

// The expected totals are plain sums. Two rings from each side make 4, because the shared point
// `b` brings one ring from each surface, and a band of 32 faces plus a fan of 32 make 64.
TEST(TurningMerge, MembersAndGeometryMoveToTheTargetForGood) {
    Merged m;
    EXPECT_TRUE(m.other->getRelatingList().empty());
    EXPECT_TRUE(m.other->getRings().empty());
    EXPECT_TRUE(m.other->getPlaneList().empty());
    EXPECT_EQ(m.surface->getRings().size(), 4u);
    EXPECT_EQ(m.surface->getPlaneList().size(), 64u);
    // The moved members must name the new surface as host, otherwise they would still point to the
    // emptied one.
    for (GShape* member : m.surface->getRelatingList()) EXPECT_EQ(member->getHost(), m.surface);
    const size_t lines = m.surface->getLineList().size();
    m.surface->reLoad();  // fixed geometry stays
    EXPECT_EQ(m.surface->getRings().size(), 4u);
    EXPECT_EQ(m.surface->getLineList().size(), lines);
    // Moving means emptying the source, so with source and target the same the call must return
    // before it clears anything.
    m.surface->setChildHost(m.surface);  // into itself: unchanged
    EXPECT_EQ(m.surface->getRings().size(), 4u);
    EXPECT_FALSE(m.surface->getRelatingList().empty());
}

TEST(TurningMerge, CopiesCarryTheFixedGeometryUnsharedAndLooseOnesNone) {
    Merged m;
    // clone() hands back a new figure through the base pointer. The unique_ptr frees it, as it is
    // never added to the page.
    std::unique_ptr<GShape> copy(m.surface->clone());
    auto* surface = dynamic_cast<GSTurningMesh*>(copy.get());
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->getTurninCount(), 2);
    expectSameGeometry(*m.surface, *surface);
    // Takes the mark off the same surface and clones it again. The only difference from the first
    // clone is the count, so the missing rings are due to it alone.
    m.surface->setTurningCount(0);
    std::unique_ptr<GShape> loose(m.surface->clone());
    EXPECT_TRUE(dynamic_cast<GSTurningMesh*>(loose.get())->getRings().empty());
}

// ---- the record ----

TEST(TurningRecord, GoldenBytesAtFifty) {
    GSTurningMesh surface;
    surface.setId(7);
    surface.setTurningAxis(GVector3(1, 2, 3), GVector3(0, 0, 1));
    surface.setObjNum(3);
    surface.setPlaneShowType(1);
    surface.setRotateAngle(1.5f);
    Bytes golden;
    // Spells the record out in order: the common part, the rotation as nine floats (here the
    // identity), axis point and direction, member count and face style, then the angle. The two
    // zeros at the end are the flag for an old texture, unset, and the merge count, after which no
    // geometry follows.
    golden.base(50, 7).fs({1, 0, 0, 0, 1, 0, 0, 0, 1}).fs({1, 2, 3, 0, 0, 1}).is({3, 1}).f(1.5f).is({0, 0});
    EXPECT_EQ(writtenBytes([&](HANDLE f) { surface.writeFile(f, 50); }), golden.data);
    GSTurningMesh read;
    HANDLE file = os::CreateMemoryFile(golden.data);
    read.readFile(file, 50);
    EXPECT_FALSE(figstream::failed(file));
    // Nothing may be left over. A reader that stops short would throw off whatever record comes
    // next in a page.
    EXPECT_EQ(figstream::bytesLeft(file), 0);
    CloseHandle(file);
    EXPECT_EQ(read.getAxisPoint(), GVector3(1, 2, 3));
    EXPECT_EQ(read.getObjNum(), 3);
    EXPECT_FLOAT_EQ(read.getRotateAngle(), 1.5f);
    ASSERT_TRUE(figcore::hasRecord(41));
    std::unique_ptr<GShape> made(GShape::createShape(41));
    EXPECT_EQ(made->type(), 41);
}

TEST(TurningRecord, EachVersionRoundTripsWhatItHolds) {
    // The angle is held by version 50 but not by 49, and the fixed geometry is held by 24 but not
    // by 14. Where the record has no angle, the reader must end up with a full turn, 6.283185.
    struct Case {
        int version;
        bool geometry, angle;
    } cases[] = {{50, true, true}, {49, true, false}, {24, true, false}, {14, false, false}};
    for (const Case& c : cases) {
        Merged m;
        // Half a turn differs from the default, so a lost angle can't go unnoticed. The merged
        // geometry is fixed and keeps the shape it had.
        m.surface->setRotateAngle(3.1415925f);
        const std::string bytes = writtenBytes([&](HANDLE f) { m.surface->writeFile(f, c.version); });
        GSTurningMesh read;
        HANDLE file = os::CreateMemoryFile(bytes);
        read.readFile(file, c.version);
        EXPECT_FALSE(figstream::failed(file)) << c.version;
        EXPECT_EQ(figstream::bytesLeft(file), 0) << c.version;
        CloseHandle(file);
        EXPECT_FLOAT_EQ(read.getRotateAngle(), c.angle ? 3.1415925f : 6.283185f) << c.version;
        EXPECT_EQ(read.getTurninCount(), c.version >= 15 ? 2 : 0);
        if (c.geometry)
            expectSameGeometry(*m.surface, read);
        else
            EXPECT_TRUE(read.getRings().empty());
        // Writing the surface just read must give the same bytes again. This also covers fields
        // that have no check of their own above.
        EXPECT_EQ(writtenBytes([&](HANDLE f) { read.writeFile(f, c.version); }), bytes) << c.version;
    }
}

TEST(TurningRecord, OldTextureRecordGivesTheName) {
    Bytes b;
    // At version 24 no angle follows the member count and face style, so the texture flag comes
    // next.
    b.base(24, 5).fs({1, 0, 0, 0, 1, 0, 0, 0, 1}).fs({0, 0, 0, 0, 1, 0}).is({2, 1});
    // The 1 announces a texture record and the 7 is the length of "bark.bm", which follows without
    // a terminator.
    b.is({1, 7}).raw("bark.bm").i(0);  // the flag, then the texture record: name and kind
    b.i(0);                            // merge count
    GSTurningMesh read;
    HANDLE file = os::CreateMemoryFile(b.data);
    read.readFile(file, 24);
    EXPECT_FALSE(figstream::failed(file));
    EXPECT_EQ(figstream::bytesLeft(file), 0);
    CloseHandle(file);
    EXPECT_EQ(read.getOldTexturename(), "bark.bm");
}

// A merged record of one ring of three points with the given line and face fields after it.
std::string geometryRecord(const Bytes& tail) {
    Bytes b;
    // Ends with an unset texture flag and a merge count of 2. The count has to be above 0, as only
    // then does geometry follow.
    b.base(50, 5).fs({1, 0, 0, 0, 1, 0, 0, 0, 1}).fs({0, 0, 0, 0, 1, 0}).is({0, 2}).f(6.283185f).is({0, 2});
    // One ring of three points, so lines and faces may refer to points 0, 1 and 2.
    b.is({1, 3});
    // Five floats per point: its position in space, then its position on the page.
    for (int i = 0; i < 3; ++i) b.fs({float(i), 0, float(i), 0, 0});
    return b.data + tail.data;
}

TEST(TurningRecord, BadCountsFailAndUnknownPointsAreDropped) {
    struct Case {
        const char* what;
        Bytes tail;
        bool fails;
        size_t lines, faces;
    } cases[] = {
        {"good", Bytes().is({1, 0, 2}).is({1, 3, 0}).fs({0, 0}).i(1).fs({1, 0}).i(2).fs({1, 1}), false, 1, 1},
        {"line to point 3", Bytes().is({2, 0, 3, 1, 2}).i(0), false, 1, 0},
        {"negative line", Bytes().is({1, -1, 2}).i(0), false, 0, 0},
        {"face corner 9", Bytes().i(0).is({1, 3, 0}).fs({0, 0}).i(9).fs({1, 0}).i(2).fs({1, 1}), false, 0, 0},
        {"negative line count", Bytes().is({-1}), true, 0, 0},
        {"line count past the end", Bytes().is({1000, 0, 1}), true, 0, 0},
        {"corner count past the end", Bytes().is({0, 1, 50, 0}), true, 0, 0},
        {"cut short in a face", Bytes().is({0, 1, 3, 0}).fs({0, 0}).i(1), true, 0, 0},
    };
    for (const Case& c : cases) {
        GSTurningMesh read;
        HANDLE file = os::CreateMemoryFile(geometryRecord(c.tail));
        read.readFile(file, 50);
        EXPECT_EQ(figstream::failed(file), c.fails) << c.what;
        CloseHandle(file);
        // After a failed read both lists are expected to be empty, so a record cut short leaves no
        // half-read face behind.
        EXPECT_EQ(read.getLineList().size(), c.lines) << c.what;
        EXPECT_EQ(read.getPlaneList().size(), c.faces) << c.what;
    }
    // The stream ends right after the ring count. Neither -1 nor 1 << 30 rings can be met by what
    // is left, so the read must fail and leave no rings.
    for (int32_t rings : {-1, 1 << 30}) {
        Bytes b;
        b.base(50, 5).fs({1, 0, 0, 0, 1, 0, 0, 0, 1}).fs({0, 0, 0, 0, 1, 0}).is({0, 2}).f(1).is({0, 2, rings});
        GSTurningMesh read;
        HANDLE file = os::CreateMemoryFile(b.data);
        read.readFile(file, 50);
        EXPECT_TRUE(figstream::failed(file)) << rings;
        CloseHandle(file);
        EXPECT_TRUE(read.getRings().empty());
    }
}

TEST(TurningRecord, SeedsForTheFigureStreamFuzzTarget) {
    // A page holding a merged surface and a generated one, read back; with FIGCORE_SEED_DIR set the bytes
    // are also written there as a seed.
    Merged m;
    Lathe& lathe = m;
    const std::string bytes = writtenBytes([&](HANDLE f) { lathe.page.document.writeFile(f, 50); });
    HANDLE file = os::CreateMemoryFile(bytes);
    GShapeMgr reread;
    ASSERT_TRUE(reread.readFile(file, 50));
    CloseHandle(file);
    // Byte equality covers the whole page at once, including the links between figures, which have
    // to resolve to the same records after reading.
    EXPECT_EQ(writtenBytes([&](HANDLE f) { reread.writeFile(f, 50); }), bytes);
    int surfaces = 0;
    for (GShape* figure : reread.getShapeList())
        if (auto* s = dynamic_cast<GSTurningMesh*>(figure)) {
            ++surfaces;
            // Only the merged surface has a count above 0. The other one was emptied by the merge
            // and is just counted.
            if (s->getTurninCount() > 0) expectSameGeometry(*m.surface, *s);
        }
    EXPECT_EQ(surfaces, 2);
    saveSeed("turning-page.bin", bytes);
}

// ---- the revolution commands ----

struct Profile : figtest::Page {
    GSPoint* tip = point(0, 5, 0);  // on the axis
    GSPoint* rim = point(4, 0, 0);
    GSSegLine* side = segment(tip, rim);

    // Clears the selection first, so that a call sees `side` alone and not the end points an
    // earlier call left selected. The axis is the y axis through the origin, on which the tip
    // lies, and the turn is a full one.
    GSTurningMesh* turn(bool mirror) {
        document.clearSelect();
        side->setSelected(true, 9);
        return document.CreateTurningNoMirror(GVector3(0, 0, 0), GVector3(0, 1, 0), 6.283185f, mirror);
    }
    template <class T>
    std::vector<T*> members(GSTurningMesh* surface) const {
        std::vector<T*> out;
        // The cast also accepts figures of derived classes. Comparing type() with that of a
        // default-made T narrows the result to exactly this kind.
        for (GShape* m : surface->getRelatingList())
            if (auto* t = dynamic_cast<T*>(m); t && m->type() == T().type()) out.push_back(t);
        return out;
    }
};

TEST(TurningCommands, OneSegmentWithoutTheMirror) {
    Profile page;
    const size_t before = page.document.getShapeList().size();
    GSTurningMesh* surface = page.turn(false);
    ASSERT_NE(surface, nullptr);
    // The count covers the copies of tip, rim and side but not the parallel, which belongs to the
    // surface without being turned itself.
    EXPECT_EQ(surface->getObjNum(), 3);
    EXPECT_EQ(surface->getRelatingList().size(), 4u);  // tip, rim and side copies, one parallel
    // Four members and the surface itself are new on the page.
    EXPECT_EQ(page.document.getShapeList().size(), before + 5);
    // Only the segment was selected. The command also selected its two end points, which is how
    // they became part of the profile.
    EXPECT_TRUE(page.tip->getSelected());
    EXPECT_TRUE(page.rim->getSelected());
    EXPECT_EQ(page.side->getHost(), nullptr);  // the profile stays as it was
    EXPECT_EQ(page.side->getPoint1(), page.tip);
    const std::vector<GSCircle*> parallels = page.members<GSCircle>(surface);
    // Only the rim draws a circle. The tip lies on the axis, so its parallel would have radius 0.
    ASSERT_EQ(parallels.size(), 1u);
    EXPECT_FLOAT_EQ(parallels[0]->getCircleRadius(), 4);
    EXPECT_TRUE(near(parallels[0]->getCircleCenter(), GVector3(0, 0, 0)));
    EXPECT_TRUE(near(parallels[0]->getRightDirect(), GVector3(1, 0, 0)));
    for (GShape* m : surface->getRelatingList()) {
        EXPECT_EQ(m->getHost(), surface);
        EXPECT_FALSE(m->getFuZu());
        EXPECT_EQ(m->getPersType(), 1);
    }
    EXPECT_EQ(surface->getPersType(), 1);
    EXPECT_EQ(surface->getPlaneShowType(), 2);
    EXPECT_EQ(surface->getPlaneList().size(), 32u);  // the cone
    const std::vector<GSSegLine*> sides = page.members<GSSegLine>(surface);
    ASSERT_EQ(sides.size(), 1u);
    // The copied segment must end at the copied points. If it still ended at the page's own tip,
    // editing the surface would change the figures it was made from.
    EXPECT_NE(sides[0]->getPoint1(), page.tip);
    EXPECT_EQ(sides[0]->getPoint1()->getHost(), surface);
}

// The mirror adds the profile turned by half a turn: the rim at (4, 0, 0) gets a partner at (-4,
// 0, 0). The tip lies on the axis and maps onto itself, so it is not doubled and both segments
// share it.
TEST(TurningCommands, TheMirrorTurnsTheOuterPointAndSegmentOnly) {
    Profile page;
    GSTurningMesh* surface = page.turn(true);
    ASSERT_NE(surface, nullptr);
    // Still three, as without the mirror: the half-turned copies are members of the surface but
    // are not turned again.
    EXPECT_EQ(surface->getObjNum(), 3);
    const std::vector<GSPoint*> points = page.members<GSPoint>(surface);
    ASSERT_EQ(points.size(), 3u);  // tip once, rim and its half-turned copy
    const std::vector<GSSegLine*> sides = page.members<GSSegLine>(surface);
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_EQ(sides[0]->getPoint1(), sides[1]->getPoint1());  // both from the one tip copy
    EXPECT_TRUE(near(sides[1]->getPoint2()->getCoord3(), GVector3(-4, 0, 0)));
    // The half-turned rim lies on the same parallel as the rim, so no second circle is made.
    EXPECT_EQ(page.members<GSCircle>(surface).size(), 1u);
    for (GSSegLine* s : sides) EXPECT_TRUE(s->getRelatingList().empty());
}

TEST(TurningCommands, LociAloneMakeNothing) {
    figtest::Page page;
    auto* locus = page.add(new GSSpoorLine);
    locus->setSelected(true, 9);
    const size_t before = page.document.getShapeList().size();
    EXPECT_EQ(page.document.CreateTurning(GVector3(0, 0, 0), GVector3(0, 1, 0), 6.283185f), nullptr);
    // Returning null is not enough: no figure may have been added on the way to finding that there
    // is nothing to turn.
    EXPECT_EQ(page.document.getShapeList().size(), before);
}

TEST(TurningCommands, ASurfaceIsNotCut) {
    Profile page;
    GSTurningMesh* surface = page.turn(false);
    page.document.clearSelect();
    // Selects the surface's own copy of the segment, not the page's `side`, which has no host and
    // would not show how a surface member is treated.
    page.members<GSSegLine>(surface)[0]->setSelected(true, 9);
    EXPECT_EQ(page.document.incise(), 4);
}

// ---- editing ----

struct Band : Lathe {
    // Both profile points are kept at hand, so a test can check that an edit moves the members and
    // the generated points together.
    GSPoint* a;
    GSPoint* b;
    Band() {
        a = page.point(3, 0, 0);
        b = page.point(3, 4, 0);
        profile({a, b, page.segment(a, b)});
    }
    // Ring 0 belongs to `a`, whose position starts the ring, so this is (3, 0, 0) before any edit.
    // It is looked up on each call and stays right if an edit rebuilds the rings.
    GPoint* firstPoint() const { return surface->getRings()[0]->points[0]; }
};

TEST(TurningEditing, WholeDragsMoveTheAxisAndEveryGeneratedPoint) {
    {
        Band band;
        band.surface->changeChild(GVector2(10, 20), 9);
        EXPECT_EQ(band.surface->getAxisPoint(), GVector3(10, 20, 0));
        // The generated point follows the axis: (3, 0, 0) plus the drag of (10, 20) gives (13, 20,
        // 0). Its page position has to shift by the same amount.
        EXPECT_EQ(band.firstPoint()->getValue3(), GVector3(13, 20, 0));
        EXPECT_EQ(band.firstPoint()->getValue2(), GVector2(3, 0) + GVector2(10, 20));
        band.surface->changeChild(GVector2(10, 20), 9);  // the flag is spent until the next pass
        EXPECT_EQ(band.surface->getAxisPoint(), GVector3(10, 20, 0));
    }
    // The drag is always (2, 3), but where it leads depends on the projection type. With type 1
    // the second number becomes depth, -2 * 3 = -6. With type 2 it stays in the page as a height
    // of 3. Types 0 and 3 agree with each other and end at x = 5 and a depth of about -8.49.
    struct Case {
        int pers;
        GVector3 moved;
    } cases[] = {{1, {2, 0, -6}}, {2, {2, 3, 0}}, {0, {5, 0, -6 * std::sqrt(2.0f)}}, {3, {5, 0, -6 * std::sqrt(2.0f)}}};
    for (const Case& c : cases) {
        // A new band per case, because a drag spends the change flag and shifts would otherwise
        // add up.
        Band band;
        band.surface->setPersType(c.pers);
        band.surface->changeChildXZ(GVector2(2, 3), 9);
        EXPECT_TRUE(near(band.surface->getAxisPoint(), c.moved)) << c.pers;
        EXPECT_TRUE(near(band.firstPoint()->getValue3(), c.moved + GVector3(3, 0, 0))) << c.pers;
    }
}

TEST(TurningEditing, TurnsScalesAndTheInertScaleAlongOneAxis) {
    Band band;
    const GVector3 before = band.firstPoint()->getValue3();
    band.surface->scaleAxis(0, 3, GVector3(0, 0, 0));
    EXPECT_EQ(band.firstPoint()->getValue3(), before);
    // Each edit that takes effect spends this flag, so it is raised again before the next one.
    // Without it an edit would be skipped and the point would stay put.
    band.surface->setEnableChanged(true);
    GMatrix3X3 quarter;
    // A quarter turn about z takes the axis direction (0, 1, 0) to (-1, 0, 0) and the point (3, 0,
    // 0) to (0, 3, 0).
    GQuaternion(GVector3(0, 0, 1), 1.5707963f).ToRotationMatrix(quarter);
    band.surface->rotateAxis(quarter, GVector3(0, 0, 0));
    EXPECT_TRUE(near(band.surface->getAxisDirection(), GVector3(-1, 0, 0)));
    EXPECT_TRUE(near(band.firstPoint()->getValue3(), GVector3(0, 3, 0)));
    EXPECT_TRUE(near(band.a->getCoord3(), GVector3(0, 3, 0)));
    band.surface->setEnableChanged(true);
    band.surface->makeIdentity();  // turned back about its centre
    EXPECT_TRUE(near(band.surface->getAxisDirection(), GVector3(0, 1, 0)));
    EXPECT_EQ(band.surface->getRotateMatrix(), GMatrix3X3::IDENTITY);
    // Turning back about the centre and not about the origin does not bring the band to its
    // starting place. The check therefore compares the generated point with `a`, which must have
    // moved along with it.
    EXPECT_TRUE(near(band.firstPoint()->getValue3() - band.a->getCoord3(), GVector3(0, 0, 0)));
    band.surface->setEnableChanged(true);
    // Centre and point are read before the scaling, since both are needed in their old state to
    // work out the expected position.
    const GVector3 c = band.surface->getSelfCenter3();
    const GVector3 p = band.firstPoint()->getValue3();
    band.surface->scaleAllAxis(2, c);
    EXPECT_TRUE(near(band.firstPoint()->getValue3(), (p - c) * 2 + c));
}

TEST(TurningEditing, HandleDragsResizeAboutTheCentre) {
    Band band;
    const GVector3 c = band.surface->getSelfCenter3();  // (3, 2, 0), the corner b 2 above it
    const GVector3 p = band.firstPoint()->getValue3();
    // The corner lies 2 above the centre and is dragged 2 further, which gives a factor of (2 + 2)
    // / 2 = 2. `b` goes from height 4 to 6, and the first generated point from 0 to -2.
    band.surface->changeChild(GVector2(0, 2), 11);
    EXPECT_TRUE(near(band.firstPoint()->getValue3(), (p - c) * 2 + c));
    EXPECT_TRUE(near(band.b->getCoord3(), GVector3(3, 6, 0)));
    // Needed for the next check to mean something: with the flag spent, the drag would do nothing
    // whatever its factor was.
    band.surface->setEnableChanged(true);
    const GVector3 q = band.firstPoint()->getValue3();
    band.surface->ChangeSizeXZ(GVector2(0, -400), 11);  // a factor below 0: nothing
    EXPECT_EQ(band.firstPoint()->getValue3(), q);
}

// ---- drawing ----

class TurningDrawing : public figtest::BoardGlTest {};

// A band of radius 50 about the vertical line x = 400, seen straight on inside the window.
struct WindowBand : Lathe {
    WindowBand() {
        // Replaces the axis set by `Lathe`. It has to happen before profile(), which builds at
        // once about the axis then in force.
        surface->setTurningAxis(GVector3(400, 0, 0), GVector3(0, 1, 0));
        GSPoint* a = page.point(350, 100, 0);
        GSPoint* b = page.point(350, 400, 0);
        profile({a, b, page.segment(a, b)});
    }
};

TEST_F(TurningDrawing, StylesAndModesSendTheirPrimitives) {
    WindowBand band;
    struct Case {
        int show;
        int polygons, lines;
    } styles[] = {{0, 0, 64}, {1, 0, 0}, {2, 64, 0}, {3, 0, 0}};  // a quad is a fan of two triangles
    for (const Case& c : styles) {
        band.surface->setPlaneShowType(c.show);
        // Counts the primitives that reach OpenGL instead of reading pixels, so the result does
        // not depend on colours or on which faces hide others.
        const figtest::Feedback fb =
            figtest::feedbackOf([&] { band.surface->render_ColorLock(GVector3(1, 1, 1), false); });
        EXPECT_EQ(fb.polygons, c.polygons) << c.show;
        EXPECT_EQ(fb.lines, c.lines) << c.show;
    }
    band.surface->setShow(false);
    // Style 2 is the one that sent 64 triangles above, so a result of 0 here can only come from
    // the surface being hidden.
    band.surface->setPlaneShowType(2);
    EXPECT_EQ(figtest::feedbackOf([&] { band.surface->render_ColorLock(GVector3(1, 1, 1), false); }).polygons, 0);
    band.surface->setShow(true);
    // Sends lines although the style is still 2: in this call the mode decides, not the face
    // style.
    const figtest::Feedback wire = figtest::feedbackOf([&] { band.surface->render3D(2); });
    EXPECT_EQ(wire.lines, 64);
    EXPECT_EQ(wire.polygons, 0);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    // The width is global OpenGL state. The wire mode must put it back to 1, or whatever is drawn
    // next would get its lines.
    EXPECT_EQ(width, 1);
    // The order matters. Mode 0 ends with blending off and mode 1 with blending on, and 7 then
    // shows that an unknown mode draws the faces and leaves that state alone.
    for (int mode : {0, 1, 7}) {
        const figtest::Feedback solid = figtest::feedbackOf([&] { band.surface->render3D(mode); });
        EXPECT_EQ(solid.polygons, 64) << mode;
        EXPECT_EQ(solid.lines, 0) << mode;
        EXPECT_EQ(bool(glIsEnabled(GL_BLEND)), mode != 0) << mode;  // any other mode leaves it as 1 did
    }
}

TEST_F(TurningDrawing, WireFrameInTheFigureColourAndFacesInTheBackColour) {
    WindowBand band;
    band.surface->setColor(GVector3(1, 0, 0));
    Begin();
    // With blending off the pixels carry the exact colour, which the comparisons below depend on.
    glDisable(GL_BLEND);
    band.surface->render();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    Show();
    // Seen straight on, the band lies between x = 350 and 450: its first edge is the profile segment.
    EXPECT_GT(CountColour(0xFF0000, RECT{346, 200, 355, 300}), 0);
    // This and the next two checks look left of the band, right of it and past its end at y = 400,
    // so stray lines to the origin or to the old axis would be found.
    EXPECT_EQ(CountColour(0xFF0000, RECT{0, 0, 340, 600}), 0);
    EXPECT_EQ(CountColour(0xFF0000, RECT{460, 0, 800, 600}), 0);
    EXPECT_EQ(CountColour(0xFF0000, RECT{0, 420, 800, 600}), 0);
    Begin();
    glDisable(GL_BLEND);
    band.surface->render_ColorLock(GVector3(0, 1, 0), false);  // style 2: the faces in the back colour
    Show();
    // Green at the middle of the band shows that the locked colour wins over the figure's red. The
    // pixel at x = 300 lies outside the band and stays background white.
    EXPECT_EQ(At(400, 250), 0x00FF00u);
    EXPECT_EQ(At(300, 250), 0xFFFFFFu);
}

TEST_F(TurningDrawing, OpaqueAndTranslucentFacesInTheFigureColour) {
    WindowBand band;
    band.surface->setColor(GVector3(0, 0, 1));
    struct Case {
        int mode;
        // Each translucent layer halves the red and green of what lies behind it: 255, then about
        // 127, then about 63, which is 0x3F. Blue stays at 255 throughout.
        uint32_t colour;
    } cases[] = {{0, 0x0000FF}, {1, 0x3F3FFF}};  // translucent: the front and the back face over white
    for (const Case& c : cases) {
        Begin();
        // mode 1 switches blending on, and this function decides how it mixes, so it is set before
        // the surface is drawn.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        band.surface->render3D(c.mode);
        Show();
        const uint32_t centre = At(400, 250);
        // Compares blue, green and red separately. The tolerance of 2 allows for rounding in the
        // two blending steps.
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int(centre >> shift & 0xFF), int(c.colour >> shift & 0xFF), 2) << c.mode << " " << std::hex << centre;
    }
}

}  // namespace
