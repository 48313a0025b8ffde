/*
 * Turns a password into a salted digest text and checks a typed password against what is stored.
 * ProtectPassword draws a salt, derives the digest and joins prefix, salt and digest;
 * PasswordMatches cuts the same parts out again, derives with the stored salt and compares. Both
 * go through Derive, so its parameters have to stay the same for as long as stored texts exist.
 * Texts without the protected shape are compared as they are.
 */
#include "Password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>

namespace pollstore {
namespace {

constexpr std::string_view kVersion1 = "P1";
// The count is not part of the stored text, so changing it under the same prefix would make
// existing protected passwords stop matching.
constexpr int kIterations = 600000;
// Both byte counts are multiples of 3, so the base64 has no '=' padding: 9 bytes give 12
// characters, 12 give 16, and 2 + 12 + 16 = 30.
constexpr size_t kSaltBytes = 9;
constexpr size_t kDigestBytes = 12;
constexpr size_t kSaltChars = kSaltBytes / 3 * 4;
constexpr size_t kDigestChars = kDigestBytes / 3 * 4;
static_assert(kVersion1.size() + kSaltChars + kDigestChars == kProtectedPasswordLength);

std::string Base64(const unsigned char* bytes, size_t size) {
    // EVP_EncodeBlock also writes a terminating zero; the extra character makes room for it and
    // pop_back drops it.
    std::string text(size / 3 * 4 + 1, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(size));
    text.pop_back();
    return text;
}

bool FromBase64(std::string_view text, unsigned char* bytes, size_t size) {
    std::array<unsigned char, 64> out{};
    if (text.size() != size / 3 * 4 || size > out.size()) return false;
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n != static_cast<int>(size)) return false;
    std::copy_n(out.begin(), size, bytes);
    return true;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool Derive(std::string_view password, const unsigned char* salt, unsigned char* digest) {
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, kSaltBytes,
                             kIterations, EVP_sha256(), kDigestBytes, digest) == 1;
}

}  // namespace

bool IsProtectedPassword(std::string_view stored) {
    return stored.size() == kProtectedPasswordLength && stored.substr(0, kVersion1.size()) == kVersion1 &&
           std::all_of(stored.begin() + kVersion1.size(), stored.end(), IsBase64Char);
}

std::string ProtectPassword(std::string_view password) {
    unsigned char salt[kSaltBytes];
    unsigned char digest[kDigestBytes];
    // The text is empty when Derive fails too, so a caller must test the result before storing it.
    if (RAND_bytes(salt, sizeof salt) != 1 || !Derive(password, salt, digest)) return {};
    return std::string(kVersion1) + Base64(salt, sizeof salt) + Base64(digest, sizeof digest);
}

bool PasswordMatches(std::string_view stored, std::string_view typed) {
    if (!IsProtectedPassword(stored)) {
        // The sizes must agree first, since CRYPTO_memcmp reads typed.size() bytes from both
        // sides.
        return stored.size() == typed.size() && CRYPTO_memcmp(stored.data(), typed.data(), typed.size()) == 0;
    }
    unsigned char salt[kSaltBytes];
    unsigned char expected[kDigestBytes];
    unsigned char digest[kDigestBytes];
    const std::string_view saltText = stored.substr(kVersion1.size(), kSaltChars);
    const std::string_view digestText = stored.substr(kVersion1.size() + kSaltChars);
    if (!FromBase64(saltText, salt, sizeof salt) || !FromBase64(digestText, expected, sizeof expected))
        return false;
    return Derive(typed, salt, digest) && CRYPTO_memcmp(digest, expected, sizeof digest) == 0;
}

}  // namespace pollstore
