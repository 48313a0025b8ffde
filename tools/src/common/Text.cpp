#include "gadgetry/Text.h"

#include <charconv>
#include <cmath>

#include "artbank/PicRes.h"

namespace gadgetry {

std::wstring Fixed(double value, int decimals) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::wstring(buffer, result.ptr);
}

float ParseFloat(const std::wstring& text, float fallback) {
    std::string narrow;
    for (wchar_t c : text.substr(0, 15)) narrow += c < 128 ? char(c) : '?';
    const size_t start = narrow.find_first_not_of(" \t");
    if (start == std::string::npos) return fallback;
    float value = fallback;
    const auto result = std::from_chars(narrow.data() + start, narrow.data() + narrow.size(), value);
    return result.ec == std::errc() && std::isfinite(value) ? value : fallback;
}

std::unique_ptr<osui::gfx::Image> LoadPicture(unsigned id) {
    osui::gfx::Image* image = nullptr;
    if (!ImageFromIDResource(id, L"PNG", image)) return nullptr;
    return std::unique_ptr<osui::gfx::Image>(image);
}

osui::gfx::Image* PictureCache::Get(unsigned id) {
    auto it = pictures_.find(id);
    if (it == pictures_.end()) it = pictures_.emplace(id, LoadPicture(id)).first;
    return it->second.get();
}

}  // namespace gadgetry
