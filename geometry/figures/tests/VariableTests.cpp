// The animation variable's count, its owner, the order of its runs and when it is dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figcore/Animation.h"
#include "figcore/GVar.h"
#include "figcore/Points.h"
#include "wbtesting/Slots.h"

namespace {

struct Journal : GAnimation {
    Journal(std::vector<std::string>& log, const char* name) : log(log), name(name) {}
    void run(float) override { log.push_back(name); }
    std::vector<std::string>& log;
    std::string name;
};

TEST(Variable, RecordsAreItsVirtualOperations) {
    EXPECT_EQ(wbtesting::VirtualSlot(&GVar::saveRelating), 2);
    EXPECT_EQ(wbtesting::VirtualSlot(&GVar::loadRelating), 3);
}

TEST(Variable, RunsForwardInOrderAndBackInReverse) {
    std::vector<std::string> log;
    GVar var;
    var.run(1);
    var.run2(1);
    EXPECT_TRUE(log.empty());
    var.addAnimation(new Journal(log, "A"));
    var.addAnimation(new Journal(log, "B"));
    EXPECT_EQ(var.getAnimateCount(), 2);
    var.run(1);
    var.run2(0);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "B", "A"}));
}

TEST(Variable, TheOwnerDropsItOnceItIsEmpty) {
    std::vector<std::string> log;
    auto* point = new GSLinePoint;
    point->bindVar(0);
    GVar* var = point->getVar();
    ASSERT_NE(var, nullptr);
    EXPECT_EQ(var->getOwner(), point);
    auto* a = new Journal(log, "A");
    auto* b = new Journal(log, "B");
    Journal stranger(log, "C");
    var->addAnimation(a);
    var->addAnimation(b);
    var->deleteAnimation(&stranger);  // not ours while others remain: nothing happens
    EXPECT_EQ(var->getAnimateCount(), 2);
    var->deleteAnimation(a);
    EXPECT_EQ(var->getAnimateCount(), 1);
    var->deleteAnimation(b);  // the last one: the owner drops the variable
    EXPECT_EQ(point->getVar(), nullptr);

    point->bindVar(0);
    point->getVar()->deleteAnimation(&stranger);  // empty and owned: dropped though the animation was not ours
    EXPECT_EQ(point->getVar(), nullptr);
    delete point;

    GVar ownerless;
    ownerless.deleteAnimation(&stranger);  // nobody to drop it: it stays
    EXPECT_EQ(ownerless.getAnimateCount(), 0);
    EXPECT_EQ(ownerless.getOwner(), nullptr);
}

}  // namespace
