// The drawing board window as a person reads it: every entry of its command menus reads as words (no
// facade name), each entry still runs its board command, and the window fits the screen's work area.
#include <gtest/gtest.h>

#include <osgl/Wgl.h>
#include <osui/Menus.h>
#include <osui/Screens.h>
#include <osui/Window.h>

#include <cmath>
#include <cwctype>
#include <iterator>
#include <list>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DrawingBoard.h"
#include "DrawingBoardCommands.h"
#include "DrawingBoardTools.h"
#include "SketchCommands.h"
#include "plotwright/BoardCommands.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Points.h"
#include "plotwright/CSKView.h"
#include "plotwright/GPlotwright.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using plotwright::BoardCommand;

std::wstring TextOf(HMENU menu, int position) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, UINT(position), text, 128, MF_BYPOSITION);
    return text;
}

// A facade name, with or without its "On", or any word with a capital after a small letter ("EditDel").
bool LooksLikeAFacadeName(const std::wstring& text) {
    for (size_t i = 1; i < text.size(); ++i)
        if (std::iswlower(text[i - 1]) && std::iswupper(text[i])) return true;
    for (int i = 0; i < plotwright::kBoardCommandCount; ++i) {
        const std::string name = plotwright::boardCommandName(BoardCommand(i));
        const std::wstring wide(name.begin(), name.end());
        if (text == wide || text == wide.substr(2)) return true;
    }
    return false;
}

#define READABLE_MENUS_ITEM(name) BoardCommand::name,
const std::vector<std::vector<BoardCommand>> kFamilies = {
    {PLOTWRIGHT_EDIT_COMMANDS(READABLE_MENUS_ITEM)},
    {PLOTWRIGHT_CONSTRUCTION_COMMANDS(READABLE_MENUS_ITEM) PLOTWRIGHT_TOOL_COMMANDS(READABLE_MENUS_ITEM)},
    {PLOTWRIGHT_BODY_COMMANDS(READABLE_MENUS_ITEM)},
    {PLOTWRIGHT_ALIGN_COMMANDS(READABLE_MENUS_ITEM)},
    {PLOTWRIGHT_PROPERTY_COMMANDS(READABLE_MENUS_ITEM)},
    {PLOTWRIGHT_SHOW_COMMANDS(READABLE_MENUS_ITEM)},
    {PLOTWRIGHT_VIEW_COMMANDS(READABLE_MENUS_ITEM)},
};
#undef READABLE_MENUS_ITEM
const wchar_t* const kFamilyTitles[] = {L"Edit", L"Construct", L"Bodies", L"Align", L"Properties", L"Show", L"View"};

class DrawingBoardReadableMenus : public wbtesting::UiTest {
protected:
    void TearDown() override {
        CloseDrawingBoard();
        UiTest::TearDown();
    }
    struct Shown {
        HWND window = nullptr;
        CSKView* view = nullptr;
    };
    // The board window shown, and its view (null when either is missing).
    Shown ShowBoard() {
        ShowDrawingBoard(nullptr);
        RunUntilIdle();
        Shown shown;
        for (HWND top : osui::TopLevelWindows()) {
            wchar_t title[64] = {};
            GetWindowTextW(top, title, 64);
            if (std::wstring(title) == L"Drawing board") shown.window = top;
        }
        for (HWND child = shown.window ? GetWindow(shown.window, GW_CHILD) : nullptr; child && !shown.view;
             child = GetWindow(child, GW_HWNDNEXT))
            shown.view = dynamic_cast<CSKView*>(CWnd::FromHandle(child));
        return shown;
    }
};

TEST_F(DrawingBoardReadableMenus, NoEntryOfTheWindowsMenusIsAFacadeName) {
    HMENU bar = CreateMenu();
    AppendBoardCommandMenus(bar);
    AppendDrawingBoardTools(bar);
    AppendDrawingBoardCommands(bar);
    ASSERT_EQ(GetMenuItemCount(bar), 10) << "Measure, Animate, Tools and the seven command families";
    int entries = 0;
    for (int m = 0; m < GetMenuItemCount(bar); ++m) {
        HMENU menu = GetSubMenu(bar, m);
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < GetMenuItemCount(menu); ++i, ++entries) {
            const std::wstring text = TextOf(menu, i);
            EXPECT_FALSE(text.empty()) << "menu " << m << " entry " << i;
            EXPECT_FALSE(LooksLikeAFacadeName(text)) << "menu " << m << " entry " << i;
        }
    }
    EXPECT_GT(entries, 150);
    DestroyMenu(bar);
}

// Each entry's id runs the command it did before its label was given: the families keep their order.
TEST_F(DrawingBoardReadableMenus, EachEntryRunsItsBoardCommand) {
    if (!osgl::Available()) GTEST_SKIP() << "no EGL surfaceless OpenGL on this machine";
    const auto [window, view] = ShowBoard();
    ASSERT_NE(view, nullptr);
    std::vector<BoardCommand> ran;
    for (int i = 0; i < plotwright::kBoardCommandCount; ++i)
        view->extensions.setCommand(BoardCommand(i), [&ran, i](CSKView&) { ran.push_back(BoardCommand(i)); });

    HMENU bar = GetMenu(window);
    ASSERT_NE(bar, nullptr);
    const int first = GetMenuItemCount(bar) - int(kFamilies.size());
    for (size_t f = 0; f < kFamilies.size(); ++f) {
        HMENU menu = GetSubMenu(bar, first + int(f));
        ASSERT_NE(menu, nullptr);
        wchar_t title[32] = {};
        GetMenuStringW(bar, UINT(first + int(f)), title, 32, MF_BYPOSITION);
        EXPECT_EQ(std::wstring(title), kFamilyTitles[f]);
        ASSERT_EQ(GetMenuItemCount(menu), int(kFamilies[f].size())) << "family " << f;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            ran.clear();
            SendMessage(window, WM_COMMAND, GetMenuItemID(menu, i), 0);
            RunUntilIdle();
            ASSERT_EQ(ran.size(), 1u) << "family " << f << " entry " << i;
            EXPECT_EQ(ran[0], kFamilies[f][size_t(i)]) << "family " << f << " entry " << i;
        }
    }
}

// The menu entry of the window's menu bar with that text: its command id (0: none).
UINT EntryCalled(HMENU bar, const std::wstring& text) {
    for (int m = 0; m < GetMenuItemCount(bar); ++m)
        if (HMENU menu = GetSubMenu(bar, m))
            for (int i = 0; i < GetMenuItemCount(menu); ++i)
                if (TextOf(menu, i) == text) return GetMenuItemID(menu, i);
    return 0;
}

// Each regular-polygon entry draws what it says with a drag of 100 pixels to the right and the offered 8
// sides: on a side, the drag is a side of an octagon (8 corners, both ends among them, 100 apart); about
// a centre, the drag's start is the centre, every one of the 8 corners 100 from it.
TEST_F(DrawingBoardReadableMenus, EachRegularPolygonEntryDrawsWhatItSays) {
    if (!osgl::Available()) GTEST_SKIP() << "no EGL surfaceless OpenGL on this machine";
    const auto [window, view] = ShowBoard();
    ASSERT_NE(view, nullptr);
    for (const bool onASide : {true, false}) {
        const std::wstring label = onASide ? L"Regular polygon on a side…" : L"Regular polygon about its centre…";
        SCOPED_TRACE(std::string(onASide ? "on a side" : "about its centre"));
        // The side count asked is answered as offered (the drag's own answers end with the drag).
        AnswerModals([](osui::ModalRequest&) -> std::optional<intptr_t> { return IDOK; });
        const UINT id = EntryCalled(GetMenu(window), label);
        ASSERT_NE(id, 0u);
        SendMessage(window, WM_COMMAND, id, 0);
        RunUntilIdle();
        const size_t before = view->page()->getShapeList().size();
        std::istringstream drag(onASide ? "150 300 250 300" : "550 300 650 300");
        bool known = false;
        ASSERT_TRUE(RunSketchToolWord("drag", drag, *view, known));
        std::vector<GVector3> corners;  // the points the drag added
        const std::list<GShape*>& figures = view->page()->getShapeList();
        for (auto f = std::next(figures.begin(), long(before)); f != figures.end(); ++f)
            if (auto* p = dynamic_cast<GSPoint*>(*f)) corners.push_back(p->getCoord3());
        ASSERT_EQ(corners.size(), onASide ? 8u : 9u);
        const GVector3 start = corners[0];
        int at100 = 0;
        for (const GVector3& c : corners) at100 += std::fabs((c - start).Length() - 100.0f) < 0.5f;
        EXPECT_EQ(at100, onASide ? 2 : 8);  // the start's two neighbours, or every corner
    }
}

struct Screen {
    int width, height;
};

class DrawingBoardPlacement : public DrawingBoardReadableMenus, public testing::WithParamInterface<Screen> {};

// The window, its caption above it and its border around it stay in the work area; the board's lower part
// can be reached.
TEST_P(DrawingBoardPlacement, TheWindowFitsTheWorkArea) {
    SetScreenSize(GetParam().width, GetParam().height);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    const RECT place = DrawingBoardPlace();
    EXPECT_GE(place.left, work.left);
    EXPECT_LE(place.right, work.right);
    EXPECT_GE(place.top - GetSystemMetrics(SM_CYCAPTION), work.top);
    EXPECT_LE(place.bottom, work.bottom);
    EXPECT_GE(place.right - place.left, 900) << "still a large board";
    EXPECT_GE(place.bottom - place.top, 600);

    if (!osgl::Available()) GTEST_SKIP() << "no EGL surfaceless OpenGL on this machine";
    ShowDrawingBoard(nullptr);
    RunUntilIdle();
    for (HWND top : osui::TopLevelWindows()) {
        wchar_t title[64] = {};
        GetWindowTextW(top, title, 64);
        if (std::wstring(title) != L"Drawing board") continue;
        RECT shown{};
        GetWindowRect(top, &shown);
        EXPECT_EQ(shown.top, place.top);
        EXPECT_EQ(shown.bottom, place.bottom);
        EXPECT_EQ(shown.left, place.left);
        EXPECT_EQ(shown.right, place.right);
        return;
    }
    ADD_FAILURE() << "no drawing board window";
}

INSTANTIATE_TEST_SUITE_P(Screens, DrawingBoardPlacement, testing::Values(Screen{1366, 768}, Screen{1024, 768}));

}  // namespace
