// The double-click on a real board with the dialog and panel families' editors plugged in: a row per
// figure kind opens its dialog (typed into as a person does) or its panel, and the figure shows the answer.
#include <figcore/Annotations.h>
#include <figcore/Arrays.h>
#include <figcore/Axes.h>
#include <figcore/Buttons.h>
#include <figcore/Circles.h>
#include <figcore/Constructions.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Games.h>
#include <figcore/Graphs.h>
#include <figcore/Inequalities.h>
#include <figcore/Lines.h>
#include <figcore/Loci.h>
#include <figcore/Marks.h>

#include <bit>

#include "../BoardFixture.h"
#include "DialogTest.h"
#include "dialogs/DialogFamily.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/LocusDialogs.h"
#include "dialogs/ParamDialogs.h"
#include "dialogs/PropertyDialogs.h"
#include "panels/ArrayPanels.h"
#include "panels/ButtonPanel.h"
#include "panels/PanelCommands.h"
#include "panels/PointPanels.h"

namespace plotwright {
namespace {

// Sends a double-click to a real board view for one figure kind after another and checks which
// editor answers and what it changes. A figure is put on the current page with `Add` or `Own`, and
// `DoubleClickOn` then marks it as picked and sends the message. For a modal dialog the answer
// must be queued first with `clicking` or `typing`, one per double-click, as the steps are used up
// in order. Panels need no queued answer: they stay open and are examined afterwards through
// `shownPanel`.
class DoubleClickEditors : public dialogtest::DialogTestOn<boardtest::BoardTest> {
protected:
    void SetUp() override {
        DialogTestOn::SetUp();
        // A skip raised in the base SetUp ends just that function, so it is checked here before
        // the board is asked for.
        if (IsSkipped()) return;
        view = &Board();
    }
    template <class T>
    T* Add(int type) {
        // The cast is unchecked: T has to be the class that createShape builds for this type
        // number.
        auto* f = static_cast<T*>(GShape::createShape(type));
        view->curPage->addShape(f, false);
        return f;
    }
    template <class T>
    T* Own(T* figure) {
        view->curPage->addShape(figure, false);
        return figure;
    }
    // The row runs on the figure the press before picked.
    void DoubleClickOn(GShape* figure, int hitCode = 9) {
        // The pick is written into the tool directly, so the test needs no press that really hits
        // the figure. The hit code goes with it, and some rows below need another than the default
        // 9.
        view->tool.pickedShape = figure;
        view->tool.hitCode = hitCode;
        // The message packs y into the high word and x into the low word, here the point 20, 20.
        view->SendMessage(WM_LBUTTONDBLCLK, 0, LPARAM((20 << 16) | 20));
        // Lets pending work finish before the test reads the figure or the panel.
        RunUntilIdle();
    }
    // The person clicks the controls, then OK.
    void clicking(std::initializer_list<int> controls) {
        // Copied because the step runs later, inside DoubleClickOn, when the array behind the
        // initializer list no longer exists.
        std::vector<int> ids(controls);
        then([this, ids](HWND dialog) {
            for (int id : ids) click(dialog, id);
            return confirm(dialog);
        });
    }
    void typing(int id, std::wstring text) {
        then([this, id, text](HWND dialog) {
            type(dialog, id, text);
            return confirm(dialog);
        });
    }
    template <class Panel>
    Panel* shownPanel(int row) {
        auto* panel = dynamic_cast<Panel*>(view->panel(row));
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The
        // result can therefore be null, and callers test it before use.
        EXPECT_NE(panel, nullptr) << row;
        if (panel) {
            EXPECT_TRUE(panel->IsWindowVisible()) << row;
        }
        return panel;
    }
    CSKView* view = nullptr;
};

TEST_F(DoubleClickEditors, PropertyDialogRowsApplyWhatThePersonAnswers) {
    auto* circle = Add<GSCircle>(19);
    circle->setRadius(50);
    circle->setRightDirect(GVector3(1, 0, 0));
    circle->setNormal(GVector3(0, 0, 1));
    clicking({ids::kCircleHalf});
    DoubleClickOn(circle);
    // Compares bits, since the expected value is the float just below the one nearest to pi.
    // EXPECT_FLOAT_EQ allows four steps of difference and would accept 3.1415927f as well.
    EXPECT_EQ(std::bit_cast<uint32_t>(circle->getArcAngle()), std::bit_cast<uint32_t>(3.1415925f));

    auto* mark = Add<GSFlagLine>(23);
    mark->setFlagSize(30);
    // Read before the dialog so that the test checks a flip, whichever way the figure starts out.
    const int face = mark->getShowPlane(), gradient = mark->getShowPlaneType();
    clicking({ids::kMarkFace, ids::kMarkGradient});
    DoubleClickOn(mark);
    EXPECT_EQ(mark->getShowPlane(), face ? 0 : 1);
    EXPECT_EQ(mark->getShowPlaneType(), gradient ? 0 : 1);

    auto* region = Add<GSIneShape>(90);
    const int valuesShown = region->getShowText();
    clicking({ids::kIneFace, ids::kIneValues});
    DoubleClickOn(region);
    EXPECT_EQ(region->getShowPlane(), 1);
    EXPECT_EQ(region->getShowText(), valuesShown ? 0 : 1);

    // The order matters for the captions below: 69 is the computed locus with a caption of its
    // own, between two that share one.
    for (int kind : {67, 69, 68}) {
        auto* locus = Add<GShape>(kind);
        clicking({ids::kLocusGradient});
        DoubleClickOn(locus);
        auto* line = dynamic_cast<GSSpoorLine*>(locus);
        auto* plane = dynamic_cast<GSSpoorPlane*>(locus);
        auto* computed = dynamic_cast<GSCalSpoorLine*>(locus);
        // Each locus class has its own getColorType, so the class found by the casts decides which
        // one is called.
        const int gradient = line ? line->getColorType() : plane ? plane->getColorType() : computed->getColorType();
        EXPECT_EQ(gradient, 1) << kind;
    }

    auto* point = Own(new GSFuncPoint);
    const int shown = point->getShowCoord();
    clicking({ids::kPointCoordinates});
    DoubleClickOn(point);
    EXPECT_EQ(point->getShowCoord(), shown ? 0 : 1);

    auto* command = Add<GSEventText>(91);
    // The old text has to disappear completely, as typing selects the field's content first.
    command->setText("turn");
    typing(ids::kEventName, L"go");
    DoubleClickOn(command);
    EXPECT_STREQ(command->getText(), "go");

    auto* length = Add<GSCalTxt>(44);
    typing(ids::kPropName, L"d");
    DoubleClickOn(length);
    EXPECT_STREQ(length->getParamName(), "d");

    // Nine double-clicks, nine captions in the same order: the three loci give the fourth to
    // sixth.
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"圆显示范围", L"角标记属性", L"不等式线的属性", L"轨迹属性",
                                                   L"计算值轨迹属性", L"轨迹属性", L"函数线上的点属性",
                                                   L"命令文本属性", L"名称属性"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(DoubleClickEditors, TheAxisLineDialogRefusesAZeroIntervalAndStoresATypedOne) {
    // The axis line is created while the scene is current, so it is made here by hand and handed
    // to Own instead of going through Add.
    view->scene.makeCurrent();
    auto* axis = static_cast<GSAxisLine*>(GShape::createShape(70));
    view->scene.releaseCurrent();
    Own(axis);
    axis->setRate(50);
    axis->setValueAffect(1);
    // Zero brings up the message, after which `confirm` cancels the dialog that stayed open. The
    // interval therefore has to be the 1 set above.
    typing(CDlgNumberAxis::kValueInterval, L"0");
    DoubleClickOn(axis);
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"“请填入一个在1和20000之间的数字。”"}));
    EXPECT_FLOAT_EQ(axis->getValueAffect(), 1.0f);

    typing(CDlgNumberAxis::kValueInterval, L"4");
    DoubleClickOn(axis);
    EXPECT_FLOAT_EQ(axis->getValueAffect(), 4.0f);
    EXPECT_FLOAT_EQ(axis->getRealRate(), 25.0f);  // 50 × 2 ÷ 4
}

TEST_F(DoubleClickEditors, PanelRowsOpenTheirPanelOnTheFigure) {
    auto* button = Own(new GSVisableButton);
    button->setCaption("show");
    // This rectangle is 20 wide and 30 high, so the 100 read from the width field cannot have come
    // from it.
    button->setRect(RECT{20, 20, 40, 50});
    DoubleClickOn(button);
    if (auto* panel = shownPanel<CDlgButtonProperty>(panelrows::kButtonProperty)) {
        EXPECT_EQ(panel->m_button, button);
        EXPECT_EQ(panel->page(), view->page());
        EXPECT_EQ(textOf(panel->m_hWnd, buttonids::kCaption), L"show");
        EXPECT_EQ(textOf(panel->m_hWnd, buttonids::kWidth), L"100");  // the button's size, not its grip's
        // Each panel is hidden again before the next double-click, so no two are open together.
        panel->ShowWindow(SW_HIDE);
    }

    auto* parameter = Add<GSParamText2>(77);
    // As a float, 12.345 lies slightly above its decimal value, so rounding to two decimals gives
    // "12.35" and not "12.34".
    parameter->setMaxValue(12.345f);
    DoubleClickOn(parameter);
    if (auto* panel = shownPanel<CDlgParamProperty>(rows::kParamProperty)) {
        EXPECT_EQ(panel->m_param, parameter);
        EXPECT_EQ(panel->m_maximum, "12.35");
        panel->ShowWindow(SW_HIDE);
    }

    auto* a = Add<GSPoint>(4);
    auto* b = Add<GSPoint>(4);
    b->setCoord3(GVector3(100, 0, 0));
    auto* line = Add<GSSegLine>(17);
    line->setPoint1(a);
    line->setPoint2(b);
    // The links are set in both directions: the line knows its end points and the points know the
    // line, and likewise for the line and the point on it.
    a->addRelatingShape(line);
    b->addRelatingShape(line);
    auto* onLine = Add<GSPolyPoint>(28);
    onLine->setParentLine(line);
    line->addRelatingShape(onLine);
    // A quarter of the way along; the panel shows it with six decimals.
    onLine->setStartDist(0.25f);
    DoubleClickOn(onLine);
    if (auto* panel = shownPanel<CDlgBindPoint>(panelrows::kBindPoint)) {
        EXPECT_EQ(panel->m_main, onLine);
        EXPECT_EQ(textOf(panel->m_hWnd, pointids::kFixed), L"0.250000");
        panel->ShowWindow(SW_HIDE);
    }

    auto* grid = Add<GSArrayGrid>(94);
    grid->setSizeValue(3, 2);
    DoubleClickOn(grid, 11);
    if (auto* panel = shownPanel<CDlgArrayGrid>(panelrows::kArrayGrid)) panel->ShowWindow(SW_HIDE);
    EXPECT_TRUE(captions.empty());  // panels, no modal dialog
}

TEST_F(DoubleClickEditors, GameRowsRunTheirDialogsOnTheGames) {
    auto* go = Own(new GSChessWQ);
    go->setPoint1(GVector2(0, 0));
    go->setPoint2(GVector2(400, 400));
    ASSERT_EQ(go->onMouseDown(POINT{80, 80}), 0);
    // The stone has to be there first, or finding the place empty after OK would show nothing.
    ASSERT_NE(go->at(3, 3), 0);
    // An empty list means the person changes nothing and just clicks OK.
    clicking({});
    DoubleClickOn(go, 1001);
    EXPECT_EQ(go->at(3, 3), 0);

    auto* chess = Own(new GSChessXQ);
    chess->setPoint1(GVector2(0, 0));
    chess->setPoint2(GVector2(440, 440));
    // Empties one place, so that finding a piece there after OK proves the game was set up anew.
    chess->put(0, 6, 0);
    clicking({});
    DoubleClickOn(chess, 1001);
    EXPECT_NE(chess->at(0, 6), 0);

    auto* five = Own(new GSChessWZ);
    five->setPoint1(GVector2(0, 0));
    five->setPoint2(GVector2(320, 320));
    clicking({ids::kWzTwo});
    DoubleClickOn(five, 1001);
    EXPECT_EQ(five->getStatus(), 2);

    auto* cells = Own(new GSJiuGongGe);
    typing(ids::kGridRows, L"4");
    DoubleClickOn(cells, 12);
    // What is typed into kGridRows is read back through getCol.
    EXPECT_EQ(cells->getCol(), 4);

    auto* piece = Own(new GSXQChess);
    typing(ids::kPieceName, L"马");
    DoubleClickOn(piece);
    // The text is kept in GBK, where this character takes two bytes; in UTF-8 it would take three.
    EXPECT_STREQ(piece->getText(), "\xc2\xed");
    EXPECT_EQ(view->editText, nullptr);  // not edited in place as a text

    EXPECT_EQ(captions, (std::vector<std::wstring>{L"棋局设置", L"棋局设置", L"棋局设置", L"宫格属性", L"棋子属性"}));
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace plotwright
