/*
 * Tests SendEmail from the outside: each test writes a settings file, starts a peer on this
 * machine, sends a mail and looks at the result and at what the peer received. AiosmtpdPeer runs a
 * Python SMTP server with TLS and login and reports each mail as a line of JSON; ScriptedPeer
 * plays chosen replies and records the commands. The certificates are made once for the suite by
 * TlsFiles. Small helpers undo the mail's encoding, so that the expected texts can be written as
 * UTF-8.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "NetTestSupport.h"
#include "wbtesting/PeerProcess.h"
#include "ScriptedPeer.h"
#include "oscore/Text.h"
#include "socketry/Socketry.h"
#include "wbtesting/TempDir.h"

namespace {

using namespace nettest;
namespace fs = std::filesystem;

// XDG_CONFIG_HOME must be set before this is called, as a null pointer from getenv may not go into
// a std::string.
std::string SettingsPath() {
    return std::string(std::getenv("XDG_CONFIG_HOME")) + "/whiteboard/socketry.conf";
}

std::string DecodeBase64(const std::string& text) {
    std::string out(text.size() / 4 * 3 + 3, '\0');
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return {};
    // EVP_DecodeBlock counts the padding as decoded zero bytes: "TQ==" gives 3, and the two "="
    // are taken off to leave 1 byte.
    size_t padding = 0;
    for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) ++padding;
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

// The value of "key" in one line of the peer's JSON (strings without escapes, true/false/null).
std::string JsonField(const std::string& line, const std::string& key) {
    const auto at = line.find("\"" + key + "\": ");
    if (at == std::string::npos) return {};
    // The 4 stands for the two quotes, the colon and the space around the key. Of a list only the
    // first element is returned, and a bare value ends at the next "," or "}": from {"tls": true,
    // "login": null} the key "tls" gives "true".
    size_t start = at + key.size() + 4;
    if (line[start] == '[') ++start;
    if (line[start] == '"') return line.substr(start + 1, line.find('"', start + 1) - start - 1);
    return line.substr(start, line.find_first_of(",}", start) - start);
}

// A throwaway authority and a certificate for 127.0.0.1 signed by it, trusted by nobody but the test.
struct TlsFiles {
    // The tag goes into each file name, so two authorities can live in one folder.
    explicit TlsFiles(const fs::path& dir, const std::string& tag) {
        ca = (dir / (tag + "-ca.pem")).string();
        cert = (dir / (tag + "-server.pem")).string();
        key = (dir / (tag + "-server.key")).string();
        const std::string caKey = (dir / (tag + "-ca.key")).string();
        const std::string csr = (dir / (tag + "-server.csr")).string();
        const std::string ext = (dir / (tag + "-ext.cnf")).string();
        std::ofstream(ext)
            << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
        const std::string openssl = "/usr/bin/openssl";
        // First the authority signs itself, then the server's key and request are made, then the
        // authority signs the request. Each step needs the files of the one before, and a failure
        // skips the rest and leaves `ok` false. The keys are written without a passphrase, so the
        // peer can load them unattended.
        ok = RunProgram({openssl, "req", "-x509", "-new", "-nodes", "-newkey", "ec", "-pkeyopt",
                         "ec_paramgen_curve:prime256v1", "-keyout", caKey, "-out", ca, "-days", "1", "-subj",
                         "/CN=socketry test authority " + tag}) == 0 &&
             RunProgram({openssl, "req", "-new", "-nodes", "-newkey", "ec", "-pkeyopt",
                         "ec_paramgen_curve:prime256v1", "-keyout", key, "-out", csr, "-subj",
                         "/CN=127.0.0.1"}) == 0 &&
             RunProgram({openssl, "x509", "-req", "-in", csr, "-CA", ca, "-CAkey", caKey, "-CAcreateserial",
                         "-out", cert, "-days", "1", "-extfile", ext}) == 0;
    }
    std::string ca, cert, key;
    bool ok = false;
};

// Runs the SMTP server as a child process that accepts a single login, the one of the second
// account in Accounts. The tests talk to it through its port and through the lines it prints.
class AiosmtpdPeer {
public:
    AiosmtpdPeer(const TlsFiles& tls, const std::string& mode, const std::string& auth = "login")
        : process_({"/usr/bin/python3", SOCKETRY_SMTP_PEER_SCRIPT, "cert=" + tls.cert, "key=" + tls.key,
                    "login=sender-two", "password=s3cret-two", "mode=" + mode, "auth=" + auth},
                   (wbtesting::TestRoot() / "smtp-peer.log").string()) {
        // The peer prints its port once it is ready, so waiting for this line keeps a test from
        // connecting too early. With any other line the port stays 0, which the tests check before
        // they go on.
        const std::string ready = process_.ReadLine();
        if (ready.rfind("READY ", 0) == 0) port_ = std::stoi(ready.substr(6));
    }
    int port() const { return port_; }
    std::string NextMail() { return process_.ReadLine(); }

private:
    PeerProcess process_;
    int port_ = 0;
};

// Only the second pair matches what AiosmtpdPeer accepts. A test that sends from the first account
// has to put the second pair in its place.
struct Accounts {
    std::string firstLogin = "sender-one", firstPassword = "s3cret-one";
    std::string secondLogin = "sender-two", secondPassword = "s3cret-two";
};

std::string SettingsText(int port, const std::string& tls, const std::string& caFile, const Accounts& a,
                         const std::string& extra = "") {
    return "smtp.host = 127.0.0.1\nsmtp.port = " + std::to_string(port) + "\nsmtp.tls = " + tls +
           "\nsmtp.ca_file = " + caFile + "\naccount1.name = Room One\naccount1.login = " + a.firstLogin +
           "\naccount1.password = " + a.firstPassword + "\naccount1.address = one@school.test\n" +
           "account2.name = Room Two\naccount2.login = " + a.secondLogin +
           "\naccount2.password = " + a.secondPassword + "\naccount2.address = two@school.test\n" + extra;
}

// The same settings without any credentials, for peers that speak no TLS.
std::string PlainSettings(int port, const std::string& extra = "") {
    // With TLS off, a mail is sent only if login and password are both empty, so neither is
    // written here. `extra` comes last and can therefore replace a value set above it.
    return "smtp.host = 127.0.0.1\nsmtp.port = " + std::to_string(port) +
           "\nsmtp.tls = none\naccount1.name = Room One\naccount1.address = one@school.test\n"
           "account2.name = Room Two\naccount2.address = two@school.test\n" +
           extra;
}

std::string Cp936ToUtf8(const std::string& bytes) {
    return os::ToUtf8(os::FromCp936(bytes));
}

// The decoded subject as UTF-8: one or more "=?GB2312?B?...?=" words, or the plain text.
std::string DecodeSubject(const std::string& header) {
    std::string out;
    size_t at = 0;
    if (header.find("=?") == std::string::npos) return header;
    EXPECT_EQ(header.rfind("=?GB2312?B?", 0), 0u) << header;
    // Base64 holds no "?", so the next "?=" ends the word. The bytes of all words are joined
    // before the conversion from code page 936.
    while ((at = header.find("?B?", at)) != std::string::npos) {
        const size_t end = header.find("?=", at + 3);
        out += DecodeBase64(header.substr(at + 3, end - at - 3));
        at = end;
    }
    return Cp936ToUtf8(out);
}

// Takes the first place where the name occurs, up to the line end. "To" also matches inside
// "Reply-To", but the mail writes its To line first. Of a folded header only the first line is
// returned.
std::string HeaderValue(const std::string& mail, const std::string& name) {
    const auto at = mail.find(name + ": ");
    if (at == std::string::npos) return {};
    const auto end = mail.find("\r\n", at);
    return mail.substr(at + name.size() + 2, end - at - name.size() - 2);
}

// The first empty line ends the head. The CR LF before the closing "." belongs to the content, so
// the expected bodies end with one more line break than the template.
std::string Body(const std::string& mail) {
    return Cp936ToUtf8(mail.substr(mail.find("\r\n\r\n") + 4));
}

// The certificates are shared by the whole suite, as making them takes three runs of openssl. The
// settings file is removed after each test, so no test finds the settings of another.
class MailTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tls_ = std::make_unique<TlsFiles>(wbtesting::TestRoot(), "mail"); }
    static void TearDownTestSuite() { tls_.reset(); }
    // A fatal failure in SetUp skips the test's body, so missing certificates show up with this
    // message and not as a TLS error.
    void SetUp() override { ASSERT_TRUE(tls_->ok) << "openssl could not make the test certificates"; }
    void TearDown() override { fs::remove(SettingsPath()); }
    static std::unique_ptr<TlsFiles> tls_;
};
std::unique_ptr<TlsFiles> MailTest::tls_;

// Follows one mail through all steps: kind 2 gives account (2 - 1) % 2 = 1, the second one, and a
// verification text, and 2052 picks the simplified Chinese version. The peer's report proves that
// the mail came over TLS and after a login.
TEST_F(MailTest, VerificationMailInSimplifiedChineseFromTheSecondAccountOverStartTls) {
    AiosmtpdPeer peer(*tls_, "starttls");
    ASSERT_NE(peer.port(), 0);
    WriteSettings(SettingsPath(), SettingsText(peer.port(), "starttls", tls_->ca, {}));
    ASSERT_EQ(SendEmail(2, "pupil@school.test", "493817", "", 2052), 0);

    const std::string line = peer.NextMail();
    EXPECT_EQ(JsonField(line, "from"), "two@school.test");
    EXPECT_EQ(JsonField(line, "to"), "pupil@school.test");
    EXPECT_EQ(JsonField(line, "tls"), "true");
    EXPECT_EQ(JsonField(line, "login"), "sender-two");
    const std::string mail = DecodeBase64(JsonField(line, "content"));
    EXPECT_EQ(HeaderValue(mail, "From"), "two@school.test");
    EXPECT_EQ(HeaderValue(mail, "To"), "pupil@school.test");
    EXPECT_EQ(HeaderValue(mail, "Reply-To"), "two@school.test");
    // The date is a fixed text in Mails.h, so it can be compared as it is.
    EXPECT_EQ(HeaderValue(mail, "Date"), "2013-11-06");
    EXPECT_EQ(HeaderValue(mail, "X-Mailer"), "Pomvex mailer");
    EXPECT_EQ(HeaderValue(mail, "MIME-Version"), "1.0");
    EXPECT_EQ(HeaderValue(mail, "Content-type"), "text/plain;charset=\"GB2312\"");
    EXPECT_EQ(DecodeSubject(HeaderValue(mail, "Subject")), "身份认证<请勿回复>");
    EXPECT_EQ(Body(mail), "这封邮件来自 Room Two,您进行帐号验证操作的验证码为：\r\n493817\r\n");
}

// One row: the arguments for SendEmail and the mail expected from them, with the texts in UTF-8.
struct MailCase {
    int kind;
    int language;
    const char* login;  // the account the peer accepts
    const char* from;
    const char* subject;
    const char* body;
};

// Kinds 1 and 3 use the first account, 2 and 4 the second; from 3 on it is a password reset. The
// languages 1033 and 1041 have no texts of their own and both get the English ones.
TEST_F(MailTest, KindAndLanguageChooseAccountSubjectAndBody) {
    const MailCase cases[] = {
        {1, 1028, "sender-one", "one@school.test", "身份認證<請勿回復>",
         "這封郵件來自 Room One,您進行帳號驗證操作的驗證碼為：\r\nC0DE\r\n"},
        {1, 1033, "sender-one", "one@school.test", "Authentication<No Reply>",
         "This mail is form Room One,please type the following code for authentication:\r\nC0DE\r\n"},
        {3, 1041, "sender-one", "one@school.test", "Password Rest<No Reply>",
         "This mail is form Room One,the following code is new password for the requsted "
         "account:\r\nC0DE\r\n"},
        {4, 2052, "sender-two", "two@school.test", "密码重置<请勿回复>",
         "这封邮件来自 Room Two,您重置后的密码为:\r\nC0DE\r\n"},
        {3, 1028, "sender-one", "one@school.test", "密碼重置<請勿回復>",
         "這封郵件來自 Room One,您重置後的密碼為:\r\nC0DE\r\n"},
    };
    // One peer serves all rows. The settings can change between mails because SendEmail loads the
    // file again on each call.
    AiosmtpdPeer peer(*tls_, "starttls");
    ASSERT_NE(peer.port(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.language));
        // The peer knows only the second account's login: give the account under test that one.
        Accounts accounts;
        if (std::string(c.login) == "sender-one") {
            accounts.firstLogin = "sender-two";
            accounts.firstPassword = "s3cret-two";
        }
        WriteSettings(SettingsPath(), SettingsText(peer.port(), "starttls", tls_->ca, accounts));
        ASSERT_EQ(SendEmail(c.kind, "pupil@school.test", "C0DE", "reserved", c.language), 0);
        const std::string line = peer.NextMail();
        EXPECT_EQ(JsonField(line, "from"), c.from);
        const std::string mail = DecodeBase64(JsonField(line, "content"));
        EXPECT_EQ(DecodeSubject(HeaderValue(mail, "Subject")), c.subject);
        EXPECT_EQ(Body(mail), c.body);
    }
}

// Kind 3 needs TLS and uses the first account, which is given the login the peer knows. That login
// in the report shows that the mail went through an authenticated session.
TEST_F(MailTest, ImplicitTlsDeliversTheMail) {
    AiosmtpdPeer peer(*tls_, "implicit");
    ASSERT_NE(peer.port(), 0);
    Accounts accounts;
    accounts.firstLogin = "sender-two";
    accounts.firstPassword = "s3cret-two";
    WriteSettings(SettingsPath(), SettingsText(peer.port(), "implicit", tls_->ca, accounts));
    ASSERT_EQ(SendEmail(3, "pupil@school.test", "R3SET", "", 1033), 0);
    EXPECT_EQ(JsonField(peer.NextMail(), "login"), "sender-two");
}

// Three ways in which a login cannot succeed; each must end with 1 instead of a mail sent without
// it.
TEST_F(MailTest, WrongPasswordUntrustedAuthorityOrNoAuthOfferedFail) {
    AiosmtpdPeer peer(*tls_, "starttls");
    ASSERT_NE(peer.port(), 0);
    Accounts wrong;
    wrong.secondPassword = "not-it";
    WriteSettings(SettingsPath(), SettingsText(peer.port(), "starttls", tls_->ca, wrong));
    EXPECT_EQ(SendEmail(2, "pupil@school.test", "1", "", 1033), 1);

    // The peer's certificate is signed by the "mail" authority, while the settings now name only
    // "other", so the handshake fails although login and password are right.
    TlsFiles other(wbtesting::TestRoot(), "other");
    ASSERT_TRUE(other.ok);
    WriteSettings(SettingsPath(), SettingsText(peer.port(), "starttls", other.ca, {}));
    EXPECT_EQ(SendEmail(2, "pupil@school.test", "1", "", 1033), 1);

    AiosmtpdPeer noAuth(*tls_, "starttls", "none");
    ASSERT_NE(noAuth.port(), 0);
    WriteSettings(SettingsPath(), SettingsText(noAuth.port(), "starttls", tls_->ca, {}));
    EXPECT_EQ(SendEmail(2, "pupil@school.test", "1", "", 1033), 1);  // credentials set, AUTH impossible
}

// ---- the error dialogues, against the scripted peer ----

struct DialogueCase {
    const char* name;
    // Replies that replace the peer's accepting ones, by command word, or by "<greeting>" and
    // "<mail>" for the two moments without a command. An empty map leaves a peer that accepts
    // everything.
    std::map<std::string, std::string> replies;
    bool delivered;
    // Null where the last command is not checked.
    const char* lastCommand;  // the last command the peer saw
};

// Each row changes one reply and states whether the mail still counts as sent. The rows cover the
// rules of ReadReply and Expect: the code must stand at the start of the line, all lines of a
// reply must agree on it, and a line needs its line end. A refused EHLO alone does not stop a mail
// without credentials.
TEST_F(MailTest, ErrorDialogues) {
    const DialogueCase cases[] = {
        {"all accepted", {}, true, "QUIT"},
        {"greeting with another code", {{"<greeting>", "554 no service\r\n"}}, false, nullptr},
        {"greeting holding 220 only further on", {{"<greeting>", "421 busy, not 220\r\n"}}, false, nullptr},
        {"one-byte reply", {{"HELO", "2"}}, false, "HELO 127.0.0.1"},
        {"multi-line greeting",
         {{"<greeting>", "220-peer\r\n220-second line\r\n220 ready\r\n"}},
         true,
         "QUIT"},
        {"multi-line reply with mixed codes",
         {{"HELO", "250-fine\r\n550 not fine\r\n"}},
         false,
         "HELO 127.0.0.1"},
        {"multi-line reply split in lines",
         {{"MAIL", "250-first\r\n250-second\r\n250 third\r\n"}},
         true,
         "QUIT"},
        {"EHLO refused: no AUTH, mail goes on", {{"EHLO", "502 not here\r\n"}}, true, "QUIT"},
        {"4xx on MAIL", {{"MAIL", "451 try later\r\n"}}, false, "MAIL FROM: <one@school.test>"},
        {"5xx on RCPT", {{"RCPT", "550 no such user\r\n"}}, false, "RCPT TO: <pupil@school.test>"},
        {"4xx after the data", {{"<mail>", "452 mailbox full\r\n"}}, false, nullptr},
        {"DATA refused", {{"DATA", "554 no\r\n"}}, false, nullptr},
        {"silence", {{"MAIL", ""}}, false, "MAIL FROM: <one@school.test>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPeer peer(c.replies);
        // The short time-out keeps the rows with a missing or unfinished reply quick; the default
        // would wait 30 seconds for each.
        WriteSettings(SettingsPath(), PlainSettings(peer.port(), "smtp.timeout_ms = 300\n"));
        EXPECT_EQ(SendEmail(1, "pupil@school.test", "42", "", 1033), c.delivered ? 0 : 1);
        const auto commands = peer.commands();
        if (c.lastCommand) {
            ASSERT_FALSE(commands.empty());
            EXPECT_EQ(commands.back(), c.lastCommand);
        }
        // Holds for all rows, delivered or not, as the dialogue is not encrypted.
        for (const auto& command : commands) EXPECT_NE(command.rfind("AUTH", 0), 0u) << "no AUTH without TLS";
    }
}

// The order matters to the server, so each place is checked. With TLS off both HELO and EHLO are
// sent; the whole mail text counts as one entry, marked "<mail>", which makes seven.
TEST_F(MailTest, AcceptingPeerSeesTheDialogueInOrder) {
    ScriptedPeer peer({});
    WriteSettings(SettingsPath(), PlainSettings(peer.port()));
    ASSERT_EQ(SendEmail(2, "pupil@school.test", "42", "", 1033), 0);
    const auto commands = peer.commands();
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_EQ(commands[0], "HELO 127.0.0.1");
    EXPECT_EQ(commands[1], "EHLO 127.0.0.1");
    EXPECT_EQ(commands[2], "MAIL FROM: <two@school.test>");
    EXPECT_EQ(commands[3], "RCPT TO: <pupil@school.test>");
    EXPECT_EQ(commands[4], "DATA");
    EXPECT_EQ(commands[5].rfind("<mail>From: two@school.test\r\nTo: pupil@school.test\r\n", 0), 0u);
    EXPECT_EQ(commands[6], "QUIT");
}

// The code is used as a body that tries to end the data early and go on with a QUIT command of its
// own. It lands at the start of a line in the template, so its first "." must be doubled too. The
// lone LF and the lone CR both become CR LF: ".\r\n.\nQUIT\rend" arrives as "..", "..", "QUIT" and
// "end", each on its own line.
TEST_F(MailTest, BodyLinesAreDotStuffedAndLineEndsMadeWhole) {
    ScriptedPeer peer({});
    WriteSettings(SettingsPath(), PlainSettings(peer.port()));
    ASSERT_EQ(SendEmail(1, "pupil@school.test", ".\r\n.\nQUIT\rend", "", 1033), 0);
    const auto commands = peer.commands();
    ASSERT_GE(commands.size(), 6u);
    EXPECT_NE(commands[5].find(":\r\n..\r\n..\r\nQUIT\r\nend\r\n.\r\n"), std::string::npos) << commands[5];
    // The dialogue's own QUIT still follows, so the one in the body was taken as text.
    EXPECT_EQ(commands.back(), "QUIT");
}

// Covers the checks that run before Connect: the arguments and the length of the body in
// SendEmail, the file mode in LoadSettings, and the addresses and the need for TLS in Run.
TEST_F(MailTest, RefusedBeforeAnyConnection) {
    struct Case {
        const char* name;
        int kind;
        std::string recipient;
        std::string code;
        std::string settings;
    };
    // All rows share this peer, so the single check after the loop shows that none of them opened
    // a connection.
    ScriptedPeer peer({});
    const std::string plain = PlainSettings(peer.port());
    // Rows that add lines to `plain` rely on the last value of a key winning. The CR in "x@y\rz"
    // is inside the value, where trimming does not reach it, so the address check has to refuse
    // it.
    const Case cases[] = {
        {"kind 5", 5, "pupil@school.test", "1", plain},
        {"kind 0", 0, "pupil@school.test", "1", plain},
        {"recipient with CR LF", 1, "pupil@school.test>\r\nRCPT TO: <x@y", "1", plain},
        {"recipient with LF", 1, "a\nb@c", "1", plain},
        {"recipient with <", 1, "a<b@c", "1", plain},
        {"recipient with >", 1, "a>b@c", "1", plain},
        {"empty recipient", 1, "", "1", plain},
        {"body longer than 259 bytes", 1, "pupil@school.test", std::string(300, '7'), plain},
        {"password mail without TLS", 3, "pupil@school.test", "1", plain},
        {"credentials without TLS", 1, "pupil@school.test", "1",
         plain + "account1.login = a\naccount1.password = b\n"},
        {"sender with CR", 1, "pupil@school.test", "1", plain + "account1.address = x@y\rz\n"},
        {"settings others may read", 1, "pupil@school.test", "1", "*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // "*" is a mark and no settings text: the content is then valid, and only the file's mode
        // gives a reason to refuse.
        if (c.settings == "*") {
            WriteSettings(SettingsPath(), plain,
                          fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
        } else {
            WriteSettings(SettingsPath(), c.settings);
        }
        EXPECT_EQ(SendEmail(c.kind, c.recipient.c_str(), c.code.c_str(), "", 1033), 1);
    }
    EXPECT_FALSE(peer.connected());
}

// The limit counts the bytes that are sent: code page 936 bytes for the Chinese texts.
TEST_F(MailTest, LongestBodyThatFitsIsSentOneByteMoreIsNot) {
    const struct {
        int language;
        // Must equal the template's text with the account name filled in, up to the place of the
        // code; a change to the template has to be made here too.
        const wchar_t* prefix;
    } cases[] = {
        {1033, L"This mail is form Room One,please type the following code for authentication:\r\n"},
        {2052, L"这封邮件来自 Room One,您进行帐号验证操作的验证码为：\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Fills the body to exactly 259 bytes: the English text before the code takes 79, so the
        // code gets 180 digits. Counted in characters or in UTF-8, the Chinese row would miss the
        // limit.
        const std::string code(259 - os::ToCp936(c.prefix).size(), '9');
        {
            ScriptedPeer peer({});
            WriteSettings(SettingsPath(), PlainSettings(peer.port()));
            EXPECT_EQ(SendEmail(1, "pupil@school.test", code.c_str(), "", c.language), 0);
        }
        // A fresh peer, so that connected() speaks only of the mail that is one byte too long.
        ScriptedPeer peer({});
        WriteSettings(SettingsPath(), PlainSettings(peer.port()));
        EXPECT_EQ(SendEmail(1, "pupil@school.test", (code + "9").c_str(), "", c.language), 1);
        EXPECT_FALSE(peer.connected());
    }
}

}  // namespace
