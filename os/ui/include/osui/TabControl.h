#pragma once
// The tab control (class "SysTabControl32"): a row of captioned tabs, one selected. A click on a tab
// asks the parent with TCN_SELCHANGING (a non-zero answer keeps the selection), then selects it and
// tells TCN_SELCHANGE, both as WM_NOTIFY. TCM_SETCURSEL selects without telling. With
// TCS_OWNERDRAWFIXED each tab is drawn by the parent (WM_DRAWITEM, ODT_TAB, reflected to the control's
// object); the strip around the tabs is the erased background. TCM_ADJUSTRECT gives the display area.
// A tab is as wide as its caption; TCM_SETITEMSIZE gives the tabs their height and, for fixed-width or
// owner-drawn tabs, their width; TCM_SETMINTABWIDTH makes every tab at least that wide.
#include <string>

#include "oscore/Export.h"
#include "osui/Controls.h"
#include "osui/Window.h"

inline constexpr const wchar_t* WC_TABCONTROL = L"SysTabControl32";

inline constexpr DWORD TCS_OWNERDRAWFIXED = 0x2000;
inline constexpr DWORD TCS_FIXEDWIDTH = 0x0400;
inline constexpr UINT ODT_TAB = 101;

inline constexpr UINT TCM_GETITEMCOUNT = 0x1304;
inline constexpr UINT TCM_ADJUSTRECT = 0x1328;
inline constexpr UINT TCM_DELETEALLITEMS = 0x1309;
inline constexpr UINT TCM_GETITEMRECT = 0x130A;
inline constexpr UINT TCM_GETCURSEL = 0x130B;
inline constexpr UINT TCM_SETCURSEL = 0x130C;
inline constexpr UINT TCM_GETITEMW = 0x133C;
inline constexpr UINT TCM_SETITEMW = 0x133D;
inline constexpr UINT TCM_INSERTITEMW = 0x133E;
inline constexpr UINT TCM_SETITEMSIZE = 0x1329;    // lParam MAKELPARAM(width, height); the old size back
inline constexpr UINT TCM_SETMINTABWIDTH = 0x1331;  // lParam the width (-1 the default); the old one back

inline constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
inline constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);

inline constexpr UINT TCIF_TEXT = 0x0001;
struct TCITEMW {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    wchar_t* pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

namespace osui {
// Registers the class (done by CTabCtrl::Create; call it before CreateWindowExW with the class name).
WB_EXPORT void RegisterTabControlClass();
}  // namespace osui

class WB_EXPORT CTabCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int InsertItem(int index, const wchar_t* text);  // the new item's index, or -1
    int GetItemCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);  // the previous selection, or -1
    std::wstring GetItemText(int index) const;
    BOOL SetItemText(int index, const wchar_t* text);
    BOOL DeleteAllItems();
    BOOL GetItemRect(int index, RECT* rect) const;
    SIZE SetItemSize(SIZE size);  // the size before
    int SetMinTabWidth(int width);  // the minimum before
    // From window to display area (larger FALSE) or back (TRUE), in place.
    void AdjustRect(BOOL larger, RECT* rect) const;
};
