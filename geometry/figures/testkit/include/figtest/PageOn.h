#pragma once
// Builds figures on a page the way the board's tools build them: free points seen straight on
// (projection 2, so the page position is (x, y)), segments and circles on them, each made a dependent of
// its parents and appended after them. Shared by the figure kit's tests and the drawing board's.
#include <figcore/Circles.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Lines.h>
#include <figcore/Points.h>

#include <initializer_list>

namespace figtest {

struct PageOn {
    GShapeMgr* target = nullptr;

    PageOn() = default;
    explicit PageOn(GShapeMgr& on) : target(&on) {}

    template <class T>
    T* add(T* figure, std::initializer_list<GShape*> parents = {}) {
        for (GShape* parent : parents) parent->addRelatingShape(figure);
        target->addShape(figure, false);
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
    GSSegLine* segment(float x1, float y1, float x2, float y2) { return segment(point(x1, y1), point(x2, y2)); }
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
};

}  // namespace figtest
