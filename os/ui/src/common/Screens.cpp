#include "osui/Screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <mutex>

namespace osui {
namespace {
std::mutex g_lock;
std::vector<MonitorInfo> g_injected;

RECT ToRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
}  // namespace

std::vector<MonitorInfo> EnumMonitors() {
    {
        std::lock_guard lock(g_lock);
        if (!g_injected.empty()) return g_injected;
    }
    std::vector<MonitorInfo> out;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QScreen* primary = QGuiApplication::primaryScreen();
        if (primary) out.push_back({ToRect(primary->geometry()), ToRect(primary->availableGeometry()), true});
        for (QScreen* s : QGuiApplication::screens())
            if (s != primary) out.push_back({ToRect(s->geometry()), ToRect(s->availableGeometry()), false});
    }
    if (out.empty()) out.push_back({{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true});
    return out;
}

void SetMonitorsForTests(std::vector<MonitorInfo> monitors) {
    std::lock_guard lock(g_lock);
    g_injected = std::move(monitors);
}

}  // namespace osui
