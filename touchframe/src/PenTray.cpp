#include "quorvelcore/PenTray.h"

#include "oscore/Clock.h"
#include "quorvelcore/KeyActions.h"
#include "quorvelcore/Machine.h"
#include "quorvelcore/Sinks.h"
#include "quorvelcore/Transport.h"
#include "tracebook/Tracebook.h"

namespace quorvel {
namespace {

constexpr uint32_t kScanWaitMs = 500;
constexpr int kReadWaitMs = 50;
constexpr uint8_t kPenReportId = 0xF0;
constexpr uint8_t kPenEvent = 1;

const char* ArgumentsOf(uint8_t code) {
    switch (code) {
        case PEN_TRAY_ERASER:
            return "-Erase -Mid";
        case PEN_TRAY_BLACK_PEN:
            return "-NormalPen -Black";
        case PEN_TRAY_RED_PEN:
            return "-NormalPen -Red";
        default:
            return nullptr;
    }
}

}  // namespace

bool FindPenTray(std::string& path, int* found) {
    *found = 0;
    const std::string before = path;
    path.clear();
    int looked = 0;
    for (const osdevice::HidDeviceInfo& d : EnumerateHidInterfaces(0)) {
        if (++looked > kPenTrayMaxInterfaces) break;
        if (d.vendorId != PEN_TRAY_VENDOR_ID || d.productId != PEN_TRAY_PRODUCT_ID || !d.firstOfSeveralCollections)
            continue;
        path = d.path;
        *found = 1;
        break;
    }
    return *found && path != before;
}

CPenHolderManage& CPenHolderManage::GetInstance() {
    static CPenHolderManage manager;
    return manager;
}

uint32_t CPenHolderManage::StartThreads() {
    if (reader_.joinable() || detect_.joinable()) return 1;
    stop_ = false;
    reader_ = std::thread([this] { ReaderLoop(); });
    detect_ = std::thread([this] { DetectLoop(); });
    return 1;
}

void CPenHolderManage::StopThreads() {
    stop_ = true;
    {
        os::CriticalSectionLock lock(lock_);
        if (handle_) handle_->Wake();
    }
    if (reader_.joinable()) reader_.join();
    if (detect_.joinable()) detect_.join();
    os::CriticalSectionLock lock(lock_);
    ClosePenTray();
    path_.clear();
    scans_ = 0;
    openedAtScan_ = 0;
}

void CPenHolderManage::Wait(uint32_t ms) {
    os::Clock& clock = os::CurrentClock();
    const uint64_t start = clock.NowMs();
    while (!stop_ && clock.NowMs() - start < ms) DelayWithMessages(1);
}

bool CPenHolderManage::OpenPenTray() {
    os::CriticalSectionLock lock(lock_);
    std::string error;
    handle_ = OpenHidInterface(path_, &error);
    if (!handle_) LogError("quorvel", __FILE__, __LINE__, "pen tray %s: %s", path_.c_str(), error.c_str());
    return handle_ != nullptr;
}

void CPenHolderManage::ClosePenTray() {
    os::CriticalSectionLock lock(lock_);
    handle_.reset();
}

bool CPenHolderManage::ReadPenTrayReport(uint8_t report[64], bool* gone) {
    os::CriticalSectionLock lock(lock_);
    if (gone) *gone = false;
    if (!handle_) return false;
    const int n = handle_->Read(report, 64, kReadWaitMs);
    if (n < 0 && gone) *gone = true;
    return n == 64 && report[0] == kPenReportId;
}

bool CPenHolderManage::WritePenTrayReport(const uint8_t report[32]) {
    os::CriticalSectionLock lock(lock_);
    return handle_ && handle_->Write(report, 32) == 32;
}

void CPenHolderManage::HandlePenTrayReport(const uint8_t report[64]) {
    if (report[0] != kPenReportId || report[1] != kPenEvent) return;
    const uint8_t code = report[2];
    if (const char* arguments = ArgumentsOf(code)) ExecuteKeyAction(KEY_ACTION_WHITEBOARD, arguments);
    PenEventSink().ShareMemoryWritePenEvent(code);
}

std::string CPenHolderManage::Path() const {
    os::CriticalSectionLock lock(lock_);
    return path_;
}

bool CPenHolderManage::IsOpen() const {
    os::CriticalSectionLock lock(lock_);
    return handle_ != nullptr;
}

void CPenHolderManage::DetectLoop() {
    static constexpr uint8_t kStartReport[32] = {0xF1, 0x00, 0x01};
    while (!stop_) {
        const uint64_t scan = ++scans_;
        std::string path = Path();
        int found = 0;
        const bool changed = FindPenTray(path, &found);
        if (changed) {
            os::CriticalSectionLock lock(lock_);
            ClosePenTray();
            path_ = path;
            if (OpenPenTray() && WritePenTrayReport(kStartReport)) {
                openedAtScan_ = scan;
            } else {
                ClosePenTray();
                path_.clear();  // the next scan counts the tray as changed again
                Wait(kScanWaitMs);
            }
            continue;  // scan again at once
        }
        if (!found) {
            os::CriticalSectionLock lock(lock_);
            ClosePenTray();
            path_.clear();
        }
        Wait(kScanWaitMs);
    }
}

void CPenHolderManage::ReaderLoop() {
    while (!stop_) {
        if (!IsOpen()) {
            Wait(kScanWaitMs);
            continue;
        }
        uint8_t report[64] = {};
        bool gone = false;
        const bool valid = ReadPenTrayReport(report, &gone);
        if (valid) HandlePenTrayReport(report);
        if (gone) Wait(kReadWaitMs);  // the detect thread closes it at its next scan
    }
}

}  // namespace quorvel
