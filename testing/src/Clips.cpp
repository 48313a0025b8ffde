/*
 * Makes small media files by running ffmpeg on its synthetic lavfi sources, and reads facts about
 * a file back through ffprobe. The Make functions build an argument list and hand it to one
 * runner, which throws when no file comes out. ClipPath sits on top and keeps one file per kind
 * for the life of the process, in a folder under the test root, so that root has to be set before
 * the first call.
 */
#include "wbtesting/Clips.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "oscore/Process.h"
#include "wbtesting/TempDir.h"

namespace wbtesting {

namespace {

void RunFfmpeg(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
    // With -nostdin ffmpeg leaves the test run's standard input alone, and -y overwrites an
    // existing file instead of stopping at a question.
    std::vector<std::string> all{"-nostdin", "-loglevel", "error", "-y"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // The output goes last because ffmpeg applies options to the file named after them.
    all.push_back(output.string());
    auto process = os::StartProcess("ffmpeg", all);
    if (!process || os::WaitForSingleObject(*process, os::kInfinite) != os::kWaitObject0 ||
        process->ExitCode() != 0 || !std::filesystem::exists(output)) {
        throw std::runtime_error("ffmpeg could not make " + output.string());
    }
}

// The extension picks the encoders, and the match is case-sensitive: ".MP4" gets the empty list,
// which leaves the choice to ffmpeg's defaults. The pixel format is given for H.264 because the
// RGB test pattern would otherwise be encoded without chroma subsampling, which many decoders
// refuse.
std::vector<std::string> Codecs(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".mp4") {
        return {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-g", "25", "-c:a", "aac"};
    }
    if (extension == ".avi") {
        return {"-c:v", "mpeg4", "-q:v", "3", "-g", "25", "-c:a", "pcm_s16le"};
    }
    if (extension == ".wmv") {
        return {"-c:v", "wmv2", "-q:v", "3", "-g", "25", "-c:a", "wmav2"};
    }
    return {};
}

}  // namespace

std::filesystem::path MakeVideoClip(const std::filesystem::path& file, int width, int height,
                                    double seconds) {
    // Six decimals, so 2.5 becomes "2.500000"; the picture source, the tone and the output limit
    // share this one length.
    const std::string length = std::to_string(seconds);
    std::vector<std::string> arguments{"-f",
                                       "lavfi",
                                       "-i",
                                       "testsrc=duration=" + length + ":size=" + std::to_string(width) + "x" +
                                           std::to_string(height) + ":rate=" + std::to_string(kClipRate),
                                       "-f",
                                       "lavfi",
                                       "-i",
                                       "sine=frequency=440:sample_rate=44100:duration=" + length,
                                       "-t",
                                       length};
    const auto codecs = Codecs(file);
    arguments.insert(arguments.end(), codecs.begin(), codecs.end());
    RunFfmpeg(arguments, file);
    return file;
}

std::filesystem::path MakeToneClip(const std::filesystem::path& file, double seconds, const std::string& title,
                                   const std::string& artist, int id3Version, int sampleRate) {
    std::vector<std::string> arguments{"-f", "lavfi", "-i",
                                       "sine=frequency=440:sample_rate=" + std::to_string(sampleRate) +
                                           ":duration=" + std::to_string(seconds)};
    // Title, artist and tag version reach the file only for ".mp3"; for another extension they are
    // ignored. An empty title or artist adds no tag at all.
    if (file.extension() == ".mp3") {
        const std::string bitrate = sampleRate <= 8000 ? "8k" : "64k";
        arguments.insert(arguments.end(), {"-c:a", "libmp3lame", "-b:a", bitrate, "-id3v2_version",
                                           std::to_string(id3Version), "-write_id3v1", "0"});
        if (!title.empty()) arguments.insert(arguments.end(), {"-metadata", "title=" + title});
        if (!artist.empty()) arguments.insert(arguments.end(), {"-metadata", "artist=" + artist});
    }
    RunFfmpeg(arguments, file);
    return file;
}

// The lock is held while ffmpeg runs, so a second thread asking for the same clip waits and then
// finds it in the map instead of writing over it. When making a clip throws, no entry is stored
// and the next call tries again.
std::filesystem::path ClipPath(Clip clip) {
    static std::mutex lock;
    static std::map<Clip, std::filesystem::path> made;
    std::lock_guard guard(lock);
    if (auto found = made.find(clip); found != made.end()) {
        return found->second;
    }
    const std::filesystem::path folder = TestRoot() / "clips";
    std::filesystem::create_directories(folder);
    std::filesystem::path file;
    switch (clip) {
        case Clip::Mp4:
            // Dividing by 1000.0 keeps the fraction: 2500 ms would give 2.5 seconds, where an
            // integer division would give 2.
            file = MakeVideoClip(folder / "pattern.mp4", kClipWidth, kClipHeight, kClipMs / 1000.0);
            break;
        case Clip::Avi:
            file = MakeVideoClip(folder / "pattern.avi", kClipWidth, kClipHeight, kClipMs / 1000.0);
            break;
        case Clip::Wmv:
            file = MakeVideoClip(folder / "pattern.wmv", kClipWidth, kClipHeight, kClipMs / 1000.0);
            break;
        case Clip::Wav:
            file = folder / "tone.wav";
            RunFfmpeg(
                {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=2", "-c:a", "pcm_s16le"},
                file);
            break;
    }
    made[clip] = file;
    return file;
}

// The answer travels through a file in a temporary folder, read once ffprobe has ended; a failed
// run gives an empty string. The stream is declared after the folder, so it closes before the
// folder is removed.
std::string ProbeEntries(const std::filesystem::path& file, const std::string& entries) {
    TempDir folder;
    const std::filesystem::path answer = folder.path() / "probe.txt";
    auto process = os::StartProcess("ffprobe", {"-v", "error", "-show_entries", entries, "-of", "csv=p=0", "-o",
                                                answer.string(), file.string()});
    if (!process || os::WaitForSingleObject(*process, os::kInfinite) != os::kWaitObject0 || process->ExitCode() != 0)
        return {};
    std::ifstream in(answer);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace wbtesting
