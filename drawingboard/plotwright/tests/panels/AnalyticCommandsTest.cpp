// The parameter, graph, curve and inequality commands on a real board: what each adds, what cancel
// leaves, the texts remembered for the next time, and the message without a coordinate system.
#include <gtest/gtest.h>

#include "../BoardFixture.h"
#include "BoardPage.h"
#include "panels/AnalyticCommands.h"

#include <figcore/Annotations.h>
#include <figcore/GRedoUndo.h>
#include <figcore/Graphs.h>
#include <figcore/Inequalities.h>
#include <plotwright/PlotwrightApp.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace plotwright;

// Runs the analytic commands against a real board view. Each command receives a callback in place
// of its dialog: the callback sees the offered texts, may replace them, and returns true for OK or
// false for cancel. Results are read from the view's page by shape type, from its undo count, and
// from the texts the application object remembers. That object outlives a single test, so the
// fixture saves three of its texts at the start and restores them at the end.
class AnalyticCommands : public boardtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // A skip in the base class does not stop this function by itself. Returning here leaves
        // view null, which is how TearDown() knows that nothing was set up.
        if (IsSkipped()) return;
        // Every modal request is answered with OK so that no box can block the run; only message
        // boxes have their text recorded.
        AnswerModals([this](osui::ModalRequest& r) -> std::optional<intptr_t> {
            if (r.kind == osui::ModalKind::MessageBox) messages.push_back(r.text);
            return IDOK;
        });
        view = &Board();
        page = std::make_unique<plotwright_test::PageOn>(*view->page());
        saved = plotwrightApp();
    }
    void TearDown() override {
        // After a skipped set-up the saved texts are empty, and writing them back would wipe the
        // application's own.
        if (view) {
            CPlotwrightApp& app = plotwrightApp();
            app.functionText = saved.functionText;
            app.inequalityText = saved.inequalityText;
            app.curveX = saved.curveX;
        }
        // The page helper refers to the view's page, so it is released before the window is
        // destroyed.
        page.reset();
        // The board window goes by itself: closing it through the facade's WM_CLOSE touches the view
        // after its window deleted it.
        if (view) view->DestroyWindow();
        BoardTest::TearDown();
    }
    template <class T>
    T* last() {
        // New shapes go to the end of the list, so the back is the one added last. The result is
        // null if that shape is of another type, and the list must not be empty.
        return dynamic_cast<T*>(view->page()->getShapeList().back());
    }
    struct Remembered {
        std::string functionText, inequalityText, curveX;
        // Assigning from the application object copies just these three texts. A test that changes
        // another remembered value has to add it here and in TearDown().
        Remembered& operator=(const CPlotwrightApp& app) {
            functionText = app.functionText;
            inequalityText = app.inequalityText;
            curveX = app.curveX;
            return *this;
        }
    };
    CSKView* view = nullptr;
    std::unique_ptr<plotwright_test::PageOn> page;
    std::vector<std::wstring> messages;
    Remembered saved;
};

TEST_F(AnalyticCommands, ANamedParameterShowsItsValueAndCancelAddsNothing) {
    const size_t before = view->page()->getShapeList().size();
    std::string offeredName, offeredValue;
    namedParameterCommand(*view, [&](std::string& name, std::string& value) {
        offeredName = name;
        offeredValue = value;
        // False means cancel. The offered name and value were copied out first, so the defaults
        // can be checked although nothing is added.
        return false;
    });
    EXPECT_EQ(offeredName, "a");
    EXPECT_EQ(offeredValue, "1.0");
    EXPECT_EQ(view->page()->getShapeList().size(), before);
    namedParameterCommand(*view, [](std::string& name, std::string& value) {
        name = "b";
        value = "2*pi";
        return true;
    });
    auto* b = last<GSParamText2>();
    ASSERT_NE(b, nullptr);
    // The value typed was an expression: 2*pi is evaluated to 6.283... and shown with two
    // decimals.
    EXPECT_STREQ(b->getText(), "b=6.28");
    EXPECT_EQ(b->getRect().left, 10);
    EXPECT_EQ(b->getRect().top, 0);
    EXPECT_EQ(view->page()->getUndoRedo()->undoCount(), 0u);
}

TEST_F(AnalyticCommands, TheFunctionGraphStartsFromTheLastTextAndRemembersTheNewOne) {
    std::string offered;
    functionGraphCommand(*view, [&](std::string& text, const TextRefusal&) {
        offered = text;
        text = "y=x, 0<x<1";
        return true;
    });
    // This expects the application's starting text, so it holds only while other tests put the
    // text back after changing it.
    EXPECT_EQ(offered, "y=2*sin(x), 0<x<2*pi");
    // The label is the last shape on the page, so it was added after the graph that is counted as
    // type 62 below.
    auto* label = last<GSText>();
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getText(), "y=x, 0<x<1");
    EXPECT_EQ(label->getRect().left, 100);
    EXPECT_EQ(page->count(62), 1);
    // Graph and label together make one undo step, so a single undo covers the whole command.
    EXPECT_EQ(view->page()->getUndoRedo()->undoCount(), 1u);
    functionGraphCommand(*view, [&](std::string& text, const TextRefusal&) {
        offered = text;
        return false;
    });
    EXPECT_EQ(offered, "y=x, 0<x<1");
    EXPECT_EQ(page->count(62), 1);
}

// Function texts as a teacher types them, with and without '*': each draws the function it names, or is
// refused by its dialog with the reason and the place (the dialog keeps it as typed; cancelled here);
// never another function is drawn.
TEST_F(AnalyticCommands, AFunctionTextDrawsWhatItSaysOrIsRefusedWithItsPlace) {
    auto* a = new GSParamText2;  // a parameter of the page may be named
    a->setParamName("a");
    // With a = 2 the text "y=a*x" must give 6 at x = 3. No parameter b is added, which is why a
    // range up to b is refused.
    a->setCalValue(2.0f);
    view->page()->addShape(a, false);
    // Places in the refusals count from 1. "y=2*x+" has six characters, so the operand missing
    // after the plus is reported at character 7.
    struct Case {
        const char* text;
        double yAtThree;        // the graph's value at x = 3 when drawn
        const char* refusal;  // the box, or null
    } cases[] = {
        {"y=x^2-2x", 3, nullptr},
        {"y=x*x-2*x", 3, nullptr},
        {"y=3x", 9, nullptr},
        {"y=2(x+1)", 8, nullptr},
        {"y=x(x-2)", 3, nullptr},
        {"y=a*x, -1<x<2*pi", 6, nullptr},
        {"y=sinx", 0, "The function cannot be drawn: unknown name \"sinx\" at character 3 of \"y=sinx\"."},
        {"y=2*x+", 0, "The function cannot be drawn: primary expected at character 7 of \"y=2*x+\"."},
        {"y=x)", 0, "The function cannot be drawn: operator expected at character 5 of \"y=x)\"."},
        {"x*x", 0, "The function cannot be drawn: \"y=\" expected at character 1 of \"x*x\"."},
        {"y=x, 0<x<b", 0, "The function cannot be drawn: unknown name \"b\" at character 10 of \"y=x, 0<x<b\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int graphs = page->count(62);
        std::optional<std::string> refused;
        // Counts how often the command asks, to show that it does not open its dialog again after
        // a refusal followed by cancel.
        int asked = 0;
        functionGraphCommand(*view, [&](std::string& text, const TextRefusal& refusal) {
            ++asked;
            text = c.text;
            // The callback calls the check that the command passes in, as the dialog does before
            // it closes. It gives back the reason for a refusal, or nothing when the text can be
            // drawn.
            refused = refusal(text);
            return !refused;  // refused: the person cancels
        });
        EXPECT_EQ(asked, 1);
        if (c.refusal) {
            EXPECT_EQ(refused, std::optional<std::string>(c.refusal));
            EXPECT_EQ(page->count(62), graphs) << "nothing drawn";
            continue;
        }
        EXPECT_FALSE(refused);
        ASSERT_EQ(page->count(62), graphs + 1);
        GSFuncLine* graph = nullptr;
        // The loop runs on to the end without a break and so keeps the last match. Graphs from
        // earlier rounds stay on the page, and the newest is the one to test.
        for (GShape* f : view->page()->getShapeList())
            if (f->type() == 62) graph = static_cast<GSFuncLine*>(f);
        EXPECT_NEAR(graph->calulateExp(3.0f), c.yAtThree, 1e-4);
    }
}

TEST_F(AnalyticCommands, TheParametricCurveAddsItsFourTexts) {
    parametricCurveCommand(*view, [](CurveTexts& t, int& precision) {
        // Only x is replaced; the other texts stay as the command offered them, and still the page
        // ends up with one curve and four texts.
        t.x = "cos(t)";
        precision = 50;
        return true;
    });
    EXPECT_EQ(page->count(79), 1);
    EXPECT_EQ(page->count(3), 4);
    // Of the curve's texts only x is compared, and it is also the only one the fixture saves and
    // restores.
    EXPECT_EQ(plotwrightApp().curveX, "cos(t)");
}

TEST_F(AnalyticCommands, AnInequalityNeedsACoordinateSystem) {
    // Empties the page so that no coordinate system is left for the inequality to use.
    view->page()->clear();
    inequalityCommand(*view, [](std::string& text) {
        // The literal is split because a hex escape takes in every hex digit that follows; written
        // together, the 0 would become part of the \xD9 escape.
        text = "x\xA1\xD9" "0";  // x≠0 in the board's code page
        return true;
    });
    EXPECT_EQ(messages, std::vector<std::wstring>{L"没有数轴组件或坐标系,请先引入数轴"});
    EXPECT_EQ(page->count(90), 0);
    EXPECT_EQ(view->page()->getUndoRedo()->undoCount(), 1u);
    // OK was given, but nothing could be drawn, so the new text is not remembered and the starting
    // one remains.
    EXPECT_EQ(plotwrightApp().inequalityText, "-3<x<2,x>4");

    // With a coordinate system on the page the very same text now succeeds, so its absence was the
    // only reason for the refusal.
    page->system();
    inequalityCommand(*view, [](std::string& text) {
        text = "x\xA1\xD9" "0";
        return true;
    });
    ASSERT_EQ(page->count(90), 1);
    GSIneShape* region = nullptr;
    for (GShape* f : view->page()->getShapeList())
        if (f->type() == 90) region = static_cast<GSIneShape*>(f);
    ASSERT_NE(region, nullptr);
    // "x≠0" yields a single entry in the region's list, not one for each side of zero.
    ASSERT_EQ(region->getInequalityList().size(), 1u);
    EXPECT_EQ(region->getInequalityList()[0]->type(), 0);
    // The text is remembered only now that the region was drawn, and it is kept as the same code
    // page bytes that were typed.
    EXPECT_EQ(plotwrightApp().inequalityText, "x\xA1\xD9" "0");
}

}  // namespace
