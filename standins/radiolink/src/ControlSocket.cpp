// The control socket: one line per command, answered "ok" or "error". Only the user's own processes
// can connect (the socket folder and the peer check of os/core).
#include <mutex>
#include <string>
#include <thread>

#include "oscore/LocalSocket.h"
#include "radiolink/SimulatedReceiver.h"
#include "tracebook/Tracebook.h"

namespace radiolink {
namespace {

constexpr size_t kLongestLine = 512;

struct Listener {
    std::mutex mutex;
    os::SocketFd fd = os::kInvalidSocket;
    std::thread thread;
};

Listener& L() {
    static Listener listener;
    return listener;
}

void Serve(os::SocketFd client) {
    std::string line;
    char buffer[256];
    long read = 0;
    while ((read = os::ReadSocket(client, buffer, sizeof buffer)) > 0) {
        for (long i = 0; i < read; ++i) {
            if (buffer[i] != '\n') {
                if (line.size() < kLongestLine) line += buffer[i];
                continue;
            }
            const bool ok = SimulatedReceiver::Instance().RunCommand(line);
            const std::string answer = ok ? "ok\n" : "error\n";
            os::WriteSocket(client, answer.data(), answer.size());
            line.clear();
        }
    }
    os::CloseSocket(client);
}

void AcceptLoop(os::SocketFd listener) {
    for (;;) {
        const os::SocketFd client = os::AcceptLocal(listener);
        if (client == os::kInvalidSocket) return;
        Serve(client);
    }
}

}  // namespace

std::string ControlSocketPath() {
    return os::LocalSocketPath(L"radiolink");
}

bool StartControlSocket() {
    std::lock_guard lock(L().mutex);
    if (L().fd != os::kInvalidSocket) return true;
    const os::SocketFd fd = os::ListenLocal(ControlSocketPath());
    if (fd == os::kInvalidSocket) {
        LogError("RADIOLINK", "ControlSocket", __LINE__, "cannot listen at %s", ControlSocketPath().c_str());
        return false;
    }
    L().fd = fd;
    L().thread = std::thread(AcceptLoop, fd);
    return true;
}

void StopControlSocket() {
    std::lock_guard lock(L().mutex);
    if (L().fd == os::kInvalidSocket) return;
    os::ShutdownSocket(L().fd);
    if (L().thread.joinable()) L().thread.join();
    os::CloseSocket(L().fd);
    L().fd = os::kInvalidSocket;
}

}  // namespace radiolink
