#pragma once
// Screen grabs: what the screen shows, every program's windows included, as a picture. On an X11 display
// (a desktop or Xvfb) the root window is read through the toolkit; on the offscreen platform the layer's
// own top-level windows are laid over a desktop picture the tests set. Wayland lets no client read the
// screen, so a grab there fails and says so. The screen DC (GetDC(null)) reads the same picture as a
// blit source.
#include <string>

#include "oscore/Export.h"
#include "osui/Types.h"
#include "osui/Window.h"

namespace osui {

// The screen's pixels inside `area` (virtual-screen coordinates), opaque premultiplied ARGB; parts
// beyond every screen are black. False, with the reason in `whyNot`, where the screen cannot be read.
WB_EXPORT bool GrabScreen(const RECT& area, Pixels& out, std::string* whyNot = nullptr);
// The desktop under the windows on the offscreen platform (placed at virtual (0, 0)); null: black.
WB_EXPORT void SetDesktopPictureForTests(const Pixels* desktop);

}  // namespace osui
