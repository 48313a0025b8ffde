#pragma once
// What the page objects read and write of the shared drawing settings: the current draw type, the show
// mode and the page background colour.
#include <cstdint>
#include <string>

namespace pagemodel {

std::wstring CurrentDrawType();
int32_t CurrentShowMode();
// False while no drawing settings are available; the caller keeps its own default then.
bool GetSettingsBgColor(uint32_t& argb);
void SetSettingsBgColor(uint32_t argb);

}  // namespace pagemodel
