// libavdevice's calls, through the library loaded at the first use: it brings some eighty libraries of
// its own (filters, speech voices, cameras, sound servers) that a program which never records should not
// map at start.
#pragma once

extern "C" {
#include <libavdevice/avdevice.h>
}

namespace osmedia::detail {

struct DeviceCalls {
    int (*listInputSources)(const AVInputFormat*, const char*, AVDictionary*, AVDeviceInfoList**) = nullptr;
    void (*freeListDevices)(AVDeviceInfoList**) = nullptr;
};

// The calls with every input device registered; null when the library cannot be loaded.
const DeviceCalls* DeviceInputs();

}  // namespace osmedia::detail
