#pragma once
// The rich-text model behind the rich-edit control: paragraphs of runs, each run with its character
// format, each paragraph with its paragraph format. Character positions are those of the control's
// text: every paragraph but the last ends with one carriage return, which counts as one position.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "oscore/Export.h"
#include "oscore/WinTypes.h"

namespace osui::rich {

// Numbering values as the rich edit names them (PFN_…).
enum : uint16_t { kNoNumbering = 0, kBullet = 1, kArabic = 2, kLowerLetter = 3, kUpperLetter = 4,
                  kLowerRoman = 5, kUpperRoman = 6 };
enum class Align : uint8_t { Left, Right, Center };

struct CharFormat {
    std::wstring face = L"Tahoma";
    int twips = 240;               // character height (yHeight)
    COLORREF colour = 0;           // 0x00BBGGRR
    bool bold = false;
    bool italic = false;
    bool underline = false;
    uint8_t charset = 134;         // GB2312_CHARSET
    uint16_t lcid = 2052;
    bool operator==(const CharFormat&) const = default;
};

struct ParaFormat {
    Align align = Align::Left;
    uint16_t numbering = kNoNumbering;
    int indentTwips = 0;           // left indent (\li)
    int firstIndentTwips = 0;      // first-line offset (\fi)
    bool operator==(const ParaFormat&) const = default;
};

struct Run {
    std::wstring text;             // never holds a carriage return
    CharFormat format;
    bool operator==(const Run&) const = default;
};

struct Paragraph {
    ParaFormat format;
    std::vector<Run> runs;         // may be empty for an empty paragraph
    CharFormat endFormat;          // the format at an empty paragraph's insertion point
    WB_EXPORT size_t Length() const;  // characters, the carriage return excluded
    WB_EXPORT bool operator==(const Paragraph& other) const;  // endFormat counts only when empty
};

class WB_EXPORT Document {
public:
    Document();                                       // one empty paragraph
    const std::vector<Paragraph>& Paragraphs() const { return m_paragraphs; }
    size_t Length() const;                            // positions, carriage returns included
    std::wstring Text() const;                        // paragraphs joined by "\r"

    CharFormat CharFormatAt(size_t pos) const;        // of the character at pos (at the end: the last one)
    ParaFormat ParaFormatAt(size_t pos) const;
    size_t ParagraphIndexAt(size_t pos) const;

    // Replaces [start, end) by `text` in `format`; "\r", "\n" and "\r\n" in text break paragraphs.
    void Replace(size_t start, size_t end, std::wstring_view text, const CharFormat& format);
    void SetCharFormat(size_t start, size_t end, const CharFormat& format);
    void SetParaFormat(size_t start, size_t end, const ParaFormat& format);  // every paragraph touched

    // Building, as a reader does: text at the end of the last paragraph, or a new paragraph.
    void Append(std::wstring_view text, const CharFormat& format);
    void BreakParagraph(const ParaFormat& next, const CharFormat& format);
    Paragraph& LastParagraph() { return m_paragraphs.back(); }
    void DropLastParagraph();                         // when more than one

    bool operator==(const Document&) const;

private:
    struct Place { size_t paragraph; size_t offset; };
    Place Locate(size_t pos) const;
    void SplitAt(Place place);                        // a run boundary at place
    void Merge(Paragraph& paragraph);                 // joins neighbouring runs of equal format
    std::vector<Paragraph> m_paragraphs;
};

}  // namespace osui::rich
