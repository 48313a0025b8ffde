// The primary screen's resolution and physical size, from Qt or injected by tests.
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <mutex>
#include <optional>

#include "osui/Screens.h"

namespace osui {
namespace {
// Held for every read and write of g_injected; the toolkit is asked only after it is released.
std::mutex g_lock;
std::optional<ScreenPhysics> g_injected;

ScreenPhysics FromToolkit() {
    ScreenPhysics physics;
    // Without a GUI application there is no screen to ask, so the struct's own defaults go back
    // unchanged.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return physics;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return physics;
    // A resolution or depth is at least 1, so callers may divide by it; a size in millimetres may
    // be 0, so it needs a check before any division.
    physics.dpiX = std::max(1, int(std::lround(screen->logicalDotsPerInchX())));
    physics.dpiY = std::max(1, int(std::lround(screen->logicalDotsPerInchY())));
    physics.widthMm = std::max(0, int(std::lround(screen->physicalSize().width())));
    physics.heightMm = std::max(0, int(std::lround(screen->physicalSize().height())));
    physics.bitsPerPixel = std::max(1, screen->depth());
    return physics;
}
}  // namespace

ScreenPhysics GetScreenPhysics() {
    {
        std::lock_guard lock(g_lock);
        if (g_injected) return *g_injected;
    }
    return FromToolkit();
}

void SetScreenPhysicsForTests(const ScreenPhysics* physics) {
    std::lock_guard lock(g_lock);
    if (physics)
        g_injected = *physics;
    else
        g_injected.reset();
}

}  // namespace osui
