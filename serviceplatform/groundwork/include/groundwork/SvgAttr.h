#pragma once
// Text forms of the geometry and style attributes of page elements, written and read the same way by
// every component. Numbers never depend on the process locale. Writers that "append" add to `out`;
// the others replace it. Every function gives 1 for success and 0 for failure unless said otherwise.
// Line caps, dash styles and page formats travel as their numeric values (the tables below).
#include <list>
#include <string>

#include "oscore/Export.h"
#include "oscore/WinTypes.h"
#include "osui/GfxTypes.h"
#include "osui/Types.h"

// Line caps: "flat" 0, "square" 1, "round" 2, "triangle" 3, "noanchor" 16, "squareanchor" 17,
// "roundanchor" 18, "diamondanchor" 19, "arrowanchor" 20, "anchormask" 240, "custom" 255.
// Dash styles: "solid" 0, "dash" 1, "dot" 2, "dashdot" 3, "dashdotdot" 4, "custom" 5.
// Page formats: "btx" 0, "doc" 1, "ppt" 2, "excel" 3, "pdf" 4.

// Writers.
WB_EXPORT int Point2Svg(const std::list<POINT>& points, std::wstring& out);                // appends "x,y "
WB_EXPORT int PointFs2Svg(const std::list<osui::gfx::PointF>& points, std::wstring& out);  // "%.2f,%.2f "
WB_EXPORT int SizeFs2Svg(const std::list<osui::gfx::SizeF>& sizes, std::wstring& out);
WB_EXPORT int Pointf2Svg(const osui::gfx::PointF& point, std::wstring& out);
WB_EXPORT int SizeF2Svg(const osui::gfx::SizeF& size, std::wstring& out);
WB_EXPORT int Size2Svg(const SIZE& size, std::wstring& out);  // appends "cx,cy "
// "v1,v2,..."; an empty list leaves `out` as it was.
WB_EXPORT int Intlist2Svg(const std::list<int>& values, std::wstring& out);
WB_EXPORT int Floatlist2Svg(const std::list<float>& values, std::wstring& out);
WB_EXPORT int Rect2Svg(const RECT& rect, std::wstring& out);  // "left,top width,height"
// "#rrggbb" and opacity = alpha / 255.
WB_EXPORT int ColorGdiplus2Svg(osui::gfx::Color color, std::wstring& out, float& opacity);
WB_EXPORT int TransformGdiplus2Svg(const osui::gfx::SizeF& translate, const osui::gfx::SizeF& scale,
                                   float angle, const SIZE& flip, const osui::gfx::PointF& center,
                                   std::wstring& out);
WB_EXPORT int Transform2Svg(const osui::gfx::SizeF& translate, const osui::gfx::SizeF& scale, float angle,
                            const POINT& center, std::wstring& out);
WB_EXPORT int LineCapGdiplus2Svg(int lineCap, std::wstring& out);
WB_EXPORT int DashGdiplus2Svg(int dashStyle, std::wstring& out);
WB_EXPORT int FormatID2PageFormat(int formatId, std::wstring& out);

// Readers: a null or empty text fails and changes nothing; values read before a failure stay.
WB_EXPORT int Svg2Points(const wchar_t* text, std::list<POINT>& out);  // appends
WB_EXPORT int Svg2PointFs(const wchar_t* text, std::list<osui::gfx::PointF>& out);
WB_EXPORT int Svg2SizeFs(const wchar_t* text, std::list<osui::gfx::SizeF>& out);
WB_EXPORT int IntSvg2list(const wchar_t* text, std::list<int>& out);
WB_EXPORT int FloatSvg2list(const wchar_t* text, std::list<float>& out);
WB_EXPORT int Svg2Pointf(const wchar_t* text, osui::gfx::PointF& out);
WB_EXPORT int Svg2SizeF(const wchar_t* text, osui::gfx::SizeF& out);
WB_EXPORT int Svg2Size(const wchar_t* text, SIZE& out);
WB_EXPORT int Svg2Rect(const wchar_t* text, RECT& out);
// Alpha is opacity x 255 (limited to 0..255).
WB_EXPORT int ColorSvg2Gdiplus(const wchar_t* text, osui::gfx::Color& out, float opacity);
// The TransformGdiplus2Svg form or the older "translate(..)translate(..)scale(..)translate(..)rotate(..)".
WB_EXPORT int TransformSvg2Gdiplus(const wchar_t* text, osui::gfx::SizeF& translate, osui::gfx::SizeF& scale,
                                   float& angle, SIZE& flip);
WB_EXPORT int Svg2Transform(const wchar_t* text, osui::gfx::SizeF& translate, osui::gfx::SizeF& scale,
                            float& angle, POINT& center);
WB_EXPORT int LineCapSvg2Gdiplus(const wchar_t* text, int& lineCap);
WB_EXPORT int DashSvg2Gdiplus(const wchar_t* text, int& dashStyle);
WB_EXPORT int PageFormat2FormatID(const wchar_t* text, int& formatId);

// Geometry used while drawing.
// Direction of from -> to in degrees (screen y downwards): 0 up, 90 right, 180 down, 270 left.
WB_EXPORT float GetRotateAngle(osui::gfx::PointF from, osui::gfx::PointF to);
// Angle between a1->a2 and b1->b2 as a fraction of a half turn (0..1); -1 for a zero-length vector.
WB_EXPORT float GetVectorsAngle(POINT a1, POINT a2, POINT b1, POINT b2);
// The brush pen's new stroke width; `speed` receives the pen's new speed.
WB_EXPORT float CalcBrushPenWidth(osui::gfx::PointF previous, osui::gfx::PointF current, DWORD elapsedMs,
                                  float previousSpeed, float fullWidth, float previousWidth, float& speed);

// Link kinds of HyperlinkAnalyse.
inline constexpr int kLinkUnknown = 0, kLinkHttp = 1, kLinkPage = 2, kLinkFile = 3, kLinkAttachment = 4;
// 1 when the link's scheme is known; `kind` receives it (unchanged without a colon). For page links
// the number after "page" goes to `*page` when `page` is not null.
WB_EXPORT int HyperlinkAnalyse(const wchar_t* link, int& kind, int* page);
// `out` = the path from the first occurrence of `folder` on (the whole path when it does not occur);
// an empty path leaves `out` as it was. Always 1.
WB_EXPORT int GetResShortPath(const wchar_t* path, const wchar_t* folder, std::wstring& out);
