#include "gadgetry/CustomMenu.h"

#include <algorithm>

#include "osui/Gdi.h"
#include "osui/Menus.h"

namespace gadgetry {
namespace {
constexpr int kTextMargin = 8;  // between an item's edge and its text
}  // namespace

CCustomMenu::~CCustomMenu() {
    SetBackground(nullptr);
    if (m_hMenu) DestroyMenu(m_hMenu);
}

BOOL CCustomMenu::CreatePopupMenu() {
    if (m_hMenu) DestroyMenu(m_hMenu);
    m_hMenu = ::CreatePopupMenu();
    return m_hMenu != nullptr;
}

void CCustomMenu::SetBackground(HBITMAP bitmap) {
    if (!bitmap) {
        if (memory_) DeleteDC(memory_), memory_ = nullptr;
        if (background_) DeleteObject(background_), background_ = nullptr;
        return;
    }
    if (background_ && background_ != bitmap) DeleteObject(background_);
    background_ = bitmap;
    if (!memory_) memory_ = CreateCompatibleDC(nullptr);
    SelectObject(memory_, background_);
}

BOOL CCustomMenu::ConvertToOwnerDraw(HMENU menu) {
    if (!menu) return TRUE;
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count && used_ < kSlots; ++position) {
        const UINT state = GetMenuState(menu, UINT(position), MF_BYPOSITION);
        if (state & MF_SEPARATOR) continue;
        CustomMenuItem& slot = slots_[used_++];
        wchar_t text[256];
        GetMenuStringW(menu, UINT(position), text, 256, MF_BYPOSITION);
        slot.text = text;
        // An item that opens a submenu stays one (its "id" is the submenu), and the submenu's items are
        // drawn the same way, in the slots that follow.
        HMENU submenu = GetSubMenu(menu, position);
        slot.id = submenu ? -1 : int(GetMenuItemID(menu, position));
        if (slot.id > 0) slot.index = indexCounter_++;
        const uintptr_t id = submenu ? reinterpret_cast<uintptr_t>(submenu) : UINT(slot.id);
        ModifyMenuW(menu, UINT(position), MF_BYPOSITION | MF_OWNERDRAW | (submenu ? MF_POPUP : 0) | (state & MF_CHECKED),
                    id, reinterpret_cast<const wchar_t*>(&slot));
        if (submenu) ConvertToOwnerDraw(submenu);
    }
    return TRUE;
}

// Items are 100 x 30, wider where the text needs it (its margins both sides, as DrawItem puts it).
void CCustomMenu::MeasureItem(MEASUREITEMSTRUCT* mis) const {
    mis->itemWidth = 100;
    mis->itemHeight = 30;
    const auto* slot = reinterpret_cast<const CustomMenuItem*>(mis->itemData);
    if (!slot || slot->text.empty()) return;
    HDC dc = CreateCompatibleDC(nullptr);
    SIZE text{};
    if (GetTextExtentPoint32W(dc, slot->text.c_str(), int(slot->text.size()), &text))
        mis->itemWidth = std::max<UINT>(mis->itemWidth, UINT(text.cx + 2 * kTextMargin));
    DeleteDC(dc);
}

void CCustomMenu::DrawItem(const DRAWITEMSTRUCT* dis) {
    if (!dis || !dis->itemData) return;
    const auto* slot = reinterpret_cast<const CustomMenuItem*>(dis->itemData);
    HDC dc = dis->hDC;
    SetBkMode(dc, TRANSPARENT);
    DrawBackground(dc, dis->rcItem);
    const bool selected = (dis->itemState & ODS_SELECTED) && (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT));
    if (selected || (dis->itemState & ODS_CHECKED)) DrawHighlight(dc, dis->rcItem);
    RECT text = dis->rcItem;
    text.left += kTextMargin;
    DrawTextW(dc, slot->text.c_str(), int(slot->text.size()), &text, DT_SINGLELINE | DT_VCENTER);
}

// The picture behind the item: its rows at the item's height (its last rows for items below its
// end), stretched across an item wider than the picture.
void CCustomMenu::DrawBackground(HDC dc, const RECT& rect) const {
    if (!memory_) return;
    BITMAP picture{};
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (GetObjectW(background_, sizeof picture, &picture) != sizeof picture || picture.bmWidth <= 0) return;
    const int sourceTop = std::clamp(int(rect.top), 0, std::max(0, picture.bmHeight - height));
    const int sourceWidth = std::min(width, int(picture.bmWidth));
    StretchBlt(dc, rect.left, rect.top, width, height, memory_, 0, sourceTop, sourceWidth, height, SRCCOPY);
}

void CCustomMenu::DrawHighlight(HDC dc, const RECT& rect) const {
    HBITMAP highlight = LibraryBitmap(IDB_MENU_HIGHLIGHT);
    if (!highlight) return;
    BITMAP info{};
    GetObjectW(highlight, sizeof info, &info);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, highlight);
    StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, source, 3, 0,
               info.bmWidth - 4, info.bmHeight, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(highlight);
}

}  // namespace gadgetry
