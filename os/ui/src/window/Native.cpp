// The toolkit side: the application object, and one toolkit window per shown top-level window that
// copies the backing image to the screen and turns the toolkit's input into the layer's input.
#include <QApplication>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QScreen>
#include <QWindow>
#include <xcb/xcb.h>

#include <atomic>

#include "Internal.h"
#include "ScreenGrabImage.h"
#include "osui/App.h"
#include "osui/Compositor.h"

namespace osui::detail {
namespace {

std::atomic<HWND> g_host{nullptr};

UINT Modifiers(Qt::KeyboardModifiers m) {
    return ((m & Qt::ShiftModifier) ? MK_SHIFT : 0) | ((m & Qt::ControlModifier) ? MK_CONTROL : 0);
}

POINT Global(const QPointF& p) { return POINT{static_cast<LONG>(p.x()), static_cast<LONG>(p.y())}; }

MouseButton ButtonOf(Qt::MouseButton b) {
    return b == Qt::RightButton ? MouseButton::Right : b == Qt::MiddleButton ? MouseButton::Middle : MouseButton::Left;
}

UINT VirtualKey(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<UINT>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<UINT>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Tab: return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Shift: return VK_SHIFT;
        case Qt::Key_Control: return VK_CONTROL;
        case Qt::Key_Alt: return VK_MENU;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_End: return VK_END;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Insert: return VK_INSERT;
        case Qt::Key_Delete: return VK_DELETE;
        default: return 0;
    }
}

std::atomic<uint64_t> g_composedForTests{0};
std::atomic<bool> g_keepShownForTests{false};

class NativeWindow final : public QWidget {
public:
    explicit NativeWindow(HWND hwnd) : QWidget(nullptr), hwnd_(hwnd) {
        setMouseTracking(true);
        setAttribute(Qt::WA_AcceptTouchEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_InputMethodEnabled);
    }
    HWND hwnd_;
    bool syncing = false;
    QImage shownForTests;  // kept only while tests ask for it
    bool shaped = false;  // a layered window on a desktop without compositor
    // What the screen showed under a shaped window as it came up or last moved (screen place `beneathAt`):
    // its see-through pixels are drawn over it, as a compositor would show them. Null: over white.
    QImage beneath;
    QPoint beneathAt;

    // Takes what lies beneath the window's next place; called before the desktop shows it there.
    void TakeBeneath(const QRect& place) {
        const bool shown = isVisible() && !beneath.isNull();
        beneath = ScreenBeneath(hwnd_, place, shown ? beneath : QImage(), beneathAt);
        beneathAt = place.topLeft();
    }

    // The shape follows the picture before it is shown: the desktop paints nothing outside the shape,
    // so a shape left from an empty picture would never be painted again. A window with a region has
    // that region's shape on any desktop.
    void Reshape() {
        WindowPtr w = Find(hwnd_);
        if (!w) return;
        std::optional<QRegion> shape;
        if (shaped) {
            if (!w->surface) return;
            shape = OpaqueShape(ComposedPicture(w));
        } else {
            shape = WindowRegionShape(hwnd_);
            if (shape && shape->isEmpty()) shape = QRegion(-1, -1, 1, 1);  // an empty mask means no shape
        }
        if (!shape) {
            if (!mask().isEmpty()) clearMask();
        } else if (*shape != mask()) {
            setMask(*shape);
        }
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        WindowPtr w = Find(hwnd_);
        if (!w || !w->surface) return;
        // Only the parts asked for are composed: one child's change copies that child's rectangle.
        // Without a compositor see-through pixels would show black: the window has the shape of what it
        // shows (Reshape), and what is translucent is drawn over what the screen showed beneath it.
        // An opaque picture (an ordinary window without a region) blends as it copies; the toolkit blends
        // on this thread, but copies a tall part onto an opaque backing store through its worker pool.
        const bool opaque = !(w->exStyle & WS_EX_LAYERED) && !HasWindowRegion(hwnd_);
        QPainter p(this);
        p.setCompositionMode(shaped || opaque ? QPainter::CompositionMode_SourceOver : QPainter::CompositionMode_Source);
        for (const QRect& area : e->region()) {
            const QImage part = ComposedPicture(w, area);
            if (shaped) PaintBeneath(p, area);
            p.drawImage(area.topLeft(), part);
            NoteShownForTests(area, part);
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        DeliverMouseButton(ButtonOf(e->button()), true, Global(e->globalPosition()), Modifiers(e->modifiers()));
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        DeliverMouseButton(ButtonOf(e->button()), false, Global(e->globalPosition()), Modifiers(e->modifiers()));
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        DeliverMouseMove(Global(e->globalPosition()), Modifiers(e->modifiers()));
    }
    void wheelEvent(QWheelEvent* e) override {
        DeliverWheel(Global(e->globalPosition()), e->angleDelta().y(), Modifiers(e->modifiers()));
    }
    void keyPressEvent(QKeyEvent* e) override {
        // A key-down a keyboard hook swallowed brings no characters either.
        if (UINT vk = VirtualKey(e->key()); vk && !DeliverKey(vk, true)) return;
        for (QChar c : e->text())
            if (auto ch = static_cast<wchar_t>(c.unicode());
                IsTextCharacter(ch) || ch == L'\r' || ch == L'\b' || ch == 0x1B)
                DeliverChar(ch);
    }
    // Text from an input method: what is being composed, then what was chosen.
    void inputMethodEvent(QInputMethodEvent* e) override {
        if (!e->commitString().isEmpty()) DeliverCommittedText(e->commitString().toStdWString());
        if (!e->preeditString().isEmpty() || e->commitString().isEmpty())
            DeliverComposition(e->preeditString().toStdWString());
        e->accept();
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        if (UINT vk = VirtualKey(e->key())) DeliverKey(vk, false);
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::TouchBegin || e->type() == QEvent::TouchUpdate || e->type() == QEvent::TouchEnd) {
            auto* t = static_cast<QTouchEvent*>(e);
            std::vector<TouchPoint> points;
            for (const auto& p : t->points()) {
                TouchState s = p.state() == QEventPoint::Pressed    ? TouchState::Down
                               : p.state() == QEventPoint::Released ? TouchState::Up
                                                                    : TouchState::Move;
                points.push_back(TouchPoint{p.id(), Global(p.globalPosition()), s});
            }
            DeliverTouch(points);
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }
    void closeEvent(QCloseEvent* e) override {
        // The window decides: WM_CLOSE's default destroys it.
        e->ignore();
        PostMessage(hwnd_, WM_CLOSE, 0, 0);
    }
    void moveEvent(QMoveEvent*) override { FollowDesktop(); }
    void resizeEvent(QResizeEvent*) override { FollowDesktop(); }

private:
    void PaintBeneath(QPainter& p, const QRect& area) {
        if (!beneath.rect().contains(area)) p.fillRect(area, Qt::white);  // the screen could not be read
        p.drawImage(area.topLeft(), beneath, area);
    }
    void NoteShownForTests(const QRect& area, const QImage& part) {
        g_composedForTests += uint64_t(area.width()) * uint64_t(area.height());
        if (!g_keepShownForTests) return;
        if (shownForTests.size() != size()) {
            shownForTests = QImage(size(), QImage::Format_ARGB32_Premultiplied);
            shownForTests.fill(Qt::transparent);
        }
        QPainter keep(&shownForTests);
        keep.setCompositionMode(QPainter::CompositionMode_Source);
        keep.drawImage(area.topLeft(), part);
    }

    // The desktop moved or sized the window: the record follows.
    void FollowDesktop() {
        if (syncing) return;
        WindowPtr w = Find(hwnd_);
        if (!w) return;
        QRect g = geometry();
        if (g.x() == w->rect.left && g.y() == w->rect.top && g.width() == w->Width() && g.height() == w->Height())
            return;
        syncing = true;
        SetWindowPos(hwnd_, nullptr, g.x(), g.y(), g.width(), g.height(), SWP_NOZORDER | SWP_NOACTIVATE);
        syncing = false;
    }
};

// Where one of the layer's own windows changed or went (`screenArea`), the shaped windows above it have
// what lies beneath them laid again from the layer's windows, and show it: without a compositor their
// see-through pixels show what is beneath now, not what was there when they came up.
void RefreshBeneath(HWND changed, const QRect& screenArea) {
    for (HWND above : TopLevelsFrontFirst()) {
        if (above == changed) break;
        WindowPtr w = Find(above);
        auto* n = w && w->native ? static_cast<NativeWindow*>(w->native.data()) : nullptr;
        if (!n || !n->shaped || !n->isVisible() || n->beneath.isNull()) continue;
        const QRect overlap = screenArea & QRect(n->beneathAt, n->beneath.size());
        if (overlap.isEmpty()) continue;
        QImage part = n->beneath.copy(overlap.translated(-n->beneathAt));
        LayOwnWindowsBehind(part, overlap, above);
        QPainter p(&n->beneath);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(overlap.topLeft() - n->beneathAt, part);
        p.end();
        n->update(overlap.translated(-n->beneathAt));
    }
}

}  // namespace

// Whether a window manager runs on the X display (one client holds the root window's substructure
// redirection); elsewhere (no X, Wayland) the desktop is taken to place the windows.
static bool WindowManagerRunning() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return true;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr);
    const bool running = !attributes || (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
    free(attributes);
    return running;
}

// Windows it owns that came up before it stand above it again: the desktop stacks windows in the order
// they come up, and an owner shown after its owned windows would cover them.
static void RaiseOwned(HWND owner, QWidget* native) {
    for (HWND h : osui::TopLevelWindows()) {
        WindowPtr o = Find(h);
        if (!o || o->owner != owner || !o->native || !o->native->isVisible()) continue;
        o->native->winId();
        if (QWindow* self = o->native->windowHandle(); self && native->windowHandle())
            self->setTransientParent(native->windowHandle());
        // Coming up again after the owner, in the desktop's order (a raise could reach the desktop before
        // the owner does); the desktop also learns of the owner only as a window comes up.
        o->native->hide();
        o->native->show();
    }
}

void SyncNative(const WindowPtr& w) {
    if (w->IsChild() || !IsUiThread()) return;
    if (w->klass && w->klass->name == L"Message") return;
    bool visible = (w->style & WS_VISIBLE) != 0;
    if (!w->native) {
        if (!visible) return;
        w->native = new NativeWindow(w->handle);
    }
    auto* n = static_cast<NativeWindow*>(w->native.data());
    n->syncing = true;
    Qt::WindowFlags flags = Qt::Window;
    if (!(w->style & WS_CAPTION) || (w->style & WS_POPUP)) flags |= Qt::FramelessWindowHint;
    if (w->exStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
    // X desktops keep only windows of a transient type above the window they are told of.
    if (w->exStyle & WS_EX_TOOLWINDOW)
        flags |= Qt::Tool;
    else if (w->owner)
        flags |= Qt::Dialog;
    if (w->exStyle & WS_EX_NOACTIVATE) flags |= Qt::WindowDoesNotAcceptFocus;
    if (w->exStyle & WS_EX_TRANSPARENT) flags |= Qt::WindowTransparentForInput;
    // The toolkit adds its default title-bar hints to a window's flags; only a change of the flags set
    // here makes the window anew (which would drop its state on the desktop, such as maximised).
    constexpr Qt::WindowFlags kSetHere = Qt::WindowType_Mask | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                         Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput;
    if ((n->windowFlags() & kSetHere) != flags) n->setWindowFlags(flags);
    const bool layered = (w->exStyle & WS_EX_LAYERED) != 0;
    const bool translucent = layered && CompositorRunning();
    n->setAttribute(Qt::WA_TranslucentBackground, translucent);
    n->setAttribute(Qt::WA_OpaquePaintEvent, !translucent);
    n->shaped = layered && !translucent;
    n->Reshape();
    // A maximised window has the place the desktop gives it, the record follows that (FollowDesktop): a
    // place of its own would be kept by the desktop over the state.
    const bool maximised = (w->style & WS_MAXIMIZE) != 0;
    const QRect place(w->rect.left, w->rect.top, std::max(w->Width(), 1), std::max(w->Height(), 1));
    // A shaped window learns what lies beneath before the desktop shows it, or shows it elsewhere.
    if (!n->shaped || !visible)
        n->beneath = QImage();
    else if (!n->isVisible() || n->geometry() != place)
        n->TakeBeneath(place);
    if (!maximised)
        n->setGeometry(place);
    else if (!WindowManagerRunning())
        n->setGeometry(n->screen() ? n->screen()->availableGeometry() : place);  // nobody else would
    if (maximised != n->isMaximized())
        n->setWindowState(maximised ? n->windowState() | Qt::WindowMaximized : n->windowState() & ~Qt::WindowMaximized);
    n->setWindowTitle(QString::fromWCharArray(w->text.c_str(), static_cast<qsizetype>(w->text.size())));
    // An owned window stays above its owner on the desktop too.
    if (WindowPtr owner = Find(w->owner); owner && owner->native && visible) {
        n->winId();
        if (QWindow* self = n->windowHandle(); self && owner->native->windowHandle())
            self->setTransientParent(owner->native->windowHandle());
    }
    const bool comesUp = visible && !n->isVisible(), goes = !visible && n->isVisible();
    n->setVisible(visible);
    if (goes) RefreshBeneath(w->handle, n->geometry());
    n->syncing = false;
    if (comesUp) RaiseOwned(w->handle, n);
}

void DestroyNative(const WindowPtr& w) {
    if (!w->native) return;
    if (IsUiThread())
        delete w->native.data();
    else
        w->native->deleteLater();
}

void ScheduleScreenUpdate(const WindowPtr& top, const QRect& imageRect) {
    QPointer<QWidget> n = top->native;
    if (!n) return;
    const HWND handle = top->handle;
    const auto show = [n, imageRect, handle] {
        if (!n) return;
        static_cast<NativeWindow*>(n.data())->Reshape();
        n->update(imageRect);
        RefreshBeneath(handle, imageRect.translated(n->geometry().topLeft()));
    };
    if (IsUiThread())
        show();
    else
        QMetaObject::invokeMethod(n, show, Qt::QueuedConnection);
}

}  // namespace osui::detail

namespace osui {

bool InitUi(int argc, char** argv) {
    if (QCoreApplication::instance()) return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    static int s_argc = 1;
    static char s_name[] = "whiteboard";
    static char* s_argv[] = {s_name, nullptr};
    if (argc > 0 && argv) {
        s_argc = argc;
        new QApplication(s_argc, argv);
    } else {
        new QApplication(s_argc, s_argv);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    detail::CurrentQueue().ui = true;
    return true;
}

bool IsUiThread() {
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

int RunMessageLoop() {
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0)) {
        if (!detail::WalkPreTranslate(m)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    return static_cast<int>(m.wParam);
}

void GrabKeyboard(HWND hwnd, bool on) {
    if (!IsUiThread()) return;
    detail::WindowPtr top = detail::TopLevelOf(detail::Find(hwnd));
    if (!top || !top->native) return;
    if (on)
        top->native->grabKeyboard();
    else
        top->native->releaseKeyboard();
}

void KeepShownPicturesForTests(bool keep) { detail::g_keepShownForTests = keep; }

uint64_t ComposedPixelsForTests() { return detail::g_composedForTests.load(); }

Pixels PaintedPixelsForTests(HWND hwnd) {
    Pixels out;
    detail::WindowPtr top = detail::TopLevelOf(detail::Find(hwnd));
    QWidget* native = top && IsUiThread() ? top->native.data() : nullptr;
    if (!native || !native->isVisible()) return out;
    const QImage painted = native->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    out.width = painted.width();
    out.height = painted.height();
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(painted.constScanLine(y)), out.width,
                    out.argb.begin() + static_cast<ptrdiff_t>(y) * out.width);
    return out;
}

Pixels ShownPixelsForTests(HWND hwnd) {
    Pixels out;
    detail::WindowPtr top = detail::TopLevelOf(detail::Find(hwnd));
    auto* native = top ? dynamic_cast<detail::NativeWindow*>(top->native.data()) : nullptr;
    if (!native || native->shownForTests.isNull()) return out;
    const QImage& shown = native->shownForTests;
    out.width = shown.width();
    out.height = shown.height();
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(shown.constScanLine(y)), out.width,
                    out.argb.begin() + static_cast<ptrdiff_t>(y) * out.width);
    return out;
}

void SetHostWindow(HWND hwnd) { detail::g_host = hwnd; }
HWND GetHostWindow() {
    HWND h = detail::g_host;
    return IsWindow(h) ? h : nullptr;
}

}  // namespace osui

CWnd* AfxGetMainWnd() { return CWnd::FromHandle(osui::GetHostWindow()); }
