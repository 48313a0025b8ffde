#pragma once
// The translator's exports, called by the board engine on its user-interface thread.
#include "oscore/Export.h"
#include "osui/Types.h"

extern "C" {
// Shows the result window beside `rect` (screen pixels) and looks `text` (code page 936) up; returns
// when the lookup has finished. TRUE always: failures show in the window.
WB_EXPORT BOOL TranslateText(const char* text, const RECT& rect);
// Hides the window and empties its texts. TRUE always.
WB_EXPORT BOOL CloseTranslate();
// True while the window exists and is shown.
WB_EXPORT bool IsTransDlgShow();
}
