#pragma once
// Number texts that do not depend on the process locale, and the pictures of the picture module.
#include <map>
#include <memory>
#include <string>

#include "oscore/Export.h"
#include "osui/GfxImage.h"

namespace gadgetry {

WB_EXPORT std::wstring Fixed(double value, int decimals);  // "12.5" with 1 decimal
WB_EXPORT float ParseFloat(const std::wstring& text, float fallback);
// The picture of that id and type "PNG", or null when the module has none.
WB_EXPORT std::unique_ptr<osui::gfx::Image> LoadPicture(unsigned id);

// Pictures loaded once each (a missing one stays missing).
class WB_EXPORT PictureCache {
public:
    osui::gfx::Image* Get(unsigned id);

private:
    std::map<unsigned, std::unique_ptr<osui::gfx::Image>> pictures_;
};

}  // namespace gadgetry
