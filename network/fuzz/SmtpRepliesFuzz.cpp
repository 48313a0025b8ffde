// The mail client reading any bytes as the mail server's replies. A loopback peer sends the input at
// once and then closes its side, so the client meets every reply where its dialogue expects one; what
// the client writes is read and dropped.
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include <cctype>
#include <string>
#include <thread>

#include "SmtpClient.h"
#include "wbfuzz/FuzzInput.h"

using asio::ip::tcp;

namespace {

class ReplyingPeer {
public:
    ReplyingPeer() : acceptor_(io_, tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0)) {}
    int Port() const { return acceptor_.local_endpoint().port(); }

    // Serves one connection on its own thread.
    std::thread Serve(std::string replies) {
        return std::thread([this, replies = std::move(replies)] {
            asio::error_code ec;
            tcp::socket socket(io_);
            do  // the fuzzer's own timer signal may interrupt the call
                acceptor_.accept(socket, ec);
            while (ec == asio::error::interrupted);
            if (ec) return;
            asio::write(socket, asio::buffer(replies), ec);
            socket.shutdown(tcp::socket::shutdown_send, ec);
            char sink[4096];
            while (!ec || ec == asio::error::interrupted) socket.read_some(asio::buffer(sink), ec);
        });
    }

private:
    asio::io_context io_;
    tcp::acceptor acceptor_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ReplyingPeer peer;
    // A server's replies begin with a three-digit code.
    wbfuzz::Layout(size >= 3 && std::isdigit(data[0]) && std::isdigit(data[1]) && std::isdigit(data[2]));
    std::thread serving = peer.Serve(std::string(wbfuzz::Bytes(data, size)));
    socketry::SmtpClient mail;
    mail.host = "127.0.0.1";
    mail.port = peer.Port();
    mail.tls = socketry::TlsMode::None;
    mail.sender = "teacher@example.org";
    mail.recipient = "pupil@example.org";
    mail.subject = "Code";
    mail.date = "2013-11-06";
    mail.body = "Your code is 1234.\n.\nBye";
    mail.timeoutMs = 5000;
    mail.Send();
    serving.join();
    return 0;
}
