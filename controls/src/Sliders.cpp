// The bitmap slider and its off-screen painting context.
#include "widgetry/Sliders.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "osui/Input.h"
#include "widgetry/Resources.h"

namespace {

constexpr LRESULT kWantArrows = 4;  // DLGC_WANTARROWS

// Yields 0 by 0 for a null handle or one GDI cannot describe, which DrawTiled takes as nothing to
// draw.
SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

// The handle is taken by reference and cleared, so freeing the same member twice does nothing the
// second time.
void Free(HBITMAP& bitmap) {
    if (bitmap) DeleteObject(bitmap);
    bitmap = nullptr;
}

// Copies `bitmap` from (srcX, srcY) into the area; a bitmap narrower than the area is tiled across,
// continuing its pattern from the source offset.
void DrawTiled(HDC dc, int x, int y, int cx, int cy, HBITMAP bitmap, int srcX, int srcY) {
    const SIZE size = BitmapSize(bitmap);
    if (size.cx <= 0 || cx <= 0) return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    for (int done = 0; done < cx;) {
        // With a bitmap 100 wide, srcX 60 and cx 90, the first pass copies 40 columns from 60 and
        // the second 50 columns from 0. Only x wraps; rows are read straight from srcY.
        const int from = (srcX + done) % size.cx;
        const int run = std::min(size.cx - from, cx - done);
        BitBlt(dc, x + done, y, run, cy, source, from, srcY, SRCCOPY);
        done += run;
    }
    SelectObject(source, old);
    DeleteDC(source);
}

}  // namespace

namespace widgetry {

// Needs a 32-bit DIB section, since the pixels are read and changed in place; anything else gives
// null. The key colour is that of the first pixel in memory, with the alpha byte ignored. Rows go
// to CreateBitmap in memory order, top row first. The caller owns the returned mask.
HBITMAP MakeMask(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info) || !info.bmBits || info.bmBitsPixel != 32)
        return nullptr;
    // CreateBitmap wants each row padded to 16 bits: a width of 20 gives 2 words, so 4 bytes.
    const int w = info.bmWidth, h = info.bmHeight, stride = ((w + 15) / 16) * 2;
    auto* px = static_cast<uint32_t*>(info.bmBits);
    const uint32_t key = px[0] & 0x00FFFFFFu;
    std::vector<uint8_t> bits(static_cast<size_t>(stride) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t& p = px[static_cast<size_t>(y) * w + x];
            if ((p & 0x00FFFFFFu) != key) continue;
            // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in byte 1.
            bits[static_cast<size_t>(y) * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            // Key pixels turn black so that the OR step in DrawMasked adds nothing there. This
            // alters the caller's bitmap, so a second call on it would take black as the key.
            p = 0xFF000000u;
        }
    return CreateBitmap(w, h, 1, 1, bits.data());
}

void DrawMasked(HDC dc, int x, int y, int cx, int cy, HBITMAP bitmap, HBITMAP mask) {
    HDC source = CreateCompatibleDC(dc);
    // A monochrome source is blitted with 0 bits in the text colour and 1 bits in the background
    // colour. Black and white make the AND clear the picture's pixels and keep the destination
    // where the mask is 1; the OR then fills the cleared pixels. Other colours would tint the
    // result.
    const COLORREF text = SetTextColor(dc, RGB(0, 0, 0)), back = SetBkColor(dc, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(source, mask);
    BitBlt(dc, x, y, cx, cy, source, 0, 0, SRCAND);
    SelectObject(source, bitmap);
    BitBlt(dc, x, y, cx, cy, source, 0, 0, SRCPAINT);
    SelectObject(source, old);
    SetTextColor(dc, text);
    SetBkColor(dc, back);
    DeleteDC(source);
}

}  // namespace widgetry

// ---- CMemPgDC ----

CMemPgDC::CMemPgDC(HDC target, const RECT* rect, Start start) : m_target(target) {
    // Without a rectangle, the target's clip box decides how much is buffered.
    if (rect)
        m_rect = *rect;
    else
        GetClipBox(target, &m_rect);
    const int w = m_rect.right - m_rect.left, h = m_rect.bottom - m_rect.top;
    m_dc = CreateCompatibleDC(target);
    // The bitmap must match the target, because a new memory DC holds a monochrome bitmap and one
    // made to match that would lose the colours. The minimum of 1 keeps an empty rectangle from
    // asking for a zero-sized bitmap.
    m_bitmap = CreateCompatibleBitmap(target, std::max(w, 1), std::max(h, 1));
    m_old = SelectObject(m_dc, m_bitmap);
    // Lets callers draw in the target's own coordinates: if the rectangle starts at x = 30,
    // drawing at 30 lands in column 0 of the bitmap.
    SetWindowOrgEx(m_dc, m_rect.left, m_rect.top, nullptr);
    if (start == Start::Nothing) return;
    if (start == Start::Copy) {
        BitBlt(m_dc, m_rect.left, m_rect.top, w, h, target, m_rect.left, m_rect.top, SRCCOPY);
        return;
    }
    HBRUSH brush = CreateSolidBrush(GetBkColor(target));
    FillRect(m_dc, &m_rect, brush);
    DeleteObject(brush);
}

CMemPgDC::~CMemPgDC() {
    // The finished picture reaches the target only here, so the target DC must outlive this
    // object.
    BitBlt(m_target, m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, m_dc,
           m_rect.left, m_rect.top, SRCCOPY);
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
}

// ---- CBitmapSlider ----

CBitmapSlider::~CBitmapSlider() {
    FreeBitmaps();
}

BOOL CBitmapSlider::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, nullptr, L"", style | WS_CHILD, rect, parent, id);
}

void CBitmapSlider::FreeBitmaps() {
    for (HBITMAP* b : {&m_bmChannel, &m_bmChannelMask, &m_bmChannelActive, &m_bmChannelActiveMask, &m_bmThumb,
                       &m_bmThumbMask, &m_bmThumbActive, &m_bmThumbActiveMask, &m_bmThumbBg})
        Free(*b);
}

BOOL CBitmapSlider::SetBitmapChannel(UINT channel, UINT activeChannel) {
    Free(m_bmChannel);
    Free(m_bmChannelActive);
    m_bmChannel = widgetry::LoadOwnBitmap(channel);
    if (!m_bmChannel) return FALSE;
    // The two pictures are kept as a pair: if the second fails to load, the first is released as
    // well.
    m_bmChannelActive = widgetry::LoadOwnBitmap(activeChannel);
    if (!m_bmChannelActive) {
        Free(m_bmChannel);
        return FALSE;
    }
    m_bChannelActive = TRUE;
    const SIZE size = BitmapSize(m_bmChannel);
    m_nWidth = size.cx;
    m_nHeight = size.cy;
    if (m_bFitToChannel && m_hWnd) {
        // GetWindowRect answers in screen coordinates, while MoveWindow places a child in its
        // parent's, hence the mapping. Only the size along the direction of travel follows the
        // bitmap; the other one is kept.
        RECT r{};
        GetWindowRect(&r);
        if (HWND parent = ::GetParent(m_hWnd))
            MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        if (m_bVertical)
            MoveWindow(r.left, r.top, r.right - r.left, size.cy);
        else
            MoveWindow(r.left, r.top, size.cx, r.bottom - r.top);
    }
    // Read after the move above, so that it holds the new size.
    if (m_hWnd) GetClientRect(&m_rect);
    m_bTransparentChannel = FALSE;
    m_bChannel = TRUE;
    return TRUE;
}

BOOL CBitmapSlider::SetBitmapThumb(UINT thumb, UINT activeThumb) {
    Free(m_bmThumb);
    Free(m_bmThumbActive);
    Free(m_bmThumbMask);
    Free(m_bmThumbActiveMask);
    m_bmThumb = widgetry::LoadOwnBitmap(thumb);
    m_bmThumbActive = widgetry::LoadOwnBitmap(activeThumb);
    if (!m_bmThumb || !m_bmThumbActive) {
        Free(m_bmThumb);
        Free(m_bmThumbActive);
        return FALSE;
    }
    // Masks are made only once both pictures are loaded, as MakeMask also blackens their key
    // pixels.
    m_bmThumbMask = widgetry::MakeMask(m_bmThumb);
    m_bmThumbActiveMask = widgetry::MakeMask(m_bmThumbActive);
    m_bThumbActive = TRUE;
    // The normal thumb's size is used for drawing the active one too, so both pictures need the
    // same dimensions.
    const SIZE size = BitmapSize(m_bmThumb);
    m_nThumbWidth = size.cx;
    m_nThumbHeight = size.cy;
    // With no channel picture to give the dimensions, the client area supplies them.
    if (!m_bChannel && m_hWnd) {
        GetClientRect(&m_rect);
        m_nWidth = m_rect.right;
        m_nHeight = m_rect.bottom;
    }
    m_bTransparentThumb = TRUE;
    m_bThumb = TRUE;
    return TRUE;
}

int CBitmapSlider::Clamp(int pos) const {
    // The limits are sorted first because the range may run backwards: 100 to 0 still clamps to
    // 0..100, and std::clamp requires low not above high.
    return std::clamp(pos, std::min(m_nMin, m_nMax), std::max(m_nMin, m_nMax));
}

// Tells the parent nothing; callers that want a notification follow it with Post. It also works
// before the window exists.
void CBitmapSlider::SetPos(int pos) {
    m_nPos = Clamp(pos);
    if (m_hWnd) Invalidate(TRUE);
}

// A range of one value keeps the thumb at the start instead of dividing by zero.
int CBitmapSlider::CentreOf(int pos) const {
    // The span is what the thumb can travel. With length 200, thumb 20, no margins and a range of
    // 0 to 100, position 50 gives 90 + 10 = pixel 100. A reversed range works too, as both
    // differences change sign.
    const int thumb = ThumbLength(), span = Length() - MarginEnd() - thumb - MarginStart();
    const double part = m_nMax == m_nMin ? 0.0 : double(span) * (pos - m_nMin) / double(m_nMax - m_nMin);
    return MarginStart() + static_cast<int>(std::trunc(part)) + thumb / 2;
}

int CBitmapSlider::PosOf(int pixel) const {
    const int thumb = ThumbLength(), span = Length() - MarginEnd() - MarginStart() - thumb;
    // With no room to travel, or a single-value range, the division below has no meaning and the
    // start value is returned.
    if (span <= 0 || m_nMax == m_nMin) return m_nMin;
    // Inverse of CentreOf: in its example, pixel 100 gives (100 - 10) / 180 * 100 = 50. Both
    // truncate, so a round trip may lose one: 33 maps to pixel 69, which maps back to 32.
    const double part = double(pixel - thumb / 2 - MarginStart()) / double(span) * (m_nMax - m_nMin);
    return static_cast<int>(std::trunc(part + m_nMin));
}

// The control id travels in wParam and the position at this moment in lParam, so m_nPos must be
// updated before the call. Posting returns without waiting for the parent.
void CBitmapSlider::Post(UINT msg) const {
    ::PostMessage(::GetParent(m_hWnd), msg, static_cast<WPARAM>(GetDlgCtrlID()), m_nPos);
}

void CBitmapSlider::DrawChannel(HDC dc) {
    if (!m_bChannel) return;
    if (!m_bChannelActive || !m_bEnable) {
        DrawTiled(dc, 0, 0, m_nWidth, m_nHeight, m_bmChannel, 0, 0);
        return;
    }
    // The active picture runs up to the thumb's centre and the plain one from there on. The plain
    // part is read from the same offset it is drawn at, so its pattern does not shift as the thumb
    // moves.
    const int centre = CentreOf(m_nPos);
    if (m_bVertical) {
        DrawTiled(dc, 0, 0, m_nWidth, centre, m_bmChannelActive, 0, 0);
        DrawTiled(dc, 0, centre, m_nWidth, m_nHeight - centre, m_bmChannel, 0, centre);
    } else {
        DrawTiled(dc, 0, 0, centre, m_nHeight, m_bmChannelActive, 0, 0);
        DrawTiled(dc, centre, 0, m_nWidth - centre, m_nHeight, m_bmChannel, centre, 0);
    }
}

void CBitmapSlider::DrawThumb(HDC dc) {
    // Comes before the enabled test below, so a disabled slider still has its old thumb removed.
    if (m_bmThumbBg) {  // put the saved background back and forget it
        HDC saved = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(saved, m_bmThumbBg);
        BitBlt(dc, m_nThumbBgX, m_nThumbBgY, m_nThumbWidth, m_nThumbHeight, saved, 0, 0, SRCCOPY);
        SelectObject(saved, old);
        DeleteDC(saved);
        Free(m_bmThumbBg);
        m_nThumbBgX = m_nThumbBgY = -1;
    }
    if (!m_bThumb || !m_bEnable) return;
    const int centre = CentreOf(m_nPos);
    // Subtracting the same truncated half that CentreOf added gives the exact leading edge, for
    // odd thumb sizes as well.
    const int x = m_bVertical ? m_nMarginLeft : centre - m_nThumbWidth / 2;
    const int y = m_bVertical ? centre - m_nThumbHeight / 2 : m_nMarginTop;
    // An opaque channel is redrawn over the old thumb at every paint. Without one, the pixels
    // under the thumb must be saved, and before it is drawn.
    if (m_bTransparentChannel || !m_bChannel) {
        m_bmThumbBg = CreateCompatibleBitmap(dc, m_nThumbWidth, m_nThumbHeight);
        HDC saved = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(saved, m_bmThumbBg);
        BitBlt(saved, 0, 0, m_nThumbWidth, m_nThumbHeight, dc, x, y, SRCCOPY);
        SelectObject(saved, old);
        DeleteDC(saved);
        m_nThumbBgX = x, m_nThumbBgY = y;
    }
    const bool active = m_bLButtonDown && m_bThumbActive;
    HBITMAP bitmap = active ? m_bmThumbActive : m_bmThumb,
            mask = active ? m_bmThumbActiveMask : m_bmThumbMask;
    if (m_bTransparentThumb) {
        widgetry::DrawMasked(dc, x, y, m_nThumbWidth, m_nThumbHeight, bitmap, mask);
        return;
    }
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(dc, x, y, m_nThumbWidth, m_nThumbHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

void CBitmapSlider::OnPaint() {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT client{};
    GetClientRect(&client);
    {
        // The inner block makes the destructor copy the buffer to the window before EndPaint
        // releases the DC.
        CMemPgDC memory(dc, &client, m_bTransparentChannel != FALSE);
        // Has to precede DrawThumb, which may save the pixels under the thumb and would otherwise
        // save focus lines with them.
        if (m_bDrawFocusRect) {  // take the last focus rectangle away (XOR)
            DrawFocusRect(memory, &client);
            m_bDrawFocusRect = FALSE;
        }
        DrawChannel(memory);
        DrawThumb(memory);
        if (m_bFocusRect && m_bFocus && m_bEnable) {
            DrawFocusRect(memory, &client);
            m_bDrawFocusRect = TRUE;
        }
    }
    EndPaint(m_hWnd, &ps);
}

BOOL CBitmapSlider::OnEraseBkgnd(HDC) {
    // Reports the background as erased; OnPaint covers the whole client area, and a separate erase
    // would flicker.
    return TRUE;
}

void CBitmapSlider::OnLButtonDown(UINT flags, POINT pt) {
    if (!m_bEnable) return;
    // Capture keeps the move and release messages coming when the pointer leaves the control.
    SetCapture();
    SetFocus();
    // Must be set before the OnMouseMove call below, which ignores moves while the button is up.
    m_bLButtonDown = TRUE;
    // Remembers where the thumb was gripped so that it does not jump. With the centre at 100 and a
    // thumb of 20, a press at 106 keeps offset 6 and nothing moves; a press at 150 is off the
    // thumb, so the offset becomes 0 and the centre goes to 150.
    m_nMouseOffset = Axis(pt) - CentreOf(m_nPos);
    if (std::abs(m_nMouseOffset) > ThumbLength() / 2) m_nMouseOffset = 0;
    OnMouseMove(flags, pt);
    Invalidate(TRUE);
}

void CBitmapSlider::OnMouseMove(UINT, POINT pt) {
    if (!m_bEnable || !m_bLButtonDown) return;
    const int thumb = ThumbLength();
    // The upper limit is raised to at least the lower one, as std::clamp is undefined for crossed
    // limits, which a very short slider would give.
    const int pixel = std::clamp(Axis(pt) - m_nMouseOffset, MarginStart() + thumb / 2,
                                 std::max(MarginStart() + thumb / 2, Length() - MarginEnd() - thumb / 2));
    // Besides saving a repaint, this keeps a press on a resting thumb from changing the value
    // through the rounding between PosOf and CentreOf.
    if (pixel == CentreOf(m_nPos)) return;
    m_nPos = Clamp(PosOf(pixel));
    Invalidate(TRUE);
    Post(WM_SLIDER_MOVING);
}

void CBitmapSlider::OnLButtonUp(UINT, POINT) {
    if (!m_bEnable || !m_bLButtonDown) return;
    ReleaseCapture();
    m_bLButtonDown = FALSE;
    Invalidate(TRUE);
    Post(WM_SLIDER_MOVED);
}

void CBitmapSlider::OnKeyDown(UINT vk, UINT repeat, UINT flags) {
    if (!m_bEnable) return;
    // Steps may leave the range; SetPos brings them back, so 95 plus a page of 10 ends at 100 when
    // that is the maximum. WM_SLIDER_MOVED is posted even if the position stayed the same.
    int pos = m_nPos;
    switch (vk) {
        case VK_PRIOR:
            pos -= m_nPage;
            break;
        case VK_NEXT:
            pos += m_nPage;
            break;
        case VK_END:
            pos = m_nMax;
            break;
        case VK_HOME:
            pos = m_nMin;
            break;
        case VK_RIGHT:
        case VK_DOWN:
            ++pos;
            break;
        case VK_LEFT:
        case VK_UP:
            --pos;
            break;
        default:
            CWnd::OnKeyDown(vk, repeat, flags);
            return;
    }
    SetPos(pos);
    Post(WM_SLIDER_MOVED);
}

void CBitmapSlider::OnSetFocus(HWND) {
    m_bFocus = TRUE;
    Invalidate(TRUE);
}

void CBitmapSlider::OnKillFocus(HWND) {
    m_bFocus = FALSE;
    Invalidate(TRUE);
}

void CBitmapSlider::OnDestroy() {
    // The object can outlive its window, so the bitmaps go with the window; the destructor then
    // finds null handles.
    FreeBitmaps();
    CWnd::OnDestroy();
}

LRESULT CBitmapSlider::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Claims the arrow keys, which a dialog would otherwise use to move the focus. GetKeyState is
    // negative while Tab is down, and then the default answer applies.
    if (msg == WM_GETDLGCODE && GetKeyState(VK_TAB) >= 0) return kWantArrows;
    return CWnd::WindowProc(msg, wParam, lParam);
}

// ---- CProSliderCtrl ----

namespace {

COLORREF Lighter(COLORREF c, int step, int ceiling) {
    // Components above the ceiling stay as they are: with step 10 and ceiling 245, 240 becomes 250
    // and 250 remains.
    auto channel = [&](int v) { return v <= ceiling ? std::min(255, v + step) : v; };
    return RGB(BYTE(channel(GetRValue(c))), BYTE(channel(GetGValue(c))), BYTE(channel(GetBValue(c))));
}

void RoundBox(HDC dc, const RECT& r, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
    RoundRect(dc, r.left, r.top, r.right, r.bottom, 2, 2);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

}  // namespace

namespace widgetry {

// Draws nested boxes, each lighter and one pixel smaller on two opposite sides, which gives a bar
// brightest along its middle. A horizontal box 10 high gets its outline colour, then boxes 8, 6, 4
// and 2 high.
void DrawShadedBox(HDC dc, COLORREF colour, int step, RECT r, bool vertical) {
    if (IsEmpty(r)) return;
    RoundBox(dc, r, colour);
    r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    colour = Lighter(colour, step, 255);
    while (!IsEmpty(r)) {
        RoundBox(dc, r, colour);
        if (vertical)
            r.left += 1, r.right -= 1;
        else
            r.top += 1, r.bottom -= 1;
        colour = Lighter(colour, 10, 245);
    }
}

}  // namespace widgetry

bool CProSliderCtrl::Vertical() const {
    return (GetStyle() & TBS_VERT) != 0;
}

void CProSliderCtrl::Repaint() const {
    // Setting the range it already has, with redraw on, makes the trackbar draw itself again,
    // channel included.
    SetRange(GetRangeMin(), GetRangeMax(), TRUE);
}

int CProSliderCtrl::SetProgress(int value) {
    const int previous = m_nProgress;
    m_nProgress = value;
    if (m_hWnd) Repaint();
    return previous;
}

RECT CProSliderCtrl::ProgressRect(const RECT& inner, int length) const {
    // The product is taken in 64 bits so that a long bar with a large value cannot overflow.
    // Length 200 at 50 of 100 ends at 109; a maximum of 0 gives an empty bar from 9 to 9.
    const int end =
        9 + (m_nProgressMax == 0 ? 0 : static_cast<int>(int64_t(length) * m_nProgress / m_nProgressMax));
    if (Vertical()) return RECT{inner.left, 9, inner.right, end};
    return RECT{9, inner.top, end, inner.bottom};
}

void CProSliderCtrl::PaintChannel(HDC dc, const RECT& channel) const {
    const bool vertical = Vertical();
    if (m_bPaintBack) {
        RECT client{};
        GetClientRect(&client);
        widgetry::DrawShadedBox(dc, m_clrBack, 5, client, vertical);
    }
    RECT edge = channel;
    if (vertical)
        edge.left -= 5, edge.right += 5;
    else
        edge.top -= 5, edge.bottom += 5;
    // BF_ADJUST shrinks the rectangle to the inside of the border, so the progress bar does not
    // paint over the edge.
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_ADJUST | BF_RECT);
    const int length = vertical ? channel.bottom - channel.top : channel.right - channel.left;
    widgetry::DrawShadedBox(dc, m_clrProgress, 20, ProgressRect(edge, length), vertical);
}

BOOL CProSliderCtrl::OnChildNotify(UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
    const auto* cd = reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
    // TRUE means the notification is handled and the result is the reply. The message is tested
    // first, because lParam points to a notification header only for WM_NOTIFY.
    if (msg != WM_NOTIFY || !cd || cd->hdr.code != NM_CUSTOMDRAW) return FALSE;
    switch (cd->dwDrawStage) {
        // Asks for a notification per part; without it the item stage below would not arrive.
        case CDDS_PREPAINT:
            *result = CDRF_NOTIFYITEMDRAW;
            break;
        case CDDS_PREERASE:
        case CDDS_POSTERASE:
            *result = CDRF_SKIPDEFAULT;
            break;
        case CDDS_ITEMPREPAINT:
            // Only the channel is custom drawn; the other parts keep the trackbar's look.
            if (cd->dwItemSpec != TBCD_CHANNEL) {
                *result = CDRF_DODEFAULT;
                break;
            }
            PaintChannel(cd->hdc, cd->rc);
            *result = CDRF_SKIPDEFAULT;
            break;
        default:
            *result = CDRF_DODEFAULT;
    }
    return TRUE;
}

void CProSliderCtrl::OnLButtonDown(UINT flags, POINT pt) {
    RECT client{};
    GetClientRect(&client);
    // Here lParam carries the tenth of the width that was clicked, not a slider position: x = 150
    // of 200 gives 7. The bounds test keeps it within 0 to 9.
    if (pt.x >= 0 && pt.y >= 0 && pt.x < client.right && pt.y < client.bottom && client.right > 0)
        ::PostMessage(::GetParent(m_hWnd), WM_SLIDER_MOVING, static_cast<WPARAM>(GetDlgCtrlID()),
                      static_cast<LPARAM>(double(pt.x) / client.right * 10));
    if (!m_bSwallowClick) CSliderCtrl::OnLButtonDown(flags, pt);
}

void CProSliderCtrl::OnMouseMove(UINT flags, POINT pt) {
    Repaint();
    CSliderCtrl::OnMouseMove(flags, pt);
}

void CProSliderCtrl::OnTimer(uintptr_t id) {
    m_bBlink = !m_bBlink;
    // A COLORREF stores blue in the high byte, so the colour alternates between a blue and a light
    // grey. It shows only while m_bPaintBack is set.
    m_clrBack = m_bBlink ? 0xCC6666 : 0xCCCCCC;
    Repaint();
    CSliderCtrl::OnTimer(id);
}
