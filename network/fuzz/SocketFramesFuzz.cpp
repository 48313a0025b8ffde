// The socket server receiving any bytes from a loopback peer, cut into sends at places the input
// chooses: every message handed to the callback is one whole frame as its header describes it, and the
// callback's echo comes back.
//
// Input: one byte giving the size of each send (1..256), then the bytes the peer sends.
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "socketry/Socketry.h"
#include "wbfuzz/FuzzInput.h"

using asio::ip::tcp;

namespace {

int16_t LengthField(const uint8_t* data) {
    return static_cast<int16_t>(data[6] | (data[7] << 8));
}

// Each message is checked against its own header and sent back whole.
int Echo(int, int event, unsigned int, void* data, unsigned char** reply, int32_t* replyLength) {
    if (event != socketry::SERVER_EVENT_MESSAGE) return 0;
    const auto* message = static_cast<const socketry::ServerMessage*>(data);
    const uint16_t type = static_cast<uint16_t>(message->data[4] | (message->data[5] << 8));
    const int header = type == socketry::kTypeLong ? socketry::kHeaderSizeLong : socketry::kHeaderSizeShort;
    wbfuzz::Require(type == socketry::kTypeLong || type == socketry::kTypeShort,
                    "messages have a known type");
    wbfuzz::Require(
        message->length == LengthField(message->data) + header && message->length <= socketry::kAreaSize,
        "a message is as long as its header says");
    *reply = static_cast<unsigned char*>(::operator new(static_cast<size_t>(message->length)));
    std::memcpy(*reply, message->data, static_cast<size_t>(message->length));
    *replyLength = message->length;
    return 0;
}

int ServerPort() {
    static const int port = [] {
        wbfuzz::Scratch();
        asio::io_context io;
        tcp::acceptor probe(io, tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0));
        const int free = probe.local_endpoint().port();
        probe.close();
        wbfuzz::Require(StartServer(&Echo, free) == 0, "the server starts on a free loopback port");
        return free;
    }();
    return port;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wbfuzz::Layout(size > 1);  // the send size, then the bytes sent
    if (size < 1) return 0;
    const int port = ServerPort();
    const size_t piece = size_t(data[0]) + 1;
    asio::io_context io;
    tcp::socket socket(io);
    asio::error_code ec;
    do  // the fuzzer's own timer signal may interrupt the call
        socket.connect(tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), static_cast<uint16_t>(port)),
                       ec);
    while (ec == asio::error::interrupted);
    if (ec) std::fprintf(stderr, "connect: %s\n", ec.message().c_str());
    wbfuzz::Require(!ec, "the server takes connections");
    socket.set_option(tcp::no_delay(true), ec);
    for (size_t at = 1; at < size && !ec; at += piece)
        asio::write(socket, asio::buffer(data + at, std::min(piece, size - at)), ec);
    socket.shutdown(tcp::socket::shutdown_send, ec);
    // Whatever comes back until the server closes: echoes of the whole messages.
    char sink[4096];
    while (!ec || ec == asio::error::interrupted) socket.read_some(asio::buffer(sink), ec);
    return 0;
}
