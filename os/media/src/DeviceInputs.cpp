/*
 * Loads libavdevice at run time, registers its devices with libavformat and hands out its listing
 * calls. DeviceInputs runs Load once through a local static, so success or failure is settled at
 * the first call and later callers get the same pointer. RegisterDeviceInputs reduces that to a
 * yes or no for code that only needs av_find_input_format to know the devices.
 */
#include "DeviceInputs.h"

#include <cstdio>
#include <string>

#include "oscore/Library.h"
#include "osmedia/Capture.h"

#include "osmedia/Ffmpeg.h"

namespace osmedia {
namespace detail {
namespace {

template <class F>
bool Resolve(HMODULE library, const char* name, F& call) {
    call = reinterpret_cast<F>(os::SystemLibraryEntry(library, name));
    return call != nullptr;
}

// Loaded once and kept: libavformat keeps the registered inputs for the life of the process.
const DeviceCalls* Load() {
    if (!LoadFfmpeg()) return nullptr;  // libavdevice registers its inputs with libavformat
    const std::string name = "libavdevice.so." + std::to_string(LIBAVDEVICE_VERSION_MAJOR);
    const HMODULE library = os::LoadSystemLibrary(name);
    if (!library) return nullptr;
    static DeviceCalls calls;
    void (*registerAll)() = nullptr;
    // The table is handed out only when all three names are found, so a non-null result has no
    // empty call in it.
    if (!Resolve(library, "avdevice_register_all", registerAll) ||
        !Resolve(library, "avdevice_list_input_sources", calls.listInputSources) ||
        !Resolve(library, "avdevice_free_list_devices", calls.freeListDevices)) {
        std::fprintf(stderr, "osmedia: %s lacks the device calls\n", name.c_str());
        return nullptr;
    }
    registerAll();
    FFmpeg().av_log_set_level(AV_LOG_ERROR);
    return &calls;
}

}  // namespace

const DeviceCalls* DeviceInputs() {
    static const DeviceCalls* const calls = Load();
    return calls;
}

}  // namespace detail

bool RegisterDeviceInputs() { return detail::DeviceInputs() != nullptr; }

}  // namespace osmedia
