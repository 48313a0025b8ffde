// Recording: frames written at their times come out as a WMV2-in-ASF file that ffprobe and our own
// decoder read back at the size, length and picture written; unusable settings are refused.
#include <gtest/gtest.h>

#include "osmedia/Encoder.h"
#include "wbtesting/Clips.h"
#include "wbtesting/TempDir.h"

namespace {

using osmedia::EncoderSettings;
using osmedia::VideoEncoder;
using osmedia::VideoFrame;

// A frame of one grey level at a time.
VideoFrame Grey(int width, int height, uint8_t level, int64_t ms) {
    // The size is computed in size_t so that large dimensions do not overflow int. The fill also
    // sets the alpha bytes to the grey level; the loop below makes every fourth byte opaque again.
    VideoFrame frame{width, height, ms, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, level)};
    for (size_t i = 3; i < frame.bgra.size(); i += 4) frame.bgra[i] = 255;
    return frame;
}

TEST(VideoEncoderTest, TwoSecondsAtThirtyFramesReadBackAsWmv2InAsf) {
    wbtesting::TempDir folder;
    const auto file = folder.path() / "take.wmv";
    VideoEncoder encoder;
    ASSERT_TRUE(encoder.Open(file.wstring(), EncoderSettings{320, 240, 30}));
    // Whole-number division gives the times 0, 33, 66 and so on; frame 30, the first bright one,
    // falls exactly on 1000 ms.
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(encoder.Write(Grey(320, 240, static_cast<uint8_t>(i < 30 ? 40 : 200), i * 1000 / 30)));
    EXPECT_EQ(encoder.FramesWritten(), 60);
    // The file is read back only after Close has succeeded.
    ASSERT_TRUE(encoder.Close());

    EXPECT_EQ(wbtesting::ProbeEntries(file, "stream=codec_name,width,height"), "wmv2,320,240\n");
    EXPECT_EQ(wbtesting::ProbeEntries(file, "format=format_name"), "asf\n");
    osmedia::VideoInfo info;
    ASSERT_TRUE(osmedia::ProbeVideo(file.wstring(), info));
    EXPECT_NEAR(static_cast<double>(info.durationMs), 2000.0, 100.0);
    osmedia::VideoFrame early, late;
    // 200 and 1800 ms lie well inside the dark and the bright second, away from the change at 1000
    // ms. A size of 0 by 0 asks for the picture's own size.
    ASSERT_TRUE(osmedia::GrabVideoFrame(file.wstring(), 200, 0, 0, early));
    ASSERT_TRUE(osmedia::GrabVideoFrame(file.wstring(), 1800, 0, 0, late));
    // The blue byte of the centre pixel, x 160 and y 120, at 4 bytes a pixel and 320 pixels a row.
    // The margin of 8 allows for lossy coding.
    EXPECT_NEAR(early.bgra[160 * 4 + 120 * 320 * 4], 40, 8);
    EXPECT_NEAR(late.bgra[160 * 4 + 120 * 320 * 4], 200, 8);
}

TEST(VideoEncoderTest, FramesOnTheSameSlotAreDroppedAndForeignSizesRefused) {
    wbtesting::TempDir folder;
    VideoEncoder encoder;
    ASSERT_TRUE(encoder.Open((folder.path() / "a.wmv").wstring(), EncoderSettings{160, 120, 10}));
    EXPECT_TRUE(encoder.Write(Grey(160, 120, 9, 0)));
    // A dropped frame still counts as success for the caller; only FramesWritten, 2 at the end,
    // shows that it was left out.
    EXPECT_TRUE(encoder.Write(Grey(160, 120, 9, 50)));   // same 100-ms slot
    EXPECT_TRUE(encoder.Write(Grey(160, 120, 9, 100)));
    // 162 is even, so it is refused for differing from the opened width and not for being odd.
    EXPECT_FALSE(encoder.Write(Grey(162, 120, 9, 200)));
    VideoFrame shortFrame = Grey(160, 120, 9, 300);
    // The frame still claims 160 by 120, which needs 76800 bytes. It must be refused before its
    // pixels are read past the end.
    shortFrame.bgra.resize(100);
    EXPECT_FALSE(encoder.Write(shortFrame));
    EXPECT_EQ(encoder.FramesWritten(), 2);
    EXPECT_TRUE(encoder.Close());
    EXPECT_FALSE(encoder.Write(Grey(160, 120, 9, 400)));
    EXPECT_FALSE(encoder.Close());
}

TEST(VideoEncoderTest, UnusableSettingsAndPlacesAreRefused) {
    wbtesting::TempDir folder;
    const std::wstring good = (folder.path() / "b.wmv").wstring();
    // Each row breaks one rule: a zero or odd side, a width too large (8194 is even, so only its
    // size counts), a rate of 0 or 121, and last a folder that does not exist with settings that
    // are fine.
    struct Case {
        std::wstring path;
        EncoderSettings settings;
    } cases[] = {
        {good, {0, 240, 30}},        {good, {320, 0, 30}},        {good, {321, 240, 30}},
        {good, {320, 241, 30}},      {good, {8194, 240, 30}},     {good, {320, 240, 0}},
        {good, {320, 240, 121}},     {(folder.path() / "missing" / "c.wmv").wstring(), {320, 240, 30}},
    };
    for (const Case& c : cases) {
        // A new encoder for each case, so that no refusal can stem from the state an earlier one
        // left.
        VideoEncoder encoder;
        EXPECT_FALSE(encoder.Open(c.path, c.settings)) << c.settings.width << "x" << c.settings.height;
        EXPECT_FALSE(encoder.IsOpen());
    }
}

}  // namespace
