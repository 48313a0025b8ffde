#pragma once
// The owner-drawn controls of the response windows: a tab control that paints its tabs (or itself
// whole), a list header painted as a colour ramp with its own font and alignment, and a report list
// carrying that header, a settable row height and lockable column widths. Each is attached to a
// template's control with SubclassWindow (or made with Create) and holds no data of its own.
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osui/Gdi.h"
#include "osui/Header.h"
#include "osui/ListView.h"
#include "osui/TabControl.h"

namespace pollroom {
// Colour scaling: each component times the factor, truncated; Darken clamps the factor to 0..1,
// Lighten takes a factor below 1 as 1 and caps the components at 255.
WB_EXPORT COLORREF Darken(COLORREF colour, float factor);
WB_EXPORT COLORREF Lighten(COLORREF colour, float factor);
}  // namespace pollroom

class WB_EXPORT CBaseTabCtrl : public CTabCtrl {
public:
    CBaseTabCtrl();
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL SubclassWindow(HWND hwnd);

    // 0: the system paints everything; 1: the tabs are owner-drawn; any other: the control paints itself.
    void SetPaintMode(int mode);
    int GetPaintMode() const { return m_nDrawType; }

    COLORREF m_crBack = CLR_INVALID;  // the strip behind the tabs; CLR_INVALID: the button face
    COLORREF m_crText = 0;            // the tab captions

    virtual void DrawItem(DRAWITEMSTRUCT* dis);
    virtual void PaintFrame(DRAWITEMSTRUCT* dis);
    virtual void PaintTabBorder(DRAWITEMSTRUCT* dis);
    virtual COLORREF TabFillColor(bool selected);
    virtual COLORREF TabTextColor(bool selected);

protected:
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnPaint() override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Whether the tabs are owner-drawn once the control is attached.
    virtual bool WantsOwnerDrawnTabs() const { return m_nDrawType != 0; }
    COLORREF BackOrFace() const;

private:
    void ApplyOwnerDrawStyle(bool ownerDrawn);
    void PaintWhole();
    int m_nDrawType = 0;
};

inline constexpr DWORD TAB_LOOK_FLAT = 1;
inline constexpr DWORD TAB_LOOK_BACK_COLOR = 2;
inline constexpr DWORD TAB_LOOK_RAISE_SELECTED = 4;
inline constexpr DWORD TAB_LOOK_GRADIENT = 8;
inline constexpr DWORD TAB_LOOK_SHADE_BACK_TABS = 16;

class WB_EXPORT CEnTabCtrl : public CBaseTabCtrl {
public:
    static DWORD TabLookFlags;  // shared by every instance, 0 at start

    void DrawItem(DRAWITEMSTRUCT* dis) override;
    void PaintFrame(DRAWITEMSTRUCT* dis) override;
    void PaintTabBorder(DRAWITEMSTRUCT* dis) override;
    COLORREF TabFillColor(bool selected) override;
    COLORREF TabTextColor(bool selected) override;

protected:
    bool WantsOwnerDrawnTabs() const override { return GetPaintMode() != 0 || TabLookFlags != 0; }

private:
    COLORREF LookBase() const;  // the back colour when the look asks for it, else the button face
    void FillTab(HDC dc, const RECT& rect, bool selected);
};

class WB_EXPORT CHeaderCtrlCl : public CHeaderCtrl {
public:
    std::vector<std::wstring> m_HChar;    // caption of each column
    std::wstring m_Format;                // one code per column: '0' left, '1' centred, '2' right
    int m_R = 171, m_G = 199, m_B = 235;  // the ramp's top row
    int m_Gradient = 8;                   // subtracted from each component per pixel row
    float m_Height = 1.0f;                // times the standard header height
    int m_fontHeight = 15, m_fontWith = 0;
    COLORREF m_color = 0;  // the captions

protected:
    void OnPaint() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void PaintRamp(HDC dc, int left, int right, int top, int bottom) const;
    void PaintCaption(HDC dc, int column, RECT rect) const;
};

class WB_EXPORT CListCtrlCl : public CListCtrl {
public:
    struct ColumnLock {
        int column;
        int locked;
    };

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL SubclassWindow(HWND hwnd);
    // Fills both header arrays, then inserts the column.
    int InsertColumn(int column, const wchar_t* heading, int format = LVCFMT_LEFT, int width = -1);
    void SetRowHeight(int height);
    void LockAllColumnWidths();

    CHeaderCtrlCl m_Header;
    int m_nRowHeight = 0;
    std::vector<ColumnLock> m_ptrListCol;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    bool IsLocked(int column) const;
};
