#pragma once
// The title and artist of a sound file from its ID3 tag: version 1 (the last 128 bytes) first, then
// version 2 at the start. Every frame is bounded by the tag and the file; texts are cut at
// kMaxTagText characters.
#include <cstdio>
#include <string>

#include "oscore/Export.h"

namespace widgetry {

inline constexpr size_t kMaxTagText = 260;

struct SongTags {
    std::wstring title;
    std::wstring artist;
};

// Both texts empty when the file cannot be opened or has no tag.
WB_EXPORT SongTags ReadSongTags(const std::wstring& path);
// Each answers true when the file holds a tag of its kind (its texts may still be empty).
WB_EXPORT bool ReadId3v1(std::FILE* file, SongTags& tags);
WB_EXPORT bool ReadId3v2(std::FILE* file, SongTags& tags);

}  // namespace widgetry
