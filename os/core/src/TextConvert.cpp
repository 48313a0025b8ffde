// UTF-16LE, code page 936 and the buffer copies. Code page 936 goes through iconv; everything else is
// done by hand because it runs on every name and record.
#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <cerrno>
#include <cstring>

#include "oscore/Text.h"

namespace os {

std::u16string ToUtf16(std::wstring_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        auto c = static_cast<uint32_t>(wc);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    }
    return out;
}

std::wstring FromUtf16(std::u16string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out += static_cast<wchar_t>(0xFFFD);
        } else {
            out += static_cast<wchar_t>(u);
        }
    }
    return out;
}

namespace {

// One iconv descriptor per thread and direction: opening one costs far more than a conversion.
class Converter {
public:
    Converter(const char* to, const char* from) {
        cd_ = iconv_open(to, from);
        if (cd_ == reinterpret_cast<iconv_t>(-1) && std::strcmp(to, "CP936") == 0)
            cd_ = iconv_open("GBK", from);
        if (cd_ == reinterpret_cast<iconv_t>(-1) && std::strcmp(from, "CP936") == 0)
            cd_ = iconv_open(to, "GBK");
    }
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns false at a sequence it cannot convert (in points there).
    bool Run(const char*& in, size_t& inLeft, std::string& out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char chunk[256];
        while (inLeft > 0) {
            char* dst = chunk;
            size_t dstLeft = sizeof chunk;
            char* src = const_cast<char*>(in);
            const size_t rc = iconv(cd_, &src, &inLeft, &dst, &dstLeft);
            in = src;
            out.append(chunk, static_cast<size_t>(dst - chunk));
            if (rc == static_cast<size_t>(-1) && errno != E2BIG) return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

std::string Utf32Bytes(std::wstring_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 4);
    for (wchar_t wc : text) {
        const auto c = static_cast<uint32_t>(wc);
        for (int k = 0; k < 4; ++k) bytes += static_cast<char>((c >> (8 * k)) & 0xFF);
    }
    return bytes;
}

}  // namespace

std::string ToCp936(std::wstring_view text) {
    thread_local Converter conv("CP936", "UTF-32LE");
    std::string out;
    if (!conv.ok()) {
        for (wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
        return out;
    }
    const std::string bytes = Utf32Bytes(text);
    const char* in = bytes.data();
    size_t left = bytes.size();
    while (!conv.Run(in, left, out)) {
        out += '?';
        const size_t skip = left < 4 ? left : 4;
        in += skip;
        left -= skip;
    }
    return out;
}

std::wstring FromCp936(std::string_view text) {
    thread_local Converter conv("UTF-32LE", "CP936");
    std::wstring result;
    std::string out;
    auto flush = [&] {
        for (size_t i = 0; i + 4 <= out.size(); i += 4) {
            uint32_t c = 0;
            for (int k = 3; k >= 0; --k)
                c = (c << 8) | static_cast<unsigned char>(out[i + static_cast<size_t>(k)]);
            result += static_cast<wchar_t>(c);
        }
        out.clear();
    };
    if (!conv.ok()) {
        for (char c : text)
            result += static_cast<unsigned char>(c) < 0x80 ? static_cast<wchar_t>(c) : L'\xFFFD';
        return result;
    }
    const char* in = text.data();
    size_t left = text.size();
    while (!conv.Run(in, left, out)) {
        flush();
        result += static_cast<wchar_t>(0xFFFD);
        ++in;
        --left;
    }
    flush();
    return result;
}

size_t CopyToBuffer(std::wstring_view text, wchar_t* buffer, size_t capacity) {
    if (!buffer || capacity == 0) return 0;
    const size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    if (n > 0) std::memcpy(buffer, text.data(), n * sizeof(wchar_t));  // an empty view may have no data
    buffer[n] = 0;
    return n;
}

size_t CopyToBuffer(std::wstring_view text, char16_t* buffer, size_t capacity) {
    if (!buffer || capacity == 0) return 0;
    const std::u16string units = ToUtf16(text);
    size_t n = units.size() < capacity - 1 ? units.size() : capacity - 1;
    if (n > 0 && n < units.size() && units[n - 1] >= 0xD800 && units[n - 1] <= 0xDBFF)
        --n;  // keep pairs whole
    std::memcpy(buffer, units.data(), n * sizeof(char16_t));
    buffer[n] = 0;
    return n;
}

namespace {
// Copies bytes up to the last whole character that fits; `charLength` tells a character's byte count.
template <typename CharLength>
size_t CopyBytes(const std::string& bytes, char* buffer, size_t capacity, CharLength charLength) {
    if (!buffer || capacity == 0) return 0;
    size_t n = 0;
    while (n < bytes.size()) {
        const size_t len = charLength(static_cast<unsigned char>(bytes[n]));
        if (n + len > capacity - 1 || n + len > bytes.size()) break;
        n += len;
    }
    std::memcpy(buffer, bytes.data(), n);
    buffer[n] = 0;
    return n;
}
}  // namespace

size_t CopyToUtf8Buffer(std::wstring_view text, char* buffer, size_t capacity) {
    return CopyBytes(ToUtf8(text), buffer, capacity, [](unsigned char b) -> size_t {
        return b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
    });
}

size_t CopyToCp936Buffer(std::wstring_view text, char* buffer, size_t capacity) {
    // Our own conversion only yields single bytes below 0x80 and lead+trail pairs above.
    return CopyBytes(ToCp936(text), buffer, capacity,
                     [](unsigned char b) -> size_t { return b < 0x80 ? 1 : 2; });
}

namespace {
locale_t FoldLocale() {
    static const locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return loc;
}

wchar_t FoldChar(wchar_t c) {
    if (c < 0x80) return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
    const locale_t loc = FoldLocale();
    return loc ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), loc)) : c;
}
}  // namespace

std::wstring FoldCase(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out) c = FoldChar(c);
    return out;
}

int CompareNoCase(std::wstring_view a, std::wstring_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const wchar_t x = FoldChar(a[i]), y = FoldChar(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

}  // namespace os
