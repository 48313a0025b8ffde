#pragma once
// Logging: every line carries a module name, the source path, the line and a printf-style text.
// Lines go to "<state folder>/whiteboard/log/YYYY-MM-DD.log"; tests capture them through a hook.
#include <functional>
#include <string>

#include "oscore/Export.h"

enum class LogLevel { Debug, User, Error };

struct LogRecord {
    LogLevel level;
    std::string module;
    std::string source;
    int line;
    std::string text;  // UTF-8
};

WB_EXPORT void LogDebug(const char* module, const char* source, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
WB_EXPORT void LogUser(const char* module, const char* source, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
WB_EXPORT void LogError(const char* module, const char* source, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Wide texts are written as UTF-8.
WB_EXPORT void LogErrorW(const char* module, const char* source, int line, const wchar_t* text);

namespace tracebook {

using CaptureHook = std::function<void(const LogRecord&)>;

// While a hook is set, every record reaches it (in addition to the file). Pass {} to remove it.
WB_EXPORT void SetCaptureHook(CaptureHook hook);
// The file today's lines go to.
WB_EXPORT std::string CurrentLogFile();

}  // namespace tracebook
