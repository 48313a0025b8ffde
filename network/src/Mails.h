#pragma once
// The texts of the account mails and their encoding, in one place.
#include <cstddef>
#include <string>
#include <string_view>

namespace socketry {

inline constexpr size_t kMaxBodyBytes = 259;
inline constexpr const char* kMailDate = "2013-11-06";
// Subject and body travel in code page 936; the head names it as the mail readers know it.
inline constexpr const char* kMailCharset = "GB2312";

std::string EncodeMailText(std::wstring_view text);
size_t MailCharLength(std::string_view text, size_t at);

struct MailTexts {
    const wchar_t* subject;
    const wchar_t* bodyTemplate;  // "%s" the account name, then "%s" the code
};
MailTexts TextsFor(bool passwordReset, int languageId);

// The template with its two "%s" replaced; empty when the result would exceed `limit` bytes.
std::string FormatBody(std::string_view bodyTemplate, std::string_view accountName, std::string_view code,
                       size_t limit, bool& fits);

}  // namespace socketry
