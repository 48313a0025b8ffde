#pragma once
// Fonts for runs, and text measured in slide points.
#include <memory>
#include <string>

#include "deckmodel/Deck.h"

namespace osui::gfx {
class Font;
}

namespace deck {

// The run's font at `scale` pixels per point; the east Asian face for text of wide characters.
std::unique_ptr<osui::gfx::Font> RunFont(const Run& run, const std::wstring& text, float scale);
// The advance of the text in the run's font, in points.
float MeasureText(const Run& run, const std::wstring& text);

}  // namespace deck
