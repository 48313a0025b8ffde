// The font lists: the face records and their sizes, the names list and the sizes list.
#include "widgetry/FontLists.h"

#include <algorithm>
#include <cwchar>

namespace {

// Limits for a size typed by hand. EnterTypedSize pulls a positive number into this range, so 5
// becomes 8 and 1000 becomes 300; a size that comes in through SelectSize is not limited.
constexpr int kMinTypedSize = 8, kMaxTypedSize = 300;

// Tests the single bit, so other bits may be set beside it; CWizFontsEnumerator::Font::Sizes
// compares the whole value instead.
bool HasTrueTypeBit(int fontType) {
    return (fontType & osui::kTrueTypeFontType) != 0;
}

// The text of a list entry is also its key: IsSpecialFace, SelectFace and GetSelectedFace work on
// this form, so a change to how the mark is added must reach all of them.
std::wstring DisplayedName(const CWizFontsEnumerator::Font& font) {
    return HasTrueTypeBit(font.fontType) ? font.name + kTrueTypeMark : font.name;
}

// Compares the whole displayed text, mark and letter case included, so "Terminal" here matches
// only a face that is shown without the mark.
bool IsSpecialFace(const std::wstring& text) {
    const auto& special = SpecialFontFaces();
    return std::find(special.begin(), special.end(), text) != special.end();
}

// Strips one mark from the end and leaves a mark elsewhere in the name alone. The length test
// comes first because the unsigned subtraction would wrap on a text shorter than the mark.
std::wstring WithoutMark(std::wstring text) {
    const std::wstring mark = kTrueTypeMark;
    if (text.size() >= mark.size() && text.compare(text.size() - mark.size(), mark.size(), mark) == 0)
        text.resize(text.size() - mark.size());
    return text;
}

// The styles a raster face has and the sizes of its bitmap styles; a scalable style stands for the
// regular, italic or bold face it draws.
void EnumerateRasterStyles(CWizFontsEnumerator::Font& font) {
    // The flags start again from 0, but the sizes are appended to what the record holds, so this
    // must run once per record; Sizes checks sizesKnown for that.
    font.regular = font.italic = font.bold = 0;
    for (const osui::FontStyleReport& style : osui::EnumerateFontStyles(font.name)) {
        // The clamp keeps the cast to 16 bits from wrapping: 70000 is stored as 65535 and a
        // negative value as 0.
        if (!style.scalable)
            for (int points : style.points)
                font.sizes.push_back(static_cast<uint16_t>(std::clamp(points, 0, 0xFFFF)));
        // A bitmap style that is both bold and italic sets both flags, while a scalable one sets
        // only bold.
        if (style.bold) {
            font.bold = 1;
            if (style.italic && !style.scalable) font.italic = 1;
        } else if (style.italic) {
            font.italic = 1;
        } else {
            font.regular = 1;
        }
    }
    // Tells the panel that the three flags now count; for a record without it the panel leaves the
    // italic and bold buttons enabled.
    font.stylesKnown = 1;
    if (font.regular) font.italic = font.bold = 1;  // the toolkit synthesises them
    // Set even when no bitmap size was found, so an empty result is kept and not enumerated again.
    font.sizesKnown = 1;
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. The sizes
// ascend, which InsertInOrder counts on when it looks for the place of a new one.
const std::vector<uint16_t>& StandardFontSizes() {
    static const std::vector<uint16_t> sizes{8,  9,  10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28,
                                             32, 36, 40, 44, 48, 54, 60, 66, 72, 80, 88, 96};
    return sizes;
}

// Faces that FillFonts leaves out of the names list, spelled as DisplayedName shows them.
const std::vector<std::wstring>& SpecialFontFaces() {
    static const std::vector<std::wstring> faces{L"Wingdings(TT)",
                                                 L"Wingdings 2(TT)",
                                                 L"Wingdings 3(TT)",
                                                 L"Webdings(TT)",
                                                 L"Vivaldi(TT)",
                                                 L"Tw Cen MT(TT)",
                                                 L"Tw Cen MT Condensed(TT)",
                                                 L"Terminal",
                                                 L"System",
                                                 L"Symbol(TT)",
                                                 L"Simplified Arabic(TT)",
                                                 L"Palace Script MT(TT)",
                                                 L"MT Extra(TT)",
                                                 L"MS Reference Specialty(TT)",
                                                 L"MT Outlook(TT)",
                                                 L"Monotype Corsiva(TT)",
                                                 L"Meiryo(TT)",
                                                 L"Marlett(TT)",
                                                 L"Magneto(TT)",
                                                 L"Lucida Sans(TT)",
                                                 L"Harlow Solid Italic(TT)",
                                                 L"Gill Sans Ultra Bold(TT)",
                                                 L"Franklin Gothic Medium(TT)",
                                                 L"Franklin Gothic Demi(TT)",
                                                 L"Fixedsys",
                                                 L"Cambria(TT)",
                                                 L"Brush Script MT(TT)",
                                                 L"Bookshelf Symbol 7(TT)",
                                                 L"Bodoni MT(TT)",
                                                 L"Berlin Sans FB(TT)",
                                                 L"Berlin Sans FB Demi(TT)",
                                                 L"Arial(TT)",
                                                 L"Aharoni(TT)"};
    return faces;
}

// ---- CWizFontsEnumerator ----

std::vector<uint16_t> CWizFontsEnumerator::Font::Sizes() {
    // Only a type exactly equal to the raster one has sizes of its own; every other face gets the
    // standard list.
    if (fontType != osui::kRasterFontType) return StandardFontSizes();
    // The first call for a raster face also fills in its style flags, so the flags are worth
    // reading only after the sizes were asked for.
    if (!sizesKnown) EnumerateRasterStyles(*this);
    return sizes;
}

// Merges the reports by exact face name: the first one makes the record and sets its font type, a
// later one only adds its script. Two reports of one face with different scripts give one record
// with two scripts.
void CWizFontsEnumerator::AddReport(const osui::FontFaceReport& report) {
    auto same = [&](const Font& f) { return f.name == report.face; };
    auto it = std::find_if(m_fonts.begin(), m_fonts.end(), same);
    if (it != m_fonts.end()) {
        it->scripts.push_back(report.script);
        return;
    }
    Font font;
    font.name = report.face;
    if (!report.script.empty()) font.scripts.push_back(report.script);
    font.fontType = report.fontType;
    m_fonts.push_back(std::move(font));
}

// Starts from an empty vector, so pointers to records and the indexes held by a names list are
// stale afterwards; FillFonts has to follow.
void CWizFontsEnumerator::EnumerateFonts(HWND) {
    // Every window of this system draws with the same font database, so the window changes nothing.
    m_fonts.clear();
    for (const osui::FontFaceReport& report : osui::EnumerateFontFaces()) AddReport(report);
}

// ---- CWizFontNamesComboBox ----

void CWizFontNamesComboBox::FillFonts(CWizFontsEnumerator& enumerator) {
    ResetContent();
    std::wstring wanted = kDefaultFontFace;
    bool wantedListed = false;
    for (size_t i = 0; i < enumerator.m_fonts.size(); ++i) {
        const std::wstring text = DisplayedName(enumerator.m_fonts[i]);
        // By Windows convention a leading @ marks a face's variant for vertical text. The test for
        // an empty text must stay first, since front() needs a character.
        if (text.empty() || text.front() == L'@' || IsSpecialFace(text)) continue;
        // The entry carries the index of its record, because skipped faces make list positions and
        // record indexes differ: with record 0 skipped, the first entry added carries 1.
        SetItemData(AddString(text.c_str()), i);
        if (WithoutMark(text) == kDefaultFontFace) {
            wanted = text;
            wantedListed = true;
        }
    }
    if (enumerator.m_fonts.empty()) return;
    // Tahoma is seldom installed here: the family that the font table draws it with stands for it.
    if (!wantedListed) {
        const std::wstring mapped = osui::MapFontFamily(kDefaultFontFace);
        // The family is looked up with the mark first; if no such entry exists, the plain name is
        // tried below.
        const int exact = FindStringExact(-1, (mapped + kTrueTypeMark).c_str());
        wanted = exact != CB_ERR ? mapped + kTrueTypeMark : mapped;
    }
    // SelectString matches the start of an entry in Win32 and selects nothing when no entry fits,
    // so callers must expect CB_ERR from GetCurSel.
    SelectString(-1, wanted.c_str());
}

std::wstring CWizFontNamesComboBox::GetSelectedFace() const {
    const int sel = GetCurSel();
    return sel == CB_ERR ? std::wstring() : WithoutMark(GetLBText(sel));
}

// Tries the marked text first, so a TrueType face wins over another of the same name. When neither
// text is listed, the selection stays as it was.
bool CWizFontNamesComboBox::SelectFace(const std::wstring& face) {
    for (const std::wstring& text : {face + kTrueTypeMark, face}) {
        const int at = FindStringExact(-1, text.c_str());
        if (at != CB_ERR) return SetCurSel(at) != CB_ERR;
    }
    return false;
}

// ---- CWizFontSizesComboBox ----

void CWizFontSizesComboBox::FillSizes(CWizFontsEnumerator::Font* font) {
    ResetContent();
    const std::vector<uint16_t> sizes = font ? font->Sizes() : StandardFontSizes();
    // The number goes along as item data, so GetSelectedSize and InsertInOrder need not parse the
    // text.
    for (uint16_t size : sizes) SetItemData(AddString(std::to_wstring(size).c_str()), size);
    if (!sizes.empty()) SelectString(-1, L"14");
}

// Answers 0 when no entry is selected, which also covers a number typed but not yet entered.
int CWizFontSizesComboBox::GetSelectedSize() const {
    const int sel = GetCurSel();
    return sel == CB_ERR ? 0 : static_cast<int>(GetItemData(sel));
}

// Returns the place of the size, adding it only if it is missing. In the standard list 15 goes to
// index 6, behind 14 at index 5 and before 16. The entries must already ascend.
int CWizFontSizesComboBox::InsertInOrder(int size) {
    const std::wstring text = std::to_wstring(size);
    const int found = FindStringExact(-1, text.c_str());
    if (found != CB_ERR) return found;
    int at = 0;  // after the last entry at or below the size; at the top when there is none
    for (int i = 0; i < GetCount(); ++i)
        if (static_cast<int>(GetItemData(i)) <= size) at = i + 1;
    at = InsertString(at, text.c_str());
    SetItemData(at, static_cast<uintptr_t>(size));
    return at;
}

void CWizFontSizesComboBox::SelectSize(int size) {
    SetCurSel(InsertInOrder(size));
}

int CWizFontSizesComboBox::EnterTypedSize() {
    const std::wstring typed = GetWindowText();
    wchar_t* end = nullptr;
    // Reads the leading digits only, so "12pt" gives 12 and "9.5" gives 9. If no digit is found,
    // end stays at the start of the text.
    const long value = std::wcstol(typed.c_str(), &end, 10);
    // Zero and negative numbers are refused, not raised to the minimum; the answer 0 tells the
    // caller that nothing was entered.
    if (end == typed.c_str() || value <= 0) return 0;
    const int size = static_cast<int>(std::clamp<long>(value, kMinTypedSize, kMaxTypedSize));
    SelectSize(size);
    return size;
}
