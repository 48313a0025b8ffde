#pragma once
// Where the view gets its three outside geometry windows from: figbench's own by default; tests install
// a maker that answers recording fakes (subclasses of figbench's window classes).
#include <oscore/Export.h>

class GWindow;

namespace plotwright {

class WB_EXPORT GeometryWindowMaker {
public:
    virtual ~GeometryWindowMaker();
    virtual GWindow* create(int kind);    // GWindow::createMyWindow
    virtual void release(GWindow* window);  // GWindow::releaseMyWindow
};

// Null: figbench's windows again.
WB_EXPORT void setGeometryWindowMaker(GeometryWindowMaker* maker);
WB_EXPORT GeometryWindowMaker& geometryWindowMaker();

}  // namespace plotwright
