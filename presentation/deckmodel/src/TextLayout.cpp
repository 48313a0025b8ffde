/*
 * Places a text body's pieces, bullets and characters inside a box. LayoutText first fills lines
 * from left to right with the pieces Tokens cuts, measuring each one. Only when all lines and
 * their heights are known can it anchor the block vertically, align each line and set baselines,
 * so that is a second pass. A last pass derives a position for characters from the finished pieces
 * and relies on their being in reading order.
 */
#include <algorithm>
#include <memory>

#include "FontCache.h"
#include "deckmodel/Render.h"

namespace deck {

namespace {

// Single spacing as a multiple of the font size: 20 point text gets a line of 24.
constexpr float kLineSpacing = 1.2f;

// The limit takes in accented Latin letters such as é (233) as well as East Asian characters.
bool IsWide(wchar_t c) {
    return c >= 160;
}

// Breakable pieces of a run: a word with its trailing spaces, or one wide character.
std::vector<std::pair<size_t, size_t>> Tokens(const std::wstring& text) {
    // Entries are start and length, never of length zero, and together cover the text without
    // gaps. "ab  cd" gives (0,4) and (4,2): both spaces stay with the first word. Character 11, a
    // forced line break, is a piece of its own.
    std::vector<std::pair<size_t, size_t>> out;
    size_t i = 0;
    while (i < text.size()) {
        size_t j = i + 1;
        if (text[i] == 11 || IsWide(text[i])) {
            out.emplace_back(i, 1);
            i = j;
            continue;
        }
        while (j < text.size() && text[j] != 11 && !IsWide(text[j]) && !(text[j - 1] == L' ' && text[j] != L' ')) ++j;
        out.emplace_back(i, j - i);
        i = j;
    }
    return out;
}

// Line height per point of font size: single spacing, the paragraph's share of it, less an autofit's
// reduction.
float LineSpacing(const TextBody& text, const Paragraph& para) {
    // With a share of 0.9 and a reduction of 0.2 this is 1.2 * 0.9 * 0.8 = 0.864, so 20 points
    // take 17.28.
    return kLineSpacing * para.lineSpacing * (1 - text.spacingReduction);
}

struct Line {
    std::vector<PlacedText::Piece> pieces;
    float width = 0, height = 0;
};

}  // namespace

PlacedText LayoutText(const TextBody& text, const Box& box) {
    PlacedText placed;
    const TextMeasure measure;
    const float left = box.x + text.insetLeft, top = box.y + text.insetTop;
    // Insets wider than the box would leave a negative width; the floor of 1 keeps it positive.
    const float inner = std::max(1.0f, box.w - text.insetLeft - text.insetRight);
    float y = 0;
    std::vector<std::pair<size_t, Line>> lines;  // with the paragraph index
    for (size_t p = 0; p < text.paragraphs.size(); ++p) {
        const Paragraph& para = text.paragraphs[p];
        const float spacing = LineSpacing(text, para);
        // A bullet hangs in the first line's indent; the text begins at the margin.
        const float indentFirst = para.bullet.type != 0 ? para.marginLeft : para.marginLeft + para.indent;
        Line line;
        // The end mark's size is the least height of each line in the paragraph, and the only
        // source of height for a line without pieces.
        line.height = para.end.size * spacing;
        float x = indentFirst;
        // The line is stored with its paragraph's index and replaced by a fresh one, since it has
        // been moved from. Later lines start at the margin, without the first line's indent.
        auto finish = [&] {
            lines.emplace_back(p, std::move(line));
            line = Line{};
            line.height = para.end.size * spacing;
            x = para.marginLeft;
        };
        for (size_t r = 0; r < para.runs.size(); ++r) {
            const Run& run = para.runs[r];
            for (auto [start, length] : Tokens(run.text)) {
                if (run.text[start] == 11) {
                    finish();
                    continue;
                }
                const float w = measure.Advance(run, run.text.substr(start, length));
                // A piece too wide for any line is still placed when the line is empty; otherwise
                // it would leave blank lines behind. The 0.01 absorbs rounding in the summed
                // widths.
                if (text.wrap && !line.pieces.empty() && x + w > inner + 0.01f) finish();
                line.pieces.push_back({p, r, start, length, left + x, 0, w, 0});
                line.width = x + w;
                line.height = std::max(line.height, run.size * spacing);
                x += w;
            }
        }
        // Closes the last line, and gives an empty paragraph its one line.
        finish();
    }
    float total = 0;
    for (auto& [p, line] : lines) total += line.height;
    const float room = box.h - text.insetTop - text.insetBottom;
    // With room 90 and total 40, the middle anchor shifts by 25 and the bottom one by 50. Text
    // taller than the room gives a negative shift and starts above it.
    const float shift = text.anchor == 1 ? (room - total) / 2 : text.anchor == 2 ? room - total : 0;
    size_t lastParagraph = SIZE_MAX;
    for (auto& [p, line] : lines) {
        const int align = text.paragraphs[p].align;
        // The line's width counts from the inner left edge, so margin and indent are already in
        // it.
        const float slack = inner - line.width;
        const float dx = align == 2 ? slack / 2 : align == 3 ? slack : 0;
        // The line's letters stand on one baseline, below its tallest run's ascent (its face's own);
        // the gap of a reduced spacing is taken above the letters.
        const Run* tallest = nullptr;
        for (const PlacedText::Piece& piece : line.pieces) {
            const Run& run = text.paragraphs[p].runs[piece.run];
            if (!tallest || run.size > tallest->size) tallest = &run;
        }
        // A line without pieces falls back on the end mark, so the pointer is never null below.
        if (!tallest) tallest = &text.paragraphs[p].end;
        // The space under the baseline depends only on the tallest run, so extra height falls
        // above the letters. With 20 points, spacing 1.2 and an ascent of 0.9, 6 points stay
        // below: the baseline is 18 down in a 24 point line and 30 down in a 36 point one.
        const float baseline = top + shift + y + line.height -
                               tallest->size * (LineSpacing(text, text.paragraphs[p]) - AscentShare(*tallest));
        for (PlacedText::Piece& piece : line.pieces) {
            piece.x += dx;
            piece.y = top + shift + y;
            piece.lineHeight = line.height;
            piece.baseline = baseline;
            placed.pieces.push_back(piece);
        }
        // Only a paragraph's first line gets the bullet; lastParagraph starts at SIZE_MAX so that
        // paragraph 0 counts as new.
        if (p != lastParagraph && text.paragraphs[p].bullet.type != 0 && !text.paragraphs[p].runs.empty())
            placed.bullets.push_back({p, left + text.paragraphs[p].marginLeft + text.paragraphs[p].indent + dx,
                                      top + shift + y, line.height, baseline});
        lastParagraph = p;
        y += line.height;
    }
    // Character places, in the order of TextBody::Text(): each paragraph after the first begins with its
    // carriage return, placed where the paragraph begins.
    std::vector<size_t> paragraphStart(text.paragraphs.size() + 1, 0);
    // For "ab" and "cde" the starts are 0, 2 and 6: the carriage return sits at 2 and "cde" begins
    // at 3. Paragraph::Text() must be as long as its runs together, or the run starts below drift.
    for (size_t p = 0; p < text.paragraphs.size(); ++p)
        paragraphStart[p + 1] = paragraphStart[p] + (p ? 1 : 0) + text.paragraphs[p].Text().size();
    placed.chars.assign(paragraphStart.back(), PlacedText::Place{left, top});
    std::vector<std::vector<size_t>> runStart(text.paragraphs.size());
    for (size_t p = 0; p < text.paragraphs.size(); ++p) {
        size_t at = paragraphStart[p] + (p ? 1 : 0);
        for (const Run& run : text.paragraphs[p].runs) {
            runStart[p].push_back(at);
            at += run.text.size();
        }
    }
    std::vector<bool> seen(text.paragraphs.size(), false);
    for (const PlacedText::Piece& piece : placed.pieces) {
        // The first piece met is the paragraph's start. Paragraph 0 has no carriage return, so its
        // first slot belongs to a letter.
        if (!seen[piece.paragraph] && piece.paragraph > 0)
            placed.chars[paragraphStart[piece.paragraph]] = {piece.x, piece.y};
        seen[piece.paragraph] = true;
        // Characters share the piece's width evenly and are not measured singly: four in a width
        // of 40 from x 10 stand at 10, 20, 30 and 40.
        for (size_t i = 0; i < piece.length; ++i)
            placed.chars[runStart[piece.paragraph][piece.run] + piece.start + i] = {
                piece.x + piece.width * float(i) / float(piece.length), piece.y};
    }
    return placed;
}

}  // namespace deck
