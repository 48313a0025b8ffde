#pragma once
// Showing the desktop: the window manager is asked to hide every window (or to bring them back when the
// desktop already shows), as the desktop's own "show desktop" key does.
#include <functional>

#include "oscore/Export.h"

namespace osui {

// Asks the window manager to toggle the desktop's showing; false when the request cannot be made (no
// X11 display, or a manager that does not list "_NET_SHOWING_DESKTOP"). True means asked, not done:
// the manager decides.
WB_EXPORT bool ToggleShowDesktop();
// Tests replace the request (null restores the window manager's).
WB_EXPORT void SetShowDesktopForTests(std::function<bool()> toggle);

}  // namespace osui
