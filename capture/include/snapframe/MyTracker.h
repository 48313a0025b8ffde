#pragma once
// CMyTracker: the capture's selection rectangle with its border and resize handles; tells which handle
// or zone a point is over, picks the cursor and runs the modal drag that moves or resizes the selection
// while keeping it on the screen. Exported for the tests.
#include "oscore/Export.h"
#include "osui/Gdi.h"
#include "osui/Input.h"
#include "osui/Window.h"

class WB_EXPORT CMyTracker {
public:
    enum StyleFlags : UINT {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
        handlesOnLine = 64,
    };
    enum TrackerHit : int {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CMyTracker();
    CMyTracker(const CMyTracker&) = delete;
    CMyTracker& operator=(const CMyTracker&) = delete;

    // Repaints the tracker's outer area of `window` (its owner then draws the border again).
    virtual void DrawTrackerRect(const RECT* rect, HWND clipWindow, HDC dc, HWND window);
    // Keeps a resized rectangle at least the minimum size.
    virtual void AdjustRect(int handle, RECT* rect);
    // Normalises the rectangle and shifts it back inside the bounding rectangle.
    virtual void OnChangedRect(const RECT& previous);
    // Bits 0..7 for the handles of hit codes 0..7 that are shown.
    virtual UINT GetHandleMask() const;
    virtual ~CMyTracker();
    virtual int GetHandleSize(const RECT* rect = nullptr) const;

    void SetResizeCursor(UINT vertical, UINT horizontal, UINT northWest, UINT northEast, UINT move);
    void SetRectColor(COLORREF colour);
    // The area the tracker covers: the normalised rectangle with its handles and border line.
    void GetTrueRect(RECT* out) const;
    int HitTest(POINT pt) const;
    // Only for the client area: shows the cursor of the zone under the pointer; TRUE when it did.
    BOOL SetCursor(HWND window, UINT hitTestArea) const;
    void Draw(HDC dc) const;
    // The modal drag from a press at `pt`; TRUE when the rectangle changed. Refused while another
    // window holds the mouse capture.
    BOOL Track(HWND window, POINT pt, BOOL allowInvert = FALSE);

    // The zone test inside the outer rectangle (handles first, then the fifths of the rectangle).
    int HitTestHandles(POINT pt) const;
    // The square of handle `hit` (0..7).
    RECT HandleRect(int hit) const;
    RECT Normalised() const;

    UINT m_nStyle = 0;
    RECT m_rect{};
    SIZE m_sizeMin{};
    int m_nHandleSize = 0;
    RECT m_rcBound{};
    int m_cxScreen = 0;
    int m_cyScreen = 0;
    COLORREF m_rectColor = 0;
    BOOL m_bAllowTrack = FALSE;
    BOOL m_bAllowInvert = FALSE;
    BOOL m_bErase = FALSE;
    HCURSOR m_cursors[10]{};  // by hit code; 9: the move cursor of a hatched border

    // The border width of every tracker: the system profile's "windows" / "oleinplaceborderwidth", 4.
    static int BorderWidth();
    // Tests change the profile and read it again.
    static void ResetBorderWidthForTests();

private:
    bool HasHandles() const { return (m_nStyle & (resizeInside | resizeOutside)) != 0; }
    bool HasBorderLine() const { return (m_nStyle & (solidLine | dottedLine)) != 0; }
    RECT HandleArea() const;
    void MoveEdges(int hit, POINT pt, POINT offset, const RECT& start);
};
