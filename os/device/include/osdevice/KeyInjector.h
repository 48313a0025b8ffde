#pragma once
// Key injection: presses and releases of the few keys the touch frame's keys send (left meta, Page Up,
// Page Down), named by their virtual-key codes. A uinput keyboard through libevdev for real use, a
// recording injector for tests.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "oscore/Export.h"

namespace osdevice {

constexpr uint16_t VK_PRIOR_KEY = 0x21;  // Page Up
constexpr uint16_t VK_NEXT_KEY = 0x22;   // Page Down
constexpr uint16_t VK_LWIN_KEY = 0x5B;   // left Windows (meta) key

struct KeyInput {
    uint16_t virtualKey = 0;
    bool down = false;
    bool operator==(const KeyInput&) const = default;
};

class WB_EXPORT KeyInjector {
public:
    virtual ~KeyInjector();
    // False for a key the injector cannot send, or when the device refused the event.
    virtual bool Inject(const KeyInput& input) = 0;
};

// True for the virtual keys the injected keyboard has.
WB_EXPORT bool IsInjectableKey(uint16_t virtualKey);

class WB_EXPORT RecordingKeyInjector final : public KeyInjector {
public:
    bool Inject(const KeyInput& input) override;
    std::vector<KeyInput> Events() const;
    void Clear();

private:
    mutable std::mutex lock_;
    std::vector<KeyInput> events_;
};

// A keyboard with exactly the injectable keys, through the uinput node (normally /dev/uinput). Null with
// a message in *error when the node cannot be opened or the device cannot be made.
WB_EXPORT std::unique_ptr<KeyInjector> CreateUinputKeyInjector(std::string* error,
                                                               const std::string& uinputNode = "/dev/uinput");

}  // namespace osdevice
