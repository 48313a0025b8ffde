// The shape attributes of the page file, shared by every kind's element.
#include "ShapeSupport.h"
#include "groundwork/SvgAttr.h"

using namespace osui::gfx;
using namespace pagemodel;

namespace {

std::wstring RgbText(uint32_t argb) {
    std::wstring text;
    float opacity = 1.0f;
    ColorGdiplus2Svg(Color{argb}, text, opacity);
    return text;
}

void WriteCap(SvgIoContext* context, const wchar_t* name, int32_t cap) {
    std::wstring text;
    if (cap != 2 && LineCapGdiplus2Svg(cap, text)) SetText(context, name, text);
}

void ReadCap(SvgIoContext* context, const wchar_t* name, int32_t& cap) {
    bool present = false;
    const std::wstring text = AttributeText(context, name, &present);
    int value = 0;
    if (present && LineCapSvg2Gdiplus(text.c_str(), value)) cap = value;
}

wchar_t* PointName(wchar_t* buffer, size_t size, size_t index, const wchar_t* axis) {
    std::swprintf(buffer, size, L"Point%zu.%ls", index, axis);
    return buffer;
}

}  // namespace

int32_t CGraphicShape::WriteSvg(SvgIoContext* context) {
    if (!CGraphicObject::WriteSvg(context)) return 0;
    SetText(context, L"stroke", RgbText(style_.strokeColour));
    if ((style_.strokeColour >> 24) != 0xFF) SetFloat(context, L"opacity", float(style_.strokeColour >> 24) / 255.0f);
    SetFloat(context, L"stroke-width", style_.width);
    SetText(context, L"stroke-linecap", L"butt");
    WriteCap(context, L"marker-start", style_.startCap);
    WriteCap(context, L"marker-end", style_.endCap);
    SetText(context, L"stroke-linejoin", L"round");
    std::wstring dash;
    if (style_.dashStyle != 0 && DashGdiplus2Svg(style_.dashStyle, dash)) SetText(context, L"stroke-dasharray", dash);
    SetText(context, L"fill", fillOn_ ? RgbText(fillColour_) : std::wstring(L"none"));
    SetInt(context, L"NumPoint", static_cast<int32_t>(track_.size()));
    wchar_t name[32];
    for (size_t i = 0; i < track_.size(); ++i) {
        SetFloat(context, PointName(name, std::size(name), i, L"x"), track_[i].X);
        SetFloat(context, PointName(name, std::size(name), i, L"y"), track_[i].Y);
    }
    return 1;
}

int32_t CGraphicShape::ReadSvg(SvgIoContext* context) {
    if (!CGraphicObject::ReadSvg(context)) return 0;
    bool present = false;
    std::wstring stroke = AttributeText(context, L"stroke", &present);
    if (!present) stroke = L"#000000";
    const float opacity = AttributeFloat(context, L"opacity", 1.0f);
    Color colour{0xFF000000u};
    style_.strokeColour = !stroke.empty() && ColorSvg2Gdiplus(stroke.c_str(), colour, opacity) ? colour.Argb
                                                                                                : 0xFF000000u;
    style_.width = AttributeCoordinate(context, L"stroke-width", 2.0f);
    style_.startCap = style_.endCap = 2;
    ReadCap(context, L"marker-start", style_.startCap);
    ReadCap(context, L"marker-end", style_.endCap);
    style_.dashStyle = 0;
    const std::wstring dash = AttributeText(context, L"stroke-dasharray", &present);
    int dashStyle = 0;
    if (present && DashSvg2Gdiplus(dash.c_str(), dashStyle)) style_.dashStyle = dashStyle;
    style_.styleFill = 0;
    fillOn_ = 0;
    const float fillOpacity = AttributeFloat(context, L"fillopacity", 1.0f);
    const std::wstring fill = AttributeText(context, L"fill", &present);
    Color fillColour{0};
    if (present && fill != L"none" && ColorSvg2Gdiplus(fill.c_str(), fillColour, fillOpacity)) {
        fillColour_ = fillColour.Argb;
        fillOn_ = 1;
    }
    // The count comes from the file: read only the points that are there.
    const int32_t count = AttributeLong(context, L"NumPoint", 0);
    wchar_t name[32];
    for (int32_t i = 0; i < count; ++i) {
        bool hasX = false, hasY = false;
        AttributeText(context, PointName(name, std::size(name), size_t(i), L"x"), &hasX);
        AttributeText(context, PointName(name, std::size(name), size_t(i), L"y"), &hasY);
        if (!hasX && !hasY) break;
        track_.push_back({AttributeCoordinate(context, PointName(name, std::size(name), size_t(i), L"x"), 0.0f),
                          AttributeCoordinate(context, PointName(name, std::size(name), size_t(i), L"y"), 0.0f)});
    }
    return 1;
}
