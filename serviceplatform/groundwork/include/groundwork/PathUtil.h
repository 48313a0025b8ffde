#pragma once
// Path, file-system, profile and small machine helpers. Paths are wide strings; both "\" (stored paths)
// and "/" (real paths on this system) separate folders. Functions that touch files map their path
// through Util::Path::ToRealPath first. Conversions into caller buffers take the buffer's size in
// units and never write past it; texts that do not fit are cut and terminated.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "oscore/Export.h"
#include "oscore/WinTypes.h"
#include "osui/Types.h"

// --- Global path functions -------------------------------------------------------------------------

// The text after the last "." of the whole path and 1; 0 and an empty buffer when there is none.
WB_EXPORT int GetExtByPath(const wchar_t* path, wchar_t* out, size_t size);
WB_EXPORT void GetExtByPath(const std::wstring& path, std::wstring& out);
// The text after the last separator up to the last "." behind it (with `withExt`, up to the end); 1.
WB_EXPORT int GetNameByPath(const wchar_t* path, wchar_t* out, size_t size, bool withExt);
// Up to and including the last separator; the buffer is left untouched when there is none.
WB_EXPORT void GetDirByPath(const wchar_t* path, wchar_t* out, size_t size);
// Up to and including the last separator; an empty text when there is none.
WB_EXPORT void GetFolderByPath(const wchar_t* path, wchar_t* out, size_t size);
// 1 for a path of at most 260 characters that starts with a drive ("C:") or is absolute ("/…").
WB_EXPORT int IsFullPath(const wchar_t* path);
// The program's folder with its trailing separator; 1.
WB_EXPORT int GetModulePath(wchar_t* out, size_t size);
// 1 when the file can be opened for reading.
WB_EXPORT int FileExist(const wchar_t* path);
// Deletes everything below the folder, and with `removeSelf` the folder too.
WB_EXPORT void RemoveFolder(const wchar_t* folder, bool removeSelf);

// Conversions through per-thread buffers of 260 units: the pointer stays valid until the thread's next
// call of the same function. The narrow system encoding is UTF-8.
WB_EXPORT const wchar_t* ToWChar(const char* text);
WB_EXPORT const char* ToMulti(const wchar_t* text);  // code page 936
WB_EXPORT std::string CStringTostring(const std::wstring& text);
// Code page 936 into `out`, terminated within `size` bytes; the bytes written, terminator excluded.
WB_EXPORT size_t CStringToChar(const std::wstring& text, char* out, size_t size);

// A unique id of 20 digits: local year, month, day, hour and ten random digits ("%04d%02d%02d%02d%010d").
// Needs 21 bytes; a smaller buffer gets the id cut.
WB_EXPORT void GetGUID(char* out, size_t size);
// The application's data folder + "Temp", both created; empty when there is no data folder.
WB_EXPORT std::wstring GetTempFilePath();
// Milliseconds of the injectable clock.
WB_EXPORT int GetTime();
// Index of the first `c`; the length when absent; 0 for null.
WB_EXPORT int charFind(const char* text, char c);
// Blocks the caller for `ms` on the injectable clock.
WB_EXPORT void CustomSleep(DWORD ms);
// A pseudo-random number below `bound` (0 for bound 0).
WB_EXPORT unsigned GetRandNum(unsigned bound, unsigned factor);
// Linux desktops have no system touch keyboard to show or hide: nothing to do here.
WB_EXPORT void ShowTabTip(bool show);

// Current display settings of one monitor.
struct tagScreenMode {
    POINT position;  // top-left in virtual-screen coordinates
    DWORD pelsWidth;
    DWORD pelsHeight;
    DWORD bitsPerPel;
    DWORD displayFrequency;
};
// One record per monitor (primary first), at most `count`; the number filled.
WB_EXPORT size_t GetScreenInfo(tagScreenMode* modes, size_t count);

namespace Util::Path {
// Tests point the program folder somewhere else; empty: the real one.
WB_EXPORT void SetModuleFolderForTests(const std::string& folder);
// The program folder (no trailing separator), or the test's.
WB_EXPORT std::string ModuleFolder();
// A file below the program folder by its stored name ("\Locale\Config.ini"): the one mapping of the
// suite's own folder names to the installed layout. Empty when the name climbs out.
WB_EXPORT std::string ProgramFile(std::wstring_view stored);
}  // namespace Util::Path

// --- QuorvelUtil::FS -------------------------------------------------------------------------------

namespace QuorvelUtil::FS {

WB_EXPORT std::wstring GetAppName();      // "quillmarsh"
WB_EXPORT std::wstring GetAppDataPath();  // the user's data folder + "quillmarsh/" (not created)
// The program folder without its trailing separator, terminated within `size`; 1.
WB_EXPORT int GetModulePath(wchar_t* out, size_t size);
WB_EXPORT std::wstring GetModulePath();  // with the trailing separator
// The text after the last "."; the whole path when there is none; 1.
WB_EXPORT int GetExtFromPath(const wchar_t* path, wchar_t* out, size_t size);
WB_EXPORT int GetExtFromPath(const std::wstring& path, std::wstring& out);
// The text after the last separator; without `withExt` the part from its last "." on is cut; 1.
WB_EXPORT int GetNameFromPath(const wchar_t* path, wchar_t* out, size_t size, bool withExt);
WB_EXPORT int GetNameFromPath(const std::wstring& path, std::wstring& out, bool withExt);
// The text before the last separator; empty when there is none.
WB_EXPORT int GetDirFromPath(const wchar_t* path, wchar_t* out, size_t size);
WB_EXPORT int GetDirFromPath(const std::wstring& path, std::wstring& out);
WB_EXPORT int IsFileExist(const std::wstring& path);  // file or folder
WB_EXPORT int IsFullPath(const wchar_t* path);        // always 1
// Copies the file, replacing the destination; 1 when the copy was made, else 0.
WB_EXPORT int CopyFileW(const wchar_t* source, const wchar_t* destination);
WB_EXPORT int GetCustomerNumber();  // 1
WB_EXPORT int GetProfileIntW(const wchar_t* section, const wchar_t* key, int defaultValue,
                             const wchar_t* file);
// Read into a buffer of 1000 characters.
WB_EXPORT std::wstring GetProfileStringW(const wchar_t* section, const wchar_t* key,
                                         const wchar_t* defaultValue, const wchar_t* file);
// 1 when the file holds the value afterwards, else 0.
WB_EXPORT int WriteProfileInt(const wchar_t* section, const wchar_t* key, int value, const wchar_t* file);
WB_EXPORT int WriteProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* text,
                                  const wchar_t* file);
WB_EXPORT uint64_t GetDirSize(const wchar_t* folder);
WB_EXPORT DWORD GetFileSize(const wchar_t* path);  // low 32 bits; 0 when there is no such file
WB_EXPORT std::wstring GetQuorvelVersionNumber();  // "R02B051.8"
WB_EXPORT int GetFileHash(const wchar_t* path, std::wstring& out);  // 0; `out` untouched

}  // namespace QuorvelUtil::FS
