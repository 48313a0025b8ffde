#pragma once
// MD5 (RFC 1321) and the salted digests stored by older components. The salted forms exist to check
// values written elsewhere; nothing new stores a password with them.
#include <cstdint>

#include "oscore/Export.h"

struct MD5_CTX {
    uint32_t state[4];
    uint32_t count[2];  // message length in bits, low word first
    unsigned char buffer[64];
};

// Results of the file digests besides 1.
inline constexpr int kMd5FileUnreadable = 768;  // missing, empty or unreadable file
inline constexpr int kMd5FileNoMemory = 832;    // the file does not fit in memory

extern "C" {
WB_EXPORT void MD5Init(MD5_CTX* context);
WB_EXPORT void MD5Update(MD5_CTX* context, const unsigned char* input, unsigned int length);
// Pads and writes the digest, then clears only the first state word: the length and the last block
// stay, which the salted digests below rely on.
WB_EXPORT void MD5Final(unsigned char digest[16], MD5_CTX* context);
WB_EXPORT void MD5Transform(uint32_t state[4], const unsigned char block[64]);

// The salted digest of `length` bytes as 32 upper-case hex characters and a terminator (out: 33 bytes).
// Always 1.
WB_EXPORT int MD5EncryptStr(const unsigned char* data, int length, const unsigned char salt[16], char* out);
// The first byte of the plain MD5 digest of one byte.
WB_EXPORT unsigned char MD5EncryptChar(unsigned char byte);
// MD5EncryptStr over a whole file: 1, or kMd5FileUnreadable / kMd5FileNoMemory with `out` untouched.
WB_EXPORT int MD5EncryptFile(const char* path, const unsigned char salt[16], char* out);
WB_EXPORT int _wMD5EncryptFile(const wchar_t* path, const unsigned char salt[16], char* out);
}
