#include <gtest/gtest.h>

#include <lzma.h>
#include <zlib.h>

#include <fstream>
#include <vector>

#include "wbtesting/TempDir.h"
#include "widgetry/SwfHeader.h"

namespace {

// The movie after the 8 plain bytes: stage rectangle (20-bit fields), rate 8.8, frame count, some tags.
std::vector<uint8_t> Body(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax, uint16_t rate88,
                          uint16_t frames) {
    std::vector<uint8_t> out;
    uint64_t bits = 0;
    int count = 0;
    auto put = [&](uint32_t value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            bits = (bits << 1) | ((value >> i) & 1);
            if (++count == 8) {
                out.push_back(static_cast<uint8_t>(bits));
                bits = 0;
                count = 0;
            }
        }
    };
    put(20, 5);
    for (const int32_t v : {xMin, xMax, yMin, yMax}) put(static_cast<uint32_t>(v) & 0xFFFFF, 20);
    if (count > 0) put(0, 8 - count);
    for (const uint8_t b : {uint8_t(rate88 & 0xFF), uint8_t(rate88 >> 8), uint8_t(frames & 0xFF),
                            uint8_t(frames >> 8), uint8_t(0x40), uint8_t(0x00)}) {
        out.push_back(b);
    }
    return out;
}

std::vector<uint8_t> Plain(char kind, uint32_t length) {
    return {static_cast<uint8_t>(kind),
            'W',
            'S',
            10,
            static_cast<uint8_t>(length),
            static_cast<uint8_t>(length >> 8),
            static_cast<uint8_t>(length >> 16),
            static_cast<uint8_t>(length >> 24)};
}

std::vector<uint8_t> Movie(char kind, const std::vector<uint8_t>& body, uint32_t length = 0) {
    std::vector<uint8_t> out = Plain(kind, length ? length : static_cast<uint32_t>(8 + body.size()));
    if (kind == 'C') {
        std::vector<uint8_t> packed(compressBound(body.size()));
        uLongf size = packed.size();
        compress(packed.data(), &size, body.data(), body.size());
        out.insert(out.end(), packed.begin(), packed.begin() + size);
    } else if (kind == 'Z') {
        lzma_options_lzma options;
        lzma_lzma_preset(&options, 6);
        lzma_stream stream = LZMA_STREAM_INIT;
        EXPECT_EQ(lzma_alone_encoder(&stream, &options), LZMA_OK);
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
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(packed >> (8 * i)));
        out.insert(out.end(), alone.begin(), alone.begin() + 5);
        out.insert(out.end(), alone.begin() + 13, alone.end());
    } else {
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

TEST(SwfHeaderTest, ReadsStageRateAndFramesOfEachForm) {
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
    corrupt[9] ^= 0xFF;
    auto cut = Movie('F', good);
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
        header.frameCount = -7;
        EXPECT_FALSE(ReadSwfHeader(c.bytes, header)) << c.what;
        EXPECT_EQ(header.frameCount, -7) << c.what;
    }
    SwfHeader header;
    EXPECT_TRUE(ReadSwfHeader(Movie('F', Body(0, 8192 * 20, 0, 1 * 20, 0x1800, 10)), header));
}

TEST(SwfHeaderTest, ReadsAFile) {
    wbtesting::TempDir folder;
    const auto bytes = Movie('Z', Body(-100, 300 * 20 - 100, 0, 200 * 20, 0x1E00, 3));
    std::ofstream(folder / "movie.swf", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    SwfHeader header;
    ASSERT_TRUE(ReadSwfHeaderFile((folder / "movie.swf").wstring(), header));
    EXPECT_EQ(header.stageWidth, 300);
    EXPECT_EQ(header.stageHeight, 200);
    EXPECT_DOUBLE_EQ(header.frameRate, 30.0);
    EXPECT_FALSE(ReadSwfHeaderFile((folder / "absent.swf").wstring(), header));
}

}  // namespace
