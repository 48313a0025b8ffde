#pragma once
// The panels' messages come from the builders as UTF-8 texts (null: nothing to say).
#include "dialogs/BoardMessages.h"
#include "oscore/Text.h"

namespace plotwright {

inline void showPanelMessage(HWND owner, const char* text) {
    if (text) showBoardMessage(owner, os::FromUtf8(text));
}

}  // namespace plotwright
