#pragma once
// Media clips for tests, made on first use by the ffmpeg program: a 2-second 320 x 240 test pattern with
// a frame counter (25 frames a second) and a 440 Hz tone, as MP4, AVI and WMV, and the tone alone as WAV.
#include <filesystem>
#include <string>

namespace wbtesting {

enum class Clip { Mp4, Avi, Wmv, Wav };

inline constexpr int kClipWidth = 320;
inline constexpr int kClipHeight = 240;
inline constexpr int kClipMs = 2000;
inline constexpr int kClipRate = 25;

// The clip's path (made once per test process); throws std::runtime_error when ffmpeg fails.
std::filesystem::path ClipPath(Clip clip);
// A clip of any size and length, made into folder with the name given (its extension picks the format).
std::filesystem::path MakeVideoClip(const std::filesystem::path& file, int width, int height, double seconds);
// A 440 Hz tone of `seconds` at `sampleRate` (its extension picks the format); an MP3 gets an ID3 tag of
// `id3Version` (3 or 4) with the title and artist given (none when both are empty). Long clips at 8000 Hz
// are made in moments.
std::filesystem::path MakeToneClip(const std::filesystem::path& file, double seconds, const std::string& title = {},
                                   const std::string& artist = {}, int id3Version = 3, int sampleRate = 44100);

// What Debian's ffprobe says of a file: the entries asked for ("stream=codec_name:format=format_name") as
// its csv lines without section names; empty when ffprobe cannot read the file.
std::string ProbeEntries(const std::filesystem::path& file, const std::string& entries);

}  // namespace wbtesting
