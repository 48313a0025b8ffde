#pragma once
// SVG pictures rendered to PNG bytes (anti-aliased, transparent background), for the build tools that
// make the picture pack. Needs the user-interface layer started (osui::InitUi).
#include <string>

#include "oscore/Export.h"

namespace osui {

// False, with nothing written, when the file is not a valid SVG picture or cannot be encoded.
WB_EXPORT bool RenderSvgToPng(const std::string& svgPath, int width, int height, std::string& png);

}  // namespace osui
