// Hooks: low-level mouse hooks, called by input delivery before the event is routed to a window, and
// WH_CALLWNDPROC hooks, called before a window of their thread handles a sent message.
#include <algorithm>
#include <mutex>
#include <vector>

#include "Internal.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "osui/WindowExtras.h"

namespace {

// Keeps one process-wide list of hooks and runs them for input and sent messages. Each delivery
// copies the matching hooks under the lock and calls the first one after releasing it; that hook
// decides whether the next runs by calling CallNextHookEx, which finds its place again by id. A
// nonzero result from a mouse or keyboard chain swallows the event, while results of the
// sent-message chain are dropped. The touch functions are separate and keep their state in a
// window property.
struct Hook {
    uintptr_t id;
    int kind;       // WH_MOUSE_LL, WH_KEYBOARD_LL or WH_CALLWNDPROC
    DWORD thread;   // WH_CALLWNDPROC: the thread whose windows it sees
    HOOKPROC proc;
};

std::mutex g_lock;
std::vector<Hook> g_hooks;  // newest first
uintptr_t g_nextId = 1;

// The hooks of one kind (and thread), newest first.
std::vector<Hook> Chain(int kind, DWORD thread) {
    // Callers must not hold g_lock, which is not recursive. They get a copy so that hook
    // procedures run unlocked and may install or remove hooks themselves.
    std::lock_guard lock(g_lock);
    std::vector<Hook> chain;
    for (const Hook& h : g_hooks)
        if (h.kind == kind && (kind != WH_CALLWNDPROC || h.thread == thread)) chain.push_back(h);
    return chain;
}

// Calls the chain from `from` on; 0 passes the event on.
LRESULT CallFrom(const std::vector<Hook>& chain, size_t from, int code, WPARAM wParam, LPARAM lParam) {
    return from < chain.size() ? chain[from].proc(code, wParam, lParam) : 0;
}

}  // namespace

HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HMODULE, DWORD threadId) {
    if ((idHook != WH_MOUSE_LL && idHook != WH_KEYBOARD_LL && idHook != WH_CALLWNDPROC) || !proc) return nullptr;
    // A WH_CALLWNDPROC hook with thread 0 is tied to the calling thread. For the two low-level
    // kinds the stored thread plays no part, since Chain ignores it.
    const DWORD thread = idHook == WH_CALLWNDPROC && threadId == 0 ? GetCurrentThreadId() : threadId;
    std::lock_guard lock(g_lock);
    // Ids count up from 1, so a handle made from one differs from the nullptr that reports
    // failure.
    const uintptr_t id = g_nextId++;
    g_hooks.insert(g_hooks.begin(), Hook{id, idHook, thread, proc});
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

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    Hook self{};
    {
        // The lock must end with this block, because Chain takes it again.
        std::lock_guard lock(g_lock);
        auto it = std::find_if(g_hooks.begin(), g_hooks.end(),
                               [&](const Hook& h) { return h.id == reinterpret_cast<uintptr_t>(hook); });
        // A hook that was removed while its procedure ran has no place in the chain any more; 0
        // lets the event pass.
        if (it == g_hooks.end()) return 0;
        self = *it;
    }
    const std::vector<Hook> chain = Chain(self.kind, self.thread);
    for (size_t i = 0; i < chain.size(); ++i)
        if (chain[i].id == self.id) return CallFrom(chain, i + 1, code, wParam, lParam);
    return 0;
}

namespace {
constexpr const wchar_t* kTouchProperty = L"osui.touch";
}

BOOL RegisterTouchWindow(HWND hwnd, unsigned long flags) {
    // Bit 32 marks the window as registered even when flags is 0: flags 2 is stored as
    // 0x100000002, and IsTouchWindow cuts the mark off again with its 32-bit mask.
    return SetPropW(hwnd, kTouchProperty, reinterpret_cast<void*>(uintptr_t(flags) | 0x100000000ull));
}

BOOL UnregisterTouchWindow(HWND hwnd) { return RemovePropW(hwnd, kTouchProperty) != nullptr; }

BOOL IsTouchWindow(HWND hwnd, unsigned long* flags) {
    const auto value = reinterpret_cast<uintptr_t>(GetPropW(hwnd, kTouchProperty));
    if (flags) *flags = (unsigned long)(value & 0xFFFFFFFFu);
    return value != 0;
}

namespace osui::detail {

bool MouseHooksSwallow(UINT message, POINT screen) {
    const std::vector<Hook> chain = Chain(WH_MOUSE_LL, 0);
    if (chain.empty()) return false;
    MSLLHOOKSTRUCT info{screen, 0, 0, 0, 0};
    // The hooks get a pointer to a local structure, valid only until this call returns.
    return CallFrom(chain, 0, HC_ACTION, message, reinterpret_cast<LPARAM>(&info)) != 0;
}

bool KeyboardHooksSwallow(UINT message, UINT vk) {
    const std::vector<Hook> chain = Chain(WH_KEYBOARD_LL, 0);
    if (chain.empty()) return false;
    KBDLLHOOKSTRUCT info{vk, 0, message == WM_KEYUP ? 0x80u : 0u, 0, 0};
    return CallFrom(chain, 0, HC_ACTION, message, reinterpret_cast<LPARAM>(&info)) != 0;
}

void CallWndProcHooks(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool fromOtherThread) {
    const WindowPtr w = Find(hwnd);
    if (!w) return;
    // The thread that owns the window selects the hooks, not the thread that sent the message.
    const std::vector<Hook> chain = Chain(WH_CALLWNDPROC, w->thread);
    if (chain.empty()) return;
    CWPSTRUCT info{lParam, wParam, msg, hwnd};
    CallFrom(chain, 0, HC_ACTION, fromOtherThread ? 1 : 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace osui::detail
