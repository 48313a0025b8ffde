#include "groundwork/Property.h"

#include <array>
#include <charconv>
#include <memory>
#include <new>
#include <vector>

#include "linkport/RealPath.h"
#include "oscore/Files.h"
#include "oscore/Profile.h"
#include "oscore/Text.h"

namespace Util::Property {
namespace {

struct PenClassKeys {
    const wchar_t* section;
    const wchar_t* prefix;  // "NP" gives NPColorA … NPWidth
};
constexpr std::array<PenClassKeys, 5> kPenClasses = {{
    {L"NormalPen", L"NP"},
    {L"TransPen", L"TP"},
    {L"FlatPen", L"FP"},
    {L"BrushPen", L"BP"},
    {L"SmartPen", L"SP"},
}};

struct State {
    tagDrawConfig* config = nullptr;
    std::vector<std::unique_ptr<tagDrawConfig>> records;  // never freed while the process runs
    std::array<PenClassStyle, 5> penClasses{};
    int fill = 0;
    Color manualFill{0};
    Color background{0};
    std::wstring drawType = L"pen";
    std::wstring drawSubType = L"normalpen";
};

tagDrawConfig DefaultRecord() {
    tagDrawConfig record{};
    record.pen = {3.0f, 0xFF000000u, 2, 2, 0};
    record.shape = {3.0f, 0xFF000000u, 2, 2, 0, 0, 0, 0, 0};
    record.eraserWidth = 6;
    record.drawType = L"pen";
    record.drawSubType = L"normalpen";
    record.spareColour = 0xFFFFFFFFu;
    record.unsetWord = 0;
    record.showMode = SHOW_MODE_0;
    return record;
}

State& Current() {
    static State state;
    static tagDrawConfig defaults = DefaultRecord();
    if (!state.config) state.config = &defaults;
    return state;
}

uint32_t KeepAlpha(uint32_t stored, Color colour) {
    return (stored & 0xFF000000u) | (colour.Argb & 0x00FFFFFFu);
}
uint32_t Opaque(uint32_t colour) {
    return colour | 0xFF000000u;
}

// The leading decimal number of the text, as the C library's conversion reads it; 0 when there is none.
float ParseWidth(const std::wstring& text) {
    std::string narrow = os::ToUtf8(text);
    size_t start = narrow.find_first_not_of(" \t");
    if (start == std::string::npos) return 0.0f;
    float value = 0.0f;
    const char* first = narrow.data() + start;
    if (*first == '+') ++first;
    auto result = std::from_chars(first, narrow.data() + narrow.size(), value);
    return result.ec == std::errc() ? value : 0.0f;
}

void WriteInitialKeys(const std::wstring& file) {
    auto write = [&](const wchar_t* section, const std::wstring& key, const std::wstring& value) {
        os::WritePrivateProfileStringW(section, key.c_str(), value.c_str(), file.c_str());
    };
    write(L"Language", L"LCID", L"0");
    write(L"Pen", L"PenClass", L"normalpen");
    write(L"Pen", L"PenColorR", L"0");
    write(L"Pen", L"PenColorG", L"0");
    write(L"Pen", L"PenColorB", L"0");
    write(L"Pen", L"PenWidth", L"5");
    write(L"BkColor", L"ClolorBkR", L"0");
    write(L"BkColor", L"ClolorBkG", L"0");
    write(L"BkColor", L"ClolorBkB", L"0");
    write(L"VerType", L"VerBgType", L"0");
    write(L"RunConfig", L"ShowMode", L"0");
    for (int i = 0; i <= 40; ++i) {
        int value = i >= 34 && i <= 38 ? i - 33 : 0;
        write(L"Custom", L"cust" + std::to_wstring(i), std::to_wstring(value));
    }
}

PenClassStyle ReadPenClass(const PenClassKeys& keys, const std::wstring& file) {
    auto readInt = [&](const wchar_t* name, int fallback) {
        std::wstring key = std::wstring(keys.prefix) + name;
        return static_cast<uint32_t>(
            os::GetPrivateProfileIntW(keys.section, key.c_str(), fallback, file.c_str()));
    };
    PenClassStyle style;
    uint32_t a = readInt(L"ColorA", 255), r = readInt(L"ColorR", 0), g = readInt(L"ColorG", 0),
             b = readInt(L"ColorB", 0);
    style.colour = a << 24 | r << 16 | g << 8 | b;
    std::wstring widthKey = std::wstring(keys.prefix) + L"Width";
    style.width = ParseWidth(os::ReadProfileString(keys.section, widthKey, L"3.0", os::ToUtf8(file)));
    return style;
}

}  // namespace

tagDrawConfig* InitDrawProperty(const wchar_t* path) {
    std::wstring file = path ? Util::Path::ToRealPathW(path) : std::wstring();
    if (!file.empty() && !os::PathExists(os::ToUtf8(file))) WriteInitialKeys(file);

    std::unique_ptr<tagDrawConfig> record(new (std::nothrow) tagDrawConfig(DefaultRecord()));
    if (!record) return nullptr;
    State& state = Current();
    const std::string utf8 = os::ToUtf8(file);
    os::ReadProfileString(L"Pen", L"PenClass", L"", utf8);  // read for the other readers; not used here
    for (size_t i = 0; i < kPenClasses.size(); ++i) state.penClasses[i] = ReadPenClass(kPenClasses[i], file);

    const PenClassStyle& normal = state.penClasses[0];
    record->pen = {normal.width, normal.colour, 2, 2, 0};
    record->shape.width = normal.width;
    record->shape.strokeColour = normal.colour;
    record->eraserWidth =
        static_cast<int32_t>(os::GetPrivateProfileIntW(L"Eraser", L"Width", 6, file.c_str()));
    record->drawType = os::ReadProfileString(L"DrawType", L"Type", L"pen", utf8);
    record->drawSubType = os::ReadProfileString(L"DrawType", L"SubType", L"normalpen", utf8);
    record->showMode =
        static_cast<emShowMode>(os::GetPrivateProfileIntW(L"RunConfig", L"ShowMode", 0, file.c_str()));

    state.fill = 0;
    state.manualFill = Color{0};
    state.background = Color{0};
    state.drawType = record->drawType;
    state.drawSubType = record->drawSubType;
    state.config = record.get();
    state.records.push_back(std::move(record));
    return state.config;
}

int GetCurrentDrawType(std::wstring& type, std::wstring& subType) {
    type = Current().drawType;
    subType = Current().drawSubType;
    return 1;
}

int SetCurrentDrawType(const std::wstring& type, const std::wstring& subType) {
    State& state = Current();
    state.drawType = type;
    state.drawSubType = subType;
    state.config->drawType = type;
    state.config->drawSubType = subType;
    return 1;
}

int SetDrawProp(const std::wstring& target, float width) {
    tagDrawConfig& config = *Current().config;
    if (target == L"pen")
        config.pen.width = width;
    else if (target == L"shape")
        config.shape.width = width;
    else if (target == L"erase")
        config.eraserWidth = static_cast<int32_t>(width);
    return 1;
}

int SetDrawProp(const std::wstring& target, Color colour, int fillSelector) {
    State& state = Current();
    tagDrawConfig& config = *state.config;
    if (target == L"pen") {
        config.pen.colour = KeepAlpha(config.pen.colour, colour);
    } else if (target == L"shape" && fillSelector == 0) {
        config.shape.strokeColour = KeepAlpha(config.shape.strokeColour, colour);
    } else if (target == L"shape") {
        config.shape.styleFillColour = KeepAlpha(config.shape.styleFillColour, colour);
        state.fill = 1;
    }
    return 1;
}

int GetFillProp(int& fill, Color& colour) {
    fill = Current().fill;
    colour = Color{Opaque(Current().config->shape.styleFillColour)};
    return 1;
}

int SetFillProp(int fill, Color colour) {
    State& state = Current();
    state.fill = fill;
    if (fill != 0) state.config->shape.styleFillColour = Opaque(colour.Argb);
    return 1;
}

int SetManualFillColor(Color colour) {
    Current().manualFill = colour;
    return 1;
}

int GetManualFillColor(Color& colour) {
    colour = Current().manualFill;
    return 1;
}

int GetEraserSize(int& size) {
    size = Current().config->eraserWidth;
    return 1;
}

int GetShowMode(emShowMode& mode) {
    mode = Current().config->showMode;
    return 1;
}

int SetShowMode(emShowMode mode) {
    Current().config->showMode = mode;
    return 1;
}

int GetBgColor(Color& colour) {
    colour = Current().background;
    return 1;
}

int SetBgColor(Color colour) {
    Current().background = colour;
    return 1;
}

PenClassStyle GetPenClassStyle(PenClass penClass) {
    return Current().penClasses[static_cast<size_t>(penClass)];
}

}  // namespace Util::Property
