#pragma once
// A page of constructions built the way the construction commands build them: free points seen straight
// on (projection 2, so the board position is (x, y)), segments and circles on them, and constructed
// figures made dependents of every parent and appended after them. Moving a point and running the
// refresh pass recomputes everything that hangs on it.
#include <initializer_list>

#include "figcore/Circles.h"
#include "figcore/Constructions.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Marks.h"
#include "figcore/Planes.h"
#include "figcore/Projection.h"
#include "figtest/PageOn.h"

namespace figtest {

// A face whose plane is given: n.p + d = 0.
struct TestPlane : GSPlane {
    GVector3 normal{0, 0, 1};
    float d = 0;
    void calNormal(GVector3& n, float& constant) override {
        n = normal;
        constant = d;
    }
};

struct PageDocument {
    GShapeMgr document;
};

struct Page : PageDocument, PageOn {
    Page() : PageOn(document) {
        setCanvsSize(800, 600);
        setScallPosition(GVector2(0, 0));
    }
    template <class T>
    T* constructed(T* figure, std::initializer_list<GShape*> parents) {
        figure->setPersType(2);
        add(figure, parents);
        refresh();
        return figure;
    }
    void moveTo(GSPoint* p, float x, float y, float z = 0) {
        p->setCoord3(GVector3(x, y, z));
        p->reCalCoord2();
        refresh();
    }
    void refresh() { document.refresh(); }
};

}  // namespace figtest
