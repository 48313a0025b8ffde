#pragma once
// One accepted connection: assembles messages from its receives, runs the callback, sends the reply and
// staged bytes in order. Everything runs on the connection's strand.
#include <asio/ip/tcp.hpp>
#include <asio/strand.hpp>

#include <deque>
#include <memory>
#include <vector>

#include "socketry/Socketry.h"

namespace socketry {

class IocpServer;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(IocpServer& server, asio::ip::tcp::socket socket, const SocketAddressV4& peer);

    void Start();
    void Stage(std::vector<uint8_t> bytes);  // from any thread
    void CloseNow();                         // only once no worker runs

    uint32_t handle() const { return handle_; }
    const SocketAddressV4& peer() const { return peer_; }

private:
    struct Outgoing {
        std::vector<uint8_t> bytes;
        bool resumeReading;  // the reply to a message: the next message is read once it is sent
    };

    void ProcessInput();
    void ReadMore();
    void OnRead(const asio::error_code& ec, size_t bytes);
    void HandleMessage(int32_t total);
    void Enqueue(std::vector<uint8_t> bytes, bool resumeReading);
    void WriteFront();
    void OnWrite(const asio::error_code& ec);
    void Close();

    IocpServer& server_;
    asio::ip::tcp::socket socket_;
    const uint32_t handle_;
    const SocketAddressV4 peer_;
    std::unique_ptr<uint8_t[]> input_;  // kAreaSize bytes; receives never write beyond it
    size_t filled_ = 0;
    std::unique_ptr<ServerMessage> record_;  // the callback's copy
    int32_t recordLength_ = 0;
    std::deque<Outgoing> outgoing_;
    bool writing_ = false;
    bool closed_ = false;
};

}  // namespace socketry
