// CBaseTabCtrl and CEnTabCtrl: the tab strip's background, the whole-control paint and the look flags.
#include <algorithm>
#include <string>

#include "Paint.h"
#include "pollroom/OwnerDrawnControls.h"

using pollroom::Darken;
using pollroom::Lighten;
using pollroom::paint::FillSolid;

namespace pollroom {

namespace {
// The fraction is dropped and the result capped at 255: 255 at 0.9 gives 229, and 200 at 1.5 gives
// 255 rather than 300, which would not fit a colour byte.
int Scaled(int component, float factor) {
    return std::min(255, static_cast<int>(component * factor));
}

COLORREF Scale(COLORREF colour, float factor) {
    return RGB(Scaled(GetRValue(colour), factor), Scaled(GetGValue(colour), factor),
               Scaled(GetBValue(colour), factor));
}
}  // namespace

// Clamping the factor keeps the direction: Darken never brightens and Lighten never darkens. As
// both multiply, black stays black under Lighten.
COLORREF Darken(COLORREF colour, float factor) {
    return Scale(colour, std::clamp(factor, 0.0f, 1.0f));
}
COLORREF Lighten(COLORREF colour, float factor) {
    return Scale(colour, std::max(factor, 1.0f));
}

}  // namespace pollroom

// ---- CBaseTabCtrl ----

CBaseTabCtrl::CBaseTabCtrl() = default;

BOOL CBaseTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!CTabCtrl::Create(style, rect, parent, id)) return FALSE;
    ApplyOwnerDrawStyle(WantsOwnerDrawnTabs());
    return TRUE;
}

BOOL CBaseTabCtrl::SubclassWindow(HWND hwnd) {
    if (!CWnd::SubclassWindow(hwnd)) return FALSE;
    ApplyOwnerDrawStyle(WantsOwnerDrawnTabs());
    return TRUE;
}

// Mode 0 leaves the tabs to the system control, 1 has it ask DrawItem for each tab, and other
// values let PaintWhole draw everything. Before the window exists only the mode is kept.
void CBaseTabCtrl::SetPaintMode(int mode) {
    m_nDrawType = mode;
    if (!m_hWnd) return;
    ApplyOwnerDrawStyle(mode != 0);
    Invalidate();
}

void CBaseTabCtrl::ApplyOwnerDrawStyle(bool ownerDrawn) {
    if (!m_hWnd) return;
    ModifyStyle(ownerDrawn ? 0 : TCS_OWNERDRAWFIXED, ownerDrawn ? TCS_OWNERDRAWFIXED : 0);
}

COLORREF CBaseTabCtrl::BackOrFace() const {
    return m_crBack == CLR_INVALID ? GetSysColor(COLOR_BTNFACE) : m_crBack;
}

// PaintWhole and OnChildNotify call into these; the base versions draw nothing, and CEnTabCtrl
// supplies the drawing.
void CBaseTabCtrl::DrawItem(DRAWITEMSTRUCT*) {}
void CBaseTabCtrl::PaintFrame(DRAWITEMSTRUCT*) {}
void CBaseTabCtrl::PaintTabBorder(DRAWITEMSTRUCT*) {}
COLORREF CBaseTabCtrl::TabFillColor(bool) {
    return GetSysColor(COLOR_BTNFACE);
}
COLORREF CBaseTabCtrl::TabTextColor(bool) {
    return GetSysColor(COLOR_WINDOWTEXT);
}

BOOL CBaseTabCtrl::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg != WM_DRAWITEM) return CTabCtrl::OnChildNotify(msg, wParam, lParam, result);
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    *result = TRUE;
    return TRUE;
}

// The strip above, left and right of the tabs in the back colour; the rest is the default erase.
BOOL CBaseTabCtrl::OnEraseBkgnd(HDC dc) {
    Default();
    RECT client{};
    GetClientRect(&client);
    RECT tabs{};
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        RECT r{};
        GetItemRect(i, &r);
        tabs = pollroom::paint::Union(tabs, r);
    }
    // The height is taken before the rectangle grows, the width after it. With the client at 0,
    // tabs at {2, 2, 202, 22} give a height of 20 and a grown width of 204, so the right strip
    // starts at 202, just where the tabs end, and is 22 rows high.
    const int height = tabs.bottom - tabs.top;
    tabs = pollroom::paint::Inflated(tabs, 2, 3);
    const COLORREF back = BackOrFace();
    FillSolid(dc, RECT{client.left, client.top, client.right, tabs.top}, back);
    FillSolid(dc, client.left, client.top, 2, height + 2, back);
    const int right = client.left + (tabs.right - tabs.left) - 2;
    FillSolid(dc, RECT{right, client.top, client.right, client.top + height + 2}, back);
    return TRUE;
}

void CBaseTabCtrl::OnPaint() {
    if (m_nDrawType == 0 || m_nDrawType == 1) {
        Default();
        return;
    }
    PaintWhole();
}

// Frame first, then every tab but the selected one from the last to the first, the selected one last
// and 4 pixels taller.
void CBaseTabCtrl::PaintWhole() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    if (!dc) return;
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    RECT client{};
    GetClientRect(&client);
    RECT display = client;
    AdjustRect(FALSE, &display);
    DRAWITEMSTRUCT dis{ODT_TAB, static_cast<UINT>(GetDlgCtrlID()), 0, ODA_DRAWENTIRE, 0, m_hWnd, dc, client,
                       0};
    dis.rcItem.top = display.top - 2;
    PaintFrame(&dis);
    const int selected = GetCurSel();
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        // The selected tab waits until the frame and the other tabs are drawn, so that none of
        // them covers its edges. A selection of -1 matches no tab, and then all are drawn here.
        if (i == selected) continue;
        dis.itemID = static_cast<UINT>(i);
        dis.itemState = 0;
        GetItemRect(i, &dis.rcItem);
        dis.rcItem.bottom -= 2;
        DrawItem(&dis);
        PaintTabBorder(&dis);
    }
    if (selected >= 0) {
        dis.itemID = static_cast<UINT>(selected);
        dis.itemState = ODS_SELECTED;
        GetItemRect(selected, &dis.rcItem);
        // An item of rows 2 to 22 becomes 0 to 24 here, against 2 to 20 for an unselected one.
        dis.rcItem.bottom += 2;
        dis.rcItem.top -= 2;
        DrawItem(&dis);
        PaintTabBorder(&dis);
    }
    if (oldFont) SelectObject(dc, oldFont);
    EndPaint(m_hWnd, &ps);
}

// ---- CEnTabCtrl ----

DWORD CEnTabCtrl::TabLookFlags = 0;

// TabLookFlags is one static value, so a change shows in each control of this class at its next
// paint. The control's back colour counts only with its flag set and a colour given; otherwise the
// button face is used.
COLORREF CEnTabCtrl::LookBase() const {
    return (TabLookFlags & TAB_LOOK_BACK_COLOR) && m_crBack != CLR_INVALID ? m_crBack
                                                                           : GetSysColor(COLOR_BTNFACE);
}

COLORREF CEnTabCtrl::TabFillColor(bool selected) {
    const COLORREF base = LookBase();
    // Raising applies to the selected tab first; without that flag it falls through to the plain
    // button face. An unselected tab is darkened unless TAB_LOOK_FLAT is set and
    // TAB_LOOK_SHADE_BACK_TABS is not, and then it merges with the strip's back colour.
    if (selected && (TabLookFlags & TAB_LOOK_RAISE_SELECTED)) return Lighten(base, 1.4f);
    if (!selected) {
        if ((TabLookFlags & TAB_LOOK_SHADE_BACK_TABS) || !(TabLookFlags & TAB_LOOK_FLAT))
            return Darken(base, 0.9f);
        return BackOrFace();
    }
    return GetSysColor(COLOR_BTNFACE);
}

COLORREF CEnTabCtrl::TabTextColor(bool selected) {
    if (selected) return GetSysColor(COLOR_WINDOWTEXT);
    const bool useBack = (TabLookFlags & (TAB_LOOK_BACK_COLOR | TAB_LOOK_FLAT)) && m_crBack != CLR_INVALID;
    return Darken(useBack ? m_crBack : GetSysColor(COLOR_BTNFACE), 0.5f);
}

void CEnTabCtrl::FillTab(HDC dc, const RECT& rect, bool selected) {
    const COLORREF fill = TabFillColor(selected);
    if (!(TabLookFlags & TAB_LOOK_GRADIENT) || GetDeviceCaps(dc, BITSPIXEL) < 16) {
        FillSolid(dc, rect, fill);
        return;
    }
    const COLORREF end = selected ? GetSysColor(COLOR_BTNFACE) : Darken(LookBase(), 0.7f);
    const int height = rect.bottom - rect.top;
    // From 200 to 100 over 20 rows, the band at row 10 is 150 and the last, at row 18, is 110. A
    // tab of no height causes no division by zero, because the loop below does not run.
    auto blend = [height](int from, int to, int y) { return from + (to - from) * y / height; };
    for (int y = 0; y < height; y += 2) {
        const COLORREF band =
            RGB(blend(GetRValue(fill), GetRValue(end), y), blend(GetGValue(fill), GetGValue(end), y),
                blend(GetBValue(fill), GetBValue(end), y));
        FillSolid(dc, RECT{rect.left, rect.top + y, rect.right, rect.top + y + 2}, band);
    }
}

void CEnTabCtrl::DrawItem(DRAWITEMSTRUCT* dis) {
    const bool selected = static_cast<int>(dis->itemID) == GetCurSel();
    RECT r = dis->rcItem;
    // PaintWhole takes 2 rows off an unselected tab before it calls here; adding them back lets
    // the fill reach the item's full height.
    r.bottom += selected ? -1 : 2;
    FillTab(dis->hDC, r, selected);
    r.left += 3;
    r.top += 3 + (selected ? 1 : 0);
    SetBkMode(dis->hDC, TRANSPARENT);
    // The layer's tab control has no image list, so no tab carries a picture.
    std::wstring caption = GetItemText(static_cast<int>(dis->itemID));
    if (caption.size() > 99) caption.resize(99);
    r.right -= 3;
    SetTextColor(dis->hDC, m_crText);
    DrawTextW(dis->hDC, caption.c_str(), static_cast<int>(caption.size()), &r,
              DT_SINGLELINE | DT_END_ELLIPSIS | DT_CENTER | DT_NOPREFIX);
}

void CEnTabCtrl::PaintTabBorder(DRAWITEMSTRUCT* dis) {
    const bool selected = dis->itemState & ODS_SELECTED;
    const COLORREF fill = TabFillColor(selected), light = Lighten(fill, 1.5f), dark = Darken(fill, 0.75f);
    const RECT& r = dis->rcItem;
    HDC dc = dis->hDC;
    if (selected || (TabLookFlags & TAB_LOOK_SHADE_BACK_TABS)) {
        // The side lines of a selected tab stop one row short of its bottom; those of a shaded
        // unselected one run one row past it.
        const int bottom = r.bottom + 1 - (selected ? 2 : 0);
        FillSolid(dc, RECT{r.left, r.top, r.left + 1, bottom}, light);
        FillSolid(dc, RECT{r.left, r.top, r.right, r.top + 1}, light);
        FillSolid(dc, RECT{r.right - 1, r.top, r.right, bottom}, dark);
        return;
    }
    // Other unselected tabs get only a dark line on each side as a divider, the left one lying on
    // the pixel before the tab.
    FillSolid(dc, RECT{r.left - 1, r.top, r.left, r.bottom}, dark);
    FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, dark);
}

void CEnTabCtrl::PaintFrame(DRAWITEMSTRUCT* dis) {
    const COLORREF unselected = TabFillColor(false);
    pollroom::paint::Draw3dRect(dis->hDC, dis->rcItem, Lighten(unselected, 1.5f), Darken(unselected, 0.75f));
}
