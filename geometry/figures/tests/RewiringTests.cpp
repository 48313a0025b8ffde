// Copies wired by id to a list whose ids collide: a constructed figure's parent role takes only a figure
// of the kind it accepts, so a point never stands in for a segment.
#include <gtest/gtest.h>

#include "Constructed.h"

namespace {

TEST(RewiringTest, AParentRoleRefusesACopyOfTheWrongKind) {
    figtest::Page page;
    GSPoint* a = page.point(0, 0);
    GSPoint* b = page.point(100, 0);
    GSSegLine* s = page.segment(a, b);
    auto* m = new GSAverageSegPoint;
    m->setParentLine(s);
    m->setStartDist(0.5f);
    page.add(m, {s});
    m->reCalculate();
    // The segment bears the first point's id: a lookup by its id finds the point first.
    a->setId(1);
    b->setId(2);
    s->setId(1);
    m->setId(3);
    std::list<GShape*> clones;
    for (GShape* f : page.document.getShapeList()) clones.push_back(f->clone());
    for (GShape* f : page.document.getShapeList()) f->setRelating(clones);
    auto* copy = dynamic_cast<GSAverageSegPoint*>(clones.back());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParentLine(), nullptr);
    copy->reCalculate();  // no parent: nothing to compute from
    for (GShape* f : clones) delete f;
}

}  // namespace
