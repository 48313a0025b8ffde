// hidapi over hidraw: the transport of real touch frames.
#include <hidapi/hidapi.h>

#include <map>
#include <mutex>

#include "osdevice/HidTransport.h"

namespace osdevice {

HidDevice::~HidDevice() = default;
HidTransport::~HidTransport() = default;

namespace {

// Makes hidapi's wide error text fit a narrow message: characters outside ASCII become '?', and a
// null pointer gives an empty string.
std::string Narrow(const wchar_t* text) {
    std::string out;
    for (; text && *text; ++text) out += (*text < 0x80) ? static_cast<char>(*text) : '?';
    return out;
}

// Owns the open hidapi handle from construction on and closes it when destroyed.
class HidapiDevice final : public HidDevice {
public:
    explicit HidapiDevice(hid_device* device) : device_(device) {}
    ~HidapiDevice() override { hid_close(device_); }
    int Read(uint8_t* buffer, size_t length, int timeoutMs) override {
        const int n = hid_read_timeout(device_, buffer, length, timeoutMs);
        return n < 0 ? -1 : n;  // hidraw reports a removed device as a read error
    }
    int Write(const uint8_t* buffer, size_t length) override {
        const int n = hid_write(device_, buffer, length);
        return n < 0 ? -1 : n;
    }
    // Reads end within their own short timeout, so there is nothing to interrupt.
    void Wake() override {}

private:
    hid_device* device_;
};

class HidapiTransport final : public HidTransport {
public:
    std::vector<HidDeviceInfo> Enumerate(uint16_t vendorId) override {
        std::vector<HidDeviceInfo> out;
        // Counts the list entries for each path. hidapi can list a node once per top-level
        // collection, so a node with three collections ends at 3 but yields one HidDeviceInfo,
        // taken from its first entry.
        std::map<std::string, int> collections;
        hid_device_info* list = hid_enumerate(vendorId, 0);
        for (hid_device_info* d = list; d; d = d->next) {
            if (!d->path) continue;
            if (collections[d->path]++ > 0) continue;  // further collections of the same node
            HidDeviceInfo info;
            info.path = d->path;
            info.vendorId = d->vendor_id;
            info.productId = d->product_id;
            info.interfaceNumber = d->interface_number;
            info.usagePage = d->usage_page;
            out.push_back(info);
        }
        // The path was copied into a std::string and the other fields are plain numbers, so
        // nothing in the result points into the freed list.
        hid_free_enumeration(list);
        // This has to wait for the end of the walk, because a later entry can still raise the
        // count of a path already in the result.
        for (HidDeviceInfo& info : out) info.firstOfSeveralCollections = collections[info.path] > 1;
        return out;
    }

    std::unique_ptr<HidDevice> Open(const std::string& path, std::string* error) override {
        hid_device* device = hid_open_path(path.c_str());
        if (!device) {
            // There is no handle to ask after a failed open, so hidapi is asked for its global
            // error with a null device.
            if (error) *error = "cannot open the HID device " + path + ": " + Narrow(hid_error(nullptr));
            return nullptr;
        }
        return std::make_unique<HidapiDevice>(device);
    }
};

}  // namespace

std::unique_ptr<HidTransport> CreateHidapiTransport(std::string* error) {
    // Initialisation runs once per process, and callers arriving meanwhile wait for its result. A
    // failure is kept as well: later calls return null without trying again.
    static std::once_flag once;
    static int initResult = 0;
    std::call_once(once, [] { initResult = hid_init(); });
    if (initResult != 0) {
        if (error) *error = "hidapi could not be initialised (is hidraw available?)";
        return nullptr;
    }
    return std::make_unique<HidapiTransport>();
}

}  // namespace osdevice
