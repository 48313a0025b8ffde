#include <gtest/gtest.h>

#include "interfaces/IEventListener.h"
#include "interfaces/IKernelService.h"
#include "wbtesting/Slots.h"

using wbtesting::VirtualSlot;

TEST(PlatformSlots, KernelServiceAndListener) {
    EXPECT_EQ(VirtualSlot(&IKernelService::Init), 0);
    EXPECT_EQ(VirtualSlot(&IKernelService::Release), 1);
    EXPECT_EQ(VirtualSlot(&IEventListener::OnEventNotify), 0);
}
