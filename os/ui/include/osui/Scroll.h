#pragma once
// The scroll bars of a window (WS_HSCROLL / WS_VSCROLL, in its non-client area) and of scroll-bar
// controls (SB_CTL), through the eight scroll functions. A window carrying the property "PROP_SkinUI"
// has its calls answered by the detours registered for skinned bars; every other window gets the
// standard bars.
#include "oscore/Export.h"
#include "osui/Window.h"

struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
static_assert(sizeof(SCROLLINFO) == 28);

inline constexpr UINT SIF_RANGE = 0x01;
inline constexpr UINT SIF_PAGE = 0x02;
inline constexpr UINT SIF_POS = 0x04;
inline constexpr UINT SIF_DISABLENOSCROLL = 0x08;
inline constexpr UINT SIF_TRACKPOS = 0x10;
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
inline constexpr int SB_BOTH = 3;

inline constexpr UINT ESB_ENABLE_BOTH = 0;
inline constexpr UINT ESB_DISABLE_LTUP = 1;
inline constexpr UINT ESB_DISABLE_RTDN = 2;
inline constexpr UINT ESB_DISABLE_BOTH = 3;

WB_EXPORT int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
WB_EXPORT BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
WB_EXPORT int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
WB_EXPORT int GetScrollPos(HWND hwnd, int bar);
WB_EXPORT BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw);
WB_EXPORT BOOL GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum);
WB_EXPORT BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
WB_EXPORT BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);

namespace osui {

inline constexpr const wchar_t* kSkinScrollProperty = L"PROP_SkinUI";

// The functions that answer for windows with the skin property. Registering replaces no code: the
// scroll functions look the property up and call these instead of the standard bars.
struct ScrollDetours {
    int (*setScrollInfo)(HWND, int, const SCROLLINFO*, BOOL);
    BOOL (*getScrollInfo)(HWND, int, SCROLLINFO*);
    int (*setScrollPos)(HWND, int, int, BOOL);
    int (*getScrollPos)(HWND, int);
    BOOL (*setScrollRange)(HWND, int, int, int, BOOL);
    BOOL (*getScrollRange)(HWND, int, int*, int*);
    BOOL (*showScrollBar)(HWND, int, BOOL);
    BOOL (*enableScrollBar)(HWND, UINT, UINT);
};
// Null: no detours (every window gets the standard bars).
WB_EXPORT void SetScrollDetours(const ScrollDetours* detours);
WB_EXPORT const ScrollDetours* GetScrollDetours();

// The standard bars themselves, whatever property the window carries.
namespace standard {
WB_EXPORT int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
WB_EXPORT BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
WB_EXPORT int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
WB_EXPORT int GetScrollPos(HWND hwnd, int bar);
WB_EXPORT BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw);
WB_EXPORT BOOL GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum);
WB_EXPORT BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
WB_EXPORT BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);
}  // namespace standard

}  // namespace osui
