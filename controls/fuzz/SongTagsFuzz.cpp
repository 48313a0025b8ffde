// A sound file of any bytes as the background music player names it in its list: the title and artist
// from its ID3 tag (version 1 in the last 128 bytes, else version 2 at the start), each text within
// kMaxTagText characters.
//
// Input: the sound file. Its layout is a file with a tag of either version.
#include <cstdio>

#include "oscore/Text.h"
#include "widgetry/SongTags.h"
#include "wbfuzz/FuzzInput.h"

namespace {

bool HasTag(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    widgetry::SongTags tags;
    const bool tagged = widgetry::ReadId3v1(file, tags) || widgetry::ReadId3v2(file, tags);
    std::fclose(file);
    return tagged;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = wbfuzz::WriteScratchFile("song.mp3", wbfuzz::Bytes(data, size));
    wbfuzz::Layout(HasTag(path));
    const widgetry::SongTags tags = widgetry::ReadSongTags(os::FromUtf8(path));
    wbfuzz::Require(tags.title.size() <= widgetry::kMaxTagText && tags.artist.size() <= widgetry::kMaxTagText,
                    "tag texts are cut at kMaxTagText");
    return 0;
}
