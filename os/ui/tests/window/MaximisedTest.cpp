// A main window asks the desktop for its maximised state instead of a place of its own: the desktop puts
// it in the work area, and the window's record follows the size it is given.
#include "wbtesting_ui/UiTest.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {

using namespace wbtesting;

class Maximised : public UiTest {
protected:
    static QWindow* DesktopWindow(const wchar_t* title) {
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->isVisible() && w->title() == QString::fromWCharArray(title)) return w;
        return nullptr;
    }
    static bool HasRect(HWND hwnd, const QRect& at) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top) == at;
    }
};

TEST_F(Maximised, TheDesktopsWorkAreaIsTheWindowsPlaceUntilItIsRestored) {
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        bool shownFirst;  // shown, then maximised; else maximised as it comes up
    } const cases[] = {{"maximised as it comes up", false}, {"maximised once shown", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND w = CreateWindowExW(0, L"CWnd", L"board", WS_OVERLAPPEDWINDOW | (c.shownFirst ? WS_VISIBLE : 0), 20, 30,
                                 300, 200, nullptr, 0, nullptr);
        RunUntilIdle();
        ShowWindow(w, SW_SHOWMAXIMIZED);
        EXPECT_TRUE(IsZoomed(w));
        // The desktop's frame fills the work area; the window's record is what lies inside the frame.
        QWindow* shown = nullptr;
        ASSERT_TRUE(RunUntilTrue([&] {
            shown = DesktopWindow(L"board");
            return shown && shown->frameGeometry() == workArea && HasRect(w, shown->geometry());
        }, std::chrono::seconds(5)));
        EXPECT_TRUE(shown->windowState() & Qt::WindowMaximized);
        // A new title (the page turned) keeps the same desktop window and its state.
        SetWindowTextW(w, L"board, page 2");
        RunUntilIdle();
        SetWindowTextW(w, L"board");
        RunUntilIdle();
        EXPECT_EQ(DesktopWindow(L"board"), shown);
        EXPECT_TRUE(shown->windowState() & Qt::WindowMaximized);
        EXPECT_TRUE(IsZoomed(w));

        ShowWindow(w, SW_RESTORE);
        RunUntilIdle();
        EXPECT_FALSE(IsZoomed(w));
        EXPECT_FALSE(shown->windowState() & Qt::WindowMaximized);
        DestroyWindow(w);
    }
}

}  // namespace
