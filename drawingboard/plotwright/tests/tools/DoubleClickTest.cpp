// Double-click editing on a real board with a recording editor: what each row hands its editor and
// what it applies from the answer; the in-place text field; rows that open nothing.
#include <figcore/Annotations.h>
#include <figcore/Arrays.h>
#include <figcore/Constructions.h>
#include <figcore/Inequalities.h>
#include <figcore/Lines.h>
#include <figcore/Loci.h>
#include <figcore/Marks.h>
#include <figcore/Axes.h>
#include <figcore/Circles.h>
#include <figcore/FormulaOverlay.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Games.h>
#include <figcore/Meshes.h>
#include <flatfig/KText.h>

#include <bit>
#include <cstring>

#include "BoardFixture.h"
#include "tools/Tools.h"

namespace {

using boardtest::BoardTest;
using namespace plotwright::tools;

// Records each request and answers as the test says, changing the fields first.
struct RecordingEditors : Editors {
    bool edit(CSKView&, EditorRequest& request) override {
        requests.push_back(request);
        if (change) change(request);
        return answerOk;
    }
    std::vector<EditorRequest> requests;
    std::function<void(EditorRequest&)> change;
    bool answerOk = true;
};

class DoubleClicks : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        setEditors(&editors);
    }
    void TearDown() override {
        setEditors(nullptr);
        BoardTest::TearDown();
    }
    template <class T>
    T* Add(int type) {
        auto* f = static_cast<T*>(GShape::createShape(type));
        view->curPage->addShape(f, false);
        return f;
    }
    // The row's editor runs on the figure the press before picked.
    void DoubleClickOn(GShape* figure, int hitCode = 9) {
        view->tool.pickedShape = figure;
        view->tool.hitCode = hitCode;
        view->SendMessage(WM_LBUTTONDBLCLK, 0, LPARAM((20 << 16) | 20));
        RunUntilIdle();
    }
    CSKView* view = nullptr;
    RecordingEditors editors;
};

TEST_F(DoubleClicks, AnEmptiedFormulaIsDeletedAndAKeptOneStays) {
    view = &Board();
    auto* formula = Add<GS2DGraph>(58);
    formula->getKShapeMgr()->addShape(new KText);
    editors.change = [](EditorRequest& r) { static_cast<GS2DGraph*>(r.figure)->getKShapeMgr()->clear(); };
    DoubleClickOn(formula);
    ASSERT_EQ(editors.requests.size(), 1u);
    EXPECT_EQ(editors.requests[0].kind, EditorRequest::Kind::Formula);
    EXPECT_TRUE(view->curPage->getShapeList().empty());
    EXPECT_EQ(view->tool.pickedShape, nullptr);

    auto* kept = Add<GS2DGraph>(58);
    kept->getKShapeMgr()->addShape(new KText);
    editors.change = nullptr;
    DoubleClickOn(kept);
    EXPECT_EQ(view->curPage->getShapeList().size(), 1u);
}

TEST_F(DoubleClicks, TheCircleRangeSetsTheSweepBitForBit) {
    view = &Board();
    auto* circle = Add<GSCircle>(19);
    circle->setRadius(50);
    circle->setRightDirect(GVector3(1, 0, 0));
    circle->setNormal(GVector3(0, 0, 1));
    struct Case {
        int choice;
        uint32_t bits;
    } cases[] = {{1, std::bit_cast<uint32_t>(3.1415925f)}, {2, std::bit_cast<uint32_t>(-3.1415925f)}, {0, 0x40C90FDAu}};
    for (const Case& c : cases) {
        editors.change = [&](EditorRequest& r) { r.numbers["range"] = float(c.choice); };
        DoubleClickOn(circle);
        EXPECT_EQ(std::bit_cast<uint32_t>(circle->getArcAngle()), c.bits) << c.choice;
    }
    EXPECT_EQ(editors.requests.back().id, 192);
    // The full turn draws the closed loop.
    EXPECT_TRUE(circle->isFullCircle());
    EXPECT_EQ(circle->loopWalk().count, GSCircle::kMaxSteps);
    // Cancel leaves the sweep.
    editors.answerOk = false;
    editors.change = [](EditorRequest& r) { r.numbers["range"] = 1; };
    DoubleClickOn(circle);
    EXPECT_EQ(std::bit_cast<uint32_t>(circle->getArcAngle()), 0x40C90FDAu);
}

TEST(AxisStep, ScaleTimesTwoOverTheIntervalScaledByTheDecimals) {
    struct Case {
        float scale, interval;
        bool trig;
        int decimals;
        float step;
    } cases[] = {{50, 1, false, 0, 100}, {50, 2, false, 1, 500}, {50, 1, false, 2, 10000},
                 {25, 1, false, 3, 50000}, {50, 1, true, 2, 100}, {50, 4, false, 4, 25}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(axisStep(c.scale, c.interval, c.trig, c.decimals), c.step);
}

TEST_F(DoubleClicks, TheAxisLineDialogGetsItsFieldsAndStoresTheAnswer) {
    view = &Board();
    view->scene.makeCurrent();
    auto* axis = static_cast<GSAxisLine*>(GShape::createShape(70));
    view->scene.releaseCurrent();
    view->curPage->addShape(axis, false);
    axis->setRate(50);
    axis->setValueAffect(1);
    editors.change = [](EditorRequest& r) {
        r.numbers["interval"] = 2;
        r.numbers["decimals"] = 1;
        r.numbers["fivePoint"] = 1;
    };
    DoubleClickOn(axis);
    ASSERT_EQ(editors.requests.size(), 1u);
    EXPECT_FLOAT_EQ(editors.requests[0].number("scale"), 50.0f);
    EXPECT_FLOAT_EQ(axis->getRealRate(), 500.0f);
    EXPECT_EQ(axis->getFivePoint(), 6);
}

TEST_F(DoubleClicks, ATextIsEditedInPlaceOverItsRectangle) {
    view = &Board();
    auto* text = Add<GSText>(3);
    text->setText("abc");
    text->setRect(RECT{40, 60, 100, 90});
    DoubleClickOn(text);
    EXPECT_TRUE(editors.requests.empty());
    EXPECT_EQ(view->editText, text);
    EXPECT_FALSE(text->getShow());
    ASSERT_TRUE(view->textEdit.IsWindowVisible());
    RECT box{};
    GetWindowRect(view->textEdit.m_hWnd, &box);
    RECT client{};
    GetWindowRect(view->m_hWnd, &client);
    EXPECT_EQ(box.left - client.left, 40);
    EXPECT_EQ(box.top - client.top, 60);
    EXPECT_EQ(box.right - box.left, 70);  // width + 10
    EXPECT_EQ(box.bottom - box.top, 30);
    // The next press on the board commits the field: an emptied one brings the text back unchanged.
    SetWindowTextW(view->textEdit.m_hWnd, L"");
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, LPARAM((400 << 16) | 400));
    view->SendMessage(WM_LBUTTONUP, 0, LPARAM((400 << 16) | 400));
    EXPECT_TRUE(text->getShow());
    EXPECT_STREQ(text->getText(), "abc");
    EXPECT_EQ(view->editText, nullptr);
    EXPECT_FALSE(view->textEdit.IsWindowVisible());
}

TEST_F(DoubleClicks, TheActionAreaOfATextOrCommandTextOpensNothing) {
    view = &Board();
    auto* command = Add<GSEventText>(91);
    auto* text = Add<GSText>(3);
    DoubleClickOn(command, kActionCode);
    DoubleClickOn(text, kActionCode);
    EXPECT_TRUE(editors.requests.empty());
    EXPECT_EQ(view->editText, nullptr);
    DoubleClickOn(command, 9);
    ASSERT_EQ(editors.requests.size(), 1u);
    EXPECT_EQ(editors.requests[0].id, 183);
}

TEST_F(DoubleClicks, TheCommandTextDialogStoresKindValueAndText) {
    view = &Board();
    auto* command = Add<GSEventText>(91);
    command->setText("turn");
    editors.change = [](EditorRequest& r) {
        EXPECT_EQ(r.texts["text"], "turn");
        r.texts["text"] = "go";
        r.numbers["kind"] = 4;
        r.numbers["value"] = 2.5f;
    };
    DoubleClickOn(command);
    EXPECT_STREQ(command->getText(), "go");
    EXPECT_EQ(command->getEventId(), 4);
    EXPECT_FLOAT_EQ(command->getRotateAngle(), 2.5f);
    // An emptied text keeps the old one.
    editors.change = [](EditorRequest& r) { r.texts["text"].clear(); };
    DoubleClickOn(command);
    EXPECT_STREQ(command->getText(), "go");
}

TEST_F(DoubleClicks, TheDefaultEditorsOpenNoDialogOrPanel) {
    view = &Board();
    setEditors(nullptr);
    auto* circle = Add<GSCircle>(19);
    circle->setArcAngle(1.0f);
    DoubleClickOn(circle);
    EXPECT_FLOAT_EQ(circle->getArcAngle(), 1.0f);
}

TEST_F(DoubleClicks, PanelsOfArraysAndBoundPointsGetTheirFields) {
    view = &Board();
    auto* grid = Add<GSArrayGrid>(94);
    grid->setSizeValue(3, 2);
    DoubleClickOn(grid, 11);
    ASSERT_EQ(editors.requests.size(), 1u);
    EXPECT_EQ(editors.requests[0].kind, EditorRequest::Kind::Panel);
    EXPECT_EQ(editors.requests[0].id, 28);
    EXPECT_FLOAT_EQ(editors.requests[0].number("columns"), 3.0f);
    EXPECT_FLOAT_EQ(editors.requests[0].number("rows"), 2.0f);

    GSPoint* a = static_cast<GSPoint*>(GShape::createShape(4));
    GSPoint* b = static_cast<GSPoint*>(GShape::createShape(4));
    b->setCoord3(GVector3(100, 0, 0));
    view->curPage->addShape(a, false);
    view->curPage->addShape(b, false);
    auto* line = Add<GSSegLine>(17);
    line->setPoint1(a);
    line->setPoint2(b);
    a->addRelatingShape(line);
    b->addRelatingShape(line);
    auto* onLine = Add<GSPolyPoint>(28);
    onLine->setParentLine(line);
    line->addRelatingShape(onLine);
    onLine->setStartDist(0.25f);
    DoubleClickOn(onLine);
    ASSERT_EQ(editors.requests.size(), 2u);
    EXPECT_EQ(editors.requests[1].id, 23);
    EXPECT_EQ(editors.requests[1].texts["value"], "0.250000");
    EXPECT_NE(onLine->getVar(), nullptr);
}

TEST_F(DoubleClicks, TheParameterPanelGetsItsValuesFormatted) {
    view = &Board();
    auto* parameter = Add<GSParamText2>(77);
    parameter->setMinValue(-1.5f);
    parameter->setMaxValue(12.345f);
    DoubleClickOn(parameter);
    ASSERT_EQ(editors.requests.size(), 1u);
    EXPECT_EQ(editors.requests[0].id, 18);
    EXPECT_EQ(editors.requests[0].texts["value"], "1.00");
    EXPECT_EQ(editors.requests[0].texts["minimum"], "-1.50");
    EXPECT_EQ(editors.requests[0].texts["maximum"], "12.35");
}

TEST_F(DoubleClicks, LocusDialogsStoreTheirAnswer) {
    view = &Board();
    struct Case {
        int type, dialog;
    } cases[] = {{67, 153}, {69, 162}, {68, 153}};
    for (const Case& c : cases) {
        GShape* locus = Add<GShape>(c.type);
        ASSERT_NE(locus, nullptr) << c.type;
        editors.change = [](EditorRequest& r) {
            r.numbers["direction"] = 1;
            r.numbers["gradient"] = 1;
            r.colours["colour"] = GVector3(0, 0, 1);
        };
        DoubleClickOn(locus);
        EXPECT_EQ(editors.requests.back().id, c.dialog);
        EXPECT_EQ(locus->getColor(), GVector3(0, 0, 1)) << c.type;
    }
    EXPECT_EQ(static_cast<GSSpoorLine*>(view->curPage->getShapeList().front())->getDirectType(), 1);
}

TEST_F(DoubleClicks, TheInequalityDialogStoresColoursAndDecimals) {
    view = &Board();
    auto* region = Add<GSIneShape>(90);
    editors.change = [](EditorRequest& r) {
        r.colours["plane2"] = GVector3(1, 0, 0);
        r.numbers["decimals"] = 2;
    };
    DoubleClickOn(region);
    ASSERT_EQ(editors.requests.size(), 1u);
    EXPECT_EQ(editors.requests[0].id, 181);
    EXPECT_EQ(region->getPlaneColor2(), GVector3(1, 0, 0));
    EXPECT_EQ(region->getXiaoType(), 2);
}

TEST_F(DoubleClicks, AnAngleMarkGetsALabelThenHidesIt) {
    view = &Board();
    auto* mark = Add<GSFlagLine>(23);
    editors.change = [](EditorRequest& r) {
        EXPECT_EQ(r.texts["name"], "θ");
        EXPECT_FLOAT_EQ(r.number("textMark"), 0.0f);
        r.numbers["textMark"] = 1;
        r.texts["name"] = "a";
        r.numbers["size"] = 40;
    };
    DoubleClickOn(mark);
    GSFlagTxt* label = mark->getFlagLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getText(), "a");
    EXPECT_TRUE(label->getShow());
    EXPECT_FLOAT_EQ(mark->getFlagSize(), 40.0f);
    editors.change = [](EditorRequest& r) {
        EXPECT_FLOAT_EQ(r.number("textMark"), 1.0f);
        r.numbers["textMark"] = 0;
    };
    DoubleClickOn(mark);
    EXPECT_FALSE(label->getShow());
    EXPECT_EQ(mark->getFlagLabel(), label);
}

TEST_F(DoubleClicks, ADoubleClickAfterUndoUsesNoFreedFigure) {
    view = &Board();
    view->curPage->getUndoRedo();
    auto* text = Add<GSText>(3);
    text->setText("x");
    view->tool.pickedShape = text;
    view->curPage->deleteShape(text);
    view->forgetFigures(text);
    view->SendMessage(WM_LBUTTONDBLCLK, 0, LPARAM((20 << 16) | 20));
    RunUntilIdle();
    EXPECT_EQ(view->editText, nullptr);
}

// ---- the game rows ----

TEST(FiveInARowDialog, TheModeFollowsTheStatusAndEachModeHasItsPlan) {
    const std::pair<int, int> modes[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 3}, {5, 4}, {6, 0}, {-1, 0}};
    for (auto [status, mode] : modes) EXPECT_EQ(fiveInARowMode(status), mode) << status;
    struct Case {
        int mode;
        bool clear;
        FiveInARowPlan plan;
    } cases[] = {{0, false, {true, 0}}, {1, false, {true, 1}}, {2, false, {true, 2}}, {3, false, {false, 4}},
                 {3, true, {true, 4}},  {4, false, {false, 5}}, {4, true, {true, 5}}, {-1, false, {true, 0}}};
    for (const Case& c : cases) EXPECT_EQ(fiveInARowPlan(c.mode, c.clear), c.plan) << c.mode << c.clear;
}

// The dialog opens on the game's mode; its answer restarts or keeps the board and sets the status.
TEST_F(DoubleClicks, FiveInARowOpensOnItsModeAndAppliesTheAnswer) {
    view = &Board();
    auto* game = Add<GSChessWZ>(99);
    game->setPoint1(GVector2(0, 0));
    game->setPoint2(GVector2(320, 320));
    struct Case {
        int status, presetMode;
        int answerMode;
        bool clear;
        bool stoneKept;
        int status2, turn;
    } cases[] = {
        {5, 4, 3, false, true, 4, 0},  // white placing reopens on mode 4; black placing keeps the board
        {4, 3, 4, true, false, 5, 0},  // cleared
        {0, 0, 2, false, false, 2, 0}, {2, 2, 1, false, false, 1, 1}, {1, 1, 0, false, false, 0, 0},
        {3, 0, 0, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        game->setStatus(c.status);
        game->put(3, 3, 2);
        editors.change = [&](EditorRequest& r) {
            EXPECT_EQ(r.id, 187);
            EXPECT_EQ(r.number("mode"), float(c.presetMode)) << c.status;
            EXPECT_EQ(r.number("addArray"), 0.0f);
            EXPECT_EQ(r.number("clear"), 0.0f);
            r.numbers["mode"] = float(c.answerMode);
            r.numbers["clear"] = c.clear ? 1.0f : 0.0f;
        };
        DoubleClickOn(game, kActionCode);
        EXPECT_EQ(game->at(3, 3) == 2, c.stoneKept) << c.status;
        EXPECT_EQ(game->getStatus(), c.status2) << c.status;
        EXPECT_EQ(game->getTurn(), c.turn) << c.status;
        EXPECT_EQ(game->at(7, 7), c.answerMode == 1 ? 1 : 0) << c.status;  // the program opens on the centre
    }
    // Cancel changes nothing.
    editors.answerOk = false;
    editors.change = [](EditorRequest& r) { r.numbers["mode"] = 2; };
    DoubleClickOn(game, kActionCode);
    EXPECT_EQ(game->getStatus(), 0);
}

TEST_F(DoubleClicks, FiveInARowAddsItsStonesAsAnArrayOnlyWhenThereAreStones) {
    view = &Board();
    auto* game = Add<GSChessWZ>(99);
    game->setPoint1(GVector2(0, 0));
    game->setPoint2(GVector2(320, 320));
    game->setStatus(4);
    game->put(2, 2, 1);
    game->put(4, 3, 1);
    editors.change = [](EditorRequest& r) { r.numbers["addArray"] = 1; };  // mode 3 kept: the stones stay
    DoubleClickOn(game);
    ASSERT_EQ(view->curPage->getShapeList().size(), 2u);
    auto* array = dynamic_cast<GSArrayChess*>(view->curPage->getShapeList().back());
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->getRect().left, game->getRect().right);
    EXPECT_EQ(game->at(2, 2), 1);
    // An empty board makes no array (the one made is freed, ASan watches).
    game->Init();
    DoubleClickOn(game);
    EXPECT_EQ(view->curPage->getShapeList().size(), 2u);
}

TEST_F(DoubleClicks, GoAndChineseChessRestartOnlyWithANewGame) {
    view = &Board();
    auto* go = Add<GSChessWQ>(97);
    go->setPoint1(GVector2(0, 0));
    go->setPoint2(GVector2(380, 380));
    view->scene.makeCurrent();
    auto* chess = Add<GSChessXQ>(98);
    view->scene.releaseCurrent();
    chess->put(0, 8, chess->at(0, 9));
    chess->put(0, 9, 0);
    struct Case {
        bool ok;
        float newGame;
        bool restarted;
    } cases[] = {{false, 1, false}, {true, 0, false}, {true, 1, true}};
    for (const Case& c : cases) {
        go->put(3, 3, 1);
        editors.answerOk = c.ok;
        editors.change = [&](EditorRequest& r) {
            EXPECT_EQ(r.id, 188);
            EXPECT_EQ(r.number("newGame"), 1.0f);  // checked when it opens
            r.numbers["newGame"] = c.newGame;
        };
        DoubleClickOn(go, kActionCode);
        EXPECT_EQ(go->at(3, 3), c.restarted ? 0 : 1) << c.ok << c.newGame;
        DoubleClickOn(chess, kActionCode);
        EXPECT_EQ(chess->at(0, 9) != 0, c.restarted) << c.ok << c.newGame;
    }
}

TEST_F(DoubleClicks, TheGridPuzzleTakesItsSizeAndContainerFlag) {
    view = &Board();
    auto* grid = Add<GSJiuGongGe>(101);
    grid->setSizeValue(2, 3);
    editors.change = [](EditorRequest& r) {
        EXPECT_EQ(r.id, 186);
        EXPECT_EQ(r.number("rows"), 2.0f);
        EXPECT_EQ(r.number("columns"), 3.0f);
        EXPECT_EQ(r.number("container"), 1.0f);
        r.numbers = {{"rows", 4.0f}, {"columns", 5.0f}, {"container", 0.0f}};
    };
    DoubleClickOn(grid);
    EXPECT_EQ(grid->getCol(), 4);  // getCol answers the rows
    EXPECT_EQ(grid->getRow(), 5);
    EXPECT_EQ(grid->getCells().size(), 20u);
    EXPECT_EQ(grid->getGroupT(), 0);
    editors.answerOk = false;
    editors.change = [](EditorRequest& r) { r.numbers["rows"] = 1; };
    DoubleClickOn(grid);
    EXPECT_EQ(grid->getCol(), 4);
}

TEST_F(DoubleClicks, AChessPieceTakesItsNameAndBothColours) {
    view = &Board();
    view->scene.makeCurrent();
    auto* piece = Add<GSXQChess>(104);
    piece->setXQText("车");
    view->scene.releaseCurrent();
    const GVector3 red = piece->getColor();
    editors.change = [&](EditorRequest& r) {
        EXPECT_EQ(r.id, 189);
        EXPECT_EQ(r.texts["name"], "车");
        EXPECT_EQ(r.colours["colour1"], red);
        EXPECT_EQ(r.colours["colour2"], piece->getBackColor());
        r.texts["name"] = "马";
        r.colours = {{"colour1", GVector3(0, 0, 1)}, {"colour2", GVector3(0, 1, 0)}};
    };
    DoubleClickOn(piece);
    EXPECT_STREQ(piece->getText(), "马");
    EXPECT_EQ(piece->getColor(), GVector3(0, 0, 1));
    EXPECT_EQ(piece->getBackColor(), GVector3(0, 1, 0));
    EXPECT_GT(piece->getRect().right, piece->getRect().left);  // measured again
}

// A person's double-click on a board: the first click plays, the second opens the new-game dialog.
TEST_F(DoubleClicks, ADoubleClickOnGoPlaysOnceAndOffersANewGame) {
    view = &Board();
    view->axisOnChanging = false;
    auto* go = Add<GSChessWQ>(97);
    go->setPoint1(GVector2(100, 50));
    go->setPoint2(GVector2(480, 430));  // points 19 pixels apart
    editors.change = [](EditorRequest& r) { r.numbers["newGame"] = 0; };
    Advance(1000);
    wbtesting::Input::DoubleClick(wbtesting::Input::ClientPoint(view->m_hWnd, 100 + 19 * 4, 50 + 19 * 4));
    EXPECT_EQ(go->at(3, 3), 1);
    EXPECT_EQ(go->getTurn(), 1);  // one stone: the second press was the double-click
    ASSERT_EQ(editors.requests.size(), 1u);
    EXPECT_EQ(editors.requests[0].id, 188);
    EXPECT_EQ(editors.requests[0].figure, go);
}

// After the grid and game rows the double-click goes on with the rotation reset, answered or not;
// the chess piece's row does not.
TEST_F(DoubleClicks, GameRowsGoOnWithTheRotationReset) {
    view = &Board();
    view->autoRotateKind = 1;
    auto* solid = Add<GSMesh>(7);
    const GMatrix3X3 turned(GVector3(0, 0, 1), 0.5f);
    view->scene.makeCurrent();
    auto* piece = Add<GSXQChess>(104);
    auto* chess = Add<GSChessXQ>(98);
    view->scene.releaseCurrent();
    struct Case {
        GShape* figure;
        bool resets;
    } cases[] = {{Add<GSJiuGongGe>(101), true}, {Add<GSChessWQ>(97), true}, {chess, true},
                 {Add<GSChessWZ>(99), true},   {piece, false}};
    editors.answerOk = false;
    for (const Case& c : cases) {
        solid->setRotateMatrix(turned);
        DoubleClickOn(c.figure, kActionCode);
        EXPECT_EQ(solid->getRotateMatrix() == GMatrix3X3::IDENTITY, c.resets) << c.figure->type();
        EXPECT_EQ(editors.requests.back().figure, c.figure);
    }
}

}  // namespace
