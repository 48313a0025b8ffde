#pragma once
// The user's folders, on the XDG base folders. One place decides where settings, data, logs and locks
// live; components and stand-ins ask here instead of reading the environment themselves.
#include <string>

#include "oscore/Export.h"

namespace os {

enum class KnownFolder {
    AppData,    // roaming application data: $XDG_DATA_HOME, else ~/.local/share
    Documents,  // $XDG_DOCUMENTS_DIR, the user-dirs file's entry, else ~/Documents
    Temp,       // a private per-user folder below $TMPDIR (else /tmp)
    Runtime,    // $XDG_RUNTIME_DIR, else a private per-user folder below the temp base
    Config,     // $XDG_CONFIG_HOME, else ~/.config
    State,      // $XDG_STATE_HOME, else ~/.local/state
    Cache,      // $XDG_CACHE_HOME, else ~/.cache
};

// The folder (UTF-8, no trailing separator), created when missing. Empty when it cannot be made or a
// private folder is not safely ours (wrong owner, open to others, a symbolic link).
WB_EXPORT std::string KnownFolderPath(KnownFolder folder);
WB_EXPORT std::wstring KnownFolderPathW(KnownFolder folder);

// The folder where this suite keeps its own files inside a known folder: "<folder>/whiteboard", created.
WB_EXPORT std::string SuiteFolder(KnownFolder folder);

}  // namespace os
