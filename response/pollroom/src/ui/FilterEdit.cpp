/*
 * Drops a refused WM_CHAR before the edit sees it, and reports a lost focus after the edit has
 * handled it.
 */
#include "ui/FilterEdit.h"

#include "osui/Messages.h"

namespace pollroom::ui {

LRESULT CFilterEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CHAR && m_filter && !m_filter(static_cast<wchar_t>(wParam))) return 0;
    const LRESULT result = CWnd::WindowProc(msg, wParam, lParam);
    if (msg == WM_KILLFOCUS && onFocusLost) onFocusLost();
    return result;
}

}  // namespace pollroom::ui
