#pragma once
// Drawing on worker threads. The toolkit's painter hands the spans of every large fill to its shared
// worker pool and waits for them, unless it already runs on that pool: pictures drawn side by side on
// threads of their own spent most of their time waking each other. Work started here runs on that pool,
// so each picture is filled by its own thread alone.
#include <functional>
#include <future>

#include "oscore/Export.h"

namespace osui::gfx {

// Runs `draw` on a drawing worker; the future answers its result (or carries what it threw).
WB_EXPORT std::future<bool> DrawOnWorker(std::function<bool()> draw);

}  // namespace osui::gfx
