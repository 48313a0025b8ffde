// The geometry windows: made closed by kind, opened with their own GL context, closed again.
#include <gtest/gtest.h>

#include <figcore/BoxMesh.h>

#include <cstring>
#include <osgl/Wgl.h>

#include "figbench/GWindow.h"
#include "wbtesting_ui/UiTest.h"

namespace {

// Exercises the windows through their public calls and real window messages, and the perspective
// scene on its own. The fixture skips its tests where no headless OpenGL is available. Windows
// come from createMyWindow() closed, are opened where a test needs messages or a context, and go
// back through releaseMyWindow().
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
        // Kinds 0 and 4 lie just outside the valid range 1 to 3 and must give null.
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
    // Posted before run() so that its loop finds the message; without it the call would wait for a
    // person.
    window->PostMessage(WM_CLOSE);
    window->run();
    EXPECT_FALSE(window->isOpen());
    GWindow::releaseMyWindow(window);
}

TEST_F(Figbench, TheAnimationSizeIsGlobal) {
    Global_setAniSize(2.5f);
    EXPECT_FLOAT_EQ(Global_getAniSize(), 2.5f);
    // Puts the starting value back, since the size outlives this test.
    Global_setAniSize(1.0f);
}

}  // namespace

namespace {

TEST_F(Figbench, ThePerspectiveCameraFramesTheRangeAndADragTurnsTheFigures) {
    // No window is opened: without a device context, resize() inside setRange() just stores the
    // size.
    GPersScene scene;
    scene.setRange(GVector3(-1, -2, -3), GVector3(3, 2, 1));
    EXPECT_FLOAT_EQ(scene.getCamera()->center.x, 1);
    EXPECT_FLOAT_EQ(scene.getCamera()->center.z, -1);
    EXPECT_LT(scene.getCamera()->eye.z, scene.getCamera()->center.z);  // in front of the box
    const GMatrix4X4 before = scene.getMatrix();
    scene.dragTurn(20, 0);
    const GMatrix4X4 after = scene.getMatrix();
    EXPECT_NE(std::memcmp(static_cast<const float*>(before[0]), static_cast<const float*>(after[0]), sizeof(float) * 16), 0);
    scene.setRange(GVector3(0, 0, 0), GVector3(1, 1, 1));  // a new range discards the turn
    // An identity matrix has 1 here, while the 0.2 radian turn from the drag would leave about
    // 0.98.
    EXPECT_FLOAT_EQ(scene.getMatrix()[0][0], 1);
}

}  // namespace

namespace {

TEST_F(Figbench, APressOnABlocksFaceGluesACubeAndARightPressTakesItAway) {
    // Declared before the window because the scene keeps a plain pointer to it, so it must outlive
    // the window's use.
    GSBoxMesh block;  // one cube at the origin
    auto* window = static_cast<GMyBoxWindow*>(GWindow::createMyWindow(GWindow::BoxPlacing));
    window->boxScene.setGroupCube(&block);
    // Opening sizes the scene, which fills the matrices that faceAt() projects with.
    ASSERT_TRUE(window->createWindow("方块放置", 0, 0));
    RunUntilIdle();
    RECT client{};
    window->GetClientRect(&client);
    const POINT middle{client.right / 2, client.bottom / 2};
    ASSERT_NE(window->boxScene.faceAt(middle), nullptr);  // the camera looks at the cube
    EXPECT_EQ(window->boxScene.faceAt(POINT{2, 2}), nullptr);
    // The position is packed with y in the high word and x in the low word.
    window->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, LPARAM(middle.y << 16 | middle.x));
    EXPECT_EQ(block.getGridList().size(), 2u);
    // The same point now meets the nearest face of the two-block solid, and the count must return
    // to one.
    window->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, LPARAM(middle.y << 16 | middle.x));
    EXPECT_EQ(block.getGridList().size(), 1u);
    window->winExit();
    GWindow::releaseMyWindow(window);
}

}  // namespace
