// The plug-in's layered windows start from a transparent picture: without a compositor their rounded
// corners are outside the window's shape (what lies behind shows), never black.
#include "SketchdockFixture.h"
#include "osui/Compositor.h"

using namespace sketchdock;
using namespace sketchdock_test;

namespace {

class LayeredCornersTest : public SketchdockTest {
protected:
    void TearDown() override {
        osui::SetCompositorForTests(std::nullopt);
        SketchdockTest::TearDown();
    }
    // The window's top-left corner pixel, and one well inside it.
    static void ExpectRoundedCorner(const CWnd* w, const char* name) {
        ASSERT_TRUE(Shown(w)) << name;
        RECT r{};
        ::GetWindowRect(w->m_hWnd, &r);
        EXPECT_EQ(osui::ShapeContains(w->m_hWnd, POINT{r.left, r.top}), std::optional<bool>(false)) << name;
        EXPECT_EQ(osui::ShapeContains(w->m_hWnd, POINT{r.left + 20, r.top + 20}), std::optional<bool>(true)) << name;
        const osui::Pixels shown = osui::GrabWindowPixels(w->m_hWnd);
        ASSERT_GT(shown.width, 0) << name;
        EXPECT_EQ(shown.At(0, 0) >> 24, 0u) << name << ": the corner is see-through";
    }
};

TEST_F(LayeredCornersTest, TheFloatBarAndThePanelsLeaveTheirCornersOutTheirShape) {
    osui::SetCompositorForTests(false);
    ASSERT_TRUE(Enter());
    RunUntilIdle();
    ExpectRoundedCorner(&Menu().floatBar, "float bar");
    for (const auto id : {kPanelShape, kPanelResource}) {
        ClickMenu(id);
        RunUntilIdle();
        ExpectRoundedCorner(Menu().Panel(id), "panel");
    }
}

}  // namespace
