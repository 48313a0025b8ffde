// Popup menus: a handle table of item lists, and a tracking loop over a topmost popup window that
// asks the owner to measure and draw owner-drawn items.
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <map>

#include "Internal.h"
#include "osui/Controls.h"
#include "osui/Dialogs.h"
#include "osui/Input.h"
#include "osui/Menus.h"
#include "osui/Screens.h"
#include "osui/WindowExtras.h"

using namespace osui::detail;

namespace {

struct MenuItem {
    UINT flags;
    uintptr_t id;
    std::wstring text;
    uintptr_t data;
    RECT rect{};  // in the menu window while shown
};

struct Menu {
    std::vector<MenuItem> items;
};

std::recursive_mutex g_menuLock;
std::map<uintptr_t, Menu> g_menus;
std::atomic<uintptr_t> g_nextMenu{0x30004};

Menu* FindMenu(HMENU m) {
    auto it = g_menus.find(reinterpret_cast<uintptr_t>(m));
    return it == g_menus.end() ? nullptr : &it->second;
}

MenuItem* FindItem(HMENU m, UINT item, UINT flags, int* index = nullptr) {
    Menu* menu = FindMenu(m);
    if (!menu) return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= menu->items.size()) return nullptr;
        if (index) *index = static_cast<int>(item);
        return &menu->items[item];
    }
    for (size_t i = 0; i < menu->items.size(); ++i)
        if (menu->items[i].id == item && !(menu->items[i].flags & MF_SEPARATOR)) {
            if (index) *index = static_cast<int>(i);
            return &menu->items[i];
        }
    return nullptr;
}

// A menu taller than its screen shows a band of this height with a scroll arrow at each end.
constexpr int kArrowBand = 16;
constexpr int kScrollStep = 22;
constexpr uintptr_t kScrollTimer = 1, kGrabTimer = 2;
constexpr UINT kScrollMs = 60, kGrabMs = 50;
constexpr int kGrabTries = 40;

// One shown menu of a tracking: the top-level popup or a submenu opened from it.
struct Level {
    HMENU menu;
    HWND window = nullptr;
    int hot = -1;
    int content = 0;  // the height of all items; more than `view` when the menu scrolls
    int view = 0;     // the window's height
    int scroll = 0;   // pixels of the items scrolled off at the top
    bool Scrolls() const { return content > view; }
    int MaxScroll() const { return Scrolls() ? content - (view - 2 * kArrowBand) : 0; }
    // The band of the window where items show (between the arrows of a scrolling menu).
    int Top() const { return Scrolls() ? kArrowBand : 0; }
    int Bottom() const { return Scrolls() ? view - kArrowBand : view; }
};

struct Tracking {
    HWND owner;
    std::vector<Level> levels;  // the top-level popup first, then each open submenu
    bool done = false;
    uintptr_t chosen = 0;
    bool grabbed = false;  // the desktop's keyboard and pointer go to the menu
    int grabTries = 0;
};
thread_local Tracking* t_tracking = nullptr;

bool Inactive(const MenuItem& it) { return (it.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) != 0; }
bool Selectable(const MenuItem& it) { return !Inactive(it) && !(it.flags & MF_POPUP); }
bool OpensSubmenu(const MenuItem& it) { return !Inactive(it) && (it.flags & MF_POPUP); }

std::vector<MenuItem> ItemsOf(HMENU hmenu) {
    std::lock_guard lock(g_menuLock);
    Menu* m = FindMenu(hmenu);
    return m ? m->items : std::vector<MenuItem>{};
}

int ItemAt(const Level& level, POINT client) {
    if (client.y < level.Top() || client.y >= level.Bottom()) return -1;  // on a scroll arrow
    const std::vector<MenuItem> items = ItemsOf(level.menu);
    for (size_t i = 0; i < items.size(); ++i) {
        const RECT& r = items[i].rect;
        if (client.x >= r.left && client.x < r.right && client.y >= r.top && client.y < r.bottom) return static_cast<int>(i);
    }
    return -1;
}

Level* LevelOfWindow(Tracking& t, HWND h) {
    for (Level& l : t.levels)
        if (l.window == h) return &l;
    return nullptr;
}

// The deepest shown menu under a screen point, and the point in its client coordinates.
int LevelAt(const Tracking& t, POINT screen, POINT* client) {
    for (int i = static_cast<int>(t.levels.size()) - 1; i >= 0; --i) {
        RECT r;
        if (!GetWindowRect(t.levels[static_cast<size_t>(i)].window, &r)) continue;
        if (screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom) {
            *client = screen;
            ScreenToClient(t.levels[static_cast<size_t>(i)].window, client);
            return i;
        }
    }
    return -1;
}

// The scroll arrows over the ends of a menu taller than its screen; grey at the end it cannot pass.
void PaintArrows(HWND h, const Level& level) {
    PaintClient(h, [&](QPainter& p, const QRect& r) {
        const QRect bands[] = {QRect(1, 1, r.width() - 2, kArrowBand - 1),
                               QRect(1, level.Bottom(), r.width() - 2, kArrowBand - 1)};
        const bool can[] = {level.scroll > 0, level.scroll < level.MaxScroll()};
        const QString arrows[] = {QStringLiteral("\u25B2"), QStringLiteral("\u25BC")};
        for (int i = 0; i < 2; ++i) {
            p.fillRect(bands[i], QColor(242, 242, 242));
            p.setPen(can[i] ? Qt::black : QColor(190, 190, 190));
            p.drawText(bands[i], Qt::AlignCenter, arrows[i]);
        }
    });
}

void PaintMenu(HWND h, const Level& level, HWND owner) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    const std::vector<MenuItem> items = ItemsOf(level.menu);
    PaintClient(h, [&](QPainter& p, const QRect& r) {
        p.fillRect(r, QColor(242, 242, 242));
        p.setPen(QColor(160, 160, 160));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    });
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem& it = items[i];
        if (it.rect.bottom <= level.Top() || it.rect.top >= level.Bottom()) continue;  // scrolled away
        bool hot = static_cast<int>(i) == level.hot;
        UINT state = (hot ? ODS_SELECTED : 0) | ((it.flags & MF_CHECKED) ? ODS_CHECKED : 0) |
                     ((it.flags & MF_GRAYED) ? ODS_GRAYED : 0) | ((it.flags & MF_DISABLED) ? ODS_DISABLED : 0);
        if (it.flags & MF_OWNERDRAW) {
            DRAWITEMSTRUCT dis{ODT_MENU, 0, static_cast<UINT>(it.id), ODA_DRAWENTIRE, state,
                               reinterpret_cast<HWND>(level.menu), dc, it.rect, it.data};
            SendMessage(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
            continue;
        }
        PaintClient(h, [&](QPainter& p, const QRect&) {
            QRect r(it.rect.left, it.rect.top, it.rect.right - it.rect.left, it.rect.bottom - it.rect.top);
            if (it.flags & MF_SEPARATOR) {
                p.setPen(QColor(200, 200, 200));
                p.drawLine(r.left() + 4, r.center().y(), r.right() - 4, r.center().y());
                return;
            }
            if (hot && !Inactive(it)) p.fillRect(r, QColor(145, 201, 247));
            p.setPen((it.flags & (MF_GRAYED | MF_DISABLED)) ? Qt::gray : Qt::black);
            if (it.flags & MF_CHECKED) p.drawText(QRect(r.left(), r.top(), 20, r.height()), Qt::AlignCenter, QString(QChar(0x2713)));
            p.drawText(r.adjusted(24, 0, 0, 0), Qt::AlignVCenter, QString::fromStdWString(it.text));
            if (it.flags & MF_POPUP) p.drawText(r.adjusted(0, 0, -6, 0), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("\u25B8"));
        });
    }
    if (level.Scrolls()) PaintArrows(h, level);
    EndPaint(h, &ps);
}

SIZE LayOut(HMENU hmenu, HWND owner);
HWND OpenMenuWindow(Tracking& t, HMENU menu, POINT at, UINT flags, const RECT* parentItem);

// Moves every item of the menu `dy` pixels down.
void ShiftItems(HMENU hmenu, int dy) {
    std::lock_guard lock(g_menuLock);
    if (Menu* m = FindMenu(hmenu))
        for (MenuItem& it : m->items) it.rect.top += dy, it.rect.bottom += dy;
}

// Closes the submenus shown below level `keep`.
void CloseBelow(Tracking& t, size_t keep) {
    while (t.levels.size() > keep + 1) {
        DestroyWindow(t.levels.back().window);
        t.levels.pop_back();
    }
}

// Makes item `index` of level `at` the hot one; a submenu item opens its submenu at its right.
void SetHot(Tracking& t, size_t at, int index, bool openSubmenu) {
    Level& level = t.levels[at];
    if (level.hot != index) {
        level.hot = index;
        InvalidateRect(level.window, nullptr, FALSE);
    }
    const std::vector<MenuItem> items = ItemsOf(level.menu);
    const bool submenu = index >= 0 && OpensSubmenu(items[static_cast<size_t>(index)]);
    const HMENU child = submenu ? reinterpret_cast<HMENU>(items[static_cast<size_t>(index)].id) : nullptr;
    if (t.levels.size() > at + 1 && t.levels[at + 1].menu == child) return;  // already open
    CloseBelow(t, at);
    if (!submenu || !openSubmenu || !IsMenu(child)) return;
    RECT r = items[static_cast<size_t>(index)].rect;
    POINT a{r.left, r.top - 2}, b{r.right, r.bottom};
    ClientToScreen(level.window, &a);
    ClientToScreen(level.window, &b);
    const RECT item{a.x, a.y, b.x, b.y};
    OpenMenuWindow(t, child, a, 0, &item);
}

// Scrolls level `at` by `dy` pixels within its range; its submenus close, as their items moved.
void ScrollLevel(Tracking& t, size_t at, int dy) {
    Level& level = t.levels[at];
    const int scroll = std::clamp(level.scroll + dy, 0, level.MaxScroll());
    if (scroll == level.scroll) return;
    CloseBelow(t, at);
    ShiftItems(level.menu, level.scroll - scroll);
    level.scroll = scroll;
    InvalidateRect(level.window, nullptr, FALSE);
}

// Scrolls the hot item of level `at` into the band between the arrows.
void ScrollToHot(Tracking& t, size_t at) {
    Level& level = t.levels[at];
    const std::vector<MenuItem> items = ItemsOf(level.menu);
    if (!level.Scrolls() || level.hot < 0 || level.hot >= static_cast<int>(items.size())) return;
    const RECT& r = items[static_cast<size_t>(level.hot)].rect;
    if (r.top < level.Top()) ScrollLevel(t, at, r.top - level.Top());
    else if (r.bottom > level.Bottom()) ScrollLevel(t, at, r.bottom - level.Bottom());
}

// -1 over the upper scroll arrow of the level, +1 over the lower one, 0 elsewhere.
int ArrowAt(const Level& level, POINT client) {
    if (!level.Scrolls()) return 0;
    return client.y < level.Top() ? -1 : client.y >= level.Bottom() ? 1 : 0;
}

// The desktop's keyboard and pointer go to the menu while it is tracked, so that Escape and a click
// beside it reach it even when no window of the program has the focus (a tray's menu). The window
// can take the grab only once the desktop shows it, so the tracking tries again for a while.
void TryGrab(Tracking& t) {
    if (t.grabbed || t.levels.empty() || t.grabTries++ > kGrabTries) return;
    WindowPtr w = Find(t.levels.front().window);
    QWindow* native = w && w->native ? w->native->windowHandle() : nullptr;
    if (!native || !native->isExposed()) return;
    t.grabbed = native->setKeyboardGrabEnabled(true) && native->setMouseGrabEnabled(true);
    if (t.grabbed) KillTimer(t.levels.front().window, kGrabTimer);
}

void ReleaseGrab(Tracking& t) {
    if (!t.grabbed || t.levels.empty()) return;
    WindowPtr w = Find(t.levels.front().window);
    if (QWindow* native = w && w->native ? w->native->windowHandle() : nullptr) {
        native->setMouseGrabEnabled(false);
        native->setKeyboardGrabEnabled(false);
    }
    t.grabbed = false;
}

void Choose(Tracking& t, const MenuItem& it) {
    if (!Selectable(it)) return;
    t.chosen = it.id;
    t.done = true;
}

// Up and Down move within the deepest menu, Right opens a submenu, Left and Escape close one, Enter
// chooses.
void KeyDown(Tracking& t, WPARAM key) {
    const size_t at = t.levels.size() - 1;
    Level& level = t.levels[at];
    const std::vector<MenuItem> items = ItemsOf(level.menu);
    const int n = static_cast<int>(items.size());
    if (key == VK_ESCAPE || key == VK_LEFT) {
        if (at == 0) t.done = key == VK_ESCAPE;
        else CloseBelow(t, at - 1);
        return;
    }
    if ((key == VK_DOWN || key == VK_UP) && n > 0) {
        const int step = key == VK_DOWN ? 1 : -1;
        int i = level.hot;
        for (int tries = 0; tries < n; ++tries) {
            i = ((i < 0 && step < 0 ? 0 : i) + step + n) % n;
            if (!Inactive(items[static_cast<size_t>(i)])) break;
        }
        SetHot(t, at, i, false);
        ScrollToHot(t, at);
        return;
    }
    if (level.hot < 0 || level.hot >= n) return;
    const MenuItem& it = items[static_cast<size_t>(level.hot)];
    if ((key == VK_RIGHT || key == VK_RETURN) && OpensSubmenu(it)) {
        SetHot(t, at, level.hot, true);
        SetHot(t, at + 1, 0, false);
    } else if (key == VK_RETURN) {
        Choose(t, it);
    }
}

// Every menu window of a tracking runs this; the mouse comes to the top-level one, which holds the
// capture, and goes to the deepest shown menu under the pointer.
LRESULT MenuWindowProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    Tracking* t = t_tracking;
    if (!t) return DefWindowProc(h, m, wp, lp);
    POINT screen{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ClientToScreen(h, &screen);
    POINT client{};
    switch (m) {
        case WM_PAINT:
            if (Level* level = LevelOfWindow(*t, h)) PaintMenu(h, *level, t->owner);
            else ValidateRect(h, nullptr);
            return 0;
        case WM_ERASEBKGND: return 1;
        case WM_MOUSEMOVE: {
            const int at = LevelAt(*t, screen, &client);
            if (at < 0) return 0;
            // Read before SetHot: a submenu it opens grows the list of levels.
            const Level& level = t->levels[static_cast<size_t>(at)];
            const HWND window = level.window;
            const bool onArrow = ArrowAt(level, client) != 0;
            SetHot(*t, static_cast<size_t>(at), ItemAt(level, client), true);
            if (onArrow) SetTimer(window, kScrollTimer, kScrollMs, nullptr);
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: {
            const int at = LevelAt(*t, screen, &client);
            if (at < 0) t->done = true;  // beside the menus
            else if (const int arrow = ArrowAt(t->levels[static_cast<size_t>(at)], client))
                ScrollLevel(*t, static_cast<size_t>(at), arrow * kScrollStep);
            return 0;
        }
        case WM_MOUSEWHEEL: {
            const int at = LevelAt(*t, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, &client);
            const int notches = static_cast<short>(HIWORD(wp)) / 120;
            if (at >= 0) ScrollLevel(*t, static_cast<size_t>(at), -notches * 3 * kScrollStep);
            return 0;
        }
        case WM_TIMER: {
            if (wp == kGrabTimer) {
                TryGrab(*t);
                if (t->grabTries > kGrabTries) KillTimer(h, kGrabTimer);
                return 0;
            }
            // The pointer resting on a scroll arrow goes on scrolling.
            Level* level = LevelOfWindow(*t, h);
            POINT at{};
            GetCursorPos(&at);
            ScreenToClient(h, &at);
            RECT r{};
            GetClientRect(h, &r);
            const int arrow = level && at.x >= 0 && at.x < r.right ? ArrowAt(*level, at) : 0;
            if (arrow && (at.y >= 0 && at.y < r.bottom)) {
                for (size_t i = 0; i < t->levels.size(); ++i)
                    if (&t->levels[i] == level) ScrollLevel(*t, i, arrow * kScrollStep);
            } else {
                KillTimer(h, kScrollTimer);
            }
            return 0;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP: {
            const int at = LevelAt(*t, screen, &client);
            if (at < 0) return 0;
            const size_t level = static_cast<size_t>(at);
            const int i = ItemAt(t->levels[level], client);
            if (i < 0) return 0;
            const std::vector<MenuItem> items = ItemsOf(t->levels[level].menu);
            if (OpensSubmenu(items[static_cast<size_t>(i)])) SetHot(*t, level, i, true);
            else Choose(*t, items[static_cast<size_t>(i)]);
            return 0;
        }
        case WM_KEYDOWN:
            KeyDown(*t, wp);
            return 0;
        case WM_CAPTURECHANGED:
            if (!LevelOfWindow(*t, reinterpret_cast<HWND>(lp))) t->done = true;
            return 0;
        default: return DefWindowProc(h, m, wp, lp);
    }
}

// Measures every item (asking the owner for owner-drawn ones) and returns the menu's size.
SIZE LayOut(HMENU hmenu, HWND owner) {
    std::vector<MenuItem> items = ItemsOf(hmenu);
    int y = 2, width = 60;
    std::vector<std::pair<int, int>> sizes;
    for (MenuItem& it : items) {
        int w = 40 + 8 * static_cast<int>(it.text.size()) + ((it.flags & MF_POPUP) ? 16 : 0), hgt = 22;
        if (it.flags & MF_SEPARATOR) hgt = 8, w = 0;
        if (it.flags & MF_OWNERDRAW) {
            MEASUREITEMSTRUCT mis{ODT_MENU, 0, static_cast<UINT>(it.id), 0, 0, it.data};
            SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
            w = static_cast<int>(mis.itemWidth), hgt = static_cast<int>(mis.itemHeight);
        }
        sizes.emplace_back(w, hgt);
        width = std::max(width, w + 4);
    }
    std::lock_guard lock(g_menuLock);
    Menu* m = FindMenu(hmenu);
    for (size_t i = 0; m && i < m->items.size() && i < sizes.size(); ++i) {
        m->items[i].rect = RECT{2, y, width - 2, y + sizes[i].second};
        y += sizes[i].second;
    }
    return SIZE{width, y + 2};
}

// The work area of the screen that shows the point.
RECT WorkAreaAt(POINT at) {
    MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
    if (!GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &info)) return RECT{0, 0, 1 << 15, 1 << 15};
    return info.rcWork;
}

// Shows `menu` at `at` (a submenu beside `parentItem`) as one more level of the tracking, inside the
// work area; the owner hears WM_INITMENUPOPUP first.
HWND OpenMenuWindow(Tracking& t, HMENU menu, POINT at, UINT flags, const RECT* parentItem) {
    SendMessage(t.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                static_cast<LPARAM>(t.levels.size()));
    const SIZE size = LayOut(menu, t.owner);
    RECT parent{};
    if (parentItem) GetWindowRect(t.levels.back().window, &parent);
    const RECT place = parentItem ? osui::PlaceSubmenu(*parentItem, parent, size, WorkAreaAt(at))
                                  : osui::PlacePopup(at, size, flags, WorkAreaAt(at));
    HWND win = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"#32768", L"", WS_POPUP,
                               place.left, place.top, place.right - place.left, place.bottom - place.top, t.owner, 0,
                               nullptr);
    if (!win) return nullptr;
    Level level{menu, win};
    level.content = size.cy;
    level.view = place.bottom - place.top;
    if (level.Scrolls()) ShiftItems(menu, kArrowBand);
    t.levels.push_back(level);
    ShowWindow(win, SW_SHOWNA);
    // As the desktop's menus do: the frame is painted, and the shown menu prints itself once.
    SendMessage(win, WM_NCPAINT, 1, 0);
    SendMessage(win, WM_PRINT, 0, PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    return win;
}

// The menu bar's items side by side in the band, in window coordinates.
std::vector<QRect> BarItemPlaces(const WindowRec& w) {
    const QRect band = MenuBarBand(w);
    const QFontMetrics metrics{QFont()};
    std::vector<QRect> places;
    int x = band.left() + 2;
    for (const MenuItem& it : ItemsOf(w.menu)) {
        const int width = (it.flags & MF_SEPARATOR) ? 8 : metrics.horizontalAdvance(QString::fromStdWString(it.text)) + 16;
        places.emplace_back(x, band.top(), width, band.height());
        x += width;
    }
    return places;
}

}  // namespace

namespace osui::detail {

QRect MenuBarBand(const WindowRec& w) {
    if (!w.menu || w.IsChild()) return {};
    const int height = GetSystemMetrics(SM_CYMENU);
    if (w.frame.top < height) return {};
    return QRect(w.frame.left, w.frame.top - height, w.ClientWidth(), height);
}

void PaintMenuBar(QPainter& p, const WindowRec& w) {
    const QRect band = MenuBarBand(w);
    if (band.isEmpty()) return;
    p.fillRect(band, QColor(246, 246, 246));
    p.setPen(QColor(220, 220, 220));
    p.drawLine(band.bottomLeft(), band.bottomRight());
    const std::vector<MenuItem> items = ItemsOf(w.menu);
    const std::vector<QRect> places = BarItemPlaces(w);
    for (size_t i = 0; i < items.size() && i < places.size(); ++i) {
        if (items[i].flags & MF_SEPARATOR) continue;
        p.setPen(Inactive(items[i]) ? Qt::gray : Qt::black);
        p.drawText(places[i], Qt::AlignCenter, QString::fromStdWString(items[i].text));
    }
}

void PressMenuBar(HWND hwnd, POINT screen) {
    WindowPtr w = Find(hwnd);
    if (!w || !w->menu) return;
    RECT window;
    GetWindowRect(hwnd, &window);
    const QPoint at(screen.x - window.left, screen.y - window.top);
    const std::vector<QRect> places = BarItemPlaces(*w);
    const std::vector<MenuItem> items = ItemsOf(w->menu);
    for (size_t i = 0; i < places.size() && i < items.size(); ++i) {
        if (!places[i].contains(at)) continue;
        const MenuItem& it = items[i];
        if (OpensSubmenu(it))
            TrackPopupMenu(reinterpret_cast<HMENU>(it.id), TPM_LEFTALIGN | TPM_TOPALIGN, window.left + places[i].left(),
                           window.top + places[i].bottom() + 1, 0, hwnd, nullptr);
        else if (Selectable(it))
            PostMessage(hwnd, WM_COMMAND, it.id, 0);
        return;
    }
}

}  // namespace osui::detail

namespace {

// Where an extent starts: where it would, else its flipped place, else pushed inside [lo, hi).
int Fit(int preferred, int flipped, int extent, int lo, int hi) {
    if (preferred >= lo && preferred + extent <= hi) return preferred;
    if (flipped >= lo && flipped + extent <= hi) return flipped;
    return std::clamp(preferred, lo, std::max(lo, hi - extent));
}

SIZE Within(SIZE size, const RECT& work) {
    return SIZE{std::min<LONG>(size.cx, work.right - work.left), std::min<LONG>(size.cy, work.bottom - work.top)};
}

}  // namespace

RECT osui::PlacePopup(POINT at, SIZE size, UINT flags, const RECT& work) {
    const SIZE s = Within(size, work);
    int x = at.x, flippedX = at.x - s.cx;
    if (flags & TPM_RIGHTALIGN) std::swap(x, flippedX);
    if (flags & TPM_CENTERALIGN) x = flippedX = at.x - s.cx / 2;
    int y = at.y, flippedY = at.y - s.cy;
    if (flags & TPM_BOTTOMALIGN) std::swap(y, flippedY);
    x = Fit(x, flippedX, s.cx, work.left, work.right);
    y = Fit(y, flippedY, s.cy, work.top, work.bottom);
    return RECT{x, y, x + s.cx, y + s.cy};
}

RECT osui::PlaceSubmenu(const RECT& item, const RECT& parent, SIZE size, const RECT& work) {
    const SIZE s = Within(size, work);
    const int x = Fit(parent.right, parent.left - s.cx, s.cx, work.left, work.right);
    const int y = Fit(item.top, work.bottom - s.cy, s.cy, work.top, work.bottom);
    return RECT{x, y, x + s.cx, y + s.cy};
}

HMENU CreatePopupMenu() {
    std::lock_guard lock(g_menuLock);
    uintptr_t h = g_nextMenu += 4;
    g_menus[h] = Menu{};
    return reinterpret_cast<HMENU>(h);
}

HMENU CreateMenu() {
    return CreatePopupMenu();
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    WindowPtr w = Find(hwnd);
    if (!w || w->IsChild() || (menu && !IsMenu(menu))) return FALSE;
    {
        std::lock_guard lock(TableLock());
        w->menu = menu;
    }
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    WindowPtr w = Find(hwnd);
    if (!w) return nullptr;
    std::lock_guard lock(TableLock());
    return w->menu;
}

BOOL DrawMenuBar(HWND hwnd) {
    if (!GetMenu(hwnd)) return FALSE;
    if (IsWindowVisible(hwnd)) SendMessage(hwnd, WM_NCPAINT, 1, 0);
    return TRUE;
}

BOOL GetMenuBarItemRect(HWND hwnd, UINT position, RECT* rect) {
    WindowPtr w = Find(hwnd);
    if (!w || !w->menu || !rect) return FALSE;
    const std::vector<QRect> places = BarItemPlaces(*w);
    if (position >= places.size()) return FALSE;
    RECT window;
    GetWindowRect(hwnd, &window);
    const QRect& r = places[position];
    *rect = RECT{window.left + r.left(), window.top + r.top(), window.left + r.right() + 1, window.top + r.bottom() + 1};
    return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
    std::lock_guard lock(g_menuLock);
    Menu* m = FindMenu(menu);
    if (!m) return FALSE;
    const std::vector<MenuItem> items = m->items;
    g_menus.erase(reinterpret_cast<uintptr_t>(menu));
    for (const MenuItem& it : items)
        if (it.flags & MF_POPUP) DestroyMenu(reinterpret_cast<HMENU>(it.id));
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    std::lock_guard lock(g_menuLock);
    return FindMenu(menu) ? TRUE : FALSE;
}

BOOL InsertMenuW(HMENU hmenu, UINT position, UINT flags, uintptr_t id, const wchar_t* item) {
    std::lock_guard lock(g_menuLock);
    Menu* m = FindMenu(hmenu);
    if (!m) return FALSE;
    MenuItem it{flags & ~MF_BYPOSITION, id, L"", 0};
    if (flags & MF_OWNERDRAW)
        it.data = reinterpret_cast<uintptr_t>(item);
    else if (item && !(flags & MF_SEPARATOR))
        it.text = item;
    size_t at = m->items.size();
    if (flags & MF_BYPOSITION) {
        at = std::min<size_t>(position, m->items.size());
    } else {
        int index;
        if (position != 0xFFFFFFFF && FindItem(hmenu, position, 0, &index)) at = static_cast<size_t>(index);
    }
    m->items.insert(m->items.begin() + static_cast<ptrdiff_t>(at), it);
    return TRUE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, uintptr_t id, const wchar_t* item) {
    return InsertMenuW(menu, 0xFFFFFFFF, flags & ~MF_BYPOSITION, id, item);
}

BOOL RemoveMenu(HMENU hmenu, UINT position, UINT flags) {
    std::lock_guard lock(g_menuLock);
    int index;
    if (!FindItem(hmenu, position, flags, &index)) return FALSE;
    Menu* m = FindMenu(hmenu);
    m->items.erase(m->items.begin() + index);
    return TRUE;
}

BOOL ModifyMenuW(HMENU hmenu, UINT position, UINT flags, uintptr_t id, const wchar_t* item) {
    std::lock_guard lock(g_menuLock);
    MenuItem* it = FindItem(hmenu, position, flags);
    if (!it) return FALSE;
    *it = MenuItem{flags & ~MF_BYPOSITION, id, L"", 0};
    if (flags & MF_OWNERDRAW)
        it->data = reinterpret_cast<uintptr_t>(item);
    else if (item && !(flags & MF_SEPARATOR))
        it->text = item;
    return TRUE;
}

int GetMenuStringW(HMENU hmenu, UINT item, wchar_t* buffer, int capacity, UINT flags) {
    std::lock_guard lock(g_menuLock);
    MenuItem* it = FindItem(hmenu, item, flags);
    if (!it || !buffer || capacity <= 0) return 0;
    const int n = std::min<int>(int(it->text.size()), capacity - 1);
    std::copy(it->text.begin(), it->text.begin() + n, buffer);
    buffer[n] = 0;
    return n;
}

int GetMenuItemCount(HMENU hmenu) {
    std::lock_guard lock(g_menuLock);
    Menu* m = FindMenu(hmenu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

HMENU GetSubMenu(HMENU hmenu, int position) {
    std::lock_guard lock(g_menuLock);
    MenuItem* it = position >= 0 ? FindItem(hmenu, static_cast<UINT>(position), MF_BYPOSITION) : nullptr;
    return it && (it->flags & MF_POPUP) ? reinterpret_cast<HMENU>(it->id) : nullptr;
}

UINT GetMenuItemID(HMENU hmenu, int position) {
    std::lock_guard lock(g_menuLock);
    MenuItem* it = FindItem(hmenu, static_cast<UINT>(position), MF_BYPOSITION);
    return it && !(it->flags & MF_POPUP) ? static_cast<UINT>(it->id) : 0xFFFFFFFF;
}

UINT GetMenuState(HMENU hmenu, UINT item, UINT flags) {
    std::lock_guard lock(g_menuLock);
    MenuItem* it = FindItem(hmenu, item, flags);
    return it ? it->flags : 0xFFFFFFFF;
}

DWORD CheckMenuItem(HMENU hmenu, UINT item, UINT flags) {
    std::lock_guard lock(g_menuLock);
    MenuItem* it = FindItem(hmenu, item, flags);
    if (!it) return static_cast<DWORD>(-1);
    DWORD old = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return old;
}

BOOL EnableMenuItem(HMENU hmenu, UINT item, UINT flags) {
    std::lock_guard lock(g_menuLock);
    MenuItem* it = FindItem(hmenu, item, flags);
    if (!it) return -1;
    BOOL old = static_cast<BOOL>(it->flags & (MF_GRAYED | MF_DISABLED));
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return old;
}

BOOL GetMenuItemRect(HWND menuWindow, HMENU hmenu, UINT position, RECT* rect) {
    if (t_tracking)  // a submenu shown by the same tracking has a window of its own
        for (const Level& l : t_tracking->levels)
            if (l.menu == hmenu) menuWindow = l.window;
    std::lock_guard lock(g_menuLock);
    MenuItem* it = FindItem(hmenu, position, MF_BYPOSITION);
    if (!it || !rect || !IsWindow(menuWindow)) return FALSE;
    *rect = it->rect;
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ClientToScreen(menuWindow, &a);
    ClientToScreen(menuWindow, &b);
    *rect = RECT{a.x, a.y, b.x, b.y};
    return TRUE;
}

BOOL TrackPopupMenu(HMENU hmenu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    if (!IsMenu(hmenu) || !IsWindow(owner) || t_tracking) return FALSE;
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSW wc{0, MenuWindowProc, nullptr, 0xF2F2F2, L"#32768"};
        RegisterClassW(&wc);
    });
    Tracking t{owner, {}};
    t_tracking = &t;
    HWND win = OpenMenuWindow(t, hmenu, POINT{x, y}, flags, nullptr);
    if (!win) {
        t_tracking = nullptr;
        return FALSE;
    }
    HWND oldFocus = SetFocus(win);
    SetCapture(win);
    TryGrab(t);
    if (!t.grabbed) SetTimer(win, kGrabTimer, kGrabMs, nullptr);
    osui::ModalRequest request;
    request.kind = osui::ModalKind::PopupMenu;
    request.window = win;
    auto ask = AnswerHook(request,
                          [&t](intptr_t id) {
                              t.chosen = static_cast<uintptr_t>(id);
                              t.done = true;
                          },
                          0);
    RunModalLoop([&t] { return t.done; }, ask);
    ReleaseGrab(t);
    if (GetCapture() == win) ReleaseCapture();
    CloseBelow(t, 0);
    t_tracking = nullptr;
    DestroyWindow(win);
    if (IsWindow(oldFocus)) SetFocus(oldFocus);
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(t.chosen);
    if (t.chosen && !(flags & TPM_NONOTIFY)) PostMessage(owner, WM_COMMAND, t.chosen, 0);
    return t.chosen ? TRUE : FALSE;
}
