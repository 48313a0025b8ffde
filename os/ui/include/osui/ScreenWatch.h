#pragma once
// Tells the program when the screens change (one added or removed, the primary one or a geometry
// changed). The handler runs on the user-interface thread.
#include <functional>

#include "oscore/Export.h"

namespace osui {

WB_EXPORT void SetScreenChangeHandler(std::function<void()> handler);  // empty: none
// What a change of the screens does, for tests (the offscreen platform has one fixed screen).
WB_EXPORT void NotifyScreensChanged();

}  // namespace osui
