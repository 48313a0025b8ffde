/*
 * Turns absolute mouse inputs into events of a uinput pointer device, or records them for tests.
 * The factory describes the device, starts a ReaderWatch and creates the node, and the injector
 * then owns both. Each injected input becomes one group of events closed by SYN_REPORT, after a
 * wait for a reader that happens only the first time. The recording injector guards its list with
 * a mutex and signals each addition, so a test thread can wait for a count.
 */
#include "osdevice/MouseInjector.h"

#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>

#include <cstring>

#include "ReaderWatch.h"
namespace osdevice {

MouseInjector::~MouseInjector() = default;

bool RecordingInjector::Inject(const MouseInput& input) {
    std::lock_guard lock(lock_);
    events_.push_back(input);
    changed_.notify_all();
    return true;
}

std::vector<MouseInput> RecordingInjector::Events() const {
    std::lock_guard lock(lock_);
    return events_;
}

size_t RecordingInjector::Count() const {
    std::lock_guard lock(lock_);
    return events_.size();
}

// The count starts again from zero, so a later WaitForCount sees only inputs injected after this.
void RecordingInjector::Clear() {
    std::lock_guard lock(lock_);
    events_.clear();
}

bool RecordingInjector::WaitForCount(size_t n, std::chrono::milliseconds guard) const {
    std::unique_lock lock(lock_);
    // The condition is tested before sleeping, so inputs that arrived earlier count too. When the
    // guard runs out, the result is that of one last test.
    return changed_.wait_for(lock, guard, [&] { return events_.size() >= n; });
}

namespace {

// An absolute pointer with two buttons, as a USB tablet presents itself: the desktop maps its range
// onto all screens.
class UinputInjector final : public MouseInjector {
public:
    UinputInjector(libevdev_uinput* device, std::unique_ptr<ReaderWatch> watch)
        : device_(device), watch_(std::move(watch)) {}
    ~UinputInjector() override { libevdev_uinput_destroy(device_); }

    bool Inject(const MouseInput& in) override {
        WaitForReaderOnce(*watch_, device_);
        bool ok = true;
        auto send = [&](unsigned type, unsigned code, int value) {
            // The write stands before "&& ok" so that it runs even after an earlier failure. A
            // failed move therefore still lets a button release and the closing SYN_REPORT be
            // attempted.
            ok = libevdev_uinput_write_event(device_, type, code, value) == 0 && ok;
        };
        // The position goes ahead of the buttons. MOUSE_MOVE with MOUSE_LEFT_DOWN sends ABS_X,
        // ABS_Y, BTN_LEFT 1 and SYN_REPORT, so the press belongs to the new position.
        if (in.flags & MOUSE_MOVE) {
            send(EV_ABS, ABS_X, in.x);
            send(EV_ABS, ABS_Y, in.y);
        }
        if (in.flags & MOUSE_LEFT_DOWN) send(EV_KEY, BTN_LEFT, 1);
        if (in.flags & MOUSE_LEFT_UP) send(EV_KEY, BTN_LEFT, 0);
        if (in.flags & MOUSE_RIGHT_DOWN) send(EV_KEY, BTN_RIGHT, 1);
        if (in.flags & MOUSE_RIGHT_UP) send(EV_KEY, BTN_RIGHT, 0);
        send(EV_SYN, SYN_REPORT, 0);
        return ok;
    }

private:
    libevdev_uinput* device_;
    std::unique_ptr<ReaderWatch> watch_;
};

}  // namespace

std::unique_ptr<MouseInjector> CreateUinputInjector(std::string* error) {
    libevdev* dev = libevdev_new();
    libevdev_set_name(dev, "quorvel touch frame pointer");
    input_absinfo abs{};
    abs.minimum = 0;
    // The axis range equals the range of MouseInput, so Inject passes x and y on without scaling.
    abs.maximum = 65535;
    libevdev_enable_event_type(dev, EV_ABS);
    libevdev_enable_event_code(dev, EV_ABS, ABS_X, &abs);
    libevdev_enable_event_code(dev, EV_ABS, ABS_Y, &abs);
    libevdev_enable_event_type(dev, EV_KEY);
    libevdev_enable_event_code(dev, EV_KEY, BTN_LEFT, nullptr);
    libevdev_enable_event_code(dev, EV_KEY, BTN_RIGHT, nullptr);
    libevdev_enable_property(dev, INPUT_PROP_POINTER);
    libevdev_uinput* device = nullptr;
    auto watch = std::make_unique<ReaderWatch>();  // before the node appears
    // In managed mode libevdev opens /dev/uinput itself and closes it when the device is
    // destroyed, so the injector keeps no descriptor.
    const int rc = libevdev_uinput_create_from_device(dev, LIBEVDEV_UINPUT_OPEN_MANAGED, &device);
    libevdev_free(dev);
    if (rc < 0) {
        if (error)
            *error = std::string("cannot create the injected pointer device through /dev/uinput: ") +
                     std::strerror(-rc);
        return nullptr;
    }
    return std::make_unique<UinputInjector>(device, std::move(watch));
}

}  // namespace osdevice
