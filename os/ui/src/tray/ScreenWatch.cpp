/*
 * Runs one stored handler when a screen is added, removed, moved or resized, or when the primary
 * screen changes. Setting a handler replaces the stored one and, if a QGuiApplication exists,
 * connects the Qt signals on the first such call.
 */
#include "osui/ScreenWatch.h"

#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <mutex>

namespace osui {
namespace {

std::mutex g_lock;
std::function<void()> g_handler;
QObject* g_watcher = nullptr;

void Watch(QScreen* screen) {
    QObject::connect(screen, &QScreen::geometryChanged, g_watcher, [] { NotifyScreensChanged(); });
}

}  // namespace

void SetScreenChangeHandler(std::function<void()> handler) {
    {
        std::lock_guard<std::mutex> hold(g_lock);
        g_handler = std::move(handler);
    }
    auto* app = qobject_cast<QGuiApplication*>(QGuiApplication::instance());
    // Without an application the handler is still stored, but no signal is connected until a later
    // call finds one.
    if (!app || g_watcher) return;
    g_watcher = new QObject(app);
    for (QScreen* screen : QGuiApplication::screens()) Watch(screen);
    QObject::connect(app, &QGuiApplication::screenAdded, g_watcher, [](QScreen* screen) {
        Watch(screen);
        NotifyScreensChanged();
    });
    QObject::connect(app, &QGuiApplication::screenRemoved, g_watcher, [](QScreen*) { NotifyScreensChanged(); });
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, g_watcher, [](QScreen*) { NotifyScreensChanged(); });
}

void NotifyScreensChanged() {
    // The handler is copied out and run unlocked, so it may itself call SetScreenChangeHandler
    // without deadlock.
    std::function<void()> handler;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        handler = g_handler;
    }
    if (handler) handler();
}

}  // namespace osui
