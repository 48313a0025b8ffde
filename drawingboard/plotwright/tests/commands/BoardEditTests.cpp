// Edit commands through the facade: copies and pastes across deletions, undo and board loads, pasted
// buttons and their windows, the rebuilds after undo and redo, parent selections.
#include <figcore/GRedoUndo.h>
#include <figcore/GImageTexture.h>
#include <figcore/Planes.h>
#include <figcore/Turning.h>

#include <figcore/Projection.h>
#include <oscore/Text.h>

#include <filesystem>

#include "tools/Tools.h"
#include "wbtesting/TempDir.h"

#include "CommandBoard.h"

namespace {

using plotwright_test::CommandBoard;
using plotwright_test::Cube;

// Membership is by pointer, so a pasted segment that still hangs on the original points, or on
// those of another paste, fails.
bool pointsOwnSegment(GSSegLine* s, const std::vector<GShape*>& set) {
    auto in = [&](GShape* f) { return std::find(set.begin(), set.end(), f) != set.end(); };
    return in(s->getPoint1()) && in(s->getPoint2());
}

TEST_F(CommandBoard, TwoPastesGiveTwoSetsEachOnItsOwnPoints) {
    Open();
    GSPoint* a = board.point(100, 100);
    GSPoint* b = board.point(200, 150);
    GSSegLine* ab = board.segment(a, b);
    // The end points stay unselected: the three shapes expected in each paste show that copying a
    // segment brings its points along.
    board.select({ab});
    facade->OnEditCopy();
    facade->OnEditPaste();
    // A paste leaves its new shapes selected, so the selection is the pasted set. It is taken as a
    // copy here because the next paste replaces it.
    const std::vector<GShape*> first = board.selected();
    facade->OnEditPaste();
    const std::vector<GShape*> second = board.selected();
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 3u);
    // Three originals and two pastes of three make nine.
    EXPECT_EQ(page().getShapeList().size(), 9u);
    for (const auto* set : {&first, &second}) {
        auto segments = std::count_if(set->begin(), set->end(), [](GShape* f) { return f->type() == 17; });
        EXPECT_EQ(segments, 1);
        for (GShape* f : *set)
            if (auto* s = dynamic_cast<GSSegLine*>(f)) {
                EXPECT_TRUE(pointsOwnSegment(s, *set));
            }
    }
    // Two steps for two pastes also means that neither the copy nor the builder's own shapes add
    // one.
    EXPECT_EQ(undoSteps(), 2u) << "each paste takes a snapshot";
}

TEST_F(CommandBoard, ThePasteOutlivesDeletionUndoAndAnotherBoard) {
    Open();
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "other-board.zqm").string();
    board.point(10, 10);
    ASSERT_TRUE(facade->getView()->saveDocument(path));
    // The saved board holds just the one point; clearing the page lets the rest of the test start
    // from nothing and count from zero.
    page().clear();

    GSPoint* a = board.point(100, 100);
    GSPoint* b = board.point(200, 150);
    GSSegLine* ab = board.segment(a, b);
    board.select({a, b, ab});
    facade->OnEditCopy();
    facade->OnEditDel();
    // With the page empty, the paste below can only work if the copy holds data of its own and not
    // pointers to the deleted shapes.
    EXPECT_EQ(page().getShapeList().size(), 0u);
    facade->OnEditPaste();
    EXPECT_EQ(board.count(17), 1);
    // The first undo takes back the paste and the second the deletion. Segments go 1, 0, 1, so the
    // paste after them makes 2.
    facade->OnEditUndo();
    facade->OnEditUndo();
    facade->OnEditPaste();
    EXPECT_EQ(board.count(17), 2);

    facade->OnFileLoad(path.c_str());
    // The builder keeps the page it was given in Open(), while page() asks the view each time.
    // Without this line board.count would go on looking at the page from before the load.
    board.target = facade->getView()->curPage;
    ASSERT_EQ(page().getShapeList().size(), 1u);
    facade->OnEditPaste();
    EXPECT_EQ(board.count(17), 1);
    // One point comes from the file and two are the ends of the pasted segment.
    EXPECT_EQ(board.count(4), 3);
    std::filesystem::remove(path);
}

TEST_F(CommandBoard, PastedButtonsNumberOnFromEveryPageAndGetOneWindowEach) {
    CSKView& view = Open();
    auto* second = GShapeMgr::createShapeMgr();
    view.document.pages.push_back(second);
    plotwright_test::PageOn other{*second};
    // This button is on a page that is not the current one; the numbering has to take it into
    // account all the same.
    other.button()->setButtonId(4);
    GSButton* shown = board.button(true);
    GSButton* hidden = board.button(false);
    GSButton* last = board.button(true);
    board.select({shown, hidden, last});
    // Read before the paste, which uses up numbers itself.
    const int next = view.document.nextButtonId();
    facade->OnEditCopy();
    facade->OnEditPaste();
    // A window's control id is kFirstButtonId plus the button's number. The three pasted buttons
    // take next, next + 1 and next + 2 in the order shown, hidden, last.
    const int first = CSKView::kFirstButtonId + next;
    EXPECT_EQ(windowsWithId(first), 1);
    EXPECT_EQ(windowsWithId(first + 1), 0) << "a hidden button uses up its number";
    EXPECT_EQ(windowsWithId(first + 2), 1);
}

// Every way a button gets its window shows the button as the figure holds it: its caption, its size,
// right of its grip less the scroll offset.
TEST_F(CommandBoard, EveryButtonWindowShowsItsButtonsCaptionAndSize) {
    CSKView& view = Open();
    // An offset that differs from zero, and in x from y, makes a window placed without the scroll,
    // or with the axes swapped, miss the expected position.
    setScallPosition(GVector2(15, 25));
    wbtesting::TempDir folder;
    const std::string saved = (folder / "buttons.zqm").string();
    // Looked up again after each path, since loading, undo and redo change what the page holds.
    // The last button in the list wins, which after a paste is the pasted one; a page without
    // buttons gives null.
    auto lastButton = [&]() -> GSButton* {
        GSButton* found = nullptr;
        for (GShape* f : page().getShapeList())
            if (f->maintype() == 7) found = static_cast<GSButton*>(f);
        return found;
    };
    // The order matters, as each path works on what the one before left: the tool places the
    // button, load saves and reopens it, redo needs the undo before it, and paste copies the
    // button that is there by then.
    struct Path {
        const char* name;
        std::function<void()> run;
    } paths[] = {
        {"tool",
         [&] {
             view.setToolMode(plotwright::tools::kLinkButton);
             Advance(1000);
             wbtesting::Input::Click(wbtesting::Input::ClientPoint(view.m_hWnd, 60, 90));
         }},
        {"load",
         [&] {
             ASSERT_TRUE(view.saveDocument(saved));
             facade->OnFileLoad(saved);
         }},
        {"undo",
         [&] {
             // Undo needs a step to go back to. The snapshot is taken with the button already on
             // the page, so undoing rebuilds the page with its button and does not take it away.
             page().getUndoRedo()->copyAllTooplist(true);
             facade->OnEditUndo();
         }},
        {"redo", [&] { facade->OnEditRedo(); }},
        {"paste",
         [&] {
             // Only the last button may be copied, so anything still selected is dropped first.
             page().clearSelect();
             lastButton()->setSelected(true, 9);
             facade->OnEditCopy();
             facade->OnEditPaste();
         }},
    };
    for (const Path& path : paths) {
        path.run();
        GSButton* button = lastButton();
        ASSERT_NE(button, nullptr) << path.name;
        HWND window = button->getWindow();
        ASSERT_NE(window, nullptr) << path.name;
        wchar_t text[64] = {};
        GetWindowTextW(window, text, 64);
        EXPECT_EQ(std::wstring(text), L"链接") << path.name;
        RECT at{};
        GetWindowRect(window, &at);
        // GetWindowRect answers in screen coordinates and the grip is in the view's. The RECT is
        // mapped as two points, its top left and bottom right corners.
        MapWindowPoints(nullptr, view.m_hWnd, reinterpret_cast<POINT*>(&at), 2);
        const RECT grip = button->getRect();
        // With the scroll at 15, a grip whose right edge is at 100 has its window start at 85.
        EXPECT_EQ(at.left, grip.right - 15) << path.name;
        EXPECT_EQ(at.top, grip.top - 25) << path.name;
        EXPECT_EQ(at.right - at.left, 80) << path.name;
        EXPECT_EQ(at.bottom - at.top, 30) << path.name;
        EXPECT_EQ(GetDlgCtrlID(window), CSKView::kFirstButtonId + button->getButtonId()) << path.name;
    }
    setScallPosition(GVector2(0, 0));
}

TEST_F(CommandBoard, ButtonWindowsAreNeverDoubledNorOrphaned) {
    CSKView& view = Open();
    GSButton* button = board.button(true);
    view.createButtonWindows(true);
    ASSERT_EQ(windowsWithId(201), 1);
    struct Step {
        const char* what;
        void (GPlotwright::*command)();
        int windows;
    };
    board.select({button});
    // One button goes through all the steps in turn. Undo takes back the showing, so the button is
    // hidden again and has no window; the last step shows a button that already has one and must
    // not add a second.
    const Step steps[] = {
        {"hidden", &GPlotwright::OnPropertyHideselect, 0}, {"shown again", &GPlotwright::OnPropertyShowall, 1},
        {"undone", &GPlotwright::OnEditUndo, 0},           {"redone", &GPlotwright::OnEditRedo, 1},
        {"shown twice", &GPlotwright::OnPropertyShowall, 1},
    };
    for (const Step& s : steps) {
        (facade.get()->*s.command)();
        EXPECT_EQ(windowsWithId(201), s.windows) << s.what;
    }
}

TEST_F(CommandBoard, UndoAndRedoRebuildTheSurfaceAndItsTexture) {
    CSKView& view = Open();
    GSSegLine* profile = board.segment(board.point(400, 200), board.point(420, 300));
    board.select({profile});
    facade->OnCreateTurning();
    auto surfaces = board.all<GSTurningMesh>();
    ASSERT_EQ(surfaces.size(), 1u);
    ASSERT_NE(surfaces[0]->getImageData(), nullptr);
    // The number of faces is the measure for the rebuilt surface: after redo it must be the same.
    const size_t faces = surfaces[0]->getPlaneList().size();
    EXPECT_GT(faces, 0u);
    // The view now points at a figure that undo is about to take off the page. Undo has to clear
    // this pointer, or the view would keep a reference to a figure no longer there.
    view.tool.pickedShape = surfaces[0];
    facade->OnEditUndo();
    EXPECT_EQ(board.count(41), 0);
    EXPECT_EQ(view.tool.pickedShape, nullptr) << "the forgetting place ran";
    facade->OnEditRedo();
    // Fetched anew, because the pointer from before the undo need not be the figure that redo puts
    // back.
    surfaces = board.all<GSTurningMesh>();
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_EQ(surfaces[0]->getPlaneList().size(), faces);
    ASSERT_NE(surfaces[0]->getImageData(), nullptr);
    // GL never hands out 0 as a texture name, so another value means that the texture was made
    // again along with the surface.
    EXPECT_NE(surfaces[0]->getImageData()->getTextureName(), 0u);
}

TEST_F(CommandBoard, UndoWithNothingToUndoChangesNothingButForgetsTheSweepAxis) {
    CSKView& view = Open();
    GSSegLine* axis = board.segment(board.point(0, 0), board.point(0, 100));
    view.turningAxis = axis;
    facade->OnEditUndo();
    // Two points and their segment: no snapshot was taken while building, so there is nothing to
    // go back to.
    EXPECT_EQ(page().getShapeList().size(), 3u);
    // The axis is forgotten on every undo call, even one that finds no step.
    EXPECT_EQ(view.turningAxis, nullptr);
}

TEST_F(CommandBoard, ParentsOfACubeFaceAreItsEightVertices) {
    Open();
    Cube cube(board);
    board.select({cube.edges[0], cube.edges[1], cube.edges[2], cube.edges[3]});
    facade->OnCreatePlanePoly();
    auto faces = board.all<GSPolyPlane>();
    ASSERT_EQ(faces.size(), 1u);
    page().clearSelect();
    board.select({faces[0]});
    facade->OnEditSelectedparentpointall();
    // The face has four corners, yet eight points are selected: the parents are those of the whole
    // body the face lies on.
    EXPECT_EQ(board.selected().size(), 8u);
    for (GShape* f : board.selected()) EXPECT_EQ(f->getHost(), cube.body);
    page().clearSelect();
    GSPoint* lone = board.point(500, 400);
    board.select({lone});
    facade->OnEditSelectedparentpointall();
    // A free point has no parents, and the command replaces the selection, so the point itself
    // does not stay selected either.
    EXPECT_TRUE(board.selected().empty());
}

}  // namespace
