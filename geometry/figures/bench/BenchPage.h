#pragma once
// A benchmark page: a document whose figures are seen straight on (projection 2, board position
// (x, y)), each appended after the parents it is made a dependent of.
#include <initializer_list>

#include "figcore/GShapeMgr.h"
#include "figcore/Points.h"

namespace figbench {

struct PageBase {
    GShapeMgr document;

    template <class T>
    T* add(T* figure, std::initializer_list<GShape*> parents) {
        figure->setPersType(2);
        for (GShape* parent : parents) parent->addRelatingShape(figure);
        document.addShape(figure, false);
        return figure;
    }
    GSPoint* point(float x, float y) {
        auto* p = add(new GSPoint, {});
        p->setCoord3(GVector3(x, y, 0));
        p->reCalCoord2();
        return p;
    }
};

}  // namespace figbench
