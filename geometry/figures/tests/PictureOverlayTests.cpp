// The picture overlays: handles, scroll, resizing, cursors, records, bad bitmaps and what shows.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FigureBytes.h"
#include "GlWindow.h"
#include "PageStream.h"
#include "StreamBytes.h"
#include "figcore/FigureStream.h"
#include "figcore/GImageData.h"
#include "figcore/GImageTexture.h"
#include "figcore/Pictures.h"
#include "figcore/Projection.h"

namespace {

using figtest::Bytes;

// A packed 24-bit bitmap of w × h, bottom-up: `rows` from the bottom, each a list of 0xRRGGBB.
std::vector<unsigned char> packed(int w, int h, const std::vector<std::vector<uint32_t>>& rows) {
    // Rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and takes 12, a
    // width of 2 needs 6 and takes 8.
    const int row = (w * 3 + 3) / 4 * 4;
    // The rows follow the 40-byte header directly, without the file header a .bmp file has in
    // front. Fields not set below stay zero.
    std::vector<unsigned char> b(size_t(40 + row * h), 0);
    const int32_t fields[] = {40, w, h};
    std::memcpy(b.data(), &fields[0], 4);
    std::memcpy(b.data() + 4, &fields[1], 4);
    std::memcpy(b.data() + 8, &fields[2], 4);
    b[12] = 1, b[14] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = rows[size_t(y)][size_t(x)];
            unsigned char* p = b.data() + 40 + y * row + x * 3;
            // Bitmaps store blue first, so the low byte of 0xRRGGBB goes to the lowest address.
            p[0] = c & 0xFF, p[1] = (c >> 8) & 0xFF, p[2] = (c >> 16) & 0xFF;
        }
    return b;
}

void frame(GSPictureFrame& p, float x, float y, float w, float h) {
    p.setPoint1(GVector2(x, y));
    // The corner is moved by (w, h) and not set to it, so this gives the right size just for a new
    // picture, whose two corners still coincide.
    p.change(GVector2(w, h), 5);  // the bottom-right corner out from the top-left
}

// The scroll position is shared by all pictures and outlives a test. It is reset on both sides, so
// a test neither inherits a scroll nor leaves one behind.
class Scroll : public ::testing::Test {
protected:
    void SetUp() override { setScallPosition(GVector2(0, 0)); }
    void TearDown() override { setScallPosition(GVector2(0, 0)); }
};

using PictureHits = Scroll;

TEST_F(PictureHits, HandlesEdgeBandsAndInside) {
    GS2DImage2 p;
    frame(p, 100, 100, 200, 100);
    // The picture covers 100..300 by 100..200. Codes 1 to 8 run from the top left corner down the
    // left side and on around, and 9 is the body. Two pixels inside an edge, as at (102, 130),
    // already counts as body, and (95, 97) is too far out for the corner.
    struct Case {
        LONG x, y;
        int code;
    } cases[] = {{97, 97, 1},   {95, 97, 0},   {102, 130, 9}, {97, 150, 2},  {100, 200, 3}, {200, 203, 4},
                 {300, 200, 5}, {303, 150, 6}, {300, 100, 7}, {200, 98, 8},  {200, 150, 9}, {150, 102, 9},
                 {150, 300, 0}, {400, 150, 0}};
    for (const Case& c : cases) EXPECT_EQ(p.InPoint(POINT{c.x, c.y}, nullptr, 5), c.code) << c.x << "," << c.y;
    EXPECT_TRUE(p.IntersectRect(RECT{99, 99, 301, 201}));
    // A left side of 100 equals the picture's own and is refused although the two overlap. The
    // rectangle has to enclose the picture with room to spare, whatever the name suggests.
    EXPECT_FALSE(p.IntersectRect(RECT{100, 99, 301, 201}));
}

TEST_F(PictureHits, PastedPictureIsHitScrolledOwnPictureIsNot) {
    setScallPosition(GVector2(100, 0));
    GS2DImage own;
    frame(own, 150, 50, 100, 80);
    GS2DImage2 pasted;
    frame(pasted, 150, 50, 100, 80);
    // With a scroll of 100 the pasted picture, stored at 150..250, is hit at 50..150 on screen. So
    // (150, 50) is the top left corner of the own picture, code 1, and the top right corner of the
    // pasted one, code 7.
    struct Case {
        LONG x, y;
        int own, pasted;
    } cases[] = {{60, 90, 0, 9}, {160, 90, 9, 0}, {50, 50, 0, 1}, {150, 50, 1, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(own.InPoint(POINT{c.x, c.y}, nullptr, 5), c.own) << c.x;
        EXPECT_EQ(pasted.InPoint(POINT{c.x, c.y}, nullptr, 5), c.pasted) << c.x;
    }
    EXPECT_EQ(pasted.getRect().left, 150);  // the rectangle itself is unscrolled
}

TEST_F(PictureHits, DraggingAHandlePastTheOppositeEdgeSwaps) {
    GS2DImage2 p;
    frame(p, 100, 100, 200, 100);
    GImageTexture texture;
    p.setPtrBits(&texture, 200, 100, 600);
    p.change(GVector2(250, 0), 2);  // the left edge to 350, past the right at 300
    // The left edge lands at 100 + 250 = 350, beyond the right edge at 300. The two trade places,
    // leaving 300..350 and never a negative width.
    EXPECT_EQ(p.getPoint1().x, 300.0f);
    EXPECT_EQ(p.getWidth(), 50.0f);
    p.change(GVector2(0, 30), 4);
    EXPECT_EQ(p.getHeight(), 130.0f);
    EXPECT_EQ(p.getImageWidth(), 200.0f);  // the picture's own size stays
    EXPECT_EQ(p.getImageHeight(), 100.0f);
    // This is the row length times the picture's own height, 600 * 100, so resizing the frame does
    // not touch it.
    EXPECT_EQ(p.getDibSize(), 60000);
    p.change(GVector2(7.9f, 3.2f), 9);
    // Moves go by whole pixels with the fraction cut off: 300 + 7.9 gives 307, where rounding
    // would give 308.
    EXPECT_EQ(p.getPoint1(), GVector2(307, 103));
    p.change(GVector2(99, 99), 12);  // no handle: the rectangle rewrites itself
    EXPECT_EQ(p.getPoint1(), GVector2(307, 103));
}

TEST(PictureBitmap, HeaderChecks) {
    const std::vector<unsigned char> good = packed(3, 2, {{0, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(figcore::packedBitmapSize(good.data(), int64_t(good.size())), 40 + 12 * 2);
    // A case overwrites one header field by its byte offset: 0 is the header size, 4 the width, 8
    // the height, 14 the bit depth. A negative height marks a top-down bitmap, which is refused
    // and not flipped.
    struct Case {
        int at;
        int32_t value;
    } cases[] = {{0, 12}, {4, 0}, {8, -2}, {4, 16385}, {14, 8}};
    for (const Case& c : cases) {
        std::vector<unsigned char> bad = good;
        // The bit depth is a two-byte field, so a four-byte copy would also run over the field
        // after it.
        if (c.at == 14)
            bad[14] = uint8_t(c.value);
        else
            std::memcpy(bad.data() + c.at, &c.value, 4);
        EXPECT_EQ(figcore::packedBitmapSize(bad.data(), int64_t(bad.size())), 0) << c.at << " " << c.value;
    }
    EXPECT_EQ(figcore::packedBitmapSize(good.data(), 39), 0);
}

TEST(PictureStream, CountsPastTheBytesOrTheLimitFailTheHandle) {
    struct Case {
        int32_t count;
        bool fails;
    } cases[] = {{4, false}, {5, true}, {-1, true}, {figcore::kPictureByteLimit + 1, true}};
    for (const Case& c : cases) {
        // Four bytes follow the count, so 4 just fits and 5 is one too many. On failure no part of
        // the data may be kept.
        Bytes b;
        b.base(50, 3).fs({1, 2, 3, 4}).i(c.count).raw("abcd");
        GS2DImage p;
        HANDLE file = os::CreateMemoryFile(b.data);
        p.readFile(file, 50);
        EXPECT_EQ(figstream::failed(file), c.fails) << c.count;
        EXPECT_EQ(p.getDibBytes().size(), c.fails ? 0u : 4u);
        CloseHandle(file);
    }
}

TEST(PictureStream, BothRewriteIdentical) {
    const std::vector<unsigned char> bits = packed(2, 2, {{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}});
    Bytes own;
    own.base(50, 3).fs({10, 20, 30, 40}).i(int32_t(bits.size())).raw(std::string(bits.begin(), bits.end()));
    Bytes pasted;
    pasted.base(50, 4).fs({10, 20, 64, 32}).i(192).fs({128, 64}).i(7);
    for (const Bytes* b : {&own, &pasted}) {
        // The type number follows from which buffer is being read: 60 carries its bitmap in the
        // record, 82 just an image id.
        std::unique_ptr<GShape> p(GShape::createShape(b == &own ? 60 : 82));
        ASSERT_NE(p, nullptr);
        HANDLE file = os::CreateMemoryFile(b->data);
        p->readFile(file, 50);
        EXPECT_FALSE(figstream::failed(file));
        CloseHandle(file);
        EXPECT_EQ(writtenBytes([&](HANDLE f) { p->writeFile(f, 50); }), b->data) << p->type();
    }
    GS2DImage2 read;
    HANDLE file = os::CreateMemoryFile(pasted.data);
    read.readFile(file, 50);
    CloseHandle(file);
    EXPECT_EQ(read.getImageId(), 7);
    // The shown width 128 counts here, 10 + 128 = 138; the 64 next to the position in the record
    // would give 74.
    EXPECT_EQ(read.getRect().right, 138);  // the shown size
    // A page of one of each, written by the document.
    GShapeMgr document;
    for (const Bytes* b : {&own, &pasted}) {
        GShape* p = GShape::createShape(b == &own ? 60 : 82);
        HANDLE f = os::CreateMemoryFile(b->data);
        p->readFile(f, 50);
        CloseHandle(f);
        document.addShape(p, false);
    }
    const std::string page = figtest::pageBytes(document);
    GShapeMgr reread;
    ASSERT_TRUE(figtest::readPage(reread, page));
    EXPECT_EQ(figtest::pageBytes(reread), page);
    saveSeed("pictures-page.bin", page);
}

using PictureRender = figtest::GlTest;

TEST_F(PictureRender, TheBitmapsTopRowShowsOnTopAndBadBitmapsGetNoTexture) {
    setScallPosition(GVector2(0, 0));
    // Textures can be made just while a GL context is current, so this comes before the first
    // setPtrBits.
    Begin();
    GS2DImage p;
    p.setPoint1(GVector2(100, 100));
    // Bottom row red, top row blue.
    const std::vector<unsigned char> bits = packed(2, 2, {{0xFF0000, 0xFF0000}, {0x0000FF, 0x0000FF}});
    p.setPtrBits(bits.data(), 200, 200);
    ASSERT_NE(p.getTextureId(), 0u);
    p.render();
    // Bad bitmaps: a wrong header, rows past the bytes.
    std::vector<unsigned char> bad = bits;
    bad[0] = 12;
    GS2DImage wrong;
    wrong.setPtrBits(bad.data(), 10, 10);
    EXPECT_EQ(wrong.getTextureId(), 0u);
    EXPECT_TRUE(wrong.getDibBytes().empty());
    Bytes shortRows;
    // The count of 44 matches the bytes supplied, so reading the stream raises no objection. The
    // header promises 40 + 2 * 8 = 56 bytes, and that shortfall must be found when the texture is
    // made.
    shortRows.base(50, 3).fs({0, 0, 10, 10}).i(44).raw(std::string(bits.begin(), bits.begin() + 44));
    GS2DImage cut;
    HANDLE file = os::CreateMemoryFile(shortRows.data);
    cut.readFile(file, 50);
    CloseHandle(file);
    cut.resetTexture();
    EXPECT_EQ(cut.getTextureId(), 0u);
    GS2DImage2 unbound;
    frame(unbound, 400, 100, 100, 100);
    unbound.setColor(GVector3(0, 1, 0));
    unbound.render();
    const osui::Pixels px = Show();
    // The picture covers 100..300, and the samples lie 20 pixels from its top and bottom, clear of
    // the middle where the two rows meet.
    EXPECT_EQ(px.At(200, 120) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(px.At(200, 280) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(px.At(450, 150) & 0xFFFFFF, 0xFFFFFFu);  // no picture: the frame only
    int green = 0;
    // The test does not fix the exact row or thickness of the frame line, so it searches ten rows
    // around the top edge at 100 for any green pixel.
    for (int y = 95; y < 105; ++y) green += (px.At(450, y) & 0xFFFFFF) == 0x00FF00;
    EXPECT_GT(green, 0);
}

}  // namespace
