#pragma once
// The background routines that keep the frames usable: the connect thread and its pass, the touch-mode
// choice of each frame, the tablet-service keeper, the presence watcher and the calibration-request
// watcher. What they ask of the forms goes through ConnectionUi, which the main form carries out on
// the main thread.
#include <atomic>
#include <cstdint>
#include <string>

#include "quorvelcore/DeviceRecord.h"
#include "quorvelcore/ReportThreads.h"

namespace quorvel {

constexpr int32_t CONNECTION_CONNECTING = 528;
constexpr int kConnectAttempts = 5;
constexpr int kCalibrationRepairTries = 5;

class ConnectionUi {
public:
    virtual ~ConnectionUi() = default;
    virtual void ShowConnectionState(int32_t state) = 0;
    virtual void ClosePassForms() = 0;  // the screen, settings and draw-test forms
    virtual void UpdateMakerLabels() = 0;
    virtual void SetFrameInfoTexts(int frame, const std::string& version, const std::string& date,
                                   const std::string& serial) = 0;
    virtual void NoteConnectionPass() = 0;
    // Whether the screen, calibration and custom-key forms exist (the watcher waits for them).
    virtual bool CalibrationFormsExist() = 0;
    virtual void StartCalibration() = 0;
};

// Feature flags of the device information the forms read: the frame offers no single-touch mode
// (reserved byte C), the second feature flag (reserved byte B), the AD limits (the configuration values
// X minimum, X maximum, Y minimum, Y maximum).
inline bool HasNoSingleMode(const _DEVICE_INFO_BLOCK& info) { return info.reservedC == 1; }
inline bool HasSecondFeature(const _DEVICE_INFO_BLOCK& info) { return info.reservedB == 1; }

// Multi-touch counts only where the system handles it and the frame offers it.
bool MultiTouchAllowed(int frame);
uint32_t ChooseTouchMode(int frame, uint8_t parameterByte);

// One pass over every enumerated frame (steps 3 to 11 of a connect cycle, without the final wait):
// 1 when every frame came up, else the failing result (544 also when nothing was found or opened).
uint32_t RunConnectPass(ConnectionUi& ui);
// One cycle of the connect thread: a pass when frame 0 is not connected, then its wait.
void ConnectCycle(ConnectionUi& ui);

void SetConnectEnabled(bool enabled);
bool GetConnectEnabled();

void InitTabletService();
void TabletServiceCycle();
void PresenceCycle();
// The calibration-request watcher's cycle; returns the time it waits next (ms).
uint32_t CalibrationRequestCycle(ConnectionUi& ui);

// The thread routines (loops over the cycles above while the record runs).
void DeviceConnectThread(_THREAD_CONTROL_INFO& record, ConnectionUi& ui);
void TabletServiceKeeper(_THREAD_CONTROL_INFO& record);
void DevicePresenceWatcher(_THREAD_CONTROL_INFO& record);
void CalibrationRequestWatcher(_THREAD_CONTROL_INFO& record, ConnectionUi& ui);

}  // namespace quorvel
