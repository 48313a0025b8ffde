/*
 * Plays test clips through AudioPlayer into sinks that let a test see or steer what is heard. A
 * recording sink takes everything at once and serves to measure length and loudness; a gated sink
 * takes frames only as allowed, which makes positions exact; the null sink is driven by a manual
 * clock. The player writes from a worker of its own, so the tests wait for a state of the player
 * or sink before they check the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "oscore/Sync.h"

#include "oscore/Clock.h"
#include "osmedia/Audio.h"
#include "wbtesting/Clips.h"
#include "wbtesting/TempDir.h"

namespace {

using osmedia::AudioPlayer;
using osmedia::OpenResult;
using osmedia::PlayMode;
using wbtesting::Clip;

// Bounds the waits for the end of playback, so that a player that never ends shows up as a failure
// and not as a stuck run.
constexpr uint32_t kLongWait = 60000;

// Takes frames only as the test allows, so a test can hold playback at an exact place.
class GateSink final : public osmedia::AudioSink {
public:
    // budget_ is left alone here, so frames allowed before a Start are still there after it.
    void Start(int sampleRate, int channels) override {
        std::lock_guard guard(lock_);
        rate_ = sampleRate;
        channels_ = channels;
        taken_ = 0;
    }
    // Takes what the budget covers and no more: with 100 frames allowed and 1024 offered it
    // returns 100, then 0 until the next Allow.
    size_t Write(std::span<const int16_t> samples) override {
        std::lock_guard guard(lock_);
        const uint64_t frames = std::min<uint64_t>(samples.size() / channels_, budget_);
        budget_ -= frames;
        taken_ += frames;
        changed_.notify_all();
        return frames;
    }
    uint64_t PlayedFrames() const override {
        std::lock_guard guard(lock_);
        // Frames count as heard the moment they are taken, so the player's position follows
        // exactly from the frames allowed.
        return taken_;
    }
    void Halt() override {
        std::lock_guard guard(lock_);
        // What is left of the budget is dropped, so it cannot let frames through after the next
        // Start.
        budget_ = 0;
    }
    void SetVolume(double) override {}

    // Lets the player write this many more frames and waits until it has.
    void Allow(uint64_t frames) {
        // The wait releases lock_ so that Write can run. It has no time limit: call this only
        // while the player is playing and has at least this many frames left, or the test hangs.
        std::unique_lock guard(lock_);
        budget_ += frames;
        changed_.wait(guard, [this] { return budget_ == 0; });
    }
    // Zero until Start. The tests read it right after PlayFrom or Resume and so rely on the sink
    // having been started by then.
    int Rate() const {
        std::lock_guard guard(lock_);
        return rate_;
    }

private:
    mutable std::mutex lock_;
    std::condition_variable changed_;
    int rate_ = 0;
    // Not zero, because Write divides by it.
    int channels_ = 1;
    uint64_t budget_ = 0;
    uint64_t taken_ = 0;
};

std::wstring Wide(const std::filesystem::path& path) {
    return path.wstring();
}

struct ClipCase {
    Clip clip;
    const char* name;
};

// GoogleTest finds this by its argument's type and shows the clip's name in messages in place of
// the struct's bytes.
void PrintTo(const ClipCase& c, std::ostream* out) {
    *out << c.name;
}

class AudioClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(AudioClipTest, OpensWithItsLengthAndPlaysToTheEnd) {
    auto sink = std::make_shared<osmedia::RecordingAudioSink>();
    AudioPlayer player(sink);
    ASSERT_EQ(player.Open(Wide(wbtesting::ClipPath(GetParam().clip))), OpenResult::Ok);
    EXPECT_NEAR(player.LengthMs(), wbtesting::kClipMs, 60);
    EXPECT_EQ(player.Mode(), PlayMode::Stopped);
    EXPECT_EQ(player.PositionMs(), 0);

    int ends = 0;
    // The count is read straight after the wait, so the callback must have run, once, before
    // WaitUntilNotPlaying returns.
    player.SetOnEnd([&ends] { ++ends; });
    ASSERT_TRUE(player.PlayFrom(0));
    ASSERT_TRUE(player.WaitUntilNotPlaying(kLongWait));
    EXPECT_EQ(player.Mode(), PlayMode::Stopped);
    EXPECT_EQ(player.PositionMs(), player.LengthMs());
    EXPECT_EQ(ends, 1);
    // The samples are interleaved, so they are divided by the channels and then by the rate:
    // 176400 samples in stereo at 44100 Hz are 2000 ms.
    const double heardMs = 1000.0 * sink->Samples().size() / sink->Channels() / sink->SampleRate();
    EXPECT_NEAR(heardMs, wbtesting::kClipMs, 60);
}

INSTANTIATE_TEST_SUITE_P(Clips, AudioClipTest,
                         ::testing::Values(ClipCase{Clip::Wav, "wav"}, ClipCase{Clip::Mp4, "mp4"},
                                           ClipCase{Clip::Avi, "avi"}, ClipCase{Clip::Wmv, "wmv"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioPlayerTest, OpenTellsAMissingFileFromOneWithoutSound) {
    wbtesting::TempDir folder;
    std::ofstream(folder / "notes.txt") << "not a sound";
    AudioPlayer player(std::make_shared<osmedia::RecordingAudioSink>());
    EXPECT_EQ(player.Open(Wide(folder / "absent.wav")), OpenResult::FileNotFound);
    EXPECT_EQ(player.Open(Wide(folder / "notes.txt")), OpenResult::NotMedia);
    // A failed Open leaves the player not ready: it refuses to play and has no length.
    EXPECT_FALSE(player.IsOpen());
    EXPECT_EQ(player.Mode(), PlayMode::NotReady);
    EXPECT_FALSE(player.PlayFrom(0));
    EXPECT_EQ(player.LengthMs(), 0);
}

TEST(AudioPlayerTest, PlayFromStartsThereAndIsHeldWithinTheLength) {
    auto sink = std::make_shared<osmedia::RecordingAudioSink>();
    AudioPlayer player(sink);
    ASSERT_EQ(player.Open(Wide(wbtesting::ClipPath(Clip::Wav))), OpenResult::Ok);
    const struct {
        int64_t from;
        // The clip lasts 2000 ms, so starting at 1500 leaves 500. A start before 0 plays it all,
        // and one past the end still succeeds but plays nothing.
        double heardMs;
    } cases[] = {{1500, 500}, {-100, 2000}, {5000, 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(player.PlayFrom(c.from));
        ASSERT_TRUE(player.WaitUntilNotPlaying(kLongWait));
        // The recording sink empties itself at each Start, so this measures one case alone. The
        // last case expects 0, so the sink must be started even when nothing is left to play.
        const double heardMs = 1000.0 * sink->Samples().size() / sink->Channels() / sink->SampleRate();
        EXPECT_NEAR(heardMs, c.heardMs, 30) << "from " << c.from;
        EXPECT_EQ(player.PositionMs(), player.LengthMs());
    }
}

TEST(AudioPlayerTest, PauseResumeAndStopKeepThePlaceHeard) {
    auto sink = std::make_shared<GateSink>();
    AudioPlayer player(sink);
    ASSERT_EQ(player.Open(Wide(wbtesting::ClipPath(Clip::Wav))), OpenResult::Ok);
    ASSERT_TRUE(player.PlayFrom(0));
    EXPECT_EQ(player.Mode(), PlayMode::Playing);
    // Only a paused player can resume; one that is playing refuses, as a paused one refuses a
    // second Pause below.
    EXPECT_FALSE(player.Resume());
    // Half the rate is half a second of frames, hence exactly 500 ms.
    sink->Allow(sink->Rate() / 2);
    EXPECT_EQ(player.PositionMs(), 500);

    ASSERT_TRUE(player.Pause());
    EXPECT_EQ(player.Mode(), PlayMode::Paused);
    EXPECT_EQ(player.PositionMs(), 500);
    EXPECT_FALSE(player.Pause());

    ASSERT_TRUE(player.Resume());
    EXPECT_EQ(player.Mode(), PlayMode::Playing);
    // Another quarter of a second must add to the 500 ms kept over the pause, even if the sink has
    // begun counting from zero again.
    sink->Allow(sink->Rate() / 4);
    EXPECT_EQ(player.PositionMs(), 750);

    player.Stop();
    EXPECT_EQ(player.Mode(), PlayMode::Stopped);
    EXPECT_EQ(player.PositionMs(), 750);
    EXPECT_TRUE(player.Play());  // from where it stopped
    sink->Allow(sink->Rate() / 4);
    EXPECT_EQ(player.PositionMs(), 1000);
    player.Close();
    EXPECT_EQ(player.Mode(), PlayMode::NotReady);
}

TEST(AudioPlayerTest, SeekToMovesThePlaceAndKeepsTheMode) {
    auto sink = std::make_shared<GateSink>();
    AudioPlayer player(sink);
    // With no file open there is no place to move to.
    EXPECT_FALSE(player.SeekTo(100));
    ASSERT_EQ(player.Open(Wide(wbtesting::ClipPath(Clip::Wav))), OpenResult::Ok);
    const struct {
        int64_t to;
        // Places outside the clip are held to 0 and 2000. The last entry goes back to the start,
        // so that Play below does not begin at the end.
        int64_t at;
    } stopped[] = {{1200, 1200}, {-50, 0}, {9000, 2000}, {0, 0}};
    for (const auto& c : stopped) {
        ASSERT_TRUE(player.SeekTo(c.to));
        EXPECT_EQ(player.Mode(), PlayMode::Stopped) << c.to;
        EXPECT_EQ(player.PositionMs(), c.at) << c.to;
    }
    ASSERT_TRUE(player.Play());
    // The gate has let nothing through since Play, so the 1250 ms below can only be the new place
    // plus the 250 ms allowed after it.
    ASSERT_TRUE(player.SeekTo(1000));
    EXPECT_EQ(player.Mode(), PlayMode::Playing);
    sink->Allow(sink->Rate() / 4);
    EXPECT_EQ(player.PositionMs(), 1250);
    ASSERT_TRUE(player.Pause());
    ASSERT_TRUE(player.SeekTo(500));
    EXPECT_EQ(player.Mode(), PlayMode::Paused);
    EXPECT_EQ(player.PositionMs(), 500);
}

TEST(AudioPlayerTest, PlayAfterTheEndStartsAgain) {
    auto sink = std::make_shared<osmedia::RecordingAudioSink>();
    AudioPlayer player(sink);
    ASSERT_EQ(player.Open(Wide(wbtesting::ClipPath(Clip::Wav))), OpenResult::Ok);
    // The first run plays only the last 100 ms. Play at the end then begins at 0 and restarts the
    // sink, so 2000 ms are recorded and not 2100.
    ASSERT_TRUE(player.PlayFrom(1900));
    ASSERT_TRUE(player.WaitUntilNotPlaying(kLongWait));
    ASSERT_TRUE(player.Play());
    ASSERT_TRUE(player.WaitUntilNotPlaying(kLongWait));
    EXPECT_EQ(sink->Starts(), 2);
    EXPECT_NEAR(1000.0 * sink->Samples().size() / sink->Channels() / sink->SampleRate(), 2000, 30);
}

TEST(AudioPlayerTest, VolumeScalesTheSound) {
    // Gives the loudest sample at a volume. It uses EXPECT and not ASSERT, because ASSERT returns
    // without a value and this lambda returns an int.
    auto peak = [](int volume) {
        auto sink = std::make_shared<osmedia::RecordingAudioSink>();
        AudioPlayer player(sink);
        EXPECT_EQ(player.Open(Wide(wbtesting::ClipPath(Clip::Wav))), OpenResult::Ok);
        player.SetVolume(volume);
        EXPECT_EQ(player.Volume(), std::clamp(volume, 0, 1000));
        player.PlayFrom(0);
        player.WaitUntilNotPlaying(kLongWait);
        const auto samples = sink->Samples();
        int most = 0;
        for (const int16_t s : samples) {
            most = std::max(most, std::abs(static_cast<int>(s)));
        }
        return most;
    };
    const int full = peak(1000);
    // A nearly silent clip would let the comparisons below pass without showing anything.
    ASSERT_GT(full, 1000);
    // Scaled samples are cut to whole numbers, so half the volume may miss half the peak by a
    // little.
    EXPECT_NEAR(peak(500), full / 2, 2);
    EXPECT_EQ(peak(0), 0);
    // 4000 is held to 1000, the full volume.
    EXPECT_EQ(peak(4000), full);
}

// Without an application object the default output is the null sink, so both keep the clock's time.
TEST(AudioPlayerTest, NullAndDefaultSinksHearOnlyAsTheClockMoves) {
    for (auto makeSink : {&osmedia::MakeNullAudioSink, &osmedia::MakeDefaultAudioSink}) {
        os::ManualClock clock;
        // Set before the player is made, so that the sink takes its starting time from this clock.
        os::SetClockForTests(&clock);
        AudioPlayer player(makeSink());
        ASSERT_EQ(player.Open(Wide(wbtesting::ClipPath(Clip::Wav))), OpenResult::Ok);
        ASSERT_TRUE(player.PlayFrom(0));
        EXPECT_EQ(player.PositionMs(), 0);
        EXPECT_EQ(player.Mode(), PlayMode::Playing);
        // Each step waits until the worker has gone back to waiting for the clock (or has ended).
        for (int step = 0; step < 100 && player.Mode() == PlayMode::Playing; ++step) {
            // Read before the clock moves. Read afterwards, it might already include the worker's
            // return to waiting, and the loop below would wait for a change that never comes.
            const uint64_t blocks = os::WaitBlocksForTests();
            clock.Advance(100);
            while (player.Mode() == PlayMode::Playing && os::WaitBlocksForTests() == blocks) {
                std::this_thread::yield();
            }
            // The position may lag behind the clock but not run ahead of it: at most 300 ms after
            // the third step.
            EXPECT_LE(player.PositionMs(), (step + 1) * 100);
        }
        EXPECT_EQ(player.Mode(), PlayMode::Stopped);
        EXPECT_EQ(player.PositionMs(), player.LengthMs());
    }
    os::SetClockForTests(nullptr);
}

TEST(AudioPlayerTest, ABrokenFileEndsPlaybackCleanly) {
    wbtesting::TempDir folder;
    const auto whole = wbtesting::ClipPath(Clip::Avi);
    const auto cut = folder / "cut.avi";
    std::filesystem::copy_file(whole, cut);
    // Half the file still has to open. Playback must then come to a stop by itself when the data
    // runs out; how much is heard is not checked.
    std::filesystem::resize_file(cut, std::filesystem::file_size(whole) / 2);
    AudioPlayer player(std::make_shared<osmedia::RecordingAudioSink>());
    ASSERT_EQ(player.Open(Wide(cut)), OpenResult::Ok);
    ASSERT_TRUE(player.PlayFrom(0));
    ASSERT_TRUE(player.WaitUntilNotPlaying(kLongWait));
    EXPECT_EQ(player.Mode(), PlayMode::Stopped);
}

}  // namespace
