/*
 * Converts text between encodings given by name, using iconv and a fixed output chunk. Convert
 * feeds iconv the rest of the input round after round, appends what each round produced, and turns
 * to Substitute where iconv stops at input it cannot convert. The position in the input is the
 * state the two share, so each round resumes where the last one stopped.
 */
#include "text/Encoding.h"

#include <iconv.h>

#include <strings.h>
#include <cerrno>
#include <cstdint>

namespace groundwork::text {

namespace {

class IconvHandle {
public:
    IconvHandle(const char* from, const char* to) : cd_(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (ok()) iconv_close(cd_);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence at `at` (1 for a stray byte) and its code point.
size_t Utf8Char(std::string_view text, size_t at, uint32_t& cp) {
    const auto b0 = static_cast<unsigned char>(text[at]);
    // The high bits of the lead byte give the length: 0xE2 >> 4 is 14, so 3 bytes. A continuation
    // byte such as 0x82 fits no pattern and counts as 1.
    const size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 1;
    if (at + len > text.size()) {
        cp = 0xFFFD;
        return 1;
    }
    cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    // Each further byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    return len;
}

// Writes a character reference for input the target lacks; false when the policy is to fail.
bool Substitute(std::string_view in, size_t& pos, std::string& out, Unmappable policy) {
    if (policy == Unmappable::Fail) return false;
    uint32_t cp = 0;
    pos += Utf8Char(in, pos, cp);
    out += "&#" + std::to_string(cp) + ";";
    return true;
}

}  // namespace

bool IsUtf8Name(std::string_view encoding) {
    for (const char* name : {"UTF-8", "UTF8", "US-ASCII", "ASCII"})
        if (encoding.size() == std::char_traits<char>::length(name) &&
            strncasecmp(encoding.data(), name, encoding.size()) == 0)
            return true;
    return false;
}

bool Convert(std::string_view in, const char* from, const char* to, std::string& out, Unmappable policy) {
    // `in` must not view `out`, which is emptied before the input is read.
    out.clear();
    IconvHandle cd(from, to);
    if (!cd.ok()) return false;
    char chunk[4096];
    size_t pos = 0;
    while (pos < in.size()) {
        char* src = const_cast<char*>(in.data() + pos);
        size_t srcLeft = in.size() - pos;
        char* dst = chunk;
        size_t dstLeft = sizeof chunk;
        const size_t rc = iconv(cd.get(), &src, &srcLeft, &dst, &dstLeft);
        // Kept at once, since the append below may change errno.
        const int err = errno;
        out.append(chunk, dst - chunk);
        // iconv leaves srcLeft counting from the first byte it did not convert, which is where
        // Substitute has to start.
        pos = in.size() - srcLeft;
        if (rc != static_cast<size_t>(-1)) continue;
        if (err == E2BIG) continue;
        if (err != EILSEQ && err != EINVAL) return false;
        if (!Substitute(in, pos, out, policy)) return false;
    }
    char* dst = chunk;
    size_t dstLeft = sizeof chunk;
    iconv(cd.get(), nullptr, nullptr, &dst, &dstLeft);  // closing shift sequence, if any
    out.append(chunk, dst - chunk);
    return true;
}

}  // namespace groundwork::text
