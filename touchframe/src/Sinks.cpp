#include "quorvelcore/Sinks.h"

#include <atomic>

namespace quorvel {
namespace {
std::atomic<IPenEventSink*> g_pen{nullptr};
std::atomic<IEdgeKeyHitTest*> g_edge{nullptr};
}  // namespace

uint32_t RecordingSink::ShareMemoryWritePenEvent(uint8_t code) {
    std::lock_guard lock(lock_);
    penCodes_.push_back(code);
    return 0;
}

void RecordingSink::HitTestEKey(double x, double y) {
    std::lock_guard lock(lock_);
    hitTests_.emplace_back(x, y);
}

std::vector<uint8_t> RecordingSink::PenCodes() const {
    std::lock_guard lock(lock_);
    return penCodes_;
}

std::vector<std::pair<double, double>> RecordingSink::HitTests() const {
    std::lock_guard lock(lock_);
    return hitTests_;
}

void RecordingSink::Clear() {
    std::lock_guard lock(lock_);
    penCodes_.clear();
    hitTests_.clear();
}

RecordingSink& GetRecordingSink() {
    static RecordingSink sink;
    return sink;
}

void SetPenEventSink(IPenEventSink* sink) {
    g_pen = sink;
}
void SetEdgeKeyHitTest(IEdgeKeyHitTest* hitTest) {
    g_edge = hitTest;
}

IPenEventSink& PenEventSink() {
    IPenEventSink* s = g_pen;
    return s ? *s : GetRecordingSink();
}

IEdgeKeyHitTest& EdgeKeyHitTest() {
    IEdgeKeyHitTest* s = g_edge;
    return s ? *s : GetRecordingSink();
}

}  // namespace quorvel
