#pragma once
// An 800 x 600 window with a scene on it, for the GL kit's tests; frames are read back from the window.
#include <gtest/gtest.h>

#include <memory>

#include <osui/Window.h>

#include "figcore/GScene.h"
#include "figcore/Projection.h"
#include "wbtesting_ui/UiTest.h"

namespace figtest {

struct GlWindow {
    GlWindow() {
        window.CreateEx(0, nullptr, L"scene", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0);
        scene.init(window.m_hWnd);
    }
    ~GlWindow() { window.DestroyWindow(); }
    CWnd window;
    GScene scene;
};

class GlTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        wbtesting::UiTest::SetUp();
        if (!osgl::Available()) GTEST_SKIP() << "no EGL surfaceless OpenGL on this machine";
        gl = std::make_unique<GlWindow>();
        scene = &gl->scene;
        ASSERT_NE(scene->hglrc, nullptr);
    }
    void TearDown() override {
        gl.reset();
        wbtesting::UiTest::TearDown();
    }
    // A 2D overlay in window pixels, y down, depth in [-100, 100].
    void Overlay() const {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 800, 600, 0, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0.375f, 0.375f, 0.0f);  // whole-pixel lines fall on one pixel row
        glDisable(GL_DEPTH_TEST);
    }
    // Clears to white and sets up the overlay; the caller draws, then Show() swaps.
    void Begin() const {
        scene->makeCurrent();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Overlay();
    }
    osui::Pixels Show() const {
        SwapBuffers(scene->hdc);
        scene->releaseCurrent();
        return osui::GrabWindowPixels(gl->window.m_hWnd);
    }
    uint32_t At(int x, int y) const { return osui::GrabWindowPixels(gl->window.m_hWnd).At(x, y) & 0xFFFFFF; }
    int CountColour(uint32_t rgb, RECT r = RECT{0, 0, 800, 600}) const {
        const osui::Pixels px = osui::GrabWindowPixels(gl->window.m_hWnd);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += (px.At(x, y) & 0xFFFFFF) == rgb;
        return n;
    }
    std::unique_ptr<GlWindow> gl;
    GScene* scene = nullptr;
};

// The scene's context current through each test.
class CurrentGlTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (scene) scene->makeCurrent();
    }
    void TearDown() override {
        if (scene) scene->releaseCurrent();
        GlTest::TearDown();
    }
};

// The context current, the board's canvas at 800 x 600 without scroll, and the 2D overlay set.
class BoardGlTest : public CurrentGlTest {
protected:
    void SetUp() override {
        CurrentGlTest::SetUp();
        setCanvsSize(800, 600);
        setScallPosition(GVector2(0, 0));
        if (scene) Overlay();
    }
};

}  // namespace figtest
