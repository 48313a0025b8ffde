// What every pen shares: its style, style properties, commands, zoom and page attributes.
#include <cstring>
#include <list>

#include "../SvgIo.h"
#include "PenDraw.h"
#include "groundwork/SvgAttr.h"
#include "osui/Graphics.h"
#include "pagemodel/Pens.h"

using namespace osui::gfx;
using namespace pagemodel;

// The highlighter sets 0x4B instead, which is this value plus bit 0x08.
CGraphicPen::CGraphicPen() {
    flags_ = 0x43;
}

// Answers only to the exact name "pen". A null argument or another name returns 1 and leaves *out
// untouched.
int32_t CGraphicPen::GetInterface(const wchar_t* name, void** out) {
    if (!name || !out || std::wstring(name) != L"pen") return 1;
    *out = static_cast<IGraphicPen*>(this);
    return 0;
}

// Returns the value that was replaced. A null name is treated as empty, matches no property and
// gives kNoStyleValue.
int32_t CGraphicPen::SetStyle(const wchar_t* name, int32_t value) {
    const std::wstring n = name ? name : L"";
    if (n == L"stroke-width") {
        // Read before the overwrite and cut to whole pixels, so a width of 2.5 is reported as 2.
        const int32_t old = PixelOf(style_.width);
        style_.width = float(value);
        RecalcBound();
        return old;
    }
    if (n == L"stroke") {
        // Only the low 24 bits are taken and the pen keeps its own alpha: 0x80112233 set to
        // 0xFF445566 becomes 0x80445566.
        const uint32_t rgb = uint32_t(value) & 0x00FFFFFFu;
        // Setting the same RGB again gives the same answer as an unknown name.
        if (rgb == (style_.colour & 0x00FFFFFFu)) return kNoStyleValue;
        const uint32_t old = style_.colour;
        style_.colour = (style_.colour & 0xFF000000u) | rgb;
        return static_cast<int32_t>(old);
    }
    return kNoStyleValue;
}

int32_t CGraphicPen::GetStyle(const wchar_t* name) {
    const std::wstring n = name ? name : L"";
    if (n == L"stroke-width") return PixelOf(style_.width);
    if (n == L"stroke") return static_cast<int32_t>(style_.colour);
    // The caps can be read by name here, but SetStyle has no branch for them.
    if (n == L"marker-start") return style_.startCap;
    if (n == L"marker-end") return style_.endCap;
    return kNoStyleValue;
}

// The set-style record comes from a caller; a null pointer stands for an unreadable one.
int32_t CGraphicPen::DoCommand(int32_t code, void* data, intptr_t extra) {
    switch (code) {
    case GCMD_GET_COLOUR:
        if (data) *static_cast<uint32_t*>(data) = style_.colour;
        return 0;
    case GCMD_GET_WIDTH:
        if (data) *static_cast<int32_t*>(data) = PixelOf(style_.width);
        return 0;
    case GCMD_SET_PEN_STYLE:
        if (!data) return -1;
        // Copies a whole style record, so the caller's buffer must hold at least that many bytes;
        // it need not be aligned.
        std::memcpy(&style_, data, sizeof(style_));
        return 0;
    case GCMD_ERASE_RECT: {
        // This command takes its rectangle from `extra`, not `data`; a null one erases nothing.
        const RECT* r = reinterpret_cast<const RECT*>(extra);
        if (!r) return 0;
        return EraseRect(r->left, r->top, r->right, r->bottom);
    }
    default:
        return 0;
    }
}

int32_t CGraphicPen::SetPenStyle(const tagPenStyle* style) {
    if (style) style_ = *style;
    // Runs even for a null style, so that values a pen derives from style_ are refreshed.
    ApplyPenStyle();
    return 0;
}

void CGraphicPen::SetDrawConfig(const tagDrawConfig* config) {
    if (config) SetPenStyle(&config->pen);
}

void CGraphicPen::Zoom(float factor) {
    // Tested before the base class is called, so a refused factor leaves position and width both
    // unscaled.
    if (!IsZoomFactor(factor)) return;
    CGraphicObject::Zoom(factor);
    style_.width = ClampCoordinate(style_.width * factor);
}

int32_t CGraphicPen::WriteSvg(SvgIoContext* context) {
    if (!CGraphicObject::WriteSvg(context)) return 0;
    std::wstring colour;
    float opacity = 1.0f;
    ColorGdiplus2Svg(Color{style_.colour}, colour, opacity);
    SetText(context, L"stroke", colour);
    // The alpha travels apart from the colour and only when not opaque: 0x80 is written as
    // 128/255, about 0.502. ReadSvg takes a missing opacity as 1, which matches.
    if ((style_.colour >> 24) != 0xFF) SetFloat(context, L"opacity", float(style_.colour >> 24) / 255.0f);
    SetFloat(context, L"stroke-width", style_.width);
    SetText(context, L"stroke-linecap", L"round");
    SetText(context, L"stroke-linejoin", L"round");
    // SVG fills shapes with black by default, so without this a viewer would fill the area a
    // stroke encloses.
    SetText(context, L"fill", L"none");
    return 1;
}

int32_t CGraphicPen::ReadSvg(SvgIoContext* context) {
    if (!CGraphicObject::ReadSvg(context)) return 0;
    bool hasStroke = false;
    std::wstring stroke = AttributeText(context, L"stroke", &hasStroke);
    if (!hasStroke) stroke = L"#000000";
    const float opacity = AttributeFloat(context, L"opacity", 1.0f);
    Color colour{0xFF000000u};
    // A stroke text that cannot be converted gives opaque black, and the opacity that was read is
    // then dropped.
    style_.colour = ColorSvg2Gdiplus(stroke.c_str(), colour, opacity) ? colour.Argb : 0xFF000000u;
    style_.width = AttributeCoordinate(context, L"stroke-width", 2.0f);
    return 1;
}

std::unique_ptr<Pen> CGraphicPen::MakePen(uint32_t argb, float width) const {
    return MakeStylePen(argb, width, style_.startCap, style_.endCap, style_.dashStyle);
}

void CGraphicPen::DrawAreaIcon(Graphics* g, int32_t antialias) {
    // The container keeps the smoothing mode from leaking into the caller's later drawing. `g`
    // must not be null.
    const GraphicsContainer container = g->BeginContainer();
    if (antialias) g->SetSmoothingMode(SmoothingModeAntiAlias);
    if (HasShortcutAreaIcon()) DrawShortcutAreaIcon(g);
    g->EndContainer(container);
}

void CGraphicPen::SetPreviousPoint(float x, float y) {
    // createPoints_ holds two x, y pairs: the previous point in 0 and 1, the last drawn point in 2
    // and 3.
    createPoints_[0] = x;
    createPoints_[1] = y;
}

void CGraphicPen::SetLastDrawnPoint(float x, float y) {
    createPoints_[2] = x;
    createPoints_[3] = y;
}

void CGraphicPen::SetMoveRect(float x, float y, int32_t inflate) {
    // Spans from the previous point to the new one, so the previous point must be advanced only
    // after this call.
    createRect_ = InflatedBox(PreviousPoint(), x, y, inflate);
}

void CGraphicPen::SetEmptyCreateRect(float x, float y) {
    const LONG ix = PixelOf(x), iy = PixelOf(y);
    createRect_ = {ix, iy, ix, iy};
}
