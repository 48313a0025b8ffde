#pragma once
// A simulated touch frame for tests and benchmarks: it answers the frame's commands from a model
// (device information, light tables, settings, calibration, run modes, key-table blocks, point echoes)
// and plays touch reports that a test scripts. A simulated pen tray plays pen reports and records the
// start report. SimulatedHidBus offers both as HID interfaces.
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "osdevice/HidTransport.h"

namespace osdevice {

using SimReport = std::array<uint8_t, 64>;

struct SimLightGroup {
    uint16_t value = 0;
    uint8_t count = 0;
};

struct SimFrameModel {
    SimLightGroup groups[6];  // X groups 1..3, then Y groups 1..3
    uint8_t config[4] = {};
    uint16_t productDate = 0;
    uint32_t productSerial = 0;  // 24 bits reach the host
    std::string version = "VQ03T100";
    uint8_t multiTouch = 0, edgeMargin = 0, neutral = 0, edgeKey = 0, reservedA = 0;
    uint8_t lightScale = 100, calibrationFormat = 0, reservedB = 0, reservedC = 0, maxPoints = 1,
            features = 0;
    std::vector<uint8_t> initX, initY;    // reference values, one per light
    std::vector<uint8_t> checkX, checkY;  // current values, one per light
    uint8_t touchMode = 0x1F, touchPoints = 1, smoothCoefficient = 13;
    uint16_t rightKeyDelay = 1500;
    uint8_t distanceJudgeRightKeyDown = 3, rightKeyEnable = 1, smoothCoefficientMulti = 8;
    // Stored calibration in report order: corner 0 x, y, corner 2 x, y, corner 1 x, y, corner 3 x, y,
    // centre x, y (light position times the light scale); corner 0 x 0xFFFF means none stored.
    uint16_t calibration[10] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0};
    uint8_t calibrationVersion = 0;
    uint8_t screenBytes[7] = {};
    // The key table the host wrote, by write sub-code (0x3E header, 0x30.. packets, 0x3F product
    // information): bytes 4..31 of each block. A read of a block never written answers zeros, and of
    // the header byte 4 = 255 (no layout held).
    std::map<uint8_t, std::array<uint8_t, 28>> keyTable;
};

// The device side of a simulated HID interface.
class WB_EXPORT SimulatedHidEndpoint {
public:
    virtual ~SimulatedHidEndpoint();
    virtual int Read(uint8_t* buffer, size_t length, int timeoutMs) = 0;
    virtual int Write(const uint8_t* buffer, size_t length) = 0;
    virtual void Wake() = 0;
};

// One touch record of a touch report (12 bytes on the wire, the time stamp is the report's).
struct SimTouchRecord {
    uint8_t xRaw = 0;
    uint16_t xIndex = 0;
    uint8_t xAfterRaw = 0;
    uint8_t xWidth = 1;
    uint8_t yRaw = 0;
    uint16_t yIndex = 0;
    uint8_t yAfterRaw = 0;
    uint8_t yWidth = 1;
};

class WB_EXPORT SimulatedFrame final : public SimulatedHidEndpoint {
public:
    explicit SimulatedFrame(SimFrameModel model = {});
    ~SimulatedFrame() override;

    SimFrameModel Model() const;
    void UpdateModel(const std::function<void(SimFrameModel&)>& change);
    void SetAnswering(bool answering);  // a mute frame takes commands and never replies
    void SetWriteFails(bool fails);     // writes report failure (0)
    void Unplug();                      // reads and writes report the device gone from now on

    // Scripted input. The input checksum is filled in unless keepChecksum is set.
    void QueueReport(SimReport report, bool keepChecksum = false);
    void QueueTouch(const std::vector<SimTouchRecord>& records, uint16_t stamp);
    void QueueNoTouch(uint16_t stamp);
    static SimReport TouchReport(const std::vector<SimTouchRecord>& records, uint16_t stamp);
    static SimReport NoTouchReport(uint16_t stamp);

    // Every output report the host wrote, zero-filled to 64 bytes, with a good checksum or not.
    std::vector<SimReport> Written() const;
    size_t WrittenCount(uint8_t command) const;
    size_t PendingReports() const;
    // True once every queued report was taken and the host is back waiting for the next one.
    bool WaitIdle(std::chrono::milliseconds guard = std::chrono::seconds(10)) const;

    // The device side, used through SimulatedHidBus.
    int Read(uint8_t* buffer, size_t length, int timeoutMs) override;
    int Write(const uint8_t* buffer, size_t length) override;
    void Wake() override;

private:
    void Answer(const SimReport& command);
    void AnswerKeyTable(const SimReport& command);
    void Reply(SimReport report);
    void QueueTable(uint8_t type, const std::vector<uint8_t>& x, const std::vector<uint8_t>& y);

    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    SimFrameModel model_;
    std::deque<SimReport> queue_;
    std::vector<SimReport> written_;
    bool answering_ = true;
    bool writeFails_ = false;
    bool unplugged_ = false;
    bool wake_ = false;
    int waitingReaders_ = 0;
};

// A pen tray: reads hand out the queued 64-byte reports as they stand, writes are recorded.
class WB_EXPORT SimulatedPenTray final : public SimulatedHidEndpoint {
public:
    ~SimulatedPenTray() override;
    void QueuePenReport(uint8_t kind, uint8_t code);  // F0 kind code, the rest zero
    void SetWriteFails(bool fails);
    void Unplug();
    std::vector<SimReport> Written() const;  // zero-filled to 64 bytes
    // True once a report was written (the start report); false when the hang guard ran out.
    bool WaitForWrite(std::chrono::milliseconds guard = std::chrono::seconds(10)) const;
    // True once every queued report was taken.
    bool WaitDrained(std::chrono::milliseconds guard = std::chrono::seconds(10)) const;

    int Read(uint8_t* buffer, size_t length, int timeoutMs) override;
    int Write(const uint8_t* buffer, size_t length) override;
    void Wake() override;

private:
    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    std::deque<SimReport> queue_;
    std::vector<SimReport> written_;
    bool writeFails_ = false;
    bool unplugged_ = false;
    bool wake_ = false;
};

// A HID bus of simulated devices: Enumerate lists them, Open hands out a device bound to one.
class WB_EXPORT SimulatedHidBus final : public HidTransport {
public:
    void Add(HidDeviceInfo info, std::shared_ptr<SimulatedHidEndpoint> device);
    void Remove(const std::string& path);
    std::vector<HidDeviceInfo> Enumerate(uint16_t vendorId) override;
    std::unique_ptr<HidDevice> Open(const std::string& path, std::string* error) override;

private:
    struct Entry {
        HidDeviceInfo info;
        std::shared_ptr<SimulatedHidEndpoint> device;
    };
    std::mutex lock_;
    std::vector<Entry> entries_;
};

}  // namespace osdevice
