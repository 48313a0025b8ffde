#pragma once
// The ordered lists that cross the component interfaces.
#include <cstdint>
#include <string>
#include <vector>

#include "osui/GfxTypes.h"

class IGraphicObject;

using GraphicObjectList = std::vector<IGraphicObject*>;
using IdList = std::vector<int32_t>;
using PointFList = std::vector<osui::gfx::PointF>;
using StringList = std::vector<std::wstring>;
