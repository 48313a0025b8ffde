#pragma once
// Scroll bars painted from one skin bitmap. A skinned window keeps its record as the property
// "PROP_SkinUI"; a subclassing procedure takes over its non-client area (size, painting, hit testing,
// mouse, auto-repeat). The eight scroll functions reach the record through detours that os/ui calls for
// windows carrying the property (no code is patched); InstallApiHook / RemoveApiHook register them,
// counted, so they stay while any skinned control needs them.
#include "oscore/Export.h"
#include "osui/Scroll.h"
#include "osui/Window.h"

struct SkinScrollBarState {
    HWND window = nullptr;
    DWORD arrowFlags = 0;  // bits 0-1 horizontal, 2-3 vertical (1 first, 2 second arrow disabled)
    DWORD shownBars = 0;   // WS_HSCROLL / WS_VSCROLL asked by the last SetScrollInfo
    SCROLLINFO horz{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    SCROLLINFO vert{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    WNDPROC oldWndProc = nullptr;
    BOOL leftScrollBar = FALSE;
    BOOL inStyleChange = FALSE;
    BOOL trackingLeave = FALSE;
    BOOL pressed = FALSE;
    int pressedBar = 0;   // 0 horizontal, 1 vertical
    int pressedPart = 0;  // SkinScrollPart
    int dragPos = 0;
    int dragOffset = 0;
    DWORD repeatMessage = 0;  // scroll code in the high word, WM_HSCROLL / WM_VSCROLL in the low word
    int hotPart = 0;
    int hotBar = 0;
    HBITMAP skinBitmap = nullptr;  // the caller's; never deleted here

    SCROLLINFO& Bar(int bar) { return bar == SB_HORZ ? horz : vert; }
};

// The pieces of one bar, and drawing states.
enum SkinScrollPart : int {
    SKIN_PART_NONE = 0,
    SKIN_PART_FIRST_ARROW = 1,
    SKIN_PART_SECOND_ARROW = 2,
    SKIN_PART_THUMB = 3,
    SKIN_PART_PAGE_BEFORE = 4,
    SKIN_PART_PAGE_AFTER = 5,
};
enum SkinScrollState : int {
    SKIN_STATE_NORMAL = 1,
    SKIN_STATE_HOVER = 2,
    SKIN_STATE_PRESSED = 3,
    SKIN_STATE_DISABLED = 4
};

inline constexpr uintptr_t kScrollDelayTimer = 0xFFFD;   // 300 ms before the repeat
inline constexpr uintptr_t kScrollRepeatTimer = 0xFFFE;  // every 40 ms

WB_EXPORT int InitSkinScrollBar(HWND window, HBITMAP skinBitmap);
WB_EXPORT int UninitSkinScrollBar(HWND window);
WB_EXPORT LRESULT SkinScrollBarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
WB_EXPORT SkinScrollBarState* GetSkinScrollBarState(HWND window);

// One bar's geometry in screen coordinates along its axis: the bar, the arrows' ends and the thumb.
struct SkinBarGeometry {
    RECT bar{};
    int firstArrowEnd = 0;             // where the track starts
    int secondArrowStart = 0;          // where the track ends
    int thumbStart = 0, thumbEnd = 0;  // equal when there is no thumb
    int Track() const { return secondArrowStart - firstArrowEnd; }
    int Thumb() const { return thumbEnd - thumbStart; }
};
WB_EXPORT SkinBarGeometry SkinBarGeometryOf(HWND window, int bar);
// The part of the bar at a screen point (0 outside the bar or for a disabled bar).
WB_EXPORT int SkinBarHitTest(HWND window, int bar, POINT screen);

// The eight detours.
WB_EXPORT int SkinSetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
WB_EXPORT BOOL SkinGetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
WB_EXPORT int SkinSetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
WB_EXPORT int SkinGetScrollPos(HWND hwnd, int bar);
WB_EXPORT BOOL SkinSetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw);
WB_EXPORT BOOL SkinGetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum);
WB_EXPORT BOOL SkinShowScrollBar(HWND hwnd, int bar, BOOL show);
WB_EXPORT BOOL SkinEnableScrollBar(HWND hwnd, UINT bar, UINT arrows);

// The scroll functions a detour can stand for.
enum class ScrollFunction : int {
    SetScrollInfo,
    GetScrollInfo,
    SetScrollPos,
    GetScrollPos,
    SetScrollRange,
    GetScrollRange,
    ShowScrollBar,
    EnableScrollBar,
};
// Registers `detour` (a function of that signature) for the function; counted. Non-zero when in place.
WB_EXPORT int InstallApiHook(ScrollFunction function, void* detour);
// Gives one registration back; 0 when the detour was not registered for the function.
WB_EXPORT int RemoveApiHook(ScrollFunction function, void* detour);
// Installs or removes all eight skin detours (what a skinned list does when made and destroyed).
WB_EXPORT void InstallSkinScrollHooks();
WB_EXPORT void RemoveSkinScrollHooks();
