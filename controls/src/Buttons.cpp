// The three picture-button classes: state machine and messages, BITMAP drawing, PNG drawing in direct
// and memory-DC mode.
#include "widgetry/Buttons.h"

#include <string>

#include "artbank/PicRes.h"
#include "osui/Graphics.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "tracebook/Tracebook.h"
#include "widgetry/Library.h"
#include "widgetry/Resources.h"

using namespace osui::gfx;

namespace {

constexpr BLENDFUNCTION kOpaqueBlend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
constexpr BLENDFUNCTION kPushBlend{AC_SRC_OVER, 0, 254, AC_SRC_ALPHA};

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

// The right and bottom edges are outside, as usual for a RECT: a 100-pixel client area accepts x
// from 0 to 99.
bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

RectF ToRectF(int x, int y, int w, int h) {
    return RectF{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
}

// Draws `text` with an anti-aliased, grid-fitted pixel font.
void DrawButtonText(HDC dc, const std::wstring& text, const wchar_t* family, int size, uint32_t argb,
                    StringAlignment align, const RectF& layout) {
    if (!dc || text.empty()) return;
    Graphics graphics(dc);
    graphics.SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
    Font font(family, static_cast<float>(size), FontStyleRegular, UnitPixel);
    SolidBrush brush(Color{argb});
    StringFormat format;
    format.SetAlignment(align);
    graphics.DrawString(text.c_str(), -1, &font, layout, &format, &brush);
}

}  // namespace

namespace widgetry {

int ScreenWidth() {
    return GetSystemMetrics(SM_CXSCREEN);
}

// Scales the colours by alpha as AlphaBlend expects: 200 at alpha 128 becomes 200 * 128 / 255 =
// 100. It must run once per image, since a second pass would darken translucent pixels again.
void Premultiply(CImage& image) {
    // Below 32 bits there is no alpha byte, so such images stay unchanged.
    if (image.IsNull() || image.GetBPP() != 32) return;
    for (int y = 0; y < image.GetHeight(); ++y) {
        auto* px = static_cast<uint8_t*>(image.GetPixelAddress(0, y));
        for (int x = 0; x < image.GetWidth(); ++x, px += 4) {
            const unsigned a = px[3];
            px[0] = static_cast<uint8_t>(px[0] * a / 255);
            px[1] = static_cast<uint8_t>(px[1] * a / 255);
            px[2] = static_cast<uint8_t>(px[2] * a / 255);
        }
    }
}

}  // namespace widgetry

// ---- CCustomButton ----

void CCustomButton::PostToParent(UINT msg, WPARAM wParam, LPARAM lParam) const {
    ::PostMessage(::GetParent(m_hWnd), msg, wParam, lParam);
}

// Turns the status into an index for the four picture slots. A checked button shows the pressed
// picture unless disabled. For an unknown status CPngButton asks for the normal slot, while
// CPicButton takes the -1 and draws nothing.
int CCustomButton::StateSlot(bool unknownIsNormal) const {
    if (m_bCheck && m_eStatus != BTN_DISABLE) return 1;
    switch (m_eStatus) {
        case BTN_NORMAL:
            return 0;
        case BTN_PRESSED:
            return 1;
        case BTN_HOVER:
            return 2;
        case BTN_DISABLE:
            return 3;
        default:
            return unknownIsNormal ? 0 : -1;
    }
}

int CCustomButton::OnCreate(CREATESTRUCTW* cs) {
    const int result = CMFCButton::OnCreate(cs);
    // A window created disabled starts with the disabled picture.
    m_eStatus = IsWindowEnabled() ? BTN_NORMAL : BTN_DISABLE;
    m_bPressed = m_bDrag = FALSE;
    return result;
}

BOOL CCustomButton::OnEraseBkgnd(HDC) {
    // Reports the background as erased, so Windows does not clear it before DrawItem and cause a
    // flicker.
    return TRUE;
}

void CCustomButton::OnLButtonDown(UINT flags, POINT pt) {
    POINT cursor{};
    // Taken in screen coordinates, because the drag messages carry those and not the client point
    // `pt`.
    GetCursorPos(&cursor);
    // The status is tested apart from the window, since SetBtnDisable leaves the window enabled
    // and clicks keep arriving.
    if (m_eStatus == BTN_DISABLE) return;
    if (IsWindowEnabled()) m_bPressed = TRUE;
    const LPARAM id = GetDlgCtrlID();
    // These are posted, not sent, so the parent handles them later, in this order.
    PostToParent(WM_BUTTON_STATE_CHANGED, Self(), id);
    // A wParam of 0 marks the point where a drag may begin; OnMouseMove sends 1 for the moves that
    // follow.
    PostToParent(WM_BUTTON_DRAG, 0, MAKELPARAM(cursor.x, cursor.y));
    PostToParent(WM_BUTTON_PRESSED, Self(), id);
    CMFCButton::OnLButtonDown(flags, pt);
}

void CCustomButton::OnLButtonUp(UINT flags, POINT pt) {
    const LPARAM id = GetDlgCtrlID();
    if (m_eStatus == BTN_DISABLE) {
        // The parent hears of a click on a disabled button too, told apart by wParam 1 instead of
        // 0.
        PostToParent(WM_BUTTON_CLICKED, 1, id);
        return;
    }
    // A click needs the press to have begun on this button and the release to fall inside it. A
    // release outside still posts WM_BUTTON_RELEASED, but no click.
    if (m_bHitTest && m_bPressed) {
        RECT client{};
        GetClientRect(&client);
        if (Contains(client, pt)) {
            PostToParent(WM_BUTTON_CLICKED, 0, id);
            // A second window, if set, gets the click under its own message number, with the id
            // and the button.
            if (m_hMsgWnd)
                ::PostMessage(m_hMsgWnd, m_nPostMsgID, static_cast<WPARAM>(id), static_cast<LPARAM>(Self()));
            if (IsWindowEnabled()) {
                // The button stays checked after the click, so StateSlot keeps choosing the
                // pressed picture although the status is normal, until m_bCheck is cleared.
                m_bCheck = TRUE;
                m_eStatus = BTN_NORMAL;
            } else {
                m_eStatus = BTN_DISABLE;
            }
            Invalidate(TRUE);
        }
        PostToParent(WM_BUTTON_RELEASED, Self(), id);
    }
    if (m_bHitTest) m_bPressed = m_bDrag = FALSE;
    PostToParent(WM_BUTTON_STATE_CHANGED, Self(), id);
    CMFCButton::OnLButtonUp(flags, pt);
}

void CCustomButton::OnMouseMove(UINT flags, POINT) {
    if (!(flags & MK_LBUTTON)) {
        // Windows drops a tracking request once it has reported, so each move asks anew. The hover
        // time of 1 millisecond makes the hover follow almost at once.
        TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, 1};
        TrackMouseEvent(&tme);
        return;
    }
    // A button held down since before the pointer came here is no drag of this one.
    if (!m_bPressed) return;
    m_bDrag = TRUE;
    POINT cursor{};
    GetCursorPos(&cursor);
    PostToParent(WM_BUTTON_DRAG, 1, MAKELPARAM(cursor.x, cursor.y));
}

void CCustomButton::OnMouseHover(UINT, POINT) {
    // Hover reports repeat because of the renewed tracking; leaving early avoids a repaint for
    // each.
    if (m_eStatus == BTN_DISABLE || m_eStatus == BTN_HOVER) return;
    m_eStatus = BTN_HOVER;
    Invalidate(TRUE);
}

void CCustomButton::OnMouseLeave() {
    if (m_eStatus == BTN_DISABLE || m_eStatus == BTN_NORMAL) return;
    m_eStatus = BTN_NORMAL;
    Invalidate(TRUE);
    PostToParent(WM_BUTTON_STATE_CHANGED, Self(), GetDlgCtrlID());
}

// Works the status out from the cursor's place instead of from mouse messages. A disabled window
// comes first, then pressed, then hover; with m_bHitTest off only normal and disabled remain.
void CCustomButton::HitTest() {
    // A status of BTN_DISABLE is kept, so the timer does not undo SetBtnDisable.
    if (m_eStatus == BTN_DISABLE) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT window{};
    GetWindowRect(&window);
    eCustomButStatu next = Contains(window, cursor) ? BTN_HOVER : BTN_NORMAL;
    if (!IsWindowEnabled())
        next = BTN_DISABLE;
    else if (m_bPressed && next == BTN_HOVER)
        next = BTN_PRESSED;
    if (!m_bHitTest && next != BTN_DISABLE) next = BTN_NORMAL;
    // Without this each timer tick would repaint the button.
    if (next == m_eStatus) return;
    m_eStatus = next;
    Invalidate(TRUE);
}

void CCustomButton::OnTimer(uintptr_t id) {
    if (id == kButtonHitTestTimer) HitTest();
    CMFCButton::OnTimer(id);
}

void CCustomButton::OnShowWindow(BOOL show, UINT status) {
    CMFCButton::OnShowWindow(show, status);
    if (show && ::IsWindow(m_hWnd)) UpdataItem();
}

// ---- CPicButton ----

CPicButton::~CPicButton() {
    FreeBitmaps();
}

void CPicButton::FreeBitmaps() {
    for (HBITMAP& bitmap : m_hBitmap) {
        if (bitmap) DeleteObject(bitmap);
        // Cleared so that a second call does no harm: PicReleaseNotify may have freed the bitmaps
        // before the destructor does.
        bitmap = nullptr;
    }
}

BOOL CPicButton::GetPicture(HBITMAP& out, UINT id) const {
    // This library's own bitmaps when the button names its module, else those of the picture module.
    if (m_hInstance && m_hInstance == widgetry::Module()) {
        out = widgetry::LoadOwnBitmap(id);
        return out != nullptr;
    }
    // On failure the slot stays null, and DrawItem then draws nothing for that state.
    out = nullptr;
    std::string bytes;
    CImage image;
    if (!LoadPictureBytes(m_hInstance, id, RT_BITMAP_NAME, bytes) ||
        image.LoadFromMemory(bytes.data(), bytes.size()) != 0) {
        LogUser("widgetry", "CPicButton", __LINE__, "bitmap %u missing", id);
        return FALSE;
    }
    // Detach hands the bitmap over, so it outlives `image` and is the slot's to delete.
    out = image.Detach();
    return TRUE;
}

// Writes over the slots without freeing them, which is why ReSetButBitmap calls FreeBitmaps first.
void CPicButton::InitButBitmap(UINT normal, UINT pressed, UINT hover, UINT disabled) {
    const UINT ids[4] = {normal, pressed, hover, disabled};
    for (int i = 0; i < 4; ++i) {
        m_nBmpID[i] = ids[i];
        GetPicture(m_hBitmap[i], ids[i]);
    }
}

void CPicButton::ReSetButBitmap(UINT normal, UINT pressed, UINT hover, UINT disabled) {
    FreeBitmaps();
    InitButBitmap(normal, pressed, hover, disabled);
}

void CPicButton::DrawItem(DRAWITEMSTRUCT* dis) {
    const int slot = StateSlot(false);
    if (!dis || slot < 0) return;
    HDC memory = CreateCompatibleDC(dis->hDC);
    if (HGDIOBJ old = SelectObject(memory, m_hBitmap[slot])) {
        const RECT& r = dis->rcItem;
        BitBlt(dis->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
    }
    DeleteDC(memory);
}

void* CPicButton::PicReleaseNotify(void* button) {
    if (button) static_cast<CPicButton*>(button)->FreeBitmaps();
    return nullptr;
}

void* CPicButton::PicReInitNotify(void*) {
    return nullptr;
}

// ---- CPngButton ----

CPngButton::~CPngButton() {
    FreePictures();
    // The DC goes before its bitmap, which is still selected into it and could not be deleted
    // otherwise.
    if (m_dcBack) DeleteDC(m_dcBack);
    if (m_dcBackBitmap) DeleteObject(m_dcBackBitmap);
}

void CPngButton::FreePictures() {
    for (int i = 0; i < 4; ++i) {
        m_imgState[i].Destroy();
        // File mode shares one bitmap between the four slots.
        for (int j = i + 1; j < 4; ++j)
            if (m_hBmp[j] == m_hBmp[i]) m_hBmp[j] = nullptr;
        // Later slots with the same handle are null by now, so each bitmap is deleted once: with
        // four equal slots only i = 0 deletes.
        if (m_hBmp[i]) DeleteObject(m_hBmp[i]);
        m_hBmp[i] = nullptr;
    }
    // Merely points at one of the slots, so it is cleared and not deleted.
    m_hCurBmp = nullptr;
}

// Returns 0 only when the bytes are not found. A picture that does not decode is logged and still
// gives 1, so callers have to test the image itself.
int CPngButton::LoadImageFromResource(CImage& image, UINT id, const wchar_t* type) const {
    image.Destroy();
    std::string bytes;
    if (!LoadPictureBytes(m_hResInst, id, type, bytes)) {
        LogUser("widgetry", "CPngButton", __LINE__, "picture %u missing", id);
        return 0;
    }
    if (image.LoadFromMemory(bytes.data(), bytes.size()) != 0)
        LogUser("widgetry", "CPngButton", __LINE__, "picture %u does not decode", id);
    return 1;
}

// In file mode one picture serves all four states and the ids are ignored. In resource mode `gray`
// has no effect, and the result is 1 even when a picture is missing.
int CPngButton::InitButPNG(UINT normal, UINT pressed, UINT hover, UINT disabled, int gray) {
    if (m_bFromFile) {
        CImage image;
        if (image.Load(m_strPngPath.c_str()) != 0) {
            LogUser("widgetry", "CPngButton", __LINE__, "picture file does not load");
            return 0;
        }
        // Gray comes first, while the channels still hold the plain colours; Premultiply then
        // scales all three alike.
        if (gray) PixelsChangedToGray(image);
        // Without an alpha channel AlphaBlend cannot take the picture, so DrawItem uses StretchBlt
        // for it.
        m_bStretch = image.GetBPP() != 32;
        widgetry::Premultiply(image);
        const HBITMAP bitmap = image.Detach();
        for (HBITMAP& slot : m_hBmp) slot = bitmap;
        return 1;
    }
    const UINT ids[4] = {normal, pressed, hover, disabled};
    for (int i = 0; i < 4; ++i) {
        m_nPngID[i] = ids[i];
        m_hBmp[i] = nullptr;
        LoadImageFromResource(m_imgState[i], ids[i], L"png");
        // A missing picture leaves its slot null and the others still load.
        if (m_imgState[i].IsNull()) continue;
        widgetry::Premultiply(m_imgState[i]);
        m_hBmp[i] = m_imgState[i].Detach();
    }
    return 1;
}

// Fills all four slots with one bitmap, which FreePictures recognises as shared. m_bStretch stays
// as it was.
int CPngButton::InitButPNG(const wchar_t* path) {
    CImage image;
    if (!path || image.Load(path) != 0) {
        LogUser("widgetry", "CPngButton", __LINE__, "picture file does not load");
        return 0;
    }
    widgetry::Premultiply(image);
    const HBITMAP bitmap = image.Detach();
    for (HBITMAP& slot : m_hBmp) slot = bitmap;
    return 1;
}

void CPngButton::ReSetBtnPng(UINT normal, UINT pressed, UINT hover, UINT disabled) {
    // The slots are overwritten next, so the old bitmaps have to be freed while their handles are
    // known.
    FreePictures();
    InitButPNG(normal, pressed, hover, disabled, 0);
    Invalidate(TRUE);
    UpdateWindow();
}

void CPngButton::PixelsChangedToGray(CImage& image) {
    // Below 24 bits a pixel is an index into a palette, on which this sum would make no sense.
    if (image.IsNull() || image.GetBPP() < 24) return;
    const int step = image.GetBPP() / 8;
    for (int y = 0; y < image.GetHeight(); ++y) {
        auto* px = static_cast<uint8_t*>(image.GetPixelAddress(0, y));
        for (int x = 0; x < image.GetWidth(); ++x, px += step) {
            // The bytes lie in the order blue, green, red, so px[2] is red: pure red gives 0.299 *
            // 255 = 76. An alpha byte, if there is one, is left alone.
            const auto g = static_cast<uint8_t>(0.299 * px[2] + 0.587 * px[1] + 0.114 * px[0]);
            px[0] = px[1] = px[2] = g;
        }
    }
}

HBITMAP CPngButton::StateBitmap() const {
    return m_hBmp[StateSlot(true)];
}

BOOL CPngButton::PreTranslateMessage(MSG* msg) {
    // Reported as handled, so that Escape and Enter on a focused button do not reach the dialog
    // and close it.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) return TRUE;
    return CCustomButton::PreTranslateMessage(msg);
}

// Keeps a copy of what the parent shows under the button, for later redraws. It has to run before
// the first draw, or the copy would contain the button itself.
void CPngButton::CaptureParentBackground(const RECT& item) {
    const HWND parent = ::GetParent(m_hWnd);
    const int w = item.right - item.left, h = item.bottom - item.top;
    HDC parentDc = GetDC(parent);
    m_dcBack = CreateCompatibleDC(parentDc);
    m_dcBackBitmap = CreateCompatibleBitmap(parentDc, w, h);
    SelectObject(m_dcBack, m_dcBackBitmap);
    BitBlt(m_dcBack, 0, 0, w, h, parentDc, m_nPosX, m_nPosY, SRCCOPY);
    ReleaseDC(parent, parentDc);
}

void CPngButton::DrawItem(DRAWITEMSTRUCT* dis) {
    if (!dis) return;
    if (!(m_bMemDCMode ? m_hLayerDC : m_hDestDC)) {
        // No surface was handed over: the parent paints its buttons itself and is asked to.
        PostToParent(WM_BUTTON_DRAW_REQUEST, Self(), GetDlgCtrlID());
        return;
    }
    const int w = dis->rcItem.right - dis->rcItem.left, h = dis->rcItem.bottom - dis->rcItem.top;
    if (!m_bMemDCMode && !m_dcBack) CaptureParentBackground(dis->rcItem);
    // Chosen before UpdataBackGround, which in memory-DC mode already blends this bitmap.
    m_hCurBmp = StateBitmap();
    const SIZE size = BitmapSize(m_hCurBmp);
    // In the parent's coordinates, since the surfaces drawn on cover the parent and not the
    // button.
    const RECT rc{m_nPosX, m_nPosY, m_nPosX + w, m_nPosY + h};
    UpdataBackGround(rc);
    // In memory-DC mode the picture and the text are done by now.
    if (m_bMemDCMode || !m_hCurBmp) return;
    HGDIOBJ old = SelectObject(m_hMemDC, m_hCurBmp);
    if (!old) return;
    SetStretchBltMode(m_hDestDC, COLORONCOLOR);
    if (m_bStretch)
        StretchBlt(m_hDestDC, rc.left, rc.top, w, h, m_hMemDC, 0, 0, size.cx, size.cy, SRCCOPY);
    else
        AlphaBlend(m_hDestDC, rc.left, rc.top, w, h, m_hMemDC, 0, 0, size.cx, size.cy, kOpaqueBlend);
    SelectObject(m_hMemDC, old);
    DrawTextW();
}

void CPngButton::UpdataBackGround(const RECT& rc) {
    if (m_bMemDCMode)
        UpdateLayerBackground(rc);
    else
        UpdateDirectBackground(rc);
}

void CPngButton::UpdateDirectBackground(const RECT& rc) {
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    // The same rectangle serves as source and destination, so the bitmap has to be laid out like
    // the parent's window.
    if (m_hBkBitmap) {
        const HWND parent = ::GetParent(m_hWnd);
        HDC parentDc = GetWindowDC(parent);
        HDC background = CreateCompatibleDC(parentDc);
        if (HGDIOBJ old = SelectObject(background, m_hBkBitmap)) {
            AlphaBlend(parentDc, rc.left, rc.top, w, h, background, rc.left, rc.top, w, h, kOpaqueBlend);
            SelectObject(background, old);
        }
        DeleteDC(background);
        ReleaseDC(parent, parentDc);
        return;
    }
    // Without a background bitmap the copy from CaptureParentBackground is put back, in the
    // button's own window.
    if (!m_dcBack) return;
    HDC own = GetWindowDC(m_hWnd);
    BitBlt(own, 0, 0, w, h, m_dcBack, 0, 0, SRCCOPY);
    ReleaseDC(m_hWnd, own);
}

// Redraws one button in the parent's layer DC and then shows the result: background, picture,
// text, push. If the background or the picture cannot be selected, nothing is drawn or pushed.
void CPngButton::UpdateLayerBackground(const RECT& rc) {
    if (!m_hLayerDC) return;
    const int w = rc.right - rc.left, h = rc.bottom - rc.top, screen = widgetry::ScreenWidth();
    const SIZE bitmap = BitmapSize(m_hCurBmp);
    HDC background = CreateCompatibleDC(m_hLayerDC);
    HDC state = CreateCompatibleDC(m_hLayerDC);
    HGDIOBJ oldBackground = SelectObject(background, m_hBkBitmap);
    HGDIOBJ oldState = oldBackground ? SelectObject(state, m_hCurBmp) : nullptr;
    if (oldBackground && oldState) {
        // The background back under the button; in tool-bar mode from the strip whose column 2496 lies
        // under the screen's centre.
        const int strip = rc.left - screen / 2 + 2496;
        // With a 1920-pixel screen, a button at x 647 reads from strip column 647 - 960 + 2496 =
        // 2183. Bar mode restores 8 pixels more each way, because a checked picture reaches beyond
        // the button and would leave its rim behind.
        if (m_nBarMode == 0)
            BitBlt(m_hLayerDC, rc.left, rc.top, w, h, background, rc.left, rc.top, SRCCOPY);
        else if (m_nMoveDir == 0)
            BitBlt(m_hLayerDC, rc.left - 4, rc.top - 4, w + 8, h + 8, background, strip, rc.top - 4, SRCCOPY);
        else
            BitBlt(m_hLayerDC, rc.left - 4, rc.top - 8, w + 8, h + 8, background, strip, rc.top - 8, SRCCOPY);
        const bool small = screen <= 1024;
        RECT to{rc.left, rc.top, w, h};  // x, y, cx, cy
        // A checked picture in bar mode is set off to the left and, mostly, upwards. Small screens
        // scale it to the button plus a margin, so a width of 45 becomes 53 when m_nMoveDir is
        // set; wider screens use the bitmap's own size.
        if (m_bCheck && m_nBarMode) {
            const bool down = m_nMoveDir != 0;
            if (small)
                to = down ? RECT{rc.left - 4, rc.top - 8, w + 8, h + 8}
                          : RECT{rc.left - 2, rc.top, w + 4, h + 4};
            else
                to = RECT{rc.left - 4, down ? rc.top - 8 : rc.top - 4, bitmap.cx, bitmap.cy};
        } else if (!small) {
            to = RECT{rc.left, rc.top, bitmap.cx, bitmap.cy};
        }
        AlphaBlend(m_hLayerDC, to.left, to.top, to.right, to.bottom, state, 0, 0, bitmap.cx, bitmap.cy,
                   kOpaqueBlend);
    }
    if (oldState) SelectObject(state, oldState);
    // The row shares this background, and a bitmap can be selected into only one DC at a time, so
    // it has to be let go for the next button.
    if (oldBackground) SelectObject(background, oldBackground);
    DeleteDC(state);
    DeleteDC(background);
    if (!oldBackground || !oldState) return;
    DrawTransText(rc);
    const HWND parent = ::GetParent(m_hWnd);
    RECT window{};
    ::GetWindowRect(parent, &window);
    const POINT at{window.left, window.top}, origin{0, 0};
    const SIZE size{window.right - window.left, window.bottom - window.top};
    // The layer DC holds the parent's whole picture, so the parent is pushed and not the button.
    // Its present corner is passed to keep it in place.
    UpdateLayeredWindow(parent, nullptr, &at, &size, m_hLayerDC, &origin, 0, &kPushBlend, ULW_ALPHA);
}

void CPngButton::DrawTransText(const RECT& rc) {
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    RectF layout;  // alignment 2 and unknown ones: an empty rectangle at the origin
    // A fixed rectangle overrides the alignment. Otherwise ALIGN_CENTER starts a third of the way
    // down: top 10 and height 48 give y = 10 + 16 = 26.
    if (m_bFixedRect)
        layout = ToRectF(m_rcFixed.left, m_rcFixed.top, m_rcFixed.right - m_rcFixed.left,
                         m_rcFixed.bottom - m_rcFixed.top);
    else if (m_eAlign == ALIGN_CENTER)
        layout = ToRectF(rc.left, rc.top + h / 3, w, 20);
    else if (m_eAlign == ALIGN_RIGHT_HALF)
        layout = ToRectF(rc.left + 27, rc.top + 10, w - 27, 20);
    else if (m_eAlign == ALIGN_BELOW)
        layout = ToRectF(rc.left - 15, rc.bottom, w + 30, 20);
    DrawButtonText(m_hLayerDC, m_strText, L"Tahoma", 14, m_clrText, StringAlignmentCenter, layout);
}

void CPngButton::DrawTextW() {
    if (!m_hDestDC) return;
    RECT b{}, p{};
    GetWindowRect(&b);
    ::GetWindowRect(::GetParent(m_hWnd), &p);
    const int h = b.bottom - b.top, bw = b.right - b.left;
    // Changes the member itself, so the smaller size stays for later draws.
    if (widgetry::ScreenWidth() <= 1280 && m_nFontSize == 12) m_nFontSize = 11;
    RectF layout;
    StringAlignment align = StringAlignmentNear;
    // The difference of two screen rectangles gives the place inside the parent, on whose surface
    // the text is drawn.
    const int x = b.left - p.left, y = b.top - p.top + h / 3;
    switch (m_eAlign) {
        case ALIGN_CENTER:
            align = StringAlignmentCenter;
            layout = ToRectF(x, y, bw, h);
            break;
        case ALIGN_RIGHT_HALF:
            // Shortens the stored text for good, from eight or more characters to seven.
            if (m_strText.size() >= 8) m_strText.resize(7);
            // Begins at the button's middle: with x 20 and a width of 100 the text starts at 70.
            layout = ToRectF(bw / 2 + x, y, bw, h);
            break;
        case ALIGN_LEFT_INDENT:
            layout = ToRectF(x + 45, y, bw, h);
            break;
        case ALIGN_BELOW:
            align = StringAlignmentCenter;
            layout = ToRectF(x - 5, b.bottom - p.top, bw + 10, h / 3 + 20);  // at least one line
            break;
    }
    DrawButtonText(m_hDestDC, m_strText, L"Arial", m_nFontSize, m_clrText, align, layout);
}

// ---- CColorButton ----

void CColorButton::DrawItem(DRAWITEMSTRUCT* dis) {
    if (!dis) return;
    RECT r = dis->rcItem;
    // BF_ADJUST shrinks `r` by the edge just drawn, so the fill below does not cover it.
    DrawEdge(dis->hDC, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    HBRUSH brush = CreateSolidBrush(m_clrColor);
    FillRect(dis->hDC, &r, brush);
    DeleteObject(brush);
}
