/*
 * Turns RTF bytes into a Document in one forward pass, or returns nothing if the input is too
 * large, nests too deeply or lacks the RTF opening. Step takes a byte and passes braces,
 * backslashes and plain bytes to their handlers, which work on the top of a stack of group states.
 * Text bytes gather in m_bytes until Flush decodes them in the current font's code page, so a
 * change of font or group must flush first. Text then sends the characters to the document, the
 * font table or the colour table, as the group's destination says.
 */
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "oscore/Text.h"
#include "osui/Rtf.h"

namespace osui::rich {

namespace {

// Says where the text of a group goes; Skip drops it.
enum class Destination : uint8_t { Body, FontTable, ColourTable, Numbering, Skip };

// An opening brace copies this state and the closing brace discards the copy, which is how formats
// set inside a group end with it.
struct GroupState {
    Destination destination = Destination::Body;
    CharFormat chars;
    ParaFormat para;
    int uc = 1;          // characters that stand in for one \uN
    // -1 means no \f has selected a known font yet, and the bytes are then read in the document's
    // code page.
    int fontNumber = -1;
};

// C0 controls and DEL: text characters, never part of a name.
bool IsControl(wchar_t c) {
    return c < 0x20 || c == 0x7F;
}

// Destinations whose text is not document text.
constexpr std::array kSkippedDestinations = {
    "annotation", "atnauthor", "atnid", "author", "bkmkend", "bkmkstart", "colorschememapping", "comment",
    "datastore", "doccomm", "falt", "fchars", "filetbl", "fldinst", "footer", "footerf", "footerl", "footerr",
    "footnote", "generator", "header", "headerf", "headerl", "headerr", "info", "keywords", "latentstyles",
    "lchars", "listoverridetable", "listtable", "listtext", "nonshppict", "object", "objdata", "operator",
    "pgdsctbl", "pict", "pntext", "pntxta", "pntxtb", "revtbl", "rsidtbl", "shp", "shpinst", "stylesheet",
    "subject", "tc", "themedata", "title", "txe", "userprops", "xe", "xmlnstbl"};

bool IsSkippedDestination(std::string_view word) {
    return std::any_of(kSkippedDestinations.begin(), kSkippedDestinations.end(),
                       [&](const char* name) { return word == name; });
}

// An unknown word gives kNoNumbering, so words that only describe the list's layout name no kind.
uint16_t NumberingOf(std::string_view word) {
    static const std::pair<const char*, uint16_t> kinds[] = {
        {"pnlvlblt", kBullet}, {"pndec", kArabic}, {"pnlcltr", kLowerLetter}, {"pnucltr", kUpperLetter},
        {"pnlcrm", kLowerRoman}, {"pnucrm", kUpperRoman}};
    for (const auto& [name, value] : kinds)
        if (word == name) return value;
    return kNoNumbering;
}

// Gives 0 for a word that names no character.
wchar_t SpecialCharacter(std::string_view word) {
    static const std::pair<const char*, wchar_t> specials[] = {
        {"tab", L'\t'},       {"line", L'\v'},      {"emdash", L'\u2014'}, {"endash", L'\u2013'},
        {"bullet", L'\u2022'}, {"lquote", L'\u2018'}, {"rquote", L'\u2019'}, {"ldblquote", L'\u201C'},
        {"rdblquote", L'\u201D'}, {"emspace", L'\u2003'}, {"enspace", L'\u2002'}};
    for (const auto& [name, value] : specials)
        if (word == name) return value;
    return 0;
}

// Gives -1 for anything but a hex digit, which Symbol tests before it combines two values.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Font {
    std::wstring face;
    uint8_t charset = 0;
};

// The code page a font's character set stands for; 0 for the document's own (\ansicpg).
long CharsetCodePage(int charset) {
    // ANSI, and the symbol fonts' bytes as Western letters, first.
    static const std::pair<int, long> kCodePages[] = {
        {0, 1252},    {2, 1252},    {77, 10000},  {128, 932},   {129, 949},   {130, 1361},
        {134, 936},   {136, 950},   {161, 1253},  {162, 1254},  {163, 1258},  {177, 1255},
        {178, 1256},  {186, 1257},  {204, 1251},  {222, 874},   {238, 1250},  {255, 437}};
    for (const auto& [set, codePage] : kCodePages)
        if (set == charset) return codePage;
    return 0;
}

// Bytes in a Windows code page as characters, through iconv: a converter per code page, opened once per
// reading. A code page iconv does not know reads as 1252; a byte the code page does not define becomes
// U+FFFD.
class CodePages {
public:
    CodePages() = default;
    ~CodePages() {
        // The map also remembers code pages that failed to open; those entries hold no descriptor
        // to close.
        for (auto& entry : m_open)
            if (entry.second != kNone) iconv_close(entry.second);
    }
    // A copy would close the same descriptors a second time.
    CodePages(const CodePages&) = delete;
    CodePages& operator=(const CodePages&) = delete;

    std::wstring Decode(std::string_view bytes, long codePage) {
        if (codePage == 936) return os::FromCp936(bytes);
        iconv_t cd = Converter(codePage);
        // Also reached for a code page of 0 or less, which Converter refuses without asking iconv.
        if (cd == kNone) cd = Converter(1252);
        std::wstring out;
        if (cd == kNone) {  // no iconv at all: Latin-1
            for (char c : bytes) out += wchar_t(uint8_t(c));
            return out;
        }
        // The converter is shared between calls, so any state left by the previous text is cleared
        // first.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(bytes.data());
        size_t inLeft = bytes.size();
        // iconv moves in and inLeft forward itself. A full chunk ends a round with E2BIG and the
        // loop simply goes on: 100 single-byte characters take two rounds, of 64 and 36.
        while (inLeft > 0) {
            char32_t chunk[64];
            char* dst = reinterpret_cast<char*>(chunk);
            size_t dstLeft = sizeof chunk;
            const size_t rc = iconv(cd, &in, &inLeft, &dst, &dstLeft);
            // Characters converted before an error are already in the chunk, so they are taken
            // before the error is handled; dst marks their end.
            for (const char32_t* c = chunk; reinterpret_cast<char*>(const_cast<char32_t*>(c)) < dst; ++c)
                out += wchar_t(*c);
            if (rc == size_t(-1) && errno != E2BIG) {  // a byte the code page does not define, or cut short
                out += L'\xFFFD';
                // Stepping over exactly one byte guarantees progress and lets decoding resume at
                // the next one.
                ++in;
                --inLeft;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    // The value iconv_open returns on failure.
    static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

    iconv_t Converter(long codePage) {
        const auto it = m_open.find(codePage);
        if (it != m_open.end()) return it->second;
        // Most pages follow the "CP" pattern, such as 1251 as "CP1251"; these two need names of
        // their own.
        const std::string name = codePage == 65001   ? "UTF-8"
                                 : codePage == 10000 ? "MACINTOSH"
                                                     : "CP" + std::to_string(codePage);
        // Naming the byte order keeps iconv from writing a byte order mark into the output.
        iconv_t cd = codePage > 0 ? iconv_open("UTF-32LE", name.c_str()) : kNone;
        if (cd == kNone && codePage == 950) cd = iconv_open("UTF-32LE", "BIG5");
        // Failures are stored too, so a page that cannot be opened is tried only once.
        return m_open[codePage] = cd;
    }

    std::map<long, iconv_t> m_open;
};

class Reader {
public:
    // Keeps a view of the input and a reference to the limits, so both must outlive the reader.
    Reader(std::string_view rtf, const RtfLimits& limits) : m_in(rtf), m_limits(limits) {}

    std::optional<Document> Read() {
        // The required opening brace also makes the first Step open a group, so the handlers that
        // follow find a state on the stack.
        if (m_in.size() > m_limits.maxInputBytes || m_in.substr(0, 5) != "{\\rtf") return std::nullopt;
        while (m_pos < m_in.size() && !m_done) {
            // Only nesting beyond maxDepth makes a step fail; malformed control words are passed
            // over.
            if (!Step()) return std::nullopt;
        }
        if (!m_done && !m_stack.empty()) Finish(m_stack.back());  // unclosed groups: taken as closed
        return std::move(m_document);
    }

private:
    GroupState& State() { return m_stack.back(); }

    bool Step() {
        const char c = m_in[m_pos++];
        switch (c) {
        case '{': return Open();
        case '}': Close(); return true;
        case '\\': return Control();
        // Raw line ends only lay out the file and are not text.
        case '\r': case '\n': return true;
        default: Byte(uint8_t(c)); return true;
        }
    }

    bool Open() {
        // The waiting bytes belong to the outer group and must be decoded in its font.
        Flush();
        if (m_stack.size() >= m_limits.maxDepth) return false;
        // A group starts with everything its parent has set, including the destination, so groups
        // nested in a skipped one are skipped as well.
        m_stack.push_back(m_stack.empty() ? GroupState{} : State());
        m_groupStart = true;
        return true;
    }

    void Close() {
        Flush();
        // The outermost group ends the document. m_done stops the loop before anything reads the
        // emptied stack.
        if (m_stack.size() == 1) {
            Finish(State());
            m_done = true;
        }
        // Saves a font whose entry ended without a semicolon; if none is pending, nothing happens.
        if (State().destination == Destination::FontTable) CommitFont();
        m_stack.pop_back();
    }

    // In RTF \par ends a paragraph, so a final one leaves an empty paragraph behind, which is
    // dropped: "{\rtf1 a\par}" gives one paragraph. If the document's only paragraph is empty, it
    // takes the group's paragraph format instead.
    void Finish(const GroupState& state) {
        Paragraph& last = m_document.LastParagraph();
        if (last.runs.empty() && m_document.Paragraphs().size() > 1) m_document.DropLastParagraph();
        else if (last.runs.empty()) last.format = state.para;
    }

    bool Control() {
        if (m_pos >= m_in.size()) return true;
        const char c = m_in[m_pos];
        if (!std::isalpha(uint8_t(c))) return Symbol();
        const size_t start = m_pos;
        while (m_pos < m_in.size() && std::isalpha(uint8_t(m_in[m_pos]))) ++m_pos;
        // A long word is compared by its first maxWordLength letters, yet m_pos has already passed
        // all of it.
        const std::string_view word = m_in.substr(start, std::min(m_pos - start, m_limits.maxWordLength));
        bool hasValue = false;
        long value = ReadValue(hasValue);
        // One space after a control word is its delimiter; a second one is text.
        if (m_pos < m_in.size() && m_in[m_pos] == ' ') ++m_pos;
        Word(word, hasValue, value);
        return true;
    }

    long ReadValue(bool& hasValue) {
        bool negative = false;
        if (m_pos < m_in.size() && m_in[m_pos] == '-') { negative = true; ++m_pos; }
        long value = 0;
        size_t digits = 0;
        while (m_pos < m_in.size() && std::isdigit(uint8_t(m_in[m_pos]))) {
            // Ten digits count and the result is capped; further digits are still consumed so that
            // they do not turn into text.
            if (digits++ < 10) value = std::min(value * 10 + (m_in[m_pos] - '0'), 0x7FFFFFFFL);
            ++m_pos;
        }
        hasValue = digits > 0;
        return negative ? -value : value;
    }

    bool Symbol() {
        const char c = m_in[m_pos++];
        // Only \* keeps the place open, so that in "{\*\pn" the word still counts as the group's
        // first.
        m_groupStart = m_groupStart && c == '*';
        switch (c) {
        case '\'': {
            const int high = m_pos < m_in.size() ? HexValue(m_in[m_pos]) : -1;
            const int low = m_pos + 1 < m_in.size() ? HexValue(m_in[m_pos + 1]) : -1;
            // m_pos has not moved past the two characters, so they are read again as ordinary
            // input.
            if (high < 0 || low < 0) return true;
            m_pos += 2;
            Byte(uint8_t(high * 16 + low));
            return true;
        }
        case '*': m_ignorable = true; return true;
        case '\\': case '{': case '}': Character(wchar_t(c)); return true;  // not a byte of the code page
        case '~': Character(L'\u00A0'); return true;
        case '_': Character(L'\u2011'); return true;
        // A backslash before a line end means the same as \par.
        case '\r': case '\n': Word("par", false, 0); return true;
        default: return true;
        }
    }

    // A control word: destinations first (only right after a group's opening brace), then properties.
    void Word(std::string_view word, bool hasValue, long value) {
        const bool destinationPlace = m_groupStart;
        const bool ignorable = m_ignorable;
        // Both marks are used up by this word, whatever it turns out to be.
        m_groupStart = m_ignorable = false;
        GroupState& state = State();
        // Handled before the test for skipped groups, since a brace among the raw bytes would
        // otherwise be taken for structure. The count is held between 0 and what is left of the
        // input.
        if (word == "bin") {  // raw bytes, whatever they hold, belong to no text
            m_pos += std::min(size_t(std::max(0L, value)), m_in.size() - m_pos);
            return;
        }
        if (state.destination == Destination::Skip) return;
        if (destinationPlace && OpensDestination(word, ignorable)) return;
        if (word == "u") {
            // Bytes that came before the character must reach the text before it.
            Flush();
            Unicode(value);
            m_skip = std::max(0, state.uc);
            return;
        }
        if (word != "uc") {
            EndSurrogate();
            Flush();
        }
        switch (state.destination) {
        case Destination::FontTable: FontWord(word, value); return;
        case Destination::ColourTable: ColourWord(word, value); return;
        case Destination::Numbering: NumberingWord(word); return;
        default: break;
        }
        // A word that is neither a property nor a special character is ignored.
        if (BodyWord(word, hasValue, value)) return;
        if (const wchar_t special = SpecialCharacter(word)) Character(special);
    }

    // The known tables are tested before the ignorable mark, so "{\*\pn" is read although it is
    // marked. Any other marked word sends its group to Skip.
    bool OpensDestination(std::string_view word, bool ignorable) {
        GroupState& state = State();
        if (word == "fonttbl") { state.destination = Destination::FontTable; return true; }
        // A later colour table replaces the earlier one.
        if (word == "colortbl") { state.destination = Destination::ColourTable; m_colours.clear(); return true; }
        if (word == "pn") {
            state.destination = Destination::Numbering;
            // The numbering belongs to the paragraph of the group around this one, which is the
            // entry just below the top: with three groups open, index 1.
            m_numberingOwner = m_stack.size() >= 2 ? m_stack.size() - 2 : 0;
            // Stands as the default until a word inside names another kind.
            m_stack[m_numberingOwner].para.numbering = kBullet;
            return true;
        }
        if (ignorable || IsSkippedDestination(word)) { state.destination = Destination::Skip; return true; }
        return false;
    }

    void FontWord(std::string_view word, long value) {
        // A new number also ends the previous entry, even if no semicolon did.
        if (word == "f") { CommitFont(); m_fontNumber = value; }
        else if (word == "fcharset") m_fontCharset = uint8_t(std::clamp(value, 0L, 255L));
    }
    void CommitFont() {
        if (m_fontNumber < 0) return;
        // A full table takes no new numbers, but an existing one may still be redefined.
        if (m_fonts.size() < m_limits.maxTableEntries || m_fonts.count(int(m_fontNumber))) {
            std::wstring face = m_fontName.substr(0, m_limits.maxFaceLength);
            while (!face.empty() && face.back() == L' ') face.pop_back();
            m_fonts[int(m_fontNumber)] = {face, m_fontCharset};
        }
        // Back to no pending font, so a second commit for the same entry does nothing.
        m_fontNumber = -1;
        m_fontName.clear();
        m_fontCharset = 0;
    }

    // A COLORREF holds red in its low byte, then green, then blue. Red 255, green 128 and blue 0
    // build 0x0080FF, each word replacing only its own byte.
    void ColourWord(std::string_view word, long value) {
        const COLORREF part = COLORREF(std::clamp(value, 0L, 255L));
        if (word == "red") m_colour = (m_colour & 0xFFFF00) | part;
        else if (word == "green") m_colour = (m_colour & 0xFF00FF) | part << 8;
        else if (word == "blue") m_colour = (m_colour & 0x00FFFF) | part << 16;
    }

    void NumberingWord(std::string_view word) {
        if (const uint16_t numbering = NumberingOf(word)) m_stack[m_numberingOwner].para.numbering = numbering;
    }

    // Applies a property to the current group, and returns false for a word it does not know so
    // that Word can try the special characters. \fs counts half points and the model twips, so
    // \fs24 is stored as 240.
    bool BodyWord(std::string_view word, bool hasValue, long value) {
        GroupState& state = State();
        CharFormat& chars = state.chars;
        ParaFormat& para = state.para;
        // "\b" and "\b1" switch on, "\b0" switches off.
        const bool on = !hasValue || value != 0;
        if (word == "par") Break();
        else if (word == "pard") para = ParaFormat{};
        else if (word == "plain") chars = DefaultFormat();
        else if (word == "b") chars.bold = on;
        else if (word == "i") chars.italic = on;
        else if (word == "ul" || word == "ulw" || word == "uld" || word == "uldb" || word == "ulth") chars.underline = on;
        else if (word == "ulnone") chars.underline = false;
        else if (word == "fs") chars.twips = int(std::clamp(value, 2L, 3276L)) * 10;
        else if (word == "f") SelectFont(state, value);
        else if (word == "cf") SelectColour(chars, value);
        else if (word == "lang") chars.lcid = uint16_t(std::clamp(value, 0L, 0xFFFFL));
        else if (word == "ql" || word == "qj") para.align = Align::Left;
        else if (word == "qr") para.align = Align::Right;
        else if (word == "qc") para.align = Align::Center;
        else if (word == "li") para.indentTwips = int(std::clamp(value, -31680L, 31680L));
        else if (word == "fi") para.firstIndentTwips = int(std::clamp(value, -31680L, 31680L));
        else if (word == "ls") para.numbering = std::max<uint16_t>(para.numbering, kBullet);
        else if (word == "uc") state.uc = int(std::clamp(value, 0L, 8L));
        else if (word == "ansicpg") m_codePage = value;
        else if (word == "deff") m_defaultFont = value;
        else return false;
        return true;
    }

    // \plain goes back to the \deff font if the table has it, and otherwise to the face a new
    // CharFormat has.
    CharFormat DefaultFormat() const {
        CharFormat format;
        if (const auto it = m_fonts.find(int(m_defaultFont)); it != m_fonts.end()) {
            format.face = it->second.face;
            format.charset = it->second.charset;
        }
        return format;
    }
    void SelectFont(GroupState& state, long number) {
        const auto it = m_fonts.find(int(number));
        // An unknown number leaves the font as it was.
        if (it == m_fonts.end()) return;
        state.chars.face = it->second.face;
        state.chars.charset = it->second.charset;
        state.fontNumber = int(number);
    }
    // Index 0 is the automatic colour, whatever the table's first entry holds. An index outside
    // the table changes nothing.
    void SelectColour(CharFormat& chars, long index) {
        if (index == 0) chars.colour = 0;
        else if (index > 0 && size_t(index) < m_colours.size()) chars.colour = m_colours[size_t(index)];
    }

    void Break() {
        Paragraph& last = m_document.LastParagraph();
        // A paragraph with text got its format from Text; an empty one has to take it here, at its
        // end.
        if (last.runs.empty()) { last.format = State().para; last.endFormat = State().chars; }
        m_document.BreakParagraph(State().para, State().chars);
    }

    // UTF-16 units: a pair makes one character; a surrogate without its other half becomes U+FFFD.
    void Unicode(long value) {
        // RTF writes the unit as a signed 16-bit number: -10179 becomes 55357, which is 0xD83D.
        const char16_t unit = char16_t(value < 0 ? value + 65536 : value);
        const bool low = unit >= 0xDC00 && unit < 0xE000;
        if (low && m_highSurrogate) {
            const char16_t high = std::exchange(m_highSurrogate, 0);
            // Each half supplies ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200, which
            // is 0x1F600.
            Character(wchar_t(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00)));
            return;
        }
        EndSurrogate();
        if (unit >= 0xD800 && unit < 0xDC00) m_highSurrogate = unit;
        else Character(low ? L'\xFFFD' : wchar_t(unit));
    }
    // A high surrogate still waiting when anything but its low half comes is lone.
    void EndSurrogate() {
        if (m_highSurrogate) {
            // Cleared first, because Character calls back into this method.
            m_highSurrogate = 0;
            Character(L'\xFFFD');
        }
    }

    void Byte(uint8_t b) {
        // Once text has come, no later word in the group can open a destination.
        m_groupStart = false;
        if (m_skip > 0) { --m_skip; return; }
        if (State().destination == Destination::Skip) return;
        EndSurrogate();
        m_bytes += char(b);
    }

    // Bytes in the current font's code page as characters.
    void Flush() {
        if (m_bytes.empty()) return;
        const std::string bytes = std::move(m_bytes);
        // A moved-from string has no guaranteed content, so it is emptied explicitly.
        m_bytes.clear();
        Text(m_codePages.Decode(bytes, CodePage()));
    }
    // The font's character set names the code page; the default set (1), and the font table's own text in
    // an ANSI or default set, take the document's.
    long CodePage() const {
        const GroupState& state = m_stack.back();
        if (state.destination == Destination::FontTable)
            return m_fontCharset <= 1 ? m_codePage : CharsetOrDocument(m_fontCharset);
        // Only body text follows the selected font; other text takes the document's code page.
        const auto it = m_fonts.find(state.fontNumber);
        const bool known = state.destination == Destination::Body && it != m_fonts.end();
        return CharsetOrDocument(known ? it->second.charset : 1);
    }
    long CharsetOrDocument(int charset) const {
        const long codePage = CharsetCodePage(charset);
        return codePage ? codePage : m_codePage;
    }

    void Character(wchar_t c) {
        EndSurrogate();
        Flush();
        Text(std::wstring(1, c));
    }

    void Text(const std::wstring& text) {
        GroupState& state = State();
        switch (state.destination) {
        case Destination::Body:
            m_document.Append(text, state.chars);
            // Set with each piece of text, since paragraph properties may change after the
            // paragraph has begun; the last piece decides.
            m_document.LastParagraph().format = state.para;
            return;
        case Destination::FontTable:
            for (wchar_t c : text) {
                if (c == L';') CommitFont();
                else if (m_fontNumber >= 0 && !IsControl(c)) m_fontName += c;  // no face has them
            }
            return;
        case Destination::ColourTable:
            // Each semicolon closes an entry. The one that usually opens the table therefore
            // stores entry 0, and the following colours get the numbers \cf uses.
            for (wchar_t c : text)
                if (c == L';' && m_colours.size() < m_limits.maxTableEntries) { m_colours.push_back(m_colour); m_colour = 0; }
            return;
        default: return;
        }
    }

    std::string_view m_in;
    const RtfLimits& m_limits;
    size_t m_pos = 0;
    bool m_done = false;
    bool m_groupStart = false;
    bool m_ignorable = false;
    int m_skip = 0;
    char16_t m_highSurrogate = 0;
    std::vector<GroupState> m_stack;
    std::string m_bytes;
    Document m_document;
    std::map<int, Font> m_fonts;
    long m_fontNumber = -1;
    std::wstring m_fontName;
    uint8_t m_fontCharset = 0;
    std::vector<COLORREF> m_colours;
    COLORREF m_colour = 0;
    // An index and not a pointer, because the stack may move its elements as it grows.
    size_t m_numberingOwner = 0;
    long m_codePage = 1252;
    CodePages m_codePages;
    long m_defaultFont = 0;
};

}  // namespace

std::optional<Document> ReadRtf(std::string_view rtf, const RtfLimits& limits) { return Reader(rtf, limits).Read(); }

}  // namespace osui::rich
