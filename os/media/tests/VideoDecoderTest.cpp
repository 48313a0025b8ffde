/*
 * Checks the video decoder mostly against itself: a file decoded from start to end gives the
 * reference frames, and a frame fetched by time must match the reference in time stamp and in
 * every byte. Reading on after such a jump has to continue with the next reference frame, which
 * shows that seeking left the decoder in a proper state. One suite runs on the shared clips,
 * another on clips it encodes with ffmpeg, whose key frames are sparse and whose pictures depend
 * on others. The last tests cover output sizes and files that must be refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "oscore/Process.h"
#include "osmedia/Video.h"
#include "wbtesting/Clips.h"
#include "wbtesting/TempDir.h"

namespace {

using osmedia::OpenResult;
using osmedia::VideoDecoder;
using osmedia::VideoFrame;
using wbtesting::Clip;

// Every frame of a file, decoded in order.
std::vector<VideoFrame> AllFrames(const std::wstring& path) {
    VideoDecoder sequential;
    std::vector<VideoFrame> frames;
    // A file that does not open gives an empty list, so callers assert the number of frames before
    // they index it.
    if (sequential.Open(path) == OpenResult::Ok) {
        for (VideoFrame f; sequential.Next(f);) frames.push_back(f);
    }
    return frames;
}

// The first of frames at or after ms (to the millisecond), else the last.
size_t FirstAtOrAfter(const std::vector<VideoFrame>& frames, int64_t ms) {
    // A frame up to 1 ms early still counts, which absorbs rounded time stamps: for 1000 a frame
    // at 999 is taken, one at 998 is passed over. An empty list also gives 0, which is then no
    // valid index.
    size_t at = 0;
    while (at + 1 < frames.size() && frames[at].timeMs + 1 < ms) ++at;
    return at;
}

struct ClipCase {
    Clip clip;
    const char* name;
};
// gtest finds this overload by the argument's type and shows the clip's name in messages instead
// of the raw bytes of the struct.
void PrintTo(const ClipCase& c, std::ostream* out) {
    *out << c.name;
}

class VideoClipTest : public ::testing::TestWithParam<ClipCase> {
protected:
    std::wstring Path() const { return wbtesting::ClipPath(GetParam().clip).wstring(); }
};

TEST_P(VideoClipTest, KnowsItsSizeLengthAndSound) {
    osmedia::VideoInfo info;
    ASSERT_TRUE(osmedia::ProbeVideo(Path(), info));
    EXPECT_EQ(info.width, wbtesting::kClipWidth);
    EXPECT_EQ(info.height, wbtesting::kClipHeight);
    EXPECT_NEAR(info.durationMs, wbtesting::kClipMs, 60);
    EXPECT_NEAR(info.framesPerSecond, wbtesting::kClipRate, 0.01);
    EXPECT_TRUE(info.hasSound);
}

TEST_P(VideoClipTest, HandsEveryFrameInOrderAsOpaqueBgra) {
    VideoDecoder decoder;
    ASSERT_EQ(decoder.Open(Path()), OpenResult::Ok);
    VideoFrame frame;
    int count = 0;
    // Starts below zero so that a first frame at 0 passes the strictly increasing check.
    int64_t last = -1;
    while (decoder.Next(frame)) {
        // Fatal, because the alpha byte is read from the buffer next.
        ASSERT_EQ(frame.bgra.size(), size_t{wbtesting::kClipWidth} * wbtesting::kClipHeight * 4);
        EXPECT_GT(frame.timeMs, last);
        EXPECT_EQ(frame.bgra[3], 0xFF);
        last = frame.timeMs;
        ++count;
    }
    EXPECT_EQ(count, wbtesting::kClipMs / 1000 * wbtesting::kClipRate);
}

TEST_P(VideoClipTest, AFrameAtATimeIsTheFrameDecodedInOrderThere) {
    VideoDecoder sequential;
    ASSERT_EQ(sequential.Open(Path()), OpenResult::Ok);
    VideoFrame inOrder;
    do {
        // Fatal, so that a clip ending before 1500 ms fails here instead of looping forever.
        ASSERT_TRUE(sequential.Next(inOrder));
    } while (inOrder.timeMs < 1500);

    VideoFrame grabbed;
    ASSERT_TRUE(osmedia::GrabVideoFrame(Path(), 1500, 0, 0, grabbed));
    EXPECT_EQ(grabbed.timeMs, inOrder.timeMs);
    EXPECT_EQ(grabbed.bgra, inOrder.bgra);

    VideoFrame first;
    ASSERT_TRUE(osmedia::GrabVideoFrame(Path(), 0, 0, 0, first));
    EXPECT_EQ(first.timeMs, 0);
    EXPECT_NE(first.bgra, grabbed.bgra);  // the frame counter moved
}

// A grab decodes only what its frame needs; the frame is still exactly the one decoded in order, and
// playing on from it shows every following frame.
TEST_P(VideoClipTest, AfterAFrameAtATimePlayingOnShowsTheFramesThatFollow) {
    const std::vector<VideoFrame> frames = AllFrames(Path());
    ASSERT_GT(frames.size(), 30u);

    VideoDecoder decoder;
    ASSERT_EQ(decoder.Open(Path()), OpenResult::Ok);
    // One decoder jumps back from 1960 to 360 and then ahead to 1000, each time after reading on,
    // so frames left over from the previous position would show up as mismatches.
    for (const int64_t ms : {1960, 360, 1000}) {
        const size_t at = FirstAtOrAfter(frames, ms);
        VideoFrame grabbed;
        ASSERT_TRUE(decoder.FrameAt(ms, grabbed)) << ms;
        EXPECT_EQ(grabbed.timeMs, frames[at].timeMs) << ms;
        EXPECT_EQ(grabbed.bgra, frames[at].bgra) << ms;
        // Up to five frames after the one found, fewer near the end of the clip.
        for (size_t next = at + 1; next < std::min(frames.size(), at + 6); ++next) {
            VideoFrame following;
            ASSERT_TRUE(decoder.Next(following)) << ms;
            EXPECT_EQ(following.timeMs, frames[next].timeMs) << ms;
            EXPECT_EQ(following.bgra, frames[next].bgra) << ms;
        }
    }
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Clips, VideoClipTest,
                         ::testing::Values(ClipCase{Clip::Mp4, "mp4"}, ClipCase{Clip::Avi, "avi"},
                                           ClipCase{Clip::Wmv, "wmv"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Clips with a key frame every 12 frames (0.48 s) and pictures that refer both ways: H.264 with
// B-frames length-prefixed in MP4 and start-coded in MPEG-TS (which has no index to seek by), MPEG-4
// part 2 in AVI.
class KeyFramedClipTest : public ::testing::TestWithParam<const char*> {
protected:
    // Runs once for the whole suite, so the three clips are encoded a single time and shared by
    // all parameters; the tests only read them.
    static void SetUpTestSuite() {
        folder_ = new wbtesting::TempDir;
        // 3 seconds at 25 frames give 75 frames, 40 ms apart, and -g 12 allows at most 480 ms
        // between key frames. With -nostdin ffmpeg leaves the test's own input alone.
        const std::vector<std::string> source{
            "-nostdin", "-loglevel", "error", "-y",
            "-f",       "lavfi",     "-i",    "testsrc=duration=3:size=320x240:rate=25",
            "-g",       "12"};
        // The output path closes each list because ffmpeg applies options to the file named after
        // them; codec.back() below uses it to name the clip that failed.
        const std::vector<std::vector<std::string>> codecs{
            {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-bf", "3", (*folder_ / "clip.mp4").string()},
            {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-bf", "3", "-f", "mpegts",
             (*folder_ / "clip.ts").string()},
            {"-c:v", "mpeg4", "-q:v", "3", (*folder_ / "clip.avi").string()},
        };
        for (const auto& codec : codecs) {
            std::vector<std::string> arguments = source;
            arguments.insert(arguments.end(), codec.begin(), codec.end());
            auto ffmpeg = os::StartProcess("ffmpeg", arguments);
            ASSERT_TRUE(ffmpeg);
            os::WaitForSingleObject(*ffmpeg, os::kInfinite);
            ASSERT_EQ(ffmpeg->ExitCode(), 0u) << codec.back();
        }
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    std::wstring Path() const { return (*folder_ / GetParam()).wstring(); }

    // Static because the suite's set-up and tear-down run without a fixture object.
    static wbtesting::TempDir* folder_;
};
wbtesting::TempDir* KeyFramedClipTest::folder_ = nullptr;

// A frame at a time, grabbed alone or on an open decoder, is the picture decoding every frame in order
// shows there: the first at or after the time, the last one past the end.
TEST_P(KeyFramedClipTest, AFrameAtATimeIsTheFrameOfAFullDecode) {
    const std::vector<VideoFrame> frames = AllFrames(Path());
    ASSERT_GT(frames.size(), 60u);

    VideoDecoder decoder;
    ASSERT_EQ(decoder.Open(Path()), OpenResult::Ok);
    const int64_t length = decoder.Info().durationMs;
    // Frames lie on multiples of 40 ms, so 500 must give the frame at 520 and 2030 the one at
    // 2040. The order matters for the open decoder: after 60000 it stands at the end and has to go
    // back for 40.
    const struct {
        const char* what;
        int64_t ms;
    } times[] = {
        {"the start", 0},
        {"a key frame", 480},
        {"just after a key frame", 500},
        {"between key frames", 1000},
        {"a frame before a key frame", 1400},
        {"between, later", 2030},
        {"the last frame", 2960},
        {"past the end", 60000},
        {"back near the start", 40},
    };
    for (const auto& t : times) {
        // A time past the end counts as the clip's length, so 60000 leads to the last frame, as
        // 2960 does.
        const size_t expected = FirstAtOrAfter(frames, std::min(t.ms, length));

        VideoFrame grabbed;
        ASSERT_TRUE(osmedia::GrabVideoFrame(Path(), t.ms, 0, 0, grabbed)) << t.what;
        EXPECT_EQ(grabbed.timeMs, frames[expected].timeMs) << t.what;
        EXPECT_EQ(grabbed.bgra, frames[expected].bgra) << t.what;

        VideoFrame found;
        ASSERT_TRUE(decoder.FrameAt(t.ms, found)) << t.what;
        EXPECT_EQ(found.timeMs, frames[expected].timeMs) << t.what;
        EXPECT_EQ(found.bgra, frames[expected].bgra) << t.what;
        VideoFrame following;
        if (expected + 1 < frames.size()) {
            ASSERT_TRUE(decoder.Next(following)) << t.what;
            EXPECT_EQ(following.timeMs, frames[expected + 1].timeMs) << t.what;
            EXPECT_EQ(following.bgra, frames[expected + 1].bgra) << t.what;
        } else {
            // After the last frame there is nothing to read on to, and Next has to say so instead
            // of repeating a frame.
            EXPECT_FALSE(decoder.Next(following)) << t.what;
        }
    }
}

// Cuts off the five characters of "clip." because a test name may not contain a dot; "mp4", "ts"
// and "avi" remain.
INSTANTIATE_TEST_SUITE_P(Clips, KeyFramedClipTest, ::testing::Values("clip.mp4", "clip.ts", "clip.avi"),
                         [](const auto& info) { return std::string(info.param).substr(5); });

TEST(VideoDecoderTest, FramesComeAtTheSizeAskedUpToTheLimit) {
    const std::wstring path = wbtesting::ClipPath(Clip::Mp4).wstring();
    // One side that is zero or negative is enough to get the clip's own size, as -5 by 10 shows.
    // The limit of 8192 is inclusive and holds for each side; the proportions of the clip are not
    // kept.
    const struct {
        int width, height;
        bool made;
        int madeWidth, madeHeight;
    } cases[] = {
        {0, 0, true, 320, 240},   {160, 120, true, 160, 120}, {-5, 10, true, 320, 240},
        {8192, 2, true, 8192, 2}, {8193, 2, false, 0, 0},     {2, 9000, false, 0, 0},
    };
    for (const auto& c : cases) {
        VideoFrame frame;
        EXPECT_EQ(osmedia::GrabVideoFrame(path, 0, c.width, c.height, frame), c.made)
            << c.width << "x" << c.height;
        if (c.made) {
            EXPECT_EQ(frame.width, c.madeWidth);
            EXPECT_EQ(frame.height, c.madeHeight);
            EXPECT_EQ(frame.bgra.size(), size_t(c.madeWidth) * c.madeHeight * 4);
        }
    }
}

TEST(VideoDecoderTest, RefusesWhatHoldsNoPictureOrTooLargeAPicture) {
    wbtesting::TempDir folder;
    // 8200 is just above the 8192 limit, while 2 rows keep the file tiny.
    const auto wide = folder / "wide.mkv";
    auto ffmpeg =
        os::StartProcess("ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                    "color=size=8200x2:duration=0.2:rate=5", "-c:v", "png", wide.string()});
    ASSERT_TRUE(ffmpeg);
    os::WaitForSingleObject(*ffmpeg, os::kInfinite);
    ASSERT_EQ(ffmpeg->ExitCode(), 0u);

    VideoDecoder decoder;
    // Too large a picture and a file with sound only give the same result; a missing file has its
    // own. The same decoder is used for all three and must stay closed after each refusal.
    EXPECT_EQ(decoder.Open(wide.wstring()), OpenResult::NotMedia);
    EXPECT_EQ(decoder.Open(wbtesting::ClipPath(Clip::Wav).wstring()), OpenResult::NotMedia);
    EXPECT_EQ(decoder.Open((folder / "absent.mp4").wstring()), OpenResult::FileNotFound);
    EXPECT_FALSE(decoder.IsOpen());
    VideoFrame frame;
    EXPECT_FALSE(decoder.Next(frame));
    EXPECT_FALSE(osmedia::GrabVideoFrame(wbtesting::ClipPath(Clip::Wav).wstring(), 0, 0, 0, frame));
}

}  // namespace
