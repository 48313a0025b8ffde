/*
 * Turns stored zip entry names into checked folder parts, and packs local times into 32-bit DOS
 * form and back. The functions share no state, but the two time functions use the same bit layout,
 * so a change to one needs the matching change in the other.
 */
#include "zip/ZipNames.h"

namespace groundwork::zip {

bool SplitEntryName(const std::string& name, std::vector<std::string>& parts, bool& isFolder) {
    parts.clear();
    isFolder = false;
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    std::string normal = name;
    for (char& c : normal)
        if (c == '\\') c = '/';
    if (normal[0] == '/') return false;
    if (normal.find(':') != std::string::npos) return false;  // drive letters and alternate streams
    isFolder = normal.back() == '/';
    size_t start = 0;
    while (start <= normal.size()) {
        size_t end = normal.find('/', start);
        if (end == std::string::npos) end = normal.size();
        const std::string part = normal.substr(start, end - start);
        // "a/../b" fails here with "a" already in `parts`, so callers must not use `parts` after a
        // false result.
        if (part == "..") return false;
        if (!part.empty() && part != ".") parts.push_back(part);
        start = end + 1;
    }
    // Names such as "." or "./" leave no parts and are refused.
    return !parts.empty();
}

uint32_t ToDosDateTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    if (local.tm_year < 80) return (1u << 5 | 1u) << 16;  // DOS dates begin in 1980
    const uint32_t date =
        static_cast<uint32_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    // Five bits hold the seconds, so they are stored halved: 59 becomes 29 and reads back as 58.
    const uint32_t time =
        static_cast<uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    return (date << 16) | time;
}

std::time_t FromDosDateTime(uint32_t dosDateTime) {
    const uint32_t date = dosDateTime >> 16, time = dosDateTime & 0xFFFF;
    std::tm local{};
    local.tm_year = static_cast<int>((date >> 9) & 0x7F) + 80;
    local.tm_mon = static_cast<int>((date >> 5) & 0x0F) - 1;
    local.tm_mday = static_cast<int>(date & 0x1F);
    local.tm_hour = static_cast<int>((time >> 11) & 0x1F);
    local.tm_min = static_cast<int>((time >> 5) & 0x3F);
    local.tm_sec = static_cast<int>((time & 0x1F) * 2);
    // -1 makes mktime work out whether daylight saving time applied.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

}  // namespace groundwork::zip
