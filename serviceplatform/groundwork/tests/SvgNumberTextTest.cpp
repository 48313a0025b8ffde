// The two-decimal writers against the C library's "%.2f", and the readers on what they wrote, over a
// large table of random and awkward floats.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <random>
#include <string>
#include <vector>

#include "groundwork/SvgAttr.h"

using osui::gfx::PointF;

namespace {

// The widest finite result, -FLT_MAX, takes 43 characters, so 64 leaves room. The text is plain
// ASCII, which makes widening it character by character correct.
std::wstring PrintfFixed2(float value) {
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return std::wstring(buffer, buffer + n);
}

// What reading "%.2f" text back gives: the nearest float of the nearest double, or NaN.
float ReadBack(const std::wstring& text) {
    // Narrowing loses nothing, since the text comes from PrintfFixed2.
    const std::string narrow(text.begin(), text.end());
    return static_cast<float>(std::strtod(narrow.c_str(), nullptr));
}

// Comparing bits tells -0 from +0, which == would not. NaNs count as equal whatever their sign or
// payload.
bool SameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

std::vector<float> EdgeValues() {
    // Mixes exact ties with near misses: 0.125 lies exactly between 0.12 and 0.13, while 1.005f is
    // really slightly below 1.005. Signed zeros, tiny values, huge values, infinities and NaNs
    // cover the other branches a formatter may take.
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 0.005f,
                                 -0.005f,
                                 0.015f,
                                 0.025f,
                                 0.125f,
                                 0.375f,
                                 0.625f,
                                 0.875f,
                                 -0.125f,
                                 -0.375f,
                                 1.005f,
                                 2.675f,
                                 0.5f,
                                 1.5f,
                                 -2.5f,
                                 0.004999f,
                                 0.0049999999f,
                                 -0.004f,
                                 1e-7f,
                                 -1e-7f,
                                 FLT_MIN,
                                 FLT_TRUE_MIN,
                                 -FLT_TRUE_MIN,
                                 0.99499f,
                                 0.995f,
                                 9.995f,
                                 99.995f,
                                 999.995f,
                                 1280.0f,
                                 16777216.0f,
                                 16777217.0f,
                                 1e10f,
                                 -1e10f,
                                 72057594037927936.0f,   // 2^56
                                 144115188075855872.0f,  // 2^57
                                 1e20f,
                                 1e30f,
                                 FLT_MAX,
                                 -FLT_MAX,
                                 INFINITY,
                                 -INFINITY,
                                 NAN,
                                 -NAN};
    // Every exact quarter, eighth and sixteenth near the page range: ties at the third decimal.
    for (int k = -160; k <= 160; ++k) values.push_back(static_cast<float>(k) / 16.0f + 1000.0f);
    // Every value of two and three decimals below 20, as decimal literals would give them.
    for (int k = -20000; k <= 20000; ++k) values.push_back(static_cast<float>(k) / 1000.0f);
    return values;
}

std::vector<float> RandomValues() {
    // The fixed seed yields the same table on each call, so a failure can be repeated.
    std::mt19937 random(20240917);
    std::vector<float> values;
    std::uniform_int_distribution<uint32_t> anyBits;
    // Raw bit patterns spread over all exponents, so about one in 256 is an infinity or a NaN.
    for (int i = 0; i < 100000; ++i) values.push_back(std::bit_cast<float>(anyBits(random)));
    std::uniform_real_distribution<float> page(-3000.0f, 3000.0f);
    for (int i = 0; i < 100000; ++i) values.push_back(page(random));
    std::uniform_real_distribution<double> wide(-60.0, 60.0);
    // Random exponents spread the values evenly over magnitudes from 2^-60 to 2^60, where a plain
    // uniform range would give hardly any small ones.
    for (int i = 0; i < 50000; ++i) values.push_back(static_cast<float>(std::exp2(wide(random))));
    return values;
}

std::vector<float> AllValues() {
    std::vector<float> values = EdgeValues();
    const std::vector<float> random = RandomValues();
    values.insert(values.end(), random.begin(), random.end());
    return values;
}

}  // namespace

TEST(SvgNumberText, FloatListsWriteWhatPrintfWrites) {
    for (float v : AllValues()) {
        // Starts with old text because Floatlist2Svg must replace it.
        std::wstring out = L"old";
        ASSERT_EQ(Floatlist2Svg({v}, out), 1);
        // ASSERT stops at the first mismatch instead of reporting thousands, and the bits identify
        // values that print alike, such as NaNs.
        ASSERT_EQ(out, PrintfFixed2(v)) << "bits " << std::hex << std::bit_cast<uint32_t>(v);
    }
}

TEST(SvgNumberText, PointListsWriteWhatPrintfWrites) {
    const std::vector<float> values = AllValues();
    std::list<PointF> points;
    std::wstring expected;
    // Takes the values two at a time; with an odd number the last one is left out.
    for (size_t i = 0; i + 1 < values.size(); i += 2) {
        points.push_back({values[i], values[i + 1]});
        expected += PrintfFixed2(values[i]) + L',' + PrintfFixed2(values[i + 1]) + L' ';
    }
    std::wstring out = L"keep ";
    // One call writes the whole table, so growth of a long output is tested along with the digits.
    ASSERT_EQ(PointFs2Svg(points, out), 1);
    EXPECT_EQ(out, L"keep " + expected);
}

TEST(SvgNumberText, ReadersGiveBackWhatWasWritten) {
    const std::vector<float> values = AllValues();
    std::list<PointF> points;
    std::list<float> floats;
    // The original values are not expected back, only their two-decimal form: 2.675f is slightly
    // below 2.675, is written as 2.67 and must be read as 2.67f.
    for (size_t i = 0; i + 1 < values.size(); i += 2) points.push_back({values[i], values[i + 1]});
    for (float v : values) floats.push_back(v);
    std::wstring pointText, floatText;
    PointFs2Svg(points, pointText);
    Floatlist2Svg(floats, floatText);

    std::list<PointF> readPoints;
    std::list<float> readFloats;
    ASSERT_EQ(Svg2PointFs(pointText.c_str(), readPoints), 1);
    ASSERT_EQ(FloatSvg2list(floatText.c_str(), readFloats), 1);
    // The loops below advance p and f without checking for the end, so the sizes must match first.
    ASSERT_EQ(readPoints.size(), points.size());
    ASSERT_EQ(readFloats.size(), floats.size());
    auto p = points.begin();
    for (const PointF& r : readPoints) {
        ASSERT_TRUE(SameFloat(r.X, ReadBack(PrintfFixed2(p->X)))) << PrintfFixed2(p->X);
        ASSERT_TRUE(SameFloat(r.Y, ReadBack(PrintfFixed2(p->Y)))) << PrintfFixed2(p->Y);
        ++p;
    }
    auto f = floats.begin();
    for (float r : readFloats) {
        ASSERT_TRUE(SameFloat(r, ReadBack(PrintfFixed2(*f)))) << PrintfFixed2(*f);
        ++f;
    }
}

// Text no writer makes: fields end at the first character that is no part of a number, whatever it is.
TEST(SvgNumberText, ReadersStopAtForeignCharacters) {
    // A number of 200 ones fits a double but not a float and is expected as infinity, whereas
    // 1e400 is too large even for a double and is expected as 0.
    const std::wstring longField(200, L'1');
    const struct {
        std::wstring text;
        int result;
        std::vector<PointF> points;
    } cases[] = {
        {L"1\u00e9,2 3,4", 1, {{1, 2}, {3, 4}}},
        {L"1,2\u00a03,4", 1, {{1, 2}}},  // a no-break space is no separator
        {L"\u4e2d,5 6,\u4e2d7", 1, {{0, 5}, {6, 0}}},
        {std::wstring(L"1") + wchar_t(0xD800) + L",2", 1, {{1, 2}}},
        {std::wstring(L"2,3") + wchar_t(0x110000) + L"9 ", 1, {{2, 3}}},
        {L" \t1.5,\n2.5 ", 1, {{1.5f, 2.5f}}},
        {L"+-1,2", 1, {{0, 2}}},
        {L"+1.25,-.5", 1, {{1.25f, -0.5f}}},
        {L"0x10,1e3", 1, {{0, 1000}}},
        {L"1e400,-1e400 1e-400,5", 1, {{0, 0}, {0, 5}}},
        {L"inf,-nan", 1, {{INFINITY, -NAN}}},
        {longField + L"," + longField, 1, {{INFINITY, INFINITY}}},
        {L"1,2 ,3", 0, {{1, 2}}},
        {L"1,2 3, 4", 0, {{1, 2}}},
    };
    for (const auto& c : cases) {
        std::list<PointF> read;
        EXPECT_EQ(Svg2PointFs(c.text.c_str(), read), c.result) << c.text;
        // Must hold before expected is advanced in step with the list.
        ASSERT_EQ(read.size(), c.points.size()) << c.text;
        auto expected = c.points.begin();
        for (const PointF& r : read) {
            // The comparison is bitwise, so the 0 expected for -1e400 is a positive zero.
            EXPECT_TRUE(SameFloat(r.X, expected->X)) << c.text << " x " << r.X;
            EXPECT_TRUE(SameFloat(r.Y, expected->Y)) << c.text << " y " << r.Y;
            ++expected;
        }
    }
    std::list<int> ints;
    // A foreign character at the start of a field gives 0, even with a digit behind it; after
    // digits it merely ends the number.
    EXPECT_EQ(IntSvg2list(L"7\u00e9,\u00e98,-9x", ints), 1);
    EXPECT_EQ(ints, (std::list<int>{7, 0, -9}));
    std::list<POINT> whole;
    // The superscript two is not taken as a digit, and the ideographic space simply ends the last
    // number.
    EXPECT_EQ(Svg2Points(L"3\u00b2,4 5,6\u3000", whole), 1);
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(whole.back().y, 6);
}
