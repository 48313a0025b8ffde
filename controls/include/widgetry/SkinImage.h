#pragma once
// Skin pictures of the skinned controls: CImageEx (a picture with nine-grid margins), the library-wide
// image cache (LoadSkinImage / ReleaseSkinImage, counted per name), the skin part of a skinned control
// (ISkinControl) and CMemoryDC, the off-screen picture of an item.
#include <string>

#include "oscore/Export.h"
#include "osui/Gdi.h"
#include "osui/GfxImage.h"
#include "widgetry/Sliders.h"

class WB_EXPORT CImageEx {
public:
    CImageEx() = default;
    virtual ~CImageEx();
    CImageEx(const CImageEx&) = delete;
    CImageEx& operator=(const CImageEx&) = delete;

    // Refused when a picture is loaded already.
    bool LoadFromFile(const wchar_t* path);
    // The resource id is the number written in `name` (its first 10 characters); `type` "PNG", "BMP" ...
    bool LoadFromResource(HMODULE module, const wchar_t* name, const wchar_t* type);

    // 0 without a picture or when the picture's last status is an error.
    int GetWidth() const;
    int GetHeight() const;
    bool IsNull() const { return GetWidth() == 0; }
    void SetNineGrid(int left, int top, int right, int bottom) {
        m_nLeft = left, m_nTop = top, m_nRight = right, m_nBottom = bottom;
    }

    void Draw(HDC dc, int x, int y);
    void DrawPart(HDC dc, int x, int y, int cx, int cy, int srcX, int srcY, int srcCx, int srcCy);
    void DrawNineGrid(HDC dc, int x, int y, int cx, int cy, int left, int top, int right, int bottom);
    void DrawNineGrid(HDC dc, const RECT& rect);
    // The picture over opaque black, kept by the object (made once).
    HBITMAP GetBitmapHandle();

    int m_nLeft = 0, m_nTop = 0, m_nRight = 0, m_nBottom = 0;

private:
    osui::gfx::Bitmap* m_pBitmap = nullptr;
    HBITMAP m_hBitmap = nullptr;
};

// `type` null: `name` is a file (below the library's folder when there, else as given). The cache keys by
// the name's address, not its text: each fresh text makes a new entry. Null when it does not load.
WB_EXPORT CImageEx* LoadSkinImage(const wchar_t* type, const wchar_t* name);
// Gives one reference back and empties the slot.
WB_EXPORT void ReleaseSkinImage(CImageEx*& slot);

namespace widgetry {
// The module whose resources hold the skin pictures (the picture module, set by the skinned panel).
WB_EXPORT void SetSkinResourceModule(HMODULE module);
// The skin font ("宋体", 16 px); made once.
WB_EXPORT HFONT SkinFont();
// References the cache holds for an image (0 when not cached).
WB_EXPORT int SkinImageReferences(const CImageEx* image);
}  // namespace widgetry

class WB_EXPORT ISkinControl {
public:
    ISkinControl();
    virtual ~ISkinControl() = default;
    CImageEx* m_pScrollBarImage = nullptr;
    HFONT m_hFont = nullptr;
    COLORREF m_clrText = 0;
    COLORREF m_clrBack = 0xFFFFFF;
    COLORREF m_clrFrame = 0x808080, m_clrHighlight = 0xFFFFFF, m_clrDisabled = 0x808080;
};

// An off-screen picture of `rect` (empty: the target's clip box), copied to the target when it goes.
class WB_EXPORT CMemoryDC : public CMemPgDC {
public:
    CMemoryDC(const RECT& rect, HDC target);
};
