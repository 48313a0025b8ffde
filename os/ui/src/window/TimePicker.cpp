/*
 * Keeps a time of day as one count of seconds, draws it as "HH:mm:ss" and edits it field by field.
 * Clicks and arrow keys either choose field_ or call Step, which adds that field's worth of
 * seconds through SetTime, where the range is applied, and then notifies the parent. A negative
 * seconds_ means that no time is set: GetTime then fails and Text is empty.
 */
#include "osui/TimePicker.h"

#include <algorithm>

#include "osui/Gdi.h"
#include "osui/Input.h"
#include "PickerFace.h"

namespace {

constexpr int kFieldSeconds[3] = {3600, 60, 1};
constexpr int kSpinWidth = 16;

std::wstring TwoDigits(int v) {
    return std::wstring(1, wchar_t(L'0' + v / 10)) + wchar_t(L'0' + v % 10);
}

}  // namespace

BOOL CDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, L"", style | WS_CHILD, rect, parent, id);
}

void CDateTimeCtrl::SetTime(int hours, int minutes, int seconds) {
    // The total is clamped, not each part, so 0 h 75 min becomes 4500 s and reads 01:15:00 if the
    // range allows it.
    seconds_ = std::clamp(hours * 3600 + minutes * 60 + seconds, first_, last_);
    if (m_hWnd) Invalidate(FALSE);
}

bool CDateTimeCtrl::GetTime(int& hours, int& minutes, int& seconds) const {
    if (seconds_ < 0) return false;
    hours = seconds_ / 3600;
    minutes = seconds_ / 60 % 60;
    seconds = seconds_ % 60;
    return true;
}

void CDateTimeCtrl::SetRange(int firstSecond, int lastSecond) {
    first_ = std::max(0, firstSecond);
    // A last second before the first shrinks the range to first_ alone, so std::clamp gets ordered
    // bounds.
    last_ = std::max(first_, lastSecond);
    if (seconds_ >= 0) seconds_ = std::clamp(seconds_, first_, last_);
}

std::wstring CDateTimeCtrl::Text() const {
    int h = 0, m = 0, s = 0;
    if (!GetTime(h, m, s)) return L"";
    return TwoDigits(h) + L":" + TwoDigits(m) + L":" + TwoDigits(s);
}

void CDateTimeCtrl::Step(int direction) {
    if (seconds_ < 0) seconds_ = first_;
    // Fields carry into each other: 00:59:59 plus one second is 01:00:00.
    SetTime(0, 0, seconds_ + direction * kFieldSeconds[field_]);
    NMHDR header{m_hWnd, uintptr_t(GetDlgCtrlID()), DTN_DATETIMECHANGE};
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

void CDateTimeCtrl::OnPaint() {
    osui::detail::PaintPickerFace(m_hWnd, kSpinWidth, Text(), DT_RIGHT);
}

void CDateTimeCtrl::OnLButtonDown(UINT, POINT pt) {
    SetFocus();
    RECT r;
    GetClientRect(&r);
    if (pt.x >= r.right - kSpinWidth) return Step(pt.y < (r.top + r.bottom) / 2 ? +1 : -1);
    // The three fields share the text's width from the right edge: "HH:mm:ss".
    const int textRight = r.right - kSpinWidth - 2, fieldWidth = std::max(1, (textRight - r.left) / 3);
    // With textRight 90 and fields 30 wide, x 80 gives 2 (seconds), x 40 gives 1 and x 10 gives 0.
    field_ = std::clamp(2 - (textRight - pt.x) / fieldWidth, 0, 2);
}

void CDateTimeCtrl::OnKeyDown(UINT vk, UINT, UINT) {
    if (vk == VK_UP) Step(+1);
    if (vk == VK_DOWN) Step(-1);
    if (vk == VK_LEFT) field_ = std::max(0, field_ - 1);
    if (vk == VK_RIGHT) field_ = std::min(2, field_ + 1);
}
