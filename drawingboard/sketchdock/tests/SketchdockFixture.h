#pragma once
// The fixture of the plug-in's window tests: the window test kit with the suite's pictures and English
// texts, the host's main window (it copies a new board's path while the hand-back is sent), and the
// plug-in object.
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "figcore/GShapeMgr.h"
#include "groundwork/PathUtil.h"
#include "interfaces/HostMessages.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "plotwright/CSKView.h"
#include "plotwright/GPlotwright.h"
#include "sketchdock/SketchdockInterface.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

namespace sketchdock_test {

// The board operations the plug-in ran, in order, by name.
inline std::vector<std::string>& Ran() {
    static std::vector<std::string> ran;
    return ran;
}
inline void RecordOperation(int, const char* operation) {
    Ran().push_back(operation);
}

struct HandBack {
    LPARAM lParam = 0;
    std::string path;         // copied during the send
    bool boardAlive = false;  // the board window still existed when the message came
};

class SketchdockTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_EQ(ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str()), 1);
        ReInitTextModule(1033);
        SetTime(2027, 1, 1, 9, 30, 5);
        RemoveNewBoards();
        host = std::make_unique<wbtesting::TestHostWindow>();
        current_ = this;
        previous_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(host->hwnd(), GWLP_WNDPROC, reinterpret_cast<intptr_t>(&HostProc)));
        Ran().clear();
        sketchdock::SetOperationObserverForTests(&RecordOperation);
        plugin = std::make_unique<CSketchdockInterface>();
    }
    void TearDown() override {
        plugin.reset();
        RunUntilIdle();
        SetWindowLongPtr(host->hwnd(), GWLP_WNDPROC, reinterpret_cast<intptr_t>(previous_));
        current_ = nullptr;
        host.reset();
        sketchdock::SetLocalTimeSourceForTests(nullptr);
        sketchdock::SetDocumentOpenerForTests(nullptr);
        sketchdock::SetOperationObserverForTests(nullptr);
        artbank::EndPictureModule();
        UiTest::TearDown();
    }

    // New boards are named by the second: each test starts without those of the tests before it.
    static void RemoveNewBoards() {
        const std::filesystem::path base = os::ToUtf8(GetTempFilePath());
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(base.parent_path(), ec))
            if (entry.path().filename().string().rfind(base.filename().string() + "sk", 0) == 0)
                std::filesystem::remove(entry.path(), ec);
    }

    void SetTime(int y, int mo, int d, int h, int mi, int s) {
        std::tm t{};
        t.tm_year = y - 1900, t.tm_mon = mo - 1, t.tm_mday = d, t.tm_hour = h, t.tm_min = mi, t.tm_sec = s;
        sketchdock::SetLocalTimeSourceForTests([t] { return t; });
    }

    bool Enter() {
        const int ok = plugin->EnterSketchdock(0xFF336699u, host->hwnd());
        RunUntilIdle();
        return ok == 1;
    }

    CSketchdockMenu& Menu() { return plugin->menu; }
    CSKView* View() { return sketchdock::CurrentBoard() ? sketchdock::CurrentBoard()->getView() : nullptr; }

    // A tool chosen as a person chooses it: the panel's button on the main menu, then the tool's.
    void ChooseTool(sketchdock::SketchdockCommandId panel, int tool) {
        ClickMenu(panel);
        ClickButton(Menu().Panel(panel)->Button(tool));
    }
    // A press, drag and release on the board window, at its client points.
    void DragOnBoard(int x1, int y1, int x2, int y2) {
        Advance(1000);
        wbtesting::Input::Drag(wbtesting::Input::ClientPoint(plugin->boardWindow, x1, y1),
                               wbtesting::Input::ClientPoint(plugin->boardWindow, x2, y2));
        RunUntilIdle();
    }
    // A segment drawn with the Shape panel's segment tool: two points and the segment between them.
    void DrawSegment(int x1, int y1, int x2, int y2) {
        ChooseTool(sketchdock::kPanelShape, 6003);
        DragOnBoard(x1, y1, x2, y2);
    }

    // A person's click on a button of a window (a while after the last, so never a double click).
    void ClickButton(CPngButton* button) {
        ASSERT_NE(button, nullptr);
        Advance(1000);
        RECT r{};
        button->GetWindowRect(&r);
        wbtesting::Input::Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        RunUntilIdle();
    }
    void ClickMenu(int id) { ClickButton(Menu().Button(id)); }

    static RECT WindowRect(HWND hwnd) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return r;
    }
    static bool Shown(const CWnd* w) { return w && w->m_hWnd && w->IsWindowVisible(); }

    // The host copies a new board's path while the message is sent: the buffer is gone afterwards.
    static LRESULT HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (current_ && msg == WM_HOST_COMMAND && wParam == HOST_CMD_SKETCHDOCK_DONE) {
            HandBack h;
            h.lParam = lParam;
            if (lParam) h.path = reinterpret_cast<const char*>(lParam);
            h.boardAlive =
                current_->plugin && current_->plugin->boardWindow && IsWindow(current_->plugin->boardWindow);
            current_->handBacks.push_back(h);
        }
        return CallWindowProc(previous_, hwnd, msg, wParam, lParam);
    }
    static inline SketchdockTest* current_ = nullptr;
    static inline WNDPROC previous_ = nullptr;

    std::unique_ptr<wbtesting::TestHostWindow> host;
    std::unique_ptr<CSketchdockInterface> plugin;
    std::vector<HandBack> handBacks;
    wbtesting::TempDir temp;
};

}  // namespace sketchdock_test
