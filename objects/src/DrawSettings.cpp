#include "DrawSettings.h"

// The drawing settings of the shared basics are not available to this library yet: every read answers
// "no settings" (draw type empty, show mode 0, no background colour) and writes are dropped.
namespace pagemodel {

std::wstring CurrentDrawType() {
    return {};
}
int32_t CurrentShowMode() {
    return 0;
}
bool GetSettingsBgColor(uint32_t&) {
    return false;
}
void SetSettingsBgColor(uint32_t) {}

}  // namespace pagemodel
