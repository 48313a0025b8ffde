// The column header control: its items per window, divider drags, layout and a plain painting.
#include "osui/Header.h"

#include <QPainter>

#include <algorithm>
#include <utility>
#include <vector>

#include "Internal.h"
#include "osui/Gdi.h"
#include "osui/Input.h"

using namespace osui::detail;

namespace {

constexpr int kDividerReach = 3;  // pixels either side of a divider that start a drag

struct HeaderItem {
    std::wstring text;
    int width = 0;
    int format = HDF_LEFT;
};

// At most one of tracking and pressed is set by a button press: a divider press may start a drag,
// while a press elsewhere on an item may become a click.
struct HeaderState : ControlState {
    std::vector<HeaderItem> items;
    bool unicode = true;
    int tracking = -1;  // the item being resized
    int grip = 0;       // where the press lay from the divider: the divider keeps that distance
    int pressed = -1;   // the item pressed away from its divider
};

// Creates the state on first use and keeps it in the window's own record. The cast relies on a
// header window's control slot holding nothing but a HeaderState.
HeaderState& StateOf(HWND h) {
    WindowPtr w = Find(h);
    std::lock_guard lock(TableLock());
    if (!w->control) w->control = std::make_shared<HeaderState>();
    return static_cast<HeaderState&>(*w->control);
}

// Positions are not stored but summed from the widths before the item: widths 50 and 80 put item 1
// at 50 to 130. The index must be valid.
RECT ItemRect(HWND h, const HeaderState& s, int index) {
    RECT client{};
    GetClientRect(h, &client);
    int left = 0;
    for (int i = 0; i < index; ++i) left += s.items[i].width;
    return RECT{left, 0, left + s.items[index].width, client.bottom};
}

// The item whose right divider lies under x, or -1.
int DividerAt(HWND h, const HeaderState& s, int x) {
    // Searched from the right so that an item of width 0 can be dragged open again: with widths
    // 100 and 0 both dividers lie at 100, and item 1 is found.
    for (int i = static_cast<int>(s.items.size()) - 1; i >= 0; --i)
        if (std::abs(ItemRect(h, s, i).right - x) <= kDividerReach) return i;
    return -1;
}

// The item under x, or -1.
int ItemAt(HWND h, const HeaderState& s, int x) {
    for (int i = 0; i < static_cast<int>(s.items.size()); ++i) {
        const RECT r = ItemRect(h, s, i);
        // The right edge belongs to the next item, and an item of width 0 is never found.
        if (x >= r.left && x < r.right) return i;
    }
    return -1;
}

// Tells the parent and returns its answer, picking the wide or narrow code by the window's format
// flag. Both records live on this stack, so the parent may use them only during the call.
LRESULT Notify(HWND h, const HeaderState& s, UINT wide, UINT narrow, int item) {
    HDITEMW record{HDI_WIDTH, s.items[item].width, nullptr, nullptr, 0, s.items[item].format, 0};
    NMHEADERW n{NMHDR{h, static_cast<uintptr_t>(GetDlgCtrlID(h)), s.unicode ? wide : narrow}, item, 0,
                &record};
    return SendMessage(GetParent(h), WM_NOTIFY, n.hdr.idFrom, reinterpret_cast<LPARAM>(&n));
}

void Paint(HWND h, const HeaderState& s) {
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    PaintClient(h, [&](QPainter& p, const QRect& client) {
        p.fillRect(client, QColor(240, 240, 240));
        p.setPen(Qt::black);
        for (int i = 0; i < static_cast<int>(s.items.size()); ++i) {
            const RECT r = ItemRect(h, s, i);
            const QRect box(r.left, r.top, r.right - r.left, r.bottom - r.top);
            const int align = s.items[i].format == HDF_CENTER  ? Qt::AlignHCenter
                              : s.items[i].format == HDF_RIGHT ? Qt::AlignRight
                                                               : Qt::AlignLeft;
            p.drawText(box.adjusted(3, 0, -3, 0), align | Qt::AlignVCenter,
                       QString::fromStdWString(s.items[i].text));
            // QRect::right() is left + width - 1, so the line takes the item's own last pixel
            // column: x = 49 for an item from 0 to 50.
            p.drawLine(box.right(), box.top(), box.right(), box.bottom());
        }
    });
    EndPaint(h, &ps);
}

// Moves nothing itself: it tells the caller where the header should go and shrinks the caller's
// area by that strip. The position must be filled in first, since it reads area.top before that
// changes.
void Layout(HWND h, HDLAYOUT* layout) {
    if (!layout || !layout->prc || !layout->pwpos) return;
    RECT& area = *layout->prc;
    *layout->pwpos =
        WINDOWPOS{h, nullptr, area.left, area.top, area.right - area.left, osui::kHeaderHeight, 0};
    area.top += osui::kHeaderHeight;
}

LRESULT OnMouse(HWND h, HeaderState& s, UINT m, POINT pt) {
    if (m == WM_LBUTTONDOWN) {
        const int item = DividerAt(h, s, pt.x);
        s.pressed = item < 0 ? ItemAt(h, s, pt.x) : -1;
        // A nonzero answer from the parent refuses the drag. As pressed is already -1 for a
        // divider, the release that follows is no click either.
        if (item < 0 || Notify(h, s, HDN_BEGINTRACKW, HDN_BEGINTRACKA, item)) return 0;
        s.tracking = item;
        // With the divider at 100 and a press at 102 the grip is 2, so a release at 102 gives 100
        // again and the width doesn't jump.
        s.grip = pt.x - static_cast<int>(ItemRect(h, s, item).right);
        // With the capture, moves and the release still arrive when the pointer leaves the narrow
        // header.
        SetCapture(h);
        return 0;
    }
    if (s.tracking < 0) {
        if (m != WM_LBUTTONUP) return 0;
        // Cleared before the parent is told. It is a click only if the release falls on the item
        // that was pressed.
        const int pressed = std::exchange(s.pressed, -1);
        if (pressed >= 0 && ItemAt(h, s, pt.x) == pressed) Notify(h, s, HDN_ITEMCLICKW, HDN_ITEMCLICKA, pressed);
        return 0;
    }
    const RECT r = ItemRect(h, s, s.tracking);
    // The left edge depends only on earlier items, so it stays put during the drag while later
    // items shift along. Dragging past it stops at width 0.
    s.items[s.tracking].width = std::max(0, pt.x - s.grip - static_cast<int>(r.left));
    InvalidateRect(h, nullptr, TRUE);
    // The release has already set the final width above. Tracking is cleared before the capture is
    // released and the parent called, so messages arriving from those calls find no drag in
    // progress.
    if (m == WM_LBUTTONUP) {
        const int item = s.tracking;
        s.tracking = -1;
        ReleaseCapture();
        Notify(h, s, HDN_ENDTRACKW, HDN_ENDTRACKA, item);
        Notify(h, s, HDN_ITEMCHANGEDW, HDN_ITEMCHANGEDA, item);
    }
    return 0;
}

// The second press of a double click: on a divider it asks for the item to be sized to its contents
// (the first press already began, and its release ended, a drag that moved nothing). On an item it is
// a press as any other, so a quick second click is still a click, and it tells the double click too.
LRESULT OnMouse(HWND h, HeaderState& s, UINT m, POINT pt);
LRESULT OnDoubleClick(HWND h, HeaderState& s, POINT pt) {
    if (const int divider = DividerAt(h, s, pt.x); divider >= 0) {
        Notify(h, s, HDN_DIVIDERDBLCLICKW, HDN_DIVIDERDBLCLICKA, divider);
        return 0;
    }
    // Only records the press, as no divider is under the pointer here; the click itself follows at
    // the release, after the double click has been told.
    OnMouse(h, s, WM_LBUTTONDOWN, pt);
    if (const int item = ItemAt(h, s, pt.x); item >= 0) Notify(h, s, HDN_ITEMDBLCLICKW, HDN_ITEMDBLCLICKA, item);
    return 0;
}

// Inserts, sets or reads one item; the mask chooses which fields are taken or filled in.
LRESULT ItemMessage(HeaderState& s, UINT m, WPARAM wp, LPARAM lp) {
    const int count = static_cast<int>(s.items.size()), index = static_cast<int>(wp);
    auto* item = reinterpret_cast<HDITEMW*>(lp);
    if (!item) return m == HDM_INSERTITEMW ? -1 : FALSE;
    if (m == HDM_INSERTITEMW) {
        // An index out of range is moved to the nearest end: with 3 items, 99 appends as item 3.
        const int at = std::clamp(index, 0, count);
        s.items.insert(s.items.begin() + at, HeaderItem{});
        // The new item is filled through the set path, so fields outside the mask keep their
        // defaults: empty text, width 0, left aligned.
        ItemMessage(s, HDM_SETITEMW, static_cast<WPARAM>(at), lp);
        return at;
    }
    if (index < 0 || index >= count) return FALSE;
    HeaderItem& target = s.items[index];
    if (m == HDM_SETITEMW) {
        if (item->mask & HDI_TEXT) target.text = item->pszText ? item->pszText : L"";
        if (item->mask & HDI_WIDTH) target.width = std::max(0, item->cxy);
        if (item->mask & HDI_FORMAT) target.format = item->fmt;
        return TRUE;
    }
    if (item->mask & HDI_WIDTH) item->cxy = target.width;
    if (item->mask & HDI_FORMAT) item->fmt = target.format;
    if ((item->mask & HDI_TEXT) && item->pszText && item->cchTextMax > 0) {
        // One place is kept for the terminating zero: a buffer of 260 takes at most 259
        // characters, and longer text is cut.
        const size_t n = std::min<size_t>(target.text.size(), static_cast<size_t>(item->cchTextMax - 1));
        target.text.copy(item->pszText, n);
        item->pszText[n] = 0;
    }
    return TRUE;
}

LRESULT HeaderProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    HeaderState& s = StateOf(h);
    switch (m) {
        case WM_PAINT:
            Paint(h, s);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            // These macros keep the sign, which matters in a captured drag, where x can be
            // negative.
            return OnMouse(h, s, m, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        case WM_LBUTTONDBLCLK:
            return OnDoubleClick(h, s, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        case HDM_LAYOUT:
            Layout(h, reinterpret_cast<HDLAYOUT*>(lp));
            return TRUE;
        case HDM_GETITEMCOUNT:
            return static_cast<LRESULT>(s.items.size());
        case HDM_GETITEMRECT:
            if (static_cast<int>(wp) < 0 || wp >= s.items.size() || !lp) return FALSE;
            *reinterpret_cast<RECT*>(lp) = ItemRect(h, s, static_cast<int>(wp));
            return TRUE;
        case HDM_INSERTITEMW:
        case HDM_GETITEMW:
        case HDM_SETITEMW: {
            const LRESULT answer = ItemMessage(s, m, wp, lp);
            if (m != HDM_GETITEMW) InvalidateRect(h, nullptr, TRUE);
            return answer;
        }
        case CCM_SETUNICODEFORMAT: {
            // Answers with the previous setting. The flag affects only which notification codes
            // are sent; item text stays wide.
            const bool old = s.unicode;
            s.unicode = wp != 0;
            return old;
        }
        default:
            return DefWindowProc(h, m, wp, lp);
    }
}

}  // namespace

namespace osui {
void RegisterHeaderClass() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Without CS_DBLCLKS the window would get a second plain press instead of
        // WM_LBUTTONDBLCLK.
        WNDCLASSW wc{CS_DBLCLKS, &HeaderProc, nullptr, 0xF0F0F0, WC_HEADER};
        RegisterClassW(&wc);
    });
}
}  // namespace osui

BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // The class must exist before the window is created; repeated calls register it once.
    osui::RegisterHeaderClass();
    return CreateEx(0, WC_HEADER, L"", style | WS_CHILD, rect, parent, id);
}
int CHeaderCtrl::GetItemCount() const {
    return static_cast<int>(SendMessage(HDM_GETITEMCOUNT));
}
int CHeaderCtrl::InsertItem(int index, const wchar_t* text, int width, int format) {
    // The const_cast is sound because inserting only reads the text. Null text gives an empty
    // item.
    HDITEMW item{HDI_TEXT | HDI_WIDTH | HDI_FORMAT, width, const_cast<wchar_t*>(text), nullptr, 0, format, 0};
    return static_cast<int>(
        SendMessage(HDM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}
BOOL CHeaderCtrl::GetItemRect(int index, RECT* rect) const {
    return static_cast<BOOL>(
        SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}
// Gives 0 for an invalid index too, so that can't be told from an item of width 0.
int CHeaderCtrl::GetItemWidth(int index) const {
    HDITEMW item{HDI_WIDTH, 0, nullptr, nullptr, 0, 0, 0};
    return SendMessage(HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) ? item.cxy
                                                                                                  : 0;
}
std::wstring CHeaderCtrl::GetItemText(int index) const {
    // Zeroed beforehand, so an invalid index, which leaves the buffer untouched, gives an empty
    // string.
    wchar_t buffer[260] = {};
    HDITEMW item{HDI_TEXT, 0, buffer, nullptr, 260, 0, 0};
    SendMessage(HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return buffer;
}
