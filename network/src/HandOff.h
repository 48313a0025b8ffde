#pragma once
// Announces each message to the outside program "Hostwarden": the notice goes into a named shared block,
// the message into a slot of a second block, both written while the named lock is held; then a datagram
// on the Hostwarden socket says a notice is waiting.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "socketry/Socketry.h"

namespace socketry {

class HandOff {
public:
    // One per process: the blocks stay open (and readable) for the process's life, across restarts.
    static HandOff& Process();

    // `socketPath`: where Hostwarden listens; empty sends no datagram.
    explicit HandOff(std::string socketPath);
    ~HandOff();

    void Announce(const SocketAddressV4& peer, const uint8_t* message, int32_t length, uint32_t socket);

private:
    bool OpenBlocks();
    bool TakeLock();
    void WriteNotice(const SocketAddressV4& peer, const uint8_t* message, int32_t length, uint32_t socket);
    void SendDatagram();

    struct Objects;
    std::mutex mutex_;  // workers write one notice at a time
    std::unique_ptr<Objects> objects_;
    uint32_t sequence_ = 0;
    bool lockStuck_ = false;  // the last wait for the lock timed out
};

// "<runtime folder>/whiteboard/hostwarden.sock", or empty when there is no private runtime folder.
std::string DefaultNoticeSocketPath();

}  // namespace socketry
