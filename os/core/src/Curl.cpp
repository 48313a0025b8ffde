#include "oscore/Curl.h"

#include <cstdio>

#include "oscore/Library.h"

namespace os {
namespace {

// libcurl's run-time name: its interface number has been 4 since 2006.
constexpr const char* kCurlLibrary = "libcurl.so.4";

// Loaded once and kept for the life of the process, as curl_global_init asks.
const CurlCalls* Load() {
    const HMODULE library = LoadSystemLibrary(kCurlLibrary);
    if (!library) return nullptr;
    using GlobalInit = decltype(&::curl_global_init);
    auto globalInit = reinterpret_cast<GlobalInit>(SystemLibraryEntry(library, "curl_global_init"));
    static CurlCalls calls;
    bool complete = globalInit != nullptr;
#define OSCORE_CURL_RESOLVE(name)                                               \
    calls.name = reinterpret_cast<decltype(calls.name)>(SystemLibraryEntry(library, #name)); \
    complete = complete && calls.name != nullptr;
    OSCORE_CURL_CALLS(OSCORE_CURL_RESOLVE)
#undef OSCORE_CURL_RESOLVE
    if (!complete) {
        std::fprintf(stderr, "oscore: %s lacks the calls it needs\n", kCurlLibrary);
        return nullptr;
    }
    globalInit(CURL_GLOBAL_DEFAULT);
    return &calls;
}

}  // namespace

const CurlCalls* LoadCurl() {
    static const CurlCalls* const calls = Load();
    return calls;
}

}  // namespace os
