#pragma once
// The TCP server: one io_context served by 2 x processors worker threads. Each connection has one
// strand, so its receives, replies and staged sends never run at the same time.
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "HandOff.h"
#include "Settings.h"
#include "socketry/Socketry.h"

namespace socketry {

class Connection;

// Which peers may talk to the server: the listed IPv4 addresses, "*" for any, loopback by default.
class AllowList {
public:
    static std::optional<AllowList> Parse(const std::string& text);
    bool Allows(const asio::ip::address_v4& peer) const;

private:
    bool any_ = false;
    std::vector<asio::ip::address_v4> addresses_;
};

ServerCallback CurrentCallback();
void SetCallback(ServerCallback callback);

class IocpServer {
public:
    IocpServer();
    ~IocpServer();
    IocpServer(const IocpServer&) = delete;
    IocpServer& operator=(const IocpServer&) = delete;

    bool Start(int port, const Settings& settings);
    void Stop();
    bool PeerAddress(uint32_t socket, SocketAddressV4& address);
    bool Stage(uint32_t socket, const uint8_t* data, int32_t length);

    HandOff& handOff() { return HandOff::Process(); }
    void Remove(uint32_t socket, const Connection* connection);
    static bool OnWorkerThread();

private:
    void Accept();
    void OnAccepted(const asio::error_code& ec, asio::ip::tcp::socket socket);
    std::shared_ptr<Connection> Find(uint32_t socket);

    asio::io_context io_;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_;
    asio::ip::tcp::acceptor acceptor_{io_};
    asio::steady_timer acceptRetry_{io_};
    std::vector<std::thread> workers_;
    std::mutex tableLock_;
    std::map<uint32_t, std::shared_ptr<Connection>> table_;
    AllowList allow_;
    bool started_ = false;
};

}  // namespace socketry
