// The server's entries, called by name by the host.
#include <cstring>
#include <memory>
#include <mutex>

#include "IocpServer.h"
#include "Settings.h"
#include "socketry/Socketry.h"

using socketry::IocpServer;

namespace {

struct ServerSlot {
    std::mutex lock;
    std::shared_ptr<IocpServer> server;
};

// Made after the process's hand-off, so that at exit a running server stops before the hand-off goes.
ServerSlot& Slot() {
    socketry::HandOff::Process();
    static ServerSlot slot;
    return slot;
}

std::shared_ptr<IocpServer> CurrentServer() {
    std::lock_guard guard(Slot().lock);
    return Slot().server;
}

}  // namespace

extern "C" int32_t StartServer(ServerCallback callback, int port) {
    if (callback) socketry::SetCallback(callback);
    // Without a callback no message could be answered: such a server is not started.
    if (!socketry::CurrentCallback()) return 1;
    const auto settings = socketry::LoadSettings();
    if (!settings) return 1;
    ServerSlot& slot = Slot();
    std::lock_guard guard(slot.lock);
    if (!slot.server) slot.server = std::make_shared<IocpServer>();
    return slot.server->Start(port, *settings) ? 0 : 1;
}

extern "C" int32_t StopServer() {
    // Stopping joins the workers, so a callback (running on one) cannot stop its own server.
    if (IocpServer::OnWorkerThread()) return 0;
    std::shared_ptr<IocpServer> server;
    {
        std::lock_guard guard(Slot().lock);
        server.swap(Slot().server);
    }
    if (server) server->Stop();
    return 0;
}

extern "C" int32_t GetAddrBysock(unsigned int socket, socketry::SocketAddressV4& address) {
    const auto server = CurrentServer();
    if (!server || !server->PeerAddress(socket, address)) std::memset(&address, 0, sizeof address);
    return 0;
}

extern "C" int32_t SetWsaBuf(unsigned int socket, unsigned char* data, int32_t length) {
    const auto server = CurrentServer();
    return server && server->Stage(socket, data, length) ? 1 : 0;
}
