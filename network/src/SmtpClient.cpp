/*
 * Sends one mail by walking through an SMTP dialogue, one blocking step at a time.
 * SmtpClient::Send builds a Dialogue for the single call, and Run drives it: connect, TLS,
 * greeting, login, envelope, mail text. Each network step is an asynchronous operation that Wait
 * turns into a blocking one with a time limit. Replies pass from ReadLine through ReadReply to
 * Expect, which compares the code, and the first failing step ends the dialogue with false. The
 * free functions at the end encode the subject, the body and the credentials so that none of them
 * can break the line structure.
 */
#include "SmtpClient.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ssl.hpp>
#include <asio/write.hpp>

#include <chrono>
#include <functional>
#include <vector>

#include "Mails.h"

namespace socketry {

namespace {

using asio::ip::tcp;
constexpr size_t kMaxReplyBytes = 64 * 1024;  // a peer cannot make us hold more than this

struct Reply {
    int code = 0;
    std::vector<std::string> lines;  // texts after the code and its separator
};

// Changes only a to z, whatever the locale; other bytes stay as they are.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return text;
}

// The state of one connection: whether it is encrypted yet, and which received bytes are still
// unread. It holds the mail by reference, so the SmtpClient must outlive it.
class Dialogue {
public:
    explicit Dialogue(const SmtpClient& mail) : mail_(mail), tlsContext_(asio::ssl::context::tls_client) {}

    bool Run();

private:
    bool Wait(const std::function<void(std::function<void(const asio::error_code&)>)>& start);
    bool Connect();
    bool Handshake();
    bool Write(const std::string& text);
    bool ReadLine(std::string& line);
    bool ReadReply(Reply& reply);
    bool Command(const std::string& text, int expected, Reply* reply = nullptr);
    bool Expect(int expected, Reply* reply = nullptr);
    bool StartTls(Reply& ehlo);
    bool Authenticate(const Reply& ehlo);
    std::string MailText() const;

    const SmtpClient& mail_;
    asio::io_context io_;
    asio::ssl::context tlsContext_;
    // Built from io_ and tlsContext_, so it must stay declared after them; it is then also
    // destroyed before them.
    asio::ssl::stream<tcp::socket> stream_{io_, tlsContext_};
    bool secure_ = false;
    // Bytes received but not yet handed out as a line; one read may bring several lines or only
    // part of one.
    std::string pending_;
};

// The keyword must be given in upper case and match a whole word: "STARTTLS" matches "starttls"
// but not "STARTTLSX".
bool Offers(const Reply& ehlo, std::string_view keyword) {
    for (const auto& line : ehlo.lines) {
        const std::string upper = Upper(line);
        if (upper == keyword || upper.rfind(std::string(keyword) + " ", 0) == 0) return true;
    }
    return false;
}

bool OffersAuthLogin(const Reply& ehlo) {
    for (const auto& line : ehlo.lines) {
        // The added space lets the last mechanism match as well: "AUTH PLAIN LOGIN" holds " LOGIN
        // " only with it.
        const std::string upper = Upper(line) + " ";
        if ((upper.rfind("AUTH ", 0) == 0 || upper.rfind("AUTH=", 0) == 0) &&
            upper.find(" LOGIN ") != std::string::npos)
            return true;
    }
    return false;
}

// Runs one operation on the dialogue's own io_context; one that outlasts the time-out is cancelled.
bool Dialogue::Wait(const std::function<void(std::function<void(const asio::error_code&)>)>& start) {
    bool done = false;
    asio::error_code result;
    start([&](const asio::error_code& ec) {
        done = true;
        result = ec;
    });
    // A context that has run out of work stays stopped, so without the restart the next operation
    // would not run. The time limit applies to each operation, not to the dialogue as a whole.
    io_.restart();
    io_.run_for(std::chrono::milliseconds(mail_.timeoutMs));
    if (!done) {
        asio::error_code ignored;
        stream_.next_layer().close(ignored);
        io_.restart();
        // The handler refers to locals of this function and of its caller, so it must have run
        // before either returns.
        io_.run();
        return false;
    }
    return !result;
}

bool Dialogue::Connect() {
    tcp::resolver resolver(io_);
    tcp::resolver::results_type endpoints;
    // `done` is copied into the handler, while `endpoints` is filled by reference; Wait does not
    // return before the handler has run.
    const bool resolved = Wait([&](auto done) {
        resolver.async_resolve(tcp::v4(), mail_.host, std::to_string(mail_.port),
                               [&endpoints, done](const asio::error_code& ec, tcp::resolver::results_type r) {
                                   endpoints = std::move(r);
                                   done(ec);
                               });
    });
    if (!resolved || endpoints.empty()) return false;
    const tcp::endpoint first = *endpoints.begin();  // the first IPv4 address
    return Wait([&](auto done) { stream_.next_layer().async_connect(first, done); });
}

bool Dialogue::Handshake() {
    asio::error_code ec;
    tlsContext_.set_options(asio::ssl::context::no_sslv2 | asio::ssl::context::no_sslv3 |
                            asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
    // A configured file is loaded instead of the system's authorities, not in addition to them.
    if (mail_.caFile.empty())
        tlsContext_.set_default_verify_paths(ec);
    else
        tlsContext_.load_verify_file(mail_.caFile, ec);
    if (ec) return false;
    stream_.set_verify_mode(asio::ssl::verify_peer);
    // The certificate must be issued for the configured host, which may be a name or an IP
    // address. This has to be set before the handshake, where the check takes place.
    stream_.set_verify_callback(asio::ssl::host_name_verification(mail_.host));
    asio::ip::make_address(mail_.host, ec);
    if (ec) SSL_set_tlsext_host_name(stream_.native_handle(), mail_.host.c_str());  // SNI for names only
    if (!Wait([&](auto done) { stream_.async_handshake(asio::ssl::stream_base::client, done); }))
        return false;
    secure_ = true;
    pending_.clear();  // nothing read before the handshake may count as a reply after it
    return true;
}

bool Dialogue::Write(const std::string& text) {
    return Wait([&](auto done) {
        auto handler = [done](const asio::error_code& ec, size_t) { done(ec); };
        // Before the handshake the bytes go straight to the socket, afterwards through the TLS
        // stream; ReadLine makes the same choice.
        if (secure_)
            asio::async_write(stream_, asio::buffer(text), handler);
        else
            asio::async_write(stream_.next_layer(), asio::buffer(text), handler);
    });
}

bool Dialogue::ReadLine(std::string& line) {
    for (;;) {
        const auto end = pending_.find('\n');
        if (end != std::string::npos) {
            line = pending_.substr(0, end);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // What follows the line feed stays for the next call, so lines that arrive together
            // are read one by one.
            pending_.erase(0, end + 1);
            return true;
        }
        // Reached only while no line end is in sight, so it stops a peer that sends an endless
        // line.
        if (pending_.size() > kMaxReplyBytes) return false;
        char chunk[1024];
        size_t got = 0;
        const bool ok = Wait([&](auto done) {
            auto handler = [&got, done](const asio::error_code& ec, size_t n) {
                got = n;
                done(ec);
            };
            if (secure_)
                stream_.async_read_some(asio::buffer(chunk), handler);
            else
                stream_.next_layer().async_read_some(asio::buffer(chunk), handler);
        });
        if (!ok || got == 0) return false;
        pending_.append(chunk, got);
    }
}

// "250-first", "250-second", "250 last": one reply; every line must carry the same code.
bool Dialogue::ReadReply(Reply& reply) {
    reply = {};
    size_t total = 0;
    for (;;) {
        std::string line;
        if (!ReadLine(line) || line.size() < 3) return false;
        total += line.size();
        // ReadLine limits a single line; this sum also ends a reply that goes on with "250-" lines
        // forever.
        if (total > kMaxReplyBytes) return false;
        for (int i = 0; i < 3; ++i)
            if (line[i] < '0' || line[i] > '9') return false;
        const int code = std::stoi(line.substr(0, 3));
        if (reply.code != 0 && code != reply.code) return false;
        reply.code = code;
        if (line.size() > 3 && line[3] != '-' && line[3] != ' ') return false;
        reply.lines.push_back(line.size() > 4 ? line.substr(4) : std::string());
        // "250-first" has "-" in fourth place and reading goes on; "250 last" or a bare "250" ends
        // the reply.
        if (line.size() == 3 || line[3] == ' ') return true;
    }
}

// The caller's reply is filled even when the code is not the expected one.
bool Dialogue::Expect(int expected, Reply* reply) {
    Reply local;
    Reply& r = reply ? *reply : local;
    return ReadReply(r) && r.code == expected;
}

bool Dialogue::Command(const std::string& text, int expected, Reply* reply) {
    return Write(text) && Expect(expected, reply);
}

bool Dialogue::StartTls(Reply& ehlo) {
    if (ehlo.code != 250 || !Offers(ehlo, "STARTTLS")) return false;       // never fall back to plain text
    if (!Command("STARTTLS\r\n", 220) || !pending_.empty()) return false;  // nothing may ride in ahead of TLS
    if (!Handshake()) return false;
    // EHLO is asked again and overwrites the first answer, so the login that follows relies only
    // on what the server offered under TLS.
    return Command("EHLO " + mail_.host + "\r\n", 250, &ehlo);
}

bool Dialogue::Authenticate(const Reply& ehlo) {
    // Base64 hides nothing, so the login is refused unless the connection is already encrypted.
    if (!secure_ || ehlo.code != 250 || !OffersAuthLogin(ehlo)) return false;
    return Command("AUTH LOGIN\r\n", 334) && Command(Base64(mail_.login) + "\r\n", 334) &&
           Command(Base64(mail_.password) + "\r\n", 235);
}

// MailHeadTexts ends with the empty line that separates head and body, so further header lines
// must go before it. The lone "." line ends the data; DotStuff keeps the body from holding such a
// line itself.
std::string Dialogue::MailText() const {
    return "From: " + mail_.sender + "\r\nTo: " + mail_.recipient + "\r\nReply-To: " + mail_.sender +
           "\r\nDate: " + mail_.date + "\r\nSubject: " + mail_.subject + "\r\n" + MailHeadTexts() +
           DotStuff(mail_.body) + "\r\n.\r\n";
}

bool Dialogue::Run() {
    const bool credentials = !mail_.login.empty() || !mail_.password.empty();
    // These two checks need no network, so a mail that may not be sent is refused before a
    // connection is made.
    if (mail_.tls == TlsMode::None && (credentials || mail_.requireTls)) return false;
    if (!IsSafeAddress(mail_.sender) || !IsSafeAddress(mail_.recipient) || mail_.host.empty()) return false;
    if (!Connect()) return false;
    // With implicit TLS the server greets only inside the encrypted connection, so the handshake
    // comes before the greeting is read.
    if (mail_.tls == TlsMode::Implicit && !Handshake()) return false;
    if (!Expect(220)) return false;
    // A server that insists on STARTTLS refuses HELO before it; there EHLO is the first command.
    if (mail_.tls != TlsMode::StartTls && !Command("HELO " + mail_.host + "\r\n", 250)) return false;
    Reply ehlo;
    // The code is not checked here: a server that refuses EHLO can still take a mail without
    // credentials. StartTls and Authenticate ask for 250 themselves.
    if (!Write("EHLO " + mail_.host + "\r\n") || !ReadReply(ehlo)) return false;
    if (mail_.tls == TlsMode::StartTls && !StartTls(ehlo)) return false;
    if (credentials && !Authenticate(ehlo)) return false;
    // The check at the top and the handshakes already ensure this; it keeps the promise should the
    // steps above change.
    if (mail_.requireTls && !secure_) return false;
    return Command("MAIL FROM: <" + mail_.sender + ">\r\n", 250) &&
           Command("RCPT TO: <" + mail_.recipient + ">\r\n", 250) && Command("DATA\r\n", 354) &&
           Command(MailText(), 250) && Command("QUIT\r\n", 221);
}

}  // namespace

std::string MailHeadTexts() {
    return "X-Mailer: Pomvex mailer\r\nMIME-Version: 1.0\r\nContent-type: text/plain;charset=\"" +
           std::string(kMailCharset) + "\"\r\n\r\n";
}

// Three bytes give four characters of six bits each, and "=" fills the places without input: "M"
// (77) gives 19 and 16, so "TQ==". The casts to uint8_t keep bytes from 0x80 up from spreading
// their sign into the other bits.
std::string Base64(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t chunk = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) chunk |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= static_cast<uint8_t>(bytes[i + 2]);
        out += kAlphabet[(chunk >> 18) & 63];
        out += kAlphabet[(chunk >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=';
    }
    return out;
}

bool IsSafeAddress(std::string_view address) {
    return !address.empty() &&
           address.find_first_of(std::string_view("\r\n\0<>", 5)) == std::string_view::npos;
}

// A lone CR, a lone LF and a CR LF pair each count as one line end, so ".\n.\r." becomes
// "..\r\n..\r\n..". The start of the body counts as the start of a line.
std::string DotStuff(std::string_view body) {
    std::string out;
    out.reserve(body.size() + 8);
    bool lineStart = true;
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n') ++i;
            out += "\r\n";
            lineStart = true;
            continue;
        }
        if (lineStart && c == '.') out += '.';
        out += c;
        lineStart = false;
    }
    return out;
}

std::string EncodeSubject(std::string_view subject, std::string_view charset,
                          size_t (*charLength)(std::string_view, size_t)) {
    // Control characters also count as not plain, so a CR or LF in a subject ends up inside Base64
    // and cannot start a new header line.
    const bool plain =
        std::all_of(subject.begin(), subject.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    if (plain) return std::string(subject);
    // 45 bytes become 60 Base64 characters: with the charset around them a word stays within 75.
    constexpr size_t kWordBytes = 45;
    std::string out;
    size_t start = 0;
    while (start < subject.size()) {
        size_t end = start;
        while (end < subject.size()) {
            // At least one byte per step, so a length of 0 cannot stop the loop. With two-byte
            // characters a word takes 22 of them, 44 bytes, as the next would reach 46.
            const size_t length = std::max<size_t>(1, charLength(subject, end));
            if (end + length - start > kWordBytes) break;
            end += length;
        }
        // A character longer than a whole word is cut, as the loop would otherwise not move on.
        if (end == start) end = std::min(subject.size(), start + kWordBytes);
        // The line break with a space after it folds the header: the next word still belongs to
        // Subject.
        if (!out.empty()) out += "\r\n ";
        out += "=?" + std::string(charset) + "?B?" + Base64(subject.substr(start, end - start)) + "?=";
        start = end;
    }
    return out;
}

}  // namespace socketry

namespace socketry {

bool SmtpClient::Send() {
    Dialogue dialogue(*this);
    return dialogue.Run();  // the connection closes with the dialogue
}

}  // namespace socketry
