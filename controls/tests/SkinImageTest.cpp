// Skin pictures: the counted cache, nine-grid drawing with margins too big for the target, the item DC,
// and the colour swatch button.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "WidgetryTest.h"
#include "groundwork/DrawUtil.h"
#include "oscore/Library.h"
#include "oscore/Text.h"
#include "osui/GfxImage.h"
#include "wbtesting/TempDir.h"
#include "widgetry/Buttons.h"
#include "widgetry/SkinImage.h"

using namespace widgetry_test;

namespace {

class SkinImageTest : public WidgetryTest {
protected:
    void SetUp() override {
        WidgetryTest::SetUp();
        widgetry::SetSkinResourceModule(GetHInstance());
        // A 30 x 30 picture: a blue frame 10 px wide around a red centre.
        osui::gfx::Bitmap picture(30, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const bool centre = x >= 10 && x < 20 && y >= 10 && y < 20;
                picture.SetPixel(x, y, osui::gfx::Color{centre ? 0xFFFF0000u : 0xFF0000FFu});
            }
        osui::gfx::CLSID png{};
        ASSERT_GE(GetEncoderClsid(L"image/png", &png), 0);
        path = os::FromUtf8((temp / "grid.png").string());
        ASSERT_EQ(picture.Save(path.c_str(), &png), osui::gfx::Ok);
    }
    // A black memory DC of that size.
    struct Target {
        Target(int w, int h) : dc(CreateCompatibleDC(nullptr)), bitmap(SolidBitmap(w, h, 0)) {
            old = SelectObject(dc, bitmap);
        }
        ~Target() {
            SelectObject(dc, old);
            DeleteObject(bitmap);
            DeleteDC(dc);
        }
        HDC dc;
        HBITMAP bitmap;
        HGDIOBJ old;
    };
    wbtesting::TempDir temp;
    std::wstring path;
};

TEST_F(SkinImageTest, TheCacheCountsByTheNamesAddressNotItsText) {
    const std::wstring first = L"30810", second = L"30810";
    CImageEx* a = LoadSkinImage(L"PNG", first.c_str());
    ASSERT_NE(a, nullptr);
    CImageEx* again = LoadSkinImage(L"PNG", first.c_str());
    EXPECT_EQ(again, a);
    EXPECT_EQ(widgetry::SkinImageReferences(a), 2);
    CImageEx* other = LoadSkinImage(L"PNG", second.c_str());
    EXPECT_NE(other, a) << "the same text at another address is another entry";
    EXPECT_EQ(a->GetWidth(), 86);
    ReleaseSkinImage(again);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(widgetry::SkinImageReferences(a), 1);
    ReleaseSkinImage(a);
    EXPECT_EQ(widgetry::SkinImageReferences(other), 1);
    ReleaseSkinImage(other);
    CImageEx stranger;
    CImageEx* slot = &stranger;
    ReleaseSkinImage(slot);
    EXPECT_EQ(slot, nullptr) << "an image not in the cache only empties the slot";
}

TEST_F(SkinImageTest, MissingPicturesAndNamesGiveNull) {
    EXPECT_EQ(LoadSkinImage(L"PNG", L""), nullptr);
    EXPECT_EQ(LoadSkinImage(L"PNG", nullptr), nullptr);
    EXPECT_EQ(LoadSkinImage(L"PNG", L"notanumber"), nullptr);
    EXPECT_EQ(LoadSkinImage(nullptr, L"/nonexistent/skin.png"), nullptr);
}

// A skin file is found in the library's own folder, by name or by its full path there; a name leading
// anywhere else is refused although the file exists.
TEST_F(SkinImageTest, SkinFilesComeFromTheLibrarysFolderOnly) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(os::LibraryPathOf(reinterpret_cast<const void*>(&LoadSkinImage))).parent_path();
    const std::string name = "skin-test-" + std::to_string(getpid()) + ".png";
    fs::copy_file(os::ToUtf8(path), folder / name);
    const std::string link = "skin-link-" + std::to_string(getpid()) + ".png";
    fs::create_symlink(os::ToUtf8(path), folder / link);  // in the folder, pointing out of it
    struct Remove {
        fs::path file, link;
        ~Remove() {
            fs::remove(file);
            fs::remove(link);
        }
    } remove{folder / name, folder / link};
    const std::wstring inside = os::FromUtf8(name), full = os::FromUtf8((folder / name).string());
    const std::wstring escape = os::FromUtf8("../" + folder.filename().string() + "/../" + name);
    const std::wstring outsideLink = os::FromUtf8(link);
    for (const std::wstring& refused : {path, escape, outsideLink})
        EXPECT_EQ(LoadSkinImage(nullptr, refused.c_str()), nullptr) << os::ToUtf8(refused);
    for (const std::wstring* accepted : {&inside, &full}) {
        CImageEx* file = LoadSkinImage(nullptr, accepted->c_str());
        ASSERT_NE(file, nullptr) << os::ToUtf8(*accepted);
        EXPECT_EQ(file->GetHeight(), 30);
        EXPECT_FALSE(file->LoadFromFile(path.c_str())) << "a loaded image refuses another";
        ReleaseSkinImage(file);
    }
}

TEST_F(SkinImageTest, NineGridStretchesTheCentreAndSkipsPiecesThatBecomeEmpty) {
    CImageEx image;
    ASSERT_TRUE(image.LoadFromFile(path.c_str()));
    image.SetNineGrid(10, 10, 10, 10);
    {
        Target big(60, 60);
        image.DrawNineGrid(big.dc, RECT{0, 0, 60, 60});
        EXPECT_EQ(GetPixel(big.dc, 30, 30), RGB(255, 0, 0)) << "the centre stretched";
        EXPECT_EQ(GetPixel(big.dc, 5, 30), RGB(0, 0, 255)) << "the left edge";
        EXPECT_EQ(GetPixel(big.dc, 55, 55), RGB(0, 0, 255)) << "the bottom-right corner";
    }
    Target small(15, 15);
    image.DrawNineGrid(small.dc, RECT{0, 0, 15, 15});
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) ASSERT_NE(GetPixel(small.dc, x, y), RGB(255, 0, 0)) << x << "," << y;
    EXPECT_EQ(GetPixel(small.dc, 7, 7), RGB(0, 0, 255)) << "the corners still drawn";
}

TEST_F(SkinImageTest, TheBitmapHandleIsThePictureOverBlackAndKept) {
    CImageEx image;
    ASSERT_TRUE(image.LoadFromFile(path.c_str()));
    HBITMAP bitmap = image.GetBitmapHandle();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(image.GetBitmapHandle(), bitmap);
    CImageEx empty;
    EXPECT_EQ(empty.GetBitmapHandle(), nullptr);
    EXPECT_EQ(empty.GetWidth(), 0);
    DeleteObject(bitmap);
}

TEST_F(SkinImageTest, TheMemoryDcCopiesItsPictureToTheTargetAtTheRectangle) {
    Target target(40, 40);
    {
        CMemoryDC memory(RECT{10, 10, 30, 30}, target.dc);
        HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
        RECT all{10, 10, 30, 30};
        FillRect(memory, &all, brush);
        DeleteObject(brush);
        EXPECT_EQ(GetPixel(target.dc, 20, 20), RGB(0, 0, 0)) << "nothing on the target yet";
    }
    EXPECT_EQ(GetPixel(target.dc, 20, 20), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(target.dc, 5, 5), RGB(0, 0, 0));
}

TEST_F(SkinImageTest, TheColourSwatchFillsInsideASunkenFrame) {
    CWnd parent;
    parent.CreateEx(0, nullptr, L"settings", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0);
    CColorButton swatch;
    ASSERT_TRUE(swatch.Create(L"", WS_VISIBLE | BS_OWNERDRAW, RECT{10, 10, 50, 40}, &parent, 9));
    swatch.SetColor(RGB(0, 200, 0));
    swatch.Invalidate();
    RunUntilIdle();
    const osui::Pixels shown = osui::GrabWindowPixels(swatch.m_hWnd);
    EXPECT_EQ(shown.At(20, 15) & 0x00FFFFFFu, 0x00C800u);
    EXPECT_NE(shown.At(0, 0) & 0x00FFFFFFu, 0x00C800u) << "the frame";
    EXPECT_NE(shown.At(1, 1) & 0x00FFFFFFu, 0x00C800u) << "two lines of frame";
    EXPECT_EQ(shown.At(2, 2) & 0x00FFFFFFu, 0x00C800u);
    swatch.DestroyWindow();
    parent.DestroyWindow();
}

}  // namespace
