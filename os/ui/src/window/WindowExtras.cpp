// Window regions, window properties and class names, kept beside the window table.
#include "osui/WindowExtras.h"

#include <map>
#include <mutex>
#include <string>

#include "Internal.h"
#include "osui/Gdi.h"

using namespace osui::detail;

namespace {

struct Extras {
    HRGN region = nullptr;
};

std::mutex g_lock;
std::map<HWND, Extras> g_extras;

}  // namespace

namespace osui::detail {

void ForgetWindowExtras(HWND hwnd) {
    HRGN region = nullptr;
    {
        std::lock_guard lock(g_lock);
        auto it = g_extras.find(hwnd);
        if (it == g_extras.end()) return;
        region = it->second.region;
        g_extras.erase(it);
    }
    if (region) DeleteObject(region);
}

bool HasWindowRegion(HWND hwnd) {
    std::lock_guard lock(g_lock);
    auto it = g_extras.find(hwnd);
    return it != g_extras.end() && it->second.region;
}

bool OutsideWindowRegion(HWND hwnd, int x, int y) {
    std::lock_guard lock(g_lock);
    auto it = g_extras.find(hwnd);
    return it != g_extras.end() && it->second.region && !PtInRegion(it->second.region, x, y);
}

void MaskToWindowRegion(HWND hwnd, QImage& picture) {
    std::lock_guard lock(g_lock);
    auto it = g_extras.find(hwnd);
    if (it == g_extras.end() || !it->second.region) return;
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (!PtInRegion(it->second.region, x, y)) row[x] = 0;
    }
}

}  // namespace osui::detail

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
    if (!Find(hwnd)) return 0;
    HRGN old = nullptr;
    {
        std::lock_guard lock(g_lock);
        Extras& extras = g_extras[hwnd];
        old = extras.region;
        extras.region = region;
    }
    if (old && old != region) DeleteObject(old);
    if (redraw) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN out) {
    std::lock_guard lock(g_lock);
    auto it = g_extras.find(hwnd);
    if (it == g_extras.end() || !it->second.region || !out) return RGN_ERROR;
    return CombineRgn(out, it->second.region, nullptr, RGN_COPY);
}

int GetClassNameW(HWND hwnd, wchar_t* buffer, int capacity) {
    WindowPtr w = Find(hwnd);
    if (!w || !w->klass || !buffer || capacity <= 0) return 0;
    const std::wstring& name = w->klass->name;
    const int n = std::min<int>(int(name.size()), capacity - 1);
    std::copy(name.begin(), name.begin() + n, buffer);
    buffer[n] = 0;
    return n;
}
