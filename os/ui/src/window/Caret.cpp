// The caret: one per thread, as the platform keeps it; a window destroyed with it takes it along.
#include "osui/Input.h"

namespace {

struct Caret {
    osui::CaretState state;
    int hideCount = 1;  // a new caret is hidden until shown
};

thread_local Caret t_caret;

bool OwnsCaret(HWND hwnd) {
    return t_caret.state.owner && (!hwnd || hwnd == t_caret.state.owner) && ::IsWindow(t_caret.state.owner);
}

}  // namespace

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
    if (!::IsWindow(hwnd)) return FALSE;
    t_caret = Caret{};
    t_caret.state.owner = hwnd;
    t_caret.state.size = SIZE{width, height};
    return TRUE;
}

BOOL DestroyCaret() {
    const bool had = t_caret.state.owner != nullptr;
    t_caret = Caret{};
    return had ? TRUE : FALSE;
}

BOOL SetCaretPos(int x, int y) {
    if (!OwnsCaret(nullptr)) return FALSE;
    t_caret.state.pos = POINT{x, y};
    return TRUE;
}

BOOL GetCaretPos(POINT* pt) {
    if (!pt || !OwnsCaret(nullptr)) return FALSE;
    *pt = t_caret.state.pos;
    return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
    if (!OwnsCaret(hwnd)) return FALSE;
    if (t_caret.hideCount > 0) --t_caret.hideCount;
    t_caret.state.shown = t_caret.hideCount == 0;
    return TRUE;
}

BOOL HideCaret(HWND hwnd) {
    if (!OwnsCaret(hwnd)) return FALSE;
    ++t_caret.hideCount;
    t_caret.state.shown = false;
    return TRUE;
}

namespace osui {
CaretState GetCaretState() {
    if (!OwnsCaret(nullptr)) return {};
    return t_caret.state;
}
}  // namespace osui
