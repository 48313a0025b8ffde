#pragma once
// The report-view list control ("SysListView32"): columns, rows with sub-item texts, item data, item
// and check states, the selection mark, owner-drawn fixed rows (WM_DRAWITEM to the parent, which
// reflects it to the control's object), the row height asked of the parent (WM_MEASUREITEM, reflected
// too, for every list), clicks and double clicks (NM_CLICK, NM_DBLCLK),
// and a vertical scroll bar driven through SetScrollInfo. The column header row (a "SysHeader32" child
// laid out by HDM_LAYOUT, its drags resizing the columns, a double click on a divider sizing the column
// to its contents (LVSCW_AUTOSIZE) unless the parent answers HDN_DIVIDERDBLCLICK non-zero, its notices
// passed on to the list's parent and answered there) is made when first asked for with
// LVM_GETHEADER; until then the rows start at the top. Rows that are not owner-drawn are custom drawn:
// NM_CUSTOMDRAW (NMLVCUSTOMDRAW) asks the parent before painting, then per row and per cell when its
// answers ask for them (CDRF_NOTIFYITEMDRAW, CDRF_NOTIFYSUBITEMDRAW); a cell takes the text and
// background colours the answer left in the record.
#include <string>

#include "oscore/Export.h"
#include "osui/Controls.h"

inline constexpr const wchar_t* WC_LISTVIEW = L"SysListView32";

inline constexpr DWORD LVS_REPORT = 0x0001;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
inline constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;
inline constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
inline constexpr DWORD LVS_EX_CHECKBOXES = 0x0004;

inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
inline constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;  // 0x1000 unchecked, 0x2000 checked
inline constexpr UINT LVIR_BOUNDS = 0;
inline constexpr UINT LVCFMT_LEFT = 0;
inline constexpr UINT LVCFMT_RIGHT = 1;
inline constexpr UINT LVCFMT_CENTER = 2;
inline constexpr UINT LVM_GETHEADER = 0x101F;
inline constexpr UINT LVM_SETCOLUMNWIDTH = 0x101E;
// SetColumnWidth's sizes to the contents: every cell shown whole, or the heading too.
inline constexpr int LVSCW_AUTOSIZE = -1;
inline constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;
inline constexpr UINT ODT_LISTVIEW = 102;
inline constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);

// WM_NOTIFY of a click or double click: the row (-1 for none) and the point.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState, uOldState, uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};

inline constexpr DWORD CDDS_SUBITEM = 0x00020000;
inline constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x20;
struct NMLVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    int iSubItem;
};

class WB_EXPORT CListCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int InsertColumn(int column, const wchar_t* heading, int format = LVCFMT_LEFT, int width = -1);
    int GetColumnCount() const;
    int GetColumnWidth(int column) const;
    // A width in pixels, or LVSCW_AUTOSIZE / LVSCW_AUTOSIZE_USEHEADER; FALSE for a column that does not exist.
    BOOL SetColumnWidth(int column, int width);
    HWND GetHeaderWindow() const;  // the header row, made on the first call
    int InsertItem(int item, const wchar_t* text);
    BOOL SetItemText(int item, int subItem, const wchar_t* text);
    std::wstring GetItemText(int item, int subItem) const;
    int GetItemText(int item, int subItem, wchar_t* buffer, int capacity) const;
    BOOL SetItemData(int item, uintptr_t data);
    uintptr_t GetItemData(int item) const;
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
    BOOL GetCheck(int item) const;
    BOOL SetCheck(int item, BOOL check = TRUE);
    int GetSelectionMark() const;
    int SetSelectionMark(int item);
    DWORD SetExtendedStyle(DWORD style);
    DWORD GetExtendedStyle() const;
    // The row's rectangle in client coordinates (all columns); FALSE for a row that does not exist.
    BOOL GetItemRect(int item, RECT* rect, UINT code = LVIR_BOUNDS) const;
    BOOL GetSubItemRect(int item, int subItem, UINT code, RECT* rect) const;
    BOOL EnsureVisible(int item, BOOL partialOk = FALSE);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    int GetItemHeight() const;
};
