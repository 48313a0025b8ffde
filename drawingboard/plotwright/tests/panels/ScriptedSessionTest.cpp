// A session at the board through the facade, every dialog typed into as a person does: measure a
// segment, add a parameter that drives a graph, animate a point along a segment and plot an inequality.
#include <gtest/gtest.h>

#include "../BoardFixture.h"
#include "BoardPage.h"
#include "dialogs/ParamDialogs.h"
#include "dialogs/ParamPointDialogs.h"
#include "panels/AnimationPanels.h"
#include "panels/PanelCommands.h"

#include <figcore/Annotations.h>
#include <figcore/GVar.h>
#include <figcore/Graphs.h>
#include <figcore/Inequalities.h>
#include <osui/Controls.h>
#include <osui/Input.h>
#include <plotwright/PlotwrightApp.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace plotwright;

class ScriptedSession : public boardtest::BoardTest {
protected:
    using Person = std::function<void(HWND)>;
    void SetUp() override {
        BoardTest::SetUp();
        if (IsSkipped()) return;
        AnswerModals([this](osui::ModalRequest& r) -> std::optional<intptr_t> {
            if (r.kind == osui::ModalKind::MessageBox) {
                messages.push_back(r.text);
                return IDOK;
            }
            if (r.kind != osui::ModalKind::Dialog || people.empty()) return IDCANCEL;
            captions.push_back(r.caption);
            Person next = people.front();
            people.pop_front();
            next(r.window);
            return std::nullopt;
        });
        view = &Board();
        page = std::make_unique<plotwright_test::PageOn>(*view->page());
        remembered = plotwrightApp().inequalityText;
    }
    void TearDown() override {
        if (view) {
            plotwrightApp().inequalityText = remembered;
            plotwrightApp().functionText = "y=2*sin(x), 0<x<2*pi";
        }
        page.reset();
        // The board window goes by itself: closing it through the facade's WM_CLOSE touches the view
        // after its window deleted it.
        if (view) view->DestroyWindow();
        BoardTest::TearDown();
    }
    static void click(HWND dialog, int id) {
        HWND h = GetDlgItem(dialog, id);
        RECT r{};
        GetClientRect(h, &r);
        wbtesting::Input::Click(wbtesting::Input::ClientPoint(h, r.right / 2, r.bottom / 2));
    }
    static std::wstring textOf(HWND dialog, int id) {
        wchar_t text[256] = {};
        GetWindowTextW(GetDlgItem(dialog, id), text, 256);
        return text;
    }
    static void type(HWND dialog, int id, const std::wstring& text) {
        click(dialog, id);
        SendMessage(GetDlgItem(dialog, id), EM_SETSEL, 0, -1);
        wbtesting::Input::Type(text);
    }
    // The person types into the next dialog's fields, then presses OK or Cancel.
    void then(std::vector<std::pair<int, std::wstring>> fields, int button = IDOK) {
        people.push_back([fields, button](HWND d) {
            for (const auto& [id, text] : fields) type(d, id, text);
            click(d, button);
        });
    }
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> out;
        for (GShape* f : view->page()->getShapeList())
            if (auto* t = dynamic_cast<T*>(f)) out.push_back(t);
        return out;
    }

    CSKView* view = nullptr;
    std::unique_ptr<plotwright_test::PageOn> page;
    std::deque<Person> people;
    std::vector<std::wstring> messages;
    std::vector<std::wstring> captions;
    std::string remembered;
};

TEST_F(ScriptedSession, MeasureParameteriseAnimateAndPlot) {
    GSAxisMesh* system = page->system(GVector2(320, 240), 150);
    GSSegLine* track = page->segment(20, 400, 220, 400);
    GSPolyPoint* runner = page->pathPoint(track);

    // Measure the track.
    page->selectOnly({track});
    facade->OnCalLength();
    EXPECT_EQ(page->count(44), 1);

    // A parameter b = 2·pi, then cancel a second one.
    then({{ids::kParamName, L"b"}, {ids::kParamValue, L"2*pi"}});
    facade->OnAniParam();
    then({}, IDCANCEL);
    facade->OnAniParam();
    auto params = all<GSParamText2>();
    ASSERT_EQ(params.size(), 1u);
    EXPECT_STREQ(params[0]->getText(), "b=6.28");

    // A graph on the system that follows b.
    page->selectOnly({system->getXPtr()});
    then({{ids::kFunctionText, L"y=sin(b*x), 0<x<2"}});
    facade->OnCreateFunction();
    auto graphs = all<GSFuncLine>();
    ASSERT_EQ(graphs.size(), 1u);
    EXPECT_EQ(graphs[0]->getHost(), system);
    ASSERT_EQ(graphs[0]->getParamList().size(), 1u);
    EXPECT_EQ(graphs[0]->getParamList().front(), params[0]);
    EXPECT_EQ(plotwrightApp().functionText, "y=sin(b*x), 0<x<2");

    // Animate a point along the track: a move animation driven by the runner's variable.
    GSPoint* moved = page->point(500, 100);
    GSSegLine* axis = page->segment(500, 300, 600, 300);
    facade->OnAniMove();
    auto* move = dynamic_cast<CDlgAniMove*>(view->panel(panelrows::kAniMove));
    ASSERT_NE(move, nullptr);
    ASSERT_TRUE(move->IsWindowVisible());
    page->selectOnly({runner});
    click(move->m_hWnd, aniids::kSetVariable);
    page->selectOnly({axis});
    click(move->m_hWnd, aniids::kSetAxis);
    page->selectOnly({moved});
    click(move->m_hWnd, aniids::kAdd);
    ASSERT_NE(runner->getVar(), nullptr);
    ASSERT_EQ(runner->getVar()->getAnimateCount(), 1);
    const float before = moved->getCoord3().x;
    for (int i = 0; i < 20; ++i) runner->sportDist(0.05f, 2, 1.0f);
    view->page()->refresh();
    EXPECT_GT(moved->getCoord3().x, before + 50.0f);

    // Plot the inequality the board offers.
    then({});
    facade->OnCREATEIneQui();
    auto regions = all<GSIneShape>();
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0]->getHost(), system);
    EXPECT_EQ(regions[0]->getInequalityList().size(), 2u);
    EXPECT_EQ(captions.size(), 4u);
    EXPECT_TRUE(messages.empty());
}

// A refused function text keeps its dialog open with the text as typed and the reason in a box: the
// person mends it there and the graph comes.
TEST_F(ScriptedSession, ARefusedFunctionTextStaysInItsDialogUntilMended) {
    std::wstring kept;
    then({{ids::kFunctionText, L"y=sinx"}});
    people.push_back([&](HWND d) {
        kept = textOf(d, ids::kFunctionText);
        type(d, ids::kFunctionText, L"y=sin(x)");
        click(d, IDOK);
    });
    facade->OnCreateFunction();
    EXPECT_EQ(messages, std::vector<std::wstring>{
                            L"The function cannot be drawn: unknown name \"sinx\" at character 3 of \"y=sinx\"."});
    EXPECT_EQ(kept, L"y=sinx");
    ASSERT_EQ(captions.size(), 2u);
    auto graphs = all<GSFuncLine>();
    ASSERT_EQ(graphs.size(), 1u);
    EXPECT_NEAR(graphs[0]->calulateExp(1.0f), std::sin(1.0f), 1e-6);
}

// Answered as a script answers (each dialog that comes up gets its fields and OK; one that shows a box
// then is cancelled), a refused text shows its box once and the command ends with nothing drawn.
TEST_F(ScriptedSession, ARefusedFunctionTextIsNotAskedAgainWithoutAPerson) {
    int dialogs = 0, boxes = 0;
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.kind == osui::ModalKind::MessageBox) return ++boxes, IDOK;
        if (r.kind != osui::ModalKind::Dialog || ++dialogs > 3) return IDCANCEL;  // a loop: cut short
        const int before = boxes;
        SetWindowTextW(GetDlgItem(r.window, ids::kFunctionText), L"y=sinx");
        SendMessage(r.window, WM_COMMAND, IDOK, 0);
        return boxes == before ? std::nullopt : std::optional<intptr_t>(IDCANCEL);
    });
    facade->OnCreateFunction();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(all<GSFuncLine>().empty());
}

}  // namespace
