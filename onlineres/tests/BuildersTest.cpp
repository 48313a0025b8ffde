// The request builders: records, kinds, the curtain, remote paths, character checks, upload rows; and
// a login end to end through the client and a loopback peer.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "CloudPeer.h"
#include "cloudagent/ClientInterface.h"
#include "cloudshelf/InfoDatabase.h"
#include "cloudshelf/ResourceBrowser.h"
#include "cloudshelf/ResourceWindowLink.h"
#include "oscore/Text.h"
#include "wbtesting/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The request builders of ResourceBrowser run here against a real client without a server, a real
// database and this fake window, which records the request kinds and counts the curtains. Most
// tests call a Send method and then look at what it left behind: the kind, the pending record, the
// client's mode or the upload row. The login test adds a loopback peer and follows the reply
// through OnReply into the database. Tests that send requests end with WaitIdle, so that the
// client has finished before the fixture is destroyed.
class FakeWindow : public IResourceWindowLink {
public:
    void SetRequestKind(int kind) override { kinds.push_back(kind); }
    void ShowConnectCurtain() override { ++curtains; }
    void EnableBackButton() override { ++backOn; }
    void RefreshList() override { ++refreshes; }
    HWND GetWindowHandle() override { return {}; }
    std::vector<int> kinds;
    int curtains = 0, backOn = 0, refreshes = 0;
};

TEST(BuildRemotePath, MapsThePrivateAreaAndTheRest) {
    ResourceBrowser browser;
    browser.m_strDownloadRoot = L"/h/ResourceData";
    browser.m_bLoggedIn = 1;
    browser.m_strUserName = L"anna";
    struct Case {
        const wchar_t* local;
        const char* remote;
        const wchar_t* relative;
        int result;
    };
    const Case cases[] = {
        {L"/h/ResourceData/anna", "Private", L"", 1},
        {L"/h/ResourceData/anna/sub/f.png", "Private\\\\sub\\f.png", L"\\\\sub\\f.png", 1},
        {L"/h/ResourceData/anna2/f.png", "Rootlist\\\\anna2\\f.png", L"\\\\anna2\\f.png", 0},
        {L"/h/ResourceData", "Rootlist\\", L"\\", 0},
    };
    for (const auto& c : cases) {
        std::string remote;
        std::wstring relative;
        EXPECT_EQ(browser.BuildRemotePath(c.local, remote, relative), c.result) << os::ToUtf8(c.local);
        EXPECT_EQ(remote, c.remote) << os::ToUtf8(c.local);
        EXPECT_EQ(relative, c.relative) << os::ToUtf8(c.local);
    }
    // The same folder without a login is no longer private, even though the user name is still
    // set.
    browser.m_bLoggedIn = 0;
    std::string remote;
    std::wstring relative;
    EXPECT_EQ(browser.BuildRemotePath(L"/h/ResourceData/anna", remote, relative), 0);
    EXPECT_EQ(remote, "Rootlist\\\\anna");
}

TEST(CharacterChecks, Tables) {
    // The two checks report in opposite ways. For passwords 0 is good and 4 is a refused
    // character; for names 1 is good and 0 is refused. Both accept an empty text.
    const std::pair<const char*, int> passwords[] = {
        {"", 0}, {"abc123", 0}, {"a@#$%^&*+/=!?-_()", 0}, {"ab c", 4}, {"abc d", 4}, {"ab~", 4}, {"\xD5\xC5", 4}};
    for (auto [text, expected] : passwords) EXPECT_EQ(CheckPasswordChars(text), expected) << text;
    // An underscore and Chinese characters are allowed in a name, but a hyphen, a dot or a space
    // is not.
    const std::pair<const wchar_t*, int> names[] = {
        {L"", 1}, {L"anna", 1}, {L"张老师", 1}, {L"an_na", 1}, {L"a.b", 0}, {L"a b", 0}, {L"a@b", 0},
        {L"a`b", 0}, {L"a\"b", 0}, {L"a|b", 0}, {L"a-b", 0}};
    for (auto [text, expected] : names) EXPECT_EQ(CheckNameChars(text), expected) << os::ToUtf8(text);
}

class BuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<CInfoDatabase>(os::FromUtf8((dir.path() / "info.db").string()));
        browser.m_pDatabase = db.get();
        browser.m_pClient = &client;
        browser.m_pWindow = &window;
        browser.m_strUserName = L"anna";
        browser.m_bLoggedIn = 1;
        std::strcpy(browser.m_szCookie, "C0FFEE123456");
        file = dir.path() / "lesson.png";
        // Exactly 1000 bytes, the size against which the offsets in the upload test are measured.
        std::ofstream(file, std::ios::binary) << std::string(1000, 'x');
    }
    std::wstring File() const { return os::FromUtf8(file.string()); }
    // Counts the rows for this file and user, which tells a resumed upload from one that added a
    // second row.
    int UploadRows() {
        CppSQLite3Query q;
        tagUploadRecord key{0, 0, File(), L"anna"};
        db->Select(q, DB_SELECT_UPLOAD, &key);
        int rows = 0;
        for (; !q.eof(); q.nextRow()) ++rows;
        return rows;
    }

    // The order matters: members are destroyed from last to first, so the browser goes before the
    // objects it points to, and the folder goes after the database inside it.
    wbtesting::TempDir dir;
    fs::path file;
    std::unique_ptr<CInfoDatabase> db;
    CClientInterface client;  // no server configured: requests fail quietly
    FakeWindow window;
    ResourceBrowser browser;
};

TEST_F(BuilderTest, KindsModesAndCurtain) {
    browser.SendLoginReq(L"anna", L"secret");
    EXPECT_EQ(client.m_nRequestMode, 0);
    browser.SendLogoutReq();
    EXPECT_EQ(client.m_nRequestMode, 1);
    browser.SendRegisterReq(L"张三", L"pw", L"z@x.y");
    browser.SendVerifyEmailReq(L"1234", 0);
    browser.SendModifyInfoReq(L"pw", L"new@x.y");
    browser.SendModifyPWReq(L"pw", L"pw2");
    browser.SendFindPWReq(L"anna", L"a@x.y");
    browser.SendDeletePrivateFileReq(L"/r/anna/f.png");
    // One kind for each call, in the order of the calls above, and each call also lowers the
    // curtain once.
    EXPECT_EQ(window.kinds, (std::vector<int>{21, 129, 22, 23, 48, 49, 53, 38}));
    EXPECT_EQ(window.curtains, 8);
    client.WaitIdle();
}

TEST_F(BuilderTest, PendingRecordsAreKept) {
    browser.SendRegisterReq(L"张三", L"pw", L"z@x.y");
    // Two characters take four bytes in CP936, and the length leaves out the terminator. The unary
    // plus passes the field's value as a plain number.
    EXPECT_EQ(+browser.m_pendingRegister.nNameLen, 4);
    EXPECT_EQ(std::string(browser.m_pendingRegister.szName), "\xD5\xC5\xC8\xFD");
    EXPECT_EQ(+browser.m_pendingRegister.nEmailLen, 5);
    EXPECT_EQ(std::string(browser.m_pendingRegister.szEmail), "z@x.y");
    browser.SendModifyPWReq(L"pw", L"pw2");
    EXPECT_EQ(browser.m_pendingChange.strUserName, L"anna");
    EXPECT_EQ(browser.m_pendingChange.szPassword[0], 0) << "no digest is kept";
    // A password change leaves the email empty, and the change of account data below fills it.
    EXPECT_EQ(browser.m_pendingChange.szEmail[0], 0);
    browser.SendModifyInfoReq(L"pw", L"new@x.y");
    EXPECT_STREQ(browser.m_pendingChange.szEmail, "new@x.y");
    browser.SendDeletePrivateFileReq(L"/r/anna/f.png");
    EXPECT_EQ(browser.m_strPendingDelete, L"/r/anna/f.png");
    client.WaitIdle();
}

TEST_F(BuilderTest, TooLongTextsStopAtTheirField) {
    // Twenty characters would take 40 bytes, twice what the name field holds.
    browser.SendLoginReq(std::wstring(20, L'张'), std::wstring(30, L'p'));
    browser.SendRegisterReq(std::wstring(20, L'张'), L"pw", std::wstring(80, L'e'));
    EXPECT_EQ(+browser.m_pendingRegister.nNameLen, 20);  // ten characters of two bytes and a terminator
    EXPECT_EQ(+browser.m_pendingRegister.nEmailLen, 51);
    client.WaitIdle();
}

TEST_F(BuilderTest, UploadRows) {
    int64_t offset = -1;
    // The result is 1 when there is no row, 2 when a partial row can be resumed from its offset,
    // and 0 when a row exists but sending starts from the beginning.
    EXPECT_EQ(browser.FindUploadRecord(File(), offset), 1);
    browser.SendUploadReq(File());
    EXPECT_EQ(UploadRows(), 1);
    EXPECT_EQ(client.m_nUploadSize, 1000);
    EXPECT_EQ(client.m_strUploadName, L"lesson.png");
    EXPECT_EQ(client.m_nRequestMode, 1);
    EXPECT_EQ(browser.FindUploadRecord(File(), offset), 2);
    EXPECT_EQ(offset, 0);
    // Takes no path: the offset goes to the file of the last SendUploadReq, so that call must come
    // first.
    browser.SaveUploadOffset(400);
    EXPECT_EQ(browser.FindUploadRecord(File(), offset), 2);
    EXPECT_EQ(offset, 400);
    browser.SendUploadReq(File());
    EXPECT_EQ(UploadRows(), 1) << "a partial row resumes and adds no row";
    browser.SaveUploadOffset(1000);
    EXPECT_EQ(browser.FindUploadRecord(File(), offset), 0);
    browser.SendUploadReq(File());
    EXPECT_EQ(UploadRows(), 1) << "a complete row is sent again from 0 and adds no row";
    // The file is now 1005 bytes while its row was made for 1000, so the saved offset of 500 no
    // longer applies.
    std::ofstream(file, std::ios::binary | std::ios::app) << "grown";
    browser.SaveUploadOffset(500);
    EXPECT_EQ(browser.FindUploadRecord(File(), offset), 0) << "a row for another size restarts at 0";
    EXPECT_EQ(window.kinds, (std::vector<int>{35, 35, 35}));
    client.WaitIdle();
}

// A file that can't be read stops the request before anything is visible: no kind, no curtain and
// no row.
TEST_F(BuilderTest, NoDigestNothingSent) {
    browser.SendUploadReq(L"/nonexistent/file.png");
    EXPECT_TRUE(window.kinds.empty());
    EXPECT_EQ(window.curtains, 0);
    int64_t offset = 0;
    EXPECT_EQ(browser.FindUploadRecord(L"/nonexistent/file.png", offset), 1);
}

TEST_F(BuilderTest, SaveLoginUserInsertsThenUpdates) {
    tagLoginAck ack{};
    std::strcpy(ack.szName, "anna");
    std::strcpy(ack.szEmail, "a@x.y");
    // The result tells the two ways apart: 0 for a user newly inserted, 1 for one updated. The
    // query below shows that the update replaced the email.
    EXPECT_EQ(browser.SaveLoginUser(ack), 0);
    std::strcpy(ack.szEmail, "b@x.y");
    EXPECT_EQ(browser.SaveLoginUser(ack), 1);
    CppSQLite3Query q;
    db->Select(q, DB_SELECT_USER, L"anna");
    EXPECT_EQ(q.getStringField(q.fieldIndex("FEmail")), "b@x.y");
    EXPECT_EQ(browser.IsCachedUser(L"anna"), 1);
    EXPECT_EQ(browser.IsCachedUser(L"bert"), 0);
}

// OnReply is a free function with no test object at hand, so it leaves its results in globals, and
// the lock covers a call from another thread.
std::mutex g_lock;
std::vector<std::pair<int, short>> g_replies;
tagLoginAck g_ack{};

void OnReply(int kind, short result, void* data) {
    std::lock_guard lock(g_lock);
    g_replies.emplace_back(kind, result);
    // The record is copied, so the test can still use it after the callback has returned. Replies
    // without data leave it unchanged.
    if (kind == REPLY_LOGIN && data) g_ack = *static_cast<tagLoginAck*>(data);
}

TEST_F(BuilderTest, LoginEndToEndFillsTheCache) {
    {
        std::lock_guard lock(g_lock);
        g_replies.clear();  // the replies of this test only, however often it runs
    }
    const fs::path fixtures = dir.path() / "server";
    fs::create_directories(fixtures);
    cloudtest::CloudPeer peer(fixtures);
    client.m_pCallback = OnReply;
    std::strcpy(client.m_szServerAddr, "cloud.test");
    client.m_nPort = peer.port;
    client.m_strCaFile = peer.caFile;
    browser.SendLoginReq(L"anna", L"secret");
    // The replies are read below without the lock, which is possible only because the client has
    // finished by then.
    client.WaitIdle();
    ASSERT_EQ(g_replies.size(), 1u);
    EXPECT_EQ(g_replies[0], (std::pair<int, short>{REPLY_LOGIN, 0}));
    // The acknowledgement from the peer is saved as a new user, hence 0.
    EXPECT_EQ(browser.SaveLoginUser(g_ack), 0);
    EXPECT_EQ(browser.IsCachedUser(L"anna"), 1);
}

TEST(GetResourceBrowser, OneObjectUntilDeleted) {
    ResourceBrowser* first = GetResourceBrowser();
    EXPECT_EQ(GetResourceBrowser(), first);
    first->m_strUserName = L"anna";
    DeleteResourceBrowser();
    // The empty name proves that this is a new object. Comparing addresses would not, since a new
    // object may get the old one's address.
    EXPECT_TRUE(GetResourceBrowser()->m_strUserName.empty());
    DeleteResourceBrowser();
}

}  // namespace
