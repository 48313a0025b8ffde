// The parameter dialogs and the parameter-point panels on a page with a coordinate system.
#include <memory>

#include "BoardPage.h"
#include "DialogTest.h"
#include "dialogs/ParamDialogs.h"
#include "dialogs/ParamPointDialogs.h"
#include "figcore/ParamPoints.h"

namespace plotwright {
namespace {

using plotwright_test::BoardPage;

class ParamDialogs : public dialogtest::DialogTest {
protected:
    template <class Panel>
    PanelPtr<Panel> open() {
        return openPanel<Panel>(page.document());
    }
    template <class T>
    std::vector<T*> all() {
        std::vector<T*> out;
        for (GShape* f : page.document().getShapeList())
            if (auto* t = dynamic_cast<T*>(f)) out.push_back(t);
        return out;
    }
    BoardPage page;
};

TEST_F(ParamDialogs, ParameterTextFollowsTheDecimalsList) {
    EXPECT_EQ(parameterText("a", 1.0 / 3, 0), "a=0");
    EXPECT_EQ(parameterText("a", 1.0 / 3, 1), "a=0.3");
    EXPECT_EQ(parameterText("a", 1.0 / 3, 2), "a=0.33");
    EXPECT_EQ(parameterText("a", 1.0 / 3, 3), "a=0.333");
    EXPECT_EQ(parameterText("a", 1.0 / 3, 4), "a=0.333333");
    EXPECT_EQ(parameterText(nullptr, 2, 7), "=2.000000");
}

TEST_F(ParamDialogs, PropertyPanelShowsTheParameterAndWritesItBackWithFullPrecision) {
    GSParamText2* param = page.parameter("k", 1.5f);
    param->setMaxValue(8);
    auto panel = open<CDlgParamProperty>();
    panel->openFor(&page.document(), param);
    EXPECT_EQ(textOf(panel->m_hWnd, ids::kPropValue), L"1.50");
    EXPECT_EQ(textOf(panel->m_hWnd, ids::kPropMaximum), L"8.00");
    type(panel->m_hWnd, ids::kPropValue, L"1/3");
    type(panel->m_hWnd, ids::kPropMinimum, L"9");  // above the maximum: stored as typed
    HWND list = item(panel->m_hWnd, ids::kPropParamDecimals);
    SendMessage(list, CB_SETCURSEL, 4, 0);
    SendMessage(panel->m_hWnd, WM_COMMAND, MAKEWPARAM(ids::kPropParamDecimals, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    click(panel->m_hWnd, IDOK);
    EXPECT_FALSE(panel->IsWindowVisible());
    EXPECT_STREQ(param->getText(), "k=0.333333");
    EXPECT_EQ(param->getXiaoType(), 4);
    EXPECT_EQ(param->getMinValue(), 9.0f);
    EXPECT_EQ(param->getMaxValue(), 8.0f);
}

TEST_F(ParamDialogs, BindingNeedsExactlyOnePointOnALine) {
    GSParamText2* param = page.parameter("k", 1);
    auto panel = open<CDlgParamProperty>();
    panel->openFor(&page.document(), param);
    click(panel->m_hWnd, ids::kPropBind);
    EXPECT_EQ(messages, std::vector<std::wstring>{L"请只选中一个线上的点!"});
    EXPECT_EQ(param->getBindPoint(), nullptr);
}

TEST_F(ParamDialogs, AnEmptyExpressionStillMakesAnExpressionTextAtTheLeft) {
    auto panel = open<CDlgExpressionVar>();
    click(panel->m_hWnd, ids::kExpressionCreate);
    const auto texts = all<GSExponentTxt>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->getRect().left, 50);
    EXPECT_EQ(texts[0]->getShapeMgr(), &page.document());
    EXPECT_FALSE(panel->IsWindowVisible());
}

TEST_F(ParamDialogs, TwoParameterPointNeedsBothPickedAgainForEachPoint) {
    GSAxisMesh* system = page.system();
    GSParamText2* a = page.parameter("a", 1);
    GSParamText2* b = page.parameter("b", 2);
    auto panel = open<CDlgParamTwoPoint>();
    BoardPage::select({a});
    click(panel->m_hWnd, ids::kPickX);
    page.document().clearSelect();
    BoardPage::select({b});
    click(panel->m_hWnd, ids::kPickY);
    click(panel->m_hWnd, IDOK);
    EXPECT_TRUE(messages.empty());
    const auto points = all<GSParamTwoPoint>();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]->getPtrX(), a);
    EXPECT_EQ(points[0]->getPtrY(), b);
    EXPECT_EQ(points[0]->getHost(), system);
    EXPECT_TRUE(points[0]->getFuZu());
    EXPECT_EQ(points[0]->getShowCoord(), 0);
    EXPECT_EQ(points[0]->getRangeMax(), 10.0f);
    EXPECT_TRUE(panel->IsWindowVisible());

    click(panel->m_hWnd, IDOK);
    EXPECT_EQ(messages, std::vector<std::wstring>{L"没有设置X参数!"});
    EXPECT_EQ(all<GSParamTwoPoint>().size(), 1u);
}

TEST_F(ParamDialogs, PickingWithNothingSuitableClearsTheChoice) {
    page.system();
    GSParamText2* a = page.parameter("a", 1);
    auto panel = open<CDlgParamOnePoint>();
    BoardPage::select({a});
    click(panel->m_hWnd, ids::kPickY);
    EXPECT_EQ(panel->m_paramY, a);
    page.document().clearSelect();
    click(panel->m_hWnd, ids::kPickY);
    EXPECT_EQ(messages, std::vector<std::wstring>{L"请选中一个参数或测量值!"});
    EXPECT_EQ(panel->m_paramY, nullptr);
    click(panel->m_hWnd, IDOK);
    EXPECT_EQ(messages.back(), L"没有设置Y参数!");
}

TEST_F(ParamDialogs, ValuePointTakesThePagesSystemAndKeepsIt) {
    auto panel = open<CDlgValuePoint>();
    click(panel->m_hWnd, ids::kPointAdd);
    EXPECT_EQ(messages, std::vector<std::wstring>{L"没有坐标系!"});
    GSAxisMesh* system = page.system();
    type(panel->m_hWnd, ids::kPointX, L"2");
    type(panel->m_hWnd, ids::kPointY, L"1+2");
    click(panel->m_hWnd, ids::kPointAdd);
    EXPECT_EQ(panel->m_system, system);
    const auto points = all<GSParamValuePoint>();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]->getValueCoord().x, 2.0f);
    EXPECT_EQ(points[0]->getValueCoord().y, 3.0f);
    EXPECT_EQ(points[0]->getLineX(), system->getXPtr());
    panel->forget(system);
    EXPECT_EQ(panel->m_system, nullptr);
}

TEST_F(ParamDialogs, EquationPrecisionMustLieBetweenOneAndAHundredThousand) {
    for (const wchar_t* typed : {L"0", L"100001"}) {
        messages.clear();
        then([&](HWND dialog) {
            type(dialog, ids::kEquationPrecision, typed);
            return confirm(dialog);
        });
        EXPECT_EQ(CDlgParamEquation().DoModal(), IDCANCEL);
        EXPECT_EQ(messages, std::vector<std::wstring>{L"“请填入一个在1和100000之间的整数。”"});
    }
    then([&](HWND dialog) { return confirm(dialog); });
    CDlgParamEquation dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_x, "2*sin(t)");
    EXPECT_EQ(dialog.m_to, "2*pi");
    EXPECT_EQ(dialog.m_precision, 100);
}

}  // namespace
}  // namespace plotwright
