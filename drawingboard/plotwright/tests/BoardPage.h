#pragma once
// Small board pages for the plotwright tests: free points seen straight on (projection 2, so the page
// position is (x, y)), segments, circles and path points on them, a coordinate system (kind 72) whose
// origin and axis lines are its members, bodies, labels, texts, parameters and buttons, each built the
// way the board's tools build them.
#include <gtest/gtest.h>

#include <figcore/Annotations.h>
#include <figcore/Axes.h>
#include <figcore/Circles.h>
#include <figcore/Constructions.h>
#include <figcore/GRedoUndo.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Lines.h>
#include <figcore/Meshes.h>
#include <figcore/Points.h>
#include <figcore/Projection.h>
#include <figtest/PageOn.h>

#include <initializer_list>
#include <vector>

namespace plotwright_test {

// Builds figures on a page it does not own (a test's own page, or a board's current page).
struct PageOn : figtest::PageOn {
    using figtest::PageOn::PageOn;
    GShapeMgr& document() const { return *target; }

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
    // A coordinate system at `o` with axes of `length` pixels (50 a unit by default); only the x axis
    // when `withY` is false.
    GSAxisMesh* system(GVector2 o = GVector2(400, 300), float length = 200, bool withY = true) {
        auto* mesh = new GSAxisMesh;
        GSPoint* origin = member(mesh, point(o.x, o.y));
        axis(mesh, origin, o + GVector2(length, 0), 0);
        if (withY) axis(mesh, origin, o + GVector2(0, -length), 1);
        target->addShape(mesh, false);
        target->refresh();
        return mesh;
    }
    // A body whose members are the given figures.
    GSMesh* bodyOf(std::initializer_list<GShape*> members) {
        auto* mesh = new GSMesh;
        for (GShape* m : members) {
            mesh->addRelatingShape(m);
            m->setHost(mesh);
        }
        return add(mesh);
    }
    GSParamText2* parameter(const char* name, float value) {
        auto* t = new GSParamText2;
        t->setParamName(name);
        t->setCalValue(value);
        return add(t);
    }
    GSText* label(GSPoint* p, const char* text) {
        auto* t = new GSText;
        t->setText(text);
        p->setLabel(t);
        return add(t);
    }
    GSText* text(const char* value) {
        auto* t = new GSText;
        t->setText(value);
        return add(t);
    }
    GSButton* button(bool shown = true) {
        auto* b = new GSButton;
        b->setShow(shown);
        return add(b);
    }

    static void select(std::initializer_list<GShape*> figures) {
        for (GShape* f : figures) f->setSelected(true);
    }
    void selectOnly(std::initializer_list<GShape*> figures) {
        target->clearSelect();
        select(figures);
    }
    std::vector<GShape*> selected() const {
        std::vector<GShape*> out;
        for (GShape* f : target->getShapeList())
            if (f->getSelected()) out.push_back(f);
        return out;
    }
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> out;
        for (GShape* f : target->getShapeList())
            if (auto* t = dynamic_cast<T*>(f)) out.push_back(t);
        return out;
    }
    template <class T>
    int count() const {
        return int(all<T>().size());
    }
    // The figures of one kind.
    int count(int type) const {
        int n = 0;
        for (GShape* f : target->getShapeList()) n += f->type() == type;
        return n;
    }
    size_t undoCount() const { return target->getUndoRedo()->undoCount(); }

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

struct OwnedPage {
    GShapeMgr owned;
};

// A page of the test's own on an 800 x 600 canvas, not scrolled.
struct BoardPage : OwnedPage, PageOn {
    BoardPage() : PageOn(owned) {
        setCanvsSize(800, 600);
        setScallPosition(GVector2(0, 0));
    }
};

// A cube of 8 points and 12 edges whose body lists them all as members.
struct Cube {
    std::vector<GSPoint*> corners;
    std::vector<GSSegLine*> edges;
    GSMesh* body = nullptr;
    explicit Cube(PageOn& b, float x = 100, float y = 100) {
        for (int i = 0; i < 8; ++i)
            corners.push_back(b.point(x + 100 * float(i & 1), y + 100 * float((i >> 1) & 1), 100 * float(i >> 2)));
        const int pairs[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                  {7, 6}, {6, 4}, {0, 4}, {1, 5}, {3, 7}, {2, 6}};
        for (auto& p : pairs) edges.push_back(b.segment(corners[size_t(p[0])], corners[size_t(p[1])]));
        body = new GSMesh;
        for (GShape* m : corners) join(m);
        for (GShape* m : edges) join(m);
        b.target->addShape(body, false);
    }
    void join(GShape* m) {
        body->addRelatingShape(m);
        m->setHost(body);
    }
};

struct CubePage : BoardPage, Cube {
    CubePage() : BoardPage(), Cube(static_cast<PageOn&>(*this)) {}
};

inline void expectAt(const GSPoint* p, float x, float y, float z) {
    const GVector3 c = p->getCoord3();
    EXPECT_NEAR(c.x, x, 1e-3f);
    EXPECT_NEAR(c.y, y, 1e-3f);
    EXPECT_NEAR(c.z, z, 1e-3f);
}

}  // namespace plotwright_test
