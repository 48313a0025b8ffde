/*
 * Splits paths into folder, name and extension, and does file, folder and INI work on stored
 * paths, with small helpers for text conversion, ids and screens beside it. Splitting looks at the
 * text alone and takes both "\" and "/" as separators; functions that touch the disk first turn
 * the stored path into a real one. The global functions and those in QuorvelUtil::FS share the
 * helpers below but differ in what they give when a dot or separator is missing, so one cannot
 * simply replace the other.
 */
#include "groundwork/PathUtil.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <random>

#include "linkport/RealPath.h"
#include "oscore/Clock.h"
#include "oscore/Files.h"
#include "oscore/KnownFolders.h"
#include "oscore/Paths.h"
#include "oscore/Profile.h"
#include "oscore/Sync.h"
#include "oscore/Text.h"
#include "osui/Screens.h"

namespace {

constexpr size_t kConversionBuffer = 260;
constexpr DWORD kProfileBuffer = 1000;

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// A null pointer becomes an empty view, so the splitting functions need no null check of their
// own.
std::wstring_view View(const wchar_t* text) {
    return text ? std::wstring_view(text) : std::wstring_view();
}

// Counts from size() down to 1 and looks at i - 1, because an unsigned index could not go below 0
// to end the loop.
size_t LastSeparator(std::wstring_view path) {
    for (size_t i = path.size(); i > 0; --i)
        if (IsSeparator(path[i - 1])) return i - 1;
    return std::wstring_view::npos;
}

// A null buffer is skipped, while the caller still returns its usual result.
void CopyOut(std::wstring_view text, wchar_t* out, size_t size) {
    if (out) os::CopyToBuffer(text, out, size);
}

// The result is UTF-8; callers that test it treat an empty one as a path that cannot be used.
std::string Real(const wchar_t* path) {
    return Util::Path::ToRealPath(View(path));
}
std::wstring RealW(const wchar_t* path) {
    return os::FromUtf8(Real(path));
}

// Empty means no override, and ModuleFolder then falls back to the program's own folder.
std::string& ModuleFolderOverride() {
    static std::string folder;
    return folder;
}

// `found` separates a trailing dot from no dot: "a." gives empty text and true, "a" gives empty
// text and false.
std::wstring ExtAfterLastDot(std::wstring_view path, bool& found) {
    size_t dot = path.rfind(L'.');
    found = dot != std::wstring_view::npos;
    return found ? std::wstring(path.substr(dot + 1)) : std::wstring();
}

// The folder is cut off before the dot is looked for, so dots in folder names do not count. Only
// the last dot ends the name: "C:\a.b\notes.v2.txt" without extension gives "notes.v2".
std::wstring NameFromPath(std::wstring_view path, bool withExt) {
    size_t sep = LastSeparator(path);
    std::wstring_view name = sep == std::wstring_view::npos ? path : path.substr(sep + 1);
    if (!withExt) {
        size_t dot = name.rfind(L'.');
        if (dot != std::wstring_view::npos) name = name.substr(0, dot);
    }
    return std::wstring(name);
}

// Drops the separator too: "a/b/c" gives "a/b". Both "/c" and "c" give empty text.
std::wstring DirBeforeLastSeparator(std::wstring_view path) {
    size_t sep = LastSeparator(path);
    return sep == std::wstring_view::npos ? std::wstring() : std::wstring(path.substr(0, sep));
}

}  // namespace

int GetExtByPath(const wchar_t* path, wchar_t* out, size_t size) {
    bool found = false;
    CopyOut(ExtAfterLastDot(View(path), found), out, size);
    return found ? 1 : 0;
}

void GetExtByPath(const std::wstring& path, std::wstring& out) {
    bool found = false;
    out = ExtAfterLastDot(path, found);
}

int GetNameByPath(const wchar_t* path, wchar_t* out, size_t size, bool withExt) {
    CopyOut(NameFromPath(View(path), withExt), out, size);
    return 1;
}

// Keeps the trailing separator. Without a separator `out` is not written at all, so the caller
// must have initialised it; GetFolderByPath writes empty text in that case.
void GetDirByPath(const wchar_t* path, wchar_t* out, size_t size) {
    std::wstring_view text = View(path);
    size_t sep = LastSeparator(text);
    if (sep != std::wstring_view::npos) CopyOut(text.substr(0, sep + 1), out, size);
}

void GetFolderByPath(const wchar_t* path, wchar_t* out, size_t size) {
    std::wstring_view text = View(path);
    size_t sep = LastSeparator(text);
    CopyOut(sep == std::wstring_view::npos ? std::wstring_view() : text.substr(0, sep + 1), out, size);
}

// Judges the form only and does not look at the disk. A colon in second place or a leading "/"
// counts as full; a leading backslash does not, and neither does a text of more than 260
// characters.
int IsFullPath(const wchar_t* path) {
    std::wstring_view text = View(path);
    if (text.empty() || text.size() > 260) return 0;
    bool drive = text.size() >= 2 && text[1] == L':';
    return drive || text[0] == L'/' ? 1 : 0;
}

int GetModulePath(wchar_t* out, size_t size) {
    CopyOut(QuorvelUtil::FS::GetModulePath(), out, size);
    return 1;
}

// Stricter than IsFileExist: a folder gives 0, and so does a file that cannot be opened for
// reading.
int FileExist(const wchar_t* path) {
    std::string real = Real(path);
    if (real.empty() || !os::IsFile(real)) return 0;
    return std::ifstream(real, std::ios::binary).is_open() ? 1 : 0;
}

void RemoveFolder(const wchar_t* folder, bool removeSelf) {
    std::string real = Real(folder);
    if (!real.empty() && os::IsDirectory(real)) os::RemoveFolderTree(real, removeSelf);
}

// The buffer belongs to the thread and is reused: the next ToWChar call on the same thread
// overwrites the text, so copy it before converting another. ToMulti works the same way with its
// own buffer.
const wchar_t* ToWChar(const char* text) {
    thread_local wchar_t buffer[kConversionBuffer];
    os::CopyToBuffer(text ? os::FromUtf8(text) : std::wstring(), buffer, kConversionBuffer);
    return buffer;
}

const char* ToMulti(const wchar_t* text) {
    thread_local char buffer[kConversionBuffer];
    os::CopyToCp936Buffer(View(text), buffer, kConversionBuffer);
    return buffer;
}

std::string CStringTostring(const std::wstring& text) {
    return os::ToUtf8(text);
}

size_t CStringToChar(const std::wstring& text, char* out, size_t size) {
    return out ? os::CopyToCp936Buffer(text, out, size) : 0;
}

void GetGUID(char* out, size_t size) {
    if (!out || size == 0) return;
    // Seeded once per thread: reseeding from the clock on every call repeats ids made within the same
    // millisecond, and the ids are database keys.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    // The 10 digits are drawn evenly: the product of two small random numbers the ids were first made
    // with is so unevenly spread that keys made within one hour collided (and their rows were lost).
    std::uniform_int_distribution<long long> digits(1, 9'999'999'999LL);
    const long long number = digits(generator);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The id has 20 digits, so `size` must be at least 21 or the end is cut off. On 7 March 2024
    // between 15 and 16 o'clock, the number 42 gives "20240307150000000042". Zero padding keeps
    // the length fixed.
    std::snprintf(out, size, "%04d%02d%02d%02d%010lld", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, number);
}

// Creates the folder when needed. Empty text means there is no application data folder or it could
// not be created; otherwise the path comes without a trailing separator.
std::wstring GetTempFilePath() {
    std::wstring data = QuorvelUtil::FS::GetAppDataPath();
    if (data.empty()) return {};
    std::wstring temp = data + L"Temp";
    return os::CreateFolderTree(os::ToUtf8(temp)) ? temp : std::wstring();
}

int GetTime() {
    return static_cast<int>(os::TickCount());
}

// Without a match the answer is the text's length, not -1: in "a:b", ':' gives 1 and 'x' gives 3.
// Null text gives 0.
int charFind(const char* text, char c) {
    if (!text) return 0;
    const char* found = std::strchr(text, c);
    return static_cast<int>(found && c != '\0' ? found - text : std::strlen(text));
}

void CustomSleep(DWORD ms) {
    os::Sleep(ms);
}

// The result lies in 0..bound - 1, and bound 0 returns early because the remainder would divide by
// zero. With factor 3, r 10, tick 100 and bound 7 it is (3 * 111 + 100) % 7 = 433 % 7 = 6. srand
// also restarts the std::rand sequence for the rest of the process.
unsigned GetRandNum(unsigned bound, unsigned factor) {
    if (bound == 0) return 0;
    unsigned tick = static_cast<unsigned>(os::TickCount());
    std::srand(tick);
    for (int i = 0; i < 10; ++i) std::rand();
    unsigned r = static_cast<unsigned>(std::rand());
    return (factor * (r + tick + 1) + tick) % bound;
}

void ShowTabTip(bool) {}

size_t GetScreenInfo(tagScreenMode* modes, size_t count) {
    if (!modes) return 0;
    std::vector<osui::MonitorInfo> monitors = osui::EnumMonitors();
    // Writes no more entries than the caller's array holds; the returned number says how many are
    // filled, and entries past it stay as they were.
    size_t filled = std::min(count, monitors.size());
    for (size_t i = 0; i < filled; ++i) {
        const RECT& r = monitors[i].rect;
        modes[i] = {{r.left, r.top},
                    static_cast<DWORD>(r.right - r.left),
                    static_cast<DWORD>(r.bottom - r.top),
                    32,
                    60};
    }
    return filled;
}

namespace Util::Path {

void SetModuleFolderForTests(const std::string& folder) {
    ModuleFolderOverride() = folder;
}

std::string ModuleFolder() {
    const std::string& folder = ModuleFolderOverride();
    return folder.empty() ? os::ProgramFolder() : folder;
}

// Leading separators are removed so that "\Locale\x.ini" and "Locale\x.ini" both resolve below the
// module folder.
std::string ProgramFile(std::wstring_view stored) {
    while (!stored.empty() && IsSeparator(stored.front())) stored.remove_prefix(1);
    return os::ResolveStoredPath(ModuleFolder(), stored);
}

}  // namespace Util::Path

namespace QuorvelUtil::FS {

std::wstring GetAppName() {
    return L"quillmarsh";
}

// Ends with "/", so callers can append a name directly. An unknown data folder gives empty text
// rather than a path starting at the root.
std::wstring GetAppDataPath() {
    std::wstring data = os::KnownFolderPathW(os::KnownFolder::AppData);
    return data.empty() ? std::wstring() : data + L"/" + GetAppName() + L"/";
}

int GetModulePath(wchar_t* out, size_t size) {
    CopyOut(os::FromUtf8(Util::Path::ModuleFolder()), out, size);
    return 1;
}

// Adds a trailing "/", which the buffer overload above does not.
std::wstring GetModulePath() {
    return os::FromUtf8(Util::Path::ModuleFolder()) + L"/";
}

int GetExtFromPath(const wchar_t* path, wchar_t* out, size_t size) {
    std::wstring ext;
    GetExtFromPath(std::wstring(View(path)), ext);
    CopyOut(ext, out, size);
    return 1;
}

int GetExtFromPath(const std::wstring& path, std::wstring& out) {
    bool found = false;
    out = ExtAfterLastDot(path, found);
    // Without a dot the whole path is the answer: "README" gives "README", where GetExtByPath
    // gives empty text.
    if (!found) out = path;
    return 1;
}

int GetNameFromPath(const wchar_t* path, wchar_t* out, size_t size, bool withExt) {
    CopyOut(NameFromPath(View(path), withExt), out, size);
    return 1;
}

int GetNameFromPath(const std::wstring& path, std::wstring& out, bool withExt) {
    out = NameFromPath(path, withExt);
    return 1;
}

int GetDirFromPath(const wchar_t* path, wchar_t* out, size_t size) {
    CopyOut(DirBeforeLastSeparator(View(path)), out, size);
    return 1;
}

int GetDirFromPath(const std::wstring& path, std::wstring& out) {
    out = DirBeforeLastSeparator(path);
    return 1;
}

// Folders count as well, since only the existence of the path is tested.
int IsFileExist(const std::wstring& path) {
    std::string real = Util::Path::ToRealPath(path);
    return !real.empty() && os::PathExists(real) ? 1 : 0;
}

int IsFullPath(const wchar_t*) {
    return 1;
}

int CopyFileW(const wchar_t* source, const wchar_t* destination) {
    std::string from = Real(source), to = Real(destination);
    if (from.empty() || to.empty()) return 0;
    return os::CopyFileTo(from, to, true) ? 1 : 0;
}

int GetCustomerNumber() {
    return 1;
}

int GetProfileIntW(const wchar_t* section, const wchar_t* key, int defaultValue, const wchar_t* file) {
    return static_cast<int>(os::GetPrivateProfileIntW(section, key, defaultValue, RealW(file).c_str()));
}

std::wstring GetProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue,
                               const wchar_t* file) {
    // Zeroed first, so the result is empty text if nothing is written to it. The 1000 characters
    // include the terminator and limit the length of a value.
    wchar_t value[kProfileBuffer] = {};
    os::GetPrivateProfileStringW(section, key, defaultValue, value, kProfileBuffer, RealW(file).c_str());
    return value;
}

// Numbers are stored as decimal text, so this shares the path check and the 0 or 1 result of
// WriteProfileStringW.
int WriteProfileInt(const wchar_t* section, const wchar_t* key, int value, const wchar_t* file) {
    return WriteProfileStringW(section, key, std::to_wstring(value).c_str(), file);
}

int WriteProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* text,
                        const wchar_t* file) {
    std::wstring real = RealW(file);
    if (real.empty()) return 0;
    return os::WritePrivateProfileStringW(section, key, text, real.c_str()) ? 1 : 0;
}

uint64_t GetDirSize(const wchar_t* folder) {
    std::string real = Real(folder);
    return real.empty() ? 0 : os::FolderSize(real);
}

DWORD GetFileSize(const wchar_t* path) {
    std::string real = Real(path);
    if (real.empty() || !os::IsFile(real)) return 0;
    // Keeps the low 32 bits of the size: a file of 5 GiB gives 1073741824. 0 can mean an empty
    // file, no file or an unreadable size.
    return static_cast<DWORD>(os::FileSize(real).value_or(0) & 0xFFFFFFFFu);
}

std::wstring GetQuorvelVersionNumber() {
    return L"R02B051.8";
}

int GetFileHash(const wchar_t*, std::wstring&) {
    return 0;
}

}  // namespace QuorvelUtil::FS
