#pragma once
// A board as the plug-in makes it: a parent window, a facade and its board window (the view), on Qt's
// offscreen platform with EGL surfaceless GL, a manual clock and recording geometry windows.
#include <gtest/gtest.h>

#include <figbench/GWindow.h>
#include <osgl/Wgl.h>
#include <osui/Window.h>

#include <memory>
#include <vector>

#include "plotwright/CSKView.h"
#include "plotwright/GPlotwright.h"
#include "plotwright/GeometryWindows.h"
#include "wbtesting_ui/UiTest.h"

namespace boardtest {

// Geometry windows that record what the board asks of them and never open a real window.
struct Recorded {
    std::vector<std::string> calls;
};

template <class Base>
struct FakeWindow : Base {
    explicit FakeWindow(Recorded& r) : log(r) {}
    bool createWindow(const char* title, int, int) override {
        log.calls.push_back(std::string("open ") + title);
        open = true;
        return true;
    }
    void run() override { log.calls.push_back("run"); }
    void winExit() override {
        log.calls.push_back("exit");
        open = false;
    }
    bool isOpen() const override { return open; }
    Recorded& log;
    bool open = false;
};

struct FakePers : FakeWindow<GMySceneWindow> {
    using FakeWindow::FakeWindow;
    void resetAni() override { log.calls.push_back("resetAni"); }
    void setAnimationRate(float rate) override { log.calls.push_back("rate " + std::to_string(rate)); }
};

struct FakeMaker : plotwright::GeometryWindowMaker {
    GWindow* create(int kind) override {
        ++made;
        if (kind == GWindow::Perspective) return new FakePers(log);
        if (kind == GWindow::ThreeView) return new FakeWindow<GMy3ViewWindow>(log);
        if (kind == GWindow::BoxPlacing) return new FakeWindow<GMyBoxWindow>(log);
        return nullptr;
    }
    void release(GWindow* window) override {
        ++released;
        delete window;
    }
    Recorded log;
    int made = 0;
    int released = 0;
};

class BoardTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        wbtesting::UiTest::SetUp();
        if (!osgl::Available()) GTEST_SKIP() << "no EGL surfaceless OpenGL on this machine";
        plotwright::setGeometryWindowMaker(&maker);
        parent.CreateEx(0, nullptr, L"board host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 640, 480}, nullptr, 0);
    }
    void TearDown() override {
        facade.reset();
        RunUntilIdle();
        parent.DestroyWindow();
        plotwright::setGeometryWindowMaker(nullptr);
        plotwright::testFamily() = nullptr;
        wbtesting::UiTest::TearDown();
    }
    // The facade and its board window over the whole parent.
    CSKView& Board(int width = 640, int height = 480) {
        facade = std::make_unique<GPlotwright>();
        facade->CreateSketchdockWindow(parent.m_hWnd, RECT{0, 0, width, height});
        RunUntilIdle();
        return *facade->getView();
    }
    FakeMaker maker;
    CWnd parent;
    std::unique_ptr<GPlotwright> facade;
};

}  // namespace boardtest
