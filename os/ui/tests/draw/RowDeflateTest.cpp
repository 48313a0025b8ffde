// Picture rows filtered and deflated for PNG files and PDF streams: the stream unpacks to the rows,
// whatever the number of threads, bands and rows equal to the one above.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "osui/RowDeflate.h"

namespace {

// The rows of a stream of `rows` rows of `rowBytes` bytes, each after a tag byte: 0 as it is, 2 less
// the row above. Empty when the stream is not that.
std::vector<uint8_t> Unfiltered(const std::vector<uint8_t>& stream, size_t rowBytes, int rows) {
    std::vector<uint8_t> tagged((rowBytes + 1) * size_t(rows) + 1);
    uLongf size = uLongf(tagged.size());
    if (uncompress(tagged.data(), &size, stream.data(), uLong(stream.size())) != Z_OK || size != tagged.size() - 1) return {};
    std::vector<uint8_t> out(rowBytes * size_t(rows));
    for (size_t y = 0; y < size_t(rows); ++y) {
        const uint8_t tag = tagged[y * (rowBytes + 1)];
        if (tag != (y ? 2 : 0)) return {};
        for (size_t i = 0; i < rowBytes; ++i)
            out[y * rowBytes + i] = uint8_t(tagged[y * (rowBytes + 1) + 1 + i] + (y ? out[(y - 1) * rowBytes + i] : 0));
    }
    return out;
}

}  // namespace

TEST(RowDeflate, StreamsUnpackToTheRowsOnAnyNumberOfThreads) {
    struct Case {
        int width, height;
        bool runsOnly;
    };
    // One row; one band; several bands with a short last one; rows of an odd length; rows of 2, 257, 260
    // and 518 bytes after their filter byte and first zero, around the longest repeat deflate states.
    for (const Case c : {Case{1, 1, true}, Case{1, 30, true}, Case{64, 40, true}, Case{86, 40, true}, Case{87, 40, false},
                         Case{173, 120, true}, Case{301, 250, true}, Case{301, 250, false}, Case{7, 97, false}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.runsOnly ? " runs" : " repeats"));
        // Source pixels of 4 bytes; the stored rows keep 3 of them, in the other order. Runs of rows equal
        // to the one above cross the bands' edges (96 rows a band).
        const size_t sourceBytes = size_t(c.width) * 4, rowBytes = size_t(c.width) * 3;
        std::vector<uint8_t> source(sourceBytes * size_t(c.height));
        for (int y = 0; y < c.height; ++y) {
            const int pattern = (y / 9) % 3 == 1 ? y / 9 : y;
            for (size_t i = 0; i < sourceBytes; ++i) source[size_t(y) * sourceBytes + i] = uint8_t(i * 13 + pattern * 7 + (i * pattern) / 5);
        }
        const auto convert = [&](const uint8_t* row, uint8_t* out) {
            for (int x = 0; x < c.width; ++x) out[3 * x] = row[4 * x + 2], out[3 * x + 1] = row[4 * x + 1], out[3 * x + 2] = row[4 * x];
        };
        std::vector<uint8_t> expected(rowBytes * size_t(c.height));
        for (int y = 0; y < c.height; ++y) convert(&source[size_t(y) * sourceBytes], &expected[size_t(y) * rowBytes]);
        const osui::RowPicture picture{source.data(), ptrdiff_t(sourceBytes), sourceBytes, rowBytes, c.height, convert, c.runsOnly};
        const std::vector<uint8_t> alone = osui::DeflateRowsUp(picture, 1);
        EXPECT_EQ(Unfiltered(alone, rowBytes, c.height), expected);
        EXPECT_EQ(osui::DeflateRowsUp(picture, 8), alone) << "bands are deflated alike on any thread";
    }
}

TEST(RowDeflate, NothingToDeflateGivesNoStream) {
    const uint8_t pixel[4] = {};
    const auto copy = [](const uint8_t* row, uint8_t* out) { std::memcpy(out, row, 4); };
    EXPECT_TRUE(osui::DeflateRowsUp({pixel, 4, 4, 4, 0, copy}, 1).empty());
    EXPECT_TRUE(osui::DeflateRowsUp({nullptr, 4, 4, 4, 1, copy}, 1).empty());
    EXPECT_TRUE(osui::DeflateRowsUp({pixel, 4, 4, 4, 1, nullptr}, 1).empty());
}
