#pragma once
// RTF of our own for the rich-text model. The writer gives 7-bit text in the rich edit's dialect
// (\ansicpg936, font and colour tables, bullets and numbering as \pn groups, \'hh in code page 936,
// \uN for the rest). The reader takes that dialect and what other writers commonly produce; it skips
// destinations it does not know and refuses input that does not parse or passes its bounds.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "osui/RichText.h"

namespace osui::rich {

struct RtfLimits {
    size_t maxInputBytes = 64u << 20;
    size_t maxDepth = 128;           // group nesting
    size_t maxTableEntries = 4096;   // fonts, colours
    size_t maxWordLength = 32;       // letters of a control word
    size_t maxFaceLength = 31;       // a face name is cut here (LF_FACESIZE − 1)
};

WB_EXPORT std::string WriteRtf(const Document& document);
// The document, or nothing when `rtf` is not RTF (no "{\rtf" start, too deep or too big).
// What follows the document's closing brace is ignored; groups left open at the end are taken as closed.
WB_EXPORT std::optional<Document> ReadRtf(std::string_view rtf, const RtfLimits& limits = {});

}  // namespace osui::rich
