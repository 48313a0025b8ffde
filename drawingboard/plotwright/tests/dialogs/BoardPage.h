#pragma once
// Pages of figures for the dialogs to act on: free points seen straight on (projection 2, so the page
// position is (x, y)), segments on them, bodies holding members.
#include <gtest/gtest.h>

#include <initializer_list>

#include "figcore/Annotations.h"
#include "figcore/Axes.h"
#include "figcore/Circles.h"
#include "figcore/GRedoUndo.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Lines.h"
#include "figcore/Meshes.h"
#include "figcore/Points.h"
#include "figcore/Projection.h"

namespace plotwright::dialogtest {

// Builds figures on a page (the board view's own, or a BoardPage's).
struct PageOn {
    GShapeMgr& document;
    explicit PageOn(GShapeMgr& page) : document(page) {}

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
    GSSegLine* segment(GSPoint* a, GSPoint* b) {
        auto* line = new GSSegLine;
        line->setPersType(2);
        line->setPoint1(a);
        line->setPoint2(b);
        line->setSegLineType(2);
        add(line, {a, b});
        line->updateData();
        return line;
    }
    // A body whose members are the given figures.
    GSMesh* body(std::initializer_list<GShape*> members) {
        auto* mesh = new GSMesh;
        for (GShape* m : members) {
            mesh->addRelatingShape(m);
            m->setHost(mesh);
        }
        return add(mesh);
    }
    // A free circle of radius 50 about (100, 100) in the drawing plane.
    GSCircle* circle() {
        auto* c = new GSCircle;
        c->setPersType(2);
        c->setCenter(GVector3(100, 100, 0));
        c->setRadius(50);
        c->setNormal(GVector3(0, 0, 1));
        c->setRightDirect(GVector3(1, 0, 0));
        c->calGPoints();
        return add(c);
    }
    // A coordinate system as the board builds one: an origin and two half axes of 200 pixels (50 a
    // unit), all members of the system.
    GSAxisMesh* system(GVector2 o = GVector2(400, 300)) {
        auto* mesh = new GSAxisMesh;
        GSPoint* origin = member(mesh, point(o.x, o.y));
        axis(mesh, origin, point(o.x + 200, o.y), 0);
        axis(mesh, origin, point(o.x, o.y - 200), 1);
        document.addShape(mesh, false);
        document.refresh();
        return mesh;
    }
    template <class T>
    static T* member(GSAxisMesh* mesh, T* figure) {
        mesh->addRelatingShape(figure);
        figure->setHost(mesh);
        return figure;
    }
    GSAxisLine* axis(GSAxisMesh* mesh, GSPoint* origin, GSPoint* end, int align) {
        member(mesh, end);
        auto* a = new GSAxisLine;
        a->setPersType(2);
        a->setPoint1(origin);
        a->setPoint2(end);
        a->setAlign(align);
        add(a, {origin, end});
        a->updateData();
        return member(mesh, a);
    }
    GSParamText2* parameter(const char* name, float value) {
        auto* t = new GSParamText2;
        t->setParamName(name);
        t->setCalValue(value);
        return add(t);
    }
    static void select(std::initializer_list<GShape*> figures) {
        for (GShape* f : figures) f->setSelected(true);
    }
    size_t undoCount() const { return document.getUndoRedo()->undoCount(); }
};

struct OwnedPage {
    GShapeMgr owned;
};

// A page of its own on an 800 x 600 canvas, not scrolled.
struct BoardPage : OwnedPage, PageOn {
    BoardPage() : PageOn(owned) {
        setCanvsSize(800, 600);
        setScallPosition(GVector2(0, 0));
    }
};

inline void expectAt(const GSPoint* p, float x, float y, float z) {
    const GVector3 c = p->getCoord3();
    EXPECT_NEAR(c.x, x, 1e-3f);
    EXPECT_NEAR(c.y, y, 1e-3f);
    EXPECT_NEAR(c.z, z, 1e-3f);
}

}  // namespace plotwright::dialogtest
