#pragma once
// The presentation model written as a .pptx package: the slide size, each slide's background and its
// shapes (auto shapes, lines, freeforms, pictures, text boxes with runs and bullets, media behind a
// picture). One theme, one master and one blank layout are written with them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "deckmodel/Deck.h"

namespace deck {

// The package's bytes.
std::vector<uint8_t> WriteDeck(const Deck& deck);
// Written straight into a file beside the target (media files copied in piece by piece) and put in its
// place only when complete; false when it cannot be written or a media file cannot be read.
bool SaveDeckFile(const Deck& deck, const std::string& path);

// A package written into a file beside the target slide by slide: each slide's part (and its pictures
// and media) goes into the file as it is added, so that the slide's model may go; Close writes the
// parts that name every slide and puts the file in the target's place. One not closed, or whose
// writing failed, leaves the target as it was.
class DeckFileWriter {
public:
    explicit DeckFileWriter(const std::string& path);
    ~DeckFileWriter();
    DeckFileWriter(const DeckFileWriter&) = delete;
    DeckFileWriter& operator=(const DeckFileWriter&) = delete;
    bool AddSlide(const Slide& slide);
    // The slides' size in points; false (and the target as it was) when any part could not be written.
    bool Close(float width, float height);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace deck
