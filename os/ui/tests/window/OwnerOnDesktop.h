#pragma once
// Tests of controls in a popup window of ours on the desktop, and the toolkit widget that shows it.
#include <QApplication>
#include <QRect>
#include <QWidget>
#include <gtest/gtest.h>

#include "osui/Window.h"
#include "wbtesting_ui/UiTest.h"

// The toolkit widget that shows one of our top-level windows, found by where it lies.
inline QWidget* ShownWidgetAt(const QRect& place) {
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->geometry() == place) found = w;
    return found;
}

// The owner, a popup at (40, 40) of 400 x 200, is on the desktop before each test; `native` shows it.
template <class Owner = CWnd>
class OwnerOnDesktopTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{40, 40, 440, 240}, nullptr, 0));
        RunUntilIdle();
        native = ShownWidgetAt(QRect(40, 40, 400, 200));
        ASSERT_NE(native, nullptr) << "the window on the desktop";
    }
    Owner owner;
    QWidget* native = nullptr;
};
