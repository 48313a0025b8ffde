/*
 * Holds a document as paragraphs made of runs of one format, and edits it by character offsets in
 * which the break between two paragraphs counts as one character. Locate turns such an offset into
 * a paragraph and an offset within it; the edits then cut runs with Slice, rebuild them and let
 * Merge restore the normal form. Append, BreakParagraph and DropLastParagraph instead build a
 * document at its end. At least one paragraph is present throughout, and much of the arithmetic
 * relies on that.
 */
#include "osui/RichText.h"

#include <algorithm>

namespace osui::rich {

namespace {

// The runs of `paragraph` between two character offsets.
std::vector<Run> Slice(const Paragraph& paragraph, size_t from, size_t to) {
    std::vector<Run> out;
    size_t at = 0;
    for (const Run& run : paragraph.runs) {
        // The overlap of the range with this run, in paragraph offsets. For runs "abc" and "de"
        // with the range 2 to 4, the first gives 2 to 3, "c", and the second 3 to 4, "d".
        const size_t begin = std::max(from, at), end = std::min(to, at + run.text.size());
        if (begin < end) out.push_back({run.text.substr(begin - at, end - begin), run.format});
        at += run.text.size();
    }
    return out;
}

void AppendRuns(std::vector<Run>& runs, std::vector<Run> more) {
    for (Run& run : more) runs.push_back(std::move(run));
}

// Text split at its paragraph breaks ("\r\n", "\r" or "\n").
std::vector<std::wstring_view> SplitBreaks(std::wstring_view text) {
    std::vector<std::wstring_view> pieces;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r' && text[i] != L'\n') continue;
        pieces.push_back(text.substr(start, i - start));
        // The line feed of a pair is stepped over here, so "a\r\nb" gives two pieces and not
        // three.
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        start = i + 1;
    }
    // The rest is added even when empty, so there is at least one piece and Replace can use
    // made.back(). The pieces are views into the caller's text.
    pieces.push_back(text.substr(start));
    return pieces;
}

CharFormat LastFormat(const Paragraph& paragraph) {
    return paragraph.runs.empty() ? paragraph.endFormat : paragraph.runs.back().format;
}

}  // namespace

// endFormat counts only in a paragraph without runs; elsewhere the last run's format speaks for
// it.
bool Paragraph::operator==(const Paragraph& other) const {
    return format == other.format && runs == other.runs && (!runs.empty() || endFormat == other.endFormat);
}

size_t Paragraph::Length() const {
    size_t length = 0;
    for (const Run& run : runs) length += run.text.size();
    return length;
}

Document::Document() : m_paragraphs(1) {}

bool Document::operator==(const Document& other) const { return m_paragraphs == other.m_paragraphs; }

size_t Document::Length() const {
    // Breaks stand between paragraphs, so there is one fewer than there are paragraphs.
    size_t length = m_paragraphs.size() - 1;
    for (const Paragraph& paragraph : m_paragraphs) length += paragraph.Length();
    return length;
}

std::wstring Document::Text() const {
    std::wstring text;
    for (size_t i = 0; i < m_paragraphs.size(); ++i) {
        if (i) text += L'\r';
        for (const Run& run : m_paragraphs[i].runs) text += run.text;
    }
    return text;
}

// An offset at a paragraph's end stays in that paragraph, before its break, and one past the
// document is pulled back to its end. In "ab\rcd", 2 is paragraph 0 offset 2, 3 is paragraph 1
// offset 0, and 99 is paragraph 1 offset 2.
Document::Place Document::Locate(size_t pos) const {
    for (size_t i = 0; i < m_paragraphs.size(); ++i) {
        const size_t length = m_paragraphs[i].Length();
        if (pos <= length || i + 1 == m_paragraphs.size()) return {i, std::min(pos, length)};
        pos -= length + 1;
    }
    return {m_paragraphs.size() - 1, 0};
}

size_t Document::ParagraphIndexAt(size_t pos) const { return Locate(pos).paragraph; }

CharFormat Document::CharFormatAt(size_t pos) const {
    const Place place = Locate(pos);
    const Paragraph& paragraph = m_paragraphs[place.paragraph];
    size_t at = 0;
    for (const Run& run : paragraph.runs) {
        // The strict comparison gives a position between two runs the format of the run that
        // follows.
        if (place.offset < at + run.text.size()) return run.format;
        at += run.text.size();
    }
    return LastFormat(paragraph);
}

ParaFormat Document::ParaFormatAt(size_t pos) const { return m_paragraphs[Locate(pos).paragraph].format; }

// Drops empty runs and joins neighbours of equal format, so that equal content compares equal.
// endFormat follows the last run, and is left alone when no run remains.
void Document::Merge(Paragraph& paragraph) {
    std::vector<Run> merged;
    for (Run& run : paragraph.runs) {
        if (run.text.empty()) continue;
        if (!merged.empty() && merged.back().format == run.format) merged.back().text += run.text;
        else merged.push_back(std::move(run));
    }
    if (!merged.empty()) paragraph.endFormat = merged.back().format;
    paragraph.runs = std::move(merged);
}

void Document::Replace(size_t start, size_t end, std::wstring_view text, const CharFormat& format) {
    if (end < start) std::swap(start, end);
    const Place first = Locate(start), last = Locate(end);
    const Paragraph& head = m_paragraphs[first.paragraph];
    const Paragraph& tail = m_paragraphs[last.paragraph];
    // Copied out now, because the paragraphs it comes from are erased below.
    std::vector<Run> suffix = Slice(tail, last.offset, tail.Length());

    std::vector<Paragraph> made;
    const auto pieces = SplitBreaks(text);
    for (size_t i = 0; i < pieces.size(); ++i) {
        Paragraph paragraph{head.format, i == 0 ? Slice(head, 0, first.offset) : std::vector<Run>{}, format};
        if (!pieces[i].empty()) paragraph.runs.push_back({std::wstring(pieces[i]), format});
        made.push_back(std::move(paragraph));
    }
    // If the new text holds a break, its last piece continues the old tail paragraph and keeps
    // that one's format. Without a break, the joined paragraph has the head's.
    if (pieces.size() > 1) made.back().format = tail.format;
    AppendRuns(made.back().runs, std::move(suffix));
    for (Paragraph& paragraph : made) Merge(paragraph);

    // The end is inclusive, hence the + 1. The references head and tail are invalid from here on.
    m_paragraphs.erase(m_paragraphs.begin() + first.paragraph, m_paragraphs.begin() + last.paragraph + 1);
    m_paragraphs.insert(m_paragraphs.begin() + first.paragraph, made.begin(), made.end());
}

void Document::SetCharFormat(size_t start, size_t end, const CharFormat& format) {
    if (end < start) std::swap(start, end);
    const Place first = Locate(start), last = Locate(end);
    for (size_t i = first.paragraph; i <= last.paragraph; ++i) {
        Paragraph& paragraph = m_paragraphs[i];
        const size_t length = paragraph.Length();
        const size_t from = i == first.paragraph ? first.offset : 0;
        const size_t to = i == last.paragraph ? last.offset : length;
        std::vector<Run> runs = Slice(paragraph, 0, from);
        std::vector<Run> middle = Slice(paragraph, from, to);
        for (Run& run : middle) run.format = format;
        AppendRuns(runs, std::move(middle));
        AppendRuns(runs, Slice(paragraph, to, length));
        paragraph.runs = std::move(runs);
        // This matters for an empty paragraph, which has only endFormat to carry the format; where
        // runs remain, Merge sets it again from the last one.
        if (paragraph.runs.empty() || to == length) paragraph.endFormat = format;
        Merge(paragraph);
    }
}

// A paragraph touched by the range is formatted whole, and an empty range still formats the one it
// stands in.
void Document::SetParaFormat(size_t start, size_t end, const ParaFormat& format) {
    if (end < start) std::swap(start, end);
    for (size_t i = Locate(start).paragraph; i <= Locate(end).paragraph; ++i) m_paragraphs[i].format = format;
}

void Document::Append(std::wstring_view text, const CharFormat& format) {
    if (text.empty()) return;
    Paragraph& paragraph = m_paragraphs.back();
    // Extending the last run keeps equal neighbours from arising, so no Merge is needed.
    if (!paragraph.runs.empty() && paragraph.runs.back().format == format) paragraph.runs.back().text += text;
    else paragraph.runs.push_back({std::wstring(text), format});
    paragraph.endFormat = format;
}

void Document::BreakParagraph(const ParaFormat& next, const CharFormat& format) {
    m_paragraphs.push_back({next, {}, format});
}

void Document::DropLastParagraph() {
    // The only paragraph is kept.
    if (m_paragraphs.size() > 1) m_paragraphs.pop_back();
}

}  // namespace osui::rich
