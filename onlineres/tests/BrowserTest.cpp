// The browser's local state on fixture trees: download root, listings per pane, labels, paths.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "cloudshelf/InfoDatabase.h"
#include "cloudshelf/ResourceBrowser.h"
#include "cloudshelf/ResourceWindowLink.h"
#include "oscore/KeyStore.h"
#include "oscore/Text.h"
#include "osui/Gdi.h"
#include "wbtesting/Clips.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

namespace fs = std::filesystem;

namespace {

// These tests drive a ResourceBrowser without a server: they build small trees in temporary
// folders, set its public fields by hand and compare the resulting items, labels and paths. What
// would come from outside is replaced, namely the texts, the volume list, the server's names and
// the window. The later tests cover the picture of an item, first the fixed ids by type and then
// bitmaps made from real files.
std::wstring W(const fs::path& p) { return os::FromUtf8(p.string()); }

// Makes missing parent folders first, since an ofstream would otherwise fail silently and leave no
// file.
void Touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

// Directory order is not fixed, so results are sorted before comparing. The last keepLast items
// stay where they are, which lets a test check that something really was listed at the end.
std::vector<ResourceItem> Sorted(std::vector<ResourceItem> items, size_t keepLast = 0) {
    std::sort(items.begin(), items.end() - static_cast<std::ptrdiff_t>(keepLast),
              [](auto& a, auto& b) { return a.name < b.name; });
    return items;
}

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Texts come back as their key in brackets, so an expected label such as [Upload] depends
        // on no language file.
        browser.m_text = [](const wchar_t* key) { return std::wstring(L"[") + key + L"]"; };
    }
    wbtesting::TempDir dir;
    ResourceBrowser browser;
};

TEST_F(BrowserTest, DownloadRootTable) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int64_t>> volumes;  // folder, free bytes
        std::vector<const char*> withFolder;
        const char* chosen;
    };
    // Expected choices: 20 free beats 10, equal space goes to the first volume, and a volume that
    // already has ResourceData wins with 5 free against 99. A free space of -1 means unknown and
    // loses even to 0.
    const Case cases[] = {
        {"more free space wins", {{"a", 10}, {"b", 20}}, {}, "b"},
        {"a tie keeps the earlier", {{"a", 20}, {"b", 20}}, {}, "a"},
        {"an existing folder wins", {{"a", 10}, {"b", 99}, {"c", 5}}, {"c"}, "c"},
        {"unknown free space is passed over", {{"a", -1}, {"b", 0}}, {}, "b"},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case: ChooseDownloadRoot creates ResourceData, and a leftover
        // one would make the existing-folder rule decide the next case.
        wbtesting::TempDir here;
        std::vector<Volume> volumes;
        for (auto [name, free] : c.volumes) {
            fs::create_directories(here / name);
            volumes.push_back({W(here / name), free});
        }
        for (auto name : c.withFolder) fs::create_directories(here / name / "ResourceData");
        browser.m_volumes = [volumes] { return volumes; };
        browser.ChooseDownloadRoot();
        EXPECT_EQ(browser.m_strDownloadRoot, W(here / c.chosen / "ResourceData")) << c.name;
        EXPECT_TRUE(fs::is_directory(here / c.chosen / "ResourceData")) << c.name;
    }
}

TEST_F(BrowserTest, OnlinePaneAtTheRootHidesOtherUsersAndShowsOwnFolderLast) {
    const fs::path root = dir / "ResourceData";
    fs::create_directories(root / "bert");
    fs::create_directories(root / "lessons");
    fs::create_directories(root / "anna");
    // Each entry tests one reason to be left out. The .dat and .tmp files are dropped although the
    // server names them, while unlisted.png has a good extension but is not named.
    Touch(root / "a.png");
    Touch(root / "a.png.dat");
    Touch(root / "b.tmp");
    Touch(root / ".hidden.png");
    Touch(root / "noext");
    Touch(root / "unlisted.png");
    CInfoDatabase db(W(dir / "info.db"));
    tagLoginAck ack{};
    std::strcpy(ack.szName, "bert");
    // Both users are stored as having logged in here. That is how the browser can tell that the
    // folder bert belongs to another user, while lessons is an ordinary folder.
    db.Insert(&ack, DB_INSERT_LOGIN_USER);
    std::strcpy(ack.szName, "anna");
    db.Insert(&ack, DB_INSERT_LOGIN_USER);
    browser.m_pDatabase = &db;
    browser.m_strPane = kPaneOnline;
    browser.m_strDownloadRoot = W(root);
    browser.m_bLoggedIn = 1;
    browser.m_strUserName = L"anna";
    browser.m_serverNames = {L"lessons", L"a.png", L"a.png.dat", L"b.tmp", L"bert", L"anna"};
    ASSERT_EQ(browser.ListFolder(W(root)), 1);
    // Only the first two items are sorted. By name anna would come before lessons, so finding it
    // last shows that the browser put it there.
    EXPECT_EQ(Sorted(browser.m_items, 1),
              (std::vector<ResourceItem>{{L"a.png", 0}, {L"lessons", 1}, {L"anna", 1}}));

    browser.m_strSelectedPath = W(root / "anna");
    // In the user's own folder an empty server list does not filter, so mine.png stays beside the
    // upload tile.
    browser.m_serverNames.clear();
    Touch(root / "anna" / "mine.png");
    ASSERT_EQ(browser.ListFolder(W(root / "anna")), 1);
    EXPECT_EQ(browser.m_items, (std::vector<ResourceItem>{{L"[Upload]", ITEM_UPLOAD}, {L"mine.png", ITEM_FILE}}))
        << "an empty listing of the own folder keeps the user's own files in view";
    // One name is enough to switch the filter on: mine.png is not named, and other.png is named
    // but not on disk, so only the upload tile is left.
    browser.m_serverNames = {L"other.png"};
    ASSERT_EQ(browser.ListFolder(W(root / "anna")), 1);
    EXPECT_EQ(browser.m_items, (std::vector<ResourceItem>{{L"[Upload]", ITEM_UPLOAD}}))
        << "a listing that names other files shows only what it names";
}

TEST_F(BrowserTest, LocalAndGalleryPanes) {
    const fs::path local = dir / "local";
    Touch(local / "doc.txt");
    Touch(local / "notes");
    browser.m_strPane = kPaneLocal;
    // A marker from an earlier listing. With only doc.txt and a file without extension in the
    // folder, ListFolder returns 0 and must leave this list alone.
    browser.m_items = {{L"before", 0}};
    EXPECT_EQ(browser.ListFolder(W(local)), 0);
    EXPECT_EQ(browser.m_items, (std::vector<ResourceItem>{{L"before", 0}})) << "nothing supported: kept";
    Touch(local / "Song.MP3");
    fs::create_directories(local / ".config");
    // The trailing slash must not matter. The extension is matched whatever its case, and a folder
    // whose name starts with a dot is listed here.
    ASSERT_EQ(browser.ListFolder(W(local) + L"/"), 1);
    EXPECT_EQ(Sorted(browser.m_items), (std::vector<ResourceItem>{{L".config", 1}, {L"Song.MP3", 0}}));

    const fs::path gallery = dir / "gallery";
    Touch(gallery / "sun.png");
    fs::create_directories(gallery / "Pocket");
    browser.m_strPane = kPaneGallery;
    browser.m_strGalleryRoot = W(gallery);
    ASSERT_EQ(browser.ListFolder(W(gallery)), 1);
    // Compared without sorting, so the order is part of the check: the file comes before the
    // Pocket folder.
    EXPECT_EQ(browser.m_items, (std::vector<ResourceItem>{{L"sun.png", 0}, {L"Pocket", 1}}));
    browser.m_strCurrentPath = W(gallery);
    std::wstring label, path;
    browser.GetItemLabel(0, label);
    EXPECT_EQ(label, L"sun");
    // In the gallery root the Pocket folder is labelled through the text lookup, hence the
    // brackets; a plain folder name would have none.
    browser.GetItemLabel(1, label);
    EXPECT_EQ(label, L"[Pocket]");
    // The way back from label to path: the label lacks the extension and differs in case, yet it
    // must find sun.png among the current items.
    browser.GetItemPath(L"SUN", path);
    EXPECT_EQ(path, W(gallery / "sun.png"));
}

TEST_F(BrowserTest, FavoritesPaneAndItsRoot) {
    const fs::path fav = dir / "fav";
    Touch(fav / "news.url");
    // The .url extension counts in any case, and type 2 marks such links. The picture is skipped
    // in this pane.
    Touch(fav / "Other.URL");
    Touch(fav / "skip.png");
    fs::create_directories(fav / "work");
    browser.m_strPane = kPaneFavorite;
    ASSERT_EQ(browser.ListFolder(W(fav)), 1);
    EXPECT_EQ(Sorted(browser.m_items),
              (std::vector<ResourceItem>{{L"Other.URL", 2}, {L"news.url", 2}, {L"work", 1}}));
    browser.m_items = {{L"news.url", 2}};
    std::wstring label;
    browser.GetItemLabel(0, label);
    EXPECT_EQ(label, L"news");

    // The stored value holds a variable, so the test also shows that $HOME is expanded before use.
    os::KeyStore::User().SetString(os::RegRoot::CurrentUser,
                                   L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                                   L"Favorites", L"$HOME/MyFavorites");
    browser.LoadFavoritesRoot();
    EXPECT_EQ(browser.m_strFavoritesRoot, os::FromUtf8(std::getenv("HOME")) + L"/MyFavorites");
    // With the value gone, the browser must fall back to a folder of its own and create it.
    os::KeyStore::User().DeleteValue(os::RegRoot::CurrentUser,
                                     L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                                     L"Favorites");
    browser.LoadFavoritesRoot();
    EXPECT_NE(browser.m_strFavoritesRoot.find(L"whiteboard/Favorites"), std::wstring::npos);
    EXPECT_TRUE(fs::is_directory(os::ToUtf8(browser.m_strFavoritesRoot)));
}

TEST_F(BrowserTest, DrivesPathsAndGoingUp) {
    const std::vector<Volume> volumes = {{L"/home/u", 1}, {L"/media/u/stick", 2}};
    browser.m_volumes = [volumes] { return volumes; };
    browser.m_strCurrentPath = L"/somewhere";
    browser.ListDrives();
    // An empty current path stands for the drive list, which is why going up from a volume root
    // later ends in an empty string.
    EXPECT_TRUE(browser.m_strCurrentPath.empty());
    EXPECT_EQ(browser.m_items, (std::vector<ResourceItem>{{L"/home/u", 4}, {L"/media/u/stick", 4}}));
    std::wstring path;
    browser.GetItemPath(L"/home/u", path);
    // A drive's path is its own name with a slash added; there is no current folder to put in
    // front.
    EXPECT_EQ(path, L"/home/u/");
    browser.m_strCurrentPath = L"/home/u/a/b";
    browser.GoUp(1);
    EXPECT_EQ(browser.m_strCurrentPath, L"/home/u/a");
    // The first step leads from /home/u/a to /home/u, a volume root, and the second leaves it for
    // the drive list instead of going on to /home.
    browser.GoUp(2);
    EXPECT_EQ(browser.m_strCurrentPath, L"") << "up from a volume root is the drive list";
    std::wstring cut = L"/home/u/a/f.png";
    ResourceBrowser::CutToCurrentFolder(cut);
    EXPECT_EQ(cut, L"/home/u/a");
    // Without a slash there is no folder part, so nothing remains.
    cut = L"nofolder";
    ResourceBrowser::CutToCurrentFolder(cut);
    EXPECT_EQ(cut, L"");
    // Only the last extension goes; the earlier dot belongs to the name.
    std::wstring name = L"a.b.png";
    StripExtension(name);
    EXPECT_EQ(name, L"a.b");
}

TEST_F(BrowserTest, ProbeAndActivate) {
    Touch(dir / "f.png");
    // The result is 2 for a file, 1 for a folder and -1 when nothing is there.
    EXPECT_EQ(browser.ProbePath(W(dir / "f.png")), 2);
    EXPECT_EQ(browser.ProbePath(W(dir.path())), 1);
    EXPECT_EQ(browser.ProbePath(W(dir / "missing")), -1);

    // Only the two calls checked below are counted; the other methods do nothing.
    struct Window : IResourceWindowLink {
        void SetRequestKind(int) override {}
        void ShowConnectCurtain() override {}
        void EnableBackButton() override { ++back; }
        void RefreshList() override { ++refresh; }
        HWND GetWindowHandle() override { return {}; }
        int back = 0, refresh = 0;
    } window;
    browser.m_pWindow = &window;
    browser.m_strPane = kPaneLocal;
    browser.m_strSelectedPath = L"/a";
    browser.ActivateItem(1, -1, -1);
    browser.m_strSelectedPath = L"/a/b";
    browser.ActivateItem(1, -1, -1);
    EXPECT_EQ(browser.m_back[1], (std::vector<std::wstring>{L"/a", L"/a/b"}));
    // Two folders were opened, but the back button is enabled just once.
    EXPECT_EQ(window.back, 1);
    browser.m_strSelectedPath = L"/a/b/f.png";
    browser.ActivateItem(2, -1, -1);
    // After a file is opened the selection falls back to its folder, so /a/b/f.png becomes /a/b.
    EXPECT_EQ(browser.m_strSelectedPath, L"/a/b");
    EXPECT_EQ(browser.m_nLastAction, 3);
    EXPECT_EQ(browser.m_bOpenedFile, 1);
    // While dragging, opening a folder must leave no trace: the back list keeps its two entries
    // and the selection is cut to the parent, /a.
    browser.m_bDragging = 1;
    browser.m_strSelectedPath = L"/a/c";
    browser.ActivateItem(1, -1, -1);
    EXPECT_EQ(browser.m_back[1].size(), 2u) << "a drag adds nothing to the back list";
    EXPECT_EQ(browser.m_strSelectedPath, L"/a");

    browser.m_strDownloadRoot = L"/r";
    browser.m_strUserName = L"anna";
    browser.m_strCurrentPath = L"/r/anna";
    browser.m_items = {{L"[Upload]", 5}, {L"x.png", 0}};
    // The new file goes to the end of the list. Index 1 is therefore still x.png, and removing it
    // leaves the upload tile and new.png.
    browser.ShowUploadedFile(L"/home/u/new.png");
    browser.RemoveDeletedItem(1);
    EXPECT_EQ(browser.m_items, (std::vector<ResourceItem>{{L"[Upload]", 5}, {L"new.png", 0}}));
    EXPECT_EQ(window.refresh, 2);
}

}  // namespace

namespace {

// A 2 × 2 opaque red PNG.
const unsigned char kPng[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xFD, 0xD4, 0x9A, 0x73, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x44, 0x0C, 0x10, 0x0A, 0x00, 0x1F, 0xEE, 0x03, 0xFD, 0x8B, 0x5F, 0x14, 0xD4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// Only types with a fixed picture have an id. Among files .swf and .flv share one, in any case,
// while 0 for a .png means that its picture must come from the file itself.
TEST(ItemPictures, IdsByType) {
    EXPECT_EQ(ItemPictureId(ITEM_FOLDER, L"x"), 3900u);
    EXPECT_EQ(ItemPictureId(ITEM_FAVORITE_LINK, L"x.url"), 4037u);
    EXPECT_EQ(ItemPictureId(ITEM_DRIVE, L"/"), 4017u);
    EXPECT_EQ(ItemPictureId(ITEM_UPLOAD, L""), 4064u);
    EXPECT_EQ(ItemPictureId(ITEM_OTHER, L""), 4083u);
    EXPECT_EQ(ItemPictureId(ITEM_FILE, L"a.SWF"), 4038u);
    EXPECT_EQ(ItemPictureId(ITEM_FILE, L"a.flv"), 4038u);
    EXPECT_EQ(ItemPictureId(ITEM_FILE, L"a.png"), 0u);
}

class PictureTest : public wbtesting::UiTest {};

TEST_F(PictureTest, ThumbnailsAndTheThbBeside) {
    wbtesting::TempDir dir;
    auto write = [&](const char* name, bool png) {
        std::ofstream out(dir / name, std::ios::binary);
        if (png) out.write(reinterpret_cast<const char*>(kPng), sizeof kPng);
        else out << "not a picture";
    };
    // The broken files hold plain text under a picture or video name, and each .thb beside them
    // holds a real PNG. Any bitmap for a broken file can therefore only come from its .thb.
    write("good.png", true);
    write("broken.png", false);
    write("broken.thb", true);
    write("clip.avi", false);
    write("clip.thb", true);
    ResourceBrowser browser;
    browser.m_strPane = kPaneLocal;
    HBITMAP good = browser.GetItemPicture(ITEM_FILE, W(dir / "good.png"));
    ASSERT_NE(good, nullptr);
    BITMAP info{};
    GetObjectW(good, sizeof info, &info);
    // The source is 2 by 2, so a width of 49 shows that the picture was scaled to the tile.
    EXPECT_EQ(info.bmWidth, 49);
    EXPECT_EQ(info.bmHeight, 49);
    DeleteObject(good);
    EXPECT_EQ(browser.GetItemPicture(ITEM_FILE, W(dir / "broken.png")), nullptr) << "the local pane has no .thb";
    // A real video shows a frame of its own: the test clip's frames are not one colour.
    const std::wstring video = W(wbtesting::ClipPath(wbtesting::Clip::Avi));
    HBITMAP frame = browser.GetItemPicture(ITEM_FILE, video);
    ASSERT_NE(frame, nullptr);
    GetObjectW(frame, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 49);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, frame);
    std::set<COLORREF> colours;
    // Every sixth pixel from 0 to 48 gives a grid of 9 by 9, or 81 samples, enough to tell a video
    // frame from a plain tile.
    for (int y = 0; y < 49; y += 6)
        for (int x = 0; x < 49; x += 6) colours.insert(GetPixel(dc, x, y));
    // The old bitmap goes back first, because GDI does not delete a bitmap that is still selected
    // into a device context.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(frame);
    EXPECT_GT(colours.size(), 3u) << "a picture, not a plain tile";
    // The same files in the online pane: here the .thb beside them is used.
    browser.m_strPane = kPaneOnline;
    for (const char* name : {"broken.png", "clip.avi"}) {
        HBITMAP beside = browser.GetItemPicture(ITEM_FILE, W(dir / name));
        EXPECT_NE(beside, nullptr) << name;
        DeleteObject(beside);
    }
}

}  // namespace
