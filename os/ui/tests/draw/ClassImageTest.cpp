// The class library's image: picture files decoded by the toolkit's readers. A TGA file is decoded only
// when it holds every pixel its header declares (the toolkit's reader would otherwise read on past the
// end of a short file, one byte at a time, for every pixel it was promised).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "osui/GfxImage.h"
#include "osui/Image.h"
#include "wbtesting/TempDir.h"

namespace {

// An uncompressed true-colour TGA (TrueVision 2.0, with its footer) of `width` × `height` BGR pixels
// declared, holding `pixelBytes` bytes of pixel data.
std::string Tga(int width, int height, size_t pixelBytes) {
    std::string file(18, '\0');
    file[2] = 2;
    file[12] = char(width & 0xFF), file[13] = char(width >> 8);
    file[14] = char(height & 0xFF), file[15] = char(height >> 8);
    file[16] = 24;
    file[17] = 0x20;  // rows from the top
    for (size_t i = 0; i < pixelBytes; ++i) file += char(i % 3 == 2 ? 0xC0 : 0x10);  // BGR: red
    file += std::string(8, '\0') + "TRUEVISION-XFILE." + '\0';
    return file;
}

class ClassImage : public ::testing::Test {
protected:
    std::wstring Write(const std::string& bytes) {
        const auto path = dir.path() / "picture.tga";
        std::ofstream(path, std::ios::binary) << bytes;
        return path.wstring();
    }
    wbtesting::TempDir dir;
};

TEST_F(ClassImage, AWholeTgaLoadsWithItsPixels) {
    const std::wstring path = Write(Tga(4, 3, 4 * 3 * 3));
    CImage image;
    ASSERT_EQ(image.Load(path.c_str()), 0);
    EXPECT_EQ(image.GetWidth(), 4);
    EXPECT_EQ(image.GetHeight(), 3);
    const auto* pixel = static_cast<const uint8_t*>(image.GetPixelAddress(3, 2));
    EXPECT_EQ(pixel[0], 0x10);  // the DIB's blue
    EXPECT_EQ(pixel[2], 0xC0);  // red
    CImage scaled;
    EXPECT_EQ(scaled.LoadScaled(path.c_str(), 2, 2), 0);
}

TEST_F(ClassImage, ATgaShorterThanItsPixelsIsRefused) {
    struct Case {
        const char* what;
        int width, height;
        size_t pixelBytes;
    } cases[] = {
        {"one pixel short", 4, 3, 4 * 3 * 3 - 3},
        {"no pixels", 4, 3, 0},
        {"a wide picture in a few bytes", 51328, 120, 40},
    };
    for (const Case& c : cases) {
        const std::wstring path = Write(Tga(c.width, c.height, c.pixelBytes));
        CImage image;
        EXPECT_NE(image.Load(path.c_str()), 0) << c.what;
        EXPECT_TRUE(image.IsNull()) << c.what;
        CImage scaled;
        EXPECT_NE(scaled.LoadScaled(path.c_str(), 40, 30), 0) << c.what;
    }
}

// A scaled load fits its box whatever the picture's proportions, with at least a pixel a side.
TEST_F(ClassImage, AScaledLoadFitsItsBox) {
    struct Case {
        const char* what;
        int width, height;
    } cases[] = {{"a wide line", 4000, 1}, {"a tall line", 1, 3000}, {"a large square", 300, 300}};
    for (const Case& c : cases) {
        const auto path = (dir.path() / "picture.png").wstring();
        osui::gfx::Bitmap picture(c.width, c.height);
        ASSERT_EQ(picture.Save(path.c_str(), &osui::gfx::EncoderPng()), osui::gfx::Ok) << c.what;
        CImage scaled;
        ASSERT_EQ(scaled.LoadScaled(path.c_str(), 40, 30), 0) << c.what;
        EXPECT_LE(scaled.GetWidth(), 40) << c.what;
        EXPECT_LE(scaled.GetHeight(), 30) << c.what;
        EXPECT_GE(scaled.GetWidth(), 1) << c.what;
        EXPECT_GE(scaled.GetHeight(), 1) << c.what;
    }
}

}  // namespace
