// A presentation of any bytes: a whole package (an input beginning "PK"), or the shapes of one slide,
// put into a package made here so that they reach the model past the zip's checks. Read within the
// limits, then every slide laid out and drawn small, the freeform nodes of every shape walked.
#include <vector>

#include "deckmodel/Deck.h"
#include "deckmodel/Geometry.h"
#include "deckmodel/Render.h"
#include "decktest/PptxBuilder.h"
#include "osui/App.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "wbfuzz/FuzzInput.h"

namespace {

void Walk(const deck::Shape& shape) {
    deck::FreeformNodes(shape);
    deck::ShapeFigures(shape);
    if (shape.hasTextFrame) deck::LayoutText(shape.text, shape.box);
    for (const deck::Shape& child : shape.children) Walk(child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ui = osui::InitUi();
    wbfuzz::Require(ui, "the toolkit starts");
    deck::DeckLimits limits;
    limits.package.maxTotalBytes = 64u << 20;
    limits.package.maxPartBytes = 16u << 20;
    limits.maxShapes = 2000;
    deck::Deck d;
    std::vector<uint8_t> bytes(data, data + size);
    if (size < 2 || data[0] != 'P' || data[1] != 'K')
        bytes = decktest::PptxBuilder().AddSlide({std::string(wbfuzz::Bytes(data, size))}).Bytes(false);
    const deck::DeckError error = deck::LoadDeck(std::move(bytes), d, limits);
    wbfuzz::Layout(error == deck::DeckError::None);
    wbfuzz::Require((error == deck::DeckError::None) == !d.slides.empty(), "slides only from a whole deck");
    osui::gfx::Bitmap bitmap(96, 72);
    osui::gfx::Graphics g(&bitmap);
    const float scale = 96.0f / d.width;
    for (size_t i = 0; i < d.slides.size() && i < 4; ++i) {
        for (const deck::Shape& shape : d.slides[i].shapes) Walk(shape);
        deck::DrawSlide(g, d.slides[i], d, scale);
    }
    return 0;
}
