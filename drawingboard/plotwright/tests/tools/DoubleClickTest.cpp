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
        // The copy is taken before `change` runs, so `requests` shows the fields as the row sent
        // them and not the answer the test wrote into them.
        requests.push_back(request);
        if (change) change(request);
        // A refusal comes back only after `change` has altered the fields, so a test of Cancel
        // also shows that the altered fields are ignored.
        return answerOk;
    }
    std::vector<EditorRequest> requests;
    std::function<void(EditorRequest&)> change;
    bool answerOk = true;
};

class DoubleClicks : public BoardTest {
protected:
    // The board is set up before the recorder is installed. `setEditors` gets a pointer to a
    // member of this fixture, so TearDown takes it out again before the fixture goes.
    void SetUp() override {
        BoardTest::SetUp();
        setEditors(&editors);
    }
    void TearDown() override {
        setEditors(nullptr);
        BoardTest::TearDown();
    }
    // The cast is unchecked: `T` has to match the class that createShape makes for `type`. `view`
    // must be assigned first, since the new figure goes onto its current page.
    template <class T>
    T* Add(int type) {
        auto* f = static_cast<T*>(GShape::createShape(type));
        view->curPage->addShape(f, false);
        return f;
    }
    // The row's editor runs on the figure the press before picked.
    void DoubleClickOn(GShape* figure, int hitCode = 9) {
        // The picked figure and hit code are written straight into the tool state, so the outcome
        // does not hang on what lies under the pointer. The message carries (20, 20), with y in
        // the high word and x in the low one, whatever the figure's place.
        view->tool.pickedShape = figure;
        view->tool.hitCode = hitCode;
        view->SendMessage(WM_LBUTTONDBLCLK, 0, LPARAM((20 << 16) | 20));
        RunUntilIdle();
    }
    // Null until the test assigns its board, which each test does before using `Add` or
    // `DoubleClickOn`.
    CSKView* view = nullptr;
    RecordingEditors editors;
};

// Clearing the formula's inner shape manager during the edit makes the row take the figure off the
// page. The tool's pick has to become null as well, or it would still point at the removed figure.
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
    // An empty function makes the recorder answer OK with the formula untouched, so its one text
    // keeps it on the page.
    editors.change = nullptr;
    DoubleClickOn(kept);
    EXPECT_EQ(view->curPage->getShapeList().size(), 1u);
}

// Angles are compared as bit patterns because a tolerance would hide a neighbouring float.
// 0x40C90FDA is exactly twice 3.1415925f and one float step below the float nearest to two pi.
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
    // Choice 0, the full turn, comes last on purpose: the closed-loop checks and the Cancel check
    // below start from the sweep it leaves.
    for (const Case& c : cases) {
        // The lambda holds `c` by reference, so it is good only within this pass; it is replaced
        // before the next double-click.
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
    // The answer asks for choice 1, a half turn, but is refused, so the full turn from the loop
    // has to survive.
    editors.change = [](EditorRequest& r) { r.numbers["range"] = 1; };
    DoubleClickOn(circle);
    EXPECT_EQ(std::bit_cast<uint32_t>(circle->getArcAngle()), 0x40C90FDAu);
}

// The step is scale * 2 / interval * 10^decimals: 50 * 2 / 2 * 10 gives 500. Two rows leave out
// the power of ten: with `trig` set, decimals 2 still gives 100, and decimals 4 gives plain 100 /
// 4 = 25.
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
    // The axis is created while the scene's GL context is current, which is why this test does not
    // use `Add`.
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
    // The stored rate is the axis step of the answer: 50 * 2 / 2 * 10 = 500, with interval 2 and
    // decimals 1.
    EXPECT_FLOAT_EQ(axis->getRealRate(), 500.0f);
    // The dialog's 1 is not stored as it is; the axis reads back 6.
    EXPECT_EQ(axis->getFivePoint(), 6);
}

TEST_F(DoubleClicks, ATextIsEditedInPlaceOverItsRectangle) {
    view = &Board();
    auto* text = Add<GSText>(3);
    text->setText("abc");
    text->setRect(RECT{40, 60, 100, 90});
    DoubleClickOn(text);
    // A text goes to the view's own edit field, so the installed editors must see no request. The
    // figure is hidden meanwhile, so that it does not show along with the field.
    EXPECT_TRUE(editors.requests.empty());
    EXPECT_EQ(view->editText, text);
    EXPECT_FALSE(text->getShow());
    ASSERT_TRUE(view->textEdit.IsWindowVisible());
    RECT box{};
    GetWindowRect(view->textEdit.m_hWnd, &box);
    RECT client{};
    GetWindowRect(view->m_hWnd, &client);
    // Both rectangles are in screen coordinates; subtracting the view's corner gives the field's
    // place within the view, to compare with the text's own rectangle.
    EXPECT_EQ(box.left - client.left, 40);
    EXPECT_EQ(box.top - client.top, 60);
    EXPECT_EQ(box.right - box.left, 70);  // width + 10
    EXPECT_EQ(box.bottom - box.top, 30);
    // The next press on the board commits the field: an emptied one brings the text back unchanged.
    SetWindowTextW(view->textEdit.m_hWnd, L"");
    // (400, 400) lies well outside the text at 40 to 100 by 60 to 90, so the press is one on the
    // empty board.
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, LPARAM((400 << 16) | 400));
    view->SendMessage(WM_LBUTTONUP, 0, LPARAM((400 << 16) | 400));
    EXPECT_TRUE(text->getShow());
    EXPECT_STREQ(text->getText(), "abc");
    EXPECT_EQ(view->editText, nullptr);
    EXPECT_FALSE(view->textEdit.IsWindowVisible());
}

// The hit code decides here, not the figure: the same command text that opens nothing with
// `kActionCode` sends request 183 with code 9.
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
        // This check runs inside the edit, before the next line overwrites the text it looks at.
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
    // Takes the recorder out again, so the double-click meets the default editors. The sweep of
    // 1.0 must come through unchanged.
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

    // The segment and its end points are linked by hand in both directions: the line knows its
    // points, and each point lists the line among its relating shapes. The bound point is tied to
    // the line in the same way.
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
    // The position along the line is sent as text with six decimals, where the parameter panel
    // uses two.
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
    // The test never sets the value, so "1.00" is what a new parameter starts with.
    EXPECT_EQ(editors.requests[0].texts["value"], "1.00");
    EXPECT_EQ(editors.requests[0].texts["minimum"], "-1.50");
    // 12.345f is stored as about 12.3450003, slightly above the halfway mark, so two decimals give
    // 12.35.
    EXPECT_EQ(editors.requests[0].texts["maximum"], "12.35");
}

TEST_F(DoubleClicks, LocusDialogsStoreTheirAnswer) {
    view = &Board();
    struct Case {
        int type, dialog;
    } cases[] = {{67, 153}, {69, 162}, {68, 153}};
    // The loci pile up on one page and the requests in one list, so each pass looks at the last
    // request.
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
    // The front of the list is the locus of type 67, added first; the direction is checked on that
    // one alone.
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
    // The answer's "decimals" is read back through `getXiaoType`.
    EXPECT_EQ(region->getXiaoType(), 2);
}

TEST_F(DoubleClicks, AnAngleMarkGetsALabelThenHidesIt) {
    view = &Board();
    auto* mark = Add<GSFlagLine>(23);
    editors.change = [](EditorRequest& r) {
        // "θ" is the name offered while the mark has no text label switched on.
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
    // Switching the label off hides it but keeps the same object, so the pointer taken earlier
    // still holds.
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
    // The message is sent directly because `DoubleClickOn` would write the deleted figure back
    // into `pickedShape`. The pick has to be cleared by forgetFigures, before the double-click
    // reads it.
    view->SendMessage(WM_LBUTTONDBLCLK, 0, LPARAM((20 << 16) | 20));
    RunUntilIdle();
    EXPECT_EQ(view->editText, nullptr);
}

}  // namespace
