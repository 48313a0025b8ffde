// Image records, their stream form and textures; JPEG files through libjpeg, made at test time.
#include <gtest/gtest.h>

#include <cstring>

#include "GlWindow.h"
#include "JpegFiles.h"
#include "StreamBytes.h"
#include "figcore/FigureStream.h"
#include "figcore/GImageData.h"
#include "figcore/GImageTexture.h"
#include "figcore/GJpgResource.h"
#include "wbtesting/TempDir.h"

namespace {

// Red, green, blue over white, black, grey (top row first).
const std::vector<uint8_t> kSixColours = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128};

// Tests that need files or textures run here, with a temporary folder per test and a GL context
// that is current when the test starts.
class Images : public figtest::CurrentGlTest {
protected:
    // Returns the path by value, so a c_str() taken from it is valid to the end of the calling
    // expression and no longer.
    std::string jpeg(const char* name) const { return (dir / name).string(); }
    wbtesting::TempDir dir;
};

// JPEG is lossy, so each channel may differ by up to 12. The pixel is read in the order red,
// green, blue.
void expectColour(const uint8_t* px, int r, int g, int b, const char* what) {
    EXPECT_NEAR(px[0], r, 12) << what;
    EXPECT_NEAR(px[1], g, 12) << what;
    EXPECT_NEAR(px[2], b, 12) << what;
}

}  // namespace

TEST_F(Images, ColourJpegGivesPaddedBottomUpRows) {
    figtest::writeJpeg(jpeg("six.jpg"), 3, 2, 3, JCS_RGB, kSixColours);
    GJpgResource res;
    ASSERT_TRUE(res.loadFile(jpeg("six.jpg").c_str()));
    EXPECT_EQ(res.getWidth(), 3u);
    EXPECT_EQ(res.getHeight(), 2u);
    EXPECT_NE(res.getTextureName(), 0u);
    GImageData record;
    record.setFileType(1);
    // A row of 3 pixels has 9 bytes of colour and is padded to 12, so the two rows take 24.
    record.copyData(res.getPixels(), 3, 2, GImageData::rowBytes(3) * 2);
    EXPECT_EQ(record.getByteCount(), 24);
    EXPECT_TRUE(record.holdsImage());
    // The buffer starts with the bottom row, while the source colours are listed from the top.
    const uint8_t* bottom = res.getPixels();
    // One padded row of 12 bytes further on; an offset of 9 would land in the padding of the
    // bottom row.
    const uint8_t* top = res.getPixels() + 12;
    expectColour(top, 255, 0, 0, "top left red");
    // The third pixel of the row, 2 x 3 bytes in.
    expectColour(top + 6, 0, 0, 255, "top right blue");
    expectColour(bottom, 255, 255, 255, "bottom left white");
    expectColour(bottom + 3, 0, 0, 0, "bottom middle black");
}

TEST_F(Images, GreyJpegGivesEqualChannels) {
    std::vector<uint8_t> grey(16 * 8);
    // The last index is 127, so the values run from 0 to 254 and fit a byte.
    for (size_t i = 0; i < grey.size(); ++i) grey[i] = uint8_t(i * 2);
    figtest::writeJpeg(jpeg("grey.jpg"), 16, 8, 1, JCS_GRAYSCALE, grey);
    GJpgResource res;
    ASSERT_TRUE(res.loadFile(jpeg("grey.jpg").c_str()));
    // The row length comes from rowBytes and not from width x 3, since rows may be padded.
    const size_t stride = size_t(GImageData::rowBytes(16));
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 16; ++x) {
            const uint8_t* px = res.getPixels() + y * stride + x * 3;
            // Exact, unlike the colour tests: the one grey value is spread over three channels, so
            // the loss in the file is the same in each.
            ASSERT_EQ(px[0], px[1]);
            ASSERT_EQ(px[1], px[2]);
        }
}

TEST_F(Images, GradientJpegKeepsItsDirections) {
    figtest::writeJpeg(jpeg("ramp.jpg"), 64, 32, 3, JCS_RGB, figtest::gradient(64, 32));
    GJpgResource res;
    ASSERT_TRUE(res.loadFile(jpeg("ramp.jpg").c_str()));
    const size_t stride = size_t(GImageData::rowBytes(64));
    const uint8_t* bottomLeft = res.getPixels();
    // Row 31 from the bottom is the top one, and pixel 63 is its right end.
    const uint8_t* topRight = res.getPixels() + 31 * stride + 63 * 3;
    expectColour(bottomLeft, 0, 255, 64, "bottom row is the last, full green");
    expectColour(topRight, 255, 0, 64, "top row, right end full red");
}

// A picture is sized by what its header declares, before the decoder or the rows are made for it.
TEST_F(Images, AJpegDeclaringTooManyPixelsIsRefusedByItsHeader) {
    figtest::writeJpeg(jpeg("small.jpg"), 4, 2, 3, JCS_RGB, figtest::gradient(4, 2));
    const std::string small = figtest::readAll(jpeg("small.jpg"));
    // FF C0 marks the baseline frame header. After it come two length bytes and one precision
    // byte, so the height stands at offset 5 and the width at 7, both high byte first.
    const size_t sof = small.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // Writes a copy of the small picture with just the declared size changed; the pixel data still
    // covers 4 x 2. A height of 16000 is 0x3E80, stored as 3E 80.
    auto declaring = [&](const char* name, uint16_t w, uint16_t h) {
        std::string bytes = small;
        bytes[sof + 5] = char(h >> 8), bytes[sof + 6] = char(h & 0xFF);
        bytes[sof + 7] = char(w >> 8), bytes[sof + 8] = char(w & 0xFF);
        figtest::writeAll(jpeg(name), bytes);
        return jpeg(name);
    };
    GJpgResource res;
    EXPECT_FALSE(res.loadFile(declaring("huge.jpg", 16000, 16000).c_str()));  // 256 million pixels
    EXPECT_TRUE(res.refusedForSize());
    // This is just 40000 pixels in all, so one overlong side is enough for a refusal.
    EXPECT_FALSE(res.loadFile(declaring("wide.jpg", 20000, 2).c_str()));
    EXPECT_TRUE(res.refusedForSize());
    // The second argument caps the pixel count: 64 x 64 = 4096 is over 64 x 63 = 4032.
    EXPECT_FALSE(res.loadFile(declaring("bounded.jpg", 64, 64).c_str(), 64 * 63));
    EXPECT_TRUE(res.refusedForSize());
    EXPECT_FALSE(res.loadFile(declaring("damaged.jpg", 64, 64).c_str()));  // sized well, rows missing
    // The same resource was refused for size just before, so a later failure of another sort has
    // to clear the flag.
    EXPECT_FALSE(res.refusedForSize());
    // 4 x 2 = 8 pixels, exactly the cap, so the limit itself is still allowed.
    EXPECT_TRUE(res.loadFile(jpeg("small.jpg").c_str(), 8));
    EXPECT_FALSE(res.refusedForSize());
}

TEST_F(Images, BadJpegFilesLoadNothing) {
    figtest::writeJpeg(jpeg("good.jpg"), 64, 32, 3, JCS_RGB, figtest::gradient(64, 32));
    const std::string good = figtest::readAll(jpeg("good.jpg"));
    // Half the file keeps a readable header and lacks the later rows, so the failure comes in the
    // middle of decoding.
    figtest::writeAll(jpeg("cut.jpg"), good.substr(0, good.size() / 2));
    std::string corrupt = good;
    // Spoils each seventh byte from the first third on and spares the last two, so the end marker
    // stays in place. Within the coded data an FF introduces a marker, which upsets the decoder.
    for (size_t i = good.size() / 3; i < good.size() - 2; i += 7) corrupt[i] = char(0xFF);
    figtest::writeAll(jpeg("corrupt.jpg"), corrupt);
    figtest::writeAll(jpeg("text.jpg"), "not a picture");
    // A well-formed JPEG, but with four channels, which the loader does not take.
    figtest::writeJpeg(jpeg("cmyk.jpg"), 8, 8, 4, JCS_CMYK, std::vector<uint8_t>(8 * 8 * 4, 100));
    for (const char* name : {"missing.jpg", "cut.jpg", "corrupt.jpg", "text.jpg", "cmyk.jpg"}) {
        GJpgResource res;
        EXPECT_FALSE(res.loadFile(jpeg(name).c_str())) << name;
        EXPECT_EQ(res.getPixels(), nullptr) << name;
        EXPECT_EQ(res.getTextureName(), 0u) << name;
    }
    GJpgResource reused;
    ASSERT_TRUE(reused.loadFile(jpeg("good.jpg").c_str()));
    // A failed load must not leave the old picture behind, or the resource would show an image
    // that does not belong to the last file asked for.
    EXPECT_FALSE(reused.loadFile(jpeg("cut.jpg").c_str()));  // the earlier picture and texture go
    EXPECT_EQ(reused.getPixels(), nullptr);
    EXPECT_EQ(reused.getTextureName(), 0u);
    EXPECT_FALSE(reused.loadFile(nullptr));
}

TEST(ImageRecord, RoundTripFollowsTheVersionTable) {
    GImageData record;
    const std::vector<uint8_t> pixels(24, 7);
    record.copyData(pixels.data(), 3, 2, 24);
    record.setId(5);
    record.setFileType(1);
    const std::string bytes = writtenBytes([&](HANDLE f) { record.writeFile(f, 30); });
    // Five 4-byte integers and then the pixels, 44 bytes in all.
    ASSERT_EQ(bytes.size(), 5 * 4 + 24u);
    struct Case {
        int version;
        int32_t fileTypeBefore, fileTypeAfter;
        std::string stream;
    };
    // The file type is the fifth integer, bytes 16 to 19; cutting it out gives the older layout.
    std::string withoutType = bytes.substr(0, 16) + bytes.substr(20);
    // Version 25 already carries the file type and version 24 does not. The value set before the
    // read tells the two apart: 0 is overwritten with 1, while 9 has to survive.
    const Case cases[] = {{30, 0, 1, bytes}, {25, 0, 1, bytes}, {24, 9, 9, withoutType}};
    for (const Case& c : cases) {
        HANDLE f = os::CreateMemoryFile(c.stream);
        GImageData back;
        back.setFileType(c.fileTypeBefore);
        back.readFile(f, c.version);
        EXPECT_FALSE(os::FileFailed(f)) << c.version;
        // Nothing may be left over, as a reader that took a wrong number of bytes would spoil
        // whatever follows the record.
        EXPECT_EQ(figstream::bytesLeft(f), 0) << c.version;
        EXPECT_EQ(back.getWidth(), 3) << c.version;
        EXPECT_EQ(back.getByteCount(), 24) << c.version;
        EXPECT_EQ(back.getId(), 5) << c.version;
        EXPECT_EQ(back.getFileType(), c.fileTypeAfter) << c.version;
        ASSERT_NE(back.getBytes(), nullptr);
        EXPECT_EQ(std::memcmp(back.getBytes(), pixels.data(), 24), 0);
        CloseHandle(f);
    }
}

TEST(ImageRecord, BadRecordsAreRefusedAndLeftEmpty) {
    // The declared count and the number of pixel bytes written are separate, so a record can claim
    // more or less than it holds.
    auto record = [](int32_t w, int32_t h, int32_t count, size_t pixelBytes) {
        return writtenBytes([&](HANDLE f) {
            // The order is width, height, byte count, id and file type.
            for (int32_t v : {w, h, count, 1, 0}) figstream::writeInt(f, v);
            const std::string pixels(pixelBytes, '\x11');
            figstream::writeBytes(f, pixels.data(), uint32_t(pixels.size()));
            figstream::writeInt(f, 42);  // what follows the record
        });
    };
    struct Case {
        const char* name;
        std::string stream;
        bool fails;
    };
    // What matters for fails is whether the count can be followed. A bad size with an honest count
    // is skipped over and the stream stays usable; a negative count, or one beyond the data, fails
    // the stream. In the first case 18 bytes are declared where two padded rows need 24.
    const Case cases[] = {
        {"count not rows x height", record(3, 2, 18, 18), false},
        {"zero width", record(0, 2, 0, 0), false},
        {"negative height", record(3, -2, 24, 24), false},
        {"too wide", record(GImageData::kMaxSide + 1, 1, GImageData::rowBytes(GImageData::kMaxSide + 1), GImageData::rowBytes(GImageData::kMaxSide + 1)), false},
        {"count past the end", record(3, 2, 1 << 30, 24), true},
        {"negative count", record(3, 2, -24, 0), true},
    };
    for (const Case& c : cases) {
        HANDLE f = os::CreateMemoryFile(c.stream);
        GImageData back;
        // A refused record ends up empty either way, so callers can tell by holdsImage without
        // looking at the stream.
        back.readFile(f, 30);
        EXPECT_EQ(back.getBytes(), nullptr) << c.name;
        EXPECT_EQ(back.getByteCount(), 0) << c.name;
        EXPECT_FALSE(back.holdsImage()) << c.name;
        EXPECT_EQ(os::FileFailed(f), c.fails) << c.name;
        int32_t next = 0;
        if (!c.fails) {
            EXPECT_TRUE(figstream::readInt(f, next)) << c.name;  // read past: the stream stays in place
            EXPECT_EQ(next, 42) << c.name;
        }
        CloseHandle(f);
    }
}

TEST(ImageRecord, CloneCopiesPixelsNotIdOrName) {
    GImageData record;
    const std::vector<uint8_t> pixels(24, 3);
    record.copyData(pixels.data(), 3, 2, 24);
    record.setId(8);
    record.setFileType(1);
    record.name = "a.jpg";
    GImageData* copy = record.clone();
    EXPECT_EQ(copy->getId(), 0);
    // The clone starts with a single space as its name, not with an empty string.
    EXPECT_EQ(copy->name, " ");
    EXPECT_EQ(copy->getFileType(), 1);
    EXPECT_EQ(copy->getByteCount(), 24);
    // Separate buffers, so releasing the copy leaves the record's pixels alone.
    EXPECT_NE(copy->getBytes(), record.getBytes());
    GImageData::releaseThis(copy);
    // Releasing null is allowed and does nothing.
    GImageData::releaseThis(nullptr);
}

TEST_F(Images, TexturedQuadShowsTheRecordColours) {
    // 2 x 2, bottom row first: red, green / blue, white; rows padded to 8 bytes.
    const uint8_t rgb[16] = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
    struct Case {
        int32_t fileType;
        uint32_t bottomLeft;  // as the window shows it
    };
    for (const Case c : {Case{1, 0xFF0000u}, Case{0, 0x0000FFu}}) {  // RGB, or BGR: red reads as blue
        GImageData record;
        record.copyData(rgb, 2, 2, 16);
        record.setFileType(c.fileType);
        GImageTexture* texture = GImageTexture::createThis();
        texture->setImageData(&record);
        // With an alignment of 1, GL would look for the second row at byte 6 instead of 8. The
        // upload has to set the alignment it needs rather than rely on the current one.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // as a text bitmap leaves it
        texture->resetTexture();
        ASSERT_NE(texture->getTextureName(), 0u);
        Begin();
        texture->render();
        // Replace mode shows the texel colours unchanged, without mixing in the current drawing
        // colour.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glBegin(GL_QUADS);
        // The window's y grows downwards, so texture row 0, the first in memory, goes to y = 600
        // at the bottom.
        glTexCoord2f(0, 0), glVertex2f(0, 600);
        glTexCoord2f(1, 0), glVertex2f(800, 600);
        glTexCoord2f(1, 1), glVertex2f(800, 0);
        glTexCoord2f(0, 1), glVertex2f(0, 0);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        Show();
        // The scene's context is made current again before the texture is released, since deleting
        // a GL name needs one.
        scene->makeCurrent();
        // Each texel covers 400 x 300 pixels, so its centre is at (200, 450) for the bottom left
        // one; there, smoothing between texels does not alter the colour.
        EXPECT_EQ(At(200, 450), c.bottomLeft) << c.fileType;  // texel centres
        // Swapping red and blue leaves green and white as they are, so these two samples are the
        // same for both file types.
        EXPECT_EQ(At(600, 450), 0x00FF00u) << c.fileType;
        EXPECT_EQ(At(600, 150), 0xFFFFFFu) << c.fileType;
        GImageTexture::releaseThis(texture);
    }
}

TEST_F(Images, RecordWithoutWholePixelsGetsNoTexture) {
    GImageData record;
    const uint8_t few[4] = {};
    // The record claims 64 x 64 but holds 4 bytes. An upload would read far past the buffer, so no
    // texture may be made.
    record.copyData(few, 64, 64, 4);
    GImageTexture texture;
    texture.setImageData(&record);
    texture.resetTexture();
    EXPECT_EQ(texture.getTextureName(), 0u);
    // A texture that was never given a record must cope with a reset as well.
    GImageTexture none;
    none.resetTexture();
    EXPECT_EQ(none.getTextureName(), 0u);
}

TEST_F(Images, NoTextureWithoutACurrentContext) {
    figtest::writeJpeg(jpeg("six.jpg"), 3, 2, 3, JCS_RGB, kSixColours);
    // Without a current context GL calls have no effect, so the loads below can deliver pixels and
    // no texture name.
    scene->releaseCurrent();
    GJpgResource res;
    EXPECT_TRUE(res.loadFile(jpeg("six.jpg").c_str()));  // the pixels, for a later reload
    EXPECT_NE(res.getPixels(), nullptr);
    EXPECT_EQ(res.getTextureName(), 0u);
    GImageData record;
    record.copyData(res.getPixels(), 3, 2, 24);
    GImageTexture texture;
    texture.setImageData(&record);
    texture.resetTexture();
    EXPECT_EQ(texture.getTextureName(), 0u);
    scene->makeCurrent();
    // The same resource gets its texture from the pixels it kept, once a context is current again.
    res.reload();
    EXPECT_NE(res.getTextureName(), 0u);
}
