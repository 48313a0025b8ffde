/*
 * Writes a Document as 7-bit RTF text. The constructor first walks the whole document to collect
 * its fonts and colours, because the tables come ahead of the text and the text refers to them by
 * position. Write then puts out the header, both tables and each paragraph. The format written
 * last is remembered in m_state and m_para, so that later runs and paragraphs state only what
 * changes.
 */
#include <algorithm>
#include <cstdio>
#include <vector>

#include "oscore/Text.h"
#include "osui/Rtf.h"

namespace osui::rich {

namespace {

constexpr uint8_t kSymbolCharset = 2;

// Face and character set together make the key, so one face used with two character sets gets two
// table entries.
struct FontKey {
    std::wstring face;
    uint8_t charset;
    bool operator==(const FontKey&) const = default;
};

// Characters as 7-bit RTF: ASCII as it stands (the three specials escaped), code page 936 characters
// as \'hh bytes where the font's character set is GB2312, anything else as \uN with '?' for readers that do not know \u.
void AppendText(std::string& out, std::wstring_view text, bool cp936) {
    for (wchar_t c : text) {
        if (c == L'\\' || c == L'{' || c == L'}') { out += '\\'; out += char(c); continue; }
        if (c == L'\t') { out += "\\tab "; continue; }
        if (c == L'\v') { out += "\\line "; continue; }
        if (c >= 0x20 && c < 0x7F) { out += char(c); continue; }
        const std::wstring one(1, c);
        const std::string bytes = os::ToCp936(one);
        char hex[16];
        if (cp936 && c >= 0x80 && os::FromCp936(bytes) == one) {
            for (unsigned char b : bytes) { std::snprintf(hex, sizeof hex, "\\'%02x", b); out += hex; }
            continue;
        }
        const std::u16string units = os::ToUtf16(one);
        for (char16_t u : units) { std::snprintf(hex, sizeof hex, "\\u%d?", int(int16_t(u))); out += hex; }
    }
}

class Writer {
public:
    // Keeps a reference: the document must outlive the writer and stay unchanged, or the collected
    // tables would no longer match it.
    explicit Writer(const Document& document) : m_document(document) { CollectTables(); }

    std::string Write() {
        // The declared code page is the one AppendText uses for its bytes, and \deff0 points at
        // the font CollectTables puts first.
        m_out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052";
        WriteFontTable();
        WriteColourTable();
        m_out += "\\viewkind4\\uc1";
        const auto& paragraphs = m_document.Paragraphs();
        for (size_t i = 0; i < paragraphs.size(); ++i) WriteParagraph(paragraphs[i], i == 0);
        m_out += "}\r\n";
        return std::move(m_out);
    }

private:
    void CollectTables() {
        m_fonts.push_back({L"Tahoma", 134});
        for (const Paragraph& paragraph : m_document.Paragraphs()) {
            // WriteNumbering refers to this font for the bullet, even if no run uses it.
            if (paragraph.format.numbering == kBullet) AddFont({L"Symbol", kSymbolCharset});
            for (const Run& run : paragraph.runs) AddFormat(run.format);
            // An empty paragraph writes its endFormat, so that font and colour need entries too.
            AddFormat(paragraph.endFormat);
        }
    }
    void AddFormat(const CharFormat& format) {
        AddFont({format.face, format.charset});
        if (format.colour != 0 && std::find(m_colours.begin(), m_colours.end(), format.colour) == m_colours.end())
            m_colours.push_back(format.colour);
    }
    void AddFont(const FontKey& key) {
        if (std::find(m_fonts.begin(), m_fonts.end(), key) == m_fonts.end()) m_fonts.push_back(key);
    }
    // The key must have been collected before; a missing one would give an index just past the
    // table.
    size_t FontIndex(const FontKey& key) const {
        return size_t(std::find(m_fonts.begin(), m_fonts.end(), key) - m_fonts.begin());
    }
    size_t ColourIndex(COLORREF colour) const {
        if (colour == 0) return 0;
        // The table opens with an empty entry for the automatic colour, so the first collected
        // colour is number 1.
        return size_t(std::find(m_colours.begin(), m_colours.end(), colour) - m_colours.begin()) + 1;
    }

    void WriteFontTable() {
        m_out += "{\\fonttbl";
        for (size_t i = 0; i < m_fonts.size(); ++i) {
            m_out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" + std::to_string(m_fonts[i].charset) + ' ';
            // Readers take a face's bytes in its own character set; the default sets take the document's.
            AppendText(m_out, m_fonts[i].face, m_fonts[i].charset <= 1 || m_fonts[i].charset == 134);
            m_out += ";}";
        }
        m_out += "}\r\n";
    }
    void WriteColourTable() {
        // Without colours no table is written, and the text then uses only \cf0.
        if (m_colours.empty()) return;
        m_out += "{\\colortbl ;";
        for (COLORREF c : m_colours)
            m_out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
                     std::to_string((c >> 16) & 0xFF) + ';';
        m_out += "}\r\n";
    }

    void Word(const char* word, long value) { m_out += word + std::to_string(value); }
    void Word(const char* word) { m_out += word; }

    void WriteParaFormat(const ParaFormat& format) {
        // Resets every paragraph property, so only values other than the defaults follow; left
        // alignment is never spelled out.
        Word("\\pard");
        if (format.align == Align::Right) Word("\\qr");
        if (format.align == Align::Center) Word("\\qc");
        if (format.firstIndentTwips) Word("\\fi", format.firstIndentTwips);
        if (format.indentTwips) Word("\\li", format.indentTwips);
        m_out += ' ';
    }

    // The numbering group the rich edit writes before a numbered paragraph's text.
    void WriteNumbering(const ParaFormat& format, size_t ordinal) {
        // Uses the font now in force, so WriteCharFormat has to run first.
        const size_t f = FontIndex({m_state.face, m_state.charset});
        if (format.numbering == kBullet) {
            const size_t symbol = FontIndex({L"Symbol", kSymbolCharset});
            m_out += "{\\pntext\\f" + std::to_string(symbol) + "\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf" +
                     std::to_string(symbol) + "\\pnindent0{\\pntxtb\\'b7}}";
            return;
        }
        static const char* const kinds[] = {"", "", "\\pndec", "\\pnlcltr", "\\pnucltr", "\\pnlcrm", "\\pnucrm"};
        // The list is indexed by the numbering value; values of 7 and above are written as
        // decimal.
        const char* kind = format.numbering < 7 ? kinds[format.numbering] : "\\pndec";
        m_out += "{\\pntext\\f" + std::to_string(f) + ' ' + std::to_string(ordinal) + ".\\tab}{\\*\\pn\\pnlvlbody\\pnf" +
                 std::to_string(f) + "\\pnindent0\\pnstart1" + kind + "{\\pntxta.}}";
    }

    // With force, as at the start of the document, font, size, colour and language are all
    // written, but bold, italic and underline only if set, as nothing has switched them on yet.
    // Otherwise only differences from m_state appear.
    void WriteCharFormat(const CharFormat& format, bool force) {
        const size_t before = m_out.size();
        if (force || format.lcid != m_state.lcid) Word("\\lang", format.lcid);
        if (force || format.face != m_state.face || format.charset != m_state.charset)
            Word("\\f", long(FontIndex({format.face, format.charset})));
        // 240 twips become \fs24, in half points, and the size never falls below 1.
        if (force || format.twips != m_state.twips) Word("\\fs", std::max(1, format.twips / 10));
        if (force || format.colour != m_state.colour) Word("\\cf", long(ColourIndex(format.colour)));
        if (force ? format.bold : format.bold != m_state.bold) Word(format.bold ? "\\b" : "\\b0");
        if (force ? format.italic : format.italic != m_state.italic) Word(format.italic ? "\\i" : "\\i0");
        if (force ? format.underline : format.underline != m_state.underline)
            Word(format.underline ? "\\ul" : "\\ulnone");
        // The space ends the last control word. If nothing was written, it would show up as text.
        if (m_out.size() != before) m_out += ' ';
        m_state = format;
    }

    void WriteParagraph(const Paragraph& paragraph, bool first) {
        // Numbers run on only while consecutive paragraphs have equal formats: three numbered, one
        // plain and one numbered paragraph count 1, 2, 3, 1, 1.
        m_ordinal = paragraph.format.numbering && paragraph.format == m_para ? m_ordinal + 1 : 1;
        if (first || !(paragraph.format == m_para)) WriteParaFormat(paragraph.format);
        m_para = paragraph.format;
        const CharFormat& opening = paragraph.runs.empty() ? paragraph.endFormat : paragraph.runs.front().format;
        // Comes before the numbering so that the number has the font of the text; the first run
        // then finds nothing left to change.
        WriteCharFormat(opening, first);
        if (paragraph.format.numbering) WriteNumbering(paragraph.format, m_ordinal);
        for (const Run& run : paragraph.runs) {
            WriteCharFormat(run.format, false);
            AppendText(m_out, run.text, run.format.charset == 134);
        }
        // Written after the last paragraph too; the empty paragraph this opens is dropped again by
        // the reader's Finish.
        m_out += "\\par\r\n";
    }

    const Document& m_document;
    std::vector<FontKey> m_fonts;
    std::vector<COLORREF> m_colours;
    std::string m_out;
    // Must match what has been written so far, since differences are worked out against it.
    CharFormat m_state;
    ParaFormat m_para;
    size_t m_ordinal = 0;
};

}  // namespace

std::string WriteRtf(const Document& document) { return Writer(document).Write(); }

}  // namespace osui::rich
