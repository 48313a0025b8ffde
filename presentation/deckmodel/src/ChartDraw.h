#pragma once
// Charts drawn from the values their part caches: plot area, value axis with gridlines, category labels,
// columns, bars, lines or pie slices, and the legend.
#include "deckmodel/Deck.h"

namespace osui::gfx {
class Graphics;
}

namespace deck {

void DrawChart(osui::gfx::Graphics& g, const Shape& shape, const Chart& chart, float scale);

}  // namespace deck
