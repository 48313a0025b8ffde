// Popup menus: a handle table of item lists, and a tracking loop over a topmost popup window that
// asks the owner to measure and draw owner-drawn items.
#include <QPainter>
#include <atomic>
#include <map>

#include "Internal.h"
#include "osui/Controls.h"
#include "osui/Dialogs.h"
#include "osui/Menus.h"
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

struct Tracking {
    HMENU menu;
    HWND owner;
    int hot = -1;
    bool done = false;
    uintptr_t chosen = 0;
};
thread_local Tracking* t_tracking = nullptr;

bool Selectable(const MenuItem& it) { return !(it.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_POPUP)); }

int ItemAt(const Tracking& t, POINT client) {
    std::lock_guard lock(g_menuLock);
    Menu* m = FindMenu(t.menu);
    if (!m) return -1;
    for (size_t i = 0; i < m->items.size(); ++i) {
        const RECT& r = m->items[i].rect;
        if (client.x >= r.left && client.x < r.right && client.y >= r.top && client.y < r.bottom) return static_cast<int>(i);
    }
    return -1;
}

void PaintMenu(HWND h, Tracking& t) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    std::vector<MenuItem> items;
    {
        std::lock_guard lock(g_menuLock);
        if (Menu* m = FindMenu(t.menu)) items = m->items;
    }
    PaintClient(h, [&](QPainter& p, const QRect& r) {
        p.fillRect(r, QColor(242, 242, 242));
        p.setPen(QColor(160, 160, 160));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    });
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem& it = items[i];
        bool hot = static_cast<int>(i) == t.hot;
        UINT state = (hot ? ODS_SELECTED : 0) | ((it.flags & MF_CHECKED) ? ODS_CHECKED : 0) |
                     ((it.flags & MF_GRAYED) ? ODS_GRAYED : 0) | ((it.flags & MF_DISABLED) ? ODS_DISABLED : 0);
        if (it.flags & MF_OWNERDRAW) {
            DRAWITEMSTRUCT dis{ODT_MENU, 0, static_cast<UINT>(it.id), ODA_DRAWENTIRE, state,
                               reinterpret_cast<HWND>(t.menu), dc, it.rect, it.data};
            SendMessage(t.owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
            continue;
        }
        PaintClient(h, [&](QPainter& p, const QRect&) {
            QRect r(it.rect.left, it.rect.top, it.rect.right - it.rect.left, it.rect.bottom - it.rect.top);
            if (it.flags & MF_SEPARATOR) {
                p.setPen(QColor(200, 200, 200));
                p.drawLine(r.left() + 4, r.center().y(), r.right() - 4, r.center().y());
                return;
            }
            if (hot && Selectable(it)) p.fillRect(r, QColor(145, 201, 247));
            p.setPen((it.flags & (MF_GRAYED | MF_DISABLED)) ? Qt::gray : Qt::black);
            if (it.flags & MF_CHECKED) p.drawText(QRect(r.left(), r.top(), 20, r.height()), Qt::AlignCenter, QString(QChar(0x2713)));
            p.drawText(r.adjusted(24, 0, 0, 0), Qt::AlignVCenter, QString::fromStdWString(it.text));
        });
    }
    EndPaint(h, &ps);
}

LRESULT MenuWindowProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    Tracking* t = t_tracking;
    if (!t) return DefWindowProc(h, m, wp, lp);
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    switch (m) {
        case WM_PAINT: PaintMenu(h, *t); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_MOUSEMOVE: {
            int hot = ItemAt(*t, pt);
            if (hot != t->hot) t->hot = hot, InvalidateRect(h, nullptr, FALSE);
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            if (ItemAt(*t, pt) < 0) t->done = true;  // a press outside dismisses the menu
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP: {
            int i = ItemAt(*t, pt);
            if (i < 0) return 0;
            std::lock_guard lock(g_menuLock);
            Menu* menu = FindMenu(t->menu);
            if (menu && Selectable(menu->items[static_cast<size_t>(i)])) {
                t->chosen = menu->items[static_cast<size_t>(i)].id;
                t->done = true;
            }
            return 0;
        }
        case WM_KEYDOWN:
            if (wp == VK_ESCAPE) t->done = true;
            return 0;
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lp) != h) t->done = true;
            return 0;
        default: return DefWindowProc(h, m, wp, lp);
    }
}

// Measures every item (asking the owner for owner-drawn ones) and returns the menu's size.
SIZE LayOut(HMENU hmenu, HWND owner) {
    std::vector<MenuItem> items;
    {
        std::lock_guard lock(g_menuLock);
        if (Menu* m = FindMenu(hmenu)) items = m->items;
    }
    int y = 2, width = 60;
    std::vector<std::pair<int, int>> sizes;
    for (MenuItem& it : items) {
        int w = 40 + 8 * static_cast<int>(it.text.size()), hgt = 22;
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

}  // namespace

HMENU CreatePopupMenu() {
    std::lock_guard lock(g_menuLock);
    uintptr_t h = g_nextMenu += 4;
    g_menus[h] = Menu{};
    return reinterpret_cast<HMENU>(h);
}

BOOL DestroyMenu(HMENU menu) {
    std::lock_guard lock(g_menuLock);
    return g_menus.erase(reinterpret_cast<uintptr_t>(menu)) ? TRUE : FALSE;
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
    Tracking t{hmenu, owner};
    t_tracking = &t;
    SIZE size = LayOut(hmenu, owner);
    if (flags & TPM_RIGHTALIGN) x -= size.cx;
    if (flags & TPM_CENTERALIGN) x -= size.cx / 2;
    if (flags & TPM_BOTTOMALIGN) y -= size.cy;
    HWND win = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"#32768", L"", WS_POPUP, x, y,
                               size.cx, size.cy, owner, 0, nullptr);
    if (!win) {
        t_tracking = nullptr;
        return FALSE;
    }
    ShowWindow(win, SW_SHOWNA);
    // As the desktop's menus do: the frame is painted, and the shown menu prints itself once.
    SendMessage(win, WM_NCPAINT, 1, 0);
    SendMessage(win, WM_PRINT, 0, PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    HWND oldFocus = SetFocus(win);
    SetCapture(win);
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
    t_tracking = nullptr;
    if (GetCapture() == win) ReleaseCapture();
    DestroyWindow(win);
    if (IsWindow(oldFocus)) SetFocus(oldFocus);
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(t.chosen);
    if (t.chosen && !(flags & TPM_NONOTIFY)) PostMessage(owner, WM_COMMAND, t.chosen, 0);
    return t.chosen ? TRUE : FALSE;
}
