// The program as a person starts it: a child process on the offscreen platform with simulated frames.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <spawn.h>

#include <filesystem>
#include <string>

#include "oscore/Process.h"
#include "oscore/SharedMemory.h"
#include "quorvelcore/ShareMemory.h"
#include "quorvelapp/Startup.h"
#include "wbtesting/PeerProcess.h"

namespace {

std::string ProgramPath() { return (std::filesystem::current_path() / "quorvel").string(); }

// The program as a child process whose standard output is read line by line; ended when it goes.
class Child {
public:
    explicit Child(std::vector<std::string> args) {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        auto argv = nettest::Argv(args);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        stdout_ = out[0];
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (stdout_ >= 0) close(stdout_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The next line of output; empty when the child ended.
    std::string ReadLine() {
        std::string line;
        char c = 0;
        while (stdout_ >= 0 && read(stdout_, &c, 1) == 1) {
            if (c == '\n') return line;
            line += c;
        }
        return line;
    }
    // Reads lines until one equals `wanted` or the child ends.
    bool SeeLine(const std::string& wanted) {
        for (int i = 0; i < 200; ++i) {
            const std::string line = ReadLine();
            if (line == wanted) return true;
            if (line.empty()) return false;
        }
        return false;
    }
    int Wait() {
        int status = 0;
        const pid_t pid = pid_;
        pid_ = -1;
        if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int stdout_ = -1;
};

TEST(ProgramTest, StartsWithOneSimulatedFrameAndShowsConnected) {
    Child first({ProgramPath(), "--simulated-frames", "1"});
    ASSERT_TRUE(first.SeeLine("tray: Disconnected"));
    ASSERT_TRUE(first.SeeLine("tray: Connecting..."));
    ASSERT_TRUE(first.SeeLine("tray: Connected"));
    // The suite sees the frame connected in the shared memory block, with its product serial.
    auto block = os::SharedMemory::Open(quorvel::SHARE_MEMORY_NAME, quorvel::SHARE_MEMORY_SIZE);
    ASSERT_TRUE(block);
    const auto* bytes = static_cast<const uint8_t*>(block->data());
    EXPECT_EQ(bytes[quorvel::SHM_STATE], 0x20);
    EXPECT_EQ(bytes[28] | (bytes[29] << 8) | (bytes[30] << 16), 100001);

    // A second start meets the first one's lock, says so and ends with 0.
    Child second({ProgramPath(), "--simulated-frames", "1"});
    EXPECT_EQ(second.ReadLine(), "touch: Only allow one instance");
    EXPECT_EQ(second.ReadLine(), "");
    EXPECT_EQ(second.Wait(), 0);
}

TEST(ProgramTest, TheFactoryToolsLockStopsTheStartWithoutTakingTheOwnLock) {
    auto factory = os::SingleInstanceLock::TryAcquire(quorvel::kFactoryLock);
    ASSERT_TRUE(factory);
    EXPECT_EQ(quorvel::CheckStartLocks(), L"Quorvel factory tool is running, please close it first.");
    EXPECT_FALSE(os::IsSingleInstanceLockHeld(quorvel::kDaemonLock));
    factory.reset();
    auto bench = os::SingleInstanceLock::TryAcquire(quorvel::kTestbenchLock);
    EXPECT_EQ(quorvel::CheckStartLocks(), L"Quorvel Testbench is running, please close it first.");
}

}  // namespace
