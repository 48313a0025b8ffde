#pragma once
// The font lists of the font panel: the installed faces collected once (CWizFontsEnumerator), their
// names in a drop-down list (TrueType faces marked "(TT)", vertical and special faces left out) and the
// sizes of the chosen face. Item data of the names list is the face's record index, of the sizes list
// the size.
#include <cstdint>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osui/Controls.h"
#include "osui/Fonts.h"

inline constexpr const wchar_t* kDefaultFontFace = L"Tahoma";
inline constexpr const wchar_t* kTrueTypeMark = L"(TT)";

class WB_EXPORT CWizFontsEnumerator {
public:
    struct Font {
        std::wstring name;
        std::vector<std::wstring> scripts;
        uint8_t regular = 0, italic = 0, bold = 0;
        uint8_t stylesKnown = 0;
        int fontType = 0;
        std::vector<uint16_t> sizes;
        int sizesKnown = 0;

        // The point sizes to offer: a raster face's own (enumerated on first use), else the standard list.
        std::vector<uint16_t> Sizes();
    };

    virtual ~CWizFontsEnumerator() = default;

    // Collects the installed faces (the window names the device; none: the screen's).
    void EnumerateFonts(HWND window);
    // One report of the enumeration: a new record for a new face, else one more script of it.
    void AddReport(const osui::FontFaceReport& report);

    std::vector<Font> m_fonts;
};

// The sizes offered for every face that is not a raster face.
WB_EXPORT const std::vector<uint16_t>& StandardFontSizes();
// The displayed texts the names list leaves out ("(TT)" included, compared exactly).
WB_EXPORT const std::vector<std::wstring>& SpecialFontFaces();

class WB_EXPORT CWizFontNamesComboBox : public CComboBox {
public:
    // Fills the list from the enumerator and selects the default face (Tahoma, or the family that
    // stands for it here when it is not installed).
    void FillFonts(CWizFontsEnumerator& enumerator);
    // The face of the selected entry without its "(TT)" mark; empty when nothing is selected.
    std::wstring GetSelectedFace() const;
    // Selects the entry of `face` (with or without the mark); false when it is not listed.
    bool SelectFace(const std::wstring& face);
};

class WB_EXPORT CWizFontSizesComboBox : public CComboBox {
public:
    // Fills the list with the sizes of `font` (null: the standard sizes) and selects 14.
    void FillSizes(CWizFontsEnumerator::Font* font);
    // The selected size, 0 when none.
    int GetSelectedSize() const;
    // Selects `size`, adding it in order when it is missing.
    void SelectSize(int size);
    // The size typed into the field: 0 or less (or no number) gives 0 and changes nothing; else the
    // size brought into 8..300, added in order when missing, and selected.
    int EnterTypedSize();

private:
    int InsertInOrder(int size);
};

// A plain combo box beside the two lists; it has no filling of its own.
class WB_EXPORT CWizFontScriptsComboBox : public CComboBox {};
