/*
 * Keeps private clones of copied board objects and announces them on the system clipboard.
 * SetObjects replaces the held clones, then has FillSystemClipboard draw them and publish the
 * picture with the marker. Pasting inside the board takes fresh clones from CloneObjects, so the
 * held set can be pasted repeatedly.
 */
#include "ClipboardMgr.h"

#include <algorithm>
#include <cstring>

#include "Rects.h"
#include "groundwork/ViewMemDC.h"
#include "osui/App.h"
#include "osui/Clipboard.h"
#include "osui/Graphics.h"

// Appends to the list without emptying it; the new clones are the caller's to release. The result
// is 1 even for a null list.
int32_t CClipboardMgr::CloneObjects(GraphicObjectList* out) {
    if (!out) return 1;
    for (IGraphicObject* object : objects_)
        if (IGraphicObject* clone = object->Clone()) out->push_back(clone);
    return 1;
}

// Null entries and failed clones are skipped. A null list leaves nothing held, yet the marker is
// still published.
int32_t CClipboardMgr::SetObjects(const GraphicObjectList* objects) {
    Clear();
    if (objects)
        for (IGraphicObject* object : *objects)
            if (IGraphicObject* clone = object ? object->Clone() : nullptr) objects_.push_back(clone);
    FillSystemClipboard();
    return 1;
}

// Restarts the paste count too, so the next NextPasteCount gives 1. The system clipboard stays as
// it is.
void CClipboardMgr::Clear() {
    for (IGraphicObject* object : objects_) object->Release();
    objects_.clear();
    pasteCount_ = 0;
}

RECT CClipboardMgr::GetBoundRect(RECT* out) {
    RECT all{0, 0, 0, 0};
    for (IGraphicObject* object : objects_) all = hubcore::UnionRects(all, hubcore::RotatedBound(object));
    if (out) *out = all;
    return all;
}

// Also false while another program has the clipboard open.
bool CClipboardMgr::CanPaste() {
    if (!OpenClipboard(osui::GetHostWindow())) return false;
    const bool available = IsClipboardFormatAvailable(format_) || IsClipboardFormatAvailable(CF_TEXT) ||
                           IsClipboardFormatAvailable(CF_BITMAP);
    CloseClipboard();
    return available;
}

bool CClipboardMgr::IsSingleText() { return objects_.size() == 1 && objects_.front()->IsType(L"text"); }

// A picture of the held objects on white, starting at the page edge when they reach past it, and a
// two-byte marker of the board's format (the objects themselves stay here).
void CClipboardMgr::FillSystemClipboard() {
    RECT bound = GetBoundRect(nullptr);
    bound.left = std::max<LONG>(bound.left, 0);
    bound.top = std::max<LONG>(bound.top, 0);
    // Only left and top are clamped: a bound from -30 to 100 gives width 100, one from -50 to -10
    // gives -10 and so no picture.
    const int width = bound.right - bound.left, height = bound.bottom - bound.top;
    osui::Pixels picture;
    if (width > 0 && height > 0) {
        CViewMemDC buffer;
        if (buffer.Init(nullptr, width, height)) {
            osui::gfx::Graphics g(buffer.GetSafeHdc());
            g.Clear(osui::gfx::Color(0xFFFFFFFF));
            g.TranslateTransform(float(-bound.left), float(-bound.top));
            for (IGraphicObject* object : objects_) object->Draw(&g, nullptr, 0);
            picture.width = width;
            picture.height = height;
            picture.argb.resize(size_t(width) * height);
            // Copied as one block, which relies on buffer rows of exactly `width` 32-bit pixels
            // without padding.
            std::memcpy(picture.argb.data(), buffer.GetBits(), picture.argb.size() * sizeof(uint32_t));
        }
    }
    if (!OpenClipboard(osui::GetHostWindow())) return;
    EmptyClipboard();
    osui::SetClipboardBytes(format_, std::vector<uint8_t>(2, 0));
    if (picture.width > 0) osui::SetClipboardPicture(picture);
    CloseClipboard();
}
