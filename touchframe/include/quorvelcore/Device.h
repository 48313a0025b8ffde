#pragma once
// Device records and operations: every operation is a command through the frame's mailbox followed by
// a wait for the reply that the frame's report loop stores. Frames are numbered 0..3.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "quorvelcore/DeviceRecord.h"
#include "quorvelcore/Protocol.h"
#include "quorvelcore/Results.h"

namespace quorvel {

using Report64 = std::array<uint8_t, REPORT_SIZE>;

// Protocol steps.
uint32_t SendDeviceCommand(int frame, uint8_t command, uint8_t subCode, const uint8_t* payload, int length);
uint32_t HandleInputReport(int frame, _MOUSE_EVENT_LIST& events);
uint32_t TransferDeviceReport(int frame, uint8_t* buffer);
// Dispatches one input report already read (the tail of HandleInputReport).
void DispatchInputReport(int frame, const uint8_t* report, _MOUSE_EVENT_LIST& events);
_DEVICE_MAILBOX& GetDeviceMailbox(int frame);

// Operations.
uint32_t ReadDeviceInfo(int frame, int tries);
uint32_t CheckDevice(int frame, int tries);
uint32_t InitDevice(int frame, int tries);
uint32_t ReadInitTable(int frame, int tries);
uint32_t TransferSettings(int frame, uint8_t subCode, const uint8_t* payload, int tries);
uint32_t ReadSettings(int frame, int tries);
uint32_t WriteSettings(int frame, uint16_t modeWord, int smoothCoefficient, int rightKeyDelay,
                       int distanceJudgeRightKeyDown, int rightKeyEnable, int smoothCoefficientMulti,
                       int type, int tries);
uint32_t ReadCalibration(int frame, int polls);
uint32_t WriteCalibration(int frame, int tries, const uint8_t* screenBytes, int blockChoice);
uint32_t WriteCalibrationRaw(int frame, const uint8_t* payload);
uint32_t SendRunModeCommand(int frame, uint8_t subCode, const uint8_t* payload);
uint32_t SetTouchMode(int frame, uint8_t mode, uint8_t points, int tries, int writeFlag);
uint32_t TransferKeyTableBlock(int frame, uint8_t subCode, const uint8_t* payload);

// Connection bookkeeping.
uint32_t OpenDevices();
void CloseDevices(bool all, int frame);
void MarkDevicesFailed();
void SetConnectStep(int frame, int32_t step);
int32_t GetConnectStep(int frame);
void SetDeviceState(int frame, int32_t state);
int32_t GetDeviceState(int frame);
void ResetDeviceStates();

// Accessors: copies, empty while the reply flag is clear.
std::optional<_DEVICE_INFO_BLOCK> GetDeviceInfo(int frame);
void ClearDeviceInfo(int frame);
std::optional<_TOUCH_SETTINGS> GetSettings(int frame);
void ClearSettings(int frame);
std::optional<_CALIBRATION_REPLY> GetCalibrationReply(int frame);
std::optional<Report64> GetCalibrationReplyCopy(int frame);
void ClearCalibrationReply(int frame);
std::optional<Report64> GetLastReply(int frame);
void ClearLastReply(int frame);
std::optional<std::array<uint8_t, 32>> GetRawReply(int frame);
void ClearRawReply(int frame);
bool GetRunModeReply(int frame);
void ClearRunModeReply(int frame);
std::optional<_LIGHT_TABLE> GetInitTable(int frame);
void ClearInitTable(int frame);
std::optional<_LIGHT_TABLE> GetCheckTable(int frame, int32_t state);
void ClearCheckTable(int frame);
int32_t GetPointEcho(int frame);
void ClearPointEcho(int frame);
Report64 GetWideReport(int frame);
bool GetTableRow(int frame, int group, int row, uint8_t out[40]);
uint8_t GetReportsEnabled(int frame);

int32_t GetScreenIndex(int frame);
void SetScreenIndex(int frame, int32_t index);
uint8_t GetModeResetFlag(int frame);
void SetModeResetFlag(int frame, uint8_t flag);
int GetLightCounts(int frame, int* x, int* y);
int GetLightScale(int frame);
int32_t GetRightKeyEnable(int frame);
std::string GetHardwareVersionText(int frame);
std::string GetProductDateText(int frame);
std::string GetProductSerialText(int frame);
bool IsNeutralDevice(int frame);
void SetBlockedLight(int frame, int light, uint8_t flag);
uint8_t GetBlockedLight(int frame, int light);

// Process-wide flags.
void SetDrawTestActive(bool active);
bool GetDrawTestActive();
void SetDeviceInfoSource(int source);  // 16, or 32 for any other value
int GetDeviceInfoSource();
void SetCalibrationCancel(int cancel);
int GetCalibrationCancel();
void SetCalibrationVersion(int version);
int GetCalibrationVersion();
std::array<uint8_t, 40> GetLightConfig();

// Sets the settings fields the frame may not hold to their defaults.
void SanitizeSettings(_TOUCH_SETTINGS& settings);
// Puts all four records, mailboxes, trackers and flags back to their state at program start.
void ResetDeviceServiceForTests();

}  // namespace quorvel
