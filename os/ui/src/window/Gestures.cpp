// Gestures from touch contacts: two contacts on a window that is not registered for touch make a
// gesture (begin, rotation, end), told with WM_GESTURE and read back with GetGestureInfo.
#include <cmath>
#include <map>
#include <mutex>

#include "Internal.h"
#include "osui/Gestures.h"
#include "osui/Input.h"

namespace osui::detail {
namespace {

constexpr wchar_t kRotateProperty[] = L"osui.gesture.rotate";

// One state serves the whole process. The lock is recursive because Begin sends a message while
// holding it, and a handler on the same thread may call GetGestureInfo, which locks again.
struct GestureState {
    std::recursive_mutex lock;
    std::map<int, POINT> contacts;  // touch id -> screen point
    HWND target = nullptr;
    bool active = false, rotating = false;
    double startAngle = 0;
    DWORD instance = 0, sequence = 0;
    std::map<LPARAM, GESTUREINFO> infos;
    LPARAM nextInfo = 1;
};

GestureState& G() {
    static GestureState g;
    return g;
}

// The direction from the first contact to the second, counter-clockwise on the screen.
double ContactAngle(const GestureState& g) {
    // The map is ordered by touch id, so "first" means the lower id, not the earlier touch. At
    // least two contacts must be present.
    const POINT a = g.contacts.begin()->second, b = std::next(g.contacts.begin())->second;
    // Screen y grows downward, hence the minus: a second contact straight above the first gives
    // +pi/2.
    return std::atan2(-double(b.y - a.y), double(b.x - a.x));
}

POINTS Between(const GestureState& g) {
    const POINT a = g.contacts.begin()->second, b = std::next(g.contacts.begin())->second;
    return POINTS{short((a.x + b.x) / 2), short((a.y + b.y) / 2)};
}

// Stores the record under a new, rising handle and posts that handle as the message's LPARAM.
// Since the map is ordered by handle, trimming from the front drops the oldest records.
void PostGesture(GestureState& g, DWORD id, DWORD flags, uint64_t arguments, POINTS at) {
    GESTUREINFO info{sizeof(GESTUREINFO), flags, id, g.target, at, g.instance, g.sequence++, arguments, 0};
    const LPARAM handle = g.nextInfo++;
    g.infos[handle] = info;
    // Keep the last few: a handle stays readable while its message waits in the queue.
    while (g.infos.size() > 256) g.infos.erase(g.infos.begin());
    PostInput(g.target, WM_GESTURE, id, handle, POINT{at.x, at.y});
}

bool WantsRotation(HWND hwnd) {
    return GetPropW(hwnd, kRotateProperty) != nullptr;
}

// Sets the starting angle and sequence before any message goes out, since later turns are measured
// from that angle.
void Begin(GestureState& g, HWND target) {
    g.target = target;
    g.active = true;
    g.rotating = false;
    g.instance++;
    g.sequence = 0;
    g.startAngle = ContactAngle(g);
    GESTURENOTIFYSTRUCT notify{sizeof(GESTURENOTIFYSTRUCT), 0, target, Between(g), g.instance};
    // Sent, not posted, so the window can still call SetGestureConfig before the first turn is
    // looked at. Its handler may also destroy the window, hence the check that follows.
    SendMessage(target, WM_GESTURENOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
    if (IsWindow(target)) PostGesture(g, GID_BEGIN, GF_BEGIN, 0, Between(g));
}

void Turn(GestureState& g) {
    if (!WantsRotation(g.target)) return;
    // The turn is the total since Begin, not the step since the last message. The loops below
    // bring it within half a circle: from 3.0 to -3.0 radians is -6.0, which becomes about +0.28.
    double turn = ContactAngle(g) - g.startAngle;
    while (turn > 3.14159265) turn -= 2 * 3.14159265;
    while (turn < -3.14159265) turn += 2 * 3.14159265;
    PostGesture(g, GID_ROTATE, g.rotating ? DWORD(0) : DWORD(GF_BEGIN), GID_ROTATE_ANGLE_TO_ARGUMENT(turn),
                Between(g));
    g.rotating = true;
}

void End(GestureState& g, POINTS at) {
    // Posting comes before the reset because PostGesture takes the window from g.target.
    if (IsWindow(g.target)) PostGesture(g, GID_END, GF_END, 0, at);
    g.active = false;
    g.target = nullptr;
}

}  // namespace

// Takes one batch of contact reports, updates the contact map, then makes at most one step: end,
// begin or turn. With three contacts down, lifting one ends the gesture, and a later batch that
// finds two left can begin another.
void TrackGesture(HWND target, const std::vector<TouchPoint>& points) {
    GestureState& g = G();
    std::lock_guard lock(g.lock);
    bool moved = false, lifted = false;
    for (const TouchPoint& p : points) {
        if (p.state == TouchState::Up) {
            // A lifted contact stays in the map for now, so that the end message can still be
            // placed midway between the contacts; the last loop removes it.
            lifted = lifted || g.contacts.count(p.id);
            continue;
        }
        moved = moved || (p.state == TouchState::Move && g.contacts.count(p.id));
        g.contacts[p.id] = p.screen;
    }
    if (g.active && (lifted || !IsWindow(g.target))) {
        const POINTS at = g.contacts.size() >= 2
                              ? Between(g)
                              : POINTS{short(points.front().screen.x), short(points.front().screen.y)};
        End(g, at);
    } else if (!g.active && g.contacts.size() == 2 && target && !IsTouchWindow(target, nullptr)) {
        Begin(g, target);
    } else if (g.active && moved && g.contacts.size() >= 2) {
        Turn(g);
    }
    for (const TouchPoint& p : points)
        if (p.state == TouchState::Up) g.contacts.erase(p.id);
}

}  // namespace osui::detail

BOOL GetGestureInfo(HGESTUREINFO handle, GESTUREINFO* info) {
    auto& g = osui::detail::G();
    std::lock_guard lock(g.lock);
    const auto it = g.infos.find(handle);
    // The caller must set cbSize beforehand; on failure its record is left untouched.
    if (!info || it == g.infos.end() || info->cbSize < sizeof(GESTUREINFO)) return FALSE;
    *info = it->second;
    return TRUE;
}

BOOL CloseGestureInfoHandle(HGESTUREINFO handle) {
    auto& g = osui::detail::G();
    std::lock_guard lock(g.lock);
    // FALSE for a handle that was already closed or has been dropped as too old.
    return g.infos.erase(handle) ? TRUE : FALSE;
}

BOOL SetGestureConfig(HWND hwnd, DWORD, UINT count, const GESTURECONFIG* configs, UINT size) {
    if (!IsWindow(hwnd) || (count && (!configs || size < sizeof(GESTURECONFIG)))) return FALSE;
    // Each successful call replaces the earlier choice: without an entry that wants rotation, the
    // property is removed. Where several entries apply, the last one decides, and a block
    // outweighs a want.
    bool rotate = false;
    for (UINT i = 0; i < count; ++i) {
        const GESTURECONFIG& c = configs[i];
        if (c.dwID == GID_ROTATE || c.dwID == 0) rotate = (c.dwWant & GC_ROTATE) && !(c.dwBlock & GC_ROTATE);
    }
    if (rotate)
        SetPropW(hwnd, osui::detail::kRotateProperty, reinterpret_cast<void*>(uintptr_t(1)));
    else
        RemovePropW(hwnd, osui::detail::kRotateProperty);
    return TRUE;
}
