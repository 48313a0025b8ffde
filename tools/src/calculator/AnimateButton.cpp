/*
 * Paints a button from a strip of four equal frames side by side (normal, hover, pressed,
 * disabled) and fades from one to another. SetBitmap must run first: it puts the strip into the
 * memory DC that all painting copies from, and works out the solid shape of the four frames. Mouse
 * messages choose a target frame and start a timer, whose ticks blend that frame over what is on
 * screen until it covers it fully. DrawItem paints whole frames on ordinary repaints, and a label
 * is written into the strip itself.
 */
#include <vector>

#include "gadgetry/Calculator.h"
#include "gadgetry/ToolWindow.h"
#include "osui/Input.h"
#include "osui/WindowExtras.h"

namespace gadgetry {
namespace {

// Windows raises a timer shorter than 10 ms to 10, so a fade of seven steps takes 70 ms or more.
constexpr int kFadeStepMs = 2;

// Magenta with a little green still counts: 0xFF10FF is see-through, 0xFF11FF is not. Alpha is
// ignored.
bool IsSeeThrough(uint32_t argb) {
    const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return b == 255 && g <= 16 && r == 255;
}

// The strip as 32-bit top-down ARGB.
std::vector<uint32_t> StripPixels(HBITMAP strip, int width, int height) {
    std::vector<uint32_t> pixels(size_t(width) * height);
    BITMAPINFO info = TopDownInfo(width, height);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, strip, 0, UINT(height), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return pixels;
}

}  // namespace

// `stride` is in pixels, `left` picks the frame, and the region's coordinates start at the frame's
// own left edge. The caller owns the region.
HRGN BitmapFrameToRegion(const uint32_t* pixels, int stride, int left, int width, int height) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // Rows with the same runs as the row above extend its rectangles; a region is made per change.
    std::vector<std::pair<int, int>> runs, pending;
    int pendingTop = 0;
    auto flush = [&](int bottom) {
        for (const auto& [start, end] : pending) {
            HRGN part = CreateRectRgn(start, pendingTop, end, bottom);
            CombineRgn(region, region, part, RGN_OR);
            DeleteObject(part);
        }
    };
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + size_t(y) * stride + left;
        runs.clear();
        for (int x = 0; x < width;) {
            if (IsSeeThrough(row[x])) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && !IsSeeThrough(row[x])) ++x;
            runs.emplace_back(start, x);
        }
        // If rows 0 to 2 share the run 2 to 5 and row 3 differs, flush(3) adds the rectangle (2,
        // 0, 5, 3) and row 3 starts the next group.
        if (runs != pending) {
            flush(y);
            pending = runs;
            pendingTop = y;
        }
    }
    flush(height);
    return region;
}

CAnimateButton::~CAnimateButton() {
    Release();
}

void CAnimateButton::Release() {
    // A bitmap cannot be deleted while it is selected, so the DC gives up the strip first.
    if (memory_) {
        SelectObject(memory_, oldBitmap_);
        DeleteDC(memory_);
        memory_ = nullptr;
    }
    if (strip_) DeleteObject(strip_);
    strip_ = nullptr;
    for (HRGN& r : regions_) {
        if (r) DeleteObject(r);
        r = nullptr;
    }
    if (font_) DeleteObject(font_);
    font_ = nullptr;
}

void CAnimateButton::SetBitmap(HBITMAP strip, COLORREF keyColour) {
    // The font outlives a change of strip, so it is moved out of Release's reach.
    HFONT font = font_;
    font_ = nullptr;
    Release();
    font_ = font;
    if (!strip) return;
    strip_ = strip;
    key_ = keyColour;
    BITMAP info{};
    GetObjectW(strip, sizeof info, &info);
    frameWidth_ = info.bmWidth / 4;
    frameHeight_ = info.bmHeight;
    // GetDIBits needs the strip while no DC has it selected, so this comes before SelectObject.
    const std::vector<uint32_t> pixels = StripPixels(strip, info.bmWidth, info.bmHeight);
    for (int i = 0; i < 4; ++i)
        regions_[size_t(i)] = BitmapFrameToRegion(pixels.data(), info.bmWidth, i * frameWidth_, frameWidth_, frameHeight_);
    HDC dc = ::GetDC(m_hWnd);
    memory_ = CreateCompatibleDC(dc);
    ::ReleaseDC(m_hWnd, dc);
    oldBitmap_ = SelectObject(memory_, strip_);
    // The window owns this region from here on, so it is not deleted here.
    SetWindowRgn(m_hWnd, CreateRectRgn(0, 0, frameWidth_, frameHeight_), TRUE);
    SetWindowPos(nullptr, 0, 0, frameWidth_, frameHeight_, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!label_.empty()) DrawLabel();
    Invalidate(FALSE);
}

void CAnimateButton::SetLabel(const std::wstring& text, int placement, int spacing, UINT format,
                              const LOGFONTW& font, COLORREF normal, COLORREF hover) {
    label_ = text;
    placement_ = placement;
    spacing_ = spacing;
    format_ = format;
    normalColour_ = normal;
    hoverColour_ = hover;
    if (font_) DeleteObject(font_);
    font_ = CreateFontIndirectW(&font);
    if (placement_ == 1) DrawLabel();
}

// Writes into the strip's own pixels, so repaints and fades carry the text along without text code
// of their own.
void CAnimateButton::DrawLabel() {
    if (!memory_ || label_.empty()) return;
    HGDIOBJ old = SelectObject(memory_, font_);
    SetBkMode(memory_, TRANSPARENT);
    for (int i = 0; i < 4; ++i) {
        RECT r{i * frameWidth_, 0, (i + 1) * frameWidth_, frameHeight_};
        if (i == 2) r = RECT{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};  // the pressed look
        SetTextColor(memory_, i == 1 ? hoverColour_ : normalColour_);
        DrawTextW(memory_, label_.c_str(), int(label_.size()), &r, format_);
    }
    SelectObject(memory_, old);
}

void CAnimateButton::DrawFrame(HDC dc, int frame) const {
    TransparentBlt(dc, 0, 0, frameWidth_, frameHeight_, memory_, frame * frameWidth_, 0, frameWidth_, frameHeight_,
                   key_);
}

void CAnimateButton::DrawItem(DRAWITEMSTRUCT* dis) {
    if (!memory_) return;
    SetBkMode(dis->hDC, TRANSPARENT);
    focus_ = (dis->itemState & ODS_FOCUS) != 0;
    lastPainted_ = -1;
    if (dis->itemState & ODS_DISABLED)
        lastPainted_ = 3;
    else if (!hover_)
        lastPainted_ = 0;
    // With the pointer over an enabled button nothing is painted here; the fade does that.
    if (lastPainted_ >= 0) DrawFrame(dis->hDC, lastPainted_);
}

void CAnimateButton::StartFade(int frame) {
    alpha_ = 0;
    target_ = frame;
    SetTimer(kFadeTimer, kFadeStepMs);
}

void CAnimateButton::OnMouseMove(UINT flags, POINT pt) {
    // True means that tracking is still to be asked for. OnMouseLeave sets it again, since leaving
    // ends the request.
    if (tracking_) {
        TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, 1};
        TrackMouseEvent(&tme);
        tracking_ = false;
    }
    CButton::OnMouseMove(flags, pt);
}

void CAnimateButton::OnMouseHover(UINT, POINT) {
    hover_ = true;
    StartFade(1);
}

void CAnimateButton::OnMouseLeave() {
    hover_ = false;
    tracking_ = true;
    StartFade(0);
}

void CAnimateButton::OnLButtonDown(UINT flags, POINT pt) {
    StartFade(2);
    CButton::OnLButtonDown(flags, pt);
}

void CAnimateButton::OnLButtonUp(UINT flags, POINT pt) {
    StartFade(1);
    CButton::OnLButtonUp(flags, pt);
}

void CAnimateButton::OnKillFocus(HWND newFocus) {
    focus_ = false;
    CButton::OnKillFocus(newFocus);
}

void CAnimateButton::OnTimer(uintptr_t id) {
    if (id != kFadeTimer) return CButton::OnTimer(id);
    // The ticks show alpha 40, 80 and so on to 240, then 280 cut to 255; the eighth tick ends the
    // timer.
    if (alpha_ >= 255) {
        KillTimer(kFadeTimer);
        return;
    }
    alpha_ += 40;
    shownAlpha_ = std::min(alpha_, 255);
    FadeStep();
}

void CAnimateButton::FadeStep() {
    if (!memory_) return;
    HDC dc = ::GetDC(m_hWnd);
    HDC work = CreateCompatibleDC(dc);
    HBITMAP picture = CreateCompatibleBitmap(dc, frameWidth_, frameHeight_);
    HGDIOBJ old = SelectObject(work, picture);
    // Starts from what is on screen, so a fade cut short by another goes on from its half-way
    // picture.
    BitBlt(work, 0, 0, frameWidth_, frameHeight_, dc, 0, 0, SRCCOPY);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, BYTE(shownAlpha_), 0};
    AlphaBlend(work, 0, 0, frameWidth_, frameHeight_, memory_, target_ * frameWidth_, 0, frameWidth_, frameHeight_,
               blend);
    // Outside the frame's shape the key colour, so that the key's edge stays see-through.
    HRGN outside = CreateRectRgn(0, 0, frameWidth_, frameHeight_);
    CombineRgn(outside, outside, regions_[size_t(target_)], RGN_DIFF);
    HBRUSH key = CreateSolidBrush(key_);
    FillRgn(work, outside, key);
    DeleteObject(key);
    DeleteObject(outside);
    TransparentBlt(dc, 0, 0, frameWidth_, frameHeight_, work, 0, 0, frameWidth_, frameHeight_, key_);
    SelectObject(work, old);
    DeleteObject(picture);
    DeleteDC(work);
    ::ReleaseDC(m_hWnd, dc);
}

LRESULT CAnimateButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETCURSOR) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    }
    return CButton::WindowProc(msg, wParam, lParam);
}

}  // namespace gadgetry
