// The tool bar control: buttons laid out left to right from x 2, pictures blitted from the strip.
#include "osui/ToolBar.h"

#include "osui/Controls.h"
#include "osui/Input.h"
#include "osui/Messages.h"

BOOL CToolBarCtrl::Create(DWORD style, CWnd* parent, UINT id, HBITMAP strip, SIZE image) {
    // GetItemRect builds the button rectangles from image_, so an empty image size is refused. The
    // strip handle is stored as it is, and Paint selects it each time, so the bitmap has to
    // outlive the bar's use of it.
    if (!parent || image.cx <= 0 || image.cy <= 0) return FALSE;
    strip_ = strip;
    image_ = image;
    RECT client{};
    parent->GetClientRect(&client);
    return CreateEx(0, nullptr, L"", style | WS_CHILD, RECT{0, 0, client.right, BarHeight()}, parent, id);
}

void CToolBarCtrl::AddButton(UINT id, int image, const std::wstring& tooltip) {
    buttons_.push_back(Button{id, image, tooltip});
    if (m_hWnd) Invalidate(FALSE);
}

// Each button's right edge is the next one's left edge: with a size of 24, button 0 spans x 2 to
// 26 and button 1 spans 26 to 50. ButtonAt and Paint both rely on this one layout.
BOOL CToolBarCtrl::GetItemRect(int index, RECT* rect) const {
    if (!rect || index < 0 || index >= GetButtonCount()) return FALSE;
    const int size = image_.cx + kButtonPadding;
    *rect = RECT{2 + index * size, 1, 2 + (index + 1) * size, 1 + image_.cy + kButtonPadding};
    return TRUE;
}

// Changes every button that carries the id, whereas IsButtonChecked answers from the first one
// found.
void CToolBarCtrl::CheckButton(UINT id, bool checked) {
    for (Button& b : buttons_)
        if (b.id == id && b.checked != checked) {
            b.checked = checked;
            if (m_hWnd) Invalidate(FALSE);
        }
}

bool CToolBarCtrl::IsButtonChecked(UINT id) const {
    for (const Button& b : buttons_)
        if (b.id == id) return b.checked;
    return false;
}

// Right and bottom edges are exclusive, so a point on a shared edge belongs to the button on its
// right. Gaps and margins give -1.
int CToolBarCtrl::ButtonAt(POINT client) const {
    for (int i = 0; i < GetButtonCount(); ++i) {
        RECT r;
        GetItemRect(i, &r);
        if (client.x >= r.left && client.x < r.right && client.y >= r.top && client.y < r.bottom) return i;
    }
    return -1;
}

void CToolBarCtrl::SetHot(int index) {
    // Moves within one button stop here, so they neither hide its tooltip nor restart the hover
    // timer.
    if (index == hot_) return;
    hot_ = index;
    if (osui::TooltipOwner() == m_hWnd) osui::HideTooltip();
    if (index >= 0) {
        // A hover request is used up once it fires, so each newly entered button asks again.
        TRACKMOUSEEVENT tme{sizeof(tme), TME_HOVER | TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        TrackMouseEvent(&tme);
    }
    Invalidate(FALSE);
}

void CToolBarCtrl::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    if (!dc) return;
    RECT client;
    GetClientRect(&client);
    HBRUSH face = CreateSolidBrush(RGB(240, 240, 240));
    FillRect(dc, &client, face);
    DeleteObject(face);
    HPEN border = CreatePen(PS_SOLID, 1, RGB(200, 200, 200));
    HGDIOBJ oldPen = SelectObject(dc, border);
    MoveToEx(dc, 0, client.bottom - 1, nullptr);
    LineTo(dc, client.right, client.bottom - 1);
    HDC pictures = CreateCompatibleDC(dc);
    HGDIOBJ oldBitmap = strip_ ? SelectObject(pictures, strip_) : nullptr;
    for (int i = 0; i < GetButtonCount(); ++i) {
        const Button& b = buttons_[static_cast<size_t>(i)];
        RECT r;
        GetItemRect(i, &r);
        // Checked and pressed look alike, and both win over the hot colour.
        const bool sunk = b.checked || i == pressed_;
        if (sunk || i == hot_) {
            HBRUSH back = CreateSolidBrush(sunk ? RGB(204, 228, 247) : RGB(229, 241, 251));
            FillRect(dc, &r, back);
            DeleteObject(back);
            FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        }
        const int offset = kButtonPadding / 2 + (sunk ? 1 : 0);
        // Picture n starts at x n * image_.cx in the strip, so the strip is a single row of
        // equally wide pictures.
        if (strip_) BitBlt(dc, r.left + offset, r.top + offset, image_.cx, image_.cy, pictures, b.image * image_.cx, 0, SRCCOPY);
    }
    // The old bitmap and pen go back first, since a GDI object should not be deleted while a DC
    // still has it selected.
    if (strip_) SelectObject(pictures, oldBitmap);
    DeleteDC(pictures);
    SelectObject(dc, oldPen);
    DeleteObject(border);
    EndPaint(m_hWnd, &ps);
}

LRESULT CToolBarCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
        case WM_PAINT: Paint(); return 0;
        // Paint fills the whole client area itself, so a separate erase would just flicker.
        case WM_ERASEBKGND: return 1;
        case WM_MOUSEMOVE: SetHot(ButtonAt(at)); return 0;
        case WM_MOUSEHOVER:
            if (hot_ >= 0 && !buttons_[static_cast<size_t>(hot_)].tooltip.empty()) {
                POINT screen{};
                GetCursorPos(&screen);
                osui::ShowTooltip(m_hWnd, buttons_[static_cast<size_t>(hot_)].tooltip, POINT{screen.x, screen.y + 20});
            }
            return 0;
        case WM_MOUSELEAVE: SetHot(-1); return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:  // a quick second click is one more click
            if (osui::TooltipOwner() == m_hWnd) osui::HideTooltip();
            pressed_ = ButtonAt(at);
            // The capture brings the release here even when the pointer has left the bar by then.
            if (pressed_ >= 0) SetCapture(), Invalidate(FALSE);
            return 0;
        case WM_LBUTTONUP: {
            const int was = pressed_;
            // Cleared before the command is sent, so a handler that runs its own message loop
            // finds no button still pressed.
            pressed_ = -1;
            if (was < 0) return 0;
            ReleaseCapture();
            Invalidate(FALSE);
            // Releasing over another button or outside the bar cancels the click.
            if (ButtonAt(at) == was && GetParent())
                ::SendMessage(GetParent()->m_hWnd, WM_COMMAND, MAKEWPARAM(buttons_[static_cast<size_t>(was)].id, BN_CLICKED),
                              reinterpret_cast<LPARAM>(m_hWnd));
            return 0;
        }
        case WM_DESTROY:
            if (osui::TooltipOwner() == m_hWnd) osui::HideTooltip();
            break;
        default: break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}
