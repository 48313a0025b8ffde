#pragma once
// Where the parts of a message box go: its size from its text, measured in the font the text is drawn
// in and wrapped at a width that is a share of the work area, the button row below the text, the box
// centred on its owner (or the work area) and kept inside the work area.
#include <string>

#include "osui/Types.h"

namespace osui::detail {

inline constexpr int kMessageBoxButtonWidth = 80, kMessageBoxButtonHeight = 28, kMessageBoxButtonGap = 10;

struct MessageBoxLayout {
    SIZE client{};           // the box's client area
    RECT textRect{};         // the text's control, in client coordinates
    std::wstring shownText;  // the text with a line break wherever it wraps
    POINT firstButton{};     // the top-left of the first button; the others follow to its right
};

// The layout of a box with `text` and `buttons` buttons inside the work area `work`.
MessageBoxLayout LayOutMessageBox(const std::wstring& text, int buttons, const RECT& work);

// The box's window rectangle: `size` centred on `around` and moved (then cut) into `work`.
RECT PlaceMessageBox(SIZE size, const RECT& around, const RECT& work);

}  // namespace osui::detail
