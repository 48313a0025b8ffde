/*
 * Checks an off-screen drawing surface and the helpers that save, decode or draw into it by
 * reading the pixels and bytes back, with no window involved. CViewMemDC::Init has two forms:
 * width and height give a section whose memory can be read, and a SIZE gives a bitmap without
 * readable bits. PixelAt relies on the first form, and so does CopiedFrame, whose pixels serve as
 * the reference for the frame buffer. The helpers tested under Util::Draw answer 0 for success and
 * 1 for failure, and the fixture starts the UI layer once before the first test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "groundwork/DrawUtil.h"
#include "groundwork/ViewMemDC.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Graphics.h"
#include "wbtesting/Clips.h"
#include "wbtesting/TempDir.h"

namespace fs = std::filesystem;

namespace {

class MemoryDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(osui::InitUi()); }
};

// Needs a dc whose GetBits is not null, and coordinates inside it, as nothing is checked here.
// Rows of 32-bit pixels need no padding, so the stride is the width: in a 4 by 3 section, (1, 2)
// is element 2 * 4 + 1 = 9.
uint32_t PixelAt(const CViewMemDC& dc, int x, int y) {
    const auto* row = static_cast<const uint32_t*>(dc.GetBits()) + y * dc.GetDcSize().cx;
    // The bytes lie in memory as B, G, R and a fourth one, so the value reads 0xRRGGBB, the
    // reverse of COLORREF. GDI does not maintain the fourth byte as alpha, so it is masked off.
    return row[x] & 0x00FFFFFFu;
}

TEST_F(MemoryDrawing, SectionIsTopDownAndThirtyTwoBit) {
    CViewMemDC dc;
    EXPECT_EQ(dc.GetBimap(), nullptr);
    EXPECT_EQ(dc.GetDcSize().cx, 0);
    ASSERT_TRUE(dc.Init(nullptr, 4, 3));
    ASSERT_NE(dc.GetBits(), nullptr);
    EXPECT_EQ(dc.GetDcSize().cx, 4);
    EXPECT_EQ(dc.GetDcSize().cy, 3);
    BITMAP info{};
    ASSERT_NE(GetObjectW(dc.GetBimap(), sizeof info, &info), 0);
    EXPECT_EQ(info.bmBitsPixel, 32);
    // The right and bottom edges of a RECT are exclusive, so this covers row 0 only and row 2
    // keeps its initial zeros.
    RECT top{0, 0, 4, 1};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &top, red);
    DeleteObject(red);
    EXPECT_EQ(PixelAt(dc, 0, 0), 0xFF0000u);  // row 0 of the memory is the top row
    EXPECT_EQ(PixelAt(dc, 0, 2), 0x000000u);
    EXPECT_TRUE(dc.PtVisible(3, 2));
    // Columns run from 0 to 3, so x = 4 is the first one outside.
    EXPECT_FALSE(dc.PtVisible(4, 0));
    RECT outside{10, 10, 20, 20};
    EXPECT_FALSE(dc.RectVisible(&outside));
}

TEST_F(MemoryDrawing, CompatibleBitmapOfTheGivenSize) {
    CViewMemDC dc;
    ASSERT_TRUE(dc.Init(nullptr, SIZE{7, 5}));
    BITMAP info{};
    ASSERT_NE(GetObjectW(dc.GetBimap(), sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 7);
    EXPECT_EQ(info.bmHeight, 5);
    EXPECT_EQ(dc.GetBits(), nullptr);
    ASSERT_TRUE(dc.Init(nullptr, 2, 2));  // a second Init replaces the first
    EXPECT_EQ(dc.GetDcSize().cx, 2);
}

TEST_F(MemoryDrawing, BitmapFileHasTheDisplayDepthAndBottomUpRows) {
    CViewMemDC dc;
    ASSERT_TRUE(dc.Init(nullptr, 3, 2));
    // Only row 1, the lower of two, is painted, so the order of the rows in the file can be told
    // from the colours.
    RECT bottom{0, 1, 3, 2};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &bottom, blue);
    DeleteObject(blue);
    wbtesting::TempDir dir;
    std::wstring file = os::FromUtf8((dir / "frame.bmp").string());
    ASSERT_EQ(Util::Draw::SaveBitmapToFile(dc.GetBimap(), file.c_str()), 0);

    std::ifstream in(dir / "frame.bmp", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // 14 bytes of file header and 40 of info header make 54, then 3 * 2 pixels of 4 bytes make 24,
    // 78 in all.
    ASSERT_EQ(bytes.size(), 54u + 3 * 2 * 4);
    BITMAPFILEHEADER fh;
    BITMAPINFOHEADER ih;
    std::memcpy(&fh, bytes.data(), sizeof fh);
    std::memcpy(&ih, bytes.data() + 14, sizeof ih);
    // The file header is packed: its fields are compared by value, never bound to a reference.
    EXPECT_EQ(uint16_t(fh.bfType), 0x4D42);
    EXPECT_EQ(uint32_t(fh.bfSize), bytes.size());
    EXPECT_EQ(uint32_t(fh.bfOffBits), 54u);
    EXPECT_EQ(ih.biSize, 40u);
    EXPECT_EQ(ih.biWidth, 3);
    EXPECT_EQ(ih.biHeight, 2);
    EXPECT_EQ(ih.biBitCount, 32);
    EXPECT_EQ(ih.biCompression, BI_RGB);
    // The first row of the file is the bottom (blue) row: bytes B, G, R, A.
    EXPECT_EQ(static_cast<uint8_t>(bytes[54]), 255);
    EXPECT_EQ(static_cast<uint8_t>(bytes[54 + 2]), 0);
    // One file row is 3 * 4 = 12 bytes, so this is the blue byte of the second row, the unpainted
    // top one.
    EXPECT_EQ(static_cast<uint8_t>(bytes[54 + 12]), 0);

    EXPECT_EQ(Util::Draw::SaveBitmapToFile(nullptr, file.c_str()), 1);
    std::wstring unreachable = os::FromUtf8((dir / "no" / "such" / "x.bmp").string());
    EXPECT_EQ(Util::Draw::SaveBitmapToFile(dc.GetBimap(), unreachable.c_str()), 1);
    EXPECT_FALSE(fs::exists(dir / "no"));
}

TEST_F(MemoryDrawing, VideoFramesFailWithoutAPictureAndLeaveTheirOutputs) {
    const std::wstring wav = wbtesting::ClipPath(wbtesting::Clip::Wav).wstring();
    const std::wstring mp4 = wbtesting::ClipPath(wbtesting::Clip::Mp4).wstring();
    // The cases fail for different reasons: no such file, a sound clip without a picture, a zero
    // width, a negative height and a width of 9000.
    const struct {
        std::wstring file;
        int width, height;
    } cases[] = {{L"absent.wmv", 10, 10}, {wav, 10, 10}, {mp4, 0, 10}, {mp4, 10, -1}, {mp4, 9000, 10}};
    for (const auto& c : cases) {
        // A marker and not a real handle: it must come back unchanged, which shows that a failure
        // does not write the output.
        HBITMAP untouched = reinterpret_cast<HBITMAP>(0x1234);
        EXPECT_EQ(Util::Draw::GetVedioFrameBmp(c.file.c_str(), 1.0, &untouched, c.width, c.height), 1);
        EXPECT_EQ(untouched, reinterpret_cast<HBITMAP>(0x1234));
        uint8_t* buffer = nullptr;
        long size = -1;
        EXPECT_EQ(Util::Draw::GetVedioFrameBuffer(c.file.c_str(), 0.0, &buffer, &size, c.width, c.height), 1);
        EXPECT_EQ(buffer, nullptr);
        EXPECT_EQ(size, -1);
    }
    EXPECT_EQ(Util::Draw::CopyVedioFrame(mp4.c_str(), 0.0, nullptr, nullptr, nullptr, nullptr), 1);
}

// The frame at a time, drawn by CopyVedioFrame into a top-down section, as 32-bit pixels.
std::vector<uint32_t> CopiedFrame(const std::wstring& file, double time, int width, int height) {
    CViewMemDC target;
    // ASSERT macros return without a value, so a helper that returns a vector has to use EXPECT.
    EXPECT_TRUE(target.Init(nullptr, width, height));
    const RECT rect{0, 0, width, height};
    EXPECT_EQ(Util::Draw::CopyVedioFrame(file.c_str(), time, target, &rect, target, &rect), 0);
    const auto* bits = static_cast<const uint32_t*>(target.GetBits());
    // The pixels are copied out here because the section memory goes away with target.
    return {bits, bits + width * height};
}

TEST_F(MemoryDrawing, VideoFramesHonourTheStreamTime) {
    const std::wstring mp4 = wbtesting::ClipPath(wbtesting::Clip::Mp4).wstring();
    constexpr int kWidth = 60, kHeight = 50;
    const auto atStart = CopiedFrame(mp4, 0.0, kWidth, kHeight);
    const auto later = CopiedFrame(mp4, 1.5, kWidth, kHeight);
    EXPECT_NE(atStart, later);

    uint8_t* buffer = nullptr;
    long size = 0;
    ASSERT_EQ(Util::Draw::GetVedioFrameBuffer(mp4.c_str(), 1.5, &buffer, &size, kWidth, kHeight), 0);
    // On success the buffer belongs to the caller and is freed with delete[]; buffer stays usable
    // for reading while owned lives.
    std::unique_ptr<uint8_t[]> owned(buffer);
    ASSERT_EQ(size, 54 + kWidth * kHeight * 4);
    EXPECT_EQ(buffer[0], 'B');
    EXPECT_EQ(buffer[1], 'M');
    uint32_t offset = 0;
    std::memcpy(&offset, buffer + 10, 4);
    EXPECT_EQ(offset, 54u);
    BITMAPINFOHEADER header{};
    std::memcpy(&header, buffer + 14, sizeof header);
    EXPECT_EQ(header.biWidth, kWidth);
    EXPECT_EQ(header.biHeight, kHeight);  // bottom-up rows
    EXPECT_EQ(header.biBitCount, 32);
    for (int y = 0; y < kHeight; ++y) {
        // The buffer is bottom-up and the reference top-down, so row y = 0 is compared with buffer
        // row 49, and y = 49 with buffer row 0.
        const auto* row = reinterpret_cast<const uint32_t*>(buffer + 54) + (kHeight - 1 - y) * kWidth;
        ASSERT_TRUE(std::equal(row, row + kWidth, later.begin() + y * kWidth)) << "row " << y;
    }

    HBITMAP bitmap = nullptr;
    ASSERT_EQ(Util::Draw::GetVedioFrameBmp(mp4.c_str(), 1.5, &bitmap, kWidth, kHeight), 0);
    BITMAP info{};
    ASSERT_NE(GetObjectW(bitmap, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, kWidth);
    // Only the number of rows counts here, so the sign of the height is dropped.
    EXPECT_EQ(std::abs(info.bmHeight), kHeight);
    DeleteObject(bitmap);
}

TEST_F(MemoryDrawing, EncodersByMimeType) {
    osui::gfx::CLSID clsid{};
    // The answer is an index, so 0 is a valid result and -1 means that no encoder was found.
    int png = GetEncoderClsid(L"image/png", &clsid);
    ASSERT_GE(png, 0);
    EXPECT_EQ(clsid, osui::gfx::EncoderPng());
    EXPECT_EQ(GetEncoderClsidEx(L"image/bmp", &clsid), GetEncoderClsid(L"image/bmp", nullptr));
    EXPECT_EQ(clsid, osui::gfx::EncoderBmp());
    EXPECT_EQ(GetEncoderClsid(L"image/x-unknown", &clsid), -1);
    EXPECT_EQ(GetEncoderClsid(L"IMAGE/PNG", &clsid), -1);  // the MIME type must match exactly
}

TEST_F(MemoryDrawing, MenuTextTakesTheColourOfItsKind) {
    struct Case {
        int kind;
        bool highlight;
        uint32_t rgb;
    };
    // Kind 3 appears twice: the highlight flag alone takes it from white to 0x0C3248.
    const std::vector<Case> cases = {
        {0, false, 0x010144}, {5, false, 0x008CD6}, {9, false, 0x000000},
        {3, false, 0xFFFFFF}, {3, true, 0x0C3248},
    };
    for (const Case& c : cases) {
        CViewMemDC dc;
        ASSERT_TRUE(dc.Init(nullptr, 120, 30));
        RECT all{0, 0, 120, 30};
        // Grey is more than one step away from each expected colour in at least one channel, so
        // the background cannot pass for text.
        HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
        FillRect(dc, &all, grey);
        DeleteObject(grey);
        {
            // The inner scope ends the Graphics before the section memory is read.
            osui::gfx::Graphics g(dc.GetSafeHdc());
            DrawMenuText(&g, 20.0f, L"Tahoma", L"MMMM", {0, 0, 120, 30}, c.kind, c.highlight);
        }
        // Alpha 0xFE over the grey leaves the kind's colour within one step of each channel.
        bool found = false;
        for (int y = 0; y < 30 && !found; ++y)
            for (int x = 0; x < 120 && !found; ++x) {
                uint32_t p = PixelAt(dc, x, y);
                // Takes signed ints, so a difference below zero does not wrap around.
                auto near = [](int a, int b) { return a - b <= 1 && b - a <= 1; };
                found = near(p >> 16 & 0xFF, c.rgb >> 16 & 0xFF) && near(p >> 8 & 0xFF, c.rgb >> 8 & 0xFF) &&
                        near(p & 0xFF, c.rgb & 0xFF);
            }
        EXPECT_TRUE(found) << "kind " << c.kind;
    }
}

}  // namespace
