#pragma once
// Fonts for runs, and text measured in slide points.
#include <memory>
#include <string>

#include "deckmodel/Deck.h"

namespace osui::gfx {
class Bitmap;
class Font;
class Graphics;
class StringFormat;
}

namespace deck {

// Characters of the east Asian scripts (Han, kana, Hangul, their punctuation and full-width forms),
// which take a run's east Asian face; every other character (Latin punctuation such as dashes and
// quotes, symbols, arrows) takes its Latin face, as presentation programs choose them.
bool IsEastAsian(wchar_t c);
// The run's font at `scale` pixels per point; the east Asian face for east Asian text.
std::unique_ptr<osui::gfx::Font> RunFont(const Run& run, const std::wstring& text, float scale);
// The share of the size above the baseline in the run's Latin face (its own ascent; 0.905 for Arial
// and its twins, more for Calibri's).
float AscentShare(const Run& run);
// Where to draw text of `font` (its top, in pixels) so that its letters stand on `baseline` (pixels):
// every face keeps its own ascent, so a fallback face's letters still share the line's baseline.
float TextTop(const osui::gfx::Font& font, float baseline);
// Measures text advances in points, on a small surface of its own (one per layout: nothing outlives it,
// so a library holding it can be unloaded cleanly).
class TextMeasure {
public:
    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;
    float Advance(const Run& run, const std::wstring& text) const;

private:
    std::unique_ptr<osui::gfx::Bitmap> surface_;
    std::unique_ptr<osui::gfx::Graphics> graphics_;
    std::unique_ptr<osui::gfx::StringFormat> format_;
};

}  // namespace deck
