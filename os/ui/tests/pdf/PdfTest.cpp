// PDF files through os/ui: the writer's pages and information, the reader's checks and limits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "osui/GfxImage.h"
#include "osui/Pdf.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Pdf : public wbtesting::UiTest {
protected:
    fs::path Picture(int width, int height, uint32_t argb) {
        osui::gfx::Bitmap bitmap(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, osui::gfx::Color(argb));
        const fs::path path = dir_.path() / "picture.png";
        EXPECT_EQ(bitmap.Save(path.wstring().c_str(), &osui::gfx::EncoderPng()), osui::gfx::Ok);
        return path;
    }
    bool WriteOnePage(const fs::path& path, int width, int height) {
        osui::PdfWriter writer;
        const fs::path picture = Picture(width, height, 0xFF336699u);
        return writer.Open(path.wstring(), {L"maker", L"lesson"}) && writer.BeginPage(width, height) &&
               writer.AddImage(picture.wstring()) && writer.EndPage() && writer.Close();
    }
    wbtesting::TempDir dir_;
};

}  // namespace

TEST_F(Pdf, APagePixelIsAPointAndThePictureKeepsItsPixels) {
    const fs::path pdf = dir_.path() / "one.pdf";
    ASSERT_TRUE(WriteOnePage(pdf, 320, 200));
    const std::string bytes = ReadAll(pdf);
    EXPECT_NE(bytes.find("/MediaBox [0 0 320"), std::string::npos);
    EXPECT_EQ(bytes.find("/DCTDecode"), std::string::npos) << "no JPEG";
    osui::PdfReader reader;
    ASSERT_EQ(reader.Open(pdf.wstring()), osui::PdfOpenResult::Ok);
    double w = 0, h = 0;
    ASSERT_TRUE(reader.PageSize(0, &w, &h));
    EXPECT_DOUBLE_EQ(w, 320);
    EXPECT_DOUBLE_EQ(h, 200);
    const fs::path png = dir_.path() / "back.png";
    ASSERT_TRUE(reader.RenderPage(0, 72, 72, png.wstring()));
    std::unique_ptr<osui::gfx::Bitmap> back(osui::gfx::Bitmap::FromFile(png.wstring().c_str()));
    ASSERT_TRUE(back);
    for (const auto& [x, y] : {std::pair{0, 0}, {160, 100}, {319, 199}}) {
        osui::gfx::Color colour{};
        back->GetPixel(x, y, &colour);
        EXPECT_EQ(colour.Argb | 0xFF000000u, 0xFF336699u) << x << "," << y;
    }
    EXPECT_FALSE(reader.PageSize(1, &w, &h));
    EXPECT_FALSE(reader.RenderPage(0, 0, 72, png.wstring()));
    EXPECT_FALSE(reader.RenderPage(0, 601, 72, png.wstring()));
}

TEST_F(Pdf, AnUnfinishedFileLeavesTheTargetAsItWas) {
    const fs::path pdf = dir_.path() / "kept.pdf";
    std::ofstream(pdf) << "the user's own file";
    {
        osui::PdfWriter writer;
        ASSERT_TRUE(writer.Open(pdf.wstring(), {L"maker", L"lesson"}));
        ASSERT_TRUE(writer.BeginPage(100, 100));
    }
    EXPECT_EQ(ReadAll(pdf), "the user's own file");
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_.path())) ++files;
    EXPECT_EQ(files, 1u) << "no half-written file stays beside it";
    osui::PdfWriter writer;
    EXPECT_FALSE(writer.Open((dir_.path() / "missing" / "x.pdf").wstring(), {}));
    EXPECT_FALSE(writer.BeginPage(100, 100));
}

TEST_F(Pdf, PageSidesOutsideTheFormatAreRefused) {
    osui::PdfWriter writer;
    ASSERT_TRUE(writer.Open((dir_.path() / "sides.pdf").wstring(), {}));
    for (const auto& [w, h] : {std::pair{0, 10}, {10, 0}, {-5, 10}, {osui::kMaxPdfSide + 1, 10}})
        EXPECT_FALSE(writer.BeginPage(w, h)) << w << "x" << h;
    EXPECT_TRUE(writer.BeginPage(osui::kMaxPdfSide, 10));
    EXPECT_FALSE(writer.BeginPage(10, 10)) << "one page at a time";
    EXPECT_TRUE(writer.EndPage());
    EXPECT_TRUE(writer.Close());
}

TEST_F(Pdf, TheReaderRefusesBrokenFilesAndHugePictures) {
    const fs::path pdf = dir_.path() / "good.pdf";
    ASSERT_TRUE(WriteOnePage(pdf, 200, 100));
    const std::string good = ReadAll(pdf);
    const struct {
        std::string bytes;
        osui::PdfOpenResult result;
    } cases[] = {
        {"", osui::PdfOpenResult::Unreadable},
        {"not a pdf at all", osui::PdfOpenResult::Unreadable},
        {"%PDF-1.4\n", osui::PdfOpenResult::Unreadable},
        {good.substr(0, good.size() / 2), osui::PdfOpenResult::Unreadable},
        {good.substr(0, good.size() - 30), osui::PdfOpenResult::Unreadable},
        {good, osui::PdfOpenResult::Ok},
    };
    for (const auto& c : cases) {
        osui::PdfReader reader;
        EXPECT_EQ(reader.OpenBytes(c.bytes.data(), c.bytes.size()), c.result) << c.bytes.size();
        EXPECT_EQ(reader.IsOpen(), c.result == osui::PdfOpenResult::Ok);
    }
    // The largest page the format has, at 600 dots an inch, is far past the pixel limit.
    const fs::path big = dir_.path() / "big.pdf";
    osui::PdfWriter writer;
    ASSERT_TRUE(writer.Open(big.wstring(), {}));
    ASSERT_TRUE(writer.BeginPage(osui::kMaxPdfSide, osui::kMaxPdfSide));
    ASSERT_TRUE(writer.EndPage());
    ASSERT_TRUE(writer.Close());
    osui::PdfReader reader;
    ASSERT_EQ(reader.Open(big.wstring()), osui::PdfOpenResult::Ok);
    EXPECT_FALSE(reader.RenderPage(0, 600, 600, (dir_.path() / "big.png").wstring()));
    EXPECT_FALSE(fs::exists(dir_.path() / "big.png"));
}
