// Hot keys: the process's registrations, taken from the layer's own key delivery and, on X11, grabbed
// on the root window through a connection of our own (the toolkit's connection and its event masks stay
// as they are), so that the combination reaches us from every program of the desktop and no other.
// The grab makes the combination ours; the press itself is read from XInput 2 raw key events, because
// the server keeps some combinations for itself before any grab sees them (Ctrl+Alt+F1..F12 switch
// terminals in the usual keymaps) while raw events still report them.
#include <QGuiApplication>
#include <QSocketNotifier>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <set>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "Internal.h"
#include "X11Root.h"
#include "oscore/LastError.h"
#include "osui/Input.h"
#include "osui/Messages.h"

namespace {

// One X11 passive grab: a key code with the exact modifier mask the server was given.
struct KeyGrab {
    xcb_keycode_t code;
    uint16_t mask;
};

struct Registration {
    HWND hwnd;
    DWORD thread;  // for a null window: the registering thread's queue
    int id;
    UINT modifiers;
    UINT vk;
    std::vector<KeyGrab> grabs;  // empty off X11, or for a key the keyboard lacks
};

std::mutex g_lock;
std::vector<Registration> g_keys;

constexpr UINT kModifierBits = MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN;

void Announce(const Registration& r) {
    const LPARAM lp = MAKELPARAM(r.modifiers, r.vk);
    if (r.hwnd)
        PostMessage(r.hwnd, WM_HOTKEY, static_cast<WPARAM>(r.id), lp);
    else
        PostThreadMessage(r.thread, WM_HOTKEY, static_cast<WPARAM>(r.id), lp);
}

// The X11 key symbol of a virtual key, or 0 for one we do not map.
uint32_t KeySymOf(UINT vk) {
    if (vk >= 'A' && vk <= 'Z') return vk - 'A' + 'a';
    if ((vk >= '0' && vk <= '9') || vk == VK_SPACE) return vk;
    if (vk >= VK_F1 && vk <= VK_F12) return 0xFFBE + (vk - VK_F1);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return 0xFFB0 + (vk - VK_NUMPAD0);
    switch (vk) {
        case VK_BACK: return 0xFF08;
        case VK_TAB: return 0xFF09;
        case VK_RETURN: return 0xFF0D;
        case VK_ESCAPE: return 0xFF1B;
        case VK_HOME: return 0xFF50;
        case VK_LEFT: return 0xFF51;
        case VK_UP: return 0xFF52;
        case VK_RIGHT: return 0xFF53;
        case VK_DOWN: return 0xFF54;
        case VK_PRIOR: return 0xFF55;
        case VK_NEXT: return 0xFF56;
        case VK_END: return 0xFF57;
        case VK_INSERT: return 0xFF63;
        case VK_DELETE: return 0xFFFF;
        default: return 0;
    }
}

constexpr uint32_t kNumLockSym = 0xFF7F;

uint16_t X11Mask(UINT modifiers) {
    uint16_t mask = 0;
    if (modifiers & MOD_SHIFT) mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & MOD_CONTROL) mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & MOD_ALT) mask |= XCB_MOD_MASK_1;
    if (modifiers & MOD_WIN) mask |= XCB_MOD_MASK_4;
    return mask;
}

class X11HotKeys {
public:
    // The grabber of this process; null off X11 or without a display.
    static X11HotKeys* Get() {
        static std::once_flag once;
        static X11HotKeys* keys = nullptr;
        std::call_once(once, [] {
            if (!qGuiApp || !qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) return;
            std::unique_ptr<X11HotKeys> made(new X11HotKeys);
            if (made->root_) keys = made.release();  // lives as long as the process
        });
        return keys;
    }

    // The grabs of the key with its CapsLock and NumLock variants; nullopt when the server refuses any of
    // them (another program holds the combination), with none left in place. An empty list: the keyboard
    // has no such key.
    std::optional<std::vector<KeyGrab>> Grab(UINT modifiers, UINT vk) {
        std::lock_guard hold(lock_);
        const std::optional<xcb_keycode_t> code = KeyCode(KeySymOf(vk));
        if (!code) return std::vector<KeyGrab>{};
        const uint16_t base = X11Mask(modifiers), numLock = NumLockMask();
        std::vector<uint16_t> masks{base, uint16_t(base | XCB_MOD_MASK_LOCK)};
        if (numLock) masks.insert(masks.end(), {uint16_t(base | numLock), uint16_t(base | numLock | XCB_MOD_MASK_LOCK)});
        std::vector<KeyGrab> grabs;
        for (uint16_t mask : masks) {
            xcb_generic_error_t* error = xcb_request_check(
                c_, xcb_grab_key_checked(c_, 1, root_, mask, *code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
            const bool refused = error != nullptr;
            free(error);
            if (refused) {
                UngrabLocked(grabs);
                return std::nullopt;
            }
            grabs.push_back(KeyGrab{*code, mask});
        }
        return grabs;
    }

    void Ungrab(const std::vector<KeyGrab>& grabs) {
        std::lock_guard hold(lock_);
        UngrabLocked(grabs);
    }

    ~X11HotKeys() {
        delete notifier_;
        if (c_) xcb_disconnect(c_);
    }

private:
    X11HotKeys() {
        int screen = 0;
        c_ = xcb_connect(nullptr, &screen);
        const xcb_screen_t* root = osui::x11::ScreenOf(c_, screen);
        if (!root) return;
        root_ = root->root;
        SelectRawKeys();
        notifier_ = new QSocketNotifier(xcb_get_file_descriptor(c_), QSocketNotifier::Read, qGuiApp);
        QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { Drain(); });
    }

    void UngrabLocked(const std::vector<KeyGrab>& grabs) {
        for (const KeyGrab& g : grabs) xcb_ungrab_key(c_, g.code, root_, g.mask);
        xcb_flush(c_);
    }

    // The first key code that carries the symbol in any of its columns.
    std::optional<xcb_keycode_t> KeyCode(uint32_t sym) {
        if (!sym) return std::nullopt;
        const xcb_setup_t* setup = xcb_get_setup(c_);
        const uint8_t first = setup->min_keycode, count = uint8_t(setup->max_keycode - setup->min_keycode + 1);
        xcb_get_keyboard_mapping_reply_t* map =
            xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, first, count), nullptr);
        if (!map) return std::nullopt;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        const int perCode = map->keysyms_per_keycode, total = xcb_get_keyboard_mapping_keysyms_length(map);
        std::optional<xcb_keycode_t> code;
        for (int i = 0; i < total && !code; ++i)
            if (syms[i] == sym) code = xcb_keycode_t(first + i / perCode);
        free(map);
        return code;
    }

    // The modifier bit NumLock sets (Mod2 on most keyboards), 0 when no modifier carries it.
    uint16_t NumLockMask() {
        const std::optional<xcb_keycode_t> numLock = KeyCode(kNumLockSym);
        if (!numLock) return 0;
        xcb_get_modifier_mapping_reply_t* map =
            xcb_get_modifier_mapping_reply(c_, xcb_get_modifier_mapping(c_), nullptr);
        if (!map) return 0;
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(map);
        uint16_t mask = 0;
        for (int modifier = 0; modifier < 8 && !mask; ++modifier)
            for (int k = 0; k < map->keycodes_per_modifier; ++k)
                if (codes[modifier * map->keycodes_per_modifier + k] == *numLock) mask = uint16_t(1u << modifier);
        free(map);
        return mask;
    }

    // Raw events from the master keyboards: every key press and release on the desktop, before the
    // server's own key actions. Without XInput 2 the grabs' own presses are read instead.
    void SelectRawKeys() {
        const xcb_query_extension_reply_t* xi = xcb_get_extension_data(c_, &xcb_input_id);
        if (!xi || !xi->present) return;
        xcb_input_xi_query_version_reply_t* version =
            xcb_input_xi_query_version_reply(c_, xcb_input_xi_query_version(c_, 2, 2), nullptr);
        const bool usable = version && version->major_version >= 2;
        free(version);
        if (!usable) return;
        struct {
            xcb_input_event_mask_t head;
            uint32_t bits;
        } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
               XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE};
        xcb_generic_error_t* error =
            xcb_request_check(c_, xcb_input_xi_select_events_checked(c_, root_, 1, &mask.head));
        rawOpcode_ = error ? 0 : xi->major_opcode;
        free(error);
    }

    // The modifier mask the keys held now make (from the server's modifier map).
    uint16_t HeldMask() {
        xcb_get_modifier_mapping_reply_t* map =
            xcb_get_modifier_mapping_reply(c_, xcb_get_modifier_mapping(c_), nullptr);
        if (!map) return 0;
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(map);
        uint16_t mask = 0;
        for (int modifier = 0; modifier < 8; ++modifier)
            for (int k = 0; k < map->keycodes_per_modifier; ++k)
                if (const xcb_keycode_t code = codes[modifier * map->keycodes_per_modifier + k]; code && held_.count(code))
                    mask |= uint16_t(1u << modifier);
        free(map);
        return mask;
    }

    // The registrations a press of `code` with the modifiers `mask` (locks ignored) makes.
    static void Match(xcb_keycode_t code, uint16_t mask, std::vector<Registration>& pressed) {
        const uint16_t wanted = mask & (XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4);
        std::lock_guard hold(g_lock);
        for (const Registration& r : g_keys)
            if (!r.grabs.empty() && r.grabs.front().code == code && r.grabs.front().mask == wanted) pressed.push_back(r);
    }

    void Drain() {
        std::vector<Registration> pressed;
        while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
            const uint8_t type = event->response_type & 0x7F;
            if (type == XCB_GE_GENERIC && rawOpcode_ &&
                reinterpret_cast<const xcb_ge_generic_event_t*>(event)->extension == rawOpcode_) {
                const auto* raw = reinterpret_cast<const xcb_input_raw_key_press_event_t*>(event);
                const auto code = static_cast<xcb_keycode_t>(raw->detail);
                if (raw->event_type == XCB_INPUT_RAW_KEY_PRESS) {
                    std::unique_lock hold(lock_);
                    const uint16_t mask = HeldMask();
                    held_.insert(code);
                    hold.unlock();
                    Match(code, mask, pressed);
                } else if (raw->event_type == XCB_INPUT_RAW_KEY_RELEASE) {
                    std::lock_guard hold(lock_);
                    held_.erase(code);
                }
            } else if (type == XCB_KEY_PRESS && !rawOpcode_) {
                const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
                Match(key->detail, key->state, pressed);
            }
            free(event);
        }
        if (xcb_connection_has_error(c_)) notifier_->setEnabled(false);
        for (const Registration& r : pressed) Announce(r);
    }

    std::mutex lock_;
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    uint8_t rawOpcode_ = 0;        // XInput's major opcode once its raw key events are selected
    std::set<xcb_keycode_t> held_;  // keys down now, by the raw events
    QSocketNotifier* notifier_ = nullptr;
};

UINT HeldModifiers() {
    const auto down = [](int vk) { return (GetKeyState(vk) & 0x8000) != 0; };
    UINT held = 0;
    if (down(VK_MENU)) held |= MOD_ALT;
    if (down(VK_CONTROL)) held |= MOD_CONTROL;
    if (down(VK_SHIFT)) held |= MOD_SHIFT;
    if (down(0x5B) || down(0x5C)) held |= MOD_WIN;  // the left and right Windows keys
    return held;
}

}  // namespace

BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk) {
    if (hwnd && !IsWindow(hwnd)) return SetLastError(ERROR_INVALID_WINDOW_HANDLE), FALSE;
    modifiers &= kModifierBits;
    std::unique_lock hold(g_lock);
    const bool taken = std::any_of(g_keys.begin(), g_keys.end(),
                                   [&](const Registration& r) { return r.modifiers == modifiers && r.vk == vk; });
    if (taken) return SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED), FALSE;
    Registration r{hwnd, GetCurrentThreadId(), id, modifiers, vk, {}};
    hold.unlock();  // the grab waits for the server; the drain may want the registrations meanwhile
    if (X11HotKeys* x11 = X11HotKeys::Get()) {
        std::optional<std::vector<KeyGrab>> grabs = x11->Grab(modifiers, vk);
        if (!grabs) return SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED), FALSE;
        r.grabs = std::move(*grabs);
    }
    hold.lock();
    // Another thread may have taken the combination while the server answered.
    const bool takenMeanwhile = std::any_of(
        g_keys.begin(), g_keys.end(), [&](const Registration& k) { return k.modifiers == modifiers && k.vk == vk; });
    if (takenMeanwhile) {
        hold.unlock();
        if (X11HotKeys* x11 = X11HotKeys::Get()) x11->Ungrab(r.grabs);
        return SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED), FALSE;
    }
    g_keys.push_back(std::move(r));
    return TRUE;
}

BOOL UnregisterHotKey(HWND hwnd, int id) {
    std::unique_lock hold(g_lock);
    const DWORD thread = GetCurrentThreadId();
    auto it = std::find_if(g_keys.begin(), g_keys.end(), [&](const Registration& r) {
        return r.hwnd == hwnd && r.id == id && (hwnd || r.thread == thread);
    });
    if (it == g_keys.end()) return SetLastError(ERROR_HOTKEY_NOT_REGISTERED), FALSE;
    const std::vector<KeyGrab> grabs = std::move(it->grabs);
    g_keys.erase(it);
    hold.unlock();
    if (X11HotKeys* x11 = X11HotKeys::Get(); x11 && !grabs.empty()) x11->Ungrab(grabs);
    return TRUE;
}

namespace osui::detail {

bool HotKeyTakes(UINT vk) {
    const UINT held = HeldModifiers();
    std::optional<Registration> hit;
    {
        std::lock_guard hold(g_lock);
        for (const Registration& r : g_keys)
            if (r.vk == vk && r.modifiers == held) hit = r;
    }
    if (hit) Announce(*hit);
    return hit.has_value();
}

}  // namespace osui::detail
