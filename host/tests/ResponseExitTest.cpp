// The host ends while a person's receiver script keeps its control connection open: the exit does not
// wait for that peer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

#include "oscore/LocalSocket.h"
#include "oscore/Paths.h"
#include "oscore/Process.h"
#include "oscore/Sync.h"
#include "wbtesting/TempDir.h"

namespace {

constexpr DWORD kRunLimitMs = 120000;

TEST(HostResponse, AReceiverClientThatStaysConnectedDoesNotHoldTheExitUp) {
    wbtesting::TempDir temp;
    auto demo = os::StartProcess(os::ProgramFolder() + "/pollroom_demo", {});
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(os::WaitForSingleObject(*demo, kRunLimitMs), os::kWaitObject0);
    const std::string script = (temp / "keys.txt").string();
    std::ofstream(script) << "response login\nresponse keys 1\nquit\n";
    auto host = os::StartProcess(os::ProgramFolder() + "/whiteboard", {"--offscreen", "--script", script});
    ASSERT_NE(host, nullptr);
    // The socket is there once the host's response part is made.
    const std::string path = os::LocalSocketPath(L"radiolink");
    os::SocketFd fd = os::kInvalidSocket;
    while (fd == os::kInvalidSocket && os::WaitForSingleObject(*host, 0) != os::kWaitObject0) {
        fd = os::ConnectLocal(path);
        std::this_thread::yield();
    }
    ASSERT_NE(fd, os::kInvalidSocket);
    ASSERT_TRUE(os::WriteSocket(fd, "key 3 1\n", 8));
    char answer[8] = {};
    ASSERT_EQ(os::ReadSocket(fd, answer, sizeof answer), 3);
    EXPECT_EQ(std::string(answer, 3), "ok\n");
    // The script ends with the key heard; the connection stays open meanwhile.
    const bool ended = os::WaitForSingleObject(*host, kRunLimitMs) == os::kWaitObject0;
    if (!ended) host->Terminate();
    ASSERT_TRUE(ended) << "the host waited for the connected peer";
    EXPECT_EQ(host->ExitCode(), 0u);
    EXPECT_EQ(os::ReadSocket(fd, answer, sizeof answer), 0);  // the host ended the connection
    os::CloseSocket(fd);
}

}  // namespace
