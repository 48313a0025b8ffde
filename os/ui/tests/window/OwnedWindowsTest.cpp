// Owned windows are told to the desktop as owned whatever their style, so a click that raises the owner
// (a panel under its example browser) leaves them above it.
#include "osui/Compositor.h"
#include "wbtesting_ui/UiTest.h"

#include <QGuiApplication>
#include <QWindow>

namespace {

using namespace wbtesting;

class OwnedWindows : public UiTest {
protected:
    // What an X desktop hears: WM_TRANSIENT_FOR is written only for windows of a transient type.
    static bool ToldAsTransient(const QRect& at) {
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            if (!w->isVisible() || w->geometry() != at) continue;
            const Qt::WindowType type = w->type();
            return w->transientParent() && (type == Qt::Dialog || type == Qt::Tool);
        }
        return false;
    }
};

TEST_F(OwnedWindows, EveryOwnedStyleIsToldItsOwnerAndAWindowWithoutOneNone) {
    struct Case {
        DWORD exStyle;
        DWORD style;
        bool owned;
    } const cases[] = {{0, WS_POPUP, true},
                       {WS_EX_TOPMOST, WS_POPUP, true},
                       {WS_EX_TOOLWINDOW, WS_POPUP, true},
                       {0, WS_CAPTION, true},
                       {WS_EX_TOPMOST, WS_POPUP, false}};
    for (const Case& c : cases) {
        HWND owner = CreateWindowExW(WS_EX_TOPMOST, L"CWnd", L"", WS_POPUP | WS_VISIBLE, 100, 100, 400, 400, nullptr,
                                     0, nullptr);
        HWND w = CreateWindowExW(c.exStyle, L"CWnd", L"", c.style | WS_VISIBLE, 150, 150, 200, 100,
                                 c.owned ? owner : nullptr, 0, nullptr);
        RunUntilIdle();
        EXPECT_EQ(osui::DesktopOwner(w), c.owned ? owner : nullptr) << c.exStyle << " " << c.style;
        EXPECT_EQ(ToldAsTransient(QRect(150, 150, 200, 100)), c.owned) << c.exStyle << " " << c.style;
        DestroyWindow(w);
        DestroyWindow(owner);
    }
}

// A topmost window owned by an ordinary one (the handwriting panel of the board) stays in front of another
// topmost window shown before it (the writing layer over the board) when its owner is raised: it takes the
// clicks on it.
TEST_F(OwnedWindows, ATopmostOwnedWindowStaysAmongTheTopmostWhenItsOwnerIsRaised) {
    HWND owner = CreateWindowExW(0, L"CWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, 0, nullptr);
    HWND layer = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, L"CWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0,
                                 800, 600, nullptr, 0, nullptr);
    HWND panel = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, L"CWnd", L"", WS_POPUP | WS_VISIBLE, 100,
                                 400, 300, 100, owner, 0, nullptr);
    RunUntilIdle();
    ASSERT_EQ(WindowFromPoint(POINT{150, 450}), panel);
    SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    RunUntilIdle();
    EXPECT_EQ(WindowFromPoint(POINT{150, 450}), panel);
    EXPECT_EQ(WindowFromPoint(POINT{600, 100}), layer) << "the other topmost window stays above the owner";
    DestroyWindow(panel);
    DestroyWindow(layer);
    DestroyWindow(owner);
}

}  // namespace
