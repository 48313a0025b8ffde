#include <gtest/gtest.h>

#include <asio/local/datagram_protocol.hpp>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

#include "NetTestSupport.h"
#include "oscore/Clock.h"
#include "oscore/KnownFolders.h"
#include "oscore/SharedMemory.h"
#include "socketry/Socketry.h"
#include "wbtesting/Processes.h"

namespace {

using namespace nettest;
using socketry::ServerMessage;
using socketry::ServerNotice;

enum class ReplyMode { Echo, Empty, TooLong };

struct CallbackLog {
    std::mutex mutex;
    std::vector<std::wstring> connected;
    std::set<unsigned> connectedSockets;
    std::atomic<int> messages{0};
    std::atomic<ReplyMode> mode{ReplyMode::Echo};
    // What the last message's record looked like, taken inside the call.
    int32_t lastLength = 0;
    uint32_t lastSocketField = 0;
    unsigned lastSocketArg = 0;
    bool lastTailZero = false;
};
CallbackLog g_log;

int TestCallback(int one, int event, unsigned socket, void* data, unsigned char** reply,
                 int32_t* replyLength) {
    if (one != 1) return 0;
    if (event == socketry::SERVER_EVENT_CONNECTED) {
        std::lock_guard guard(g_log.mutex);
        g_log.connected.push_back(*static_cast<std::wstring*>(data));
        g_log.connectedSockets.insert(socket);
        return 0;
    }
    const auto* message = static_cast<const ServerMessage*>(data);
    {
        std::lock_guard guard(g_log.mutex);
        g_log.lastLength = message->length;
        g_log.lastSocketField = message->socket;
        g_log.lastSocketArg = socket;
        g_log.lastTailZero = true;
        for (int i = message->length; i < socketry::kAreaSize; ++i)
            if (message->data[i] != 0) g_log.lastTailZero = false;
    }
    ++g_log.messages;
    const ReplyMode mode = g_log.mode;
    if (mode == ReplyMode::Empty) return 0;
    const int32_t length = mode == ReplyMode::TooLong ? socketry::kAreaSize + 1 : message->length;
    auto* block = static_cast<unsigned char*>(::operator new(static_cast<size_t>(length)));
    std::memcpy(block, message->data, static_cast<size_t>(std::min(length, message->length)));
    *reply = block;
    *replyLength = length;
    return 0;
}

std::string SettingsPath() {
    return std::string(std::getenv("XDG_CONFIG_HOME")) + "/whiteboard/socketry.conf";
}

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        os::SetObjectNamePrefixForTests("t" + std::to_string(wbtesting::ProcessId()) + "-");
        std::filesystem::remove(SettingsPath());
        g_log.mode = ReplyMode::Echo;
        g_log.messages = 0;
        {
            std::lock_guard guard(g_log.mutex);
            g_log.connected.clear();
            g_log.connectedSockets.clear();
        }
        port_ = FreePort();
    }
    void TearDown() override {
        StopServer();
        std::filesystem::remove(SettingsPath());
    }
    void Start() { ASSERT_EQ(StartServer(&TestCallback, port_), 0); }
    // A round trip proves the server still serves.
    void ExpectEcho(Client& client, uint32_t seed) {
        const auto frame = Frame(257, 100, seed);
        client.Send(frame);
        EXPECT_EQ(client.Read(frame.size()), frame);
    }
    unsigned SocketOfLastConnection() {
        std::lock_guard guard(g_log.mutex);
        return g_log.lastSocketArg;
    }
    int port_ = 0;
};

TEST_F(ServerTest, TwentyClientsSendingMessagesSplitAnywhereGetEveryReply) {
    Start();
    constexpr int kClients = 20;
    constexpr int kMessages = 40;
    std::atomic<int> wrong{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            std::mt19937 random(static_cast<uint32_t>(c) * 7919u + 1);
            Client client(port_);
            for (int m = 0; m < kMessages; ++m) {
                const uint16_t type = random() % 2 ? 257 : 513;
                // Mostly small messages, now and then one that fills the whole area.
                const int16_t length =
                    m % 13 == 0 ? static_cast<int16_t>(socketry::kAreaSize - (type == 513 ? 31 : 27))
                                : static_cast<int16_t>(random() % 600);
                const auto frame = Frame(type, length, random());
                std::vector<size_t> cuts;
                const int pieces = static_cast<int>(random() % 4);
                for (int p = 0; p < pieces; ++p) cuts.push_back(1 + random() % (frame.size() - 1));
                if (m % 5 == 0) cuts.push_back(3);  // a header cut before its type and length
                std::sort(cuts.begin(), cuts.end());
                client.SendSplit(frame, cuts);
                if (client.Read(frame.size()) != frame) ++wrong;
            }
        });
    }
    for (auto& t : clients) t.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(g_log.messages, kClients * kMessages);
    std::lock_guard guard(g_log.mutex);
    EXPECT_EQ(g_log.connected.size(), static_cast<size_t>(kClients));
    for (const auto& text : g_log.connected) EXPECT_EQ(text, L"Client connected from: 127.0.0.1");
}

struct BadFrameCase {
    const char* name;
    std::vector<uint8_t> bytes;
    enum { CloseAfter, ShutdownAfter, ResetAfter } then;
};

TEST_F(ServerTest, BadFramesCloseOnlyTheirConnection) {
    std::vector<uint8_t> unknownType = Frame(0x0301, 40);
    std::vector<uint8_t> partOfLong = Frame(257, 100);
    partOfLong.resize(20);
    const BadFrameCase cases[] = {
        {"negative length", Frame(257, static_cast<int16_t>(0x8000)), BadFrameCase::CloseAfter},
        {"negative length, long type", Frame(513, -1), BadFrameCase::CloseAfter},
        {"larger than the area", Frame(513, static_cast<int16_t>(socketry::kAreaSize - 31 + 1)),
         BadFrameCase::CloseAfter},
        {"largest length field", Frame(257, 0x7FFF), BadFrameCase::CloseAfter},
        {"unknown type", unknownType, BadFrameCase::CloseAfter},
        {"shorter than the header, then end", {1, 2, 3, 4, 1}, BadFrameCase::ShutdownAfter},
        {"reset mid-frame", partOfLong, BadFrameCase::ResetAfter},
    };
    Start();
    Client healthy(port_);
    ExpectEcho(healthy, 1);
    uint32_t seed = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = g_log.messages;
        {
            Client bad(port_);
            bad.Send(c.bytes);
            if (c.then == BadFrameCase::ShutdownAfter) bad.ShutdownSend();
            if (c.then == BadFrameCase::ResetAfter)
                bad.Reset();
            else
                EXPECT_TRUE(bad.SeesClose());
        }
        ExpectEcho(healthy, seed++);
        EXPECT_EQ(g_log.messages, before + 1);  // only the healthy client's message reached the callback
    }
}

TEST_F(ServerTest, MessageFillingTheAreaExactlyIsServed) {
    Start();
    Client client(port_);
    const auto frame = Frame(513, static_cast<int16_t>(socketry::kAreaSize - 31));
    client.Send(frame);
    EXPECT_EQ(client.Read(frame.size()), frame);
}

TEST_F(ServerTest, BytesAfterAMessageBeginTheNextOne) {
    Start();
    Client client(port_);
    const auto first = Frame(257, 100, 11);
    const auto second = Frame(513, 0, 12);
    std::vector<uint8_t> both = first;
    both.insert(both.end(), second.begin(), second.end());
    client.Send(both);
    EXPECT_EQ(client.Read(first.size()), first);
    EXPECT_EQ(client.Read(second.size()), second);
}

TEST_F(ServerTest, CallbackSeesLengthSocketAndZerosBehindTheMessage) {
    Start();
    Client client(port_);
    ExpectEcho(client, 3);  // a longer message first leaves bytes a shorter one must not show
    const auto shortFrame = Frame(513, 0, 4);
    client.Send(shortFrame);
    ASSERT_EQ(client.Read(shortFrame.size()), shortFrame);
    std::lock_guard guard(g_log.mutex);
    EXPECT_EQ(g_log.lastLength, 31);
    EXPECT_EQ(g_log.lastSocketField, g_log.lastSocketArg);
    EXPECT_TRUE(g_log.lastTailZero);
    EXPECT_EQ(g_log.connectedSockets.count(g_log.lastSocketArg), 1u);
}

TEST_F(ServerTest, GetAddrBysockGivesThePeerAddressOrZeros) {
    Start();
    Client client(port_);
    ExpectEcho(client, 5);
    socketry::SocketAddressV4 address{};
    EXPECT_EQ(GetAddrBysock(SocketOfLastConnection(), address), 0);
    EXPECT_EQ(address.family, 2);
    const auto* port = reinterpret_cast<const uint8_t*>(&address.port);
    EXPECT_EQ((port[0] << 8) | port[1], client.LocalPort());
    const auto* ip = reinterpret_cast<const uint8_t*>(&address.address);
    EXPECT_EQ(std::vector<int>(ip, ip + 4), (std::vector<int>{127, 0, 0, 1}));

    std::memset(&address, 0xAB, sizeof address);
    EXPECT_EQ(GetAddrBysock(0xFFFFFFF0u, address), 0);
    const socketry::SocketAddressV4 zeros{};
    EXPECT_EQ(std::memcmp(&address, &zeros, sizeof address), 0);
}

TEST_F(ServerTest, SetWsaBufSendsStagedBytesAndReportsUnknownSockets) {
    Start();
    Client client(port_);
    ExpectEcho(client, 6);
    std::vector<uint8_t> staged = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(SetWsaBuf(SocketOfLastConnection(), staged.data(), 5), 1);
    EXPECT_EQ(client.Read(5), staged);  // sent without the client asking
    ExpectEcho(client, 7);              // and the connection goes on

    EXPECT_EQ(SetWsaBuf(0xFFFFFFF0u, staged.data(), 5), 0);
    std::vector<uint8_t> big(socketry::kAreaSize + 1);
    EXPECT_EQ(SetWsaBuf(SocketOfLastConnection(), big.data(), static_cast<int32_t>(big.size())), 0);
    EXPECT_EQ(SetWsaBuf(SocketOfLastConnection(), staged.data(), -1), 0);
}

TEST_F(ServerTest, EmptyOrOversizedReplyEndsTheConnection) {
    Start();
    for (ReplyMode mode : {ReplyMode::Empty, ReplyMode::TooLong}) {
        g_log.mode = mode;
        Client client(port_);
        client.Send(Frame(257, 10));
        EXPECT_TRUE(client.SeesClose());
    }
}

TEST_F(ServerTest, ClientClosingAtOnceIsSeenAndServingGoesOn) {
    Start();
    { Client client(port_); }
    Client second(port_);
    ExpectEcho(second, 8);  // accepted after the first, so the first's connect was handled
    std::lock_guard guard(g_log.mutex);
    EXPECT_EQ(g_log.connected.size(), 2u);
}

TEST_F(ServerTest, StopServerClosesConnectedClients) {
    Start();
    Client a(port_), b(port_);
    ExpectEcho(a, 9);
    ExpectEcho(b, 10);
    EXPECT_EQ(StopServer(), 0);
    EXPECT_TRUE(a.SeesClose());
    EXPECT_TRUE(b.SeesClose());
    EXPECT_EQ(StopServer(), 0);  // nothing left to stop
    socketry::SocketAddressV4 address{};
    EXPECT_EQ(GetAddrBysock(1, address), 0);
}

TEST_F(ServerTest, StartRulesPortInUseSecondStartAndNullCallback) {
    asio::io_context io;
    tcp::acceptor taken(io, tcp::endpoint(kLoopback, 0));
    EXPECT_EQ(StartServer(&TestCallback, taken.local_endpoint().port()), 1);
    EXPECT_EQ(StartServer(&TestCallback, 70000), 1);
    Start();
    EXPECT_EQ(StartServer(&TestCallback, port_), 1);  // already running
    StopServer();
    // A null callback keeps the one stored before.
    ASSERT_EQ(StartServer(nullptr, port_), 0);
    Client client(port_);
    ExpectEcho(client, 12);
}

TEST_F(ServerTest, PeersOutsideTheAllowListNeverReachTheCallback) {
    WriteSettings(SettingsPath(), "server.interface = 127.0.0.1\nserver.allow = 127.0.0.2\n");
    Start();
    Client refused(port_);
    EXPECT_TRUE(refused.SeesClose());
    StopServer();
    EXPECT_EQ(g_log.messages, 0);
    {
        std::lock_guard guard(g_log.mutex);
        EXPECT_TRUE(g_log.connected.empty());
    }
    WriteSettings(SettingsPath(), "server.allow = 127.0.0.2, 127.0.0.1\n");
    Start();
    Client allowed(port_);
    ExpectEcho(allowed, 13);
}

TEST_F(ServerTest, SettingsFileOthersMayReadOrWithBadLinesIsRefused) {
    using std::filesystem::perms;
    WriteSettings(SettingsPath(), "server.allow = *\n",
                  perms::owner_read | perms::owner_write | perms::group_read);
    EXPECT_EQ(StartServer(&TestCallback, port_), 1);
    for (const char* text : {"server.allow = 300.1.1.1\n", "server.interface = somewhere\n",
                             "no equals sign\n", "unknown.key = 1\n"}) {
        SCOPED_TRACE(text);
        WriteSettings(SettingsPath(), text);
        EXPECT_EQ(StartServer(&TestCallback, port_), 1);
    }
}

TEST_F(ServerTest, EachMessageIsAnnouncedInTheSharedBlocksAndOnTheNoticeSocket) {
    os::ManualClock clock;
    os::SetClockForTests(&clock);
    clock.Advance(10000);  // past any earlier attempt to reach the notice socket
    const std::string folder = os::SuiteFolder(os::KnownFolder::Runtime);
    ASSERT_FALSE(folder.empty());
    const std::string socketPath = folder + "/" + socketry::kNoticeSocketName;
    std::filesystem::remove(socketPath);
    asio::io_context io;
    asio::local::datagram_protocol::socket listener(io, asio::local::datagram_protocol::endpoint(socketPath));

    Start();
    Client client(port_);
    const auto frame = Frame(257, 200, 77);
    client.Send(frame);
    ASSERT_EQ(client.Read(frame.size()), frame);  // the notice is written before the reply goes out

    auto noticeBlock = os::SharedMemory::Open(socketry::kNoticeBlockName, sizeof(ServerNotice));
    auto messageBlock = os::SharedMemory::Open(socketry::kMessageBlockName,
                                               sizeof(socketry::NoticeSlot) * socketry::kNoticeSlots);
    auto lock = os::NamedSemaphore::Open(socketry::kNoticeLockName);
    ASSERT_TRUE(noticeBlock && messageBlock && lock);
    ASSERT_TRUE(lock->Wait(60000));  // free again once the write is done
    ServerNotice notice{};
    std::memcpy(&notice, noticeBlock->data(), sizeof notice);
    const auto& slot = static_cast<const socketry::NoticeSlot*>(
        messageBlock->data())[notice.sequence % socketry::kNoticeSlots];
    EXPECT_EQ(notice.one, 1);
    EXPECT_EQ(notice.event, 5);
    EXPECT_EQ(notice.peer.family, 2);
    EXPECT_NE(notice.sequence, 0u);
    EXPECT_EQ(slot.sequence, notice.sequence);
    EXPECT_EQ(slot.message.length, static_cast<int32_t>(frame.size()));
    EXPECT_EQ(std::vector<uint8_t>(slot.message.data, slot.message.data + frame.size()), frame);
    EXPECT_EQ(slot.message.socket, SocketOfLastConnection());
    lock->Release();

    socketry::NoticeDatagram datagram{};
    listener.non_blocking(true);  // sent before the reply, so already waiting
    EXPECT_EQ(listener.receive(asio::buffer(&datagram, sizeof datagram)), sizeof datagram);
    EXPECT_EQ(datagram.message, 1124u);
    EXPECT_EQ(datagram.wParam, 0u);
    EXPECT_EQ(datagram.lParam, 28u);
    os::SetClockForTests(nullptr);
}

}  // namespace

namespace {

uint32_t NoticeSequence() {
    auto block = os::SharedMemory::Open(socketry::kNoticeBlockName, sizeof(ServerNotice));
    ServerNotice notice{};
    if (block) std::memcpy(&notice, block->data(), sizeof notice);
    return notice.sequence;
}

TEST_F(ServerTest, LockHeldByAReaderSkipsTheNoticeButNotTheReply) {
    Start();
    Client client(port_);
    ExpectEcho(client, 20);
    const uint32_t before = NoticeSequence();
    ASSERT_NE(before, 0u);
    auto lock = os::NamedSemaphore::Open(socketry::kNoticeLockName);
    ASSERT_NE(lock, nullptr);
    ASSERT_TRUE(lock->Wait(60000));  // a reader that does not let go
    ExpectEcho(client, 21);
    ExpectEcho(client, 22);
    EXPECT_EQ(NoticeSequence(), before);
    lock->Release();
    ExpectEcho(client, 23);
    EXPECT_NE(NoticeSequence(), before);
}

}  // namespace
