#pragma once
// Simulated frames on a simulated HID bus, the recording injector, an injected monitor list and the
// manual clock: time moves only when a test moves it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "oscore/Clock.h"
#include "osdevice/MouseInjector.h"
#include "osdevice/SimulatedFrame.h"
#include "osui/Screens.h"
#include "quorvelcore/Calibration.h"
#include "quorvelcore/Device.h"
#include "quorvelcore/Machine.h"
#include "quorvelcore/ReportThreads.h"
#include "quorvelcore/Sinks.h"
#include "quorvelcore/Transport.h"
#include "wbtesting/Waits.h"

namespace quorvel::testing_support {

inline osdevice::SimFrameModel StandardModel() {
    osdevice::SimFrameModel m;
    m.groups[0] = {0x0100, 100};
    m.groups[1] = {0x0200, 60};
    m.groups[2] = {0x0300, 40};
    m.groups[3] = {0x0400, 70};
    m.groups[4] = {0x0500, 50};
    m.groups[5] = {0x0600, 0};
    m.config[0] = 7;
    m.productDate = 0x0A6F;
    m.productSerial = 123456;
    m.version = "VQ03T2001";
    m.lightScale = 100;
    m.maxPoints = 10;
    m.features = 1;
    m.initX.assign(200, 180);
    m.initY.assign(120, 160);
    m.checkX.assign(200, 150);
    m.checkY.assign(120, 140);
    m.checkX[7] = 100;
    return m;
}

// A frame of 23 lights: 13 on X, 10 on Y.
inline osdevice::SimFrameModel TwentyThreeLightModel() {
    auto model = StandardModel();
    model.groups[0] = {0x0100, 13};
    model.groups[1] = {0x0200, 0};
    model.groups[2] = {0x0300, 0};
    model.groups[3] = {0x0400, 10};
    model.groups[4] = {0x0500, 0};
    model.initX.assign(13, 180);
    model.initY.assign(10, 160);
    model.checkX.assign(13, 150);
    model.checkY.assign(10, 140);
    return model;
}

inline osdevice::SimTouchRecord At(uint16_t xIndex, uint16_t yIndex) {
    osdevice::SimTouchRecord r;
    r.xIndex = xIndex;
    r.yIndex = yIndex;
    r.xWidth = 1;
    r.yWidth = 1;
    return r;
}

// The simulated bus with its frames, the recording injector and an injected monitor list, for a
// fixture that brings its own manual clock.
class SimFrames {
protected:
    void AttachSimulatedFrames() {
        ResetDeviceServiceForTests();
        GetRecordingSink().Clear();
        osui::SetMonitorsForTests({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}});
        EnumMonitors();
        SetHidTransport(&bus);
        SetMouseInjector(&injector);
    }

    void DetachSimulatedFrames() {
        StopReportThreads();
        SetMouseInjector(nullptr);
        ResetDeviceServiceForTests();
        SetHidTransport(nullptr);
        osui::SetMonitorsForTests({});
    }

    std::shared_ptr<osdevice::SimulatedFrame> AddFrame(osdevice::SimFrameModel model = StandardModel(),
                                                       uint16_t productId = 0x5E50) {
        auto frame = std::make_shared<osdevice::SimulatedFrame>(model);
        const std::string path = "sim/hidraw" + std::to_string(frames.size());
        bus.Add({path, FRAME_VENDOR_ID, productId, 0, 0xFF00, true}, frame);
        frames.push_back(frame);
        return frame;
    }

    // Enumerates, opens and starts the report threads.
    void Connect(int count = 1) {
        SetMaxTouchDevices(count);
        EnumTouchDevices();
        ASSERT_EQ(OpenDevices(), RESULT_OK);
        StartReportThreads();
    }

    // Reads what the connect procedure reads and gives the frame a plain rectangle calibration. Like that
    // procedure, which runs a failed step again, it tries more than once: a command the writer thread did
    // not take within its real-time handover (a loaded machine) is sent again.
    void BringUp(int frame) {
        constexpr int kTries = 5;
        ASSERT_EQ(ReadDeviceInfo(frame, kTries), RESULT_OK);
        ASSERT_EQ(ReadSettings(frame, kTries), RESULT_OK);
        // corners at light 0.5 and 199.5 / 119.5 (stored as light x 100), no centre: a rectangle
        const uint32_t packed[5] = {50u | (50u << 16), 19950u | (50u << 16), 19950u | (11950u << 16),
                                    50u | (11950u << 16), 0};
        ApplyStoredCalibration(frame, packed);
    }

    // Touches `frame` at light (x, y) after a lift, as a steady finger does, until the run has moved past
    // `waiting`. Once the frame is idle every report of the touch was handled: either the capture took the
    // point (its collector then stays stopped, ready, until the next wait clears it) and the run moves on,
    // or a wait starting cleared the capture under the touch and it is touched again. A second touch while
    // the run still takes the first one's point would be taken as the next slot's.
    void DwellUntil(int frame, uint16_t x, uint16_t y, const std::function<bool()>& waiting) {
        osdevice::SimulatedFrame& sim = *frames[static_cast<size_t>(frame)];
        const int collector = frame == 0 ? 0 : 1;  // the frames after the first share one collector
        for (int attempt = 0; attempt < 50 && waiting(); ++attempt) {
            for (int i = 0; i < 40; ++i) sim.QueueNoTouch(0);
            for (int i = 0; i < 200; ++i) sim.QueueTouch({At(x, y)}, 0);
            ASSERT_TRUE(sim.WaitIdle(wbtesting::kEventDeadline)) << "the frame's reports were read";
            ASSERT_TRUE(wbtesting::WaitUntil([&] { return !waiting() || !GetCaptureInfo(collector).ready; }))
                << "the run took the point at " << x << ", " << y;
        }
    }

    osdevice::SimulatedHidBus bus;
    osdevice::RecordingInjector injector;
    std::vector<std::shared_ptr<osdevice::SimulatedFrame>> frames;
};

class SimFrameTest : public ::testing::Test, public SimFrames {
protected:
    void SetUp() override {
        os::SetClockForTests(&clock);
        AttachSimulatedFrames();
    }

    void TearDown() override {
        DetachSimulatedFrames();
        os::SetClockForTests(nullptr);
    }

    // Runs an operation that must time out: the clock moves while it waits.
    template <class F>
    auto WithTimePassing(F fn) {
        auto result = std::async(std::launch::async, fn);
        for (int i = 0; i < 200000; ++i) {
            if (result.wait_for(std::chrono::microseconds(200)) == std::future_status::ready) break;
            clock.Advance(10);
        }
        return result.get();
    }

    os::ManualClock clock;
};

// Screen position 0..65535 of a light position under BringUp's calibration.
inline int ScreenX(double lightX) {
    return static_cast<int>((lightX - 0.5) * (65535 / 199.0));
}
inline int ScreenY(double lightY) {
    return static_cast<int>((lightY - 0.5) * (65535 / 119.0));
}

}  // namespace quorvel::testing_support
