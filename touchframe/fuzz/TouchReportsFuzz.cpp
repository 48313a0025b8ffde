// Input reports of any bytes from a simulated frame, read through the HID transport the way the report
// loop reads them: device replies stored and then read back through every accessor, touch reports
// through the decoder, the tracker and the mapping to the desktop.
//
// Input: one flags byte (bit 0: keep each report's checksum as given instead of making it right; bit 1:
// two monitors instead of one; bits 2..4: the command the host sends first, which the frame answers after
// the scripted reports), then 64-byte input reports (the last one zero-filled).
#include <algorithm>
#include <cstring>
#include <memory>

#include "oscore/Clock.h"
#include "osdevice/MouseInjector.h"
#include "osdevice/SimulatedFrame.h"
#include "osui/Screens.h"
#include "quorvelcore/Calibration.h"
#include "quorvelcore/Device.h"
#include "quorvelcore/Machine.h"
#include "quorvelcore/ReportThreads.h"
#include "quorvelcore/Transport.h"
#include "wbfuzz/FuzzInput.h"

using namespace quorvel;

namespace {

// Pointer input goes to the desktop as absolute positions 0..65535, whatever the frame reported.
class CheckingInjector final : public osdevice::MouseInjector {
public:
    bool Inject(const osdevice::MouseInput& input) override {
        wbfuzz::Require(input.x >= 0 && input.x <= 65535 && input.y >= 0 && input.y <= 65535,
                        "injected positions stay in the absolute range");
        return true;
    }
};

struct Rig {
    os::ManualClock clock;
    osdevice::SimulatedHidBus bus;
    CheckingInjector injector;
    std::shared_ptr<osdevice::SimulatedFrame> frame;

    Rig() {
        wbfuzz::Scratch();
        os::SetClockForTests(&clock);
        SetHidTransport(&bus);
        SetMouseInjector(&injector);
    }
    // A fresh frame for every input, so that nothing it kept carries over.
    void PlugNewFrame() {
        bus.Remove("sim/hidraw0");
        frame = std::make_shared<osdevice::SimulatedFrame>();
        bus.Add({"sim/hidraw0", FRAME_VENDOR_ID, 0x5E50, 0, 0xFF00, true}, frame);
    }
};

void UseMonitors(bool two) {
    std::vector<osui::MonitorInfo> monitors{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}};
    if (two) monitors.push_back({{-1280, 200, 0, 1224}, {-1280, 200, 0, 1224}, false});
    osui::SetMonitorsForTests(monitors);
    EnumMonitors();
}

// Everything a stored reply answers to, as the operations and the tray program read it.
void ReadRepliesBack() {
    GetDeviceInfo(0);
    GetSettings(0);
    GetCalibrationReply(0);
    GetCalibrationReplyCopy(0);
    GetLastReply(0);
    GetRawReply(0);
    GetRunModeReply(0);
    GetInitTable(0);
    for (int32_t state : {0, 1, 2}) GetCheckTable(0, state);
    GetPointEcho(0);
    GetWideReport(0);
    uint8_t row[40];
    for (int group = 0; group < 6; ++group)
        for (int r = 0; r < 4; ++r) GetTableRow(0, group, r, row);
    int x = 0, y = 0;
    GetLightCounts(0, &x, &y);
    GetLightScale(0);
    GetHardwareVersionText(0);
    GetProductDateText(0);
    GetProductSerialText(0);
    IsNeutralDevice(0);
}

// Puts a command in the frame's mailbox for the report loop to write, as a sender does, without waiting
// for its reply: the frame reads nothing before a command was written to it.
void PostCommand(uint8_t choice) {
    static const uint8_t commands[][2] = {{CMD_READ_INFO, 0},
                                          {CMD_SETTINGS, SUB_SETTINGS_READ},
                                          {CMD_SETTINGS, SUB_CALIBRATION_READ},
                                          {CMD_CHECK, 0},
                                          {CMD_REFERENCE, 0},
                                          {CMD_RUN_MODE, RUN_MODE_RUN},
                                          {CMD_START_CAPTURE, 0},
                                          {CMD_POINT_UPLOAD, 0}};
    const uint8_t* command = commands[choice % 8];
    _DEVICE_MAILBOX& box = GetDeviceMailbox(0);
    std::lock_guard lock(box.handover);
    std::memset(box.image, 0, sizeof(box.image));
    box.image[0] = OUTPUT_REPORT_ID;
    box.image[1] = command[0];
    box.image[3] = command[1];
    box.image[2] = ComputeOutputChecksum(box.image);
    box.command = 1;
    ++box.ticket;
    box.result.store(0);
    box.state.store(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Rig rig;
    wbfuzz::Layout(size > 1 && (size - 1) % REPORT_SIZE == 0);  // the flags byte, then whole reports
    if (size < 1) return 0;
    const bool keepChecksums = data[0] & 1;
    ResetDeviceServiceForTests();
    rig.PlugNewFrame();
    UseMonitors(data[0] & 2);
    SetMaxTouchDevices(1);
    EnumTouchDevices();
    if (OpenDevices() != RESULT_OK) return 0;
    // corners at light 0.5 and 199.5 / 119.5, no centre: a plain rectangle
    const uint32_t packed[5] = {50u | (50u << 16), 19950u | (50u << 16), 19950u | (11950u << 16),
                                50u | (11950u << 16), 0};
    ApplyStoredCalibration(0, packed);
    for (size_t at = 1; at < size; at += REPORT_SIZE) {
        osdevice::SimReport report{};
        std::memcpy(report.data(), data + at, std::min(REPORT_SIZE, size - at));
        rig.frame->QueueReport(report, keepChecksums);
    }
    PostCommand(uint8_t(data[0] >> 2));
    // The first round writes the command; a read that would wait for more input returns at once.
    do {
        if (rig.frame->PendingReports() == 0) rig.frame->Wake();
        rig.clock.Advance(10);
        if (HandleDeviceReport(0) == RESULT_DEVICE_LOST) break;
    } while (rig.frame->PendingReports() > 0);
    ReadRepliesBack();
    CloseDevices(true, 0);
    return 0;
}
