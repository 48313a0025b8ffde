#pragma once
// A fresh input device loses the events written before the desktop's input stack opened its node (it
// does so a moment after the node appears). The injectors hold their first event until a process
// opened the node: an inotify watch on the device folder, set before the device is made, sees it.
#include <string>

#include "oscore/Export.h"

struct libevdev_uinput;

namespace osdevice {

class WB_EXPORT ReaderWatch {
public:
    explicit ReaderWatch(const std::string& folder = "/dev/input");
    ~ReaderWatch();
    ReaderWatch(const ReaderWatch&) = delete;
    ReaderWatch& operator=(const ReaderWatch&) = delete;

    bool Watching() const { return fd_ >= 0; }
    // True once `node` (a file of the folder, by its path) was opened by some process since the watch
    // began; waits for that at most `limitMs`. Without a watch: true at once (nothing to wait for).
    bool WaitForOpen(const std::string& node, int limitMs);
    // Ends the watch: every later wait returns at once.
    void Forget();

private:
    bool Drain(const std::string& name);
    int fd_ = -1;
    std::string folder_;
    bool seen_ = false;
};

// The first event of a device waits (once, at most a second) for a reader of its node; a device no one
// reads (a desktop without an input stack) then goes on without one.
void WaitForReaderOnce(ReaderWatch& watch, libevdev_uinput* device);

}  // namespace osdevice
