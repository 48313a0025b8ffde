#pragma once
// Helpers of the path and machine family that draw or name image encoders.
#include "oscore/Export.h"
#include "osui/GfxImage.h"
#include "osui/GfxTypes.h"

namespace osui::gfx {
class Graphics;
}

// The encoder whose MIME type equals `mime` ("image/png"): its class id and its index in the encoder
// list; -1 when there is none.
WB_EXPORT int GetEncoderClsid(const wchar_t* mime, osui::gfx::CLSID* clsid);
WB_EXPORT int GetEncoderClsidEx(const wchar_t* mime, osui::gfx::CLSID* clsid);

// One menu item's text in the rectangle: font family and size in pixels, style, colour and alignment
// by the item's kind, or the highlight colour.
WB_EXPORT void DrawMenuText(osui::gfx::Graphics* graphics, float fontSize, const wchar_t* family,
                            const wchar_t* text, const osui::gfx::RectF& rect, int kind, bool highlight);
