#pragma once
// Slides drawn on the os/ui graphics object at a scale of pixels per slide point, and the text layout
// that places every character (the run bounds the importer reports come from it).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "deckmodel/Deck.h"

namespace osui::gfx {
class Bitmap;
class Graphics;
}

namespace deck {

struct PlacedText {
    // One stretch of a run on one line: characters [start, start + length) of the run.
    struct Piece {
        size_t paragraph = 0, run = 0, start = 0, length = 0;
        float x = 0, y = 0, width = 0, lineHeight = 0;  // slide points; y is the line's top
        float baseline = 0;                              // where the line's letters stand
    };
    struct Mark {
        size_t paragraph = 0;
        float x = 0, y = 0, lineHeight = 0;
        float baseline = 0;  // of the paragraph's first line
    };
    struct Place {
        float x = 0, y = 0;
    };
    std::vector<Piece> pieces;
    std::vector<Mark> bullets;
    std::vector<Place> chars;  // by position in TextBody::Text()
};

// Lays the text out inside the box (insets, margins, wrapping, alignment, anchoring).
PlacedText LayoutText(const TextBody& text, const Box& box);

// A table's row heights: each at least its own, grown to the wrapped texts of its cells (those spanning
// one row).
std::vector<float> TableRowHeights(const Shape& table);

// The background and the layout's and master's graphics, without the slide's shapes.
void DrawBackground(osui::gfx::Graphics& g, const Slide& slide, const Deck& deck, float scale);
void DrawSlide(osui::gfx::Graphics& g, const Slide& slide, const Deck& deck, float scale);
void DrawShape(osui::gfx::Graphics& g, const Shape& shape, float scale);

// A surface the pictures are painted on one after the other, so that each picture neither allocates
// nor blanks a new one (it grows to the largest asked for). It remembers the last few pictures it
// encoded (the latest of each size): a picture painted again pixel for pixel (a slide background from the master, the same shape
// on every slide) takes the file made before instead of being encoded again. It holds a toolkit
// bitmap: it goes before the toolkit does.
class PictureCanvas {
public:
    PictureCanvas();
    ~PictureCanvas();
    PictureCanvas(const PictureCanvas&) = delete;
    PictureCanvas& operator=(const PictureCanvas&) = delete;
    osui::gfx::Bitmap& Of(int width, int height);
    // The PNG file of the picture at `rows` (premultiplied B, G, R, A bytes, `stride` apart); empty
    // when it cannot be encoded.
    const std::vector<uint8_t>& PngOf(const uint8_t* rows, int width, int height, int stride);

private:
    struct Encoded {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels;  // rows of width * 4 bytes
        std::vector<uint8_t> png;
    };
    std::vector<uint32_t> pixels_;
    std::unique_ptr<osui::gfx::Bitmap> bitmap_;
    int width_ = 0, height_ = 0;
    std::vector<Encoded> recent_;  // one a size, the latest used first
};

// A PNG of width x height pixels (cleared to `clear`, ARGB) painted by `paint`; false when the size is
// out of range or the file cannot be written.
bool WritePng(const std::wstring& path, int width, int height, uint32_t clear,
              const std::function<void(osui::gfx::Graphics&)>& paint);
bool WritePng(PictureCanvas& canvas, const std::wstring& path, int width, int height, uint32_t clear,
              const std::function<void(osui::gfx::Graphics&)>& paint);

inline constexpr int kMaxPictureSide = 16384;

}  // namespace deck
