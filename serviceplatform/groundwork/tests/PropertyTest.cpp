#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "groundwork/Property.h"
#include "oscore/Profile.h"
#include "oscore/Text.h"
#include "wbtesting/TempDir.h"

namespace fs = std::filesystem;
using osui::gfx::Color;

namespace {

std::wstring W(const fs::path& p) {
    return os::FromUtf8(p.string());
}

TEST(DrawSettings, MissingFileIsCreatedWithExactlyItsKeys) {
    wbtesting::TempDir dir;
    const fs::path file = dir / "DrawConfig.ini";
    ASSERT_NE(Util::Property::InitDrawProperty(W(file).c_str()), nullptr);
    ASSERT_TRUE(fs::exists(file));

    struct Section {
        std::wstring name;
        std::vector<std::pair<std::wstring, std::wstring>> keys;
    };
    std::vector<Section> expected = {
        {L"Language", {{L"LCID", L"0"}}},
        {L"Pen",
         {{L"PenClass", L"normalpen"},
          {L"PenColorR", L"0"},
          {L"PenColorG", L"0"},
          {L"PenColorB", L"0"},
          {L"PenWidth", L"5"}}},
        {L"BkColor", {{L"ClolorBkR", L"0"}, {L"ClolorBkG", L"0"}, {L"ClolorBkB", L"0"}}},
        {L"VerType", {{L"VerBgType", L"0"}}},
        {L"RunConfig", {{L"ShowMode", L"0"}}},
        {L"Custom", {}},
    };
    for (int i = 0; i <= 40; ++i)
        expected.back().keys.push_back(
            {L"cust" + std::to_wstring(i), std::to_wstring(i >= 34 && i <= 38 ? i - 33 : 0)});

    std::vector<std::wstring> sections = os::ProfileSectionNames(file.string());
    ASSERT_EQ(sections.size(), expected.size());
    for (size_t s = 0; s < expected.size(); ++s) {
        EXPECT_EQ(sections[s], expected[s].name);
        std::vector<std::wstring> keys = os::ProfileKeyNames(expected[s].name, file.string());
        ASSERT_EQ(keys.size(), expected[s].keys.size()) << os::ToUtf8(expected[s].name);
        for (size_t k = 0; k < keys.size(); ++k) {
            EXPECT_EQ(keys[k], expected[s].keys[k].first);
            EXPECT_EQ(os::ReadProfileString(expected[s].name, keys[k], L"?", file.string()),
                      expected[s].keys[k].second);
        }
    }
}

TEST(DrawSettings, FileWithOnlyPenKeysGivesTheDefaults) {
    wbtesting::TempDir dir;
    std::ofstream(dir / "d.ini") << "[Pen]\r\nPenClass=brushpen\r\nPenWidth=9\r\n";
    tagDrawConfig* c = Util::Property::InitDrawProperty(W(dir / "d.ini").c_str());
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->pen.width, 3.0f);
    EXPECT_EQ(c->pen.colour, 0xFF000000u);
    EXPECT_EQ(c->shape.strokeColour, 0xFF000000u);
    EXPECT_FLOAT_EQ(c->shape.width, 3.0f);
    EXPECT_EQ(c->pen.startCap, 2);
    EXPECT_EQ(c->pen.endCap, 2);
    EXPECT_EQ(c->shape.startCap, 2);
    EXPECT_EQ(c->pen.dashStyle, 0);
    EXPECT_EQ(c->eraserWidth, 6);
    EXPECT_EQ(c->drawType, L"pen");
    EXPECT_EQ(c->drawSubType, L"normalpen");
    EXPECT_EQ(c->showMode, SHOW_MODE_0);
    EXPECT_EQ(c->spareColour, 0xFFFFFFFFu);
    EXPECT_EQ(c->shape.styleFillColour, 0u);
}

TEST(DrawSettings, ValuesAreReadBack) {
    wbtesting::TempDir dir;
    std::ofstream(dir / "d.ini")
        << "[NormalPen]\r\nNPColorA=128\r\nNPColorR=16\r\nNPColorG=32\r\nNPColorB=48\r\n"
           "NPWidth=4.5\r\n[SmartPen]\r\nSPWidth=7.25\r\nSPColorR=255\r\n"
           "[Eraser]\r\nWidth=20\r\n[DrawType]\r\nType=shape\r\nSubType=rect\r\n"
           "[RunConfig]\r\nShowMode=1\r\n";
    tagDrawConfig* c = Util::Property::InitDrawProperty(W(dir / "d.ini").c_str());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->pen.colour, 0x80102030u);
    EXPECT_FLOAT_EQ(c->pen.width, 4.5f);
    EXPECT_EQ(c->shape.strokeColour, 0x80102030u);
    EXPECT_EQ(c->eraserWidth, 20);
    EXPECT_EQ(c->drawType, L"shape");
    EXPECT_EQ(c->showMode, SHOW_MODE_1);
    std::wstring type, sub;
    Util::Property::GetCurrentDrawType(type, sub);
    EXPECT_EQ(type, L"shape");
    EXPECT_EQ(sub, L"rect");
    auto smart = Util::Property::GetPenClassStyle(Util::Property::PenClass::Smart);
    EXPECT_FLOAT_EQ(smart.width, 7.25f);
    EXPECT_EQ(smart.colour, 0xFFFF0000u);
    // The file is not written back.
    EXPECT_EQ(os::ProfileSectionNames((dir / "d.ini").string()).size(), 5u);
}

TEST(DrawSettings, SettersWorkInMemoryWithTheDocumentedRules) {
    wbtesting::TempDir dir;
    tagDrawConfig* c = Util::Property::InitDrawProperty(W(dir / "new.ini").c_str());
    ASSERT_NE(c, nullptr);
    const auto before = fs::last_write_time(dir / "new.ini");

    Util::Property::SetDrawProp(L"pen", Color::FromArgb(128, 255, 0, 0), 0);
    EXPECT_EQ(c->pen.colour, 0xFFFF0000u);  // the field's alpha stays
    Util::Property::SetDrawProp(L"shape", Color::FromArgb(10, 0, 255, 0), 0);
    EXPECT_EQ(c->shape.strokeColour, 0xFF00FF00u);
    Util::Property::SetDrawProp(L"shape", Color::FromArgb(255, 0, 0, 255), 1);
    EXPECT_EQ(c->shape.styleFillColour, 0x000000FFu);  // fill colour starts with alpha 0 and keeps it
    int fill = 0;
    Color colour;
    Util::Property::GetFillProp(fill, colour);
    EXPECT_EQ(fill, 1);
    EXPECT_EQ(colour.Argb, 0xFF0000FFu);  // always opaque

    Util::Property::SetFillProp(0, Color{0x11223344});
    Util::Property::GetFillProp(fill, colour);
    EXPECT_EQ(fill, 0);
    EXPECT_EQ(colour.Argb, 0xFF0000FFu);  // colour kept
    Util::Property::SetFillProp(1, Color{0x11223344});
    EXPECT_EQ(c->shape.styleFillColour, 0xFF223344u);

    struct WidthCase {
        std::wstring target;
        float width;
    };
    for (const WidthCase& w :
         std::vector<WidthCase>{{L"pen", 8.5f}, {L"shape", 2.5f}, {L"erase", 12.9f}, {L"Pen", 99.0f}})
        Util::Property::SetDrawProp(w.target, w.width);
    EXPECT_FLOAT_EQ(c->pen.width, 8.5f);  // "Pen" is not "pen"
    EXPECT_FLOAT_EQ(c->shape.width, 2.5f);
    int eraser = 0;
    Util::Property::GetEraserSize(eraser);
    EXPECT_EQ(eraser, 12);

    Util::Property::SetCurrentDrawType(L"erase", L"area");
    EXPECT_EQ(c->drawType, L"erase");
    EXPECT_EQ(c->drawSubType, L"area");
    Util::Property::SetShowMode(SHOW_MODE_1);
    emShowMode mode = SHOW_MODE_0;
    Util::Property::GetShowMode(mode);
    EXPECT_EQ(mode, SHOW_MODE_1);
    Util::Property::SetBgColor(Color{0xFF123456});
    Util::Property::SetManualFillColor(Color{0x80654321});
    Util::Property::GetBgColor(colour);
    EXPECT_EQ(colour.Argb, 0xFF123456u);
    Util::Property::GetManualFillColor(colour);
    EXPECT_EQ(colour.Argb, 0x80654321u);
    EXPECT_EQ(fs::last_write_time(dir / "new.ini"), before);
}

TEST(DrawSettings, ASecondLoadKeepsTheFirstRecordAlive) {
    wbtesting::TempDir dir;
    tagDrawConfig* first = Util::Property::InitDrawProperty(W(dir / "a.ini").c_str());
    Util::Property::SetDrawProp(L"pen", 6.0f);
    tagDrawConfig* second = Util::Property::InitDrawProperty(W(dir / "a.ini").c_str());
    ASSERT_NE(first, second);
    EXPECT_FLOAT_EQ(first->pen.width, 6.0f);  // still readable
    EXPECT_FLOAT_EQ(second->pen.width, 3.0f);
    Util::Property::SetDrawProp(L"pen", 9.0f);
    EXPECT_FLOAT_EQ(first->pen.width, 6.0f);
    EXPECT_FLOAT_EQ(second->pen.width, 9.0f);
}

}  // namespace
