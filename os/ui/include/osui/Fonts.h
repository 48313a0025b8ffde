#pragma once
// Font families: the names documents and components ask for ("宋体", "Arial", "MS Shell Dlg" …) map
// through a table to fonts installed here; the table can be changed at run time.
#include <string>
#include <string_view>
#include <vector>

#include "oscore/Export.h"

namespace osui {

// The installed family that stands for `family`: the mapped one when the table names it (case does not
// matter), else `family` itself when installed, else the default sans-serif family.
WB_EXPORT std::wstring MapFontFamily(std::wstring_view family);
// Adds or replaces one mapping; an empty `to` removes it.
WB_EXPORT void SetFontFamilyMapping(std::wstring_view from, std::wstring_view to);
WB_EXPORT void ResetFontFamilyMappings();  // back to the built-in table
// Installed families, sorted, without duplicates (for the font panel).
WB_EXPORT std::vector<std::wstring> GetFontFamilies();
WB_EXPORT bool IsFontFamilyInstalled(std::wstring_view family);
// True when the table maps `family` or it is installed (MapFontFamily then needs no fallback).
WB_EXPORT bool IsFontFamilyAvailable(std::wstring_view family);

}  // namespace osui
