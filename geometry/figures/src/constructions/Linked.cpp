/*
 * Decides which figures may fill a parent slot and stores parent links as ids. The role tests are
 * dynamic casts, so derived classes pass and null fails. A missing parent is written as 0, which
 * readParent turns back into null.
 */
#include "figcore/Linked.h"

#include "figcore/Circles.h"
#include "figcore/FigureStream.h"
#include "figcore/Planes.h"
#include "figcore/Points.h"

bool figcore::isAnyPoint(const GShape* figure) {
    return dynamic_cast<const GSPoint*>(figure) != nullptr;
}

bool figcore::isAnyLine(const GShape* figure) {
    return dynamic_cast<const GSLine*>(figure) != nullptr;
}

bool figcore::isSegLine(const GShape* figure) {
    return dynamic_cast<const GSSegLine*>(figure) != nullptr;
}

bool figcore::isCircleFigure(const GShape* figure) {
    return dynamic_cast<const GSCircle*>(figure) != nullptr;
}

bool figcore::isPlaneFigure(const GShape* figure) {
    return dynamic_cast<const GSPlane*>(figure) != nullptr;
}

void figcore::writeParentIds(void* file, const GShape* const* parents, int count) {
    for (int i = 0; i < count; ++i) figstream::writeInt(file, parents[i] ? parents[i]->getId() : 0);
}

GShape* figcore::readParent(void* file, std::list<GShape*>& figures, Role role, GShape* child) {
    int32_t id = 0;
    if (!figstream::readInt(file, id) || id == 0) return nullptr;
    GShape* parent = GShape::findShape(id, figures);
    if (!parent || !role(parent)) return nullptr;
    // The child is registered only once the parent has been found and accepted, so a rejected link
    // leaves no trace on either side.
    parent->addRelatingShape(child);
    return parent;
}
