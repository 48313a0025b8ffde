// Fonts, families, string formats and the text layout the graphics object draws and measures with.
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <cwchar>
#include <limits>
#include <map>
#include <tuple>
#include <memory>

#include "GfxInternal.h"
#include "osui/Fonts.h"

namespace osui::gfx {

// ---- families ----

FontFamily::FontFamily(const wchar_t* name, const void*) {
    // A null name becomes an empty one and takes the not-found path. The requested name is kept
    // even when the lookup fails, so GetFamilyName can still report it.
    requested_ = name ? name : L"";
    if (requested_.empty() || !IsFontFamilyAvailable(requested_)) {
        lastStatus_ = FontFamilyNotFound;
        return;
    }
    // Two names live side by side from here: requested_ keeps the caller's spelling and is what
    // GetFamilyName returns, while installed_ is the mapped name that the metrics are measured
    // with.
    installed_ = MapFontFamily(requested_);
}

// The object is built on the first call and shared by later ones, so callers get a borrowed
// pointer and must not delete it. The Font constructors copy from it when they need a fallback.
const FontFamily* FontFamily::GenericSansSerif() {
    static const FontFamily f(L"MS Shell Dlg");
    return &f;
}
const FontFamily* FontFamily::GenericSerif() {
    static const FontFamily f(L"Times New Roman");
    return &f;
}
const FontFamily* FontFamily::GenericMonospace() {
    static const FontFamily f(L"Courier New");
    return &f;
}

// The buffer must have room for LF_FACESIZE characters, since no length is passed in. A longer
// name is cut to leave a place for the terminator, and the language argument is ignored.
Status FontFamily::GetFamilyName(wchar_t* name, WORD) const {
    if (!name) return lastStatus_ = InvalidParameter;
    size_t n = std::min<size_t>(requested_.size(), LF_FACESIZE - 1);
    std::wmemcpy(name, requested_.data(), n);
    name[n] = 0;
    return Ok;
}

namespace {
// Design metrics at an em of 2048 units, as TrueType fonts keep them.
QFontMetricsF DesignMetrics(const std::wstring& family, int style) {
    // With the pixel size equal to the em, a measurement in pixels is already in design units: an
    // ascent of 0.9 em comes out as 1843 after rounding.
    QFont f(QString::fromStdWString(family));
    f.setPixelSize(2048);
    f.setBold(style & FontStyleBold);
    f.setItalic(style & FontStyleItalic);
    return QFontMetricsF(f);
}
}  // namespace

// This has to equal the pixel size set in DesignMetrics, because ascent, descent and line spacing
// only mean something as a ratio to it.
uint16_t FontFamily::GetEmHeight(int) const {
    return 2048;
}
uint16_t FontFamily::GetCellAscent(int style) const {
    return uint16_t(std::lround(DesignMetrics(installed_, style).ascent()));
}
uint16_t FontFamily::GetCellDescent(int style) const {
    return uint16_t(std::lround(DesignMetrics(installed_, style).descent()));
}
uint16_t FontFamily::GetLineSpacing(int style) const {
    return uint16_t(std::lround(DesignMetrics(installed_, style).lineSpacing()));
}

int InstalledFontCollection::GetFamilyCount() const {
    return int(GetFontFamilies().size());
}
Status InstalledFontCollection::GetFamilies(int wanted, FontFamily* out, int* found) const {
    // `wanted` is the capacity of `out`, and `found` receives the number of entries really
    // written: room for 10 with 3 families installed fills 3 and reports 3.
    if (!out || !found || wanted < 0) return InvalidParameter;
    auto all = GetFontFamilies();
    int n = std::min<int>(wanted, int(all.size()));
    for (int i = 0; i < n; ++i) out[i] = FontFamily(all[size_t(i)].c_str());
    *found = n;
    return Ok;
}

// ---- fonts ----

Font::Font(const wchar_t* family, float emSize, int style, Unit unit, const void*)
    : family_(family), size_(emSize), style_(style), unit_(unit) {
    // An unknown family falls back to the generic sans-serif one, as in GDI+.
    if (!family_.IsAvailable()) family_ = *FontFamily::GenericSansSerif();
    // The negated test also catches a size that is not a number, which `emSize <= 0` would let
    // through.
    if (!(emSize > 0)) lastStatus_ = InvalidParameter;
}

Font::Font(const FontFamily* family, float emSize, int style, Unit unit)
    : size_(emSize), style_(style), unit_(unit) {
    // Unlike the constructor taking a name, this one reports an unavailable family as an error.
    // The sans-serif family is still set, so later calls on the font have one to work with.
    if (!family || !family->IsAvailable() || !(emSize > 0)) {
        lastStatus_ = InvalidParameter;
        family_ = *FontFamily::GenericSansSerif();
        return;
    }
    family_ = *family;
}

Font::Font(HDC, const LOGFONTW* log) {
    if (!log) {
        lastStatus_ = InvalidParameter;
        family_ = *FontFamily::GenericSansSerif();
        return;
    }
    // A face name may fill the whole array with no terminator, so the scan is bounded by the
    // array's size.
    std::wstring face(log->lfFaceName, wcsnlen(log->lfFaceName, LF_FACESIZE));
    family_ = FontFamily(face.c_str());
    if (!family_.IsAvailable()) family_ = *FontFamily::GenericSansSerif();
    // Only the magnitude of the height counts: -16 and 16 both give 16 pixels, and zero selects
    // 12.
    size_ = float(log->lfHeight == 0 ? 12 : std::abs(log->lfHeight));
    unit_ = UnitPixel;
    style_ = (log->lfWeight >= FW_BOLD ? FontStyleBold : 0) | (log->lfItalic ? FontStyleItalic : 0) |
             (log->lfUnderline ? FontStyleUnderline : 0) | (log->lfStrikeOut ? FontStyleStrikeout : 0);
}

Font::Font(HDC hdc, HFONT font)
    : Font(hdc, [&]() -> const LOGFONTW* {
          // The record must outlive the lambda, as the delegated constructor reads it through the
          // returned pointer. One copy per thread keeps concurrent constructions apart. If
          // GetObjectW does not fill the whole record, null is passed on and the font ends up with
          // InvalidParameter.
          static thread_local LOGFONTW log;
          return GetObjectW(font, sizeof log, &log) == int(sizeof log) ? &log : nullptr;
      }()) {}

Status Font::GetFamily(FontFamily* f) const {
    if (!f) return lastStatus_ = InvalidParameter;
    *f = family_;
    return Ok;
}

// Physical units are converted at a fixed 96 pixels an inch: 12 points are 16 pixels, and 300
// document units are 96.
float Font::PixelSize() const {
    switch (unit_) {
        case UnitPoint:
            return size_ * 96.0f / 72.0f;
        case UnitInch:
            return size_ * 96.0f;
        case UnitDocument:
            return size_ * 96.0f / 300.0f;
        case UnitMillimeter:
            return size_ * 96.0f / 25.4f;
        default:
            return size_;  // world, display and pixel units are pixels here
    }
}

float Font::GetHeight(const Graphics*) const {
    // The height is that of the font MakeFont builds, whose size is a whole number of pixels: 10
    // points are 13.33 pixels, so the spacing is measured at 13.
    return float(QFontMetricsF(MakeFont(*this)).lineSpacing());
}
float Font::GetHeight(float dpi) const {
    return GetHeight(static_cast<const Graphics*>(nullptr)) * dpi / 96.0f;
}

Status Font::GetLogFontW(const Graphics*, LOGFONTW* log) const {
    if (!log) return lastStatus_ = InvalidParameter;
    *log = LOGFONTW{};
    // A negative height denotes the em rather than the cell, so 12 points are written as -16. The
    // constructor taking a LOGFONTW reads that back as 16 pixels.
    log->lfHeight = -LONG(std::lround(PixelSize()));
    log->lfWeight = (style_ & FontStyleBold) ? FW_BOLD : FW_NORMAL;
    log->lfItalic = BYTE((style_ & FontStyleItalic) != 0);
    log->lfUnderline = BYTE((style_ & FontStyleUnderline) != 0);
    log->lfStrikeOut = BYTE((style_ & FontStyleStrikeout) != 0);
    log->lfCharSet = DEFAULT_CHARSET;
    family_.GetFamilyName(log->lfFaceName);
    return Ok;
}

namespace {
// `pixels` must be above zero, as Qt refuses other sizes; MakeFont clamps it to at least 1 before
// calling. An empty family name is replaced by a concrete one.
QFont NewFont(const std::wstring& family, int pixels, int style) {
    QFont f(QString::fromStdWString(family.empty() ? L"DejaVu Sans" : family));
    f.setPixelSize(pixels);
    f.setBold(style & FontStyleBold);
    f.setItalic(style & FontStyleItalic);
    f.setUnderline(style & FontStyleUnderline);
    f.setStrikeOut(style & FontStyleStrikeout);
    return f;
}
}  // namespace

// Fonts are kept per thread by family, size and style: a kept font keeps the toolkit's font engines
// (and their fallbacks for characters the family lacks) alive between drawings, which is most of the
// cost of drawing many short runs.
QFont MakeFont(const Font& font) {
    using Key = std::tuple<std::wstring, int, int>;
    constexpr size_t kKeptFonts = 256;
    // Never destroyed: the fonts must not outlive the application object at exit.
    thread_local auto* kept = new std::map<Key, QFont>;
    FontFamily fam;
    font.GetFamily(&fam);
    // Sizes are rounded before the lookup, so 13.33 and 13.4 pixels share one entry at 13.
    Key key{fam.InstalledName(), std::max(1, int(std::lround(font.PixelSize()))), font.GetStyle()};
    auto it = kept->find(key);
    if (it != kept->end()) return it->second;
    // A full cache is emptied at once rather than entry by entry. Callers are unaffected, since
    // they receive a QFont by value and hold their own reference to its shared data.
    if (kept->size() >= kKeptFonts) kept->clear();
    return kept->emplace(key, NewFont(std::get<0>(key), std::get<1>(key), std::get<2>(key))).first->second;
}

const StringFormat* StringFormat::GenericDefault() {
    static const StringFormat f;
    return &f;
}
const StringFormat* StringFormat::GenericTypographic() {
    static const StringFormat f = [] {
        // In LayoutText these settings mean that only whole lines are counted against the height
        // and that a line wider than the box is left uncut.
        StringFormat s(StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit | StringFormatFlagsNoClip);
        s.SetTrimming(StringTrimmingNone);
        return s;
    }();
    return &f;
}

// ---- layout ----

QString TextOf(const wchar_t* text, int length) {
    // A negative length means the text is zero-terminated. Any other length is taken as given, so
    // the caller must have that many characters readable.
    if (!text) return QString();
    size_t n = length < 0 ? std::wcslen(text) : size_t(length);
    return QString::fromWCharArray(text, qsizetype(n));
}

namespace {

QString StripPrefixes(const QString& s) {
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // The marker is skipped and the character after it is appended without another look, so
        // "Save && E&xit" becomes "Save & Exit". An ampersand at the very end has nothing to mark
        // and stays.
        if (s[i] == u'&' && i + 1 < s.size()) ++i;  // "&&" keeps one "&"
        out += s[i];
    }
    return out;
}

// One line after wrapping. The width belongs to the text as it stood when measured, so code that
// changes the text has to measure again.
struct Piece {
    QString text;
    double width;
};

bool HasTabStops(const StringFormat* format) { return format && format->GetTabStopCount() > 0; }

// The format's tab stops as the toolkit's layout takes them.
QTextOption TabOption(const StringFormat* format) {
    QTextOption option;
    if (!HasTabStops(format)) return option;
    std::vector<float> widths(size_t(format->GetTabStopCount()));
    float offset = 0;
    format->GetTabStops(int(widths.size()), &offset, widths.data());
    QList<QTextOption::Tab> tabs;
    double at = offset;
    // Each stored value is a distance from the stop before, while Qt wants positions, hence the
    // running sum: offset 10 with widths 50 and 30 gives stops at 60 and 90.
    for (float width : widths) tabs.push_back(QTextOption::Tab(at += width, QTextOption::LeftTab));
    // Past the last stop the stops go on at its width (the toolkit would round to multiples of it).
    constexpr int kRepeatedStops = 64;
    // The sequence goes on from there, 120 and 150 in the same example. A last width of zero or
    // less adds nothing, because the position would not advance. HasTabStops has already ensured
    // that the list is not empty.
    for (int i = 0; widths.back() > 0 && i < kRepeatedStops; ++i)
        tabs.push_back(QTextOption::Tab(at += widths.back(), QTextOption::LeftTab));
    option.setTabs(tabs);
    return option;
}

// Advance and DrawTextLine both decide with this test, so a line is measured by the same route it
// is later drawn by.
bool UsesTabStops(const QString& text, const StringFormat* format) {
    return HasTabStops(format) && text.contains(u'\t');
}

// One line of text through the toolkit's layout, tabs at the format's stops.
std::unique_ptr<QTextLayout> TabbedLine(const QString& text, const QFont& font, const StringFormat* format) {
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option = TabOption(format);
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

// A line of text shaped once: its advance and the glyphs the toolkit placed (baseline at `ascent`).
struct ShapedText {
    double advance = 0;
    double ascent = 0;
    QList<QGlyphRun> runs;
};

// Texts are shaped once per font and kept per thread, so a drawing of many runs measures and draws
// each without shaping it again.
const ShapedText& Shaped(const QString& text, const QFont& font) {
    // The result is a reference into the cache, and a later call may clear or regrow the table.
    // Use it up before calling Shaped again, as Advance and DrawTextLine do.
    constexpr qsizetype kKeptTexts = 4096;
    thread_local auto* kept = new QHash<QString, ShapedText>;  // never destroyed, as the fonts
    const QChar look(ushort((font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
                            (font.strikeOut() ? 8 : 0)));
    // The key holds the pixel size only, so the font must have been sized in pixels, as MakeFont
    // does; Qt reports -1 for one sized in points. Whatever else changes the shaping has to be
    // added to this key.
    const QString key = font.family() + QChar(0x1F) + QChar(ushort(font.pixelSize())) + look + text;
    auto it = kept->constFind(key);
    if (it != kept->constEnd()) return *it;
    if (kept->size() >= kKeptTexts) kept->clear();
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QFontMetricsF m(font);
    // The line's ascent can exceed the font's own when a fallback font supplies some glyphs. It is
    // stored because the glyph positions are relative to it, and DrawTextLine needs it to shift
    // them back.
    const double ascent = line.isValid() ? line.ascent() : m.ascent();
    ShapedText shaped{m.horizontalAdvance(text), ascent, layout.glyphRuns()};
    return *kept->insert(key, std::move(shaped));
}

double Advance(const QString& text, const QFont& font, const StringFormat* format) {
    if (!UsesTabStops(text, format)) return Shaped(text, font).advance;
    return TabbedLine(text, font, format)->lineAt(0).naturalTextWidth();
}

// The lines of one paragraph, wrapped at `width` unless it is infinite.
std::vector<Piece> Wrap(const QString& para, const QFont& font, double width, const StringFormat* format) {
    QFontMetricsF m(font);
    // An empty paragraph still yields one piece, so a blank line between two others keeps its
    // height.
    if (!std::isfinite(width) || para.isEmpty()) return {{para, Advance(para, font, format)}};
    QTextLayout layout(para, font);
    QTextOption opt = TabOption(format);
    // Lines break between words where possible; a single word wider than the box is broken inside.
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.beginLayout();
    std::vector<Piece> out;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Setting the width is what decides where the line ends, so it must come before textStart
        // and textLength are read.
        line.setLineWidth(width);
        QString t = para.mid(line.textStart(), line.textLength());
        while (t.endsWith(u' ')) t.chop(1);  // trailing blanks are not measured
        out.push_back({t, Advance(t, font, format)});
    }
    layout.endLayout();
    return out;
}

QString Trim(const QString& text, const QFontMetricsF& m, double width, StringTrimming t) {
    switch (t) {
        case StringTrimmingEllipsisCharacter:
        case StringTrimmingEllipsisWord:
            return m.elidedText(text, Qt::ElideRight, width);
        case StringTrimmingEllipsisPath:
            return m.elidedText(text, Qt::ElideMiddle, width);
        case StringTrimmingNone:
            return text;
        default: {
            // Character and word trimming both drop characters from the end until the rest fits.
            // Word trimming then backs up to the last space, but only if something was dropped:
            // "one two th" becomes "one two". A first word that is too long by itself stays cut
            // inside.
            QString s = text;
            while (!s.isEmpty() && m.horizontalAdvance(s) > width) s.chop(1);
            if (t == StringTrimmingWord) {
                qsizetype space = s.lastIndexOf(u' ');
                if (space > 0 && s.size() < text.size()) s.truncate(space);
            }
            return s;
        }
    }
}

}  // namespace

TextLayout LayoutText(const QString& input, const QFont& font, double width, double height,
                      const StringFormat* format) {
    const StringFormat& fmt = format ? *format : *StringFormat::GenericDefault();
    QFontMetricsF m(font);
    TextLayout out;
    out.ascent = m.ascent();
    out.lineHeight = m.lineSpacing();
    // Prefix marks go before anything is measured, so they take up no width.
    QString text = fmt.GetHotkeyPrefix() == HotkeyPrefixNone ? input : StripPrefixes(input);
    text.remove(u'\r');
    // A width or height of zero or less means no limit. The AddString overload taking a point
    // relies on this by passing an empty rectangle.
    const double maxW = width > 0 ? width : std::numeric_limits<double>::infinity();
    const double maxH = height > 0 ? height : std::numeric_limits<double>::infinity();
    const bool wrap = !(fmt.GetFormatFlags() & StringFormatFlagsNoWrap) && std::isfinite(maxW);

    std::vector<Piece> pieces;
    // Runs parallel to `pieces`, giving the paragraph each came from, so that trimming can rejoin
    // lines of the same paragraph only.
    std::vector<int> paragraphOf;
    const QStringList paragraphs = text.split(u'\n');
    for (int p = 0; p < paragraphs.size(); ++p) {
        for (Piece& piece :
             Wrap(paragraphs[p], font, wrap ? maxW : std::numeric_limits<double>::infinity(), format)) {
            pieces.push_back(std::move(piece));
            paragraphOf.push_back(p);
        }
    }
    size_t visible = pieces.size();
    if (std::isfinite(maxH)) {
        // With a height of 50 and lines of 20, 2.5 lines fit: 2 are kept under the line limit
        // flag, else 3, the last one partly outside. The small margin stops a rounding error from
        // losing or adding a line when the height is an exact multiple.
        double fit = maxH / out.lineHeight;
        size_t limit = (fmt.GetFormatFlags() & StringFormatFlagsLineLimit) ? size_t(std::floor(fit + 1e-6))
                                                                           : size_t(std::ceil(fit - 1e-6));
        visible = std::min(visible, std::max<size_t>(limit, 0));
    }
    const StringTrimming trimming = fmt.GetTrimming();
    for (size_t i = 0; i < visible; ++i) {
        Piece& piece = pieces[i];
        const qsizetype measured = piece.text.size();
        bool cut = i + 1 == visible && visible < pieces.size();
        if (cut && trimming != StringTrimmingNone) {
            // The last visible line shows as much of the rest of its paragraph as fits.
            QString rest = piece.text;
            // The pieces are joined with a blank because Wrap removed the blanks at their ends.
            for (size_t j = i + 1; j < pieces.size() && paragraphOf[j] == paragraphOf[i]; ++j)
                rest += u' ' + pieces[j].text;
            // If only later paragraphs were dropped, `rest` is still the piece itself, and an
            // ellipsis is appended to mark the cut before Trim fits the result to the width.
            if (std::isfinite(maxW))
                piece.text =
                    Trim(rest + (rest == piece.text ? QStringLiteral("…") : QString()), m, maxW, trimming);
        } else if (piece.width > maxW && trimming != StringTrimmingNone) {
            piece.text = Trim(piece.text, m, maxW, trimming);
        }
        if (piece.text.size() != measured) piece.width = Advance(piece.text, font, format);  // trimmed
        out.charsFitted += int(piece.text.size());
    }
    // Near and far follow the reading direction, so right-to-left text swaps them, while centred
    // text is the same either way.
    bool rtl = fmt.GetFormatFlags() & StringFormatFlagsDirectionRightToLeft;
    StringAlignment h = fmt.GetAlignment();
    if (rtl && h != StringAlignmentCenter)
        h = h == StringAlignmentNear ? StringAlignmentFar : StringAlignmentNear;
    double total = double(visible) * out.lineHeight;
    double top = 0;
    // Three lines of 20 centred in a height of 100 start at 20. Without a height they are centred
    // on the origin instead and start at -30. The result is also negative when the lines are
    // taller than the box.
    if (fmt.GetLineAlignment() == StringAlignmentCenter)
        top = std::isfinite(maxH) ? (maxH - total) / 2 : -total / 2;
    if (fmt.GetLineAlignment() == StringAlignmentFar) top = std::isfinite(maxH) ? maxH - total : -total;
    for (size_t i = 0; i < visible; ++i) {
        const Piece& piece = pieces[i];
        double x = 0;
        if (h == StringAlignmentCenter) x = std::isfinite(maxW) ? (maxW - piece.width) / 2 : -piece.width / 2;
        if (h == StringAlignmentFar) x = std::isfinite(maxW) ? maxW - piece.width : -piece.width;
        // The position is the top left corner of the line, not its baseline, so whoever draws it
        // has to add the ascent.
        TextLine line{piece.text, QPointF(x, top + double(i) * out.lineHeight), piece.width};
        out.box |= QRectF(line.at, QSizeF(std::max(piece.width, 0.0), out.lineHeight));
        out.lines.push_back(std::move(line));
    }
    // With no visible lines the box has no size, yet it keeps the vertical position that the
    // alignment gave.
    if (out.lines.empty()) out.box = QRectF(0, top, 0, 0);
    return out;
}

void DrawTextLine(QPainter& p, const TextLine& line, double ascent, const QFont& font,
                  const StringFormat* format) {
    if (!UsesTabStops(line.text, format)) {
        const ShapedText& shaped = Shaped(line.text, font);
        // Example: if a fallback font raised the shaped ascent to 18 while the font's own is 15,
        // the run moves up by 3, so its baseline stays level with lines that needed no fallback.
        const QPointF origin = line.at + QPointF(0, ascent - shaped.ascent);  // on the font's own baseline
        for (const QGlyphRun& run : shaped.runs) p.drawGlyphRun(origin, run);
        return;
    }
    TabbedLine(line.text, font, format)->draw(&p, line.at);
}

// ---- text as path ----

static QPainterPath TextPath(const wchar_t* text, int length, const FontFamily* family, int style,
                             float emSize, const QRectF& layout, const StringFormat* format) {
    // The em size is passed on as pixels, so the outlines come from the same rounded font and the
    // same layout as text that is laid out for drawing.
    Font font(family, emSize, style, UnitPixel);
    QFont q = MakeFont(font);
    TextLayout laid = LayoutText(TextOf(text, length), q, layout.width(), layout.height(), format);
    QPainterPath path;
    for (const TextLine& line : laid.lines)
        path.addText(layout.topLeft() + line.at + QPointF(0, laid.ascent), q, line.text);
    return path;
}

Status GraphicsPath::AddString(const wchar_t* text, int length, const FontFamily* family, int style,
                               float emSize, const PointF& origin, const StringFormat* format) {
    return AddString(text, length, family, style, emSize, RectF{origin.X, origin.Y, 0, 0}, format);
}

Status GraphicsPath::AddString(const wchar_t* text, int length, const FontFamily* family, int style,
                               float emSize, const RectF& layout, const StringFormat* format) {
    if (!text || !family || !(emSize > 0)) return lastStatus_ = InvalidParameter;
    QPainterPath q = TextPath(text, length, family, style, emSize, ToQRect(layout), format);
    newFigure_ = true;
    PathAccess::Append(*this, q, false, true);
    return Ok;
}

}  // namespace osui::gfx
