#pragma once
// What happens to a camera picture on its way to the preview, a photo or a recording.
#include <string>

#include "oscore/Export.h"
#include "osmedia/Video.h"

namespace visualizer::detail {

// The picture zoomed about its centre (zoom >= 1) and turned by quarter turns clockwise, fitted back
// into the picture's own size with its aspect kept (black bars where a turn leaves room).
WB_EXPORT void ViewOf(const osmedia::VideoFrame& in, double zoom, int quarterTurns, osmedia::VideoFrame& out);

// The simulated camera's picture adjustments, 0–255 with 128 as "unchanged".
struct Adjustment {
    int brightness = 128, contrast = 128, saturation = 128;
    bool Neutral() const { return brightness == 128 && contrast == 128 && saturation == 128; }
};
void Adjust(osmedia::VideoFrame& frame, const Adjustment& adjustment);

// A 24-bit bottom-up BMP of the frame; false when the file cannot be written.
bool WriteBmp(const std::wstring& path, const osmedia::VideoFrame& frame);

}  // namespace visualizer::detail
