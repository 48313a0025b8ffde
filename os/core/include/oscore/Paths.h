#pragma once
#include <string>

#include "oscore/Export.h"

namespace os {

// The folder of the running program (bin/ of the build): programs, libraries and tests live there.
WB_EXPORT std::string ProgramFolder();

}  // namespace os
