// The first parts of the neighbour classes the kernel calls: buttons.
#include <osgl/Wgl.h>
#include <osui/Window.h>

#include "RelationWalk.h"
#include "figcore/Annotations.h"
#include "figcore/Points.h"

using namespace figcore_detail;

GSButton::GSButton() : window(nullptr) {}

// The controlled figures keep the button in their lists: they forget it, so none keeps a dead pointer.
GSButton::~GSButton() {
    const std::list<GShape*> controlled = std::move(varShapes);
    varShapes.clear();
    for (GShape* figure : controlled) figure->deleteButtonShape(this);
    destroyWindow();
}

GShape* GSButton::clone() const {
    auto* copy = new GSButton;
    deepCopy(copy);
    return copy;
}

bool GSButton::addVarShape(GShape* figure) {
    if (!figure || contains(varShapes, figure)) return false;
    varShapes.push_back(figure);
    return true;
}

void GSButton::setRect(const RECT&) {}

int GSButton::animate() {
    return 0;
}

void GSButton::deleteVarShape(GShape* figure) {
    eraseFirst(varShapes, figure);
}

void GSButton::destroyWindow() {
    if (!window) return;
    DestroyWindow(window);
    window = nullptr;
}

void GSButton::showWindow(int command) const {
    if (window) ShowWindow(window, command);
}

