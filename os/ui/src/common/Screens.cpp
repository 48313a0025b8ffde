/*
 * Answers questions about monitors, system metrics and touch input. The monitor functions start
 * from the list EnumMonitors builds anew on each call: the injected monitors if there are any,
 * else Qt's screens, else one fixed monitor. That list is never empty and its first entry counts
 * as the primary one, so callers take front() without a check. A monitor handle is only a position
 * in the list plus one, so it keeps its meaning only while the monitors keep their order.
 */
#include "osui/Screens.h"

#include <QGuiApplication>
#include <QInputDevice>
#include <QPointingDevice>
#include <QScreen>
#include <algorithm>
#include <mutex>

#include "osui/Window.h"

namespace osui {
namespace {
std::mutex g_lock;
std::vector<MonitorInfo> g_injected;
// Negative means no override; 0 is a real answer, that of a machine without a digitizer.
int g_digitizerForTests = -1;

// NID_* bits: a touch screen is integrated touch; one with several touch points is multi-input.
int DigitizerBits() {
    if (g_digitizerForTests >= 0) return g_digitizerForTests;
    int bits = 0;
    for (const QInputDevice* device : QInputDevice::devices()) {
        if (device->type() != QInputDevice::DeviceType::TouchScreen) continue;
        bits |= NID_INTEGRATED_TOUCH | NID_READY;
        // The bits add up over the devices, so one multi-point screen is enough to set this one.
        if (const auto* pointing = qobject_cast<const QPointingDevice*>(device); pointing && pointing->maximumPoints() > 1)
            bits |= NID_MULTI_INPUT;
    }
    return bits;
}

// RECT excludes its right and bottom edges, while QRect::right() is left + width - 1, hence the
// sums: 1920 pixels from 0 give a right edge of 1920, not 1919.
RECT ToRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// Quarter turns from the screen's own (native) orientation.
int QuarterTurns(const QScreen* s) {
    const int angle = s->angleBetween(s->nativeOrientation(), s->orientation());
    // The second modulo brings a negative angle into 0..359: -90 becomes 270, three quarter turns.
    return ((angle % 360 + 360) % 360) / 90;
}

MonitorInfo Describe(const QScreen* s, bool primary) {
    return {ToRect(s->geometry()), ToRect(s->availableGeometry()), primary, QuarterTurns(s)};
}
}  // namespace

std::vector<MonitorInfo> EnumMonitors() {
    {
        std::lock_guard lock(g_lock);
        if (!g_injected.empty()) return g_injected;
    }
    std::vector<MonitorInfo> out;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QScreen* primary = QGuiApplication::primaryScreen();
        // The primary must come first: GetSystemMetrics, the work area and the default monitor all
        // use the first entry.
        if (primary) out.push_back(Describe(primary, true));
        for (QScreen* s : QGuiApplication::screens())
            if (s != primary) out.push_back(Describe(s, false));
    }
    if (out.empty()) out.push_back({{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true});
    return out;
}

void SetDigitizerForTests(int bits) { g_digitizerForTests = bits; }
int DigitizerMetric() { return DigitizerBits(); }

// An empty list ends the injection. The first monitor given is treated as the primary, whatever
// its flag says.
void SetMonitorsForTests(std::vector<MonitorInfo> monitors) {
    std::lock_guard lock(g_lock);
    g_injected = std::move(monitors);
}

}  // namespace osui

namespace {

std::vector<osui::MonitorInfo> Monitors() { return osui::EnumMonitors(); }

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Distance to the nearest pixel inside, 0 along an axis where the point is within the span. With
// right = 1920, x = 1920 is one pixel off, hence the + 1.
long long DistanceSquared(const RECT& r, POINT p) {
    long long dx = p.x < r.left ? r.left - p.x : p.x >= r.right ? p.x - r.right + 1 : 0;
    long long dy = p.y < r.top ? r.top - p.y : p.y >= r.bottom ? p.y - r.bottom + 1 : 0;
    return dx * dx + dy * dy;
}

// The + 1 keeps the first monitor's handle from being null; GetMonitorInfoW takes it off again.
HMONITOR Handle(size_t index) { return reinterpret_cast<HMONITOR>(index + 1); }

}  // namespace

int GetSystemMetrics(int index) {
    auto monitors = Monitors();
    const RECT& primary = monitors.front().rect;
    RECT all = primary;
    for (const auto& m : monitors) {
        all.left = std::min(all.left, m.rect.left), all.top = std::min(all.top, m.rect.top);
        all.right = std::max(all.right, m.rect.right), all.bottom = std::max(all.bottom, m.rect.bottom);
    }
    const RECT& work = monitors.front().work;
    switch (index) {
        case SM_CXSCREEN: return primary.right - primary.left;
        case SM_CYSCREEN: return primary.bottom - primary.top;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL: return 17;
        case SM_CYCAPTION: return 23;
        case SM_CYMENU: return 20;
        case SM_CXFULLSCREEN: return work.right - work.left;
        // The 23 is the caption height reported for SM_CYCAPTION; the two must change together.
        case SM_CYFULLSCREEN: return work.bottom - work.top - 23;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK: return 4;
        case SM_XVIRTUALSCREEN: return all.left;
        case SM_YVIRTUALSCREEN: return all.top;
        case SM_CXVIRTUALSCREEN: return all.right - all.left;
        case SM_CYVIRTUALSCREEN: return all.bottom - all.top;
        case SM_CMONITORS: return static_cast<int>(monitors.size());
        case SM_DIGITIZER: return osui::DigitizerMetric();
        default: return 0;
    }
}

BOOL SystemParametersInfoW(UINT action, UINT, void* out, UINT) {
    if (action != SPI_GETWORKAREA || !out) return FALSE;
    *static_cast<RECT*>(out) = Monitors().front().work;
    return TRUE;
}

HMONITOR MonitorFromPoint(POINT pt, DWORD flags) {
    auto monitors = Monitors();
    size_t nearest = 0;
    // -1 means nothing measured yet. The strict comparison below lets the earlier monitor win a
    // tie.
    long long best = -1;
    for (size_t i = 0; i < monitors.size(); ++i) {
        if (Contains(monitors[i].rect, pt)) return Handle(i);
        long long d = DistanceSquared(monitors[i].rect, pt);
        if (best < 0 || d < best) best = d, nearest = i;
    }
    if (flags == MONITOR_DEFAULTTONULL) return nullptr;
    return Handle(flags == MONITOR_DEFAULTTONEAREST ? nearest : 0);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
    RECT r;
    // Without a rectangle there is nothing to be nearest to, so that flag also gets the first
    // monitor.
    if (!GetWindowRect(hwnd, &r)) return flags == MONITOR_DEFAULTTONULL ? nullptr : Handle(0);
    // The window's centre decides, not the area it covers on each monitor.
    return MonitorFromPoint(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, flags);
}

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) {
    auto monitors = Monitors();
    auto index = reinterpret_cast<uintptr_t>(monitor);
    // A handle beyond the present list fails, as after a monitor has gone.
    if (!info || index == 0 || index > monitors.size()) return FALSE;
    const auto& m = monitors[index - 1];
    info->rcMonitor = m.rect;
    info->rcWork = m.work;
    info->dwFlags = m.primary ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}
