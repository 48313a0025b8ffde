#include "HandOff.h"

#include <asio/io_context.hpp>
#include <asio/local/datagram_protocol.hpp>

#include <cstring>

#include "oscore/Clock.h"
#include "oscore/KnownFolders.h"
#include "oscore/SharedMemory.h"

namespace socketry {

namespace {

// A reader that died holding the lock must not stall the server: the notice is skipped instead.
constexpr uint32_t kLockWaitMs = 100;
// Hostwarden may start after the server; a missing socket is tried again at most this often.
constexpr uint64_t kReconnectMs = 1000;

}  // namespace

struct HandOff::Objects {
    std::unique_ptr<os::SharedMemory> notice;
    std::unique_ptr<os::SharedMemory> messages;
    std::unique_ptr<os::NamedSemaphore> lock;
    // The slots' written lengths, so that only bytes a longer message left behind are cleared.
    int32_t slotLength[kNoticeSlots] = {};

    std::string socketPath;
    asio::io_context io;
    asio::local::datagram_protocol::socket socket{io};
    bool connected = false;
    uint64_t lastAttemptMs = 0;
    bool attempted = false;
};

std::string DefaultNoticeSocketPath() {
    const std::string folder = os::SuiteFolder(os::KnownFolder::Runtime);
    return folder.empty() ? std::string() : folder + "/" + kNoticeSocketName;
}

HandOff& HandOff::Process() {
    static HandOff handOff(DefaultNoticeSocketPath());
    return handOff;
}

HandOff::HandOff(std::string socketPath) : objects_(std::make_unique<Objects>()) {
    objects_->socketPath = std::move(socketPath);
}

HandOff::~HandOff() = default;

bool HandOff::OpenBlocks() {
    Objects& o = *objects_;
    if (!o.notice) o.notice = os::SharedMemory::Create(kNoticeBlockName, sizeof(ServerNotice));
    if (!o.messages)
        o.messages = os::SharedMemory::Create(kMessageBlockName, sizeof(NoticeSlot) * kNoticeSlots);
    if (!o.lock) o.lock = os::NamedSemaphore::Create(kNoticeLockName, 1);
    return o.notice && o.messages && o.lock;
}

void HandOff::Announce(const SocketAddressV4& peer, const uint8_t* message, int32_t length, uint32_t socket) {
    std::lock_guard guard(mutex_);
    if (!OpenBlocks() || !TakeLock()) return;
    WriteNotice(peer, message, length, socket);
    objects_->lock->Release();
    SendDatagram();
}

// A lock left taken (a reader that died holding it) costs one wait; after that only a free lock is
// taken, until it is free again.
bool HandOff::TakeLock() {
    os::NamedSemaphore& lock = *objects_->lock;
    lockStuck_ = lockStuck_ ? !lock.TryWait() : !lock.Wait(kLockWaitMs);
    return !lockStuck_;
}

void HandOff::WriteNotice(const SocketAddressV4& peer, const uint8_t* message, int32_t length,
                          uint32_t socket) {
    Objects& o = *objects_;
    if (++sequence_ == 0) sequence_ = 1;
    const int index = static_cast<int>(sequence_ % kNoticeSlots);
    auto* slot = static_cast<NoticeSlot*>(o.messages->data()) + index;
    slot->sequence = sequence_;
    slot->message.length = length;
    std::memcpy(slot->message.data, message, static_cast<size_t>(length));
    if (o.slotLength[index] > length)
        std::memset(slot->message.data + length, 0, static_cast<size_t>(o.slotLength[index] - length));
    o.slotLength[index] = length;
    slot->message.socket = socket;

    const ServerNotice notice{1, SERVER_EVENT_MESSAGE, peer, sequence_};
    std::memcpy(o.notice->data(), &notice, sizeof notice);
}

void HandOff::SendDatagram() {
    Objects& o = *objects_;
    if (o.socketPath.empty()) return;
    if (!o.connected) {
        const uint64_t now = os::TickCount();
        if (o.attempted && now - o.lastAttemptMs < kReconnectMs) return;
        o.attempted = true;
        o.lastAttemptMs = now;
        asio::error_code ec;
        if (!o.socket.is_open()) o.socket.open(asio::local::datagram_protocol(), ec);
        if (!ec) o.socket.non_blocking(true, ec);
        if (!ec) o.socket.connect(asio::local::datagram_protocol::endpoint(o.socketPath), ec);
        o.connected = !ec;
        if (!o.connected) return;
    }
    const NoticeDatagram datagram{WM_SERVER_NOTICE, 0, sizeof(ServerNotice)};
    asio::error_code ec;
    o.socket.send(asio::buffer(&datagram, sizeof datagram), 0, ec);
    // A full queue only loses this wake-up; a gone listener is looked for again later.
    if (ec && ec != asio::error::would_block) {
        o.socket.close(ec);
        o.connected = false;
    }
}

}  // namespace socketry
