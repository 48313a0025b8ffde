// The online client against a local HTTPS peer: records, requests, transfers, failures.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>

#include "CloudPeer.h"
#include "wbtesting/TempDir.h"
#include "cloudagent/ClientInterface.h"
#include "oscore/Text.h"
#include "tracebook/Tracebook.h"
#include "oscore/Profile.h"
#include "wbtesting_ui/UiTest.h"
#include "wirecourier/FileInfo.h"

namespace fs = std::filesystem;

namespace {

// Keeps a copy of one callback. RunDownload and RunUpload pass pointers to their own local arrays
// and strings, so what data points to must be copied out before the callback returns. Which of the
// three containers is filled depends on kind.
struct Reply {
    int kind;
    short result;
    std::vector<int32_t> numbers;
    std::vector<std::wstring> names;
    std::string cookie;
};

// Guards g_replies between the client's thread, which appends, and the test's thread, which reads
// through Terminal. The tests clear the vector without the lock, which holds only because they do
// so before a request is made or after Finish has returned.
std::mutex g_lock;
std::vector<Reply> g_replies;
// Sees each reply on the client's thread as it arrives, for tests that look at the disk meanwhile.
std::function<void(const Reply&)> g_observe;

// The type behind data follows from kind, so a new kind that carries data needs its own branch
// here before a cast. Failures come with a null pointer and leave the containers empty, so a test
// must check kind before it indexes names or numbers.
void OnReply(int kind, short result, void* data) {
    Reply reply{kind, result, {}, {}, {}};
    // Both kinds carry exactly three values but give them different meanings: a download's
    // progress is total, bytes held and 0, while an answered upload is total, percentage and
    // accepted offset.
    if (data && (kind == REPLY_PROGRESS || kind == REPLY_UPLOAD_RECEIVED)) {
        auto* values = static_cast<int32_t*>(data);
        reply.numbers.assign(values, values + 3);
    }
    if (data && kind == REPLY_LIST) reply.names = *static_cast<std::vector<std::wstring>*>(data);
    if (data && kind == REPLY_DOWNLOAD) reply.names = {static_cast<wchar_t*>(data)};
    if (data && kind == REPLY_LOGIN) {
        auto* ack = static_cast<tagLoginAck*>(data);
        reply.cookie = ack->szCookie;
        reply.names = {os::FromCp936(ack->szName)};
        EXPECT_EQ(ack->szPassword[0], 0) << "no password-derived value is handed on";
    }
    // The observer runs before the lock is taken, so it may be slow or touch the disk without
    // blocking Terminal. The transfer waits in this call meanwhile, which keeps the partial file
    // and the side file as they were when the reply was sent.
    if (g_observe) g_observe(reply);
    std::lock_guard lock(g_lock);
    g_replies.push_back(std::move(reply));
}

// Leaves out the replies that merely accompany a transfer, whose number depends on the file size.
// What stays is the outcome of each request in order of arrival, so back() tells how the latest
// one ended. An empty result makes back() undefined.
std::vector<Reply> Terminal() {
    std::lock_guard lock(g_lock);
    std::vector<Reply> out;
    for (auto& r : g_replies)
        if (r.kind != REPLY_PROGRESS && r.kind != REPLY_CONNECTION) out.push_back(r);
    return out;
}

// The standard fixes the sequence mt19937 yields for a given seed, so the same count and seed give
// the same bytes in each run. One draw is spent per byte and its low eight bits are kept.
std::string Bytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string data(count, '\0');
    for (auto& c : data) c = static_cast<char>(random());
    return data;
}

// A file that is missing or cannot be opened reads as an empty string, not as an error. Comparing
// two paths that both fail to open would therefore succeed.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test a fresh directory with the server's files and the download root side by side,
// and a window that collects notices. Peer and client are made in the test body, so both are
// destroyed before TearDown runs and before the directory and window go.
class ClientTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        g_replies.clear();
        g_observe = nullptr;
        fixtures = dir.path() / "server";
        // The root is one level below the temporary directory, so a name that climbs out with ".."
        // lands in dir.path(), where the tests can look for it.
        root = dir.path() / "ResourceData";
        fs::create_directories(fixtures / "lessons");
        fs::create_directories(root);
        std::ofstream(fixtures / "a.png", std::ios::binary) << "png-bytes";
        // 3 << 20 is 3145728 bytes, exactly twelve bookkeeping steps of 262144, so an undisturbed
        // download has no remainder to commit at the end. The progress test relies on that.
        std::ofstream(fixtures / "big.avi", std::ios::binary) << Bytes(3 << 20, 7);
    }
    void TearDown() override {
        // Observers capture locals of the test by reference. A test that leaves early at a fatal
        // assertion skips its own reset, and the function would otherwise refer to dead variables.
        g_observe = nullptr;
        UiTest::TearDown();
    }
    void Configure(CClientInterface& client, const cloudtest::CloudPeer& peer, const char* host = "cloud.test") {
        client.m_pCallback = OnReply;
        std::strncpy(client.m_szServerAddr, host, sizeof client.m_szServerAddr - 1);
        client.m_nPort = peer.port;
        client.m_strCaFile = peer.caFile;
        // Must be set for downloads: RunDownload refuses a job with an empty root just as it
        // refuses a target outside the root.
        client.m_strDownloadRoot = os::FromUtf8(root.string());
        client.m_hResWnd = window.hwnd();
    }
    // The client has to be idle first; running the message loop earlier could miss notices that
    // are still to come. After both steps the replies and the window's messages can be compared
    // without waiting.
    void Finish(CClientInterface& client) {
        client.WaitIdle();
        RunUntilIdle();
    }
    // The values are those the transfers pass with the notice: 0 for a connection that was made, 1
    // for one that failed.
    std::vector<WPARAM> ConnectNotices() {
        std::vector<WPARAM> out;
        for (auto& m : window.Received(WM_RES_CONNECT_RESULT)) out.push_back(m.wParam);
        return out;
    }
    void Download(CClientInterface& client, const char* remote, const fs::path& target, int32_t offset) {
        RequestDownload(client, remote, target, offset);
        Finish(client);
    }
    // Returns without waiting, so a test can act while the transfer runs. Paths longer than the
    // fixed szPath field must not be passed, since strcpy does not check the length.
    void RequestDownload(CClientInterface& client, const char* remote, const fs::path& target, int32_t offset) {
        tagDownLoadReq req{};
        req.nType = 1;
        // An offset above 0 leads to a resume only if the side file names the same offset;
        // ResumeOffset answers 0 for a mismatch and the download starts over.
        req.nOffset = offset;
        req.nPathLen = static_cast<uint16_t>(std::strlen(remote));
        std::strcpy(req.szPath, remote);
        client.m_strDownloadTarget = os::FromUtf8(target.string());
        // This name is the caller's choice, whereas the partial file's ".dat" is fixed by
        // PartialPath. KeepPart and SideOffset must use the same two suffixes.
        client.m_strDownloadSideFile = os::FromUtf8(target.string() + ".ini");
        client.DownLoadFileReq(req, nullptr);
    }
    // The partial file of an earlier attempt, its first `count` bytes of `source`, and its side file.
    void KeepPart(const fs::path& target, const std::string& source, int64_t count) {
        std::ofstream(target.string() + ".dat", std::ios::binary) << source.substr(0, static_cast<size_t>(count));
        // FileSize is the whole source, not the kept part, because ResumeOffset rejects an offset
        // above it. With count 524288 and a 3145728-byte source all its checks pass and the range
        // starts at 524288.
        std::ofstream(target.string() + ".ini") << "[Download]\nOffset=" << count << "\nFileSize=" << source.size()
                                                << "\n";
    }

    wbtesting::TempDir dir;
    fs::path fixtures, root;
    wbtesting::TestHostWindow window;
};

// The lengths leave out the terminating zero, so "anna" gives 4. The rest of the record is zero
// from the initialiser.
tagLogin MakeLogin(const char* name, const char* password) {
    tagLogin login{};
    login.nNameLen = static_cast<uint16_t>(std::strlen(name));
    std::strcpy(login.szName, name);
    login.nPasswordLen = static_cast<uint16_t>(std::strlen(password));
    std::strcpy(login.szPassword, password);
    return login;
}

// Pins the records' byte offsets, which a changed field order, width or packing would shift. A
// two-byte length at 316 puts the type text at 318, and wszPath starts at 280.
TEST(CloudRecords, LayoutByteForByte) {
    tagUploadReq up{};
    up.nTypeLen = 2;
    std::memcpy(up.szType, "12", 2);
    // Four different bytes reveal the order: the lowest, 4, must stand at offset 12 and the
    // highest, 1, at offset 15.
    up.nOffset = 0x01020304;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&up);
    EXPECT_EQ(bytes[316], 2);
    EXPECT_EQ(bytes[318], '1');
    EXPECT_EQ(bytes[319], '2');
    EXPECT_EQ(bytes[12], 4);  // little-endian
    EXPECT_EQ(bytes[15], 1);
    tagDownLoadReq down{};
    down.wszPath[0] = u'R';
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&down)[280], 'R');
}

TEST_F(ClientTest, LoginAnswersTheCookieAndLogsNoSecret) {
    std::vector<std::string> logged;
    tracebook::SetCaptureHook([&](const LogRecord& r) { logged.push_back(r.text); });
    cloudtest::CloudPeer peer(fixtures);
    ASSERT_GT(peer.port, 0);
    CClientInterface client;
    Configure(client, peer);
    client.LoginReq(MakeLogin("anna", "secret"));
    client.LoginReq(MakeLogin("anna", "wrong"));
    Finish(client);
    // The hook refers to the local vector, so it is taken off once the client is idle and before
    // the vector is read.
    tracebook::SetCaptureHook({});
    const auto replies = Terminal();
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].kind, REPLY_LOGIN);
    EXPECT_EQ(replies[0].result, 0);
    EXPECT_EQ(replies[0].cookie, "C0FFEE123456");
    EXPECT_EQ(replies[0].names[0], L"anna");
    EXPECT_EQ(replies[1].result, 3);
    // The rejected password also counts as a connection made: the server answered, and the refusal
    // shows in the reply's result, not in the notice.
    EXPECT_EQ(ConnectNotices(), (std::vector<WPARAM>{0, 0}));
    for (const auto& line : logged) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        // Searching for the first six characters also catches a cookie that was logged shortened.
        EXPECT_EQ(line.find("C0FFEE"), std::string::npos) << line;
    }
}

TEST_F(ClientTest, AccountCallsCarryTheSessionCookie) {
    cloudtest::CloudPeer peer(fixtures);
    CClientInterface client;
    Configure(client, peer);
    client.LoginReq(MakeLogin("anna", "secret"));
    client.ModifyPWReq("secret", "newer");
    client.LogoutReq("C0FFEE123456", "anna");
    Finish(client);
    const auto replies = Terminal();
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[1].kind, REPLY_MODIFY_PW);
    EXPECT_EQ(replies[2].kind, REPLY_LOGOUT);
    const auto requests = peer.Requests();
    // Proves that the session cookie reached the peer at least once, but not with which of the
    // calls.
    EXPECT_NE(std::find(requests.begin(), requests.end(), "cookie=session=C0FFEE123456"), requests.end());
}

TEST_F(ClientTest, ListingMirrorsFoldersAndDropsUnsafeNames) {
    cloudtest::CloudPeer peer(fixtures, {"list:dotdot"});
    CClientInterface client;
    Configure(client, peer);
    client.m_strListPath = os::FromUtf8(root.string());
    tagListReq req{};
    req.nType = 1;
    std::strcpy(req.szPath, "Rootlist\\");
    // The eight letters of "Rootlist" and one backslash; the doubled backslash in the literal is a
    // single character.
    req.nPathLen = 9;
    client.ListDataReq(req, nullptr);
    Finish(client);
    const auto replies = Terminal();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].kind, REPLY_LIST);
    EXPECT_EQ(replies[0].result, 0);
    EXPECT_EQ(replies[0].names, (std::vector<std::wstring>{L"a.png", L"big.avi", L"lessons"}));
    EXPECT_TRUE(fs::is_directory(root / "lessons"));
    EXPECT_TRUE(fs::exists(root / "a.png"));
    EXPECT_EQ(fs::file_size(root / "a.png"), 0u) << "a placeholder";
    // The parent of the root is where a listed name with ".." in front would have put its file.
    EXPECT_FALSE(fs::exists(dir.path() / "evil.png"));
    EXPECT_TRUE(ConnectNotices().empty()) << "a successful listing announces no connection";
}

TEST_F(ClientTest, ListingFetchesMissingThumbnails) {
    std::ofstream(fixtures / "a.thb", std::ios::binary) << "thumbnail";
    cloudtest::CloudPeer peer(fixtures);
    CClientInterface client;
    Configure(client, peer);
    client.m_strListPath = os::FromUtf8(root.string());
    tagListReq req{};
    std::strcpy(req.szPath, "Rootlist\\");
    req.nPathLen = 9;
    // Both listings are requested before either is awaited. The reply order checked below
    // therefore also shows that the first listing's thumbnail is finished before the second
    // listing is answered.
    for (int round = 0; round < 2; ++round) client.ListDataReq(req, nullptr);
    Finish(client);
    const auto replies = Terminal();
    ASSERT_EQ(replies.size(), 3u) << "two listings, one thumbnail";
    EXPECT_EQ(replies[0].kind, REPLY_LIST);
    EXPECT_EQ(replies[0].names, (std::vector<std::wstring>{L"a.png", L"big.avi", L"lessons"}));
    EXPECT_EQ(replies[1].kind, REPLY_DOWNLOAD);
    // The reply names the listed picture, not the ".thb" file that was fetched for it.
    EXPECT_EQ(replies[1].names[0], L"a.png");
    EXPECT_EQ(replies[2].kind, REPLY_LIST) << "a thumbnail that exists is not fetched again";
    EXPECT_EQ(ReadAll(root / "a.thb"), "thumbnail");
}

TEST_F(ClientTest, FailedListingsKeepTheMirror) {
    std::ofstream(root / "kept.png") << "x";
    for (const char* fault : {"list:500", "list:badjson", "list:huge"}) {
        g_replies.clear();
        cloudtest::CloudPeer peer(fixtures, {fault});
        CClientInterface client;
        Configure(client, peer);
        client.m_strListPath = os::FromUtf8(root.string());
        tagListReq req{};
        std::strcpy(req.szPath, "Rootlist\\");
        req.nPathLen = 9;
        client.ListDataReq(req, nullptr);
        Finish(client);
        const auto replies = Terminal();
        ASSERT_EQ(replies.size(), 1u) << fault;
        EXPECT_NE(replies[0].result, 0) << fault;
        EXPECT_TRUE(fs::exists(root / "kept.png")) << fault;
        // a.png is on the server and kept.png is not, so the two checks together show that a
        // failed listing neither adds a placeholder nor removes a file.
        EXPECT_FALSE(fs::exists(root / "a.png")) << fault;
    }
}

TEST_F(ClientTest, CutDownloadResumesWithOneRangeRequest) {
    cloudtest::CloudPeer peer(fixtures, {"file:cut"});
    CClientInterface client;
    Configure(client, peer);
    const fs::path target = root / "big.avi";
    std::ofstream(target) << "";  // the listing's placeholder
    Download(client, "Rootlist\\big.avi", target, 0);
    ASSERT_EQ(Terminal().back().kind, REPLY_TRANSFER_FAILED);
    EXPECT_EQ(fs::file_size(target), 0u) << "a failed download never replaces the target";
    const auto partial = fs::file_size(target.string() + ".dat");
    EXPECT_GT(partial, 0u);
    wchar_t text[32] = {};
    os::GetPrivateProfileStringW(L"Download", L"Offset", L"", text, 32,
                                 os::FromUtf8(target.string() + ".ini").c_str());
    const int32_t offset = static_cast<int32_t>(std::wcstol(text, nullptr, 10));
    // The two agree even though the transfer broke off between bookkeeping steps: RunDownload
    // commits the gathered remainder after Exchange returns and then writes the side file once
    // more. The offset need not be a multiple of 256 KiB.
    EXPECT_EQ(offset, static_cast<int32_t>(partial));

    g_replies.clear();
    Download(client, "Rootlist\\big.avi", target, offset);
    const auto replies = Terminal();
    ASSERT_FALSE(replies.empty());
    EXPECT_EQ(replies.back().kind, REPLY_DOWNLOAD);
    EXPECT_EQ(replies.back().names[0], L"big.avi");
    EXPECT_EQ(ReadAll(target), ReadAll(fixtures / "big.avi"));
    EXPECT_FALSE(fs::exists(target.string() + ".dat"));
    const auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[1].find("range=bytes=" + std::to_string(offset) + "-"), std::string::npos);
    EXPECT_FALSE(window.Received(WM_RES_LIST_REFRESH).empty());
}

TEST_F(ClientTest, DownloadWithWrongLengthKeepsTheCompleteFile) {
    cloudtest::CloudPeer peer(fixtures, {"file:wronglen"});
    CClientInterface client;
    Configure(client, peer);
    const fs::path target = root / "a.png";
    std::ofstream(target) << "older complete copy";
    Download(client, "Rootlist\\a.png", target, 0);
    EXPECT_EQ(Terminal().back().kind, REPLY_TRANSFER_FAILED);
    // The target is replaced by a rename that comes after the transport, size and digest checks,
    // so failing at any of them leaves the older copy alone.
    EXPECT_EQ(ReadAll(target), "older complete copy");
}

TEST_F(ClientTest, StaleSideFileRestartsAtZero) {
    cloudtest::CloudPeer peer(fixtures);
    CClientInterface client;
    Configure(client, peer);
    const fs::path target = root / "a.png";
    std::ofstream(target.string() + ".dat") << "garbage";
    std::ofstream(target.string() + ".ini") << "[Download]\nOffset=999\nFileSize=5\n";
    // The requested offset matches the side file, but the partial file holds 7 bytes and 999 lies
    // beyond both that and FileSize 5. ResumeOffset returns 0, the file is opened with "wb" and
    // the old bytes are gone.
    Download(client, "Rootlist\\a.png", target, 999);
    EXPECT_EQ(Terminal().back().kind, REPLY_DOWNLOAD);
    EXPECT_EQ(ReadAll(target), "png-bytes");
    EXPECT_NE(peer.Requests()[0].find("range=-"), std::string::npos) << "no range sent";
}

TEST_F(ClientTest, DownloadOutsideTheRootIsRefused) {
    cloudtest::CloudPeer peer(fixtures);
    CClientInterface client;
    Configure(client, peer);
    Download(client, "Rootlist\\a.png", root / ".." / "escaped.png", 0);
    EXPECT_EQ(Terminal().back().kind, REPLY_TRANSFER_FAILED);
    // RunDownload checks the root before it opens the partial file or contacts the server, hence
    // neither a ".dat" file nor a request.
    EXPECT_FALSE(fs::exists(dir.path() / "escaped.png.dat"));
    EXPECT_TRUE(peer.Requests().empty());
}

TEST_F(ClientTest, CutUploadResumes) {
    cloudtest::CloudPeer peer(fixtures, {"upload:cut"});
    CClientInterface client;
    Configure(client, peer);
    const fs::path source = dir.path() / "lesson.png";
    std::ofstream(source, std::ios::binary) << Bytes(1 << 20, 3);
    tagUploadReq req{};
    ASSERT_EQ(GetFileMD5(os::FromUtf8(source.string()).c_str(), req.szDigest), 0);
    int32_t total = 0, remaining = 0;
    ASSERT_EQ(GetDownloadInfo(os::FromUtf8(source.string()).c_str(), &total, &remaining, 0, 70), 0);
    req.nTotal = total;
    client.m_strUploadPath = os::FromUtf8(source.string());
    client.m_strUploadName = L"lesson.png";
    client.UploadFileReq(req, "C0FFEE123456");
    Finish(client);
    auto replies = Terminal();
    ASSERT_EQ(replies.back().kind, REPLY_UPLOAD_RECEIVED);
    const int32_t accepted = replies.back().numbers[2];
    EXPECT_EQ(accepted, total / 2);
    // With a total of 1048576 and 524288 accepted, RunUpload reports 524288 * 100 / 1048576 = 50.
    // It reports 100 once the accepted offset reaches the total.
    EXPECT_LT(replies.back().numbers[1], 100);

    g_replies.clear();
    req.nOffset = accepted;
    client.UploadFileReq(req, "C0FFEE123456");
    Finish(client);
    replies = Terminal();
    ASSERT_EQ(replies.back().kind, REPLY_UPLOAD_RECEIVED);
    EXPECT_EQ(replies.back().numbers[1], 100);
    EXPECT_EQ(replies.back().numbers[2], total);
    EXPECT_EQ(ReadAll(fixtures / "_uploads" / "lesson.png"), ReadAll(source));
    const auto requests = peer.Requests();
    // The second upload sends just the rest, 1048576 - 524288 = 524288 bytes. Its entry is second
    // from the end of the peer's log.
    EXPECT_NE(requests[requests.size() - 2].find("body=" + std::to_string(total - accepted)), std::string::npos);
}

// Unreachable servers: exactly one 1829 (failed) and one terminal reply, and nothing on disk lost.
TEST_F(ClientTest, OfflineOrRefused) {
    std::ofstream(root / "kept.png") << "x";
    struct Case {
        const char* name;
        const char* host;
        const char* certName;
        bool trustCa;
        bool closePort;
    };
    // Each case breaks one thing and leaves the others in order, so a failure can be put down to
    // the port, the name lookup, the trusted issuer or the certificate's name.
    const Case cases[] = {
        {"closed port", "cloud.test", "cloud.test", true, true},
        {"unresolvable", "nowhere.test", "cloud.test", true, false},
        {"untrusted certificate", "cloud.test", "cloud.test", false, false},
        {"wrong name", "cloud.test", "other.test", true, false},
    };
    for (const auto& c : cases) {
        g_replies.clear();
        auto peer = std::make_unique<cloudtest::CloudPeer>(fixtures, std::vector<std::string>{}, c.certName);
        CClientInterface client;
        Configure(client, *peer, c.host);
        if (!c.trustCa) client.m_strCaFile.clear();
        // Configure has already copied the port number, so the client now calls a port whose
        // listener is gone. This is why the peer is held by a pointer.
        if (c.closePort) peer.reset();
        // The window keeps the notices of earlier cases, so one more than before is expected, not
        // a total of one.
        const int before = static_cast<int>(window.Received(WM_RES_CONNECT_RESULT).size());
        client.LoginReq(MakeLogin("anna", "secret"));
        Finish(client);
        const auto replies = Terminal();
        ASSERT_EQ(replies.size(), 1u) << c.name;
        EXPECT_EQ(replies[0].kind, REPLY_TRANSFER_FAILED) << c.name;
        const auto notices = window.Received(WM_RES_CONNECT_RESULT);
        ASSERT_EQ(static_cast<int>(notices.size()), before + 1) << c.name;
        EXPECT_EQ(notices.back().wParam, 1u) << c.name;
        if (peer) {
            // In both certificate cases the peer is running, yet it must not have seen a request:
            // the login data may not leave before the certificate is accepted.
            EXPECT_TRUE(peer->Requests().empty()) << c.name;
        }
        EXPECT_TRUE(fs::exists(root / "kept.png"));
    }
}

TEST(CaSetting, OnlyAPrivateFileIsRead) {
    wbtesting::TempDir dir;
    const auto file = dir.path() / "cloud.ini";
    std::ofstream(file) << "CaFile=/tmp/ca.pem\n";
    CClientInterface client;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_FALSE(client.LoadCaSetting(file.string()));
    // Content and owner stay the same and only the group's read bit is dropped, so the mode alone
    // decides between refusal and acceptance.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(client.LoadCaSetting(file.string()));
    EXPECT_EQ(client.m_strCaFile, "/tmp/ca.pem");
}

TEST(FileInfo, DigestAndSizes) {
    wbtesting::TempDir dir;
    const auto file = dir.path() / "f.bin";
    std::ofstream(file) << "abc";
    // An MD5 digest takes 32 hexadecimal digits and a terminating zero. The expected text is in
    // capitals, so a change of letter case fails the comparison.
    char digest[34];
    ASSERT_EQ(GetFileMD5(os::FromUtf8(file.string()).c_str(), digest), 0);
    EXPECT_STREQ(digest, "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(GetFileMD5(L"/nonexistent/file", digest), 1);
    int32_t total = 0, remaining = 0;
    // Offset 1 in a file of 3 bytes leaves 2. Offset 4 below lies past the end and is reported as
    // an error.
    EXPECT_EQ(GetDownloadInfo(os::FromUtf8(file.string()).c_str(), &total, &remaining, 1, 60), 0);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(remaining, 2);
    EXPECT_EQ(GetDownloadInfo(os::FromUtf8(file.string()).c_str(), &total, &remaining, 4, 60), 1);
    int64_t size = 0;
    GetUploadFileSize(os::FromUtf8(file.string()).c_str(), &size);
    EXPECT_EQ(size, 3);
}

TEST(HostName, LiteralsResolverAndTimeout) {
    char address[64];
    // A numeric address is converted before the test resolver is installed, so it must not depend
    // on one.
    GetHostByName("127.0.0.1", address);
    EXPECT_STREQ(address, "127.0.0.1");
    cloudtest::UseTestResolver();
    GetHostByName("cloud.test", address);
    EXPECT_STREQ(address, "127.0.0.1");
    GetHostByName("nowhere.test", address);
    EXPECT_STREQ(address, "");
    // Takes the test resolver out again so that it does not carry over into tests that run later
    // in the same process.
    wireformat::SetResolver({});
}

}  // namespace

namespace {

// After a crash the partial file may run ahead of the last bookkeeping: the download goes on from the
// side file's offset and sends again only what came after it.
TEST_F(ClientTest, PartialAheadOfTheSideFileResumesAtTheBookkeeping) {
    cloudtest::CloudPeer peer(fixtures);
    CClientInterface client;
    Configure(client, peer);
    const fs::path target = root / "big.avi";
    const std::string source = ReadAll(fixtures / "big.avi");
    // 600000 bytes are 75712 more than the side file counts. RunDownload cuts the file back to
    // 524288 before it asks for the range, so the surplus is neither kept nor counted twice.
    std::ofstream(target.string() + ".dat", std::ios::binary) << source.substr(0, 600000);
    std::ofstream(target.string() + ".ini") << "[Download]\nOffset=524288\nFileSize=" << source.size() << "\n";
    Download(client, "Rootlist\\big.avi", target, 524288);
    EXPECT_EQ(Terminal().back().kind, REPLY_DOWNLOAD);
    EXPECT_EQ(ReadAll(target), source);
    EXPECT_NE(peer.Requests()[0].find("range=bytes=524288-"), std::string::npos);
}

// Has to stay equal to kBookkeepingStep in Transfers.h, since the expected number of replies and
// their values are worked out from it.
constexpr int32_t kStep = 256 * 1024;  // how often the side file and the progress follow a download

// Answers -1 when the file or the key is missing, which keeps that apart from the 0 written after
// a digest mismatch.
int64_t SideOffset(const fs::path& target) {
    wchar_t text[32] = {};
    os::GetPrivateProfileStringW(L"Download", L"Offset", L"-1", text, 32, os::FromUtf8(target.string() + ".ini").c_str());
    return std::wcstoll(text, nullptr, 10);
}

// Every 256 KiB the side file and then a progress reply follow the transfer, and neither ever counts
// a byte the partial file does not hold yet.
TEST_F(ClientTest, ProgressAndSideFileCountOnlyBytesTheFileHolds) {
    cloudtest::CloudPeer peer(fixtures);
    CClientInterface client;
    Configure(client, peer);
    const fs::path target = root / "big.avi";
    const fs::path partial = target.string() + ".dat";
    struct Seen {
        int32_t total, done;
        int64_t held, side;
    };
    std::vector<Seen> seen;
    g_observe = [&](const Reply& reply) {
        std::error_code error;
        const auto held = fs::file_size(partial, error);
        // The last progress reply comes after the partial file has been renamed to the target, so
        // file_size fails and the reply is not recorded. That leaves 3145728 / 262144 = 12 entries
        // instead of 13.
        if (reply.kind == REPLY_PROGRESS && !error)
            seen.push_back({reply.numbers[0], reply.numbers[1], static_cast<int64_t>(held), SideOffset(target)});
    };
    Download(client, "Rootlist\\big.avi", target, 0);
    g_observe = nullptr;
    ASSERT_EQ(Terminal().back().kind, REPLY_DOWNLOAD);
    const int32_t size = 3 << 20;
    ASSERT_EQ(seen.size(), static_cast<size_t>(size / kStep));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].total, size) << i;
        EXPECT_EQ(seen[i].done, static_cast<int32_t>((i + 1) * kStep)) << i;
        EXPECT_EQ(seen[i].side, seen[i].done) << i;
        EXPECT_GE(seen[i].held, seen[i].done) << i;
    }
    std::lock_guard lock(g_lock);
    // Searched from the back, because the REPLY_DOWNLOAD reply follows the final progress reply.
    // That one reports the full size as both total and done.
    const Reply& last = *std::find_if(g_replies.rbegin(), g_replies.rend(),
                                      [](const Reply& r) { return r.kind == REPLY_PROGRESS; });
    EXPECT_EQ(last.numbers[0], size);
    EXPECT_EQ(last.numbers[1], size);
}

// The digest covers every byte of the file, the part kept from an earlier attempt included: a file
// that differs from the server's digest anywhere never replaces the target, and the next attempt
// starts over.
TEST_F(ClientTest, DigestCoversEveryByteOfTheFile) {
    const std::string source = ReadAll(fixtures / "big.avi");
    const int64_t kept = 524288;
    struct Case {
        const char* name;
        const char* fault;
        int64_t kept;  // bytes of an earlier attempt; 0: none
        bool keptWrong;
        bool succeeds;
    };
    const Case cases[] = {
        {"byte flipped in transit", "file:corrupt", 0, false, false},
        {"byte flipped in transit after a resume", "file:corrupt", kept, false, false},
        {"kept part wrong", "", kept, true, false},
        {"range ignored, the wrong kept part dropped", "file:norange", kept, true, true},
    };
    for (const auto& c : cases) {
        g_replies.clear();
        std::vector<std::string> faults;
        if (*c.fault) faults.push_back(c.fault);
        cloudtest::CloudPeer peer(fixtures, faults);
        CClientInterface client;
        Configure(client, peer);
        const fs::path target = root / "big.avi";
        std::ofstream(target) << "older complete copy";
        std::string earlier = source;
        // Byte 1000 lies within the kept 524288 bytes, and flipping one bit leaves the length
        // unchanged, so the size check passes and the digest has to find the difference.
        if (c.keptWrong) earlier[1000] = static_cast<char>(earlier[1000] ^ 1);
        if (c.kept) KeepPart(target, earlier, c.kept);
        Download(client, "Rootlist\\big.avi", target, static_cast<int32_t>(c.kept));
        const auto requests = peer.Requests();
        ASSERT_EQ(requests.size(), 1u) << c.name;
        // The range is requested in the "range ignored" case too. The peer answers with the whole
        // file, whereupon RunDownload empties the partial file and resets the digest, so the wrong
        // kept byte no longer matters.
        EXPECT_NE(requests[0].find(c.kept ? "range=bytes=524288-" : "range=-"), std::string::npos) << c.name;
        EXPECT_EQ(Terminal().back().kind, c.succeeds ? REPLY_DOWNLOAD : REPLY_TRANSFER_FAILED) << c.name;
        EXPECT_EQ(ReadAll(target), c.succeeds ? source : "older complete copy") << c.name;
        // Holds for either outcome: a digest mismatch deletes the partial file, and success
        // renames it to the target.
        EXPECT_FALSE(fs::exists(target.string() + ".dat")) << c.name;
        if (c.succeeds) {
            EXPECT_FALSE(fs::exists(target.string() + ".ini")) << c.name;
        } else {
            EXPECT_EQ(SideOffset(target), 0) << c.name;
        }
        // A failed case leaves a side file with offset 0. Removing it lets the next case start
        // with nothing but what KeepPart writes; after a success there is nothing to remove.
        fs::remove(target.string() + ".ini");
    }
}

// A download cancelled half way keeps what it received, counted by the side file, and the next request
// fetches only the rest.
TEST_F(ClientTest, CancelledDownloadKeepsItsPartAndResumes) {
    cloudtest::CloudPeer peer(fixtures, {"file:stall"});
    const fs::path target = root / "big.avi";
    std::ofstream(target) << "";  // the listing's placeholder
    std::mutex lock;
    std::condition_variable arrived;
    bool progressed = false;
    g_observe = [&](const Reply& reply) {
        if (reply.kind != REPLY_PROGRESS) return;
        std::lock_guard guard(lock);
        progressed = true;
        arrived.notify_all();
    };
    // Declared after the mutex, the condition variable and the flag, so it is destroyed before
    // them if the assertion below returns early while the transfer may still call the observer.
    CClientInterface client;
    Configure(client, peer);
    RequestDownload(client, "Rootlist\\big.avi", target, 0);
    {
        std::unique_lock guard(lock);
        // The predicate covers a reply that arrived before the wait began as well as spurious
        // wakeups. The time limit turns a transfer that never progresses into a failure instead of
        // a hang.
        ASSERT_TRUE(arrived.wait_for(guard, std::chrono::seconds(30), [&] { return progressed; }));
    }
    std::vector<std::string> logged;
    tracebook::SetCaptureHook([&](const LogRecord& r) { logged.push_back(r.text); });
    client.Exit();
    Finish(client);
    tracebook::SetCaptureHook({});
    g_observe = nullptr;
    EXPECT_EQ(Terminal().back().kind, REPLY_TRANSFER_FAILED);
    // Ended by the cancel, not by the stalled peer (the transfer's own 30 s limit).
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const std::string& line) {
        return line.find("download failed") != std::string::npos && line.find("aborted") != std::string::npos;
    }));
    EXPECT_EQ(fs::file_size(target), 0u);
    const int64_t offset = SideOffset(target);
    // The observer was woken by a progress reply, and RunDownload writes the side file before it
    // sends one, so at least one full step is on record.
    EXPECT_GE(offset, kStep);
    EXPECT_EQ(offset, static_cast<int64_t>(fs::file_size(target.string() + ".dat")));

    g_replies.clear();
    // The same client takes this request, so Exit must end the running transfer without making the
    // object unusable.
    Download(client, "Rootlist\\big.avi", target, static_cast<int32_t>(offset));
    EXPECT_EQ(Terminal().back().kind, REPLY_DOWNLOAD);
    EXPECT_EQ(ReadAll(target), ReadAll(fixtures / "big.avi"));
    const auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[1].find("range=bytes=" + std::to_string(offset) + "-"), std::string::npos);
}

}  // namespace
