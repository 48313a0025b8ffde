#pragma once
// The pen tray: a HID device beside the frames whose slots hold an eraser, a black and a red pen. A
// lifted tool starts the whiteboard program in its drawing mode (unless it runs) and its code goes to
// the shared memory block. CPenHolderManage owns the tray's connection and its two threads: the detect
// thread scans for the tray every 500 ms and sends it the start report, the reader thread reads its
// reports (50 ms each).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "oscore/Sync.h"
#include "osdevice/HidTransport.h"

namespace quorvel {

constexpr uint16_t PEN_TRAY_VENDOR_ID = 0x10C4;
constexpr uint16_t PEN_TRAY_PRODUCT_ID = 0x5E6E;
constexpr int kPenTrayMaxInterfaces = 500;

enum PEN_TRAY_CODE : uint8_t { PEN_TRAY_ERASER = 0x10, PEN_TRAY_BLACK_PEN = 0x20, PEN_TRAY_RED_PEN = 0x21 };

// Scans the HID interfaces for the tray: the first with the tray's ids that is the first collection of
// its interface. Stores its path in `path` (cleared when none); `found` tells whether one was found.
// True when the path differs from the one `path` held before.
bool FindPenTray(std::string& path, int* found);

class CPenHolderManage {
public:
    static CPenHolderManage& GetInstance();

    uint32_t StartThreads();  // 1
    // Asks both threads to leave and waits for them; the tray is closed and forgotten.
    void StopThreads();

    bool OpenPenTray();
    void ClosePenTray();
    // True for a valid pen report (64 bytes, byte 0 0xF0); *gone when the tray is no longer there.
    bool ReadPenTrayReport(uint8_t report[64], bool* gone = nullptr);
    bool WritePenTrayReport(const uint8_t report[32]);
    void HandlePenTrayReport(const uint8_t report[64]);

    std::string Path() const;
    bool IsOpen() const;
    uint64_t ScanCount() const { return scans_; }          // scans begun so far
    uint64_t OpenedAtScan() const { return openedAtScan_; }  // the scan that last opened the tray

private:
    CPenHolderManage() = default;
    void DetectLoop();
    void ReaderLoop();
    void Wait(uint32_t ms);  // DelayWithMessages that ends early when the threads are asked to leave

    mutable os::CriticalSection lock_;  // guards path_ and handle_
    std::string path_;
    std::unique_ptr<osdevice::HidDevice> handle_;
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> scans_{0};
    std::atomic<uint64_t> openedAtScan_{0};
    std::thread reader_;
    std::thread detect_;
};

}  // namespace quorvel
