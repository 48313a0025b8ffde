#pragma once
// The steps every object's DrawToCache shares after painting into the engine's cached drawing.
#include "interfaces/DrawContext.h"

namespace pagemodel {

// Copies the area (page pixels, scaled by the context's zoom when it is not 1) from the cached drawing
// to the context's window, moved by minus the scroll origin, under the context's lock.
void CopyCachedArea(CachedDrawContext* context, RECT area);
// Tells the engine one drawing step is done.
void NotifyRedraw(CachedDrawContext* context);

}  // namespace pagemodel
