#pragma once
// HID transport of the frames and their enumeration. The HID backend is chosen by the program with
// SetHidTransport (hidapi for real frames, the simulated bus in tests); without one no frame is found.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "osdevice/HidTransport.h"

namespace quorvel {

constexpr uint16_t FRAME_VENDOR_ID = 0x10C4;
constexpr uint16_t WIDE_PRODUCT_ID = 0x5E5F;

void SetHidTransport(osdevice::HidTransport* transport);
// Other HID devices of the program (the pen tray) go through the same backend.
std::vector<osdevice::HidDeviceInfo> EnumerateHidInterfaces(uint16_t vendorId);
std::unique_ptr<osdevice::HidDevice> OpenHidInterface(const std::string& path, std::string* error);
bool IsAcceptedFrame(uint16_t vendorId, uint16_t productId);

struct HidGuid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};
void GetHidGuid(HidGuid* out);
void CopyHidGuid(HidGuid* out);
// Arrival and removal are noticed by the presence watcher's polling; the registration always succeeds.
uint32_t RegisterHidNotification(const HidGuid& guid, void* window);

uint32_t CountTouchDevices();
void EnumTouchDevices();
int GetTouchDeviceCount();
const char* GetTouchDevicePath(int slot);  // null for any slot outside 0..3 or unused
bool IsWideReportDevice(int slot);
void SetMaxTouchDevices(int n);

// One frame's transport; reads and writes wait at most 8 ms.
class CUsbIF {
public:
    CUsbIF() = default;
    virtual ~CUsbIF();
    CUsbIF(const CUsbIF&) = delete;
    CUsbIF& operator=(const CUsbIF&) = delete;

    uint32_t Open(int index);  // 1, or 560
    void Close();
    bool IsOpen() const;
    // 1 when a full report arrived whose id is buffer[0] as given; 544 device gone; 576 otherwise.
    uint32_t Read(uint8_t* buffer, size_t length);
    // 32 bytes, 64 on a wide-report frame: 1 all written, 544 device gone, 592 otherwise.
    uint32_t Write(const uint8_t* buffer);
    void Wake();  // a blocked read returns at once
    bool IsWide() const { return wide_; }

private:
    std::shared_ptr<osdevice::HidDevice> Device() const;

    int index_ = -1;
    bool wide_ = false;
    mutable std::mutex lock_;
    std::shared_ptr<osdevice::HidDevice> device_;
};

}  // namespace quorvel
