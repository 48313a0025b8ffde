#include "svg/Numbers.h"

#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

namespace groundwork::svg {

namespace {

bool IsCSpace(wchar_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(wchar_t c) {
    return c >= '0' && c <= '9';
}

template <class Char>
size_t SkipSpace(std::basic_string_view<Char> text, size_t at) {
    while (at < text.size() && IsCSpace(text[at])) ++at;
    return at;
}

// Reads an integer at `at`; `used` receives the characters consumed (0 when there was no number).
template <class Char>
long long ReadInteger(std::basic_string_view<Char> text, size_t at, size_t& used) {
    size_t i = SkipSpace(text, at);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t digitsStart = i;
    long long value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        if (value < (1LL << 40)) value = value * 10 + (text[i] - '0');  // far past int: stays large
    used = i == digitsStart ? 0 : i - at;
    if (used == 0) return 0;
    return negative ? -value : value;
}

int ClampToInt(long long value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// Reads a decimal number at `at` in the "C" form; `used` as above.
template <class Char>
double ReadDecimal(std::basic_string_view<Char> text, size_t at, size_t& used) {
    used = 0;
    const size_t start = SkipSpace(text, at);
    // from_chars reads narrow text and stops at the first character that is no part of the number.
    char buffer[128];
    size_t n = 0;
    size_t i = start;
    if (i < text.size() && text[i] == '+') ++i;
    const size_t signSkipped = i - start;
    for (; i < text.size() && n + 1 < sizeof buffer && static_cast<unsigned>(text[i]) < 0x80; ++i)
        buffer[n++] = static_cast<char>(text[i]);
    if (signSkipped && n > 0 && buffer[0] == '-') return 0;  // "+-1" is no number
    double value = 0;
    const auto result = std::from_chars(buffer, buffer + n, value, std::chars_format::general);
    if (result.ptr == buffer) return 0;
    if (result.ec == std::errc::result_out_of_range) value = 0;
    used = (start - at) + signSkipped + static_cast<size_t>(result.ptr - buffer);
    return value;
}

}  // namespace

int ParseInt(std::string_view text) {
    size_t used = 0;
    return ClampToInt(ReadInteger(text, 0, used));
}
int ParseInt(std::wstring_view text) {
    size_t used = 0;
    return ClampToInt(ReadInteger(text, 0, used));
}
double ParseDouble(std::string_view text) {
    size_t used = 0;
    return ReadDecimal(text, 0, used);
}
double ParseDouble(std::wstring_view text) {
    size_t used = 0;
    return ReadDecimal(text, 0, used);
}

namespace {

// Number text is ASCII: widened in a stack buffer, so the string grows by one append.
void AppendAscii(std::wstring& out, const char* text, size_t length) {
    wchar_t wide[400];
    for (size_t i = 0; i < length; ++i) wide[i] = static_cast<unsigned char>(text[i]);
    out.append(wide, length);
}

// The hundredfold of a finite value rounded half to even from its exact binary value, as printf rounds;
// false when it does not fit 64 bits. value = mantissa x 2^exponent, and mantissa x 100 < 2^60.
bool RoundedHundredths(double value, uint64_t& hundredths) {
    const auto bits = std::bit_cast<uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0x7FF) return false;  // infinite or NaN
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    const uint64_t mantissa = biased == 0 ? fraction : fraction | (uint64_t{1} << 52);
    const int exponent = (biased == 0 ? 1 : biased) - 1075;
    const uint64_t scaled = mantissa * 100;
    if (exponent >= 0) {
        if (exponent > 3) return false;
        hundredths = scaled << exponent;
        return true;
    }
    const int shift = -exponent;
    if (shift > 62) {  // below a half even before the shift
        hundredths = 0;
        return true;
    }
    const uint64_t quotient = scaled >> shift;
    const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    hundredths = quotient + ((rest > half || (rest == half && (quotient & 1))) ? 1 : 0);
    return true;
}

}  // namespace

void AppendInt(std::wstring& out, long long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    AppendAscii(out, buffer, static_cast<size_t>(result.ptr - buffer));
}

void AppendFixed2(std::wstring& out, double value) {
    char buffer[400];
    char* end;
    uint64_t hundredths = 0;
    if (RoundedHundredths(value, hundredths)) {
        // printf keeps the sign of negative values that round to zero, and of -0.
        char* p = buffer;
        if (std::signbit(value)) *p++ = '-';
        p = std::to_chars(p, buffer + sizeof buffer, hundredths / 100).ptr;
        const auto cents = static_cast<unsigned>(hundredths % 100);
        *p++ = '.';
        *p++ = static_cast<char>('0' + cents / 10);
        *p++ = static_cast<char>('0' + cents % 10);
        end = p;
    } else {
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2).ptr;
    }
    AppendAscii(out, buffer, static_cast<size_t>(end - buffer));
}

int Scan(std::string_view text, std::string_view pattern, double* values, int capacity) {
    int converted = 0;
    size_t at = 0;
    for (size_t p = 0; p < pattern.size(); ++p) {
        if (pattern[p] == '%' && p + 1 < pattern.size()) {
            const char kind = pattern[++p];
            if (converted >= capacity) return converted;
            size_t used = 0;
            const double value = kind == 'd' ? static_cast<double>(ClampToInt(ReadInteger(text, at, used)))
                                             : ReadDecimal(text, at, used);
            if (used == 0) return converted;
            values[converted++] = value;
            at += used;
        } else {
            if (at >= text.size() || text[at] != pattern[p]) return converted;
            ++at;
        }
    }
    return converted;
}

}  // namespace groundwork::svg
