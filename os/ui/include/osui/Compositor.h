#pragma once
// Whether the desktop composes translucent windows. Without a compositor a translucent (layered) window
// would show black where it is see-through: such windows get a window shape instead, their pixels that
// are not fully transparent, drawn over what the screen showed beneath the window as it came up or moved.
#include <optional>

#include "oscore/Export.h"
#include "osui/Types.h"

namespace osui {

// X11: a compositing manager owns the screen's "_NET_WM_CM_S<n>" selection. Other platforms (and the
// offscreen one) compose, or need no shape.
WB_EXPORT bool CompositorRunning();
// Tests decide the answer; nothing goes back to the desktop's.
WB_EXPORT void SetCompositorForTests(std::optional<bool> running);
// Whether the shown top-level window takes the desktop's pointer and shows at the screen point: inside its
// shape; a window without shape everywhere on its rectangle. Nothing for a window that is not shown.
WB_EXPORT std::optional<bool> ShapeContains(HWND hwnd, POINT screen);
// The window the desktop is told owns the shown window (it keeps it above that one); null for none.
WB_EXPORT HWND DesktopOwner(HWND hwnd);

}  // namespace osui
