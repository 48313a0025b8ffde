#pragma once
// The cameras: where frames come from (the simulated pattern or a V4L2 device through libavdevice), the
// devices there are, and a device's own controls.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "osmedia/Video.h"
#include "osui/Types.h"

namespace visualizer::detail {

struct Device {
    std::wstring name;
    std::string node;  // "/dev/videoN"; empty for the simulated camera
    std::vector<SIZE> sizes;
};

// The devices of a source (the simulated camera alone, the V4L2 capture devices, or none).
std::vector<Device> ListDevices();

class FrameSource {
public:
    virtual ~FrameSource() = default;
    // Waits for the next frame (timeMs from the source's start); false when the source ended or Stop
    // was called.
    virtual bool Read(osmedia::VideoFrame& out) = 0;
    // Makes a waiting Read return false (any thread).
    virtual void Stop() = 0;
};

// Null when the device cannot be opened at that size.
std::unique_ptr<FrameSource> OpenSource(const Device& device, SIZE size);

// A range and value of a device control.
struct ControlRange {
    int minimum = 0, maximum = 0, step = 1, defaultValue = 0, value = 0;
};

// The V4L2 controls of a device node (closed with the object). Ids are V4L2's.
class DeviceControls {
public:
    explicit DeviceControls(const std::string& node);
    ~DeviceControls();
    DeviceControls(const DeviceControls&) = delete;
    DeviceControls& operator=(const DeviceControls&) = delete;
    std::optional<ControlRange> Query(unsigned id) const;
    bool Set(unsigned id, int value) const;

private:
    int fd_ = -1;
};

// V4L2 ids of the controls callers name by number: zoom, roll, brightness, contrast, saturation.
unsigned ZoomControlId();
unsigned RollControlId();
unsigned PropertyControlId(int property);  // 0 for a property without a V4L2 control

}  // namespace visualizer::detail
