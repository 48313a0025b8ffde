#include "Scan.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace quorvel {
namespace {

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

void SkipBlanks(std::string_view text, size_t& at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
}

// One number at `at` (after optional blanks); false when none is there or it does not fit.
bool ScanNumber(std::string_view text, size_t& at, char kind, double& value) {
    SkipBlanks(text, at);
    const std::string rest(text.substr(at));
    const char* start = rest.c_str();
    char* end = nullptr;
    errno = 0;
    if (kind == 'd') {
        const long long n = std::strtoll(start, &end, 10);
        if (end == start || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return false;
        value = static_cast<double>(n);
    } else {
        const float f = std::strtof(start, &end);
        if (end == start || !std::isfinite(f)) return false;
        value = f;
    }
    at += static_cast<size_t>(end - start);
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
