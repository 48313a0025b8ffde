#pragma once
// Tells a window about every left-button press: WM_MOUSEHOOK_LBUTTONDOWN is posted to the notify window
// with the press's screen position (x in the low, y in the high 16 bits of lParam). The layer sees the
// presses inside the suite's own windows.
#include "oscore/Export.h"
#include "osui/Types.h"

namespace CommonUtil::MouseHook {

// 0 when a hook is already installed (the first windows stay); else installs it and answers 1.
WB_EXPORT int StartHook(HWND window, HWND notifyWindow);
// 1 when the hook was removed; 0 when removal failed or none is installed.
WB_EXPORT int StopHook();

}  // namespace CommonUtil::MouseHook
