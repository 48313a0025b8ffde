// PDF files through os/ui: the writer's pages and information, the reader's checks and limits.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

namespace {

// A picture whose every pixel differs from its neighbours, so a row or byte out of place shows.
fs::path PatternPicture(const fs::path& path, int width, int height) {
    osui::gfx::Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, osui::gfx::Color(0xFF000000u | uint32_t((x * 7 + y * 3) & 255) << 16 |
                                                   uint32_t((x * y) & 255) << 8 | uint32_t((x + 5 * y) & 255)));
    EXPECT_EQ(bitmap.Save(path.wstring().c_str(), &osui::gfx::EncoderPng()), osui::gfx::Ok);
    return path;
}

uint32_t PixelAt(const osui::gfx::Bitmap& bitmap, int x, int y) {
    osui::gfx::Color colour{};
    bitmap.GetPixel(x, y, &colour);
    return colour.Argb | 0xFF000000u;
}

// The unpacked stream of the file's picture of the given size (the first, or the one after `skip` more);
// empty when there is none.
std::vector<uint8_t> StoredPicture(const std::string& file, int width, int height, int skip = 0) {
    const std::string head = "/Width " + std::to_string(width) + " /Height " + std::to_string(height);
    size_t at = file.find(head);
    for (; skip > 0 && at != std::string::npos; --skip) at = file.find(head, at + 1);
    const size_t length = file.find("/Length ", at);
    const size_t data = file.find("stream\n", length);
    if (at == std::string::npos || length == std::string::npos || data == std::string::npos) return {};
    const size_t packed = std::stoul(file.substr(length + 8, 12));
    // Rows with the PNG predictors: a tag byte ahead of each, 0 (as it is) or 2 (less the row above).
    const size_t rowBytes = size_t(width) * 3;
    std::vector<uint8_t> tagged((rowBytes + 1) * size_t(height) + 1);
    uLongf size = uLongf(tagged.size());
    if (uncompress(tagged.data(), &size, reinterpret_cast<const Bytef*>(file.data() + data + 7), uLong(packed)) != Z_OK ||
        size != (rowBytes + 1) * size_t(height))
        return {};
    std::vector<uint8_t> rows(rowBytes * size_t(height));
    for (size_t y = 0; y < size_t(height); ++y) {
        const uint8_t tag = tagged[y * (rowBytes + 1)];
        if (tag != 0 && tag != 2) return {};
        for (size_t i = 0; i < rowBytes; ++i) {
            const uint8_t above = tag == 2 && y > 0 ? rows[(y - 1) * rowBytes + i] : 0;
            rows[y * rowBytes + i] = uint8_t(tagged[y * (rowBytes + 1) + 1 + i] + above);
        }
    }
    return rows;
}

}  // namespace

// Pictures are compressed while later pages are made: every page keeps its place, size and pixels,
// including more pages than are compressed at once, pictures smaller than their page, a second picture
// over the first, a translucent one laid on white and a page without any.
TEST_F(Pdf, PagesKeepTheirOrderSizesAndPixelsWhilePicturesAreCompressedAside) {
    struct Shown {
        int width, height;
        uint32_t argb;
    };
    struct PageCase {
        int width, height;
        std::vector<Shown> pictures;
        std::vector<std::pair<std::pair<int, int>, uint32_t>> expected;  // (x, y) and its colour
    };
    std::vector<PageCase> pages = {
        {120, 80, {{60, 40, 0xFF2040A0u}}, {{{10, 10}, 0xFF2040A0u}, {{59, 39}, 0xFF2040A0u}, {{100, 70}, 0xFFFFFFFFu}}},
        {100, 100, {{100, 100, 0xFF10C010u}, {50, 50, 0xFFC01010u}},
         {{{5, 5}, 0xFFC01010u}, {{49, 49}, 0xFFC01010u}, {{75, 75}, 0xFF10C010u}, {{10, 90}, 0xFF10C010u}}},
        {50, 30, {}, {{{0, 0}, 0xFFFFFFFFu}, {{49, 29}, 0xFFFFFFFFu}}},
    };
    for (int i = 0; i < 14; ++i) {  // more pages than are ever under way
        const uint32_t colour = 0xFF000000u | uint32_t(i * 17) << 16 | uint32_t(255 - i * 11) << 8 | 0x40u;
        pages.push_back({40 + i, 30 + 2 * i, {{40 + i, 30 + 2 * i, colour}}, {{{1, 1}, colour}, {{38 + i, 28 + 2 * i}, colour}}});
    }
    const fs::path pdf = dir_.path() / "pages.pdf";
    const fs::path pattern = PatternPicture(dir_.path() / "pattern.png", 257, 131);
    const fs::path clear = Picture(80, 60, 0x80FF0000u);
    {
        osui::PdfWriter writer;
        ASSERT_TRUE(writer.Open(pdf.wstring(), {L"maker", L"lesson"}));
        ASSERT_TRUE(writer.BeginPage(257, 131));
        ASSERT_TRUE(writer.AddImage(pattern.wstring()));
        ASSERT_TRUE(writer.EndPage());
        ASSERT_TRUE(writer.BeginPage(80, 60));
        ASSERT_TRUE(writer.AddImage(clear.wstring()));
        ASSERT_TRUE(writer.EndPage());
        for (const PageCase& page : pages) {
            ASSERT_TRUE(writer.BeginPage(page.width, page.height));
            // Each picture is read before AddImage returns: the same file is written over for the next.
            for (const Shown& shown : page.pictures)
                ASSERT_TRUE(writer.AddImage(Picture(shown.width, shown.height, shown.argb).wstring()));
            ASSERT_TRUE(writer.EndPage());
        }
        ASSERT_TRUE(writer.Close());
    }
    osui::PdfReader reader;
    ASSERT_EQ(reader.Open(pdf.wstring()), osui::PdfOpenResult::Ok);
    ASSERT_EQ(reader.PageCount(), int32_t(pages.size() + 2));
    const fs::path back = dir_.path() / "back.png";
    const auto render = [&](int index) {
        EXPECT_TRUE(reader.RenderPage(index, 72, 72, back.wstring())) << index;
        return std::unique_ptr<osui::gfx::Bitmap>(osui::gfx::Bitmap::FromFile(back.wstring().c_str()));
    };
    // The patterned picture as stored: its rows unpacked from the file are the picture's own (the reader
    // renders a picture through its own smoothing, so its rendering is no test of the stored bytes).
    const std::vector<uint8_t> stored = StoredPicture(ReadAll(pdf), 257, 131);
    std::unique_ptr<osui::gfx::Bitmap> expected(osui::gfx::Bitmap::FromFile(pattern.wstring().c_str()));
    ASSERT_TRUE(expected);
    ASSERT_EQ(stored.size(), size_t(257 * 131 * 3));
    int wrong = 0;
    for (int y = 0; y < 131; ++y)
        for (int x = 0; x < 257; ++x) {
            const uint8_t* rgb = &stored[size_t(y * 257 + x) * 3];
            wrong += (0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2]) != PixelAt(*expected, x, y);
        }
    EXPECT_EQ(wrong, 0) << "the picture is stored losslessly";
    std::unique_ptr<osui::gfx::Bitmap> shown = render(1);
    ASSERT_TRUE(shown);
    const uint32_t laid = PixelAt(*shown, 40, 30);
    EXPECT_EQ(laid >> 16 & 255, 255u);
    EXPECT_NEAR(int(laid >> 8 & 255), 127, 1) << "laid on white";
    EXPECT_NEAR(int(laid & 255), 127, 1);
    for (size_t p = 0; p < pages.size(); ++p) {
        const int index = int(p + 2);
        double w = 0, h = 0;
        ASSERT_TRUE(reader.PageSize(index, &w, &h));
        EXPECT_EQ(w, pages[p].width) << index;
        EXPECT_EQ(h, pages[p].height) << index;
        shown = render(index);
        ASSERT_TRUE(shown);
        for (const auto& [at, colour] : pages[p].expected)
            EXPECT_EQ(PixelAt(*shown, at.first, at.second), colour) << index << " at " << at.first << "," << at.second;
    }
}

// A file closed without pages still has one (readers refuse a file of none), and a picture that cannot
// be read leaves its page as it is.
TEST_F(Pdf, AFileWithoutPagesHasOneEmptyPageAndAnUnreadablePictureIsRefused) {
    const fs::path pdf = dir_.path() / "empty.pdf";
    const fs::path notPicture = dir_.path() / "note.png";
    std::ofstream(notPicture) << "not a picture";
    osui::PdfWriter writer;
    ASSERT_TRUE(writer.Open(pdf.wstring(), {L"maker", L"lesson"}));
    EXPECT_FALSE(writer.AddImage(notPicture.wstring())) << "no page is open";
    ASSERT_TRUE(writer.Close());
    osui::PdfReader reader;
    ASSERT_EQ(reader.Open(pdf.wstring()), osui::PdfOpenResult::Ok);
    EXPECT_EQ(reader.PageCount(), 1);
    const fs::path one = dir_.path() / "one.pdf";
    ASSERT_TRUE(writer.Open(one.wstring(), {}));
    ASSERT_TRUE(writer.BeginPage(30, 20));
    EXPECT_FALSE(writer.AddImage(notPicture.wstring()));
    EXPECT_FALSE(writer.AddImage((dir_.path() / "missing.png").wstring()));
    ASSERT_TRUE(writer.EndPage());
    ASSERT_TRUE(writer.Close());
    ASSERT_EQ(reader.Open(one.wstring()), osui::PdfOpenResult::Ok);
    const fs::path back = dir_.path() / "back.png";
    ASSERT_TRUE(reader.RenderPage(0, 72, 72, back.wstring()));
    std::unique_ptr<osui::gfx::Bitmap> shown(osui::gfx::Bitmap::FromFile(back.wstring().c_str()));
    ASSERT_TRUE(shown);
    EXPECT_EQ(PixelAt(*shown, 15, 10), 0xFFFFFFFFu);
}

// Pictures straight from memory are stored as they are, whichever of the two layouts they come in,
// with rows equal to the one above among them and more rows than one band; what is not such a picture
// is refused.
TEST_F(Pdf, PixelsFromMemoryAreStoredAsTheyAre) {
    constexpr int kWidth = 131, kHeight = 203;
    // The colour of a pixel: stripes of rows equal to the one above, and varied rows between them.
    const auto colour = [](int x, int y) {
        const int row = (y / 20) % 2 ? y : y / 20 * 20;
        return std::array<uint8_t, 3>{uint8_t(x * 7 + row), uint8_t(x * row), uint8_t(255 - x - row)};
    };
    const fs::path pdf = dir_.path() / "pixels.pdf";
    osui::PdfWriter writer;
    ASSERT_TRUE(writer.Open(pdf.wstring(), {L"maker", L"lesson"}));
    for (const int bytesPerPixel : {3, 4}) {
        const int stride = kWidth * bytesPerPixel + 5;  // rows need not be packed
        std::vector<uint8_t> rows(size_t(stride) * kHeight, 0xEE);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const auto [r, g, b] = colour(x, y);
                uint8_t* pixel = &rows[size_t(y) * stride + size_t(x) * bytesPerPixel];
                pixel[0] = b, pixel[1] = g, pixel[2] = r;
            }
        ASSERT_TRUE(writer.BeginPage(kWidth + bytesPerPixel, kHeight));  // two sizes: each picture is found
        ASSERT_TRUE(writer.AddPixels(rows.data(), kWidth, kHeight, stride, bytesPerPixel));
        EXPECT_FALSE(writer.AddPixels(rows.data(), kWidth, kHeight, kWidth * bytesPerPixel - 1, bytesPerPixel));
        EXPECT_FALSE(writer.AddPixels(rows.data(), kWidth, kHeight, stride, 2));
        EXPECT_FALSE(writer.AddPixels(nullptr, kWidth, kHeight, stride, bytesPerPixel));
        std::fill(rows.begin(), rows.end(), 0);  // the pixels were read before AddPixels returned
        ASSERT_TRUE(writer.EndPage());
    }
    EXPECT_FALSE(writer.AddPixels(std::vector<uint8_t>(12).data(), 1, 1, 4, 4)) << "no page is open";
    ASSERT_TRUE(writer.Close());
    const std::string file = ReadAll(pdf);
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const std::vector<uint8_t> stored = StoredPicture(file, kWidth, kHeight, page);
        ASSERT_EQ(stored.size(), size_t(kWidth) * kHeight * 3);
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const auto expected = colour(x, y);
                wrong += !std::equal(expected.begin(), expected.end(), &stored[(size_t(y) * kWidth + x) * 3]);
            }
        EXPECT_EQ(wrong, 0);
    }
    osui::PdfReader reader;
    ASSERT_EQ(reader.Open(pdf.wstring()), osui::PdfOpenResult::Ok);
    EXPECT_EQ(reader.PageCount(), 2);
}
