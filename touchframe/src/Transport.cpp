/*
 * Finds touch frames on the HID bus and moves fixed-size reports to and from an opened one. A
 * static table under its own mutex holds the backend and the result of the last enumeration. A
 * backend has to be set first, then EnumTouchDevices fills the slots, and CUsbIF::Open turns a
 * slot number into a device. CUsbIF guards that device with a second lock and hands out shared
 * ownership, so a read in progress keeps the device alive while another thread closes the
 * connection.
 */
#include "quorvelcore/Transport.h"

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "quorvelcore/Results.h"
#include "tracebook/Tracebook.h"

namespace quorvel {
namespace {

constexpr int kReadWaitMs = 8;

struct EnumTable {
    std::mutex lock;
    // Not owned here. The backend must outlive its use, including the CUsbIF::Open calls that run
    // after the table lock is released.
    osdevice::HidTransport* transport = nullptr;
    int maxFrames = 1;
    int found = 0;
    std::string paths[kMaxFrames];
    bool wide[kMaxFrames] = {};
    HidGuid guid{};
};

EnumTable& Table() {
    static EnumTable table;
    return table;
}

// The frame is the first top-level collection of its interface; the wide model has only one.
bool CountsAsFrame(const osdevice::HidDeviceInfo& d, bool forEnumeration) {
    if (!IsAcceptedFrame(d.vendorId, d.productId)) return false;
    // EnumTouchDevices passes true and CountTouchDevices false, so a wide device without the
    // first-collection flag gets a slot but is not counted.
    if (forEnumeration && d.productId == WIDE_PRODUCT_ID) return true;
    return d.firstOfSeveralCollections;
}

std::vector<osdevice::HidDeviceInfo> Scan() {
    EnumTable& t = Table();
    // The mutex is not recursive, so callers must not hold it already. EnumTouchDevices therefore
    // scans first and locks afterwards.
    std::lock_guard lock(t.lock);
    if (!t.transport) return {};
    return t.transport->Enumerate(FRAME_VENDOR_ID);
}

}  // namespace

void SetHidTransport(osdevice::HidTransport* transport) {
    EnumTable& t = Table();
    std::lock_guard lock(t.lock);
    t.transport = transport;
    t.found = 0;
    // A new backend puts the limit back to 1, so a larger one has to be set again before the next
    // EnumTouchDevices.
    t.maxFrames = 1;
    for (int i = 0; i < kMaxFrames; ++i) {
        t.paths[i].clear();
        t.wide[i] = false;
    }
}

std::vector<osdevice::HidDeviceInfo> EnumerateHidInterfaces(uint16_t vendorId) {
    EnumTable& t = Table();
    std::lock_guard lock(t.lock);
    if (!t.transport) return {};
    return t.transport->Enumerate(vendorId);
}

std::unique_ptr<osdevice::HidDevice> OpenHidInterface(const std::string& path, std::string* error) {
    EnumTable& t = Table();
    std::lock_guard lock(t.lock);
    if (!t.transport) {
        if (error) *error = "no HID backend";
        return nullptr;
    }
    return t.transport->Open(path, error);
}

bool IsAcceptedFrame(uint16_t vendorId, uint16_t productId) {
    if (vendorId != FRAME_VENDOR_ID) return false;
    // Both ends of the range are included: 0x5E59 is accepted, 0x5E5A is not.
    return (productId >= 0x5E50 && productId <= 0x5E59) || productId == 0x5E5E ||
           productId == WIDE_PRODUCT_ID;
}

void GetHidGuid(HidGuid* out) {
    // The HID interface class; kept for callers that pass it back to the notification registration.
    HidGuid g{0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
    EnumTable& t = Table();
    std::lock_guard lock(t.lock);
    t.guid = g;
    if (out) *out = g;
}

void CopyHidGuid(HidGuid* out) {
    EnumTable& t = Table();
    std::lock_guard lock(t.lock);
    if (out) *out = t.guid;
}

uint32_t RegisterHidNotification(const HidGuid&, void*) {
    return RESULT_OK;
}

uint32_t CountTouchDevices() {
    uint32_t n = 0;
    for (const auto& d : Scan())
        if (CountsAsFrame(d, false)) ++n;
    return n;
}

void EnumTouchDevices() {
    const auto present = Scan();
    EnumTable& t = Table();
    std::lock_guard lock(t.lock);
    t.found = 0;
    for (int i = 0; i < kMaxFrames; ++i) {
        t.paths[i].clear();
        t.wide[i] = false;
    }
    // Slots follow the order the backend reports, and a rejected device takes none. With a limit
    // of 1 and two frames present, the first one gets slot 0.
    for (const auto& d : present) {
        if (t.found >= t.maxFrames) break;
        if (!CountsAsFrame(d, true)) continue;
        t.paths[t.found] = d.path;
        t.wide[t.found] = d.productId == WIDE_PRODUCT_ID;
        ++t.found;
    }
}

int GetTouchDeviceCount() {
    EnumTable& t = Table();
    std::lock_guard lock(t.lock);
    return t.found;
}

const char* GetTouchDevicePath(int slot) {
    if (slot < 0 || slot >= kMaxFrames) return nullptr;
    EnumTable& t = Table();
    std::lock_guard lock(t.lock);
    return t.paths[slot].empty() ? nullptr : t.paths[slot].c_str();
}

bool IsWideReportDevice(int slot) {
    if (slot < 0 || slot >= kMaxFrames) return false;
    EnumTable& t = Table();
    std::lock_guard lock(t.lock);
    return t.wide[slot];
}

void SetMaxTouchDevices(int n) {
    EnumTable& t = Table();
    std::lock_guard lock(t.lock);
    // For example -2 becomes 0, 3 stays 3 and 9 becomes kMaxFrames. Slots already filled stay
    // until the next EnumTouchDevices.
    t.maxFrames = n > 3 ? kMaxFrames : (n < 0 ? 0 : n);
}

CUsbIF::~CUsbIF() {
    Close();
}

uint32_t CUsbIF::Open(int index) {
    index_ = index;
    EnumTable& t = Table();
    std::string path;
    osdevice::HidTransport* transport = nullptr;
    {
        // Path, backend and report width are copied under the table lock and the device is opened
        // after its release, so a slow open does not block other users of the table.
        std::lock_guard lock(t.lock);
        if (index < 0 || index >= t.found || index >= kMaxFrames) return RESULT_OPEN_FAILED;
        path = t.paths[index];
        transport = t.transport;
        wide_ = t.wide[index];
    }
    if (!transport) return RESULT_OPEN_FAILED;
    std::string error;
    std::unique_ptr<osdevice::HidDevice> device = transport->Open(path, &error);
    if (!device) {
        LogError("quorvel", __FILE__, __LINE__, "touch frame %d: %s", index, error.c_str());
        return RESULT_OPEN_FAILED;
    }
    std::lock_guard lock(lock_);
    device_ = std::move(device);
    return RESULT_OK;
}

void CUsbIF::Close() {
    std::shared_ptr<osdevice::HidDevice> old;
    {
        std::lock_guard lock(lock_);
        // Once device_ is empty, new calls find no connection. The local pointer keeps the device
        // alive for Wake, which runs outside the lock.
        old = std::move(device_);
    }
    if (old) old->Wake();  // a read still blocked on it returns and lets it go
}

bool CUsbIF::IsOpen() const {
    std::lock_guard lock(lock_);
    return device_ != nullptr;
}

std::shared_ptr<osdevice::HidDevice> CUsbIF::Device() const {
    std::lock_guard lock(lock_);
    return device_;
}

void CUsbIF::Wake() {
    if (auto d = Device()) d->Wake();
}

uint32_t CUsbIF::Read(uint8_t* buffer, size_t length) {
    auto d = Device();
    if (!d) return RESULT_DEVICE_LOST;
    // The caller puts the wanted report ID in buffer[0] before the call. On failure the buffer is
    // left unchanged.
    const uint8_t expectedId = buffer[0];
    uint8_t in[64] = {};
    const size_t want = std::min(length, sizeof(in));
    const int n = d->Read(in, want, kReadWaitMs);
    if (n < 0) return RESULT_DEVICE_LOST;
    // A report with another ID has been consumed by now and is dropped, so RESULT_NO_REPLY means
    // try again, not that the device is gone.
    if (static_cast<size_t>(n) != want || in[0] != expectedId) return RESULT_NO_REPLY;
    std::memcpy(buffer, in, want);
    return RESULT_OK;
}

uint32_t CUsbIF::Write(const uint8_t* buffer) {
    auto d = Device();
    if (!d) return RESULT_DEVICE_LOST;
    // There is no length argument: the buffer must hold 64 bytes for a wide device and 32 for
    // others.
    const size_t length = wide_ ? 64 : 32;
    const int n = d->Write(buffer, length);
    if (n < 0) return RESULT_DEVICE_LOST;
    return static_cast<size_t>(n) == length ? RESULT_OK : RESULT_WRITE_FAILED;
}

}  // namespace quorvel
