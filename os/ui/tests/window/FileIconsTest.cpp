// The icon of a file or folder as the resource list shows it for entries without a picture.
#include <filesystem>
#include <fstream>
#include <set>

#include "osui/FileIcons.h"
#include "osui/Gdi.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using FileIcons = wbtesting::UiTest;

// Reads every third pixel each way through a memory DC and keeps the distinct colours; a 49-pixel
// bitmap gives 17 x 17 = 289 samples.
std::set<COLORREF> Colours(HBITMAP bitmap, int size) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    std::set<COLORREF> colours;
    for (int y = 0; y < size; y += 3)
        for (int x = 0; x < size; x += 3) colours.insert(GetPixel(dc, x, y));
    // The bitmap must leave the DC before the caller can delete it.
    SelectObject(dc, old);
    DeleteDC(dc);
    return colours;
}

TEST_F(FileIcons, AFileAndAFolderGetAnIconAndAMissingPathNone) {
    wbtesting::TempDir dir;
    // The temporary stream closes at the end of this statement, so the file is on disk before its
    // icon is asked for.
    std::ofstream(dir / "song.wav") << "x";
    std::filesystem::create_directories(dir / "folder");
    for (const char* name : {"song.wav", "folder"}) {
        HBITMAP icon = osui::FileIconBitmap((dir / name).wstring(), 49);
        ASSERT_NE(icon, nullptr) << name;
        BITMAP info{};
        GetObjectW(icon, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, 49);
        EXPECT_GT(Colours(icon, 49).size(), 2u) << "an icon, not a blank tile: " << name;
        // The bitmap belongs to the caller, so each pass deletes its own.
        DeleteObject(icon);
    }
    EXPECT_EQ(osui::FileIconBitmap((dir / "missing.wav").wstring(), 49), nullptr);
    // A size of zero gives no bitmap even though the file exists.
    EXPECT_EQ(osui::FileIconBitmap((dir / "song.wav").wstring(), 0), nullptr);
}

}  // namespace
