#pragma once
// The four device records and what belongs to each frame. The report loop stores replies under the
// record's lock and wakes the waiters; operations wait on the record with deadlines from the clock.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "oscore/Clock.h"
#include "quorvelcore/Device.h"
#include "quorvelcore/Filters.h"
#include "quorvelcore/TouchTracking.h"
#include "quorvelcore/Transport.h"

namespace quorvel {

// Tracker state of one frame, used by its report thread only.
struct TouchTracker {
    int state = 1;
    _TOUCH_SAMPLE history[MAX_HISTORY];
    int historyCount = 0;
    int pending = 0;
    _TOUCH_SAMPLE anchor{};
    _TOUCH_SAMPLE previous{};
    int longPressDone = 0;
    int longPressCount = 0;
    _TOUCH_SAMPLE longPressReference{};
    _TOUCH_SAMPLE longPressSamples[8];
    _TOUCH_SAMPLE pressBuffer[MAX_HISTORY];
    int pressCount = 0;
    int upCounter = 0;
    int releaseCounter = 0;
    uint32_t releaseTime = 0;
    uint32_t lastNoTouchStamp = 0;
    SpeedSamples speed;
};

constexpr int MAX_EDGE_SAMPLES = 2000;

struct EdgeKeyCollector {
    _TOUCH_SAMPLE samples[MAX_EDGE_SAMPLES];
    int count = 0;
    int noTouchCount = 0;
};

// Dwell capture of calibration targets.
struct DwellCollector {
    _TOUCH_SAMPLE samples[400];
    int count = 0;
    int gapCount = 0;
};

struct Frame {
    std::mutex lock;  // guards everything below the mailbox that the report loop stores
    std::condition_variable changed;

    _DEVICE_MAILBOX mailbox;
    CUsbIF usb;
    std::atomic<int32_t> connectStep{CONNECT_CLOSED};
    std::atomic<int32_t> state{DEVICE_DISCONNECTED};
    std::atomic<uint8_t> reportsEnabled{0};
    std::atomic<bool> stopping{false};  // the report thread is asked to leave

    int32_t screenIndex = 0;
    _CALIBRATION_BLOCK calibration{};
    uint8_t axesSwapped = 0;
    _CALIBRATION_BLOCK edgeCalibration{};
    _DEVICE_INFO_BLOCK deviceInfo{};
    int32_t deviceInfoValid = 0;
    _CALIBRATION_REPLY calibrationReply{};
    Report64 calibrationReplyCopy{};
    uint8_t calibrationReplyValid = 0;
    _TOUCH_SETTINGS settings{};
    uint8_t settingsValid = 0;
    uint8_t xChunkFlags[MAX_CHUNKS] = {};
    uint8_t yChunkFlags[MAX_CHUNKS] = {};
    _LIGHT_TABLE initTable{};
    std::array<uint8_t, 32> rawReply{};
    uint8_t rawReplyValid = 0;
    Report64 lastReply{};
    uint8_t lastReplyValid = 0;
    Report64 runModeReply{};
    uint8_t runModeReplyValid = 0;
    uint8_t modeResetFlag = 0;
    _LIGHT_TABLE checkTable{};
    std::array<uint8_t, 40> lightConfig{};
    uint8_t blockedLights[MAX_LIGHTS] = {};
    Report64 wideReport{};
    uint8_t tableRows[64][100][40] = {};
    int32_t pointEcho = -1;
    _CAPTURE_POINT_INFO capture{};

    // Report thread only.
    TouchTracker tracker;
    EdgeKeyCollector edgeKeys;
};

Frame& FrameAt(int frame);  // frames outside 0..3 read as frame 0
bool ValidFrame(int frame);
void NotifyFrame(Frame& f);  // wakes everyone waiting on the record
void NotifyAllFrames();
bool IsConnected(int frame);

// Waits until done() holds (called with the record locked) or ms pass by the clock.
bool WaitOnFrame(Frame& f, uint32_t ms, const std::function<bool()>& done);
// The handover of a command to the frame's writer thread waits in real time (see os::SystemTime).
bool WaitOnFrameRealTime(Frame& f, uint32_t ms, const std::function<bool()>& done);
bool WaitOn(std::mutex& m, std::condition_variable& cv, uint32_t ms, const std::function<bool()>& done);
bool WaitOn(std::mutex& m, std::condition_variable& cv, uint32_t ms, const std::function<bool()>& done,
            os::Clock& clock);

// Process-wide flags and the shared dwell collector of frames 1..3.
struct DeviceGlobals {
    std::atomic<bool> drawTestActive{false};
    std::atomic<int> deviceInfoSource{32};
    std::atomic<int> calibrationCancel{0};
    std::atomic<int> calibrationVersion{1};
    std::mutex captureLock;
    std::condition_variable captureChanged;
    DwellCollector dwell[2];  // frame 0, and frames 1..3 together
};
DeviceGlobals& Globals();

// Internal steps shared by the files of the device service.
void ResetTracker(int frame);
void FeedDwellCapture(int frame, const uint8_t* report);
void ClearTable(Frame& f, _LIGHT_TABLE& table);
int LightCountsLocked(const Frame& f, int* x, int* y);
int LightScaleLocked(const Frame& f);

}  // namespace quorvel
