#pragma once
// A small page for the command tests: free points seen straight on (projection 2, so the board position
// is (x, y)), segments between them, labels, a cube of 8 points and 12 edges grouped into a body, and
// buttons, each built the way the board builds them.
#include <figcore/Annotations.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Lines.h>
#include <figcore/Meshes.h>
#include <figcore/Points.h>
#include <figcore/Projection.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace plotwright_test {

// Builds figures on a page it does not own (a test's own page, or a board's current page).
struct PageBuilder {
    GShapeMgr* target = nullptr;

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
    template <class T>
    std::vector<T*> all() {
        std::vector<T*> out;
        for (GShape* f : target->getShapeList())
            if (auto* t = dynamic_cast<T*>(f)) out.push_back(t);
        return out;
    }
    int count(int type) {
        int n = 0;
        for (GShape* f : target->getShapeList()) n += f->type() == type;
        return n;
    }
    std::vector<GShape*> selected() {
        std::vector<GShape*> out;
        for (GShape* f : target->getShapeList())
            if (f->getSelected()) out.push_back(f);
        return out;
    }
    static void select(std::initializer_list<GShape*> figures) {
        for (GShape* f : figures) f->setSelected(true, 9);
    }
};

// A cube of 8 points and 12 edges whose body lists them all as members.
struct Cube {
    std::vector<GSPoint*> corners;
    std::vector<GSSegLine*> edges;
    GSMesh* body = nullptr;
    Cube(PageBuilder& b, float x = 100, float y = 100) {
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

// A page of the test's own.
struct CommandPage : PageBuilder {
    GShapeMgr page;
    CommandPage() {
        target = &page;
        setCanvsSize(800, 600);
        setScallPosition(GVector2(0, 0));
    }
};

struct CubePage : CommandPage, Cube {
    CubePage() : CommandPage(), Cube(static_cast<PageBuilder&>(*this)) {}
};

}  // namespace plotwright_test
