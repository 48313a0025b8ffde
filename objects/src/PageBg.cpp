/*
 * Holds a page's background, a colour or a picture in a rectangle, and turns a press and release
 * inside one button zone into a message to the host window. The path exists in three forms that
 * SetPath keeps in step: the owned UTF-16 buffer, background_.path pointing into it, and resPath_
 * as a wide string. CreateBegin stores the press point that CreateEnd compares with the release
 * point.
 */
#include <cstring>

#include "DrawSettings.h"
#include "interfaces/HostMessages.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Messages.h"
#include "osui/Screens.h"
#include "pagemodel/GraphicPageBg.h"

CGraphicPageBg::CGraphicPageBg() : CGraphicResObject(L"graphicpagebg") {
    const int32_t sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    bound_ = {0, 0, sw, sh};
    background_.path = nullptr;
    background_.imageWidth = 0;
    background_.imageHeight = 0;
    background_.bgType = 0;
    uint32_t colour = 0xFFFFFFFF;
    // Narrower screens keep opaque white and do not ask the settings.
    if (sw >= 1280) pagemodel::GetSettingsBgColor(colour);
    background_.colour = colour;
}

int32_t CGraphicPageBg::GetInterface(const wchar_t* name, void** out) {
    if (name && std::wstring(name) == L"graphicpagebg") {
        if (out) *out = static_cast<IGraphicObject*>(this);
        return 0;
    }
    if (out) *out = nullptr;
    return 1;
}

void CGraphicPageBg::SetPath(const char16_t* path) {
    if (!path) {
        pathBuffer_.reset();
        background_.path = nullptr;
        resPath_.clear();
        return;
    }
    // The array starts zeroed and is kept for later paths, so GetBackground can copy its full
    // length without reading unset characters.
    if (!pathBuffer_) pathBuffer_ = std::make_unique<char16_t[]>(kBgPathChars);
    // The caller may hand in the object's own buffer; then only resPath_ needs refreshing. Longer
    // paths are cut at kBgPathChars - 1 characters to leave room for the zero.
    if (path != pathBuffer_.get()) {
        size_t n = 0;
        while (n < kBgPathChars - 1 && path[n]) ++n;
        std::memmove(pathBuffer_.get(), path, n * sizeof(char16_t));
        pathBuffer_[n] = 0;
    }
    background_.path = pathBuffer_.get();
    resPath_ = PathText();
}

std::wstring CGraphicPageBg::PathText() const {
    return background_.path ? os::FromUtf16(std::u16string_view(background_.path)) : std::wstring();
}

int32_t CGraphicPageBg::SetBackground(const PageBgInfo* record) {
    if (!record) return 0;
    SetPath(record->path);
    background_.colour = record->colour;
    background_.bgType = record->bgType;
    // Clone comes through here as well, so copying a background also passes its colour to the
    // settings.
    pagemodel::SetSettingsBgColor(record->colour);
    return 1;
}

int32_t CGraphicPageBg::GetBackground(PageBgInfo* record) {
    if (!record) return 0;
    if (background_.path) {
        // A record without a buffer gets a new array that the caller must free with delete[]. A
        // buffer the caller supplies must hold kBgPathChars characters, as that many are copied
        // whatever the path's length.
        if (!record->path) {
            record->path = new char16_t[kBgPathChars];
            record->path[0] = 0;
        }
        std::memcpy(record->path, background_.path, kBgPathChars * sizeof(char16_t));
        record->imageWidth = background_.imageWidth;
        record->imageHeight = background_.imageHeight;
    }
    record->colour = background_.colour;
    record->bgType = background_.bgType;
    return 1;
}

void CGraphicPageBg::SetRefSize(int32_t cx, int32_t cy) {
    CGraphicObject::SetRefSize(cx, cy);
    bound_ = {0, 0, cx, cy};
}

void CGraphicPageBg::SetBackgroundLinkA(void* value) {
    linkValue_ = value;
}
void CGraphicPageBg::SetBackgroundLinkB(intptr_t value) {
    buttonSent_ = static_cast<int32_t>(value);
}

IGraphicObject* CGraphicPageBg::Clone() {
    auto* clone = new CGraphicPageBg;
    CopyBaseTo(clone);
    // Copies the path into the clone's own buffer, so neither object points into the other's
    // memory.
    clone->SetBackground(&background_);
    return clone;
}

// The background is painted under the page by Draw; it has no cached drawing of its own.
void CGraphicPageBg::DrawToCache(osui::gfx::Graphics*, CachedDrawContext*) {}

void CGraphicPageBg::CreateBegin(float x, float y) {
    pressX_ = x;
    pressY_ = y;
}

// Press and release must both fall in the same zone, which is scaled from a 1366 by 768 layout. At
// 683 by 384 the band is y 190 to 241, zone 1 lies between x 189 and 239 and zone 2 between x 505
// and 552. The y limits count as inside, the x limits do not.
int32_t CGraphicPageBg::ZoneOf(float px, float py, float x, float y) const {
    if (background_.bgType != kBookPageBgType) return 0;
    const int32_t W = refSize_.cx, H = refSize_.cy;
    const float y0 = float(H * 381 / 768), y1 = float(H * 483 / 768);
    if (py < y0 || py > y1 || y < y0 || y > y1) return 0;
    const float xa = float(W * 1010 / 1366), xb = float(W * 1104 / 1366);
    if (xa < px && px < xb) return xa < x && x < xb ? 2 : 0;
    const float xc = float(W * 378 / 1366), xd = float(W * 478 / 1366);
    return xc < px && px < xd && xc < x && x < xd ? 1 : 0;
}

void CGraphicPageBg::CreateEnd(float x, float y) {
    const float px = pressX_, py = pressY_;
    // The point -1, -1 lies above the band, so a release without a new press finds no zone.
    pressX_ = pressY_ = -1.0f;
    const int32_t zone = ZoneOf(px, py, x, y);
    if (zone <= 0 || buttonSent_) return;
    // Blocks further messages until SetBackgroundLinkB sets the flag back to 0.
    buttonSent_ = 1;
    PostMessage(osui::GetHostWindow(), WM_PAGE_BG_BUTTON, static_cast<WPARAM>(zone), 0);
}
