// The sound-effect player: toggling a sound, numbered series, stops by id, the volume, bad requests.
#include <algorithm>
#include <cstdlib>

#include "SoundSupport.h"
#include "groundwork/CommonDate.h"

using pmtest::SoundRig;

namespace {

// Drives the player singleton through a rig that supplies its sinks and a manual clock. A playing
// test requests a sound, steps the clock until the player reports sound or silence, then checks
// the id and the files that reached a sink. The rig comes first in these tests, because its
// constructor shuts the player down and installs the sink factory and clock. The volume test
// compares the largest absolute samples of two recordings. The table-driven suite at the end
// checks only which files belong to a request, and plays nothing.
int16_t Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return static_cast<int16_t>(peak);
}

}  // namespace

TEST(SoundPlayer, AnEmptyPathIsRefused) {
    SoundRig rig;
    EXPECT_FALSE(SoundPlayer::GetInstance()->Play(5, L""));
    EXPECT_EQ(SoundPlayer::GetInstance()->PlayingId(), -1);
}

TEST(SoundPlayer, AskingAgainStopsTheSoundAndAfterItsEndPlaysItAgain) {
    SoundRig rig;
    SoundPlayer* player = SoundPlayer::GetInstance();
    const std::wstring ding = rig.Tone("ding.wav", 2.0);
    ASSERT_TRUE(player->Play(5, ding));
    ASSERT_TRUE(rig.RunUntil([&] { return player->Sounding(); }));
    EXPECT_EQ(player->PlayingId(), 5);

    player->Play(5, ding);
    ASSERT_TRUE(rig.RunUntil([&] { return !player->Sounding(); }));
    EXPECT_EQ(rig.OpenedCount(), 1u);  // the second request only stopped it

    // One file has been opened so far. This request makes the second opening, and the one after
    // the natural end makes the third.
    player->Play(5, ding);
    ASSERT_TRUE(rig.RunUntil([&] { return player->Sounding(); }));
    ASSERT_TRUE(rig.RunUntil([&] { return !player->Sounding(); }));  // plays to its end
    player->Play(5, ding);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.OpenedCount() == 3; }));  // ended: asked again, it plays
}

TEST(SoundPlayer, ASeriesPlaysInOrderEachAfterThePrevious) {
    SoundRig rig;
    SoundPlayer* player = SoundPlayer::GetInstance();
    // Created out of order, so the playing order has to come from the numbers. With 3 to 9 absent,
    // the series ends at 2 and file 10 is not reached.
    for (const char* name : {"abcde.2.wav", "abcde.0.wav", "abcde.1.wav", "abcde.10.wav"}) rig.Tone(name, 0.3);
    ASSERT_TRUE(player->Play(3, rig.Path("abcde.0.wav")));
    // The count alone is met as soon as the third file opens, so silence is awaited too.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.OpenedCount() == 3 && !player->Sounding(); }));
    rig.RunPasses(4);
    EXPECT_EQ(rig.OpenedNames(), (std::vector<std::wstring>{L"abcde.0.wav", L"abcde.1.wav", L"abcde.2.wav"}));
}

TEST(SoundPlayer, ANewRequestDropsTheRestOfTheSeries) {
    SoundRig rig;
    SoundPlayer* player = SoundPlayer::GetInstance();
    for (const char* name : {"abcde.0.wav", "abcde.1.wav", "abcde.2.wav"}) rig.Tone(name, 1.0);
    const std::wstring other = rig.Tone("other.wav", 0.3);
    player->Play(3, rig.Path("abcde.0.wav"));
    ASSERT_TRUE(rig.RunUntil([&] { return player->Sounding(); }));
    player->Play(4, other);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.OpenedCount() == 2 && !player->Sounding(); }));
    rig.RunPasses(30);
    EXPECT_EQ(rig.OpenedNames(), (std::vector<std::wstring>{L"abcde.0.wav", L"other.wav"}));
    // A sound that ends by itself leaves its id in place; only the stop by id further down is seen
    // to bring back -1.
    EXPECT_EQ(player->PlayingId(), 4);
}

TEST(SoundPlayer, StopTakesOnlyItsOwnId) {
    SoundRig rig;
    SoundPlayer* player = SoundPlayer::GetInstance();
    player->Play(5, rig.Tone("long.wav", 3.0));
    ASSERT_TRUE(rig.RunUntil([&] { return player->Sounding(); }));
    player->Stop(7);
    // Gives the worker time to act on the foreign id before the sound is checked.
    rig.RunPasses(3);
    EXPECT_TRUE(player->Sounding());
    EXPECT_EQ(player->PlayingId(), 5);
    player->Stop(5);
    ASSERT_TRUE(rig.RunUntil([&] { return !player->Sounding(); }));
    EXPECT_EQ(player->PlayingId(), -1);
}

TEST(SoundPlayer, StopAllEndsWhateverPlays) {
    SoundRig rig;
    SoundPlayer* player = SoundPlayer::GetInstance();
    player->Play(8, rig.Tone("long.wav", 3.0));
    ASSERT_TRUE(rig.RunUntil([&] { return player->Sounding(); }));
    player->StopAll();
    ASSERT_TRUE(rig.RunUntil([&] { return !player->Sounding(); }));
}

TEST(SoundPlayer, AMissingFilePlaysNothing) {
    SoundRig rig;
    SoundPlayer* player = SoundPlayer::GetInstance();
    player->Play(5, rig.Path("absent.wav"));
    rig.RunPasses(4);
    EXPECT_EQ(rig.OpenedCount(), 0u);
}

TEST(SoundPlayer, TheBookVolumeReachesTheSamples) {
    SoundRig rig(SoundRig::Sink::Recording);
    CCommonDate* config = CCommonDate::GetInstance();
    // The volume belongs to a shared configuration object, so it is put back at the end.
    const uint32_t saved = config->Cfg_GetEbookVolume();
    SoundPlayer* player = SoundPlayer::GetInstance();
    const std::wstring ding = rig.Tone("ding.wav", 0.2);
    std::vector<int16_t> peaks;
    for (uint32_t volume : {1000u, 250u}) {
        config->Cfg_SetEbookVolume(volume);
        const size_t before = rig.OpenedCount();
        // The volume doubles as the id, so the second round is a new request and not a repeat that
        // would stop the first.
        player->Play(int32_t(volume), ding);
        // The count is tested first: before the first opening there is no recording to look into,
        // and in the second round the last one would still be the old one.
        auto heardWhole = [&] {
            return rig.OpenedCount() == before + 1 && rig.LastRecording()->Samples().size() >= 1600;
        };
        ASSERT_TRUE(rig.RunUntil(heardWhole));  // 0.2 s at 8 kHz
        auto recording = rig.LastRecording();
        EXPECT_DOUBLE_EQ(recording->Volume(), volume / 1000.0);
        peaks.push_back(Peak(recording->Samples()));
    }
    config->Cfg_SetEbookVolume(saved);
    // A quarter of the volume gives a quarter of the peak. With a first peak of 4000, the second
    // may be 1000 give or take 82.
    EXPECT_NEAR(peaks[1], peaks[0] / 4, peaks[0] / 50 + 2);
}

struct SeriesCase {
    const char* name;
    std::vector<const char*> folder;
    const char* request;
    std::vector<std::wstring> expected;
};

// Lets GoogleTest print a failing case by its name instead of its raw bytes.
void PrintTo(const SeriesCase& c, std::ostream* out) {
    *out << c.name;
}

class SoundSeries : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(SoundSeries, FilesOfARequest) {
    const SeriesCase& c = GetParam();
    wbtesting::TempDir dir;
    // Empty files are enough, since the series is worked out without playing.
    for (const char* name : c.folder) std::fclose(std::fopen((dir / name).c_str(), "w"));
    const std::wstring folder = os::FromUtf8(dir.str()) + L"/";
    std::vector<std::wstring> expected;
    for (const std::wstring& name : c.expected) expected.push_back(folder + name);
    EXPECT_EQ(SoundPlayer::SeriesOf(folder + os::FromUtf8(c.request)), expected);
}

// The names become test name suffixes, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Names, SoundSeries,
    ::testing::Values(
        SeriesCase{"Single", {"ding.wav"}, "ding.wav", {L"ding.wav"}},
        SeriesCase{"Numbered", {"abcde.0.wav", "abcde.1.wav", "abcde.2.wav"}, "abcde.0.wav",
                   {L"abcde.0.wav", L"abcde.1.wav", L"abcde.2.wav"}},
        SeriesCase{"EndsAtAGap", {"abcde.0.wav", "abcde.1.wav", "abcde.3.wav"}, "abcde.0.wav",
                   {L"abcde.0.wav", L"abcde.1.wav"}},
        SeriesCase{"TenIsNotOne", {"abcde.0.wav", "abcde.10.wav"}, "abcde.0.wav", {L"abcde.0.wav"}},
        SeriesCase{"SevenCharactersAreNoSeries", {"abcde.0", "abcde.1"}, "abcde.0", {L"abcde.0"}},
        SeriesCase{"NoDotZero", {"abcdef1.wav", "abcdef2.wav"}, "abcdef1.wav", {L"abcdef1.wav"}},
        SeriesCase{"OtherExtensions", {"tones.0.wav", "tones.1.mp3"}, "tones.0.wav",
                   {L"tones.0.wav", L"tones.1.mp3"}}),
    [](const auto& info) { return std::string(info.param.name); });
