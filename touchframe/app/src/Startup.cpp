#include "quorvelapp/Startup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "oscore/Process.h"
#include "osdevice/HidTransport.h"
#include "osdevice/KeyInjector.h"
#include "osdevice/MouseInjector.h"
#include "osdevice/SimulatedFrame.h"
#include "osui/App.h"
#include "quorvelapp/MainForm.h"
#include "quorvelcore/KeyActions.h"
#include "quorvelcore/Machine.h"
#include "quorvelcore/Results.h"
#include "quorvelcore/ReportThreads.h"
#include "quorvelcore/ShareMemory.h"
#include "quorvelcore/Sinks.h"
#include "quorvelcore/EdgeKeys.h"
#include "quorvelcore/Transport.h"

namespace quorvel {
namespace {

std::unique_ptr<os::SingleInstanceLock> g_ownLock;

struct Backends {
    std::unique_ptr<osdevice::HidTransport> hid;
    std::unique_ptr<osdevice::MouseInjector> mouse;
    std::unique_ptr<osdevice::KeyInjector> keys;
    std::vector<std::shared_ptr<osdevice::SimulatedFrame>> frames;
};

// A frame as a simulated bus offers it: one single-touch frame of 200 x 120 lights.
osdevice::SimFrameModel SimulatedModel(int index) {
    osdevice::SimFrameModel m;
    m.groups[0] = {0x2C00, 100};
    m.groups[1] = {0x2C00 + 2 * 64, 60};
    m.groups[2] = {0x2C00 + 3 * 64, 40};
    m.groups[3] = {0x2800, 70};
    m.groups[4] = {0x2800 + 2 * 64, 50};
    m.groups[5] = {0x2800 + 3 * 64, 0};
    m.productDate = 0x2C6F;
    m.productSerial = 100001 + static_cast<uint32_t>(index);
    m.version = "VQ03T2001";
    m.maxPoints = 10;
    m.initX.assign(200, 180);
    m.initY.assign(120, 160);
    m.checkX.assign(200, 150);
    m.checkY.assign(120, 140);
    return m;
}

void AttachSimulated(Backends& b, int count) {
    auto bus = std::make_unique<osdevice::SimulatedHidBus>();
    for (int i = 0; i < count; ++i) {
        auto frame = std::make_shared<osdevice::SimulatedFrame>(SimulatedModel(i));
        bus->Add({"sim/hidraw" + std::to_string(i), FRAME_VENDOR_ID, 0x5E50, 0, 0xFF00, true}, frame);
        b.frames.push_back(frame);
    }
    b.hid = std::move(bus);
    b.mouse = std::make_unique<osdevice::RecordingInjector>();
    b.keys = std::make_unique<osdevice::RecordingKeyInjector>();
}

void AttachReal(Backends& b) {
    std::string error;
    b.hid = osdevice::CreateHidapiTransport(&error);
    if (!b.hid) std::fprintf(stderr, "quorvel: no touch frames can be reached: %s\n", error.c_str());
    b.mouse = osdevice::CreateUinputInjector(&error);
    if (!b.mouse) std::fprintf(stderr, "quorvel: touches cannot move the pointer: %s\n", error.c_str());
    b.keys = osdevice::CreateUinputKeyInjector(&error);
    if (!b.keys) std::fprintf(stderr, "quorvel: keys cannot be pressed: %s\n", error.c_str());
}

void Install(Backends& b) {
    SetHidTransport(b.hid.get());
    SetMouseInjector(b.mouse.get());
    SetKeyInjector(b.keys.get());
    SetPenEventSink(&GetShareMemoryPenSink());
    SetEdgeKeyHitTest(&GetEKeyHitTest());
}

int SimulatedFrames(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--simulated-frames") == 0) return std::clamp(std::atoi(argv[i + 1]), 0, kMaxFrames);
    return -1;
}

const char* OptionValue(int argc, char** argv, const char* option) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], option) == 0) return argv[i + 1];
    return nullptr;
}

}  // namespace

std::wstring CheckStartLocks() {
    if (os::IsSingleInstanceLockHeld(kFactoryLock)) return L"Quorvel factory tool is running, please close it first.";
    if (os::IsSingleInstanceLockHeld(kTestbenchLock)) return L"Quorvel Testbench is running, please close it first.";
    g_ownLock = os::SingleInstanceLock::TryAcquire(kDaemonLock);
    if (!g_ownLock) return L"Only allow one instance";
    return {};
}

int RunQuorvel(int argc, char** argv) {
    if (const char* password = OptionValue(argc, argv, "--set-access-password")) {
        if (!SetAccessPassword(password)) std::fprintf(stderr, "quorvel: the access password was not stored\n");
        return 0;
    }
    if (!osui::InitUi(argc, argv)) {
        std::fprintf(stderr, "quorvel: the desktop cannot be reached\n");
        return 0;
    }
    if (const std::wstring refusal = CheckStartLocks(); !refusal.empty()) {
        ShowProgramMessage(refusal);
        return 0;
    }
    Backends backends;
    if (const int simulated = SimulatedFrames(argc, argv); simulated >= 0)
        AttachSimulated(backends, simulated);
    else
        AttachReal(backends);
    Install(backends);
    // Only the main thread has windows: the background threads' waits just wait.
    SetMessagePump([main = std::this_thread::get_id()] {
        if (std::this_thread::get_id() != main) return;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    });
    auto form = std::make_unique<MainForm>();
    if (!form->FormCreateQuorvelDevice()) {
        std::fflush(stdout);
        std::_Exit(0);
    }
    form->StartThreads();
    osui::RunMessageLoop();
    std::fflush(stdout);
    std::_Exit(0);  // the background threads are never stopped; the process ends with them
}

}  // namespace quorvel
