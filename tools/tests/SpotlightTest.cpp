// The spotlight: hit codes, resizing with its minimum, keeping on the screen, the shapes, the menu,
// the dark layer with its see-through hole, and the registry's notices for tool 4.
#include <array>

#include "ToolFixture.h"
#include "gadgetry/Spotlight.h"
#include "interfaces/EventChannels.h"
#include "osui/Graphics.h"
#include "osui/Menus.h"
#include "osui/Screens.h"

using namespace gadgetry;
using namespace gadgetry::testing;

namespace {

class Shapes : public ToolTest {};

// The numbers match those the engine reports from Kind(): 0 is the ellipse and 3 the star. Any
// other number also gives the star.
std::unique_ptr<CLightObj> MakeShape(int kind) {
    switch (kind) {
        case 0: return std::make_unique<CEllipseLightObj>();
        case 1: return std::make_unique<CTriangleLightObj>();
        case 2: return std::make_unique<CRectLightObj>();
        default: return std::make_unique<CPentagonLightObj>();
    }
}

TEST_F(Shapes, HitCodesOnTheOutlineByQuarterAndFiveElsewhere) {
    // The code names the quarter of the rectangle, not the edge: 1 is upper left, 2 lower left, 3
    // upper right, 4 lower right. So (97, 150) on the left edge and (150, 97) on the top edge both
    // give 1. The inside and points far outside share 5, the code that a drag takes as a move.
    CRectLightObj r;
    r.SetRect(RECT{100, 100, 300, 300});
    struct Case {
        POINT p;
        int code;
    } cases[] = {
        {{97, 150}, 1},  {{97, 250}, 2},  {{303, 150}, 3}, {{303, 250}, 4},  // just outside each edge
        {{150, 97}, 1},  {{250, 303}, 4}, {{97, 200}, 1},                    // upper includes the middle
        {{200, 200}, 5}, {{20, 20}, 5},   {{500, 500}, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(r.HitTest(c.p.x, c.p.y), c.code) << c.p.x << "," << c.p.y;
    CEllipseLightObj e;
    e.SetRect(RECT{0, 0, 200, 200});
    EXPECT_EQ(e.HitTest(100, -3), 3) << "x at the middle counts as right";
    EXPECT_EQ(e.HitTest(-3, 100), 1);
}

TEST_F(Shapes, ACornerDraggedInwardsStopsAtTen) {
    CEllipseLightObj e;
    e.SetRect(RECT{100, 100, 300, 300});
    // The arguments are changes to left, top, right and bottom. Right would go to 300 - 500 = -200
    // but stops 10 from the left edge, at 110, and the result is the change really made: 110 - 300
    // = -190.
    const SIZE d = e.Resize(0, 0, -500, -500);
    EXPECT_EQ(e.GetRect().right, 110);
    EXPECT_EQ(e.GetRect().bottom, 110);
    EXPECT_EQ(d.cx, -190);
    EXPECT_EQ(d.cy, -190);
    e.Resize(-300, 0, 0, 0);
    EXPECT_EQ(e.GetRect().left, 100) << "the left edge moves with r = 0";
    EXPECT_EQ(e.GetRect().right, 110);
}

TEST_F(Shapes, ResizeKeepsTheHoleOnTheScreenMoveDoesNot) {
    CRectLightObj r;
    r.SetRect(RECT{100, 100, 300, 300});
    r.Move(-400, 0);
    EXPECT_EQ(r.GetRect().right, -100) << "Move does not keep it on the screen";
    // The hole lies at -300 to -100. Resize applies its change and then brings the rectangle back
    // until it touches the screen, so the right edge ends at 0 and not at -90. The call with four
    // zeros below still makes that correction.
    r.Resize(0, 0, 10, 0);
    EXPECT_EQ(r.GetRect().right, 0);
    r.SetRect(RECT{2000, 1100, 2100, 1200});
    r.Resize(0, 0, 0, 0);
    EXPECT_EQ(r.GetRect().left, 1920);
    EXPECT_EQ(r.GetRect().top, 1080);
}

TEST_F(Shapes, StarPointsAreAtLeastOne) {
    CPentagonLightObj star;
    // In a rectangle of 2 by 2 the star's inner distances would shrink below a pixel; they are
    // held at 1 so that the outline keeps its shape.
    star.SetRect(RECT{0, 0, 2, 2});
    osui::gfx::GraphicsPath path;
    ASSERT_TRUE(star.BuildPath(path));
    const auto& points = path.Points();
    ASSERT_GE(points.size(), 5u);
    EXPECT_EQ(points[1].X, 1.0f) << "a = 1";
    EXPECT_EQ(points[2].Y, 1.0f) << "b = 1";
    EXPECT_EQ(points[1].Y, 1.0f) << "c = 1";
    for (int kind = 0; kind < 4; ++kind) {
        auto shape = MakeShape(kind);
        shape->SetRect(RECT{10, 10, 110, 60});
        osui::gfx::GraphicsPath p;
        EXPECT_TRUE(shape->BuildPath(p)) << kind;
        EXPECT_EQ(shape->HitTest(60, 35), 5) << kind;
    }
}

class Spotlight : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        // Opening the menu is a modal call, so the test answers it here: the handler notes the
        // items, then returns the preset choice as the chosen command. It reads choice when the
        // menu opens, so a test must set it beforehand. Other modal requests are cancelled.
        AnswerModals([this](osui::ModalRequest& request) -> std::optional<intptr_t> {
            if (request.kind != osui::ModalKind::PopupMenu) return IDCANCEL;
            // Clearing first means the list describes the latest opening of the menu.
            menu.clear();
            HMENU m = SpotlightWindow()->MenuHandle();
            // Separators have the id 0 and submenus UINT(-1); both are left out, so the list holds
            // the plain commands.
            for (int i = 0; i < GetMenuItemCount(m); ++i)
                if (UINT id = GetMenuItemID(m, i); id && id != UINT(-1))
                    menu.emplace_back(id, (GetMenuState(m, UINT(i), MF_BYPOSITION) & MF_CHECKED) != 0);
            return choice;
        });
    }
    CSearchLightDlg& Open() {
        // RunTool also returns 1 when it closes the spotlight, so this result does not prove an
        // opening; the window check below does.
        EXPECT_EQ(tools.RunTool(TOOL_SPOTLIGHT, nullptr), 1);
        RunUntilIdle();
        EXPECT_NE(SpotlightWindow(), nullptr);
        return *SpotlightWindow();
    }
    void Choose(CSearchLightDlg& w, UINT id) {
        // The choice is set before the right click because the menu is answered while that message
        // is handled. Passing 0 opens the menu and picks nothing, which refreshes the recorded
        // check marks.
        choice = id;
        w.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(500, 500));
        RunUntilIdle();
    }
    bool Checked(UINT id) const {
        // This looks at the menu as last recorded, so call Choose first. A missing id fails the
        // test and does not pass for an unchecked item.
        for (const auto& [i, c] : menu)
            if (i == id) return c;
        ADD_FAILURE() << "no item";
        return false;
    }
    std::vector<std::pair<UINT, bool>> menu;
    intptr_t choice = 0;
};

TEST_F(Spotlight, EachOpeningStartsWithAnEllipseAtTheCornerAndNoTransparency) {
    // The first round leaves a changed transparency and a moved hole behind; the second shows that
    // neither survives closing.
    for (int opening = 0; opening < 2; ++opening) {
        CSearchLightDlg& w = Open();
        const RECT r = w.Engine().Current().GetRect();
        EXPECT_EQ(w.Engine().Kind(), 0);
        EXPECT_EQ((std::array<LONG, 4>{r.left, r.top, r.right, r.bottom}), (std::array<LONG, 4>{0, 0, 200, 200}));
        Choose(w, 0);
        // The ids count opacity and the labels transparency, so OPACITY_100 stands for 0% and
        // OPACITY_10 for 90%.
        EXPECT_TRUE(Checked(ID_LIGHT_OPACITY_100)) << "0%";
        EXPECT_FALSE(Checked(ID_LIGHT_OPACITY_10)) << "90%";
        EXPECT_TRUE(Checked(ID_LIGHT_ELLIPSE));
        EXPECT_EQ(menu.size(), 11u) << "four shapes, six levels, Exit";
        Choose(w, ID_LIGHT_OPACITY_10);
        w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
        w.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(400, 300));
        w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(400, 300));
        tools.RunTool(TOOL_SPOTLIGHT, nullptr);
        RunUntilIdle();
        EXPECT_EQ(SpotlightWindow(), nullptr);
    }
}

// The darkness covers the primary monitor wherever it lies on the desktop, and the first hole opens
// whole at that monitor's top-left corner, its menu button beside it on the same monitor.
TEST_F(Spotlight, TheDarknessAndTheFirstHoleAreOnThePrimaryMonitor) {
    const struct {
        const char* layout;
        std::vector<osui::MonitorInfo> monitors;
    } layouts[] = {
        {"one screen", {{{0, 0, 1366, 768}, {0, 0, 1366, 728}, true}}},
        {"a taller second screen right, bottoms aligned",
         {{{0, 312, 1366, 1080}, {0, 312, 1366, 1040}, true}, {{1366, 0, 3286, 1080}, {1366, 0, 3286, 1080}, false}}},
        {"a second screen left", {{{1920, 0, 3286, 768}, {1920, 0, 3286, 728}, true}, {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, false}}},
        {"a second screen above", {{{0, 1024, 1920, 2104}, {0, 1024, 1920, 2064}, true}, {{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, false}}},
    };
    for (const auto& l : layouts) {
        osui::SetMonitorsForTests(l.monitors);
        // Each layout lists its primary monitor first, and this line depends on that.
        const RECT primary = l.monitors.front().rect;
        CSearchLightDlg& w = Open();
        RECT window;
        w.GetWindowRect(&window);
        EXPECT_EQ((std::array<LONG, 4>{window.left, window.top, window.right, window.bottom}),
                  (std::array<LONG, 4>{primary.left, primary.top, primary.right, primary.bottom}))
            << l.layout;
        const RECT hole = w.Engine().Current().GetRect();
        // The right and bottom of a RECT lie just outside it, so the last pixel of the hole is one
        // less in both directions. The hole is in client coordinates: with the primary monitor at
        // x 1920, client (0, 0) becomes screen (1920, 0).
        POINT corners[] = {{hole.left, hole.top}, {hole.right - 1, hole.bottom - 1}};
        for (POINT& c : corners) {
            ClientToScreen(w.m_hWnd, &c);
            EXPECT_TRUE(c.x >= primary.left && c.x < primary.right && c.y >= primary.top && c.y < primary.bottom)
                << l.layout << ": the hole's corner at " << c.x << ", " << c.y;
        }
        tools.RunTool(TOOL_SPOTLIGHT, nullptr);
        RunUntilIdle();
        // This has to stop the test: with the window still open, the next Open would close it and
        // return nothing usable.
        ASSERT_EQ(SpotlightWindow(), nullptr);
    }
}

// On a desktop the board window has a title bar: the first hole opens at the board's top-left corner,
// its client area's, not over the title bar.
TEST_F(Spotlight, TheFirstHoleOpensAtTheBoardsCornerBelowItsTitleBar) {
    ::SetWindowLongPtr(host->hwnd(), GWL_STYLE, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ::SetWindowPos(host->hwnd(), nullptr, 0, 0, 1920, 1040, SWP_NOZORDER | SWP_FRAMECHANGED);
    RunUntilIdle();
    POINT board{0, 0};
    ClientToScreen(host->hwnd(), &board);
    // If the client area began at y 0, the board's corner and the monitor's would coincide and the
    // checks below could not tell them apart.
    ASSERT_GT(board.y, 0) << "the board lies below a title bar";
    CSearchLightDlg& w = Open();
    const RECT hole = w.Engine().Current().GetRect();
    POINT corner{hole.left, hole.top};
    // The spotlight window and the board have different origins, so the two corners are compared
    // on the screen.
    ClientToScreen(w.m_hWnd, &corner);
    EXPECT_EQ(corner.x, board.x);
    EXPECT_EQ(corner.y, board.y);
    EXPECT_EQ(hole.right - hole.left, 200);
}

TEST_F(Spotlight, NinetyPercentGivesAlphaTwentyFiveAndTheHoleIsSeeThrough) {
    CSearchLightDlg& w = Open();
    Choose(w, ID_LIGHT_OPACITY_10);
    // A tenth of 255 is 25.5, which is cut to 25.
    EXPECT_EQ(w.Engine().Alpha(), 25);
    const osui::Pixels shown = osui::GrabWindowPixels(w.m_hWnd);
    ASSERT_EQ(shown.width, 1920);
    EXPECT_EQ(shown.At(100, 100), 0u) << "the hole";
    const uint32_t dark = shown.At(1000, 600);
    EXPECT_EQ(dark >> 24, 25u);
    // Window pixels hold colours already multiplied by alpha: 12 * 25 / 255 is 1 in whole numbers,
    // so the three channels are 1.
    const uint32_t c = 0x0C * 25 / 255;
    EXPECT_EQ(dark & 0xFFFFFF, (c << 16) | (c << 8) | c);
    // The canvas keeps the full darkness and alpha is applied when the window is shown, so going
    // back to 0% restores the colour exactly.
    EXPECT_EQ(w.Canvas().At(1000, 600), CSearchLightObj::kDarkness);
    Choose(w, ID_LIGHT_OPACITY_100);
    EXPECT_EQ(osui::GrabWindowPixels(w.m_hWnd).At(1000, 600), CSearchLightObj::kDarkness);
}

TEST_F(Spotlight, AShapeChangeKeepsTheRectangle) {
    CSearchLightDlg& w = Open();
    // The right edge is at 200 and the press at 203, just outside it. y 100 is the middle and
    // counts as upper, hence code 3. The move to 503 adds 300 and takes the edge to 500.
    w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(199 + 4, 100));  // on the right edge, upper half
    EXPECT_EQ(w.Engine().DragKind(), 3);
    w.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(503, 100));
    w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(503, 100));
    RunUntilIdle();
    EXPECT_EQ(w.Engine().Current().GetRect().right, 500);
    Choose(w, ID_LIGHT_STAR);
    EXPECT_EQ(w.Engine().Kind(), 3);
    const RECT r = w.Engine().Current().GetRect();
    EXPECT_EQ((std::array<LONG, 4>{r.left, r.top, r.right, r.bottom}), (std::array<LONG, 4>{0, 0, 500, 200}));
    // The check marks were recorded when the star was being chosen, before the change, so the menu
    // is opened once more to read them.
    Choose(w, 0);
    EXPECT_TRUE(Checked(ID_LIGHT_STAR));
    EXPECT_FALSE(Checked(ID_LIGHT_ELLIPSE));
}

TEST_F(Spotlight, DragsMoveOrResizeAndTellTheHost) {
    EventRecorder moved(EVENT_FLOAT_WINDOW), released(EVENT_HOST_REQUEST);
    CSearchLightDlg& w = Open();
    w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(800, 800));  // on the darkness: a move
    EXPECT_EQ(w.Engine().DragKind(), 5);
    // The hole loses its selected state for the length of a move and gets it back at the release.
    EXPECT_FALSE(w.Engine().Current().Selected());
    w.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(850, 830));
    w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(850, 830));
    RunUntilIdle();
    EXPECT_EQ(w.Engine().Current().GetRect().left, 50);
    EXPECT_EQ(w.Engine().Current().GetRect().top, 30);
    EXPECT_TRUE(w.Engine().Current().Selected());
    EXPECT_EQ(moved.Count(FLOAT_EVT_TOOL_MOVED), 2u);
    ASSERT_EQ(released.Count(TOOL_RELEASED_SPOTLIGHT), 1u);
    EXPECT_EQ(released.points.back().x, 850);

    RECT button;
    // The button's rectangle is in screen coordinates and the border in client ones. They can be
    // compared because the spotlight window starts at (0, 0) of this screen.
    w.MenuButton()->GetWindowRect(&button);
    const RECT border = w.Engine().Current().GetBorderRect();
    EXPECT_EQ(button.left, border.right) << "the menu button follows the hole";
    EXPECT_EQ(button.top, border.bottom);
}

TEST_F(Spotlight, TheMenuButtonOpensTheMenuAndExitAsksTheHost) {
    CSearchLightDlg& w = Open();
    CPopMenuDlg& button = *w.MenuButton();
    choice = ID_LIGHT_EXIT;
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(14, 14));
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(14, 14));
    RunUntilIdle();
    EXPECT_FALSE(menu.empty()) << "the menu opened";
    const auto commands = HostCommands();
    // Opening the tool has already put a command in the list, so the close request is searched for
    // and the list is not compared as a whole.
    EXPECT_NE(std::find(commands.begin(), commands.end(), std::pair<WPARAM, LPARAM>{HOST_CMD_CLOSE_SPOTLIGHT, 0}),
              commands.end());
}

TEST_F(Spotlight, RegistryNoticesForOpeningAndClosing) {
    Open();
    EXPECT_EQ(tools.IsRunIng(TOOL_SPOTLIGHT), 1);
    EXPECT_TRUE(host->Received(WM_HOST_TOOL_RUN).empty()) << "no 1824";
    EXPECT_EQ(tools.RunTool(TOOL_SPOTLIGHT, nullptr), 1);
    RunUntilIdle();
    // This order is the opposite of the shade's: the tool's own closing is told before the
    // overlay's. The check comes before the second Open, which would add another command.
    const std::vector<std::pair<WPARAM, LPARAM>> expected{
        {HOST_CMD_TOOL_OPENED, 0}, {HOST_CMD_TOOL_CLOSED, TOOL_SPOTLIGHT}, {HOST_CMD_OVERLAY_CLOSED, TOOL_SPOTLIGHT}};
    EXPECT_EQ(HostCommands(), expected);
    EXPECT_EQ(tools.IsRunIng(TOOL_SPOTLIGHT), 0);
    Open();
    // The window is open at this point, so the new size must reach it at once and not wait for the
    // next opening.
    tools.ExtendScreen(1280, 720);
    RECT r;
    SpotlightWindow()->GetWindowRect(&r);
    EXPECT_EQ(r.right, 1280);
    EXPECT_EQ(tools.StopTool(TOOL_SPOTLIGHT), 1);
    EXPECT_EQ(SpotlightWindow(), nullptr);
}

}  // namespace

// However far the hole is dragged, past any edge or corner, it stays whole on the screen.
TEST_F(Spotlight, TheHoleCannotBeDraggedOffTheScreen) {
    // The hole is 200 square and is gripped at (100, 100). Going to x 3000 would shift it by 2900,
    // but it stops at 1920 - 200 = 1720; going to y 2000 stops it at 1080 - 200 = 880.
    const struct {
        POINT to;
        RECT hole;  // where the hole ends up on the 1920 x 1080 screen
    } drags[] = {{{-900, 100}, {0, 0, 200, 200}},
                 {{3000, 100}, {1720, 0, 1920, 200}},
                 {{100, 2000}, {0, 880, 200, 1080}},
                 {{-500, -700}, {0, 0, 200, 200}},
                 {{2500, 1900}, {1720, 880, 1920, 1080}}};
    for (const auto& d : drags) {
        // A new spotlight for each drag puts the hole back in the corner, so the cases do not
        // build on one another.
        CSearchLightDlg& w = Open();
        w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
        w.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(d.to.x, d.to.y));
        // Read before the release, this shows that the limit already holds while the button is
        // down. The shape's own Move has no such limit, so it is applied on the way through the
        // window.
        const RECT b = w.Engine().Current().GetRect();
        EXPECT_EQ((std::array<LONG, 4>{b.left, b.top, b.right, b.bottom}),
                  (std::array<LONG, 4>{d.hole.left, d.hole.top, d.hole.right, d.hole.bottom}))
            << d.to.x << ", " << d.to.y;
        w.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(d.to.x - 50, d.to.y - 50));
        w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(d.to.x - 50, d.to.y - 50));
        tools.RunTool(TOOL_SPOTLIGHT, nullptr);
        RunUntilIdle();
    }
}
