#pragma once
// The tools' owner-drawn popup menus: a background picture behind every item, a highlight picture
// behind the selected and the checked items, items of 100 x 30 pixels, wider for a longer text. And
// the rounded-menu hook of the library: every popup menu of the thread that loads the library loses its frame and gets
// rounded corners.
#include <array>
#include <memory>
#include <string>

#include "oscore/Export.h"
#include "osui/Controls.h"
#include "osui/GfxImage.h"
#include "osui/Types.h"

namespace gadgetry {

struct CustomMenuItem {
    std::wstring text;
    int index = 0;  // running number of the command items
    int id = 0;
};

class WB_EXPORT CCustomMenu {
public:
    static constexpr size_t kSlots = 30;
    CCustomMenu() = default;
    ~CCustomMenu();
    CCustomMenu(const CCustomMenu&) = delete;
    CCustomMenu& operator=(const CCustomMenu&) = delete;

    HMENU m_hMenu = nullptr;
    BOOL CreatePopupMenu();
    // Null with a bitmap set: the bitmap and its memory DC go. Otherwise the menu keeps the bitmap.
    void SetBackground(HBITMAP bitmap);
    // Every item of the menu becomes owner-drawn with its text, id and check mark; items beyond the
    // 30 slots stay as they are.
    BOOL ConvertToOwnerDraw(HMENU menu);
    void MeasureItem(MEASUREITEMSTRUCT* mis) const;
    void DrawItem(const DRAWITEMSTRUCT* dis);
    void DrawBackground(HDC dc, const RECT& rect) const;
    void DrawHighlight(HDC dc, const RECT& rect) const;
    size_t SlotsUsed() const { return used_; }

private:
    HDC memory_ = nullptr;
    HBITMAP background_ = nullptr;
    std::array<CustomMenuItem, kSlots> slots_{};
    int indexCounter_ = 0;
    size_t used_ = 0;
};

// The rounded-menu hook (a WH_CALLWNDPROC hook of the calling thread); installed once.
WB_EXPORT void CoolMenu_Install();
WB_EXPORT void CoolMenu_Uninstall();
WB_EXPORT bool CoolMenu_Installed();

// The library's own pictures and cursors, from "gadgetry.pack" beside it: a new bitmap (the caller
// deletes it) or null; a cursor (kept for the library's life) or null.
WB_EXPORT HBITMAP LibraryBitmap(unsigned id);
WB_EXPORT HCURSOR LibraryCursor(unsigned id);
// The library's picture of type "PNG", or null.
WB_EXPORT std::unique_ptr<osui::gfx::Bitmap> LibraryPicture(unsigned id);
// A BITMAP of the pack as a picture (its pixels readable).
WB_EXPORT std::unique_ptr<osui::gfx::Bitmap> LibraryBitmapPicture(unsigned id);
// The library's cursor, or the standard one when the pack has none.
WB_EXPORT HCURSOR ToolCursor(unsigned id, const wchar_t* standard);

// Bitmaps and cursors of the library.
enum : unsigned {
    IDB_MENU_BACKGROUND = 2012,
    IDB_MENU_HIGHLIGHT = 2013,
    IDC_ARM_HANDLE = 2018,
    IDC_PENCIL = 2058,
    IDC_GRAB = 2023,
    IDC_RESIZE = 2025,
    IDC_MOVE = 2029,
};

}  // namespace gadgetry
