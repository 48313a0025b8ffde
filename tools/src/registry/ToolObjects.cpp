#include "ToolObjects.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "gadgetry/Banner.h"
#include "gadgetry/Calculator.h"
#include "gadgetry/Clock.h"
#include "gadgetry/Compasses.h"
#include "gadgetry/Magnifier.h"
#include "gadgetry/Player.h"
#include "gadgetry/Protractor.h"
#include "gadgetry/Recorder.h"
#include "gadgetry/Ruler.h"
#include "gadgetry/SetSquare.h"
#include "gadgetry/Shade.h"
#include "gadgetry/Spotlight.h"
#include "gadgetry/TeacherLock.h"
#include "osui/App.h"
#include "interfaces/HostMessages.h"
#include "tracebook/Tracebook.h"
#include "artbank/TextRes.h"
#include "groundwork/PathUtil.h"
#include "widgetry/MsgBox.h"

namespace gadgetry {
namespace {

template <class W>
class WindowTool : public CWindowTool {
public:
    WindowTool(unsigned id, W** slot) : id_(id), slot_(slot) {}
    int Run(unsigned) override {
        if (*slot_)
            Close(true);
        else
            Open();
        return 1;
    }
    int Stop() override {
        if (*slot_) Close(false);
        return 1;
    }
    int IsAvailable() override { return 1; }
    void Reserved() override {}
    // The floating dialogs (calculator, clock) are no full-screen instruments: the registry does not
    // hide, show, raise or fit them.
    CToolWindow* Window() const override {
        if constexpr (std::is_base_of_v<CToolWindow, W>)
            return *slot_;
        else
            return nullptr;
    }

protected:
    // A window made with its default constructor; tools whose window needs more make it themselves.
    virtual W* Make() {
        if constexpr (std::is_default_constructible_v<W>)
            return new W;
        else
            return nullptr;
    }
    virtual void BeforeOpen(W&) {}
    virtual void BeforeClose(W&, bool /*toggledOff*/) {}
    // The notices after an opening and after a closing.
    virtual void Opened() { PostToHost(WM_HOST_COMMAND, HOST_CMD_TOOL_OPENED, 0); }
    virtual void Closed(bool /*toggledOff*/) { PostToHost(WM_HOST_COMMAND, HOST_CMD_TOOL_CLOSED, id_); }
    bool IsOpen() const { return *slot_ != nullptr; }

private:
    // The slot is filled before the window is made and emptied before the notice goes out.
    void Open() {
        W* window = *slot_ = Make();
        if (!window) return;
        BeforeOpen(*window);
        if (!window->Create()) {
            *slot_ = nullptr;
            delete window;
            return;
        }
        Opened();
    }
    void Close(bool toggledOff) {
        W* window = *slot_;
        BeforeClose(*window, toggledOff);
        window->DestroyWindow();
        *slot_ = nullptr;
        delete window;
        Closed(toggledOff);
    }

    unsigned id_;
    W** slot_;
};

class CToolRuler : public WindowTool<CScreenRulerDlg> {
public:
    CToolRuler() : WindowTool(TOOL_RULER, &RulerWindow()) {}

private:
    void BeforeOpen(CScreenRulerDlg& w) override { w.m_open = 1; }
    void BeforeClose(CScreenRulerDlg& w, bool toggledOff) override {
        w.m_open = 0;
        if (toggledOff) w.m_keepPosition = 1;
    }
};

class CToolTriangle : public WindowTool<CTriangleDlg> {
public:
    explicit CToolTriangle(unsigned id) : WindowTool(id, &window_), id_(id) {}

private:
    CTriangleDlg* Make() override { return new CTriangleDlg(id_); }
    CTriangleDlg* window_ = nullptr;
    unsigned id_;
};

class CToolProTractor : public WindowTool<CProtractorDlg> {
public:
    CToolProTractor() : WindowTool(TOOL_PROTRACTOR, &ProtractorWindow()) {}
};

class CToolCompasses : public WindowTool<CCompassDlg> {
public:
    CToolCompasses() : WindowTool(TOOL_COMPASSES, &CompassesWindow()) {}
};

class CToolMagnifier : public WindowTool<CMagnifierDlg> {
public:
    CToolMagnifier() : WindowTool(TOOL_MAGNIFIER, &MagnifierWindow()) {}
};

class CToolCalculator : public WindowTool<CCalculatorDlg> {
public:
    CToolCalculator() : WindowTool(TOOL_CALCULATOR, &CalculatorWindow()) {}
};

class CToolClock : public WindowTool<CDigitalClockDlg> {
public:
    CToolClock() : WindowTool(TOOL_CLOCK, &ClockWindow()) {}
    bool StopsWithAll() const override { return false; }
};

// A tool whose window, once made, is kept: StopTool and StopAllTool leave it.
class CKeptTool : public CWindowTool {
public:
    int Stop() override { return 1; }
    int IsAvailable() override { return 1; }
    void Reserved() override {}
    CToolWindow* Window() const override { return nullptr; }
    bool StopsWithAll() const override { return false; }
};

// The banner is made once and kept: every run starts it again, and nothing closes it but its own bar.
class CToolBanner : public CKeptTool {
public:
    int Run(unsigned) override {
        CBroadcastDlgBG& band = GetBroadcastBanner();
        if (!band.m_hWnd) band.CreateBand();
        band.Start();
        PostToHost(WM_HOST_COMMAND, HOST_CMD_TOOL_OPENED, 0);
        return 1;
    }
};

// The overlays that cover the whole screen (spotlight, shade): the registry does not hide, show or
// raise them, and IsRunIng says whether they are open.
template <class W>
class OverlayTool : public WindowTool<W> {
public:
    OverlayTool(unsigned id, W** slot) : WindowTool<W>(id, slot) {}
    CToolWindow* Window() const override { return nullptr; }
    int Running() const override { return this->IsOpen() ? 1 : 0; }
};

class CToolSpotlight : public OverlayTool<CSearchLightDlg> {
public:
    CToolSpotlight() : OverlayTool(TOOL_SPOTLIGHT, &SpotlightWindow()) {}
    RunAnswer Answer(int) const override { return {1, false}; }
    void FitToScreen(int width, int height) override {
        if (CSearchLightDlg* w = SpotlightWindow(); w && w->m_hWnd) {
            LogDebug("SearchLightDlg", "SearchLight\\SearchLightDlg", 263, "screenWidth %d,screenHeight %d\n", width,
                     height);
            w->FitToScreen(width, height);
        }
    }

private:
    // The run that closes it posts the overlay notice; StopTool and StopAllTool send it.
    void Closed(bool toggledOff) override {
        SendToHost(WM_HOST_COMMAND, HOST_CMD_TOOL_CLOSED, TOOL_SPOTLIGHT);
        if (toggledOff)
            PostToHost(WM_HOST_COMMAND, HOST_CMD_OVERLAY_CLOSED, TOOL_SPOTLIGHT);
        else
            SendToHost(WM_HOST_COMMAND, HOST_CMD_OVERLAY_CLOSED, TOOL_SPOTLIGHT);
    }
};

// The recorder cannot be closed while it records: the refusal shows "StopPrompt" and sends no 1824.
class CToolRecorder : public CWindowTool {
public:
    int Run(unsigned) override {
        if (!RecorderWindow()) {
            auto* window = RecorderWindow() = new CScreenRecordDlg;
            if (!window->Create()) {
                delete window;
                RecorderWindow() = nullptr;
                return 1;
            }
            PostToHost(WM_HOST_COMMAND, HOST_CMD_TOOL_OPENED, 0);
            return 1;
        }
        return Stop();
    }
    int Stop() override {
        CScreenRecordDlg* window = RecorderWindow();
        if (!window) return 1;
        if (window->State() == RECORDER_RECORDING) {
            QvMessageBox(GetText(L"StopPrompt").c_str(), QuorvelUtil::FS::GetAppName().c_str(), MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
        window->DestroyWindow();
        RecorderWindow() = nullptr;
        delete window;
        PostToHost(WM_HOST_COMMAND, HOST_CMD_TOOL_CLOSED, TOOL_RECORDER);
        return 1;
    }
    int IsAvailable() override { return 1; }
    void Reserved() override {}
    CToolWindow* Window() const override { return nullptr; }
    bool StopsWithAll() const override { return !RecorderWindow() || RecorderWindow()->State() != RECORDER_RECORDING; }
    RunAnswer Answer(int runResult) const override { return {0, runResult != 0}; }
};

// The shade tells the host nothing when it opens; closing sends the overlay notice first.
class CToolShade : public OverlayTool<CShadeDlg> {
public:
    CToolShade() : OverlayTool(TOOL_SHADE, &ShadeWindow()) {}

private:
    void Opened() override {}
    void Closed(bool) override {
        SendToHost(WM_HOST_COMMAND, HOST_CMD_OVERLAY_CLOSED, TOOL_SHADE);
        SendToHost(WM_HOST_COMMAND, HOST_CMD_TOOL_CLOSED, TOOL_SHADE);
    }
};

// The teacher lock: the settings window once, then the lock window, both kept for the registry's
// life; StopTool and StopAllTool leave them.
class CToolTeacherLock : public CKeptTool {
public:
    int Run(unsigned) override {
        CTeacherLockSet*& settings = TeacherLockSettings();
        if (!settings) {
            settings = new CTeacherLockSet(&CToolTeacherLock::LockCallback, nullptr);
            if (settings->Create(CWnd::FromHandle(osui::GetHostWindow())))
                PostToHost(WM_HOST_COMMAND, HOST_CMD_TOOL_OPENED, 0);
        } else if (LockPasswordSet()) {
            Lock();
        } else {
            settings->Show();
        }
        return 1;
    }

private:
    static void LockCallback(void*, int locked) {
        if (locked == 1) Lock();
    }
    // A new lock window arms itself when its dialog starts.
    static void Lock() {
        CTeacherLock*& lock = TeacherLockWindow();
        if (lock && lock->m_hWnd) {
            lock->ArmLock();
            return;
        }
        delete lock;
        lock = new CTeacherLock;
        if (lock->Create(CWnd::FromHandle(osui::GetHostWindow())))
            PostToHost(WM_HOST_COMMAND, HOST_CMD_TOOL_OPENED, 0);
    }
};

// The video player is made once and hidden by its Exit; a request while it is visible does nothing, a
// request while it is hidden shows it again. Only StopTool (and StopAllTool) destroy it.
class CToolVideoPlayer : public CWindowTool {
public:
    int Run(unsigned) override {
        CPlayerDlg*& player = PlayerWindow();
        if (!player) {
            player = new CPlayerDlg;
            if (!player->Create()) {
                delete player;
                player = nullptr;
                return 0;
            }
        } else if (player->IsWindowVisible()) {
            return 0;
        }
        player->ShowPlayer(1);
        PostToHost(WM_HOST_COMMAND, HOST_CMD_TOOL_OPENED, 0);
        return 1;
    }
    int Stop() override {
        CPlayerDlg*& player = PlayerWindow();
        if (!player) return 1;
        delete player;
        player = nullptr;
        PostToHost(WM_HOST_COMMAND, HOST_CMD_TOOL_CLOSED, TOOL_VIDEO_PLAYER);
        return 1;
    }
    int IsAvailable() override { return 1; }
    void Reserved() override {}
    CToolWindow* Window() const override { return nullptr; }
    RunAnswer Answer(int runResult) const override { return {0, runResult != 0}; }
    CWnd* OutWindow() const override { return PlayerWindow() ? PlayerWindow()->VideoWindow() : nullptr; }
};

std::unique_ptr<CWindowTool> MakeVideoPlayer(unsigned) { return std::make_unique<CToolVideoPlayer>(); }
std::unique_ptr<CWindowTool> MakeRecorder(unsigned) { return std::make_unique<CToolRecorder>(); }
std::unique_ptr<CWindowTool> MakeShade(unsigned) { return std::make_unique<CToolShade>(); }
std::unique_ptr<CWindowTool> MakeSpotlight(unsigned) { return std::make_unique<CToolSpotlight>(); }
std::unique_ptr<CWindowTool> MakeTeacherLock(unsigned) { return std::make_unique<CToolTeacherLock>(); }
std::unique_ptr<CWindowTool> MakeBanner(unsigned) { return std::make_unique<CToolBanner>(); }
std::unique_ptr<CWindowTool> MakeClock(unsigned) { return std::make_unique<CToolClock>(); }
std::unique_ptr<CWindowTool> MakeCalculator(unsigned) { return std::make_unique<CToolCalculator>(); }
std::unique_ptr<CWindowTool> MakeRuler(unsigned) { return std::make_unique<CToolRuler>(); }
std::unique_ptr<CWindowTool> MakeSetSquare(unsigned id) { return std::make_unique<CToolTriangle>(id); }
std::unique_ptr<CWindowTool> MakeProtractor(unsigned) { return std::make_unique<CToolProTractor>(); }
std::unique_ptr<CWindowTool> MakeCompasses(unsigned) { return std::make_unique<CToolCompasses>(); }
std::unique_ptr<CWindowTool> MakeMagnifier(unsigned) { return std::make_unique<CToolMagnifier>(); }

// Later tools add their rows here; an id without a row names no tool.
constexpr ToolRow kTools[] = {
    {TOOL_SHADE, MakeShade},
    {TOOL_SPOTLIGHT, MakeSpotlight},
    {TOOL_RULER, MakeRuler},
    {TOOL_ISOSCELES_SET_SQUARE, MakeSetSquare},
    {TOOL_RIGHT_SET_SQUARE, MakeSetSquare},
    {TOOL_PROTRACTOR, MakeProtractor},
    {TOOL_CLOCK, MakeClock},
    {TOOL_CALCULATOR, MakeCalculator},
    {TOOL_MAGNIFIER, MakeMagnifier},
    {TOOL_COMPASSES, MakeCompasses},
    {TOOL_BANNER, MakeBanner},
    {TOOL_RECORDER, MakeRecorder},
    {TOOL_TEACHER_LOCK, MakeTeacherLock},
    {TOOL_VIDEO_PLAYER, MakeVideoPlayer},
};

}  // namespace

const ToolRow* FindToolRow(unsigned id) {
    const ToolRow* row = std::find_if(std::begin(kTools), std::end(kTools), [id](const ToolRow& r) { return r.id == id; });
    return row == std::end(kTools) ? nullptr : row;
}
const ToolRow* ToolRowsBegin() { return std::begin(kTools); }
const ToolRow* ToolRowsEnd() { return std::end(kTools); }

}  // namespace gadgetry
