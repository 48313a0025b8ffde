#pragma once
// A small board page for the command and panel tests: free points seen straight on (projection 2, so
// the page position is (x, y)), segments and circles on them, and a coordinate system (kind 72) whose
// origin and axis lines are its members, built as the board's tools build them.
#include <figcore/Axes.h>
#include <figcore/Circles.h>
#include <figcore/Constructions.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Lines.h>
#include <figcore/Points.h>
#include <figcore/Projection.h>

#include <initializer_list>

namespace paneltest {

struct BoardPage {
    GShapeMgr own;
    GShapeMgr& page;

    BoardPage() : page(own) {
        setCanvsSize(800, 600);
        setScallPosition(GVector2(0, 0));
    }
    // Builds on a board's page instead (the view's current page).
    explicit BoardPage(GShapeMgr& on) : page(on) {}
    template <class T>
    T* add(T* figure, std::initializer_list<GShape*> parents = {}) {
        for (GShape* parent : parents) parent->addRelatingShape(figure);
        page.addShape(figure, false);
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
    GSSegLine* segment(float x1, float y1, float x2, float y2) { return segment(point(x1, y1), point(x2, y2)); }
    // A point running along the segment (kind 28), at its start.
    GSPolyPoint* pathPoint(GSSegLine* s) {
        auto* p = new GSPolyPoint;
        p->setPersType(2);
        p->setParentLine(s);
        s->addRelatingShape(p);
        p->setStartDist(0.0f);
        p->reCalculate();
        return add(p);
    }
    GSCircle* circle(GSPoint* centre, GSPoint* onIt) {
        auto* c = new GSCircle;
        c->setPersType(2);
        c->setNormal(GVector3(0, 0, 1));
        c->setRightDirect(GVector3(1, 0, 0));
        c->setBundingPoint(centre, onIt);
        add(c, {centre, onIt});
        c->reCalculate();
        return c;
    }
    // A coordinate system at `o` with axes of `length` pixels; only the x axis when `withY` is false.
    GSAxisMesh* system(GVector2 o = GVector2(400, 300), float length = 200, bool withY = true) {
        auto* mesh = new GSAxisMesh;
        GSPoint* origin = member(mesh, point(o.x, o.y));
        axis(mesh, origin, o + GVector2(length, 0), 0);
        if (withY) axis(mesh, origin, o + GVector2(0, -length), 1);
        page.addShape(mesh, false);
        page.refresh();
        return mesh;
    }
    void selectOnly(std::initializer_list<GShape*> figures) {
        page.clearSelect();
        for (GShape* f : figures) f->setSelected(true);
    }
    template <class T>
    int count() const {
        int n = 0;
        for (GShape* f : const_cast<GShapeMgr&>(page).getShapeList()) n += dynamic_cast<T*>(f) != nullptr;
        return n;
    }
    int countType(int type) const {
        int n = 0;
        for (GShape* f : const_cast<GShapeMgr&>(page).getShapeList()) n += f->type() == type;
        return n;
    }

private:
    template <class T>
    static T* member(GSAxisMesh* mesh, T* figure) {
        mesh->addRelatingShape(figure);
        figure->setHost(mesh);
        return figure;
    }
    void axis(GSAxisMesh* mesh, GSPoint* origin, GVector2 end, int align) {
        GSPoint* e = member(mesh, point(end.x, end.y));
        auto* a = new GSAxisLine;
        a->setPersType(2);
        a->setPoint1(origin);
        a->setPoint2(e);
        a->setAlign(align);
        a->setTextSign(0);
        add(a, {origin, e});
        a->updateData();
        member(mesh, a);
    }
};

}  // namespace paneltest
