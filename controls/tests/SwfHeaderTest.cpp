/*
 * Builds small Flash movies in memory and checks what ReadSwfHeader takes from them: stage size in
 * pixels, frame rate and frame count. Movie joins the plain start and the body from SwfMovies.h,
 * storing the body as it is or packing it with zlib or LZMA according to the kind letter. The
 * tests then read each form, damage single bytes or fields to see them refused, and go through a
 * file on disk. A refused movie must leave the caller's header as it was.
 */
#include <gtest/gtest.h>

#include <lzma.h>
#include <zlib.h>

#include <fstream>
#include <vector>

#include "wbtesting/TempDir.h"
#include "widgetry/SwfHeader.h"
#include "SwfMovies.h"

namespace {

using swf_test::Body;
using swf_test::Plain;

// The first 8 bytes stay uncompressed in each form, and the length in them is that of the unpacked
// movie. A length of 0 means it is computed; another value is written as given, to state a wrong
// one. Kinds other than 'C' and 'Z' store the body plainly, so 'X' gives a movie with nothing
// wrong but its signature.
std::vector<uint8_t> Movie(char kind, const std::vector<uint8_t>& body, uint32_t length = 0) {
    std::vector<uint8_t> out = Plain(kind, length ? length : static_cast<uint32_t>(8 + body.size()));
    if (kind == 'C') {
        // compressBound gives the worst case, so the buffer cannot be too small. compress then
        // sets `size` to the bytes really used, and just those are appended.
        std::vector<uint8_t> packed(compressBound(body.size()));
        uLongf size = packed.size();
        compress(packed.data(), &size, body.data(), body.size());
        out.insert(out.end(), packed.begin(), packed.begin() + size);
    } else if (kind == 'Z') {
        lzma_options_lzma options;
        lzma_lzma_preset(&options, 6);
        lzma_stream stream = LZMA_STREAM_INIT;
        EXPECT_EQ(lzma_alone_encoder(&stream, &options), LZMA_OK);
        // The spare 1024 bytes cover the header and the growth of a tiny body, so one lzma_code
        // call reaches the end of the stream.
        std::vector<uint8_t> alone(body.size() + 1024);
        stream.next_in = body.data();
        stream.avail_in = body.size();
        stream.next_out = alone.data();
        stream.avail_out = alone.size();
        EXPECT_EQ(lzma_code(&stream, LZMA_FINISH), LZMA_STREAM_END);
        alone.resize(alone.size() - stream.avail_out);
        lzma_end(&stream);
        // The alone form: properties (5), size (8), data. The movie keeps the properties and the data.
        const uint32_t packed = static_cast<uint32_t>(alone.size() - 13);
        // The length is stored low byte first and counts the data without the 5 property bytes.
        // The data therefore begins at byte 8 + 4 + 5 = 17 of the movie.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(packed >> (8 * i)));
        out.insert(out.end(), alone.begin(), alone.begin() + 5);
        out.insert(out.end(), alone.begin() + 13, alone.end());
    } else {
        out.resize(out.size() + body.size());
        std::copy(body.begin(), body.end(), out.end() - std::ptrdiff_t(body.size()));
    }
    return out;
}

TEST(SwfHeaderTest, ReadsStageRateAndFramesOfEachForm) {
    // Stage edges are in twentieths of a pixel, so 550 * 20 = 11000 must come back as 550. The
    // rate is 8.8 fixed point: 0x0C is 12 and 0x80 / 256 is one half.
    const auto body = Body(0, 550 * 20, 0, 400 * 20, 0x0C80, 120);  // 12.5 frames a second
    for (const char kind : {'F', 'C', 'Z'}) {
        SwfHeader header;
        ASSERT_TRUE(ReadSwfHeader(Movie(kind, body), header)) << kind;
        EXPECT_EQ(header.compression, kind);
        EXPECT_EQ(header.version, 10);
        EXPECT_EQ(header.stageWidth, 550);
        EXPECT_EQ(header.stageHeight, 400);
        EXPECT_DOUBLE_EQ(header.frameRate, 12.5);
        EXPECT_EQ(header.frameCount, 120);
    }
}

TEST(SwfHeaderTest, RefusesWhatIsNotABelievableHeader) {
    const auto good = Body(0, 550 * 20, 0, 400 * 20, 0x1800, 10);
    auto corrupt = Movie('C', good);
    // Byte 9 is the second byte of the zlib header. The two header bytes taken as one number must
    // divide by 31: 0x789C does, and after the flip 0x7863 does not, so inflating fails at once.
    corrupt[9] ^= 0xFF;
    auto cut = Movie('F', good);
    // The rectangle takes 5 + 4 * 20 = 85 bits, or 11 bytes. A file of 12 bytes holds just 4 of
    // them after the plain start.
    cut.resize(12);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"other signature", Movie('X', good)},
        {"plain start only", Plain('F', 100)},
        {"cut in the rectangle", cut},
        {"zlib that does not inflate", corrupt},
        {"empty stage", Movie('F', Body(0, 0, 0, 400 * 20, 0x1800, 10))},
        {"reversed stage", Movie('F', Body(550 * 20, 0, 0, 400 * 20, 0x1800, 10))},
        {"stage too wide", Movie('F', Body(0, 8193 * 20, 0, 400 * 20, 0x1800, 10))},
        {"stated length shorter than the header", Movie('F', good, 9)},
    };
    for (const auto& c : cases) {
        SwfHeader header;
        // A value no movie could give, so the check after the refusal shows that the header was
        // not written to.
        header.frameCount = -7;
        EXPECT_FALSE(ReadSwfHeader(c.bytes, header)) << c.what;
        EXPECT_EQ(header.frameCount, -7) << c.what;
    }
    SwfHeader header;
    // The counterpart of the 8193 case: 8192 pixels is the widest stage still accepted, and a
    // height of 1 pixel is enough.
    EXPECT_TRUE(ReadSwfHeader(Movie('F', Body(0, 8192 * 20, 0, 1 * 20, 0x1800, 10)), header));
}

// The dictionary a ZWS movie asks for is not allocated: its header reads with a few kilobytes whatever the
// size, and a coder whose own tables would pass the memory limit is refused.
TEST(SwfHeaderTest, LzmaAsksForHugeDictionariesOrTables) {
    const auto movie = Movie('Z', Body(0, 550 * 20, 0, 400 * 20, 0x1800, 10));
    constexpr size_t kProperties = 12;  // plain start (8), compressed length (4)
    // The coder byte is (pb * 5 + lp) * 9 + lc, so its highest valid value is (4 * 5 + 4) * 9 + 8
    // = 224 and 225 is out of range. The tables need 768 << (lc + lp) entries of two bytes: with 8
    // and 4 that is 6 MB, refused whatever the dictionary.
    const struct {
        const char* what;
        uint8_t coder;
        uint32_t dictionary;
        bool read;
    } cases[] = {
        {"1 GB dictionary", movie[kProperties], 1u << 30, true},
        {"4 GB dictionary", movie[kProperties], 0xFFFFFFFFu, true},
        {"4 KiB dictionary", movie[kProperties], 4096, true},
        {"lc 8, lp 4: 6 MB of tables", uint8_t((2 * 5 + 4) * 9 + 8), 1u << 30, false},
        {"coder byte out of range", 225, 4096, false},
    };
    for (const auto& c : cases) {
        auto bytes = movie;
        bytes[kProperties] = c.coder;
        // The dictionary size follows the coder byte, low byte first. The packed data stays as it
        // was encoded.
        for (int i = 0; i < 4; ++i)
            bytes[kProperties + 1 + size_t(i)] = static_cast<uint8_t>(c.dictionary >> (8 * i));
        SwfHeader header;
        EXPECT_EQ(ReadSwfHeader(bytes, header), c.read) << c.what;
        if (c.read) {
            EXPECT_EQ(header.stageWidth, 550) << c.what;
        }
    }
    // The 17 bytes that asked for 4 GB: a header with nothing to decode.
    std::vector<uint8_t> tiny = Plain('Z', 100);
    for (const uint8_t b : {0, 0, 0, 0, 0x5D, 0xFF, 0xFF, 0xFF, 0xFF}) tiny.push_back(b);
    SwfHeader header;
    EXPECT_FALSE(ReadSwfHeader(tiny, header));
}

TEST(SwfHeaderTest, ReadsAFile) {
    wbtesting::TempDir folder;
    // The left edge is negative: from -100 to 5900 is 6000 twentieths, or 300 pixels. The 20-bit
    // fields hold two's complement, so a reader that took them as unsigned would see a reversed
    // stage.
    const auto bytes = Movie('Z', Body(-100, 300 * 20 - 100, 0, 200 * 20, 0x1E00, 3));
    std::ofstream(folder / "movie.swf", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    SwfHeader header;
    ASSERT_TRUE(ReadSwfHeaderFile((folder / "movie.swf").wstring(), header));
    EXPECT_EQ(header.stageWidth, 300);
    EXPECT_EQ(header.stageHeight, 200);
    EXPECT_DOUBLE_EQ(header.frameRate, 30.0);
    // A missing file is an ordinary refusal, answered with false.
    EXPECT_FALSE(ReadSwfHeaderFile((folder / "absent.swf").wstring(), header));
}

}  // namespace
