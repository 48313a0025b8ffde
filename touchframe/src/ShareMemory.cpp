#include "quorvelcore/ShareMemory.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>

#include "oscore/SharedMemory.h"
#include "tracebook/Tracebook.h"

namespace quorvel {
namespace {

constexpr uint32_t kStateWaitMs = 1000;

struct Block {
    std::mutex lock;
    std::unique_ptr<os::SharedMemory> memory;
    std::atomic<uint8_t*> bytes{nullptr};
    // Kept open once opened or created: a named semaphore goes with the handle of its creator, and the
    // peer must keep finding the one it shares with us.
    std::unique_ptr<os::NamedSemaphore> semaphore;
};

Block& TheBlock() {
    static Block block;
    return block;
}

uint8_t* Bytes() {
    return TheBlock().bytes.load();
}

std::atomic_ref<uint8_t> At(uint8_t* bytes, size_t offset) {
    return std::atomic_ref<uint8_t>(bytes[offset]);
}

// The peer writes its busy values only while the byte is 0; taking the byte with a compare-and-swap
// means a peer that sets it at the same moment is never overwritten.
bool TakeBusy(uint8_t* bytes, size_t offset, uint8_t busyValue) {
    uint8_t expected = 0;
    return At(bytes, offset).compare_exchange_strong(expected, busyValue);
}

void FreeBusy(uint8_t* bytes, size_t offset) {
    At(bytes, offset).store(0);
}

}  // namespace

uint32_t ShareMemoryMap() {
    Block& b = TheBlock();
    std::lock_guard lock(b.lock);
    if (b.memory) return SHM_DONE;
    b.memory = os::SharedMemory::Create(SHARE_MEMORY_NAME, SHARE_MEMORY_SIZE);
    if (!b.memory) {
        LogError("quorvel", __FILE__, __LINE__, "the shared memory block cannot be created or mapped");
        return SHM_NOT_CREATED;
    }
    auto* bytes = static_cast<uint8_t*>(b.memory->data());
    std::memset(bytes, 0, SHARE_MEMORY_SIZE);  // also when the peer created it first
    b.bytes = bytes;
    return SHM_DONE;
}

void ShareMemoryUnmapForTests() {
    Block& b = TheBlock();
    std::lock_guard lock(b.lock);
    b.bytes = nullptr;
    b.memory.reset();
    b.semaphore.reset();
}

namespace {

os::NamedSemaphore* StateSemaphore() {
    Block& b = TheBlock();
    std::lock_guard lock(b.lock);
    if (!b.semaphore) b.semaphore = os::NamedSemaphore::Open(SHARE_MEMORY_SEMAPHORE_NAME);
    if (!b.semaphore) b.semaphore = os::NamedSemaphore::Create(SHARE_MEMORY_SEMAPHORE_NAME, 1);
    return b.semaphore.get();
}

}  // namespace

uint32_t ShareMemoryWriteState(const uint8_t message[64]) {
    uint8_t* bytes = Bytes();
    if (!bytes) return SHM_NOT_MAPPED_OR_BUSY;
    os::NamedSemaphore* semaphore = StateSemaphore();
    if (!semaphore) return SHM_NOT_MAPPED_OR_BUSY;
    if (!semaphore->Wait(kStateWaitMs)) return SHM_NOT_MAPPED_OR_BUSY;  // not taken: nothing to give back
    uint8_t current = At(bytes, SHM_STATE_BUSY).load();
    bool taken = false;
    while (current != SHM_BUSY_STATE && !taken)
        taken = At(bytes, SHM_STATE_BUSY).compare_exchange_weak(current, SHM_BUSY_STATE);
    if (taken) {
        std::memcpy(bytes + SHM_STATE, message + 1, 63);
        FreeBusy(bytes, SHM_STATE_BUSY);
    }
    semaphore->Release();
    return taken ? SHM_DONE : SHM_NOT_MAPPED_OR_BUSY;
}

uint32_t ShareMemoryWriteEKeyEvent(uint8_t side, uint8_t keyNumber, uint8_t keyCount, uint8_t sizeId,
                                   uint8_t typeId, uint8_t keyId, uint8_t flagId) {
    uint8_t* bytes = Bytes();
    if (!bytes || !TakeBusy(bytes, SHM_EVENT_BUSY, SHM_BUSY_AREA)) return SHM_NOT_MAPPED_OR_BUSY;
    std::memset(bytes + SHM_EVENT, 0, SHM_EVENT_SIZE);
    if (side < 4) bytes[SHM_EKEY_NUMBER + side] = keyNumber;
    bytes[SHM_EKEY_COUNT] = keyCount;
    const uint8_t product[4] = {sizeId, typeId, keyId, flagId};
    std::memcpy(bytes + SHM_EKEY_PRODUCT, product, 4);
    FreeBusy(bytes, SHM_EVENT_BUSY);
    return SHM_DONE;
}

uint32_t ShareMemoryWritePenEvent(uint8_t code) {
    uint8_t* bytes = Bytes();
    if (!bytes || !TakeBusy(bytes, SHM_EVENT_BUSY, SHM_BUSY_AREA)) return SHM_NOT_MAPPED_OR_BUSY;
    bytes[SHM_PEN_CODE] = code;
    FreeBusy(bytes, SHM_EVENT_BUSY);
    return SHM_DONE;
}

uint32_t ShareMemoryReadRequest(uint8_t* request) {
    *request = 0;
    uint8_t* bytes = Bytes();
    if (!bytes) return SHM_NOT_MAPPED_OR_BUSY;
    if (!TakeBusy(bytes, SHM_REQUEST_BUSY, SHM_BUSY_AREA)) return SHM_REQUEST_BUSY_RESULT;
    const uint8_t value = bytes[SHM_REQUEST];
    if (value != 0) {
        // Only the calibration request means anything; any other value is taken and dropped.
        if (value == SHM_REQUEST_CALIBRATION)
            *request = value;
        else
            LogError("quorvel", __FILE__, __LINE__, "unknown shared memory request %d dropped", value);
        bytes[SHM_REQUEST] = 0;
    }
    FreeBusy(bytes, SHM_REQUEST_BUSY);
    return SHM_DONE;
}

uint32_t ShareMemoryPenSink::ShareMemoryWritePenEvent(uint8_t code) {
    return quorvel::ShareMemoryWritePenEvent(code);
}

ShareMemoryPenSink& GetShareMemoryPenSink() {
    static ShareMemoryPenSink sink;
    return sink;
}

}  // namespace quorvel
