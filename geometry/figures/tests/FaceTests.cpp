// The faces: areas, normals, hit tests in either winding and under any scroll, colour modes in GL
// feedback and pixels, missing references, and the corner bookkeeping of the polygon face.
#include <gtest/gtest.h>

#include <cmath>

#include "Constructed.h"
#include "GlFeedback.h"
#include "GlWindow.h"
#include "figcore/Annotations.h"
#include "figcore/Planes.h"

namespace {

using figtest::feedbackOf;
using figtest::Page;

constexpr float kPi = 3.14159265f;

// The link goes both ways: the face stores its corners in the order given, and each corner lists
// the face as a dependent, which is how deleting a corner can reach the face. The document
// receives the raw pointer and no caller deletes it. The coordinates paired with the corners are
// all (0, 0), so the test of that pairing builds its face by hand.
GSPolyPlane* polygon(Page& page, std::initializer_list<GSPoint*> corners) {
    auto* face = new GSPolyPlane;
    for (GSPoint* p : corners) {
        face->addPoint(p, GVector2(0, 0));
        p->addRelatingShape(face);
    }
    page.document.addShape(face, false);
    return face;
}

// Does for a face on a circle what polygon() does for corners: the circle must list the face as a
// dependent as well as the face holding the circle. The same circle may carry several faces, as
// the sector and the segment on one half arc do below.
template <class Face>
Face* onCircle(Page& page, GSCircle* circle, int fillType) {
    auto* face = new Face;
    face->setCircle(circle);
    face->setFillType(fillType);
    circle->addRelatingShape(face);
    page.document.addShape(face, false);
    return face;
}

GSCircle* arc(Page& page, GVector3 centre, float radius, float angle) {
    GSCircle* c = page.circle(centre, radius);
    // The angle goes in before calGPoints runs, so that the points are worked out for this sweep
    // and not for the one the circle was created with.
    c->setArcAngle(angle);
    c->calGPoints();
    return c;
}

TEST(FaceArea, PolygonsAndArcs) {
    Page page;
    GSPolyPlane* square = polygon(page, {page.point(0, 0), page.point(10, 0), page.point(10, 10), page.point(0, 10)});
    EXPECT_FLOAT_EQ(square->getArea(), 100);
    GSPolyPlane* thin = polygon(page, {page.point(0, 0), page.point(1, 0), page.point(0, 1.8f)});
    EXPECT_FLOAT_EQ(thin->getArea(), 0);  // 0.9, truncated to whole units
    // Type 0 is the sector, r²θ/2, and type 1 the segment, r²(θ − sin θ)/2. The quarter sector of
    // radius 2 gives 4 · (π/2) / 2 = π. At a half turn and at a full turn the sine is 0, so both
    // formulas agree: 4π/2 = 2π for radius 2.
    struct Case {
        float radius, angle;
        int fillType;
        float area;
    } cases[] = {
        {10, GSCircle::kFullTurn, 0, 100 * kPi},
        {10, GSCircle::kFullTurn, 1, 100 * kPi},
        {2, kPi, 1, 2 * kPi},
        {2, kPi / 2, 0, kPi},
    };
    for (const Case& c : cases) {
        GSArcPlane* face = onCircle<GSArcPlane>(page, arc(page, GVector3(0, 0, 0), c.radius, c.angle), c.fillType);
        EXPECT_NEAR(face->getArea(), c.area, 1e-3f) << c.radius << " " << c.fillType;
    }
    // A plane with no outline at all still answers: area 0 and a centre at the origin.
    GSPlane bare;
    EXPECT_EQ(bare.getArea(), 0);
    EXPECT_EQ(bare.getPtCenter2(), GVector2(0, 0));
}

TEST(FaceGeometry, NormalsAndCentres) {
    Page page;
    // Three corners are enough for a normal. Taken in this order they turn counterclockwise seen
    // from +z, which gives (0, 0, 1). The plane satisfies n·p + d = 0, so at height z = 5 the
    // offset d is −5, and for the disc at z = 3 below it is −3.
    GSPolyPlane* square = polygon(page, {page.point(0, 0, 5), page.point(10, 0, 5), page.point(10, 10, 5)});
    GVector3 n;
    float d = 0;
    square->calNormal(n, d);
    EXPECT_EQ(n, GVector3(0, 0, 1));
    EXPECT_FLOAT_EQ(d, -5);
    // The centre is the average of the corners: x = (0 + 10 + 10) / 3 and y = (0 + 0 + 10) / 3.
    EXPECT_NEAR(square->getPtCenter2().x, 20.0f / 3, 1e-5f);
    EXPECT_NEAR(square->getPtCenter2().y, 10.0f / 3, 1e-5f);
    GSArcPlane* disc = onCircle<GSArcPlane>(page, arc(page, GVector3(1, 2, 3), 4, GSCircle::kFullTurn), 0);
    disc->calNormal(n, d);
    EXPECT_EQ(n, GVector3(0, 0, 1));
    EXPECT_FLOAT_EQ(d, -3);
    EXPECT_EQ(disc->getPtCenter2(), GVector2(1, 2));
}

TEST(FaceHits, PolygonInEitherWindingAndAnyScroll) {
    for (bool reversed : {false, true}) {
        for (GVector2 scroll : {GVector2(0, 0), GVector2(30, -40)}) {
            Page page;
            // The scroll is global state that InPoint reads, so it is set before the clicks and
            // put back at the end of each round. The checks in between are EXPECTs, which carry on
            // after a failure, so the reset is still reached.
            setScallPosition(scroll);
            GSPoint *a = page.point(100, 100), *b = page.point(200, 100), *c = page.point(200, 200),
                    *d = page.point(100, 200);
            GSPolyPlane* face = reversed ? polygon(page, {d, c, b, a}) : polygon(page, {a, b, c, d});
            // Clicks come in window coordinates, which are page coordinates minus the scroll. With
            // a scroll of (30, −40) the page point (150, 150) is clicked at (120, 190).
            auto at = [&](float x, float y) { return POINT{LONG(x - scroll.x), LONG(y - scroll.y)}; };
            EXPECT_EQ(face->InPoint(at(150, 150), nullptr, 5), 9);
            EXPECT_EQ(face->InPoint(at(100, 150), nullptr, 5), 9);  // on an edge
            EXPECT_EQ(face->InPoint(at(250, 150), nullptr, 5), 0);
            // One pixel above the top edge already misses, although the last argument is 5: that
            // distance does not widen the face. A hit is reported as 9 and a miss as 0.
            EXPECT_EQ(face->InPoint(at(150, 99), nullptr, 5), 0);
            setScallPosition(GVector2(0, 0));
        }
    }
}

TEST(FaceHits, DegenerateOutlinesHitNothing) {
    Page page;
    GSPoint *a = page.point(100, 100), *b = page.point(200, 100), *c = page.point(300, 100);
    EXPECT_EQ(polygon(page, {a, b})->InPoint(POINT{150, 100}, nullptr, 5), 0);          // two corners
    EXPECT_EQ(polygon(page, {a, b, c})->InPoint(POINT{150, 100}, nullptr, 5), 0);       // no area
    EXPECT_EQ(polygon(page, {a, a, b, b})->InPoint(POINT{150, 100}, nullptr, 5), 0);    // repeats
    GSPoint* d = page.point(100, 200);
    // With the repeats dropped the outline is the triangle a, b, d with legs of 100. The click
    // lies 20 right and 20 below a, and 20 + 20 is less than 100, so it is inside.
    EXPECT_EQ(polygon(page, {a, a, b, d, d})->InPoint(POINT{120, 120}, nullptr, 5), 9);  // repeats skipped
}

TEST(FaceHits, ArcFacesAndTheirStrips) {
    Page page;
    // The half arc bulges towards larger y, so the filled half lies below the centre on screen. A
    // click at y = 330 is inside, 270 is on the empty side, and 360 is 60 from the centre, beyond
    // the radius of 50.
    GSCircle* half = arc(page, GVector3(300, 300, 0), 50, kPi);
    GSArcPlane* sector = onCircle<GSArcPlane>(page, half, 0);
    EXPECT_EQ(sector->InPoint(POINT{300, 330}, nullptr, 0), 9);
    EXPECT_EQ(sector->InPoint(POINT{300, 270}, nullptr, 0), 0);
    EXPECT_EQ(sector->InPoint(POINT{300, 360}, nullptr, 0), 0);
    GSArcPlane* segment = onCircle<GSArcPlane>(page, half, 1);
    EXPECT_EQ(segment->InPoint(POINT{300, 340}, nullptr, 0), 9);
    // A sweep of 0.0005 radians at radius 50 is an arc of 0.025 pixels. Such a face has to miss
    // under each fill type, both at the arc itself (x = 350) and halfway along the radius (x =
    // 325).
    GSCircle* sliver = arc(page, GVector3(300, 300, 0), 50, 0.0005f);
    for (int fill : {0, 1, 2}) {
        GSArcPlane* face = onCircle<GSArcPlane>(page, sliver, fill);
        EXPECT_EQ(face->InPoint(POINT{350, 300}, nullptr, 0), 0);
        EXPECT_EQ(face->InPoint(POINT{325, 300}, nullptr, 0), 0);
    }
    // The cone side: either orientation of the arc on screen.
    for (float normalZ : {1.0f, -1.0f}) {
        // Turning the circle's normal over moves the half arc to the other side of the centre, so
        // the hit moves from y = 330 to y = 270. The apex sits on the centre, which makes the
        // cone's outline on screen a half disc.
        GSCircle* base = page.circle(GVector3(300, 300, 0), 50, GVector3(0, 0, normalZ));
        base->setArcAngle(kPi);
        base->calGPoints();
        auto* cone = new GSPointArcPlane;
        GSPoint* apex = page.point(300, 300);
        cone->setCircle(base);
        cone->setPtrPt(apex);
        page.add(cone, {base, apex});
        EXPECT_EQ(cone->InPoint(POINT{300, LONG(300 + 30 * normalZ)}, nullptr, 0), 9) << normalZ;
        EXPECT_EQ(cone->InPoint(POINT{300, LONG(300 - 30 * normalZ)}, nullptr, 0), 0) << normalZ;
    }
    // Two arcs: the ring between radius 50 and 80 on one side.
    auto* ring = new GSArcArcPlane;
    ring->setCircle1(half);
    ring->setCircle2(arc(page, GVector3(300, 300, 0), 80, kPi));
    page.add(ring, {ring->getPtrCircle1(), ring->getPtrCircle2()});
    // The click at y = 365 is 65 from the shared centre, between the radii 50 and 80. The one at
    // 330 is only 30 away, in the hole of the ring.
    EXPECT_EQ(ring->InPoint(POINT{300, 365}, nullptr, 0), 9);
    EXPECT_EQ(ring->InPoint(POINT{300, 330}, nullptr, 0), 0);
    // Arc and segment: a click inside the arc's own polygon does not hit.
    auto* strip = new GSArcLinePlane;
    GSSegLine* chord = page.segment(page.point(350, 400), page.point(250, 400));
    strip->setCircle(half);
    strip->setLine(chord);
    page.add(strip, {half, chord});
    // The arc's lowest point is at y = 350 and the segment lies at y = 400, so 380 falls between
    // the two and 420 is past the segment.
    EXPECT_EQ(strip->InPoint(POINT{300, 380}, nullptr, 0), 9);
    EXPECT_EQ(strip->InPoint(POINT{300, 320}, nullptr, 0), 0);
    EXPECT_EQ(strip->InPoint(POINT{300, 420}, nullptr, 0), 0);
}

TEST(FaceReferences, MissingOnesHitAndMeasureNothing) {
    GSArcPlane sector;
    GSArcLinePlane strip;
    GSArcArcPlane ring;
    GSPointArcPlane cone;
    // The list type is spelled out because the four addresses have different pointer types, from
    // which a braced list cannot deduce a common one.
    for (GSFacePlane* face : std::initializer_list<GSFacePlane*>{&sector, &strip, &ring, &cone}) {
        EXPECT_FALSE(face->complete());
        EXPECT_EQ(face->InPoint(POINT{0, 0}, nullptr, 5), 0);
        EXPECT_EQ(face->getArea(), 0);
    }
}

using FaceReferencesDrawn = figtest::BoardGlTest;

// Read back in GL feedback: a face missing its circle, line or point sends no primitive at all, while the
// same kind with its references draws.
TEST_F(FaceReferencesDrawn, MissingOnesDrawNothing) {
    GSArcPlane sector;
    GSArcLinePlane strip;
    GSArcArcPlane ring;
    GSPointArcPlane cone;
    for (GSFacePlane* face : std::initializer_list<GSFacePlane*>{&sector, &strip, &ring, &cone}) {
        const figtest::Feedback drawn = feedbackOf([&] { face->render_ColorLock(GVector3(1, 1, 1), false); });
        EXPECT_EQ(drawn.polygons + drawn.lines, 0) << face->type();
        // The sum above counts polygons and lines; an empty vertex list also rules out stray
        // points.
        EXPECT_TRUE(drawn.vertices.empty()) << face->type();
    }
    Page page;
    // This is the control: a face with its circle must produce polygons through the same call,
    // otherwise the zeros above could come from a capture that records nothing.
    GSArcPlane* complete = onCircle<GSArcPlane>(page, arc(page, GVector3(300, 300, 0), 80, kPi), 0);
    ASSERT_TRUE(complete->complete());
    EXPECT_GT(feedbackOf([&] { complete->render_ColorLock(GVector3(1, 1, 1), false); }).polygons, 0);
}

TEST(FacePolygon, RemovingACornerKeepsTheCoordinatesPaired) {
    Page page;
    GSPoint *a = page.point(0, 0), *b = page.point(10, 0), *c = page.point(10, 10), *d = page.point(0, 10);
    auto* face = new GSPolyPlane;
    const GVector2 uv[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    int i = 0;
    for (GSPoint* p : {a, b, c, d}) {
        // Each corner gets its own coordinate, so after a removal it shows whether the two lists
        // still match index by index.
        face->addPoint(p, uv[i++]);
        p->addRelatingShape(face);
    }
    page.document.addShape(face, false);
    // Deleting b takes the corner out of the face and leaves the face alive with three corners.
    // The pointer b is dead from here on. Index 1 now holds c, and its coordinate must be c's own
    // (1, 0), not the (1, 1) that belonged to b.
    page.document.deleteShape(b);
    ASSERT_EQ(face->getPointList().size(), 3u);
    EXPECT_EQ(face->getPointList()[1], c);
    EXPECT_EQ(face->getUVList()[1], GVector2(1, 0));
    EXPECT_TRUE(face->checkInPlane({a, c, d}));
    // The corners are compared as a set, so any order of the same three matches.
    EXPECT_TRUE(face->checkInPlane({d, a, c}));
    EXPECT_FALSE(face->checkInPlane({a, c}));  // a part of the corners is not this face
    // A corner that is hidden this way outweighs the face's own flag: the face is set to true
    // right afterwards and still answers false.
    c->setIntersectShow(false);
    face->setIntersectShow(true);
    EXPECT_FALSE(face->getIntersectShow());
    EXPECT_TRUE(face->getRealtingSelected() == false);
    // Nothing on the face itself is selected here; one selected corner is enough to change the
    // answer.
    d->setSelected(true);
    EXPECT_TRUE(face->getRealtingSelected());
}

TEST(FacePlane, CopiesSharePictureButNotItsStoredId) {
    GSPlane plane;
    auto* picture = reinterpret_cast<GImageTexture*>(&plane);  // any address: the plane never touches it
    plane.setImageData(picture);
    plane.setTouMingDu(0.8f);
    plane.setPlaneShowType(2);
    GShape* copy = plane.clone();
    auto* p = dynamic_cast<GSPlane*>(copy);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getImageData(), picture);
    EXPECT_EQ(p->getImageId(), 0);
    EXPECT_STREQ(p->getOldTexturename(), "0");
    EXPECT_FLOAT_EQ(p->getTouMingDu(), 0.8f);
    EXPECT_EQ(p->getPlaneShowType(), 2);
    delete copy;
    plane.setImageData(nullptr);
}

// ---- drawing ----

using FaceDrawing = figtest::BoardGlTest;

TEST_F(FaceDrawing, SeeThroughPassOfAuxiliaryFacesAndEmptyModes) {
    Page page;
    GSPolyPlane* face =
        polygon(page, {page.point(100, 100), page.point(200, 100), page.point(200, 200), page.point(100, 200)});
    const GVector3 back(1, 1, 1);
    // A square comes back from feedback as two triangles, so 4 means that the face was drawn
    // twice. That second pass needs an auxiliary face and keepDepth false; either condition
    // missing gives 2. Modes 2 and 5 fill nothing, whatever the other values say.
    struct Case {
        bool auxiliary, keepDepth;
        int mode, polygons;
    } cases[] = {
        {false, false, 0, 2}, {true, false, 0, 4}, {true, true, 0, 2}, {false, true, 0, 2},
        {true, false, 1, 4},  {true, false, 3, 4}, {true, false, 4, 4}, {true, false, 2, 0},
        {false, false, 5, 0},
    };
    for (const Case& c : cases) {
        face->setFuZu(c.auxiliary);
        face->setPlaneShowType(c.mode);
        // The face is selected only for mode 2, to show that the mode suppresses the outline too.
        // In mode 0 below, the same selection adds four lines, one for each side.
        face->setSelected(c.mode == 2);
        const figtest::Feedback fb = feedbackOf([&] { face->render_ColorLock(back, c.keepDepth); });
        EXPECT_EQ(fb.polygons, c.polygons) << c.auxiliary << c.keepDepth << c.mode;
        if (c.mode == 2) {
            EXPECT_EQ(fb.lines, 0);  // not even the selection outline
        }
    }
    face->setPlaneShowType(0);
    face->setSelected(true);
    EXPECT_EQ(feedbackOf([&] { face->render_ColorLock(back, true); }).lines, 4);
    face->setShow(false);
    EXPECT_EQ(feedbackOf([&] { face->render_ColorLock(back, true); }).polygons, 0);
}

TEST_F(FaceDrawing, ArcFacesByModeAndStripCounts) {
    Page page;
    GSCircle* half = arc(page, GVector3(300, 300, 0), 50, kPi);
    GSArcPlane* sector = onCircle<GSArcPlane>(page, half, 0);
    // Mode 1 fills a polygon from its corners' colours, but on an arc face it draws no polygon,
    // just as modes 2 and 5 do.
    for (int mode : {1, 2, 5}) {
        sector->setPlaneShowType(mode);
        EXPECT_EQ(feedbackOf([&] { sector->render_ColorLock(GVector3(1, 1, 1), true); }).polygons, 0) << mode;
    }
    sector->setPlaneShowType(3);
    // A fan over n vertices has n − 2 triangles: the centre and 32 arc points make 33 vertices,
    // hence 31.
    EXPECT_EQ(feedbackOf([&] { sector->render_ColorLock(GVector3(1, 1, 1), true); }).polygons, 31);  // centre + 32
    auto* strip = new GSArcLinePlane;
    strip->setCircle(half);
    strip->setLine(page.segment(page.point(350, 400), page.point(250, 400)));
    page.add(strip, {half, strip->getPtrLine()});
    glMatrixMode(GL_PROJECTION);
    // glOrtho multiplies the current matrix, so the identity is loaded first; otherwise it would
    // stack on whatever projection the fixture had set.
    glLoadIdentity();
    glOrtho(0, 800, 0, 600, -1000, 1000);
    const figtest::Feedback wire = feedbackOf([&] { strip->render3D(2); });
    EXPECT_EQ(wire.polygons, 32 * 2);  // 32 quadrilaterals, two triangles each in feedback, or 32 quads
    // With fill type 1 the two drawing paths part: render() sends no polygon for the strip while
    // render_ColorLock() still fills it.
    strip->setFillType(1);
    EXPECT_EQ(feedbackOf([&] { strip->render(); }).polygons, 0);
    EXPECT_GT(feedbackOf([&] { strip->render_ColorLock(GVector3(1, 1, 1), true); }).polygons, 0);
    // Reversing the segment's ends draws the same face.
    strip->setFillType(2);
    const figtest::Feedback forward = feedbackOf([&] { strip->render(); });
    GSSegLine* line = strip->getPtrLine();
    // The first end is kept aside because the next line overwrites it. The vertices are then
    // compared one by one and in order, so the strip must pair arc points with the segment
    // regardless of its direction.
    GSPoint* first = line->getPoint1();
    line->setPoint1(line->getPoint2());
    line->setPoint2(first);
    const figtest::Feedback backward = feedbackOf([&] { strip->render(); });
    ASSERT_EQ(forward.vertices.size(), backward.vertices.size());
    for (size_t i = 0; i < forward.vertices.size(); ++i) EXPECT_EQ(forward.vertices[i], backward.vertices[i]) << i;
}

TEST_F(FaceDrawing, PointColoursInPixels) {
    Page page;
    std::vector<GSPoint*> corners{page.point(100, 100), page.point(200, 100), page.point(200, 200), page.point(100, 200)};
    // All four corners are the same red, so blending between them gives pure red at any inner
    // pixel. The face's own blue then tells the modes apart: mode 1 must show the corners' colour,
    // mode 0 the face's.
    for (GSPoint* p : corners) p->setColor(GVector3(1, 0, 0));
    GSPolyPlane* face = polygon(page, {corners[0], corners[1], corners[2], corners[3]});
    face->setColor(GVector3(0, 0, 1));
    face->setPlaneShowType(1);
    Begin();
    face->render_ColorLock(GVector3(1, 1, 1), true);
    Show();
    EXPECT_EQ(At(150, 150), 0xFF0000u);
    face->setPlaneShowType(0);
    face->setTouMingDu(1);
    Begin();
    face->render_ColorLock(GVector3(1, 1, 1), true);
    Show();
    EXPECT_EQ(At(150, 150), 0x0000FFu);
}

TEST_F(FaceDrawing, SceneDrawingByMode) {
    Page page;
    GSPolyPlane* face =
        polygon(page, {page.point(100, 100), page.point(200, 100), page.point(200, 200), page.point(100, 200)});
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 800, 0, 600, -1000, 1000);
    struct Case {
        bool auxiliary;
        // In render3D modes 2 and 3 a plain polygon face is left out and an auxiliary one is still
        // drawn; modes 0 and 1 draw the plain one.
        int mode, polygons;
    } cases[] = {{false, 0, 2}, {false, 1, 2}, {false, 2, 0}, {false, 3, 0}, {true, 2, 2}, {true, 3, 2}};
    for (const Case& c : cases) {
        face->setFuZu(c.auxiliary);
        EXPECT_EQ(feedbackOf([&] { face->render3D(c.mode); }).polygons, c.polygons) << c.auxiliary << c.mode;
    }
    // The polygon mode is GL context state that outlasts a draw call, so it is set back to fill
    // before the 2D drawing is counted.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    face->setFuZu(false);
    EXPECT_EQ(feedbackOf([&] { face->render(); }).polygons, 2);
    face->setImageData(reinterpret_cast<GImageTexture*>(face));  // any picture: 2D drawing skips the face
    EXPECT_EQ(feedbackOf([&] { face->render(); }).polygons, 0);
    face->setImageData(nullptr);
    GSCircle* lower = arc(page, GVector3(300, 300, 0), 50, kPi);
    GSCircle* upper = arc(page, GVector3(300, 300, 100), 50, kPi);
    auto* side = new GSArcArcPlane;
    side->setCircle1(lower);
    side->setCircle2(upper);
    page.add(side, {lower, upper});
    const figtest::Feedback wire = feedbackOf([&] { side->render3D(2); });
    // Zero is also a multiple of 32, so the next check is needed to show that something was drawn.
    EXPECT_EQ(wire.polygons % 32, 0);
    EXPECT_GT(wire.polygons, 0);
}

TEST_F(FaceDrawing, BackgroundModeInPixels) {
    Page page;
    GSPolyPlane* face =
        polygon(page, {page.point(100, 100), page.point(200, 100), page.point(200, 200), page.point(100, 200)});
    face->setColor(GVector3(0, 0, 1));
    face->setTouMingDu(1);
    face->setPlaneShowType(3);
    for (bool auxiliary : {false, true}) {
        face->setFuZu(auxiliary);
        Begin();
        face->render_ColorLock(GVector3(1, 0, 0), true);
        Show();
        // In mode 3 a plain face takes the background colour passed in, here red, while an
        // auxiliary face keeps its own blue.
        EXPECT_EQ(At(150, 150), auxiliary ? 0x0000FFu : 0xFF0000u) << auxiliary;
    }
}

}  // namespace

namespace {

// Board pixels of a point in units of 50 pixels, y up, from (200, 400).
GVector2 unitAt(float x, float y) { return GVector2(200 + 50 * x, 400 - 50 * y); }

// The polygon plane the document builds on a closed chain of segments through the points (in units),
// measured by the document's area command; the label's text, and the face.
struct MeasuredFace {
    Page page;
    // Stays null if the document builds no plane, so a test has to check it before use; area is
    // then empty too.
    GSPolyPlane* face = nullptr;
    std::string area;
    explicit MeasuredFace(std::initializer_list<GVector2> corners) {
        std::vector<GSPoint*> points;
        for (const GVector2& c : corners) points.push_back(page.point(unitAt(c.x, c.y).x, unitAt(c.x, c.y).y));
        // The modulo closes the chain: with six points the last segment joins point 5 to point 0.
        // The segments are selected because the document builds the plane from the selection.
        for (size_t i = 0; i < points.size(); ++i)
            page.segment(points[i], points[(i + 1) % points.size()])->setSelected(true);
        if (page.document.createPolyPlane(GVector3(0, 0, 1)) != 0) return;
        // The segments are still selected from the step above; clearing them leaves the face as
        // the only input of the area command. It is deselected again afterwards so that later
        // drawings carry no selection outline.
        page.document.clearSelect();
        for (GShape* f : page.document.getShapeList())
            if (f->type() == 34) face = static_cast<GSPolyPlane*>(f);
        if (!face) return;
        face->setSelected(true);
        page.document.CalArea();
        face->setSelected(false);
        for (GShape* f : page.document.getShapeList())
            if (f->type() == 50) area = dynamic_cast<GSText*>(f)->getText();
    }
};

}  // namespace

// The outline's area by the shoelace formula, worked by hand: the notched hexagon's cross products
// 0 + 12 − 2 + 6 + 3 + 0 = 19, so 9.5 square units; the convex one's 0 + 8 + 14 + 5 + 5 + 0 = 32, so 16.
TEST(FaceArea, ConcaveAndConvexOutlinesMeasureTheirOwnArea) {
    MeasuredFace notched({{0, 0}, {4, 0}, {4, 3}, {2, 1}, {0, 3}, {-1, 1}});
    ASSERT_NE(notched.face, nullptr);
    // One unit is 50 pixels, so the outline covers 9.5 · 2500 = 23750 square pixels. The label
    // reads 9.50, which means the command reports units, not pixels.
    EXPECT_EQ(notched.area, "9.50");
    MeasuredFace convex({{0, 0}, {4, 0}, {5, 2}, {3, 4}, {1, 3}, {-1, 2}});
    ASSERT_NE(convex.face, nullptr);
    EXPECT_EQ(convex.area, "16.00");
}

// The concave face is filled inside its outline only: not in the notch between (4,3), (2,1) and (0,3),
// which a fan from the first corner reaches into, and everywhere inside; a click hits where it is filled.
TEST_F(FaceDrawing, AConcaveFaceFillsAndHitsItsInsideOnly) {
    MeasuredFace notched({{0, 0}, {4, 0}, {4, 3}, {2, 1}, {0, 3}, {-1, 1}});
    ASSERT_NE(notched.face, nullptr);
    GSPolyPlane& face = *notched.face;
    face.setPlaneShowType(0);
    face.setTouMingDu(1);
    // The notch's right edge runs along y = x − 1. At x = 2.6 it passes y = 1.6, so (2.6, 1.8) is
    // in the notch and (2.6, 1.3) is inside the face. The samples keep a few pixels away from the
    // edges, so rounding does not decide the colour.
    const struct {
        float x, y;
        bool inside;
    } cases[] = {
        {2.6f, 1.8f, false}, {2.0f, 2.5f, false}, {1.0f, 2.6f, false}, {3.0f, 2.6f, false},  // the notch
        {4.5f, 1.0f, false}, {-0.8f, 2.0f, false},                                          // beyond
        {1.0f, 1.0f, true},  {2.6f, 1.3f, true},  {3.6f, 2.4f, true},  {0.4f, 2.2f, true},   // inside
        {-0.5f, 1.0f, true}, {2.0f, 0.3f, true},
    };
    for (bool keepDepth : {false, true}) {
        Begin();
        face.render_ColorLock(GVector3(1, 1, 1), keepDepth);
        Show();
        for (const auto& c : cases) {
            const GVector2 at = unitAt(c.x, c.y);
            // Both depth settings must give the same pixels: the face's blue inside and the white
            // background, untouched, elsewhere.
            EXPECT_EQ(At(int(at.x), int(at.y)), c.inside ? 0x0000FFu : 0xFFFFFFu) << c.x << ", " << c.y;
            EXPECT_EQ(face.InPoint(POINT{LONG(at.x), LONG(at.y)}, nullptr, 5), c.inside ? 9 : 0) << c.x << ", " << c.y;
        }
    }
    // On an edge of the notch counts as inside.
    const GVector2 edge = unitAt(3, 2);
    EXPECT_EQ(face.InPoint(POINT{LONG(edge.x), LONG(edge.y)}, nullptr, 5), 9);
}
