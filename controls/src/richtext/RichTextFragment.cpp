/*
 * Converts between a rich text document and an XML fragment in the manner of SVG. Writing walks
 * paragraphs, display lines and runs of equal format, measures each run to place it, and stores
 * the RTF of the whole text as an attribute beside the elements. Reading prefers that RTF and
 * rebuilds the document from the elements when it is missing or too long. Both directions share
 * some conventions: text is wrapped in # marks, a paragraph is an element, and bullets are
 * elements without text.
 */
#include "widgetry/RichTextFragment.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "groundwork/SvgAttr.h"
#include "groundwork/Xml.h"
#include "interfaces/IXml.h"
#include "osui/Gdi.h"
#include "osui/Graphics.h"
#include "osui/Rtf.h"

using namespace osui::rich;

namespace widgetry {

namespace {

// Applies to reading alone: an attribute of 10240 characters is still parsed as RTF, one of 10241
// is passed over for the elements.
constexpr size_t kMaxFragmentRtf = 10240;

int StyleBits(const CharFormat& format) {
    return (format.bold ? 1 : 0) | (format.italic ? 2 : 0) | (format.underline ? 4 : 0);
}

// A COLORREF keeps red in its low byte, so 0x00336699 becomes #996633.
std::wstring FillText(COLORREF colour) {
    wchar_t text[16];
    std::swprintf(text, 16, L"#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return text;
}

// The stream of a fragment, released when it goes.
class Stream {
public:
    // On failure the pointer stays null and the bool test is false; callers have to check it
    // before using the arrow.
    Stream() {
        void* made = nullptr;
        if (Util::Common::CreateXmlObject(L"XmlStream", &made) == 0) stream_ = static_cast<IXmlStream*>(made);
    }
    ~Stream() {
        if (stream_) stream_->Release();
    }
    // A copy would release the same stream twice.
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    IXmlStream* operator->() const { return stream_; }
    explicit operator bool() const { return stream_ != nullptr; }

private:
    IXmlStream* stream_ = nullptr;
};

// Characters fills these with one character each, and Runs then joins neighbours of equal format.
struct Piece {
    std::wstring text;
    CharFormat format;
};

// Good for one Write: m_top and m_maxWidth grow line by line and are not reset. The source is held
// by reference and has to outlive the writer.
class Writer {
public:
    Writer(const FragmentSource& source, IXmlStream* stream) : m_source(source), m_xml(stream) {}

    bool Write(XmlNode root) {
        XmlNode g = m_xml->AddChild(root, L"g", nullptr);
        if (!g) return false;
        m_xml->SetAttribute(g, L"class", L"text", true);
        XmlNode text = m_xml->AddChild(g, L"text", nullptr);
        m_xml->SetAttributeInt(text, L"CodePage", 936, true);
        m_xml->SetAttributeInt(text, L"Deflang", 1033, true);
        m_xml->SetAttributeInt(text, L"Deflangfe", m_source.defaults.lcid, true);
        const auto& paragraphs = m_source.document->Paragraphs();
        // Position in the whole text, where each carriage return counts as one character: after
        // "ab" at 0 the next paragraph starts at 3. The line length callback expects positions of
        // this kind.
        size_t start = 0;
        for (size_t i = 0; i < paragraphs.size(); ++i) {
            // An empty last paragraph after a carriage return is not one of the control's paragraphs.
            if (i + 1 < paragraphs.size() || paragraphs[i].Length() > 0)
                WriteParagraph(text, paragraphs[i], start, i + 1 < paragraphs.size());
            start += paragraphs[i].Length() + 1;
        }
        // Width and height are known just now, after all lines have been measured.
        m_xml->SetAttributeFloat(g, L"editWidth", m_maxWidth, true);
        m_xml->SetAttributeFloat(g, L"editHeight", m_top + 5, true);
        // Widens the RTF byte by byte, which ReadTextFragment undoes by keeping the low byte.
        m_xml->SetAttribute(g, L"rtf-text", std::wstring(m_source.rtf.begin(), m_source.rtf.end()).c_str(), true);
        return true;
    }

private:
    // The paragraph's characters with their formats, its carriage return last when it has one.
    static std::vector<Piece> Characters(const Paragraph& paragraph, bool hasBreak) {
        std::vector<Piece> out;
        for (const Run& run : paragraph.runs)
            for (wchar_t c : run.text) out.push_back({std::wstring(1, c), run.format});
        // The carriage return takes the format of the character before it, so it joins that run
        // instead of starting one; an empty paragraph uses its end format.
        if (hasBreak) out.push_back({L"\r", out.empty() ? paragraph.endFormat : out.back().format});
        return out;
    }

    // Splits the paragraph where the control wraps it. For "hello world" wrapped after the space,
    // the first line takes 6 characters; the second reports 5 and gets the carriage return added,
    // which makes 6 and ends the loop at 12. Without a callback the whole paragraph is one line.
    void WriteParagraph(XmlNode parent, const Paragraph& paragraph, size_t start, bool hasBreak) {
        XmlNode p = m_xml->AddChild(parent, L"tspan", nullptr);
        const Align align = paragraph.format.align;
        m_xml->SetAttribute(p, L"justification", align == Align::Right ? L"right" : align == Align::Center ? L"center" : L"left", true);
        m_xml->SetAttribute(p, L"bullet", paragraph.format.numbering ? L"1" : L"0", true);
        const std::vector<Piece> chars = Characters(paragraph, hasBreak);
        const size_t length = paragraph.Length();
        // Display lines from the first character to the carriage return (or to the last character).
        for (size_t offset = 0; offset < chars.size();) {
            size_t n = m_source.lineLength ? m_source.lineLength(start + offset) : length - offset;
            // Cuts the answer to what is left of the paragraph. The inner min keeps the
            // subtraction from wrapping below zero.
            n = std::min(n, length - std::min(offset, length));
            if (offset + n < chars.size() && chars[offset + n].text == L"\r") ++n;
            WriteLine(p, paragraph, chars, offset, n);
            // Moves on by at least one character, so a reported length of 0 can't hold the loop in
            // place.
            offset += n ? n : 1;
        }
    }

    std::vector<Piece> Runs(const Paragraph& paragraph, const std::vector<Piece>& chars, size_t offset, size_t n) {
        std::vector<Piece> runs;
        for (size_t i = offset; i < offset + n && i < chars.size(); ++i) {
            if (!runs.empty() && runs.back().format == chars[i].format) runs.back().text += chars[i].text;
            else runs.push_back(chars[i]);
        }
        // An empty line still gets one empty run, so that WriteLine has a font to measure and an
        // element to write.
        if (runs.empty()) runs.push_back({L"", offset < chars.size() ? chars[offset].format : paragraph.endFormat});
        return runs;
    }

    // Works in two passes, because a line's baseline value needs its tallest run: x is set while
    // the runs are measured, y afterwards. With m_top at 20 and runs 16 and 24 high, all elements
    // get y 44, and the next line starts from 44.
    void WriteLine(XmlNode p, const Paragraph& paragraph, const std::vector<Piece>& chars, size_t offset, size_t n) {
        XmlNode line = m_xml->AddChild(p, L"tspan", nullptr);
        float lineX = 0, lineHeight = 0;
        std::vector<XmlNode> elements;
        const std::vector<Piece> runs = Runs(paragraph, chars, offset, n);
        // Just the first display line of a paragraph carries the bullet; wrapped lines start at x
        // 0. The bullet takes size and colour from the first run, and its width moves the text to
        // the right.
        if (paragraph.format.numbering && offset == 0) {
            const int points = runs.front().format.twips / 20;
            const TextExtent extent = m_source.measure(L"\u00B7", L"Symbol", points, 0);
            XmlNode bullet = m_xml->AddChild(line, L"tspan", nullptr);
            m_xml->SetAttributeFloat(bullet, L"x", 0, true);
            m_xml->SetAttributeInt(bullet, L"textLength", 1, true);
            m_xml->SetAttribute(bullet, L"font-charset", L"2", true);
            m_xml->SetAttribute(bullet, L"font-family", L"Symbol", true);
            m_xml->SetAttributeInt(bullet, L"font-size", points, true);
            m_xml->SetAttributeInt(bullet, L"text-bullet", paragraph.format.numbering, true);
            m_xml->SetAttribute(bullet, L"fill", FillText(runs.front().format.colour).c_str(), true);
            m_xml->SetAttributeFloat(bullet, L"opacity", 1, true);
            lineX = extent.width;
            lineHeight = std::max(lineHeight, extent.height);
            elements.push_back(bullet);
        }
        for (const Piece& run : runs) {
            const CharFormat& f = run.format;
            // Whole points, rounded down: 230 twips give 11.
            const int points = f.twips / 20;
            const TextExtent extent = m_source.measure(run.text, f.face, points, StyleBits(f));
            // FromElements takes the first and last character off again. The length written below
            // counts both marks: "abc" gives 5, and an empty run gives 2.
            const std::wstring wrapped = L"#" + run.text + L"#";
            XmlNode e = m_xml->AddChild(line, L"tspan", nullptr);
            m_xml->SetAttributeFloat(e, L"x", lineX, true);
            lineX += extent.width;
            lineHeight = std::max(lineHeight, extent.height);
            m_xml->SetAttributeInt(e, L"textLength", int(wrapped.size()), true);
            m_xml->SetAttributeInt(e, L"font-charset", m_source.defaults.charset, true);
            m_xml->SetAttribute(e, L"font-family", f.face.c_str(), true);
            m_xml->SetAttributeInt(e, L"font-size", points, true);
            if (f.bold) m_xml->SetAttribute(e, L"font-weight", L"bold", true);
            if (f.underline) m_xml->SetAttribute(e, L"text-decoration", L"underline", true);
            if (f.italic) m_xml->SetAttribute(e, L"font-style", L"italic", true);
            m_xml->SetAttribute(e, L"fill", FillText(f.colour).c_str(), true);
            m_xml->SetAttributeFloat(e, L"opacity", 1, true);
            m_xml->SetText(e, wrapped.c_str());
            elements.push_back(e);
        }
        for (XmlNode& e : elements) m_xml->SetAttributeFloat(e, L"y", m_top + lineHeight, true);
        m_maxWidth = std::max(m_maxWidth, lineX);
        m_top += lineHeight;
    }

    const FragmentSource& m_source;
    IXmlStream* m_xml;
    float m_maxWidth = 0, m_top = 0;
};

// The fallback is for a failed lookup; a value that was found is returned even if empty.
std::wstring Attribute(IXmlStream* xml, XmlNode node, const wchar_t* name, const wchar_t* fallback) {
    std::wstring value;
    return xml->GetAttributeBstr(node, name, value) ? value : fallback;
}

template <class Each>
void ForEachChild(IXmlStream* xml, XmlNode parent, Each each) {
    // The next sibling is looked up after the callback has run, so the callback must not remove
    // the child it is given.
    for (XmlNode child = xml->GetFirstChild(parent); child; child = xml->GetNextSibling(child)) each(child);
}

CharFormat RunFormat(IXmlStream* xml, XmlNode e) {
    CharFormat format;
    float size = 24;
    xml->GetAttributeFloat(e, L"font-size", size, 24);
    // At most 1638 points, which makes 32760 twips. A fraction of a point is dropped before the
    // multiplication: 12.7 becomes 240.
    format.twips = int(std::clamp(size, 1.0f, 1638.0f)) * 20;
    // Windows face names have room for 32 characters with the terminator.
    format.face = Attribute(xml, e, L"font-family", L"").substr(0, 31);
    float opacity = 1;
    xml->GetAttributeFloat(e, L"opacity", opacity, 1);
    osui::gfx::Color colour{0xFF000000u};
    // A fill that can't be parsed turns into opaque black. The alpha is lost in the next step
    // anyway, as a COLORREF has none.
    if (!ColorSvg2Gdiplus(Attribute(xml, e, L"fill", L"#000000").c_str(), colour, opacity)) colour.Argb = 0xFF000000u;
    format.colour = COLORREF(colour.GetR() | (colour.GetG() << 8) | (colour.GetB() << 16));
    format.bold = Attribute(xml, e, L"font-weight", L"") == L"bold";
    format.italic = Attribute(xml, e, L"font-style", L"") == L"italic";
    format.underline = Attribute(xml, e, L"text-decoration", L"") == L"underline";
    return format;
}

// Walks three levels: paragraph, display line, run. A display line makes no break, so its runs are
// simply joined to those before, and the control wraps the text anew.
Document FromElements(IXmlStream* xml, XmlNode text) {
    Document doc;
    bool first = true;
    ForEachChild(xml, text, [&](XmlNode p) {
        const std::wstring justification = Attribute(xml, p, L"justification", L"left");
        ParaFormat para;
        para.align = justification == L"right" ? Align::Right : justification == L"center" ? Align::Center : Align::Left;
        // The document already has a paragraph to write into, so a break comes before each one but
        // the first.
        if (!first) doc.BreakParagraph(para, doc.LastParagraph().endFormat);
        doc.LastParagraph().format = para;
        first = false;
        ForEachChild(xml, p, [&](XmlNode line) {
            ForEachChild(xml, line, [&](XmlNode e) {
                LONG bullet = 0, length = 0;
                xml->GetAttributeLong(e, L"text-bullet", bullet, 0);
                xml->GetAttributeLong(e, L"textLength", length, 0);
                // Tested before the length, because a bullet is written with a textLength of 1 but
                // no text. It sets the paragraph's numbering and adds no characters.
                if (bullet) {
                    doc.LastParagraph().format.numbering = uint16_t(std::clamp<LONG>(bullet, 0, 0xFFFF));
                    return;
                }
                if (length <= 0) return;
                std::wstring value;
                xml->GetTextString(e, value);
                // Too short to hold both # marks. Exactly two characters stand for an empty run.
                if (value.size() < 2) return;
                value = value.substr(1, value.size() - 2);
                std::erase(value, L'\n');
                std::erase(value, L'\r');  // the paragraph element itself makes the break
                doc.Append(value, RunFormat(xml, e));
            });
        });
    });
    return doc;
}

}  // namespace

// Returns the size in the units of the screen DC, while the font size is given in points. The
// empty layout rectangle sets no wrapping width, so the text stays on one line.
TextExtent MeasureOnScreen(const std::wstring& text, const std::wstring& face, int points, int style) {
    HDC screen = GetDC(nullptr);
    TextExtent extent;
    {
        // The inner block ends the life of the Graphics before its DC is released.
        osui::gfx::Graphics g(screen);
        const osui::gfx::Font font(face.c_str(), float(points), style, osui::gfx::UnitPoint);
        // Without this flag spaces at the end of a run would not count, and the next run would
        // start too far left.
        osui::gfx::StringFormat format(osui::gfx::StringFormatFlagsMeasureTrailingSpaces);
        osui::gfx::RectF box{};
        g.MeasureString(text.c_str(), int(text.size()), &font, osui::gfx::RectF{0, 0, 0, 0}, &format, &box);
        extent = {box.Width, box.Height};
    }
    ReleaseDC(nullptr, screen);
    return extent;
}

// An empty string stands both for a text of length 0 and for a failure to build the stream.
std::wstring WriteTextFragment(const FragmentSource& source) {
    if (!source.document || source.document->Length() == 0) return {};
    Stream stream;
    if (!stream || !stream->Create(L"g")) return {};
    XmlNode root = stream->GetRoot();
    if (!root || !Writer(source, stream.operator->()).Write(root)) return {};
    return stream->GetXml();
}

// The document is assigned just on success; on false it keeps what it had. When the RTF is present
// and short enough, it alone decides: if it can't be parsed, the result is false and the elements
// are not tried.
bool ReadTextFragment(const std::wstring& fragment, Document& document) {
    if (fragment.empty()) return false;
    Stream stream;
    if (!stream || !stream->LoadXml(fragment.c_str())) return false;
    XmlNode root = stream->GetRoot();
    XmlNode g = root ? stream->SelectNode(root, L"g") : XmlNode{};
    XmlNode text = g ? stream->SelectNode(g, L"text") : XmlNode{};
    if (!text) return false;
    const std::wstring rtf = Attribute(stream.operator->(), g, L"rtf-text", L"");
    if (!rtf.empty() && rtf.size() <= kMaxFragmentRtf) {
        std::string bytes;
        // Back from one wide character per byte to the bytes that the RTF reader takes.
        for (wchar_t c : rtf) bytes += char(c & 0xFF);
        if (auto read = ReadRtf(bytes)) {
            document = std::move(*read);
            return true;
        }
        return false;
    }
    document = FromElements(stream.operator->(), text);
    return true;
}

}  // namespace widgetry
