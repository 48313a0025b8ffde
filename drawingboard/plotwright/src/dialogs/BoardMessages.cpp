/*
 * Wraps the system message box and the colour and font pickers, and turns typed text into numbers
 * through a GMulCalculator. Each picker converts the caller's value to the form its dialog takes.
 * The result is written back only after the user accepts, so a cancel leaves the argument as it
 * was.
 */
#include "dialogs/BoardMessages.h"

#include "figcore/GMulCalculator.h"
#include "oscore/Text.h"
#include "osui/Dialogs.h"

namespace plotwright {
namespace {

// Truncates instead of rounding: 0.5 gives 127.5 and so 127. Nothing is clamped here, so
// components are expected within 0..1.
BYTE toByte(float component) { return static_cast<BYTE>(static_cast<int>(component * 255.0f)); }

}  // namespace

void showBoardMessage(HWND owner, const std::wstring& text, UINT flags) {
    MessageBoxW(owner, text.c_str(), L"", MB_OK | flags);
}

double evaluateExpression(const std::string& text) {
    GMulCalculator calculator;
    return calculator.Engine(text.c_str());
}

double evaluateUnitValue(const std::string& text) {
    const double v = evaluateExpression(text);
    // NaN fails both comparisons and ends at 0; 1.7 gives 1 and -2 gives 0.
    return v > 1.0 ? 1.0 : (v > 0.0 ? v : 0.0);
}

bool pickColour(HWND owner, GVector3& colour) {
    const COLORREF preset = RGB(toByte(colour.x), toByte(colour.y), toByte(colour.z));
    const auto picked = osui::ShowColorDialog(owner, preset);
    if (!picked) return false;
    colour = GVector3(GetRValue(*picked) / 255.0f, GetGValue(*picked) / 255.0f, GetBValue(*picked) / 255.0f);
    return true;
}

bool pickFont(HWND owner, LOGFONTA& font) {
    LOGFONTW wide = osui::WideLogFont(font);
    if (!osui::ShowFontDialog(owner, wide)) return false;
    // Copied field by field because the two structures differ in the character type of the face
    // name, which is converted to code page 936 below.
    LOGFONTA narrow{};
    narrow.lfHeight = wide.lfHeight;
    narrow.lfWidth = wide.lfWidth;
    narrow.lfEscapement = wide.lfEscapement;
    narrow.lfOrientation = wide.lfOrientation;
    narrow.lfWeight = wide.lfWeight;
    narrow.lfItalic = wide.lfItalic;
    narrow.lfUnderline = wide.lfUnderline;
    narrow.lfStrikeOut = wide.lfStrikeOut;
    narrow.lfCharSet = wide.lfCharSet;
    narrow.lfOutPrecision = wide.lfOutPrecision;
    narrow.lfClipPrecision = wide.lfClipPrecision;
    narrow.lfQuality = wide.lfQuality;
    narrow.lfPitchAndFamily = wide.lfPitchAndFamily;
    os::CopyToCp936Buffer(wide.lfFaceName, narrow.lfFaceName, sizeof narrow.lfFaceName);
    font = narrow;
    return true;
}

}  // namespace plotwright
