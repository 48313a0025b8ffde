// The font lists: face records from the enumeration, the names list with its marks and exclusions, the
// sizes of outline and raster faces, and sizes typed into the field.
#include <gtest/gtest.h>

#include "WidgetryTest.h"
#include "widgetry/FontLists.h"

using namespace widgetry_test;

namespace {

// The path under test runs from a font catalogue through the enumerator's records to the two combo
// boxes. Both boxes are children of one panel, whose window the enumeration also uses.
class FontListsTest : public WidgetryTest {
protected:
    void SetUp() override {
        WidgetryTest::SetUp();
        ASSERT_TRUE(panel.CreateEx(0, nullptr, L"panel", WS_POPUP | WS_VISIBLE, RECT{100, 100, 500, 140},
                                   nullptr, 0));
        ASSERT_TRUE(names.Create(WS_VISIBLE | CBS_DROPDOWNLIST, RECT{14, 18, 104, 38}, &panel, 4000));
        ASSERT_TRUE(sizes.Create(WS_VISIBLE | CBS_DROPDOWN, RECT{110, 18, 160, 38}, &panel, 4001));
    }
    void TearDown() override {
        // Tests hand over the address of a catalogue of their own, so it is withdrawn here before
        // another test can meet it.
        osui::SetFontCatalogueForTests(nullptr);
        panel.DestroyWindow();
        WidgetryTest::TearDown();
    }
    // Sets the catalogue first, because EnumerateFonts builds the records from whatever catalogue
    // is in force at that moment.
    void Use(const osui::FontCatalogue& catalogue) {
        osui::SetFontCatalogueForTests(&catalogue);
        fonts.EnumerateFonts(panel.m_hWnd);
    }
    static std::vector<std::wstring> Texts(const CComboBox& list) {
        std::vector<std::wstring> out;
        for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetLBText(i));
        return out;
    }
    static bool Listed(const CComboBox& list, const std::wstring& text) {
        const auto all = Texts(list);
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    std::wstring Selected(const CComboBox& list) const {
        // With nothing selected GetCurSel gives CB_ERR, which is no valid index for GetLBText, so
        // a marker text stands for it.
        return list.GetCurSel() == CB_ERR ? L"<none>" : list.GetLBText(list.GetCurSel());
    }
    CWnd panel;
    CWizFontsEnumerator fonts;
    CWizFontNamesComboBox names;
    CWizFontSizesComboBox sizes;
};

constexpr int kTT = osui::kTrueTypeFontType, kRaster = osui::kRasterFontType;

TEST_F(FontListsTest, AFaceReportedForThreeScriptsIsOneRecordWithThreeScriptNames) {
    osui::FontCatalogue c;
    c.faces = {{L"SimSun", L"CHINESE_GB2312", kTT},
               {L"Arial", L"Western", kTT},
               {L"SimSun", L"Western", kTT},
               {L"SimSun", L"Cyrillic", kRaster},
               {L"simsun", L"", kTT}};
    Use(c);
    // Five reports make three records, in the order first seen. The three for SimSun merge
    // although another face comes between them, and simsun stays apart because of its case.
    ASSERT_EQ(fonts.m_fonts.size(), 3u) << "names compared exactly";
    EXPECT_EQ(fonts.m_fonts[0].name, L"SimSun");
    EXPECT_EQ(fonts.m_fonts[0].scripts,
              (std::vector<std::wstring>{L"CHINESE_GB2312", L"Western", L"Cyrillic"}));
    // The Cyrillic report calls the face raster, but a later report adds only its script name and
    // does not change the type.
    EXPECT_EQ(fonts.m_fonts[0].fontType, kTT) << "the first report's type";
    EXPECT_EQ(fonts.m_fonts[1].name, L"Arial");
    EXPECT_TRUE(fonts.m_fonts[2].scripts.empty()) << "an empty script name is no script";
}

TEST_F(FontListsTest, TahomaAsTrueTypeIsMarkedAndSelectedAndTheExcludedFacesNeverShow) {
    osui::FontCatalogue c;
    c.faces = {{L"Arial", L"Western", kTT},          {L"@SimSun", L"CHINESE_GB2312", kTT},
               {L"Tahoma", L"Western", kTT},         {L"Terminal", L"OEM/DOS", kRaster},
               {L"Courier", L"Western", kRaster},    {L"wingdings", L"Symbol", kTT},
               {L"Liberation Sans", L"Western", kTT}};
    for (const std::wstring& special : SpecialFontFaces()) {
        // An entry that ends in the mark excludes the outline face of that name. The mark is four
        // characters long, so it is cut off and the face reported as TrueType. Other entries are
        // reported as raster faces. In this way the whole exclusion list is tried.
        const bool marked = special.size() > 4 && special.ends_with(L"(TT)");
        c.faces.push_back(
            {marked ? special.substr(0, special.size() - 4) : special, L"Western", marked ? kTT : kRaster});
    }
    Use(c);
    names.FillFonts(fonts);
    // Arial, @SimSun and Terminal are gone, along with the faces added from the exclusion list.
    // The four that remain keep the order of the reports and are not sorted.
    EXPECT_EQ(Texts(names), (std::vector<std::wstring>{L"Tahoma(TT)", L"Courier", L"wingdings(TT)",
                                                       L"Liberation Sans(TT)"}));
    EXPECT_EQ(Selected(names), L"Tahoma(TT)");
    EXPECT_EQ(names.GetSelectedFace(), L"Tahoma");
    // Tahoma is first in the list but third in the catalogue, after two faces that were left out.
    // The item data must therefore lead back to record 2, not to list place 0.
    EXPECT_EQ(names.GetItemData(0), 2u) << "item data is the record's index";
    EXPECT_EQ(SpecialFontFaces().size(), 33u);
}

TEST_F(FontListsTest, WithoutTahomaTheFamilyThatStandsForItIsSelected) {
    // Use is not called, so no test catalogue hides the installed fonts.
    fonts.EnumerateFonts(panel.m_hWnd);  // the installed fonts: no Tahoma here
    names.FillFonts(fonts);
    // Fatal, because with Tahoma installed it would be selected itself and the fallback would
    // never be tried.
    ASSERT_FALSE(Listed(names, L"Tahoma(TT)"));
    const std::wstring mapped = osui::MapFontFamily(kDefaultFontFace);
    EXPECT_EQ(Selected(names), mapped + kTrueTypeMark);
    EXPECT_TRUE(Listed(names, L"DejaVu Sans(TT)"));
}

TEST_F(FontListsTest, NoFacesListNothingAndSelectNothing) {
    Use(osui::FontCatalogue{});
    names.FillFonts(fonts);
    EXPECT_EQ(names.GetCount(), 0);
    EXPECT_EQ(names.GetCurSel(), CB_ERR);
}

TEST_F(FontListsTest, OutlineFacesAndNoFaceGetTheStandardSizesWith14Selected) {
    osui::FontCatalogue c;
    c.faces = {{L"Tahoma", L"Western", kTT}};
    Use(c);
    for (CWizFontsEnumerator::Font* font :
         {&fonts.m_fonts[0], static_cast<CWizFontsEnumerator::Font*>(nullptr)}) {
        sizes.FillSizes(font);
        ASSERT_EQ(sizes.GetCount(), 25);
        EXPECT_EQ(sizes.GetLBText(0), L"8");
        EXPECT_EQ(sizes.GetLBText(24), L"96");
        EXPECT_EQ(Selected(sizes), L"14");
        EXPECT_EQ(sizes.GetSelectedSize(), 14);
        // The item data holds the size as a number, beside its text.
        EXPECT_EQ(sizes.GetItemData(24), 96u);
    }
}

TEST_F(FontListsTest, ARasterFaceListsOnlyItsOwnSizesAndSelectsTheFirstBeginningWith14) {
    struct Case {
        std::vector<int> points;
        std::vector<std::wstring> listed;
        std::wstring selected;
    } cases[] = {
        {{9, 144, 14}, {L"9", L"144", L"14"}, L"144"},
        {{10, 12}, {L"10", L"12"}, L"<none>"},
        {{}, {}, L"<none>"},
    };
    for (const Case& k : cases) {
        osui::FontCatalogue c;
        c.faces = {{L"Fixed", L"Western", kRaster}};
        c.styles = {{L"Fixed", {{false, false, false, k.points}}}};
        Use(c);
        sizes.FillSizes(&fonts.m_fonts[0]);
        EXPECT_EQ(Texts(sizes), k.listed);
        EXPECT_EQ(Selected(sizes), k.selected);
        // Set even when the face reported no sizes, so known and empty is different from not yet
        // asked.
        EXPECT_EQ(fonts.m_fonts[0].sizesKnown, 1);
    }
}

TEST_F(FontListsTest, ARasterFacesStylesComeFromItsReportsAndARegularOneHasAllThree) {
    // The second flag of a report counts as bold and the third as italic. A report with neither is
    // a regular face, which gives all three styles. Otherwise the styles of the reports add up: in
    // the fourth row the first report brings italic and the second bold, so the result is 0, 1, 1.
    // A report without sizes still counts, as the fourth and fifth rows show.
    struct Case {
        std::vector<osui::FontStyleReport> styles;
        uint8_t regular, italic, bold;
    } cases[] = {
        {{{false, false, false, {10}}}, 1, 1, 1},
        {{{false, true, false, {10}}}, 0, 0, 1},
        {{{false, true, true, {10}}}, 0, 1, 1},
        {{{false, false, true, {10}}, {true, true, false, {}}}, 0, 1, 1},
        {{{false, false, true, {10}}, {true, false, false, {}}}, 1, 1, 1},
        {{}, 0, 0, 0},  // the face is not there: no sizes, no styles
    };
    for (const Case& k : cases) {
        osui::FontCatalogue c;
        c.faces = {{L"Fixed", L"Western", kRaster}};
        c.styles = {{L"Fixed", k.styles}};
        Use(c);
        CWizFontsEnumerator::Font& font = fonts.m_fonts[0];
        // Called for its effect and not its result: asking for the sizes also fills in the styles
        // checked below.
        font.Sizes();
        EXPECT_EQ(font.stylesKnown, 1);
        EXPECT_EQ(font.regular, k.regular);
        EXPECT_EQ(font.italic, k.italic);
        EXPECT_EQ(font.bold, k.bold);
    }
}

TEST_F(FontListsTest, TypedSizesAreBroughtIntoRangeAddedInOrderAndSelected) {
    // 500 is brought down to 300 and 5 up to 8. For 0, -3 and abc nothing is applied, the result
    // is 0 and 14 stays selected.
    struct Case {
        const wchar_t* typed;
        int applied;
        std::wstring selected;
    } cases[] = {{L"500", 300, L"300"}, {L"5", 8, L"8"},    {L"0", 0, L"14"},  {L"-3", 0, L"14"},
                 {L"abc", 0, L"14"},    {L"13", 13, L"13"}, {L"16", 16, L"16"}};
    for (const Case& k : cases) {
        // Refills the list each time, so a size added by an earlier case does not change the
        // count.
        sizes.FillSizes(nullptr);
        sizes.SetWindowText(k.typed);
        EXPECT_EQ(sizes.EnterTypedSize(), k.applied) << k.typed;
        EXPECT_EQ(Selected(sizes), k.selected) << k.typed;
        // 8 and 16 are already among the 25 standard sizes and are only selected. 13 and 300 are
        // not, so they are added and make 26.
        EXPECT_EQ(sizes.GetCount(), k.applied == 0 || k.applied == 8 || k.applied == 16 ? 25 : 26) << k.typed;
    }
    sizes.FillSizes(nullptr);
    sizes.SetWindowText(L"13");
    sizes.EnterTypedSize();
    // The sizes up to 12 take places 0 to 4, so 13 goes in at 5, before 14.
    EXPECT_EQ(sizes.GetLBText(5), L"13") << "after 12, the last size at or below it";
    EXPECT_EQ(sizes.GetItemData(5), 13u);
    sizes.ResetContent();
    sizes.AddString(L"20");
    // AddString stores only the text. The number is set by hand, as the boxes keep a size's value
    // in the item data.
    sizes.SetItemData(0, 20);
    sizes.SetWindowText(L"9");
    sizes.EnterTypedSize();
    EXPECT_EQ(sizes.GetLBText(0), L"9") << "at the top when no size is below it";
}

}  // namespace
