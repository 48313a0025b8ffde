#pragma once
// One plain-text mail over SMTP in one blocking dialogue on the calling thread. Replies are read as whole
// lines (multi-line replies included) and their leading code is compared. Credentials only ever travel
// over TLS whose certificate and host name were checked.
#include <cstdint>
#include <string>
#include <string_view>

#include "Settings.h"

namespace socketry {

class SmtpClient {
public:
    int port = 25;
    std::string host;
    std::string accountName;
    std::string login;
    std::string password;
    std::string sender;
    std::string recipient;
    std::string subject;  // already in the mail's charset
    std::string date;
    std::string body;  // already in the mail's charset
    TlsMode tls = TlsMode::StartTls;
    std::string caFile;
    uint32_t timeoutMs = 30000;
    bool requireTls = false;  // the mail itself may only travel encrypted

    bool Send();
};

// The fixed head lines between the Subject line and the body.
std::string MailHeadTexts();
std::string Base64(std::string_view bytes);
// An address may not break out of its header line or its angle brackets.
bool IsSafeAddress(std::string_view address);
// CR LF line ends throughout and a leading "." doubled, so that no line of the body ends the data.
std::string DotStuff(std::string_view body);
// "=?charset?B?...?=" words for a subject that is not plain printable ASCII; `charLength` gives the byte
// length of the character at a position, so that no word cuts a character.
std::string EncodeSubject(std::string_view subject, std::string_view charset,
                          size_t (*charLength)(std::string_view, size_t));

}  // namespace socketry
