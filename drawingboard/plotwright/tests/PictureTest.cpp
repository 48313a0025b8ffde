// Picture output and clipboard pictures: BMP files, the DIB conversion, the preview and copy of a page,
// pastes.
#include <figcore/GImageData.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Pictures.h>
#include <oscore/Files.h>
#include <osui/Clipboard.h>
#include <osui/Gdi.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "BoardFixture.h"
#include "BoardPage.h"
#include "DocumentBytes.h"
#include "plotwright/BmpFile.h"
#include "plotwright/PlotwrightApp.h"
#include "wbtesting/TempDir.h"

namespace {

using boardtest::BoardTest;
using boardtest::Bytes;

// Follows pictures out of the board and into it, comparing bytes with values worked out by hand or
// with a second rendering of the same page. The first tests give CBmpFile small pictures and need
// no window; the later ones use a board. For a painted page, the preview may read back the frame
// that the paint left, and the view's render counter shows whether it did or had to render again.
// A paint must therefore come before a check that no rendering took place. The last tests cover
// drawing into a caller's device context and pasting from the clipboard.
uint32_t u32(const std::string& s, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, s.data() + at, 4);
    return v;
}

// A DIB: the 40-byte information header, then `rest` (colour table and pixels).
std::string dib(int width, int height, int bpp, const std::string& rest, uint32_t compression = 0,
                uint32_t used = 0, uint32_t headerSize = 40) {
    // The header written is 40 bytes long whatever `headerSize` says: that argument changes only
    // the size it claims, which lets a test present another header kind without building one.
    // `used` is the number of colour table entries, where 0 stands for the full 2^bpp.
    Bytes b;
    b.i32(int32_t(headerSize)).i32(width).i32(height).i16(1).i16(int16_t(bpp)).i32(int32_t(compression));
    b.i32(0).i32(0).i32(0).i32(int32_t(used)).i32(0);
    return b.s + rest;
}

// Three pixels take 9 bytes, padded to 12 so that a row ends on a multiple of four. Two rows make
// 24 bytes, and with the 14-byte file header and the 40-byte information header the file has 78.
TEST(BmpFile, ThreeByTwoIs78BytesWithRowsPaddedToTwelve) {
    std::vector<uint8_t> rows(24);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = uint8_t(i);
    const std::string bmp = CBmpFile::bmpBytes(rows.data(), 3, 2);
    ASSERT_EQ(bmp.size(), 78u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(u32(bmp, 2), 78u);   // file size
    EXPECT_EQ(u32(bmp, 10), 54u);  // pixel offset
    EXPECT_EQ(u32(bmp, 14), 40u);
    EXPECT_EQ(u32(bmp, 18), 3u);
    EXPECT_EQ(u32(bmp, 22), 2u);
    // Two 16-bit fields are read as one number: the low half is 1 plane, the high half 24 bits per
    // pixel.
    EXPECT_EQ(u32(bmp, 26), 24u << 16 | 1u);  // planes, bits
    for (size_t at = 30; at < 54; at += 4) EXPECT_EQ(u32(bmp, at), 0u) << at;
    // The pixel bytes 0 to 23 come through unchanged, padding included, so the writer neither
    // flips the rows nor clears the padding.
    EXPECT_EQ(bmp.substr(54), std::string(rows.begin(), rows.end()));

    wbtesting::TempDir folder;
    CBmpFile writer;
    EXPECT_TRUE(writer.writeBmp((folder / "p.bmp").string(), rows.data(), 3, 2));
    EXPECT_EQ(os::ReadFileBytes((folder / "p.bmp").string()).value_or(""), bmp);
    // The folder doesn't exist, so the file can't be opened; the caller gets false and finds the
    // reason in `status`.
    EXPECT_FALSE(writer.writeBmp((folder / "missing" / "p.bmp").string(), rows.data(), 3, 2));
    EXPECT_EQ(writer.status, "Can't open file for writing");
}

TEST(BmpFile, DibsOfEveryDepthBecome24BitRows) {
    // A colour table entry is four bytes: blue, green, red and a spare one. This table has black
    // at index 0 and white at 1, so the byte 0x80, whose top bit is the leftmost pixel, gives one
    // white pixel and then black ones.
    const std::string blackWhite = Bytes().i32(0).i32(0x00FFFFFF).s;
    struct Case {
        std::string name;
        std::string dib;
        // In the 4-bit case the high half of a byte is the left pixel: 0x10 picks entry 1 and then
        // entry 0, giving 6, 5, 4 and 3, 2, 1. A 16-bit pixel has five bits per colour, widened by
        // a shift of three, so a full 31 becomes 248 and not 255. A 32-bit pixel loses its fourth
        // byte.
        std::vector<uint8_t> firstRow;  // the first pixels' blue, green, red
    } cases[] = {
        {"1-bit 0x80", dib(10, 1, 1, blackWhite + std::string("\x80\x00\x00\x00", 4)),
         {255, 255, 255, 0, 0, 0, 0, 0, 0}},
        {"4-bit", dib(2, 1, 4, Bytes().i32(0x00010203).i32(0x00040506).s + std::string("\x10\0\0\0", 4), 0, 2),
         {6, 5, 4, 3, 2, 1}},
        {"8-bit", dib(1, 1, 8, Bytes().i32(0).i32(0x00A0B0C0).s + std::string("\x01\0\0\0", 4), 0, 2), {0xC0, 0xB0, 0xA0}},
        {"16-bit 0x7C00 0x001F", dib(2, 1, 16, std::string("\x00\x7C\x1F\x00", 4)), {0, 0, 248, 248, 0, 0}},
        {"24-bit", dib(1, 1, 24, std::string("\x07\x08\x09\x00", 4)), {7, 8, 9}},
        {"32-bit", dib(1, 1, 32, std::string("\x01\x02\x03\x04", 4)), {1, 2, 3}},
    };
    for (const Case& c : cases) {
        CBmpFile conv;
        int w = 0, h = 0, bpp = 0, rowBytes = 0;
        const std::vector<uint8_t> rows = conv.dibTo24(c.dib.data(), c.dib.size(), w, h, bpp, rowBytes);
        ASSERT_EQ(rows.size(), size_t(rowBytes) * size_t(h)) << c.name;
        EXPECT_EQ(rowBytes, CBmpFile::rowBytes(w)) << c.name;
        EXPECT_EQ(std::vector<uint8_t>(rows.begin(), rows.begin() + long(c.firstRow.size())), c.firstRow) << c.name;
        EXPECT_EQ(conv.status, "OK") << c.name;
    }
    // Rows keep their order: a bottom-up 1 x 2 picture stays bottom-up.
    CBmpFile conv;
    int w = 0, h = 0, bpp = 0, rowBytes = 0;
    // Each converted row is one pixel of 3 bytes padded to 4, so the second row starts at index 4
    // of the 8 bytes.
    const std::string two = dib(1, 2, 32, std::string("\x01\x01\x01\x00\x02\x02\x02\x00", 8));
    const auto rows = conv.dibTo24(two.data(), two.size(), w, h, bpp, rowBytes);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0], 1);
    EXPECT_EQ(rows[4], 2);
}

// A refusal is an empty result with a status other than "OK". The too-wide picture has all its
// bytes, so that only its width can be at fault: 16385 one-bit pixels need 2049 bytes, padded to
// 2052, after an 8-byte colour table.
TEST(BmpFile, DibsItDoesNotTakeAreRefused) {
    const std::string pixel4(4, '\0');
    struct Case {
        std::string name;
        std::string dib;
    } cases[] = {
        {"core header", dib(1, 1, 32, pixel4, 0, 0, 12)},
        {"v5 header", dib(1, 1, 32, pixel4, 0, 0, 124)},
        {"run-length", dib(1, 1, 8, std::string(1024, '\0') + pixel4, 1)},
        {"bit fields", dib(1, 1, 32, std::string(12, '\0') + pixel4, 3)},
        {"2-bit", dib(1, 1, 2, std::string(16, '\0') + pixel4)},
        {"palette past 2^bpp", dib(1, 1, 1, std::string(12, '\0') + pixel4, 0, 3)},
        {"pixels past the bytes", dib(4, 4, 32, pixel4)},
        {"table past the bytes", dib(1, 1, 8, std::string(16, '\0'))},
        {"wider than 16384", dib(16385, 1, 1, std::string(8 + 2052, '\0'))},
        {"top-down", dib(1, -1, 32, pixel4)},
        {"no width", dib(0, 1, 32, pixel4)},
        {"short header", std::string(20, '\x28')},
    };
    for (const Case& c : cases) {
        // A fresh converter for each case keeps a status left by the previous one from passing the
        // check.
        CBmpFile conv;
        int w = 0, h = 0, bpp = 0, rowBytes = 0;
        EXPECT_TRUE(conv.dibTo24(c.dib.data(), c.dib.size(), w, h, bpp, rowBytes).empty()) << c.name;
        EXPECT_NE(conv.status, "OK") << c.name;
    }
}

TEST_F(BoardTest, ThePreviewIsTheFrameJustDrawnInTheBackgroundColour) {
    CSKView& view = Board(3, 2);
    facade->setBackColor(255, 128, 0);
    wbtesting::TempDir folder;
    const std::string path = (folder / "preview.bmp").string();
    facade->saveToBitmapFile(path);
    const std::string bmp = os::ReadFileBytes(path).value_or("");
    ASSERT_EQ(bmp.size(), 78u);
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 3; ++x) {
            // Pixels start after 54 bytes of headers, 12 bytes per row and 3 per pixel: the last
            // pixel of the second row is at 54 + 12 + 6 = 72.
            const size_t at = 54 + size_t(row) * 12 + size_t(x) * 3;
            EXPECT_EQ(uint8_t(bmp[at]), 0) << x;          // blue
            // One step of tolerance, because 128 is turned into a fraction of 255 and back again
            // on its way to the file.
            EXPECT_NEAR(uint8_t(bmp[at + 1]), 128, 1) << x;  // green
            EXPECT_EQ(uint8_t(bmp[at + 2]), 255) << x;    // red
        }
    EXPECT_EQ(view.exportRowBytes, 12);
}

// Where two pictures first differ (their sizes when one is a prefix of the other); -1 when they agree.
long firstDifference(const std::string& a, const std::string& b) {
    // With both ends given, the comparison stops at the shorter picture. For "ab" and "abc" only
    // `ia` reaches its end, so the result is 2 and not -1.
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return ia == a.end() && ib == b.end() ? -1 : long(ia - a.begin());
}

// A page of points, segments, a circle and a label, painted as the window paints it.
struct PaintedBoard : BoardTest {
    CSKView* view = nullptr;
    std::vector<GSPoint*> points;
    wbtesting::TempDir folder;
    void SetUp() override {
        BoardTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to stop by
        // itself before it uses a board.
        if (IsSkipped()) return;
        view = &Board(200, 150);
        plotwright_test::PageOn on(*view->curPage);
        // Coordinates are fractional, and the points stay inside the 200 x 150 window: x runs from
        // 20.3 to 178.8 and y from 30.6 to 111.
        for (int i = 0; i < 6; ++i) points.push_back(on.point(20.3f + float(i) * 31.7f, 30.6f + float(i % 3) * 40.2f));
        for (size_t i = 0; i + 1 < points.size(); ++i) on.segment(points[i], points[i + 1]);
        on.circle(points[2], points[3]);
        on.label(points[0], "A");
        points[4]->setSelected(true, 9);
        view->curPage->refresh();
        painted();
    }
    // Invalidates the window and runs its messages until the paint is done. Afterwards the kept
    // frame matches the page, which is what preview() needs to answer without rendering.
    void painted() {
        view->redraw();
        RunUntilIdle();
        ASSERT_TRUE(view->paintedFrameIsCurrent());
    }
    // The preview's bytes, and whether the page was rendered again for it.
    std::pair<std::string, bool> preview() {
        // The counter is compared with its earlier value, since the view has already rendered
        // during set-up.
        const int renders = view->previewRenders;
        const std::string path = (folder / "preview.bmp").string();
        EXPECT_TRUE(view->saveToBitmapFile(path));
        return {os::ReadFileBytes(path).value_or(""), view->previewRenders != renders};
    }
    // The preview as it was always made: the whole page rendered again (the window invalidated first).
    std::string renderedPreview() {
        // With the kept frame dropped, the picture owes nothing to earlier paints and can serve as
        // the reference for the others.
        view->forgetFrame();
        view->redraw();
        const auto [bytes, rendered] = preview();
        EXPECT_TRUE(rendered);
        return bytes;
    }
};

TEST_F(PaintedBoard, ThePreviewOfAPaintedPageIsItsFrameReadBackPixelForPixel) {
    const auto [fromFrame, rendered] = preview();
    EXPECT_FALSE(rendered);
    // A row of 200 pixels is 600 bytes, already a multiple of four, so the file has 54 + 600 * 150
    // = 90054 bytes.
    ASSERT_EQ(fromFrame.size(), 54u + size_t(CBmpFile::rowBytes(200)) * 150);
    EXPECT_EQ(firstDifference(fromFrame, renderedPreview()), -1);
    // The preview's own render leaves a frame the next picture reads.
    painted();
    EXPECT_FALSE(preview().second);
}

TEST_F(PaintedBoard, APageChangedSinceItsPaintIsRenderedAgainForThePreview) {
    // The reference picture is of the page as set up. The changes below are not undone, so each
    // case starts from the page the previous one left.
    const std::string before = preview().first;
    struct Case {
        const char* name;
        std::function<void()> change;  // made without invalidating the window
    } cases[] = {
        {"a point moved", [this] {
             points[1]->setCoord3(GVector3(60, 100, 0));
             points[1]->reCalCoord2();
             view->curPage->refresh();
         }},
        {"a point selected", [this] { points[0]->setSelected(true, 9); }},
        {"a point highlighted", [this] { points[5]->setSnake(true); }},
        {"a point hidden", [this] { points[3]->setShow(false); }},
        {"the background", [this] { facade->setBackColor(10, 200, 30); }},
        {"the display type", [this] {
             view->showType = 0;
             view->scene.setShowType(0);
         }},
        {"the window invalidated", [this] { view->redraw(); }},
    };
    for (const Case& c : cases) {
        // Painting first makes the frame current again, so that a new rendering can be put down to
        // the change alone.
        painted();
        c.change();
        // This has to run before renderedPreview(), which throws the frame away and would hide
        // whether the preview had noticed the change.
        const auto [after, rendered] = preview();
        EXPECT_TRUE(rendered) << c.name;
        EXPECT_EQ(firstDifference(after, renderedPreview()), -1) << c.name;
        // Invalidating the window changes nothing on the page, so this case is required to render
        // again but not to look different.
        if (std::string(c.name) != "the window invalidated") {
            EXPECT_NE(firstDifference(after, before), -1) << c.name;
        }
    }
}

TEST_F(BoardTest, CopySceneStretchesThePageIntoAMemoryDc) {
    Board(40, 30);
    facade->setBackColor(0, 0, 255);
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 20, 20);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The 40 x 30 page is squeezed into 10 x 10 pixels from (5, 5), which covers 5 to 14 both
    // ways. (14, 14) is therefore the last pixel inside.
    facade->copyScene(memory, 5, 5, 10, 10);
    EXPECT_EQ(GetPixel(memory, 10, 10), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(memory, 14, 14), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(memory, 2, 2), RGB(0, 0, 0));  // outside the rectangle
    // GDI doesn't delete a bitmap that is still selected into a device context, so the old one
    // goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

TEST_F(BoardTest, APastedPictureBecomesAPictureFigureAtTheCorner) {
    CSKView& view = Board();
    osui::Pixels picture;
    picture.width = 4;
    picture.height = 3;
    // Twelve pixels for 4 x 3, each 0xAARRGGBB: here red 0x10, green 0x20 and blue 0x30.
    picture.argb.assign(12, 0xFF102030);
    picture.argb[0] = 0xFFFF0000;  // the top-left pixel red
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    ASSERT_TRUE(osui::SetClipboardPicture(picture));
    CloseClipboard();
    // The image list belongs to the application and may already hold entries, so the test counts
    // from its present size.
    const size_t images = plotwrightApp().images.size();
    ASSERT_TRUE(view.pasteClipboardPicture());
    ASSERT_EQ(view.curPage->getShapeList().size(), 1u);
    auto* figure = dynamic_cast<GS2DImage2*>(view.curPage->getShapeList().front());
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->type(), 82);
    EXPECT_EQ(figure->getPoint1().x, 0);
    EXPECT_EQ(figure->getPoint1().y, 0);
    ASSERT_EQ(plotwrightApp().images.size(), images + 1);
    GImageData* image = plotwrightApp().images.back();
    EXPECT_EQ(image->getWidth(), 4);
    EXPECT_EQ(image->getHeight(), 3);
    // The top row of three is the last one stored, two rows on from the start. Bytes run blue,
    // green, red, so the red pixel has 0x00 first and 0xFF third, and the first stored byte is the
    // blue 0x30 of the bottom row.
    const uint8_t* topRow = image->getBytes() + 2 * GImageData::rowBytes(4);  // rows bottom-up
    EXPECT_EQ(topRow[0], 0x00);
    EXPECT_EQ(topRow[2], 0xFF);
    EXPECT_EQ(image->getBytes()[0], 0x30);

    ASSERT_TRUE(OpenClipboard(nullptr));
    // Emptying removes the picture set earlier; otherwise it would still be there beside the text
    // and the paste would find it. The refused paste must add neither a figure nor an image.
    EmptyClipboard();
    osui::SetClipboardText(L"only text");
    CloseClipboard();
    EXPECT_FALSE(view.pasteClipboardPicture());
    EXPECT_EQ(view.curPage->getShapeList().size(), 1u);
    EXPECT_EQ(plotwrightApp().images.size(), images + 1);
}

}  // namespace
