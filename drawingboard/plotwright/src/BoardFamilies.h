#pragma once
// Runs every family's registration on a new view (the list is BoardFamilies.cpp).
#include <oscore/Export.h>

#include <functional>

class CSKView;

namespace plotwright {
class BoardExtensions;

void registerFamilies(CSKView& view, BoardExtensions& extensions);
}  // namespace plotwright
