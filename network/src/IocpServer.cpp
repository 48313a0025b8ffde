/*
 * Accepts IPv4 peers on one port, filters them by the allow list and hands each to a Connection on
 * its own strand, with a pool of worker threads running one io_context. One accept is pending at a
 * time, and its handler arms the next. The table maps a socket number to its connection, so that
 * other threads can look up a peer or stage bytes; its lock guards the table, while a connection's
 * own state belongs to its strand.
 */
#include "IocpServer.h"

#include <asio/strand.hpp>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <sstream>
#include <string>

#include "Connection.h"

namespace socketry {

namespace {

// Callers load it once into a local, so a change between the null test and the call cannot leave
// them with a null pointer.
std::atomic<ServerCallback> g_callback{nullptr};
thread_local bool t_onWorker = false;
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);

// hardware_concurrency may return 0, hence the floor of 1; 4 processors give 8 workers.
unsigned WorkerCount() {
    static const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    return 2 * processors;
}

SocketAddressV4 ToSocketAddress(const asio::ip::tcp::endpoint& endpoint) {
    SocketAddressV4 out{};
    out.family = 2;  // AF_INET
    const uint16_t port = endpoint.port();
    const auto bytes = endpoint.address().to_v4().to_bytes();  // network order
    // Port 8080 is 0x1F90 and is stored as the bytes 1F 90, whatever the host's byte order.
    const uint8_t portBytes[2] = {static_cast<uint8_t>(port >> 8), static_cast<uint8_t>(port & 0xFF)};
    std::memcpy(&out.port, portBytes, 2);
    std::memcpy(&out.address, bytes.data(), 4);
    return out;
}

}  // namespace

ServerCallback CurrentCallback() {
    return g_callback.load();
}
void SetCallback(ServerCallback callback) {
    g_callback.store(callback);
}

std::optional<AllowList> AllowList::Parse(const std::string& text) {
    AllowList list;
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        item.erase(0, item.find_first_not_of(" \t"));
        // For an all-blank item the erase above empties it and npos + 1 wraps to 0 here, so it is
        // then skipped.
        item.erase(item.find_last_not_of(" \t") + 1);
        if (item.empty()) continue;
        if (item == "*") {
            // The rest is still parsed, so a malformed address after the star makes the whole list
            // fail.
            list.any_ = true;
            continue;
        }
        asio::error_code ec;
        const auto address = asio::ip::make_address_v4(item, ec);
        if (ec) return std::nullopt;
        list.addresses_.push_back(address);
    }
    return list;
}

// An empty list admits loopback peers only, not everyone.
bool AllowList::Allows(const asio::ip::address_v4& peer) const {
    if (any_) return true;
    if (addresses_.empty()) return peer.is_loopback();
    return std::find(addresses_.begin(), addresses_.end(), peer) != addresses_.end();
}

IocpServer::IocpServer() = default;

IocpServer::~IocpServer() {
    Stop();
}

// Stop joins the workers, so it must not run on one; this tells a caller whether it is on one.
bool IocpServer::OnWorkerThread() {
    return t_onWorker;
}

bool IocpServer::Start(int port, const Settings& settings) {
    if (started_ || port < 0 || port > 65535) return false;
    auto allow = AllowList::Parse(settings.allow);
    asio::error_code ec;
    const auto address = asio::ip::make_address_v4(settings.listenInterface, ec);
    if (!allow || ec) return false;
    allow_ = *allow;

    const asio::ip::tcp::endpoint endpoint(address, static_cast<uint16_t>(port));
    acceptor_.open(endpoint.protocol(), ec);
    if (!ec) acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        acceptor_.close(ec);
        return false;
    }
    // Without this guard run() could return before the first accept is queued, and the workers
    // would be gone.
    work_.emplace(io_.get_executor());
    for (unsigned i = 0; i < WorkerCount(); ++i) {
        workers_.emplace_back([this] {
            t_onWorker = true;
            io_.run();
        });
    }
    started_ = true;
    Accept();
    return true;
}

void IocpServer::Accept() {
    acceptor_.async_accept(asio::make_strand(io_),
                           [this](const asio::error_code& ec, asio::ip::tcp::socket socket) {
                               OnAccepted(ec, std::move(socket));
                           });
}

void IocpServer::OnAccepted(const asio::error_code& ec, asio::ip::tcp::socket socket) {
    if (ec == asio::error::operation_aborted) return;
    if (ec) {  // out of descriptors, for instance: try again a little later rather than spin
        acceptRetry_.expires_after(kAcceptRetry);
        acceptRetry_.async_wait([this](const asio::error_code& waitEc) {
            if (!waitEc) Accept();
        });
        return;
    }
    asio::error_code peerEc;
    const auto peer = socket.remote_endpoint(peerEc);
    // to_v4 throws for another address family, so the is_v4 test must come first.
    if (peerEc || !peer.address().is_v4() || !allow_.Allows(peer.address().to_v4())) {
        socket.close(peerEc);  // refused before anything reaches the callback
        return Accept();
    }
    socket.set_option(asio::ip::tcp::no_delay(true), peerEc);  // replies are answers someone waits for
    const SocketAddressV4 address = ToSocketAddress(peer);
    const auto handle = static_cast<uint32_t>(socket.native_handle());
    if (ServerCallback callback = CurrentCallback()) {
        std::wstring text = L"Client connected from: ";
        const std::string dotted = peer.address().to_string();
        text.append(dotted.begin(), dotted.end());
        // An exception let through here would escape io_.run() on the worker and end the process.
        try {
            callback(1, SERVER_EVENT_CONNECTED, handle, &text, nullptr, nullptr);
        } catch (...) {
        }
    }
    auto connection = std::make_shared<Connection>(*this, std::move(socket), address);
    {
        std::lock_guard guard(tableLock_);
        // Entered before Start, so the handle can be found by the time a message reaches the
        // callback.
        table_[handle] = connection;
    }
    connection->Start();
    Accept();
}

void IocpServer::Remove(uint32_t socket, const Connection* connection) {
    std::lock_guard guard(tableLock_);
    const auto it = table_.find(socket);
    // The descriptor may already belong to a newer connection.
    if (it != table_.end() && it->second.get() == connection) table_.erase(it);
}

// The returned pointer keeps the connection alive after the lock is released, even if it is
// removed meanwhile.
std::shared_ptr<Connection> IocpServer::Find(uint32_t socket) {
    std::lock_guard guard(tableLock_);
    const auto it = table_.find(socket);
    return it == table_.end() ? nullptr : it->second;
}

bool IocpServer::PeerAddress(uint32_t socket, SocketAddressV4& address) {
    const auto connection = Find(socket);
    if (connection) address = connection->peer();
    return connection != nullptr;
}

bool IocpServer::Stage(uint32_t socket, const uint8_t* data, int32_t length) {
    if (!data || length <= 0 || length > kAreaSize) return false;
    const auto connection = Find(socket);
    if (!connection) return false;
    // Copied, so the caller may reuse its buffer at once; true means handed over, not sent.
    connection->Stage(std::vector<uint8_t>(data, data + length));
    return true;
}

void IocpServer::Stop() {
    if (!started_) return;
    started_ = false;
    work_.reset();
    io_.stop();
    // Joined before anything is closed, because CloseNow touches connections outside their
    // strands.
    for (auto& worker : workers_) worker.join();
    workers_.clear();
    asio::error_code ignored;
    acceptor_.close(ignored);
    std::map<uint32_t, std::shared_ptr<Connection>> table;
    {
        std::lock_guard guard(tableLock_);
        table.swap(table_);
    }
    for (auto& [socket, connection] : table) connection->CloseNow();
    // Handlers still queued hold their connections; the io_context releases them when it goes.
}

}  // namespace socketry
