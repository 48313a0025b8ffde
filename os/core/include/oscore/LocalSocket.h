#pragma once
// Unix-domain stream sockets standing in for named pipes. Sockets live in a folder private to the
// user (mode 0700) and are themselves 0600; every connection checks that its peer runs as the same user.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "oscore/Export.h"

namespace os {

using SocketFd = int;
inline constexpr SocketFd kInvalidSocket = -1;

// "\\.\pipe\service_whiteboard" -> "<runtime folder>/whiteboard-pipes/service_whiteboard". Empty when
// the name has no usable last component or no private folder can be had.
WB_EXPORT std::string LocalSocketPath(std::wstring_view pipeName);

// Listens at `path` (replacing a stale socket file, refusing when a live server holds it).
WB_EXPORT SocketFd ListenLocal(const std::string& path);
// Waits for the next client that runs as the same user; clients of other users are closed unseen.
// kInvalidSocket when the listening socket was shut down or failed.
WB_EXPORT SocketFd AcceptLocal(SocketFd listener);
// Connects to a server of the same user; kInvalidSocket when none is there or it runs as another user.
WB_EXPORT SocketFd ConnectLocal(const std::string& path);

// Blocking read of up to `capacity` bytes: the count, 0 at the peer's end, -1 on failure.
WB_EXPORT long ReadSocket(SocketFd fd, void* buffer, size_t capacity);
// Writes all bytes (blocking); false on failure.
WB_EXPORT bool WriteSocket(SocketFd fd, const void* data, size_t size);
// Wakes every thread blocked on the socket (reads and accepts return) without closing it.
WB_EXPORT void ShutdownSocket(SocketFd fd);
WB_EXPORT void CloseSocket(SocketFd fd);
// The uid of the process at the other end; -1 when unknown.
WB_EXPORT long SocketPeerUid(SocketFd fd);

}  // namespace os
