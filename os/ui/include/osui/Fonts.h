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

namespace osui {

// One face as the font enumeration reports it, once per script it covers.
inline constexpr int kRasterFontType = 1;    // bitmap face with fixed sizes
inline constexpr int kTrueTypeFontType = 4;  // scalable outline face
struct FontFaceReport {
    std::wstring face;
    std::wstring script;  // "Western", "Cyrillic", "CHINESE_GB2312" …; empty when the face names none
    int fontType = kTrueTypeFontType;
};
// One style of a face: outline or bitmap, its weight and slant, and the point sizes a bitmap style has.
struct FontStyleReport {
    bool scalable = true;
    bool bold = false;
    bool italic = false;
    std::vector<int> points;  // empty for a scalable style
};
// What a catalogue of faces answers; the installed fonts are the default one.
struct FontCatalogue {
    std::vector<FontFaceReport> faces;
    std::vector<std::pair<std::wstring, std::vector<FontStyleReport>>> styles;  // by face
};

// Every face with each script it covers, in the order of the font database; private faces left out.
WB_EXPORT std::vector<FontFaceReport> EnumerateFontFaces();
// The styles of one face (exact name); empty when the face is not there.
WB_EXPORT std::vector<FontStyleReport> EnumerateFontStyles(std::wstring_view face);
// Tests answer both enumerations from their own catalogue; null: the installed fonts again.
WB_EXPORT void SetFontCatalogueForTests(const FontCatalogue* catalogue);

}  // namespace osui
