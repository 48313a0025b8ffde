#pragma once
// Text and colour styles while reading: optional values that later levels override.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "Xml.h"
#include "deckmodel/Deck.h"

namespace deck {

struct RunProps {
    std::optional<float> size;
    std::optional<bool> bold, italic, underline;
    std::optional<uint32_t> argb;
    std::optional<std::wstring> latin, eastAsian;
    void Over(const RunProps& top);
    void ApplyTo(Run& run) const;
};

struct BulletProps {
    std::optional<int> type;
    std::optional<wchar_t> character;
    std::optional<std::wstring> font;
    std::optional<float> sizePercent;
    std::optional<float> sizePoints;  // buSzPts, in place of a share of the text's size
    std::optional<uint32_t> argb;
};

struct LevelProps {
    std::optional<int> align;
    std::optional<float> marginLeft, indent;
    std::optional<float> lineSpacing;  // a share of single spacing (lnSpc spcPct)
    BulletProps bullet;
    RunProps run;
    void Over(const LevelProps& top);
};

using LevelStyles = std::array<LevelProps, 9>;
void Over(LevelStyles& base, const LevelStyles& top);

struct Theme {
    std::map<std::string, uint32_t> colours;  // "dk1", "accent1" … as opaque ARGB
    std::wstring majorLatin = L"Calibri", minorLatin = L"Calibri";
    std::wstring majorEast = L"SimSun", minorEast = L"SimSun";
    std::vector<float> lineWidths{0.75f, 1.5f, 2.25f};  // points
};

// What reading a colour needs: the theme, the master's colour map, the style's placeholder colour.
struct ColourContext {
    const Theme* theme = nullptr;
    const std::map<std::string, std::string>* colourMap = nullptr;
    std::optional<uint32_t> placeholderColour;
};

// The colour of the first colour element below `parent`, modifiers applied.
std::optional<uint32_t> ReadColour(pugi::xml_node parent, const ColourContext& context);
// A theme colour by its scheme name ("tx1", "accent1" …) through the colour map.
std::optional<uint32_t> SchemeColour(std::string key, const ColourContext& context);
std::wstring Wide(const char* utf8);
std::wstring ThemeFont(const std::wstring& name, const Theme& theme);
// A list style (lstStyle, titleStyle …): lvl1pPr … lvl9pPr.
LevelStyles ReadLevelStyles(pugi::xml_node list, const ColourContext& context);
LevelProps ReadLevel(pugi::xml_node pPr, const ColourContext& context);
RunProps ReadRunProps(pugi::xml_node rPr, const ColourContext& context);

inline float EmuToPoints(double emu) {
    return float(emu / 12700.0);
}

}  // namespace deck
