// The tools' operations on small pages through a recording host: solids from their tables, labels,
// planes from the selection, gathering, deleting, command texts, stacked planes, the region frame,
// buttons and their links.
#include <figcore/Annotations.h>
#include <figcore/Buttons.h>
#include <figcore/GRedoUndo.h>
#include <figcore/GSAxis.h>
#include <figcore/GImageData.h>
#include <figcore/GSBackRgn.h>
#include <figcore/Lines.h>
#include <figcore/Meshes.h>
#include <figcore/Planes.h>
#include <figcore/Poles.h>
#include <gtest/gtest.h>
#include <oscore/Text.h>

#include <cmath>
#include <set>
#include <tuple>

#include "tools/RecordingToolHost.h"
#include "wbtesting_ui/UiTest.h"

namespace plotwright::tools {
namespace {

using testing::RecordingToolHost;

// Texts measure through the platform's fonts: every test runs on the offscreen platform.
class ToolOperations : public wbtesting::UiTest {};
using Solids = ToolOperations;
using Labels = ToolOperations;
using Planes = ToolOperations;
using Gathering = ToolOperations;
using Deleting = ToolOperations;
using StackedPlanes = ToolOperations;
using RegionFrame = ToolOperations;
using Links = ToolOperations;
using Buttons = ToolOperations;
using Traces = ToolOperations;
using Blocks = ToolOperations;

// Tallies the page's figures by type code. The map comes back by value, so a test can index the
// result directly, and a type that is not on the page reads as 0 instead of failing.
std::map<int, int> countTypes(GShapeMgr& page) {
    std::map<int, int> counts;
    for (GShape* f : page.getShapeList()) ++counts[f->type()];
    return counts;
}

TEST_F(Solids, EachSolidIsItsTableUnderOneBody) {
    // Each row keeps Euler's rule, vertices - edges + faces = 2: the cube has 8 - 12 + 6 and the
    // icosahedron 12 - 30 + 20. The edge lengths fix the size: the octahedron's 141.421 is 100
    // times the root of 2, so its corners lie 100 from the centre. The cube's edge is 200, so its
    // faces lie 100 from the centre.
    struct Case {
        int faces, vertices, edges, bodyType;
        float edgeLength;
    } cases[] = {{4, 4, 6, 42, 163.299f}, {6, 8, 12, 42, 200.0f}, {8, 6, 12, 7, 141.421f},
                 {12, 20, 30, 7, 71.364f}, {20, 12, 30, 7, 200.0f}};
    for (const Case& c : cases) {
        GShapeMgr page;
        // The returned list ends with the body and holds its members before it. The checks below,
        // and other tests that call back() on the list, depend on that order.
        const std::vector<GShape*> made = buildSolid(page, c.faces, GVector3(10, 20, 30));
        auto counts = countTypes(page);
        EXPECT_EQ(counts[4], c.vertices) << c.faces;
        EXPECT_EQ(counts[17], c.edges) << c.faces;
        EXPECT_EQ(counts[34], c.faces) << c.faces;
        ASSERT_EQ(made.back()->type(), c.bodyType) << c.faces;
        GShape* body = made.back();
        // The link is checked from both ends: the body lists as many figures as were made beside
        // it, and each of those names the body as its host.
        EXPECT_EQ(body->getRelatingList().size(), made.size() - 1);
        for (GShape* f : made) {
            if (f != body) {
                EXPECT_EQ(f->getHost(), body);
            }
        }
        // Every edge of the table has the same length: the tables are regular.
        for (GShape* f : made) {
            if (f->type() == 17) {
                EXPECT_NEAR(static_cast<GSSegLine*>(f)->getLength(), c.edgeLength, 0.05f) << c.faces;
            }
        }
        // Every face closes over corners of the solid, in the table's colour.
        const SolidTable& table = solidTable(c.faces);
        // Counts only the faces met so far, so the n-th type 34 figure is compared with row n of
        // the table. This holds only while buildSolid makes the faces in the table's order.
        size_t face = 0;
        for (GShape* f : made)
            if (f->type() == 34) {
                EXPECT_EQ(static_cast<GSPolyPlane*>(f)->getPointList().size(), table.faceCorners[face].size());
                EXPECT_EQ(f->getColor(), table.faceColours[face]);
                EXPECT_EQ(static_cast<GSPolyPlane*>(f)->getPlaneShowType(), 3);
                ++face;
            }
    }
    GShapeMgr page;
    // A face count without a table gives an empty list, so a caller has to check for that before
    // it takes back() as the body.
    EXPECT_TRUE(buildSolid(page, 7, GVector3(0, 0, 0)).empty());
}

TEST_F(Solids, ThePoleKeepsItsRings) {
    GShapeMgr page;
    // The cube's body has type 42, the code checked in the test above. The static_cast to GSPole
    // rests on that code and has no check of its own.
    const auto made = buildSolid(page, 6, GVector3(0, 0, 0));
    auto* pole = static_cast<GSPole*>(made.back());
    ASSERT_EQ(pole->getDownPoints().size(), 4u);
    ASSERT_EQ(pole->getUpPoints().size(), 4u);
    EXPECT_EQ(pole->getLinNum(), 4);
    // The ring holds the very point that heads the returned list, not a copy of it, so moving that
    // corner moves the pole's ring too.
    EXPECT_EQ(pole->getDownPoints().front(), made[0]);
    // Height runs along y: with the centre at 0 and an edge of 200, the upper ring lies at 200 / 2
    // = 100.
    EXPECT_FLOAT_EQ(pole->getUpPoints().front()->getCoord3().y, 100.0f);
    GShapeMgr tetra;
    auto* four = static_cast<GSPole*>(buildSolid(tetra, 4, GVector3(0, 0, 0)).back());
    // The tetrahedron's upper ring shrinks to its single apex, so the line count follows the three
    // base corners: 3 here against 4 for the cube.
    EXPECT_EQ(four->getUpPoints().size(), 1u);
    EXPECT_EQ(four->getLinNum(), 3);
}

TEST_F(Solids, APressBuildsAtTheCursorAndReturnsToSelection) {
    RecordingToolHost host;
    GSPoint* on = host.addPoint(300, 300);
    // The snap moves the page's temporary point onto the figure at (300, 300). The press below is
    // given (0, 0), yet the solid is expected around (300, 300): its place comes from the snapped
    // point.
    snap(host, POINT{300, 300}, nullptr);
    host.state.toolMode = kSolid8;
    solidPress(host, POINT{0, 0});
    EXPECT_EQ(host.state.toolMode, kSelect);
    EXPECT_FALSE(host.page()->getTmpSnakePoint()->getShow());
    auto counts = countTypes(*host.page());
    // Six corners of the octahedron and the point placed beforehand make 7. Reusing the snapped
    // point as a corner would give 6.
    EXPECT_EQ(counts[4], 7);  // the solid's vertices are its own
    EXPECT_EQ(counts[7], 1);
    bool onTop = false;
    // Looks for the octahedron's corner 100 above the snapped centre in y, 300 + 100 = 400. The
    // point placed beforehand is left out, so only a corner of the solid can match.
    for (GShape* f : host.page()->getShapeList())
        if (f != on && f->type() == 4 && static_cast<GSPoint*>(f)->getCoord3() == GVector3(300, 400, 0)) onTop = true;
    EXPECT_TRUE(onTop);
    // One undo takes back the whole solid, points, edges, faces and body together, and leaves just
    // the point that was there before the press.
    ASSERT_TRUE(host.page()->getUndoRedo()->unDo());
    EXPECT_EQ(host.page()->getShapeList().size(), 1u);
}

TEST_F(Labels, TheLettersWrapAfterZ) {
    RecordingToolHost host;
    GSPoint* p = host.addPoint(10, 10);
    std::string texts;
    // The same point is labelled 27 times, so the letter advances with every call and not with
    // every point. The 27th call starts again at A.
    for (int i = 0; i < 27; ++i) texts += makePointLabel(host, p, POINT{10, 10}, false)->getText();
    EXPECT_EQ(texts, "ABCDEFGHIJKLMNOPQRSTUVWXYZA");
    GSText* primed = makePointLabel(host, p, POINT{40, 50}, true);
    // The primed label takes the next letter of the same series: after the wrapped A comes B, with
    // the prime added. Primed labels have no count of their own.
    EXPECT_STREQ(primed->getText(), "B'");
    EXPECT_EQ(primed->getRect().left, 40);
    EXPECT_EQ(primed->getRect().top, 50);
    // A negative lfHeight asks Windows for a character height of 32, without the internal leading
    // that a positive cell height would include.
    EXPECT_EQ(primed->getFont().lfHeight, -32);
    EXPECT_STREQ(primed->getFont().lfFaceName, "Times New Roman");
    // The point has been labelled 28 times by now and refers to the latest label only.
    EXPECT_EQ(p->getLabel(), primed);
}

TEST_F(Planes, MessagesOfTheFaceFromTheSelection) {
    RecordingToolHost host;
    GShapeMgr& page = *host.page();
    std::vector<GSPoint*> corners = {host.addPoint(0, 0), host.addPoint(100, 0), host.addPoint(0, 100)};
    for (size_t i = 0; i < 3; ++i) {
        // The modulo closes the outline: for i = 2 the segment runs from corner 2 back to corner
        // 0, so the three selected segments bound a triangle.
        host.addSegment(corners[i], corners[(i + 1) % 3])->setSelected(true, 9);
    }
    makePlaneFromSelection(host, 1);
    EXPECT_TRUE(host.messages.empty());
    // Stops the test unless there is exactly one face, because the loop below leaves the pointer
    // null without one and the colour check dereferences it.
    ASSERT_EQ(countTypes(page)[34], 1);
    GShape* face = nullptr;
    for (GShape* f : page.getShapeList())
        if (f->type() == 34) face = f;
    // rand 41: ((41 + 80) % 255, 41 % 255, (41 + 200) % 255) / 255
    EXPECT_EQ(face->getColor(), GVector3(121.0f / 255.0f, 41.0f / 255.0f, 241.0f / 255.0f));
    // The second call finds the plane it would make already on the page. It reports that and adds
    // nothing, so the count of faces stays at 1.
    makePlaneFromSelection(host, 1);
    EXPECT_EQ(host.messages, std::vector<std::string>{"已有此平面!"});
    EXPECT_EQ(countTypes(page)[34], 1);
    page.clearSelect();
    // The count is taken just before a call that has nothing selected. That call is refused with a
    // message and still adds one undo snapshot, so an undo step does not prove that the page
    // changed.
    const size_t snapshots = page.getUndoRedo()->undoCount();
    makePlaneFromSelection(host, 2);
    EXPECT_EQ(host.messages.back(), "不合法的选中对象!");
    EXPECT_EQ(page.getUndoRedo()->undoCount(), snapshots + 1);
}

TEST_F(Gathering, TwoPointsOfASolidBringTheBodyAndItsMembersOnce) {
    RecordingToolHost host;
    GShapeMgr& page = *host.page();
    GSPoint* lone = host.addPoint(5, 5);
    const auto made = buildSolid(page, 4, GVector3(0, 0, 0));
    // Two members of one tetrahedron are selected, so its body can be reached twice. The size
    // check and the set below show that each figure is gathered once all the same.
    made[0]->setSelected(true, 9);
    made[1]->setSelected(true, 9);
    lone->setSelected(true, 9);
    const std::vector<GShape*> gathered = gatherSelectionWithBodies(page);
    EXPECT_EQ(gathered.size(), made.size() + 1);
    EXPECT_EQ(std::set<GShape*>(gathered.begin(), gathered.end()).size(), gathered.size());
    // The lone point leads the result although it was selected last, so the result does not follow
    // the order of selection.
    EXPECT_EQ(gathered.front(), lone);
}

TEST_F(Deleting, ReturnsToTheSelectionToolAndForgets) {
    RecordingToolHost host;
    GSPoint* p = host.addPoint(5, 5);
    p->setSelected(true, 9);
    host.state.toolMode = kCircle;
    // The figure about to be deleted is also the picked one, so the state still points at it when
    // the deletion starts. The host must be told once to forget it.
    host.state.pickedShape = p;
    deleteSelection(host);
    EXPECT_EQ(host.state.toolMode, kSelect);
    EXPECT_EQ(host.forgets, 1);
    EXPECT_TRUE(host.page()->getShapeList().empty());
}

class CommandTexts : public ToolOperations {
protected:
    // The one value means different things by kind: degrees for the turning kinds 0 and 7, units
    // of 50 for the shifts 4 and 5. The text itself joins the page, so a test that counts figures
    // has to allow for it.
    GSEventText* text(int kind, float value) {
        auto* t = static_cast<GSEventText*>(GShape::createShape(91));
        t->setEventId(kind);
        t->setRotateAngle(value);
        host.page()->addShape(t, false);
        return t;
    }
    RecordingToolHost host;
};

TEST_F(CommandTexts, KindsRunTheirActions) {
    GSPoint* p = host.addPoint(100, 100);
    p->setSelected(true, 9);
    runEventText(host, text(4, 2.0f));  // 2 units of 50 along x
    EXPECT_NEAR(p->getCoord3().x, 200.0f, 0.01f);
    // One unit back along y: 100 - 1 * 50 = 50. The x reached by the shift before is left alone.
    runEventText(host, text(5, -1.0f));
    EXPECT_NEAR(p->getCoord3().y, 50.0f, 0.01f);
    // These three kinds act on the view and not on figures. They reach the host as commands,
    // recorded in the order of the calls.
    runEventText(host, text(2, 0));
    runEventText(host, text(3, 0));
    runEventText(host, text(8, 0));
    EXPECT_EQ(host.commands, (std::vector<EventCommand>{EventCommand::Perspective, EventCommand::ThreeView,
                                                         EventCommand::RotateReset}));
}

TEST_F(CommandTexts, TurnsAboutTheSinglePointAndCopiesTheTurnedSelection) {
    GSPoint* centre = host.addPoint(100, 100);
    GSPoint* a = host.addPoint(200, 100);
    GSPoint* b = host.addPoint(300, 100);
    GSSegLine* s = host.addSegment(a, b);
    centre->setSelected(true, 9);
    s->setSelected(true, 9);
    // Kind 0 turns what is not a point about the one selected point, by degrees.
    runEventText(host, text(0, 90.0f));
    EXPECT_NEAR(a->getCoord3().x, 100.0f, 0.01f);
    // The end point starts 100 to the right of the centre, so a quarter turn puts it 100 above or
    // below. The absolute value accepts either direction of turning.
    EXPECT_NEAR(std::fabs(a->getCoord3().y - 100.0f), 100.0f, 0.01f);
    EXPECT_EQ(centre->getCoord3(), GVector3(100, 100, 0));
    // Kind 7 turns, then adds copies of the page's temporary selection.
    const size_t before = host.page()->getShapeList().size();
    const size_t copies = host.page()->getTmpSelectedList().size();
    runEventText(host, text(7, 90.0f));
    // The extra 1 is the command text: text() puts it on the page after the count was taken. The
    // other new figures are the copies, one for each entry of the temporary selection.
    EXPECT_EQ(host.page()->getShapeList().size(), before + 1 + copies);
}

// A copied textured plane shows the same picture through a texture of its own; a plane without one
// stays without.
TEST_F(CommandTexts, CopiesOfTexturedPlanesGetTexturesOfTheirOwn) {
    GImageData picture;
    GImageTexture sourceTexture;
    sourceTexture.setImageData(&picture);
    auto* textured = new GSPlane;
    textured->setImageData(&sourceTexture);
    auto* plain = new GSPlane;
    for (GSPlane* plane : {textured, plain}) {
        host.page()->addShape(plane, false);
        plane->setSelected(true, 9);
    }
    // Both planes have to be in the temporary selection, since that is the list kind 7 copies
    // from. Without them the checks on the copies would mean nothing.
    ASSERT_EQ(host.page()->getTmpSelectedList().size(), 2u);
    runEventText(host, text(7, 30.0f));
    std::vector<GSPlane*> copies;
    for (GShape* f : host.page()->getShapeList())
        if (f->maintype() == 3 && f != textured && f != plain) copies.push_back(static_cast<GSPlane*>(f));
    ASSERT_EQ(copies.size(), 2u);
    // Two planes were copied but only one had a picture, so the host made a single texture. The
    // index checks below count on the copies standing in the order of their sources.
    ASSERT_EQ(host.textures.size(), 1u);
    EXPECT_EQ(copies[0]->getImageData(), host.textures[0].get());
    // The texture is new but the picture behind it is shared: the copy's texture points at the
    // same image object as the source's.
    EXPECT_EQ(host.textures[0]->getImageData(), &picture);
    EXPECT_EQ(copies[1]->getImageData(), nullptr);
    EXPECT_EQ(textured->getImageData(), &sourceTexture);
}

TEST_F(CommandTexts, HalfTurnsWithoutTheirFiguresChangeNothing) {
    GSPoint* a = host.addPoint(0, 0);
    GSPoint* b = host.addPoint(100, 0);
    host.addSegment(a, b)->setSelected(true, 9);
    for (int kind : {1, 6, 9}) {
        // Read again for each kind because the host's count runs on through the loop. An unchanged
        // count shows that the action stopped before it asked for a repaint.
        const int repaints = host.repaints;
        runEventText(host, text(kind, 0));
        EXPECT_EQ(host.repaints, repaints) << kind;
    }
    EXPECT_EQ(b->getCoord3(), GVector3(100, 0, 0));
}

TEST_F(CommandTexts, APressOnTheActionAreaRunsTheEventWithASnapshot) {
    GSPoint* p = host.addPoint(100, 100);
    p->setSelected(true, 9);
    // The press is steered by state and not by its point: the picked figure is the command text
    // and the hit code names its action area. One unit moves the selected point from 100 to 150.
    host.state.pickedShape = text(4, 1.0f);
    host.state.hitCode = kActionCode;
    selectionPress(host, POINT{0, 0});
    EXPECT_NEAR(p->getCoord3().x, 150.0f, 0.01f);
    EXPECT_EQ(host.page()->getUndoRedo()->undoCount(), 1u);
    EXPECT_EQ(host.state.subMode, 0);
}

TEST_F(StackedPlanes, RepeatedClicksWalkTheStackInDepthOrder) {
    RecordingToolHost host;
    GShapeMgr& page = *host.page();
    std::vector<GSPolyPlane*> planes;
    // The three triangles share one outline and differ only in depth. They are made out of depth
    // order, 30, -10, 10, so a walk in page order would fail.
    for (float z : {30.0f, -10.0f, 10.0f}) {
        auto* face = static_cast<GSPolyPlane*>(GShape::createShape(34));
        for (auto [x, y] : {std::pair{100.0f, 100.0f}, {300.0f, 100.0f}, {200.0f, 300.0f}}) {
            GSPoint* corner = host.addPoint(x, y, z);
            // The flat coordinates are set by hand to the same x and y, so the three outlines
            // cover one another exactly where the clicks land.
            corner->setCoord2(GVector2(x, y));
            face->addPoint(corner, GVector2(0, 0), true);
            corner->addRelatingShape(face);
        }
        page.addShape(face, false);
        face->updateData();
        planes.push_back(face);
    }
    auto clickAt = [&](POINT pt) {
        // Each click reports the same picked plane, the one at z 30, so the choice has to come
        // from the stack the tool keeps. The press and release share a point, which makes this a
        // click and not a drag.
        host.state.pickedShape = planes[0];
        host.state.hitCode = 9;
        selectionPress(host, pt);
        selectionRelease(host, pt);
    };
    // The point lies inside all three triangles: at y 160 their sides stand at x 130 and x 270.
    clickAt(POINT{200, 160});
    ASSERT_EQ(host.toolExtras.stackedPlanes.size(), 3u);
    EXPECT_TRUE(planes[1]->getSelected());  // z -10 first
    clickAt(POINT{200, 160});
    EXPECT_FALSE(planes[1]->getSelected());
    EXPECT_TRUE(planes[2]->getSelected());
    // The walk stops at the first unselected plane: the nearest is taken again beside the second,
    // then the next click reaches the farthest alone.
    clickAt(POINT{200, 160});
    EXPECT_TRUE(planes[1]->getSelected());
    EXPECT_TRUE(planes[2]->getSelected());
    clickAt(POINT{200, 160});
    EXPECT_FALSE(planes[1]->getSelected());
    EXPECT_FALSE(planes[2]->getSelected());
    EXPECT_TRUE(planes[0]->getSelected());
    // The forgetter drops a plane that went.
    forgetToolFigures(host.state, host.toolExtras, planes[2]);
    // Three planes less the forgotten one. A figure that stayed in this list after its deletion
    // would be a dangling pointer for the next click.
    EXPECT_EQ(host.toolExtras.stackedPlanes.size(), 2u);
}

using RubberBand = ToolOperations;

// A person's drag on empty space: the band is drawn, redrawn (the old one XORed away) and erased.
TEST_F(RubberBand, SelectsWhatItFramesAndLeavesNoBandBehind) {
    RecordingToolHost host;
    GSPoint* inside = host.addPoint(150, 150);
    GSPoint* outside = host.addPoint(400, 400);
    auto step = [&](POINT pt, bool moved) {
        // The last point moves on only when selectionMove accepts the move. The next move needs
        // the old corner to draw the previous rectangle once more, which erases it.
        if (moved && selectionMove(host, pt)) host.state.lastPoint = pt;
    };
    host.state.downPoint = host.state.lastPoint = POINT{100, 100};
    selectionPress(host, POINT{100, 100});
    step(POINT{130, 130}, true);
    step(POINT{200, 200}, true);
    selectionRelease(host, POINT{200, 200});
    EXPECT_TRUE(inside->getSelected());
    EXPECT_FALSE(outside->getSelected());
    // Each rectangle drawn an even number of times: nothing of the band is left on the screen.
    std::map<std::tuple<LONG, LONG, LONG, LONG>, int> drawn;
    // Groups the recorded drawings by rectangle, because XOR cancels only when the same rectangle
    // is drawn again. Here there are two, from (100, 100) to (130, 130) and to (200, 200), and
    // each needs its second drawing.
    for (const RECT& r : host.focusRects) ++drawn[{r.left, r.top, r.right, r.bottom}];
    for (const auto& [rect, times] : drawn) EXPECT_EQ(times % 2, 0);
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_EQ(host.state.subMode, 0);
    EXPECT_FALSE(host.captured);
}

TEST_F(RubberBand, TurningBoardsTurnOnEmptyDragsAndStartTheTimer) {
    RecordingToolHost host;
    // With this setting an empty drag turns the board instead of framing figures, so no band is
    // drawn. With animation on as well, the release starts the rotation timer.
    host.toolSettings.autoRotateKind = 1;
    host.toolSettings.autoAnimation = true;
    host.state.downPoint = host.state.lastPoint = POINT{100, 100};
    selectionPress(host, POINT{100, 100});
    selectionMove(host, POINT{140, 100});
    selectionRelease(host, POINT{140, 100});
    EXPECT_TRUE(host.focusRects.empty());
    EXPECT_EQ(host.rotationTimerStarts, 1);
}

TEST_F(RegionFrame, AFrameCopiesItsInsideAndAnEmptyOneNothing) {
    RecordingToolHost host;
    host.state.toolMode = kRegionCopy;
    regionPress(host, POINT{100, 100});
    regionMove(host, POINT{200, 150});
    regionRelease(host, POINT{200, 150});
    ASSERT_EQ(host.copiedAreas.size(), 1u);
    // The copy leaves out the frame's own line, one pixel on each side: left 100 + 1 = 101 and
    // bottom 150 - 1 = 149.
    EXPECT_EQ(host.copiedAreas[0].left, 101);
    EXPECT_EQ(host.copiedAreas[0].bottom, 149);
    EXPECT_EQ(host.state.toolMode, kSelect);
    EXPECT_TRUE(host.page()->getBackRgn()->getShow());
    // A frame of one pixel has no inside.
    host.state.toolMode = kRegionCopy;
    // Taking one pixel off each side of 300 to 301 gives 301 to 300, which holds nothing, so no
    // second area is copied.
    regionPress(host, POINT{300, 300});
    regionMove(host, POINT{301, 301});
    regionRelease(host, POINT{301, 301});
    EXPECT_EQ(host.copiedAreas.size(), 1u);
    // At rest the region tool's move does nothing.
    host.state.toolMode = kRegionCopy;
    // The tool is chosen but nothing has been pressed, so there is no frame to stretch and the
    // move reports false.
    EXPECT_FALSE(regionMove(host, POINT{5, 5}));
}

TEST_F(Links, OnlyAbsoluteWebAddressesOpen) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {{"http://example.org/a", true}, {"HTTPS://example.org", true}, {"https://", false},
                 {"http:///etc/passwd", false}, {"file:///etc/passwd", false}, {"ftp://host/x", false},
                 {"example.org", false}, {"", false}, {"http://a b", false}, {"javascript:alert(1)", false},
                 {"/usr/bin/xterm", false}, {"http://host/\n", false}};
    for (const Case& c : cases) EXPECT_EQ(isWebAddress(c.url), c.opens) << c.url;
}

TEST_F(Buttons, ClicksOfUnknownOrOutOfRangeIdsAreIgnored) {
    RecordingToolHost host;
    // A window id is 201 plus the button's number. On this empty page 201 asks for number 0, which
    // does not exist, 402 for 201, past the last number, and 200 for -1.
    buttonCommand(host, 201);
    buttonCommand(host, 402);
    buttonCommand(host, 200);
    EXPECT_EQ(host.focusCalls, 0);
    EXPECT_EQ(host.repaints, 0);
}

using ButtonTools = ToolOperations;

TEST_F(ButtonTools, EachKindGetsItsGripAndWindowAndKeepsItsCaption) {
    RecordingToolHost host;
    // The four presses take the numbers 4, 5, 6 and 7 from here, which is why the last window's id
    // is checked as 201 + 7.
    host.nextButton = 4;
    struct Case {
        int mode, type;
        const char* caption;
        LONG width;
    } cases[] = {{kAniButton, 2, "动画按钮", 100},
                 {kVisibleButton, 52, "显隐按钮", 100},
                 {kGroupVisibleButton, 61, "多步显隐按钮", 100},
                 {kLinkButton, 65, "链接", 80}};
    for (const Case& c : cases) {
        host.state.toolMode = c.mode;
        buttonToolPress(host, POINT{50, 60});
        auto* button = dynamic_cast<GSButton*>(host.state.pickedShape);
        ASSERT_NE(button, nullptr) << c.mode;
        EXPECT_EQ(button->type(), c.type);
        EXPECT_EQ(button->getRect().left, 50);
        // The figure is only a grip of 10 by 30 at the press, x 50 to 60 and y 60 to 90. The
        // window starts where the grip ends, at x 60.
        EXPECT_EQ(button->getRect().right, 60);
        EXPECT_EQ(button->getRect().bottom, 90);
        // The figure carries the caption its window shows, in the board's code page: a window made
        // anew (undo, load) shows it too.
        EXPECT_EQ(os::FromCp936(button->getCaption()), os::FromUtf8(c.caption));
        const auto& window = host.buttons.back();
        EXPECT_EQ(window.caption, button->getCaption());
        EXPECT_EQ(window.rect.left, 60);
        EXPECT_EQ(window.rect.right - window.rect.left, c.width);
        EXPECT_EQ(window.id, 201 + button->getButtonId());
    }
    EXPECT_EQ(host.buttons.back().id, 201 + 7);
    EXPECT_EQ(host.page()->getUndoRedo()->undoCount(), 4u);
}

// Real button figures on a page, numbered as the board numbers them.
class ButtonClicks : public ToolOperations {
protected:
    // The type code has to match the template argument: the cast is unchecked, so a wrong pair
    // would give a pointer to the wrong class. The number decides which window id reaches the
    // button, 201 + number.
    template <class Button>
    Button* Add(int type, int number) {
        auto* button = static_cast<Button*>(GShape::createShape(type));
        host.page()->addShape(button, false);
        button->setButtonId(number);
        return button;
    }
    GSPoint* Shown() {
        GSPoint* p = host.addPoint(10, 10);
        p->setShow(true);
        return p;
    }
    RecordingToolHost host;
};

TEST_F(ButtonClicks, AnAnimationButtonStartsAndStopsItsAnimation) {
    auto* button = Add<GSAniButton>(2, 0);
    buttonCommand(host, 201);
    EXPECT_EQ(button->getPutDown(), 1);  // the view's timer steps it from here
    buttonCommand(host, 201);
    EXPECT_EQ(button->getPutDown(), 0);
    EXPECT_EQ(host.focusCalls, 2);  // the keyboard goes back to the board each time
    EXPECT_EQ(host.repaints, 2);
}

TEST_F(ButtonClicks, AShowHideButtonTurnsItsFiguresOverAtOnce) {
    auto* button = Add<GSVisableButton>(52, 3);
    GSPoint* a = Shown();
    GSPoint* b = Shown();
    b->setShow(false);
    button->addVarShape(a);
    button->addVarShape(b);
    // Id 204 is button number 3. Each figure is flipped from its own state, so the shown one hides
    // while the hidden one appears; they are not all set alike.
    buttonCommand(host, 204);
    EXPECT_FALSE(a->getShow());
    EXPECT_TRUE(b->getShow());
    EXPECT_EQ(button->getPutDown(), 0);  // done in the click
    buttonCommand(host, 204);
    EXPECT_TRUE(a->getShow());
    EXPECT_EQ(host.focusCalls, 2);
}

TEST_F(ButtonClicks, AStepButtonShowsOneShowHideButtonsFiguresAfterAnother) {
    auto* step = Add<GSGroupVisableButton>(61, 0);
    std::vector<GSPoint*> points;
    for (int i = 0; i < 3; ++i) {
        auto* group = Add<GSVisableButton>(52, 1 + i);
        points.push_back(Shown());
        group->addVarShape(points.back());
        step->addVarShape(group);
    }
    // The count advances before it is used: from 0 the first click shows group 1, the second group
    // 2, and the third wraps to 0. After each click only the counted group's point is visible,
    // though all three were shown at the start.
    for (int expected : {1, 2, 0, 1}) {
        buttonCommand(host, 201);
        EXPECT_EQ(step->getCount(), expected);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(points[size_t(i)]->getShow(), i == expected) << expected << " " << i;
    }
}

TEST_F(ButtonClicks, ALinkButtonOpensItsAddressByItsLinkKindAndKeepsTheFocusAway) {
    struct Case {
        int ppType;
        const char* url;
        bool opens;
    } cases[] = {{0, "https://example.org/lesson", true}, {1, "https://example.org/lesson", false}, {0, "", true}};
    for (const Case& c : cases) {
        // A fresh host for each case keeps the recorded links and counts apart.
        RecordingToolHost one;
        auto* link = static_cast<GSHttpButton*>(GShape::createShape(65));
        one.page()->addShape(link, false);
        link->setHttpUrl(c.url);
        link->setPPType(c.ppType);
        buttonCommand(one, 201);
        // The link kind alone decides here: kind 0 hands the address to the host even when it is
        // empty, and kind 1 hands over nothing. An expected empty string is therefore still one
        // recorded link.
        EXPECT_EQ(one.links, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.ppType;
        EXPECT_EQ(one.focusCalls, 0);
        EXPECT_EQ(one.repaints, 0);
    }
}

TEST_F(ButtonClicks, AButtonNumberedAbove200GetsNoClicks) {
    auto* far = Add<GSAniButton>(2, 201);
    // Number 200 gives the window id 401, the last one that is answered, so the two buttons stand
    // on either side of the limit.
    auto* last = Add<GSAniButton>(2, 200);
    buttonCommand(host, 402);  // the window id 201 + 201 lies past the view's command range
    EXPECT_EQ(far->getPutDown(), 0);
    buttonCommand(host, 401);
    EXPECT_EQ(last->getPutDown(), 1);
}

TEST_F(Traces, AStrokeIsNotUndone) {
    RecordingToolHost host;
    host.state.toolMode = kPenTrace;
    tracePress(host, POINT{10, 10});
    EXPECT_EQ(host.state.subMode, kStepUnderWay);
    traceMove(host, POINT{20, 20});
    traceRelease(host, POINT{20, 20});
    EXPECT_EQ(host.state.subMode, kStepIdle);
    // The stroke runs through its full press, move and release and leaves no undo snapshot, unlike
    // the solid and block presses, which can be undone.
    EXPECT_EQ(host.page()->getUndoRedo()->undoCount(), 0u);
}

TEST_F(Blocks, APressAddsTheBlocksAndRunsTheWindow) {
    RecordingToolHost host;
    host.state.toolMode = kBlocks;
    // No snap runs in this test, so the temporary point is put in place by hand before the press.
    host.page()->getTmpSnakePoint()->setCoord3(GVector3(50, 60, 0));
    blockPress(host, POINT{0, 0});
    EXPECT_EQ(host.blockWindows, 1);
    EXPECT_EQ(host.state.toolMode, kSelect);
    EXPECT_EQ(countTypes(*host.page())[38], 1);
    // The blocks stay undoable after their window has run: one undo takes the type 38 figure off
    // the page again.
    ASSERT_TRUE(host.page()->getUndoRedo()->unDo());
    EXPECT_EQ(countTypes(*host.page())[38], 0);
}

}  // namespace
}  // namespace plotwright::tools
