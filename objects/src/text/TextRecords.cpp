/*
 * Turns text records into nested page elements and back, and draws them with their frame. Writing
 * nests three levels of "tspan" under "text", for paragraph, line and run, and reading goes by
 * that depth. Attributes travel through the shared SvgIoContext, so an ElementScope is opened on
 * an element before its attributes are touched. Run text is stored between "#" marks, which count
 * in the stored length and are taken off for drawing and for plain text. Readers give defaults for
 * absent attributes, and the writers leave out several values that equal those defaults.
 */
#include "TextRecords.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "groundwork/SvgAttr.h"
#include "osui/Gdi.h"
#include "osui/Graphics.h"

using namespace osui::gfx;

namespace pagemodel::text {

namespace {

constexpr size_t kFieldChars = 31;  // fixed text fields hold 32 characters with the terminator
constexpr int32_t kMaxLevel = 8;     // a presentation's outline levels are 0 to 8
constexpr float kMaxIndent = 1e6f;   // far past any page: only keeps stored numbers in bounds

// Cuts at 31 characters and leaves shorter text as it is, so a face name of 40 characters keeps
// its first 31.
std::wstring Field(std::wstring text) {
    if (text.size() > kFieldChars) text.resize(kFieldChars);
    return text;
}

// The opacity that the conversion reports is dropped here. WriteRun stores a run's alpha in an
// attribute of its own, while the frame colours are read back with opacity 1.
std::wstring RgbText(uint32_t argb) {
    std::wstring text;
    float opacity = 1.0f;
    ColorGdiplus2Svg(Color{argb}, text, opacity);
    return text;
}

// On failure `out` keeps its value, and the callers build on that: ReadRun then sets opaque black,
// ReadFrameRect keeps the colour it had.
bool ParseColour(const std::wstring& text, float opacity, uint32_t& out) {
    Color colour{0xFF000000u};
    if (text.empty() || !ColorSvg2Gdiplus(text.c_str(), colour, opacity)) return false;
    out = colour.Argb;
    return true;
}

// Values other than 1 and 2 are written as "left", which ReadParagraph turns into 0, so a stored 7
// comes back as 0.
const wchar_t* JustificationText(int32_t justification) {
    return justification == 1 ? L"right" : justification == 2 ? L"center" : L"left";
}

// A number in the form of its kind: whole values as integers, as the records always held them, others
// with two decimals.
void SetNumber(SvgIoContext* context, const wchar_t* name, float value) {
    // The bound of 2e9 keeps the cast inside int32_t, whose maximum is 2147483647. 24.0 is written
    // as the integer 24, while 10.5 and a whole 3e9 go through SetFloat.
    if (value == std::trunc(value) && std::fabs(value) < 2e9f) SetInt(context, name, int32_t(value));
    else SetFloat(context, name, value);
}

// An absent attribute counts as 0 before the clamp, so the range given should contain 0 if absence
// is to mean zero.
float BoundedFloat(SvgIoContext* context, const wchar_t* name, float low, float high) {
    return std::clamp(AttributeFloat(context, name, 0.0f), low, high);
}

// The next sibling is looked up from the child after the callback returns, so the callback must
// leave that child in its place. A parent without children makes no call.
template <class Each>
void ForEachChild(IXmlStream* stream, XmlNode parent, Each each) {
    for (XmlNode child = stream->GetFirstChild(parent); child; child = stream->GetNextSibling(child)) each(child);
}

void WriteRun(SvgIoContext* context, const TextRun& run) {
    XmlNode element = AddElement(context, L"tspan");
    if (!element) return;
    // The scope must come before the Set calls: they are handed the context, not the element.
    ElementScope scope(context, element);
    SetFloat(context, L"x", run.x);
    SetFloat(context, L"y", run.y);
    // The length counts the "#" marks too: "#ab#" gives 4. A run without text gets no textLength,
    // which is how ReadRun tells that it has none.
    if (run.text) SetInt(context, L"textLength", int32_t(run.text->size()));
    SetInt(context, L"font-charset", run.charset);
    SetText(context, L"font-family", run.face);
    SetNumber(context, L"font-size", run.size);
    // The bits 1, 2 and 4 are the bold, italic and underline values of the GDI+ font style, so
    // DrawRun can pass the same number to the font unchanged.
    if (run.style & 1) SetText(context, L"font-weight", L"bold");
    if (run.style & 2) SetText(context, L"font-style", L"italic");
    if (run.style & 4) SetText(context, L"text-decoration", L"underline");
    if (run.textBullet) SetInt(context, L"text-bullet", run.textBullet);
    if (run.baselineShift) SetInt(context, L"baseline-shift", run.baselineShift);
    SetText(context, L"fill", RgbText(run.color));
    SetInt(context, L"frontspace", run.frontSpace);
    // Alpha 0x80 is written as 128 / 255, about 0.5. Full alpha is left out because the reader
    // takes 1 for an absent "Opacity".
    const float opacity = float(run.color >> 24) / 255.0f;
    if (opacity != 1.0f) SetFloat(context, L"Opacity", opacity);
    if (run.text) context->stream->SetText(element, run.text->c_str());
}

// Reads with the context already set to the run's element; ReadParagraph opens that scope before
// the call.
TextRun ReadRun(SvgIoContext* context) {
    TextRun run;
    run.x = AttributeCoordinate(context, L"x", run.x);
    run.y = AttributeCoordinate(context, L"y", run.y);
    run.charset = AttributeLong(context, L"font-charset", 134);
    run.face = Field(AttributeText(context, L"font-family", nullptr));
    // An absent size becomes 24, and the clamp stops a stored number from giving the font an
    // extreme size.
    run.size = std::clamp(AttributeFloat(context, L"font-size", 24.0f), -100000.0f, 100000.0f);
    if (AttributeText(context, L"font-weight", nullptr) == L"bold") run.style |= 1;
    if (AttributeText(context, L"font-style", nullptr) == L"italic") run.style |= 2;
    if (AttributeText(context, L"text-decoration", nullptr) == L"underline") run.style |= 4;
    run.textBullet = AttributeLong(context, L"text-bullet", 0);
    run.baselineShift = AttributeLong(context, L"baseline-shift", 0);
    run.frontSpace = AttributeLong(context, L"frontspace", 0);
    bool present = false;
    // Presence is asked for separately because an absent fill and an unreadable one end
    // differently: the absent one becomes black with the stored opacity, the unreadable or empty
    // one becomes fully opaque black.
    std::wstring fill = AttributeText(context, L"fill", &present);
    if (!present) fill = L"#000000";
    const float opacity = AttributeFloat(context, L"Opacity", 1.0f);
    if (!ParseColour(fill, std::clamp(opacity, 0.0f, 1.0f), run.color)) run.color = 0xFF000000u;
    const int32_t length = AttributeLong(context, L"textLength", 0);
    // A length of 0 or less leaves the run without text, even if the element holds some.
    if (length > 0) {
        std::wstring text;
        context->stream->GetTextString(context->element, text);
        // The stored length also limits the text: with length 5, "#abcdef#" is cut to "#abcd" and
        // so loses its closing mark.
        if (text.size() > size_t(length)) text.resize(size_t(length));
        // A positive length with no characters in the element yields a single tab, so the run
        // still counts as having text.
        run.text = text.empty() ? std::wstring(L"\t") : text;
    }
    return run;
}

// The three levels carry the same element name, so depth alone tells paragraph, line and run
// apart. An extra level in between would be read back as the wrong record.
void WriteParagraph(SvgIoContext* context, const TextParagraph& paragraph) {
    XmlNode element = AddElement(context, L"tspan");
    if (!element) return;
    ElementScope scope(context, element);
    SetText(context, L"justification", JustificationText(paragraph.justification));
    SetInt(context, L"bullet", paragraph.bullet);
    SetText(context, L"bullet-visible", paragraph.bulletVisible);
    SetText(context, L"bullet-name", paragraph.bulletName);
    SetFloat(context, L"bullet-fontsize", paragraph.bulletFontSize);
    SetText(context, L"bullet-textcolor", paragraph.bulletTextColor);
    SetInt(context, L"bullet-character", paragraph.bulletCharacter);
    SetText(context, L"bullet-fill", paragraph.bulletFill);
    SetInt(context, L"bullet-id", paragraph.bulletId);
    // Level, margin and indent are left out at 0, the value the reader gives when they are absent.
    if (paragraph.level) SetInt(context, L"level", paragraph.level);
    if (paragraph.marginLeft != 0) SetNumber(context, L"margin-left", paragraph.marginLeft);
    if (paragraph.indent != 0) SetNumber(context, L"indent", paragraph.indent);
    for (const TextLine& line : paragraph.lines) {
        XmlNode lineElement = AddElement(context, L"tspan");
        // A line whose element can't be made is dropped with its runs, and the following lines are
        // still written.
        if (!lineElement) continue;
        ElementScope lineScope(context, lineElement);
        for (const TextRun& run : line.runs) WriteRun(context, run);
    }
}

// Expects the context to stand on the paragraph's element, and opens further scopes for the lines
// and runs below it.
TextParagraph ReadParagraph(SvgIoContext* context) {
    TextParagraph paragraph;
    const std::wstring justification = AttributeText(context, L"justification", nullptr);
    paragraph.justification = justification == L"right" ? 1 : justification == L"center" ? 2 : 0;
    paragraph.bullet = AttributeLong(context, L"bullet", 0);
    paragraph.bulletVisible = Field(AttributeText(context, L"bullet-visible", nullptr));
    paragraph.bulletName = Field(AttributeText(context, L"bullet-name", nullptr));
    paragraph.bulletFontSize = AttributeFloat(context, L"bullet-fontsize", 0.0f);
    paragraph.bulletTextColor = Field(AttributeText(context, L"bullet-textcolor", nullptr));
    paragraph.bulletCharacter = AttributeLong(context, L"bullet-character", 0);
    paragraph.bulletFill = Field(AttributeText(context, L"bullet-fill", nullptr));
    paragraph.bulletId = AttributeLong(context, L"bullet-id", 0);
    // Levels outside the range move to its nearest end: 12 becomes 8 and -1 becomes 0.
    paragraph.level = std::clamp(AttributeLong(context, L"level", 0), 0, kMaxLevel);
    paragraph.marginLeft = BoundedFloat(context, L"margin-left", -kMaxIndent, kMaxIndent);
    paragraph.indent = BoundedFloat(context, L"indent", -kMaxIndent, kMaxIndent);
    // Children count as lines and grandchildren as runs whatever their element name. A line
    // element without children still adds an empty line, which keeps the line count.
    ForEachChild(context->stream, context->element, [&](XmlNode lineNode) {
        ElementScope lineScope(context, lineNode);
        TextLine line;
        ForEachChild(context->stream, lineNode, [&](XmlNode runNode) {
            ElementScope runScope(context, runNode);
            line.runs.push_back(ReadRun(context));
        });
        paragraph.lines.push_back(std::move(line));
    });
    return paragraph;
}

// The run's characters without the "#" marks the control wraps them in.
std::wstring Unwrapped(const TextRun& run) {
    std::wstring text = run.text.value_or(L"");
    // Marks are taken off one per end and only where they stand: "#a#b#" gives "a#b". A lone "#"
    // is emptied by the first test, so the second must check for empty text again before it calls
    // back().
    if (!text.empty() && text.front() == L'#') text.erase(0, 1);
    if (!text.empty() && text.back() == L'#') text.pop_back();
    return text;
}

// Font families by face, looked up once per drawing: runs of one text mostly share a few faces.
class Families {
public:
    // The result points into the map and stays valid as long as this object, since map entries
    // don't move when others are added. A substitute is stored under the face asked for, so a
    // failed lookup isn't repeated. Null means that Arial could not be had either.
    const FontFamily* For(const std::wstring& face) {
        auto it = m_families.find(face);
        if (it == m_families.end()) {
            FontFamily family(face == L"System" ? L"MS Shell Dlg" : face.c_str());
            if (!family.IsAvailable()) family = FontFamily(L"Arial");
            it = m_families.emplace(face, family).first;
        }
        return it->second.IsAvailable() ? &it->second : nullptr;
    }

private:
    std::map<std::wstring, FontFamily> m_families;
};

void DrawRun(Graphics* g, const TextRun& run, float zoom, Families& families) {
    const std::wstring text = Unwrapped(run);
    // A run with no characters still goes on if it is a text bullet, because the dot below needs
    // no text.
    if (text.empty() && run.textBullet == 0) return;
    // A nonzero textBullet replaces the run's text by the dot, whatever the text says.
    const bool dot = (text.size() <= 2 && text == L"\u00B7") || run.textBullet != 0;
    const FontFamily* family = families.For(run.face);
    if (!family) return;
    const Font font(family, run.size * zoom, run.style, UnitPoint);
    SolidBrush brush(Color{run.color});
    // y is the lower edge of the line: dot and text are both placed from y - v, one font height
    // above it.
    const float x = run.x * zoom, y = run.y * zoom;
    const float v = zoom * font.GetHeight(g);
    if (dot) {
        g->SetSmoothingMode(SmoothingModeHighQuality);
        // The diameter follows the font height within limits: a height of 20 gives 0.7 * 10 = 7,
        // and the clamp keeps it from 1.4 to 35. With 7, the dot reaches from 13 above y to 6
        // above y.
        const float d = 0.7f * std::clamp(v / 2.0f, 2.0f, 50.0f);
        g->FillEllipse(&brush, x, y - v + d, d, d);
        return;
    }
    StringFormat format;
    format.SetAlignment(StringAlignmentNear);
    if (const auto tabs = std::count(text.begin(), text.end(), L'\t')) {
        // One stop per tab, each as wide as "###" in the run's font.
        RectF box;
        g->MeasureString(L"###", 3, &font, RectF{0, 0, 0, 0}, nullptr, &box);
        // Tab stops are distances from the stop before, so equal entries give even columns: two
        // tabs and a width of 30 stop at 30 and 60.
        const std::vector<float> stops(size_t(tabs), box.Width);
        format.SetTabStops(0, int(tabs), stops.data());
    }
    // A layout rectangle of zero width and height sets no limit, so the text is neither wrapped
    // nor clipped to a box.
    g->DrawString(text.c_str(), int(text.size()), &font, RectF{x, y - v, 0, 0}, &format, &brush);
}

}  // namespace

void WriteFrameRect(SvgIoContext* context, const TextFrameStyle& style) {
    // No element at all stands for flags of 0, and ReadFrameRect sets them to 0 when it finds no
    // "rect".
    if (style.flags == 0) return;
    XmlNode element = AddElement(context, L"rect");
    if (!element) return;
    ElementScope scope(context, element);
    SetText(context, L"width", L"100%");
    SetText(context, L"height", L"100%");
    // Bit 0x01 is the frame line and bit 0x20 the fill. DrawFrame tests the same two bits.
    if (style.flags & 0x01) {
        SetText(context, L"stroke", RgbText(style.strokeColor));
        SetFloat(context, L"stroke-width", style.strokeWidth);
        std::wstring dash;
        // Style 0 and a style without a text form write no dash attribute, and both read back as
        // 0, a solid line.
        if (style.dashStyle != 0 && DashGdiplus2Svg(style.dashStyle, dash)) SetText(context, L"stroke-dasharray", dash);
    }
    if (style.flags & 0x20) SetText(context, L"fill", RgbText(style.fillColor));
}

// Updates the style in place. While a "rect" exists, flag bits other than 0x01 and 0x20 keep the
// values the caller passed in.
void ReadFrameRect(SvgIoContext* context, TextFrameStyle& style) {
    XmlNode element = context->stream->SelectNode(context->element, L"rect");
    if (!element) {
        style.flags = 0;
        return;
    }
    ElementScope scope(context, element);
    bool present = false;
    const std::wstring stroke = AttributeText(context, L"stroke", &present);
    // An absent stroke clears the line bit, but an unreadable one leaves bit, colour, width and
    // dash as they were.
    if (!present) {
        style.flags &= ~0x01;
    } else if (ParseColour(stroke, 1.0f, style.strokeColor)) {
        style.flags |= 0x01;
        style.strokeWidth = AttributeCoordinate(context, L"stroke-width", 2.0f);
        int dash = 0;
        const std::wstring dashText = AttributeText(context, L"stroke-dasharray", &present);
        style.dashStyle = present && DashSvg2Gdiplus(dashText.c_str(), dash) ? dash : 0;
    }
    // `present` is set anew by this call; it may still hold the answer for the stroke or the dash.
    const std::wstring fill = AttributeText(context, L"fill", &present);
    if (!present) style.flags &= ~0x20;
    else if (ParseColour(fill, 1.0f, style.fillColor)) style.flags |= 0x20;
}

// True says that the "text" element was made. A paragraph, line or run that couldn't be added is
// passed over without changing the answer.
bool WriteTextElement(SvgIoContext* context, const TextHeader& header, const std::vector<TextParagraph>& paragraphs) {
    XmlNode element = AddElement(context, L"text");
    if (!element) return false;
    ElementScope scope(context, element);
    SetInt(context, L"CodePage", header.codePage);
    SetInt(context, L"Deflang", header.defLang);
    SetInt(context, L"Deflangfe", header.defLangFE);
    for (const TextParagraph& paragraph : paragraphs) WriteParagraph(context, paragraph);
    return true;
}

// Paragraphs are appended, so pass an empty vector to get just those of the element. Without a
// "text" child, header and paragraphs stay untouched.
bool ReadTextElement(SvgIoContext* context, TextHeader& header, std::vector<TextParagraph>& paragraphs) {
    XmlNode element = context->stream->SelectNode(context->element, L"text");
    if (!element) return false;
    ElementScope scope(context, element);
    header.codePage = AttributeLong(context, L"CodePage", 936);
    header.defLang = AttributeLong(context, L"Deflang", 2052);
    header.defLangFE = AttributeLong(context, L"Deflangfe", 2052);
    ForEachChild(context->stream, element, [&](XmlNode node) {
        ElementScope paragraphScope(context, node);
        paragraphs.push_back(ReadParagraph(context));
    });
    return true;
}

// Takes off the first and last character by position, so "#ab#" gives "ab". Texts under two
// characters add nothing, which also keeps size() - 2 from wrapping around. No separator is put
// between runs, lines or paragraphs.
std::wstring PlainText(const std::vector<TextParagraph>& paragraphs) {
    std::wstring out;
    for (const TextParagraph& paragraph : paragraphs)
        for (const TextLine& line : paragraph.lines)
            for (const TextRun& run : line.runs)
                if (run.text && run.text->size() >= 2) out += run.text->substr(1, run.text->size() - 2);
    return out;
}

// Replaces whatever the vector held; a null text counts as empty and is stored as "##". The size
// is measured without the marks, in 24 point.
RECT MakePlainText(std::vector<TextParagraph>& paragraphs, const wchar_t* text) {
    paragraphs.assign(1, TextParagraph{});
    paragraphs[0].lines.resize(1);
    TextRun run;
    const std::wstring plain = text ? text : L"";
    run.text = L"#" + plain + L"#";
    paragraphs[0].lines[0].runs.push_back(run);
    HDC screen = GetDC(nullptr);
    Graphics g(screen);
    FontFamily family(L"Arial");
    const Font font(family.IsAvailable() ? &family : FontFamily::GenericSansSerif(), 24.0f, FontStyleRegular, UnitPoint);
    StringFormat format;
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentNear);
    RectF box{};
    g.MeasureString(plain.c_str(), int(plain.size()), &font, RectF{0, 0, 0, 0}, &format, &box);
    ReleaseDC(nullptr, screen);
    // The casts drop the fraction before the margin is added: a measured 100.6 by 38.2 gives a
    // bound of 130 by 53.
    return RECT{0, 0, LONG(box.Width) + 30, LONG(box.Height) + 15};
}

void DrawFrame(Graphics* g, const RECT& bound, const TextFrameStyle& style) {
    // The frame lies 3 inside the bound on each side: a bound of 100 by 50 at the origin gives a
    // frame at (3, 3) of 94 by 44.
    RectF frame{float(bound.left + 3), float(bound.top + 3), float(bound.right - bound.left - 6),
                float(bound.bottom - bound.top - 6)};
    if (style.flags & 0x01) {
        Pen pen(Color{style.strokeColor}, style.strokeWidth);
        pen.SetDashStyle(DashStyle(style.dashStyle));
        g->DrawRectangle(&pen, frame);
    }
    if (style.flags & 0x20) {
        // The pen is centred on the frame, so half its width lies inside. The fill comes after the
        // line and is moved in by that half, rounded down, so as not to paint over it: a width of
        // 4 moves it in by 2, a width of 1 by 0.
        const float inset = float(int(style.strokeWidth) / 2);
        SolidBrush brush(Color{style.fillColor});
        g->FillRectangle(&brush, RectF{frame.X + inset, frame.Y + inset, frame.Width - 2 * inset, frame.Height - 2 * inset});
    }
}

void DrawParagraphs(Graphics* g, const std::vector<TextParagraph>& paragraphs, float zoom) {
    // One cache serves the whole call, so a face shared by several paragraphs is looked up once.
    Families families;
    for (const TextParagraph& paragraph : paragraphs)
        for (const TextLine& line : paragraph.lines)
            for (const TextRun& run : line.runs) DrawRun(g, run, zoom, families);
}

// Uses the low byte of `alpha`, so 256 acts as 0 and -1 as 255. The colour's other 24 bits stay.
int32_t SetRunsOpacity(std::vector<TextParagraph>& paragraphs, int32_t alpha) {
    int32_t previous = kNoStyleValue;
    for (TextParagraph& paragraph : paragraphs)
        for (TextLine& line : paragraph.lines)
            for (TextRun& run : line.runs) {
                previous = int32_t(run.color >> 24);
                run.color = (run.color & 0x00FFFFFFu) | (uint32_t(alpha & 0xFF) << 24);
            }
    return previous;
}

RECT EditBound(int32_t width, int32_t height) {
    // An edit size of 100 by 40 gives (-5, -5, 110, 45), which is 15 wider and 10 higher than the
    // edit size.
    return RECT{-5, -5, ClampPixel(width + 10), ClampPixel(height + 5)};
}

}  // namespace pagemodel::text
