#pragma once
// Popup menus with check, disabled, submenu and owner-drawn items (the owner gets WM_MEASUREITEM and
// WM_DRAWITEM), shown by a modal tracking loop in windows of class "#32768", which get WM_CREATE,
// WM_SHOWWINDOW, WM_NCPAINT and WM_PRINT when they come up (a WH_CALLWNDPROC hook sees them all).
// A submenu opens at the right of its item when the pointer rests on it or it is clicked; the keys
// Up, Down, Right, Left, Enter and Escape work as on the desktop. Before each menu shows, its owner
// gets WM_INITMENUPOPUP (the menu, and its depth: 0 for the top-level popup).
// A menu bar (CreateMenu, SetMenu) stands in a band of SM_CYMENU pixels over the window's client
// area; a click on one of its items opens that item's submenu below it, or sends the item's command.
#include <string>

#include "oscore/Export.h"
#include "osui/Types.h"

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_OWNERDRAW = 0x0100;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;

inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

inline constexpr UINT WM_INITMENUPOPUP = 0x0117;
inline constexpr LRESULT HTMENU = 5;

WB_EXPORT HMENU CreatePopupMenu();
WB_EXPORT HMENU CreateMenu();  // for a menu bar; the items are the same as a popup menu's
// Gives a top-level window its menu bar (null takes it away; the menu is not destroyed).
WB_EXPORT BOOL SetMenu(HWND hwnd, HMENU menu);
WB_EXPORT HMENU GetMenu(HWND hwnd);
WB_EXPORT BOOL DrawMenuBar(HWND hwnd);
// The screen rectangle of a menu bar item.
WB_EXPORT BOOL GetMenuBarItemRect(HWND hwnd, UINT position, RECT* rect);
WB_EXPORT BOOL DestroyMenu(HMENU menu);  // and its submenus
WB_EXPORT BOOL IsMenu(HMENU menu);
// For MF_OWNERDRAW items `item` is the item data handed to the owner's measure and draw calls, else
// the text. For MF_POPUP `id` is the submenu handle.
WB_EXPORT BOOL AppendMenuW(HMENU menu, UINT flags, uintptr_t id, const wchar_t* item);
WB_EXPORT BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, uintptr_t id, const wchar_t* item);
WB_EXPORT BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// Changes an item in place (flags, id and text or item data as for InsertMenuW).
WB_EXPORT BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, uintptr_t id, const wchar_t* item);
// The item's text into `buffer` (cut to fit with its terminator); the number of characters copied.
WB_EXPORT int GetMenuStringW(HMENU menu, UINT item, wchar_t* buffer, int capacity, UINT flags);
WB_EXPORT int GetMenuItemCount(HMENU menu);
WB_EXPORT HMENU GetSubMenu(HMENU menu, int position);  // null when the item opens no submenu
WB_EXPORT UINT GetMenuItemID(HMENU menu, int position);
WB_EXPORT UINT GetMenuState(HMENU menu, UINT item, UINT flags);  // 0xFFFFFFFF for a missing item
WB_EXPORT DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);  // the previous check state, or -1
WB_EXPORT BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);  // the previous state, or -1
// Shows the menu at (x, y) and tracks it until an item is chosen or the menu is dismissed (click
// outside, Escape; while it is tracked the desktop's keyboard and pointer go to it). TPM_RETURNCMD: returns the chosen id (0 for none); otherwise posts WM_COMMAND with
// the id to `owner` and returns TRUE when an item was chosen.
WB_EXPORT BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* unused);
// Where a popup menu of `size` opened at `at` shows: inside the work area, flipped to the left of or
// above the point where it would not fit, and no taller than the work area (a taller menu scrolls, with
// an arrow at each end; the wheel, the arrows and the keys move it).
namespace osui {
WB_EXPORT RECT PlacePopup(POINT at, SIZE size, UINT flags, const RECT& work);
// A submenu: at the right of its parent menu, else at its left; level with its item, else moved up.
WB_EXPORT RECT PlaceSubmenu(const RECT& item, const RECT& parent, SIZE size, const RECT& work);
}  // namespace osui
// The system menu of a top-level window with WS_SYSMENU: made on the first call with one item, "&Close"
// (SC_CLOSE); revert TRUE gives back the window's own copy and returns null. Alt+Space in the window opens
// it at the window's top-left corner (WM_SYSCOMMAND SC_KEYMENU ' '); the chosen item reaches the window as
// a posted WM_SYSCOMMAND with the item's id, whose default handling closes the window for SC_CLOSE.
WB_EXPORT HMENU GetSystemMenu(HWND hwnd, BOOL revert);
// The screen rectangle of an item while the menu is shown (the window of the tracking loop).
WB_EXPORT BOOL GetMenuItemRect(HWND menuWindow, HMENU menu, UINT position, RECT* rect);
