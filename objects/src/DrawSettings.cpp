/*
 * Passes the page objects' reads and writes of the drawing settings on to Util::Property, so that
 * they need not use its types.
 */
#include "DrawSettings.h"

#include "groundwork/Property.h"

namespace pagemodel {

std::wstring CurrentDrawType() {
    std::wstring type, subType;
    Util::Property::GetCurrentDrawType(type, subType);
    return type;
}

int32_t CurrentShowMode() {
    emShowMode mode = SHOW_MODE_0;
    Util::Property::GetShowMode(mode);
    return mode;
}

bool GetSettingsBgColor(uint32_t& argb) {
    Util::Property::Color colour;
    // On failure argb is left untouched, which lets callers preset their default.
    if (!Util::Property::GetBgColor(colour)) return false;
    argb = colour.Argb;
    return true;
}

void SetSettingsBgColor(uint32_t argb) {
    Util::Property::SetBgColor(Util::Property::Color{argb});
}

}  // namespace pagemodel
