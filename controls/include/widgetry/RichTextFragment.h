#pragma once
// The SVG text fragment of the rich-edit control: paragraphs, display lines and runs with their measured
// places, and the control's RTF beside them. Written from the rich-text model and read back into it.
#include <cstddef>
#include <functional>
#include <string>

#include "oscore/Export.h"
#include "osui/RichText.h"

namespace widgetry {

struct TextExtent {
    float width = 0, height = 0;
};
// The extent of `text` in a face at whole points with GDI+ style bits (1 bold, 2 italic, 4 underline).
using TextMeasurer = std::function<TextExtent(const std::wstring& text, const std::wstring& face, int points, int style)>;
// The characters of the display line holding `pos`, its carriage return not counted (EM_LINELENGTH).
using DisplayLineLength = std::function<size_t(size_t pos)>;

// GDI+ MeasureString on the screen's device context, trailing spaces measured.
WB_EXPORT TextExtent MeasureOnScreen(const std::wstring& text, const std::wstring& face, int points, int style);

struct FragmentSource {
    const osui::rich::Document* document = nullptr;
    osui::rich::CharFormat defaults;  // the control's default character format
    std::string rtf;                  // the control's RTF text
    TextMeasurer measure = MeasureOnScreen;
    DisplayLineLength lineLength;     // empty: every paragraph is one display line
};

// The fragment; empty for an empty document.
WB_EXPORT std::wstring WriteTextFragment(const FragmentSource& source);

// Replaces `document` by the fragment's content: its "rtf-text" (at most 10240 characters, each taken
// as one byte) when present and readable, else its paragraph, line and run elements. False, with the
// document unchanged, for an empty text, no XML, or no "g" and "text" elements.
WB_EXPORT bool ReadTextFragment(const std::wstring& fragment, osui::rich::Document& document);

}  // namespace widgetry
