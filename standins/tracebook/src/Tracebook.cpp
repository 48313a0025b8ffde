/*
 * Turns each log call into a record, shows it to the capture hook and appends it as one line to
 * the day's file. The printf-style calls format their text in EmitV, while LogErrorW converts its
 * own; both end in Emit, where one lock covers the hook and the write. The file is opened anew for
 * each record, so lines move to the next file when the local date changes.
 */
#include "tracebook/Tracebook.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "oscore/KnownFolders.h"
#include "oscore/Text.h"

namespace {

std::mutex g_lock;
tracebook::CaptureHook g_hook;

// The suite's log folder inside the user's state folder; the temp folder when that cannot be made.
std::string LogFolder() {
    std::string folder = os::SuiteFolder(os::KnownFolder::State);
    if (folder.empty()) folder = os::SuiteFolder(os::KnownFolder::Temp);
    return folder + "/log";
}

std::string Today(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // The format's result must fit in 31 characters, as the return value of strftime is not
    // checked.
    char buf[32];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "DEBUG";
        case LogLevel::User: return "USER";
        case LogLevel::Error: return "ERROR";
    }
    return "?";
}

void Emit(LogRecord record) {
    std::lock_guard lock(g_lock);
    // The hook runs first, so it gets the record even when the file cannot be opened. It runs
    // under the lock, which is not recursive: a hook must not log or call SetCaptureHook.
    if (g_hook) g_hook(record);
    std::error_code ec;
    const std::string file = tracebook::CurrentLogFile();
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    std::ofstream out(file, std::ios::app);
    if (out)
        out << Today("%H:%M:%S") << ' ' << LevelName(record.level) << ' ' << record.module << ' '
            << record.source << ':' << record.line << ' ' << record.text << '\n';
}

void EmitV(LogLevel level, const char* module, const char* source, int line, const char* format,
           va_list args) {
    char small[512];
    va_list copy;
    // Formatting uses up an argument list, so the first try works on a copy and leaves args for a
    // second.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format ? format : "", copy);
    va_end(copy);
    std::string text;
    if (n >= static_cast<int>(sizeof small)) {
        // vsnprintf returns the full length without the terminator. For 5001 characters the text
        // grows to 5002, is formatted again and is cut back to 5001; 511 still fit the small
        // buffer.
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(n));
    } else if (n > 0) {
        text.assign(small, static_cast<size_t>(n));
    }
    Emit({level, module ? module : "", source ? source : "", line, std::move(text)});
}

}  // namespace

// A macro because va_start must stand in the variadic function itself; it relies on the parameter
// names used there.
#define WB_LOG_BODY(level)                                  \
    va_list args;                                           \
    va_start(args, format);                                 \
    EmitV(level, module, source, line, format, args);       \
    va_end(args)

void LogDebug(const char* module, const char* source, int line, const char* format, ...) {
    WB_LOG_BODY(LogLevel::Debug);
}
void LogUser(const char* module, const char* source, int line, const char* format, ...) {
    WB_LOG_BODY(LogLevel::User);
}
void LogError(const char* module, const char* source, int line, const char* format, ...) {
    WB_LOG_BODY(LogLevel::Error);
}

void LogErrorW(const char* module, const char* source, int line, const wchar_t* text) {
    Emit({LogLevel::Error, module ? module : "", source ? source : "", line, os::ToUtf8(text ? text : L"")});
}

namespace tracebook {

void SetCaptureHook(CaptureHook hook) {
    // Waits for a running Emit, so once this returns the old hook is no longer in use.
    std::lock_guard lock(g_lock);
    g_hook = std::move(hook);
}

std::string CurrentLogFile() { return LogFolder() + "/" + Today("%Y-%m-%d") + ".log"; }

}  // namespace tracebook
