#include "Scan.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace quorvel {
namespace {

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

void SkipBlanks(std::string_view text, size_t& at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
}

// One number at `at` (after optional blanks, with an optional sign); false when none is there or it
// does not fit. Read without the process locale, so a decimal point is always ".".
bool ScanNumber(std::string_view text, size_t& at, char kind, double& value) {
    SkipBlanks(text, at);
    size_t p = at;
    const bool negative = p < text.size() && text[p] == '-';
    if (p < text.size() && (text[p] == '-' || text[p] == '+')) ++p;
    const char* first = text.data() + p;
    const char* last = text.data() + text.size();
    if (first < last && (*first == '-' || *first == '+')) return false;  // one sign only
    if (kind == 'd') {
        int64_t n = 0;
        const auto [end, ec] = std::from_chars(first, last, n);
        if (ec != std::errc() || end == first) return false;
        n = negative ? -n : n;
        if (n < INT32_MIN || n > INT32_MAX) return false;
        value = static_cast<double>(n);
        at = static_cast<size_t>(end - text.data());
        return true;
    }
    float f = 0;
    const auto [end, ec] = std::from_chars(first, last, f, std::chars_format::general);
    if (ec != std::errc() || end == first || !std::isfinite(f)) return false;
    value = negative ? -f : f;
    at = static_cast<size_t>(end - text.data());
    return true;
}

}  // namespace

int ScanValues(std::string_view line, std::string_view pattern, double* values, int maxValues) {
    int converted = 0;
    size_t at = 0;
    for (size_t p = 0; p < pattern.size(); ++p) {
        const char c = pattern[p];
        if (IsBlank(c)) {
            SkipBlanks(line, at);
        } else if (c == '%' && p + 1 < pattern.size() && (pattern[p + 1] == 'd' || pattern[p + 1] == 'f')) {
            if (converted >= maxValues || !ScanNumber(line, at, pattern[++p], values[converted])) break;
            ++converted;
        } else {
            if (at >= line.size() || line[at] != c) break;
            ++at;
        }
    }
    return converted;
}

}  // namespace quorvel
