// Every attribute reader on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "groundwork/SvgAttr.h"
#include "oscore/Text.h"
#include "wbfuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = wbfuzz::Bytes(data, size);
    wbfuzz::Layout(os::IsValidUtf8(input) && input.find('\0') == std::string_view::npos);
    const std::wstring text = os::FromUtf8(input);
    const wchar_t* t = text.c_str();
    std::list<POINT> points;
    std::list<osui::gfx::PointF> pointFs;
    std::list<osui::gfx::SizeF> sizeFs;
    std::list<int> ints;
    std::list<float> floats;
    Svg2Points(t, points);
    Svg2PointFs(t, pointFs);
    Svg2SizeFs(t, sizeFs);
    IntSvg2list(t, ints);
    FloatSvg2list(t, floats);
    osui::gfx::PointF p;
    osui::gfx::SizeF s, translate, scale;
    SIZE size2{}, flip{};
    RECT rect{};
    POINT center{};
    float angle = 0;
    Svg2Pointf(t, p);
    Svg2SizeF(t, s);
    Svg2Size(t, size2);
    Svg2Rect(t, rect);
    osui::gfx::Color color;
    ColorSvg2Gdiplus(t, color, 0.5f);
    TransformSvg2Gdiplus(t, translate, scale, angle, flip);
    Svg2Transform(t, translate, scale, angle, center);
    int value = 0, page = 0;
    LineCapSvg2Gdiplus(t, value);
    DashSvg2Gdiplus(t, value);
    PageFormat2FormatID(t, value);
    HyperlinkAnalyse(t, value, &page);
    std::wstring out;
    GetResShortPath(t, L"images", out);
    // What was read must write back without trouble.
    Point2Svg(points, out);
    PointFs2Svg(pointFs, out);
    Floatlist2Svg(floats, out);
    Intlist2Svg(ints, out);
    Rect2Svg(rect, out);
    return 0;
}
