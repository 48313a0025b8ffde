// The seek bar under the player's picture.
#include "mediabox/SeekBar.h"

#include <algorithm>

#include "osui/Input.h"
#include "widgetry/Resources.h"
#include "widgetry/Sliders.h"

namespace {

constexpr const char* kPack = "mediabox.pack";
// The system track bar keeps its channel 5 pixels in from each end.
constexpr int kTrackInset = 5;
// Used while no thumb image is loaded.
constexpr int kPlainThumbWidth = 8;
constexpr LRESULT kNoActivate = 3;  // WM_MOUSEACTIVATE: a click does not activate the window

// A null bitmap measures 0 x 0, so callers can pass a skin image that did not load.
SIZE SizeOf(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

void Blit(HDC dc, int x, int y, HBITMAP bitmap) {
    if (!bitmap) return;
    const SIZE size = SizeOf(bitmap);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, x, y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

// Clearing the handle lets FreeSkin run twice, from OnDestroy and again from the destructor.
void Free(HBITMAP& bitmap) {
    if (bitmap) DeleteObject(bitmap);
    bitmap = nullptr;
}

}  // namespace

CBitmapSliderCtrl::~CBitmapSliderCtrl() {
    FreeSkin();
}

void CBitmapSliderCtrl::FreeSkin() {
    Free(m_bmLeft), Free(m_bmChannel), Free(m_bmRight), Free(m_bmThumb), Free(m_bmThumbMask);
    m_thumbSize = {0, 0};
}

// Can be called again: each old image is freed before its successor is loaded. The mask and the
// size are made from the thumb, so they come after it.
void CBitmapSliderCtrl::LoadSkin() {
    Free(m_bmLeft), Free(m_bmChannel), Free(m_bmRight);
    m_bmLeft = widgetry::LoadPackBitmap(kPack, mediabox::kBarLeft);
    m_bmChannel = widgetry::LoadPackBitmap(kPack, mediabox::kBarChannel);
    m_bmRight = widgetry::LoadPackBitmap(kPack, mediabox::kBarRight);
    Free(m_bmThumb), Free(m_bmThumbMask);
    m_bmThumb = widgetry::LoadPackBitmap(kPack, mediabox::kBarThumb);
    m_bmThumbMask = m_bmThumb ? widgetry::MakeMask(m_bmThumb) : nullptr;
    m_thumbSize = SizeOf(m_bmThumb);
}

RECT CBitmapSliderCtrl::ThumbRect() const {
    RECT client{};
    GetClientRect(&client);
    const int span = GetRangeMax() - GetRangeMin();
    const int length = client.right - 2 * kTrackInset;
    // In a bar 324 wide with the range 0 to 2, length is 314 and position 1 puts the centre at 5 +
    // 157 = 162. An empty range keeps the thumb at the left end, and the 64-bit product cannot
    // overflow on long ranges.
    const int centre =
        kTrackInset + (span > 0 ? static_cast<int>(static_cast<int64_t>(GetPos() - GetRangeMin()) * length / span) : 0);
    const int width = m_bmThumb ? m_thumbSize.cx : kPlainThumbWidth;
    return RECT{centre - width / 2, 0, centre - width / 2 + width, client.bottom};
}

void CBitmapSliderCtrl::SetPosRepaint(int pos) {
    // The old place must be measured before the position changes, as ThumbRect works from the
    // current one.
    RECT before = ThumbRect();
    ::SendMessage(m_hWnd, TBM_SETPOS, TRUE, pos);
    // Without a thumb image the control draws its own thumb, and TRUE in TBM_SETPOS has already
    // asked it to redraw.
    if (!m_bmThumb) return;
    RECT after = ThumbRect();
    // Only the thumb image's own area of each place needs painting again.
    for (RECT* r : {&before, &after}) {
        // Shrinks the rectangle to the image plus a pixel on each side: an image 10 high in a bar
        // 18 high gives dy = 3, leaving rows 3 to 14.
        const int dx = (r->right - r->left - m_thumbSize.cx) / 2 - 1;
        const int dy = (r->bottom - r->top - m_thumbSize.cy) / 2 - 1;
        *r = RECT{r->left + dx, r->top + dy, r->right - dx, r->bottom - dy};
    }
    // One rectangle around both places erases the old thumb and draws the new one in the same
    // paint.
    RECT both{std::min(before.left, after.left), std::min(before.top, after.top), std::max(before.right, after.right),
              std::max(before.bottom, after.bottom)};
    InvalidateRect(&both, TRUE);
}

// Takes only the custom-draw notice, with the default answer; FALSE lets the others go on to the
// parent.
BOOL CBitmapSliderCtrl::OnChildNotify(UINT, WPARAM, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->code != NM_CUSTOMDRAW) return FALSE;
    *result = CDRF_DODEFAULT;
    return TRUE;
}

void CBitmapSliderCtrl::OnPaint() {
    if (!HasSkin()) {
        Default();
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT client{};
    GetClientRect(&client);
    // The layers go from back to front: the tiled channel, the two end pieces, then the thumb over
    // them.
    if (m_bmChannel) {
        HBRUSH texture = CreatePatternBrush(m_bmChannel);
        FillRect(dc, &client, texture);
        DeleteObject(texture);
    }
    Blit(dc, client.right - SizeOf(m_bmRight).cx, client.top, m_bmRight);
    Blit(dc, client.left, client.top, m_bmLeft);
    if (m_bmThumb) {
        const RECT thumb = ThumbRect();
        // Centres the image in the thumb's rectangle, the same place SetPosRepaint invalidates;
        // the two must agree or traces of the old thumb stay behind.
        widgetry::DrawMasked(dc, thumb.left + (thumb.right - thumb.left - m_thumbSize.cx) / 2,
                             thumb.top + (thumb.bottom - thumb.top - m_thumbSize.cy) / 2, m_thumbSize.cx,
                             m_thumbSize.cy, m_bmThumb, m_bmThumbMask);
    }
    EndPaint(m_hWnd, &ps);
}

BOOL CBitmapSliderCtrl::OnEraseBkgnd(HDC dc) {
    // A skinned bar paints its whole area itself, and skipping the erase avoids flicker.
    return HasSkin() ? TRUE : CSliderCtrl::OnEraseBkgnd(dc);
}

void CBitmapSliderCtrl::JumpTo(POINT pt) {
    RECT client{}, thumb = ThumbRect();
    GetClientRect(&client);
    // A press on the thumb must not move it, because it may begin a drag; only a press beside it
    // jumps.
    const bool onThumb = pt.x >= thumb.left && pt.x < thumb.right && pt.y >= thumb.top && pt.y < thumb.bottom;
    const bool inside = pt.x >= client.left && pt.x < client.right && pt.y >= client.top && pt.y < client.bottom;
    const int usable = client.right - m_nLeftMargin - m_nRightMargin - client.left;
    if (onThumb || !inside || usable <= 0) return;
    // With margins of 5 in a bar 110 wide, usable is 100, so x = 55 gives 0.5 and a range of 0 to
    // 10 goes to 5. The cast drops any fraction.
    const double fraction = static_cast<double>(pt.x - m_nLeftMargin) / usable;
    SetPosRepaint(static_cast<int>((GetRangeMax() - GetRangeMin()) * fraction));
}

void CBitmapSliderCtrl::OnLButtonDown(UINT, POINT pt) {
    // The thumb moves first, so the control handles the press with it already in its new place.
    JumpTo(pt);
    Default();
}

void CBitmapSliderCtrl::OnMouseMove(UINT flags, POINT) {
    // While dragging, the control moves the thumb itself and not through SetPosRepaint, so the
    // whole bar is repainted.
    if (flags & MK_LBUTTON) Invalidate(TRUE);
    Default();
}

void CBitmapSliderCtrl::OnSetFocus(HWND oldFocus) {
    // The bar never keeps the keyboard focus.
    if (oldFocus && ::IsWindow(oldFocus)) ::SetFocus(oldFocus);
}

void CBitmapSliderCtrl::OnDestroy() {
    FreeSkin();
    Default();
}

LRESULT CBitmapSliderCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_MOUSEACTIVATE) return kNoActivate;
    return CSliderCtrl::WindowProc(msg, wParam, lParam);
}

// Gives the parent a copy of the message in its own client coordinates. It is posted, so the
// parent's handler does not run inside the bar's.
void CMediaPlaySlideBar::HandOn(UINT msg, UINT flags, POINT pt) const {
    HWND parent = ::GetParent(m_hWnd);
    if (!parent) return;
    MapWindowPoints(m_hWnd, parent, &pt, 1);
    ::PostMessage(parent, msg, flags, MAKELPARAM(pt.x, pt.y));
}

void CMediaPlaySlideBar::OnLButtonDown(UINT flags, POINT pt) {
    // The container learns of the press here and holds back its position updates until the
    // release.
    HandOn(WM_LBUTTONDOWN, flags, pt);
    CBitmapSliderCtrl::OnLButtonDown(flags, pt);
}

void CMediaPlaySlideBar::OnLButtonUp(UINT flags, POINT pt) {
    // On this message the container reads the bar's position and seeks to it.
    HandOn(WM_LBUTTONUP, flags, pt);
    Default();
}

void CMediaPlaySlideBar::OnMouseMove(UINT flags, POINT pt) {
    HandOn(WM_MOUSEMOVE, flags, pt);
    CBitmapSliderCtrl::OnMouseMove(flags, pt);
}
