#pragma once
// The face the date and time pickers share: white, a raised button at the right, the text beside it.
#include <string>

#include "osui/Gdi.h"
#include "osui/Window.h"

namespace osui::detail {

inline void PaintPickerFace(HWND window, int buttonWidth, const std::wstring& text, UINT align) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(window, &ps);
    RECT r;
    ::GetClientRect(window, &r);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &r, white);
    DeleteObject(white);
    RECT button{r.right - buttonWidth, r.top, r.right, r.bottom};
    DrawEdge(dc, &button, EDGE_RAISED, BF_RECT);
    RECT box{r.left + 2, r.top, r.right - buttonWidth - 2, r.bottom};
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), int(text.size()), &box, align | DT_VCENTER | DT_SINGLELINE);
    ::EndPaint(window, &ps);
}

}  // namespace osui::detail
