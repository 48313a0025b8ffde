// What adding music costs: 500 tagged MP3 files read for their tags and lengths as the player does
// (the Add command's length query and the title's tags), beside Debian's ffprobe on the same files.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "osmedia/Audio.h"
#include "oscore/Process.h"
#include "oscore/Sync.h"
#include "widgetry/MusicPlayer.h"
#include "widgetry/SongTags.h"

namespace {

constexpr int kFiles = 500;

// A 3-second tagged tone made by ffmpeg, copied 500 times into a fresh folder.
const std::vector<std::filesystem::path>& TaggedFiles() {
    // The folder is made once, on the first call, and both benchmarks share it. They call this
    // ahead of their timed loops, which keeps the setup out of the results.
    static const std::vector<std::filesystem::path> files = [] {
        // mkdtemp writes the folder name over the X characters, so this has to be a writable
        // array.
        char pattern[] = "/tmp/bench-music-XXXXXX";
        const std::filesystem::path folder = mkdtemp(pattern);
        const auto first = folder / "0.mp3";
        auto ffmpeg = os::StartProcess("ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                                  "sine=frequency=440:duration=3", "-c:a", "libmp3lame", "-b:a",
                                                  "64k", "-metadata", "title=Song", "-metadata", "artist=Singer",
                                                  first.string()});
        // The copies below need the finished file, so ffmpeg must have ended first.
        if (ffmpeg) os::WaitForSingleObject(*ffmpeg, os::kInfinite);
        std::vector<std::filesystem::path> all{first};
        // Starts at 1 because 0.mp3 is already in the list; 1 to 499 bring it to 500.
        for (int i = 1; i < kFiles; ++i) {
            const auto copy = folder / (std::to_string(i) + ".mp3");
            std::filesystem::copy_file(first, copy);
            all.push_back(copy);
        }
        return all;
    }();
    return files;
}

void BM_PlayerReadsTagsAndLengths(benchmark::State& state) {
    // Music output goes to a null sink while the player is measured.
    widgetry::SetMusicOutputForTests([] { return osmedia::MakeNullAudioSink(); });
    const auto& files = TaggedFiles();
    for (auto _ : state) {
        int64_t total = 0;
        for (const auto& file : files) {
            // A new player for each file, so its construction and destruction are part of the
            // measured cost.
            CPlayMusic probe;
            if (probe.Open(file.wstring())) total += probe.LengthMs();
            // Adding the title's length puts the tag reading into the total, which DoNotOptimize
            // then keeps from being optimised away.
            total += static_cast<int64_t>(widgetry::ReadSongTags(file.wstring()).title.size());
        }
        benchmark::DoNotOptimize(total);
    }
    // Counts files rather than passes: 3 iterations of 500 files give 1500 items, so the rate
    // reads as files per second.
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_PlayerReadsTagsAndLengths)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FfprobeReadsTagsAndLengths(benchmark::State& state) {
    const auto& files = TaggedFiles();
    for (auto _ : state) {
        for (const auto& file : files) {
            auto process = os::StartProcess("ffprobe", {"-v", "error", "-show_entries",
                                                        "format=duration:format_tags=title,artist", "-of", "csv=p=0",
                                                        file.string()});
            // Each process is waited for before the next starts, so the files are read one at a
            // time and the cost of starting a process is included.
            if (process) os::WaitForSingleObject(*process, os::kInfinite);
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
// One iteration already starts 500 processes.
BENCHMARK(BM_FfprobeReadsTagsAndLengths)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
