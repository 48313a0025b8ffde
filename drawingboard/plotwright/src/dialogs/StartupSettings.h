#pragma once
// The start-up settings file "config": exactly three little-endian int32 values, no header, kept in the
// user's config folder of the suite. A value that cannot be read repeats the last one read (0 when none
// could be).
#include "oscore/Export.h"
#include <optional>
#include <string>

class CWnd;

namespace plotwright {

struct StartupOptions {
    bool ownStyles = false;       // the scene draws each figure's own line styles (display type 0)
    bool hideAxis = false;        // the transform handle is not kept while dragging
    bool noFacesOnGroup = false;  // grouping makes no faces
    bool operator==(const StartupOptions&) const = default;
};

WB_EXPORT std::string startupSettingsPath();
// The options of the file; all off when it is missing or empty.
WB_EXPORT StartupOptions readStartupOptions(const std::string& path);
// Replaces the file in one step; false (and nothing written) when it cannot be.
WB_EXPORT bool writeStartupOptions(const std::string& path, const StartupOptions& options);

}  // namespace plotwright

namespace plotwright {
// The settings command's dialog part: the options of the file at `path` shown in "启动设置选项"; on OK
// written back and answered, on cancel nothing written and nothing answered.
WB_EXPORT std::optional<StartupOptions> editStartupOptions(CWnd* owner, const std::string& path);
}  // namespace plotwright
