// The program as a person starts it: a child process on the offscreen platform with simulated frames.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "PrivateObjectNames.h"
#include "oscore/Process.h"
#include "oscore/SharedMemory.h"
#include "quorvelcore/ShareMemory.h"
#include "quorvelapp/Startup.h"
#include "wbtesting/PeerProcess.h"
#include "wbtesting/Processes.h"

namespace {

std::string ProgramPath() { return (std::filesystem::current_path() / "quorvel").string(); }

// Reads lines until one equals `wanted` or the child ends.
bool SeeLine(nettest::PeerProcess& child, const std::string& wanted) {
    for (int i = 0; i < 200; ++i) {
        const std::string line = child.ReadLine();
        if (line == wanted) return true;
        if (line.empty()) return false;
    }
    return false;
}

// A program that runs until it is told to end: SIGTERM when the test is done with it.
struct Ended {
    nettest::PeerProcess& child;
    ~Ended() {
        child.Terminate();
    }
};

// The program's shared memory goes by its real name, one block per machine: copies of this suite side by
// side take turns, and this process's other tests find their own names again afterwards.
class RealNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(turn.held()) << "no other copy runs the program";
        os::SetObjectNamePrefixForTests("");
    }
    void TearDown() override { quorvel::testing_support::UsePrivateObjectNames(); }
    wbtesting::MachineTurn turn{"quorvel-program"};
};

using ProgramTest = RealNamesTest;

TEST_F(ProgramTest, StartsWithOneSimulatedFrameAndShowsConnected) {
    nettest::PeerProcess first({ProgramPath(), "--simulated-frames", "1"}, "/dev/null");
    Ended end{first};
    ASSERT_TRUE(SeeLine(first, "tray: Disconnected"));
    ASSERT_TRUE(SeeLine(first, "tray: Connecting..."));
    ASSERT_TRUE(SeeLine(first, "tray: Connected"));
    // The suite sees the frame connected in the shared memory block, with its product serial.
    auto block = os::SharedMemory::Open(quorvel::SHARE_MEMORY_NAME, quorvel::SHARE_MEMORY_SIZE);
    ASSERT_TRUE(block);
    const auto* bytes = static_cast<const uint8_t*>(block->data());
    EXPECT_EQ(bytes[quorvel::SHM_STATE], 0x20);
    EXPECT_EQ(bytes[28] | (bytes[29] << 8) | (bytes[30] << 16), 100001);

    // A second start meets the first one's lock, says so and ends with 0.
    {
        nettest::PeerProcess second({ProgramPath(), "--simulated-frames", "1"}, "/dev/null");
        EXPECT_EQ(second.ReadLine(), "touch: Only allow one instance");
        EXPECT_EQ(second.ReadLine(), "");
    }
    EXPECT_EQ(nettest::RunProgram({ProgramPath(), "--simulated-frames", "1"}), 0);
}

TEST_F(ProgramTest, TheFactoryToolsLockStopsTheStartWithoutTakingTheOwnLock) {
    auto factory = os::SingleInstanceLock::TryAcquire(quorvel::kFactoryLock);
    ASSERT_TRUE(factory);
    EXPECT_EQ(quorvel::CheckStartLocks(), L"Quorvel factory tool is running, please close it first.");
    EXPECT_FALSE(os::IsSingleInstanceLockHeld(quorvel::kDaemonLock));
    factory.reset();
    auto bench = os::SingleInstanceLock::TryAcquire(quorvel::kTestbenchLock);
    EXPECT_EQ(quorvel::CheckStartLocks(), L"Quorvel Testbench is running, please close it first.");
}

}  // namespace
