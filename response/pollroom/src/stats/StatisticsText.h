#pragma once
// What the statistics dialog and its popup share inside the library.
#include <string>

namespace pollroom {

inline constexpr const char* kStatisticsLog = "IrsStatistics";

// The failure message of a query of that scope and type.
inline const wchar_t* FailureKey(int scope, int type) {
    if (scope == 1) return type == 1 ? L"StatisticsQueryPersonalAttendanceFailed" : L"StatisticsQueryPersonalReplyFailed";
    return type == 1 ? L"StatisticsQueryClassAttendanceFailed" : L"StatisticsQueryClassReplyFailed";
}

// `format` with its first "%s" replaced by `text` (the text itself is never read as a format).
inline std::wstring FormatText(std::wstring format, const std::wstring& text) {
    const size_t at = format.find(L"%s");
    return at == std::wstring::npos ? format : format.replace(at, 2, text);
}

}  // namespace pollroom
