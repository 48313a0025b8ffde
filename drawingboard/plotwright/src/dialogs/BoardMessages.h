#pragma once
// What every dialog of the board shares besides data exchange: its plain messages, the evaluation of
// typed values, and the colour and font pickers of its colour and font buttons.
#include "oscore/Export.h"
#include <string>

#include "numerant/Vector.h"
#include "osui/NarrowText.h"
#include "osui/Types.h"

namespace plotwright {

// A modal message with an OK button (the board's messages: fixed texts).
WB_EXPORT void showBoardMessage(HWND owner, const std::wstring& text, UINT flags = 0);

// A typed value: an expression of the figure kit's calculator ("90", "1/3", "2*pi").
WB_EXPORT double evaluateExpression(const std::string& text);
// A typed value limited to 0..1; one that is not a number counts as 0.
WB_EXPORT double evaluateUnitValue(const std::string& text);

// One board unit of a typed length, in page pixels.
inline constexpr float kUnitPixels = 50.0f;

// The colour picker preset with the stored colour (each component × 255, truncated); on OK the picked
// colour is stored back as components ÷ 255. False on cancel (the colour stays).
WB_EXPORT bool pickColour(HWND owner, GVector3& colour);
// The font picker (screen fonts, effects) preset with the stored font; on OK the picked one replaces it.
WB_EXPORT bool pickFont(HWND owner, LOGFONTA& font);

}  // namespace plotwright
