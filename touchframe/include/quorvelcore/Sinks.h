#pragma once
// Where the device core hands pen codes (shared memory with the suite) and edge-key touches (the
// edge-key hit test). Until those are installed, a recording sink keeps the calls.
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace quorvel {

class IPenEventSink {
public:
    virtual ~IPenEventSink() = default;
    virtual uint32_t ShareMemoryWritePenEvent(uint8_t code) = 0;  // 0 done, 18 busy or not mapped
};

class IEdgeKeyHitTest {
public:
    virtual ~IEdgeKeyHitTest() = default;
    virtual void HitTestEKey(double x, double y) = 0;
};

class RecordingSink final : public IPenEventSink, public IEdgeKeyHitTest {
public:
    uint32_t ShareMemoryWritePenEvent(uint8_t code) override;
    void HitTestEKey(double x, double y) override;
    std::vector<uint8_t> PenCodes() const;
    std::vector<std::pair<double, double>> HitTests() const;
    void Clear();

private:
    mutable std::mutex lock_;
    std::vector<uint8_t> penCodes_;
    std::vector<std::pair<double, double>> hitTests_;
};

// Null puts the process's recording sink back.
void SetPenEventSink(IPenEventSink* sink);
void SetEdgeKeyHitTest(IEdgeKeyHitTest* hitTest);
RecordingSink& GetRecordingSink();
IPenEventSink& PenEventSink();
IEdgeKeyHitTest& EdgeKeyHitTest();

}  // namespace quorvel
