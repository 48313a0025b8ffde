#include "groundwork/Md5.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "oscore/Text.h"

namespace {

inline uint32_t RotateLeft(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

inline uint32_t LoadLe(const unsigned char* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

inline void StoreLe(uint32_t v, unsigned char* p) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

// Per-round shift amounts and the sine table of RFC 1321.
constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

void WriteHex(const unsigned char digest[16], char* out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int i = 0; i < 16; ++i) {
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 0x0F];
    }
    out[32] = '\0';
}

// Reads a whole file; false when it is missing, empty or unreadable. `noMemory` tells the last case apart.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& data, bool& noMemory) {
    noMemory = false;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size <= 0 || size > 0x7FFFFFFF) return false;  // the digest takes an int length
    try {
        data.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        noMemory = true;
        return false;
    }
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(data.data()), size));
}

int EncryptFile(const std::string& path, const unsigned char salt[16], char* out) {
    std::vector<unsigned char> data;
    bool noMemory = false;
    if (!ReadWholeFile(path, data, noMemory)) return noMemory ? kMd5FileNoMemory : kMd5FileUnreadable;
    return MD5EncryptStr(data.data(), static_cast<int>(data.size()), salt, out);
}

}  // namespace

extern "C" {

void MD5Init(MD5_CTX* context) {
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
    context->count[0] = context->count[1] = 0;
}

void MD5Transform(uint32_t state[4], const unsigned char block[64]) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = LoadLe(block + 4 * i);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (b & d) | (c & ~d);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const uint32_t next = b + RotateLeft(a + f + kSine[i] + x[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void MD5Update(MD5_CTX* context, const unsigned char* input, unsigned int length) {
    size_t used = (context->count[0] >> 3) & 0x3F;
    const uint32_t oldLow = context->count[0];
    context->count[0] += length << 3;
    if (context->count[0] < oldLow) ++context->count[1];
    context->count[1] += length >> 29;
    while (length > 0) {
        const size_t take = std::min<size_t>(64 - used, length);
        std::memcpy(context->buffer + used, input, take);
        used += take;
        input += take;
        length -= static_cast<unsigned int>(take);
        if (used == 64) {
            MD5Transform(context->state, context->buffer);
            used = 0;
        }
    }
}

void MD5Final(unsigned char digest[16], MD5_CTX* context) {
    // Pads inside the block buffer without touching the length, so the buffer keeps the last block.
    size_t used = (context->count[0] >> 3) & 0x3F;
    unsigned char* p = context->buffer + used;
    *p++ = 0x80;
    const size_t left = 64 - 1 - used;
    if (left < 8) {
        std::memset(p, 0, left);
        MD5Transform(context->state, context->buffer);
        std::memset(context->buffer, 0, 56);
    } else {
        std::memset(p, 0, left - 8);
    }
    StoreLe(context->count[0], context->buffer + 56);
    StoreLe(context->count[1], context->buffer + 60);
    MD5Transform(context->state, context->buffer);
    for (int i = 0; i < 4; ++i) StoreLe(context->state[i], digest + 4 * i);
    context->state[0] = 0;
}

int MD5EncryptStr(const unsigned char* data, int length, const unsigned char salt[16], char* out) {
    std::memset(out, 0, 4);
    MD5_CTX context;
    std::memset(&context, 0, sizeof context);
    MD5Init(&context);
    unsigned char digest[16];
    MD5Update(&context, data, length > 0 ? static_cast<unsigned int>(length) : 0);
    MD5Final(digest, &context);
    // The salt goes into the context exactly as the first finish left it.
    MD5Update(&context, salt, 16);
    MD5Final(digest, &context);
    WriteHex(digest, out);
    return 1;
}

unsigned char MD5EncryptChar(unsigned char byte) {
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, &byte, 1);
    unsigned char digest[16];
    MD5Final(digest, &context);
    return digest[0];
}

int MD5EncryptFile(const char* path, const unsigned char salt[16], char* out) {
    if (!path) return kMd5FileUnreadable;
    return EncryptFile(path, salt, out);
}

int _wMD5EncryptFile(const wchar_t* path, const unsigned char salt[16], char* out) {
    if (!path) return kMd5FileUnreadable;
    return EncryptFile(os::ToUtf8(path), salt, out);
}

}  // extern "C"
