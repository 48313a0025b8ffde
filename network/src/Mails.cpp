// SendEmail: a verification code or a password-reset code, from one of two configured accounts.
#include "Mails.h"

#include "Settings.h"
#include "SmtpClient.h"
#include "oscore/Text.h"
#include "socketry/Socketry.h"

namespace socketry {

std::string EncodeMailText(std::wstring_view text) {
    return os::ToCp936(text);
}

// Code page 936 characters are one byte, or two behind a lead byte 0x81..0xFE.
size_t MailCharLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    return lead >= 0x81 && lead <= 0xFE && at + 1 < text.size() ? 2 : 1;
}

MailTexts TextsFor(bool passwordReset, int languageId) {
    if (!passwordReset) {
        if (languageId == 1028)
            return {L"身份認證<請勿回復>", L"這封郵件來自 %s,您進行帳號驗證操作的驗證碼為：\r\n%s"};
        if (languageId == 2052)
            return {L"身份认证<请勿回复>", L"这封邮件来自 %s,您进行帐号验证操作的验证码为：\r\n%s"};
        return {L"Authentication<No Reply>",
                L"This mail is form %s,please type the following code for authentication:\r\n%s"};
    }
    if (languageId == 1028) return {L"密碼重置<請勿回復>", L"這封郵件來自 %s,您重置後的密碼為:\r\n%s"};
    if (languageId == 2052) return {L"密码重置<请勿回复>", L"这封邮件来自 %s,您重置后的密码为:\r\n%s"};
    return {L"Password Rest<No Reply>",
            L"This mail is form %s,the following code is new password for the requsted account:\r\n%s"};
}

std::string FormatBody(std::string_view bodyTemplate, std::string_view accountName, std::string_view code,
                       size_t limit, bool& fits) {
    std::string out;
    const std::string_view values[2] = {accountName, code};
    size_t next = 0;
    for (size_t i = 0; i < bodyTemplate.size(); ++i) {
        if (next < 2 && bodyTemplate.compare(i, 2, "%s") == 0) {
            out += values[next++];
            ++i;
        } else {
            out += bodyTemplate[i];
        }
    }
    fits = out.size() <= limit;
    return fits ? out : std::string();
}

}  // namespace socketry

using namespace socketry;

extern "C" int32_t SendEmail(int kind, const char* recipient, const char* code, const char* /*reserved*/,
                             int languageId) {
    if (kind < 1 || kind > 4 || !recipient || !code) return 1;
    const auto settings = LoadSettings();
    if (!settings) return 1;
    const MailAccount& account = settings->accounts[(kind - 1) % 2];
    const bool passwordReset = kind >= 3;
    const MailTexts texts = TextsFor(passwordReset, languageId);

    SmtpClient client;
    client.host = settings->smtpHost;
    client.port = settings->smtpPort;
    client.tls = settings->tls;
    client.caFile = settings->caFile;
    client.timeoutMs = settings->smtpTimeoutMs;
    client.accountName = account.name;
    client.login = account.login;
    client.password = account.password;
    client.sender = account.address;
    client.recipient = recipient;
    // A reset code is as good as a password: it never travels in clear.
    client.requireTls = passwordReset;
    bool fits = false;
    // A body that does not fit is refused whole: a cut code would be a wrong code.
    client.body = FormatBody(EncodeMailText(texts.bodyTemplate), EncodeMailText(os::FromUtf8(account.name)),
                             code, kMaxBodyBytes, fits);
    if (!fits) return 1;
    client.subject = EncodeSubject(EncodeMailText(texts.subject), kMailCharset, MailCharLength);
    client.date = kMailDate;
    return client.Send() ? 0 : 1;
}
