#pragma once
// The board the GL benchmarks draw on: a 1024 x 768 window with a scene, headless on EGL surfaceless,
// and the benchmark program's main that starts the application object first.
#include <benchmark/benchmark.h>

#include <osgl/Wgl.h>
#include <osui/App.h>
#include <osui/Window.h>

#include <cstdio>
#include <cstdlib>

#include "figcore/GScene.h"
#include "figcore/Projection.h"

namespace figbench {

struct Board {
    CWnd window;
    GScene scene;
    Board() {
        window.CreateEx(0, nullptr, L"bench", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1024, 768}, nullptr, 0);
        scene.init(window.m_hWnd);
        setCanvsSize(1024, 768);
        setScallPosition(GVector2(0, 0));
    }
    // Clears to white and sets a 2D overlay in window pixels, y down.
    void overlay() const {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1024, 768, 0, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
};

inline Board& board() {
    static Board b;
    return b;
}

inline int runHeadless(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    osui::InitUi(argc, argv);
    if (!osgl::Available()) {
        std::fprintf(stderr, "no EGL surfaceless OpenGL here\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace figbench
