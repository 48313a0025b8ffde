// The control socket: one line per command, answered "ok" or "error". Only the user's own processes
// can connect (the socket folder and the peer check of os/core). One client is served at a time;
// stopping shuts the listener and the client being served down, so a peer that keeps its connection
// open never holds the stop up.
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
    std::mutex mutex;  // start and stop
    os::SocketFd fd = os::kInvalidSocket;
    std::thread thread;
    std::mutex clientMutex;  // the client being served, and whether the listener is stopping
    os::SocketFd client = os::kInvalidSocket;
    bool stopping = false;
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
}

// Records the client being served (false and the client closed when the listener is stopping).
bool TakeClient(os::SocketFd client) {
    std::lock_guard lock(L().clientMutex);
    if (L().stopping) {
        os::CloseSocket(client);
        return false;
    }
    L().client = client;
    return true;
}

void AcceptLoop(os::SocketFd listener) {
    for (;;) {
        const os::SocketFd client = os::AcceptLocal(listener);
        if (client == os::kInvalidSocket || !TakeClient(client)) return;
        Serve(client);
        {
            std::lock_guard lock(L().clientMutex);
            L().client = os::kInvalidSocket;
        }
        os::CloseSocket(client);  // after it is no longer recorded: its number may be reused at once
    }
}

// Ends the accepting and the serving: the thread's reads and accepts return at once.
void ShutDownAll() {
    std::lock_guard lock(L().clientMutex);
    L().stopping = true;
    os::ShutdownSocket(L().fd);
    if (L().client != os::kInvalidSocket) os::ShutdownSocket(L().client);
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
    {
        std::lock_guard client(L().clientMutex);
        L().stopping = false;
    }
    L().fd = fd;
    L().thread = std::thread(AcceptLoop, fd);
    return true;
}

void StopControlSocket() {
    std::lock_guard lock(L().mutex);
    if (L().fd == os::kInvalidSocket) return;
    ShutDownAll();
    if (L().thread.joinable()) L().thread.join();
    os::CloseSocket(L().fd);
    L().fd = os::kInvalidSocket;
}

}  // namespace radiolink
