#pragma once
// A server on a loopback port for the targets that read a peer's replies: each connection it accepts
// gets the next of the answers it was given (raw bytes, sent whole after the request was read), then is
// closed; with no answer left a connection is closed unanswered. HTTPS when made with a certificate: one
// for a host name, made once per process with the system's openssl and trusted through `CaFile()`.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "wbfuzz/FuzzInput.h"

namespace wbfuzz {

class LoopbackServer {
public:
    // `tlsHost` empty: plain HTTP; otherwise HTTPS with a certificate for that name.
    explicit LoopbackServer(const std::string& tlsHost = {}) {
        if (!tlsHost.empty()) MakeTls(tlsHost);
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        Require(listener_ >= 0 && bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                    listen(listener_, 16) == 0 &&
                    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0,
                "the loopback server listens");
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
        if (context_) SSL_CTX_free(context_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port_; }
    const std::string& CaFile() const { return caFile_; }

    // The answers of the next connections, in order (those left from before are dropped).
    void Answer(const std::vector<std::string_view>& answers) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_.clear();
        for (std::string_view answer : answers) answers_.emplace_back(answer);
    }

    // An HTTP answer of `status` carrying `body`.
    static std::string Http(std::string_view body, int status = 200) {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + std::string(body);
    }

private:
    void MakeTls(const std::string& host) {
        const std::string folder = Scratch().parent_path().string();
        caFile_ = folder + "/" + host + ".pem";
        const std::string key = folder + "/" + host + ".key";
        const std::string command = "/usr/bin/openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 "
                                    "-nodes -days 1 -keyout '" + key + "' -out '" + caFile_ + "' -subj /CN=" + host +
                                    " -addext subjectAltName=DNS:" + host + " 2>/dev/null";
        Require(std::system(command.c_str()) == 0, "openssl makes the server's certificate");
        context_ = SSL_CTX_new(TLS_server_method());
        Require(context_ && SSL_CTX_use_certificate_chain_file(context_, caFile_.c_str()) == 1 &&
                    SSL_CTX_use_PrivateKey_file(context_, key.c_str(), SSL_FILETYPE_PEM) == 1,
                "the server's certificate loads");
    }

    void Serve() {
        while (!stop_) {
            pollfd ready{listener_, POLLIN, 0};
            if (poll(&ready, 1, 50) <= 0) continue;
            const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            std::string answer;
            bool any = false;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (!answers_.empty()) {
                    answer = std::move(answers_.front());
                    answers_.pop_front();
                    any = true;
                }
            }
            Talk(connection, any ? &answer : nullptr);
            close(connection);
        }
    }

    // Reads the request (headers, and a body as long as they say), then sends the answer.
    void Talk(int connection, const std::string* answer) {
        SSL* tls = nullptr;
        if (context_) {
            tls = SSL_new(context_);
            SSL_set_fd(tls, connection);
            if (SSL_accept(tls) != 1) {
                SSL_free(tls);
                ERR_clear_error();
                return;
            }
        }
        std::string request;
        char buffer[4096];
        size_t wanted = std::string::npos;
        while (request.size() < wanted) {
            pollfd ready{connection, POLLIN, 0};
            if ((!tls || SSL_pending(tls) == 0) && poll(&ready, 1, 2000) <= 0) break;
            const int got = tls ? SSL_read(tls, buffer, sizeof buffer) : int(read(connection, buffer, sizeof buffer));
            if (got <= 0) break;
            request.append(buffer, size_t(got));
            const size_t end = request.find("\r\n\r\n");
            if (end != std::string::npos && wanted == std::string::npos) wanted = end + 4 + BodyLength(request, end);
        }
        if (answer) {
            size_t sent = 0;
            while (sent < answer->size()) {
                const int put = tls ? SSL_write(tls, answer->data() + sent, int(answer->size() - sent))
                                    : int(send(connection, answer->data() + sent, answer->size() - sent, MSG_NOSIGNAL));
                if (put <= 0) break;
                sent += size_t(put);
            }
        }
        if (tls) {
            SSL_shutdown(tls);
            SSL_free(tls);
            ERR_clear_error();
        }
    }

    static size_t BodyLength(const std::string& request, size_t headersEnd) {
        std::string headers = request.substr(0, headersEnd);
        for (char& c : headers) c = char(std::tolower(static_cast<unsigned char>(c)));
        const size_t at = headers.find("\r\ncontent-length:");
        return at == std::string::npos ? 0 : std::strtoull(headers.c_str() + at + 17, nullptr, 10);
    }

    int listener_ = -1;
    int port_ = 0;
    std::string caFile_;
    SSL_CTX* context_ = nullptr;
    std::mutex mutex_;
    std::deque<std::string> answers_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace wbfuzz
