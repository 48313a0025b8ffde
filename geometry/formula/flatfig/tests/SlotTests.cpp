// The virtual slots of the formula shapes keep their documented order.
#include <gtest/gtest.h>

#include "flatfig/KFraction.h"
#include "flatfig/KShape.h"
#include "wbtesting/Slots.h"

namespace {

using wbtesting::VirtualSlot;

// Opens the protected operations appended by the rectangle and the holder.
struct OpenRect : KRect {
    using KRect::DrawSelect;
};
struct OpenFraction : KFraction {
    using KFraction::resetChangedArea;
};

// The virtual destructor takes slots 0 and 1; the operations follow in their documented order.
TEST(FormulaSlots, RootThenAppendedOperations) {
    const int slots[] = {
        VirtualSlot(&KShape::draw),        VirtualSlot(&KShape::type),          VirtualSlot(&KShape::change),
        VirtualSlot(&KShape::getRect),     VirtualSlot(&KShape::loadCursor),    VirtualSlot(&KShape::InPoint),
        VirtualSlot(&KShape::calRect),     VirtualSlot(&KShape::InChildPoint),  VirtualSlot(&KShape::setLineWide),
        VirtualSlot(&KShape::setFont),     VirtualSlot(&KShape::setColor),      VirtualSlot(&KShape::writeFile),
        VirtualSlot(&KShape::readFile),    VirtualSlot(&KShape::IntersectRect), VirtualSlot(&KShape::setPt1),
        VirtualSlot(&KShape::setPt2),      VirtualSlot(&KShape::clone),         VirtualSlot(&KShape::deepCopy),
        VirtualSlot(&OpenRect::DrawSelect), VirtualSlot(&OpenFraction::resetChangedArea),
    };
    for (int i = 0; i < int(std::size(slots)); ++i) EXPECT_EQ(slots[i], i + 2) << i;
}

}  // namespace
