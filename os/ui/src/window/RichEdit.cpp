// The rich-edit control: the rich-text model with a selection, undo, the toolkit's text layout for
// display lines, caret and mouse, clipboard, streaming, and the event mask's notices to the parent.
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "Internal.h"
#include "oscore/Text.h"
#include "osui/Clipboard.h"
#include "osui/Fonts.h"
#include "osui/Input.h"
#include "osui/RichEdit.h"
#include "osui/Rtf.h"
#include "osui/Scroll.h"

using namespace osui::detail;
using namespace osui::rich;

namespace {

// Each step holds a copy of the whole document, so this bounds memory as well as history.
constexpr size_t kUndoDepth = 100;
// 64 MiB, tested before each read, so the last buffer may carry the total up to 4095 bytes beyond
// it.
constexpr size_t kMaxStreamBytes = 64u << 20;
constexpr int kMargin = 1;  // pixels between the client edge and the text

// The state before an edit: text, formats and selection together. Undo puts it back whole instead
// of reversing the edit.
struct Snapshot {
    Document doc;
    size_t anchor, caret;
};

// One wrapped line on the screen. `paragraph` indexes layouts and starts, and `lineInLayout` the
// line within that layout; both hold until the next rebuild by Layout. `top` is measured from the
// start of the text, not from the scrolled view.
struct DisplayLine {
    size_t paragraph;
    size_t start;   // document position of its first character
    size_t length;  // characters, the carriage return not counted
    int lineInLayout;
    double top, height;
};

// What one control keeps between messages. Positions count characters, with one for the carriage
// return between two paragraphs: in "abc" followed by "de", the "d" is at 4. The layout members
// are derived from `doc` and the client width, and are valid only after a call to Layout.
struct RichEditState : ControlState {
    Document doc;
    // The anchor is the end that stays put and the caret the end that moves, so the caret may be
    // the smaller; use SelMin and SelMax for a range.
    size_t anchor = 0, caret = 0;
    CharFormat defaults;
    std::optional<CharFormat> pending;  // the format typed text takes at a collapsed selection
    bool hideSelection = false;
    DWORD eventMask = 0;
    // Counted in positions; it cuts what ReplaceSelection inserts and does not shorten text that
    // is already there.
    size_t limit = 32767;
    bool modified = false;
    std::vector<Snapshot> undo, redo;
    // Layout, rebuilt when the text or the width changes.
    bool dirty = true;
    int width = -1;
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    std::vector<size_t> starts;  // document position of each paragraph
    std::vector<double> bulletWidths;
    std::vector<DisplayLine> lines;
    double contentHeight = 0;
    // The height last worked out by RequestResize; -1 matches none, so the first one counts as a
    // change.
    int reportedHeight = -1;
    bool dragging = false;
    // Negative means no column is being kept; Select resets it unless told otherwise.
    double wantedX = -1;  // kept through up and down moves
    size_t topLine = 0;   // the first display line shown: the view is scrolled by whole lines
    bool verticalBar = false;  // made with WS_VSCROLL (the bar hides, and drops the bit, while all fits)
    std::wstring composing;  // the input method's text being composed, shown at the caret
};

RichEditState& StateOf(HWND h) {
    WindowPtr w = Find(h);
    std::lock_guard lock(TableLock());
    // Made at the first message that reaches the control. The cast below relies on the window
    // being of this class, which FindState checks for callers from outside.
    if (!w->control) w->control = std::make_shared<RichEditState>();
    return static_cast<RichEditState&>(*w->control);
}

RichEditState* FindState(HWND h) {
    WindowPtr w = Find(h);
    if (!w || !w->klass || w->klass->name != RICHEDIT_CLASS) return nullptr;
    return &StateOf(h);
}

DWORD StyleOf(HWND h) {
    return static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE));
}
bool Ctrl() {
    // GetKeyState sets the top bit while the key is down, which makes its signed result negative.
    return GetKeyState(VK_CONTROL) < 0;
}
bool Shift() {
    return GetKeyState(VK_SHIFT) < 0;
}

size_t SelMin(const RichEditState& s) {
    return std::min(s.anchor, s.caret);
}
size_t SelMax(const RichEditState& s) {
    return std::max(s.anchor, s.caret);
}

// ---- fonts and layout ----

QFont FontOf(const CharFormat& format) {
    static std::map<std::wstring, QString> families;  // user-interface thread only
    auto it = families.find(format.face);
    if (it == families.end())
        it = families.emplace(format.face, QString::fromStdWString(osui::MapFontFamily(format.face))).first;
    QFont font(it->second);
    // Twips are twentieths of a point: 200 twips are 10 points, or 13.3 pixels at 96 to the inch,
    // rounded to 13. The floor of 1 is there because the toolkit does not accept a pixel size of
    // 0.
    font.setPixelSize(std::max(1, int(std::lround(format.twips / 20.0 * 96.0 / 72.0))));
    font.setBold(format.bold);
    font.setItalic(format.italic);
    font.setUnderline(format.underline);
    return font;
}

QColor ColourOf(COLORREF c) {
    // A COLORREF holds red in its lowest byte, then green, then blue, so 0x0000FF is red.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
double Pixels(int twips) {
    return twips / 15.0;
}  // 1440 twips an inch at 96 pixels an inch

// Joins the runs into one string with a format range for each, then breaks it into lines no wider
// than `width`. The bullet is not part of the text: its width goes back to the caller, and Paint
// draws it in the room left for it.
std::unique_ptr<QTextLayout> LayOut(const Paragraph& paragraph, double width, double* bulletWidth) {
    QString text;
    QList<QTextLayout::FormatRange> formats;
    for (const Run& run : paragraph.runs) {
        QTextCharFormat f;
        f.setFont(FontOf(run.format));
        f.setForeground(ColourOf(run.format.colour));
        formats.push_back({int(text.size()), int(run.text.size()), f});
        text += QString::fromStdWString(run.text);
    }
    // An empty paragraph has no run to take a font from; its end format then decides the line
    // height and the bullet.
    const CharFormat& first = paragraph.runs.empty() ? paragraph.endFormat : paragraph.runs.front().format;
    auto layout = std::make_unique<QTextLayout>(text, FontOf(first));
    layout->setFormats(formats);
    QTextOption option;
    // Breaks between words where it can, and inside a word that is wider than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const Align align = paragraph.format.align;
    option.setAlignment(align == Align::Right    ? Qt::AlignRight
                        : align == Align::Center ? Qt::AlignHCenter
                                                 : Qt::AlignLeft);
    layout->setTextOption(option);
    *bulletWidth = paragraph.format.numbering
                       ? QFontMetricsF(FontOf(first)).horizontalAdvance(QStringLiteral("\u2022 "))
                       : 0;
    const double indent = Pixels(paragraph.format.indentTwips) + *bulletWidth;
    // A negative first indent makes a hanging paragraph: an indent of 720 twips with -360 for the
    // first line puts that line at 24 pixels and the rest at 48. It is held at 0 so that text does
    // not start left of the margin.
    const double firstIndent = std::max(0.0, indent + Pixels(paragraph.format.firstIndentTwips));
    layout->beginLayout();
    double y = 0;
    // An empty paragraph still yields one line, so the caret has somewhere to stand in it.
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        const double x = line.lineNumber() == 0 ? firstIndent : indent;
        // Stays at least 1 even where the indent is wider than the control.
        line.setLineWidth(std::max(1.0, width - x));
        line.setPosition(QPointF(x, y));
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

void Layout(HWND h, RichEditState& s) {
    RECT rc;
    GetClientRect(h, &rc);
    const int width = std::max(1, int(rc.right) - 2 * kMargin);
    // Cheap when nothing has changed, so functions that read the lines call this first. A change
    // of the text has to set `dirty`, since only the width is compared here.
    if (!s.dirty && width == s.width) return;
    s.dirty = false;
    s.width = width;
    s.layouts.clear();
    s.starts.clear();
    s.bulletWidths.clear();
    s.lines.clear();
    double top = 0;
    size_t start = 0;
    const auto& paragraphs = s.doc.Paragraphs();
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        double bullet = 0;
        auto layout = LayOut(paragraphs[i], width, &bullet);
        // Gives the layout its place in the whole text, so that drawing and caret sums use one set
        // of coordinates.
        layout->setPosition(QPointF(kMargin, top));
        for (int n = 0; n < layout->lineCount(); ++n) {
            const QTextLine line = layout->lineAt(n);
            s.lines.push_back({i, start + size_t(line.textStart()), size_t(line.textLength()), n,
                               top + line.y(), line.height()});
        }
        top += layout->boundingRect().height();
        s.starts.push_back(start);
        s.bulletWidths.push_back(bullet);
        s.layouts.push_back(std::move(layout));
        // The extra 1 is the carriage return after the paragraph.
        start += paragraphs[i].Length() + 1;
    }
    s.contentHeight = top;
}

// The display line holding `pos` (the last line of its paragraph for the paragraph's end).
size_t LineOf(const RichEditState& s, size_t pos) {
    for (size_t i = 0; i < s.lines.size(); ++i) {
        const DisplayLine& line = s.lines[i];
        const bool last = i + 1 == s.lines.size() || s.lines[i + 1].paragraph != line.paragraph;
        // At a wrap the position belongs to the following line: with lines at 0 to 9 and 10 to 15,
        // position 10 is on the second. Only at the end of a paragraph does the position after the
        // last character stay on its line.
        if (pos >= line.start &&
            (pos < line.start + line.length || (last && pos <= line.start + line.length)))
            return i;
    }
    return s.lines.empty() ? 0 : s.lines.size() - 1;
}

// Gives the top of the caret in coordinates of the whole text; take off ScrollOffset to get a
// client point.
QPointF CaretPoint(HWND h, RichEditState& s, size_t pos) {
    Layout(h, s);
    const DisplayLine& line = s.lines[LineOf(s, pos)];
    const QTextLayout& layout = *s.layouts[line.paragraph];
    const QTextLine textLine = layout.lineAt(line.lineInLayout);
    // The toolkit wants the offset within the paragraph, not within the display line.
    const double x = textLine.cursorToX(int(pos - s.starts[line.paragraph]));
    return QPointF(layout.position().x() + x, line.top);
}

// The reverse of CaretPoint, for a point that already includes the scroll offset. A point above
// the text lands on the first line, one below it on the last.
size_t PositionAt(HWND h, RichEditState& s, QPointF point) {
    Layout(h, s);
    size_t index = s.lines.size() - 1;
    for (size_t i = 0; i < s.lines.size(); ++i)
        if (point.y() < s.lines[i].top + s.lines[i].height) {
            index = i;
            break;
        }
    const DisplayLine& line = s.lines[index];
    const QTextLayout& layout = *s.layouts[line.paragraph];
    const int offset = layout.lineAt(line.lineInLayout).xToCursor(point.x() - layout.position().x());
    return s.starts[line.paragraph] + size_t(std::max(0, offset));
}

// ---- scrolling ----

constexpr UINT kScrollTop = 6, kScrollBottom = 7;  // SB_TOP, SB_BOTTOM

// Where the view starts in the laid-out text.
double ScrollOffset(const RichEditState& s) {
    // After text is removed topLine may lie past the end until ScrollToLine clamps it; the view
    // counts as unscrolled until then.
    return s.topLine < s.lines.size() ? s.lines[s.topLine].top : 0;
}

int ClientHeight(HWND h) {
    RECT rc;
    GetClientRect(h, &rc);
    return std::max(1, int(rc.bottom) - kMargin);
}

// Display lines that fit whole from `top` on (at least one).
size_t LinesFitting(HWND h, const RichEditState& s, size_t top) {
    const double room = ClientHeight(h);
    size_t n = 0;
    for (size_t i = top; i < s.lines.size() && s.lines[i].top + s.lines[i].height - s.lines[top].top <= room; ++i) ++n;
    // Even a line taller than the view counts as one, so paging always has a step to move by.
    return std::max<size_t>(n, 1);
}

// The last first line that still fills the view.
size_t MaxTopLine(HWND h, const RichEditState& s) {
    if (s.lines.empty()) return 0;
    const double room = ClientHeight(h), bottom = s.lines.back().top + s.lines.back().height;
    size_t top = s.lines.size() - 1;
    while (top > 0 && bottom - s.lines[top - 1].top <= room) --top;
    return top;
}

// The standard vertical bar follows the view: lines, the whole lines shown, the first line.
void UpdateScrollBar(HWND h, const RichEditState& s) {
    if (!s.verticalBar) return;
    // Positions are line numbers. With ten lines and three shown the range ends at 9 and the page
    // is 3, so the bar stops at 9 - 3 + 1 = 7, the same as MaxTopLine in the example above.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, int(std::max<size_t>(s.lines.size(), 1)) - 1,
                    UINT(LinesFitting(h, s, s.topLine)), int(s.topLine), 0};
    SetScrollInfo(h, SB_VERT, &info, TRUE);
}

// The one place that changes topLine. `line` is signed and may lie outside the text, as callers
// simply add or subtract and leave the clamping to this.
void ScrollToLine(HWND h, RichEditState& s, long line) {
    Layout(h, s);
    const size_t top = size_t(std::clamp<long>(line, 0, long(MaxTopLine(h, s))));
    if (top != s.topLine) {
        s.topLine = top;
        InvalidateRect(h, nullptr, FALSE);
    }
    // Done even when the view stays put, as the number of lines may have changed.
    UpdateScrollBar(h, s);
}

// Scrolls as little as shows the caret's line whole.
void ShowCaretLine(HWND h, RichEditState& s) {
    Layout(h, s);
    if (s.lines.empty()) return;
    const size_t line = LineOf(s, s.caret);
    // A caret above the view becomes its first line.
    if (line < s.topLine) return ScrollToLine(h, s, long(line));
    size_t top = s.topLine;
    while (top < line && line >= top + LinesFitting(h, s, top)) ++top;
    ScrollToLine(h, s, long(top));
}

void Scroll(HWND h, RichEditState& s, UINT code, int thumb) {
    Layout(h, s);
    const long top = long(s.topLine), page = long(LinesFitting(h, s, s.topLine));
    switch (code) {
        case SB_LINEUP: return ScrollToLine(h, s, top - 1);
        case SB_LINEDOWN: return ScrollToLine(h, s, top + 1);
        case SB_PAGEUP: return ScrollToLine(h, s, top - page);
        case SB_PAGEDOWN: return ScrollToLine(h, s, top + page);
        case SB_THUMBTRACK:
        // The thumb position is a line number already, because UpdateScrollBar gives the bar its
        // range in lines.
        case SB_THUMBPOSITION: return ScrollToLine(h, s, thumb);
        case kScrollTop: return ScrollToLine(h, s, 0);
        // One past the last line, which ScrollToLine clamps to the last full view.
        case kScrollBottom: return ScrollToLine(h, s, long(s.lines.size()));
        default: return;
    }
}

QPointF ContentPoint(const RichEditState& s, LPARAM lp) {
    return QPointF(GET_X_LPARAM(lp), GET_Y_LPARAM(lp) + ScrollOffset(s));
}

// ---- notices ----

// The text as the window text and the clipboard give it: "\r\n" between paragraphs.
std::wstring PlainText(const Document& doc) {
    std::wstring text;
    for (wchar_t c : doc.Text()) {
        text += c;
        // The document stores a bare carriage return, so this text is longer than the document by
        // one for each paragraph break; offsets into it are not document positions.
        if (c == L'\r') text += L'\n';
    }
    return text;
}

void SyncWindowText(HWND h, const RichEditState& s) {
    // Built before the lock is taken, so the table is held just for the move.
    std::wstring text = PlainText(s.doc);
    WindowPtr w = Find(h);
    std::lock_guard lock(TableLock());
    if (w) w->text = std::move(text);
}

// Sent, not posted, so the parent has handled the notice when this returns and its answer can be
// used. Its handler may change the control meanwhile, so callers should have the state consistent
// first.
LRESULT NotifyParent(HWND h, NMHDR* header, UINT code) {
    header->hwndFrom = h;
    header->idFrom = uintptr_t(GetDlgCtrlID(h));
    header->code = code;
    return SendMessage(GetParent(h), WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

void TellSelection(HWND h, RichEditState& s) {
    if (!(s.eventMask & ENM_SELCHANGE)) return;
    SELCHANGE notice{};
    // Given as start and end in order, which does not tell the parent at which end the caret is.
    notice.chrg = {LONG(SelMin(s)), LONG(SelMax(s))};
    const size_t n = SelMax(s) - SelMin(s);
    notice.seltyp = n == 0 ? SEL_EMPTY : n == 1 ? SEL_TEXT : WORD(SEL_TEXT | SEL_MULTICHAR);
    NotifyParent(h, &notice.nmhdr, EN_SELCHANGE);
}

void RequestResize(HWND h, RichEditState& s, bool always) {
    Layout(h, s);
    const int height = int(std::ceil(s.contentHeight));
    // Typing within a line mostly leaves the height as it was, and then nothing is sent.
    // EM_REQUESTRESIZE passes `always` to get the notice regardless.
    if (!always && height == s.reportedHeight) return;
    s.reportedHeight = height;
    if (!(s.eventMask & ENM_REQUESTRESIZE)) return;
    RECT rc;
    GetClientRect(h, &rc);
    REQRESIZE notice{};
    // The width the control has now, with the height its text needs.
    notice.rc = RECT{0, 0, rc.right, height};
    NotifyParent(h, &notice.nmhdr, EN_REQUESTRESIZE);
}

// True when the parent keeps the key or mouse message from the control.
bool Filtered(HWND h, RichEditState& s, UINT msg, WPARAM wp, LPARAM lp, DWORD mask) {
    // The parent is asked only about the kinds of event it has put in the mask; otherwise the
    // control handles them itself.
    if (!(s.eventMask & mask)) return false;
    MSGFILTER notice{};
    notice.msg = msg;
    notice.wParam = wp;
    notice.lParam = lp;
    return NotifyParent(h, &notice.nmhdr, EN_MSGFILTER) != 0;
}

// Every move of the caret that changes no text goes through here. Both ends are clamped to the
// text, so callers may pass positions beyond it.
void Select(HWND h, RichEditState& s, size_t anchor, size_t caret, bool keepWantedX = false) {
    const size_t length = s.doc.Length();
    anchor = std::min(anchor, length);
    caret = std::min(caret, length);
    if (!keepWantedX) s.wantedX = -1;
    // Selecting what is already selected sends no notice and keeps the pending format.
    if (anchor == s.anchor && caret == s.caret) return;
    s.anchor = anchor;
    s.caret = caret;
    // The pending format was meant for the old caret position.
    s.pending.reset();
    InvalidateRect(h, nullptr, FALSE);
    ShowCaretLine(h, s);
    TellSelection(h, s);
}

// After every change of the content: the window text, the picture and the notices.
void Changed(HWND h, RichEditState& s) {
    // Has to come before ShowCaretLine, which lays the text out again only when this is set.
    s.dirty = true;
    // Set for every change, so a caller that loads text as unmodified must clear it afterwards, as
    // WM_SETTEXT does.
    s.modified = true;
    SyncWindowText(h, s);
    InvalidateRect(h, nullptr, FALSE);
    ShowCaretLine(h, s);
    if (s.eventMask & ENM_CHANGE)
        SendMessage(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), int(EN_CHANGE)),
                    reinterpret_cast<LPARAM>(h));
    // Last, when the new layout exists, and reported only if the height differs.
    RequestResize(h, s, false);
}

// Call it before changing the document, as it copies the present state. A new edit drops the redo
// steps, since they lead on from a state that no longer follows.
void Remember(RichEditState& s) {
    s.undo.push_back({s.doc, s.anchor, s.caret});
    if (s.undo.size() > kUndoDepth) s.undo.erase(s.undo.begin());
    s.redo.clear();
}

// ---- editing ----

CharFormat InsertionFormat(const RichEditState& s, size_t pos) {
    // Order of choice: the format waiting at the caret, the end format of an empty document, the
    // character before `pos`, and at the start of a paragraph the character at `pos`. Typing after
    // a bold word therefore goes on in bold.
    if (s.pending) return *s.pending;
    if (s.doc.Length() == 0) return s.doc.Paragraphs().front().endFormat;
    const std::wstring text = s.doc.Text();
    if (pos > 0 && text[pos - 1] != L'\r') return s.doc.CharFormatAt(pos - 1);
    return s.doc.CharFormatAt(pos);
}

// Replaces the selection by `text`, cut to the text limit; the caret goes after it.
void ReplaceSelection(HWND h, RichEditState& s, std::wstring_view text, bool undoable) {
    const size_t a = SelMin(s), b = SelMax(s);
    // What stays once the selection is gone. With a limit of 10, a length of 8 and 3 selected, 5
    // are kept and 5 may come in, so "abcdefg" is cut to "abcde".
    const size_t kept = s.doc.Length() - (b - a);
    std::wstring insert(text);
    size_t breaks = 0;
    for (size_t i = 0; i < insert.size(); ++i)
        if (insert[i] == L'\r' && i + 1 < insert.size() && insert[i + 1] == L'\n') ++breaks;
    // "\r\n" is one position in the control.
    const size_t room = s.limit > kept ? s.limit - kept : 0;
    if (insert.size() - breaks > room) insert.resize(room);
    // Nothing to delete or insert: no undo step is made and no notice goes out. Callers rely on
    // this for Backspace at the start and Delete at the end.
    if (a == b && insert.empty()) return;
    if (undoable) Remember(s);
    // Taken before the replacement, while the neighbouring characters and the pending format are
    // still there.
    const CharFormat format = InsertionFormat(s, a);
    const size_t before = s.doc.Length();
    s.doc.Replace(a, b, insert, format);
    // Worked out from the lengths, as "\r\n" counts once. Replacing 2 to 5 in a text of 10 by "a",
    // "\r\n", "b" leaves 10 again, so the end is 2 + (10 - 7) = 5, though four characters were
    // passed in.
    const size_t end = a + (s.doc.Length() - (before - (b - a)));
    s.anchor = s.caret = end;
    s.pending.reset();
    s.wantedX = -1;
    Changed(h, s);
    TellSelection(h, s);
}

// Copies a range with its run and paragraph formats into a new document. For "abc" and "de", the
// range 2 to 5 gives "c" and "d" as two paragraphs.
Document Extract(const Document& doc, size_t start, size_t end) {
    Document out;
    const auto& paragraphs = doc.Paragraphs();
    size_t pos = 0;
    bool first = true;
    for (const Paragraph& paragraph : paragraphs) {
        const size_t length = paragraph.Length();
        const size_t from = std::max(start, pos), to = std::min(end, pos + length);
        if (pos + length + 1 > start && pos < end) {
            // A new document already has one paragraph, so a break is needed only from the second
            // on.
            if (!first) out.BreakParagraph(paragraph.format, paragraph.endFormat);
            out.LastParagraph().format = paragraph.format;
            out.LastParagraph().endFormat = paragraph.endFormat;
            first = false;
            size_t at = pos;
            for (const Run& run : paragraph.runs) {
                // The part of this run inside the range; `at` is the document position where the
                // run starts.
                const size_t b = std::max(from, at), e = std::min(to, at + run.text.size());
                if (b < e) out.Append(std::wstring_view(run.text).substr(b - at, e - b), run.format);
                at += run.text.size();
            }
        }
        pos += length + 1;
    }
    return out;
}

// Puts `piece` in place of the selection, its formats kept.
void InsertDocument(HWND h, RichEditState& s, const Document& piece, bool undoable) {
    // One undo step is recorded up front for the whole insertion, although it is made of many
    // small replacements.
    if (undoable) Remember(s);
    size_t pos = SelMin(s);
    // Removes the selection first; everything after that is inserted at `pos`, which moves along
    // with the text.
    s.doc.Replace(pos, SelMax(s), L"", InsertionFormat(s, pos));
    bool first = true;
    for (const Paragraph& paragraph : piece.Paragraphs()) {
        if (!first) {
            // A break first, then the format for the paragraph it opens. The piece's first
            // paragraph flows into the one at the caret, which keeps its own paragraph format.
            s.doc.Replace(pos, pos, L"\r", paragraph.endFormat);
            ++pos;
            s.doc.SetParaFormat(pos, pos, paragraph.format);
        }
        first = false;
        for (const Run& run : paragraph.runs) {
            const std::wstring text = KeptInField(run.text, {.tabs = true, .richLineBreaks = true});
            s.doc.Replace(pos, pos, text, run.format);
            // Advances by the filtered text, which may be shorter than the run.
            pos += text.size();
        }
    }
    s.anchor = s.caret = pos;
    s.pending.reset();
    Changed(h, s);
    TellSelection(h, s);
}

// A half-open range of document positions with one format. "ab" in bold followed by "cd" in plain
// gives, for 1 to 3, the pieces [1, 2) bold and [2, 3) plain. A piece never crosses a paragraph
// break.
struct Piece {
    size_t from, to;
    CharFormat format;
};
// The stretches of equal format in [start, end).
std::vector<Piece> Pieces(const Document& doc, size_t start, size_t end) {
    std::vector<Piece> out;
    size_t pos = 0;
    for (const Paragraph& paragraph : doc.Paragraphs()) {
        for (const Run& run : paragraph.runs) {
            const size_t b = std::max(start, pos), e = std::min(end, pos + run.text.size());
            if (b < e) out.push_back({b, e, run.format});
            pos += run.text.size();
        }
        ++pos;  // the carriage return
    }
    return out;
}

DWORD SameFields(const CharFormat& a, const CharFormat& b) {
    // Starts with every field marked as equal and strikes out those that differ.
    DWORD mask = CFM_ALL | CFM_LCID;
    if (a.bold != b.bold) mask &= ~CFM_BOLD;
    if (a.italic != b.italic) mask &= ~CFM_ITALIC;
    if (a.underline != b.underline) mask &= ~CFM_UNDERLINE;
    if (a.twips != b.twips) mask &= ~CFM_SIZE;
    if (a.colour != b.colour) mask &= ~CFM_COLOR;
    if (a.face != b.face) mask &= ~CFM_FACE;
    if (a.charset != b.charset) mask &= ~CFM_CHARSET;
    if (a.lcid != b.lcid) mask &= ~CFM_LCID;
    return mask;
}

void CopyCharFormat(const CHARFORMAT2W& from, CHARFORMATW* to, DWORD mask) {
    const UINT size = to->cbSize;
    // The size the caller filled in tells which of the two records `to` really is; writing the
    // larger one into the smaller would run past its end.
    if (size >= sizeof(CHARFORMAT2W))
        *static_cast<CHARFORMAT2W*>(to) = from;
    else
        *to = static_cast<const CHARFORMATW&>(from);
    // The copy has overwritten the caller's size, so it is put back.
    to->cbSize = size;
    to->dwMask = mask;
}

LRESULT GetCharFormat(RichEditState& s, WPARAM where, CHARFORMATW* out) {
    if (!out || out->cbSize < sizeof(CHARFORMATW)) return 0;
    if (where == SCF_DEFAULT) {
        CopyCharFormat(ToCharFormat(s.defaults), out, CFM_ALL | CFM_LCID);
        return out->dwMask;
    }
    const size_t a = SelMin(s), b = SelMax(s);
    const std::vector<Piece> pieces = Pieces(s.doc, a, b);
    // With no characters selected, this reports the format that typed text would take.
    const CharFormat first = pieces.empty() ? InsertionFormat(s, a) : pieces.front().format;
    DWORD mask = CFM_ALL | CFM_LCID;
    // A field stays in the mask only if all pieces share it: bold and plain text of one size loses
    // CFM_BOLD and keeps CFM_SIZE. The values themselves are those of the first piece.
    for (const Piece& piece : pieces) mask &= SameFields(first, piece.format);
    CopyCharFormat(ToCharFormat(first), out, mask);
    return mask;
}

LRESULT SetCharFormat(HWND h, RichEditState& s, WPARAM where, const CHARFORMATW* record) {
    if (!record || record->cbSize < sizeof(CHARFORMATW)) return 0;
    if (where == SCF_DEFAULT) {
        s.defaults = ApplyCharFormat(s.defaults, *record);
        // An empty document takes the new default at once. Text already present keeps its formats,
        // and the default is used by the next WM_SETTEXT.
        if (s.doc.Length() == 0) s.doc.LastParagraph().endFormat = s.defaults;
        s.dirty = true;
        InvalidateRect(h, nullptr, FALSE);
        return 1;
    }
    const bool all = (where & SCF_ALL) != 0;
    const size_t a = all ? 0 : SelMin(s), b = all ? s.doc.Length() : SelMax(s);
    if (a == b) {
        // At a collapsed selection the format waits for the next typed character.
        s.pending = ApplyCharFormat(InsertionFormat(s, a), *record);
        if (s.doc.Length() == 0) s.doc.LastParagraph().endFormat = *s.pending;
        // No text has changed, so there is no undo step and no change notice.
        return 1;
    }
    Remember(s);
    // The record is applied to the format of each piece, not to one common format, so mixed text
    // stays mixed in what the record leaves alone. Formatting changes no lengths, so the positions
    // listed beforehand stay right.
    for (const Piece& piece : Pieces(s.doc, a, b))
        s.doc.SetCharFormat(piece.from, piece.to, ApplyCharFormat(piece.format, *record));
    Changed(h, s);
    return 1;
}

LRESULT SetParaFormat(HWND h, RichEditState& s, const PARAFORMAT* record) {
    if (!record || record->cbSize < sizeof(PARAFORMAT)) return 0;
    Remember(s);
    const auto& paragraphs = s.doc.Paragraphs();
    // Paragraphs are formatted whole, even when only part of one is selected; with no selection it
    // is the caret's paragraph.
    const size_t first = s.doc.ParagraphIndexAt(SelMin(s)), last = s.doc.ParagraphIndexAt(SelMax(s));
    size_t pos = 0;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i >= first && i <= last)
            s.doc.SetParaFormat(pos, pos, ApplyParaFormat(paragraphs[i].format, *record));
        pos += paragraphs[i].Length() + 1;
    }
    Changed(h, s);
    return 1;
}

LRESULT GetParaFormat(RichEditState& s, PARAFORMAT* out) {
    if (!out || out->cbSize < sizeof(PARAFORMAT)) return 0;
    // Describes the paragraph where the selection starts; later ones are not compared with it.
    const PARAFORMAT2 record = ToParaFormat(s.doc.ParaFormatAt(SelMin(s)));
    const UINT size = out->cbSize;
    if (size >= sizeof(PARAFORMAT2))
        *static_cast<PARAFORMAT2*>(out) = record;
    else
        *out = static_cast<const PARAFORMAT&>(record);
    out->cbSize = size;
    return out->dwMask;
}

// ---- undo ----

bool Restore(HWND h, RichEditState& s, std::vector<Snapshot>& from, std::vector<Snapshot>& to) {
    // Serves undo and redo alike: undo moves a snapshot from `undo` to `redo`, and redo passes the
    // lists the other way round. The present state goes to the other list first, so each step can
    // be reversed.
    if (from.empty()) return false;
    to.push_back({s.doc, s.anchor, s.caret});
    Snapshot back = std::move(from.back());
    from.pop_back();
    s.doc = std::move(back.doc);
    s.anchor = back.anchor;
    s.caret = back.caret;
    s.pending.reset();
    Changed(h, s);
    TellSelection(h, s);
    return true;
}

// ---- text and streams ----

Document PlainDocument(std::wstring_view text, const CharFormat& format) {
    Document doc;
    // Set before the text goes in, so that an empty text still carries the format.
    doc.LastParagraph().endFormat = format;
    doc.Replace(0, 0, text, format);
    return doc;
}

std::string ReadStream(EDITSTREAM& stream) {
    std::string bytes;
    BYTE buffer[4096];
    while (bytes.size() < kMaxStreamBytes) {
        LONG got = 0;
        stream.dwError = stream.pfnCallback(stream.dwCookie, buffer, LONG(sizeof buffer), &got);
        // Ends on an error or when the callback delivers nothing. The bytes read so far are
        // returned in both cases, and the error stays in the stream record for the caller.
        if (stream.dwError || got <= 0) break;
        // A callback that reports more than the buffer holds is cut to its size, so nothing beyond
        // the buffer is read.
        bytes.append(reinterpret_cast<const char*>(buffer), size_t(std::min<LONG>(got, LONG(sizeof buffer))));
    }
    return bytes;
}

void ReplaceAll(HWND h, RichEditState& s, Document doc) {
    s.doc = std::move(doc);
    s.anchor = s.caret = 0;
    s.pending.reset();
    // The history belongs to the content being replaced, so this step cannot be undone.
    s.undo.clear();
    s.redo.clear();
    Changed(h, s);
    TellSelection(h, s);
}

LRESULT StreamIn(HWND h, RichEditState& s, WPARAM format, EDITSTREAM* stream) {
    if (!stream || !stream->pfnCallback) return 0;
    const std::string bytes = ReadStream(*stream);
    std::optional<Document> read;
    if (format & SF_RTF) {
        read = ReadRtf(bytes);
        if (!read) {
            // Keeps an error the callback reported and uses -1 only when the text itself could not
            // be read.
            stream->dwError = stream->dwError ? stream->dwError : DWORD(-1);
            return 0;  // what does not parse changes nothing
        }
    } else {
        std::wstring text;
        if (format & SF_UNICODE) {
            // Two bytes make one unit, low byte first: 0x41 0x00 is "A". An odd last byte is
            // dropped.
            std::u16string units(bytes.size() / 2, u'\0');
            for (size_t i = 0; i < units.size(); ++i)
                units[i] = char16_t(uint8_t(bytes[2 * i]) | (uint8_t(bytes[2 * i + 1]) << 8));
            text = os::FromUtf16(units);
        } else {
            text = os::FromCp936(bytes);
        }
        // Plain text brings no format, so it takes the one at the start of the selection, even
        // when the whole content is about to be replaced.
        read = PlainDocument(text, InsertionFormat(s, SelMin(s)));
    }
    if (format & SFF_SELECTION) {
        // Loading into the selection can be undone; replacing everything, below, clears the
        // history.
        InsertDocument(h, s, *read, true);
        return LRESULT(read->Length());
    }
    // The whole content: paragraph formats, the first one's too, come from the stream.
    ReplaceAll(h, s, std::move(*read));
    return LRESULT(s.doc.Length());
}

LRESULT StreamOut(RichEditState& s, WPARAM format, EDITSTREAM* stream) {
    if (!stream || !stream->pfnCallback) return 0;
    const Document doc = (format & SFF_SELECTION) ? Extract(s.doc, SelMin(s), SelMax(s)) : s.doc;
    std::string bytes;
    LRESULT count = 0;
    if (format & SF_RTF) {
        bytes = WriteRtf(doc);
        // Counts bytes for rich text; for plain text the count is in characters, with both halves
        // of each "\r\n" included.
        count = LRESULT(bytes.size());
    } else {
        const std::wstring text = PlainText(doc);
        count = LRESULT(text.size());
        if (format & SF_UNICODE) {
            // Low byte first, as StreamIn reads it.
            for (char16_t u : os::ToUtf16(text)) bytes += char(u & 0xFF), bytes += char(u >> 8);
        } else {
            bytes = os::ToCp936(text);
        }
    }
    // Hands out at most 4096 bytes at a time. A callback that takes fewer is offered the rest
    // again; an error or nothing taken ends the loop.
    for (size_t at = 0; at < bytes.size();) {
        const LONG chunk = LONG(std::min<size_t>(bytes.size() - at, 4096));
        LONG written = 0;
        stream->dwError = stream->pfnCallback(stream->dwCookie, reinterpret_cast<BYTE*>(bytes.data() + at),
                                              chunk, &written);
        if (stream->dwError || written <= 0) break;
        at += size_t(std::min(written, chunk));
    }
    return count;
}

// ---- clipboard ----

UINT RtfFormat() {
    return RegisterClipboardFormatW(L"Rich Text Format");
}

void CopySelection(HWND h, const RichEditState& s) {
    // An empty selection returns before the clipboard is opened, so what was copied earlier stays
    // there.
    if (SelMin(s) == SelMax(s) || !OpenClipboard(h)) return;
    EmptyClipboard();
    const Document piece = Extract(s.doc, SelMin(s), SelMax(s));
    osui::SetClipboardText(PlainText(piece));
    const std::string rtf = WriteRtf(piece);
    // The same piece in a second form: programs that know rich text get the formats, others use
    // the plain text.
    osui::SetClipboardBytes(RtfFormat(), std::vector<uint8_t>(rtf.begin(), rtf.end()));
    CloseClipboard();
}

void Paste(HWND h, RichEditState& s) {
    // Rich text is preferred. If there is none, or it cannot be read, the plain text is pasted
    // instead.
    if (auto bytes = osui::GetClipboardBytes(RtfFormat())) {
        if (auto read =
                ReadRtf(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))) {
            InsertDocument(h, s, *read, true);
            return;
        }
    }
    if (auto text = osui::GetClipboardText())
        ReplaceSelection(h, s, KeptInField(*text, {.lineBreaks = true, .tabs = true}), true);
}

// ---- keys and mouse ----

// A double click selects the word under it (or the character, when it is no word character).
void SelectWordAt(HWND h, RichEditState& s, size_t pos) {
    const auto [a, b] = WordAround(s.doc.Text(), pos);
    Select(h, s, a, b);
}

void MoveCaret(HWND h, RichEditState& s, size_t to, bool keepWantedX = false) {
    // With Shift down the anchor stays and the selection stretches to the caret; without it both
    // ends move together.
    Select(h, s, Shift() ? s.anchor : to, to, keepWantedX);
}

void MoveVertically(HWND h, RichEditState& s, int direction) {
    Layout(h, s);
    const size_t index = LineOf(s, s.caret);
    // Remembered at the first move and kept for the following ones: going from x = 120 over a line
    // that ends at 40, the next long line is entered at 120 again.
    if (s.wantedX < 0) s.wantedX = CaretPoint(h, s, s.caret).x();
    if ((direction < 0 && index == 0) || (direction > 0 && index + 1 >= s.lines.size())) return;
    // For -1 the unsigned sum wraps round to index - 1; the test above has ruled out leaving the
    // list.
    const DisplayLine& target = s.lines[index + size_t(direction)];
    const double x = s.wantedX;
    // Aims at the middle of the line, so that rounding at its edges cannot pick a neighbour.
    MoveCaret(h, s, PositionAt(h, s, QPointF(x, target.top + target.height / 2)), true);
    s.wantedX = x;
}

void KeyDown(HWND h, RichEditState& s, UINT vk) {
    const size_t length = s.doc.Length();
    const bool readOnly = StyleOf(h) & ES_READONLY;
    Layout(h, s);
    const DisplayLine& line = s.lines[LineOf(s, s.caret)];
    const bool collapsed = s.anchor == s.caret;
    if (const UINT command = EditCommandOfKey(vk, Ctrl(), Shift())) {
        // Goes through a message, so keys and outside callers share one path. A read-only control
        // still lets text be copied.
        if (command == WM_COPY || !readOnly) SendMessage(h, command, 0, 0);
        return;
    }
    switch (vk) {
        // With text selected and no Shift or Ctrl, the arrow only drops the selection: from 3 to
        // 7, Left puts the caret at 3 and Right at 7.
        case VK_LEFT:
            if (Ctrl())
                MoveCaret(h, s, WordStart(s.doc.Text(), s.caret));
            else if (!Shift() && !collapsed)
                Select(h, s, SelMin(s), SelMin(s));
            else
                MoveCaret(h, s, s.caret > 0 ? s.caret - 1 : 0);
            break;
        case VK_RIGHT:
            if (Ctrl())
                MoveCaret(h, s, WordEnd(s.doc.Text(), s.caret));
            else if (!Shift() && !collapsed)
                Select(h, s, SelMax(s), SelMax(s));
            else
                MoveCaret(h, s, std::min(s.caret + 1, length));
            break;
        case VK_UP:
            MoveVertically(h, s, -1);
            break;
        case VK_DOWN:
            MoveVertically(h, s, 1);
            break;
        case VK_HOME:
            // The start of the display line, which in a wrapped paragraph is not the start of the
            // paragraph.
            MoveCaret(h, s, Ctrl() ? 0 : line.start);
            break;
        case VK_END:
            MoveCaret(h, s, Ctrl() ? length : line.start + line.length);
            break;
        case VK_DELETE:
            if (readOnly) break;
            // Without a selection the next character is selected and then deleted; at the end of
            // the text nothing gets selected and nothing happens.
            if (collapsed) Select(h, s, s.caret, std::min(s.caret + 1, length));
            ReplaceSelection(h, s, L"", true);
            break;
        default:
            // The Ctrl keys that EditCommandOfKey has not already turned into a message.
            if (!Ctrl()) break;
            if (vk == 'A') Select(h, s, 0, length);
            if (vk == 'Y' && !readOnly) Restore(h, s, s.redo, s.undo);
            break;
    }
}

void Char(HWND h, RichEditState& s, wchar_t ch) {
    if (StyleOf(h) & ES_READONLY) return;
    if (ch == L'\b') {
        // Backspace selects the character before the caret first, or the break, which joins two
        // paragraphs.
        if (s.anchor == s.caret && s.caret > 0) Select(h, s, s.caret - 1, s.caret);
        ReplaceSelection(h, s, L"", true);
    } else if (ch == L'\r') {
        // A single-line control ignores Enter.
        if (StyleOf(h) & ES_MULTILINE) ReplaceSelection(h, s, L"\r", true);
    } else if (IsTextCharacter(ch) || ch == L'\t') {
        ReplaceSelection(h, s, std::wstring(1, ch), true);
    }
}

void Paint(HWND h, RichEditState& s) {
    Layout(h, s);
    const bool focused = GetFocus() == h;
    const bool showSelection = !s.hideSelection;
    PaintClient(h, [&](QPainter& p, const QRect&) {
        RECT rc;
        GetClientRect(h, &rc);
        p.fillRect(QRect(0, 0, rc.right, rc.bottom), Qt::white);
        // From here on everything is drawn in coordinates of the whole text, as the layouts and
        // CaretPoint give them.
        p.translate(0, -ScrollOffset(s));
        const size_t a = SelMin(s), b = SelMax(s);
        const auto& paragraphs = s.doc.Paragraphs();
        for (size_t i = 0; i < s.layouts.size(); ++i) {
            QList<QTextLayout::FormatRange> selection;
            const size_t start = s.starts[i], end = start + paragraphs[i].Length();
            if (showSelection && a < b && a <= end && b > start) {
                QTextCharFormat f;
                f.setBackground(QColor(0, 120, 215));
                f.setForeground(Qt::white);
                // Turned into offsets within the paragraph: for one at 10 with 5 characters, a
                // selection from 8 to 13 gives 0 to 3.
                const size_t from = std::max(a, start) - start, to = std::min(b, end) - start;
                selection.push_back({int(from), int(to - from), f});
            }
            s.layouts[i]->draw(&p, QPointF(0, 0), selection);
            if (paragraphs[i].format.numbering) {
                const QTextLine first = s.layouts[i]->lineAt(0);
                const CharFormat& f =
                    paragraphs[i].runs.empty() ? paragraphs[i].endFormat : paragraphs[i].runs.front().format;
                p.setFont(FontOf(f));
                p.setPen(ColourOf(f.colour));
                const QPointF at = s.layouts[i]->position() + first.position();
                // Drawn to the left of the first line, in the space LayOut added to the indent for
                // it.
                p.drawText(QPointF(at.x() - s.bulletWidths[i], at.y() + first.ascent()),
                           QStringLiteral("\u2022"));
            }
        }
        const QPointF caret = CaretPoint(h, s, s.caret);
        const DisplayLine& line = s.lines[LineOf(s, s.caret)];
        double caretX = caret.x();
        if (!s.composing.empty()) {
            // The input method's text over the text after the caret, underlined.
            QFont font = FontOf(InsertionFormat(s, s.caret));
            font.setUnderline(true);
            const QString text = QString::fromStdWString(s.composing);
            const double width = QFontMetricsF(font).horizontalAdvance(text);
            p.fillRect(QRectF(caret.x(), caret.y(), width + 1, line.height), Qt::white);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QRectF(caret.x(), caret.y(), width + 1, line.height), Qt::AlignLeft | Qt::AlignVCenter, text);
            caretX += width;
        }
        // The caret shows only with the focus and without a selection, and stands after any text
        // being composed.
        if (focused && a == b) p.fillRect(QRectF(caretX, caret.y(), 1, line.height), Qt::black);
    });
}

LONG ClampPosition(const RichEditState& s, LONG v) {
    // With 20 characters, -1 and 50 both give 20, and 7 stays 7.
    return v < 0 ? LONG(s.doc.Length()) : std::min(v, LONG(s.doc.Length()));
}

LRESULT RichEditProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    RichEditState& s = StateOf(h);
    switch (m) {
        case WM_CREATE:
            // Noted now, because the style bit can go away later while the bar is hidden.
            s.verticalBar = (StyleOf(h) & WS_VSCROLL) != 0;
            SyncWindowText(h, s);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(h, &ps);
            Paint(h, s);
            EndPaint(h, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            // Claims the background as erased: Paint fills the whole client area itself, and
            // erasing first would flicker.
            return 1;
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
            return TRUE;
        case WM_SIZE:
            InvalidateRect(h, nullptr, FALSE);
            // A new width wraps the text anew, so the old first line may be out of range; this
            // lays out, clamps and updates the bar.
            ScrollToLine(h, s, long(s.topLine));
            return 0;
        case WM_VSCROLL:
            Scroll(h, s, LOWORD(wp), static_cast<int16_t>(HIWORD(wp)));
            return 0;
        case WM_MOUSEWHEEL: {
            // Three lines a notch; a wheel that scrolls nothing (all of the text shows) goes on to the parent.
            const size_t before = s.topLine;
            // A positive delta is a turn away from the user and scrolls up: 240 is two notches, so
            // the view moves up six lines.
            ScrollToLine(h, s, long(s.topLine) - GET_WHEEL_DELTA_WPARAM(wp) / int(WHEEL_DELTA) * 3);
            if (s.topLine != before) return 0;
            return DefWindowProc(h, m, wp, lp);
        }
        case EM_GETFIRSTVISIBLELINE:
            Layout(h, s);
            return LRESULT(s.topLine);
        case EM_LINESCROLL:
            ScrollToLine(h, s, long(s.topLine) + long(lp));
            return TRUE;
        case EM_SCROLL: {
            const size_t before = s.topLine;
            Scroll(h, s, UINT(wp), 0);
            // The low word is the signed number of lines moved, the high word a 1 for success: two
            // lines up give 0xFFFE in the low word.
            return LRESULT((long(s.topLine) - long(before)) & 0xFFFF) | (LRESULT(1) << 16);
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(h, nullptr, FALSE);
            return 0;
        case WM_GETDLGCODE:
            // Claims no keys for the control, so in a dialog the arrows, Tab and Enter keep their
            // meaning there.
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // Asked before focus and capture are touched, so a click the parent keeps leaves no
            // trace here.
            if (Filtered(h, s, m, wp, lp, ENM_MOUSEEVENTS)) return 0;
            SetFocus(h);
            SetCapture(h);
            s.dragging = true;
            {
                const size_t at = PositionAt(h, s, ContentPoint(s, lp));
                if (m == WM_LBUTTONDBLCLK) {
                    // A double click does not start a drag; otherwise the next mouse move would
                    // replace the selected word.
                    s.dragging = false;
                    ReleaseCapture();
                    SelectWordAt(h, s, at);
                } else {
                    Select(h, s, (wp & MK_SHIFT) ? s.anchor : at, at);
                }
            }
            return 0;
        case WM_MOUSEMOVE:
            if (Filtered(h, s, m, wp, lp, ENM_MOUSEEVENTS)) return 0;
            if (s.dragging)
                Select(h, s, s.anchor, PositionAt(h, s, ContentPoint(s, lp)));
            return 0;
        case WM_LBUTTONUP:
            if (Filtered(h, s, m, wp, lp, ENM_MOUSEEVENTS)) return 0;
            if (s.dragging) s.dragging = false, ReleaseCapture();
            return 0;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            Filtered(h, s, m, wp, lp, ENM_MOUSEEVENTS);
            return 0;
        case WM_CAPTURECHANGED:
            // The capture may be taken away without a button-up arriving, and the drag has to end
            // then too.
            s.dragging = false;
            return 0;
        case WM_KEYDOWN:
            if (!Filtered(h, s, m, wp, lp, ENM_KEYEVENTS)) KeyDown(h, s, UINT(wp));
            return 0;
        case WM_KEYUP:
            Filtered(h, s, m, wp, lp, ENM_KEYEVENTS);
            return 0;
        case WM_CHAR:
            if (!Filtered(h, s, m, wp, lp, ENM_KEYEVENTS)) Char(h, s, wchar_t(wp));
            return 0;
        case WM_IME_COMPOSITION:
        case WM_IME_ENDCOMPOSITION:
            // Shown at the caret while composed; the committed text arrives as characters.
            s.composing = m == WM_IME_COMPOSITION && !(StyleOf(h) & ES_READONLY) ? osui::CompositionText() : L"";
            InvalidateRect(h, nullptr, FALSE);
            return 0;
        case WM_SETTEXT:
            s.doc = PlainDocument(lp ? reinterpret_cast<const wchar_t*>(lp) : L"", s.defaults);
            s.anchor = s.caret = 0;
            s.undo.clear();
            s.redo.clear();
            Changed(h, s);
            // After Changed, which has just set it: text put in by the program does not count as
            // an edit by the user.
            s.modified = false;
            return TRUE;
        case WM_CUT:
            CopySelection(h, s);
            ReplaceSelection(h, s, L"", true);
            return 0;
        case WM_COPY:
            CopySelection(h, s);
            return 0;
        case WM_PASTE:
            Paste(h, s);
            return 0;
        case WM_CLEAR:
            ReplaceSelection(h, s, L"", true);
            return 0;
        case WM_UNDO:
        case EM_UNDO:
            return Restore(h, s, s.undo, s.redo);
        case EM_REDO:
            return Restore(h, s, s.redo, s.undo);
        case EM_CANUNDO:
            return !s.undo.empty();
        case EM_CANREDO:
            return !s.redo.empty();
        case EM_EMPTYUNDOBUFFER:
            s.undo.clear(), s.redo.clear();
            return 0;
        case EM_GETMODIFY:
            return s.modified;
        case EM_SETMODIFY:
            s.modified = wp != 0;
            return 0;
        case EM_GETSEL:
            // Both pointers are optional. The packed result has just 16 bits for each end, so
            // positions beyond 65535 need the pointers or EM_EXGETSEL.
            if (wp) *reinterpret_cast<DWORD*>(wp) = DWORD(SelMin(s));
            if (lp) *reinterpret_cast<DWORD*>(lp) = DWORD(SelMax(s));
            return MAKELPARAM(int(SelMin(s)), int(SelMax(s)));
        case EM_SETSEL: {
            const LONG a = LONG(intptr_t(wp)), b = LONG(lp);
            // Tested first, since -1 as an end otherwise means the end of the text. A negative
            // start drops the selection and leaves the caret where it is.
            if (a == 0 && b == -1)
                Select(h, s, 0, s.doc.Length());
            else if (a < 0)
                Select(h, s, s.caret, s.caret);
            else
                Select(h, s, size_t(ClampPosition(s, a)), size_t(ClampPosition(s, b)));
            return 0;
        }
        case EM_EXGETSEL:
            if (auto* range = reinterpret_cast<CHARRANGE*>(lp)) *range = {LONG(SelMin(s)), LONG(SelMax(s))};
            return 0;
        case EM_EXSETSEL: {
            auto* range = reinterpret_cast<CHARRANGE*>(lp);
            if (!range) return 0;
            // (0, -1) selects everything; -1 elsewhere stands for the end of the text.
            if (range->cpMin == 0 && range->cpMax == -1)
                Select(h, s, 0, s.doc.Length());
            else
                Select(h, s, size_t(ClampPosition(s, range->cpMin)), size_t(ClampPosition(s, range->cpMax)));
            // The end actually selected, after clamping.
            return LRESULT(SelMax(s));
        }
        case EM_REPLACESEL:
            ReplaceSelection(h, s, lp ? reinterpret_cast<const wchar_t*>(lp) : L"", wp != 0);
            return 0;
        case EM_GETSELTEXT: {
            // Breaks come out as a bare "\r", one per position. The caller's buffer needs room for
            // the selected length plus the closing zero.
            const std::wstring text = Extract(s.doc, SelMin(s), SelMax(s)).Text();
            if (auto* out = reinterpret_cast<wchar_t*>(lp))
                std::copy(text.begin(), text.end(), out), out[text.size()] = 0;
            return LRESULT(text.size());
        }
        case EM_GETTEXTRANGE: {
            auto* range = reinterpret_cast<TEXTRANGEW*>(lp);
            if (!range || !range->lpstrText) return 0;
            const LONG a = ClampPosition(s, range->chrg.cpMin), b = ClampPosition(s, range->chrg.cpMax);
            // A range that is empty or reversed after clamping gives an empty string.
            const std::wstring text = a < b ? s.doc.Text().substr(size_t(a), size_t(b - a)) : std::wstring();
            std::copy(text.begin(), text.end(), range->lpstrText);
            range->lpstrText[text.size()] = 0;
            return LRESULT(text.size());
        }
        case EM_HIDESELECTION:
            s.hideSelection = wp != 0;
            InvalidateRect(h, nullptr, FALSE);
            return 0;
        case EM_GETEVENTMASK:
            return s.eventMask;
        case EM_SETEVENTMASK: {
            const DWORD old = s.eventMask;
            s.eventMask = DWORD(lp);
            // The old mask goes back to the caller, who can restore it after making changes
            // without notices.
            return old;
        }
        case EM_EXLIMITTEXT:
            s.limit = lp > 0 ? size_t(lp) : 65536;
            return 0;
        case EM_GETCHARFORMAT:
            return GetCharFormat(s, wp, reinterpret_cast<CHARFORMATW*>(lp));
        case EM_SETCHARFORMAT:
            return SetCharFormat(h, s, wp, reinterpret_cast<const CHARFORMATW*>(lp));
        case EM_GETPARAFORMAT:
            return GetParaFormat(s, reinterpret_cast<PARAFORMAT*>(lp));
        case EM_SETPARAFORMAT:
            return SetParaFormat(h, s, reinterpret_cast<const PARAFORMAT*>(lp));
        case EM_STREAMIN:
            return StreamIn(h, s, wp, reinterpret_cast<EDITSTREAM*>(lp));
        case EM_STREAMOUT:
            return StreamOut(s, wp, reinterpret_cast<EDITSTREAM*>(lp));
        case EM_REQUESTRESIZE:
            RequestResize(h, s, true);
            return 0;
        case EM_GETLINECOUNT:
            Layout(h, s);
            return LRESULT(s.lines.size());
        case EM_LINEINDEX: {
            Layout(h, s);
            // A negative line number asks for the line the caret is on; one past the last line
            // gives -1.
            const intptr_t line = intptr_t(wp) < 0 ? intptr_t(LineOf(s, s.caret)) : intptr_t(wp);
            return line < intptr_t(s.lines.size()) ? LRESULT(s.lines[size_t(line)].start) : -1;
        }
        case EM_LINELENGTH: {
            Layout(h, s);
            const size_t pos = intptr_t(wp) < 0 ? s.caret : std::min(size_t(wp), s.doc.Length());
            // The length of the display line holding the position, not of the paragraph.
            return LRESULT(s.lines[LineOf(s, pos)].length);
        }
        case EM_LINEFROMCHAR:
        case EM_EXLINEFROMCHAR: {
            Layout(h, s);
            // The two messages differ in which parameter carries the position; a negative one
            // means the caret.
            const intptr_t pos = m == EM_EXLINEFROMCHAR ? lp : intptr_t(wp);
            return LRESULT(LineOf(s, pos < 0 ? s.caret : std::min(size_t(pos), s.doc.Length())));
        }
        case EM_POSFROMCHAR: {
            auto* point = reinterpret_cast<POINT*>(wp);
            if (!point) return 0;
            const QPointF at = CaretPoint(h, s, std::min(size_t(std::max<LPARAM>(lp, 0)), s.doc.Length()));
            *point = POINT{LONG(std::lround(at.x())), LONG(std::lround(at.y() - ScrollOffset(s)))};
            return 0;
        }
        case EM_CHARFROMPOS: {
            auto* point = reinterpret_cast<const POINT*>(lp);
            return point ? LRESULT(PositionAt(h, s, QPointF(point->x, point->y + ScrollOffset(s)))) : 0;
        }
        default:
            return DefWindowProc(h, m, wp, lp);
    }
}

}  // namespace

namespace osui::detail {
void RegisterRichEditClass() {
    // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive, and so for selecting words.
    WNDCLASSW wc{CS_DBLCLKS, RichEditProc, nullptr, 0xFFFFFF, RICHEDIT_CLASS};
    RegisterClassW(&wc);
}
}  // namespace osui::detail

namespace osui::rich {
// Points at the live document inside the control: later edits show through it, and it must not be
// used after the window is gone.
const Document* RichEditDocument(HWND hwnd) {
    RichEditState* s = FindState(hwnd);
    return s ? &s->doc : nullptr;
}
BOOL SetRichEditDocument(HWND hwnd, Document document) {
    RichEditState* s = FindState(hwnd);
    if (!s) return FALSE;
    // Clears the undo history, puts the caret at the start and marks the control as modified.
    ReplaceAll(hwnd, *s, std::move(document));
    return TRUE;
}
}  // namespace osui::rich

// ---- the class-library wrapper ----

namespace {
template <class T>
LPARAM Ptr(T& value) {
    return reinterpret_cast<LPARAM>(&value);
}
}  // namespace

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, RICHEDIT_CLASS, L"", style | WS_CHILD, rect, parent, id);
}
void CRichEditCtrl::GetSel(LONG& start, LONG& end) const {
    CHARRANGE range;
    GetSel(range);
    start = range.cpMin;
    end = range.cpMax;
}
void CRichEditCtrl::GetSel(CHARRANGE& range) const {
    SendMessage(EM_EXGETSEL, 0, Ptr(range));
}
void CRichEditCtrl::SetSel(LONG start, LONG end) const {
    SetSel(CHARRANGE{start, end});
}
void CRichEditCtrl::SetSel(CHARRANGE range) const {
    SendMessage(EM_EXSETSEL, 0, Ptr(range));
}
void CRichEditCtrl::ReplaceSel(const wchar_t* text, BOOL canUndo) const {
    // A null text counts as empty, which deletes the selection.
    SendMessage(EM_REPLACESEL, WPARAM(canUndo), reinterpret_cast<LPARAM>(text ? text : L""));
}
void CRichEditCtrl::HideSelection(BOOL hide, BOOL permanent) const {
    SendMessage(EM_HIDESELECTION, WPARAM(hide), permanent);
}
std::wstring CRichEditCtrl::GetSelText() const {
    CHARRANGE range;
    GetSel(range);
    // One more than the selected length, because EM_GETSELTEXT writes a closing zero; the string
    // is then cut to the number of characters returned.
    std::wstring text(size_t(std::max(0, range.cpMax - range.cpMin)) + 1, L'\0');
    text.resize(size_t(SendMessage(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}
LONG CRichEditCtrl::GetTextLength() const {
    // RichEditProc has no case for this message, so the answer comes from DefWindowProc and not
    // from the document's own length.
    return LONG(SendMessage(WM_GETTEXTLENGTH));
}
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMATW& f) const {
    // The caller has to set cbSize beforehand: a smaller size than CHARFORMATW makes the call
    // return 0 and leaves the record as it was.
    return DWORD(SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, Ptr(f)));
}
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT2W& f) const {
    // The same message as for the smaller record; the control tells the two apart by cbSize alone.
    return DWORD(SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, Ptr(f)));
}
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMATW& f) const {
    return BOOL(SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, Ptr(f)));
}
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT2W& f) const {
    return BOOL(SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, Ptr(f)));
}
DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMATW& f) const {
    return DWORD(SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, Ptr(f)));
}
DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT2W& f) const {
    return DWORD(SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, Ptr(f)));
}
BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMATW& f) const {
    // Affects text set later, or a document that is still empty; to restyle existing text, set the
    // format on a selection.
    return BOOL(SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, Ptr(f)));
}
BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT2W& f) const {
    return BOOL(SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, Ptr(f)));
}
DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT& f) const {
    return DWORD(SendMessage(EM_GETPARAFORMAT, 0, Ptr(f)));
}
DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT2& f) const {
    return DWORD(SendMessage(EM_GETPARAFORMAT, 0, Ptr(f)));
}
BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT& f) const {
    return BOOL(SendMessage(EM_SETPARAFORMAT, 0, Ptr(f)));
}
BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT2& f) const {
    return BOOL(SendMessage(EM_SETPARAFORMAT, 0, Ptr(f)));
}
DWORD CRichEditCtrl::GetEventMask() const {
    return DWORD(SendMessage(EM_GETEVENTMASK));
}
DWORD CRichEditCtrl::SetEventMask(DWORD mask) const {
    return DWORD(SendMessage(EM_SETEVENTMASK, 0, LPARAM(mask)));
}
int CRichEditCtrl::GetLineCount() const {
    return int(SendMessage(EM_GETLINECOUNT));
}
int CRichEditCtrl::LineIndex(int line) const {
    // Widened with its sign, so -1 still reads as negative in the control and means the caret's
    // line.
    return int(SendMessage(EM_LINEINDEX, WPARAM(intptr_t(line))));
}
int CRichEditCtrl::LineLength(int charIndex) const {
    return int(SendMessage(EM_LINELENGTH, WPARAM(intptr_t(charIndex))));
}
int CRichEditCtrl::LineFromChar(LONG charIndex) const {
    return int(SendMessage(EM_EXLINEFROMCHAR, 0, charIndex));
}
LONG CRichEditCtrl::StreamIn(int format, EDITSTREAM& stream) const {
    // An error during loading is left in stream.dwError, so look there as well as at the count.
    return LONG(SendMessage(EM_STREAMIN, WPARAM(format), Ptr(stream)));
}
LONG CRichEditCtrl::StreamOut(int format, EDITSTREAM& stream) const {
    return LONG(SendMessage(EM_STREAMOUT, WPARAM(format), Ptr(stream)));
}
BOOL CRichEditCtrl::CanUndo() const {
    return BOOL(SendMessage(EM_CANUNDO));
}
BOOL CRichEditCtrl::Undo() const {
    return BOOL(SendMessage(EM_UNDO));
}
BOOL CRichEditCtrl::CanRedo() const {
    return BOOL(SendMessage(EM_CANREDO));
}
BOOL CRichEditCtrl::Redo() const {
    return BOOL(SendMessage(EM_REDO));
}
void CRichEditCtrl::EmptyUndoBuffer() const {
    SendMessage(EM_EMPTYUNDOBUFFER);
}
void CRichEditCtrl::Cut() const {
    SendMessage(WM_CUT);
}
void CRichEditCtrl::Copy() const {
    SendMessage(WM_COPY);
}
void CRichEditCtrl::Paste() const {
    SendMessage(WM_PASTE);
}
void CRichEditCtrl::Clear() const {
    SendMessage(WM_CLEAR);
}
void CRichEditCtrl::RequestResize() const {
    // Makes the control report its height now, even if it has not changed; the parent hears of it
    // only with ENM_REQUESTRESIZE in the event mask.
    SendMessage(EM_REQUESTRESIZE);
}
