// Tooltips: one small topmost window of the thread that shows a control's tooltip text near the
// pointer, and the class library's tooltip button.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include "Internal.h"
#include "osui/Controls.h"
#include "osui/Input.h"

using namespace osui::detail;

namespace {

constexpr const wchar_t* kTooltipClass = L"tooltips_class32";
// Each thread has its own tip window and owner, so neither needs a lock.
thread_local HWND t_tooltip = nullptr;
thread_local HWND t_owner = nullptr;

LRESULT TooltipProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(h, &ps);
            // PaintClient draws on the window's backing picture; the BeginPaint call around it
            // takes over the update region.
            PaintClient(h, [h](QPainter& p, const QRect& r) {
                p.fillRect(r, QColor(255, 255, 225));
                p.setPen(QColor(118, 118, 118));
                // One pixel less on the right and bottom, because drawRect's outline otherwise
                // falls just outside the rectangle.
                p.drawRect(r.adjusted(0, 0, -1, -1));
                p.setPen(Qt::black);
                WindowPtr w = Find(h);
                p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                           QString::fromStdWString(w ? w->text : L""));
            });
            EndPaint(h, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_NCHITTEST:
            // Mouse hits pass through the tip, so it does not take the pointer from the control it
            // describes.
            return HTTRANSPARENT;
        default:
            return DefWindowProc(h, m, wp, lp);
    }
}

SIZE TextSize(const std::wstring& text) {
    const QFontMetrics metrics(QGuiApplication::font());
    const QRect r = metrics.boundingRect(QString::fromStdWString(text));
    // The 10 extra pixels cover the 4 pixel inset that TooltipProc leaves on either side of the
    // text, with 2 to spare.
    return SIZE{r.width() + 10, metrics.height() + 6};
}

}  // namespace

namespace osui {

void ShowTooltip(HWND owner, const std::wstring& text, POINT screen) {
    if (text.empty()) return HideTooltip();
    static std::once_flag registered;
    std::call_once(registered, [] {
        WNDCLASSW wc{0, &TooltipProc, nullptr, RGB(255, 255, 225), kTooltipClass};
        RegisterClassW(&wc);
    });
    const SIZE size = TextSize(text);
    // One window is reused for later tips and made again only if it has been destroyed.
    if (!IsWindow(t_tooltip))
        t_tooltip = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kTooltipClass, L"",
                                    WS_POPUP, 0, 0, 1, 1, nullptr, 0, nullptr);
    t_owner = owner;
    SetWindowTextW(t_tooltip, text.c_str());
    SetWindowPos(t_tooltip, HWND_TOPMOST, screen.x, screen.y, size.cx, size.cy,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(t_tooltip, nullptr, TRUE);
}

void HideTooltip() {
    if (IsWindow(t_tooltip)) ShowWindow(t_tooltip, SW_HIDE);
    // The owner is dropped even if the tip window is already gone.
    t_owner = nullptr;
}

HWND TooltipWindow() {
    return IsWindow(t_tooltip) && IsWindowVisible(t_tooltip) ? t_tooltip : nullptr;
}
// Gives null while the tip is hidden, so a control that compares this with its own handle hides a
// tip only when it is showing and its own.
HWND TooltipOwner() {
    return TooltipWindow() ? t_owner : nullptr;
}

}  // namespace osui

LRESULT CMFCButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_MOUSEHOVER: {
            POINT at{};
            GetCursorPos(&at);
            osui::ShowTooltip(m_hWnd, m_tooltip, POINT{at.x, at.y + 20});
            break;
        }
        case WM_MOUSELEAVE:
        case WM_LBUTTONDOWN:
        case WM_DESTROY:
            if (osui::TooltipOwner() == m_hWnd) osui::HideTooltip();
            break;
    }
    // The tooltip work is an addition: each message still reaches CButton, so pressing and
    // painting go on as usual.
    return CButton::WindowProc(msg, wParam, lParam);
}
