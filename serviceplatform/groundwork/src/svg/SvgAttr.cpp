#include "groundwork/SvgAttr.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "oscore/Text.h"
#include "svg/Numbers.h"

using osui::gfx::Color;
using osui::gfx::PointF;
using osui::gfx::SizeF;

namespace groundwork::svg {
namespace {

// Readers work on the narrow form of the text; null or empty text is refused.
bool Narrow(const wchar_t* text, std::string& out) {
    if (!text || !*text) return false;
    out = os::ToUtf8(text);
    return true;
}

void AppendPair(std::wstring& out, double x, double y, bool decimals) {
    if (decimals) {
        AppendFixed2(out, x);
        out += L',';
        AppendFixed2(out, y);
    } else {
        AppendInt(out, static_cast<long long>(x));
        out += L',';
        AppendInt(out, static_cast<long long>(y));
    }
    out += L' ';
}

// Room for the usual page coordinates ("1234.56,123.45 "), so long lists grow once.
void ReserveForPairs(std::wstring& out, size_t pairs) {
    out.reserve(out.size() + pairs * 16);
}

// One "x,y" pair of a list starting at `at`; `at` moves past the blank after it. False on a comma where
// x should start, no comma, an empty y or a blank right after the comma.
bool NextListPair(std::wstring_view text, size_t& at, std::wstring_view& x, std::wstring_view& y) {
    if (text[at] == L',') return false;
    const size_t comma = text.find(L',', at);
    if (comma == std::wstring_view::npos) return false;
    const size_t yStart = comma + 1;
    if (yStart >= text.size() || text[yStart] == L' ') return false;
    const size_t blank = text.find(L' ', yStart);
    const size_t yEnd = blank == std::wstring_view::npos ? text.size() : blank;
    x = text.substr(at, comma - at);
    y = text.substr(yStart, yEnd - yStart);
    at = blank == std::wstring_view::npos ? text.size() : blank + 1;
    return true;
}

// The list readers split the wide text itself: separators are ASCII and numbers end at the first
// character outside ASCII, so this reads what the narrow form would, without converting it.
template <class T, class Make>
int ReadPairList(const wchar_t* text, std::list<T>& out, Make make) {
    if (!text || !*text) return 0;
    const std::wstring_view view(text);
    size_t at = 0;
    while (at < view.size()) {
        std::wstring_view x, y;
        if (!NextListPair(view, at, x, y)) return 0;
        out.push_back(make(x, y));
    }
    return 1;
}

template <class T, class Parse>
int ReadValueList(const wchar_t* text, std::list<T>& out, Parse parse) {
    if (!text || !*text) return 0;
    const std::wstring_view view(text);
    size_t at = 0;
    while (at < view.size()) {
        if (view[at] == L',') return 0;
        const size_t comma = view.find(L',', at);
        const size_t end = comma == std::wstring_view::npos ? view.size() : comma;
        out.push_back(parse(view.substr(at, end - at)));
        at = comma == std::wstring_view::npos ? view.size() : comma + 1;
    }
    return 1;
}

// A single "x,y" at `at`: x up to the first comma, y up to the next blank or the end. Stores x, then y
// when there is one; `at` moves past the blank after y. False when a part is missing.
template <class Store>
bool ReadSinglePair(std::string_view text, size_t& at, Store storeX, Store storeY) {
    const size_t comma = text.find(',', at);
    const size_t xEnd = comma == std::string_view::npos ? text.size() : comma;
    storeX(text.substr(at, xEnd - at));
    if (comma == std::string_view::npos) return false;
    const size_t yStart = comma + 1;
    const size_t blank = text.find(' ', yStart);
    const size_t yEnd = blank == std::string_view::npos ? text.size() : blank;
    if (yEnd == yStart) return false;
    storeY(text.substr(yStart, yEnd - yStart));
    at = blank == std::string_view::npos ? text.size() : blank + 1;
    return true;
}

struct NamedValue {
    const wchar_t* name;
    int value;
};

constexpr NamedValue kLineCaps[] = {{L"flat", 0},         {L"square", 1},         {L"round", 2},
                                    {L"triangle", 3},     {L"noanchor", 16},      {L"squareanchor", 17},
                                    {L"roundanchor", 18}, {L"diamondanchor", 19}, {L"arrowanchor", 20},
                                    {L"anchormask", 240}, {L"custom", 255}};
constexpr NamedValue kDashStyles[] = {{L"solid", 0},   {L"dash", 1},       {L"dot", 2},
                                      {L"dashdot", 3}, {L"dashdotdot", 4}, {L"custom", 5}};
constexpr NamedValue kPageFormats[] = {{L"btx", 0}, {L"doc", 1}, {L"ppt", 2}, {L"excel", 3}, {L"pdf", 4}};

template <size_t N>
int NameOf(const NamedValue (&table)[N], int value, std::wstring& out) {
    for (const auto& row : table)
        if (row.value == value) {
            out = row.name;
            return 1;
        }
    return 0;
}

template <size_t N>
int ValueOf(const NamedValue (&table)[N], const wchar_t* text, int& value) {
    if (!text) return 0;
    for (const auto& row : table)
        if (std::wcscmp(row.name, text) == 0) {
            value = row.value;
            return 1;
        }
    return 0;
}

// Leading hex digits of at most two characters; false when there is none.
bool ReadHexByte(std::string_view text, size_t at, int& value) {
    value = 0;
    size_t digits = 0;
    for (; digits < 2 && at + digits < text.size(); ++digits) {
        const char c = text[at + digits];
        const int d = c >= '0' && c <= '9'                     ? c - '0'
                      : (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10
                                                               : -1;
        if (d < 0) break;
        value = value * 16 + d;
    }
    return digits > 0;
}

BYTE AlphaOf(float opacity) {
    const float alpha = opacity * 255.0f;
    if (!(alpha > 0)) return 0;  // also NaN
    return alpha >= 255.0f ? 255 : static_cast<BYTE>(alpha);
}

}  // namespace
}  // namespace groundwork::svg

using namespace groundwork::svg;

int Point2Svg(const std::list<POINT>& points, std::wstring& out) {
    for (const POINT& p : points) AppendPair(out, p.x, p.y, false);
    return 1;
}

int PointFs2Svg(const std::list<PointF>& points, std::wstring& out) {
    ReserveForPairs(out, points.size());
    for (const PointF& p : points) AppendPair(out, p.X, p.Y, true);
    return 1;
}

int SizeFs2Svg(const std::list<SizeF>& sizes, std::wstring& out) {
    ReserveForPairs(out, sizes.size());
    for (const SizeF& s : sizes) AppendPair(out, s.Width, s.Height, true);
    return 1;
}

int Pointf2Svg(const PointF& point, std::wstring& out) {
    AppendPair(out, point.X, point.Y, true);
    return 1;
}

int SizeF2Svg(const SizeF& size, std::wstring& out) {
    AppendPair(out, size.Width, size.Height, true);
    return 1;
}

int Size2Svg(const SIZE& size, std::wstring& out) {
    AppendPair(out, size.cx, size.cy, false);
    return 1;
}

int Intlist2Svg(const std::list<int>& values, std::wstring& out) {
    if (values.empty()) return 1;
    out.clear();
    for (int v : values) {
        if (!out.empty()) out += L',';
        AppendInt(out, v);
    }
    return 1;
}

int Floatlist2Svg(const std::list<float>& values, std::wstring& out) {
    if (values.empty()) return 1;
    out.clear();
    for (float v : values) {
        if (!out.empty()) out += L',';
        AppendFixed2(out, v);
    }
    return 1;
}

int Rect2Svg(const RECT& rect, std::wstring& out) {
    out.clear();
    AppendInt(out, rect.left);
    out += L',';
    AppendInt(out, rect.top);
    out += L' ';
    AppendInt(out, static_cast<long long>(rect.right) - rect.left);
    out += L',';
    AppendInt(out, static_cast<long long>(rect.bottom) - rect.top);
    return 1;
}

int ColorGdiplus2Svg(Color color, std::wstring& out, float& opacity) {
    static constexpr wchar_t kHex[] = L"0123456789abcdef";
    out = L"#";
    for (BYTE part : {color.GetR(), color.GetG(), color.GetB()}) {
        out += kHex[part >> 4];
        out += kHex[part & 0x0F];
    }
    opacity = static_cast<float>(color.GetA()) / 255.0f;
    return 1;
}

namespace {

void AppendCall(std::wstring& out, const wchar_t* name, std::initializer_list<double> args, bool decimals) {
    out += name;
    out += L'(';
    bool first = true;
    for (double a : args) {
        if (!first) out += L',';
        first = false;
        if (decimals)
            AppendFixed2(out, a);
        else
            AppendInt(out, static_cast<long long>(a));
    }
    out += L')';
}

}  // namespace

int TransformGdiplus2Svg(const SizeF& translate, const SizeF& scale, float angle, const SIZE& flip,
                         const PointF& center, std::wstring& out) {
    out.clear();
    AppendCall(out, L"Translate", {translate.Width, translate.Height}, true);
    AppendCall(out, L"Scale", {scale.Width, scale.Height}, true);
    AppendCall(out, L"Rotate", {angle}, true);
    AppendCall(out, L"Flip", {static_cast<double>(flip.cx), static_cast<double>(flip.cy)}, false);
    AppendCall(out, L"Center", {center.X, center.Y}, true);
    return 1;
}

int Transform2Svg(const SizeF& translate, const SizeF& scale, float angle, const POINT& center,
                  std::wstring& out) {
    out.clear();
    AppendCall(out, L"Translate", {translate.Width, translate.Height}, true);
    AppendCall(out, L"Scale", {scale.Width, scale.Height}, true);
    AppendCall(out, L"Rotate", {angle}, true);
    AppendCall(out, L"Center", {static_cast<double>(center.x), static_cast<double>(center.y)}, false);
    return 1;
}

int LineCapGdiplus2Svg(int lineCap, std::wstring& out) {
    return NameOf(kLineCaps, lineCap, out);
}
int DashGdiplus2Svg(int dashStyle, std::wstring& out) {
    return NameOf(kDashStyles, dashStyle, out);
}
int FormatID2PageFormat(int formatId, std::wstring& out) {
    return NameOf(kPageFormats, formatId, out);
}

int Svg2Points(const wchar_t* text, std::list<POINT>& out) {
    return ReadPairList(text, out, [](std::wstring_view x, std::wstring_view y) {
        return POINT{ParseInt(x), ParseInt(y)};
    });
}

int Svg2PointFs(const wchar_t* text, std::list<PointF>& out) {
    return ReadPairList(text, out, [](std::wstring_view x, std::wstring_view y) {
        return PointF{static_cast<float>(ParseDouble(x)), static_cast<float>(ParseDouble(y))};
    });
}

int Svg2SizeFs(const wchar_t* text, std::list<SizeF>& out) {
    return ReadPairList(text, out, [](std::wstring_view x, std::wstring_view y) {
        return SizeF{static_cast<float>(ParseDouble(x)), static_cast<float>(ParseDouble(y))};
    });
}

int IntSvg2list(const wchar_t* text, std::list<int>& out) {
    return ReadValueList(text, out, [](std::wstring_view v) { return ParseInt(v); });
}

int FloatSvg2list(const wchar_t* text, std::list<float>& out) {
    return ReadValueList(text, out, [](std::wstring_view v) { return static_cast<float>(ParseDouble(v)); });
}

namespace {

template <class T, class Convert>
int ReadOnePair(const wchar_t* text, T& x, T& y, Convert convert) {
    std::string narrow;
    if (!Narrow(text, narrow)) return 0;
    size_t at = 0;
    using Store = std::function<void(std::string_view)>;
    return ReadSinglePair<Store>(
               narrow, at, [&](std::string_view v) { x = convert(v); },
               [&](std::string_view v) { y = convert(v); })
               ? 1
               : 0;
}

float ToFloat(std::string_view v) {
    return static_cast<float>(ParseDouble(v));
}

// Corner plus extent, limited to the LONG range instead of overflowing.
LONG SumLimited(LONG origin, LONG extent) {
    const long long sum = static_cast<long long>(origin) + extent;
    return static_cast<LONG>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

int Svg2Pointf(const wchar_t* text, PointF& out) {
    return ReadOnePair(text, out.X, out.Y, ToFloat);
}
int Svg2SizeF(const wchar_t* text, SizeF& out) {
    return ReadOnePair(text, out.Width, out.Height, ToFloat);
}
int Svg2Size(const wchar_t* text, SIZE& out) {
    return ReadOnePair(text, out.cx, out.cy, [](std::string_view v) { return ParseInt(v); });
}

int Svg2Rect(const wchar_t* text, RECT& out) {
    std::string narrow;
    if (!Narrow(text, narrow)) return 0;
    using Store = std::function<void(std::string_view)>;
    size_t at = 0;
    if (!ReadSinglePair<Store>(
            narrow, at, [&](std::string_view v) { out.left = ParseInt(v); },
            [&](std::string_view v) { out.top = ParseInt(v); }))
        return 0;
    if (at >= narrow.size()) return 0;
    return ReadSinglePair<Store>(
               narrow, at, [&](std::string_view v) { out.right = SumLimited(out.left, ParseInt(v)); },
               [&](std::string_view v) { out.bottom = SumLimited(out.top, ParseInt(v)); })
               ? 1
               : 0;
}

int ColorSvg2Gdiplus(const wchar_t* text, Color& out, float opacity) {
    std::string narrow;
    if (!Narrow(text, narrow)) return 0;
    int parts[3] = {0, 0, 0};
    if (narrow[0] == '#')
        for (int i = 0; i < 3 && ReadHexByte(narrow, 1 + 2 * i, parts[i]); ++i) {
        }
    out = Color::FromArgb(AlphaOf(opacity), static_cast<BYTE>(parts[0]), static_cast<BYTE>(parts[1]),
                          static_cast<BYTE>(parts[2]));
    return 1;
}

int TransformSvg2Gdiplus(const wchar_t* text, SizeF& translate, SizeF& scale, float& angle, SIZE& flip) {
    std::string narrow;
    if (!Narrow(text, narrow)) return 0;
    double v[12];
    const int n = Scan(narrow, "Translate(%f,%f)Scale(%f,%f)Rotate(%f)Flip(%d,%d)Center(%f,%f)", v, 12);
    if (n > 0) {
        float* floats[] = {&translate.Width, &translate.Height, &scale.Width, &scale.Height, &angle};
        for (int i = 0; i < n && i < 5; ++i) *floats[i] = static_cast<float>(v[i]);
        if (n > 5) flip.cx = static_cast<LONG>(v[5]);
        if (n > 6) flip.cy = static_cast<LONG>(v[6]);
        return 1;
    }
    // The older form: translation, a second translate, scale, a third translate, rotate(angle, cx, cy).
    const int m =
        Scan(narrow, "translate(%f,%f)translate(%f,%f)scale(%f,%f)translate(%f,%f)rotate(%f,%f,%f)", v, 12);
    float* targets[] = {&translate.Width, &translate.Height, nullptr, nullptr, &scale.Width,
                        &scale.Height,    nullptr,           nullptr, &angle};
    for (int i = 0; i < m && i < 9; ++i)
        if (targets[i]) *targets[i] = static_cast<float>(v[i]);
    return 1;
}

int Svg2Transform(const wchar_t* text, SizeF& translate, SizeF& scale, float& angle, POINT& center) {
    std::string narrow;
    if (!Narrow(text, narrow)) return 0;
    double v[7];
    const int n = Scan(narrow, "Translate(%f,%f)Scale(%f,%f)Rotate(%f)Center(%d,%d)", v, 7);
    float* floats[] = {&translate.Width, &translate.Height, &scale.Width, &scale.Height, &angle};
    for (int i = 0; i < n && i < 5; ++i) *floats[i] = static_cast<float>(v[i]);
    if (n > 5) center.x = static_cast<LONG>(v[5]);
    if (n > 6) center.y = static_cast<LONG>(v[6]);
    return 1;
}

int LineCapSvg2Gdiplus(const wchar_t* text, int& lineCap) {
    return ValueOf(kLineCaps, text, lineCap);
}
int DashSvg2Gdiplus(const wchar_t* text, int& dashStyle) {
    return ValueOf(kDashStyles, text, dashStyle);
}
int PageFormat2FormatID(const wchar_t* text, int& formatId) {
    return ValueOf(kPageFormats, text, formatId);
}
