// Placeholder until the window manager provides backing images: no window has a surface.
#include "WindowSurface.h"

namespace osui::detail {

bool LockWindowSurface(HWND, bool, WindowSurface&) { return false; }
void UnlockWindowSurface(HWND, const WindowSurface&, const QRect&) {}

}  // namespace osui::detail
