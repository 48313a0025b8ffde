#include "FontCache.h"

#include "osui/Graphics.h"
#include "osui/GfxImage.h"

namespace deck {

using namespace osui::gfx;

std::unique_ptr<Font> RunFont(const Run& run, const std::wstring& text, float scale) {
    const bool wide = !text.empty() && text.front() >= 160;
    int style = FontStyleRegular;
    if (run.bold) style |= FontStyleBold;
    if (run.italic) style |= FontStyleItalic;
    if (run.underline) style |= FontStyleUnderline;
    const std::wstring& family = wide && !run.eastAsian.empty() ? run.eastAsian : run.latin;
    return std::make_unique<Font>(family.c_str(), std::max(0.5f, run.size * scale), style, UnitPixel);
}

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
