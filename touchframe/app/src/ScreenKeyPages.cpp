// The screen form's shortcut-key and EKey pages: the frame's edge-key option, the positioning of the
// keys from dwell touches, and EKey.ini import and export.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

#include "oscore/Profile.h"
#include "oscore/Text.h"
#include "quorvelapp/Language.h"
#include "quorvelapp/ScreenForm.h"
#include "quorvelapp/SmallForms.h"
#include "quorvelcore/Calibration.h"
#include "quorvelcore/Device.h"
#include "quorvelcore/Folders.h"
#include "quorvelcore/Machine.h"
#include "quorvelcore/Protocol.h"
#include "quorvelcore/Transport.h"

namespace quorvel {

namespace {

// Room for the touch points of one positioning. PositionSideKeys takes the whole 100,
// PositionShortcutKeysOneByOne splits it into two sides of 50. Both counts are checked against 25
// before a capture starts, so the indexes stay well inside.
constexpr int kMaxKeyPoints = 100;
// The limit ButtonEKeyConfigSaveClick checks. ValidateShortcutKeyCount and ValidateSideKeySettings
// write the same 25 as a literal, so the three have to change together.
constexpr int kMaxKeysPerSide = 25;
// Used where a size is empty or zero. Placement takes a fifth of a size, so 40 becomes a key 8
// long in the units of the touch points.
constexpr double kDefaultKeySize = 40;
constexpr uint8_t kEdgeKeyOptionCommand = 25;

// Indexed by the side number that also indexes layout.sides, so the order is fixed. The words are
// parts of control names and must not be translated; SideWord gives the text to show.
const char* const kSideNames[4] = {"Left", "Right", "Top", "Bottom"};
const char* const kSideWordKeys[4] = {"FormScreen.DirectEkeyLeft", "FormScreen.DirectEkeyRight",
                                      "FormScreen.DirectEkeyTop", "FormScreen.DirectEkeyBottom"};
const char* const kShortcutButtons[] = {"ButtonShortCutKeySimpleDirect", "ButtonShortCutKeyImport",
                                        "ButtonShortCutKeyExport"};

// For side 0, SideEdit with "Num" gives EditEkeySideDireLeftNum, and EKeyEdit with "TotalNum"
// gives EditEkeyLeftTotalNum.
std::string SideEdit(int side, const char* what) { return std::string("EditEkeySideDire") + kSideNames[side] + what; }
std::string EKeyEdit(int side, const char* what) { return std::string("EditEkey") + kSideNames[side] + what; }

// A frame whose device info is not known counts as having no key table, so nothing is written to
// it.
bool HasKeyTable(int frame) {
    const auto info = GetDeviceInfo(frame);
    return info && (info->featureBits & 1);
}

// The integer of an edit's text; nothing when it is not a number.
std::optional<int> EditNumber(const std::wstring& text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    for (wchar_t c : text) {
        // One character that is not a digit refuses the whole text instead of ending the number:
        // "2.5" and "-3" give nothing, while "07" gives 7.
        if (c < L'0' || c > L'9') return std::nullopt;
        value = value * 10 + (c - L'0');
    }
    return value;
}

// A key touched close to the zero edge would otherwise start at a negative position.
double AtLeast0(double v) { return v < 0 ? 0 : v; }

// The band is the side's extent across the row of keys, shared by the keys of that side. Only its
// low end is held at 0, so near the edge it gets narrower and does not shift: centre 2 with across
// 8 gives 0 to 6.
void SetBand(_EKEY_SIDE_INFO& side, double centre, double across) {
    side.rangeMin = AtLeast0(centre - across / 2);
    side.rangeMax = centre + across / 2;
}

}  // namespace

// Spreads the keys evenly between the centres of the first and the last one. It works along y, so
// it suits the left and right sides only. With 3 keys of height 40 and touches at y 20 and 100, b
// is 8, top 16, bottom 104 and gap 32, which gives 16-24, 56-64 and 96-104.
void PlaceKeysBetweenEnds(_EKEY_SIDE_INFO& side, KeyPoint first, KeyPoint last) {
    const int n = static_cast<int>(side.keyCount);
    // One key has no gap to compute and n - 1 would be a division by zero. The side is then left
    // as it was.
    if (n < 2) return;
    const double a = 0.2 * side.keyWidth, b = 0.2 * side.keyHeight;
    const double top = first.y - b / 2, bottom = last.y + b / 2;
    // The space left over by the n keys, shared among the n - 1 gaps. It turns negative when the
    // touches are too close together; the keys then overlap, but the first and last still sit on
    // their touches.
    const double gap = (bottom - top - b * n) / (n - 1);
    // The two touches rarely have quite the same x, so the band is centred on their mean.
    SetBand(side, (first.x + last.x) / 2, a);
    for (int i = 0; i < n; ++i) {
        const double start = top + i * (gap + b);
        side.keys[i] = {start, start + b};
    }
}

// Centres each key on its own touch, so the spacing may be uneven. On the left and right sides the
// keys run along y and the band lies in x; on the top and bottom the axes and the two sizes swap
// roles.
void PlaceKeysOneByOne(_EKEY_SIDE_INFO& side, int sideIndex, const KeyPoint* points, int n) {
    const bool vertical = sideIndex == EKEY_LEFT || sideIndex == EKEY_RIGHT;
    const double along = 0.2 * (vertical ? side.keyHeight : side.keyWidth);
    const double across = 0.2 * (vertical ? side.keyWidth : side.keyHeight);
    double sum = 0;
    // The second bound keeps the writes inside side.keys, whatever n the caller passes.
    for (int k = 0; k < n && k < kMaxEKeysPerSide; ++k) {
        const double at = vertical ? points[k].y : points[k].x;
        // With a length of 8, a touch at 50 gives 46 to 54, and a touch at 3 gives 0 to 7.
        side.keys[k] = {AtLeast0(at - along / 2), at + along / 2};
        sum += vertical ? points[k].x : points[k].y;
    }
    // The keys of a side share one band, so it is centred on the mean of the touches across the
    // side. Without a touch there is no mean and the old band stays.
    if (n > 0) SetBand(side, sum / n, across);
}

// Finds the shortest decimal text that reads back as exactly the same double: 40 gives "40", and
// 12.5 fails as a whole number and then matches as "12.5". If no length matches, the text with 17
// decimals stands.
std::wstring KeySizeText(double value) {
    char text[64];
    for (int decimals = 0; decimals <= 17; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return os::FromUtf8(text);
}

namespace {

// Rows start at 44, 76, 108 and 140 inside their group. The last button ends at 168, within the
// group height of 180 that both layouts give; a larger step needs taller groups.
constexpr int kSideRowTop = 44;
constexpr int kSideRowStep = 32;

// The ShortCutKey page; the per-side rows follow from kSideRowTop.
constexpr Placement kShortcutLayout[] = {
    {"GroupBoxShortCutKeyConfig", "", 8, 8, 488, 62},
    {"RadioButtonShortCutKeyEnable", "GroupBoxShortCutKeyConfig", 16, 24, 180, 28},
    {"RadioButtonShortCutKeyDisable", "GroupBoxShortCutKeyConfig", 220, 24, 180, 28},
    {"GroupBoxShortCutKeySimpleDirect", "", 8, 78, 240, 104},
    {"LabelShortCutKeyNum", "GroupBoxShortCutKeySimpleDirect", 12, 26, 60, 24},
    {"EditShortCutKeyNum", "GroupBoxShortCutKeySimpleDirect", 76, 26, 50, 26},
    {"ButtonShortCutKeySimpleDirect", "GroupBoxShortCutKeySimpleDirect", 136, 22, 94, 32},
    {"CheckBox_ShortCutKeyOneByOne", "GroupBoxShortCutKeySimpleDirect", 12, 66, 210, 26},
    {"GroupBoxShortCutKeyFile", "", 256, 78, 240, 104},
    {"ButtonShortCutKeyImport", "GroupBoxShortCutKeyFile", 14, 34, 100, 36},
    {"ButtonShortCutKeyExport", "GroupBoxShortCutKeyFile", 126, 34, 100, 36},
    {"GroupBoxSideDire", "", 8, 190, 488, 180},
    {"LabelEkeySideDireNum", "GroupBoxSideDire", 110, 20, 70, 22},
    {"LabelEkeySideDireWidth", "GroupBoxSideDire", 190, 20, 70, 22},
    {"LabelEkeySideDireHeight", "GroupBoxSideDire", 270, 20, 70, 22},
};

// The EKey page (its enable group sits lower than the shortcut page's).
constexpr Placement kEKeyLayout[] = {
    {"GroupBoxEKeyConfig", "", 8, 58, 488, 62},
    {"LabelEKeyEnable", "GroupBoxEKeyConfig", 16, 26, 110, 24},
    {"RadioButtonEKeyEnableYes", "GroupBoxEKeyConfig", 136, 24, 90, 28},
    {"RadioButtonEKeyEnableNo", "GroupBoxEKeyConfig", 236, 24, 90, 28},
    {"GroupBoxEKeyDire", "", 8, 128, 488, 180},
    {"LabelEKeyTotalNum", "GroupBoxEKeyDire", 110, 20, 70, 22},
    {"EKeyTotalWidth", "GroupBoxEKeyDire", 190, 20, 70, 22},
    {"EKeyTotalHeight", "GroupBoxEKeyDire", 270, 20, 70, 22},
    {"LabelEkeyDire", "", 16, 320, 80, 26},
    {"ComboBoxEkeyDire", "", 100, 318, 130, 28},
    {"LabelEKeyNum", "", 246, 320, 60, 26},
    {"ComboBoxEkeyIndex", "", 310, 318, 80, 28},
    {"DirectEKeyCur", "", 16, 358, 120, 34},
    {"DirectEKeyNext", "", 146, 358, 120, 34},
    {"DirectEKeyAll", "", 276, 358, 120, 34},
    {"ButtonEKeyConfigSave", "", 16, 412, 120, 36},
    {"ButtonEKeyImport", "", 146, 412, 120, 36},
    {"ButtonEKeyExport", "", 276, 412, 120, 36},
};

// The buttons switched off during a file action. The four per-side positioning buttons are not
// among them; EnableEKeyControls handles those.
const char* const kEKeyButtons[] = {"DirectEKeyCur",        "DirectEKeyNext",   "DirectEKeyAll",
                                    "ButtonEKeyConfigSave", "ButtonEKeyImport", "ButtonEKeyExport"};

// Row 0 is for the ShortCutKey page and row 1 for the EKey page. Just the ending of the count
// differs, and the column order is the field number SideField takes.
const char* const kSideFields[2][3] = {{"Num", "Width", "Height"}, {"TotalNum", "Width", "Height"}};

// A side's count, width or height edit (field 0, 1, 2) of the ShortCutKey page or the EKey page.
std::string SideField(bool ekeyPage, int side, int field) {
    return (ekeyPage ? EKeyEdit(side, kSideFields[1][field]) : SideEdit(side, kSideFields[0][field]));
}

// One side's row: the side's label, its three edits and its positioning button.
void PlaceSideRow(FormModel& form, int side, const std::string& group, const std::string& label,
                  const std::string& button, bool ekeyPage) {
    const int y = kSideRowTop + kSideRowStep * side;
    form.Place(label, 12, y + 2, 92, 24, group);
    // The edits start at 110, 190 and 270, the same x as the column headings in both layouts, so
    // the headings have to move with them.
    for (int field = 0; field < 3; ++field)
        form.Place(SideField(ekeyPage, side, field), 110 + 80 * field, y, 60, 26, group);
    form.Place(button, 350, y - 2, 126, 30, group);
}

std::wstring SideWord(int side) {
    return LanguageTextOr(kSideWordKeys[side], os::FromUtf8(kSideNames[side]));
}

}  // namespace

// Reads the setting afresh on each call. A missing entry counts as "0", and any text other than
// exactly "1" means no.
bool EKeyPageWanted() {
    return os::ReadProfileString(L"Screen", L"ShowEKeyPage", L"0", QuorvelSettingsFile()) == L"1";
}

// Gives the controls of both pages their captions, places and actions. The per-side controls come
// from loops over kSideNames, so the names put together here must match those built by SideField
// and ApplyKeyPageTexts letter for letter.
void ScreenForm::BuildKeyPages() {
    const auto add = [this](const std::string& name, const wchar_t* caption, int page) {
        auto& c = Control(name);
        c.caption = caption;
        c.page = page;
    };
    static const struct {
        const char* name;
        const wchar_t* caption;
    } kEKeyPage[] = {
        {"TabSheetEKey", L"EKey"},          {"GroupBoxEKeyConfig", L"Config"},
        {"LabelEKeyEnable", L"Enable"},     {"RadioButtonEKeyEnableYes", L"Yes"},
        {"RadioButtonEKeyEnableNo", L"No"}, {"GroupBoxEKeyDire", L"Direct"},
        {"LabelEKeyTotalNum", L"Num"},      {"EKeyTotalWidth", L"Width"},
        {"EKeyTotalHeight", L"Height"},     {"LabelEkeyDire", L"Side"},
        {"ComboBoxEkeyDire", L""},          {"LabelEKeyNum", L"Key"},
        {"ComboBoxEkeyIndex", L""},         {"DirectEKeyCur", L"Current"},
        {"DirectEKeyNext", L"Next"},        {"DirectEKeyAll", L"All"},
        {"ButtonEKeyConfigSave", L"Save"},  {"ButtonEKeyImport", L"Import"},
        {"ButtonEKeyExport", L"Export"},
    };
    for (const auto& c : kEKeyPage) add(c.name, c.caption, PAGE_EKEY);
    // These two column headings lack the Label prefix the other headings have, so their kind is
    // stated outright.
    for (const char* label : {"EKeyTotalWidth", "EKeyTotalHeight"}) Control(label).kind = ControlKind::LABEL;
    Control("RadioButtonEKeyEnableYes").checked = true;
    Place(kEKeyLayout);
    for (int side = 0; side < 4; ++side) {
        const std::string label = std::string("LabelEKey") + kSideNames[side];
        const std::string button = std::string("Button_EKey_Direct") + kSideNames[side];
        add(label, os::FromUtf8(kSideNames[side]).c_str(), PAGE_EKEY);
        add(button, L"Direct", PAGE_EKEY);
        for (int field = 0; field < 3; ++field) add(SideField(true, side, field), L"", PAGE_EKEY);
        PlaceSideRow(*this, side, "GroupBoxEKeyDire", label, button, true);
        // The side is captured by value because the action outlives the loop. The run mode is sent
        // whether the positioning succeeded, was refused or was cancelled, since its result is not
        // looked at.
        SetAction(button, [this, side] {
            PositionSideKeys(side, true);
            SendRunModeToAll();
        });
    }
    SetAction("ComboBoxEkeyDire", [this] { FillEKeyIndexList(); });
    SetAction("DirectEKeyCur", [this] { DirectEKeyCurClick(); });
    SetAction("DirectEKeyNext", [this] { DirectEKeyNextClick(); });
    SetAction("DirectEKeyAll", [this] {
        // With nothing chosen in the side list the position lies outside 0 to 3, and
        // PositionSideKeys refuses it before doing anything.
        PositionSideKeys(Control("ComboBoxEkeyDire").position, true);
        SendRunModeToAll();
    });
    SetAction("ButtonEKeyConfigSave", [this] { ButtonEKeyConfigSaveClick(); });
    SetAction("ButtonEKeyImport", [this] { ButtonEKeyImportClick(); });
    SetAction("ButtonEKeyExport", [this] { ButtonEKeyExportClick(); });
    static const struct {
        const char* name;
        const wchar_t* caption;
    } kShortcutPage[] = {
        {"TabSheetShortCutKey", L"ShortCutKey"},
        {"GroupBoxShortCutKeyConfig", L"Config"},
        {"RadioButtonShortCutKeyEnable", L"Enable"},
        {"RadioButtonShortCutKeyDisable", L"Disable"},
        {"GroupBoxShortCutKeySimpleDirect", L"Direct"},
        {"LabelShortCutKeyNum", L"Num"},
        {"EditShortCutKeyNum", L"0"},
        {"ButtonShortCutKeySimpleDirect", L"Direct"},
        {"CheckBox_ShortCutKeyOneByOne", L"OneByOne"},
        {"GroupBoxShortCutKeyFile", L"Import/Export"},
        {"ButtonShortCutKeyImport", L"Import"},
        {"ButtonShortCutKeyExport", L"Export"},
        {"GroupBoxSideDire", L""},
        {"LabelEkeySideDireNum", L"Num"},
        {"LabelEkeySideDireWidth", L"Width"},
        {"LabelEkeySideDireHeight", L"Height"},
    };
    for (const auto& c : kShortcutPage) add(c.name, c.caption, PAGE_SHORTCUT);
    Place(kShortcutLayout);
    for (const char* radio : {"RadioButtonShortCutKeyEnable", "RadioButtonShortCutKeyDisable"}) {
        Control(radio).bold = true;
        Control(radio).fontSize = 19;
    }
    for (int side = 0; side < 4; ++side) {
        const std::string label = std::string("LabelEkeySideDire") + kSideNames[side];
        const std::string button = std::string("ButtonEkeySideDire") + kSideNames[side];
        add(label, os::FromUtf8(kSideNames[side]).c_str(), PAGE_SHORTCUT);
        for (int field = 0; field < 3; ++field) add(SideField(false, side, field), L"", PAGE_SHORTCUT);
        add(button, L"Direct", PAGE_SHORTCUT);
        PlaceSideRow(*this, side, "GroupBoxSideDire", label, button, false);
        SetAction(button, [this, side] {
            PositionSideKeys(side);
            SendRunModeToAll();
        });
    }
    // Has to come after the edits of both pages are added, since it goes through the form's
    // control list. Two digits are enough for counts up to 25 and sizes up to 99.
    for (const auto& name : ControlOrder())
        if (Kind(name) == ControlKind::EDIT) Control(name).maxLength = 2;
    for (const char* radio : {"RadioButtonEKeyEnableYes", "RadioButtonEKeyEnableNo", "RadioButtonShortCutKeyEnable",
                              "RadioButtonShortCutKeyDisable"})
        SetAction(radio, [this, radio] { CheckRadio(radio); });
    SetAction("ButtonShortCutKeySimpleDirect", [this] { ButtonShortCutKeySimpleDirectClick(); });
    SetAction("ButtonShortCutKeyImport", [this] { ButtonShortCutKeyImportClick(); });
    SetAction("ButtonShortCutKeyExport", [this] { ButtonShortCutKeyExportClick(); });
    // The methods below reach the message box and the file dialog through these two callables, so
    // either can be replaced without touching the methods.
    messageBox = [](const std::wstring& text, const std::wstring& caption, UINT flags) {
        return ::MessageBoxW(nullptr, text.c_str(), caption.c_str(), flags);
    };
    fileDialog = [](const osui::FileDialogRequest& request) { return osui::ShowFileDialog(nullptr, request); };
    // Comes after both pages are built because it writes the current layout into the edits of the
    // two pages.
    FillEKeyEdits();
}

// For the first group of controls the language key is the control's own name after "FormScreen.";
// a control whose key differs belongs in the loop over the sides or in the shared table.
void ScreenForm::ApplyKeyPageTexts() {
    for (const char* name :
         {"GroupBoxShortCutKeyConfig", "RadioButtonShortCutKeyEnable", "RadioButtonShortCutKeyDisable",
          "GroupBoxShortCutKeySimpleDirect", "LabelShortCutKeyNum", "ButtonShortCutKeySimpleDirect",
          "GroupBoxShortCutKeyFile", "ButtonShortCutKeyImport", "ButtonShortCutKeyExport", "GroupBoxSideDire",
          "GroupBoxEKeyConfig", "LabelEKeyEnable", "RadioButtonEKeyEnableYes", "RadioButtonEKeyEnableNo",
          "ButtonEKeyConfigSave", "LabelEkeyDire", "LabelEKeyNum", "ButtonEKeyImport", "ButtonEKeyExport"})
        ApplyText(name, ("FormScreen." + std::string(name)).c_str());
    auto& sides = Control("ComboBoxEkeyDire");
    // Emptied first, so that applying the texts again does not list the sides twice.
    sides.items.clear();
    for (int side = 0; side < 4; ++side) {
        ApplyText(std::string("LabelEkeySideDire") + kSideNames[side], kSideWordKeys[side]);
        ApplyText(std::string("LabelEKey") + kSideNames[side], kSideWordKeys[side]);
        ApplyText(std::string("ButtonEkeySideDire") + kSideNames[side], "FormScreen.ButtonShortCutKeySideDirect");
        ApplyText(std::string("Button_EKey_Direct") + kSideNames[side], "FormScreen.GroupBoxEKeyDire");
        sides.items.push_back(SideWord(side));
    }
    // The refilled list starts at side 0, whatever was chosen before.
    Select("ComboBoxEkeyDire", 0);
    // Controls whose key is not their own name. The headings of the two pages share one text, and
    // some keys differ from the control just in letter case, such as DirectEKeyCur and
    // DirectEkeyCur.
    const std::pair<const char*, const char*> shared[] = {
        {"LabelEkeySideDireNum", "FormScreen.LabelEKeyTotalNum"},
        {"LabelEKeyTotalNum", "FormScreen.LabelEKeyTotalNum"},
        {"LabelEkeySideDireWidth", "FormScreen.EKeyTotalWidth"},
        {"EKeyTotalWidth", "FormScreen.EKeyTotalWidth"},
        {"LabelEkeySideDireHeight", "FormScreen.EKeyTotalHeight"},
        {"EKeyTotalHeight", "FormScreen.EKeyTotalHeight"},
        {"DirectEKeyCur", "FormScreen.DirectEkeyCur"},
        {"DirectEKeyNext", "FormScreen.DirectEkeyNext"},
        {"DirectEKeyAll", "FormScreen.DirectEkeyAll"},
        {"GroupBoxEKeyDire", "FormScreen.GroupBoxEKeyDire"}};
    for (const auto& [name, key] : shared) ApplyText(name, key);
}

// Keeps the first two digits and drops everything else, so "1a23" becomes "12" and "-5" becomes
// "5".
void ScreenForm::SetEditText(const std::string& edit, const std::wstring& text) {
    std::wstring digits;
    for (wchar_t c : text)
        if (c >= L'0' && c <= L'9' && digits.size() < 2) digits += c;
    Control(edit).caption = digits;
}

// Sends the option up to five times until frame 0 replies, waiting at most 10 times 200 ms for
// each try, so a silent frame holds the caller for about 10 seconds. A failed send ends the tries
// at once. The caller is not told the outcome.
void ScreenForm::SendEdgeKeyOption(bool on) {
    uint8_t payload[32] = {};
    payload[4] = 4;
    payload[5] = on ? 0x11 : 0;
    for (int round = 0; round < 5; ++round) {
        ClearLastReply(0);  // before the send, so a quick reply is not cleared away
        if (SendDeviceCommand(0, kEdgeKeyOptionCommand, 1, payload, 32) != RESULT_OK) break;
        bool replied = false;
        for (int poll = 0; poll < 10 && !replied; ++poll) {
            DelayWithMessages(200);
            replied = GetLastReply(0).has_value();
        }
        if (replied) break;
    }
    // Reached on each way out of the loop, so the run mode goes out even when the option got no
    // reply.
    SendRunModeToAll();
}

// WithButtonsOff takes this method and EnableEKeyButtons by pointer, so both must keep the same
// signature.
void ScreenForm::EnableShortcutButtons(bool on) {
    for (const char* name : kShortcutButtons) Control(name).enabled = on;
}

// The Yes and No radio buttons are not touched, so they can still be clicked while the rest of the
// page is off.
void ScreenForm::EnableEKeyControls(bool on) {
    for (int side = 0; side < 4; ++side) {
        for (int field = 0; field < 3; ++field) Control(SideField(true, side, field)).enabled = on;
        Control(std::string("Button_EKey_Direct") + kSideNames[side]).enabled = on;
    }
    Control("ComboBoxEkeyDire").enabled = Control("ComboBoxEkeyIndex").enabled = on;
    EnableEKeyButtons(on);
}

void ScreenForm::EnableEKeyButtons(bool on) {
    for (const char* name : kEKeyButtons) Control(name).enabled = on;
}

// Lists the keys of the chosen side from the current layout, not from the count typed in the edit,
// so a new count shows up here once it is in the layout. No choice in the side list is taken as
// side 0.
void ScreenForm::FillEKeyIndexList() {
    const int side = std::clamp(Control("ComboBoxEkeyDire").position, 0, 3);
    auto& keys = Control("ComboBoxEkeyIndex");
    keys.items.clear();
    // The list shows keys from 1, while its position, and the index into side.keys, starts at 0.
    for (uint32_t k = 1; k <= GetEKeyLayoutCurrent().sides[side].keyCount; ++k)
        keys.items.push_back(std::to_wstring(k));
    // An empty list gets -1, which DirectEKeyCurClick refuses. Otherwise the choice goes back to
    // the first key at each refill.
    keys.position = keys.items.empty() ? -1 : 0;
    keys.caption = keys.items.empty() ? L"" : keys.items[0];
}

void ScreenForm::OnEditChange(const std::string& control, const std::wstring& text) {
    SetEditText(control, text);
}

// Both pages show the same layout, so they are filled together and stay in step after a change
// made on either.
void ScreenForm::FillEKeyEdits() {
    const _EKEY_LAYOUT_INFO layout = GetEKeyLayoutCurrent();
    for (int side = 0; side < 4; ++side) {
        const _EKEY_SIDE_INFO& s = layout.sides[side];
        const std::wstring count = std::to_wstring(s.keyCount);
        Control(SideEdit(side, "Num")).caption = count;
        // Written straight to the caption, because SetEditText would drop the decimal point of a
        // size such as 12.5.
        Control(SideEdit(side, "Width")).caption = KeySizeText(s.keyWidth);
        Control(SideEdit(side, "Height")).caption = KeySizeText(s.keyHeight);
        Control(EKeyEdit(side, "TotalNum")).caption = count;
        Control(EKeyEdit(side, "Width")).caption = KeySizeText(s.keyWidth);
        Control(EKeyEdit(side, "Height")).caption = KeySizeText(s.keyHeight);
    }
    FillEKeyIndexList();
}

void ScreenForm::RefusedCount() {
    messageBox(LanguageTextOr("FormScreen.ShortCutKeyNumInputError", L""),
               LanguageTextOr("FormScreen.TabSheetShortCutKey", L""), MB_OK);
}

// Before a side's count changes: asked when frame 0's key table would carry it (or nothing is known).
bool ScreenForm::AskCountChange() {
    const auto info = GetDeviceInfo(0);
    // Unknown device info leads to the question here, whereas HasKeyTable takes it as a no.
    if (info && !(info->featureBits & 1)) return true;
    return messageBox(LanguageTextOr("FormScreen.ShortCutKeyNumInputDiff", L""),
                      LanguageTextOr("FormScreen.TabSheetShortCutKey", L""), MB_OKCANCEL) == IDOK;
}

// Checks the single count box that serves both the left and the right side. Changes go into the
// caller's copy only, so a refusal or a later cancelled capture leaves the current layout as it
// was.
bool ScreenForm::ValidateShortcutKeyCount(_EKEY_LAYOUT_INFO& copy) {
    ReadDeviceInfo(0, 1);
    SendRunModeToAll();
    const auto n = EditNumber(Control("EditShortCutKeyNum").caption);
    if (!n) {
        messageBox(LanguageTextOr("FormScreen.ShortCutKeyNumInputError", L""), L"", MB_OK);
        return false;
    }
    // At least 2, because the simple way places the keys between a first and a last one.
    // ValidateSideKeySettings accepts 1, as there each key has its own touch.
    if (*n < 2 || *n > 25) {
        RefusedCount();
        return false;
    }
    auto& left = copy.sides[EKEY_LEFT];
    auto& right = copy.sides[EKEY_RIGHT];
    const auto count = static_cast<uint32_t>(*n);
    // The two sides may have had different counts. With right 8, left 5 and 5 typed, the question
    // is still asked, and then the right side drops to 5.
    if (count != right.keyCount || count != left.keyCount) {
        if (!AskCountChange()) return false;
        left.keyCount = right.keyCount = count;
    }
    // This path does not read the size edits; the sizes come from the layout. One below 1 would
    // give keys of almost no length, so it becomes 40.
    for (auto* side : {&right, &left}) {
        if (side->keyWidth < 1) side->keyWidth = kDefaultKeySize;
        if (side->keyHeight < 1) side->keyHeight = kDefaultKeySize;
    }
    return true;
}

// Shows the prompt as a bar 100 high in the middle of the desktop. The capturing methods open it
// before StartPointCapture and end with CloseKeyBanner.
void ScreenForm::ShowKeyBanner() {
    double w = 0, h = 0;
    GetDesktopSize(&w, &h);
    direct_.alphaBlend = true;
    direct_.alphaValue = 200;
    direct_.width = static_cast<int>(GetDesktopWidth());
    direct_.height = 100;
    direct_.left = static_cast<int>((w - direct_.width) / 2);
    direct_.top = static_cast<int>((h - direct_.height) / 2);
    direct_.Control("Image_Direct").visible = false;
    direct_.paintOff = 1;
    direct_.Show();
}

void ScreenForm::SetKeyPrompt(const std::wstring& text) {
    auto& label = direct_.Control("Label1");
    label.caption = text;
    label.colour = BANNER_BLACK;
    label.visible = true;
}

// Also ends the point capture, so each path out of a started capture has to come through here,
// failures included.
void ScreenForm::CloseKeyBanner() {
    StopPointCapture();
    direct_.Close();
}

// Fills the points in the order right first, right last, left first, left last, which
// PositionShortcutKeysSimple relies on. Unlike CaptureKeys, it opens and closes the banner itself.
bool ScreenForm::CaptureShortcutEnds(KeyPoint points[4]) {
    static const struct {
        const char* key;
        const wchar_t* text;
    } kPrompts[4] = {
        {"FormScreen.EKey_DirectRightStart", L"请点击右边第一个快捷键中心点并停留2秒"},
        {"FormScreen.EKey_DirectRightEnd", L"请点击右边最后一个快捷键中心点并停留2秒"},
        {"FormScreen.EKey_DirectLeftStart", L"请点击左边第一个快捷键中心点并停留2秒"},
        {"FormScreen.EKey_DirectLeftEnd", L"请点击左边最后一个快捷键中心点并停留2秒"},
    };
    ShowKeyBanner();
    // Reset before the capture begins, so a cancel from an earlier positioning does not carry over
    // into this one.
    SetCalibrationCancel(0);
    StartPointCapture();
    for (int i = 0; i < 4; ++i) {
        SetKeyPrompt(LanguageTextOr(kPrompts[i].key, kPrompts[i].text));
        int frame = -1;
        _TOUCH_SAMPLE p{};
        // Holds the number of the awaited point just while the wait runs, and -1 at other times,
        // so it must be put back before any return.
        awaitedSlot = i;
        const uint32_t r = WaitPointPumping(&frame, &p);
        awaitedSlot = -1;
        if (r != RESULT_OK) {
            CloseKeyBanner();
            // A cancel by the user ends quietly. For other failures the run mode is sent first,
            // because the message box blocks until it is answered.
            if (r != RESULT_CALIBRATION_CANCELLED) {
                SendRunModeToAll();
                messageBox(LanguageTextOr("FormScreen.DirectEkeyMsg03", L"定位失败"), L"", MB_OK);
            }
            return false;
        }
        points[i] = {p.x, p.y};
    }
    CloseKeyBanner();
    return true;
}

// Asks for n touches one after the other. The caller shows the banner and starts the capture
// beforehand, and closes both on success and on failure. After a failure the points are incomplete
// and have to be thrown away.
bool ScreenForm::CaptureKeys(const std::wstring& sideWord, int n, KeyPoint* points, int* lastFrame) {
    const std::wstring start = LanguageTextOr("FormScreen.DirectEkeyMsg01", L"请触摸");
    const std::wstring key = LanguageTextOr("FormScreen.DirectEkeyTitle", L"按键");
    for (int k = 1; k <= n; ++k) {
        SetKeyPrompt(start + L" " + sideWord + key + L" " + std::to_wstring(k));
        _TOUCH_SAMPLE p{};
        // Prompts count from 1 and slots from 0, so the touch for key 3 lands in points[2].
        awaitedSlot = k - 1;
        // The same lastFrame goes into each wait, so it ends up holding what the last wait wrote.
        const uint32_t r = WaitPointPumping(lastFrame, &p);
        awaitedSlot = -1;
        if (r != RESULT_OK) return false;
        points[k - 1] = {p.x, p.y};
    }
    return true;
}

// Saves the layout to the default file and loads it back, which makes it the current one; the
// shortcut positionings rely on that, as they do not set the current layout themselves. A frame of
// -1, or one without a key table, is not written to.
void ScreenForm::SaveAndSendLayout(const _EKEY_LAYOUT_INFO& layout, int frame) {
    SaveEKeyLayout(nullptr, &layout);
    LoadEKeyLayout(nullptr);
    if (frame >= 0 && HasKeyTable(frame)) WriteKeyTableToDevice(frame, nullptr);
}

bool ScreenForm::PositionShortcutKeysSimple() {
    _EKEY_LAYOUT_INFO copy = GetEKeyLayoutCurrent();
    KeyPoint ends[4];
    // The order matters: the count is settled before the user is asked to touch anything, and
    // nothing is saved unless both steps succeed.
    if (!ValidateShortcutKeyCount(copy) || !CaptureShortcutEnds(ends)) return false;
    PlaceKeysBetweenEnds(copy.sides[EKEY_RIGHT], ends[0], ends[1]);
    PlaceKeysBetweenEnds(copy.sides[EKEY_LEFT], ends[2], ends[3]);
    // CaptureShortcutEnds does not pass back which frame was touched, so frame 0 gets the table.
    SaveAndSendLayout(copy, 0);
    return true;
}

bool ScreenForm::PositionShortcutKeysOneByOne() {
    _EKEY_LAYOUT_INFO copy = GetEKeyLayoutCurrent();
    if (!ValidateShortcutKeyCount(copy)) return false;
    // ValidateShortcutKeyCount has made both counts equal, so the left one serves for the right
    // side too.
    const int n = static_cast<int>(copy.sides[EKEY_LEFT].keyCount);
    KeyPoint points[2][kMaxKeyPoints / 2] = {};
    ShowKeyBanner();
    SetCalibrationCancel(0);
    StartPointCapture();
    int frame = -1;
    // Right before left, the same order as the prompts of CaptureShortcutEnds.
    const int sides[2] = {EKEY_RIGHT, EKEY_LEFT};
    for (int pass = 0; pass < 2; ++pass) {
        if (!CaptureKeys(LanguageTextOr(kSideWordKeys[sides[pass]], L"左边"), n, points[pass], &frame)) {
            CloseKeyBanner();
            return false;
        }
    }
    CloseKeyBanner();
    // The keys are placed after both captures have succeeded, so a cancel during the second side
    // discards the touches of the first as well.
    for (int pass = 0; pass < 2; ++pass) PlaceKeysOneByOne(copy.sides[sides[pass]], sides[pass], points[pass], n);
    SaveAndSendLayout(copy, frame);
    return true;
}

// Reads one side's row from the page that ekeyPage picks and puts it into copy. The checks run
// from number to range to question, so the user is not asked about a count that would be refused
// anyway.
bool ScreenForm::ValidateSideKeySettings(int side, _EKEY_SIDE_INFO& copy, bool ekeyPage) {
    ReadDeviceInfo(0, 1);
    SendRunModeToAll();
    const auto n = EditNumber(Control(SideField(ekeyPage, side, 0)).caption);
    if (!n) {
        messageBox(LanguageTextOr("FormScreen.ShortCutKeyNumInputError", L""), L"", MB_OK);
        return false;
    }
    const int w =
        EditNumber(Control(SideField(ekeyPage, side, 1)).caption).value_or(static_cast<int>(kDefaultKeySize));
    const int h =
        EditNumber(Control(SideField(ekeyPage, side, 2)).caption).value_or(static_cast<int>(kDefaultKeySize));
    if (*n < 1 || *n > 25) {
        RefusedCount();
        return false;
    }
    if (static_cast<uint32_t>(*n) != copy.keyCount) {
        if (!AskCountChange()) return false;
        copy.keyCount = static_cast<uint32_t>(*n);
    }
    // An empty edit already became 40 above; this catches a typed 0.
    copy.keyWidth = w > 0 ? w : kDefaultKeySize;
    copy.keyHeight = h > 0 ? h : kDefaultKeySize;
    return true;
}

bool ScreenForm::PositionSideKeys(int side, bool ekeyPage) {
    // Checked before the side is used as an index into the layout and the name tables.
    if (side < 0 || side > 3) return false;
    _EKEY_LAYOUT_INFO layout = GetEKeyLayoutCurrent();
    _EKEY_SIDE_INFO copy = layout.sides[side];
    if (!ValidateSideKeySettings(side, copy, ekeyPage)) return false;
    const int n = static_cast<int>(copy.keyCount);
    KeyPoint points[kMaxKeyPoints] = {};
    ShowKeyBanner();
    SetCalibrationCancel(0);
    StartPointCapture();
    int frame = -1;
    const bool got = CaptureKeys(LanguageTextOr(kSideWordKeys[side], L"左边"), n, points, &frame);
    // Comes before the result is tested, so the banner goes away after a failed capture too.
    CloseKeyBanner();
    if (!got) return false;
    PlaceKeysOneByOne(copy, side, points, n);
    // Until here the work was done on copies, so the returns above leave the current layout
    // unchanged.
    layout.sides[side] = copy;
    SetEKeyLayoutCurrent(layout);
    SaveAndSendLayout(layout, frame);
    return true;
}

void ScreenForm::ButtonShortCutKeySimpleDirectClick() {
    if (Control("CheckBox_ShortCutKeyOneByOne").checked)
        PositionShortcutKeysOneByOne();
    else
        PositionShortcutKeysSimple();
    // Runs after a refusal or cancel too, so entries that were not taken over give way to the
    // values of the current layout.
    FillEKeyEdits();
    SendRunModeToAll();
}

// Gives nothing when no file was chosen. Loading and saving both start in the program folder with
// EKey.ini suggested.
std::optional<std::wstring> ScreenForm::AskFile(bool save) {
    osui::FileDialogRequest request;
    request.save = save;
    request.folder = os::FromUtf8(QuorvelProgramFolder());
    request.fileName = L"EKey.ini";
    request.filter = L"*.ini|*.ini";
    request.defaultExtension = L"ini";
    return fileDialog(request);
}

// The chosen file's layout becomes the current one, is saved as EKey.ini and goes to the frame.
void ScreenForm::ImportLayoutFile() {
    const auto path = AskFile(false);
    if (!path) return;
    // A file that does not load changes neither the saved layout nor the edits; just the run mode
    // is sent.
    if (LoadEKeyLayout(os::ToUtf8(*path).c_str()) == RESULT_OK) {
        // The first null stands for the default file, the second for the current layout, which the
        // load has just replaced.
        SaveEKeyLayout(nullptr, nullptr);
        // The box holds one count for two sides, and the left side's is the one shown.
        SetEditText("EditShortCutKeyNum", std::to_wstring(GetEKeyLayoutCurrent().sides[EKEY_LEFT].keyCount));
        ReadDeviceInfo(0, 1);
        if (HasKeyTable(0)) WriteKeyTableToDevice(0, nullptr);
        FillEKeyEdits();
    }
    SendRunModeToAll();
}

// Writes the current layout, so values typed into the edits but not yet saved are not part of the
// file.
void ScreenForm::ExportLayoutFile() {
    if (const auto path = AskFile(true)) SaveEKeyLayout(os::ToUtf8(*path).c_str(), nullptr);
}

// A file action with the page's buttons off meanwhile.
void ScreenForm::WithButtonsOff(void (ScreenForm::*enable)(bool), void (ScreenForm::*action)()) {
    (this->*enable)(false);
    (this->*action)();
    (this->*enable)(true);
}

// Both pages share the same import and export; they differ just in the set of buttons that is off
// meanwhile.
void ScreenForm::ButtonShortCutKeyImportClick() {
    WithButtonsOff(&ScreenForm::EnableShortcutButtons, &ScreenForm::ImportLayoutFile);
}
void ScreenForm::ButtonShortCutKeyExportClick() {
    WithButtonsOff(&ScreenForm::EnableShortcutButtons, &ScreenForm::ExportLayoutFile);
}
void ScreenForm::ButtonEKeyImportClick() {
    WithButtonsOff(&ScreenForm::EnableEKeyButtons, &ScreenForm::ImportLayoutFile);
}
void ScreenForm::ButtonEKeyExportClick() {
    WithButtonsOff(&ScreenForm::EnableEKeyButtons, &ScreenForm::ExportLayoutFile);
}

// The EKey page's four rows become the layout's counts and key sizes (counts 0..25, sizes 40 when
// empty or 0), asked first when a count changes; then saved and sent as a positioning is.
bool ScreenForm::ButtonEKeyConfigSaveClick() {
    // A local copy, so a bad count in the third row also drops what was taken from the first two.
    _EKEY_LAYOUT_INFO layout = GetEKeyLayoutCurrent();
    bool countChanged = false;
    for (int side = 0; side < 4; ++side) {
        const auto n = EditNumber(Control(SideField(true, side, 0)).caption);
        // A count of 0 is accepted here and leaves the side without keys, while an empty edit is
        // refused.
        if (!n || *n > kMaxKeysPerSide) {
            RefusedCount();
            return false;
        }
        _EKEY_SIDE_INFO& s = layout.sides[side];
        // Collected over the four rows, so the user is asked once and not for each side.
        countChanged = countChanged || static_cast<uint32_t>(*n) != s.keyCount;
        s.keyCount = static_cast<uint32_t>(*n);
        const int w = EditNumber(Control(SideField(true, side, 1)).caption).value_or(0);
        const int h = EditNumber(Control(SideField(true, side, 2)).caption).value_or(0);
        // The stored start and end of each key stay as they are; a new size affects them when the
        // keys are next positioned.
        s.keyWidth = w > 0 ? w : kDefaultKeySize;
        s.keyHeight = h > 0 ? h : kDefaultKeySize;
    }
    if (countChanged && !AskCountChange()) return false;
    SetEKeyLayoutCurrent(layout);
    SaveAndSendLayout(layout, 0);
    FillEKeyEdits();
    SendRunModeToAll();
    return true;
}

// One key of the side chosen in the side list, the one chosen in the key list, from one dwell touch;
// the side's band stays.
bool ScreenForm::DirectEKeyCurClick() {
    const int side = Control("ComboBoxEkeyDire").position;
    const int key = Control("ComboBoxEkeyIndex").position;
    _EKEY_LAYOUT_INFO layout = GetEKeyLayoutCurrent();
    // The key is checked against the layout's own count and not the list's length, since the
    // layout is what gets indexed below.
    if (side < 0 || side > 3 || key < 0 || key >= static_cast<int>(layout.sides[side].keyCount)) return false;
    ShowKeyBanner();
    SetCalibrationCancel(0);
    StartPointCapture();
    const std::wstring start = LanguageTextOr("FormScreen.DirectEkeyMsg01", L"请触摸");
    SetKeyPrompt(start + L" " + SideWord(side) + LanguageTextOr("FormScreen.DirectEkeyTitle", L"按键") +
                 L" " + std::to_wstring(key + 1));
    int frame = -1;
    _TOUCH_SAMPLE p{};
    awaitedSlot = 0;
    const uint32_t r = WaitPointPumping(&frame, &p);
    awaitedSlot = -1;
    CloseKeyBanner();
    // Sent before the result is looked at, so a failed or cancelled touch gets it as well.
    SendRunModeToAll();
    if (r != RESULT_OK) return false;
    _EKEY_SIDE_INFO& s = layout.sides[side];
    const bool vertical = side == EKEY_LEFT || side == EKEY_RIGHT;
    const double along = 0.2 * (vertical ? s.keyHeight : s.keyWidth);
    const double at = vertical ? p.y : p.x;
    // On the right side with height 40, a touch at y 50 gives the key 46 to 54. The touch's x is
    // not used, as one key must not move the band the others share.
    s.keys[key] = {AtLeast0(at - along / 2), at + along / 2};
    // The edits and lists are not refilled afterwards. A refill would put the choice back on the
    // first key, and DirectEKeyNextClick could not step through the side.
    SetEKeyLayoutCurrent(layout);
    SaveAndSendLayout(layout, frame);
    return true;
}

// The key after the chosen one (the last stays chosen), then that key is positioned.
bool ScreenForm::DirectEKeyNextClick() {
    const auto& keys = Control("ComboBoxEkeyIndex");
    // With 5 keys and the last chosen, 5 < 5 fails and the last key is positioned again. From a
    // freshly filled list this steps to key 2, so key 1 is positioned with DirectEKeyCur. An empty
    // list stays at -1 and is refused by the next call.
    if (keys.position + 1 < static_cast<int>(keys.items.size()))
        Select("ComboBoxEkeyIndex", keys.position + 1);
    return DirectEKeyCurClick();
}

}  // namespace quorvel
