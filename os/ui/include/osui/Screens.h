#pragma once
// Screens: the monitor list, work areas and screen metrics. Tests inject their own monitor list.
#include <vector>

#include "oscore/Export.h"
#include "osui/Types.h"

namespace osui {

struct MonitorInfo {
    RECT rect;  // in virtual-screen coordinates
    RECT work;  // the work area (without panels)
    bool primary;
    int orientation = 0;  // 0 landscape, 1 portrait, 2 landscape flipped, 3 portrait flipped
};

// The primary monitor comes first.
WB_EXPORT std::vector<MonitorInfo> EnumMonitors();
// Replaces the real list until called with an empty list.
WB_EXPORT void SetMonitorsForTests(std::vector<MonitorInfo> monitors);

// The primary screen's resolution (dots per inch) and physical size in millimetres (0 when the
// screen does not tell), from the toolkit unless injected.
struct ScreenPhysics {
    int dpiX = 96;
    int dpiY = 96;
    int widthMm = 0;
    int heightMm = 0;
    int bitsPerPixel = 32;  // the display's colour depth (window and screen DCs answer it)
};
WB_EXPORT ScreenPhysics GetScreenPhysics();
// Replaces the toolkit's values until called with null.
WB_EXPORT void SetScreenPhysicsForTests(const ScreenPhysics* physics);

}  // namespace osui

// Screen metrics, from the monitor list (so tests set them with SetMonitorsForTests).
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CYMENU = 15;  // a window's menu bar
inline constexpr int SM_CYVSCROLL = 20;  // the arrow of a vertical bar
inline constexpr int SM_CXHSCROLL = 21;  // the arrow of a horizontal bar
inline constexpr int SM_CXFULLSCREEN = 16;
inline constexpr int SM_CYFULLSCREEN = 17;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_XVIRTUALSCREEN = 76;
inline constexpr int SM_YVIRTUALSCREEN = 77;
inline constexpr int SM_CXVIRTUALSCREEN = 78;
inline constexpr int SM_CYVIRTUALSCREEN = 79;
inline constexpr int SM_CMONITORS = 80;
// SM_DIGITIZER: NID_* bits of the touch input (from Qt's input devices, or as tests set them).
inline constexpr int SM_DIGITIZER = 94;
inline constexpr int NID_INTEGRATED_TOUCH = 0x01;
inline constexpr int NID_MULTI_INPUT = 0x40;
inline constexpr int NID_READY = 0x80;
WB_EXPORT int GetSystemMetrics(int index);
namespace osui {
// The SM_DIGITIZER answer from now on; a negative value goes back to the input devices.
WB_EXPORT void SetDigitizerForTests(int bits);
WB_EXPORT int DigitizerMetric();  // what SM_DIGITIZER answers
}  // namespace osui

inline constexpr UINT SPI_GETWORKAREA = 0x0030;
// Only SPI_GETWORKAREA (the primary monitor's work area into a RECT).
WB_EXPORT BOOL SystemParametersInfoW(UINT action, UINT param, void* out, UINT flags);

inline constexpr DWORD MONITOR_DEFAULTTONULL = 0;
inline constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
inline constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
inline constexpr DWORD MONITORINFOF_PRIMARY = 1;
struct MONITORINFO {
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
};
// Monitor handles are positions in the monitor list (primary first), valid until the list changes.
WB_EXPORT HMONITOR MonitorFromPoint(POINT pt, DWORD flags);
WB_EXPORT HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
WB_EXPORT BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info);
