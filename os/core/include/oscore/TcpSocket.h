#pragma once
// TCP client connections to a peer on the network (the touch frame's diagnose peer).
#include <cstdint>
#include <string>

#include "oscore/Export.h"
#include "oscore/LocalSocket.h"

namespace os {

// Connects to `ipv4` ("192.168.1.20", dotted form only: no name is looked up) at `port`, giving up after
// `timeoutMs`. The connection (close it with CloseSocket), or kInvalidSocket when the text is no address,
// the peer refuses or does not answer in time.
WB_EXPORT SocketFd ConnectTcp(const std::string& ipv4, uint16_t port, uint32_t timeoutMs);

}  // namespace os
