// The skinned list control.
#include "widgetry/SkinList.h"

#include <string>

#include "widgetry/SkinScrollBar.h"

namespace {
int g_lastHovered = -1;

bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Loads a row picture into `slot` (giving back the one it held) with the margins as its nine grid.
int LoadRowImage(CImageEx*& slot, const RECT& margins, const wchar_t* name) {
    ReleaseSkinImage(slot);
    slot = LoadSkinImage(L"PNG", name);
    if (!slot) return 0;
    slot->SetNineGrid(margins.left, margins.top, margins.right, margins.bottom);
    return 1;
}
}  // namespace

namespace widgetry {
int LastHoveredListItem() {
    return g_lastHovered;
}
}  // namespace widgetry

CSkinListCtrl::CSkinListCtrl() {
    m_clrBack = 0xFFFEF5;
    InstallSkinScrollHooks();
}

CSkinListCtrl::~CSkinListCtrl() {
    if (m_hWnd) DestroyWindow();
    RemoveSkinScrollHooks();
}

int CSkinListCtrl::SetHoverRowImage(const RECT& margins, const wchar_t* name) {
    return LoadRowImage(m_pHoverRowImage, margins, name);
}

int CSkinListCtrl::SetSelectedRowImage(const RECT& margins, const wchar_t* name) {
    return LoadRowImage(m_pSelectedRowImage, margins, name);
}

int CSkinListCtrl::SetScrollBarSkin(const wchar_t* name) {
    ReleaseSkinImage(m_pScrollBarImage);
    m_pScrollBarImage = LoadSkinImage(L"BMP", name);
    if (m_pScrollBarImage) InitSkinScrollBar(m_hWnd, m_pScrollBarImage->GetBitmapHandle());
    return 1;
}

void CSkinListCtrl::SetItemHeight(int height) {
    m_nItemHeight = height;
    RECT r{};
    GetWindowRect(&r);
    WINDOWPOS pos{m_hWnd,
                  nullptr,
                  0,
                  0,
                  r.right - r.left,
                  r.bottom - r.top,
                  SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE};
    SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

void CSkinListCtrl::DrawCell(HDC dc, int item, int column, RECT cell) {
    std::wstring text = GetItemText(item, column);
    if (text.size() > 256) text.resize(256);
    cell.left += 5;
    if (column == 0) {
        // The check box and the item's icon: no picture is loaded for them in this system.
        CImageEx* box = GetCheck(item) ? m_pCheckedImage : m_pUncheckedImage;
        if (box && !box->IsNull()) {
            box->Draw(dc, cell.left + 2, cell.top + (cell.bottom - cell.top - box->GetHeight()) / 2);
            cell.left += box->GetWidth() + 8;
        }
        for (auto& [icon, owner] : m_lstItemIcons)
            if (owner == item && icon && !icon->IsNull()) {
                icon->Draw(dc, cell.left + 2, cell.top + (cell.bottom - cell.top - icon->GetHeight()) / 2);
                cell.left += icon->GetWidth() + 8;
            }
    }
    DrawTextW(dc, text.c_str(), -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

void CSkinListCtrl::DrawItem(DRAWITEMSTRUCT* dis) {
    if (!dis) return;
    const int item = static_cast<int>(dis->itemID);
    RECT clip{};
    GetClipBox(dis->hDC, &clip);
    CMemoryDC dc(dis->rcItem, dis->hDC);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, m_clrText);
    HGDIOBJ oldFont = m_hFont ? SelectObject(dc, m_hFont) : nullptr;
    HBRUSH back = CreateSolidBrush(m_clrBack);
    FillRect(dc, &dis->rcItem, back);
    DeleteObject(back);
    CImageEx* row = (dis->itemState & ODS_SELECTED) ? m_pSelectedRowImage
                    : item == m_nHoverItem          ? m_pHoverRowImage
                                                    : nullptr;
    if (row && !row->IsNull()) row->DrawNineGrid(dc, dis->rcItem);
    for (int column = 0; column < GetColumnCount(); ++column) {
        RECT cell{};
        GetSubItemRect(item, column, LVIR_BOUNDS, &cell);
        if (column == 0) cell.right = cell.left + GetColumnWidth(0);
        if (cell.left > clip.right) break;
        if (cell.right < clip.left) continue;
        DrawCell(dc, item, column, cell);
    }
    if (oldFont) SelectObject(dc, oldFont);
}

BOOL CSkinListCtrl::OnChildNotify(UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
    if (msg == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        *result = TRUE;
        return TRUE;
    }
    if (msg == WM_MEASUREITEM) {
        if (m_nItemHeight > 0)
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(m_nItemHeight);
        *result = TRUE;
        return TRUE;
    }
    return FALSE;
}

void CSkinListCtrl::OnMouseMove(UINT flags, POINT pt) {
    for (int item = GetTopIndex(); item < GetItemCount(); ++item) {
        RECT bounds{};
        if (!GetItemRect(item, &bounds) || bounds.top > pt.y) break;
        if (!Contains(bounds, pt)) continue;
        m_nHoverItem = item;
        if (item != g_lastHovered) {
            g_lastHovered = item;
            Invalidate(FALSE);
        }
        break;
    }
    CListCtrl::OnMouseMove(flags, pt);
}

void CSkinListCtrl::OnLButtonDown(UINT flags, POINT pt) {
    if (m_pCheckedImage && !m_pCheckedImage->IsNull()) {
        for (int item = GetTopIndex(); item < GetItemCount(); ++item) {
            RECT bounds{};
            GetItemRect(item, &bounds);
            const int h = m_pCheckedImage->GetHeight(),
                      top = bounds.top + (bounds.bottom - bounds.top - h) / 2;
            const RECT box{bounds.left + 7, top, bounds.left + 7 + m_pCheckedImage->GetWidth(), top + h};
            if (!Contains(box, pt)) continue;
            SetCheck(item, !GetCheck(item));
            SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            SetSelectionMark(item);
            Invalidate(FALSE);
            break;
        }
    }
    CListCtrl::OnLButtonDown(flags, pt);
}

BOOL CSkinListCtrl::OnEraseBkgnd(HDC dc) {
    RECT client{};
    GetClientRect(&client);
    CMemoryDC memory(client, dc);
    HBRUSH back = CreateSolidBrush(m_clrBack);
    FillRect(memory, &client, back);
    DeleteObject(back);
    return TRUE;
}

void CSkinListCtrl::OnDestroy() {
    for (CImageEx** slot :
         {&m_pHoverRowImage, &m_pSelectedRowImage, &m_pCheckedImage, &m_pUncheckedImage, &m_pScrollBarImage})
        ReleaseSkinImage(*slot);
    for (auto& [icon, item] : m_lstItemIcons) ReleaseSkinImage(icon);
    m_lstItemIcons.clear();
    CListCtrl::OnDestroy();
}
