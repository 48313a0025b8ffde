// The selection tracker: zones, handles, drawing and the bounded modal drag.
#include "snapframe/MyTracker.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>

#include "LibraryPictures.h"
#include "oscore/KnownFolders.h"
#include "oscore/Profile.h"
#include "oscore/Text.h"
#include "osui/Screens.h"

namespace {

std::atomic<int> g_borderWidth{0};

// The tracker's shared drawing objects, made once per process.
struct SharedTools {
    HBRUSH hatch = nullptr;
    HPEN solid = nullptr;
    HPEN dotted = nullptr;
    COLORREF colour = 0;
};
std::mutex g_toolsLock;
SharedTools g_tools;

// The pens belong to the process, not to one tracker, so the last colour asked for is the one the
// solid line is drawn in. Asking for the same colour again returns early and keeps the pens. The
// hatch brush is black whatever the colour and is made once.
void MakePens(COLORREF colour) {
    std::lock_guard lock(g_toolsLock);
    if (g_tools.solid && g_tools.colour == colour) return;
    if (g_tools.solid) DeleteObject(g_tools.solid);
    if (g_tools.dotted) DeleteObject(g_tools.dotted);
    g_tools.colour = colour;
    g_tools.solid = CreatePen(PS_SOLID, 1, colour);
    g_tools.dotted = CreatePen(PS_DOT, 1, colour);
    if (!g_tools.hatch) g_tools.hatch = CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
}

RECT Inflated(RECT r, int by) { return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by}; }
bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Half-open: the left and top edges belong to the rectangle, the right and bottom ones do not, so
// rectangles that touch do not both claim a point.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The edges a hit code moves: left, top, right, bottom.
struct Edges {
    bool left, top, right, bottom;
};
// Track uses this to decide which corner of the rectangle the pointer's offset is measured from,
// and MoveEdges and AdjustRect use it to decide which coordinates may change.
Edges EdgesOf(int hit) {
    switch (hit) {
        case CMyTracker::hitTopLeft: return {true, true, false, false};
        case CMyTracker::hitTopRight: return {false, true, true, false};
        case CMyTracker::hitBottomRight: return {false, false, true, true};
        case CMyTracker::hitBottomLeft: return {true, false, false, true};
        case CMyTracker::hitTop: return {false, true, false, false};
        case CMyTracker::hitRight: return {false, false, true, false};
        case CMyTracker::hitBottom: return {false, false, false, true};
        case CMyTracker::hitLeft: return {true, false, false, false};
        default: return {true, true, false, false};  // the middle: left and top, the size kept
    }
}

}  // namespace

// Zero in the cache means that the profile has not been read. A value of zero or less from the
// profile becomes 4, so what is cached is positive and the file is not read again until the cache
// is reset.
int CMyTracker::BorderWidth() {
    int width = g_borderWidth.load();
    if (width > 0) return width;
    const std::string profile = os::SuiteFolder(os::KnownFolder::Config) + "/win.ini";
    width = int(os::GetPrivateProfileIntW(L"windows", L"oleinplaceborderwidth", 4, os::FromUtf8(profile).c_str()));
    if (width <= 0) width = 4;
    g_borderWidth = width;
    return width;
}

void CMyTracker::ResetBorderWidthForTests() { g_borderWidth = 0; }

CMyTracker::CMyTracker() {
    m_cxScreen = GetSystemMetrics(SM_CXSCREEN);
    m_cyScreen = GetSystemMetrics(SM_CYSCREEN);
    // On a 1920 by 1080 screen this is (5, 5, 1915, 1080): a margin of five pixels on three sides
    // and none at the bottom.
    m_rcBound = RECT{5, 5, m_cxScreen - 5, m_cyScreen};
    m_nHandleSize = BorderWidth();
    // Two handles fit along the shortest allowed side; a border width of 4 gives a minimum of 8 by
    // 8.
    m_sizeMin = SIZE{m_nHandleSize * 2, m_nHandleSize * 2};
    MakePens(m_rectColor);
    // Indexed by hit code: the corners clockwise from the top left, the sides clockwise from the
    // top, then the middle. SetResizeCursor replaces the first nine and leaves the tenth.
    const wchar_t* standard[] = {IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENS,
                                 IDC_SIZEWE,   IDC_SIZENS,   IDC_SIZEWE,   IDC_SIZEALL,  IDC_SIZEALL};
    for (int i = 0; i < 10; ++i) m_cursors[i] = LoadCursorW(nullptr, standard[i]);
    m_rect = RECT{0, 0, 0, 0};
}

CMyTracker::~CMyTracker() = default;

void CMyTracker::SetResizeCursor(UINT vertical, UINT horizontal, UINT northWest, UINT northEast, UINT move) {
    const HCURSOR nwse = snapframe::LibraryCursor(northWest, IDC_SIZENWSE);
    const HCURSOR nesw = snapframe::LibraryCursor(northEast, IDC_SIZENESW);
    const HCURSOR ns = snapframe::LibraryCursor(vertical, IDC_SIZENS);
    const HCURSOR we = snapframe::LibraryCursor(horizontal, IDC_SIZEWE);
    const HCURSOR all = snapframe::LibraryCursor(move, IDC_SIZEALL);
    // Must keep the order of the hit codes, because SetCursor indexes m_cursors with them.
    // Opposite corners and opposite sides share a shape.
    const HCURSOR table[9] = {nwse, nesw, nwse, nesw, ns, we, ns, we, all};
    std::copy(std::begin(table), std::end(table), m_cursors);
}

void CMyTracker::SetRectColor(COLORREF colour) {
    m_rectColor = colour;
    MakePens(colour);
}

// Returns an ordered copy and leaves m_rect alone, since SetCursor still needs to see whether the
// stored edges are inverted.
RECT CMyTracker::Normalised() const {
    return RECT{std::min(m_rect.left, m_rect.right), std::min(m_rect.top, m_rect.bottom),
                std::max(m_rect.left, m_rect.right), std::max(m_rect.top, m_rect.bottom)};
}

// The rectangle with everything drawn around it. With resizeOutside, a handle size of 4 and a
// border line it grows by 3 + 1 = 4, so (100, 100, 200, 200) gives (96, 96, 204, 204).
void CMyTracker::GetTrueRect(RECT* out) const {
    RECT r = Normalised();
    if ((m_nStyle & (resizeOutside | hatchedBorder)) != 0) r = Inflated(r, GetHandleSize(&r) - 1);
    if (HasBorderLine()) r = Inflated(r, 1);
    *out = r;
}

// Handles inside the rectangle shrink when its shorter side cannot hold two of them: with size 4
// and a side of 6 each becomes 3. Handles outside keep their full size. A null rectangle means the
// current one.
int CMyTracker::GetHandleSize(const RECT* rect) const {
    if (m_nStyle & resizeOutside) return m_nHandleSize;
    const RECT r = rect ? *rect : Normalised();
    const int side = std::min(r.right - r.left, r.bottom - r.top);
    return side < m_nHandleSize * 2 ? side / 2 : m_nHandleSize;
}

// Bit n stands for hit code n. A side handle appears only if more than 4 pixels remain after three
// handles: with size 4 a width of 17 shows top and bottom (17 - 12 = 5), a width of 16 does not.
UINT CMyTracker::GetHandleMask() const {
    const RECT r = Normalised();
    UINT mask = 0x0F;  // the corners always
    const int size = GetHandleSize(&r);
    if (r.right - r.left - 3 * size > 4) mask |= 0x50;  // top and bottom
    if (r.bottom - r.top - 3 * size > 4) mask |= 0xA0;  // right and left
    return mask;
}

RECT CMyTracker::HandleArea() const {
    RECT r = Normalised();
    if (HasBorderLine()) r = Inflated(r, 1);
    const int size = GetHandleSize();
    // With handlesOnLine and size 4 the area grows by 4 - 2 - 1 = 1 instead of 3, which draws the
    // handles in towards the border line.
    if (m_nStyle & resizeOutside) r = Inflated(r, (m_nStyle & handlesOnLine) ? size - size / 2 - 1 : size - 1);
    return r;
}

// Gives the square of one handle, placed against the inner edges of HandleArea. Draw and
// HitTestHandles both use it, so what is painted is what can be grabbed. A code without a handle
// gives an empty rectangle, which contains no point.
RECT CMyTracker::HandleRect(int hit) const {
    const RECT a = HandleArea();
    const int s = GetHandleSize();
    const int cx = (a.left + a.right) / 2 - s / 2, cy = (a.top + a.bottom) / 2 - s / 2;
    POINT origin{};
    switch (hit) {
        case hitTopLeft: origin = {a.left, a.top}; break;
        case hitTopRight: origin = {a.right - s, a.top}; break;
        case hitBottomRight: origin = {a.right - s, a.bottom - s}; break;
        case hitBottomLeft: origin = {a.left, a.bottom - s}; break;
        case hitTop: origin = {cx, a.top}; break;
        case hitRight: origin = {a.right - s, cy}; break;
        case hitBottom: origin = {cx, a.bottom - s}; break;
        case hitLeft: origin = {a.left, cy}; break;
        default: return RECT{};
    }
    return RECT{origin.x, origin.y, origin.x + s, origin.y + s};
}

// Visible handles are tried first, then zones of the rectangle itself: the outer fifths form the
// corners and sides, and a side also needs the pointer within a tenth of the centre line. Whatever
// fits no zone is the middle: in a 100 by 50 rectangle at the origin, (30, 5) is in the top band
// but 20 from the centre, where 10 is the limit, so it moves the rectangle.
int CMyTracker::HitTestHandles(POINT pt) const {
    if (HasHandles()) {
        const UINT mask = GetHandleMask();
        for (int hit = 0; hit < 8; ++hit)
            if ((mask & (1u << hit)) && Inside(HandleRect(hit), pt)) return hit;
    }
    const RECT r = Normalised();
    if (!(m_nStyle & hatchedBorder) && !Inside(Inflated(r, 1), pt)) return hitNothing;
    const int w = r.right - r.left, h = r.bottom - r.top;
    const bool left = pt.x < r.left + w / 5, right = pt.x >= r.right - w / 5;
    const bool top = pt.y < r.top + h / 5, bottom = pt.y >= r.bottom - h / 5;
    const bool midX = std::abs(pt.x - (r.left + w / 2)) <= w / 10;
    const bool midY = std::abs(pt.y - (r.top + h / 2)) <= h / 10;
    if (left && bottom) return hitBottomLeft;
    if (left && top) return hitTopLeft;
    if (right && top) return hitTopRight;
    if (right && bottom) return hitBottomRight;
    if (midX && top) return hitTop;
    if (right && midY) return hitRight;
    if (midX && bottom) return hitBottom;
    if (left && midY) return hitLeft;
    return hitMiddle;
}

// Unlike HitTestHandles, this first rejects points outside the outer rectangle, and a tracker
// without handles reports only the middle.
int CMyTracker::HitTest(POINT pt) const {
    RECT outer;
    GetTrueRect(&outer);
    if (!Inside(outer, pt)) return hitNothing;
    return HasHandles() ? HitTestHandles(pt) : int(hitMiddle);
}

BOOL CMyTracker::SetCursor(HWND window, UINT hitTestArea) const {
    if (hitTestArea != HTCLIENT) return FALSE;
    POINT pt{};
    GetCursorPos(&pt);
    // The tracker's rectangle is in client coordinates while GetCursorPos answers in screen ones.
    ScreenToClient(window, &pt);
    int hit = HitTestHandles(pt);
    if (hit < 0) return FALSE;
    // An inverted rectangle swaps left with right and top with bottom.
    static const int swapX[9] = {1, 0, 3, 2, 4, 7, 6, 5, 8};
    static const int swapY[9] = {3, 2, 1, 0, 6, 5, 4, 7, 8};
    // The two swaps are applied one after the other, so with both directions inverted top left (0)
    // becomes 1 and then bottom right (2).
    if (m_rect.left > m_rect.right) hit = swapX[hit];
    if (m_rect.top > m_rect.bottom) hit = swapY[hit];
    ::SetCursor(m_cursors[hit]);
    return TRUE;
}

void CMyTracker::Draw(HDC dc) const {
    const int saved = SaveDC(dc);
    SetMapMode(dc, MM_TEXT);
    const RECT r = Normalised();
    if (HasBorderLine()) {
        const RECT line = Inflated(r, 1);
        HPEN pen = nullptr;
        if (m_nStyle & dottedLine) {
            LOGBRUSH brush{BS_SOLID, RGB(142, 234, 59), 0};
            const DWORD dashes[4] = {10, 10, 10, 10};
            pen = ExtCreatePen(PS_GEOMETRIC | PS_DASH, 3, &brush, 4, dashes);
        }
        // The shared solid pen serves when no dotted line is asked for and also when the dashed
        // pen could not be created.
        SelectObject(dc, pen ? pen : g_tools.solid);
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        SetROP2(dc, R2_COPYPEN);
        // The line is drawn on the rectangle grown by one, with no fill, so a one-pixel line lies
        // just outside the selected pixels.
        Rectangle(dc, line.left, line.top, line.right, line.bottom);
        RestoreDC(dc, saved);
        // Deleted only after RestoreDC has put the former pen back, because a pen must not be
        // deleted while it is selected.
        if (pen) DeleteObject(pen);
    }
    if (m_nStyle & hatchInside) {
        SetBkMode(dc, TRANSPARENT);
        FillRect(dc, &r, g_tools.hatch);
    }
    if (m_nStyle & hatchedBorder) {
        RECT outer;
        GetTrueRect(&outer);
        // The top and bottom bands take the full width and the side bands only the height between
        // them, so the corners are not filled twice.
        const RECT bands[4] = {{outer.left, outer.top, outer.right, r.top},
                               {outer.left, r.bottom, outer.right, outer.bottom},
                               {outer.left, r.top, r.left, r.bottom},
                               {r.right, r.top, outer.right, r.bottom}};
        for (const RECT& band : bands) FillRect(dc, &band, g_tools.hatch);
    }
    if (HasHandles()) {
        HBRUSH brush = CreateSolidBrush(m_rectColor);
        const UINT mask = GetHandleMask();
        for (int hit = 0; hit < 8; ++hit) {
            if (!(mask & (1u << hit))) continue;
            const RECT handle = HandleRect(hit);
            FillRect(dc, &handle, brush);
        }
        DeleteObject(brush);
    }
    RestoreDC(dc, -1);
}

// Paints nothing itself: it invalidates the outer rectangle around the current m_rect and leaves
// the drawing to the window's next paint.
void CMyTracker::DrawTrackerRect(const RECT*, HWND, HDC, HWND window) {
    RECT outer;
    GetTrueRect(&outer);
    InvalidateRect(window, &outer, TRUE);
}

// Enforces the minimum size by pushing the dragged edge away from the fixed one. With a minimum of
// 8, dragging the right edge to 103 against a left edge of 100 gives 108. When inversion is
// allowed the sign is kept, so a right edge at 97 becomes 92; otherwise it also ends at 108 and
// cannot cross over. A move keeps its size and needs none of this.
void CMyTracker::AdjustRect(int handle, RECT* rect) {
    if (handle == hitMiddle) return;
    const Edges e = EdgesOf(handle);
    int width = rect->right - rect->left, height = rect->bottom - rect->top;
    const int signX = (m_bAllowInvert && width < 0) ? -1 : 1;
    const int signY = (m_bAllowInvert && height < 0) ? -1 : 1;
    if (m_bAllowInvert) width = std::abs(width), height = std::abs(height);
    if (width < m_sizeMin.cx && (e.left || e.right)) {
        if (e.left) rect->left = rect->right - signX * m_sizeMin.cx;
        else rect->right = rect->left + signX * m_sizeMin.cx;
    }
    if (height < m_sizeMin.cy && (e.top || e.bottom)) {
        if (e.top) rect->top = rect->bottom - signY * m_sizeMin.cy;
        else rect->bottom = rect->top + signY * m_sizeMin.cy;
    }
}

// Stores the rectangle ordered and pushes it back inside the bounds, taking the size from the
// previous one. With a left bound of 5, a rectangle 100 wide moved to -3 becomes 5 to 105. If the
// rectangle or the bounds are empty, m_rect stays as it is. The right and bottom checks run last
// and so have the final word.
void CMyTracker::OnChangedRect(const RECT& previous) {
    const RECT r = Normalised();
    const RECT& b = m_rcBound;
    if (r.right <= r.left || r.bottom <= r.top || b.right <= b.left || b.bottom <= b.top) return;
    m_rect = r;
    const int w = std::abs(previous.right - previous.left), h = std::abs(previous.bottom - previous.top);
    if (m_rect.left < b.left) m_rect.left = b.left, m_rect.right = b.left + w;
    if (m_rect.top < b.top) m_rect.top = b.top, m_rect.bottom = b.top + h;
    if (m_rect.right > b.right) m_rect.right = b.right, m_rect.left = b.right - w;
    if (m_rect.bottom > b.bottom) m_rect.bottom = b.bottom, m_rect.top = b.bottom - h;
}

void CMyTracker::MoveEdges(int hit, POINT pt, POINT offset, const RECT& start) {
    const Edges e = EdgesOf(hit);
    const int x = pt.x - offset.x, y = pt.y - offset.y;
    if (hit == hitMiddle) {
        // The size comes from the start of the drag, so being pushed back at a bound does not
        // change it during a move.
        m_rect = RECT{x, y, x + (start.right - start.left), y + (start.bottom - start.top)};
        return;
    }
    if (e.left) m_rect.left = x;
    if (e.right) m_rect.right = x;
    if (e.top) m_rect.top = y;
    if (e.bottom) m_rect.bottom = y;
}

// Runs its own message loop until the left button is released, the right one is pressed, the
// capture is lost or a quit message arrives. Returns TRUE only if the rectangle ends up different
// from the start, and FALSE at once if the thread already holds a capture or the point hits
// nothing.
BOOL CMyTracker::Track(HWND window, POINT pt, BOOL allowInvert) {
    if (GetCapture()) return FALSE;
    const int hit = HitTestHandles(pt);
    if (hit < 0) return FALSE;
    m_bAllowInvert = allowInvert;
    ::SetCapture(window);
    ::UpdateWindow(window);
    const RECT start = m_rect;
    const Edges e = EdgesOf(hit);
    // Keeps the grabbed spot under the pointer: pressing at x = 302 on a right edge at 300 gives
    // an offset of 2, so a pointer at 350 puts the edge at 348.
    const POINT offset{pt.x - (e.right ? m_rect.right : m_rect.left), pt.y - (e.bottom ? m_rect.bottom : m_rect.top)};
    bool moved = false;
    MSG msg{};
    while (GetCapture() == window && GetMessage(&msg, nullptr, 0, 0)) {
        const bool release = msg.message == WM_LBUTTONUP;
        if (msg.message == WM_MOUSEMOVE || release) {
            if (!m_bAllowTrack) {
                DispatchMessage(&msg);
                break;
            }
            const RECT previous = m_rect;
            MoveEdges(hit, POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)}, offset, start);
            // The minimum size is applied before OnChangedRect applies the bounds, and both come
            // before the message is dispatched, so the window's handlers see the settled
            // rectangle.
            AdjustRect(hit, &m_rect);
            const bool changed = !Same(previous, m_rect);
            if (changed || release) {
                if (moved) {
                    m_bErase = TRUE;
                    DrawTrackerRect(&previous, window, nullptr, window);
                    m_bErase = FALSE;
                }
                OnChangedRect(previous);
                // Only a real move counts; a button released without one leaves this false, and
                // the start rectangle is put back below.
                if (!release) moved = true;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            if (release) break;
            if (changed) DrawTrackerRect(&m_rect, window, nullptr, window);
            continue;
        }
        if (msg.message == WM_RBUTTONDOWN) {
            // Must come before m_rect is reset, since DrawTrackerRect measures the area to repaint
            // from m_rect.
            if (moved) DrawTrackerRect(&m_rect, window, nullptr, window);
            m_rect = start;
            moved = false;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // A dispatched message may have given the capture away; only a capture that is still this
    // window's is released.
    if (GetCapture() == window) ReleaseCapture();
    if (!moved) m_rect = start;
    return Same(start, m_rect) ? FALSE : TRUE;
}
