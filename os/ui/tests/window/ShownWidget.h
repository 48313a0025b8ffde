#pragma once
// The toolkit widget that shows one of our top-level windows on the desktop, found by where it lies.
#include <QApplication>
#include <QRect>
#include <QWidget>

inline QWidget* ShownWidgetAt(const QRect& place) {
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->geometry() == place) found = w;
    return found;
}
