// The registry over every tool id: results, the notices to the host in the order they arrive, sent
// or posted, and the ruler queries.
#include "ToolFixture.h"
#include "gadgetry/Protractor.h"
#include "gadgetry/Ruler.h"
#include "interfaces/EventChannels.h"
#include "osui/App.h"

using namespace gadgetry;
using namespace gadgetry::testing;

namespace {

// One message as the host got it; sent tells a message delivered directly from one that was posted
// to the queue. The defaulted comparison lets whole vectors be compared.
struct Notice {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool sent;
    bool operator==(const Notice&) const = default;
};

// Keeps the three kinds of message the registry tests care about, in order of arrival, and drops
// other window traffic.
std::vector<Notice> Notices(const wbtesting::TestHostWindow& host) {
    std::vector<Notice> out;
    for (const wbtesting::Message& m : host.Received())
        if (m.msg == WM_HOST_COMMAND || m.msg == WM_HOST_TOOL_RUN || m.msg == WM_HOST_VIEW_TOGGLE)
            out.push_back({m.msg, m.wParam, m.lParam, m.sent});
    return out;
}

// The tools that one run opens and the next closes.
bool IsToggled(unsigned id) {
    // The range test relies on the ids from TOOL_RULER to TOOL_PROTRACTOR being consecutive; an id
    // added between them counts as toggled too.
    return (id >= TOOL_RULER && id <= TOOL_PROTRACTOR) || id == TOOL_CALCULATOR || id == TOOL_CLOCK || id == TOOL_MAGNIFIER ||
           id == TOOL_COMPASSES;
}

// The overlays, the teacher lock and the video player, whose runs are checked in their own tests.
bool HasOwnRegistryTest(unsigned id) {
    return id == TOOL_SPOTLIGHT || id == TOOL_SHADE || id == TOOL_TEACHER_LOCK || id == TOOL_RECORDER ||
           id == TOOL_VIDEO_PLAYER;
}

class Registry : public ToolTest {};

}  // namespace

// The registry lives as long as the process: the first run is checked in a process of its own.
TEST_F(Registry, GetIsRulerLeavesItsArgumentBeforeTheRulerEverRan) {
    // The threadsafe style starts the test program again for the child instead of going on from a
    // fork, so ruler runs by earlier tests have left no trace there. The 7 is a marker that must
    // come back unchanged.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int isRuler = 7;
            CTool fresh;
            fresh.GetIsRuler(isRuler);
            // _Exit: only the answer counts, not the platform the fixture left running in this process.
            std::_Exit(isRuler == 7 && fresh.GetRotateAngle(0) == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Registry, RulerQueriesWhileOpenAndAfterAClose) {
    int isRuler = 7;
    tools.RunTool(TOOL_RULER, nullptr);
    ASSERT_NE(RulerWindow(), nullptr);
    // Set on the open window itself, so the queries below must read its current state.
    RulerWindow()->Ruler().offset = {12, 34};
    RulerWindow()->Ruler().angle = 90;
    tools.GetIsRuler(isRuler);
    EXPECT_EQ(isRuler, 1);
    EXPECT_EQ(tools.IsRunIng(TOOL_RULER), 0) << "the ruler never counts as running";
    EXPECT_EQ(tools.GetSizeOffset(0).cx, 12);
    EXPECT_EQ(tools.GetSizeOffset(0).cy, 34);
    EXPECT_EQ(tools.GetRotateAngle(0), 90);
    const RECT body = tools.GetRulerRect(0);
    EXPECT_EQ(body.left, 100);
    EXPECT_EQ(body.right - body.left, 751);
    tools.RunTool(TOOL_RULER, nullptr);
    tools.GetIsRuler(isRuler);
    // Once the ruler has run, a closed ruler is reported as 0; the argument is no longer left as
    // it was.
    EXPECT_EQ(isRuler, 0);
    const RECT empty = tools.GetRulerRect(0);
    // The OR of the four sides is zero only if each of them is zero.
    EXPECT_EQ(empty.left | empty.top | empty.right | empty.bottom, 0);
    EXPECT_EQ(tools.GetSizeOffset(0).cx, 0);
}

// Runs each id twice and compares the host's whole log both times. For a toggled tool the first
// run gives the sent run notice and the posted opened command, and the second adds another run
// notice and the closed command with the id: four entries in all.
TEST_F(Registry, EveryIdOpenedAndClosedGivesItsResultAndNotices) {
    const Notice run{WM_HOST_TOOL_RUN, 0, 0, true};
    for (unsigned id = 0; id <= 21; ++id) {
        if (HasOwnRegistryTest(id)) continue;
        SCOPED_TRACE(id);
        wbtesting::TestHostWindow fresh;  // one log per id
        // A marker that is never followed; it only shows whether RunTool wrote to out.
        CWnd* out = reinterpret_cast<CWnd*>(0x1);
        EXPECT_EQ(tools.RunTool(id, &out), 0);
        // Posted commands reach the host only when the queue is pumped, while sent ones are there
        // already. That is why the run notice comes first in both lists.
        RunUntilIdle();
        std::vector<Notice> opened{run}, closed{run};
        if (IsToggled(id)) {
            opened.push_back({WM_HOST_COMMAND, HOST_CMD_TOOL_OPENED, 0, false});
            closed.push_back({WM_HOST_COMMAND, HOST_CMD_TOOL_CLOSED, LPARAM(id), false});
        } else if (id == TOOL_BANNER) {  // every run starts it; nothing closes it
            opened.push_back({WM_HOST_COMMAND, HOST_CMD_TOOL_OPENED, 0, false});
            closed.push_back({WM_HOST_COMMAND, HOST_CMD_TOOL_OPENED, 0, false});
        } else if (id == TOOL_VIEW_TOGGLE) {
            // The view toggle is sent before the run notice, so it goes to the front: 1 when
            // switched on, 0 when switched off.
            opened.insert(opened.begin(), {WM_HOST_VIEW_TOGGLE, 1, 0, true});
            closed.insert(closed.begin(), {WM_HOST_VIEW_TOGGLE, 0, 0, true});
        }
        EXPECT_EQ(Notices(fresh), opened);
        EXPECT_EQ(tools.IsRunIng(id), id == TOOL_VIEW_TOGGLE ? 1 : 0) << "open";
        EXPECT_EQ(out, reinterpret_cast<CWnd*>(0x1)) << "only the video player writes out";
        EXPECT_EQ(tools.RunTool(id, &out), 0);
        RunUntilIdle();
        // The log was not emptied between the runs, so the expected list grows by the second run's
        // notices.
        opened.insert(opened.end(), closed.begin(), closed.end());
        EXPECT_EQ(Notices(fresh), opened);
        EXPECT_EQ(tools.IsRunIng(id), 0) << "closed";
        EXPECT_EQ(tools.StopTool(id), 1);
    }
}

TEST_F(Registry, StopToolClosesAnOpenInstrumentOnceAndAnswersOneForEveryId) {
    tools.RunTool(TOOL_PROTRACTOR, nullptr);
    ASSERT_NE(ProtractorWindow(), nullptr);
    RunUntilIdle();
    // The opening notices were pumped into the old host, so the new one logs only what StopTool
    // causes. The second StopTool also answers 1 but adds no second closed command.
    host = std::make_unique<wbtesting::TestHostWindow>();
    EXPECT_EQ(tools.StopTool(TOOL_PROTRACTOR), 1);
    EXPECT_EQ(tools.StopTool(TOOL_PROTRACTOR), 1);
    RunUntilIdle();
    EXPECT_EQ(ProtractorWindow(), nullptr);
    const std::vector<std::pair<WPARAM, LPARAM>> expected{{HOST_CMD_TOOL_CLOSED, TOOL_PROTRACTOR}};
    EXPECT_EQ(HostCommands(), expected);
    EXPECT_TRUE(host->Received(WM_HOST_TOOL_RUN).empty()) << "StopTool sends no 1824";
}

TEST_F(Registry, StopAllClosesTheInstrumentsInTableOrder) {
    // Opened in an order that differs from the expected one, so closing in the order of opening,
    // or in its reverse, would not pass.
    for (unsigned id : {TOOL_PROTRACTOR, TOOL_RIGHT_SET_SQUARE, TOOL_RULER, TOOL_ISOSCELES_SET_SQUARE})
        tools.RunTool(id, nullptr);
    RunUntilIdle();
    host = std::make_unique<wbtesting::TestHostWindow>();
    EXPECT_TRUE(tools.StopAllTool());
    RunUntilIdle();
    const std::vector<std::pair<WPARAM, LPARAM>> expected{{HOST_CMD_TOOL_CLOSED, TOOL_RULER},
                                                          {HOST_CMD_TOOL_CLOSED, TOOL_ISOSCELES_SET_SQUARE},
                                                          {HOST_CMD_TOOL_CLOSED, TOOL_RIGHT_SET_SQUARE},
                                                          {HOST_CMD_TOOL_CLOSED, TOOL_PROTRACTOR}};
    EXPECT_EQ(HostCommands(), expected);
}

TEST_F(Registry, VisibilityEventsHideAndShowTheOpenInstruments) {
    tools.RunTool(TOOL_RULER, nullptr);
    tools.RunTool(TOOL_ISOSCELES_SET_SQUARE, nullptr);
    ASSERT_NE(RulerWindow(), nullptr);
    EXPECT_TRUE(RulerWindow()->IsWindowVisible());
    Util::Event::RaiseEvent(EVENT_TOOL_VISIBILITY, TOOL_EVENT_HIDE, 0);
    EXPECT_FALSE(RulerWindow()->IsWindowVisible());
    // Raised while the ruler is hidden, so a code wrongly taken for show would be noticed. A
    // hidden tool stays open and keeps its window.
    Util::Event::RaiseEvent(EVENT_TOOL_VISIBILITY, 0x8003, 0);
    EXPECT_FALSE(RulerWindow()->IsWindowVisible()) << "other codes change nothing";
    Util::Event::RaiseEvent(EVENT_TOOL_VISIBILITY, TOOL_EVENT_SHOW, 0);
    EXPECT_TRUE(RulerWindow()->IsWindowVisible());
}

TEST_F(Registry, ANoticeWithoutHostWindowIsDroppedNotSent) {
    host.reset();
    EXPECT_EQ(tools.RunTool(TOOL_RULER, nullptr), 0);
    EXPECT_NE(RulerWindow(), nullptr) << "the tool opens all the same";
    RunUntilIdle();
    EXPECT_EQ(tools.RunTool(TOOL_RULER, nullptr), 0);
    EXPECT_EQ(RulerWindow(), nullptr);
}

TEST_F(Registry, ExtendScreenFitsEveryOpenInstrument) {
    tools.RunTool(TOOL_RULER, nullptr);
    tools.RunTool(TOOL_PROTRACTOR, nullptr);
    tools.ExtendScreen(1280, 720);
    EXPECT_EQ(RulerWindow()->CanvasWidth(), 1280);
    EXPECT_EQ(ProtractorWindow()->CanvasHeight(), 720);
    RECT rect{};
    // CanvasWidth is the tool's own figure; the window rectangle shows that the real window was
    // resized with it.
    GetWindowRect(RulerWindow()->m_hWnd, &rect);
    EXPECT_EQ(rect.right, 1280);
}

TEST_F(Registry, ShowToolRaisesTheOpenInstrumentsInTableOrder) {
    tools.RunTool(TOOL_PROTRACTOR, nullptr);
    tools.RunTool(TOOL_RULER, nullptr);
    // The ruler was opened last and is in front, so the change of the front window below can only
    // come from ShowTool.
    ASSERT_EQ(osui::TopLevelWindows().front(), RulerWindow()->m_hWnd);
    tools.ShowTool();
    EXPECT_EQ(osui::TopLevelWindows().front(), ProtractorWindow()->m_hWnd) << "the protractor is raised last";
}

TEST_F(Registry, SetBgColorRepaintsTheProtractorOnly) {
    tools.SetBgColor(osui::gfx::Color{0xFF123456u});  // nothing open: nothing happens
    tools.RunTool(TOOL_PROTRACTOR, nullptr);
    RunUntilIdle();
    // Clears any paint still pending from the opening, so the update region found below must come
    // from the second SetBgColor.
    ValidateRect(ProtractorWindow()->m_hWnd, nullptr);
    tools.SetBgColor(osui::gfx::Color{0xFF123456u});
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(ProtractorWindow()->m_hWnd, &update, FALSE));
}

TEST_F(Registry, AnInstrumentIsOwnedByTheHostsWindowAndGoesWithIt) {
    CWnd board;
    ASSERT_TRUE(board.CreateEx(0, nullptr, L"board", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1920, 1080}, nullptr, 0));
    // Must come before RunTool, because the owner is set when the tool's window is created.
    osui::SetHostWindow(board.m_hWnd);
    tools.RunTool(TOOL_RULER, nullptr);
    ASSERT_NE(RulerWindow(), nullptr);
    EXPECT_EQ(GetWindow(RulerWindow()->m_hWnd, GW_OWNER), board.m_hWnd) << "it stays above the board";
    board.DestroyWindow();
    // Destroying an owner also destroys the windows it owns. The ruler's handle is then null, but
    // its object lives on until StopTool, so RulerWindow() can still be followed here.
    EXPECT_EQ(RulerWindow()->m_hWnd, nullptr);
    EXPECT_NE(ReadSettings("Ruler.ini").find("width=751"), std::string::npos) << "it saved as it went";
    tools.StopTool(TOOL_RULER);
    EXPECT_EQ(RulerWindow(), nullptr);
}
