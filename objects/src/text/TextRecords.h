#pragma once
// The paragraph, line and run records of the text kinds: their page elements, the frame "rect",
// plain text and drawing. Shared by the text object and the text image.
#include <string>
#include <vector>

#include "../SvgIo.h"
#include "pagemodel/GraphicText.h"

namespace osui::gfx {
class Graphics;
}

namespace pagemodel::text {

struct TextHeader {
    int32_t codePage = 936, defLang = 2052, defLangFE = 2052;
};

// The "rect" child of the context's element, written only for frame flags other than 0.
void WriteFrameRect(SvgIoContext* context, const TextFrameStyle& style);
void ReadFrameRect(SvgIoContext* context, TextFrameStyle& style);
// The "text" child with its paragraphs; false when it cannot be made or is missing.
bool WriteTextElement(SvgIoContext* context, const TextHeader& header, const std::vector<TextParagraph>& paragraphs);
bool ReadTextElement(SvgIoContext* context, TextHeader& header, std::vector<TextParagraph>& paragraphs);

// The runs' texts without their "#" marks, one after the other.
std::wstring PlainText(const std::vector<TextParagraph>& paragraphs);
// One paragraph, line and run holding `text` with its "#" marks; answers the bound of the measured text.
RECT MakePlainText(std::vector<TextParagraph>& paragraphs, const wchar_t* text);

// The frame line and fill inside the bound, then every run at the factor `zoom`.
void DrawFrame(osui::gfx::Graphics* g, const RECT& bound, const TextFrameStyle& style);
void DrawParagraphs(osui::gfx::Graphics* g, const std::vector<TextParagraph>& paragraphs, float zoom);

// Every run's alpha; answers the last run's previous alpha, or kNoStyleValue without runs.
int32_t SetRunsOpacity(std::vector<TextParagraph>& paragraphs, int32_t alpha);

// The bound a reader makes of "editWidth" and "editHeight": (−5, −5, width + 10, height + 5).
RECT EditBound(int32_t width, int32_t height);

}  // namespace pagemodel::text
