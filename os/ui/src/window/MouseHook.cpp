// Low-level mouse hooks, called by input delivery before the event is routed to a window.
#include <algorithm>
#include <mutex>
#include <vector>

#include "Internal.h"
#include "osui/Input.h"
#include "osui/Messages.h"

namespace {

// Keeps one process-wide list of mouse hooks under a lock and runs them as a chain.
// MouseHooksSwallow calls the newest hook, and an older one runs only if the hook before it calls
// CallNextHookEx. Hooks run on a copy of the list with the lock released, so a hook may add or
// remove hooks from inside its own call.
struct Hook {
    uintptr_t id;
    HOOKPROC proc;
};

std::mutex g_lock;
std::vector<Hook> g_hooks;  // newest first
uintptr_t g_nextId = 1;

std::vector<Hook> Snapshot() {
    std::lock_guard lock(g_lock);
    return g_hooks;
}

// Calls the hooks from `from` on; 0 passes the event on.
LRESULT CallFrom(size_t from, int code, WPARAM wParam, LPARAM lParam) {
    const std::vector<Hook> hooks = Snapshot();
    return from < hooks.size() ? hooks[from].proc(code, wParam, lParam) : 0;
}

}  // namespace

HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HMODULE, DWORD) {
    if (idHook != WH_MOUSE_LL || !proc) return nullptr;
    std::lock_guard lock(g_lock);
    const uintptr_t id = g_nextId++;
    g_hooks.insert(g_hooks.begin(), Hook{id, proc});
    return reinterpret_cast<HHOOK>(id);
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    std::lock_guard lock(g_lock);
    auto it = std::find_if(g_hooks.begin(), g_hooks.end(),
                           [&](const Hook& h) { return h.id == reinterpret_cast<uintptr_t>(hook); });
    if (it == g_hooks.end()) return FALSE;
    g_hooks.erase(it);
    return TRUE;
}

// The caller's place is looked up by handle in a fresh copy, so a hook that removed itself during
// its call finds no match and gets 0, without the older hooks being called.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    const std::vector<Hook> hooks = Snapshot();
    for (size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i].id == reinterpret_cast<uintptr_t>(hook)) return CallFrom(i + 1, code, wParam, lParam);
    return 0;
}

namespace osui::detail {

bool MouseHooksSwallow(UINT message, POINT screen) {
    {
        std::lock_guard lock(g_lock);
        if (g_hooks.empty()) return false;
    }
    MSLLHOOKSTRUCT info{screen, 0, 0, 0, 0};
    return CallFrom(0, HC_ACTION, message, reinterpret_cast<LPARAM>(&info)) != 0;
}

}  // namespace osui::detail
