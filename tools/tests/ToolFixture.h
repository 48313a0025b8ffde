#pragma once
// The fixture of the tool tests: a 1920 x 1080 screen of 96 dots per inch, the host's main window,
// the program folder in a temporary folder (the tools keep their settings files there), and every
// tool stopped at the end.
#include <fstream>
#include <string>
#include <vector>

#include "gadgetry/Tool.h"
#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "interfaces/HostMessages.h"
#include "oscore/Library.h"
#include "osui/Screens.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

namespace gadgetry::testing {

// Records what a channel of the event bus raises: (wParam, the point lParam points at).
class EventRecorder : public IEventListener {
public:
    explicit EventRecorder(UINT channel) : channel_(channel) { Util::Event::ListenEvent(channel, this); }
    ~EventRecorder() { Util::Event::UnlistenEvent(channel_, this); }
    intptr_t OnEventNotify(uintptr_t wParam, intptr_t lParam) override {
        codes.push_back(unsigned(wParam));
        points.push_back(lParam ? *reinterpret_cast<const POINT*>(lParam) : POINT{-1, -1});
        return 0;
    }
    size_t Count(unsigned code) const {
        size_t n = 0;
        for (unsigned c : codes) n += c == code;
        return n;
    }
    std::vector<unsigned> codes;
    std::vector<POINT> points;

private:
    UINT channel_;
};

class ToolTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetScreenSize(1920, 1080);
        const osui::ScreenPhysics physics{96, 96, 508, 286};
        osui::SetScreenPhysicsForTests(&physics);
        os::SetLibraryFolderForTests("");
        ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
        Util::Path::SetModuleFolderForTests(folder.path().string());
        host = std::make_unique<wbtesting::TestHostWindow>();
    }
    void TearDown() override {
        tools.StopAllTool();
        RunUntilIdle();
        host.reset();
        Util::Path::SetModuleFolderForTests("");
        Util::Kernel::ExitPlatform();
        osui::SetScreenPhysicsForTests(nullptr);
        UiTest::TearDown();
    }
    std::wstring SettingsFile(const char* name) const { return (folder.path() / name).wstring(); }
    void WriteSettings(const char* name, const std::string& text) const {
        std::ofstream(folder.path() / name) << text;
    }
    std::string ReadSettings(const char* name) const {
        std::ifstream in(folder.path() / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The host commands received, as (code, lParam) pairs.
    std::vector<std::pair<WPARAM, LPARAM>> HostCommands() const {
        std::vector<std::pair<WPARAM, LPARAM>> out;
        for (const wbtesting::Message& m : host->Received(WM_HOST_COMMAND)) out.emplace_back(m.wParam, m.lParam);
        return out;
    }

    wbtesting::TempDir folder;
    std::unique_ptr<wbtesting::TestHostWindow> host;
    CTool tools;
};

}  // namespace gadgetry::testing
