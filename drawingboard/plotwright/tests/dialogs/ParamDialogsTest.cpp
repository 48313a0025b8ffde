// The parameter dialogs and the parameter-point panels on a page with a coordinate system.
#include <memory>

#include "BoardPage.h"
#include "DialogTest.h"
#include "dialogs/ParamDialogs.h"
#include "dialogs/ParamPointDialogs.h"
#include "dialogs/SelectionPicks.h"
#include "figcore/Graphs.h"
#include "figcore/ParamPoints.h"
#include "measure/Placement.h"
#include "oscore/FileHandle.h"
#include "osui/Gdi.h"
#include "osui/Window.h"

namespace plotwright {
namespace {

using plotwright_test::BoardPage;

// Drives the parameter panels and dialogs as a user would, selecting figures on the page, pressing
// buttons and typing, and then checks the figures made or changed. Panels are opened on the page's
// document and stay open while the test changes the selection, whereas modal dialogs get their
// answers queued with then before DoModal. Graph checks go through valuesOf, which turns drawn
// samples back into units, and expectParabola, which compares them with a·x². A panel reads the
// selection at the moment a pick or bind button is clicked, so selecting comes first.
class ParamDialogs : public dialogtest::DialogTest {
protected:
    template <class Panel>
    PanelPtr<Panel> open() {
        return openPanel<Panel>(page.document());
    }
    template <class T>
    std::vector<T*> all() {
        // Matches come in shape list order. The pointers are borrowed from the page, so a list
        // taken before an undo should not be used after it.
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
    // The number is a position in the decimals list, not a digit count: 0 to 3 give that many
    // decimals, while 4 gives six. Position 7 below gives six as well, and a null name leaves the
    // text before the equals sign empty.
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
    // The field takes an expression. The stored value keeps more than the two decimals first
    // shown, which is why the text later reads 0.333333 and not 0.33.
    type(panel->m_hWnd, ids::kPropValue, L"1/3");
    type(panel->m_hWnd, ids::kPropMinimum, L"9");  // above the maximum: stored as typed
    HWND list = item(panel->m_hWnd, ids::kPropParamDecimals);
    SendMessage(list, CB_SETCURSEL, 4, 0);
    // CB_SETCURSEL does not send CBN_SELCHANGE to the parent, so the test sends the notification a
    // user's choice would cause.
    SendMessage(panel->m_hWnd, WM_COMMAND, MAKEWPARAM(ids::kPropParamDecimals, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    click(panel->m_hWnd, IDOK);
    EXPECT_FALSE(panel->IsWindowVisible());
    EXPECT_STREQ(param->getText(), "k=0.333333");
    EXPECT_EQ(param->getXiaoType(), 4);
    // A minimum of 9 over a maximum of 8 is neither clamped nor swapped.
    EXPECT_EQ(param->getMinValue(), 9.0f);
    EXPECT_EQ(param->getMaxValue(), 8.0f);
}

// The graph's samples as (x, y) in the system's units: y is what the drawn curve says f(x) is.
std::vector<std::pair<float, float>> valuesOf(const GSFuncLine& graph) {
    std::vector<std::pair<float, float>> out;
    for (int i = 0; i < graph.getPtNum(); ++i) {
        const GVector3 d = graph.getPts()[i] - graph.getV0();
        // Samples are in pixels, with y growing downwards, hence the minus sign. At 50 pixels to a
        // unit, an offset of (50, -100) from the origin reads as (1, 2).
        out.emplace_back(d.x / graph.getRateAffectX(), -d.y / graph.getRateAffectY());
    }
    return out;
}

void expectParabola(const GSFuncLine& graph, float a) {
    const auto values = valuesOf(graph);
    // 81 samples from -2 to 2 are 0.05 apart. A failed ASSERT leaves just this helper, not the
    // calling test, but it does keep front() from being called on an empty list.
    ASSERT_EQ(values.size(), 81u);
    EXPECT_NEAR(values.front().first, -2.0f, 1e-5f);
    EXPECT_NEAR(values.front().second, 4 * a, 1e-4f);
    for (const auto& [x, y] : values) EXPECT_NEAR(y, a * x * x, 1e-4f) << "at x = " << x;
}

// The parameter's value set in its panel moves the graph that uses it (on the page, in the saved samples
// and after reading them back) and the point placed by it, and the board is drawn again at once.
TEST_F(ParamDialogs, ANewValueMovesEveryFigureThatUsesTheParameter) {
    page.system();
    GSParamText2* a = page.parameter("a", 2);
    GSFuncLine* graph = addFunctionGraph(page.document(), "y=a*x^2, -2<x<2", 800, 600, [](const std::string&, int, int) {});
    expectParabola(*graph, 2);
    auto pointPanel = open<CDlgParamTwoPoint>();
    BoardPage::select({a});
    // The same parameter is picked for both coordinates, so the point stands at (2, 2) and has to
    // move by one unit along each axis when a becomes 3.
    click(pointPanel->m_hWnd, ids::kPickX);
    click(pointPanel->m_hWnd, ids::kPickY);
    click(pointPanel->m_hWnd, IDOK);
    const auto points = all<GSParamTwoPoint>();
    ASSERT_EQ(points.size(), 1u);
    const GVector3 before = points[0]->getCoord3();

    auto panel = open<CDlgParamProperty>();
    int redraws = 0;
    // The count shows that OK asks for a single redraw, not one for each figure that moved.
    panel->setRedraw([&] { ++redraws; });
    panel->openFor(&page.document(), a);
    type(panel->m_hWnd, ids::kPropValue, L"3");
    click(panel->m_hWnd, IDOK);
    EXPECT_STREQ(a->getText(), "a=3.00");
    expectParabola(*graph, 3);
    const GVector3 moved = points[0]->getCoord3() - before;  // one unit more each way: 50 pixels
    EXPECT_NEAR(moved.x, 50.0f, 1e-3f);
    EXPECT_NEAR(moved.y, -50.0f, 1e-3f);
    EXPECT_EQ(redraws, 1);

    HANDLE file = os::CreateMemoryFile();
    page.document().writeFile(file, 50);
    GShapeMgr reopened;
    // A second memory file is made from the first one's bytes, so reading starts on a fresh
    // handle. The bytes have to be taken before the first handle is closed.
    HANDLE saved = os::CreateMemoryFile(os::MemoryFileBytes(file));
    CloseHandle(file);
    ASSERT_TRUE(reopened.readFile(saved, 50));
    CloseHandle(saved);
    const GSFuncLine* read = nullptr;
    for (GShape* figure : reopened.getShapeList())
        if (auto* g = dynamic_cast<GSFuncLine*>(figure)) read = g;
    // The graph comes from a separate manager, so its samples can only have come through the file.
    // They must carry the curve for a = 3, not the one the graph was created with.
    ASSERT_NE(read, nullptr);
    expectParabola(*read, 3);
}

// Bound to a point on a track (0 to 5 along it), the parameter moves the graph as the point is animated
// and dragged along, and undo brings back the value and the curve together.
TEST_F(ParamDialogs, ABoundPointDrivesTheGraphAndUndoBringsBothBack) {
    page.system();
    GSSegLine* track = page.segment(20, 500, 220, 500);
    GSPolyPoint* runner = page.pathPoint(track);
    GSParamText2* a = page.parameter("a", 0);
    GSFuncLine* graph = addFunctionGraph(page.document(), "y=a*x^2, -2<x<2", 800, 600, [](const std::string&, int, int) {});
    auto panel = open<CDlgParamProperty>();
    panel->openFor(&page.document(), a);
    page.selectOnly({runner});
    // Binding takes the selected runner. From here on the parameter's value follows the runner's
    // place on the track.
    click(panel->m_hWnd, ids::kPropBind);
    ASSERT_EQ(a->getBindPoint(), runner);

    // Eight moves of 0.05 reach 0.4 of the track, and 0.4 × 5 = 2.
    for (int i = 0; i < 8; ++i) runner->sportDist(0.05f, 2, 1.0f);  // an animation: to 0.4 of the track
    EXPECT_NEAR(a->getCalValue(), 2.0f, 1e-4f);
    expectParabola(*graph, 2);
    // Taken before the drag, so that undo has the state with a = 2 to return to.
    snapshotPage(page.document());
    page.selectOnly({runner});
    // The track starts at x = 20 and is 200 long, so the runner at 0.4 stands at x = 100, where
    // the drag begins. Ending at 140 gives 120 / 200 = 0.6, and 0.6 × 5 = 3.
    page.document().change(POINT{100, 500}, POINT{140, 500}, 9);  // dragged on to 0.6: a = 3
    EXPECT_STREQ(a->getText(), "a=3.00");
    expectParabola(*graph, 3);

    ASSERT_TRUE(page.document().getUndoRedo()->unDo());
    // The figures are looked up again after undo and after redo. The earlier pointers a, graph and
    // runner are not relied on to outlive either step.
    GSParamText2* restored = all<GSParamText2>().at(0);
    GSFuncLine* curve = all<GSFuncLine>().at(0);
    EXPECT_STREQ(restored->getText(), "a=2.00");
    expectParabola(*curve, 2);
    ASSERT_TRUE(page.document().getUndoRedo()->reDo());
    EXPECT_STREQ(all<GSParamText2>().at(0)->getText(), "a=3.00");
    expectParabola(*all<GSFuncLine>().at(0), 3);
}

TEST_F(ParamDialogs, BindingNeedsExactlyOnePointOnALine) {
    GSParamText2* param = page.parameter("k", 1);
    auto panel = open<CDlgParamProperty>();
    panel->openFor(&page.document(), param);
    // Nothing is selected, so the click complains and the parameter stays unbound.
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
    // The new text has to know its document, and the panel hides itself once the text is made.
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
    // The pick for X is already stored in the panel. Clearing the selection leaves b as the one
    // candidate for Y.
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

    // The panel stays open after adding a point but forgets both picks. A second OK therefore
    // stops at the missing X and adds nothing.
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
    // A pick with nothing selected does more than complain: it drops the parameter chosen before,
    // so the OK below finds no Y.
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
    // The system is created after the panel opened and after one failed attempt, so the panel has
    // to look for it again at the next click.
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
    // The panel holds a bare pointer to the system, and forget clears it so that the panel does
    // not go on pointing at a figure that is going away.
    panel->forget(system);
    EXPECT_EQ(panel->m_system, nullptr);
}

// The function text in its large font shows whole: its ink ends above the field's bottom edge, and the
// field is as high as the font's line and more.
TEST_F(ParamDialogs, TheFunctionTextIsNotCutAtTheBottomOfItsField) {
    // Starting at -1 makes "no ink found" fail the check that something was drawn, and the zero
    // heights fail as well if the handler does not run.
    int fieldHeight = 0, lineHeight = 0, lowestInk = -1;
    then([](HWND) { return std::nullopt; });  // shown and painted first
    then([&](HWND dialog) -> std::optional<intptr_t> {
        HWND field = item(dialog, ids::kFunctionText);
        RECT r{};
        GetClientRect(field, &r);
        fieldHeight = r.bottom - r.top;
        HDC dc = GetDC(field);
        // A fresh device context has the default font selected. Without the field's own font, the
        // metrics would describe the wrong line height.
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(field, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        ReleaseDC(field, dc);
        lineHeight = metrics.tmHeight;
        const osui::Pixels shown = osui::GrabWindowPixels(field);
        // Rows run downwards, so the last dark pixel found is the lowest. Three rows at the top
        // and four at the bottom... in a 40-pixel grab rows 4 to 36 are scanned, which keeps the
        // border out of the result.
        for (int y = 0; y < shown.height; ++y)
            for (int x = 4; x < shown.width / 2; ++x)  // the text's part, clear of the border
                if ((shown.At(x, y) & 0xFF) < 0x60 && y > 3 && y < shown.height - 3) lowestInk = y;
        return IDCANCEL;
    });
    CDlgFunctionExpr dialog;
    dialog.m_expression = "y=x^2, -2<x<2";  // 'y' reaches below the line
    dialog.DoModal();
    EXPECT_GE(fieldHeight, lineHeight + 4);
    EXPECT_GT(lowestInk, 0) << "the text is drawn";
    // For a 40-pixel field the ink must end by row 35. Ink in row 36, the last one scanned at that
    // height, counts as cut off.
    EXPECT_LT(lowestInk, fieldHeight - 4) << "the text's foot is inside the field";
}

TEST_F(ParamDialogs, EquationPrecisionMustLieBetweenOneAndAHundredThousand) {
    for (const wchar_t* typed : {L"0", L"100001"}) {
        messages.clear();
        then([&](HWND dialog) {
            type(dialog, ids::kEquationPrecision, typed);
            return confirm(dialog);
        });
        // A refused precision ends the run as a cancel, so the caller does not get IDOK with a
        // value outside the range.
        EXPECT_EQ(CDlgParamEquation().DoModal(), IDCANCEL);
        EXPECT_EQ(messages, std::vector<std::wstring>{L"“请填入一个在1和100000之间的整数。”"});
    }
    then([&](HWND dialog) { return confirm(dialog); });
    CDlgParamEquation dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // With nothing typed, the initial fields pass the check. The expressions come back as text,
    // not as computed numbers.
    EXPECT_EQ(dialog.m_x, "2*sin(t)");
    EXPECT_EQ(dialog.m_to, "2*pi");
    EXPECT_EQ(dialog.m_precision, 100);
}

}  // namespace
}  // namespace plotwright
