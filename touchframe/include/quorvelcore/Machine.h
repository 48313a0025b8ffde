#pragma once
// Machine helpers: waits that keep window messages flowing, small parsers and filters, files beside
// the program, the system flags and the table of displays.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace quorvel {

// Handles the calling thread's window messages; installed by the program's window layer.
void SetMessagePump(std::function<void()> pump);
void PumpMessages();
uint32_t DelayWithMessages(uint32_t ms);

// Edit-key filter of the numeric fields; returns the key as it came, sets *key to 0 when refused.
uint16_t FilterDigitKey(int textLength, bool hasSelection, uint16_t* key, int maxLength);
double FAbs(double value);
FILE* OpenExeDirFile(const char* name, const char* mode);
uint8_t CheckOsVersion();
uint8_t GetOsVersionFlag();
int ParseHexList(const char* text, uint32_t* out);
bool StartServiceAndWait(const char* name, int tries, uint32_t waitMs);
void StopServiceWithRetry(const char* name);
// The digitizer status the tablet checks read: ready (0x80) and multi-input (0x40).
uint32_t GetDigitizerMetrics();
std::wstring PadTabCaption(const std::wstring& caption);

struct MonitorEntry {
    double width;
    double height;
    int32_t orientation;
    int32_t left;  // position on the desktop, for mapping frames to their screen
    int32_t top;
};
struct _MONITOR_TABLE {
    int32_t count;
    MonitorEntry entries[10];
    double primaryWidth;
    double primaryHeight;
};

void EnumMonitors();
_MONITOR_TABLE GetMonitorTable();
double GetMonitorWidth(int index);
double GetMonitorHeight(int index);
uint32_t ReadPrimaryScreenSize();
void GetDesktopSize(double* width, double* height);
double GetDesktopWidth();
void LogDeviceConfig(int frame);
void LogCalibrationPoints(int frame);

}  // namespace quorvel
