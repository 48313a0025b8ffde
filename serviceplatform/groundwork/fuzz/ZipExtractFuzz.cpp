// KxZipExtract on arbitrary bytes: it may refuse, but it must never crash or write outside its target.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "groundwork/Zip.h"
#include "oscore/Text.h"
#include "wbfuzz/FuzzInput.h"

namespace fs = std::filesystem;

namespace {

fs::path WorkFolder() {
    static const fs::path folder = [] {
        std::random_device seed;
        fs::path f = fs::temp_directory_path() / ("wb_fuzz_zip_" + std::to_string(seed()));
        fs::create_directories(f / "sandbox");
        KxZipSetExtractLimit(8 * 1024 * 1024);
        return f;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path sandbox = WorkFolder() / "sandbox";
    const fs::path zip = sandbox / "input.zip", target = sandbox / "target";
    std::ofstream(zip, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    wbfuzz::Layout(KxZipExtract(os::FromUtf8(zip.string()).c_str(), os::FromUtf8(target.string()).c_str()) == 1);
    // Only the archive and the target may be there afterwards.
    for (const auto& entry : fs::directory_iterator(sandbox))
        if (entry.path() != zip && entry.path() != target) std::abort();
    for (const auto& entry : fs::directory_iterator(WorkFolder()))
        if (entry.path().filename() != "sandbox") std::abort();
    std::error_code ec;
    fs::remove_all(target, ec);
    return 0;
}
