#pragma once
// An edit control that keeps only the characters its filter accepts (backspace is the filter's to
// decide too) and tells its owner when it loses the focus.
#include <functional>

#include "osui/Window.h"

namespace pollroom::ui {

class CFilterEdit : public CWnd {
public:
    using Filter = bool (*)(wchar_t);
    void SetFilter(Filter filter) { m_filter = filter; }
    std::function<void()> onFocusLost;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    Filter m_filter = nullptr;
};

}  // namespace pollroom::ui
