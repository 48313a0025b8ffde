// The tray icon: the state lives here; a QSystemTrayIcon follows it when the desktop has a tray. The
// pictures are drawn in code, so the layer ships no image files for them.
#include "osui/TrayIcon.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <mutex>

#include "osui/Menus.h"

namespace osui {
namespace {

// Index 0 gives a grey disc, 1 a green one, and higher ones an orange arc turned a further third
// of a circle each, so stepping through 2, 3 and 4 looks like rotation.
QIcon BuiltInIcon(int index) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 3-pixel margin leaves room for the arc's 5-pixel pen, whose stroke reaches 2.5 pixels
    // outside the ring.
    const QRectF ring(3, 3, 26, 26);
    if (index <= 1) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(index == 0 ? QColor(128, 128, 128) : QColor(40, 170, 60));
        painter.drawEllipse(ring);
    } else {
        painter.setPen(QPen(QColor(230, 150, 20), 5));
        // Qt counts these angles in sixteenths of a degree: index 3 starts at 1 * 120 * 16 = 1920,
        // which is 120 degrees.
        painter.drawArc(ring, (index - 2) * 120 * 16, 270 * 16);
    }
    return QIcon(pixmap);
}

}  // namespace

struct TrayIcon::Impl {
    mutable std::mutex lock;
    TrayIconState state;
    HWND owner = nullptr;
    std::function<void(POINT)> onClick;
    // Null while no tray has been found. The state is kept regardless, and Follow hands it over
    // once the icon exists.
    std::unique_ptr<QSystemTrayIcon> native;

    void Follow() {
        if (!native) return;
        native->setIcon(BuiltInIcon(state.icon));
        native->setToolTip(QString::fromStdWString(state.hint));
        native->setVisible(state.visible);
    }
};

TrayIcon::TrayIcon() : impl_(std::make_unique<Impl>()) { MakeNative(); }

// The toolkit's icon, once the desktop has a notification area (it may start after the program).
void TrayIcon::MakeNative() {
    if (impl_->native || !IsSystemTrayAvailable()) return;
    impl_->native = std::make_unique<QSystemTrayIcon>();
    // The activation reason is ignored, so a double click or middle click acts like a plain one.
    // Capturing this is sound because the sender belongs to impl_ and goes with it.
    QObject::connect(impl_->native.get(), &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason) {
        const QPoint p = QCursor::pos();
        Click(POINT{p.x(), p.y()});
    });
}

// Defined here because unique_ptr needs the complete Impl to delete it.
TrayIcon::~TrayIcon() = default;

void TrayIcon::Show() {
    {
        std::lock_guard<std::mutex> hold(impl_->lock);
        // Counts changes from hidden to visible: Show twice in a row adds one, Show, Hide, Show
        // adds two.
        if (!impl_->state.visible) ++impl_->state.shellAdds;
        impl_->state.visible = true;
    }
    // Tried again here, as the tray may have started after the constructor ran.
    MakeNative();
    impl_->Follow();
}

void TrayIcon::Hide() {
    {
        std::lock_guard<std::mutex> hold(impl_->lock);
        impl_->state.visible = false;
    }
    impl_->Follow();
}

void TrayIcon::SetIcon(int index) {
    if (index < 0 || index >= kTrayIconCount) return;
    {
        std::lock_guard<std::mutex> hold(impl_->lock);
        impl_->state.icon = index;
    }
    impl_->Follow();
}

void TrayIcon::SetHint(const std::wstring& hint) {
    {
        std::lock_guard<std::mutex> hold(impl_->lock);
        impl_->state.hint = hint;
    }
    impl_->Follow();
}

// No Follow is needed, since the menu is looked up at the moment of a click.
void TrayIcon::SetMenu(HMENU menu) {
    std::lock_guard<std::mutex> hold(impl_->lock);
    impl_->state.menu = menu;
}

void TrayIcon::SetOwner(HWND owner) {
    std::lock_guard<std::mutex> hold(impl_->lock);
    impl_->owner = owner;
}

void TrayIcon::SetClickHandler(std::function<void(POINT)> handler) {
    std::lock_guard<std::mutex> hold(impl_->lock);
    impl_->onClick = std::move(handler);
}

TrayIconState TrayIcon::State() const {
    std::lock_guard<std::mutex> hold(impl_->lock);
    return impl_->state;
}

void TrayIcon::Click(POINT screen) {
    // Copied under the lock and used after it, so a handler may call Hide, SetMenu or other
    // methods here. A handler takes precedence, and the menu opens only without one.
    std::function<void(POINT)> handler;
    HMENU menu = nullptr;
    HWND owner = nullptr;
    {
        std::lock_guard<std::mutex> hold(impl_->lock);
        if (!impl_->state.visible) return;
        handler = impl_->onClick;
        menu = impl_->state.menu;
        owner = impl_->owner;
    }
    if (handler) {
        handler(screen);
    } else if (menu) {
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0, owner, nullptr);
    }
}

bool IsSystemTrayAvailable() {
    if (!QApplication::instance()) return false;
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
    return QSystemTrayIcon::isSystemTrayAvailable();
}

}  // namespace osui
