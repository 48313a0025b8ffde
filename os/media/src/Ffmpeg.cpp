/*
 * Loads FFmpeg's shared libraries at run time and fills one table with their entry points. Load
 * opens the libraries in order of dependency and then looks up each listed call; a single missing
 * library or name fails the whole load. LoadFfmpeg keeps the outcome in a local static, so only
 * the first call does the work and a failure is not tried again.
 */
#include "osmedia/Ffmpeg.h"

#include <cstdio>
#include <string>
#include <vector>

#include "oscore/Library.h"

namespace osmedia {
namespace {

// The libraries by their run-time names, each after those it needs.
std::vector<std::string> LibraryNames() {
    // The major versions come from the headers compiled against, because struct layouts may differ
    // between majors.
    return {"libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR),
            "libswresample.so." + std::to_string(LIBSWRESAMPLE_VERSION_MAJOR),
            "libswscale.so." + std::to_string(LIBSWSCALE_VERSION_MAJOR),
            "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR),
            "libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR)};
}

void* Find(const std::vector<HMODULE>& libraries, const char* name) {
    for (HMODULE library : libraries)
        if (void* entry = os::SystemLibraryEntry(library, name)) return entry;
    return nullptr;
}

// Loaded once and kept for the life of the process (FFmpeg keeps its codec and format lists).
const FfmpegCalls* Load() {
    std::vector<HMODULE> libraries;
    for (const std::string& name : LibraryNames()) {
        const HMODULE library = os::LoadSystemLibrary(name);
        if (!library) return nullptr;
        libraries.push_back(library);
    }
    static FfmpegCalls calls;
    bool complete = true;
// Runs once for each listed name and does not stop at the first one missing, so stderr shows them
// all before the load fails.
#define OSMEDIA_FFMPEG_RESOLVE(name)                                             \
    calls.name = reinterpret_cast<decltype(calls.name)>(Find(libraries, #name)); \
    if (!calls.name) {                                                           \
        std::fprintf(stderr, "osmedia: FFmpeg's libraries lack %s\n", #name);    \
        complete = false;                                                        \
    }
    OSMEDIA_FFMPEG_CALLS(OSMEDIA_FFMPEG_RESOLVE)
#undef OSMEDIA_FFMPEG_RESOLVE
    if (!complete) return nullptr;
    calls.av_log_set_level(AV_LOG_ERROR);
    return &calls;
}

}  // namespace

const FfmpegCalls* LoadFfmpeg() {
    static const FfmpegCalls* const calls = Load();
    return calls;
}

}  // namespace osmedia
