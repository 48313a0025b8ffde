/*
 * Reads integers and decimals from narrow or wide text and writes them as wide text, independent
 * of the locale. The two readers skip leading white space and report how many characters they
 * took; that count, not the value, tells Scan whether there was a number, since 0 is also a valid
 * result. The ParseInt and ParseDouble overloads ignore the count and so give 0 for text without a
 * number.
 */
#include "svg/Numbers.h"

#include <charconv>
#include <climits>
#include <cmath>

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
    // Takes one sign at most: in "+-1" the digits would have to start at '-', so nothing is read.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t digitsStart = i;
    long long value = 0;
    // Digits past the cap are still consumed, so that `used` covers the whole number. The value
    // stays below about 2^44, which cannot overflow.
    for (; i < text.size() && IsDigit(text[i]); ++i)
        if (value < (1LL << 40)) value = value * 10 + (text[i] - '0');  // far past int: stays large
    // The count includes white space and sign: "  -12" read from 0 gives 5.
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
    // Stops at the first non-ASCII character, so the narrowing loses nothing, and after 127
    // characters.
    for (; i < text.size() && n + 1 < sizeof buffer && static_cast<unsigned>(text[i]) < 0x80; ++i)
        buffer[n++] = static_cast<char>(text[i]);
    if (signSkipped && n > 0 && buffer[0] == '-') return 0;  // "+-1" is no number
    double value = 0;
    const auto result = std::from_chars(buffer, buffer + n, value, std::chars_format::general);
    if (result.ptr == buffer) return 0;
    // A number too large or too small for a double counts as read, with the value 0, so Scan
    // carries on past it.
    if (result.ec == std::errc::result_out_of_range) value = 0;
    // For " +2.5," this is 1 space + 1 sign + 3 characters = 5.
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

void AppendInt(std::wstring& out, long long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendFixed2(std::wstring& out, double value) {
    // The largest double has 309 digits before the point; sign, point and two decimals bring it to
    // 313.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    out.append(buffer, result.ptr);
}

// Returns how many values were stored, stopping at the first mismatch: "3,4.5" against "%d,%f"
// stores 3 and 4.5 and returns 2, while "3;4.5" returns 1. Any letter but 'd' reads a decimal. A
// literal space matches exactly one space, though a conversion skips white space before its
// number.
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
