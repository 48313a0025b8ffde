// The application object (the default texture image, image look-ups) and the whole-JPEG pictures of
// documents of versions 7 to 24.
#include <gtest/gtest.h>

#include <figcore/GImageData.h>
#include <figcore/GImageTexture.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Turning.h>
#include <oscore/Paths.h>
#include <osui/Dialogs.h>

#include <jpeglib.h>

#include <filesystem>

#include "DocumentBytes.h"
#include "plotwright/PlotwrightApp.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using boardtest::Bytes;
using boardtest::headerOf;
using boardtest::readInto;
using boardtest::writeOf;

// A whole JPEG file of w x h pixels of one colour.
std::string jpegOf(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = r, rgb[i + 1] = g, rgb[i + 2] = b;
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &rgb[size_t(info.next_scanline) * size_t(w) * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(out), size);
    free(out);
    return bytes;
}

class Pictures : public wbtesting::UiTest {};

TEST_F(Pictures, TheDefaultTextureImageComesFromTheProgramFolder) {
    CPlotwrightApp& app = plotwrightApp();
    EXPECT_EQ(app.moduleFolder(), os::ProgramFolder() + "/");
    ASSERT_NE(app.defaultImage, nullptr) << app.programPath(plotwright::kDefaultImagePath);
    EXPECT_EQ(app.defaultImage->getWidth(), 128);
    EXPECT_EQ(app.defaultImage->getHeight(), 64);
    EXPECT_EQ(app.defaultImage->getFileType(), 1);
    EXPECT_TRUE(app.defaultImage->holdsImage());
    EXPECT_EQ(app.programPath("image\\earth.JPG"), os::ProgramFolder() + "/image/earth.JPG");
    EXPECT_EQ(app.programPath("..\\secret"), "");  // stays under the program folder
}

TEST_F(Pictures, ImagesAreFoundByExactNameAndNumber) {
    CPlotwrightApp& app = plotwrightApp();
    GImageData* image = GImageData::createThis();
    image->name = "Sky.JPG";
    image->setId(77);
    app.images.push_back(image);
    EXPECT_EQ(app.findImageByName("Sky.JPG"), image);
    EXPECT_EQ(app.findImageByName("sky.jpg"), nullptr);
    EXPECT_EQ(app.findImageById(77), image);
    app.clearImageIds();
    EXPECT_EQ(app.findImageById(77), nullptr);
    app.images.pop_back();  // the process keeps no test images by this name
    GImageData::releaseThis(image);
}

TEST_F(Pictures, SurfacesOfRevolutionWithoutAnImageShowTheDefaultOne) {
    CSKDocument document;
    auto* surface = static_cast<GSTurningMesh*>(GShape::createShape(41));
    ASSERT_NE(surface, nullptr);
    document.pages[0]->addShape(surface, false);
    surface->setImageData(plotwrightApp().addTexture(plotwrightApp().defaultImage));
    const std::string bytes = writeOf(document);
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\0'));  // the default image is not stored
    CSKDocument read;
    ASSERT_EQ(readInto(read, bytes), 1);
    auto* again = dynamic_cast<GSTurningMesh*>(read.pages[0]->getShapeList().front());
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->getImageData(), nullptr);
    EXPECT_EQ(again->getImageData()->getImageData(), plotwrightApp().defaultImage);
}

TEST_F(Pictures, OldDocumentsJpegsAreDecodedPrivatelyAndABadOneIsSkipped) {
    const auto cwd = std::filesystem::current_path();
    const size_t before = plotwrightApp().images.size();
    const std::string good = jpegOf(4, 2, 200, 10, 10);
    Bytes b = headerOf(20);
    b.i32(1).i32(0).i32(0).i32(1).raw(boardtest::emptyPageStream(20));
    b.i32(2).text("red.JPG").text(good).text("bad.JPG").text("not a jpeg");
    CSKDocument document;
    ASSERT_EQ(readInto(document, b.s), 1);
    ASSERT_EQ(plotwrightApp().images.size(), before + 1);
    GImageData* image = plotwrightApp().findImageByName("red.JPG");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 4);
    EXPECT_EQ(image->getHeight(), 2);
    EXPECT_EQ(image->getFileType(), 1);
    EXPECT_NEAR(image->getBytes()[0], 200, 8);  // red of the first pixel: file type 1 holds RGB rows
    EXPECT_NEAR(image->getBytes()[2], 10, 8);
    EXPECT_FALSE(std::filesystem::exists(cwd / "tmp.JPG"));
    EXPECT_EQ(plotwrightApp().findImageByName("bad.JPG"), nullptr);

    // An entry cut short refuses the file, and nothing of it is kept.
    Bytes cut = headerOf(20);
    cut.i32(1).i32(0).i32(0).i32(1).raw(boardtest::emptyPageStream(20));
    cut.i32(1).text("cut.JPG").i32(int32_t(good.size())).raw(good.substr(0, good.size() / 2));
    CSKDocument refused;
    EXPECT_EQ(readInto(refused, cut.s), 0);
    EXPECT_EQ(plotwrightApp().findImageByName("cut.JPG"), nullptr);
}

// The size in a JPEG's frame header (SOF0: marker, length, precision, height, width) set to w x h.
std::string declaring(std::string jpeg, uint16_t w, uint16_t h) {
    const size_t sof = jpeg.find("\xFF\xC0");
    EXPECT_NE(sof, std::string::npos);
    jpeg[sof + 5] = char(h >> 8), jpeg[sof + 6] = char(h & 0xFF);
    jpeg[sof + 7] = char(w >> 8), jpeg[sof + 8] = char(w & 0xFF);
    return jpeg;
}

// An old board's picture is sized by what its header declares before anything is decoded: one that
// declares more than an old board's picture can be refuses the board, and nothing of it is kept.
TEST_F(Pictures, AnOldBoardsPictureDeclaringAHugeSizeRefusesTheBoard) {
    const std::string small = jpegOf(4, 2, 200, 10, 10);
    struct Case {
        const char* name;
        std::string jpeg;
        int read;
    } cases[] = {
        {"16000 x 16000", declaring(small, 16000, 16000), 0},
        {"4097 x 4096", declaring(small, 4097, 4096), 0},
        {"60000 x 2", declaring(small, 60000, 2), 0},
        {"a damaged 4096 x 4096 is skipped", declaring(small, 4096, 4096), 1},
        {"the picture itself", small, 1},
    };
    for (const Case& c : cases) {
        const size_t before = plotwrightApp().images.size();
        Bytes b = headerOf(20);
        b.i32(1).i32(0).i32(0).i32(1).raw(boardtest::emptyPageStream(20));
        b.i32(1).text("huge.JPG").text(c.jpeg);
        CSKDocument document;
        GShapeMgr* page = document.pages[0];
        EXPECT_EQ(readInto(document, b.s), c.read) << c.name;
        if (c.read == 0) {
            EXPECT_EQ(document.pages[0], page) << c.name;
            EXPECT_EQ(plotwrightApp().images.size(), before) << c.name;
        }
    }
}

}  // namespace
