// The copy list and the selection walks: what a copy takes, how pastes are wired, that the list
// outlives what it was copied from, and which figures the parent selections pick.
#include <gtest/gtest.h>

#include <figcore/GImageTexture.h>
#include <figcore/GRedoUndo.h>
#include <figcore/GSBackRgn.h>
#include <figcore/Planes.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "BoardPage.h"
#include "commands/PageCommands.h"

namespace {

using plotwright::CopyList;
using plotwright_test::BoardPage;
using plotwright_test::CubePage;

// Drives a CopyList through copyFrom and pasteInto, then the walks that turn a selection into
// another one. The order is to select, copy, perhaps change or clear the page, and paste with the
// services the test supplies for button windows and textures. A paste returns its new figures, and
// the tests follow the pointers between them to show that no link leads back to a source. The
// walks are judged by what is selected on the page afterwards.
bool contains(const std::list<GShape*>& list, const GShape* figure) {
    return std::find(list.begin(), list.end(), figure) != list.end();
}

// Every segment of `pasted` ends at points of `pasted`.
void expectWiredWithin(const std::list<GShape*>& pasted) {
    // A list without segments passes, so callers also check how many figures were pasted or
    // cloned.
    for (GShape* f : pasted)
        if (auto* s = dynamic_cast<GSSegLine*>(f)) {
            EXPECT_TRUE(contains(pasted, s->getPoint1()));
            EXPECT_TRUE(contains(pasted, s->getPoint2()));
            // The link is checked from both sides: the point must list the segment as a dependent,
            // besides being named as its end.
            EXPECT_TRUE(contains(s->getPoint1()->getRelatingList(), s));
        }
}

// Members are initialised in the order they are declared, so the points must stay above the
// segment that takes them.
struct TwoPointsAndSegment : BoardPage {
    GSPoint* a = point(10, 10);
    GSPoint* b = point(90, 40);
    GSSegLine* ab = segment(a, b);
    CopyList copies;
    CopyList::PasteServices services;
};

TEST(CopyListTest, TwoPastesGiveTwoSetsEachWiredToItsOwnPoints) {
    TwoPointsAndSegment board;
    BoardPage::select({board.a, board.b, board.ab});
    ASSERT_TRUE(board.copies.copyFrom(board.document()));
    // True because everything on the page was selected; the copies of single figures further down
    // expect false.
    EXPECT_TRUE(board.copies.wholePage());
    ASSERT_EQ(board.copies.figures().size(), 3u);

    // Pasted figures arrive selected. Clearing before each paste leaves just the newest set
    // selected, which the last two loops rely on.
    board.document().clearSelect();
    const std::list<GShape*> first = board.copies.pasteInto(board.document(), 201, board.services);
    board.document().clearSelect();
    const std::list<GShape*> second = board.copies.pasteInto(board.document(), 201, board.services);

    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 3u);
    // 3 drawn figures and two pastes of 3 make 9.
    EXPECT_EQ(board.document().getShapeList().size(), 9u);
    expectWiredWithin(first);
    expectWiredWithin(second);
    // Pasting must not add dependents to the point that was copied.
    EXPECT_FALSE(contains(board.a->getRelatingList(), first.back()));
    for (GShape* f : first) EXPECT_FALSE(f->getSelected());
    for (GShape* f : second) EXPECT_TRUE(f->getSelected());
}

// The list keeps clones of its own: pasting after the copied figures, their page or the board are gone.
TEST(CopyListTest, PastesAfterTheSourceIsGone) {
    const std::map<std::string, std::function<void(TwoPointsAndSegment&)>> afterCopy = {
        {"deleted", [](TwoPointsAndSegment& b) { b.document().deleteSeleted(); }},
        {"undone",
         [](TwoPointsAndSegment& b) {
             // The undo step is recorded while the segment is still on the page, so that unDo has
             // a state from before the deletion to return to.
             b.document().getUndoRedo()->copyAllTooplist(true);
             b.document().deleteSeleted();
             b.document().getUndoRedo()->unDo();
         }},
        {"cleared", [](TwoPointsAndSegment& b) { b.document().clear(); }},
    };
    for (const auto& [name, change] : afterCopy) {
        SCOPED_TRACE(name);
        TwoPointsAndSegment board;
        BoardPage::select({board.ab});
        board.copies.copyFrom(board.document());
        change(board);
        const std::list<GShape*> pasted = board.copies.pasteInto(board.document(), 201, board.services);
        // Just the segment was selected; its two end points came along with it.
        EXPECT_EQ(pasted.size(), 3u);
        expectWiredWithin(pasted);
    }
}

TEST(CopyListTest, PastesIntoAnotherBoardAfterTheFirstIsDestroyed) {
    CopyList copies;
    {
        // The list under test is declared outside this block, so it outlives the board, which is
        // destroyed at the closing brace. The fixture's own copies member would go with the board
        // and is not used here.
        TwoPointsAndSegment board;
        BoardPage::select({board.ab});
        copies.copyFrom(board.document());
    }
    BoardPage other;
    const std::list<GShape*> pasted = copies.pasteInto(other.document(), 201, {});
    EXPECT_EQ(other.count(17), 1);
    EXPECT_EQ(other.count(4), 2);
    expectWiredWithin(pasted);
}

// What a copy brings along so that nothing in the list names a figure left on the page.
TEST(CopyListTest, ACopiedFigureBringsWhatItNeeds) {
    TwoPointsAndSegment board;
    GSText* name = board.label(board.a, "A");
    GSText* loose = board.text("note");
    struct Case {
        const char* what;
        GShape* selected;
        std::vector<GShape*> expected;
    };
    // The expected order is part of the check: the selected figure comes first, followed by what
    // it needs, depth first. The segment is followed by end a, then a's label, and then end b.
    const Case cases[] = {
        {"a segment brings its ends", board.ab, {board.ab, board.a, name, board.b}},
        {"a label brings its point", name, {name, board.a}},
        {"a free text comes alone", loose, {loose}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board.document().clearSelect();
        c.selected->setSelected(true, 9);
        board.copies.copyFrom(board.document());
        ASSERT_EQ(board.copies.figures().size(), c.expected.size());
        auto copied = board.copies.figures().begin();
        // Clones keep the ids of their sources, which lets two different objects be matched here.
        // The size check above keeps the iterator within the list.
        for (GShape* source : c.expected) EXPECT_EQ((*copied++)->getId(), source->getId());
        // The page holds five figures and the largest copy takes four, so no case covers the whole
        // page.
        EXPECT_FALSE(board.copies.wholePage());
    }
    board.document().clearSelect();
    name->setSelected(true, 9);
    board.copies.copyFrom(board.document());
    // With the page emptied, the label and point can only be joined to each other's clones. The
    // label was the selected figure, so it is at the front and its point at the back.
    board.document().clear();
    const std::list<GShape*> pasted = board.copies.pasteInto(board.document(), 201, board.services);
    auto* point = dynamic_cast<GSPoint*>(pasted.back());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->getLabel(), pasted.front());
    EXPECT_FALSE(pasted.front()->getSelected()) << "a label is not selected beside its selected point";
}

TEST(CopyListTest, ACopyWhileTheRegionIsShownKeepsTheList) {
    TwoPointsAndSegment board;
    BoardPage::select({board.ab});
    board.copies.copyFrom(board.document());
    // While the region is shown, copyFrom refuses and leaves the list alone: it still holds the
    // segment and its two ends, not the newly selected point.
    board.document().getBackRgn()->setShow(true);
    board.document().clearSelect();
    board.a->setSelected(true, 9);
    EXPECT_FALSE(board.copies.copyFrom(board.document()));
    EXPECT_EQ(board.copies.figures().size(), 3u);
}

TEST(CopyListTest, PastedButtonsCountUpFromTheFirstIdAndOnlyShownOnesGetWindows) {
    BoardPage board;
    GSButton* shown = board.button(true);
    GSButton* hidden = board.button(false);
    GSButton* last = board.button(true);
    BoardPage::select({shown, hidden, last});
    CopyList copies;
    copies.copyFrom(board.document());
    std::vector<int> windows;
    CopyList::PasteServices services;
    services.createButtonWindow = [&](GSButton*, int id) { windows.push_back(id); };
    copies.pasteInto(board.document(), 207, services);
    // A hidden button uses up an id without getting a window: 207 is shown, 208 is hidden, 209 is
    // shown. The next paste therefore starts at 210, and the caller has to pass that number.
    EXPECT_EQ(windows, (std::vector<int>{207, 209}));
    copies.pasteInto(board.document(), 210, services);
    EXPECT_EQ(windows, (std::vector<int>{207, 209, 210, 212}));
}

// A pasted textured face gets a texture of its own; the source's stays with the source.
TEST(CopyListTest, APastedTexturedFaceGetsItsOwnTexture) {
    BoardPage board;
    GImageTexture sourceTexture, remade;
    auto* face = board.add(new GSPlane);
    face->setImageData(&sourceTexture);
    face->setSelected(true, 9);
    CopyList copies;
    copies.copyFrom(board.document());
    GImageTexture* asked = nullptr;
    CopyList::PasteServices services;
    // The service hands back a ready object and records what it was asked to remake, so pointer
    // comparison alone tells the two textures apart.
    services.remakeTexture = [&](GImageTexture* from) {
        asked = from;
        return &remade;
    };
    const std::list<GShape*> pasted = copies.pasteInto(board.document(), 201, services);
    EXPECT_EQ(asked, &sourceTexture);
    EXPECT_EQ(dynamic_cast<GSPlane*>(pasted.front())->getImageData(), &remade);
    EXPECT_EQ(face->getImageData(), &sourceTexture);
}

// Figures that were never numbered all carry the same id: wiring by id alone would give every clone
// the first clone as end point, host and dependent.
TEST(CopyListTest, ClonesOfAnUnnumberedListAreWiredToTheirOwnCopies) {
    CubePage cube;
    std::list<GShape*> figures = cube.document().getShapeList();
    for (GShape* f : figures) f->setId(-1);
    std::list<GShape*> clones = plotwright::wiredClones(figures, true);
    ASSERT_EQ(clones.size(), figures.size());
    // The body was added to the page after its members and clones keep the list's order, so the
    // last clone is the body.
    auto* body = dynamic_cast<GSMesh*>(clones.back());
    ASSERT_NE(body, nullptr);
    // 8 corners and 12 edges.
    EXPECT_EQ(body->getRelatingList().size(), 20u);
    for (GShape* f : clones) {
        if (f == body) continue;
        EXPECT_EQ(f->getHost(), body);
        EXPECT_FALSE(contains(f->getRelatingList(), f));
    }
    expectWiredWithin(clones);
    // These clones were never added to a page, so the test owns them and deletes them itself.
    for (GShape* f : clones) delete f;
}

TEST(SelectParentsTest, AMemberSelectsItsBodysFiguresOfTheCategory) {
    struct Case {
        int category;
        size_t expected;
    };
    // The cube has 8 points and 12 edges, and its body has no members of category 3. The edge
    // selected at the start must be dropped when points are asked for, or the first case would
    // give 9.
    for (const Case c : {Case{1, 8}, Case{2, 12}, Case{3, 0}}) {
        SCOPED_TRACE(c.category);
        CubePage cube;
        cube.edges[0]->setSelected(true, 9);
        plotwright::selectParents(cube.document(), c.category);
        const std::vector<GShape*> now = cube.selected();
        EXPECT_EQ(now.size(), c.expected);
        for (GShape* f : now) EXPECT_EQ(f->maintype(), c.category);
    }
}

TEST(SelectParentsTest, ALoneFigureIsOnlyDeselected) {
    CubePage cube;
    // The point is of the requested category itself, but belongs to no body, so nothing replaces
    // it in the selection.
    GSPoint* lone = cube.point(500, 500);
    lone->setSelected(true, 9);
    plotwright::selectParents(cube.document(), 1);
    EXPECT_TRUE(cube.selected().empty());
}

TEST(SelectParentsTest, LabelsOfTheBodysPoints) {
    CubePage cube;
    GSText* a = cube.label(cube.corners[0], "A");
    GSText* b = cube.label(cube.corners[5], "B");
    // Edge 3 joins corners 2 and 0. The label on corner 5 can therefore only be reached through
    // the body, not through the ends of the edge.
    cube.edges[3]->setSelected(true, 9);
    plotwright::selectParentLabels(cube.document());
    EXPECT_EQ(cube.selected(), (std::vector<GShape*>{a, b}));
}

TEST(SelectParentsTest, SelectAllAndBodiesOfTheSelection) {
    CubePage cube;
    GSPoint* lone = cube.point(500, 500);
    plotwright::selectAll(cube.document());
    EXPECT_EQ(cube.selected().size(), cube.document().getShapeList().size());
    // The body is reported once, although its 20 members are selected along with it, and the lone
    // point adds nothing.
    EXPECT_EQ(plotwright::collectSelectedBodies(cube.document()), (std::vector<GShape*>{cube.body}));
    cube.document().clearSelect();
    lone->setSelected(true, 9);
    EXPECT_TRUE(plotwright::collectSelectedBodies(cube.document()).empty());
}

}  // namespace
