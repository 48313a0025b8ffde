// The maker of the view's outside geometry windows: figbench's, or a test's.
#include "plotwright/GeometryWindows.h"

#include <figbench/GWindow.h>

namespace plotwright {

namespace {
GeometryWindowMaker* g_maker = nullptr;
}

GeometryWindowMaker::~GeometryWindowMaker() = default;

GWindow* GeometryWindowMaker::create(int kind) {
    return GWindow::createMyWindow(kind);
}

void GeometryWindowMaker::release(GWindow* window) {
    GWindow::releaseMyWindow(window);
}

void setGeometryWindowMaker(GeometryWindowMaker* maker) {
    g_maker = maker;
}

GeometryWindowMaker& geometryWindowMaker() {
    static GeometryWindowMaker own;
    return g_maker ? *g_maker : own;
}

}  // namespace plotwright
