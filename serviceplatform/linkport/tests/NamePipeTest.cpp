/*
 * Runs CNamePipe servers and clients against each other in one process and checks delivery, block
 * sizes, refusals, reconnection and access rights. Received blocks go from the callbacks into two
 * global records, on which the tests wait before they compare. The fixture empties both records
 * before each test and offers Connect, which brings up a server first and a client second.
 * Connection changes happen in the background, so tests poll for them instead of expecting them at
 * once.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "linkport/NamePipe.h"
#include "oscore/Clock.h"
#include "oscore/LocalSocket.h"
#include "wbtesting/Processes.h"
#include "wbtesting/Waits.h"

namespace {

// What one end's callback received; the callbacks are plain functions, so the record is global.
struct Received {
    // Guards the members below: callbacks write them from another thread while the test waits.
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> blocks;
    bool terminated = true;  // every block had a 0 behind it

    void Add(unsigned char* data, int count) {
        std::lock_guard g(lock);
        blocks.emplace_back(reinterpret_cast<char*>(data), static_cast<size_t>(count));
        // Reads one byte behind the block, so the callback's buffer must hold at least count + 1
        // bytes. Once a block lacks the 0, later blocks can't turn the flag back to true.
        terminated = terminated && data[count] == 0;
        changed.notify_all();
    }
    // Takes no lock itself: WaitFor calls it with the lock already held, and locking this mutex
    // twice on one thread is not allowed.
    size_t Bytes() {
        size_t n = 0;
        for (auto& b : blocks) n += b.size();
        return n;
    }
    // Waits (in real time: this is another thread's I/O, not a timeout under test) for `bytes` bytes.
    bool WaitFor(size_t bytes) {
        std::unique_lock g(lock);
        // The condition is tested before the first wait, so bytes that came in earlier are counted
        // too.
        return changed.wait_for(g, wbtesting::kEventDeadline, [&] { return Bytes() >= bytes; });
    }
    void Clear() {
        std::lock_guard g(lock);
        blocks.clear();
    }
};

Received g_server, g_client;
void OnServer(unsigned char* d, int n) { g_server.Add(d, n); }
void OnClient(unsigned char* d, int n) { g_client.Add(d, n); }

const wchar_t* kName = L"\\\\.\\pipe\\service_test";

class NamePipe : public ::testing::Test {
protected:
    void SetUp() override {
        g_server.Clear();
        g_client.Clear();
    }
    // The server must be listening before the client is created, since a client without a server
    // gets an invalid handle. A failed ASSERT leaves only this helper, not the calling test.
    void Connect(CNamePipe& server, CNamePipe& client) {
        ASSERT_NE(server.CreateServNamePipe(kName, OnServer), kInvalidPipeHandle);
        ASSERT_EQ(server.OnSvrConnectingPipe(), 1);
        ASSERT_NE(client.CreateClientNamePipe(kName, OnClient), kInvalidPipeHandle);
        ASSERT_EQ(client.OnClientConnectingPipe(), 1);
        // The client can be through before the server has noted the connection, so a send from the
        // server side has to wait for this.
        ASSERT_TRUE(wbtesting::WaitUntil([&] { return server.IsConnected() == 1; }));
    }
};

}  // namespace

TEST(NamePipeNames, WellKnownNames) {
    EXPECT_STREQ(GetWhiteBoardPipeName(), L"\\\\.\\pipe\\service_whiteboard");
    EXPECT_STREQ(GetUpdatePipeName(), L"\\\\.\\pipe\\service_update");
}

TEST_F(NamePipe, MessagesArriveWithExactCountsBothWays) {
    CNamePipe server, client;
    Connect(server, client);
    ASSERT_EQ(client.SendMessageData(client.GetClientPipeHandle(), "0123456789", 10), 1);
    ASSERT_TRUE(g_server.WaitFor(10));
    // Read without the lock: all ten bytes sent have arrived, so no further callback is due.
    EXPECT_EQ(g_server.blocks, std::vector<std::string>{"0123456789"});
    EXPECT_TRUE(g_server.terminated);

    ASSERT_EQ(server.SendMessageData(server.GetSvrPipeHandle(), "pong", 4), 1);
    ASSERT_TRUE(g_client.WaitFor(4));
    EXPECT_EQ(g_client.blocks, std::vector<std::string>{"pong"});
}

TEST_F(NamePipe, LongMessagesArriveInBlocksOfAtMost8192) {
    CNamePipe server, client;
    Connect(server, client);
    std::string big(20000, '\0');
    // The letters repeat every 26 bytes and 8192 is 315 * 26 + 2, so the second full block would
    // begin with 'c'; blocks joined in the wrong order don't compare equal.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
    ASSERT_EQ(client.SendMessageData(client.GetClientPipeHandle(), big.data(), static_cast<int>(big.size())), 1);
    ASSERT_TRUE(g_server.WaitFor(big.size()));
    std::string joined;
    for (auto& b : g_server.blocks) {
        EXPECT_LE(b.size(), 8192u);
        joined += b;
    }
    // 20000 bytes at 8192 a block need at least three: 8192 + 8192 + 3616. More are allowed, as a
    // read may return less.
    EXPECT_GE(g_server.blocks.size(), 3u);
    EXPECT_EQ(joined, big);
    EXPECT_TRUE(g_server.terminated);
}

TEST_F(NamePipe, ConnectedClientRefusesASecondCreate) {
    CNamePipe server, client;
    Connect(server, client);
    const PipeHandle before = client.GetClientPipeHandle();
    // The refused call must leave the existing connection's handle as it was.
    EXPECT_EQ(client.CreateClientNamePipe(L"\\\\.\\pipe\\other", nullptr), kInvalidPipeHandle);
    EXPECT_EQ(client.GetClientPipeHandle(), before);
}

TEST_F(NamePipe, NoServerGivesAnInvalidClientAndALoggedServerFailure) {
    CNamePipe client;
    EXPECT_EQ(client.CreateClientNamePipe(L"\\\\.\\pipe\\nobody_here", OnClient), kInvalidPipeHandle);
    CNamePipe server;
    // This server was never created, so there is nothing to wait on and the call answers 0.
    EXPECT_EQ(server.OnSvrConnectingPipe(), 0);
    EXPECT_EQ(server.SendMessageData(kInvalidPipeHandle, "x", 1), 0);
}

TEST_F(NamePipe, ClientReconnectsWhenTheServerReturns) {
    // Declared before the pipes, so it outlives them; both are stopped before the test clock is
    // taken away at the end.
    os::ManualClock clock;
    os::SetClockForTests(&clock);
    CNamePipe client;
    {
        CNamePipe server;
        Connect(server, client);
    }  // the server ends
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return client.IsConnected() == 0; }));

    CNamePipe server;
    ASSERT_NE(server.CreateServNamePipe(kName, OnServer), kInvalidPipeHandle);
    ASSERT_EQ(server.OnSvrConnectingPipe(), 1);
    // Listening again is not enough: the client's retry waits on the manual clock, which has not
    // moved yet.
    EXPECT_FALSE(server.IsConnected());
    clock.Advance(1000);  // the client's one-second retry
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return server.IsConnected() == 1 && client.IsConnected() == 1; }));
    ASSERT_EQ(server.SendMessageData(server.GetSvrPipeHandle(), "back", 4), 1);
    ASSERT_TRUE(g_client.WaitFor(4));  // the same callback as before
    client.Stop();
    server.Stop();
    os::SetClockForTests(nullptr);
}

TEST_F(NamePipe, ServerListensAgainAfterAClientLeaves) {
    CNamePipe server;
    {
        CNamePipe client;
        Connect(server, client);
    }
    // Waits until the server has noticed the departure before a second client tries the same name.
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return server.IsConnected() == 0; }));
    CNamePipe second;
    ASSERT_NE(second.CreateClientNamePipe(kName, OnClient), kInvalidPipeHandle);
    ASSERT_EQ(second.SendMessageData(second.GetClientPipeHandle(), "again", 5), 1);
    ASSERT_TRUE(g_server.WaitFor(5));
}

TEST_F(NamePipe, SocketIsPrivateToTheUser) {
    CNamePipe server;
    ASSERT_NE(server.CreateServNamePipe(kName, OnServer), kInvalidPipeHandle);
    namespace fs = std::filesystem;
    const std::string path = os::LocalSocketPath(kName);
    // The socket is mode 0600 and its folder 0700, so other ordinary users can neither open the
    // one nor enter the other.
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(fs::path(path).parent_path()).permissions(), fs::perms::owner_all);
    // A second live server of the same name is refused.
    CNamePipe rival;
    EXPECT_EQ(rival.CreateServNamePipe(kName, OnServer), kInvalidPipeHandle);
}

TEST_F(NamePipe, ServerOfAnotherUserIsRefused) {
    wbtesting::ChildAsOtherUser other;
    std::string whyNot;
    // Acting as another user may be impossible here; the test is then skipped with the reason.
    if (!other.Prepare(whyNot)) GTEST_SKIP() << whyNot;
    // The other user's server, in that user's runtime folder (which root can enter).
    char ok = 0;
    ASSERT_TRUE(other.Run(
        [&] {
            ::setenv("XDG_RUNTIME_DIR", other.folder().c_str(), 1);
            return os::ListenLocal(os::LocalSocketPath(kName)) == os::kInvalidSocket ? 'n' : 'y';
        },
        ok));
    ASSERT_EQ(ok, 'y');
    // Spelled out from the other user's folder instead of being asked of LocalSocketPath.
    const std::string path = other.folder() + "/whiteboard-pipes/service_test";
    // Shows that the socket file is there, so the refusal below can't come from a missing path.
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(os::ConnectLocal(path), os::kInvalidSocket);
}
