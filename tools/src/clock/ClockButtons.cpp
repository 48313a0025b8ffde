// The clock's picture buttons and the skin painted under its content.
#include "gadgetry/Clock.h"
#include "gadgetry/CustomMenu.h"
#include "gadgetry/Text.h"
#include "osui/Graphics.h"
#include "osui/Input.h"

namespace gadgetry {
namespace {

// Polls for the cursor leaving the button: once it is outside, no more mouse moves arrive to clear
// the hover state.
constexpr UINT kHoverTimer = 1;
constexpr UINT kHoverPeriodMs = 20;
// Indexes bitmaps_. The order differs from the load calls, which take disabled before hover, so
// both calls reorder their arguments.
enum Slot { SLOT_NORMAL = 0, SLOT_PRESSED = 1, SLOT_HOVER = 2, SLOT_DISABLED = 3 };

// A picture of the picture module as a bitmap whose colours are premultiplied by its alpha (a
// see-through pixel becomes black) and whose alpha is not used.
HBITMAP PremultipliedPicture(unsigned id) {
    if (!id) return nullptr;
    std::unique_ptr<osui::gfx::Image> image = LoadPicture(id);
    if (!image) return nullptr;
    osui::gfx::Bitmap* bitmap = dynamic_cast<osui::gfx::Bitmap*>(image.get());
    HBITMAP out = nullptr;
    if (bitmap) bitmap->GetHBITMAP(osui::gfx::Color{0xFF000000u}, &out);
    return out;
}

bool CursorOver(HWND hwnd) {
    POINT cursor;
    GetCursorPos(&cursor);
    return WindowFromPoint(cursor) == hwnd;
}

}  // namespace

CTextBut::~CTextBut() {
    for (HBITMAP& b : bitmaps_)
        if (b) DeleteObject(b);
}

// An id of 0 leaves its slot as it was. The button owns its bitmaps, so the old one goes before
// the new is stored; a failed load leaves null, for which ChosenSlot falls back to normal.
void CTextBut::TakePictures(const unsigned (&ids)[4], HBITMAP (*load)(unsigned)) {
    for (int i = 0; i < 4; ++i)
        if (ids[i]) {
            if (bitmaps_[i]) DeleteObject(bitmaps_[i]);
            bitmaps_[i] = load(ids[i]);
        }
}

int CTextBut::LoadBitmaps(unsigned normal, unsigned pressed, unsigned disabled, unsigned hover) {
    TakePictures({normal, pressed, hover, disabled}, LibraryBitmap);
    // Needs the button's window to exist already: the button takes the size of its normal picture,
    // because DrawPicture here copies without scaling.
    if (bitmaps_[SLOT_NORMAL] && m_hWnd) {
        BITMAP info{};
        GetObjectW(bitmaps_[SLOT_NORMAL], sizeof info, &info);
        SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return 1;
}

int CFreeSizeButton::LoadPictures(unsigned normal, unsigned pressed, unsigned disabled, unsigned hover) {
    TakePictures({normal, pressed, hover, disabled}, PremultipliedPicture);
    return 1;
}

// Disabled wins over pressed and pressed over hover. A disabled button without a disabled picture
// goes on to the other tests, and a chosen slot without a picture falls back to normal, which may
// itself be empty.
int CTextBut::ChosenSlot(UINT itemState) const {
    int slot = SLOT_NORMAL;
    if ((itemState & ODS_DISABLED) && bitmaps_[SLOT_DISABLED])
        slot = SLOT_DISABLED;
    else if (pressed_ || (itemState & ODS_SELECTED))
        slot = SLOT_PRESSED;
    else if (hover_)
        slot = SLOT_HOVER;
    return bitmaps_[slot] ? slot : SLOT_NORMAL;
}

void CTextBut::DrawItem(DRAWITEMSTRUCT* dis) {
    const int slot = ChosenSlot(dis->itemState);
    if (!bitmaps_[slot]) return;
    DrawPicture(dis->hDC, dis->rcItem, slot);
    if (showText) DrawLabel(dis->hDC, dis->rcItem);
}

void CTextBut::DrawPicture(HDC dc, const RECT& item, int slot) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmaps_[slot]);
    BitBlt(dc, item.left, item.top, item.right - item.left, item.bottom - item.top, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

void CFreeSizeButton::DrawPicture(HDC dc, const RECT& item, int slot) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmaps_[slot]);
    BITMAP info{};
    GetObjectW(bitmaps_[slot], sizeof info, &info);
    StretchBlt(dc, item.left, item.top, item.right - item.left + 1, item.bottom - item.top + 1, source, 0, 0,
               info.bmWidth, info.bmHeight, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

void CTextBut::DrawLabel(HDC dc, const RECT& item) {
    using namespace osui::gfx;
    Graphics g(dc);
    if (antiAlias) g.SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
    Font font(face.c_str(), float(fontSize), bold ? FontStyleBold : FontStyleRegular, UnitPixel);
    // COLORREF keeps red in the low byte and the graphics colour keeps blue there, so the bytes
    // are turned round: 0x000080FF (red 255, green 128) becomes 0xFFFF8000, opaque.
    SolidBrush brush(Color{0xFF000000u | (GetRValue(textColour) << 16) | (GetGValue(textColour) << 8) |
                           GetBValue(textColour)});
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    const RectF layout(float(item.left), float(item.top), float(item.right - item.left), float(item.bottom - item.top));
    g.DrawString(text.c_str(), int(text.size()), &font, layout, &format, &brush);
}

void CTextBut::OnMouseMove(UINT flags, POINT pt) {
    if (!CursorOver(m_hWnd)) {
        hover_ = 0;
    } else if (!(flags & MK_LBUTTON)) {
        // Repaints on the change to hover alone. Moves with the left button held do not start a
        // hover, so dragging across does not light the button up.
        if (!hover_) {
            hover_ = 1;
            Invalidate(FALSE);
        }
        SetTimer(kHoverTimer, kHoverPeriodMs);
    }
    CButton::OnMouseMove(flags, pt);
}

void CTextBut::OnTimer(uintptr_t id) {
    if (id != kHoverTimer) return CButton::OnTimer(id);
    if (hover_ && !CursorOver(m_hWnd)) {
        hover_ = 0;
        Invalidate(FALSE);
    }
}

void CTextBut::OnLButtonUp(UINT flags, POINT pt) {
    CButton::OnLButtonUp(flags, pt);
    hover_ = 0;
}

// ---- skin ----

bool MemorySurface::Fit(HDC dc, int w, int h) {
    // A surface that is large enough is kept with its old content. Otherwise it is replaced at the
    // asked size: 200 x 120 serves 150 x 90, but 150 x 130 makes a new one of just that size.
    if (dc_ && width_ >= w && height_ >= h) return true;
    Free();
    dc_ = CreateCompatibleDC(dc);
    // Made compatible with the caller's DC, as a new memory DC holds a one-colour bitmap and would
    // give a monochrome surface. The floor of 1 keeps a zero size valid.
    bitmap_ = dc_ ? CreateCompatibleBitmap(dc, std::max(w, 1), std::max(h, 1)) : nullptr;
    if (!bitmap_) {
        Free();
        return false;
    }
    old_ = SelectObject(dc_, bitmap_);
    width_ = w;
    height_ = h;
    return true;
}

void MemorySurface::Free() {
    if (dc_) {
        // A bitmap cannot be deleted while it is selected in a DC, so the old one goes back first.
        if (old_) SelectObject(dc_, old_);
        DeleteDC(dc_);
    }
    if (bitmap_) DeleteObject(bitmap_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    old_ = nullptr;
    width_ = height_ = 0;
}

void CBorderDrawer::Bind(CWnd* window, unsigned pictureId) {
    window_ = window;
    pictureId_ = pictureId;
}

void CBorderDrawer::LoadPictures() {
    picture_ = LoadPicture(pictureId_);
}

// Copies the content of memory into the buffer, draws the picture over it at client size and
// copies the result back. Where the picture is see-through, the earlier content shows.
void CBorderDrawer::Paint(HDC memory) {
    if (!window_ || !window_->m_hWnd) return;
    RECT client;
    window_->GetClientRect(&client);
    const int w = client.right, h = client.bottom;
    HDC screen = GetDC(nullptr);
    const bool made = buffer_.Fit(screen, w, h);
    ReleaseDC(nullptr, screen);
    if (!made) return;
    if (!memory) return;
    BitBlt(buffer_.dc(), 0, 0, w, h, memory, 0, 0, SRCCOPY);
    if (picture_) {
        osui::gfx::Graphics g(buffer_.dc());
        g.DrawImage(picture_.get(), 0, 0, w, h);
    }
    BitBlt(memory, 0, 0, w, h, buffer_.dc(), 0, 0, SRCCOPY);
}

}  // namespace gadgetry
