// The geometry windows: made closed by kind, opened with their own GL context, closed again.
#include <gtest/gtest.h>

#include <figcore/BoxMesh.h>
#include <osgl/Wgl.h>

#include "figbench/GWindow.h"
#include "wbtesting_ui/UiTest.h"

namespace {

class Figbench : public wbtesting::UiTest {
protected:
    void SetUp() override {
        wbtesting::UiTest::SetUp();
        if (!osgl::Available()) GTEST_SKIP() << "no EGL surfaceless OpenGL on this machine";
    }
};

TEST_F(Figbench, WindowsAreMadeClosedByKind) {
    struct Case {
        int kind;
        bool made;
    } cases[] = {{1, true}, {2, true}, {3, true}, {0, false}, {4, false}};
    for (const Case& c : cases) {
        GWindow* window = GWindow::createMyWindow(c.kind);
        EXPECT_EQ(window != nullptr, c.made) << c.kind;
        if (!window) continue;
        EXPECT_EQ(window->kind(), c.kind);
        EXPECT_FALSE(window->isOpen());
        GWindow::releaseMyWindow(window);
    }
}

TEST_F(Figbench, AWindowOpensWithItsOwnContextAndExits) {
    GWindow* window = GWindow::createMyWindow(GWindow::Perspective);
    ASSERT_TRUE(window->createWindow("透视图", 0, 0));
    EXPECT_TRUE(window->isOpen());
    EXPECT_NE(window->scene().hglrc, nullptr);
    RunUntilIdle();
    window->winExit();
    EXPECT_FALSE(window->isOpen());
    GWindow::releaseMyWindow(window);
}

TEST_F(Figbench, RunReturnsWhenThePersonClosesTheWindow) {
    GWindow* window = GWindow::createMyWindow(GWindow::ThreeView);
    ASSERT_TRUE(window->createWindow("三视图", 0, 0));
    window->PostMessage(WM_CLOSE);
    window->run();
    EXPECT_FALSE(window->isOpen());
    GWindow::releaseMyWindow(window);
}

TEST_F(Figbench, TheAnimationSizeIsGlobal) {
    Global_setAniSize(2.5f);
    EXPECT_FLOAT_EQ(Global_getAniSize(), 2.5f);
    Global_setAniSize(1.0f);
}

}  // namespace
