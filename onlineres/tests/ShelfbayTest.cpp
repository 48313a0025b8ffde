// The resource window as a person and the host use it: the interface, panes, keys, Delete, replies,
// navigation, the path bar, downloads, and the window end to end against the loopback peer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "CloudPeer.h"
#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "cloudagent/ClientInterface.h"
#include "cloudshelf/ResourceInterface.h"
#include "cloudshelf/LoginDlg.h"
#include "cloudshelf/RegisterDlg.h"
#include "cloudshelf/ShelfbayDlg.h"
#include "cloudshelf/UploadDlg.h"
#include "interfaces/HostMessages.h"
#include "oscore/Paths.h"
#include "oscore/Process.h"
#include "oscore/Profile.h"
#include "oscore/Text.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "osui/Screens.h"
#include "osui/ShowDesktop.h"
#include "osui/WindowExtras.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"
#include "widgetry/MsgBox.h"

namespace fs = std::filesystem;

namespace {

// Drives the resource window as its host and its user do. ShelfTest prepares a board window, a
// temporary home whose ResourceData folder mirrors the server, and hooks that record callbacks,
// message boxes and opened programs; Open then creates the window on a chosen pane. ShelfPeerTest
// adds a settings file and a loopback server, both needed before the window is made. Pages are
// modal and block their caller, so tests act on them from inside the AnswerPages handler. Replies
// come from the client's side and reach the window through its message loop, hence WaitIdle first
// and RunUntilIdle second before a check.
void WriteFile(const fs::path& path, const std::string& bytes, bool executable = false) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    if (executable) chmod(path.c_str(), 0755);
}

// The window takes a plain function pointer, which cannot carry a fixture, so the records live in
// static storage. SetUp clears them for the next test.
struct Callbacks {
    static inline std::vector<std::pair<int, std::u16string>> seen;
    static int Record(UINT code, long param) {
        const auto* info = reinterpret_cast<const ResourceDropInfo*>(static_cast<intptr_t>(param));
        EXPECT_EQ(code, 1u);
        EXPECT_EQ(info->x, -1);
        EXPECT_EQ(info->y, -1);
        // The path is copied into a string of its own, so the checks made later do not depend on
        // the record still being there.
        seen.emplace_back(info->nKind, std::u16string(info->szPath));
        return 0;
    }
};

// The window over temporary volumes, with a cache in the temporary folder, texts shown as their keys,
// message boxes answered and recorded, and the default program recorded.
class ShelfTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(board.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1280, 800}, nullptr, 0));
        home = tmp.path() / "home";
        fs::create_directories(home / "ResourceData");
        SetShelfbayDatabasePath(os::FromUtf8((tmp.path() / "info.db").string()));
        ResourceBrowser* b = GetResourceBrowser();
        const std::wstring volume = os::FromUtf8(home.string());
        // The function outlives SetUp, so it holds its own copy of the volume path and not a
        // reference to the local variable.
        b->m_volumes = [volume] { return std::vector<Volume>{{volume, 100}}; };
        // With keys in place of texts the checks compare against names such as DeleteFile and do
        // not depend on a language.
        b->m_text = [](const wchar_t* key) { return std::wstring(key); };
        // Answering true says that the default program took the target; ActivateSelected tells the
        // host about an outside file on that condition.
        os::SetDefaultProgramOpener([this](const std::string& target) {
            opened.push_back(target);
            return true;
        });
        AnswerModals([this](osui::ModalRequest& r) -> std::optional<intptr_t> {
            // A message box is recognised by its window class. Other modal windows are counted and
            // cancelled at once, so a page opened by surprise cannot block the test.
            if (auto* box = dynamic_cast<CMsgBoxDlg*>(CWnd::FromHandle(r.window))) {
                boxes.push_back(box->m_strMsg);
                // Read at the moment the box appears, so a test can change the reply between two
                // boxes.
                return answer;
            }
            ++otherModals;
            return IDCANCEL;
        });
        Callbacks::seen.clear();
    }
    void TearDown() override {
        // The resource window goes before the board that it sits on. The program opener holds a
        // pointer to the fixture and is therefore taken away while the fixture still exists.
        shelf.DeleteAllWindow();
        board.DestroyWindow();
        os::SetDefaultProgramOpener({});
        UiTest::TearDown();
    }
    // Message boxes are recorded and answered with OK; every other modal window goes to `pages`.
    void AnswerPages(std::function<std::optional<intptr_t>(osui::ModalRequest&)> pages) {
        // Replaces the handler from SetUp, so answer and otherModals have no effect from here on.
        // The callable is copied, but the locals it captures by reference have to outlive the
        // modal windows.
        AnswerModals([this, pages](osui::ModalRequest& r) -> std::optional<intptr_t> {
            if (auto* box = dynamic_cast<CMsgBoxDlg*>(CWnd::FromHandle(r.window))) {
                boxes.push_back(box->m_strMsg);
                return IDOK;
            }
            return pages(r);
        });
    }
    CShelfbayDlg& Open(const wchar_t* pane) {
        shelf.m_strPaneName = pane;
        // A failing ASSERT returns without a value, which a function returning a reference cannot
        // do, so it sits in a lambda of its own. Leaving the lambda does not leave Open; the next
        // line stops the program when there is no window to return.
        [&] { ASSERT_EQ(shelf.CreateShelfbay(&board, host.hwnd(), &Callbacks::Record), 1); }();
        if (!shelf.m_pShelfbayDlg) std::abort();
        // Without a server the online pane's first listing fails; that is not what these tests look at.
        shelf.m_pShelfbayDlg->m_pClient->WaitIdle();
        // The client is idle by now, and the loop delivers what it posted. Clearing the boxes
        // earlier would let the failure of the first listing show up in the test's own records.
        RunUntilIdle();
        boxes.clear();
        return *shelf.m_pShelfbayDlg;
    }
    // The local folder that stands for the server's root; it is also the first entry of the online
    // pane's history.
    std::wstring Root() const { return os::FromUtf8((home / "ResourceData").string()); }

    // Declared first and so destroyed last of these members: the folder is still there while the
    // window objects go.
    wbtesting::TempDir tmp;
    fs::path home;
    wbtesting::TestHostWindow host;
    CWnd board;  // the board the window sits on
    CResourceInterface shelf;
    std::vector<std::string> opened;
    std::vector<std::wstring> boxes;
    intptr_t answer = IDOK;
    int otherModals = 0;
};

// A missing button counts as disabled, so a negative check also passes for a button that was not
// made.
bool Enabled(CPngButton* button) { return button && button->m_eStatus != BTN_DISABLE; }

// The window is 413 × 527 in an area of 1280 × 800. Above the point, 600 - 527 = 73, while 200 -
// 527 is negative and becomes 0. Below it, 100 + 62 = 162, but 500 + 62 would run out at the
// bottom, so the origin is 800 - 527 = 273. At x = 1000 the window does not fit, so it moves back
// to 1280 - 413 = 867, and the same shift of 108 as in the other rows above and below gives 975.
TEST(AnchorOrigin, Table) {
    struct Case {
        int mode, x, y;
        POINT want;
    } const cases[] = {
        {1, 100, 600, {208, 73}},     // above the point
        {1, 100, 200, {208, 0}},      // above, clipped to the top
        {4, 100, 100, {213, 100}},    // to the right
        {0, 100, 100, {208, 162}},    // below
        {7, 100, 500, {208, 273}},    // below, clipped to the bottom
        {0, 1000, 100, {975, 162}},   // past the right edge: moved back, then shifted
    };
    for (const Case& c : cases) {
        const POINT at = AnchorOrigin(c.mode, c.x, c.y, 413, 527, 1280, 800);
        EXPECT_EQ(at.x, c.want.x) << c.mode << " " << c.x << " " << c.y;
        EXPECT_EQ(at.y, c.want.y) << c.mode << " " << c.x << " " << c.y;
    }
}

// The extension comes without its dot. The numbers are the kinds that the host callback receives:
// in ActivationByExtension the MP3 arrives as 5 and the PNG as 1. Kind 0 leads to no callback,
// which holds for the board's own WBD files as well as for plain text.
TEST(ResourceKind, ExtensionsInAnyCase) {
    struct Case {
        const wchar_t* ext;
        int kind;
    } const cases[] = {{L"JPG", 1}, {L"png", 1}, {L"wmf", 1}, {L"AVI", 4}, {L"mpg", 4}, {L"MP3", 5},
                       {L"midi", 5}, {L"swf", 6}, {L"wbd", 0}, {L"txt", 0}, {L"", 0}, {L"tif", 0}};
    for (const Case& c : cases) EXPECT_EQ(ResourceKindOfExtension(c.ext), c.kind) << os::ToUtf8(c.ext);
}

TEST(ShortcutUrl, OnlyWebAddresses) {
    wbtesting::TempDir tmp;
    struct Case {
        const char* body;
        const char* url;
    } const cases[] = {
        {"[InternetShortcut]\r\nURL=https://example.org/a\r\n", "https://example.org/a"},
        {"[InternetShortcut]\nURL=HTTP://example.org\n", "HTTP://example.org"},
        {"[InternetShortcut]\nURL=file:///etc/passwd\n", ""},
        {"[InternetShortcut]\nURL=javascript:alert(1)\n", ""},
        {"[InternetShortcut]\nURL=https:/x\n", ""},
        {"[InternetShortcut]\nIconFile=x\n", ""},
    };
    for (const Case& c : cases) {
        const fs::path file = tmp.path() / "a.url";
        // The same file is written again for the next case; opening it for output drops the
        // earlier contents.
        WriteFile(file, c.body);
        EXPECT_EQ(ReadSafeShortcutUrl(os::FromUtf8(file.string())), c.url) << c.body;
    }
}

TEST(ResourceInterface, StartsEmptyAndCopies) {
    CResourceInterface a;
    EXPECT_EQ(a.m_pShelfbayDlg, nullptr);
    EXPECT_EQ(a.m_pNotify, nullptr);
    EXPECT_EQ(a.m_nPosX + a.m_nPosY + a.m_nAnchor + a.m_nLanguageID + a.m_nReserved, 0);
    a.m_strPaneName = L"favorite";
    a.m_nAnchor = 4;
    CResourceInterface b(a);
    EXPECT_EQ(b.m_strPaneName, L"favorite");
    EXPECT_EQ(b.m_nAnchor, 4);
    a.ShowPocket();
    EXPECT_EQ(a.m_strPaneName, L"resmanager") << "without a window only the pane name changes";
    // From here on the calls have to cope with a null window: they answer 0 or do nothing, and
    // they do not create one.
    EXPECT_EQ(a.GetDragFlag(), 0);
    a.OnClickReturn();
    a.TragItemToView(POINT{1, 1}, 0);
    EXPECT_EQ(a.m_pShelfbayDlg, nullptr);
}

TEST_F(ShelfTest, CreateTwiceKeepsTheWindowAndReplacesTheCallback) {
    CShelfbayDlg& window = Open(kPaneLocal);
    // A second call answers 0 and keeps the window, but it still takes over its callback argument,
    // so passing nullptr removes the recorder.
    EXPECT_EQ(shelf.CreateShelfbay(&board, host.hwnd(), nullptr), 0);
    EXPECT_EQ(shelf.m_pShelfbayDlg, &window);
    EXPECT_EQ(shelf.m_pNotify, nullptr);
    EXPECT_TRUE(window.IsWindowVisible());
}

TEST_F(ShelfTest, ActivationByExtension) {
    CShelfbayDlg& window = Open(kPaneLocal);
    const fs::path folder = tmp.path() / "files";
    WriteFile(folder / "song.MP3", "x");
    WriteFile(folder / "tune \xF0\x9F\x8E\xB5.mp3", "x");  // a character beyond the first 65,536
    WriteFile(folder / "lesson.WBD", "x");
    WriteFile(folder / "notes.txt", "x");
    // Shares its extension with notes.txt, so the executable bit alone makes the difference. For
    // start.sh, which lacks the bit, the name is enough to refuse it.
    WriteFile(folder / "run.txt", "x", true);
    WriteFile(folder / "start.sh", "x");
    WriteFile(folder / "site.url", "[InternetShortcut]\nURL=https://example.org/\n");
    WriteFile(folder / "local.url", "[InternetShortcut]\nURL=file:///etc/passwd\n");
    WriteFile(folder / "\U0001D11E clef.png", "x");
    WriteFile(folder / "\U0001F600 notes.txt", "x");
    window.m_hOutside = host.hwnd();
    struct Case {
        const char* name;
        int kind;            // callback kind, 0 none
        bool document;       // HOST_CMD_OPEN_DOCUMENT
        const char* opened;  // what the default program got, "" none
        bool refused;
        const char16_t* handed = u"";  // the file's name in the callback's UTF-16 path
    } const cases[] = {
        {"song.MP3", 5, false, "", false, u"song.MP3"},
        {"tune \xF0\x9F\x8E\xB5.mp3", 5, false, "", false, u"tune \U0001F3B5.mp3"},
        {"lesson.WBD", 0, true, "", false},
        {"notes.txt", 0, false, "notes.txt", false},
        {"run.txt", 0, false, "", true},
        {"start.sh", 0, false, "", true},
        {"site.url", 0, false, "https://example.org/", false},
        {"local.url", 0, false, "", true},
        {"\U0001D11E clef.png", 1, false, "", false, u"\U0001D11E clef.png"},
        {"\U0001F600 notes.txt", 0, false, "\U0001F600 notes.txt", false},
    };
    const std::string folderText = folder.string();  // letters of the first 128 only
    const std::u16string folder16(folderText.begin(), folderText.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Callbacks::seen.clear();
        opened.clear();
        boxes.clear();
        // The host keeps the messages of the whole test, so the count before the activation is
        // what shows whether the last entry is new.
        const size_t documents = host.Received(WM_HOST_COMMAND).size();
        const fs::path path = folder / c.name;
        window.m_pBrowser->m_strSelectedPath = os::FromUtf8(path.string());
        window.ActivateSelected();
        RunUntilIdle();
        ASSERT_EQ(Callbacks::seen.size(), c.kind ? 1u : 0u);
        if (c.kind) {
            EXPECT_EQ(Callbacks::seen[0].first, c.kind);
            EXPECT_EQ(Callbacks::seen[0].second, folder16 + u"/" + c.handed);  // written apart from the code
            // Converting back checks the pairs of units from the other side: a character beyond
            // U+FFFF has to return as the one it was.
            EXPECT_EQ(os::FromUtf16(Callbacks::seen[0].second), os::FromUtf8(path.string()));
        }
        const auto commands = host.Received(WM_HOST_COMMAND);
        const bool documentPosted = commands.size() > documents && commands.back().wParam == HOST_CMD_OPEN_DOCUMENT;
        // The host hears of a file opened outside only when the default program took it.
        const bool outsidePosted =
            commands.size() > documents && commands.back().wParam == HOST_CMD_FILE_OPENED_OUTSIDE;
        // A set first letter of opened means that the default program got something. Web shortcuts
        // go to it too, but as addresses and not as files, so no notice about an opened file is
        // expected for them.
        EXPECT_EQ(outsidePosted, *c.opened && !std::string_view(c.name).ends_with(".url"));
        EXPECT_EQ(documentPosted, c.document);
        if (documentPosted) {
            // The message carries a string on the heap and the receiver owns it; the unique_ptr
            // frees it once the path has been compared.
            std::unique_ptr<std::wstring> text(reinterpret_cast<std::wstring*>(commands.back().lParam));
            EXPECT_EQ(*text, os::FromUtf8(path.string()));
        }
        if (*c.opened) {
            ASSERT_EQ(opened.size(), 1u);
            // A file arrives with its full path and a shortcut as its bare address, so looking for
            // the expected part fits both.
            EXPECT_NE(opened[0].find(c.opened), std::string::npos);
        } else {
            EXPECT_TRUE(opened.empty());
        }
        // A refusal is told to the user in a box; the accepted cases stay silent.
        EXPECT_EQ(!boxes.empty(), c.refused);
    }
}

// The record's 523 places are UTF-16 units: a character above U+FFFF takes two.
TEST_F(ShelfTest, PathLimitCountsUtf16Units) {
    CShelfbayDlg& window = Open(kPaneLocal);
    // 259 clefs take 518 units. Where wchar_t has 32 bits the string holds just 259 elements, so a
    // limit that counted elements would accept both paths below.
    const std::wstring clefs(259, L'\U0001D11E');
    window.m_pBrowser->m_strSelectedPath = L"/" + clefs + L"a.png";  // 1 + 518 + 5 units: one too many
    window.ActivateSelected();
    EXPECT_TRUE(Callbacks::seen.empty());
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"The path of this file is too long."});
    window.m_pBrowser->m_strSelectedPath = L"/" + clefs + L".png";  // exactly 523
    window.ActivateSelected();
    ASSERT_EQ(Callbacks::seen.size(), 1u);
    // The 523 places may be filled completely: 1 + 518 + 4, with the closing zero not counted
    // among them.
    EXPECT_EQ(Callbacks::seen[0].second.size(), 523u);
    EXPECT_EQ(os::FromUtf16(Callbacks::seen[0].second), L"/" + clefs + L".png");
}

TEST_F(ShelfTest, PathsLongerThanTheRecordAreRefusedNotCut) {
    CShelfbayDlg& window = Open(kPaneLocal);
    // 1 + 600 + 4 = 605 units are refused with a message and no callback. A shortened path would
    // name another file, so the record is not filled at all.
    window.m_pBrowser->m_strSelectedPath = L"/" + std::wstring(600, L'a') + L".png";
    window.ActivateSelected();
    EXPECT_TRUE(Callbacks::seen.empty());
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"The path of this file is too long."});
    // 1 + 500 + 4 = 505 units fit. Neither file exists, so the length is judged without a look at
    // the disk.
    window.m_pBrowser->m_strSelectedPath = L"/" + std::wstring(500, L'a') + L".png";
    window.ActivateSelected();
    ASSERT_EQ(Callbacks::seen.size(), 1u);
    EXPECT_EQ(Callbacks::seen[0].second.size(), 505u);
}

TEST_F(ShelfTest, PanesStartTheirHistories) {
    CShelfbayDlg& window = Open(kPaneLocal);
    ResourceBrowser& b = *window.m_pBrowser;
    // Each pane has a history of its own: index 0 is online, 1 local, 2 gallery and 3 favourites.
    // The last entry is the place being shown, so a single entry leaves nothing to go back to. The
    // empty path stands for the list of volumes.
    EXPECT_EQ(b.m_back[1], std::vector<std::wstring>{L""});
    EXPECT_FALSE(Enabled(window.m_pBack));
    EXPECT_FALSE(Enabled(window.m_pForward));
    EXPECT_EQ(window.m_list.GetItemCount(), 1) << "the one volume";

    fs::create_directories(tmp.path() / "fav" / "Links");
    // Moves the favourites root into the temporary folder. The variable has to be set and the
    // folder made before SwitchPane goes there.
    setenv("XDG_DATA_HOME", (tmp.path() / "data").c_str(), 1);
    fs::create_directories(tmp.path() / "data" / "whiteboard" / "Favorites" / "Links");
    window.SwitchPane(kPaneFavorite);
    EXPECT_EQ(b.m_back[3].size(), 1u);
    EXPECT_EQ(b.m_strCurrentPath, b.m_strFavoritesRoot);
    EXPECT_FALSE(window.m_pDelete->IsWindowVisible());

    window.SwitchPane(kPaneOnline);
    // No message loop has run since the switch, so these checks see the window while its listing
    // is still under way, with the wait flag set and the curtain up.
    EXPECT_EQ(window.m_nRequestKind, REQ_LIST);
    EXPECT_EQ(window.m_bWaiting, 1);
    EXPECT_NE(window.m_pConnect, nullptr) << "the connect curtain";
    EXPECT_EQ(b.m_back[0], std::vector<std::wstring>{Root()});
    EXPECT_FALSE(Enabled(window.m_pBack));
    EXPECT_FALSE(Enabled(window.m_pForward));
}

TEST_F(ShelfTest, PocketTwiceAppendsOnce) {
    CShelfbayDlg& window = Open(kPaneGallery);
    const size_t before = window.m_pBrowser->m_back[2].size();
    shelf.ShowPocket();
    shelf.ShowPocket();
    // The first call makes the Pocket folder the current one and adds it. The second finds it
    // current already; another entry would make Back appear to do nothing once.
    EXPECT_EQ(window.m_pBrowser->m_back[2].size(), before + 1);
    EXPECT_EQ(window.m_pBrowser->m_strCurrentPath, window.m_pBrowser->m_strGalleryRoot + L"/Pocket");
}

TEST_F(ShelfTest, DeleteAsksAndHidesEitherWay) {
    CShelfbayDlg& window = Open(kPaneOnline);
    for (intptr_t reply : {IDNO, IDYES}) {
        SCOPED_TRACE(reply);
        answer = reply;
        // Opening the online pane left its own request kind behind. Zero makes the final check
        // tell a delete request from no request.
        window.m_nRequestKind = 0;
        window.m_pDelete->ShowWindow(SW_SHOW);
        window.SendMessage(WM_BUTTON_CLICKED, 0, BTN_DELETE);
        // The button goes away whether the answer is No or Yes; just the request depends on the
        // answer.
        EXPECT_FALSE(window.m_pDelete->IsWindowVisible());
        EXPECT_EQ(boxes.back(), L"DeleteFile");
        EXPECT_EQ(window.m_nRequestKind, reply == IDYES ? REQ_DELETE_PRIVATE : 0);
    }
}

TEST_F(ShelfTest, EscapeEnterBackspaceAndAltF4AreConsumed) {
    CShelfbayDlg& window = Open(kPaneLocal);
    for (UINT vk : {VK_ESCAPE, VK_RETURN, VK_BACK}) {
        // PreTranslateMessage sees a key before the focused control does. A true result means that
        // it is used up and that default handling, which could close the window, does not get it.
        MSG msg{window.m_hWnd, WM_KEYDOWN, vk, 0, 0, {}};
        EXPECT_TRUE(window.PreTranslateMessage(&msg)) << vk;
    }
    EXPECT_EQ(window.m_pBrowser->m_strCurrentPath, L"") << "Backspace went up: from the volume list nowhere";
    // VK_F1 + 3 is F4, as the codes of the function keys follow one another, and WM_SYSKEYDOWN
    // marks it as pressed with Alt.
    MSG alt{window.m_hWnd, WM_SYSKEYDOWN, VK_F1 + 3, 0, 0, {}};
    EXPECT_TRUE(window.PreTranslateMessage(&alt));
    window.SendMessage(WM_SYSCOMMAND, 0xF060, 0);
    RunUntilIdle();
    // Neither the keys nor the system command may have destroyed the window. The loop ran first so
    // that a posted close would have taken effect by now.
    EXPECT_TRUE(::IsWindow(window.m_hWnd));
}

// Keys typed on the focused list: Backspace goes up one folder once (the list takes it before the
// window), Escape and Return change nothing and leave the window open.
TEST_F(ShelfTest, KeysOnTheFocusedList) {
    CShelfbayDlg& window = Open(kPaneLocal);
    const fs::path deep = home / "a" / "b";
    fs::create_directories(deep);
    // The path is set by hand and the list reloaded, which shows the folder without a click or an
    // entry in the history.
    window.m_pBrowser->m_strCurrentPath = os::FromUtf8(deep.string());
    window.m_list.ReloadFolder();
    ::SetFocus(window.m_list.m_hWnd);
    for (UINT vk : {VK_ESCAPE, VK_RETURN}) {
        // The key goes to whatever has the focus, here the list, so the route through the list is
        // tested and not just the window's own handler.
        osui::DeliverKey(vk, true);
        osui::DeliverKey(vk, false);
        RunUntilIdle();
        EXPECT_EQ(window.m_pBrowser->m_strCurrentPath, os::FromUtf8(deep.string())) << vk;
        EXPECT_TRUE(::IsWindowVisible(window.m_hWnd)) << vk;
    }
    osui::DeliverKey(VK_BACK, true);
    osui::DeliverKey(VK_BACK, false);
    RunUntilIdle();
    // One level up from home/a/b. If the list and the window both acted on the key, the path would
    // be home itself.
    EXPECT_EQ(window.m_pBrowser->m_strCurrentPath, os::FromUtf8((home / "a").string()));
}

// The text depends on kind and result together: result 3 is EmailRepeat for kind 7 but CodeError
// for kind 8. A null key means that no text is shown, and keep is true in some of those rows and
// in none that has a key.
TEST(ReplyTexts, Table) {
    struct Case {
        int kind;
        short result;
        const wchar_t* key;  // null: none
        bool keep;
    } const cases[] = {
        {7, 2, L"NameRepeat", false},   {7, 3, L"EmailRepeat", false}, {7, 1, L"ErrorFail", false},
        {7, 0, nullptr, false},         {8, 0, L"RegisterSuccess", false}, {8, 3, L"CodeError", false},
        {9, 0, L"LoginSuc", false},     {9, 4, L"NameError", false},  {9, 5, L"PWError", false},
        {9, 6, L"NoRecord", false},     {9, 7, L"CookieError", false}, {9, 9, nullptr, true},
        {10, 0, L"LogoutSuc", false},   {10, 7, L"CookieError", false}, {10, 1, L"LogoutError", false},
        {11, 0, nullptr, false},        {11, 14, L"PWError", false},  {11, 2, L"ModifyInfoFail", false},
        {12, 0, L"ModifyInfoOK", false}, {12, 1, L"CodeError", false}, {13, 0, L"ModifyPWOK", false},
        {13, 1, L"ModifyPWFAIL", false}, {14, 11, L"NoBKFile", false}, {15, 9, L"SizeError", false},
        {14, 8, L"BKError", false},     {15, 18, L"UploadError", false}, {14, 19, L"HaveUpload", false},
        {14, 3, nullptr, false},        {16, 0, L"DeleteOK", false},  {16, 1, L"DeleteFail", false},
        {17, 0, L"FindPWOK", false},    {17, 4, L"NameError", false}, {17, 15, L"ErrorFail", false},
        {17, 3, nullptr, true},         {25, 0, nullptr, true},
    };
    for (const Case& c : cases) {
        bool keep = false;
        const wchar_t* key = ReplyTextKey(c.kind, c.result, keep);
        // A null key cannot be made into a string, so a dash stands for it on both sides and a
        // failure prints readable texts.
        EXPECT_EQ(key ? std::wstring(key) : L"-", c.key ? std::wstring(c.key) : L"-") << c.kind << "/" << c.result;
        EXPECT_EQ(keep, c.keep) << c.kind << "/" << c.result;
    }
}

TEST_F(ShelfTest, LoginReplyOnTheWindowsThread) {
    CShelfbayDlg& window = Open(kPaneOnline);
    window.m_nRequestKind = REQ_LOGIN;
    tagLoginAck ack{};
    std::strcpy(ack.szName, "anna");
    // The record was zeroed, so the twelve copied characters are followed by a closing zero.
    std::memcpy(ack.szCookie, "C0FFEE123456", 12);
    // The reply is delivered from another thread, and join makes sure that the call has returned.
    // The window may touch its state on its own thread only, so the next check finds nothing
    // changed.
    std::thread([&] { OnClientReply(REPLY_LOGIN, 0, &ack); }).join();
    EXPECT_EQ(window.m_pBrowser->m_bLoggedIn, 0) << "nothing changes before the window runs";
    std::memset(&ack, 0, sizeof ack);  // the reply was copied
    RunUntilIdle();
    ResourceBrowser& b = *window.m_pBrowser;
    EXPECT_EQ(b.m_bLoggedIn, 1);
    EXPECT_STREQ(b.m_szCookie, "C0FFEE123456");
    EXPECT_EQ(b.m_strUserName, L"anna");
    // Besides the state in memory a login leaves two lasting traces: the user's own folder in the
    // mirror, and the name in the cache that IsCachedUser asks below.
    EXPECT_TRUE(fs::is_directory(home / "ResourceData" / "anna"));
    EXPECT_EQ(window.m_pLogin->m_nPngID[0], kLoginInPng);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"LoginSuc"});
    EXPECT_EQ(window.m_bWaiting, 0);
    EXPECT_EQ(b.IsCachedUser(L"anna"), 1);
}

TEST_F(ShelfTest, RefusedCookieLogsOutAndAsksToLogIn) {
    CShelfbayDlg& window = Open(kPaneOnline);
    ResourceBrowser& b = *window.m_pBrowser;
    b.m_bLoggedIn = 1;
    b.m_strUserName = L"anna";
    std::memcpy(b.m_szCookie, "C0FFEE123456", 12);
    window.m_nRequestKind = REQ_MODIFY_INFO;
    // Result 7 is the refused cookie. The window forgets login flag, cookie and name, puts the
    // logged-out picture back on the button, tells the user and goes on to the login page, which
    // the handler from SetUp cancels.
    OnClientReply(REPLY_MODIFY_INFO, 7, nullptr);
    RunUntilIdle();
    EXPECT_EQ(b.m_bLoggedIn, 0);
    EXPECT_EQ(b.m_szCookie[0], 0);
    EXPECT_TRUE(b.m_strUserName.empty());
    EXPECT_EQ(window.m_pLogin->m_nPngID[0], kLoginOutPng);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"CookieError"});
    // The page is gone by now, but the frame keeps the kind it was asked to run, so this shows
    // which page was opened.
    EXPECT_EQ(window.m_frames[0].m_nKind, 1) << "the login page's frame";
}

TEST_F(ShelfTest, ConnectedWithoutAWaitOpensNothing) {
    CShelfbayDlg& window = Open(kPaneLocal);
    // Without a wait nobody asked for the connection: success then opens no window. A failure is
    // reported all the same.
    window.m_bWaiting = 0;
    window.SendMessage(WM_RES_CONNECT_RESULT, 0, 0);
    EXPECT_EQ(otherModals, 0);
    window.SendMessage(WM_RES_CONNECT_RESULT, 1, 0);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"ConnectFail"});
}

TEST_F(ShelfTest, LogoutCleansTheServerHistories) {
    CShelfbayDlg& window = Open(kPaneOnline);
    ResourceBrowser& b = *window.m_pBrowser;
    b.m_bLoggedIn = 1;
    b.m_strUserName = L"anna";
    const std::wstring own = Root() + L"/anna";
    // The own folder stands in both histories. After the logout it may no longer be reached by
    // Back or Forward, so it is taken out of the middle of the one list while its neighbours keep
    // their order, and the other list becomes empty.
    b.m_back[0] = {Root(), own, Root() + L"/Maths"};
    b.m_forward[0] = {own};
    window.m_nRequestKind = REQ_LOGOUT;
    OnClientReply(REPLY_LOGOUT, 0, nullptr);
    RunUntilIdle();
    EXPECT_EQ(b.m_back[0], (std::vector<std::wstring>{Root(), Root() + L"/Maths"}));
    EXPECT_TRUE(b.m_forward[0].empty());
    EXPECT_FALSE(Enabled(window.m_pForward));
    EXPECT_TRUE(b.m_strUserName.empty());
    EXPECT_EQ(b.m_strCurrentPath, Root());
    ASSERT_FALSE(boxes.empty());
    // The first box has to be the logout text; others may follow it.
    EXPECT_EQ(boxes.front(), L"LogoutSuc");
}

TEST_F(ShelfTest, TerminalRepliesEndTheWait) {
    CShelfbayDlg& window = Open(kPaneOnline);
    for (int kind : {REPLY_TRANSFER_FAILED, REPLY_REGISTER, REPLY_LIST, REPLY_DOWNLOAD, REPLY_DELETE}) {
        window.m_bWaiting = 1;
        std::vector<std::wstring> names;
        // The data differs by kind: a listing brings a vector of names, a download a text, and the
        // others nothing. The wait has to end in all five cases, or the window would stay blocked
        // after its answer came.
        OnClientReply(kind, 0, kind == REPLY_LIST ? static_cast<void*>(&names) : kind == REPLY_DOWNLOAD ? (void*)L"a" : nullptr);
        RunUntilIdle();
        EXPECT_EQ(window.m_bWaiting, 0) << kind;
    }
}

// At ten pixels a character the full path is 240 wide and fits into 389. In 150 the last two
// pieces fit with 120 pixels, but not the first, so whole pieces drop off the front. Segments
// count from the end of the path and start at x = 120: ResourceData covers 120 to 240, /Maths 240
// to 300 and /Cubes 300 to 360. Segment 1 is therefore /Maths and segment 2 ResourceData.
TEST(PathBar, PiecesThatFit) {
    const auto tenPerChar = [](const std::wstring& piece) { return static_cast<int>(piece.size()) * 10; };
    struct Case {
        const wchar_t* text;
        int width;
        const wchar_t* shown;
        std::vector<std::pair<int, int>> segments;  // left, right of segments 1..n-1
    } const cases[] = {
        {L"ResourceData/Maths/Cubes", 389, L"ResourceData/Maths/Cubes", {{240, 300}, {120, 240}}},
        {L"ResourceData/Maths/Cubes", 150, L"/Maths/Cubes", {{120, 180}}},
        {L"ResourceData", 290, L"ResourceData", {}},
        {L"", 290, L"", {}},
    };
    for (const Case& c : cases) {
        const PathBarLayout layout = LayoutPathBar(c.text, c.width, tenPerChar);
        EXPECT_EQ(layout.text, c.shown) << os::ToUtf8(c.text) << " " << c.width;
        EXPECT_LT(layout.usedWidth, c.width);
        // The table leaves out segment 0, the last piece of the path, hence the 1. Even an empty
        // path has that one segment.
        ASSERT_EQ(layout.segments.size(), c.segments.size() + 1) << os::ToUtf8(c.text) << " " << c.width;
        for (size_t i = 0; i < c.segments.size(); ++i) {
            EXPECT_EQ(layout.segments[i + 1].left, c.segments[i].first) << i;
            EXPECT_EQ(layout.segments[i + 1].right, c.segments[i].second) << i;
        }
    }
}

TEST_F(ShelfTest, BackForwardAndUpPerPane) {
    CShelfbayDlg& window = Open(kPaneLocal);
    ResourceBrowser& b = *window.m_pBrowser;
    const std::wstring volume = os::FromUtf8(home.string());
    fs::create_directories(home / "a" / "b");
    // The last back entry is the place shown, so GoBack moves volume/a to the forward list and
    // shows the volume, and GoForward brings it back. Setting the list by hand replaces three
    // clicks.
    b.m_back[1] = {L"", volume, volume + L"/a"};
    b.m_strCurrentPath = volume + L"/a";
    window.GoBack();
    EXPECT_EQ(b.m_strCurrentPath, volume);
    EXPECT_TRUE(Enabled(window.m_pForward));
    window.GoForward();
    EXPECT_EQ(b.m_strCurrentPath, volume + L"/a");
    EXPECT_FALSE(Enabled(window.m_pForward));
    window.GoUp();
    EXPECT_EQ(b.m_strCurrentPath, volume);
    window.GoUp();
    EXPECT_EQ(b.m_strCurrentPath, L"") << "up from a volume root is the volume list";
    EXPECT_EQ(window.m_list.GetItemCount(), 1);

    window.SwitchPane(kPaneFavorite);
    // Two places now precede the root at the end of the list, so Back would have somewhere to go.
    // The size of 3 shows that it stays where it is, and GoUp does not leave the root either.
    b.m_back[3].push_back(b.m_strFavoritesRoot + L"/x");
    b.m_back[3].push_back(b.m_strFavoritesRoot);
    b.m_strCurrentPath = b.m_strFavoritesRoot;
    window.GoBack();
    EXPECT_EQ(b.m_back[3].size(), 3u) << "Back at the favourites root does nothing";
    window.GoUp();
    EXPECT_EQ(b.m_strCurrentPath, b.m_strFavoritesRoot);
}

// ---- downloads --------------------------------------------------------------------------------

TEST_F(ShelfTest, DownloadSideFilesFreshResumedAndHalf) {
    CShelfbayDlg& window = Open(kPaneLocal);
    // Both pane names are set directly. SwitchPane would send a listing request first, and the
    // request kind checked below could then come from that.
    window.m_strPane = kPaneOnline;
    window.m_pBrowser->m_strPane = kPaneOnline;
    const fs::path maths = home / "ResourceData" / "Maths";
    fs::create_directories(maths);
    const std::wstring target = os::FromUtf8((maths / "cube.avi").string());
    const std::wstring side = os::FromUtf8((maths / "cube.tmp").string());
    struct Case {
        bool side, data;
        int offset;
    } const cases[] = {{false, false, 0}, {true, true, 4096}, {true, false, 0}, {false, true, 0}};
    // The four cases are neither file, both files, the side file alone and the data alone. Just
    // the pair can be resumed; half of it says nothing reliable about how much has arrived, so the
    // download begins again.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << c.data);
        fs::remove(maths / "cube.tmp");
        fs::remove(maths / "cube.avi.dat");
        if (c.side) WriteFile(maths / "cube.tmp", "[Download]\nOffset=4096\nFileSize=10000\n");
        if (c.data) WriteFile(maths / "cube.avi.dat", std::string(4096, 'x'));
        window.m_pBrowser->m_strSelectedPath = target;
        window.m_list.DownloadItem();
        EXPECT_EQ(window.m_nRequestKind, REQ_DOWNLOAD);
        // The side file replaces the extension, cube.avi to cube.tmp, while the data file adds to
        // the whole name, cube.avi.dat.
        EXPECT_EQ(window.m_pClient->m_strDownloadSideFile, side);
        EXPECT_EQ(window.m_pClient->m_strDownloadTarget, target);
        // With the escapes read, the remote name is Rootlist, two backslashes, Maths, one
        // backslash and cube.avi; the part after the root follows the local mirror.
        EXPECT_EQ(window.m_pClient->m_strDownloadRemote, L"Rootlist\\\\Maths\\cube.avi");
        EXPECT_TRUE(fs::exists(maths / "cube.avi.dat"));
        // A fresh start writes the side file anew with the file's name and offset 0. The default
        // of -1 would come back if the key were absent, so 0 shows that it was written.
        if (!(c.side && c.data)) {
            wchar_t name[64] = {};
            os::GetPrivateProfileStringW(L"FileInfo", L"FileName", L"", name, 64, side.c_str());
            EXPECT_STREQ(name, L"cube.avi");
            EXPECT_EQ(os::GetPrivateProfileIntW(L"FileInfo", L"Offset", -1, side.c_str()), 0u);
        }
        // The request has to be over before the next case removes and rewrites the same files.
        window.m_pClient->WaitIdle();
        RunUntilIdle();
    }
}

TEST_F(ShelfTest, CompleteFileIsActivatedNotDownloaded) {
    CShelfbayDlg& window = Open(kPaneLocal);
    window.m_strPane = kPaneOnline;
    window.m_pBrowser->m_strPane = kPaneOnline;
    const fs::path file = home / "ResourceData" / "pic.png";
    // The file stands under its final name with neither .tmp nor .dat beside it, which is what
    // marks it as complete.
    WriteFile(file, "png");
    window.m_nRequestKind = 0;
    window.m_pBrowser->m_strSelectedPath = os::FromUtf8(file.string());
    window.m_list.DownloadItem();
    // Still the 0 set above, so no request was sent; the picture went straight to the host
    // callback.
    EXPECT_EQ(window.m_nRequestKind, 0);
    ASSERT_EQ(Callbacks::seen.size(), 1u);
    EXPECT_EQ(Callbacks::seen[0].first, RES_PICTURE);
}

TEST_F(ShelfTest, EmptyFolderShowsNoFile) {
    CShelfbayDlg& window = Open(kPaneLocal);
    fs::create_directories(home / "empty");
    window.m_pBrowser->m_strCurrentPath = os::FromUtf8((home / "empty").string());
    window.m_list.ReloadFolder();
    // The one row is the notice and not an entry, so the item count is 1 while the tile count is
    // 0. It has a layout of its own: spacing 100 instead of the 64 that real tiles get, and a
    // place at 150, 150.
    ASSERT_EQ(window.m_list.GetItemCount(), 1);
    EXPECT_EQ(window.m_list.GetItemText(0, 0), L"NoFile");
    EXPECT_EQ(window.m_list.m_nTileCount, 0);
    EXPECT_EQ(window.m_list.GetIconSpacing().cx, 100);
    RECT tile{};
    window.m_list.GetItemRect(0, &tile);
    EXPECT_EQ(tile.left, 150);
    EXPECT_EQ(tile.top, 150);
}

TEST_F(ShelfTest, DraggingDownScrollsUpOnlyPast35Tiles) {
    CShelfbayDlg& window = Open(kPaneLocal);
    // 35 tiles are the last number that does not scroll by dragging and 36 the first that does, so
    // both sides of the limit are tested.
    for (int tiles : {35, 36}) {
        SCOPED_TRACE(tiles);
        const fs::path folder = home / ("many" + std::to_string(tiles));
        for (int i = 0; i < tiles; ++i) fs::create_directories(folder / ("f" + std::to_string(i)));
        window.m_pBrowser->m_strCurrentPath = os::FromUtf8(folder.string());
        window.m_list.ReloadFolder();
        ASSERT_EQ(window.m_list.GetItemCount(), tiles);
        // Scrolls down first, as a drag downwards moves the list up and needs rows above the top
        // one.
        window.m_list.ScrollLines(3);
        Advance(1000);  // no double click with the press before
        const int before = window.m_list.GetTopRow();
        const auto at = [&](int y) { return wbtesting::Input::ClientPoint(window.m_list.m_hWnd, 5, y); };
        wbtesting::Input::Drag(at(20), at(60), 2);
        // With 36 tiles, dragging from y = 20 to y = 60 brings the top row back by two; with 35
        // the row stays as it was.
        EXPECT_EQ(window.m_list.GetTopRow(), tiles > 35 ? before - 2 : before);
    }
}

// A 2 × 2 PNG.
const unsigned char kTinyPng[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xFD, 0xD4, 0x9A, 0x73, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x44, 0x0C, 0x10, 0x0A, 0x00, 0x1F, 0xEE, 0x03, 0xFD, 0x8B, 0x5F, 0x14, 0xD4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

TEST_F(ShelfTest, TilesShowPicturesAndAClickEntersAFolder) {
    CShelfbayDlg& window = Open(kPaneLocal);
    const fs::path folder = home / "pictures";
    WriteFile(folder / "sun.png", std::string(reinterpret_cast<const char*>(kTinyPng), sizeof kTinyPng));
    fs::create_directories(folder / "more");
    window.m_pBrowser->m_strCurrentPath = os::FromUtf8(folder.string());
    window.m_list.ReloadFolder();
    // Decoding happens on workers, so the picture's tile is not final until nothing is pending.
    // The loop has to run meanwhile to take in the results.
    ASSERT_TRUE(RunUntilTrue([&] { return window.m_list.PendingPictures() == 0; })) << "pictures come from workers";
    ASSERT_EQ(window.m_list.GetItemCount(), 2);
    EXPECT_EQ(window.m_list.m_nTileCount, 2);
    EXPECT_EQ(window.m_list.GetIconSpacing().cx, 64);
    // The order of the two entries is not assumed: more is the folder's tile and 1 - more the
    // picture's.
    const int more = window.m_list.GetItemText(0, 0) == L"more" ? 0 : 1;
    EXPECT_GE(window.m_list.GetItemImage(1 - more), 0) << "the picture's own thumbnail";
    EXPECT_GE(window.m_list.m_images.GetImageCount(), 1);
    RECT tile{};
    window.m_list.GetItemRect(more, &tile);
    wbtesting::Input::Click(wbtesting::Input::ClientPoint(window.m_list.m_hWnd, tile.left + 10, tile.top + 10));
    EXPECT_EQ(window.m_pBrowser->m_strCurrentPath, os::FromUtf8((folder / "more").string()));
    EXPECT_EQ(window.m_pBrowser->m_bDragging, 0) << "down while pressed, up again";
    // Entering the folder added an entry to the history, so there is a place to go back to.
    EXPECT_TRUE(Enabled(window.m_pBack));
}

// A double click on a folder's tile enters the folder once; the tile under the pointer in the new listing
// (a picture here) is not taken.
TEST_F(ShelfTest, ADoubleClickOnAFolderEntersItAndTakesNothingFromIt) {
    CShelfbayDlg& window = Open(kPaneLocal);
    const fs::path folder = home / "lessons";
    fs::create_directories(folder / "week");
    // The picture will be the first tile of the new listing, exactly under the pointer that has
    // just clicked the folder's tile.
    WriteFile(folder / "week" / "sun.png", std::string(reinterpret_cast<const char*>(kTinyPng), sizeof kTinyPng));
    window.m_pBrowser->m_strCurrentPath = os::FromUtf8(folder.string());
    window.m_list.ReloadFolder();
    ASSERT_EQ(window.m_list.GetItemText(0, 0), L"week");
    RECT tile{};
    window.m_list.GetItemRect(0, &tile);
    Callbacks::seen.clear();
    // The first press already changes the listing, so the second one meets the picture. Taking it
    // would put a file on the page that the user never chose.
    wbtesting::Input::DoubleClick(wbtesting::Input::ClientPoint(window.m_list.m_hWnd, tile.left + 10, tile.top + 10));
    RunUntilIdle();
    EXPECT_EQ(window.m_pBrowser->m_strCurrentPath, os::FromUtf8((folder / "week").string()));
    ASSERT_EQ(window.m_list.GetItemText(0, 0), L"sun.png");
    EXPECT_TRUE(Callbacks::seen.empty()) << "nothing is put on the page";
    // A double click on the picture now takes it.
    Advance(1000);  // apart from the double click before
    // The rectangle measured for the folder still serves, since the picture has the first place in
    // the new listing.
    wbtesting::Input::DoubleClick(wbtesting::Input::ClientPoint(window.m_list.m_hWnd, tile.left + 10, tile.top + 10));
    RunUntilIdle();
    EXPECT_EQ(Callbacks::seen.size(), 1u);
}

// The 49 × 49 pixels of a bitmap, top row first.
std::vector<uint32_t> Pixels(HBITMAP bitmap) {
    std::vector<uint32_t> pixels(49 * 49);
    BITMAPINFO info{};
    // The negative height asks for the top row first. At 32 bits a pixel fills one uint32_t and
    // rows need no padding, so the vector can be compared directly.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 49, -49, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC dc = CreateCompatibleDC(nullptr);
    const int rows = GetDIBits(dc, bitmap, 0, 49, pixels.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    // A bitmap that does not deliver 49 rows gives an empty vector.
    return rows == 49 ? pixels : std::vector<uint32_t>();
}

// A photo of one colour, written by the toolkit's encoder through the graphics layer.
void WritePhoto(const fs::path& file, COLORREF colour, int width = 800, int height = 600) {
    using namespace osui::gfx;
    Bitmap photo(width, height, PixelFormat32bppRGB);
    // The Graphics object is a temporary and is gone before Save encodes the bitmap.
    Graphics(&photo).Clear(Color::FromArgb(255, GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    ASSERT_EQ(photo.Save(os::FromUtf8(file.string()).c_str(), &EncoderJpeg()), Ok);
}

// Photos get their pictures from the list's workers, each the picture the browser makes for it, on the
// tile of its own entry; a folder shown again takes them from the cache at once, except a changed file.
TEST_F(ShelfTest, PhotoTilesArePaintedWhenTheirPicturesAreReady) {
    CShelfbayDlg& window = Open(kPaneLocal);
    CListCtrlCustom& list = window.m_list;
    const fs::path folder = home / "photos";
    // Four strong colours in turn make neighbouring photos differ, so a picture that landed on the
    // wrong tile would show in the pixel comparison.
    const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 180, 0), RGB(0, 0, 220), RGB(240, 240, 0)};
    fs::create_directories(folder);
    for (int i = 0; i < 24; ++i) WritePhoto(folder / ("p" + std::to_string(i) + ".jpg"), colours[i % 4]);
    fs::create_directories(folder / "sub");
    window.m_pBrowser->m_strCurrentPath = os::FromUtf8(folder.string());
    const auto expectTilesMatch = [&] {
        // 24 photos and the folder sub.
        ASSERT_EQ(list.GetItemCount(), 25);
        for (int tile = 0; tile < list.GetItemCount(); ++tile) {
            // GetItemData leads from the tile to its entry in m_items, so the check does not
            // depend on the order of the listing.
            const auto& item = window.m_pBrowser->m_items[list.GetItemData(tile)];
            SCOPED_TRACE(item.name);
            ASSERT_GE(list.GetItemImage(tile), 0);
            if (item.type == ITEM_FOLDER) continue;  // a fixed picture
            // The browser makes the picture afresh as the reference. The caller owns that bitmap
            // and deletes it; the one from the image list stays with the list.
            HBITMAP made = window.m_pBrowser->GetItemPicture(item.type, window.m_pBrowser->m_strCurrentPath + L"/" + item.name);
            EXPECT_EQ(Pixels(list.m_images.Get(list.GetItemImage(tile))), Pixels(made));
            DeleteObject(made);
        }
    };
    list.ReloadFolder();
    // Looked at straight after the reload, before the loop could take in a finished picture.
    EXPECT_GT(list.PendingPictures(), 0u) << "photos are not decoded on the window's thread";
    ASSERT_TRUE(RunUntilTrue([&] { return list.PendingPictures() == 0; }));
    expectTilesMatch();

    list.ReloadFolder();
    // Zero right after the reload, without running the loop, means that no photo went to a worker
    // a second time.
    EXPECT_EQ(list.PendingPictures(), 0u) << "all cached";
    expectTilesMatch();

    // p0 was red at 800 × 600 and is now white at 640 × 480. Its cached picture no longer matches
    // the file, and the count of 1 shows that the other 23 stay cached.
    WritePhoto(folder / "p0.jpg", RGB(255, 255, 255), 640, 480);
    list.ReloadFolder();
    EXPECT_EQ(list.PendingPictures(), 1u) << "the changed photo is read again";
    ASSERT_TRUE(RunUntilTrue([&] { return list.PendingPictures() == 0; }));
    expectTilesMatch();
}

// The list grows by a scroll bar each way and its region cuts the bar and the strip beside it off: the
// window's own list as laid out, and a list made alone.
TEST_F(ShelfTest, TheListsRegionHidesItsScrollBar) {
    const int v = GetSystemMetrics(SM_CXVSCROLL), h = GetSystemMetrics(SM_CYVSCROLL);
    // With a bar of no width the sums below would hold even if the list had not grown.
    ASSERT_GT(v, 0);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 600}, nullptr, 0));
    CListCtrlCustom alone;
    // From 10 to 310 and from 20 to 220 the list is asked for at 300 × 200, the size that
    // expectRegion gets for it.
    ASSERT_TRUE(alone.Create(WS_VISIBLE, RECT{10, 20, 310, 220}, &parent, kShelfListId));
    alone.InitList(1);
    const auto expectRegion = [&](CListCtrlCustom& list, int width, int height) {
        RECT window{}, box{};
        list.GetWindowRect(&window);
        // The window is one bar wider than asked for and its visible part one bar narrower. With a
        // bar of 17 pixels, a list of 300 would measure 317 and show 283, which hides 34 pixels on
        // the right: the bar and a strip as wide beside it.
        EXPECT_EQ(window.right - window.left, width + v);
        EXPECT_EQ(window.bottom - window.top, height + h);
        // GetWindowRgn copies into a region that must exist already. The copy belongs to the
        // caller, who deletes it; the window keeps its own.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        ASSERT_EQ(GetWindowRgn(list.m_hWnd, region), SIMPLEREGION);
        GetRgnBox(region, &box);
        DeleteObject(region);
        EXPECT_EQ(box.left, 0);
        EXPECT_EQ(box.top, 0);
        EXPECT_EQ(box.right, width - v);
        EXPECT_EQ(box.bottom, height + h);
        // Inside the list it is the list; in the cut strip the window below it answers.
        POINT inside{box.right - 2, 5}, cut{box.right + 2, 5};
        ClientToScreen(list.m_hWnd, &inside);
        ClientToScreen(list.m_hWnd, &cut);
        // The points lie two pixels to either side of the region's right edge, so an edge that is
        // off by a few pixels is caught here. Clicks follow the region as well as painting does.
        EXPECT_EQ(WindowFromPoint(inside), list.m_hWnd);
        EXPECT_NE(WindowFromPoint(cut), list.m_hWnd);
    };
    {
        SCOPED_TRACE("alone");
        expectRegion(alone, 300, 200);
    }
    alone.DestroyWindow();
    parent.DestroyWindow();
    // The window lays the list out afresh at 413 × 450, then it takes its region once more on creation.
    CShelfbayDlg& window = Open(kPaneLocal);
    // The list was laid out when the window was made. Doing it again must start from the plain
    // width; growing the present size would add a second bar.
    window.LayoutList();
    {
        SCOPED_TRACE("the window's list");
        expectRegion(window.m_list, kShelfWidth, kShelfListHeight);
    }
}

// The pages paint their titles over the frame's picture; all but the recovery page are layered with
// black as their colour key, so the frame shows through the page's black.
TEST_F(ShelfTest, PagesPaintTheirTitlesAndKeyOutBlack) {
    CShelfbayDlg& window = Open(kPaneLocal);
    struct Case {
        UINT page;
        std::function<void()> open;
        bool keyed;
        RECT title;
    };
    const Case cases[] = {
        {kLoginTemplate, [&] { window.OpenLoginPage(); }, true, {18, 10, 269, 50}},
        {kRegisterTemplate, [&] { window.OpenRegisterPage(); }, true, {18, 20, 269, 45}},
        {kUploadTemplate, [&] { window.OpenVerifyPage(0); }, true, {18, 20, 269, 45}},
        {kModifyTemplate, [&] { window.OpenModifyPage(0); }, true, {18, 20, 269, 45}},
        {kFindPasswordTemplate, [&] { window.OpenFindPasswordPage(10, 10); }, false, {18, 20, 269, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // The checks run inside the handler, so without this flag a page that did not open would
        // let the case pass unnoticed.
        bool ran = false;
        AnswerPages([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
            if (r.templateId != c.page) return IDCANCEL;
            ran = true;
            // Begins at a value other than black, so the comparison fails if the attributes were
            // not filled in.
            COLORREF key = 1;
            BYTE alpha = 0;
            DWORD flags = 0;
            const bool layered = (GetWindowLong(r.window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
            EXPECT_EQ(layered, c.keyed);
            if (c.keyed) {
                EXPECT_TRUE(GetLayeredWindowAttributes(r.window, &key, &alpha, &flags));
                EXPECT_EQ(key, RGB(0, 0, 0));
                EXPECT_TRUE(flags & LWA_COLORKEY);
            }
            // RDW_UPDATENOW paints before the call returns, so the grabbed pixels hold the page
            // and not what was there earlier.
            RedrawWindow(r.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            const osui::Pixels pixels = osui::GrabWindowPixels(r.window);
            int titleInk = 0;  // the title's dark blue (0x010144), blended at its edges
            for (int y = c.title.top; y < c.title.bottom && y < pixels.height; ++y)
                for (int x = c.title.left; x < c.title.right && x < pixels.width; ++x) {
                    const uint32_t px = pixels.At(x, y);
                    const int red = (px >> 16) & 0xFF, blue = px & 0xFF;
                    // Counts a pixel when its blue is at least 0x30 and exceeds red by more than
                    // 0x20. The title's own 0x44 against 0x01 passes, and so do many softened
                    // edges; black, white and grey do not.
                    titleInk += blue >= 0x30 && blue > red + 0x20 ? 1 : 0;
                }
            EXPECT_GT(titleInk, 20) << "a painted title";
            return IDCANCEL;
        });
        c.open();
        RunUntilIdle();
        EXPECT_TRUE(ran);
    }
}

// The board paints its whole page on every pointer move; the resource window over it paints itself
// afresh each time: its background, its list's and its strip, with the server folder's path, stay on
// the screen, not only the tiles and buttons drawn on top of them.
class PaintedBoard : public CWnd {
protected:
    void OnPaint() override {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(m_hWnd, &ps);
        RECT all{};
        GetClientRect(&all);
        // Magenta is the marker: where it shows on the screen, the board painted last and the
        // window above did not paint itself again.
        HBRUSH magenta = CreateSolidBrush(RGB(0xFF, 0x00, 0xFF));
        FillRect(dc, &all, magenta);
        DeleteObject(magenta);
        EndPaint(m_hWnd, &ps);
    }
};

TEST_F(ShelfTest, TheWindowStaysWholeWhenTheBoardBeneathRepaints) {
    fs::create_directories(home / "ResourceData" / "Maths");
    ASSERT_EQ(ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str()), 1);
    // A shared_ptr calls its deleter even for a null pointer, so this object ends the picture
    // module when the test is left, also when an ASSERT leaves it early.
    const std::shared_ptr<void> endPack(nullptr, [](void*) { artbank::EndPictureModule(); });
    PaintedBoard painted;
    ASSERT_TRUE(painted.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1000, 700}, nullptr, 0));
    shelf.m_strPaneName = kPaneLocal;
    // Open would put the window on the fixture's plain board, so it is created here on the painted
    // one.
    ASSERT_EQ(shelf.CreateShelfbay(&painted, host.hwnd(), &Callbacks::Record), 1);
    CShelfbayDlg& window = *shelf.m_pShelfbayDlg;
    RunUntilIdle();
    // The server pane's path, as a listing of its folder draws it.
    window.m_strPane = kPaneOnline;
    // The path and the pane name are set by hand and DrawPathBar is called directly, so the strip
    // shows a server folder without a server.
    window.m_pBrowser->m_strCurrentPath = window.m_pBrowser->m_strDownloadRoot + L"/Maths";
    window.DrawPathBar();
    RunUntilIdle();
    RECT at{};
    window.GetWindowRect(&at);
    // Blank places of the list and of the bottom strip, beside its buttons.
    const POINT blanks[] = {{at.left + 300, at.top + 300}, {at.left + 200, at.top + 470}};
    // The mask drops the alpha byte before the comparison. What is grabbed is the board together
    // with the window that lies on it.
    const auto magentaAt = [&](POINT p) { return (osui::GrabWindowPixels(painted.m_hWnd).At(p.x, p.y) & 0xFFFFFF) == 0xFF00FF; };
    const auto pathInk = [&] {  // the path's dark blue (0x010144), blended at its edges
        const osui::Pixels pixels = osui::GrabWindowPixels(painted.m_hWnd);
        int ink = 0;
        // The path is looked for in the bottom strip, from 120 to the right, where the path bar
        // starts its text.
        for (int y = at.top + 490; y < at.top + 520; ++y)
            for (int x = at.left + 120; x < at.left + 410; ++x) {
                const uint32_t px = pixels.At(x, y);
                const int red = (px >> 16) & 0xFF, blue = px & 0xFF;
                ink += blue >= 0x30 && blue > red + 0x20 ? 1 : 0;
            }
        return ink;
    };
    // The places must be covered and the path painted beforehand, or the checks after the repaint
    // would say nothing.
    for (const POINT& p : blanks) ASSERT_FALSE(magentaAt(p)) << p.x << "," << p.y << " before";
    ASSERT_GT(pathInk(), 20) << "the path before";
    // Only the board is marked for painting; the window over it is not asked to do anything.
    painted.Invalidate(FALSE);
    RunUntilIdle();
    for (const POINT& p : blanks) EXPECT_FALSE(magentaAt(p)) << p.x << "," << p.y << " after the board painted";
    EXPECT_GT(pathInk(), 20) << "the path after the board painted";
    // The board is a local object, so the window on it has to go before it here and cannot wait
    // for TearDown.
    shelf.DeleteAllWindow();
    painted.DestroyWindow();
}

// Leaving the password recovery page releases a cursor confinement.
TEST_F(ShelfTest, LeavingThePasswordRecoveryPageReleasesTheCursor) {
    CShelfbayDlg& window = Open(kPaneLocal);
    const RECT box{10, 10, 300, 300};
    struct Release {
        ~Release() { ClipCursor(nullptr); }
    } release;  // never left confined for the next test
    ASSERT_TRUE(ClipCursor(&box));
    RECT during{};
    AnswerPages([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.templateId != kFindPasswordTemplate) return IDCANCEL;
        GetClipCursor(&during);
        // The page's own Cancel closes it, and nullopt leaves it to do so. Ending the page from
        // the handler would go past the code that frees the cursor.
        window.m_findPage.RunAction(BTN_FIND_CANCEL);
        return std::nullopt;
    });
    window.OpenFindPasswordPage(10, 10);
    RunUntilIdle();
    EXPECT_EQ(during.right, 300) << "confined while the page runs";
    RECT after{};
    GetClipCursor(&after);
    // Without a confinement the cursor's rectangle is the whole screen, so its right edge is the
    // screen's width and no longer 300.
    EXPECT_EQ(after.right, GetSystemMetrics(SM_CXSCREEN));
    ClipCursor(nullptr);
}

// The code page's Desktop button asks the desktop to show itself, once a click.
TEST_F(ShelfTest, TheCodePagesDesktopButtonShowsTheDesktop) {
    CShelfbayDlg& window = Open(kPaneLocal);
    int toggles = 0;
    // The comma counts the call first and then answers true, as if the desktop had been shown.
    osui::SetShowDesktopForTests([&] { return ++toggles, true; });
    struct Restore {
        // The hook refers to the local counter, so it has to be removed before the test's
        // variables go, whichever way the test ends.
        ~Restore() { osui::SetShowDesktopForTests(nullptr); }
    } restore;
    bool shown = false;
    AnswerPages([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.templateId != kUploadTemplate) return IDCANCEL;
        // Noted while the page is open and checked at the end, so a page that did not run leaves
        // it false and fails the test.
        shown = ::IsWindowVisible(::GetDlgItem(r.window, BTN_DESKTOP));
        window.m_verifyPage.RunAction(BTN_DESKTOP);
        EXPECT_EQ(toggles, 1);
        EXPECT_TRUE(::IsWindow(r.window)) << "the page stays";
        return IDCANCEL;
    });
    window.OpenVerifyPage(0);
    RunUntilIdle();
    EXPECT_TRUE(shown);
    // The count is checked again after the page closed: closing must not ask for the desktop a
    // second time.
    EXPECT_EQ(toggles, 1);
}

// A listing replaced before its pictures were made never puts them on the new listing's tiles.
TEST_F(ShelfTest, ANewListingDropsTheOldOnesPictures) {
    CShelfbayDlg& window = Open(kPaneLocal);
    CListCtrlCustom& list = window.m_list;
    fs::create_directories(home / "many");
    for (int i = 0; i < 40; ++i) WritePhoto(home / "many" / ("m" + std::to_string(i) + ".jpg"), RGB(200, 0, 0));
    fs::create_directories(home / "few" / "folder");
    WriteFile(home / "few" / "bell.wav", "x");
    window.m_pBrowser->m_strCurrentPath = os::FromUtf8((home / "many").string());
    // The second reload follows without a turn of the loop, so the photos' pictures can arrive
    // only when the new listing is already shown.
    list.ReloadFolder();
    window.m_pBrowser->m_strCurrentPath = os::FromUtf8((home / "few").string());
    list.ReloadFolder();
    EXPECT_EQ(list.PendingPictures(), 0u) << "a folder and a sound have their pictures at once";
    // Remembered as a baseline: tile pictures and the size of the image list must be the same
    // after the late results were delivered.
    const std::vector<int> images = {list.GetItemImage(0), list.GetItemImage(1)};
    const int count = list.m_images.GetImageCount();
    // Gives the workers of the old listing time to finish. The result is not needed, as nothing of
    // the new listing is pending.
    RunUntilTrue([&] { return list.PendingPictures() == 0; });
    RunUntilIdle();
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ((std::vector<int>{list.GetItemImage(0), list.GetItemImage(1)}), images);
    EXPECT_EQ(list.m_images.GetImageCount(), count);
}

// ---- against the loopback peer ----------------------------------------------------------------

class ShelfPeerTest : public ShelfTest {
protected:
    // The server settings file the window reads when it is made.
    void UseServer(const std::string& name, int port, const std::string& caFile) {
        const fs::path file = tmp.path() / "ipconfig.ini";
        WriteFile(file, "[IP]\nipaddr=" + name + "\nipport=" + std::to_string(port) + "\nCaFile=" + caFile + "\n");
        chmod(file.c_str(), 0600);
        SetShelfbayServerFile(os::FromUtf8(file.string()));
    }
    void TearDown() override {
        ShelfTest::TearDown();
        // The settings file disappears with the temporary folder, so its path is cleared and a
        // later test does not read it.
        SetShelfbayServerFile({});
    }
    // The peer over an empty server folder, named in the settings the window reads.
    cloudtest::CloudPeer& StartPeer() {
        fs::create_directories(tmp.path() / "server");
        peer = std::make_unique<cloudtest::CloudPeer>(tmp.path() / "server");
        // The peer chooses its port and certificate file itself, so the settings can be written
        // only after it has started, and Open has to come after that.
        UseServer("cloud.test", peer->port, peer->caFile);
        return *peer;
    }
    CShelfbayDlg& OpenLoggedIn() {
        CShelfbayDlg& window = Open(kPaneOnline);
        window.m_pBrowser->SendLoginReq(L"anna", L"secret");
        window.m_pClient->WaitIdle();
        RunUntilIdle();
        EXPECT_EQ(window.m_pBrowser->m_bLoggedIn, 1);
        // Removes LoginSuc, so a test that starts logged in finds only its own messages.
        boxes.clear();
        return window;
    }
    std::unique_ptr<cloudtest::CloudPeer> peer;
    // Runs until the client is idle and every notice it posted has been handled.
    void Settle(CShelfbayDlg& window) {
        // Handling a notice may start another request, whose answer needs another turn; one round
        // would stop in the middle of such a chain.
        for (int i = 0; i < 5; ++i) {
            window.m_pClient->WaitIdle();
            RunUntilIdle();
        }
    }
};

TEST_F(ShelfPeerTest, LoginListAndDownloadEndToEnd) {
    const fs::path fixtures = tmp.path() / "server";
    WriteFile(fixtures / "Maths" / "cube.png", std::string(5000, 'c'));
    cloudtest::CloudPeer peer(fixtures);
    ASSERT_GT(peer.port, 0);
    UseServer("cloud.test", peer.port, peer.caFile);
    // Starts on the local pane, so the first listing comes from the switch below and its result
    // can be checked apart from the start.
    CShelfbayDlg& window = Open(kPaneLocal);
    EXPECT_STREQ(window.m_pClient->m_szServerAddr, "cloud.test");
    EXPECT_EQ(window.m_pClient->m_strCaFile, peer.caFile);
    window.SwitchPane(kPaneOnline);
    Settle(window);
    EXPECT_EQ(window.m_bWaiting, 0);
    EXPECT_TRUE(fs::is_directory(home / "ResourceData" / "Maths")) << "the root listing mirrored";
    EXPECT_TRUE(boxes.empty());

    window.m_pBrowser->SendLoginReq(L"anna", L"secret");
    Settle(window);
    EXPECT_EQ(window.m_pBrowser->m_bLoggedIn, 1);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"LoginSuc"});

    // The selected path is the one in the local mirror; the download derives the server's name
    // from it.
    window.m_pBrowser->m_strSelectedPath = os::FromUtf8((home / "ResourceData" / "Maths" / "cube.png").string());
    window.m_list.DownloadItem();
    Settle(window);
    EXPECT_EQ(fs::file_size(home / "ResourceData" / "Maths" / "cube.png"), 5000u);
    // Nobody clicked again: the end of the download activates the file by itself, as a click on a
    // complete file would.
    ASSERT_EQ(Callbacks::seen.size(), 1u) << "the downloaded file goes to the host";
    EXPECT_EQ(Callbacks::seen[0].first, RES_PICTURE);
    window.m_pBrowser->m_strSelectedPath = os::FromUtf8((home / "ResourceData" / "Maths" / "cube.png").string());
    // Cleared, since the download above left its own kind, and the check looks for a request that
    // is not made.
    window.m_nRequestKind = 0;
    window.m_list.DownloadItem();
    EXPECT_EQ(window.m_nRequestKind, 0) << "a complete file is not fetched again";
    ASSERT_EQ(Callbacks::seen.size(), 2u) << "the complete file goes to the host at once";
}

TEST_F(ShelfPeerTest, AnUnresolvableServerLeavesTheClientWithoutAddress) {
    cloudtest::UseTestResolver();
    UseServer("nowhere.test", 443, "/nonexistent");
    CShelfbayDlg& window = Open(kPaneLocal);
    // The port from the settings is dropped together with the address, so 443 becomes 0 and the
    // client has no half of a destination.
    EXPECT_STREQ(window.m_pClient->m_szServerAddr, "");
    EXPECT_EQ(window.m_pClient->m_nPort, 0);
}

TEST_F(ShelfPeerTest, OfflineShowsOneConnectFailAndLeavesNoDialog) {
    cloudtest::UseTestResolver();
    UseServer("cloud.test", 1, "/nonexistent");  // nothing listens there
    CShelfbayDlg& window = Open(kPaneLocal);
    window.SwitchPane(kPaneOnline);
    Settle(window);
    // The box is counted because a failed connection passes through several notices, and each
    // could have told the user again.
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), L"ConnectFail"), 1);
    EXPECT_EQ(window.m_bWaiting, 0);
    // The curtain and the progress dialog must both be gone, or the offline window could not be
    // used further.
    EXPECT_EQ(window.m_pConnect, nullptr);
    EXPECT_EQ(window.m_pProgress, nullptr);
}

}  // namespace

namespace {

// The limits are tested from both sides: ten Chinese characters pass and eleven do not; passwords
// of 6 and 16 letters pass, those of 5 and 17 do not. A field that still equals its hint counts as
// missing. InputPW has seven letters, so a look at the length alone would accept it.
TEST(LoginCheck, LimitsAndHints) {
    const std::wstring ten(10, L'\u4E2D'), eleven(11, L'\u4E2D');
    struct Case {
        std::wstring name, password;
        LoginCheck want;
    } const cases[] = {
        {ten, L"secret", LoginCheck::Pass},
        {eleven, L"secret", LoginCheck::NameTooLong},
        {L"", L"secret", LoginCheck::NameMissing},
        {L"InputName", L"secret", LoginCheck::NameMissing},
        {L"anna", L"12345", LoginCheck::PasswordTooShort},
        {L"anna", L"123456", LoginCheck::Pass},
        {L"anna", std::wstring(16, L'x'), LoginCheck::Pass},
        {L"anna", std::wstring(17, L'x'), LoginCheck::PasswordTooLong},
        {L"anna", L"InputPW", LoginCheck::PasswordMissing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckLoginInput(c.name, c.password, L"InputName", L"InputPW"), c.want)
            << os::ToUtf8(c.name) << " / " << os::ToUtf8(c.password);
}

TEST_F(ShelfPeerTest, LoginPageLogsInClosesAndForgetsThePassword) {
    cloudtest::CloudPeer& peer = StartPeer();
    CShelfbayDlg& window = Open(kPaneOnline);
    std::set<HWND> pages;
    AnswerPages([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.templateId != kLoginTemplate) return IDCANCEL;  // the progress dialog
        // The handler is asked about the same window again while its loop runs. Remembering the
        // handle makes the typing happen once.
        if (!pages.insert(r.window).second) return std::nullopt;  // asked again while the reply is on its way
        wchar_t cue[32] = {};
        ::SendMessage(::GetDlgItem(r.window, kLoginPasswordId), EM_GETCUEBANNER, reinterpret_cast<WPARAM>(cue), 32);
        EXPECT_STREQ(cue, L"InputPW") << "the password box's hint";
        ::SetWindowTextW(::GetDlgItem(r.window, kLoginNameId), L"anna");
        ::SetWindowTextW(::GetDlgItem(r.window, kLoginPasswordId), L"12345");
        window.m_loginPage.RunAction(BTN_PAGE_LOGIN);  // too short: told, the page stays
        ::SetWindowTextW(::GetDlgItem(r.window, kLoginPasswordId), L"secret");
        // Return is passed to the page as a message and submits like the button, so both ways of
        // logging in are used in this test.
        MSG enter{r.window, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
        EXPECT_TRUE(window.m_loginPage.PreTranslateMessage(&enter));
        // The answer is ready before the handler returns, so the page's loop meets it at once.
        window.m_pClient->WaitIdle();
        return std::nullopt;  // the reply closes the page
    });
    window.SendMessage(WM_COMMAND, BTN_LOGIN, 0);
    EXPECT_EQ(pages.size(), 1u);
    EXPECT_EQ(window.m_pBrowser->m_bLoggedIn, 1);
    // One text for the short password and one for the login, in this order: the short one was
    // stopped on the page, and the page stayed usable.
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"PWLenLess", L"LoginSuc"}));
    EXPECT_TRUE(window.m_loginPage.m_strPassword.empty()) << "the typed password is not kept";
    EXPECT_FALSE(window.m_frames[0].IsWindowVisible());
    // The password must not appear in plain form in the request lines that the server received.
    for (const std::string& line : peer.Requests()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

}  // namespace

namespace {

TEST(UploadSize, Limits) {
    // 31457280 is 30 × 1024 × 1024, the largest size still accepted; one byte more is refused, and
    // so is an empty file. Null means no refusal.
    EXPECT_EQ(UploadSizeRefusal(31457280), nullptr);
    EXPECT_STREQ(UploadSizeRefusal(31457281), L"FileLarge");
    EXPECT_STREQ(UploadSizeRefusal(0), L"FileSmall");
    EXPECT_EQ(UploadSizeRefusal(1), nullptr);
}

TEST_F(ShelfTest, CodePageChecksTheLengthAndSubmitsOnReturn) {
    CShelfbayDlg& window = Open(kPaneLocal);
    // Seven characters are too many and six are sent. An empty code is sent as well, so the page
    // checks the upper limit alone.
    struct Case {
        const wchar_t* code;
        bool sent;
    } const cases[] = {{L"1234567", false}, {L"123456", true}, {L"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(os::ToUtf8(c.code));
        boxes.clear();
        window.m_nRequestKind = 0;
        std::vector<int> shown;
        AnswerPages([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
            if (r.templateId != kUploadTemplate) return IDCANCEL;
            // The page's class serves several uses, so the visible buttons are noted while it is
            // open; its windows are gone after OpenVerifyPage returns.
            for (CPngButton* button : window.m_verifyPage.m_buttons)
                if (button->IsWindowVisible()) shown.push_back(button->GetDlgCtrlID());
            ::SetWindowTextW(::GetDlgItem(r.window, kUploadInputId), c.code);
            MSG enter{r.window, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
            EXPECT_TRUE(window.m_verifyPage.PreTranslateMessage(&enter));
            MSG escape{r.window, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
            EXPECT_TRUE(window.m_verifyPage.PreTranslateMessage(&escape));
            EXPECT_TRUE(::IsWindow(r.window)) << "neither key closes the page";
            return IDCANCEL;
        });
        window.OpenVerifyPage(0);
        EXPECT_EQ(window.m_verifyPage.m_nMode, 1);
        // The order in which the buttons were made does not matter, so their numbers are sorted
        // before the comparison.
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, (std::vector<int>{kPageExitId, BTN_SUBMIT, BTN_DESKTOP}));
        EXPECT_EQ(window.m_nRequestKind, c.sent ? REQ_VERIFY_EMAIL : 0);
        EXPECT_EQ(boxes.empty(), c.sent);
        // The request of this case has to end before the next one clears the request kind and the
        // boxes.
        window.m_pClient->WaitIdle();
        RunUntilIdle();
    }
}

TEST_F(ShelfPeerTest, UploadPageSendsAndTheFileLandsInTheOwnFolder) {
    StartPeer();
    const fs::path fixtures = tmp.path() / "server";
    CShelfbayDlg& window = OpenLoggedIn();
    const fs::path elsewhere = tmp.path() / "desk" / "sheet.png";
    WriteFile(elsewhere, std::string(2000, 's'));
    const fs::path empty = tmp.path() / "desk" / "empty.png";
    WriteFile(empty, "");
    // The empty file comes first and must be refused; the second round then shows that the refusal
    // left the page usable.
    for (const fs::path& file : {empty, elsewhere}) {
        SCOPED_TRACE(file.string());
        
        std::set<HWND> pages;
        AnswerPages([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
            // Stands in for the user's choice: the handler fills in the path and answers 1, so no
            // file dialog appears.
            if (r.kind == osui::ModalKind::FileDialog) {
                r.path = os::FromUtf8(file.string());
                return 1;
            }
            if (r.templateId != kUploadTemplate) return IDCANCEL;
            if (!pages.insert(r.window).second) return std::nullopt;
            window.m_uploadPage.RunAction(BTN_UPLOAD);  // nothing chosen: nothing happens
            window.m_uploadPage.RunAction(BTN_SELECT_FILE);
            window.m_uploadPage.RunAction(BTN_UPLOAD);
            window.m_pClient->WaitIdle();
            // The refused file brings no reply that could close the page, so the handler cancels
            // it. The other upload closes the page itself.
            return file == empty ? std::optional<intptr_t>(IDCANCEL) : std::nullopt;
        });
        window.OpenUploadPage();
        window.m_pClient->WaitIdle();
        RunUntilIdle();
    }
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"FileSmall", L"UploadOK"}));
    EXPECT_EQ(fs::file_size(fixtures / "_uploads" / "sheet.png"), 2000u) << "on the server";
    // The uploaded sheet is also put into the local mirror of the own folder, so it is there
    // without a download.
    EXPECT_EQ(fs::file_size(home / "ResourceData" / "anna" / "sheet.png"), 2000u) << "in the own folder";
    EXPECT_FALSE(fs::exists(tmp.path() / "desk" / "sheet.png.part"));
}

}  // namespace

namespace {

TEST(RegisterCheck, OrderOfTheChecks) {
    const RegisterFields hints{L"InputName", L"InputPW", L"ConfirmPW", L"InputEmail"};
    const RegisterFields good{L"new_user", L"abc_12", L"abc_12", L"n@example.org"};
    // Changes a copy of the good input in one place, so a row fails for that one reason. The
    // password rows change both entries, as they would otherwise end at NotSame.
    const auto with = [&](auto change) {
        RegisterFields f = good;
        change(f);
        return f;
    };
    struct Case {
        RegisterFields input;
        const wchar_t* want;  // null: sent
    } const cases[] = {
        {good, nullptr},
        {with([](RegisterFields& f) { f.name = L"\u5F20\u4E09_x"; }), nullptr},
        {with([](RegisterFields& f) { f.name = L""; }), L"InputName"},
        {with([](RegisterFields& f) { f.name = L"InputName"; }), L"InputName"},
        {with([](RegisterFields& f) { f.name = L"a.b"; }), L"NameILegal"},
        {with([](RegisterFields& f) { f.name = L"a-b"; }), L"NameILegal"},
        {with([](RegisterFields& f) { f.name = L"a b"; }), L"NameILegal"},
        {with([](RegisterFields& f) { f.name = std::wstring(11, L'\u4E2D'); }), L""},
        {with([](RegisterFields& f) { f.password = f.again = L""; }), L"InputPW"},
        {with([](RegisterFields& f) { f.password = f.again = L"abc12"; }), L"PWLenLess"},
        {with([](RegisterFields& f) { f.password = f.again = L"abc\u4E2D12"; }), L"HaveChinese"},
        {with([](RegisterFields& f) { f.password = f.again = L"ab c12"; }), L"HaveILegal"},
        {with([](RegisterFields& f) { f.password = f.again = std::wstring(17, L'a'); }), L""},
        {with([](RegisterFields& f) { f.again = L""; }), L"NotSame"},
        {with([](RegisterFields& f) { f.email = L""; }), L"InputEmail"},
        {with([](RegisterFields& f) { f.email = std::wstring(51, L'e'); }), L""},
    };
    for (const Case& c : cases) {
        // The empty last argument means that the server has refused nothing so far. Null stands
        // for input that is sent, while an empty text is a refusal without a message, as for the
        // name of eleven Chinese characters.
        const wchar_t* got = RegisterRefusal(c.input, hints, {});
        EXPECT_EQ(got ? std::wstring(got) : L"(sent)", c.want ? std::wstring(c.want) : L"(sent)")
            << os::ToUtf8(c.input.name) << " " << os::ToUtf8(c.input.password) << " " << os::ToUtf8(c.input.email);
    }
    // Code 2 remembers a refused name and code 3 a refused address. Just the field that belongs to
    // the code is compared, so the x in the other place does no harm, and a different name may be
    // sent again.
    EXPECT_STREQ(RegisterRefusal(good, hints, {2, good.name, L"x"}), L"NameRepeat");
    EXPECT_STREQ(RegisterRefusal(good, hints, {3, L"x", good.email}), L"EmailRepeat");
    EXPECT_EQ(RegisterRefusal(with([](RegisterFields& f) { f.name = L"other"; }), hints, {2, good.name, L"x"}), nullptr);
}

TEST_F(ShelfPeerTest, RegisterFromTheLoginPageThenTheCode) {
    StartPeer();
    CShelfbayDlg& window = Open(kPaneOnline);
    std::vector<UINT> pages;
    std::set<HWND> seen;
    AnswerPages([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        // The progress dialog comes in between the pages. It is dismissed before the recording, so
        // the list holds the pages alone.
        if (r.templateId == kProgressTemplate) return IDCANCEL;
        if (!seen.insert(r.window).second) return std::nullopt;  // waiting for the server
        pages.push_back(r.templateId);
        if (r.templateId == kLoginTemplate) {
            window.m_loginPage.RunAction(BTN_PAGE_REGISTER);
        } else if (r.templateId == kRegisterTemplate) {
            const wchar_t* texts[] = {L"bob", L"abc_12", L"abc_12", L"bob@example.org"};
            // The numbers run parallel to the texts above: name, password, the password again and
            // the address.
            const int ids[] = {REG_NAME, REG_PASSWORD, REG_AGAIN, REG_EMAIL};
            for (int i = 0; i < 4; ++i) ::SetWindowTextW(::GetDlgItem(r.window, ids[i]), texts[i]);
            window.m_registerPage.RunAction(BTN_REGISTER);
            window.m_pClient->WaitIdle();
        } else if (r.templateId == kUploadTemplate) {
            ::SetWindowTextW(::GetDlgItem(r.window, kUploadInputId), L"123456");
            window.m_verifyPage.RunAction(BTN_SUBMIT);
            window.m_pClient->WaitIdle();
        }
        return std::nullopt;
    });
    window.SendMessage(WM_COMMAND, BTN_LOGIN, 0);
    RunUntilIdle();
    // The pages follow one another without another click on the window: the login page leads to
    // the registration, and its success to the code page.
    EXPECT_EQ(pages, (std::vector<UINT>{kLoginTemplate, kRegisterTemplate, kUploadTemplate}));
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"RegisterSuccess"});
    EXPECT_FALSE(::IsWindow(window.m_registerPage.m_hWnd));
    // The typed password is wiped after use, while the new name is already in the cache although
    // bob has not logged in.
    EXPECT_TRUE(window.m_registerPage.m_input.password.empty());
    EXPECT_EQ(window.m_pBrowser->IsCachedUser(L"bob"), 1);
}

TEST_F(ShelfTest, ANameTheServerRefusedIsRefusedAgainWithoutARequest) {
    CShelfbayDlg& window = Open(kPaneLocal);
    int registers = 0;
    AnswerPages([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.templateId != kRegisterTemplate) return IDCANCEL;
        const wchar_t* texts[] = {L"anna", L"abc_12", L"abc_12", L"a@example.org"};
        const int ids[] = {REG_NAME, REG_PASSWORD, REG_AGAIN, REG_EMAIL};
        for (int i = 0; i < 4; ++i) ::SetWindowTextW(::GetDlgItem(r.window, ids[i]), texts[i]);
        window.m_registerPage.RunAction(BTN_REGISTER);
        // Adds 1 when the press left a register request behind. The kind is cleared before the
        // second press, so a request from the first is not counted twice.
        registers += window.m_nRequestKind == REQ_REGISTER;
        window.m_nRequestKind = 0;
        // Setting the code is enough, because the first press already stored the name it sent. The
        // second press finds the same name and stops on the page.
        window.m_registerPage.m_last.code = 2;  // the server's answer: the name is taken
        window.m_registerPage.RunAction(BTN_REGISTER);
        registers += window.m_nRequestKind == REQ_REGISTER;
        return IDCANCEL;
    });
    window.OpenRegisterPage();
    EXPECT_EQ(registers, 1);
    EXPECT_EQ(boxes.back(), L"NameRepeat");
}

}  // namespace

namespace {

PageTexts Page(std::initializer_list<std::wstring> texts) {
    PageTexts page;
    size_t i = 0;
    // Fields beyond the given texts stay empty. The callers give at most five, one for each hint
    // below.
    for (const std::wstring& t : texts) page.texts[i++] = t;
    const wchar_t* hints[5] = {L"H0", L"H1", L"H2", L"H3", L"H4"};
    for (i = 0; i < 5; ++i) page.hints[i] = hints[i];
    return page;
}

// Writes null as (sent), which keeps it apart from the empty text, a refusal without a message.
std::wstring Key(const wchar_t* key) { return key ? key : L"(sent)"; }

// Field 0 is the name and field 1 the address; H0 equals the hint of the first field, so it counts
// as empty. The name's characters are checked as in the registration, but the text differs:
// HaveILegal here, NameILegal there.
TEST(AccountChecks, RecoveryTable) {
    struct Case {
        PageTexts page;
        const wchar_t* want;
    } const cases[] = {
        {Page({L"anna", L"a@example.org"}), nullptr},
        {Page({L"", L"a@example.org"}), L"InputName"},
        {Page({L"H0", L"a@example.org"}), L"InputName"},
        {Page({L"an na", L"a@example.org"}), L"HaveILegal"},
        {Page({L"an.na", L"a@example.org"}), L"HaveILegal"},
        {Page({std::wstring(11, L'\u4E2D'), L"a@example.org"}), L""},
        {Page({L"anna", L""}), L"InputEmail"},
        {Page({L"anna", std::wstring(51, L'e')}), L""},
    };
    for (const Case& c : cases) EXPECT_EQ(Key(FindPasswordRefusal(c.page)), Key(c.want)) << os::ToUtf8(c.page.texts[0]);
}

// Fields 0, 1 and 2 hold the old password, the new one and its repetition. H1 is the hint of the
// new password and counts as empty. The comparison with the old password comes after the checks of
// the new one, and the repetition comes last.
TEST(AccountChecks, PasswordChangeTable) {
    struct Case {
        PageTexts page;
        const wchar_t* want;
    } const cases[] = {
        {Page({L"old_12", L"new_12", L"new_12"}), nullptr},
        {Page({L"", L"new_12", L"new_12"}), L"InputPW"},
        {Page({L"old12", L"new_12", L"new_12"}), L"PWLenLess"},
        {Page({L"old\u4E2D12", L"new_12", L"new_12"}), L"HaveChinese"},
        {Page({std::wstring(17, L'a'), L"new_12", L"new_12"}), L""},
        {Page({L"old_12", L"H1", L"H1"}), L"InputNewPW"},
        {Page({L"old_12", L"new12", L"new12"}), L"PWLenLess"},
        {Page({L"old_12", L"ne w_12", L"ne w_12"}), L"HaveILegal"},
        {Page({L"old_12", L"old_12", L"old_12"}), L"PWSame"},
        {Page({L"old 12", L"old 12", L"old 12"}), L"HaveILegal"},  // the new password's own checks first
        {Page({L"old_12", L"new_12", L"new_13"}), L"NotSame"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Key(ModifyPasswordRefusal(c.page)), Key(c.want)) << os::ToUtf8(c.page.texts[0]) << " "
                                                                   << os::ToUtf8(c.page.texts[1]);
}

// Field 3 is the password and field 4 the new address; the first three belong to the password
// change and stay empty here.
TEST(AccountChecks, EmailChangeTable) {
    struct Case {
        PageTexts page;
        const wchar_t* want;
    } const cases[] = {
        {Page({L"", L"", L"", L"abc12", L"n@example.org"}), nullptr},  // no minimum length here
        {Page({L"", L"", L"", L"abc12", L""}), nullptr},               // an empty address is sent
        {Page({L"", L"", L"", L"", L"n@example.org"}), L"InputPW"},
        {Page({L"", L"", L"", L"ab\u4E2D", L"n@example.org"}), L"HaveChinese"},
        {Page({L"", L"", L"", L"a b", L"n@example.org"}), L"HaveILegal"},
        {Page({L"", L"", L"", L"abc12", std::wstring(51, L'e')}), L""},
    };
    for (const Case& c : cases) EXPECT_EQ(Key(ModifyEmailRefusal(c.page)), Key(c.want)) << os::ToUtf8(c.page.texts[3]);
}

TEST_F(ShelfPeerTest, InformationPageLogsOutAndChangesTheAddress) {
    StartPeer();
    CShelfbayDlg& window = OpenLoggedIn();

    // The e-mail change: information page, ModifyInfo, the change, then the code page.
    std::vector<UINT> pages;
    std::set<HWND> seen;
    std::wstring shownName, shownEmail;
    // The handler refers to this variable, so changing it later sends the same handler down the
    // logout path.
    int action = BTN_MODIFY_INFO;
    AnswerPages([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.templateId == kProgressTemplate) return IDCANCEL;
        if (!seen.insert(r.window).second) return std::nullopt;
        pages.push_back(r.templateId);
        if (r.templateId == kInfoTemplate) {
            // Read while the page is open, since that is when its texts are known to be filled.
            shownName = window.m_infoPage.m_strName;
            shownEmail = window.m_infoPage.m_strEmail;
            window.m_infoPage.RunAction(action);
            window.m_pClient->WaitIdle();
        } else if (r.templateId == kModifyTemplate) {
            ::SetWindowTextW(::GetDlgItem(r.window, MOD_PASSWORD), L"secret");
            ::SetWindowTextW(::GetDlgItem(r.window, MOD_EMAIL), L"new@example.org");
            window.m_modifyPage.RunAction(BTN_MODIFY);
            window.m_pClient->WaitIdle();
        } else if (r.templateId == kUploadTemplate) {
            return IDCANCEL;  // the code page opened; the code is another test's
        }
        return std::nullopt;
    });
    // The same command opens the login page for a visitor and the information page for a user who
    // is logged in.
    window.SendMessage(WM_COMMAND, BTN_LOGIN, 0);
    RunUntilIdle();
    EXPECT_EQ(shownName, L"anna");
    EXPECT_EQ(shownEmail, L"anna@example.org");
    EXPECT_EQ(pages, (std::vector<UINT>{kInfoTemplate, kModifyTemplate, kUploadTemplate}));
    // The code page opened after a change of address runs in mode 2;
    // CodePageChecksTheLengthAndSubmitsOnReturn finds 1 when it is opened directly.
    EXPECT_EQ(window.m_verifyPage.m_nMode, 2);
    EXPECT_FALSE(::IsWindow(window.m_infoPage.m_hWnd));

    // Logout from the information page.
    pages.clear();
    // A new page may get a handle that an earlier one had; left in the set, it would be taken for
    // a page already dealt with.
    seen.clear();
    action = BTN_LOGOUT;
    window.SendMessage(WM_COMMAND, BTN_LOGIN, 0);
    RunUntilIdle();
    window.m_pClient->WaitIdle();
    RunUntilIdle();
    EXPECT_EQ(pages, std::vector<UINT>{kInfoTemplate});
    EXPECT_EQ(window.m_pBrowser->m_bLoggedIn, 0);
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), L"LogoutSuc"), boxes.end());
    EXPECT_FALSE(::IsWindow(window.m_infoPage.m_hWnd));
}

TEST_F(ShelfTest, InformationPageWithoutACacheRowShowsNothing) {
    CShelfbayDlg& window = Open(kPaneLocal);
    window.m_pBrowser->m_bLoggedIn = 1;
    window.m_pBrowser->m_strUserName = L"ghost";
    // The question marks are replaced when the page opens, so the empty texts at the end show that
    // it ran and found nothing, and not that it was skipped.
    std::wstring name = L"?", email = L"?";
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.templateId != kInfoTemplate) return IDCANCEL;
        name = window.m_infoPage.m_strName;
        email = window.m_infoPage.m_strEmail;
        return IDCANCEL;
    });
    // The user counts as logged in, so this call leads to the information page. The name ghost has
    // no row in the cache, and the page then shows neither the name nor an address.
    window.OpenLoginPage();
    EXPECT_EQ(name, L"");
    EXPECT_EQ(email, L"");
}

}  // namespace

namespace {

TEST_F(ShelfTest, ClicksInTheOwnFolder) {
    CShelfbayDlg& window = Open(kPaneLocal);
    window.SwitchPane(kPaneOnline);
    window.m_pClient->WaitIdle();
    RunUntilIdle();
    boxes.clear();
    ResourceBrowser& b = *window.m_pBrowser;
    b.m_bLoggedIn = 1;
    b.m_strUserName = L"anna";
    WriteFile(home / "ResourceData" / "anna" / "mine.png", "x");
    // Stands for the server's listing of the own folder, so the file counts as uploaded without a
    // server.
    b.m_serverNames = {L"mine.png"};
    b.m_strCurrentPath = Root() + L"/anna";
    window.m_list.ReloadFolder();
    ASSERT_EQ(window.m_list.GetItemCount(), 2) << "the upload entry and the file";
    int uploads = 0;
    AnswerPages([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        uploads += r.templateId == kUploadTemplate;
        return IDCANCEL;
    });
    const auto click = [&](int item) {
        // Builds the notice that the list sends for a click, with -1 as the index for a click
        // beside the entries.
        NMITEMACTIVATE activate{};
        activate.hdr = NMHDR{window.m_list.m_hWnd, kShelfListId, NM_CLICK};
        activate.iItem = item;
        window.SendMessage(WM_NOTIFY, kShelfListId, reinterpret_cast<LPARAM>(&activate));
    };
    // Entry 1 is the file: a click selects it and makes it the one that Delete would remove.
    click(1);
    EXPECT_TRUE(window.m_pDelete->IsWindowVisible());
    EXPECT_EQ(window.m_list.m_nDeleteCandidate, 1);
    EXPECT_EQ(b.m_strSelectedPath, Root() + L"/anna/mine.png");
    // The path bar starts at 120, and 120 + 389 = 509.
    EXPECT_EQ(window.m_nPathWidth, 389) << "the path may use the strip up to 509 while Delete shows";
    // Entry 0 opens the upload page. It cannot be deleted itself, so the button for the file
    // clicked before is hidden.
    click(0);
    EXPECT_EQ(uploads, 1);
    EXPECT_FALSE(window.m_pDelete->IsWindowVisible());
    click(1);
    click(-1);
    EXPECT_FALSE(window.m_pDelete->IsWindowVisible());
    // A click on empty ground takes back the candidate as well as the button, so a later Delete
    // has no file left to act on.
    EXPECT_EQ(window.m_list.m_nDeleteCandidate, -1);
}

}  // namespace

namespace {

// A language change reads the buttons' tooltips again, in the new language.
TEST_F(ShelfTest, ALanguageChangeReadsTheTooltipsAgain) {
    CShelfbayDlg& window = Open(kPaneLocal);
    ASSERT_NE(window.m_pDelete, nullptr);
    // 1033 is the Windows language number for US English and 2052 the one for simplified Chinese.
    ASSERT_EQ(ReInitTextModule(1033), 1);
    const std::wstring english = window.m_pDelete->GetTooltip();
    EXPECT_EQ(english, GetText(L"Delete"));
    ASSERT_EQ(ReInitTextModule(2052), 1);
    EXPECT_EQ(window.m_pDelete->GetTooltip(), GetText(L"Delete"));
    // Both languages have to differ; a tooltip and a text table that stayed English together would
    // pass the comparison before.
    EXPECT_NE(window.m_pDelete->GetTooltip(), english) << "the Chinese text";
    // The text module is shared by the whole program, so English is put back for the tests that
    // follow.
    ASSERT_EQ(ReInitTextModule(1033), 1);
}

}  // namespace

namespace {

// An entry without a picture of its own (a sound) shows the desktop's icon of its file.
TEST_F(ShelfTest, ASoundShowsItsFilesIcon) {
    CShelfbayDlg& window = Open(kPaneLocal);
    const fs::path folder = tmp.path() / "sounds";
    WriteFile(folder / "bell.wav", "x");
    window.m_pBrowser->m_strCurrentPath = os::FromUtf8(folder.string());
    window.m_list.ReloadFolder();
    ASSERT_EQ(window.m_list.GetItemCount(), 1);
    EXPECT_EQ(window.m_list.GetItemText(0, 0), L"bell.wav");
    // An index below 0 would leave the tile without a picture. The kind of icon depends on the
    // desktop, so just its presence is checked.
    EXPECT_GE(window.m_list.GetItemImage(0), 0) << "a picture for the tile";
}

// Every picture the window, its pages and its entries name is in the pack, at the size it is drawn at.
TEST_F(ShelfTest, EveryPictureTheWindowNamesIsInThePackAtItsSize) {
    ASSERT_EQ(ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str()), 1);
    const std::shared_ptr<void> endPack(nullptr, [](void*) { artbank::EndPictureModule(); });
    CShelfbayDlg& window = Open(kPaneLocal);
    // A picture may be drawn at more than one size (the pages' close buttons): it has one of them.
    using Size = std::pair<int, int>;
    std::map<UINT, std::set<Size>> wanted{{4087, {{kShelfWidth, kShelfHeight}}}, {4084, {{306, 374}}},
                                          {4039, {{309, 155}}}, {4040, {{kProgressBarFull, 23}}},
                                          {4041, {{83, 36}}}, {4042, {{83, 36}}}, {kLoginInPng, {{32, 32}}}};
    for (int type : {ITEM_FOLDER, ITEM_FAVORITE_LINK, ITEM_DRIVE, ITEM_UPLOAD})
        wanted[ItemPictureId(type, L"")].insert({49, 49});
    wanted[ItemPictureId(ITEM_FILE, L"clip.swf")].insert({49, 49});
    const auto add = [&](const BtnInfoList& records) {
        // One record names up to four pictures for the states of a button, and all of them are
        // drawn at that record's size.
        for (const tagBUTINFO& r : records)
            for (UINT id : {r.nPngNormal, r.nPngPressed, r.nPngHover, r.nPngDisable}) wanted[id].insert({r.cx, r.cy});
    };
    add(window.m_records);
    int pages = 0;
    AnswerPages([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        // The account pages share one base class, so a single handler can collect the records of
        // all five. Answering IDCANCEL lets the next Open call go on.
        if (auto* page = dynamic_cast<CAccountPage*>(CWnd::FromHandle(r.window))) {
            add(page->m_records);
            ++pages;
        }
        return IDCANCEL;
    });
    window.OpenLoginPage();
    window.OpenRegisterPage();
    window.OpenVerifyPage(0);
    window.OpenModifyPage(0);
    window.OpenFindPasswordPage(10, 10);
    RunUntilIdle();
    EXPECT_EQ(pages, 5);
    // A guard against empty records: with few numbers collected, the loop below would pass without
    // having looked at much.
    EXPECT_GE(wanted.size(), 40u);
    for (const auto& [id, sizes] : wanted) {
        SCOPED_TRACE(id);
        HBITMAP bitmap = nullptr;
        // The bitmap belongs to the caller and is deleted at the end of the round.
        LoadPngBitmap(bitmap, id);
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        ASSERT_TRUE(GetObjectW(bitmap, sizeof info, &info));
        // The picture's real size has to be one of the sizes it is drawn at; with two sizes
        // wanted, either will do.
        EXPECT_EQ(sizes.count({info.bmWidth, info.bmHeight}), 1u) << info.bmWidth << " x " << info.bmHeight;
        DeleteObject(bitmap);
    }
}

}  // namespace
