#pragma once
// The presentation model written as a .pptx package: the slide size, each slide's background and its
// shapes (auto shapes, lines, freeforms, pictures, text boxes with runs and bullets, media behind a
// picture). One theme, one master and one blank layout are written with them.
#include <cstdint>
#include <string>
#include <vector>

#include "deckmodel/Deck.h"

namespace deck {

// The package's bytes.
std::vector<uint8_t> WriteDeck(const Deck& deck);
// Written straight into a file beside the target (media files copied in piece by piece) and put in its
// place only when complete; false when it cannot be written or a media file cannot be read.
bool SaveDeckFile(const Deck& deck, const std::string& path);

}  // namespace deck
