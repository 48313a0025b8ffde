// Window regions, window properties and class names, kept beside the window table.
#include "osui/WindowExtras.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "Internal.h"
#include "draw/DrawCore.h"
#include "osui/Gdi.h"

using namespace osui::detail;

namespace {

struct Extras {
    HRGN region = nullptr;
};

// Guards the map and the use of the regions in it. SetWindowRgn deletes a replaced region only
// after taking it out under this lock, so no reader here is left with a dead handle.
std::mutex g_lock;
std::map<HWND, Extras> g_extras;

}  // namespace

namespace osui::detail {

// Called while a window is destroyed; the region belongs to the table by then, so it is deleted
// here.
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

// Takes window coordinates, counted from the window's top left corner with its frame. A window
// without a region has no outside, so the answer is false.
bool OutsideWindowRegion(HWND hwnd, int x, int y) {
    std::lock_guard lock(g_lock);
    auto it = g_extras.find(hwnd);
    return it != g_extras.end() && it->second.region && !PtInRegion(it->second.region, x, y);
}

bool WindowRegionBox(HWND hwnd, RECT* box) {
    std::lock_guard lock(g_lock);
    auto it = g_extras.find(hwnd);
    return it != g_extras.end() && it->second.region && GetRgnBox(it->second.region, box) != 0;
}

// origin is the window coordinate of the picture's top left pixel, so a cut-out part of a window
// can be masked as well as the whole.
void MaskToWindowRegion(HWND hwnd, QImage& picture, QPoint origin) {
    std::lock_guard lock(g_lock);
    auto it = g_extras.find(hwnd);
    if (it == g_extras.end() || !it->second.region) return;
    // Row by row: a row whose part of the region is one run is cleared outside it at once; only rows
    // with several runs are tested pixel by pixel.
    HRGN rowPart = CreateRectRgn(0, 0, 0, 0), rowBand = CreateRectRgn(0, 0, 0, 0);
    const int width = picture.width(), x0 = origin.x();
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(picture.scanLine(y));
        const int wy = y + origin.y();  // the row in window coordinates
        SetRectRgn(rowBand, x0, wy, x0 + width, wy + 1);
        const int kind = CombineRgn(rowPart, it->second.region, rowBand, RGN_AND);
        // This empty box stays in place when the region misses the row; left and right then both
        // come out as 0 and the whole row is cleared.
        RECT box{x0, 0, x0, 0};
        if (kind != NULLREGION) GetRgnBox(rowPart, &box);
        // With x0 10, width 100 and a box from 30 to 60, left is 20 and right is 50: pixels 0 to
        // 19 and 50 to 99 are cleared.
        const int left = std::clamp(int(box.left) - x0, 0, width), right = std::clamp(int(box.right) - x0, left, width);
        std::fill(row, row + left, 0u);
        std::fill(row + right, row + width, 0u);
        if (kind == COMPLEXREGION)
            for (int x = left; x < right; ++x)
                if (!PtInRegion(rowPart, x + x0, wy)) row[x] = 0;
    }
    DeleteObject(rowPart);
    DeleteObject(rowBand);
}

// No value means that the window has no region and shows whole; an empty QRegion means that it
// shows nothing.
std::optional<QRegion> WindowRegionShape(HWND hwnd) {
    std::lock_guard lock(g_lock);
    auto it = g_extras.find(hwnd);
    if (it == g_extras.end() || !it->second.region) return std::nullopt;
    const auto region = Find<RegionObject>(it->second.region);
    return region ? region->region : QRegion();
}

}  // namespace osui::detail

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
    // On failure the region is not stored and stays the caller's; on success the table owns it.
    if (!Find(hwnd)) return 0;
    HRGN old = nullptr;
    {
        std::lock_guard lock(g_lock);
        Extras& extras = g_extras[hwnd];
        old = extras.region;
        extras.region = region;
    }
    // Setting the same handle again must not delete the region that was just stored.
    if (old && old != region) DeleteObject(old);
    // The desktop shapes the shown window too, so that nothing (black) shows outside the region.
    if (WindowPtr w = Find(hwnd); w && !w->IsChild()) SyncNative(w);
    if (redraw) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return 1;
}

// The caller gets a copy in its own region, so the stored handle is not given away.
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
    // One place is kept for the terminator: "Button" with capacity 4 gives "But" and returns 3.
    const int n = std::min<int>(int(name.size()), capacity - 1);
    std::copy(name.begin(), name.begin() + n, buffer);
    buffer[n] = 0;
    return n;
}
