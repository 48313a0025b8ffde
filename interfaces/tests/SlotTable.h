#pragma once
// A documented slot table checked against the slots the compiler gives each operation.
#include <gtest/gtest.h>

#include <vector>

#include "wbtesting/Slots.h"

struct SlotCase {
    const char* operation;
    int compiled;
    int documented;
};
#define WB_SLOT(Class, Operation, slot)                             \
    SlotCase {                                                      \
#Operation, wbtesting::VirtualSlot(&Class::Operation), slot \
    }

inline void ExpectSlots(const std::vector<SlotCase>& table) {
    for (const SlotCase& c : table) EXPECT_EQ(c.compiled, c.documented) << c.operation;
}
