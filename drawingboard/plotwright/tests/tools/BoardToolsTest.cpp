// The tools on a real board, driven as a person drives them: press-drag-release and click-move-click
// constructions, the right press, snapping onto points and crossings, the cube with its labels, a drag
// and its undo, and a press where a figure was before the undo.
#include <figcore/Annotations.h>
#include <figcore/Buttons.h>
#include <figcore/Circles.h>
#include <figcore/GRedoUndo.h>
#include <figcore/GSAxis.h>
#include <figcore/GSBackRgn.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Lines.h>
#include <figcore/Meshes.h>
#include <figcore/Points.h>

#include <string>

#include "BoardFixture.h"
#include "tools/Tools.h"
#include "tools/ViewToolHost.h"

namespace {

using boardtest::BoardTest;
using namespace plotwright::tools;

class BoardTools : public BoardTest {
protected:
    CSKView& Open() {
        CSKView& view = Board();
        view.scene.setShowGridXY(false);
        view.scene.setShowGridXZ(false);
        return view;
    }
    POINT At(CSKView& view, int x, int y) { return wbtesting::Input::ClientPoint(view.m_hWnd, x, y); }
    int Count(CSKView& view, int type) {
        int n = 0;
        for (GShape* f : view.curPage->getShapeList()) n += f->type() == type;
        return n;
    }
    template <class T>
    T* Last(CSKView& view, int type) {
        T* found = nullptr;
        for (GShape* f : view.curPage->getShapeList())
            if (f->type() == type) found = static_cast<T*>(f);
        return found;
    }
    GSPoint* PointAt(CSKView& view, float x, float y, float z = 0.0f) {
        for (GShape* f : view.curPage->getShapeList())
            if (f->maintype() == 1) {
                const GVector3 p = static_cast<GSPoint*>(f)->getCoord3();
                if (std::fabs(p.x - x) < 0.5f && std::fabs(p.y - y) < 0.5f && std::fabs(p.z - z) < 0.5f)
                    return static_cast<GSPoint*>(f);
            }
        return nullptr;
    }
    // A person's presses are apart in time: none of them makes a double-click with the one before.
    void Click(CSKView& view, int x, int y, osui::MouseButton button = osui::MouseButton::Left) {
        Advance(1000);
        wbtesting::Input::Click(At(view, x, y), button);
    }
    void Drag(CSKView& view, int x0, int y0, int x1, int y1) {
        Advance(1000);
        wbtesting::Input::Drag(At(view, x0, y0), At(view, x1, y1));
    }
    void Move(CSKView& view, int x, int y) { wbtesting::Input::Move(At(view, x, y)); }
    void Segment(CSKView& view, int x0, int y0, int x1, int y1) {
        view.setToolMode(kSegment);
        Drag(view, x0, y0, x1, y1);
    }
};

// Each construction both ways: one drag, or a click, a move and a click (an arc has two stages).
TEST_F(BoardTools, ConstructionsFinishByDragOrBySecondClick) {
    struct Case {
        int mode;
        int type;
    } cases[] = {{kSegment, 17}, {kPolygon, 30}, {kCircle, 19}, {kArc, 19}};
    for (bool drag : {true, false}) {
        for (const Case& c : cases) {
            CSKView& view = Open();
            view.setToolMode(c.mode);
            const POINT from = At(view, 200, 200), to = At(view, 300, 200), end = At(view, 200, 300);
            if (drag) {
                wbtesting::Input::Drag(from, to);
            } else {
                wbtesting::Input::Click(from);
                wbtesting::Input::Move(to);
                wbtesting::Input::Click(to);
            }
            if (c.mode == kArc) {
                EXPECT_EQ(view.tool.subMode, kStepArcSweep) << c.mode << " drag " << drag;
                wbtesting::Input::Move(end);
                wbtesting::Input::Click(end);
            }
            EXPECT_EQ(view.tool.subMode, kStepIdle) << c.mode << " drag " << drag;
            EXPECT_EQ(view.tool.toolMode, c.mode);
            ASSERT_EQ(Count(view, c.type), 1) << c.mode << " drag " << drag;
            if (c.mode == kCircle || c.mode == kArc) {
                auto* circle = Last<GSCircle>(view, 19);
                EXPECT_NEAR(circle->getCircleRadius(), 100.0f, 0.5f);
                if (c.mode == kArc) {
                    EXPECT_NEAR(std::fabs(circle->getArcAngle()), 1.5707964f, 0.01f);
                }
            }
            facade.reset();
            RunUntilIdle();
        }
    }
}

// A stray click starts a construction; a right press or Escape drops it (its figure and the point the
// click placed go, the tool stays), and a right press at rest returns to the selection tool.
TEST_F(BoardTools, ARightPressOrEscapeMidStepDropsTheConstructionAndAtRestReturnsToSelection) {
    struct Case {
        int mode;
        bool escape;
    } cases[] = {{kCircle, false}, {kSegment, false}, {kSegment, true}, {kArc, true}, {kPolygon, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.escape ? " Escape" : " right press"));
        CSKView& view = Open();
        Segment(view, 400, 300, 500, 300);  // something that stays
        const size_t figures = view.curPage->getShapeList().size();
        const size_t undoable = view.curPage->getUndoRedo()->undoCount();
        // The keys sit in a field of a hidden panel, as after the board made its panels: the click on
        // the board takes them, so that Escape reaches it.
        CWnd hiddenPanel;
        hiddenPanel.CreateEx(0, nullptr, L"panel", WS_POPUP, RECT{0, 0, 100, 50}, nullptr, 0);
        HWND field = CreateWindowExW(0, L"EDIT", L"a", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, hiddenPanel.m_hWnd, 1, nullptr);
        ::SetFocus(field);
        view.setToolMode(c.mode);
        Click(view, 200, 200);
        EXPECT_EQ(::GetFocus(), view.m_hWnd);
        if (c.mode == kArc) {
            Move(view, 260, 200);
            Click(view, 260, 200);  // the radius taken: the sweep is under way
        }
        ASSERT_NE(view.tool.subMode, kStepIdle);
        if (c.escape) {
            wbtesting::Input::Key(VK_ESCAPE);
        } else {
            Click(view, 250, 200, osui::MouseButton::Right);
        }
        EXPECT_EQ(view.tool.toolMode, c.mode);
        EXPECT_EQ(view.tool.subMode, kStepIdle);
        EXPECT_EQ(view.curPage->getShapeList().size(), figures) << "the stray click left nothing";
        EXPECT_EQ(view.curPage->getUndoRedo()->undoCount(), undoable);
        EXPECT_FALSE(view.curPage->getUndoRedo()->canRedo());
        EXPECT_FALSE(view.curPage->getTmpSnakePoint()->getShow());
        Move(view, 300, 200);
        EXPECT_EQ(view.curPage->getShapeList().size(), figures) << "nothing follows the pointer";
        Click(view, 250, 200, osui::MouseButton::Right);
        EXPECT_EQ(view.tool.toolMode, kSelect);
        facade.reset();
        hiddenPanel.DestroyWindow();
        RunUntilIdle();
    }
}

// A click that starts a construction leaves the pointer free, so that the next press on a menu lands
// on the menu, not on the board; choosing another tool then drops the open construction.
TEST_F(BoardTools, AClickLeavesThePointerFreeAndAnotherToolDropsTheOpenConstruction) {
    for (int mode : {kSegment, kCircle, kPolygon}) {
        SCOPED_TRACE(mode);
        CSKView& view = Open();
        const size_t figures = view.curPage->getShapeList().size();
        view.setToolMode(mode);
        Click(view, 200, 200);
        ASSERT_EQ(view.tool.subMode, kStepUnderWay);
        EXPECT_NE(GetCapture(), view.m_hWnd) << "after a click";
        Move(view, 300, 260);
        Click(view, 300, 260);
        EXPECT_EQ(view.tool.subMode, kStepIdle) << "the second click finishes it";
        const size_t finished = view.curPage->getShapeList().size();
        EXPECT_GT(finished, figures);
        Click(view, 100, 300);
        ASSERT_EQ(view.tool.subMode, kStepUnderWay);
        view.setToolMode(kSelect);  // the person chose another tool from the menu
        EXPECT_EQ(view.tool.subMode, kStepIdle);
        EXPECT_EQ(view.curPage->getShapeList().size(), finished) << "the open one is gone";
        Drag(view, 400, 400, 420, 420);
        EXPECT_NE(GetCapture(), view.m_hWnd) << "after a drag";
        facade.reset();
        RunUntilIdle();
    }
}

// Segments drawn end to end as a teacher draws a triangle: each drag starts where the last one ended,
// with no move between, so its press takes the point under it; dragging a corner keeps the sides joined.
TEST_F(BoardTools, SegmentsDrawnEndToEndShareTheirCorners) {
    CSKView& view = Open();
    view.setToolMode(kSegment);
    const POINT corners[] = {At(view, 100, 300), At(view, 400, 300), At(view, 400, 100)};
    wbtesting::Input::Move(corners[0]);
    for (int side = 0; side < 3; ++side) {
        const POINT from = corners[side], to = corners[(side + 1) % 3];
        Advance(1000);
        osui::DeliverMouseButton(osui::MouseButton::Left, true, from);  // the pointer is already there
        RunUntilIdle();
        for (int i = 1; i <= 4; ++i)
            wbtesting::Input::Move(POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
        osui::DeliverMouseButton(osui::MouseButton::Left, false, to);
        RunUntilIdle();
    }
    ASSERT_EQ(Count(view, 17), 3);
    EXPECT_EQ(Count(view, 4), 3) << "three corners, none doubled";
    std::vector<GSSegLine*> sides;
    for (GShape* f : view.curPage->getShapeList())
        if (f->type() == 17) sides.push_back(static_cast<GSSegLine*>(f));
    for (int side = 0; side < 3; ++side)
        EXPECT_EQ(sides[size_t(side)]->getPoint2(), sides[size_t(side + 1) % 3]->getPoint1()) << "corner " << side;

    view.setToolMode(kSelect);
    view.axisOnChanging = false;
    Drag(view, 400, 300, 450, 350);
    const GVector3 moved = sides[0]->getPoint2()->getCoord3();
    EXPECT_NEAR(moved.x, 450.0f, 1.0f);
    EXPECT_NEAR(moved.y, 350.0f, 1.0f);
    EXPECT_EQ(sides[1]->getPoint1()->getCoord3(), moved) << "the next side starts at the dragged corner";
}

TEST_F(BoardTools, ASegmentBackOntoItsStartIsRemovedAndACircleTooSmallStaysOpen) {
    CSKView& view = Open();
    view.setToolMode(kSegment);
    Click(view, 200, 200);
    Move(view, 260, 200);
    Move(view, 201, 201);
    Click(view, 201, 201);
    EXPECT_EQ(Count(view, 17), 0);
    EXPECT_EQ(Count(view, 4), 1);
    EXPECT_EQ(view.tool.pickedShape, nullptr);

    view.setToolMode(kCircle);
    Drag(view, 400, 300, 412, 300);  // 144 squared: taken
    EXPECT_EQ(view.tool.subMode, kStepIdle);
    Drag(view, 100, 400, 105, 404);  // snapped back onto the centre: not taken
    EXPECT_EQ(view.tool.subMode, kStepUnderWay);
    Move(view, 150, 400);
    Click(view, 150, 400);
    EXPECT_EQ(view.tool.subMode, kStepIdle);
    EXPECT_NEAR(Last<GSCircle>(view, 19)->getCircleRadius(), 50.0f, 0.5f);
}

TEST_F(BoardTools, AnArcEndingOnItsStartDirectionIsAFullCircle) {
    CSKView& view = Open();
    view.setToolMode(kArc);
    Drag(view, 200, 200, 300, 200);
    Move(view, 350, 200);
    Click(view, 350, 200);
    auto* arc = Last<GSCircle>(view, 19);
    EXPECT_EQ(arc->getArcAngle(), GSCircle::kFullTurn);
    EXPECT_TRUE(arc->isFullCircle());
}

TEST_F(BoardTools, TheBoundCircleFollowsItsPointsAndTheFreeOneDoesNot) {
    CSKView& view = Open();
    for (int mode : {kBoundCircle, kCircle}) {
        const int y = mode == kCircle ? 350 : 150;
        view.setToolMode(mode);
        wbtesting::Input::Drag(At(view, 200, y), At(view, 260, y));
        auto* circle = Last<GSCircle>(view, 19);
        GSPoint* centre = PointAt(view, 200, float(y));
        ASSERT_NE(centre, nullptr);
        EXPECT_EQ(circle->isBound(), mode == kBoundCircle);
        if (mode == kBoundCircle) {
            EXPECT_EQ(circle->getColor(), GVector3(0.0f, 0.5f, 0.0f));
        }
        centre->setCoord3(GVector3(220, float(y), 0));
        centre->reCalCoord2();
        circle->updateData();
        EXPECT_NEAR(circle->getCircleCenter().x, mode == kBoundCircle ? 220.0f : 200.0f, 0.01f) << mode;
    }
}

// A person's session: AB, a segment from B, a crossing taken, a labelled cube, a drag and its undo,
// then a press where the dragged point was.
TEST_F(BoardTools, ScriptedSessionDrawsSnapsBuildsACubeDragsAndUndoes) {
    CSKView& view = Open();
    Segment(view, 100, 100, 300, 100);
    GSPoint* b = PointAt(view, 300, 100);
    ASSERT_NE(b, nullptr);
    Segment(view, 302, 101, 250, 250);  // starts on B
    EXPECT_EQ(Last<GSSegLine>(view, 17)->getPoint1(), b);
    EXPECT_EQ(Count(view, 4), 3);
    Segment(view, 200, 50, 200, 160);  // crosses AB at (200, 100)
    Segment(view, 201, 101, 150, 300);  // starts on the crossing
    ASSERT_EQ(Count(view, 11), 1);
    EXPECT_EQ(Last<GSSegLine>(view, 17)->getPoint1()->type(), 11);

    view.setToolMode(kSolid6);
    Move(view, 450, 300);
    Click(view, 450, 300);
    EXPECT_EQ(view.tool.toolMode, kSelect);
    EXPECT_EQ(Count(view, 42), 1);
    // The corners (-1, y, -1) about (450, 300): P1 above (y - 100) reads D, P5 below reads D'.
    GSPoint* a = PointAt(view, 350, 200, -100);
    GSPoint* aUp = PointAt(view, 350, 400, -100);
    ASSERT_TRUE(a && aUp && a->getLabel() && aUp->getLabel());
    EXPECT_STREQ(a->getLabel()->getText(), "D");
    EXPECT_STREQ(aUp->getLabel()->getText(), "D'");

    GSPoint* start = PointAt(view, 100, 100);
    ASSERT_NE(start, nullptr);
    view.setToolMode(kSelect);
    Drag(view, 100, 100, 130, 140);
    EXPECT_NEAR(start->getCoord3().x, 130.0f, 1.0f);
    ASSERT_TRUE(view.curPage->getUndoRedo()->unDo());
    view.forgetFigures();
    EXPECT_NE(PointAt(view, 100, 100), nullptr);
    // The figures before the undo are gone; a press where the dragged point stood uses none of them.
    Click(view, 130, 140);
    Click(view, 600, 40);  // empty: clears the selection and hides the handle
    Drag(view, 100, 100, 100, 120);
    EXPECT_NE(PointAt(view, 100, 120), nullptr);
}

TEST_F(BoardTools, ACubeIsOneSolidThatOneUndoRemoves) {
    CSKView& view = Open();
    const size_t before = view.curPage->getShapeList().size();
    view.setToolMode(kSolid6);
    Move(view, 300, 250);
    Click(view, 300, 250);
    // 8 corners, 12 edges, 6 faces, the body and 8 labels.
    EXPECT_EQ(view.curPage->getShapeList().size() - before, 35u);
    ASSERT_TRUE(view.curPage->getUndoRedo()->unDo());
    view.forgetFigures();
    EXPECT_EQ(view.curPage->getShapeList().size(), before);
}

TEST_F(BoardTools, AClickedFigureTogglesAndSmallMovesAddUpBeforeADrag) {
    CSKView& view = Open();
    Segment(view, 100, 300, 300, 300);
    view.setToolMode(kSelect);
    view.axisOnChanging = false;  // the handle would sit on the point and take the presses
    GSPoint* p = PointAt(view, 100, 300);
    Click(view, 100, 300);
    EXPECT_TRUE(p->getSelected());
    Click(view, 100, 300);
    EXPECT_FALSE(p->getSelected());
    // A step of one pixel stays below the drag threshold; the second adds up to a drag from the press.
    Move(view, 100, 300);
    Advance(1000);
    osui::DeliverMouseButton(osui::MouseButton::Left, true, At(view, 100, 300));
    RunUntilIdle();
    osui::DeliverMouseMove(At(view, 101, 301), MK_LBUTTON);
    RunUntilIdle();
    EXPECT_EQ(view.tool.lastPoint.x, 100);
    EXPECT_FLOAT_EQ(p->getCoord3().x, 100.0f);
    osui::DeliverMouseMove(At(view, 102, 302), MK_LBUTTON);
    RunUntilIdle();
    EXPECT_NEAR(p->getCoord3().x, 102.0f, 0.01f);
    osui::DeliverMouseButton(osui::MouseButton::Left, false, At(view, 102, 302));
    RunUntilIdle();
    // Locked, the point is selected but stays.
    view.document.lockMove = true;
    Drag(view, 102, 302, 150, 350);
    EXPECT_TRUE(p->getSelected());
    EXPECT_NEAR(p->getCoord3().x, 102.0f, 0.01f);
}

TEST_F(BoardTools, BlocksArePlacedInTheBlockWindowThenSetAtTheCursor) {
    CSKView& view = Open();
    view.setToolMode(kBlocks);
    Move(view, 320, 240);
    Click(view, 320, 240);
    EXPECT_EQ(view.tool.toolMode, kSelect);
    EXPECT_EQ(Count(view, 38), 1);
    const auto& calls = maker.log.calls;
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "open 方块放置");
    EXPECT_EQ(calls.back(), "run");
    EXPECT_FALSE(view.curPage->getTmpSnakePoint()->getShow());
}

TEST_F(BoardTools, AModeWithoutAToolIsTheSelectionTools) {
    CSKView& view = Open();
    Segment(view, 100, 300, 300, 300);
    GSPoint* p = PointAt(view, 100, 300);
    view.axisOnChanging = false;
    view.setToolMode(22);
    Click(view, 100, 300);
    EXPECT_TRUE(p->getSelected());
    EXPECT_EQ(view.tool.toolMode, kSelect);  // and it falls back after its press
}

TEST_F(BoardTools, TheLinkOpenerSeesOnlyWebAddresses) {
    CSKView& view = Open();
    std::vector<std::string> opened;
    setLinkOpener([&](const std::string& url) { opened.push_back(url); });
    ViewToolHost host(view);
    for (const char* url : {"https://example.org/lesson", "file:///etc/passwd", "xterm -e sh", "http://a.b/c"})
        host.openLink(url);
    setLinkOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/lesson", "http://a.b/c"}));
}

// A link button placed with its tool and clicked in its window, as a person does.
TEST_F(BoardTools, ALinkButtonsWindowOpensOnlyItsWebAddress) {
    CSKView& view = Open();
    std::vector<std::string> opened;
    setLinkOpener([&](const std::string& url) { opened.push_back(url); });
    view.setToolMode(kLinkButton);
    Click(view, 50, 100);
    EXPECT_EQ(view.tool.toolMode, kSelect);
    auto* link = Last<GSHttpButton>(view, 65);
    ASSERT_NE(link, nullptr);
    ASSERT_NE(link->getWindow(), nullptr);
    for (const char* url : {"https://example.org/lesson", "file:///etc/passwd", "", "http://a.b/c"}) {
        link->setHttpUrl(url);
        Click(view, 100, 115);  // inside the window, right of the grip
    }
    setLinkOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/lesson", "http://a.b/c"}));
}

TEST_F(BoardTools, ButtonWindowsRunTheirButtonsAndGiveTheKeyboardBackToTheBoard) {
    CSKView& view = Open();
    view.setToolMode(kVisibleButton);
    Click(view, 50, 100);
    view.setToolMode(kAniButton);
    Click(view, 50, 200);
    auto* visible = Last<GSVisableButton>(view, 52);
    auto* animation = Last<GSAniButton>(view, 2);
    ASSERT_TRUE(visible && animation);
    Segment(view, 300, 300, 400, 300);
    GSPoint* p = PointAt(view, 300, 300);
    visible->addVarShape(p);
    Click(view, 100, 115);
    EXPECT_FALSE(p->getShow());
    EXPECT_EQ(GetFocus(), view.m_hWnd);
    Click(view, 100, 115);
    EXPECT_TRUE(p->getShow());
    // The animation button only starts: the board's timer steps it, and stops it when nothing moves.
    Click(view, 100, 215);
    EXPECT_EQ(animation->getPutDown(), 1);
    EXPECT_EQ(GetFocus(), view.m_hWnd);
    Advance(CSKView::kTimerPeriodMs);
    EXPECT_EQ(animation->getPutDown(), 0);
}

TEST_F(BoardTools, ATypedTextIsMadeWhereTheBoxWasOpenedAndTheClickGoesOn) {
    CSKView& view = Open();
    view.tool.textKind = kCommandText;
    view.setToolMode(kText);
    Click(view, 120, 80);
    EXPECT_EQ(view.tool.toolMode, kSelect);
    ASSERT_TRUE(view.textEdit.IsWindowVisible());
    wbtesting::Input::Type(L"xy");
    RunUntilIdle();
    // A press elsewhere commits the box first, then the selection tool handles it.
    Click(view, 400, 300);
    EXPECT_FALSE(view.textEdit.IsWindowVisible());
    auto* text = Last<GSText>(view, 91);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->getText(), "xy");
    EXPECT_EQ(text->getRect().left, 120);
    EXPECT_EQ(text->getRect().top, 80);
    EXPECT_GT(text->getRect().right, 120);
    EXPECT_EQ(text->getFont().lfItalic, 0);
    // An empty box makes nothing.
    view.setToolMode(kText);
    Click(view, 200, 200);
    Click(view, 400, 350);
    EXPECT_EQ(Count(view, 91) + Count(view, 3), 1);
}

// The text field grows with what is typed: every glyph typed shows in it (the ink spans the width the
// text takes in the field's font), from where the field was opened.
TEST_F(BoardTools, TheTextFieldGrowsWithTheTextTyped) {
    CSKView& view = Open();
    view.setToolMode(kText);
    Click(view, 120, 80);
    ASSERT_TRUE(view.textEdit.IsWindowVisible());
    HWND field = view.textEdit.m_hWnd;
    // The width and height `text` takes in the field's font.
    auto measured = [field](const wchar_t* text) {
        HDC dc = GetDC(field);
        HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(field, WM_GETFONT, 0, 0)));
        RECT r{0, 0, 0, 0};
        DrawTextW(dc, text, -1, &r, DT_CALCRECT);
        if (previous) SelectObject(dc, previous);
        ReleaseDC(field, dc);
        return SIZE{r.right, r.bottom};
    };
    // The columns and rows inside the field's frame that hold ink (darker than mid grey).
    auto ink = [field] {
        const osui::Pixels px = osui::GrabWindowPixels(field);
        RECT r{px.width, px.height, -1, -1};
        for (int y = 2; y < px.height - 2; ++y)
            for (int x = 2; x < px.width - 2; ++x) {
                const uint32_t c = px.At(x, y);
                if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) >= 3 * 128) continue;
                r = RECT{std::min(r.left, LONG(x)), std::min(r.top, LONG(y)), std::max(r.right, LONG(x)),
                         std::max(r.bottom, LONG(y))};
            }
        return SIZE{r.right - r.left + 1, r.bottom - r.top + 1};
    };
    wbtesting::Input::Type(L"Pythagoras a2+b2=c2");
    RunUntilIdle();
    const SIZE line = measured(L"Pythagoras a2+b2=c2");
    EXPECT_GE(ink().cx, line.cx - 4);
    wbtesting::Input::Type(L", Euclid");
    RunUntilIdle();
    EXPECT_GE(ink().cx, measured(L"Pythagoras a2+b2=c2, Euclid").cx - 4);
    EXPECT_GE(ink().cy, line.cy - 4);
    RECT box{};
    GetWindowRect(field, &box);
    EXPECT_EQ(wbtesting::Input::ClientPoint(view.m_hWnd, 120, 80).x, box.left);  // it grew from where it opened
    Click(view, 400, 300);
    auto* text = Last<GSText>(view, 3);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getRect().left, 120);
}

}  // namespace
