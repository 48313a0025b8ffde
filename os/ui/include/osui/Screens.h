#pragma once
// Screens: the monitor list, work areas and screen metrics. Tests inject their own monitor list.
#include <vector>

#include "oscore/Export.h"
#include "osui/Types.h"

namespace osui {

struct MonitorInfo {
    RECT rect;  // in virtual-screen coordinates
    RECT work;  // the work area (without panels)
    bool primary;
};

// The primary monitor comes first.
WB_EXPORT std::vector<MonitorInfo> EnumMonitors();
// Replaces the real list until called with an empty list.
WB_EXPORT void SetMonitorsForTests(std::vector<MonitorInfo> monitors);

}  // namespace osui
