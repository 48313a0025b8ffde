#pragma once
// HID devices: a transport that enumerates and opens interfaces, and an open device that reads and
// writes single reports. Two implementations: hidapi over hidraw for real devices and the simulated
// touch frame for tests (SimulatedFrame.h). The real one is created only on an explicit request.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "oscore/Export.h"

namespace osdevice {

struct HidDeviceInfo {
    std::string path;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    int interfaceNumber = -1;
    uint16_t usagePage = 0;
    // True for the first top-level collection of an interface that has several. hidraw has one node
    // per interface, so this stands in for the collection-numbered interface paths of other systems.
    bool firstOfSeveralCollections = false;
};

class WB_EXPORT HidDevice {
public:
    virtual ~HidDevice();
    // Reads one input report: the number of bytes, 0 when none arrived in time, -1 when the device is gone.
    virtual int Read(uint8_t* buffer, size_t length, int timeoutMs) = 0;
    // Writes one output report (byte 0 the report id): bytes written, 0 on failure, -1 when gone.
    virtual int Write(const uint8_t* buffer, size_t length) = 0;
    // Makes a Read that is blocked (or the next one, when none is) return 0 at once.
    virtual void Wake() = 0;
};

class WB_EXPORT HidTransport {
public:
    virtual ~HidTransport();
    // Present interfaces of the vendor id (0: all vendors).
    virtual std::vector<HidDeviceInfo> Enumerate(uint16_t vendorId) = 0;
    // Null with a message in *error when the path cannot be opened.
    virtual std::unique_ptr<HidDevice> Open(const std::string& path, std::string* error) = 0;
};

// hidapi over hidraw. Null with a message in *error when hidapi cannot be initialised.
WB_EXPORT std::unique_ptr<HidTransport> CreateHidapiTransport(std::string* error);

}  // namespace osdevice
