// Screen grabs: the X11 root window through the toolkit's xcb platform, or on the offscreen platform the
// layer's own top-levels composed back to front over the tests' desktop picture.
#include "osui/ScreenGrab.h"

#include <QGuiApplication>
#include <qguiapplication_platform.h>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <mutex>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include "Internal.h"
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

// The tests' desktop picture under `area` (black without one).
QImage OffscreenDesktop(const QRect& area) {
    QImage out(area.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::black);
    QPainter p(&out);
    std::lock_guard lock(g_desktopLock);
    if (!g_desktop.isNull()) p.drawImage(-area.topLeft(), g_desktop);
    return out;
}

// Lays the layer's shown top-level windows behind `above` (all of them for null) over `out`, the screen's
// picture of `area`, back to front. `ordinaryOnly`: layered windows are left as the screen shows them.
void LayOwnWindows(QImage& out, const QRect& area, HWND above, bool ordinaryOnly) {
    std::vector<HWND> windows = TopLevelWindows();  // front first
    if (above) {
        auto self = std::find(windows.begin(), windows.end(), above);
        windows.erase(windows.begin(), self == windows.end() ? self : self + 1);
    }
    QPainter p(&out);
    p.translate(-area.topLeft());
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        RECT r{};
        if (!::IsWindowVisible(*it) || !::GetWindowRect(*it, &r)) continue;
        const QRect place(r.left, r.top, r.right - r.left, r.bottom - r.top);
        if (!place.intersects(area)) continue;
        const bool layered = (::GetWindowLong(*it, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
        if (ordinaryOnly && layered) continue;
        const Pixels shown = GrabWindowPixels(*it);
        if (shown.width <= 0 || shown.height <= 0) continue;
        // An ordinary window shows its picture over black (outside its region, what lies beneath).
        if (!layered && !detail::HasWindowRegion(*it)) p.fillRect(place, Qt::black);
        p.drawImage(place.topLeft(), ToImage(shown));
    }
}

QImage ComposeOwnWindows(const QRect& area) {
    QImage out = OffscreenDesktop(area);
    LayOwnWindows(out, area, nullptr, false);
    return out;
}

// Grabs through the X server's shared-memory extension on the toolkit's own connection, as screen
// recorders do: the pixels arrive in a segment private to the user instead of through the socket. The
// segment is kept for grabs of the same size.
class ShmGrabber {
public:
    ~ShmGrabber() { Release(); }

    // False when the extension or the screen's format is not there (the caller grabs another way).
    bool Grab(const QRect& area, QImage& out) {
        std::lock_guard lock(lock_);
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        if (!c || !Supported(c)) return false;
        const size_t bytes = size_t(area.width()) * area.height() * 4;
        if ((c != connection_ || bytes > bytes_) && !Prepare(c, bytes)) return false;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        if (!screen || screen->root_depth < 24) return false;
        xcb_generic_error_t* error = nullptr;
        xcb_shm_get_image_reply_t* reply = xcb_shm_get_image_reply(
            c,
            xcb_shm_get_image(c, screen->root, int16_t(area.x()), int16_t(area.y()), uint16_t(area.width()),
                              uint16_t(area.height()), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment_, 0),
            &error);
        free(error);
        if (!reply) return false;
        free(reply);
        // A picture handed in of the right size and format is filled in place.
        if (out.size() != area.size() || out.format() != QImage::Format_ARGB32_Premultiplied)
            out = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        const auto* from = static_cast<const uint32_t*>(memory_);
        for (int y = 0; y < area.height(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(out.scanLine(y));
            const uint32_t* source = from + size_t(y) * area.width();
            for (int x = 0; x < area.width(); ++x) row[x] = source[x] | 0xFF000000u;  // depth 24: no alpha
        }
        return true;
    }

private:
    bool Supported(xcb_connection_t* c) {
        if (c == checkedConnection_) return supported_;
        checkedConnection_ = c;
        xcb_shm_query_version_reply_t* version = xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr);
        supported_ = version != nullptr;
        free(version);
        return supported_;
    }

    bool Prepare(xcb_connection_t* c, size_t bytes) {
        Release();
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id < 0) return false;
        void* memory = shmat(id, nullptr, 0);
        if (memory == reinterpret_cast<void*>(-1)) {
            shmctl(id, IPC_RMID, nullptr);
            return false;
        }
        const xcb_shm_seg_t segment = xcb_generate_id(c);
        xcb_generic_error_t* error = xcb_request_check(c, xcb_shm_attach_checked(c, segment, uint32_t(id), 0));
        shmctl(id, IPC_RMID, nullptr);  // gone once both sides let go
        if (error) {
            free(error);
            shmdt(memory);
            return false;
        }
        connection_ = c;
        segment_ = segment;
        memory_ = memory;
        bytes_ = bytes;
        return true;
    }

    void Release() {
        if (!memory_) return;
        xcb_shm_detach(connection_, segment_);
        xcb_flush(connection_);
        shmdt(memory_);
        memory_ = nullptr;
        bytes_ = 0;
        connection_ = nullptr;
    }

    std::mutex lock_;
    xcb_connection_t* checkedConnection_ = nullptr;
    bool supported_ = false;
    xcb_connection_t* connection_ = nullptr;
    xcb_shm_seg_t segment_ = 0;
    void* memory_ = nullptr;
    size_t bytes_ = 0;
};

bool GrabRootWindow(const QRect& area, QImage& out, std::string& whyNot) {
    static ShmGrabber shm;
    const QRect screenArea = area & detail::VirtualScreenRect();
    if (screenArea == area && shm.Grab(area, out)) return true;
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

void LayOwnWindowsBehind(QImage& out, const QRect& area, HWND above) { LayOwnWindows(out, area, above, true); }

QImage ScreenBeneath(HWND window, const QRect& area, const QImage& before, QPoint beforeAt) {
    if (area.isEmpty() || !qGuiApp) return {};
    const QString platform = QGuiApplication::platformName();
    const bool x11 = platform == "xcb";
    QImage out;
    std::string whyNot;
    if (x11) {
        if (!GrabRootWindow(area, out, whyNot)) return {};
    } else if (platform == "offscreen" || platform == "minimal") {
        out = OffscreenDesktop(area);
    } else {
        return {};
    }
    if (!before.isNull()) {
        // Where the window stood the screen shows the window itself: what lay beneath it then stays.
        QPainter p(&out);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(beforeAt - area.topLeft(), before);
    }
    // The layer's own windows from their pictures: the screen may not show them yet (the desktop asks a
    // window to paint again where a menu just closed, after the grab).
    LayOwnWindows(out, area, window, x11);
    return out;
}

}  // namespace detail

bool GrabScreen(const RECT& area, Pixels& out, std::string* whyNot) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (w > 0 && h > 0) out.argb.resize(static_cast<size_t>(w) * h);
    // The grab lands in the answer's own memory where it can.
    QImage image;
    if (w > 0 && h > 0)
        image = QImage(reinterpret_cast<uchar*>(out.argb.data()), w, h, w * 4, QImage::Format_ARGB32_Premultiplied);
    std::string reason;
    if (!detail::GrabScreenImage(QRect(area.left, area.top, w, h), image, reason)) {
        if (whyNot) *whyNot = reason;
        return false;
    }
    out.width = image.width();
    out.height = image.height();
    if (image.constBits() == reinterpret_cast<const uchar*>(out.argb.data())) return true;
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
