// The window table: handles, classes, creation and destruction, geometry, z-order, text, painting
// state and the backing images of top-level windows.
#include <QPainter>
#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <utility>
#include <vector>

#include "Internal.h"
#include "WindowSurface.h"
#include "osui/Gdi.h"
#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Screens.h"

namespace osui::detail {
namespace {

// Recursive because many functions call Find, which locks it too, while they already hold it.
std::recursive_mutex g_table;
std::unordered_map<uintptr_t, WindowPtr> g_windows;
std::vector<HWND> g_topLevels;  // front first; topmost windows before the others
std::map<std::wstring, std::shared_ptr<ClassInfo>> g_classes;
// Handles are never reused, so a destroyed handle stays recognisably dead.
std::atomic<uintptr_t> g_nextHandle{0x10004};
// Surfaces held between LockWindowSurface and UnlockWindowSurface, so a window destroyed meanwhile
// does not free the image under a drawing DC.
std::multimap<std::recursive_mutex*, std::shared_ptr<Surface>> g_lockedSurfaces;

// fetch_add returns the value before the addition, so the handles run 0x10004, 0x10008 and so on,
// unique across threads without the table's lock.
HWND NewHandle() { return reinterpret_cast<HWND>(g_nextHandle.fetch_add(4)); }

// Makes class lookup ignore case: both registration and FindClass use the upper-case name as the
// key.
std::wstring Upper(std::wstring s) {
    for (auto& c : s) c = static_cast<wchar_t>(towupper(c));
    return s;
}

// Puts a window at the front of its band; the caller holds the table's lock. The handle is erased
// first, so the same call serves new windows and restacking. With T1 and T2 topmost in the list T1
// T2 A B, an ordinary C gives T1 T2 C A B.
void InsertTopLevel(HWND h, bool topmost) {
    std::erase(g_topLevels, h);
    auto pos = g_topLevels.begin();
    if (!topmost)
        pos = std::find_if(g_topLevels.begin(), g_topLevels.end(), [](HWND o) {
            WindowPtr w = Find(o);
            return !w || !(w->exStyle & WS_EX_TOPMOST);
        });
    g_topLevels.insert(pos, h);
    // Owned windows stay above their owner, in their order, as the platform keeps them.
    std::vector<HWND> owned;
    for (HWND o : g_topLevels)
        if (WindowPtr ow = Find(o); ow && ow->owner == h) {
            if (topmost) ow->exStyle |= WS_EX_TOPMOST;  // the owned windows of a topmost window are topmost too
            // A topmost window owned by an ordinary one is above it already and stays among the topmost:
            // moved to just above its owner it fell below every other topmost window.
            else if (ow->exStyle & WS_EX_TOPMOST)
                continue;
            owned.push_back(o);
        }
    if (owned.empty()) return;
    for (HWND o : owned) std::erase(g_topLevels, o);
    // The collected windows go in as a block just before their owner: if P belongs to H, the list
    // H P Q becomes P H Q.
    g_topLevels.insert(std::find(g_topLevels.begin(), g_topLevels.end(), h), owned.begin(), owned.end());
}

// The list a window is stacked in, front first: the top-level list or its parent's children. Null
// if the parent is gone. The pointer leads into shared state, so it is used under the table's
// lock.
std::vector<HWND>* SiblingList(const WindowPtr& w) {
    if (!w->IsChild()) return &g_topLevels;
    WindowPtr p = Find(w->parent);
    return p ? &p->children : nullptr;
}

// Called without the table's lock: a picture's lock comes before the table's (a DC holds the picture's
// lock while it draws and looks windows up), so the size is read under both, in that order, and the
// last of two racing resizes leaves the picture at the window's latest size.
void ResizeSurface(const WindowPtr& w) {
    if (!w->surface) return;
    std::lock_guard lock(w->surface->lock);
    QSize size;
    {
        std::lock_guard table(g_table);
        size = QSize(std::max(w->Width(), 0), std::max(w->Height(), 0));
    }
    if (w->surface->image.size() == size) return;
    QImage next(size, QImage::Format_ARGB32_Premultiplied);
    next.fill(Qt::transparent);
    QPainter p(&next);
    // Source mode copies pixels with their alpha instead of blending them. Going from 100x50 to
    // 120x40 keeps the left 100x40 and leaves 20 transparent columns at the right.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, w->surface->image);
    p.end();
    w->surface->image = std::move(next);
}

QRect ClientRectOf(const WindowPtr& w) { return QRect(0, 0, w->ClientWidth(), w->ClientHeight()); }

// Marks a client area and the visible children under it for painting; the caller holds the table's
// lock. The region is cut to each window and moved into each child's coordinates: 0,0 to 50,50
// over a child at 10,20 becomes -10,-20 to 40,30, of which the child keeps 0,0 to 40,30 if it is
// that large.
void InvalidateTree(const WindowPtr& w, const QRegion& region, bool erase) {
    QRegion r = region.intersected(ClientRectOf(w));
    if (r.isEmpty()) return;
    w->update += r;
    // An erase already asked for is kept when a later call does not ask for one.
    w->erase = w->erase || erase;
    for (HWND c : w->children) {
        WindowPtr child = Find(c);
        if (!child || !(child->style & WS_VISIBLE)) continue;
        InvalidateTree(child, r.translated(-child->rect.left, -child->rect.top), erase);
    }
}

// Called without the table's lock, since the handlers may do anything, even destroy the window;
// the shared pointer keeps the record alive for the second message. Both messages carry the values
// current when they are sent.
void SendMoveAndSize(HWND hwnd, bool moved, bool sized) {
    WindowPtr w = Find(hwnd);
    if (!w) return;
    if (moved) SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left, w->rect.top));
    if (sized) SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->ClientWidth(), w->ClientHeight()));
}

// The region of the parent uncovered when a child moves or hides: the parent repaints it.
void InvalidateUnder(const WindowPtr& w, const RECT& old) {
    // Only a child shares its picture with the window beneath it; a top-level window has its own.
    if (!w->IsChild()) return;
    if (WindowPtr p = Find(w->parent)) {
        std::lock_guard lock(g_table);
        InvalidateTree(p, QRegion(old.left, old.top, old.right - old.left, old.bottom - old.top), true);
    }
}

}  // namespace

std::recursive_mutex& TableLock() { return g_table; }

// The shared pointer keeps the record usable even if the window is destroyed meanwhile, so code
// that has sent a message checks IsWindow instead of relying on the pointer.
WindowPtr Find(HWND hwnd) {
    std::lock_guard lock(g_table);
    auto it = g_windows.find(reinterpret_cast<uintptr_t>(hwnd));
    return it == g_windows.end() ? nullptr : it->second;
}

std::vector<WindowPtr> WindowsOfThread(DWORD thread) {
    std::lock_guard lock(g_table);
    std::vector<WindowPtr> out;
    for (auto& [_, w] : g_windows)
        if (w->thread == thread) out.push_back(w);
    return out;
}

// Returns a copy, so callers can show, hide or destroy windows while they walk the list.
std::vector<HWND> TopLevelsFrontFirst() {
    std::lock_guard lock(g_table);
    return g_topLevels;
}

// Climbs to the top-level window and reports where w lies in that window's picture. A child at 5,5
// in a frameless panel at 10,10, in a window with a frame of 3 left and 20 top, gets the origin
// 18,35. The result is null when a parent on the way no longer exists.
WindowPtr TopLevelOf(const WindowPtr& w, QPoint* origin, QRect* clip) {
    std::lock_guard lock(g_table);
    WindowPtr cur = w;
    QPoint offset(0, 0);
    QRect visible(0, 0, w->Width(), w->Height());
    while (cur && cur->IsChild()) {
        WindowPtr parent = Find(cur->parent);
        // Children lie in their parent's client area, inside its frame.
        const QPoint at = QPoint(cur->rect.left, cur->rect.top) +
                          (parent ? QPoint(parent->frame.left, parent->frame.top) : QPoint());
        offset += at;
        visible.translate(at);
        cur = parent;
        // The clip shrinks to the client area of every ancestor, so a child cannot draw over a
        // parent's frame or beyond its edge.
        if (cur) visible &= QRect(cur->frame.left, cur->frame.top, cur->ClientWidth(), cur->ClientHeight());
    }
    if (origin) *origin = offset;
    if (clip) *clip = visible;
    return cur;
}

// A window counts as visible here when it and its parents are; the climb stops at the top-level
// window, so a hidden owner does not matter.
bool IsTreeVisible(const WindowPtr& w) {
    std::lock_guard lock(g_table);
    for (WindowPtr cur = w; cur; cur = cur->IsChild() ? Find(cur->parent) : nullptr)
        if (!(cur->style & WS_VISIBLE)) return false;
    return true;
}

// Disabling a parent disables what lies in it, although the children's own style bits stay as they
// were.
bool IsTreeEnabled(const WindowPtr& w) {
    std::lock_guard lock(g_table);
    for (WindowPtr cur = w; cur; cur = cur->IsChild() ? Find(cur->parent) : nullptr)
        if (cur->style & WS_DISABLED) return false;
    return true;
}

// The whole window in screen coordinates, frame included; callers that need the client area add
// the frame's left and top.
QRect ScreenRect(const WindowPtr& w) {
    QPoint origin;
    WindowPtr top = TopLevelOf(w, &origin);
    if (!top) return {};
    return QRect(top->rect.left + origin.x(), top->rect.top + origin.y(), w->Width(), w->Height());
}

void FillBackground(const WindowPtr& w, const QRegion& region) {
    COLORREF bg = w->klass ? w->klass->background : 0xFFFFFF;
    PaintClient(w->handle, [&](QPainter& p, const QRect&) {
        // Narrows the clip that PaintClient has already set, so the fill stays inside both the
        // region and the client area.
        p.setClipRegion(region, Qt::IntersectClip);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(QRect(0, 0, w->Width(), w->Height()), QColor(GetRValue(bg), GetGValue(bg), GetBValue(bg)));
    });
}

// Runs the callback with the picture locked and the painter shifted, so 0,0 is the client area's
// corner. The rectangle passed has the whole window's size; the clip holds the drawing inside the
// client area. Returns false, without calling back, when there is no picture to draw on.
bool PaintClient(HWND hwnd, const std::function<void(QPainter&, const QRect&)>& paint) {
    WindowSurface s;
    if (!LockWindowSurface(hwnd, true, s)) return false;
    {
        // The inner block ends the painter before the picture is unlocked, as another thread may
        // then replace the image.
        QPainter p(s.image);
        p.setClipRect(s.clip);
        p.translate(s.origin);
        WindowPtr w = Find(hwnd);
        paint(p, w ? QRect(0, 0, w->Width(), w->Height()) : QRect());
    }
    UnlockWindowSurface(hwnd, s, s.clip);
    return true;
}

std::shared_ptr<ClassInfo> FindClass(const std::wstring& name) {
    // Done before the lookup, so built-in classes are found even by the very first window.
    RegisterBuiltinClasses();
    std::lock_guard lock(g_table);
    auto it = g_classes.find(Upper(name));
    return it == g_classes.end() ? nullptr : it->second;
}

static QImage UnmaskedPicture(const WindowPtr& top, const QRect& area);

QImage ComposedPicture(const WindowPtr& top) {
    QRect whole;
    {
        // The size is read under the picture's lock because a resize on another thread replaces
        // the image.
        std::lock_guard lock(top->surface->lock);
        whole = top->surface->image.rect();
    }
    return ComposedPicture(top, whole);
}

QImage ComposedPicture(const WindowPtr& top, const QRect& area) {
    QImage picture = UnmaskedPicture(top, area);
    // The caret comes before the mask, so a caret outside the window's region is cut away too.
    OverlayCaret(top, picture, area.topLeft());
    MaskToWindowRegion(top->handle, picture, area.topLeft());  // outside its region a window shows nothing
    return picture;
}

static QImage UnmaskedPicture(const WindowPtr& top, const QRect& area) {
    QImage img;
    {
        std::lock_guard lock(top->surface->lock);
        img = top->surface->image.copy(area);  // what lies outside the picture comes as transparent
    }
    if (!(top->exStyle & WS_EX_LAYERED)) {
        // An ordinary window is opaque whatever its picture's alpha says: its premultiplied picture over
        // black, which keeps each colour and makes the alpha full.
        if (img.format() != QImage::Format_ARGB32_Premultiplied) img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const int width = img.width();
        for (int y = 0; y < img.height(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
            // Half-transparent red, 0x80800000 when premultiplied, becomes 0xFF800000: the colour
            // it would have over black.
            for (int x = 0; x < width; ++x) row[x] |= 0xFF000000u;
        }
        return img;
    }
    // A COLORREF holds red in its lowest byte and the picture holds blue there, so the channels
    // are put in order: RGB(1, 2, 3) gives 0xFF010203. The full alpha means that only opaque
    // pixels can match the key.
    const uint32_t key = 0xFF000000u | (GetRValue(top->colorKey) << 16) | (GetGValue(top->colorKey) << 8) |
                         GetBValue(top->colorKey);
    const bool useKey = (top->layeredFlags & LWA_COLORKEY) != 0;
    const uint32_t alpha = top->constantAlpha;
    if (!useKey && alpha == 255) return img;
    // Each channel times the constant alpha, from a table (a full-screen panel is 2 M pixels).
    std::array<uint32_t, 256> scaled;
    // With alpha 128, a channel of 255 becomes 128 and one of 100 becomes 50. The pixels are
    // premultiplied, so the alpha channel is scaled along with the colours.
    for (uint32_t c = 0; c < 256; ++c) scaled[c] = c * alpha / 255;
    const int width = img.width();
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const uint32_t px = row[x];
            // The key is compared with the pixel as drawn, before any fading, or a faded key
            // colour would no longer match.
            if (useKey && px == key)
                row[x] = 0;
            else if (alpha != 255)
                row[x] = scaled[px >> 24] << 24 | scaled[(px >> 16) & 0xFF] << 16 | scaled[(px >> 8) & 0xFF] << 8 |
                         scaled[px & 0xFF];
        }
    }
    return img;
}

// Tells whether a click at a screen point should go to what lies behind this window. The cheap
// tests on style and region come first; only a layered window is judged by its pixels.
bool IsClickThrough(const WindowPtr& top, QPoint screen) {
    if (top->exStyle & WS_EX_TRANSPARENT) return true;
    if (OutsideWindowRegion(top->handle, screen.x() - top->rect.left, screen.y() - top->rect.top)) return true;
    // An ordinary window is shown opaque, so the alpha in its picture does not matter here.
    if (!(top->exStyle & WS_EX_LAYERED) || !top->surface) return false;
    QPoint local = screen - QPoint(top->rect.left, top->rect.top);
    std::lock_guard lock(top->surface->lock);
    const QImage& img = top->surface->image;
    // The picture can be smaller than the window during a resize; a point outside it shows
    // nothing.
    if (!img.rect().contains(local)) return true;
    uint32_t px = reinterpret_cast<const uint32_t*>(img.constScanLine(local.y()))[local.x()];
    if (top->layeredFlags & LWA_COLORKEY) {
        uint32_t key = 0xFF000000u | (GetRValue(top->colorKey) << 16) | (GetGValue(top->colorKey) << 8) |
                       GetBValue(top->colorKey);
        if (px == key) return true;
    }
    // Invisible pixels let the click through, whether their own alpha or the window's constant
    // alpha is zero.
    return (px >> 24) == 0 || ((top->layeredFlags & LWA_ALPHA) && top->constantAlpha == 0);
}

// Gives access to the part of the top-level picture that belongs to hwnd. On true the picture
// stays locked until UnlockWindowSurface is called with the same WindowSurface; on false nothing
// is held.
bool LockWindowSurface(HWND hwnd, bool clientArea, WindowSurface& out) {
    WindowPtr w = Find(hwnd);
    if (!w) return false;
    QPoint origin;
    QRect clip;
    WindowPtr top = TopLevelOf(w, &origin, &clip);
    if (!top || !top->surface) return false;
    std::shared_ptr<Surface> surface = top->surface;
    // Taken before the table's lock below, the order that ResizeSurface follows too; the reverse
    // order could deadlock two threads.
    surface->lock.lock();
    // A child paints only inside its region's bounds (a top-level window's picture is masked to it).
    RECT box{};
    // The region's box is in window coordinates, so it is moved by the origin before the frame is
    // added to it.
    if (w->IsChild() && WindowRegionBox(hwnd, &box))
        clip &= QRect(box.left, box.top, box.right - box.left, box.bottom - box.top).translated(origin);
    {
        std::lock_guard lock(g_table);  // the window may be sized on another thread meanwhile
        // The same thread can lock one picture several times, so each lock adds its own entry and
        // each unlock removes one.
        g_lockedSurfaces.emplace(&surface->lock, surface);
        if (clientArea) {
            origin += QPoint(w->frame.left, w->frame.top);
            clip &= QRect(origin, QSize(w->ClientWidth(), w->ClientHeight()));
        }
    }
    out.image = &surface->image;
    out.lock = &surface->lock;
    out.origin = origin;
    // The window's rectangle changes before its picture is resized, so the clip is also held to
    // the image as it is now.
    out.clip = clip & surface->image.rect();
    return true;
}

void UnlockWindowSurface(HWND hwnd, const WindowSurface& surface, const QRect& dirty) {
    if (!surface.lock) return;
    // If the window was destroyed while its picture was locked, the entry may hold the last
    // reference. Keeping it here until the function ends stops the mutex from being freed before
    // it is unlocked.
    std::shared_ptr<Surface> keep;
    {
        std::lock_guard lock(g_table);
        auto it = g_lockedSurfaces.find(surface.lock);
        if (it != g_lockedSurfaces.end()) {
            keep = it->second;
            g_lockedSurfaces.erase(it);
        }
    }
    surface.lock->unlock();
    // The update is scheduled after the unlock, and only if the window still exists; dirty is in
    // the picture's coordinates.
    if (WindowPtr w = Find(hwnd))
        if (WindowPtr top = TopLevelOf(w)) ScheduleScreenUpdate(top, dirty);
}

}  // namespace osui::detail

using namespace osui::detail;

namespace {

LRESULT MessageWindowProc(HWND h, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(h, m, wp, lp); }

// Resolves CW_USEDEFAULT, where a default cx also replaces cy and a default x also replaces y. On
// a work area from 0,0 to 1920,1040 a top-level window gets 960x520 at 40,40, while a child gets 0
// for each. Negative sizes become 0.
RECT DefaultRect(int x, int y, int cx, int cy, bool child) {
    if (!child) {
        auto monitors = osui::EnumMonitors();
        const RECT& work = monitors.front().work;
        if (cx == CW_USEDEFAULT) cx = (work.right - work.left) / 2, cy = (work.bottom - work.top) / 2;
        if (x == CW_USEDEFAULT) x = work.left + 40, y = work.top + 40;
    } else {
        if (cx == CW_USEDEFAULT) cx = cy = 0;
        if (x == CW_USEDEFAULT) x = y = 0;
    }
    return RECT{x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
}

}  // namespace

BOOL RegisterClassW(const WNDCLASSW* wc) {
    if (!wc || !wc->lpszClassName || !*wc->lpszClassName) return FALSE;
    auto info = std::make_shared<ClassInfo>();
    info->name = wc->lpszClassName;
    info->proc = wc->lpfnWndProc;
    info->style = wc->style;
    info->cursor = wc->hCursor;
    info->background = wc->background;
    std::lock_guard lock(TableLock());
    auto key = Upper(info->name);
    // Names that differ only in case count as the same class; the first registration stays and the
    // second fails.
    if (g_classes.count(key)) return FALSE;
    g_classes[key] = info;
    return TRUE;
}

namespace osui::detail {
void RegisterMessageClass() {
    WNDCLASSW wc{0, MessageWindowProc, nullptr, 0xFFFFFF, L"Message"};
    RegisterClassW(&wc);
}
}  // namespace osui::detail

// Builds the record, enters it in the table and then sends WM_NCCREATE, WM_CREATE, WM_MOVE and
// WM_SIZE, in that order. The window must be in the table before the first message, because
// SendMessage and the handlers find it by its handle. Null is returned if a handler refuses or
// destroys the window.
HWND CreateWindowExW(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, int x, int y,
                     int cx, int cy, HWND parent, uintptr_t idOrMenu, void* createParam) {
    auto klass = FindClass(className ? className : L"");
    if (!klass) return nullptr;
    bool child = (style & WS_CHILD) != 0;
    if (child && !IsWindow(parent)) return nullptr;
    auto w = std::make_shared<WindowRec>();
    w->handle = NewHandle();
    // The window belongs to the thread that creates it, whose queue serves it.
    w->thread = CurrentQueue().id;
    w->klass = klass;
    w->proc = klass->proc;
    // Visibility is held back until the end: ShowWindow does nothing for a window whose flag is
    // already set, and would then skip its messages and painting.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->text = text ? text : L"";
    w->rect = DefaultRect(x, y, cx, cy, child);
    if (child) {
        w->parent = parent;
        w->id = idOrMenu;
    } else {
        // A child given as the parent is replaced by its top-level window, so the owner is a
        // top-level window.
        w->owner = parent ? GetAncestorTopLevel(parent) : nullptr;
        // Only top-level windows get a picture; children draw into the one above them.
        w->surface = std::make_shared<Surface>();
        w->surface->image = QImage(std::max(w->Width(), 0), std::max(w->Height(), 0),
                                   QImage::Format_ARGB32_Premultiplied);
        w->surface->image.fill(Qt::transparent);
    }
    AttachCreatingObject(w);
    {
        std::lock_guard lock(TableLock());
        g_windows[reinterpret_cast<uintptr_t>(w->handle)] = w;
        if (child) {
            if (WindowPtr p = Find(parent)) p->children.push_back(w->handle);  // created at the bottom
        } else {
            InsertTopLevel(w->handle, (exStyle & WS_EX_TOPMOST) != 0);
        }
    }
    CREATESTRUCTW cs{createParam, parent, idOrMenu, w->Height(), w->Width(), w->rect.top, w->rect.left,
                     style, w->text.c_str(), klass->name.c_str(), exStyle};
    HWND h = w->handle;
    // Any of these messages may destroy the window, so IsWindow is asked again after each.
    const bool made = SendMessage(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) && IsWindow(h);
    // The frame is worked out before WM_CREATE, so a handler that lays out children there sees the
    // real client size.
    if (made) RecalcFrame(h);
    if (!made || SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1 || !IsWindow(h)) {
        // Harmless if a handler has destroyed the window already: DestroyWindow then finds no
        // record and returns FALSE.
        DestroyWindow(h);
        return nullptr;
    }
    SendMoveAndSize(h, true, true);
    if (style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
    return IsWindow(h) ? h : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    WindowPtr w = Find(hwnd);
    // A handler that calls DestroyWindow again for the same window is turned away here instead of
    // starting a second teardown.
    if (!w || w->destroying) return FALSE;
    w->destroying = true;
    // Hidden first, so activation passes to another window while this one still has its record.
    if (w->style & WS_VISIBLE) ShowWindow(hwnd, SW_HIDE);
    // Owned windows go first, then the window itself, then its children (WM_DESTROY parent first).
    for (HWND top : TopLevelsFrontFirst())
        if (WindowPtr o = Find(top); o && o->owner == hwnd) DestroyWindow(top);
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    {
        std::lock_guard lock(TableLock());
        // Copied because each child erases itself from the parent's list as it goes.
        children = w->children;
    }
    for (HWND c : children) DestroyWindow(c);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    ForgetWindowInput(hwnd);
    ForgetWindowExtras(hwnd);
    {
        std::lock_guard lock(TableLock());
        // The window leaves the table only after WM_NCDESTROY, so its handlers can still use the
        // handle until then.
        if (auto* siblings = SiblingList(w)) std::erase(*siblings, hwnd);
        g_windows.erase(reinterpret_cast<uintptr_t>(hwnd));
        w->timers.clear();
    }
    // The record has left the table, but w still holds it for the remaining cleanup.
    DestroyNative(w);
    PurgeWindow(hwnd, w->thread);
    if (osui::GetHostWindow() == hwnd) osui::SetHostWindow(nullptr);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return hwnd && Find(hwnd) ? TRUE : FALSE; }

// For a top-level window this is the owner, which can be null; a caller that wants only a real
// parent has to test for a child first.
HWND GetParent(HWND hwnd) {
    WindowPtr w = Find(hwnd);
    if (!w) return nullptr;
    return w->IsChild() ? w->parent : w->owner;
}

// Moves a child from one parent's list to another's; top-level windows are refused. It lands at
// the front, above its new siblings, and its unchanged rectangle now counts from the new parent.
HWND SetParent(HWND hwnd, HWND newParent) {
    WindowPtr w = Find(hwnd);
    WindowPtr p = Find(newParent);
    if (!w || !w->IsChild() || !p) return nullptr;
    std::lock_guard lock(TableLock());
    HWND old = w->parent;
    if (WindowPtr op = Find(old)) std::erase(op->children, hwnd);
    p->children.insert(p->children.begin(), hwnd);
    w->parent = newParent;
    return old;
}

// Sibling lists run front to back, so in A B C the next of A is B, the window below it, and the
// previous of A is null.
HWND GetWindow(HWND hwnd, UINT relation) {
    WindowPtr w = Find(hwnd);
    if (!w) return nullptr;
    std::lock_guard lock(TableLock());
    if (relation == GW_OWNER) return w->IsChild() ? nullptr : w->owner;
    if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    auto* siblings = SiblingList(w);
    if (!siblings || siblings->empty()) return nullptr;
    auto it = std::find(siblings->begin(), siblings->end(), hwnd);
    switch (relation) {
        case GW_HWNDFIRST: return siblings->front();
        case GW_HWNDLAST: return siblings->back();
        case GW_HWNDNEXT: return it != siblings->end() && it + 1 != siblings->end() ? *(it + 1) : nullptr;
        case GW_HWNDPREV: return it != siblings->begin() && it != siblings->end() ? *(it - 1) : nullptr;
        default: return nullptr;
    }
}

// A top-level window is its own answer.
HWND GetAncestorTopLevel(HWND hwnd) {
    WindowPtr w = Find(hwnd);
    if (!w) return nullptr;
    WindowPtr top = TopLevelOf(w);
    return top ? top->handle : nullptr;
}

// True at any depth, but a window is not its own child, so callers such as ShowWindow compare the
// handles as well.
BOOL IsChild(HWND parent, HWND hwnd) {
    std::lock_guard lock(TableLock());
    for (WindowPtr w = Find(hwnd); w && w->IsChild(); w = Find(w->parent))
        if (w->parent == parent) return TRUE;
    return FALSE;
}

// Looks at direct children only, front first; with duplicate ids the front-most one is returned.
HWND GetDlgItem(HWND parent, int id) {
    WindowPtr p = Find(parent);
    if (!p) return nullptr;
    std::lock_guard lock(TableLock());
    for (HWND c : p->children)
        if (WindowPtr w = Find(c); w && static_cast<int>(w->id) == id) return c;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    WindowPtr w = Find(hwnd);
    return w && w->IsChild() ? static_cast<int>(w->id) : 0;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
    WindowPtr w = Find(hwnd);
    // All windows of the table share the one process number 1; 0 means that the window does not
    // exist.
    if (processId) *processId = w ? 1 : 0;
    return w ? w->thread : 0;
}

// SW_SHOWMAXIMIZED asks the desktop for its maximised state (the work area, its caption on the screen);
// SW_RESTORE and SW_SHOWNORMAL give the state back. The record follows the size the desktop gives.
static bool TakeMaximisedState(const WindowPtr& w, int command) {
    if (w->IsChild() || (command != SW_SHOWMAXIMIZED && command != SW_RESTORE && command != SW_SHOWNORMAL))
        return false;
    const DWORD wanted = command == SW_SHOWMAXIMIZED ? WS_MAXIMIZE : 0;
    std::lock_guard lock(TableLock());
    // Test and change happen under one lock, and true is returned only for a real change, so the
    // caller updates the desktop window just when needed.
    if ((w->style & WS_MAXIMIZE) == wanted) return false;
    w->style = (w->style & ~WS_MAXIMIZE) | wanted;
    return true;
}

// The window that takes the keys when the active one goes: its owner; for a window without one the
// front-most shown window of its thread that can be active, else the program's main window, so that keys
// never go nowhere after a tool, panel or plug-in window closes.
static HWND NextActiveAfter(const WindowPtr& leaving) {
    if (leaving->owner) return leaving->owner;
    const auto canTakeOver = [&](HWND h) {
        WindowPtr c = Find(h);
        // Windows owned by the leaving one are passed over, since they depend on it.
        return c && h != leaving->handle && c->owner != leaving->handle && c->thread == leaving->thread &&
               (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) && !(c->exStyle & WS_EX_NOACTIVATE);
    };
    for (HWND h : TopLevelsFrontFirst())
        if (canTakeOver(h)) return h;
    HWND main = osui::GetHostWindow();
    WindowPtr m = Find(main);
    return m && main != leaving->handle && !(m->style & WS_DISABLED) ? main : nullptr;
}

// Returns whether the window was visible before, not whether the call worked. A change of
// visibility sends WM_SHOWWINDOW, sets the flag, updates the desktop window and then settles
// activation and focus.
BOOL ShowWindow(HWND hwnd, int command) {
    WindowPtr w = Find(hwnd);
    if (!w) return FALSE;
    bool was = (w->style & WS_VISIBLE) != 0;
    // Minimising counts as hiding here: the visible flag is cleared.
    bool show = command != SW_HIDE && command != SW_MINIMIZE;
    // Handled before the early return, so a window that is already visible can still be maximised
    // or restored.
    const bool stateChanged = TakeMaximisedState(w, command);
    if (was == show) {
        if (stateChanged) SyncNative(w);
        return was;
    }
    // Sent while the flag still has its old value; the handler may destroy the window, hence the
    // test that follows.
    SendMessage(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (!IsWindow(hwnd)) return was;
    {
        std::lock_guard lock(TableLock());
        if (show)
            w->style |= WS_VISIBLE;
        else
            w->style &= ~WS_VISIBLE;
        if (show) InvalidateTree(w, QRegion(0, 0, w->Width(), w->Height()), true);
    }
    // The flag is cleared by now, so the parent's repaint covers the gap without marking the
    // hidden child.
    if (!show) InvalidateUnder(w, w->rect);
    SyncNative(w);
    bool activate = show && !w->IsChild() && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                    !(w->exStyle & WS_EX_NOACTIVATE);
    if (activate) {
        SetActiveWindow(hwnd);
        // A dialog shown and activated while the keys lie in another window takes them, as the platform's
        // dialogs do, so its Return and Escape work.
        const HWND focus = GetFocus();
        if (w->klass && w->klass->name == L"#32770" && GetActiveWindow() == hwnd &&
            (!focus || (focus != hwnd && !IsChild(hwnd, focus))))
            SetFocus(hwnd);
    }
    if (!show) {
        // Activation moves only if this window held it; hiding an inactive window leaves the
        // active one alone.
        if (GetActiveWindow() == hwnd) SetActiveWindow(NextActiveAfter(w));
        ForgetWindowInput(hwnd);
        // A tooltip of a control that goes from the screen goes with it.
        if (HWND tipped = osui::TooltipOwner(); tipped && (tipped == hwnd || IsChild(hwnd, tipped))) osui::HideTooltip();
    }
    return was;
}

BOOL IsZoomed(HWND hwnd) {
    WindowPtr w = Find(hwnd);
    return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

// Needs every parent to be visible too, unlike the WS_VISIBLE bit alone.
BOOL IsWindowVisible(HWND hwnd) {
    WindowPtr w = Find(hwnd);
    return w && IsTreeVisible(w) ? TRUE : FALSE;
}

// Returns whether the window was disabled before, so a caller can put the old state back.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowPtr w = Find(hwnd);
    if (!w) return FALSE;
    bool wasDisabled = (w->style & WS_DISABLED) != 0;
    // Nothing to do if the state already fits: enabling an enabled window compares false with
    // false and returns without a message.
    if (wasDisabled == !enable) return wasDisabled;
    {
        std::lock_guard lock(TableLock());
        if (enable)
            w->style &= ~WS_DISABLED;
        else
            w->style |= WS_DISABLED;
    }
    // Input state is dropped before WM_ENABLE is sent, so the handler already runs without it.
    if (!enable) ForgetWindowInput(hwnd);
    SendMessage(hwnd, WM_ENABLE, enable, 0);
    return wasDisabled;
}

// Tests only the window's own flag; IsTreeEnabled takes the parents into account.
BOOL IsWindowEnabled(HWND hwnd) {
    WindowPtr w = Find(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Changes position, size and stacking under the table's lock, then brings the picture, the frame
// and the desktop window into line, and sends messages last. By then the shared state agrees, so a
// handler may call back into this function.
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    WindowPtr w = Find(hwnd);
    if (!w) return FALSE;
    RECT old = w->rect;
    bool moved = false, sized = false;
    {
        std::lock_guard lock(TableLock());
        RECT r = w->rect;
        // Without SWP_NOMOVE the old size travels to the new corner; the next line then applies a
        // new size from whichever corner holds, with negative sizes taken as 0.
        if (!(flags & SWP_NOMOVE)) r = RECT{x, y, x + w->Width(), y + w->Height()};
        if (!(flags & SWP_NOSIZE)) r.right = r.left + std::max(cx, 0), r.bottom = r.top + std::max(cy, 0);
        moved = r.left != old.left || r.top != old.top;
        sized = (r.right - r.left) != (old.right - old.left) || (r.bottom - r.top) != (old.bottom - old.top);
        w->rect = r;
        if (!(flags & SWP_NOZORDER)) {
            if (!w->IsChild()) {
                // The topmost flag is set before the insertion below, which uses it to choose the
                // band.
                if (after == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
                if (after == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
            }
            if (auto* siblings = SiblingList(w)) {
                std::erase(*siblings, hwnd);
                if (after == HWND_BOTTOM) {
                    siblings->push_back(hwnd);
                } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
                    // Children have no topmost band, so the three special values all mean the
                    // front for them.
                    if (w->IsChild())
                        siblings->insert(siblings->begin(), hwnd);
                    else
                        InsertTopLevel(hwnd, (w->exStyle & WS_EX_TOPMOST) != 0);
                } else {
                    auto it = std::find(siblings->begin(), siblings->end(), after);
                    // The window goes directly behind the one named; if that one is not a sibling,
                    // it goes to the back.
                    siblings->insert(it == siblings->end() ? siblings->end() : it + 1, hwnd);
                }
            }
        }
        if ((moved || sized) && !(flags & SWP_NOREDRAW)) InvalidateTree(w, QRegion(0, 0, w->Width(), w->Height()), true);
    }
    // Waits until the table's lock is released, because ResizeSurface takes the picture's lock
    // first and then the table's.
    if (sized) ResizeSurface(w);
    if ((moved || sized) && !(flags & SWP_NOREDRAW)) InvalidateUnder(w, old);
    if (sized || (flags & SWP_FRAMECHANGED)) {
        const bool changed = RecalcFrame(hwnd);
        // A frame that changes its thickness alters the client area even at the same outer size,
        // so WM_SIZE is sent for that as well.
        sized = sized || changed;
        if (flags & SWP_FRAMECHANGED) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
    }
    SyncNative(w);
    SendMoveAndSize(hwnd, moved, sized);
    // Showing comes after the move, so the window appears at its final place; SWP_NOACTIVATE turns
    // into the command that leaves activation alone.
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    return TRUE;
}

BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    WindowPtr w = Find(hwnd);
    if (!w || !rect) return FALSE;
    QRect r = ScreenRect(w);
    *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    WindowPtr w = Find(hwnd);
    if (!w || !rect) return FALSE;
    *rect = RECT{0, 0, w->ClientWidth(), w->ClientHeight()};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* pt) {
    WindowPtr w = Find(hwnd);
    if (!w || !pt) return FALSE;
    QRect r = ScreenRect(w);
    // ScreenRect gives the window's outer corner; adding the frame leads to the client area's
    // corner.
    pt->x += r.left() + w->frame.left, pt->y += r.top() + w->frame.top;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt) {
    WindowPtr w = Find(hwnd);
    if (!w || !pt) return FALSE;
    QRect r = ScreenRect(w);
    pt->x -= r.left() + w->frame.left, pt->y -= r.top() + w->frame.top;
    return TRUE;
}

// A null window stands for the screen. If the client corners lie at 100,100 and 30,40, each point
// moves by 70,60.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    POINT o{0, 0}, t{0, 0};
    if (from) ClientToScreen(from, &o);
    if (to) ClientToScreen(to, &t);
    for (UINT i = 0; i < count; ++i) points[i].x += o.x - t.x, points[i].y += o.y - t.y;
    return MAKELPARAM(o.x - t.x, o.y - t.y);
}

HWND ChildWindowFromPoint(HWND parent, POINT client) {
    WindowPtr p = Find(parent);
    if (!p) return nullptr;
    // Null means outside the client area, whereas the parent's own handle means inside it but on
    // no child. WindowFromPoint stops its descent on either.
    if (client.x < 0 || client.y < 0 || client.x >= p->ClientWidth() || client.y >= p->ClientHeight()) return nullptr;
    std::vector<std::pair<HWND, POINT>> under;  // children whose rectangle holds the point, at their origin
    {
        std::lock_guard lock(TableLock());
        for (HWND c : p->children) {
            WindowPtr w = Find(c);
            if (w && (w->style & WS_VISIBLE) && client.x >= w->rect.left && client.x < w->rect.right &&
                client.y >= w->rect.top && client.y < w->rect.bottom)
                under.push_back({c, POINT{w->rect.left, w->rect.top}});
        }
    }
    // A child exists only inside its window region (tested outside the table's lock).
    for (const auto& [c, origin] : under)
        if (!OutsideWindowRegion(c, client.x - origin.x, client.y - origin.y)) return c;
    return parent;
}

// Takes the front-most visible top-level window that does not let the click through, then goes
// down child by child to the deepest one under the point. A point on a frame gives the window that
// has the frame.
HWND WindowFromPoint(POINT screen) {
    for (HWND top : TopLevelsFrontFirst()) {
        WindowPtr w = Find(top);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        if (screen.x < w->rect.left || screen.x >= w->rect.right || screen.y < w->rect.top ||
            screen.y >= w->rect.bottom)
            continue;
        if (IsClickThrough(w, QPoint(screen.x, screen.y))) continue;
        HWND cur = top;
        for (;;) {
            POINT client = screen;
            ScreenToClient(cur, &client);
            HWND next = ChildWindowFromPoint(cur, client);
            if (!next || next == cur) return cur;
            cur = next;
        }
    }
    return nullptr;
}

BOOL SetWindowTextW(HWND hwnd, const wchar_t* text) {
    if (!IsWindow(hwnd)) return FALSE;
    // The text goes through WM_SETTEXT, so a window procedure can react or refuse; a null text is
    // sent as an empty one.
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, wchar_t* buffer, int capacity) {
    if (!IsWindow(hwnd) || !buffer || capacity <= 0) return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, capacity, reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

// A missing window and an unknown index both give 0, which is also a valid value for some of these
// fields.
intptr_t GetWindowLongPtr(HWND hwnd, int index) {
    WindowPtr w = Find(hwnd);
    if (!w) return 0;
    std::lock_guard lock(TableLock());
    switch (index) {
        case GWL_STYLE: return static_cast<intptr_t>(w->style);
        case GWL_EXSTYLE: return static_cast<intptr_t>(w->exStyle);
        case GWLP_WNDPROC: return reinterpret_cast<intptr_t>(w->proc);
        case GWLP_ID: return static_cast<intptr_t>(w->id);
        case GWLP_USERDATA: return w->userData;
        default: return 0;
    }
}

intptr_t SetWindowLongPtr(HWND hwnd, int index, intptr_t value) {
    WindowPtr w = Find(hwnd);
    if (!w) return 0;
    intptr_t old = GetWindowLongPtr(hwnd, index);
    {
        std::lock_guard lock(TableLock());
        switch (index) {
            case GWL_STYLE: w->style = static_cast<DWORD>(value); break;
            case GWL_EXSTYLE:
                w->exStyle = static_cast<DWORD>(value);
                // Taking the layered style away forgets its settings, so a window that gets the
                // style again starts opaque and without attributes.
                if (!(w->exStyle & WS_EX_LAYERED))
                    w->layeredAttributes = false, w->picturePushed = false, w->layeredFlags = 0, w->constantAlpha = 255;
                break;
            case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
            case GWLP_ID: w->id = static_cast<uintptr_t>(value); break;
            case GWLP_USERDATA: w->userData = value; break;
            default: return 0;
        }
    }
    // Only the styles concern the desktop window, and it is updated once the table's lock is free.
    // No messages are sent here, even if the new style changes WS_VISIBLE.
    if (index == GWL_STYLE || index == GWL_EXSTYLE) SyncNative(w);
    return old;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    WindowPtr w = Find(hwnd);
    if (!w) return FALSE;
    {
        std::lock_guard lock(TableLock());
        QRegion r = rect ? QRegion(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top)
                         : QRegion(0, 0, w->Width(), w->Height());
        InvalidateTree(w, r, erase != 0);
    }
    // The owning thread may be asleep in its queue; without the wake-up the paint would wait for
    // its next message.
    if (auto q = QueueOf(w->thread)) q->Wake();
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    WindowPtr w = Find(hwnd);
    if (!w) return FALSE;
    std::lock_guard lock(TableLock());
    if (rect)
        w->update -= QRegion(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    else
        w->update = QRegion();
    // The erase request lasts until the whole update region is gone, so validating one part keeps
    // it for the rest.
    if (w->update.isEmpty()) w->erase = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
    WindowPtr w = Find(hwnd);
    if (!w) return FALSE;
    std::lock_guard lock(TableLock());
    QRect b = w->update.boundingRect();
    // An empty region is written as zeros and reported as FALSE; otherwise the result is the box
    // around all pending parts.
    if (rect) *rect = b.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    return b.isEmpty() ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    WindowPtr w = Find(hwnd);
    if (!w) return FALSE;
    bool needs;
    {
        std::lock_guard lock(TableLock());
        needs = !w->update.isEmpty() && IsTreeVisible(w);
    }
    // Paints at once instead of waiting for the queue. The closing ValidateRect clears what a
    // handler without BeginPaint leaves behind, so the same area is not painted again.
    if (needs) PaintFrameIfDirty(hwnd), SendMessage(hwnd, WM_PAINT, 0, 0), ValidateRect(hwnd, nullptr);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags) {
    if (!IsWindow(hwnd)) return FALSE;
    if (flags & RDW_FRAME)
        if (WindowPtr w = Find(hwnd)) {
            std::lock_guard lock(TableLock());
            w->frameDirty = true;
        }
    // The order matters: the area is marked before RDW_UPDATENOW paints it, so a call with both
    // flags draws immediately.
    if (flags & RDW_INVALIDATE) InvalidateRect(hwnd, rect, (flags & RDW_ERASE) ? TRUE : FALSE);
    if (flags & RDW_VALIDATE) ValidateRect(hwnd, rect);
    if (flags & RDW_UPDATENOW) UpdateWindow(hwnd);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    WindowPtr w = Find(hwnd);
    if (!w || !ps) return nullptr;
    QRect bounds;
    bool erase;
    {
        std::lock_guard lock(TableLock());
        bounds = w->update.boundingRect();
        erase = w->erase;
        // The pending region is taken over and cleared before any drawing, so an invalidation made
        // during the paint stays pending for the next one.
        w->painting = w->update;
        w->update = QRegion();
        w->erase = false;
        // The paint covers the children's pixels on the shared picture: they paint afresh after it,
        // their backgrounds too.
        const QRegion covered = bounds.isEmpty() ? ClientRectOf(w) : w->painting;
        for (HWND c : w->children)
            if (WindowPtr child = Find(c); child && (child->style & WS_VISIBLE))
                InvalidateTree(child, covered.translated(-child->rect.left, -child->rect.top), true);
    }
    ps->rcPaint = RECT{bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()};
    if (bounds.isEmpty()) ps->rcPaint = RECT{0, 0, 0, 0};
    // The paint DC draws into the backing image, clipped to what needs painting.
    ps->hdc = osui::OpenWindowDC(hwnd, true, bounds.isEmpty() ? nullptr : &ps->rcPaint);
    ps->fErase = FALSE;
    // WM_ERASEBKGND goes out without the table's lock. A handler that returns 0 has not erased,
    // and fErase tells the painter so.
    if (erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0) ? FALSE : TRUE;
    return ps->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
    if (ps && ps->hdc) osui::CloseWindowDC(ps->hdc);
    return TRUE;
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
    WindowPtr w = Find(hwnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
    {
        std::lock_guard lock(TableLock());
        w->layeredAttributes = true;
        // Attributes and a pushed picture are two exclusive modes; each call ends the other.
        w->picturePushed = false;
        w->colorKey = key;
        // An alpha passed without LWA_ALPHA is ignored and the window stays at full strength.
        w->constantAlpha = (flags & LWA_ALPHA) ? alpha : 255;
        w->layeredFlags = flags;
    }
    // Key and alpha are applied when the picture is composed, so the drawn pixels stay as they are
    // and the whole window is composed again.
    if (WindowPtr top = TopLevelOf(w)) ScheduleScreenUpdate(top, QRect(0, 0, top->Width(), top->Height()));
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
    WindowPtr w = Find(hwnd);
    // Also fails after UpdateLayeredWindowPixels, which leaves the attribute mode.
    if (!w || !(w->exStyle & WS_EX_LAYERED) || !w->layeredAttributes) return FALSE;
    if (key) *key = w->colorKey;
    if (alpha) *alpha = w->constantAlpha;
    if (flags) *flags = w->layeredFlags;
    return TRUE;
}

namespace osui {

// Replaces the picture of a layered top-level window with the caller's pixels. Position and size
// come first, then the layered settings, then the copy, so the pixels land in an image that
// already has its new size.
BOOL UpdateLayeredWindowPixels(HWND hwnd, const POINT* dst, const SIZE* size, const Pixels& picture, POINT src,
                               COLORREF key, BYTE constantAlpha, DWORD flags) {
    WindowPtr w = Find(hwnd);
    if (!w || w->IsChild() || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
    // The buffer must hold at least width times height pixels, as the row copies below depend on
    // it.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.argb.size() < static_cast<size_t>(picture.width) * picture.height)
        return FALSE;
    UINT swp = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | (dst ? 0 : SWP_NOMOVE) | (size ? 0 : SWP_NOSIZE);
    if (dst || size) SetWindowPos(hwnd, nullptr, dst ? dst->x : 0, dst ? dst->y : 0, size ? size->cx : 0, size ? size->cy : 0, swp);
    {
        std::lock_guard lock(TableLock());
        w->layeredAttributes = false;  // a pushed picture replaces the attribute mode
        w->picturePushed = true;
        w->colorKey = key;
        w->constantAlpha = (flags & ULW_ALPHA) ? constantAlpha : 255;
        // The ULW flags become their LWA counterparts, so composing and hit testing treat both
        // modes alike.
        w->layeredFlags = ((flags & ULW_COLORKEY) ? LWA_COLORKEY : 0) | ((flags & ULW_ALPHA) ? LWA_ALPHA : 0);
    }
    {
        std::lock_guard lock(w->surface->lock);
        QImage& img = w->surface->image;
        img.fill(Qt::transparent);
        // The part of each row that lies inside the picture, copied whole.
        const int first = std::max(0, -static_cast<int>(src.x));
        const int last = std::min(img.width(), picture.width - static_cast<int>(src.x));
        for (int y = 0; y < img.height() && first < last; ++y) {
            int sy = src.y + y;
            // Rows of the window above or below the picture keep the transparent fill.
            if (sy < 0 || sy >= picture.height) continue;
            auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
            const uint32_t* from = picture.argb.data() + static_cast<size_t>(sy) * picture.width + src.x;
            std::copy(from + first, from + last, row + first);
            if (flags & ULW_OPAQUE)
                for (int x = first; x < last; ++x) row[x] |= 0xFF000000u;
        }
    }
    // The pushed picture is complete, so a pending WM_PAINT would only draw over it.
    ValidateRect(hwnd, nullptr);
    ScheduleScreenUpdate(w, QRect(0, 0, w->Width(), w->Height()));
    return TRUE;
}

std::vector<HWND> TopLevelWindows() { return TopLevelsFrontFirst(); }

// Returns the window as it is shown, with caret, region and layered settings applied, but without
// other top-level windows that lie over it. For a child, its rectangle is cut from the top-level
// picture. A missing window gives the default Pixels.
Pixels GrabWindowPixels(HWND hwnd) {
    Pixels out;
    WindowPtr w = Find(hwnd);
    if (!w) return out;
    QPoint origin;
    WindowPtr top = TopLevelOf(w, &origin);
    if (!top || !top->surface) return out;
    QImage img = ComposedPicture(top, QRect(origin, QSize(w->Width(), w->Height())));
    out.width = img.width();
    out.height = img.height();
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(img.constScanLine(y)), out.width, out.argb.begin() + static_cast<ptrdiff_t>(y) * out.width);
    return out;
}

}  // namespace osui
