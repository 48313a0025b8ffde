// The tab control: its items and selection per window, drawn with the layer's device context.
#include "osui/TabControl.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "osui/Gdi.h"
#include "osui/Messages.h"

namespace {

constexpr int kTabHeight = 20;
// Captions are not measured: a character counts as 7 pixels whatever font draws it.
constexpr int kCharWidth = 7;
constexpr int kTabPadding = 16;

constexpr int kDefaultMinWidth = 0;

struct TabState {
    std::vector<std::wstring> items;
    // -1 means no selection, which lasts only while there are no items.
    int selected = -1;
    bool fixedWidth = false;  // fixed-width or owner-drawn tabs take the set width
    SIZE size{0, kTabHeight};  // width 0: the caption's
    int minWidth = kDefaultMinWidth;
};

std::mutex g_lock;
std::map<HWND, TabState> g_tabs;

// Adds a default state the first time a window is seen, so no message needs a separate creation
// step. The caller must hold g_lock for as long as it uses the reference.
TabState& StateOf(HWND h) { return g_tabs[h]; }

// A fixed width above zero replaces the caption's width, and the minimum then applies to either.
// "Home" gives 4 * 7 + 16 = 44, which a minimum of 60 raises to 60. The index must already be in
// range.
int ItemWidth(const TabState& s, int index) {
    const int caption = static_cast<int>(s.items[index].size()) * kCharWidth + kTabPadding;
    return std::max(s.fixedWidth && s.size.cx > 0 ? static_cast<int>(s.size.cx) : caption, s.minWidth);
}

// Tabs lie in one row from x = 0, so the left edge is the sum of the widths before it: after tabs
// of 44 and 65 pixels the third starts at 109.
RECT ItemRect(const TabState& s, int index) {
    int left = 0;
    for (int i = 0; i < index; ++i) left += ItemWidth(s, i);
    return RECT{left, 0, left + ItemWidth(s, index), static_cast<int>(s.size.cy)};
}

int HitTest(const TabState& s, POINT pt) {
    for (int i = 0; i < static_cast<int>(s.items.size()); ++i) {
        const RECT r = ItemRect(s, i);
        // The right and bottom edges are exclusive, so neighbours never both match: with a first
        // tab of 44 pixels, x = 43 hits it and x = 44 hits the next.
        if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom) return i;
    }
    return -1;
}

// Sent synchronously, so the header can live on the stack and the parent's answer is the result.
// Call it without g_lock: a parent that queries the control in reply enters TabProc, which takes
// that lock.
LRESULT Notify(HWND h, UINT code) {
    NMHDR header{h, static_cast<uintptr_t>(GetDlgCtrlID(h)), code};
    return SendMessage(GetParent(h), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

void DrawTabs(HDC dc, const TabState& s) {
    HBRUSH face = CreateSolidBrush(RGB(240, 240, 240));
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < static_cast<int>(s.items.size()); ++i) {
        RECT r = ItemRect(s, i);
        FillRect(dc, &r, i == s.selected ? white : face);
        DrawTextW(dc, s.items[i].c_str(), static_cast<int>(s.items[i].size()), &r,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    DeleteObject(face);
    DeleteObject(white);
}

// The parent gets one WM_DRAWITEM per tab, with the tab's index as the item and ODS_SELECTED on
// the current one.
void AskOwnerToDraw(HWND h, HDC dc, const TabState& s) {
    const UINT id = static_cast<UINT>(GetDlgCtrlID(h));
    for (int i = 0; i < static_cast<int>(s.items.size()); ++i) {
        DRAWITEMSTRUCT dis{ODT_TAB,
                           id,
                           static_cast<UINT>(i),
                           ODA_DRAWENTIRE,
                           i == s.selected ? static_cast<UINT>(ODS_SELECTED) : 0u,
                           h,
                           dc,
                           ItemRect(s, i),
                           0};
        SendMessage(GetParent(h), WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&dis));
    }
}

void Paint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    if (!dc) return;
    // Painting works on a copy, because an owner may query this control while it draws, and
    // TabProc would then wait for a lock this thread already holds.
    TabState s;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        s = StateOf(h);
    }
    if (ps.fErase) {  // the background was not erased by WM_ERASEBKGND
        RECT client;
        GetClientRect(h, &client);
        HBRUSH face = CreateSolidBrush(RGB(240, 240, 240));
        FillRect(dc, &client, face);
        DeleteObject(face);
    }
    if (GetWindowLongPtr(h, GWL_STYLE) & TCS_OWNERDRAWFIXED)
        AskOwnerToDraw(h, dc, s);
    else
        DrawTabs(dc, s);
    EndPaint(h, &ps);
}

// Returns the earlier selection, or -1 for an index out of range. With tell set, a change first
// asks the parent through TCN_SELCHANGING, where a nonzero answer keeps the old tab, and reports
// TCN_SELCHANGE afterwards. TCM_SETCURSEL passes false, so a change made by code sends neither.
LRESULT Select(HWND h, int index, bool tell) {
    int previous = -1;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        TabState& s = StateOf(h);
        if (index < 0 || index >= static_cast<int>(s.items.size())) return -1;
        previous = s.selected;
    }
    if (tell && index != previous && Notify(h, TCN_SELCHANGING)) return previous;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        // Stored before TCN_SELCHANGE goes out, so a parent that reads the selection in its
        // handler gets the new tab.
        StateOf(h).selected = index;
    }
    InvalidateRect(h, nullptr, TRUE);
    if (tell && index != previous) Notify(h, TCN_SELCHANGE);
    return previous;
}

// Painting and selecting can call the parent, so the first switch handles them before the
// function-wide lock is taken. The second switch reads or edits the tab state under that lock.
LRESULT TabProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
        case WM_PAINT: Paint(h); return 0;
        case WM_LBUTTONDOWN: {
            int index = -1;
            {
                std::lock_guard<std::mutex> hold(g_lock);
                index = HitTest(StateOf(h), POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
            }
            if (index >= 0) Select(h, index, true);
            return 0;
        }
        case TCM_SETCURSEL: return Select(h, static_cast<int>(wp), false);
        case WM_NCDESTROY: {
            std::lock_guard<std::mutex> hold(g_lock);
            g_tabs.erase(h);
            break;
        }
        default: break;
    }
    std::lock_guard<std::mutex> hold(g_lock);
    TabState& s = StateOf(h);
    const int count = static_cast<int>(s.items.size());
    const int index = static_cast<int>(wp);
    auto* item = reinterpret_cast<TCITEMW*>(lp);
    switch (m) {
        case TCM_GETITEMCOUNT: return count;
        case TCM_GETCURSEL: return s.selected;
        case TCM_DELETEALLITEMS:
            s.items.clear();
            s.selected = -1;
            return TRUE;
        case TCM_INSERTITEMW: {
            if (!item || !(item->mask & TCIF_TEXT) || !item->pszText) return -1;
            // An index outside the range is moved to the nearest end: -1 inserts in front, and one
            // past the count appends.
            const int at = std::clamp(index, 0, count);
            s.items.insert(s.items.begin() + at, item->pszText);
            // The first tab inserted becomes the selected one. After that, an insert at or before
            // the selection moves the index along with its tab: with 1 selected, inserting at 0
            // makes it 2.
            if (s.selected < 0) s.selected = 0;
            else if (at <= s.selected && count > 0) ++s.selected;
            return at;
        }
        case TCM_GETITEMW:
        case TCM_SETITEMW:
            if (!item || index < 0 || index >= count || !(item->mask & TCIF_TEXT)) return FALSE;
            if (m == TCM_SETITEMW) {
                s.items[index] = item->pszText ? item->pszText : L"";
            } else if (item->pszText && item->cchTextMax > 0) {
                // One place is kept for the terminator: with cchTextMax 4, "Home" comes back as
                // "Hom".
                const size_t n = std::min<size_t>(s.items[index].size(), static_cast<size_t>(item->cchTextMax - 1));
                s.items[index].copy(item->pszText, n);
                item->pszText[n] = 0;
            }
            return TRUE;
        case TCM_ADJUSTRECT: {
            auto* r = reinterpret_cast<RECT*>(lp);
            if (!r) return 0;
            const int row = count > 0 ? static_cast<int>(s.size.cy) : 0;
            // Zero in wParam turns the control's rectangle into the content area, nonzero does the
            // reverse. With 20-pixel tabs a top of 0 becomes 20, and 20 goes back to 0. Without
            // tabs the rectangle stays as it is.
            r->top += wp ? -row : row;
            return 0;
        }
        case TCM_GETITEMRECT:
            if (index < 0 || index >= count || !lp) return FALSE;
            *reinterpret_cast<RECT*>(lp) = ItemRect(s, index);
            return TRUE;
        case TCM_SETITEMSIZE: {
            const SIZE before = s.size;
            // The style is read here and remembered, so a later style change affects the widths
            // only at the next TCM_SETITEMSIZE.
            s.fixedWidth = (GetWindowLongPtr(h, GWL_STYLE) & (TCS_FIXEDWIDTH | TCS_OWNERDRAWFIXED)) != 0;
            s.size = SIZE{GET_X_LPARAM(lp), GET_Y_LPARAM(lp) > 0 ? GET_Y_LPARAM(lp) : kTabHeight};
            return MAKELPARAM(before.cx, before.cy);
        }
        case TCM_SETMINTABWIDTH: {
            const int before = s.minWidth;
            // A negative width restores the default minimum.
            s.minWidth = static_cast<int>(lp) < 0 ? kDefaultMinWidth : static_cast<int>(lp);
            return before;
        }
        default: break;
    }
    return DefWindowProc(h, m, wp, lp);
}

}  // namespace

namespace osui {

void RegisterTabControlClass() {
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSW wc{CS_DBLCLKS, TabProc, nullptr, 0xF0F0F0, WC_TABCONTROL};
        RegisterClassW(&wc);
    });
}

}  // namespace osui

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    osui::RegisterTabControlClass();
    return CWnd::Create(WC_TABCONTROL, L"", style, rect, parent, id);
}

int CTabCtrl::InsertItem(int index, const wchar_t* text) {
    // The structure serves reads and writes alike, hence the cast; the insert handler only copies
    // from the pointer.
    TCITEMW item{TCIF_TEXT, 0, 0, const_cast<wchar_t*>(text), 0, -1, 0};
    return static_cast<int>(SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

int CTabCtrl::GetItemCount() const { return static_cast<int>(::SendMessage(m_hWnd, TCM_GETITEMCOUNT, 0, 0)); }
int CTabCtrl::GetCurSel() const { return static_cast<int>(::SendMessage(m_hWnd, TCM_GETCURSEL, 0, 0)); }
int CTabCtrl::SetCurSel(int index) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index), 0)); }

// An index the control rejects leaves the zeroed buffer untouched and gives an empty string.
// Captions longer than 255 characters are cut there.
std::wstring CTabCtrl::GetItemText(int index) const {
    wchar_t buffer[256] = {};
    TCITEMW item{TCIF_TEXT, 0, 0, buffer, 256, -1, 0};
    ::SendMessage(m_hWnd, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

BOOL CTabCtrl::SetItemText(int index, const wchar_t* text) {
    TCITEMW item{TCIF_TEXT, 0, 0, const_cast<wchar_t*>(text), 0, -1, 0};
    return static_cast<BOOL>(SendMessage(TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS, 0, 0)); }

BOOL CTabCtrl::GetItemRect(int index, RECT* rect) const {
    return static_cast<BOOL>(::SendMessage(m_hWnd, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

// Width and height travel as the 16-bit halves of one value in both directions. The first call on
// a new control returns 0 by 20.
SIZE CTabCtrl::SetItemSize(SIZE size) {
    const auto before = static_cast<LPARAM>(SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy)));
    return SIZE{LOWORD(before), HIWORD(before)};
}

int CTabCtrl::SetMinTabWidth(int width) {
    return static_cast<int>(SendMessage(TCM_SETMINTABWIDTH, 0, static_cast<LPARAM>(width)));
}

void CTabCtrl::AdjustRect(BOOL larger, RECT* rect) const {
    SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(larger), reinterpret_cast<LPARAM>(rect));
}
