#pragma once
// Geometry records and handles of the window system, in the widths stored data uses.
#include "oscore/WinTypes.h"

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

WB_DECLARE_HANDLE(HWND);
WB_DECLARE_HANDLE(HDC);
WB_DECLARE_HANDLE(HBITMAP);
WB_DECLARE_HANDLE(HPEN);
WB_DECLARE_HANDLE(HBRUSH);
WB_DECLARE_HANDLE(HFONT);
WB_DECLARE_HANDLE(HRGN);
WB_DECLARE_HANDLE(HMENU);
WB_DECLARE_HANDLE(HCURSOR);
WB_DECLARE_HANDLE(HICON);
WB_DECLARE_HANDLE(HMONITOR);
using HGDIOBJ = void*;  // any of the drawing objects above

inline constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
inline constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
inline constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
inline constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
