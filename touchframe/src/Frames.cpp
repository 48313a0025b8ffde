#include "Frames.h"

#include <chrono>

#include "oscore/Clock.h"
#include "quorvelcore/Machine.h"

namespace quorvel {
namespace {
Frame g_frames[kMaxFrames];
DeviceGlobals g_globals;
}  // namespace

bool ValidFrame(int frame) {
    return frame >= 0 && frame < kMaxFrames;
}
Frame& FrameAt(int frame) {
    return g_frames[ValidFrame(frame) ? frame : 0];
}
DeviceGlobals& Globals() {
    return g_globals;
}

void NotifyFrame(Frame& f) {
    { std::lock_guard lock(f.lock); }
    f.changed.notify_all();
}

void NotifyAllFrames() {
    for (Frame& f : g_frames) NotifyFrame(f);
    { std::lock_guard lock(g_globals.captureLock); }
    g_globals.captureChanged.notify_all();
}

bool WaitOnFrame(Frame& f, uint32_t ms, const std::function<bool()>& done) {
    return WaitOn(f.lock, f.changed, ms, done);
}

bool WaitOnFrameRealTime(Frame& f, uint32_t ms, const std::function<bool()>& done) {
    return WaitOn(f.lock, f.changed, ms, done, os::SystemTime());
}

bool WaitOn(std::mutex& m, std::condition_variable& cv, uint32_t ms, const std::function<bool()>& done) {
    return WaitOn(m, cv, ms, done, os::CurrentClock());
}

bool WaitOn(std::mutex& m, std::condition_variable& cv, uint32_t ms, const std::function<bool()>& done,
            os::Clock& clock) {
    const uint64_t deadline = clock.NowMs() + ms;
    std::unique_lock lock(m);
    while (!done()) {
        if (clock.NowMs() >= deadline) return false;
        lock.unlock();
        PumpMessages();
        lock.lock();
        if (done()) break;
        // Time comes from the injectable clock; the real slice only notices a clock moved by others.
        cv.wait_for(lock, std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace quorvel
