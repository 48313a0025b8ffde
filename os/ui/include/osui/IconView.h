#pragma once
// The icon view of the list control: tiles of a picture (from an image list) over a caption, laid out in
// rows from a work area's corner at a fixed spacing, scrolled by lines. Clicks, double clicks and drags go
// to the parent as WM_NOTIFY (NM_CLICK, NM_DBLCLK, LVN_BEGINDRAG with an NMITEMACTIVATE: the tile under
// the point, -1 for none, and the point). A list without a background colour (SetBkColor(CLR_NONE)) lets
// its parent paint the background (the parent's WM_ERASEBKGND into the list's DC, in the parent's
// coordinates) and blends its pictures by their own (premultiplied) alpha; with redrawing switched off
// (SetRedraw(FALSE), WM_SETREDRAW) the list paints nothing until it is switched on again.
#include <optional>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osui/Gdi.h"
#include "osui/ListView.h"
#include "osui/Window.h"

inline constexpr UINT LVN_BEGINDRAG = static_cast<UINT>(-109);
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;  // an image list without a background colour

// Pictures of the same size, owned by the list (deleted with it).
class WB_EXPORT CImageList {
public:
    CImageList() = default;
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    BOOL Create(int cx, int cy);
    int Add(HBITMAP bitmap);                 // takes the bitmap; its index
    BOOL Replace(int index, HBITMAP bitmap); // takes the bitmap
    int GetImageCount() const { return static_cast<int>(images_.size()); }
    HBITMAP Get(int index) const;
    SIZE Size() const { return size_; }
    void DeleteAll();
    // The colour the pictures stand on (their owners draw them on it); CLR_NONE until set. Answers
    // the previous one.
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const { return background_; }

    // Dragging a picture, one drag at a time: BeginDrag takes picture `index` with the pointer at
    // `hotspot` inside it; DragEnter shows it over `lock` at `point` (relative to the lock window's
    // top-left corner), DragMove moves it there, DragLeave hides it, EndDrag ends the drag. The picture
    // follows in a top-most window of its own that takes no input.
    BOOL BeginDrag(int index, POINT hotspot);
    static BOOL DragEnter(HWND lock, POINT point);
    static BOOL DragMove(POINT point);
    static BOOL DragLeave(HWND lock);
    static void EndDrag();
    // The window showing the dragged picture while a drag is on, else null.
    static HWND DragWindow();

private:
    SIZE size_{0, 0};
    COLORREF background_ = CLR_NONE;
    std::vector<HBITMAP> images_;
};

class WB_EXPORT CIconView : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The list interface the owners use (one column: the caption).
    int InsertColumn(int, const wchar_t*, int = LVCFMT_LEFT, int = -1) { return 0; }
    int InsertItem(int item, const wchar_t* text, int image = -1);
    BOOL SetItemText(int item, int subItem, const wchar_t* text);
    std::wstring GetItemText(int item, int subItem) const;
    BOOL SetItemImage(int item, int image);
    int GetItemImage(int item) const;
    BOOL SetItemData(int item, uintptr_t data);
    uintptr_t GetItemData(int item) const;
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
    DWORD SetExtendedStyle(DWORD style);
    DWORD GetExtendedStyle() const { return extended_; }
    CImageList* SetImageList(CImageList* list);
    // Tiles start at the work area's top-left corner, one every `cx` pixels across and `cy` down.
    void SetWorkArea(const RECT& area) { workArea_ = area; }
    void SetIconSpacing(int cx, int cy);
    SIZE GetIconSpacing() const { return spacing_; }
    // The tile's rectangle in client coordinates (scrolled); FALSE when there is no such tile.
    BOOL GetItemRect(int item, RECT* rect) const;
    int HitTest(POINT point) const;
    // Scrolls by whole rows (positive: down), kept within the tiles.
    void ScrollLines(int lines);
    int GetTopRow() const { return topRow_; }
    int TilesPerRow() const;
    // The background: a colour, or CLR_NONE for the parent's; the previous one (CLR_NONE when unset).
    COLORREF SetBkColor(COLORREF colour);
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const { return text_; }
    // Switched off, the list paints nothing; switched on, it paints everything again.
    void SetRedraw(BOOL on);
    BOOL IsRedrawOn() const { return redraw_; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnLButtonDblClk(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    BOOL OnMouseWheel(UINT flags, short delta, POINT screenPt) override;

private:
    struct Item {
        std::wstring text;
        int image = -1;
        uintptr_t data = 0;
        UINT state = 0;
    };
    void Notify(UINT code, POINT point);
    void PaintBackground(HDC dc, const RECT& client);
    void PaintPicture(HDC dc, HDC memory, HBITMAP bitmap, int x, int y) const;
    bool Valid(int item) const { return item >= 0 && item < GetItemCount(); }

    std::vector<Item> items_;
    CImageList* images_ = nullptr;
    RECT workArea_{0, 0, 0, 0};
    SIZE spacing_{64, 89};
    DWORD extended_ = 0;
    int topRow_ = 0;
    std::optional<COLORREF> background_;  // unset: nothing painted under the tiles
    COLORREF text_ = 0x440101;
    HFONT font_ = nullptr;  // WM_SETFONT's; not owned
    BOOL redraw_ = TRUE;
    bool pressed_ = false, dragging_ = false;
    POINT pressAt_{0, 0};
    // Listings shown so far, and the one the last press was on: a second press on another listing is no
    // double click (its tile is not the one first pressed).
    unsigned listings_ = 0, pressedListing_ = 0;
};
