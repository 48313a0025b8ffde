#pragma once
// Touch gestures: two contacts on a window that is not registered for touch input (RegisterTouchWindow)
// make a gesture. The window is asked first with a sent WM_GESTURENOTIFY (its answer may call
// SetGestureConfig), then gets posted WM_GESTURE messages: GID_BEGIN when the second contact lands,
// GID_ROTATE while the contacts turn (only when its configuration wants rotation, which is off by
// default), GID_END when a contact lifts. lParam is a handle for GetGestureInfo, valid while the message
// is handled and until CloseGestureInfoHandle.
#include <cstdint>

#include "oscore/Export.h"
#include "osui/Types.h"

inline constexpr UINT WM_GESTURE = 0x0119;
inline constexpr UINT WM_GESTURENOTIFY = 0x011A;

enum : DWORD { GID_BEGIN = 1, GID_END = 2, GID_ZOOM = 3, GID_PAN = 4, GID_ROTATE = 5, GID_TWOFINGERTAP = 6 };
enum : DWORD { GF_BEGIN = 1, GF_INERTIA = 2, GF_END = 4 };
enum : DWORD { GC_ALLGESTURES = 1, GC_ROTATE = 1 };

struct POINTS {
    short x, y;
};

struct GESTUREINFO {
    UINT cbSize;
    DWORD dwFlags;
    DWORD dwID;
    HWND hwndTarget;
    POINTS ptsLocation;  // screen: between the contacts
    DWORD dwInstanceID;
    DWORD dwSequenceID;
    uint64_t ullArguments;  // GID_ROTATE: the turn since the gesture began, GID_ROTATE_ANGLE_TO_ARGUMENT
    UINT cbExtraArgs;
};

struct GESTURENOTIFYSTRUCT {
    UINT cbSize;
    DWORD dwFlags;
    HWND hwndTarget;
    POINTS ptsLocation;
    DWORD dwInstanceID;
};

struct GESTURECONFIG {
    DWORD dwID;  // a gesture id, or 0 for all of them
    DWORD dwWant;
    DWORD dwBlock;
};

using HGESTUREINFO = LPARAM;

// The rotation argument of an angle in radians (counter-clockwise on the screen positive, -2π to 2π),
// and back.
inline constexpr uint64_t GID_ROTATE_ANGLE_TO_ARGUMENT(double angle) {
    return uint64_t(uint16_t(((angle + 2.0 * 3.14159265) / (4.0 * 3.14159265)) * 65535.0));
}
inline constexpr double GID_ROTATE_ANGLE_FROM_ARGUMENT(uint64_t argument) {
    return (double(argument) / 65535.0) * 4.0 * 3.14159265 - 2.0 * 3.14159265;
}

WB_EXPORT BOOL GetGestureInfo(HGESTUREINFO handle, GESTUREINFO* info);
WB_EXPORT BOOL CloseGestureInfoHandle(HGESTUREINFO handle);
// The gestures the window wants; the last configuration given holds until the window goes.
WB_EXPORT BOOL SetGestureConfig(HWND hwnd, DWORD reserved, UINT count, const GESTURECONFIG* configs,
                                UINT size);
