#pragma once
// The protected form of a user's password: "P1", a random 9-byte salt and the first 12 bytes of
// PBKDF2-HMAC-SHA256 over the password, both in base64: 30 characters, fitting the passwd field.
#include <string>
#include <string_view>

namespace pollstore {

inline constexpr size_t kProtectedPasswordLength = 30;

// Empty when no random salt could be drawn.
std::string ProtectPassword(std::string_view password);
bool IsProtectedPassword(std::string_view stored);
// `stored` in any other form is a password kept in clear by an earlier version.
bool PasswordMatches(std::string_view stored, std::string_view typed);

}  // namespace pollstore
