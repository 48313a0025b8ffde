#include "quorvelcore/Machine.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "oscore/Clock.h"
#include "oscore/Paths.h"
#include "osui/Screens.h"

namespace quorvel {
namespace {

std::mutex g_pumpLock;
std::function<void()> g_pump;
uint8_t g_osFlag = 0;
std::mutex g_monitorLock;
_MONITOR_TABLE g_monitors{};

}  // namespace

void SetMessagePump(std::function<void()> pump) {
    std::lock_guard lock(g_pumpLock);
    g_pump = std::move(pump);
}

void PumpMessages() {
    std::function<void()> pump;
    {
        std::lock_guard lock(g_pumpLock);
        pump = g_pump;
    }
    if (pump) pump();
}

uint32_t DelayWithMessages(uint32_t ms) {
    os::Clock& clock = os::CurrentClock();
    const uint64_t start = clock.NowMs();
    do {
        clock.SleepMs(1);
        PumpMessages();
    } while (clock.NowMs() - start < ms);
    return static_cast<uint32_t>(clock.NowMs() - start);
}

uint16_t FilterDigitKey(int textLength, bool hasSelection, uint16_t* key, int maxLength) {
    const uint16_t original = *key;
    const bool control = original == 8 || original == 9 || original == 13;
    const bool digit = original >= '0' && original <= '9';
    if (textLength >= maxLength && !hasSelection) {
        if (!control) *key = 0;
    } else if (!control && !digit) {
        *key = 0;
    }
    return original;
}

double FAbs(double value) {
    return value < 0 ? -value : value;
}

FILE* OpenExeDirFile(const char* name, const char* mode) {
    const std::filesystem::path path = std::filesystem::path(os::ProgramFolder()) / name;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return nullptr;
    return std::fopen(path.c_str(), mode);
}

// Every supported desktop handles touch and multi-touch digitizers, as the newer systems do.
uint8_t CheckOsVersion() {
    g_osFlag = 1;
    return g_osFlag;
}

uint8_t GetOsVersionFlag() {
    return g_osFlag;
}

int ParseHexList(const char* text, uint32_t* out) {
    int count = 0;
    const char* p = text ? std::strstr(text, "0x") : nullptr;
    while (p) {
        unsigned value = 0;
        if (std::sscanf(p, "%X", &value) == 1) out[count++] = value;
        const char* comma = std::strchr(p + 2, ',');
        if (!comma) break;
        p = std::strstr(comma, "0x");
    }
    return count;
}

// The system's tablet input service has no counterpart: touch input is part of the input stack and
// always running, so starting it succeeds and stopping it does nothing.
bool StartServiceAndWait(const char*, int, uint32_t) {
    return true;
}
void StopServiceWithRetry(const char*) {}
uint32_t GetDigitizerMetrics() {
    return 0x80 | 0x40;
}

std::wstring PadTabCaption(const std::wstring& caption) {
    std::wstring out = caption;
    if (out.size() < 12) out.append(12 - out.size(), L' ');
    return out;
}

void EnumMonitors() {
    const std::vector<osui::MonitorInfo> list = osui::EnumMonitors();
    _MONITOR_TABLE t{};
    for (const osui::MonitorInfo& m : list) {
        if (t.count >= 10) break;
        t.entries[t.count++] = {static_cast<double>(m.rect.right - m.rect.left),
                                static_cast<double>(m.rect.bottom - m.rect.top), m.orientation, m.rect.left,
                                m.rect.top};
    }
    if (t.count > 0) {
        t.primaryWidth = t.entries[0].width;
        t.primaryHeight = t.entries[0].height;
    }
    std::lock_guard lock(g_monitorLock);
    g_monitors = t;
}

_MONITOR_TABLE GetMonitorTable() {
    std::lock_guard lock(g_monitorLock);
    return g_monitors;
}

double GetMonitorWidth(int index) {
    const _MONITOR_TABLE t = GetMonitorTable();
    return index >= 0 && index < t.count ? t.entries[index].width : t.primaryWidth;
}

double GetMonitorHeight(int index) {
    const _MONITOR_TABLE t = GetMonitorTable();
    return index >= 0 && index < t.count ? t.entries[index].height : t.primaryHeight;
}

uint32_t ReadPrimaryScreenSize() {
    const std::vector<osui::MonitorInfo> list = osui::EnumMonitors();
    if (list.empty()) return 37120;
    std::lock_guard lock(g_monitorLock);
    g_monitors.primaryWidth = list[0].rect.right - list[0].rect.left;
    g_monitors.primaryHeight = list[0].rect.bottom - list[0].rect.top;
    return 1;
}

void GetDesktopSize(double* width, double* height) {
    const _MONITOR_TABLE t = GetMonitorTable();
    *width = t.count > 0 ? t.entries[0].width : t.primaryWidth;
    *height = t.count > 0 ? t.entries[0].height : t.primaryHeight;
}

double GetDesktopWidth() {
    double w, h;
    GetDesktopSize(&w, &h);
    return w;
}

void LogDeviceConfig(int) {}
void LogCalibrationPoints(int) {}

}  // namespace quorvel
