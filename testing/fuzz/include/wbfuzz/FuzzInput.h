#pragma once
// What every fuzz target needs around its input: a private scratch folder (with its own HOME and XDG
// folders, so a run never touches the user's settings), input files written there, inputs split into
// parts, and a loud stop when a property the code promises does not hold.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "wbsandbox/UserFolders.h"

// Leaks inside system libraries the targets cannot mend (fontconfig's caches, made on the first text).
extern "C" [[gnu::used]] inline const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

namespace wbfuzz {

// Made on first use, removed when the process ends.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("wb-fuzz-" + std::to_string(getpid()));
        wbsandbox::UsePrivateUserFolders(root);
        std::filesystem::create_directories(root / "work");
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(
                std::filesystem::temp_directory_path() / ("wb-fuzz-" + std::to_string(getpid())), ec);
        });
        return root / "work";
    }();
    return folder;
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Writes the bytes to `name` in the scratch folder (folders made as needed) and answers its path.
inline std::string WriteScratchFile(const std::string& name, std::string_view bytes) {
    const std::filesystem::path path = Scratch() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
    return path.string();
}

// The seed check of scripts/fuzz-smoke.sh: each seed is run alone with WB_FUZZ_LAYOUT naming a file, and
// the target's first layout check of the run (the parts it expects are there, its reader takes the file)
// writes there whether the input held its layout. A target calls it once per input, at that check; later
// calls of the same run change nothing.
inline void Layout(bool held) {
    static const char* const report = std::getenv("WB_FUZZ_LAYOUT");
    static bool told = false;
    if (!report || told) return;
    told = true;
    std::ofstream(report, std::ios::trunc) << (held ? "read\n" : "refused\n");
}

// The input cut at each kPartMark; missing parts are empty. The seed corpora use the same mark. An input
// has the layout of `count` parts when every mark is there (the last part may hold more).
inline constexpr std::string_view kPartMark = "\n--part--\n";
inline std::vector<std::string_view> SplitInput(std::string_view input, size_t count) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const size_t mark = input.find(kPartMark);
        if (mark == std::string_view::npos) break;
        parts.push_back(input.substr(0, mark));
        input.remove_prefix(mark + kPartMark.size());
    }
    parts.push_back(input);
    Layout(parts.size() == count);
    parts.resize(count);
    return parts;
}

// A broken promise is a finding: say which, and stop so that the fuzzer keeps the input.
inline void Require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

}  // namespace wbfuzz
