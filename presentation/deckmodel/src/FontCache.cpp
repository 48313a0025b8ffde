/*
 * Chooses the font for a run of text and measures with it: how far the ascent reaches and how wide
 * a text runs. AscentShare and TextMeasure::Advance both get their font from RunFont, at scales 1
 * and 4. Ascents are kept as a share of the em height, so one value serves for different sizes.
 */
#include "FontCache.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "osui/Graphics.h"
#include "osui/GfxImage.h"

namespace deck {

using namespace osui::gfx;

bool IsEastAsian(wchar_t c) {
    const auto in = [c](unsigned from, unsigned to) { return unsigned(c) >= from && unsigned(c) <= to; };
    return in(0x1100, 0x11FF) || in(0x2E80, 0x2FFF) || in(0x3000, 0x9FFF) || in(0xA960, 0xA97F) || in(0xAC00, 0xD7FF) ||
           in(0xF900, 0xFAFF) || in(0xFE30, 0xFE4F) || in(0xFF00, 0xFFEF);
}

std::unique_ptr<Font> RunFont(const Run& run, const std::wstring& text, float scale) {
    // The first character decides for the whole text, so a text of mixed scripts gets a single
    // face.
    const bool wide = !text.empty() && IsEastAsian(text.front());
    int style = FontStyleRegular;
    if (run.bold) style |= FontStyleBold;
    if (run.italic) style |= FontStyleItalic;
    if (run.underline) style |= FontStyleUnderline;
    const std::wstring& family = wide && !run.eastAsian.empty() ? run.eastAsian : run.latin;
    return std::make_unique<Font>(family.c_str(), std::max(0.5f, run.size * scale), style, UnitPixel);
}

namespace {

// An em height of 0 counts as 1, which keeps the division defined.
float FamilyAscent(const FontFamily& family, int style) {
    return float(family.GetCellAscent(style)) / std::max<float>(1, family.GetEmHeight(style));
}

}  // namespace

float AscentShare(const Run& run) {
    thread_local std::map<std::pair<std::wstring, bool>, float> known;  // by face and weight
    const auto key = std::make_pair(run.latin, run.bold);
    if (auto found = known.find(key); found != known.end()) return found->second;
    const auto font = RunFont(run, L"A", 1);
    FontFamily family;
    font->GetFamily(&family);
    const float share = std::clamp(FamilyAscent(family, font->GetStyle()), 0.5f, 1.5f);
    // Emptying the map bounds it at 257 entries per thread; shares are returned by value, so
    // callers keep theirs.
    if (known.size() > 256) known.clear();
    return known.emplace(key, share).first->second;
}

float TextTop(const Font& font, float baseline) {
    FontFamily family;
    font.GetFamily(&family);
    // A 13.6 pixel font counts as 14, so an ascent share of 0.9 puts the top 12.6 pixels above the
    // baseline.
    return baseline - FamilyAscent(family, font.GetStyle()) * std::max(1.0f, std::round(font.PixelSize()));  // whole pixel sizes
}

// The graphics object draws on the bitmap, so surface_ must stay declared before graphics_: it is
// built first and destroyed last.
TextMeasure::TextMeasure()
    : surface_(std::make_unique<Bitmap>(4, 4)),
      graphics_(std::make_unique<Graphics>(surface_.get())),
      format_(std::make_unique<StringFormat>(StringFormatFlagsMeasureTrailingSpaces)) {}

TextMeasure::~TextMeasure() = default;

float TextMeasure::Advance(const Run& run, const std::wstring& text) const {
    // Measured at four pixels per point, so that hinting at small sizes does not skew the advance.
    constexpr float kScale = 4;
    const auto font = RunFont(run, text, kScale);
    RectF box{};
    graphics_->MeasureString(text.c_str(), int(text.size()), font.get(), PointF{0, 0}, format_.get(), &box);
    return box.Width / kScale;
}

}  // namespace deck
