#pragma once
// Private-profile (INI) files with the rules the components were written against:
// - section and key names compare case-insensitively; names and values are trimmed of blanks, and one
//   pair of matching quotes ('…' or "…") around a value is removed;
// - a missing file, section or key gives the default; values are cut at the caller's buffer size and
//   always terminated;
// - a null section lists the section names, a null key the section's key names, each terminated and the
//   list closed by a second zero;
// - writing creates the file on first use and leaves every other line as it was; a null key deletes the
//   section, a null value deletes the key;
// - encoding: a file starting with the UTF-16LE byte-order mark is UTF-16LE, else UTF-8 when it is valid
//   UTF-8, else code page 936; it is written back in the encoding it was read in; new files are UTF-8.
// File names are real UTF-8 paths (ResolveStoredPath maps stored ones). Writes replace the file
// atomically; writers in one process are serialised.
#include <string>
#include <string_view>
#include <vector>

#include "oscore/Export.h"
#include "oscore/WinTypes.h"

namespace os {

// Characters copied, terminator excluded. Lists that do not fit are cut and answer capacity - 2.
WB_EXPORT DWORD GetPrivateProfileStringW(const wchar_t* section, const wchar_t* key,
                                         const wchar_t* defaultValue, wchar_t* buffer, DWORD capacity,
                                         const wchar_t* file);
// The value's leading integer (decimal, "0x" hex, optional sign); the default when the key is missing or
// empty; 0 when the value does not start with a number.
WB_EXPORT UINT GetPrivateProfileIntW(const wchar_t* section, const wchar_t* key, int defaultValue,
                                     const wchar_t* file);
// TRUE when the file holds the change afterwards. Names or values with line breaks, section names with
// "]" and key names with "=" are refused (they would change other lines).
WB_EXPORT BOOL WritePrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                                          const wchar_t* file);
WB_EXPORT DWORD GetPrivateProfileSectionNamesW(wchar_t* buffer, DWORD capacity, const wchar_t* file);

// Convenience forms for our own code: whole values, no buffer limit.
WB_EXPORT std::wstring ReadProfileString(std::wstring_view section, std::wstring_view key,
                                         std::wstring_view defaultValue, const std::string& file);
WB_EXPORT std::vector<std::wstring> ProfileSectionNames(const std::string& file);
WB_EXPORT std::vector<std::wstring> ProfileKeyNames(std::wstring_view section, const std::string& file);
WB_EXPORT bool WriteProfileString(std::wstring_view section, std::wstring_view key, std::wstring_view value,
                                  const std::string& file);
WB_EXPORT bool WriteProfileInt(std::wstring_view section, std::wstring_view key, int value,
                               const std::string& file);

enum class ProfileEncoding { Utf8, Utf8Bom, Utf16Le, Cp936 };
// How the file would be read (and written back); Utf8 for a missing file.
WB_EXPORT ProfileEncoding DetectProfileEncoding(const std::string& file);

}  // namespace os
