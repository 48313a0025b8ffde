#pragma once
// The column header control ("SysHeader32"): captioned items with widths, laid out in a row. Pressing
// the mouse on an item's right divider asks the parent with HDN_BEGINTRACK (a non-zero answer refuses
// the drag); a drag that goes on resizes the item and ends with HDN_ENDTRACK and HDN_ITEMCHANGED. A press
// and release on the same item, away from its divider, tells HDN_ITEMCLICK (left button, iButton 0). A
// double click on a divider tells HDN_DIVIDERDBLCLICK (a report list then sizes that column to its
// contents unless its parent answers non-zero); on an item it is one more press (a quick second click is
// a click too) and tells HDN_ITEMDBLCLICK. The
// notices come in the wide form, or the narrow one after CCM_SETUNICODEFORMAT with FALSE. HDM_LAYOUT
// answers the header's height and the rectangle left below it. A report list holds one as its header
// row once it is asked for it (CListCtrl::GetHeaderCtrl).
#include <string>

#include "oscore/Export.h"
#include "osui/Controls.h"
#include "osui/Window.h"

inline constexpr const wchar_t* WC_HEADER = L"SysHeader32";

inline constexpr UINT HDM_GETITEMCOUNT = 0x1200;
inline constexpr UINT HDM_GETITEMRECT = 0x1207;
inline constexpr UINT HDM_LAYOUT = 0x1205;
inline constexpr UINT HDM_INSERTITEMW = 0x120A;
inline constexpr UINT HDM_GETITEMW = 0x120B;
inline constexpr UINT HDM_SETITEMW = 0x120C;
inline constexpr UINT CCM_SETUNICODEFORMAT = 0x2005;

inline constexpr UINT HDN_ITEMCHANGEDA = static_cast<UINT>(-301);
inline constexpr UINT HDN_ITEMCLICKA = static_cast<UINT>(-302);
inline constexpr UINT HDN_ITEMCLICKW = static_cast<UINT>(-322);
inline constexpr UINT HDN_BEGINTRACKA = static_cast<UINT>(-306);
inline constexpr UINT HDN_ENDTRACKA = static_cast<UINT>(-307);
inline constexpr UINT HDN_ITEMCHANGEDW = static_cast<UINT>(-321);
inline constexpr UINT HDN_BEGINTRACKW = static_cast<UINT>(-326);
inline constexpr UINT HDN_ENDTRACKW = static_cast<UINT>(-327);
inline constexpr UINT HDN_ITEMDBLCLICKA = static_cast<UINT>(-303);
inline constexpr UINT HDN_DIVIDERDBLCLICKA = static_cast<UINT>(-305);
inline constexpr UINT HDN_ITEMDBLCLICKW = static_cast<UINT>(-323);
inline constexpr UINT HDN_DIVIDERDBLCLICKW = static_cast<UINT>(-325);

inline constexpr UINT HDI_WIDTH = 0x0001;
inline constexpr UINT HDI_TEXT = 0x0002;
inline constexpr UINT HDI_FORMAT = 0x0004;
inline constexpr int HDF_LEFT = 0, HDF_RIGHT = 1, HDF_CENTER = 2;

struct HDITEMW {
    UINT mask;
    int cxy;
    wchar_t* pszText;
    void* hbm;
    int cchTextMax;
    int fmt;
    LPARAM lParam;
};

struct HDLAYOUT {
    RECT* prc;         // in: the parent's client; out: what is left below the header
    WINDOWPOS* pwpos;  // out: where the header goes
};

struct NMHEADERW {
    NMHDR hdr;
    int iItem;
    int iButton;
    HDITEMW* pitem;
};

namespace osui {
// The standard height of a header row.
inline constexpr int kHeaderHeight = 20;
// Registers the class (done by CHeaderCtrl::Create and by a list that makes its header).
WB_EXPORT void RegisterHeaderClass();
}  // namespace osui

class WB_EXPORT CHeaderCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetItemCount() const;
    int InsertItem(int index, const wchar_t* text, int width, int format = HDF_LEFT);
    BOOL GetItemRect(int index, RECT* rect) const;
    int GetItemWidth(int index) const;
    std::wstring GetItemText(int index) const;
};
