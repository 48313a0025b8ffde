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

struct Page {
    GShapeMgr document;

    Page() {
        setCanvsSize(800, 600);
        setScallPosition(GVector2(0, 0));
    }
    template <class T>
    T* add(T* figure, std::initializer_list<GShape*> parents = {}) {
        for (GShape* parent : parents) parent->addRelatingShape(figure);
        document.addShape(figure, false);
        return figure;
    }
    GSPoint* point(float x, float y, float z = 0) {
        auto* p = new GSPoint;
        p->setPersType(2);
        p->setCoord3(GVector3(x, y, z));
        p->reCalCoord2();
        return add(p);
    }
    GSSegLine* segment(GSPoint* a, GSPoint* b, int kind = 2) {
        auto* line = new GSSegLine;
        line->setPersType(2);
        line->setPoint1(a);
        line->setPoint2(b);
        line->setSegLineType(kind);
        add(line, {a, b});
        line->updateData();
        return line;
    }
    // A circle bound to its centre point and a point on it, in the plane with normal n.
    GSCircle* circle(GSPoint* centre, GSPoint* onIt, GVector3 n = GVector3(0, 0, 1)) {
        auto* c = new GSCircle;
        c->setPersType(2);
        c->setNormal(n);
        c->setRightDirect(GVector3(1, 0, 0));
        c->setBundingPoint(centre, onIt);
        add(c, {centre, onIt});
        c->reCalculate();
        return c;
    }
    // A free circle.
    GSCircle* circle(GVector3 centre, float radius, GVector3 n = GVector3(0, 0, 1), GVector3 right = {1, 0, 0}) {
        auto* c = new GSCircle;
        c->setPersType(2);
        c->setCenter(centre);
        c->setRadius(radius);
        c->setNormal(n);
        c->setRightDirect(right);
        c->calGPoints();
        return add(c);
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
