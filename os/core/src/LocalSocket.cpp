/*
 * Carries byte streams between processes of one user over Unix sockets kept in a private folder.
 * LocalSocketPath turns a pipe name into a socket path, which the server gives to ListenLocal and
 * AcceptLocal and the client to ConnectLocal. Both ends compare the uid the kernel reports for the
 * peer with their own before handing out a connection. The caller owns each returned descriptor
 * and ends it with CloseSocket.
 */
#include "oscore/LocalSocket.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "oscore/KnownFolders.h"
#include "oscore/Text.h"

namespace os {
namespace {

// A folder for the sockets that only this user can enter: created 0700, used only when it is a real
// folder owned by the user with no access for others.
bool PrivateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
    // A wrong owner or type is refused, but a mode that is too wide is narrowed, which the owner
    // is allowed to do.
    if ((st.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0) return false;
    return true;
}

bool MakeAddress(const std::string& path, sockaddr_un& addr) {
    // One byte must remain for the closing zero: sun_path has 108 bytes on Linux, so up to 107
    // fit. A longer path is refused, since a cut one would name a different socket.
    if (path.empty() || path.size() >= sizeof(addr.sun_path)) return false;
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size());
    return true;
}

SocketFd NewSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }

// A failed lookup gives -1, which with a 64-bit long equals no uid and so counts as another user.
bool SameUser(SocketFd fd) { return SocketPeerUid(fd) == static_cast<long>(::geteuid()); }

}  // namespace

std::string LocalSocketPath(std::wstring_view pipeName) {
    std::string name = ToUtf8(pipeName);
    // Only the last part is kept: \\.\pipe\board gives "board". Names that differ only before it
    // share one socket.
    const auto slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return {};
    const std::string base = KnownFolderPath(KnownFolder::Runtime);
    if (base.empty()) return {};
    const std::string folder = base + "/whiteboard-pipes";
    return PrivateFolder(folder) ? folder + "/" + name : std::string();
}

SocketFd ListenLocal(const std::string& path) {
    sockaddr_un addr{};
    if (!MakeAddress(path, addr)) return kInvalidSocket;
    // A socket file nobody answers on is left over from an ended server.
    if (SocketFd probe = ConnectLocal(path); probe != kInvalidSocket) {
        // Something answers on this path, so its socket file must not be unlinked.
        CloseSocket(probe);
        return kInvalidSocket;
    }
    ::unlink(path.c_str());
    SocketFd fd = NewSocket();
    if (fd < 0) return kInvalidSocket;
    // bind creates the socket file, so the mask has to be in place before it. The umask belongs to
    // the whole process and is therefore put back right after.
    const mode_t old = ::umask(077);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::umask(old);
    if (!bound || ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return kInvalidSocket;
    }
    return fd;
}

SocketFd AcceptLocal(SocketFd listener) {
    for (;;) {
        SocketFd fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            // An interrupted wait or a client that gave up early says nothing about the listener,
            // so waiting goes on; any other error ends it.
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return kInvalidSocket;
        }
        // Connections from other users are closed and the loop waits for the next, without the
        // caller noticing.
        if (SameUser(fd)) return fd;
        ::close(fd);
    }
}

SocketFd ConnectLocal(const std::string& path) {
    sockaddr_un addr{};
    if (!MakeAddress(path, addr)) return kInvalidSocket;
    SocketFd fd = NewSocket();
    if (fd < 0) return kInvalidSocket;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || !SameUser(fd)) {
        ::close(fd);
        return kInvalidSocket;
    }
    return fd;
}

long ReadSocket(SocketFd fd, void* buffer, size_t capacity) {
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, capacity, 0);
        // Zero means the peer has closed its end, which callers must tell apart from the -1 for an
        // error.
        if (n >= 0) return static_cast<long>(n);
        if (errno != EINTR) return -1;
    }
}

bool WriteSocket(SocketFd fd, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        // With MSG_NOSIGNAL a vanished peer makes send fail; otherwise SIGPIPE would by default
        // end the process.
        const ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // send may take only a part: if 4 of 10 bytes go out, the next round sends the other 6.
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void ShutdownSocket(SocketFd fd) {
    // The descriptor stays open, but a thread blocked in recv on it wakes up and can leave before
    // CloseSocket frees the number for reuse.
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

void CloseSocket(SocketFd fd) {
    if (fd >= 0) ::close(fd);
}

long SocketPeerUid(SocketFd fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return -1;
    return static_cast<long>(cred.uid);
}

}  // namespace os
