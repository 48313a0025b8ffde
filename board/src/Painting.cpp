// Painting the current page into the view buffer and copying it to the view window.
#include <algorithm>

#include "KernelCenter.h"
#include "Rects.h"
#include "groundwork/Kernel.h"
#include "osui/Graphics.h"
#include "osui/Window.h"
#include "widgetry/RichEditText.h"

// Keeps the view and snapshot buffers as a pair: both of the given size, or both absent. A changed
// size drops the two together with their pixels; a size below 1 leaves none. GrowViewBuffers calls
// this with bufferLock_ already held, so the lock has to allow re-entry on the same thread.
void CKernelCenter::EnsureViewBuffers(int width, int height) {
    std::lock_guard lock(bufferLock_);
    if (viewBuffer_ && (viewBuffer_->GetDcSize().cx != width || viewBuffer_->GetDcSize().cy != height)) {
        viewBuffer_.reset();
        snapshotBuffer_.reset();
    }
    if (viewBuffer_ || width < 1 || height < 1) return;
    hubcore::EnsureBuffer(viewBuffer_, width, height);
    hubcore::EnsureBuffer(snapshotBuffer_, width, height);
    // A lone view buffer must not survive: GrowViewBuffers tests only viewBuffer_ before it uses
    // snapshotBuffer_.
    if (!snapshotBuffer_) viewBuffer_.reset();
}

// Copies the same area from one buffer to the other, clipped to the target; a null rect means all
// of it. Takes no lock itself, so call it with bufferLock_ held. Null buffers are ignored, which
// lets TurnPress call it untested.
void CKernelCenter::CopyBuffer(CViewMemDC* from, CViewMemDC* to, const RECT* rect) {
    if (!from || !to) return;
    const SIZE size = to->GetDcSize();
    const RECT whole{0, 0, size.cx, size.cy};
    const RECT r = rect ? hubcore::IntersectRects(*rect, whole) : whole;
    if (hubcore::IsEmptyRect(r)) return;
    BitBlt(to->GetSafeHdc(), r.left, r.top, r.right - r.left, r.bottom - r.top, from->GetSafeHdc(), r.left, r.top,
           SRCCOPY);
}

uint32_t CKernelCenter::PageColour() {
    PageBgInfo record{};
    if (page_) page_->GetBackground(&record);
    // GetBackground hands over the path as an array the caller frees; without a page it is null
    // and the delete does nothing.
    delete[] record.path;
    return record.colour;
}

// Rebuilds the area in the view buffer from the bottom up: colour, background, objects. `rect` is
// in page coordinates; the snapshot buffer and the window stay unchanged until copied to.
void CKernelCenter::RenderPage(const RECT* rect) {
    std::lock_guard lock(bufferLock_);
    if (!viewBuffer_ || !page_) return;
    const SIZE size = viewBuffer_->GetDcSize();
    osui::gfx::Graphics g(viewBuffer_->GetSafeHdc());
    const RECT clip = rect ? *rect : RECT{0, 0, size.cx, size.cy};
    g.SetClip(osui::gfx::Rect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top));
    // The page colour goes under the background first, so that nothing of an earlier picture stays
    // behind a background that leaves pixels untouched.
    g.Clear(osui::gfx::Color(PageColour()));
    if (IGraphicObject* background = page_->GetPageBackground()) background->Draw(&g, nullptr, 1);
    GraphicObjectList objects;
    page_->GetDrawOrder(&objects);
    // An object whose update box misses the area leaves no pixel in it: drawing it would only cost time
    // (an area of a page full of strokes would otherwise cost as much as the whole page).
    if (rect)
        objects.erase(std::remove_if(objects.begin(), objects.end(),
                                     [&](IGraphicObject* object) {
                                         return hubcore::IsEmptyRect(
                                             hubcore::IntersectRects(hubcore::RotatedBound(object), clip));
                                     }),
                      objects.end());
    // Bands cover full rows of the buffer and know nothing of the clip set above, so they serve
    // whole-page paints only. False means nothing was drawn yet, and the ordinary loop paints
    // everything.
    if (!rect && hubcore::PaintObjectsInBands(viewBuffer_.get(), objects)) return;
    hubcore::DrawObjectsInPaintOrder(g, objects);
}

void CKernelCenter::Redraw(const RECT* rect) {
    std::lock_guard lock(bufferLock_);
    if (!viewBuffer_ || !view_ || !IsWindow(view_)) return;
    HDC window = GetDC(view_);
    if (!window) return;
    RECT client{0, 0, 0, 0};
    if (!rect) GetClientRect(view_, &client);
    const SIZE size = viewBuffer_->GetDcSize();
    if (rect) {
        // Page coordinates become window coordinates by adding the origin, which is negative once
        // the page is scrolled.
        const RECT r = hubcore::NormalisedRect(*rect);
        BitBlt(window, r.left + originX_, r.top + originY_, r.right - r.left, r.bottom - r.top,
               viewBuffer_->GetSafeHdc(), r.left, r.top, SRCCOPY);
    } else if (originX_ <= 0 && originY_ <= 0 && size.cx + originX_ >= client.right &&
               size.cy + originY_ >= client.bottom) {
        // The page covers the whole view: no surround shows, so no frame is composed first.
        BitBlt(window, 0, 0, client.right, client.bottom, viewBuffer_->GetSafeHdc(), -originX_, -originY_,
               SRCCOPY);
    } else {
        // Page and surround are composed off screen and reach the window in one blit, so the grey
        // and black never flash through.
        CViewMemDC frame;
        if (frame.Init(window, client.right, client.bottom)) {
            osui::gfx::Graphics g(frame.GetSafeHdc());
            osui::gfx::SolidBrush black{osui::gfx::Color(0xFF000000)};
            osui::gfx::SolidBrush grey{osui::gfx::Color(0xFF808080)};
            g.FillRectangle(&black, 0, 0, client.right, client.bottom);
            g.FillRectangle(&grey, viewRect_.left, viewRect_.top, viewRect_.right - viewRect_.left,
                            viewRect_.bottom - viewRect_.top);
            BitBlt(frame.GetSafeHdc(), originX_, originY_, size.cx, size.cy, viewBuffer_->GetSafeHdc(), 0, 0, SRCCOPY);
            BitBlt(window, 0, 0, client.right, client.bottom, frame.GetSafeHdc(), 0, 0, SRCCOPY);
        }
    }
    ReleaseDC(view_, window);
    // Comes last, since the blit may have drawn over the editor.
    if (editor_) editor_->RedrawWindow();
}

void CKernelCenter::PaintPage() {
    std::lock_guard lock(bufferLock_);
    if (!page_ || !viewBuffer_) return;
    const SIZE size = viewBuffer_->GetDcSize();
    page_->MakeSnapshot(viewBuffer_->GetSafeHdc(), size.cx, size.cy);
}

// A width below 1 selects the page's own size, yet the custom fields keep the values as passed.
void CKernelCenter::SetPageSize(int32_t width, int32_t height) {
    customWidth_ = width;
    customHeight_ = height;
    if (width < 1 && page_) {
        SIZE size{0, 0};
        page_->GetSize(&size);
        width = size.cx;
        height = size.cy;
    }
    GrowViewBuffers(width, height);
}

// The width is taken as given but the height never shrinks: a 1366 x 768 buffer asked for 1000 x
// 600 becomes 1000 x 768.
void CKernelCenter::GrowViewBuffers(int width, int height) {
    std::lock_guard lock(bufferLock_);
    if (!viewBuffer_) return;
    const SIZE old = snapshotBuffer_->GetDcSize();
    // EnsureViewBuffers discards both buffers when the size changes, so the snapshot's pixels are
    // put aside first.
    CViewMemDC saved;
    if (!saved.Init(nullptr, old.cx, old.cy)) return;
    BitBlt(saved.GetSafeHdc(), 0, 0, old.cx, old.cy, snapshotBuffer_->GetSafeHdc(), 0, 0, SRCCOPY);
    const int tallest = std::max<int>(viewBuffer_->GetDcSize().cy, height);
    EnsureViewBuffers(width, tallest);
    if (!viewBuffer_) return;
    {
        osui::gfx::Graphics g(viewBuffer_->GetSafeHdc());
        osui::gfx::SolidBrush brush{osui::gfx::Color(PageColour())};
        g.FillRectangle(&brush, 0, 0, width, height);
    }
    const RECT area{0, 0, width, height};
    // Must precede RenderPage: the snapshot gets the bare page colour here, while the objects go
    // to the view buffer alone.
    CopyBuffer(viewBuffer_.get(), snapshotBuffer_.get(), &area);
    RenderPage(&area);
    // The old snapshot returns over the bare colour, cut off where the new buffer is narrower;
    // only the added area stays plain.
    BitBlt(snapshotBuffer_->GetSafeHdc(), 0, 0, old.cx, old.cy, saved.GetSafeHdc(), 0, 0, SRCCOPY);
    Redraw(&area);
    if (!quiet_) RaisePageChanged();
}
