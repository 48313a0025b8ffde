/*
 * Runs each pipe end over a local socket with one reader thread. A Create call opens the end, the
 * matching Connecting call starts its thread, and the thread then reads, closes and re-opens until
 * Stop(). Other threads only shut a socket down to wake its reader. The handles, connected_ and
 * stopping_ are atomics shared between them.
 */
#include "linkport/NamePipe.h"

#include <chrono>
#include <cstring>
#include <functional>

#include "oscore/Clock.h"
#include "oscore/LocalSocket.h"
#include "tracebook/Tracebook.h"

namespace {

// Also the pause before the server re-creates a failed listener.
constexpr uint32_t kClientRetryMs = 1000;

std::string PathOf(const wchar_t* name) { return name ? os::LocalSocketPath(name) : std::string(); }

// Reads blocks until the peer goes, handing each to the callback with a 0 behind the data.
void ReadBlocks(os::SocketFd fd, PipeCallback callback) {
    unsigned char buffer[CNamePipe::kBlockSize + 1];
    for (;;) {
        // Clears leftovers of a longer earlier block; the extra last byte is never read into, so
        // even 8192 bytes end in a 0.
        std::memset(buffer, 0, sizeof buffer);
        const long n = os::ReadSocket(fd, buffer, CNamePipe::kBlockSize);
        if (n <= 0) return;
        // The buffer is reused for the next read, so a callback must copy what it keeps.
        if (callback) callback(buffer, static_cast<int>(n));
    }
}

uint64_t ThisThreadId() { return std::hash<std::thread::id>{}(std::this_thread::get_id()); }

}  // namespace

const wchar_t* GetWhiteBoardPipeName() { return L"\\\\.\\pipe\\service_whiteboard"; }
const wchar_t* GetUpdatePipeName() { return L"\\\\.\\pipe\\service_update"; }

CNamePipe::~CNamePipe() { Stop(); }

PipeHandle CNamePipe::CreateServNamePipe(const wchar_t* name, PipeCallback callback) {
    // Only the pointer is kept and used again when re-opening, so the text must outlive this
    // object.
    pipeName_ = name;
    serverCallback_ = callback;
    if (stopping_) return kInvalidPipeHandle;
    const os::SocketFd fd = os::ListenLocal(PathOf(name));
    listener_ = fd;
    // serverPipe_ equal to listener_ means that no client is connected.
    serverPipe_ = fd;
    return fd;
}

int CNamePipe::OnSvrConnectingPipe() {
    if (serverPipe_ == kInvalidPipeHandle) {
        LogError("OnSvrConnectingPipe", "NamePipe", 81, "INVALID_HANDLE_VALUE == m_hPipeSvr");
        return 0;
    }
    if (serverThread_.joinable()) return 1;  // the reader already runs and re-opens by itself
    serverThread_ = std::thread(&CNamePipe::ServerLoop, this);
    return 1;
}

// One thread serves client after client: the end listens again as soon as a client leaves.
void CNamePipe::ServerLoop() {
    threadId_ = ThisThreadId();
    while (!stopping_) {
        const os::SocketFd listener = static_cast<os::SocketFd>(listener_.load());
        const os::SocketFd client = os::AcceptLocal(listener);
        if (client == os::kInvalidSocket) {
            // Stop() shuts the listener down to end the accept, and closes it itself after the
            // join.
            if (stopping_) break;
            // The listening end failed: make it again, as a re-created pipe would be.
            os::CloseSocket(listener);
            listener_ = serverPipe_ = kInvalidPipeHandle;
            if (!WaitRetry()) break;
            CreateServNamePipe(pipeName_, serverCallback_);
            continue;
        }
        serverPipe_ = client;
        connected_ = 1;
        ReadBlocks(client, serverCallback_);
        connected_ = 0;
        // Put back before the close, so later senders do not pick up a closed descriptor.
        serverPipe_ = listener_.load();
        os::CloseSocket(client);
    }
}

int CNamePipe::OnSvrDisConnectingPipe() {
    const PipeHandle pipe = serverPipe_;
    if (pipe == kInvalidPipeHandle || pipe == listener_) return 0;
    os::ShutdownSocket(static_cast<os::SocketFd>(pipe));  // the reader sees the end and listens again
    return 1;
}

PipeHandle CNamePipe::CreateClientNamePipe(const wchar_t* name, PipeCallback callback) {
    if (connected_) return kInvalidPipeHandle;
    pipeName_ = name;
    clientCallback_ = callback;
    const os::SocketFd fd = os::ConnectLocal(PathOf(name));
    clientPipe_ = fd;
    return fd;
}

int CNamePipe::OnClientConnectingPipe() {
    // Set here too, so IsConnected() is right before the thread first runs. Without a connection
    // the thread still starts and keeps trying.
    if (clientPipe_ != kInvalidPipeHandle) connected_ = 1;
    if (clientThread_.joinable()) return 1;
    clientThread_ = std::thread(&CNamePipe::ClientLoop, this);
    return 1;
}

// Reads while connected; when the server goes (or was never there) retries once a second.
void CNamePipe::ClientLoop() {
    threadId_ = ThisThreadId();
    while (!stopping_) {
        const PipeHandle pipe = clientPipe_;
        if (pipe != kInvalidPipeHandle) {
            connected_ = 1;
            ReadBlocks(static_cast<os::SocketFd>(pipe), clientCallback_);
            // The exchange takes the handle out in one step, so Stop() does not find it again.
            os::CloseSocket(static_cast<os::SocketFd>(clientPipe_.exchange(kInvalidPipeHandle)));
            connected_ = 0;
        }
        if (!WaitRetry()) break;
        clientPipe_ = os::ConnectLocal(PathOf(pipeName_));
    }
}

int CNamePipe::OnClientDisConnectingPipe() {
    const PipeHandle pipe = clientPipe_;
    if (pipe == kInvalidPipeHandle) return 0;
    // The reader thread, if any, closes the end; without one it is closed here.
    if (clientThread_.joinable()) {
        os::ShutdownSocket(static_cast<os::SocketFd>(pipe));
    } else {
        os::CloseSocket(static_cast<os::SocketFd>(clientPipe_.exchange(kInvalidPipeHandle)));
    }
    return 1;
}

int CNamePipe::SendMessageData(PipeHandle pipe, const void* data, int count) {
    // The listener carries no data, and a negative count would turn into a huge size_t.
    if (pipe == kInvalidPipeHandle || pipe == listener_ || !data || count < 0) return 0;
    return os::WriteSocket(static_cast<os::SocketFd>(pipe), data, static_cast<size_t>(count)) ? 1 : 0;
}

bool CNamePipe::WaitRetry() {
    const uint64_t start = os::TickCount();
    std::unique_lock lock(waitLock_);
    // Stop() notifies without holding waitLock_, so a wake-up can be missed; the 10 ms slices
    // bound that delay.
    while (!stopping_ && os::TickCount() - start < kClientRetryMs)
        waitWake_.wait_for(lock, std::chrono::milliseconds(10));
    return !stopping_;
}

// The order matters: the flag first, so woken threads leave their loops, then the shutdowns that
// end blocked calls, then the joins, and the closes last. It must not be called from a callback,
// because the reader thread would join itself.
void CNamePipe::Stop() {
    stopping_ = true;
    waitWake_.notify_all();
    os::ShutdownSocket(static_cast<os::SocketFd>(listener_.load()));
    if (serverPipe_ != listener_) os::ShutdownSocket(static_cast<os::SocketFd>(serverPipe_.load()));
    os::ShutdownSocket(static_cast<os::SocketFd>(clientPipe_.load()));
    if (serverThread_.joinable()) serverThread_.join();
    if (clientThread_.joinable()) clientThread_.join();
    os::CloseSocket(static_cast<os::SocketFd>(listener_.exchange(kInvalidPipeHandle)));
    // Just cleared: it held either the listener, closed above, or a client that the server thread
    // closed.
    serverPipe_ = kInvalidPipeHandle;
    os::CloseSocket(static_cast<os::SocketFd>(clientPipe_.exchange(kInvalidPipeHandle)));
    connected_ = 0;
}
