/*
 * Sends key presses and releases either to a uinput keyboard or into a list that tests read back.
 * One table of keys decides what both injectors accept and which keys the uinput device announces.
 * The factory opens the node, starts a ReaderWatch and creates the device, then hands all three to
 * the injector. The first injected key may wait for a reader to open the new device; later ones go
 * straight out.
 */
#include "osdevice/KeyInjector.h"

#include <fcntl.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ReaderWatch.h"
namespace osdevice {
namespace {

struct KeyCode {
    uint16_t virtualKey;
    unsigned evdevCode;
};
// A new row here is enough to add a key: the lookup, IsInjectableKey and the setup of the device
// all read this table.
constexpr KeyCode kKeys[] = {{VK_PRIOR_KEY, KEY_PAGEUP}, {VK_NEXT_KEY, KEY_PAGEDOWN}, {VK_LWIN_KEY, KEY_LEFTMETA}};

int EvdevCode(uint16_t virtualKey) {
    for (const KeyCode& k : kKeys)
        if (k.virtualKey == virtualKey) return static_cast<int>(k.evdevCode);
    return -1;
}

class UinputKeyInjector final : public KeyInjector {
public:
    UinputKeyInjector(libevdev_uinput* device, int fd, std::unique_ptr<ReaderWatch> watch)
        : device_(device), fd_(fd), watch_(std::move(watch)) {}
    // The device has to go first, since destroying it still uses the descriptor. libevdev does not
    // close a descriptor that it was given, so that is done here.
    ~UinputKeyInjector() override {
        libevdev_uinput_destroy(device_);
        close(fd_);
    }

    bool Inject(const KeyInput& in) override {
        const int code = EvdevCode(in.virtualKey);
        if (code < 0) return false;
        // Keeps a key event and its SYN_REPORT together when several threads inject. The first
        // call also waits for the reader under this lock, so other callers queue behind it.
        std::lock_guard lock(lock_);
        WaitForReaderOnce(*watch_, device_);
        const bool key = libevdev_uinput_write_event(device_, EV_KEY, static_cast<unsigned>(code), in.down) == 0;
        const bool sync = libevdev_uinput_write_event(device_, EV_SYN, SYN_REPORT, 0) == 0;
        return key && sync;
    }

private:
    std::mutex lock_;
    libevdev_uinput* device_;
    int fd_;
    std::unique_ptr<ReaderWatch> watch_;
};

}  // namespace

KeyInjector::~KeyInjector() = default;

bool IsInjectableKey(uint16_t virtualKey) {
    return EvdevCode(virtualKey) >= 0;
}

bool RecordingKeyInjector::Inject(const KeyInput& input) {
    // Refuses the same keys as the uinput injector and records nothing for them.
    if (!IsInjectableKey(input.virtualKey)) return false;
    std::lock_guard lock(lock_);
    events_.push_back(input);
    return true;
}

std::vector<KeyInput> RecordingKeyInjector::Events() const {
    std::lock_guard lock(lock_);
    return events_;
}

void RecordingKeyInjector::Clear() {
    std::lock_guard lock(lock_);
    events_.clear();
}

std::unique_ptr<KeyInjector> CreateUinputKeyInjector(std::string* error, const std::string& uinputNode) {
    const int fd = open(uinputNode.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = "cannot open " + uinputNode + " for the injected keyboard: " + std::strerror(errno);
        return nullptr;
    }
    libevdev* dev = libevdev_new();
    libevdev_set_name(dev, "quorvel touch frame keys");
    libevdev_enable_event_type(dev, EV_KEY);
    for (const KeyCode& k : kKeys) libevdev_enable_event_code(dev, EV_KEY, k.evdevCode, nullptr);
    libevdev_uinput* device = nullptr;
    auto watch = std::make_unique<ReaderWatch>();  // before the node appears
    const int rc = libevdev_uinput_create_from_device(dev, fd, &device);
    // The description is needed only for creating the device, so it is freed before the result is
    // checked, which covers both outcomes.
    libevdev_free(dev);
    if (rc < 0) {
        close(fd);
        // libevdev returns a negative errno value, hence the sign change.
        if (error) *error = "cannot create the injected keyboard through " + uinputNode + ": " + std::strerror(-rc);
        return nullptr;
    }
    return std::make_unique<UinputKeyInjector>(device, fd, std::move(watch));
}

}  // namespace osdevice
