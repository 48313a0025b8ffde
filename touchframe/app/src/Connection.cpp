// The connect pass and the watchers. Every wait is DelayWithMessages, so the clock of the tests decides
// when a wait is over.
#include "quorvelapp/Connection.h"

#include <array>
#include <atomic>
#include <cstring>
#include <exception>

#include "quorvelcore/Device.h"
#include "quorvelcore/EdgeKeys.h"
#include "quorvelcore/KeyActions.h"
#include "quorvelcore/Machine.h"
#include "quorvelcore/ShareMemory.h"
#include "quorvelcore/Transport.h"
#include "tracebook/Tracebook.h"

namespace quorvel {
namespace {

// Atomic because the setter and the connect cycle may run on different threads. It starts false,
// so ConnectCycle opens no device until SetConnectEnabled(true).
std::atomic<bool> g_connectEnabled{false};
constexpr const char* kTabletService = "TabletInputService";
constexpr const char* kUnknown = "Unknown";

// A paused record counts as running, so a pause does not end RunThreadLoop. The state is read
// once, so both comparisons see the same value.
bool Running(const _THREAD_CONTROL_INFO& r) {
    const int32_t s = r.state;
    return s == THREAD_RUNNING || s == THREAD_PAUSED;
}

// Drops what an earlier connection left for this frame, so the getters used during bring-up cannot
// answer with old data.
void ForgetFrame(ConnectionUi& ui, int frame) {
    ClearDeviceInfo(frame);
    ClearInitTable(frame);
    ClearCalibrationReply(frame);
    ClearSettings(frame);
    ui.SetFrameInfoTexts(frame, kUnknown, kUnknown, kUnknown);
}

// STEP_COUNT has to stay last: it sizes done_.
enum Step { STEP_INFO, STEP_KEYS, STEP_INIT, STEP_CALIBRATION, STEP_SETTINGS, STEP_MODE, STEP_COUNT };

// The steps of one frame; `done` holds the steps a former attempt finished.
class FrameBringUp {
public:
    FrameBringUp(ConnectionUi& ui, int frame) : ui_(ui), frame_(frame) {}

    // 1 when the frame is up; 544 abort; another value a failed attempt; 0 start again uncounted.
    uint32_t Attempt() {
        ui_.ShowConnectionState(CONNECTION_CONNECTING);
        // Device information comes first because ReadKeys and ReadInit decide from it whether the
        // frame has a table to read at all.
        uint32_t r = ReadInfo();
        if (r != RESULT_OK) return r;
        if ((r = ReadKeys()) != RESULT_OK) return r;
        ui_.SetFrameInfoTexts(frame_, GetHardwareVersionText(frame_), GetProductDateText(frame_),
                              GetProductSerialText(frame_));
        ui_.ShowConnectionState(CONNECTION_CONNECTING);
        if ((r = ReadInit()) != RESULT_OK) return r;
        if ((r = ReadStoredCalibration()) != RESULT_OK) return r;
        if (!done_[STEP_SETTINGS] && (r = ReadSettings(frame_, 1)) != RESULT_OK) return r;
        done_[STEP_SETTINGS] = true;
        ui_.ShowConnectionState(CONNECTION_CONNECTING);
        // The touch mode has no done flag, so an attempt that gets this far sends it again. It
        // needs the settings read just above.
        return ChooseTouchMode(frame_, 1);
    }

private:
    uint32_t ReadInfo() {
        if (done_[STEP_INFO]) return RESULT_OK;
        uint32_t r = RESULT_NO_REPLY;
        // A lost device ends the loop at once. With any other failure there are ten reads here and
        // one more below, so one attempt can make eleven.
        for (int i = 0; i < 10; ++i) {
            r = ReadDeviceInfo(frame_, 1);
            if (r == RESULT_OK || r == RESULT_DEVICE_LOST) break;
            ui_.ShowConnectionState(CONNECTION_CONNECTING);
        }
        if (r != RESULT_OK && r != RESULT_DEVICE_LOST) r = ReadDeviceInfo(frame_, 1);
        if (r == RESULT_OK) done_[STEP_INFO] = true;
        return r;
    }

    uint32_t ReadKeys() {
        const auto info = GetDeviceInfo(frame_);
        // Bit 0 of featureBits announces a key table. Without it the step counts as done and
        // nothing is read.
        const bool hasKeyTable = info && (info->featureBits & 1);
        if (!done_[STEP_KEYS] && hasKeyTable) {
            const uint32_t r = ReadKeyTableFromDevice(frame_, nullptr);
            if (r != RESULT_OK) return r;
            const auto layout = GetEKeyLayoutFromDevice();
            SaveEKeyLayout(nullptr, &layout);
            LoadEKeyLayout(nullptr);
        }
        done_[STEP_KEYS] = true;
        return RESULT_OK;
    }

    uint32_t ReadInit() {
        const auto info = GetDeviceInfo(frame_);
        if (info && info->modelType == 2) done_[STEP_INIT] = true;  // such frames keep no init table
        if (!done_[STEP_INIT]) {
            const uint32_t r = ReadInitTable(frame_, 1);
            if (r != RESULT_OK) return r;
        }
        done_[STEP_INIT] = true;
        ui_.ShowConnectionState(CONNECTION_CONNECTING);
        return RESULT_OK;
    }

    // A stored calibration marked 0xEE is written back repaired; after kCalibrationRepairTries the
    // frame keeps its default calibration and the pass goes on.
    uint32_t ReadStoredCalibration() {
        if (done_[STEP_CALIBRATION]) return RESULT_OK;
        const uint32_t r = ReadCalibration(frame_, 1);
        if (r != RESULT_OK) return r;
        const auto reply = GetCalibrationReplyCopy(frame_);
        // Returning 0 makes BringUpFrame start again without using up a counted attempt.
        if (!reply) return 0;
        if ((*reply)[20] == 0xEE && repairs_ < kCalibrationRepairTries) {
            // Counted before the write, so a repair that fails still uses up a try and the loop of
            // repairs ends.
            ++repairs_;
            std::array<uint8_t, 64> payload{};
            // The payload is the reply from byte 27 on, so reply byte 52 lands in payload[25],
            // which is cleared next. The reply must hold 27 to 91 bytes for the copy to fit the
            // 64.
            std::memcpy(payload.data(), reply->data() + 27, reply->size() - 27);
            payload[25] = 0;
            WriteCalibrationRaw(frame_, payload.data());
            // A fresh copy is needed because `reply` still holds the bytes from before the write.
            // If the mark is still there, the step stays undone and the next attempt reads the
            // calibration again.
            const auto after = GetCalibrationReplyCopy(frame_);
            if (!after || (*after)[20] == 0xEE) return 0;
        } else if ((*reply)[20] == 0xEE) {
            LogError("quorvel", __FILE__, __LINE__, "frame %d keeps reporting a damaged calibration; using the default", frame_);
        }
        done_[STEP_CALIBRATION] = true;
        ui_.ShowConnectionState(CONNECTION_CONNECTING);
        return RESULT_OK;
    }

    ConnectionUi& ui_;
    int frame_;
    // Lives for one BringUpFrame call, so a new connect pass repeats the whole sequence.
    bool done_[STEP_COUNT] = {};
    int repairs_ = 0;
};

// Up to five counted attempts; uncounted restarts are bounded too, so a frame cannot hold the pass.
uint32_t BringUpFrame(ConnectionUi& ui, int frame) {
    // Made outside the loop so that finished steps and used repair tries carry over from one
    // attempt to the next.
    FrameBringUp bringUp(ui, frame);
    int attempts = 0;
    for (int restarts = 0; restarts < 100; ++restarts) {
        const uint32_t r = bringUp.Attempt();
        if (r == RESULT_OK || r == RESULT_DEVICE_LOST) return r;
        if (r == 0) continue;
        if (++attempts >= kConnectAttempts) return r;
    }
    return RESULT_NO_REPLY;
}

// Fails the pass when a frame's mode had to be replaced or its device is no longer connected.
// ChooseTouchMode raises the flag; RunConnectPass clears it at the start of the next pass. The
// command goes to the first flagged frame, since the function returns right there.
uint32_t ModeResetCheck(int n) {
    for (int j = 0; j < n; ++j) {
        if (GetModeResetFlag(j)) {
            SendRunModeCommand(j, 17, nullptr);
            return RESULT_DEVICE_LOST;
        }
        if (GetDeviceState(j) != DEVICE_CONNECTED) return RESULT_DEVICE_LOST;
    }
    return RESULT_OK;
}

bool AnyFrameInMultiMode() {
    for (int j = 0; j < GetTouchDeviceCount(); ++j) {
        const auto s = GetSettings(j);
        if (s && s->touchMode == TOUCH_MODE_MULTI) return true;
    }
    return false;
}

bool DigitizerReady() {
    // Both bits have to be set: 0xC0 is ready, 0x80 or 0x40 alone is not.
    const uint32_t d = GetDigitizerMetrics();
    return (d & 0x80) && (d & 0x40);
}

}  // namespace

bool MultiTouchAllowed(int frame) {
    const auto info = GetDeviceInfo(frame);
    return GetOsVersionFlag() == 1 && info && info->multiTouch == 1;
}

// Sends the stored mode if the frame can use it and mouse mode otherwise. A replaced mode raises
// the reset flag before the command is sent, so ModeResetCheck sees it later. Without settings
// there is nothing to choose from and the device counts as lost.
uint32_t ChooseTouchMode(int frame, uint8_t parameterByte) {
    const bool multiAllowed = MultiTouchAllowed(frame);
    const auto settings = GetSettings(frame);
    if (!settings) return RESULT_DEVICE_LOST;
    uint8_t mode = settings->touchMode;
    // This fallback sends 1 as the number of touch points; the two below keep the stored number.
    if (mode == TOUCH_MODE_MULTI && !multiAllowed) {
        SetModeResetFlag(frame, 1);
        return SetTouchMode(frame, TOUCH_MODE_MOUSE, parameterByte, 1, 1);
    }
    if (mode != TOUCH_MODE_SINGLE && mode != TOUCH_MODE_MULTI && mode != TOUCH_MODE_MOUSE) {
        SetModeResetFlag(frame, 1);
        mode = TOUCH_MODE_MOUSE;
    }
    const auto info = GetDeviceInfo(frame);
    if (mode == TOUCH_MODE_SINGLE && info && HasNoSingleMode(*info)) {
        SetModeResetFlag(frame, 1);
        mode = TOUCH_MODE_MOUSE;
    }
    return SetTouchMode(frame, mode, settings->touchPoints, parameterByte, 1);
}

uint32_t RunConnectPass(ConnectionUi& ui) {
    ui.ClosePassForms();
    ui.UpdateMakerLabels();
    ResetDeviceStates();
    DelayWithMessages(100);
    EnumTouchDevices();
    DelayWithMessages(100);
    EnumTouchDevices();
    // The count is taken after the second enumeration and stays fixed for the rest of the pass.
    const int n = GetTouchDeviceCount();
    if (n == 0) {
        ui.ShowConnectionState(DEVICE_DISCONNECTED);
        return RESULT_DEVICE_LOST;
    }
    for (int j = 0; j < n; ++j) {
        SetModeResetFlag(j, 0);
        ForgetFrame(ui, j);
    }
    if (OpenDevices() != RESULT_OK) {
        ui.ShowConnectionState(DEVICE_DISCONNECTED);
        return RESULT_DEVICE_LOST;
    }
    DelayWithMessages(100);
    uint32_t result = RESULT_OK;
    // Frames come up one after another, and the first failure stops the loop with its code in
    // `result`.
    for (int i = 0; i < n && result == RESULT_OK; ++i) result = BringUpFrame(ui, i);
    // The flags are checked after the last frame is up, so one replaced mode does not keep the
    // other frames from being set up.
    if (result == RESULT_OK) result = ModeResetCheck(n);
    if (result != RESULT_OK) {
        MarkDevicesFailed();
        ui.ShowConnectionState(DEVICE_DISCONNECTED);
        DelayWithMessages(1000);
        for (int j = 0; j < n; ++j) {
            MarkDevicesFailed();
            ForgetFrame(ui, j);
        }
        DelayWithMessages(100);
    }
    ui.ShowConnectionState(DEVICE_CONNECTED);
    ui.UpdateMakerLabels();
    for (int j = 0; j < n; ++j) {
        const auto info = GetDeviceInfo(j);
        if (!info || info->modelType != 2) SendRunModeCommand(j, 18, nullptr);
    }
    if (result == RESULT_OK) ui.NoteConnectionPass();
    return result;
}

void ConnectCycle(ConnectionUi& ui) {
    if (!GetConnectEnabled()) {
        ui.ShowConnectionState(DEVICE_DISCONNECTED);
    } else if (GetDeviceState(0) != DEVICE_CONNECTED) {
        try {
            RunConnectPass(ui);
        } catch (const std::exception& e) {
            LogError("quorvel", __FILE__, __LINE__, "connect pass: %s", e.what());
            // Leaves device 0 not connected, so the next cycle tries again after the wait below.
            SetDeviceState(0, DEVICE_DISCONNECTED);
            CloseDevices(true, 0);
        }
    }
    DelayWithMessages(1000);
}

void SetConnectEnabled(bool enabled) { g_connectEnabled = enabled; }
bool GetConnectEnabled() { return g_connectEnabled; }

void InitTabletService() {
    if (GetOsVersionFlag() != 1) return;
    StartServiceAndWait(kTabletService, 2, 1000);
    // At start-up the service may be stopped and started again to get the digitizer ready.
    // TabletServiceCycle, which repeats, just starts it and does not stop it.
    if (AnyFrameInMultiMode() && !DigitizerReady()) {
        StopServiceWithRetry(kTabletService);
        StartServiceAndWait(kTabletService, 2, 1000);
    }
}

void TabletServiceCycle() {
    if (GetOsVersionFlag() != 1) return;
    StartServiceAndWait(kTabletService, 2, 1000);
    if (AnyFrameInMultiMode() && !DigitizerReady()) StartServiceAndWait(kTabletService, 2, 1000);
}

void PresenceCycle() {
    // Compares the count of the last enumeration with the devices present now, so a plugged or
    // unplugged device shows as a difference.
    if (static_cast<uint32_t>(GetTouchDeviceCount()) != CountTouchDevices()) MarkDevicesFailed();
}

// Returns the wait in milliseconds before the next call: 2000 without forms, 500 without a
// request, 100 after a failed read, and 0 once a request was taken. A request from this process
// goes before one in shared memory.
uint32_t CalibrationRequestCycle(ConnectionUi& ui) {
    if (!ui.CalibrationFormsExist()) return 2000;
    if (GetCalibrationRequested() == 1) {
        ui.StartCalibration();
        SetCalibrationRequested(0);
        return 0;
    }
    uint8_t request = 0;
    if (ShareMemoryReadRequest(&request) != SHM_DONE) return 100;
    if (request == 0) return 500;
    if (request == SHM_REQUEST_CALIBRATION) ui.StartCalibration();
    return 0;
}

namespace {

// Runs `cycle` while the record runs; a cycle that throws ends early. Returns the record to ended.
template <class Cycle>
void RunThreadLoop(_THREAD_CONTROL_INFO& record, Cycle cycle) {
    while (Running(record)) {
        // This value stands when the cycle throws, so a cycle that keeps failing does not spin
        // without a pause.
        uint32_t wait = 100;
        try {
            wait = cycle();
        } catch (const std::exception&) {
        }
        if (wait) DelayWithMessages(wait);
    }
    // The callback runs before the state changes, so whoever sees THREAD_ENDED knows that it has
    // finished.
    if (record.onEnded) record.onEnded(record);
    record.state = THREAD_ENDED;
}

}  // namespace

void DeviceConnectThread(_THREAD_CONTROL_INFO& record, ConnectionUi& ui) {
    RunThreadLoop(record, [&] {
        ConnectCycle(ui);
        // No extra wait, because ConnectCycle already waits a second itself.
        return 0u;
    });
}

void TabletServiceKeeper(_THREAD_CONTROL_INFO& record) {
    RunThreadLoop(record, [] {
        TabletServiceCycle();
        return 1500u;
    });
}

void DevicePresenceWatcher(_THREAD_CONTROL_INFO& record) {
    RunThreadLoop(record, [] {
        PresenceCycle();
        return 1000u;
    });
}

void CalibrationRequestWatcher(_THREAD_CONTROL_INFO& record, ConnectionUi& ui) {
    RunThreadLoop(record, [&] { return CalibrationRequestCycle(ui); });
}

}  // namespace quorvel
