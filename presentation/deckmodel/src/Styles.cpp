/*
 * Turns style and colour XML into partly filled property sets, in which an empty optional means
 * "not said here". ReadLevelStyles runs ReadLevel once per list level; ReadLevel and ReadRunProps
 * hand colours to ReadColour, which finds a base colour and then runs its modifiers. The sets are
 * then stacked with Over, from the most general to the nearest, and RunProps::ApplyTo writes the
 * merged result into a Run. Font names stay as read, theme references included, until ThemeFont
 * resolves them.
 */
#include "Styles.h"

#include <algorithm>
#include <cmath>

#include "oscore/Text.h"

namespace deck {

namespace {

// Being set is what counts, not the value: a top bold of false replaces a base of true, while an
// empty top leaves the base alone.
template <typename T>
void Take(std::optional<T>& base, const std::optional<T>& top) {
    if (top) base = top;
}

struct Hsl {
    double h, s, l;
};

// All three results lie in 0 to 1, the hue as a share of a full turn. Blue 0x0000FF gives l 0.5, s
// 1 and h 4/6. Alpha is dropped, so callers pass it to FromHsl themselves.
Hsl ToHsl(uint32_t argb) {
    const double r = ((argb >> 16) & 0xFF) / 255.0, g = ((argb >> 8) & 0xFF) / 255.0, b = (argb & 0xFF) / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    Hsl out{0, 0, (mx + mn) / 2};
    const double d = mx - mn;
    // Greys have no spread between channels; leaving hue and saturation at 0 avoids dividing by
    // zero here and below.
    if (d > 0) {
        out.s = out.l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
        // The added 6 keeps hues between magenta and red from going negative.
        if (mx == r) out.h = (g - b) / d + (g < b ? 6 : 0);
        else if (mx == g) out.h = (b - r) / d + 2;
        else out.h = (r - g) / d + 4;
        out.h /= 6;
    }
    return out;
}

// One wrap is enough, because FromHsl shifts a hue of 0 to 1 by no more than a third of a turn
// either way.
double HueChannel(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

// The alpha comes in already shifted to the top byte and is merged unchanged; a plain 0 to 255
// value would land in the blue channel.
uint32_t FromHsl(const Hsl& c, uint32_t alpha) {
    double r = c.l, g = c.l, b = c.l;
    if (c.s > 0) {
        const double q = c.l < 0.5 ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
        const double p = 2 * c.l - q;
        r = HueChannel(p, q, c.h + 1.0 / 3);
        g = HueChannel(p, q, c.h);
        b = HueChannel(p, q, c.h - 1.0 / 3);
    }
    auto byte = [](double v) { return uint32_t(std::clamp(std::lround(v * 255), 0L, 255L)); };
    return alpha | byte(r) << 16 | byte(g) << 8 | byte(b);
}

// Tints and shades mix light, not stored values: each channel is taken to linear light (gamma 2.3),
// mixed there with white or black, and brought back; so a 20 % tint of a blue is the pale blue office
// programs show, not a greyer one.
uint32_t Channelwise(uint32_t argb, double (*f)(double, double), double amount) {
    constexpr double kGamma = 2.3;
    uint32_t out = argb & 0xFF000000;
    for (int shift : {16, 8, 0}) {
        const double linear = std::pow(((argb >> shift) & 0xFF) / 255.0, kGamma);
        const double v = std::pow(std::clamp(f(linear, amount), 0.0, 1.0), 1 / kGamma);
        out |= uint32_t(std::clamp(std::lround(v * 255), 0L, 255L)) << shift;
    }
    return out;
}

// Modifiers run in document order, each on the previous one's result, and the order matters: from
// a lightness of 0.5, lumMod 40000 then lumOff 60000 gives 0.2 and then 0.8, while the reverse
// clamps to 1 and ends at 0.4. Values are in 1/100000, and unknown elements are skipped.
uint32_t ApplyModifiers(uint32_t argb, pugi::xml_node colour) {
    for (pugi::xml_node m = colour.first_child(); m; m = m.next_sibling()) {
        const double v = m.attribute("val").as_double() / 100000.0;
        const std::string_view name = LocalName(m);
        if (name == "alpha") {
            // Alpha is replaced, not multiplied by what was there: 50000 gives 128 whatever the
            // colour had before.
            argb = (argb & 0x00FFFFFF) | uint32_t(std::clamp(std::lround(v * 255), 0L, 255L)) << 24;
        } else if (name == "lumMod" || name == "lumOff") {
            Hsl hsl = ToHsl(argb);
            hsl.l = std::clamp(name == "lumMod" ? hsl.l * v : hsl.l + v, 0.0, 1.0);
            argb = FromHsl(hsl, argb & 0xFF000000);
        } else if (name == "satMod") {
            Hsl hsl = ToHsl(argb);
            hsl.s = std::clamp(hsl.s * v, 0.0, 1.0);
            argb = FromHsl(hsl, argb & 0xFF000000);
        } else if (name == "tint") {
            // The value is the share of the colour that is kept: 100000 changes nothing and 0
            // gives white. At 20000 a channel of 0 becomes 0.8 in linear light and 231 when
            // stored, so 0x0000FF turns into 0xE7E7FF.
            argb = Channelwise(argb, [](double c, double t) { return c + (1 - c) * (1 - t); }, v);
        } else if (name == "shade") {
            // Here too 100000 keeps the colour, and 0 gives black; at 50000 a channel of 255 comes
            // back as 189.
            argb = Channelwise(argb, [](double c, double s) { return c * s; }, v);
        }
    }
    return argb;
}

// A name outside the table gives no colour, which ReadColour passes on as unset.
std::optional<uint32_t> PresetColour(std::string_view name) {
    static const std::map<std::string_view, uint32_t> table{
        {"black", 0x000000}, {"white", 0xFFFFFF}, {"red", 0xFF0000},   {"green", 0x008000},
        {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"gray", 0x808080}, {"orange", 0xFFA500}};
    const auto found = table.find(name);
    if (found == table.end()) return std::nullopt;
    return 0xFF000000 | found->second;
}

// Takes exactly six hex digits and returns them as opaque. The check has to come before stoul,
// which throws on text without digits and would accept a sign or a 0x prefix.
std::optional<uint32_t> Hex(const char* text) {
    const std::string s = text;
    if (s.size() != 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
    return 0xFF000000 | uint32_t(std::stoul(s, nullptr, 16));
}

}  // namespace

// Each new field of RunProps needs a line here and in ApplyTo, or it is lost in merging.
void RunProps::Over(const RunProps& top) {
    Take(size, top.size);
    Take(bold, top.bold);
    Take(italic, top.italic);
    Take(underline, top.underline);
    Take(argb, top.argb);
    Take(latin, top.latin);
    Take(eastAsian, top.eastAsian);
}

// Unset properties leave the run's present values standing, so the run's defaults must be in place
// before this call.
void RunProps::ApplyTo(Run& run) const {
    if (size) run.size = *size;
    if (bold) run.bold = *bold;
    if (italic) run.italic = *italic;
    if (underline) run.underline = *underline;
    if (argb) run.argb = *argb;
    if (latin) run.latin = *latin;
    if (eastAsian) run.eastAsian = *eastAsian;
}

void LevelProps::Over(const LevelProps& top) {
    Take(align, top.align);
    Take(marginLeft, top.marginLeft);
    Take(indent, top.indent);
    Take(lineSpacing, top.lineSpacing);
    Take(bullet.type, top.bullet.type);
    Take(bullet.character, top.bullet.character);
    Take(bullet.font, top.bullet.font);
    // A bullet's size is a share or points: the nearer level's kind replaces the other.
    if (top.bullet.sizePercent || top.bullet.sizePoints) {
        // Both are copied, the empty one too. With 18 points below and 80 percent on top, taking
        // them singly would leave both set.
        bullet.sizePercent = top.bullet.sizePercent;
        bullet.sizePoints = top.bullet.sizePoints;
    }
    Take(bullet.argb, top.bullet.argb);
    run.Over(top.run);
}

// Levels are merged only with their own counterpart; level 2 takes nothing from level 1.
void Over(LevelStyles& base, const LevelStyles& top) {
    for (size_t i = 0; i < base.size(); ++i) base[i].Over(top[i]);
}

std::wstring Wide(const char* utf8) {
    return os::FromUtf8(utf8 ? utf8 : "");
}

std::wstring ThemeFont(const std::wstring& name, const Theme& theme) {
    if (name == L"+mj-lt") return theme.majorLatin;
    if (name == L"+mn-lt") return theme.minorLatin;
    if (name == L"+mj-ea") return theme.majorEast;
    if (name == L"+mn-ea") return theme.minorEast;
    return name;
}

// The name is rewritten at most twice, first by the colour map and then by the aliases, before the
// theme is searched. Without a map tx1 becomes dk1; a map sending tx1 to lt1 yields the light
// colour instead. The key is taken by value because it is changed on the way.
std::optional<uint32_t> SchemeColour(std::string key, const ColourContext& context) {
    if (context.colourMap) {
        const auto mapped = context.colourMap->find(key);
        if (mapped != context.colourMap->end()) key = mapped->second;
    }
    static const std::map<std::string, std::string> aliases{{"bg1", "lt1"}, {"tx1", "dk1"}, {"bg2", "lt2"}, {"tx2", "dk2"}};
    if (const auto alias = aliases.find(key); alias != aliases.end()) key = alias->second;
    if (!context.theme) return std::nullopt;
    const auto found = context.theme->colours.find(key);
    if (found == context.theme->colours.end()) return std::nullopt;
    return found->second;
}

// The first child with a known colour name decides. If it can't be resolved the result is empty
// and later siblings are not tried, so the caller's property stays unset and an inherited colour
// shows through.
std::optional<uint32_t> ReadColour(pugi::xml_node parent, const ColourContext& context) {
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        const std::string_view name = LocalName(c);
        std::optional<uint32_t> base;
        if (name == "srgbClr") {
            base = Hex(c.attribute("val").value());
        } else if (name == "sysClr") {
            base = Hex(c.attribute("lastClr").value());
            // Without a usable lastClr, window becomes white and every other system colour black.
            if (!base) base = std::string_view(c.attribute("val").value()) == "window" ? 0xFFFFFFFF : 0xFF000000;
        } else if (name == "prstClr") {
            base = PresetColour(c.attribute("val").value());
        } else if (name == "scrgbClr") {
            // Channels are in 1/100000 and the division truncates: 50000 gives 127.
            auto channel = [&](const char* a) { return uint32_t(std::clamp(c.attribute(a).as_int() * 255 / 100000, 0, 255)); };
            base = 0xFF000000 | channel("r") << 16 | channel("g") << 8 | channel("b");
        } else if (name == "schemeClr") {
            const std::string key = c.attribute("val").value();
            // phClr stands for the colour handed in by the context, and is unresolved when the
            // context has none.
            base = key == "phClr" ? context.placeholderColour : SchemeColour(key, context);
        } else {
            continue;
        }
        if (!base) return std::nullopt;
        return ApplyModifiers(*base, c);
    }
    return std::nullopt;
}

RunProps ReadRunProps(pugi::xml_node rPr, const ColourContext& context) {
    RunProps p;
    if (!rPr) return p;
    // Sizes are in hundredths of a point: 1800 becomes 18. The clamp turns zero, negative or
    // unreadable sizes into 1 point.
    if (auto a = rPr.attribute("sz")) p.size = std::clamp(a.as_float() / 100.0f, 1.0f, 4000.0f);
    if (auto a = rPr.attribute("b")) p.bold = a.as_bool();
    if (auto a = rPr.attribute("i")) p.italic = a.as_bool();
    // Any underline style other than none becomes a plain yes.
    if (auto a = rPr.attribute("u")) p.underline = std::string_view(a.value()) != "none";
    if (auto fill = Child(rPr, "solidFill")) p.argb = ReadColour(fill, context);
    if (auto latin = Child(rPr, "latin")) p.latin = Wide(latin.attribute("typeface").value());
    if (auto ea = Child(rPr, "ea")) p.eastAsian = Wide(ea.attribute("typeface").value());
    return p;
}

// A missing node or attribute leaves its property unset, so a lower style still decides it. Among
// children that set the same property, the last one wins.
LevelProps ReadLevel(pugi::xml_node pPr, const ColourContext& context) {
    LevelProps p;
    if (!pPr) return p;
    // The numbers are the ones LayoutText tests, where 2 centres and 3 aligns right. An unknown
    // name leaves the alignment unset.
    static const std::map<std::string_view, int> aligns{{"l", 1}, {"ctr", 2}, {"r", 3}, {"just", 4}, {"dist", 5}, {"thaiDist", 6}, {"justLow", 7}};
    if (auto a = pPr.attribute("algn")) {
        const auto found = aligns.find(a.value());
        if (found != aligns.end()) p.align = found->second;
    }
    if (auto a = pPr.attribute("marL")) p.marginLeft = EmuToPoints(a.as_double());
    if (auto a = pPr.attribute("indent")) p.indent = EmuToPoints(a.as_double());
    for (pugi::xml_node c = pPr.first_child(); c; c = c.next_sibling()) {
        const std::string_view name = LocalName(c);
        if (name == "buNone") {
            // Type 0 is a set value, so it switches off a bullet inherited from a lower style;
            // leaving it unset would not.
            p.bullet.type = 0;
        } else if (name == "buChar") {
            p.bullet.type = 1;
            const std::wstring ch = Wide(c.attribute("char").value());
            p.bullet.character = ch.empty() ? L'\x2022' : ch.front();
        } else if (name == "buAutoNum") {
            p.bullet.type = 2;
        } else if (name == "buBlip") {
            p.bullet.type = 3;
        } else if (name == "buFont") {
            p.bullet.font = Wide(c.attribute("typeface").value());
        } else if (name == "buSzPct") {
            p.bullet.sizePercent = std::clamp(c.attribute("val").as_float() / 1000.0f, 1.0f, 400.0f);
            // Dropping the other kind keeps at most one size set, the state LevelProps::Over
            // expects of both its sides.
            p.bullet.sizePoints.reset();
        } else if (name == "buSzPts") {
            p.bullet.sizePoints = std::clamp(c.attribute("val").as_float() / 100.0f, 1.0f, 4000.0f);
            p.bullet.sizePercent.reset();
        } else if (name == "buSzTx") {
            p.bullet.sizePercent = 100.0f;
            p.bullet.sizePoints.reset();
        } else if (name == "lnSpc") {
            // This is a share, not a percentage like the bullet size above: 90000 becomes 0.9.
            // Spacing given in other ways than spcPct leaves the property unset.
            if (auto pct = Child(c, "spcPct")) p.lineSpacing = std::clamp(pct.attribute("val").as_float() / 100000.0f, 0.1f, 10.0f);
        } else if (name == "buClr") {
            p.bullet.argb = ReadColour(c, context);
        } else if (name == "defRPr") {
            p.run = ReadRunProps(c, context);
        }
    }
    return p;
}

LevelStyles ReadLevelStyles(pugi::xml_node list, const ColourContext& context) {
    LevelStyles styles;
    if (!list) return styles;
    // lvl1pPr lands at index 0. A level that is absent yields an empty node and so an entry with
    // nothing set, and the count must match the size of LevelStyles.
    for (int i = 0; i < 9; ++i) {
        const std::string name = "lvl" + std::to_string(i + 1) + "pPr";
        styles[size_t(i)] = ReadLevel(Child(list, name), context);
    }
    return styles;
}

}  // namespace deck
