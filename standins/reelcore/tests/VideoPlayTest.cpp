/*
 * Plays real clips through CVideoPlay and checks what reaches the callback. Received is passed as
 * the user pointer; it logs every call on the decoder's thread and signals an event at the end
 * call. Tests wait for that event or poll the log, then stop or free the decoder before the final
 * look, which guarantees that no further call comes in. The fixture replaces the sound output, so
 * no sound device is needed.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "oscore/Sync.h"
#include "oscore/Text.h"
#include "osmedia/Audio.h"
#include "reelcore/VideoPlay.h"
#include "wbtesting/Clips.h"
#include "wbtesting/Waits.h"

namespace {

using wbtesting::Clip;

// What the decoder's thread handed over, in order.
struct Received {
    // One callback call. OnFrame fills it by position, so the order of the fields matters.
    struct Call {
        bool pixels;
        int32_t length, width, height;
        float position;
        std::thread::id thread;
    };
    // The decoder's thread appends to calls while the test's thread reads them.
    std::mutex lock;
    std::vector<Call> calls;
    os::Event ended{true, false};

    // Static because the callback is a plain function pointer; the object comes back through user.
    // It must therefore outlive the playback.
    static bool OnFrame(const uint8_t* pixels, int32_t length, int32_t width, int32_t height, float position,
                        void* user) {
        auto* self = static_cast<Received*>(user);
        std::lock_guard guard(self->lock);
        self->calls.push_back(
            {pixels != nullptr, length, width, height, position, std::this_thread::get_id()});
        // Length 1 also comes without pixels but only announces a stream without picture, so it
        // must not signal the end.
        if (pixels == nullptr && length == 0) {
            self->ended.Set();
        }
        return true;
    }
    // Returns a copy, so a test can walk through it without holding the lock.
    std::vector<Call> Calls() {
        std::lock_guard guard(lock);
        return calls;
    }
};

class VideoPlayTest : public ::testing::Test {
protected:
    // Has to happen before a test calls Initial, because a decoder picks its sink when it is made.
    void SetUp() override {
        CVideoInterface::SetAudioSinkForTests(std::make_shared<osmedia::RecordingAudioSink>());
    }
    void TearDown() override { CVideoInterface::SetAudioSinkForTests(nullptr); }
    static std::string Path(Clip clip) { return wbtesting::ClipPath(clip).string(); }
};

TEST_F(VideoPlayTest, FramesOfTheOutputSizeReachTheCallbackOnTheDecodersThreadThenTheEnd) {
    for (const Clip clip : {Clip::Mp4, Clip::Avi, Clip::Wmv}) {
        Received received;
        CVideoPlay* play = CVideoInterface::Initial();
        ASSERT_NE(play, nullptr);
        // Set before Open, since the worker starts decoding at once and the first picture must
        // already have this size.
        play->SetOutputSize(160, 90);
        ASSERT_TRUE(play->Open(nullptr, Path(clip).c_str(), &Received::OnFrame, &received));
        ASSERT_EQ(os::WaitForSingleObject(received.ended, 60000), os::kWaitObject0);
        // Joins the decoder's thread before received is read and goes out of scope at the end of
        // the pass.
        CVideoInterface::UnInitial(play);

        const auto calls = received.Calls();
        // One call for each picture plus the end call: a clip of 2000 ms at 10 pictures a second
        // would give 21.
        ASSERT_EQ(calls.size(), size_t(wbtesting::kClipMs / 1000 * wbtesting::kClipRate + 1));
        // Starts below 0 so that a first picture at position 0 still counts as moving forward.
        float last = -1;
        // Stops one short of the last entry, the end call, which is checked separately below.
        for (size_t i = 0; i + 1 < calls.size(); ++i) {
            EXPECT_TRUE(calls[i].pixels);
            EXPECT_EQ(calls[i].length, 160 * 90 * 4);
            EXPECT_EQ(calls[i].width, 160);
            EXPECT_EQ(calls[i].height, 90);
            EXPECT_GT(calls[i].position, last);
            EXPECT_NE(calls[i].thread, std::this_thread::get_id());
            last = calls[i].position;
        }
        EXPECT_FALSE(calls.back().pixels);
        EXPECT_EQ(calls.back().length, 0);
        EXPECT_FLOAT_EQ(calls.back().position, 1.0f);
    }
}

// Exactly two calls are expected: length 1 to say there is no picture, then length 0 once the
// sound is over.
TEST_F(VideoPlayTest, SoundWithoutPictureSaysSoThenEnds) {
    Received received;
    CVideoPlay* play = CVideoInterface::Initial();
    ASSERT_TRUE(play->Open(nullptr, Path(Clip::Wav).c_str(), &Received::OnFrame, &received));
    ASSERT_EQ(os::WaitForSingleObject(received.ended, 60000), os::kWaitObject0);
    CVideoInterface::UnInitial(play);
    const auto calls = received.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].pixels);
    EXPECT_EQ(calls[0].length, 1);
    EXPECT_EQ(calls[1].length, 0);
}

// A missing file, a null callback and a null path are each refused, and no callback, not even the
// end call, is made. The same decoder takes all three attempts.
TEST_F(VideoPlayTest, RefusesWhatItCannotOpen) {
    Received received;
    CVideoPlay* play = CVideoInterface::Initial();
    EXPECT_FALSE(play->Open(nullptr, "/nonexistent/clip.mp4", &Received::OnFrame, &received));
    EXPECT_FALSE(play->Open(nullptr, Path(Clip::Mp4).c_str(), nullptr, &received));
    EXPECT_FALSE(play->Open(nullptr, nullptr, &Received::OnFrame, &received));
    CVideoInterface::UnInitial(play);
    EXPECT_TRUE(received.Calls().empty());
}

TEST_F(VideoPlayTest, StopEndsWithoutTheEndCallAndPausedPlaybackWaits) {
    // With sound on a sink that takes nothing, the clock stays at 0: only the first frame is due.
    class StuckSink final : public osmedia::AudioSink {
    public:
        void Start(int, int) override {}
        size_t Write(std::span<const int16_t>) override { return 0; }
        uint64_t PlayedFrames() const override { return 0; }
        void Halt() override {}
        void SetVolume(double) override {}
    };
    // Replaces the fixture's sink before the decoder is made; afterwards it would not be used.
    CVideoInterface::SetAudioSinkForTests(std::make_shared<StuckSink>());
    Received received;
    CVideoPlay* play = CVideoInterface::Initial();
    ASSERT_TRUE(play->Open(nullptr, Path(Clip::Mp4).c_str(), &Received::OnFrame, &received));
    // The second picture is not yet due on a clock that stands still, so the log holds one call
    // until the seek.
    EXPECT_TRUE(wbtesting::WaitUntil([&] { return !received.Calls().empty(); })) << "the first frame";
    play->TogglePlay();  // paused
    play->Seek(0.5f);    // shows the frame there while paused
    EXPECT_TRUE(wbtesting::WaitUntil([&] { return received.Calls().size() >= 2; })) << "the frame at the seek";
    // After Stop returns the worker has been joined, so the count of two below is final.
    play->Stop();
    const auto calls = received.Calls();
    EXPECT_EQ(calls.size(), 2u);
    // The picture shown carries its own time, which need not fall exactly on the half, hence the
    // tolerance.
    EXPECT_NEAR(calls.back().position, 0.5f, 0.03f);
    // A wait of 0 only looks at the event: Stop must not have produced the end call.
    EXPECT_NE(os::WaitForSingleObject(received.ended, 0), os::kWaitObject0);
    CVideoInterface::UnInitial(play);
}

}  // namespace
