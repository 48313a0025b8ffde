/*
 * Imitates HID hardware in memory: a touch frame that answers host commands, a pen tray that plays
 * queued reports, and a bus that lists devices and opens them by path. A host's Write is recorded
 * and, for the frame, answered from its model by appending to the report queue; Read takes reports
 * off that queue. Each endpoint guards its state with one lock and announces changes through one
 * condition variable, so reading, writing and controlling threads can work side by side. Read
 * timeouts run on the injectable clock, while the guards of WaitIdle, WaitForWrite and WaitDrained
 * are real time.
 */
#include "osdevice/SimulatedFrame.h"

#include <algorithm>
#include <cstring>

#include "oscore/Clock.h"

namespace osdevice {
namespace {

constexpr uint8_t kInputId = 0xF0;
constexpr uint8_t kOutputId = 0xF1;
// Values start at byte 4, so a full chunk takes bytes 4 to 51 of a report.
constexpr int kChunkValues = 48;

void PutLE16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}

uint16_t GetLE16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Adds the bytes from `from` up to but not including `to`, modulo 256: 0xFF and 0x02 give 0x01.
// Callers start at byte 3, which leaves out the id, the type and the checksum byte itself.
uint8_t Sum(const uint8_t* p, size_t from, size_t to) {
    unsigned sum = 0;
    for (size_t i = from; i < to; ++i) sum += p[i];
    return static_cast<uint8_t>(sum & 0xFF);
}

// Byte 2 stays 0 here: the checksum can be filled in only once the payload is complete.
SimReport Blank(uint8_t type, uint8_t subCode) {
    SimReport r{};
    r[0] = kInputId;
    r[1] = type;
    r[3] = subCode;
    return r;
}

// Waits on the injectable clock until `ready` or the deadline; the short real slice only notices a
// clock moved by others. False at the deadline.
template <class Ready>
bool WaitOnClock(std::unique_lock<std::mutex>& lock, std::condition_variable& changed, int timeoutMs,
                 Ready ready) {
    os::Clock& clock = os::CurrentClock();
    // A negative timeout counts as 0. The condition is tested before the deadline, so something
    // already there is found even then.
    const uint64_t deadline = clock.NowMs() + static_cast<uint64_t>(std::max(timeoutMs, 0));
    while (!ready()) {
        if (clock.NowMs() >= deadline) return false;
        changed.wait_for(lock, std::chrono::milliseconds(1));
    }
    return true;
}

// The handle a bus gives out on opening. It forwards to the shared endpoint, so handles opened on
// one path share one report queue, and an open handle keeps its endpoint alive after the bus has
// dropped the entry.
class SimDevice final : public HidDevice {
public:
    explicit SimDevice(std::shared_ptr<SimulatedHidEndpoint> frame) : frame_(std::move(frame)) {}
    int Read(uint8_t* buffer, size_t length, int timeoutMs) override {
        return frame_->Read(buffer, length, timeoutMs);
    }
    int Write(const uint8_t* buffer, size_t length) override { return frame_->Write(buffer, length); }
    void Wake() override { frame_->Wake(); }

private:
    std::shared_ptr<SimulatedHidEndpoint> frame_;
};

}  // namespace

SimulatedHidEndpoint::~SimulatedHidEndpoint() = default;

SimulatedFrame::SimulatedFrame(SimFrameModel model) : model_(std::move(model)) {}
SimulatedFrame::~SimulatedFrame() = default;

SimFrameModel SimulatedFrame::Model() const {
    std::lock_guard lock(lock_);
    return model_;
}

// The change runs under the lock, so no command is answered from a half-changed model.
void SimulatedFrame::UpdateModel(const std::function<void(SimFrameModel&)>& change) {
    std::lock_guard lock(lock_);
    change(model_);
}

void SimulatedFrame::SetAnswering(bool answering) {
    std::lock_guard lock(lock_);
    answering_ = answering;
}

void SimulatedFrame::SetWriteFails(bool fails) {
    std::lock_guard lock(lock_);
    writeFails_ = fails;
}

void SimulatedFrame::Unplug() {
    std::lock_guard lock(lock_);
    unplugged_ = true;
    changed_.notify_all();
}

// With `keepChecksum` the report goes out as given, which also allows one with a wrong checksum;
// otherwise byte 2 is computed here over bytes 3 to 63.
void SimulatedFrame::QueueReport(SimReport report, bool keepChecksum) {
    if (!keepChecksum) report[2] = Sum(report.data(), 3, 64);
    std::lock_guard lock(lock_);
    queue_.push_back(report);
    changed_.notify_all();
}

SimReport SimulatedFrame::TouchReport(const std::vector<SimTouchRecord>& records, uint16_t stamp) {
    SimReport r = Blank(15, static_cast<uint8_t>(records.size()));
    // Five records are the most that fit: 4 header bytes and 5 * 12 record bytes make 64.
    const size_t n = std::min<size_t>(records.size(), 5);
    for (size_t i = 0; i < n; ++i) {
        // Record 2, for example, starts at byte 4 + 12 * 2 = 28 and ends with the stamp in bytes
        // 38 and 39.
        uint8_t* p = r.data() + 4 + 12 * i;
        const SimTouchRecord& t = records[i];
        p[0] = t.xRaw;
        PutLE16(p + 1, t.xIndex);
        p[3] = t.xAfterRaw;
        p[4] = t.xWidth;
        p[5] = t.yRaw;
        PutLE16(p + 6, t.yIndex);
        p[8] = t.yAfterRaw;
        p[9] = t.yWidth;
        PutLE16(p + 10, stamp);
    }
    r[2] = Sum(r.data(), 3, 64);
    return r;
}

SimReport SimulatedFrame::NoTouchReport(uint16_t stamp) {
    SimReport r = Blank(255, 0);
    PutLE16(r.data() + 4, stamp);
    r[2] = Sum(r.data(), 3, 64);
    return r;
}

void SimulatedFrame::QueueTouch(const std::vector<SimTouchRecord>& records, uint16_t stamp) {
    QueueReport(TouchReport(records, stamp), true);
}

void SimulatedFrame::QueueNoTouch(uint16_t stamp) {
    QueueReport(NoTouchReport(stamp), true);
}

std::vector<SimReport> SimulatedFrame::Written() const {
    std::lock_guard lock(lock_);
    return written_;
}

size_t SimulatedFrame::WrittenCount(uint8_t command) const {
    std::lock_guard lock(lock_);
    return static_cast<size_t>(
        std::count_if(written_.begin(), written_.end(), [&](const SimReport& r) { return r[1] == command; }));
}

size_t SimulatedFrame::PendingReports() const {
    std::lock_guard lock(lock_);
    return queue_.size();
}

// Idle needs both an empty queue and a reader waiting inside Read: the queue alone is already
// empty while the reader still works on the last report it took. The guard is real time, so this
// ends even when the injectable clock stands still; false means the guard ran out.
bool SimulatedFrame::WaitIdle(std::chrono::milliseconds guard) const {
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, guard, [&] { return queue_.empty() && waitingReaders_ > 0; });
}

// Each round checks in a fixed order: unplugged gives -1, a queued report its byte count, a
// pending wake 0, a passed deadline 0. A report or wake that is already there is therefore taken
// even with a timeout of 0.
int SimulatedFrame::Read(uint8_t* buffer, size_t length, int timeoutMs) {
    os::Clock& clock = os::CurrentClock();
    const uint64_t deadline = clock.NowMs() + static_cast<uint64_t>(std::max(timeoutMs, 0));
    std::unique_lock lock(lock_);
    for (;;) {
        if (unplugged_) return -1;
        if (!queue_.empty()) {
            SimReport r = queue_.front();
            queue_.pop_front();
            // Delivering a report also uses up a pending wake.
            wake_ = false;
            // A shorter buffer gets the first bytes; the rest is gone, since the report has left
            // the queue.
            const size_t n = std::min(length, r.size());
            std::memcpy(buffer, r.data(), n);
            return static_cast<int>(n);
        }
        if (wake_) {
            wake_ = false;
            return 0;
        }
        if (clock.NowMs() >= deadline) return 0;
        // Time comes from the injectable clock; the short real slice only notices a clock moved by others.
        ++waitingReaders_;
        // Lets WaitIdle see the raised reader count while the wait below has the lock released.
        changed_.notify_all();
        changed_.wait_for(lock, std::chrono::milliseconds(1));
        --waitingReaders_;
    }
}

// The flag stays set until a Read consumes it, so a wake sent before the reader starts waiting is
// not lost.
void SimulatedFrame::Wake() {
    std::lock_guard lock(lock_);
    wake_ = true;
    changed_.notify_all();
}

// Gives -1 when unplugged and 0 for a refused write, which is not recorded. Lengths from 32 to 64
// are accepted, and shorter ones are padded with zeros to 64 bytes.
int SimulatedFrame::Write(const uint8_t* buffer, size_t length) {
    std::lock_guard lock(lock_);
    if (unplugged_) return -1;
    if (writeFails_ || length < 32 || length > 64) return 0;
    SimReport r{};
    std::memcpy(r.data(), buffer, length);
    // Recorded before the id and checksum are looked at, so ignored commands show up in Written
    // and WrittenCount too.
    written_.push_back(r);
    // A frame ignores a report with a wrong id or checksum (the checksum covers bytes 3..31).
    if (r[0] == kOutputId && r[2] == Sum(r.data(), 3, 32) && answering_) Answer(r);
    changed_.notify_all();
    return static_cast<int>(length);
}

// Runs with the lock already held and does not notify; Write, where the call chain starts, does
// both.
void SimulatedFrame::Reply(SimReport report) {
    report[2] = Sum(report.data(), 3, 64);
    queue_.push_back(report);
}

void SimulatedFrame::QueueTable(uint8_t type, const std::vector<uint8_t>& x, const std::vector<uint8_t>& y) {
    auto chunks = [&](const std::vector<uint8_t>& values, uint8_t axisBit) {
        // Rounds up: 50 values give (50 + 47) / 48 = 2 chunks, 30 give 1, and an empty table sends
        // no report.
        const size_t count = (values.size() + kChunkValues - 1) / kChunkValues;
        for (size_t c = 0; c < count; ++c) {
            SimReport r = Blank(type, static_cast<uint8_t>(axisBit | c));
            for (size_t i = 0; i < kChunkValues && c * kChunkValues + i < values.size(); ++i)
                r[4 + i] = values[c * kChunkValues + i];
            Reply(r);
        }
    };
    chunks(x, 0x00);
    chunks(y, 0x80);
}

void SimulatedFrame::Answer(const SimReport& c) {
    const uint8_t command = c[1];
    const uint8_t sub = c[3];
    SimFrameModel& m = model_;
    switch (command) {
        case 0x11: {  // device information
            SimReport r = Blank(1, 0);
            for (int g = 0; g < 6; ++g) {
                PutLE16(r.data() + 4 + 3 * g, m.groups[g].value);
                r[6 + 3 * g] = m.groups[g].count;
            }
            for (int i = 0; i < 4; ++i) r[22 + i] = m.config[i];
            PutLE16(r.data() + 26, m.productDate);
            // The serial goes out as 24 bits, low byte first: 0x123456 becomes 0x56, 0x34 here and
            // 0x12 in byte 30.
            PutLE16(r.data() + 28, static_cast<uint16_t>(m.productSerial & 0xFFFF));
            r[30] = static_cast<uint8_t>((m.productSerial >> 16) & 0xFF);
            // The limit of 16 keeps a long text out of the fields that begin at byte 48.
            std::memcpy(r.data() + 32, m.version.data(), std::min<size_t>(m.version.size(), 16));
            r[48] = m.multiTouch;
            r[49] = m.edgeMargin;
            r[50] = m.neutral;
            r[54] = m.edgeKey;
            r[57] = m.reservedA;
            r[58] = m.lightScale;
            r[59] = m.calibrationFormat;
            r[60] = m.reservedB;
            r[61] = m.reservedC;
            r[62] = m.maxPoints;
            r[63] = m.features;
            Reply(r);
            break;
        }
        case 0x12:
            QueueTable(2, m.checkX, m.checkY);
            break;
        case 0x13:
            QueueTable(3, m.initX, m.initY);
            break;
        case 0x18:
            AnswerKeyTable(c);
            break;
        case 0x19:
            // Sub-codes 17 and 33 store their payload first and then share the replies of 16 and
            // 32, so the confirmation shows the values now held in the model.
            if (sub == 17) {
                m.touchMode = c[4];
                m.touchPoints = c[6];
                m.smoothCoefficient = c[10];
                m.rightKeyDelay = GetLE16(c.data() + 11);
                m.distanceJudgeRightKeyDown = c[13];
                m.rightKeyEnable = c[14];
                m.smoothCoefficientMulti = c[20];
            }
            if (sub == 33) {
                // Ten 16-bit values in bytes 4 to 23, the version in 24 and seven bytes up to 31
                // use up the part of a command that the checksum covers.
                for (int i = 0; i < 10; ++i) m.calibration[i] = GetLE16(c.data() + 4 + 2 * i);
                m.calibrationVersion = c[24];
                std::memcpy(m.screenBytes, c.data() + 25, 7);
            }
            if (sub == 16 || sub == 17) {
                SimReport r = Blank(9, sub);
                r[4] = m.touchMode;
                r[6] = m.touchPoints;
                r[10] = m.smoothCoefficient;
                PutLE16(r.data() + 11, m.rightKeyDelay);
                r[13] = m.distanceJudgeRightKeyDown;
                r[14] = m.rightKeyEnable;
                r[20] = m.smoothCoefficientMulti;
                Reply(r);
            } else if (sub == 32 || sub == 33) {
                SimReport r = Blank(9, sub);
                for (int i = 0; i < 10; ++i) PutLE16(r.data() + 4 + 2 * i, m.calibration[i]);
                r[24] = m.calibrationVersion;
                std::memcpy(r.data() + 25, m.screenBytes, 7);
                Reply(r);
            } else if (sub == 0 || sub == 1) {
                SimReport r = Blank(9, sub);
                r[4] = c[4];
                r[5] = c[5];
                Reply(r);
            }
            break;
        case 0x1A:
            Reply(Blank(10, sub));
            break;
        case 0x21: {
            SimReport r = Blank(33, 0);
            std::memcpy(r.data() + 4, c.data() + 4, 4);
            Reply(r);
            break;
        }
        default:  // 0x1F start point capture, 0xF4 and unknown commands: no reply
            break;
    }
}

// Writes (sub-codes below 0x40) keep their payload and are confirmed with sub-code + 16; reads
// (0x40 and up) answer the block written under sub-code - 16.
void SimulatedFrame::AnswerKeyTable(const SimReport& c) {
    // A write to 0x31 is stored under 0x31 and confirmed with 0x41; a read of 0x41 looks up 0x41 -
    // 16 = 0x31 again.
    const uint8_t sub = c[3];
    const bool write = sub < 0x40;
    SimReport r = Blank(8, static_cast<uint8_t>(write ? sub + 16 : sub));
    if (write) {
        std::array<uint8_t, 28> payload;
        std::memcpy(payload.data(), c.data() + 4, 28);
        model_.keyTable[sub] = payload;
        std::memcpy(r.data() + 4, payload.data(), 28);
    } else if (auto it = model_.keyTable.find(static_cast<uint8_t>(sub - 16)); it != model_.keyTable.end()) {
        std::memcpy(r.data() + 4, it->second.data(), 28);
    } else if (sub == 0x4E) {
        // Nothing was written under 0x3E yet, and 255 marks that. Other blocks without an entry
        // come back as zeros.
        r[4] = 255;
    }
    Reply(r);
}

SimulatedPenTray::~SimulatedPenTray() = default;

// Byte 2 carries the code here, where a frame report has its checksum.
void SimulatedPenTray::QueuePenReport(uint8_t kind, uint8_t code) {
    SimReport r{};
    r[0] = 0xF0;
    r[1] = kind;
    r[2] = code;
    std::lock_guard lock(lock_);
    queue_.push_back(r);
    changed_.notify_all();
}

void SimulatedPenTray::SetWriteFails(bool fails) {
    std::lock_guard lock(lock_);
    writeFails_ = fails;
}

void SimulatedPenTray::Unplug() {
    std::lock_guard lock(lock_);
    unplugged_ = true;
    changed_.notify_all();
}

std::vector<SimReport> SimulatedPenTray::Written() const {
    std::lock_guard lock(lock_);
    return written_;
}

bool SimulatedPenTray::WaitForWrite(std::chrono::milliseconds guard) const {
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, guard, [&] { return !written_.empty(); });
}

// Drained means that the last report was taken from the queue, not that the reader has finished
// handling it.
bool SimulatedPenTray::WaitDrained(std::chrono::milliseconds guard) const {
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, guard, [&] { return queue_.empty(); });
}

int SimulatedPenTray::Read(uint8_t* buffer, size_t length, int timeoutMs) {
    std::unique_lock lock(lock_);
    const bool ready = WaitOnClock(lock, changed_, timeoutMs, [&] { return unplugged_ || wake_ || !queue_.empty(); });
    if (unplugged_) return -1;
    // Reached at the deadline or by a wake with nothing queued. When a report is queued it goes
    // first, and a pending wake then ends the next Read that finds the queue empty.
    if (!ready || queue_.empty()) {
        wake_ = false;
        return 0;
    }
    const SimReport r = queue_.front();
    queue_.pop_front();
    changed_.notify_all();
    const size_t n = std::min(length, r.size());
    std::memcpy(buffer, r.data(), n);
    return static_cast<int>(n);
}

int SimulatedPenTray::Write(const uint8_t* buffer, size_t length) {
    std::lock_guard lock(lock_);
    if (unplugged_) return -1;
    if (writeFails_ || length > 64) return 0;
    SimReport r{};
    std::memcpy(r.data(), buffer, length);
    written_.push_back(r);
    changed_.notify_all();
    return static_cast<int>(length);
}

void SimulatedPenTray::Wake() {
    std::lock_guard lock(lock_);
    wake_ = true;
    changed_.notify_all();
}

// Duplicate paths are accepted: Open finds the one added first, and Remove takes them all out.
void SimulatedHidBus::Add(HidDeviceInfo info, std::shared_ptr<SimulatedHidEndpoint> device) {
    std::lock_guard lock(lock_);
    entries_.push_back({std::move(info), std::move(device)});
}

void SimulatedHidBus::Remove(const std::string& path) {
    std::lock_guard lock(lock_);
    std::erase_if(entries_, [&](const Entry& e) { return e.info.path == path; });
}

std::vector<HidDeviceInfo> SimulatedHidBus::Enumerate(uint16_t vendorId) {
    std::lock_guard lock(lock_);
    std::vector<HidDeviceInfo> out;
    for (const Entry& e : entries_)
        if (vendorId == 0 || e.info.vendorId == vendorId) out.push_back(e.info);
    return out;
}

std::unique_ptr<HidDevice> SimulatedHidBus::Open(const std::string& path, std::string* error) {
    std::lock_guard lock(lock_);
    for (const Entry& e : entries_)
        if (e.info.path == path) return std::make_unique<SimDevice>(e.device);
    if (error) *error = "no simulated HID device at " + path;
    return nullptr;
}

}  // namespace osdevice
