#pragma once
// Locale-free number text: the "C" forms of %d, %.2f, atoi, atof and a small scanf-style matcher.
#include <string>
#include <string_view>

namespace groundwork::svg {

// Leading white space, an optional sign and the leading digits, like atoi; out-of-range values are
// limited to the int range. No digits give 0.
int ParseInt(std::string_view text);
// Like atof in the "C" locale; no number gives 0.
double ParseDouble(std::string_view text);
// The same for wide text (the _wtoi/_wtof forms).
int ParseInt(std::wstring_view text);
double ParseDouble(std::wstring_view text);

void AppendInt(std::wstring& out, long long value);  // "%d"
void AppendFixed2(std::wstring& out, double value);  // "%.2f"

// Matches `text` against a pattern of literal characters, "%f" and "%d" like sscanf (conversions skip
// white space, literals must match exactly) and stores each converted value in turn into `values`.
// Returns how many values were converted before the first mismatch.
int Scan(std::string_view text, std::string_view pattern, double* values, int capacity);

}  // namespace groundwork::svg
