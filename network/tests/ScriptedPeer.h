#pragma once
// A tiny SMTP peer on loopback for the error dialogues: answers each command by its verb from a table
// (defaults accept everything) and records what it was sent. One connection, served on its own thread.
#include <asio/read_until.hpp>

#include <map>
#include <mutex>
#include <thread>

#include "NetTestSupport.h"

namespace nettest {

class ScriptedPeer {
public:
    // Replies by verb ("HELO", "EHLO", "AUTH", "MAIL", "RCPT", "DATA", "QUIT", "STARTTLS"); "<greeting>"
    // and "<mail>" (after the data) too. An empty reply sends nothing.
    explicit ScriptedPeer(std::map<std::string, std::string> replies)
        : replies_(std::move(replies)), acceptor_(io_, tcp::endpoint(kLoopback, 0)) {
        thread_ = std::thread([this] { Serve(); });
    }
    ~ScriptedPeer() {
        asio::error_code ignored;
        {
            // A blocked accept or read does not wake when its socket closes; a connection and a shutdown do.
            std::lock_guard guard(mutex_);
            if (socket_) socket_->shutdown(tcp::socket::shutdown_both, ignored);
        }
        {
            tcp::socket wake(io_);
            wake.connect(acceptor_.local_endpoint(), ignored);
        }
        thread_.join();
    }

    int port() const { return acceptor_.local_endpoint().port(); }
    std::vector<std::string> commands() {
        std::lock_guard guard(mutex_);
        return commands_;
    }
    bool connected() {
        std::lock_guard guard(mutex_);
        return connected_;
    }

private:
    std::string ReplyFor(const std::string& key, const char* otherwise) const {
        const auto it = replies_.find(key);
        return it == replies_.end() ? otherwise : it->second;
    }

    static std::string Verb(const std::string& line) {
        std::string verb = line.substr(0, line.find(' '));
        for (char& c : verb) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return verb;
    }

    void Record(const std::string& text) {
        std::lock_guard guard(mutex_);
        commands_.push_back(text);
    }

    void Serve() {
        asio::error_code ec;
        tcp::socket socket(io_);
        acceptor_.accept(socket, ec);
        if (ec) return;
        {
            std::lock_guard guard(mutex_);
            connected_ = true;
            socket_ = &socket;
        }
        Converse(socket);
        std::lock_guard guard(mutex_);
        socket_ = nullptr;
    }

    void Converse(tcp::socket& socket) {
        asio::error_code ec;
        std::string buffer;
        auto send = [&](const std::string& text) {
            if (!text.empty()) asio::write(socket, asio::buffer(text), ec);
        };
        send(ReplyFor("<greeting>", "220 peer ready\r\n"));
        int authLines = -1;  // counts the lines after AUTH LOGIN
        while (!ec) {
            const size_t n = asio::read_until(socket, asio::dynamic_buffer(buffer), "\r\n", ec);
            if (ec) return;
            const std::string line = buffer.substr(0, n - 2);
            buffer.erase(0, n);
            if (authLines >= 0) {  // the Base64 login, then the password
                Record("<auth-data>");
                send(++authLines == 1 ? "334 UGFzc3dvcmQ6\r\n" : ReplyFor("<password>", "235 ok\r\n"));
                if (authLines == 2) authLines = -1;
                continue;
            }
            Record(line);
            const std::string verb = Verb(line);
            if (verb == "AUTH") {
                authLines = 0;
                send(ReplyFor("AUTH", "334 VXNlcm5hbWU6\r\n"));
            } else if (verb == "DATA") {
                send(ReplyFor("DATA", "354 go on\r\n"));
                const size_t end = asio::read_until(socket, asio::dynamic_buffer(buffer), "\r\n.\r\n", ec);
                if (ec) return;
                Record("<mail>" + buffer.substr(0, end));
                buffer.erase(0, end);
                send(ReplyFor("<mail>", "250 queued\r\n"));
            } else if (verb == "QUIT") {
                send(ReplyFor("QUIT", "221 bye\r\n"));
                return;
            } else {
                send(ReplyFor(verb, verb == "EHLO" ? "250-peer\r\n250 AUTH LOGIN\r\n" : "250 ok\r\n"));
            }
        }
    }

    std::map<std::string, std::string> replies_;
    asio::io_context io_;
    tcp::acceptor acceptor_;
    std::thread thread_;
    std::mutex mutex_;
    tcp::socket* socket_ = nullptr;
    std::vector<std::string> commands_;
    bool connected_ = false;
};

}  // namespace nettest
