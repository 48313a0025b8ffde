#include "quorvelcore/ReportThreads.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>

#include "Frames.h"
#include "quorvelcore/Device.h"
#include "quorvelcore/Machine.h"
#include "tracebook/Tracebook.h"

namespace quorvel {
namespace {

std::atomic<osdevice::MouseInjector*> g_injector{nullptr};
_THREAD_CONTROL_INFO g_reportThreads[kMaxFrames];

bool Running(const _THREAD_CONTROL_INFO& r) {
    const int32_t s = r.state;
    return s == THREAD_RUNNING || s == THREAD_PAUSED;
}

}  // namespace

void SetMouseInjector(osdevice::MouseInjector* injector) {
    g_injector = injector;
}

uint32_t StartControlThread(_THREAD_CONTROL_INFO& record) {
    if (record.state == THREAD_RUNNING) return RESULT_OK;
    // A thread left paused or stopping is asked to leave and waited for; threads are never killed.
    if (record.thread.joinable()) StopControlThread(record);
    record.state = THREAD_RUNNING;
    try {
        record.thread = std::thread([&record] { record.routine(record); });
    } catch (const std::exception&) {
        record.state = THREAD_ENDED;
        return RESULT_THREAD_FAILED;
    }
    return RESULT_OK;
}

void StopControlThread(_THREAD_CONTROL_INFO& record) {
    if (!record.thread.joinable()) return;
    if (record.thread.get_id() == std::this_thread::get_id()) return;
    int32_t state = record.state;
    while ((state == THREAD_RUNNING || state == THREAD_PAUSED) &&
           !record.state.compare_exchange_weak(state, THREAD_STOPPING)) {
    }
    if (record.wake) record.wake();
    record.thread.join();
}

void MapToDesktop(int32_t screenIndex, int32_t dx, int32_t dy, int32_t* outX, int32_t* outY) {
    _MONITOR_TABLE t = GetMonitorTable();
    if (t.count == 0) {
        EnumMonitors();
        t = GetMonitorTable();
    }
    if (t.count <= 1) {  // one screen: the frame's range is the desktop's
        *outX = dx;
        *outY = dy;
        return;
    }
    const MonitorEntry& m = t.entries[screenIndex >= 0 && screenIndex < t.count ? screenIndex : 0];
    double left = t.entries[0].left, top = t.entries[0].top;
    double right = left + t.entries[0].width, bottom = top + t.entries[0].height;
    for (int i = 1; i < t.count; ++i) {
        left = std::min<double>(left, t.entries[i].left);
        top = std::min<double>(top, t.entries[i].top);
        right = std::max(right, t.entries[i].left + t.entries[i].width);
        bottom = std::max(bottom, t.entries[i].top + t.entries[i].height);
    }
    const double px = m.left - left + dx / 65535.0 * m.width;
    const double py = m.top - top + dy / 65535.0 * m.height;
    *outX = static_cast<int32_t>(std::lround(std::clamp(px / (right - left) * 65535, 0.0, 65535.0)));
    *outY = static_cast<int32_t>(std::lround(std::clamp(py / (bottom - top) * 65535, 0.0, 65535.0)));
}

uint32_t HandleDeviceReport(int frame) {
    _MOUSE_EVENT_LIST events;
    events.count = 0;
    const uint32_t r = HandleInputReport(frame, events);
    if (r != RESULT_OK) return r;
    osdevice::MouseInjector* injector = g_injector;
    if (!injector || events.count == 0) return RESULT_OK;
    const int32_t screen = GetScreenIndex(frame);
    for (uint32_t i = 0; i < events.count && i < MAX_MOUSE_EVENTS; ++i) {
        osdevice::MouseInput in;
        MapToDesktop(screen, events.events[i].dx, events.events[i].dy, &in.x, &in.y);
        in.flags = events.events[i].flags;
        injector->Inject(in);  // one failed injection does not stop the others
    }
    return RESULT_OK;
}

void DeviceReportLoop(_THREAD_CONTROL_INFO& record, int frame) {
    Frame& f = FrameAt(frame);
    f.stopping = false;
    auto leaving = [&] { return !Running(record); };
    while (Running(record)) {
        try {
            if (record.state == THREAD_PAUSED) {
                PumpMessages();
                WaitOnFrame(f, 50, [&] { return record.state != THREAD_PAUSED; });
            } else if (GetDeviceState(frame) == DEVICE_CONNECTED) {
                HandleDeviceReport(frame);
            } else {
                WaitOnFrame(f, 50, [&] { return leaving() || GetDeviceState(frame) == DEVICE_CONNECTED; });
            }
        } catch (const std::exception& e) {
            LogError("quorvel", __FILE__, __LINE__, "report thread of frame %d: %s", frame, e.what());
            WaitOnFrame(f, 50, leaving);
        }
    }
    if (record.onEnded) record.onEnded(record);
    record.state = THREAD_ENDED;
}

_THREAD_CONTROL_INFO& GetReportThreadRecord(int frame) {
    return g_reportThreads[ValidFrame(frame) ? frame : 0];
}

void StartReportThreads() {
    for (int i = 0; i < kMaxFrames; ++i) {
        _THREAD_CONTROL_INFO& r = g_reportThreads[i];
        r.routine = [i](_THREAD_CONTROL_INFO& rec) { DeviceReportLoop(rec, i); };
        r.onEnded = nullptr;
        r.wake = [i] {
            Frame& f = FrameAt(i);
            f.stopping = true;
            f.usb.Wake();
            NotifyFrame(f);
        };
        StartControlThread(r);
    }
}

void StopReportThreads() {
    for (_THREAD_CONTROL_INFO& r : g_reportThreads) StopControlThread(r);
}

}  // namespace quorvel
