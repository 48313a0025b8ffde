/*
 * Checks the conversions between drawing values and their SVG-like attribute text in both
 * directions, then the stroke geometry and link helpers. Writers fill a wide string, some
 * appending and others replacing it; readers return 1 or 0 and may keep what they parsed before a
 * failure. Many tests therefore preset outputs to odd values such as -1 or -7, to show which were
 * written. Most cases sit in local tables walked by one loop, so a new case is usually just a new
 * row.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "groundwork/SvgAttr.h"

using osui::gfx::Color;
using osui::gfx::PointF;
using osui::gfx::SizeF;

namespace {

// Names the element type explicitly, so that braced values can be passed where a list is expected.
template <class T>
std::list<T> L(std::initializer_list<T> items) {
    return std::list<T>(items);
}

bool Same(const std::list<POINT>& a, const std::list<POINT>& b) {
    // Comparing the sizes first keeps j from running past the end of b.
    if (a.size() != b.size()) return false;
    auto j = b.begin();
    for (const POINT& p : a) {
        if (p.x != j->x || p.y != j->y) return false;
        ++j;
    }
    return true;
}

}  // namespace

TEST(SvgWriters, TextForms) {
    std::wstring out = L"keep ";
    // The pair writers append, so the text already there survives, and every pair ends with a
    // space, including the last.
    Point2Svg(L<POINT>({{1, 2}, {3, 4}}), out);
    EXPECT_EQ(out, L"keep 1,2 3,4 ");

    out.clear();
    // Two decimals with rounding: 10.126 becomes 10.13 and 0.004 becomes 0.00.
    PointFs2Svg(L<PointF>({{1.5f, -2.0f}, {0.004f, 10.126f}}), out);
    EXPECT_EQ(out, L"1.50,-2.00 0.00,10.13 ");
    out.clear();
    SizeFs2Svg(L<SizeF>({{3, 4}}), out);
    // These single-value writers append too, which is why four calls build one string. Size2Svg
    // writes whole numbers without decimals.
    SizeF2Svg({5.5f, 6}, out);
    Pointf2Svg({7, 8.25f}, out);
    Size2Svg({-9, 10}, out);
    EXPECT_EQ(out, L"3.00,4.00 5.50,6.00 7.00,8.25 -9,10 ");

    out = L"old text";
    // The value-list writers replace the old text instead of appending, and put commas between
    // values with none at the end.
    Intlist2Svg(L<int>({1, -2, 30}), out);
    EXPECT_EQ(out, L"1,-2,30");
    Floatlist2Svg(L<float>({0.5f, 2}), out);
    EXPECT_EQ(out, L"0.50,2.00");
    EXPECT_EQ(Intlist2Svg({}, out), 1);
    EXPECT_EQ(Floatlist2Svg({}, out), 1);
    EXPECT_EQ(out, L"0.50,2.00");  // an empty list leaves the text

    // The second pair is width and height, not the right and bottom edges: 110 - 10 = 100 and 70 -
    // 20 = 50.
    Rect2Svg({10, 20, 110, 70}, out);
    EXPECT_EQ(out, L"10,20 100,50");
}

TEST(SvgWriters, ColourAndTransforms) {
    std::wstring out;
    float opacity = 0;
    // Alpha is not part of the text; it comes back separately as a fraction, so 51 of 255 gives
    // 0.2.
    ColorGdiplus2Svg(Color::FromArgb(255, 255, 0, 0), out, opacity);
    EXPECT_EQ(out, L"#ff0000");
    EXPECT_FLOAT_EQ(opacity, 1.0f);
    ColorGdiplus2Svg(Color::FromArgb(51, 0x0a, 0xbc, 0x01), out, opacity);
    // Hex digits are lower case and keep their leading zeros.
    EXPECT_EQ(out, L"#0abc01");
    EXPECT_FLOAT_EQ(opacity, 0.2f);

    TransformGdiplus2Svg({1, 2}, {1.5f, 0.25f}, 45, {1, 0}, {3, 4.5f}, out);
    EXPECT_EQ(out, L"Translate(1.00,2.00)Scale(1.50,0.25)Rotate(45.00)Flip(1,0)Center(3.00,4.50)");
    // This form has no Flip part and writes the centre as whole numbers. Both transform writers
    // replace the previous text.
    Transform2Svg({-1, 0}, {1, 1}, 90, {5, 6}, out);
    EXPECT_EQ(out, L"Translate(-1.00,0.00)Scale(1.00,1.00)Rotate(90.00)Center(5,6)");
}

TEST(SvgNames, TablesBothWays) {
    // A row pairs a writer with its reader, so one name and value are checked in both directions.
    const struct {
        int (*write)(int, std::wstring&);
        int (*read)(const wchar_t*, int&);
        const wchar_t* name;
        int value;
    } cases[] = {
        {LineCapGdiplus2Svg, LineCapSvg2Gdiplus, L"flat", 0},
        {LineCapGdiplus2Svg, LineCapSvg2Gdiplus, L"round", 2},
        {LineCapGdiplus2Svg, LineCapSvg2Gdiplus, L"noanchor", 16},
        {LineCapGdiplus2Svg, LineCapSvg2Gdiplus, L"arrowanchor", 20},
        {LineCapGdiplus2Svg, LineCapSvg2Gdiplus, L"anchormask", 240},
        {LineCapGdiplus2Svg, LineCapSvg2Gdiplus, L"custom", 255},
        {DashGdiplus2Svg, DashSvg2Gdiplus, L"solid", 0},
        {DashGdiplus2Svg, DashSvg2Gdiplus, L"dashdotdot", 4},
        {DashGdiplus2Svg, DashSvg2Gdiplus, L"custom", 5},
        {FormatID2PageFormat, PageFormat2FormatID, L"btx", 0},
        {FormatID2PageFormat, PageFormat2FormatID, L"excel", 3},
        {FormatID2PageFormat, PageFormat2FormatID, L"pdf", 4},
    };
    for (const auto& c : cases) {
        std::wstring out;
        EXPECT_EQ(c.write(c.value, out), 1) << c.name;
        EXPECT_EQ(out, c.name);
        // No row uses -7, so a reader that reports success without storing anything is caught.
        int value = -7;
        EXPECT_EQ(c.read(c.name, value), 1) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    // Unknown values and names fail and leave the result alone; names are case-sensitive.
    const struct {
        int (*read)(const wchar_t*, int&);
        const wchar_t* name;
    } unknownNames[] = {{LineCapSvg2Gdiplus, L"Round"},
                        {DashSvg2Gdiplus, L"Dash"},
                        {PageFormat2FormatID, L"docx"},
                        {LineCapSvg2Gdiplus, L""},
                        {DashSvg2Gdiplus, nullptr}};
    // Empty and null names fail in the same way as unknown ones.
    for (const auto& c : unknownNames) {
        int value = -7;
        EXPECT_EQ(c.read(c.name, value), 0);
        EXPECT_EQ(value, -7);
    }
    std::wstring out = L"keep";
    // 4 has no line cap name, while 6 and 5 lie just past the last dash and page format values.
    EXPECT_EQ(LineCapGdiplus2Svg(4, out), 0);
    EXPECT_EQ(DashGdiplus2Svg(6, out), 0);
    EXPECT_EQ(FormatID2PageFormat(5, out), 0);
    EXPECT_EQ(out, L"keep");
}

TEST(SvgReaders, PointLists) {
    // Pairs read before a failure stay in the list: "1,2 3" returns 0 but keeps {1,2}. An empty
    // field is an error, as in "1, 2", where the space ends y before it starts. A field of letters
    // is not an error and reads as 0, and numbers too large for a LONG stop at its limits.
    const struct {
        const wchar_t* text;
        int result;
        std::list<POINT> points;
    } cases[] = {
        {L"1,2 3,4 ", 1, {{1, 2}, {3, 4}}},
        {L"1,2 3,4", 1, {{1, 2}, {3, 4}}},
        {L"1,2 3", 0, {{1, 2}}},
        {L",1 2,3", 0, {}},
        {L"1, 2", 0, {}},
        {L"1,", 0, {}},
        {L"5,6 ,7", 0, {{5, 6}}},
        {L"-1,+2 x,y", 1, {{-1, 2}, {0, 0}}},
        {L"12345678901234,-99999999999999", 1, {{2147483647, -2147483647 - 1}}},
        {L"", 0, {}},
        {nullptr, 0, {}},
    };
    for (const auto& c : cases) {
        std::list<POINT> points;
        // The null row needs a label of its own, because the text is also streamed into the
        // message.
        EXPECT_EQ(Svg2Points(c.text, points), c.result) << (c.text ? c.text : L"(null)");
        EXPECT_TRUE(Same(points, c.points)) << (c.text ? c.text : L"(null)");
    }
}

TEST(SvgReaders, DecimalPairListsAppend) {
    // The list starts with one entry to show that reading appends: two pairs make three. Exponents
    // are understood, so 4e1 is 40.
    std::list<PointF> points{{9, 9}};
    EXPECT_EQ(Svg2PointFs(L"1.50,2.25 -3,4e1 ", points), 1);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FLOAT_EQ(points.back().X, -3.0f);
    EXPECT_FLOAT_EQ(points.back().Y, 40.0f);
    std::list<SizeF> sizes;
    // The second pair lacks its y, so the call fails but the first pair stays.
    EXPECT_EQ(Svg2SizeFs(L"1.5,2 3,", sizes), 0);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_FLOAT_EQ(sizes.front().Width, 1.5f);
}

TEST(SvgReaders, ValueLists) {
    // An empty field stops the reading, so "1,,2" yields {1} and fails, yet a single comma at the
    // end is accepted. As with points, a field of letters counts as 0.
    const struct {
        const wchar_t* text;
        int result;
        std::list<int> values;
    } cases[] = {
        {L"1,2,3", 1, {1, 2, 3}}, {L"1,,2", 0, {1}},    {L",1", 0, {}},        {L"", 0, {}},
        {L"7", 1, {7}},           {L"4,5,", 1, {4, 5}}, {L"a,-3", 1, {0, -3}},
    };
    for (const auto& c : cases) {
        std::list<int> values;
        EXPECT_EQ(IntSvg2list(c.text, values), c.result) << c.text;
        EXPECT_EQ(values, c.values) << c.text;
    }
    std::list<float> floats;
    EXPECT_EQ(FloatSvg2list(L"0.50,2.00,-1.25", floats), 1);
    // These values are exact in binary, so comparing with == is sound.
    EXPECT_EQ(floats, (std::list<float>{0.5f, 2.0f, -1.25f}));
    floats.clear();
    EXPECT_EQ(FloatSvg2list(L"1.5,,2", floats), 0);
    EXPECT_EQ(floats, std::list<float>{1.5f});
}

TEST(SvgReaders, SinglePairsAndRectangles) {
    PointF p{-1, -1};
    EXPECT_EQ(Svg2Pointf(L"1.25,2.5", p), 1);
    EXPECT_FLOAT_EQ(p.X, 1.25f);
    EXPECT_FLOAT_EQ(p.Y, 2.5f);
    p = {-1, -1};
    EXPECT_EQ(Svg2Pointf(L"3.5", p), 0);  // x is stored before the failure
    EXPECT_FLOAT_EQ(p.X, 3.5f);
    EXPECT_FLOAT_EQ(p.Y, -1.0f);
    SIZE s{-1, -1};
    // As with Svg2Pointf, the first number is stored although the second is missing.
    EXPECT_EQ(Svg2Size(L"4,", s), 0);
    EXPECT_EQ(s.cx, 4);
    EXPECT_EQ(s.cy, -1);
    EXPECT_EQ(Svg2Size(L"4,5 ", s), 1);
    EXPECT_EQ(s.cy, 5);
    SizeF sf{};
    EXPECT_EQ(Svg2SizeF(L"7,8.5", sf), 1);
    EXPECT_FLOAT_EQ(sf.Height, 8.5f);

    // Reading adds width and height to the corner: 10 + 100 = 110 and 20 + 50 = 70. Fields are
    // stored as they are parsed, so "10,20 100" sets right to 110 and leaves bottom at -1. A sum
    // past the LONG range stops at 2147483647 instead of wrapping.
    const struct {
        const wchar_t* text;
        int result;
        RECT rect;
    } cases[] = {
        {L"10,20 100,50", 1, {10, 20, 110, 70}}, {L"10,20 100", 0, {10, 20, 110, -1}},
        {L"10,20", 0, {10, 20, -1, -1}},         {L"10", 0, {10, -1, -1, -1}},
        {L"-5,-5 10,10", 1, {-5, -5, 5, 5}},
        {L"2147483647,8 55,2147483647", 1, {2147483647, 8, 2147483647, 2147483647}},
    };
    for (const auto& c : cases) {
        RECT r{-1, -1, -1, -1};
        EXPECT_EQ(Svg2Rect(c.text, r), c.result) << c.text;
        EXPECT_EQ(r.left, c.rect.left) << c.text;
        EXPECT_EQ(r.top, c.rect.top) << c.text;
        EXPECT_EQ(r.right, c.rect.right) << c.text;
        EXPECT_EQ(r.bottom, c.rect.bottom) << c.text;
    }
    std::wstring text;
    // Writes "3,4 10,20", from which the reader must rebuild 13 and 24.
    Rect2Svg({3, 4, 13, 24}, text);
    RECT back{};
    EXPECT_EQ(Svg2Rect(text.c_str(), back), 1);
    EXPECT_EQ(back.right, 13);
    EXPECT_EQ(back.bottom, 24);
}

TEST(SvgReaders, Colours) {
    // Opacity is limited to 0..1, with NaN taken as 0, then scaled and cut off: 0.5 * 255 = 127.5
    // gives 0x7F. Parsing stops at the first bad digit pair, so "#12zz34" keeps red and leaves
    // green and blue 0. Text without the # gives black but still succeeds.
    const struct {
        const wchar_t* text;
        float opacity;
        uint32_t argb;
    } cases[] = {
        {L"#ff0000", 0.5f, 0x7FFF0000u},  {L"#0A0b0C", 1.0f, 0xFF0A0B0Cu}, {L"#12zz34", 1.0f, 0xFF120000u},
        {L"ff0000", 1.0f, 0xFF000000u},   {L"#f", 0.0f, 0x000F0000u},      {L"#123456", 2.0f, 0xFF123456u},
        {L"#123456", -1.0f, 0x00123456u}, {L"#123456", NAN, 0x00123456u},
    };
    for (const auto& c : cases) {
        Color color{};
        EXPECT_EQ(ColorSvg2Gdiplus(c.text, color, c.opacity), 1) << c.text;
        EXPECT_EQ(color.Argb, c.argb) << c.text << " " << c.opacity;
    }
    Color color{0x12345678u};
    // Empty text is the case that fails, and the colour keeps its old value.
    EXPECT_EQ(ColorSvg2Gdiplus(L"", color, 1), 0);
    EXPECT_EQ(color.Argb, 0x12345678u);
}

TEST(SvgReaders, Transforms) {
    SizeF translate{-1, -1}, scale{-1, -1};
    float angle = -1;
    SIZE flip{-1, -1};
    // The text holds a Center part although this call has no output for it; that must not make it
    // fail.
    EXPECT_EQ(
        TransformSvg2Gdiplus(L"Translate(1.00,2.00)Scale(1.50,0.25)Rotate(45.00)Flip(1,0)Center(3.00,4.50)",
                             translate, scale, angle, flip),
        1);
    EXPECT_FLOAT_EQ(translate.Width, 1);
    EXPECT_FLOAT_EQ(translate.Height, 2);
    EXPECT_FLOAT_EQ(scale.Width, 1.5f);
    EXPECT_FLOAT_EQ(scale.Height, 0.25f);
    EXPECT_FLOAT_EQ(angle, 45);
    EXPECT_EQ(flip.cx, 1);
    EXPECT_EQ(flip.cy, 0);

    // The older lower-case form: the first translate, the scale and the first rotate value; no flip.
    flip = {7, 7};
    EXPECT_EQ(TransformSvg2Gdiplus(L"translate(5,6)translate(1,1)scale(2,3)translate(-1,-1)rotate(30,4,4)",
                                   translate, scale, angle, flip),
              1);
    EXPECT_FLOAT_EQ(translate.Width, 5);
    EXPECT_FLOAT_EQ(translate.Height, 6);
    EXPECT_FLOAT_EQ(scale.Width, 2);
    EXPECT_FLOAT_EQ(scale.Height, 3);
    EXPECT_FLOAT_EQ(angle, 30);
    // Still the 7 set before the call, since the text has no flip.
    EXPECT_EQ(flip.cx, 7);

    // A partial match stores what matched and still succeeds.
    translate = {-1, -1};
    scale = {-1, -1};
    EXPECT_EQ(TransformSvg2Gdiplus(L"Translate(8,9)Scale(x", translate, scale, angle, flip), 1);
    EXPECT_FLOAT_EQ(translate.Height, 9);
    EXPECT_FLOAT_EQ(scale.Width, -1);
    EXPECT_EQ(TransformSvg2Gdiplus(L"", translate, scale, angle, flip), 0);

    POINT center{-1, -1};
    // Uses the text form that Transform2Svg writes, with a whole-number centre.
    EXPECT_EQ(Svg2Transform(L"Translate(-1.00,0.00)Scale(1.00,1.00)Rotate(90.00)Center(5,6)", translate,
                            scale, angle, center),
              1);
    EXPECT_FLOAT_EQ(translate.Width, -1);
    EXPECT_FLOAT_EQ(angle, 90);
    EXPECT_EQ(center.x, 5);
    EXPECT_EQ(center.y, 6);
}

TEST(SvgReaders, LocaleDoesNotMatter) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because the next setlocale call may overwrite the string that previous points to.
    const std::string saved = previous ? previous : "C";
    // The German locale uses a decimal comma, which would clash with the comma between values.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "package locales-all provides this locale";
    std::wstring out;
    Floatlist2Svg(L<float>({1.5f, -0.25f}), out);
    // Appends to the float list without a separator, hence the joined "-0.252.50" expected below.
    PointFs2Svg(L<PointF>({{2.5f, 3}}), out);
    std::list<float> values;
    std::list<PointF> points;
    const int floatsRead = FloatSvg2list(L"1.50,-0.25", values);
    const int pointsRead = Svg2PointFs(L"2.50,3.00 ", points);
    // The locale is put back before the results are checked, so a failed assertion cannot leave it
    // changed for later tests.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(out, L"1.50,-0.252.50,3.00 ");
    EXPECT_EQ(floatsRead, 1);
    EXPECT_EQ(values, (std::list<float>{1.5f, -0.25f}));
    EXPECT_EQ(pointsRead, 1);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_FLOAT_EQ(points.front().X, 2.5f);
}

TEST(SvgGeometry, RotateAngle) {
    // Zero degrees points towards negative y, and the angle grows through positive x, which is
    // clockwise on a screen with y downwards. Two equal points give 90.
    const struct {
        PointF to;
        float degrees;
    } cases[] = {
        {{10, 0}, 90},   {{0, 10}, 180},  {{0, -10}, 0},    {{-10, 0}, 270},   {{0, 0}, 90},
        {{10, -10}, 45}, {{10, 10}, 135}, {{-10, 10}, 225}, {{-10, -10}, 315},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(GetRotateAngle({0, 0}, c.to), c.degrees, 1e-3) << c.to.X << "," << c.to.Y;
}

TEST(SvgGeometry, VectorsAngle) {
    // Each pair of points forms a vector, so position does not matter. The result is a fraction of
    // a half turn: 0.5 for a right angle and 1 for opposite directions, unlike the degrees of
    // CSmartGraphic::GetVectorsAngle.
    EXPECT_NEAR(GetVectorsAngle({0, 0}, {10, 0}, {5, 5}, {5, 15}), 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(GetVectorsAngle({0, 0}, {3, 7}, {1, 1}, {4, 8}), 0.0f);
    EXPECT_NEAR(GetVectorsAngle({0, 0}, {1, 0}, {0, 0}, {-1, 0}), 1.0f, 1e-5);
    // A pair of equal points has no direction, on either side, and gives -1.
    EXPECT_FLOAT_EQ(GetVectorsAngle({2, 2}, {2, 2}, {0, 0}, {1, 0}), -1.0f);
    EXPECT_FLOAT_EQ(GetVectorsAngle({0, 0}, {1, 0}, {4, 4}, {4, 4}), -1.0f);
}

// Speed is distance over milliseconds, so 0.5 in 10 ms is 0.05. When the width step is limited,
// the reported speed is limited with it: 1.6 in the faster case, not the measured 10. The divisor
// follows the previous width, 50 for 10 and 55 for 11. In the last row 11 - 3 = 8 is raised to 50
// / 5 = 10, yet the speed still follows the full step of 3.
TEST(SvgGeometry, BrushPenWidth) {
    const struct {
        PointF from, to;
        DWORD ms;
        float previousSpeed, full, previousWidth;
        float width, speed;
    } cases[] = {
        // Slow and changing: thicker by 3, limited to the full width.
        {{0, 0}, {0.5f, 0}, 10, 0.2f, 20, 10, 13, 0.05f},
        {{0, 0}, {0.5f, 0}, 10, 0.2f, 12, 10, 12, 0.05f},
        // Steady: keeps the width, or half the full width to start with.
        {{0, 0}, {10, 0}, 10, 1.0f, 20, 8, 8, 1.0f},
        {{0, 0}, {10, 0}, 10, 1.0f, 20, 0, 10, 1.0f},
        // Elapsed 0 counts as 1 ms.
        {{0, 0}, {3, 4}, 0, 5.0f, 20, 8, 8, 5.0f},
        // Faster: the step is limited to 3 and the speed follows the limit.
        {{0, 0}, {100, 0}, 10, 1.0f, 20, 10, 7, 1.0f + 3.0f / 50.0f * 10},
        // Slower: thicker by at most 3.
        {{0, 0}, {10, 0}, 10, 5.0f, 40, 10, 13, 5.0f - 3.0f / 50.0f * 10},
        // Never thinner than a fifth of the full width.
        {{0, 0}, {100, 0}, 10, 1.0f, 50, 11, 10, 1.0f + 3.0f / 55.0f * 10},
    };
    for (const auto& c : cases) {
        float speed = -1;
        EXPECT_NEAR(CalcBrushPenWidth(c.from, c.to, c.ms, c.previousSpeed, c.full, c.previousWidth, speed),
                    c.width, 1e-4)
            << c.to.X << " " << c.ms;
        EXPECT_NEAR(speed, c.speed, 1e-4) << c.to.X << " " << c.ms;
    }
}

TEST(SvgLinks, HyperlinkAnalyse) {
    const struct {
        const wchar_t* link;
        int result, kind, page;
    } cases[] = {
        {L"page://page12", 1, kLinkPage, 12},     {L"http://example.org", 1, kLinkHttp, -1},
        {L"file:///tmp/a.txt", 1, kLinkFile, -1}, {L"attachment://a.doc", 1, kLinkAttachment, -1},
        {L"ftp://host", 0, kLinkUnknown, -1},     {L"HTTP://host", 0, kLinkUnknown, -1},
        {L"page://first", 0, kLinkPage, -1},      {L"no colon here", 0, -5, -1},
        {L"http:example", 1, kLinkHttp, -1},
    };
    for (const auto& c : cases) {
        int kind = -5, page = -1;
        EXPECT_EQ(HyperlinkAnalyse(c.link, kind, &page), c.result) << c.link;
        EXPECT_EQ(kind, c.kind) << c.link;
        EXPECT_EQ(page, c.page) << c.link;
    }
    int kind = 0;
    EXPECT_EQ(HyperlinkAnalyse(L"page://first", kind, nullptr), 1);  // no page wanted
}

TEST(SvgLinks, ResShortPath) {
    std::wstring out = L"keep";
    // The result starts at the folder name. A path without that folder comes back whole, and an
    // empty path succeeds without touching the output.
    EXPECT_EQ(GetResShortPath(L"/docs/a/images/b.png", L"images", out), 1);
    EXPECT_EQ(out, L"images/b.png");
    EXPECT_EQ(GetResShortPath(L"/docs/b.png", L"images", out), 1);
    EXPECT_EQ(out, L"/docs/b.png");
    out = L"keep";
    EXPECT_EQ(GetResShortPath(L"", L"images", out), 1);
    EXPECT_EQ(out, L"keep");
}
