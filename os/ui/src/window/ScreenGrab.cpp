// Screen grabs: the X11 root window through the toolkit's xcb platform, or on the offscreen platform the
// layer's own top-levels composed back to front over the tests' desktop picture.
#include "osui/ScreenGrab.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <mutex>

#include "ScreenGrabImage.h"
#include "osui/Screens.h"

namespace osui {
namespace {

std::mutex g_desktopLock;
QImage g_desktop;

QImage ToImage(const Pixels& p) {
    QImage img(p.width, p.height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < p.height; ++y)
        std::copy_n(p.argb.begin() + static_cast<ptrdiff_t>(y) * p.width, p.width,
                    reinterpret_cast<uint32_t*>(img.scanLine(y)));
    return img;
}

QImage ComposeOwnWindows(const QRect& area) {
    QImage out(area.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::black);
    QPainter p(&out);
    p.translate(-area.topLeft());
    {
        std::lock_guard lock(g_desktopLock);
        if (!g_desktop.isNull()) p.drawImage(QPoint(0, 0), g_desktop);
    }
    const std::vector<HWND> windows = TopLevelWindows();  // front first
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        RECT r{};
        if (!::IsWindowVisible(*it) || !::GetWindowRect(*it, &r)) continue;
        const Pixels shown = GrabWindowPixels(*it);
        if (shown.width > 0 && shown.height > 0) p.drawImage(QPoint(r.left, r.top), ToImage(shown));
    }
    return out;
}

bool GrabRootWindow(const QRect& area, QImage& out, std::string& whyNot) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        whyNot = "no screen";
        return false;
    }
    // The root window (id 0) covers the whole virtual screen; coordinates are relative to it.
    const QPixmap grabbed = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (grabbed.isNull()) {
        whyNot = "the X server refused to hand out the screen";
        return false;
    }
    out = grabbed.toImage();
    if (out.size() == area.size() && (out.format() == QImage::Format_RGB32 || out.format() == QImage::Format_ARGB32_Premultiplied)) {
        out.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);  // opaque pixels: the same bits
        return true;
    }
    QImage whole(area.size(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::black);  // parts beyond every screen
    QPainter p(&whole);
    p.drawImage(QPoint(0, 0), out);
    out = whole;
    return true;
}

}  // namespace

namespace detail {

QRect VirtualScreenRect() {
    QRect all;
    for (const MonitorInfo& m : EnumMonitors())
        all |= QRect(m.rect.left, m.rect.top, m.rect.right - m.rect.left, m.rect.bottom - m.rect.top);
    return all;
}

bool GrabScreenImage(const QRect& area, QImage& out, std::string& whyNot) {
    if (area.isEmpty()) {
        whyNot = "empty area";
        return false;
    }
    if (!qGuiApp) {
        whyNot = "no application object";
        return false;
    }
    const QString platform = QGuiApplication::platformName();
    if (platform == "xcb") return GrabRootWindow(area, out, whyNot);
    if (platform == "offscreen" || platform == "minimal") {
        out = ComposeOwnWindows(area);
        return true;
    }
    if (platform.startsWith("wayland")) {
        whyNot = "Wayland lets no program read the screen";
        return false;
    }
    whyNot = "the screen of the platform \"" + platform.toStdString() + "\" cannot be read";
    return false;
}

}  // namespace detail

bool GrabScreen(const RECT& area, Pixels& out, std::string* whyNot) {
    QImage image;
    std::string reason;
    if (!detail::GrabScreenImage(QRect(area.left, area.top, area.right - area.left, area.bottom - area.top), image,
                                 reason)) {
        if (whyNot) *whyNot = reason;
        return false;
    }
    out.width = image.width();
    out.height = image.height();
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(image.constScanLine(y)), out.width,
                    out.argb.begin() + static_cast<ptrdiff_t>(y) * out.width);
    return true;
}

void SetDesktopPictureForTests(const Pixels* desktop) {
    std::lock_guard lock(g_desktopLock);
    g_desktop = desktop ? ToImage(*desktop) : QImage();
}

}  // namespace osui
