#pragma once
// The shared memory block through which the touch-frame program tells the suite about its frames and
// keys, and takes the suite's requests. One writer or reader per area, each guarded by its busy byte.
#include <cstddef>
#include <cstdint>

#include "quorvelcore/Sinks.h"

namespace quorvel {

constexpr const wchar_t* SHARE_MEMORY_NAME = L"Local\\QuorvelShareMemory";
constexpr const wchar_t* SHARE_MEMORY_SEMAPHORE_NAME = L"Global\\QuorvelShareMemorySemaphore";
constexpr size_t SHARE_MEMORY_SIZE = 1000000;

// _SHARE_MEMORY_LAYOUT: offsets into the block.
constexpr size_t SHM_STATE_BUSY = 0;  // 255 while this program writes the state message
constexpr size_t SHM_STATE = 1;       // bytes 1..63 of the state message
constexpr size_t SHM_EVENT_BUSY = 90000;
constexpr size_t SHM_EVENT = 90001;  // 99 bytes, cleared by every edge-key event
constexpr size_t SHM_EVENT_SIZE = 99;
constexpr size_t SHM_EKEY_NUMBER = 90004;  // + side
constexpr size_t SHM_PEN_CODE = 90008;
constexpr size_t SHM_EKEY_COUNT = 90020;
constexpr size_t SHM_EKEY_PRODUCT = 90021;  // 4 bytes
constexpr size_t SHM_REQUEST_BUSY = 100000;
constexpr size_t SHM_REQUEST = 100001;

constexpr uint8_t SHM_BUSY_STATE = 255;
constexpr uint8_t SHM_BUSY_AREA = 16;
constexpr uint8_t SHM_REQUEST_CALIBRATION = 1;

constexpr uint32_t SHM_DONE = 0;
constexpr uint32_t SHM_NOT_CREATED = 16;
constexpr uint32_t SHM_REQUEST_BUSY_RESULT = 17;
constexpr uint32_t SHM_NOT_MAPPED_OR_BUSY = 18;

uint32_t ShareMemoryMap();
uint32_t ShareMemoryWriteState(const uint8_t message[64]);
uint32_t ShareMemoryWriteEKeyEvent(uint8_t side, uint8_t keyNumber, uint8_t keyCount, uint8_t sizeId,
                                   uint8_t typeId, uint8_t keyId, uint8_t flagId);
uint32_t ShareMemoryWritePenEvent(uint8_t code);
uint32_t ShareMemoryReadRequest(uint8_t* request);

// Pen codes of the frames' reports go to the block once this sink is installed (SetPenEventSink).
class ShareMemoryPenSink final : public IPenEventSink {
public:
    uint32_t ShareMemoryWritePenEvent(uint8_t code) override;
};
ShareMemoryPenSink& GetShareMemoryPenSink();

// Unmaps the block so that the next ShareMemoryMap creates or opens it again.
void ShareMemoryUnmapForTests();

}  // namespace quorvel
