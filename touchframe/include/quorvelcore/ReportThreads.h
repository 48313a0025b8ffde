#pragma once
// Report threads: one per frame, the only one that writes the frame's commands and reads its reports;
// in single-touch mode it injects the tracker's mouse events. The thread-control record serves the
// program's other background threads too.
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "osdevice/MouseInjector.h"

namespace quorvel {

constexpr int32_t THREAD_RUNNING = 16;
constexpr int32_t THREAD_PAUSED = 32;
constexpr int32_t THREAD_ENDED = 64;
constexpr int32_t THREAD_STOPPING = 0;  // asks the routine to leave its loop

struct _THREAD_CONTROL_INFO {
    std::thread thread;
    std::atomic<int32_t> state{THREAD_ENDED};
    std::function<void(_THREAD_CONTROL_INFO&)> routine;
    std::function<void(_THREAD_CONTROL_INFO&)> onEnded;
    // Ends the routine's current wait early; set by whoever knows what the routine waits on.
    std::function<void()> wake;
};

uint32_t StartControlThread(_THREAD_CONTROL_INFO& record);  // 1, or 256
// Cooperative stop: asks the routine to leave its loop and waits until its thread has ended.
void StopControlThread(_THREAD_CONTROL_INFO& record);

void DeviceReportLoop(_THREAD_CONTROL_INFO& record, int frame);
uint32_t HandleDeviceReport(int frame);

// The injector the report threads use (null: injected input goes nowhere).
void SetMouseInjector(osdevice::MouseInjector* injector);
// Position 0..65535 on the frame's screen to 0..65535 across the desktop of all screens.
void MapToDesktop(int32_t screenIndex, int32_t dx, int32_t dy, int32_t* outX, int32_t* outY);

// The four report threads of the program.
_THREAD_CONTROL_INFO& GetReportThreadRecord(int frame);
void StartReportThreads();
void StopReportThreads();

}  // namespace quorvel
