#pragma once
// Coordinate systems, graphs and parameters built as the drawing board builds them: an origin point and
// up to four half axes with their end points, all members of a system (kind 72) that is their host; a
// parameter text of kind 77 made for tests from the measured-text base (name and value, with a record),
// which tells its curves as the parameter texts will.
#include <gtest/gtest.h>

#include "Constructed.h"
#include "figcore/Annotations.h"
#include "figcore/Axes.h"
#include "figcore/FigureStream.h"
#include "figcore/Graphs.h"
#include "figcore/Inequalities.h"

namespace figtest {

class TestParam : public GSCalTxt {
public:
    int type() const override { return 77; }
    void writeFile(void* file, int version) override {
        GShape::writeFile(file, version);
        figstream::writeFloat(file, calValue);
    }
    void readFile(void* file, int version) override {
        GShape::readFile(file, version);
        setParamName(getName());
        figstream::readFloat(file, calValue);
    }
    GShape* clone() const override {
        auto* copy = new TestParam;
        GShape::deepCopy(copy);
        copy->setParamName(getParamName());
        copy->calValue = calValue;
        return copy;
    }
    // A new value, then the curves and regions that depend on it follow.
    void set(float v) {
        calValue = v;
        for (GShape* d : dependents) {
            if (auto* graph = dynamic_cast<GSFuncLine*>(d)) graph->calSelfPoint();
            if (auto* curve = dynamic_cast<GSParamXYZLine*>(d)) curve->reCalPoint();
            if (auto* region = dynamic_cast<GSIneShape*>(d)) region->calSelfPoint();
        }
    }
};

// Registers the test parameter text as kind 77 for the fixture's lifetime.
struct ParamKind {
    ParamKind() { figcore::setTestFactory(77, [] { return static_cast<GShape*>(new TestParam); }); }
    ~ParamKind() { figcore::setTestFactory(77, nullptr); }
};

struct System {
    Page page;
    GSAxisMesh* mesh = nullptr;
    GSPoint* origin = nullptr;
    GSAxisLine *x = nullptr, *y = nullptr, *xf = nullptr, *yf = nullptr;

    // Axes of `length` pixels from `o`; the negative half axes only when asked.
    explicit System(GVector2 o = GVector2(400, 300), float length = 200, bool negatives = true) {
        mesh = new GSAxisMesh;
        origin = member(page.point(o.x, o.y));
        x = axis(o + GVector2(length, 0), 0, 0);
        y = axis(o + GVector2(0, -length), 1, 0);
        if (negatives) {
            xf = axis(o + GVector2(-length, 0), 0, 1);
            yf = axis(o + GVector2(0, length), 1, 1);
        }
        page.document.addShape(mesh, false);
        page.refresh();
    }
    template <class T>
    T* member(T* figure) {
        mesh->addRelatingShape(figure);
        figure->setHost(mesh);
        return figure;
    }
    GSAxisLine* axis(GVector2 end, int align, int sign) {
        GSPoint* e = member(page.point(end.x, end.y));
        auto* a = new GSAxisLine;
        a->setPersType(2);
        a->setPoint1(origin);
        a->setPoint2(e);
        a->setAlign(align);
        a->setTextSign(sign);
        page.add(a, {origin, e});
        a->updateData();
        return member(a);
    }
    // A graph made by the board's function dialog on this system.
    GSFuncLine* graph(const char* text) {
        auto* g = new GSFuncLine;
        g->setPersType(2);
        g->transExpress(&page.document, text, origin->getCoord3(), mesh->getXRate(), mesh->getYRate());
        return member(page.add(g));
    }
    GSParamXYZLine* spaceCurve(const char* x, const char* y, const char* z, const char* start, const char* end) {
        auto* c = new GSParamXYZLine;
        c->setPersType(2);
        std::string b[5] = {x, y, z, start, end};
        c->transExpress(&page.document, b[0].data(), b[1].data(), b[2].data(), b[3].data(), b[4].data(),
                        origin->getCoord3(), mesh->getXRate(), mesh->getYRate(), 200);
        return member(page.add(c));
    }
    // A point placed on a curve by the board's point tool.
    template <class P, class Curve>
    P* pointOn(Curve* curve, float t) {
        auto* p = new P;
        p->setParentLine(curve);
        curve->addRelatingShape(p);
        p->setStartDist(t);
        p->setPersType(curve->getPersType());
        p->reCalculate();
        if (GShape* h = curve->getHost()) {
            p->setHost(h);
            h->addRelatingShape(p);
            p->setFuZu(true);
        }
        return page.add(p);
    }
    TestParam* param(const char* name, float value) {
        auto* t = new TestParam;
        t->setName(name);
        t->setParamName(name);
        t->setCalValue(value);
        return page.add(t);
    }
};

}  // namespace figtest
