#include "oscore/Text.h"

#include <cstdint>

namespace os {

// UTF-8 <-> wide by hand: it runs on every path and file name, so it stays free of iconv state.
// Both directions write through a pointer into a string sized once: attribute texts are long.
namespace {

uint32_t EncodableCodePoint(wchar_t wc) {
    const auto c = static_cast<uint32_t>(wc);
    return c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c;
}

size_t Utf8Length(uint32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

char* EncodeUtf8(uint32_t c, char* p) {
    if (c < 0x80) {
        *p++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *p++ = static_cast<char>(0xC0 | (c >> 6));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *p++ = static_cast<char>(0xE0 | (c >> 12));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *p++ = static_cast<char>(0xF0 | (c >> 18));
        *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return p;
}

// Decodes one sequence at text[i]; returns its length (0 when invalid) and the code point.
size_t DecodeUtf8(std::string_view text, size_t i, uint32_t& cp) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > text.size()) return 0;
    cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

std::string ToUtf8(std::wstring_view text) {
    // The leading ASCII run is copied as it is; only what follows it is measured first.
    size_t ascii = 0;
    while (ascii < text.size() && static_cast<uint32_t>(text[ascii]) < 0x80) ++ascii;
    const std::wstring_view rest = text.substr(ascii);
    size_t bytes = ascii;
    for (wchar_t wc : rest) bytes += Utf8Length(EncodableCodePoint(wc));
    std::string out(bytes, '\0');
    char* p = out.data();
    for (size_t i = 0; i < ascii; ++i) *p++ = static_cast<char>(text[i]);
    for (wchar_t wc : rest) p = EncodeUtf8(EncodableCodePoint(wc), p);
    return out;
}

std::wstring FromUtf8(std::string_view text) {
    // Every byte gives at most one character.
    std::wstring out(text.size(), L'\0');
    wchar_t* p = out.data();
    for (size_t i = 0; i < text.size();) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            *p++ = static_cast<wchar_t>(b0);
            ++i;
            continue;
        }
        uint32_t cp = 0;
        const size_t len = DecodeUtf8(text, i, cp);
        if (len == 0) {
            *p++ = static_cast<wchar_t>(0xFFFD);
            ++i;
        } else {
            *p++ = static_cast<wchar_t>(cp);
            i += len;
        }
    }
    out.resize(static_cast<size_t>(p - out.data()));
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = 0;
        size_t len = DecodeUtf8(text, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

}  // namespace os
