#pragma once
// Mouse injection: absolute positions 0..65535 across the desktop with the button flags of absolute
// mouse input. uinput through libevdev for real use, a recording injector for tests.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "oscore/Export.h"

namespace osdevice {

constexpr uint32_t MOUSE_MOVE = 0x0001;
constexpr uint32_t MOUSE_LEFT_DOWN = 0x0002;
constexpr uint32_t MOUSE_LEFT_UP = 0x0004;
constexpr uint32_t MOUSE_RIGHT_DOWN = 0x0008;
constexpr uint32_t MOUSE_RIGHT_UP = 0x0010;
constexpr uint32_t MOUSE_ABSOLUTE = 0x8000;

struct MouseInput {
    int32_t x = 0;  // 0..65535 across the desktop (the bounding box of all screens)
    int32_t y = 0;
    uint32_t flags = 0;
    bool operator==(const MouseInput&) const = default;
};

class WB_EXPORT MouseInjector {
public:
    virtual ~MouseInjector();
    virtual bool Inject(const MouseInput& input) = 0;
};

// Keeps every injected input; tests wait on it instead of sleeping.
class WB_EXPORT RecordingInjector final : public MouseInjector {
public:
    bool Inject(const MouseInput& input) override;
    std::vector<MouseInput> Events() const;
    size_t Count() const;
    void Clear();
    // True once at least n inputs were injected; false when `guard` (a hang guard, not a timing) ran out.
    bool WaitForCount(size_t n, std::chrono::milliseconds guard = std::chrono::seconds(10)) const;

private:
    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    std::vector<MouseInput> events_;
};

// An absolute pointer device through /dev/uinput. Null with a message in *error when it cannot be made.
WB_EXPORT std::unique_ptr<MouseInjector> CreateUinputInjector(std::string* error);

}  // namespace osdevice
