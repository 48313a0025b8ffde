// The simulated camera's pattern, digital zoom and quarter turns, picture adjustments, BMP photos.
#include "Picture.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "visualizer/CameraData.h"
#include "oscore/WidePath.h"

namespace visualizer {

// Draws, transforms and saves 32-bit pictures stored top row first with no gaps between rows. The
// functions keep no state between calls, so each result depends on the arguments alone. Adjust
// works in place, ViewOf fills a second picture of the same size, and WriteBmp repacks the rows
// without alpha. The sizes and the test pattern supply a camera that needs no hardware.
std::vector<SIZE> SimulatedSizes() {
    return {SIZE{640, 480}, SIZE{1280, 720}, SIZE{1920, 1080}};
}

void DrawTestPattern(osmedia::VideoFrame& frame, int width, int height, int64_t number) {
    static constexpr std::array<uint32_t, 8> kBars{0xFFFFFFFF, 0xFF00FFFF, 0xFFFFFF00, 0xFF00FF00,
                                                   0xFFFF00FF, 0xFF0000FF, 0xFFFF0000, 0xFF000000};
    frame.width = width, frame.height = height;
    frame.bgra.resize(static_cast<size_t>(width) * height * 4);
    auto* pixels = reinterpret_cast<uint32_t*>(frame.bgra.data());
    std::vector<uint32_t> row(static_cast<size_t>(width));
    // Splits the width evenly: at 640 a bar is 80 columns wide, and x = 639 gives 639*8/640 = 7,
    // the last bar.
    for (int x = 0; x < width; ++x) row[x] = kBars[static_cast<size_t>(x) * kBars.size() / width];
    for (int y = 0; y < height; ++y) std::memcpy(pixels + static_cast<size_t>(y) * width, row.data(), row.size() * 4);
    // A block a sixth of the height moving one step a frame, wrapping around.
    const int side = std::max(1, height / 6);
    // At 640x480 the block is 80 wide and moves 8 pixels a frame over 560, so it starts again at
    // frame 70.
    const int left = static_cast<int>((number * 8) % std::max(1, width - side));
    for (int y = height / 2 - side / 2; y < height / 2 + side / 2; ++y)
        std::fill_n(pixels + static_cast<size_t>(y) * width + left, side, 0xFFFFFFFFu);
    // The frame number in binary along the bottom rows, one 8-pixel cell a bit.
    for (int bit = 0; bit < 32 && (bit + 1) * 8 <= width; ++bit) {
        // The lowest bit is leftmost: frame 5 lights cells 0 and 2.
        const uint32_t colour = (number >> bit) & 1 ? 0xFFFFFFFFu : 0xFF000000u;
        for (int y = std::max(0, height - 8); y < height; ++y)
            std::fill_n(pixels + static_cast<size_t>(y) * width + bit * 8, 8, colour);
    }
}

}  // namespace visualizer

namespace visualizer::detail {

void ViewOf(const osmedia::VideoFrame& in, double zoom, int quarterTurns, osmedia::VideoFrame& out) {
    // Brings negative turns into 0..3 as well, so -1 becomes 3.
    const int w = in.width, h = in.height, turns = ((quarterTurns % 4) + 4) % 4;
    out.width = w, out.height = h, out.timeMs = in.timeMs;
    out.bgra.assign(static_cast<size_t>(w) * h * 4, 0);
    if (w <= 0 || h <= 0) return;
    auto* target = reinterpret_cast<uint32_t*>(out.bgra.data());
    const auto* source = reinterpret_cast<const uint32_t*>(in.bgra.data());
    // Makes the cleared picture opaque black, which is what remains wherever no source pixel
    // lands.
    for (size_t i = 3; i < out.bgra.size(); i += 4) out.bgra[i] = 255;
    // The turned picture's size, fitted into w x h.
    const double tw = turns % 2 ? h : w, th = turns % 2 ? w : h;
    // A quarter turn of 640x480 gives 480x640, scaled by min(640/480, 480/640) = 0.75 to 360x480,
    // with bars of 140 at each side.
    const double fit = std::min(w / tw, h / th);
    const double ox = (w - tw * fit) / 2, oy = (h - th * fit) / 2;
    const double z = std::max(1.0, zoom);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Into the turned picture's coordinates, centred, then back through the turn and the zoom.
            const double u = (x + 0.5 - ox) / fit - tw / 2, v = (y + 0.5 - oy) / fit - th / 2;
            if (u < -tw / 2 || u >= tw / 2 || v < -th / 2 || v >= th / 2) continue;
            double sx = u, sy = v;
            // Walks back from target to source, so no target pixel inside the turned picture is
            // missed. For one clockwise turn, the top right of the result is read from the top
            // left of the source.
            if (turns == 1) sx = v, sy = -u;
            if (turns == 2) sx = -u, sy = -v;
            if (turns == 3) sx = -v, sy = u;
            // Dividing by the zoom narrows the area read around the centre; the clamp keeps
            // rounding at the edges inside the picture.
            const int px = std::clamp(static_cast<int>(sx / z + w / 2.0), 0, w - 1);
            const int py = std::clamp(static_cast<int>(sy / z + h / 2.0), 0, h - 1);
            target[static_cast<size_t>(y) * w + x] = source[static_cast<size_t>(py) * w + px];
        }
    }
}

void Adjust(osmedia::VideoFrame& frame, const Adjustment& a) {
    if (a.Neutral()) return;
    // Brightness and contrast depend on the level alone, so 256 results are worked out once. With
    // contrast 192 and brightness 138, level 160 becomes 32*192/128 + 128 + 10 = 186.
    std::array<uint8_t, 256> level{};
    for (int i = 0; i < 256; ++i)
        level[i] = static_cast<uint8_t>(std::clamp((i - 128) * a.contrast / 128 + 128 + (a.brightness - 128), 0, 255));
    for (size_t i = 0; i + 3 < frame.bgra.size(); i += 4) {
        uint8_t* p = &frame.bgra[i];
        // The weights add up to 256, so the shift keeps white at 255.
        const int grey = (p[0] * 29 + p[1] * 150 + p[2] * 77) >> 8;
        // Saturation scales the distance from grey before the table is applied: 0 leaves only
        // grey, 128 keeps the colour.
        for (int c = 0; c < 3; ++c) p[c] = level[std::clamp(grey + (p[c] - grey) * a.saturation / 128, 0, 255)];
    }
}

bool WriteBmp(const std::wstring& path, const osmedia::VideoFrame& frame) {
    if (frame.width <= 0 || frame.height <= 0) return false;
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and are stored in
    // 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(frame.width) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(frame.height);
    uint8_t header[54] = {'B', 'M'};
    auto put32 = [&header](int at, uint32_t v) { std::memcpy(header + at, &v, 4); };
    put32(2, 54 + imageBytes);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(frame.width));
    put32(22, static_cast<uint32_t>(frame.height));
    header[26] = 1, header[28] = 24;
    put32(34, imageBytes);
    std::ofstream out(os::WidePath(path), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    std::vector<char> row(rowBytes, 0);
    // A positive height in the header means the bottom row comes first.
    for (int y = frame.height - 1; y >= 0; --y) {
        const uint8_t* source = frame.bgra.data() + static_cast<size_t>(y) * frame.width * 4;
        // Copies blue, green and red, already in BMP order, and leaves out alpha. The padding
        // bytes stay zero from the row's construction.
        for (int x = 0; x < frame.width; ++x) std::memcpy(&row[static_cast<size_t>(x) * 3], source + x * 4, 3);
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    // Flushing first lets a failed write, such as on a full disk, show in the result.
    return static_cast<bool>(out.flush());
}

}  // namespace visualizer::detail
