/*
 * Runs the settings dialog of the touch frames: it shows one panel's device data, saves its
 * settings, changes its touch mode, restarts it and reports on its light tables. The selected
 * panel is held in panel_, which counts from 0; Show refills the panel list and goes back to the
 * first panel, and the handlers read the device info and settings afresh through that index. Mode
 * changes and restarts close the form and speak through the shared banner. Table runs keep the
 * form open and write into report_, which the form hands out line by line through ReportLines.
 */
#include "quorvelapp/ConfigForm.h"

#include "quorvelapp/ServiceForms.h"

#include "oscore/Text.h"

#include "quorvelapp/Connection.h"
#include "quorvelapp/Language.h"
#include "quorvelapp/MainForm.h"
#include "quorvelcore/Device.h"
#include "quorvelcore/Machine.h"
#include "quorvelcore/Transport.h"
#include "quorvelcore/UserConfig.h"

#include <algorithm>
#include <cstdio>

namespace quorvel {
namespace {

// Disabled together by EnableSettingsControls while a save or a table run is going on. The panel
// list is among them, so the user can't pick another panel in the middle of a run that reads
// panel_ several times. ButtonCancel is not, so the form can still be closed.
constexpr const char* kSettingsControls[] = {"ComboBoxPannelIndex", "TrackBarSmoothCoefficient", "ButtonWriteInit",
                                             "ButtonSave",          "ButtonDefault",            "ButtonControlRun"};

// Each name is also a language key once "FormConfig." is put in front, so renaming a control here
// means renaming its text too. Controls that borrow another control's text are handled one by one
// in ApplyConfigTexts.
constexpr const char* kTextControls[] = {
    "TabSheetInfo", "GroupBoxBasicInfo", "LabelPannelNumber", "LabelScreenlNumber", "LabelHWVersion_Title",
    "LabelProductDate_Title", "LabelProductSerial_Title", "LabelTouchMode_Title", "GroupBoxFeatureInfo",
    "LabelMTSupport_Title", "LabelPSSupport_Title", "TabSheetConfig", "GroupBoxTouchMode",
    "RadioButtonTouchModeSingle", "RadioButtonTouchModeMulti", "RadioButtonTouchModeMouse", "ButtonTouchModeSave",
    "GroupBoxServerParam", "GroupBox_RightKey", "LabelRightKeyEnable", "RadioButtonRightKeyEnable",
    "RadioButtonRightKeyDisable", "LabelRightKeyDelay", "LabelRightKeyDelay_Left", "LabelRightKeyDelay_Right",
    "LabelDistanceJudgeRightKeyDown", "LabelDistanceJudgeRightKeyDown_Left", "LabelDistanceJudgeRightKeyDown_Right",
    "GroupBox_SmoothCoefficient", "LabelSmoothCoefficient_Single", "LabelSmoothCoefficient_Multi",
    "LabelSmoothCoefficient_Left", "LabelSmoothCoefficient_Right", "ButtonDefault", "ButtonSave", "GroupBoxAddrInfo",
    "GroupBoxADInfo", "GroupBoxDeviceControl", "RadioButtonReadInit", "RadioButtonWriteInit", "RadioButtonCheck",
    "RadioButtonDrawTest", "RadioButtonReset", "RadioButtonAutoRepair", "ButtonControlRun", "ButtonCancel"};

// The format must take exactly one int. A result longer than 15 characters is cut off by snprintf
// and does not overrun the buffer. "0x%02X" with 10 gives "0x0A".
std::wstring Format(const char* format, int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, value);
    return os::FromUtf8(buffer);
}

// The service area, hidden whenever the form is shown.
constexpr const char* kServiceArea[] = {
    "GroupBoxAddrInfo", "GroupBoxADInfo", "GroupBoxDeviceControl", "RichEditShowCheckResult", "LabelXBoardStart",
    "LabelXSection1", "LabelXSection2", "LabelXSection3", "LabelYBoardStart", "LabelYSection1", "LabelYSection2",
    "LabelYSection3", "LabelXADMin", "LabelXADMax", "LabelYADMin", "LabelYADMax", "RadioButtonReadInit",
    "RadioButtonWriteInit", "RadioButtonCheck", "RadioButtonDrawTest", "RadioButtonReset", "RadioButtonAutoRepair",
    "ButtonControlRun"};

// A missing text becomes an empty string, which ShowPanelValueTexts checks for before it replaces
// the mode caption.
std::wstring Text(const char* key) { return GetLanguageText(key).value_or(L""); }
std::wstring SingleText() { return Text("FormConfig.LabelTouchMode_Vaule_Single"); }
std::wstring MultiText() { return Text("FormConfig.LabelTouchMode_Vaule_Multi"); }
std::wstring MouseText() { return Text("FormConfig.LabelTouchMode_Vaule_Mouse"); }
// Inside this range the mode texts and the menu tell the panel's full point count apart from plain
// two-point touch. Outside it there is one multi entry without a number.
bool Usable(int maxPoints) { return maxPoints >= 3 && maxPoints <= 10; }

// Holds language keys, not texts; the banner looks them up when it shows them.
struct ModeTexts {
    const char* start;
    const char* fail;
    const char* success;
};

// A frame without a single mode presents its mouse mode to the user as "single", so a change to
// mouse mode takes the single-mode messages there. The menu and the captions follow the same rule
// through HasNoSingleMode.
ModeTexts TextsFor(uint8_t mode, bool noSingle) {
    if (mode == TOUCH_MODE_MULTI)
        return {"SelectMultiModeStartInfo", "SelectMultiModeStopFailInfo", "SelectMultiModeStopSuccInfo"};
    if (mode == TOUCH_MODE_MOUSE && !noSingle)
        return {"SelectHidMouseModeStartInfo", "SelectHidMouseModeStopFailInfo", "SelectHidMouseModeStopSuccInfo"};
    return {"SelectSingleModeStartInfo", "SelectSingleModeStopFailInfo", "SelectSingleModeStopSuccInfo"};
}

void Banner(DirectForm& banner, const char* key, uint32_t colour) { banner.SetBannerText(key, colour); }

}  // namespace

namespace {

// These must equal the activePage values that TabSheetInfoShow and TabSheetConfigShow set, as a
// control's page is matched to the tab by number.
constexpr int kInfoPage = 1;
constexpr int kConfigPage = 2;

// The form's layout: the two pages in the page control, the service area under it, the bottom row.
constexpr Placement kLayout[] = {
    {"PageControl1", "", 8, 8, 478, 300},
    {"GroupBoxBasicInfo", "", 8, 6, 462, 180},
    {"LabelPannelNumber", "GroupBoxBasicInfo", 16, 22, 150, 22},
    {"ComboBoxPannelIndex", "GroupBoxBasicInfo", 176, 20, 80, 24},
    {"LabelScreenlNumber", "GroupBoxBasicInfo", 16, 48, 150, 22},
    {"LabelScreenIndex", "GroupBoxBasicInfo", 176, 48, 260, 22},
    {"LabelHWVersion_Title", "GroupBoxBasicInfo", 16, 74, 150, 22},
    {"LabelHWVersion", "GroupBoxBasicInfo", 176, 74, 260, 22},
    {"LabelProductDate_Title", "GroupBoxBasicInfo", 16, 100, 150, 22},
    {"LabelProductDate", "GroupBoxBasicInfo", 176, 100, 260, 22},
    {"LabelProductSerial_Title", "GroupBoxBasicInfo", 16, 126, 150, 22},
    {"LabelProductSerial", "GroupBoxBasicInfo", 176, 126, 260, 22},
    {"LabelTouchMode_Title", "GroupBoxBasicInfo", 16, 152, 150, 22},
    {"SpeedButtonTouchMode", "GroupBoxBasicInfo", 176, 150, 200, 24},
    {"GroupBoxFeatureInfo", "", 8, 192, 462, 76},
    {"LabelMTSupport_Title", "GroupBoxFeatureInfo", 16, 22, 150, 22},
    {"LabelMTSupport", "GroupBoxFeatureInfo", 176, 22, 120, 22},
    {"LabelPSSupport_Title", "GroupBoxFeatureInfo", 16, 46, 150, 22},
    {"LabelPSSupport", "GroupBoxFeatureInfo", 176, 46, 120, 22},
    {"GroupBoxTouchMode", "", 8, 6, 462, 56},
    {"RadioButtonTouchModeSingle", "GroupBoxTouchMode", 16, 22, 90, 24},
    {"RadioButtonTouchModeMulti", "GroupBoxTouchMode", 119, 22, 90, 24},
    {"RadioButtonTouchModeMouse", "GroupBoxTouchMode", 230, 22, 90, 24},
    {"ButtonTouchModeSave", "GroupBoxTouchMode", 360, 18, 86, 30},
    {"GroupBoxServerParam", "", 8, 6, 462, 264},
    {"GroupBox_RightKey", "GroupBoxServerParam", 8, 20, 446, 122},
    {"LabelRightKeyEnable", "GroupBox_RightKey", 12, 22, 206, 24},
    {"RadioButtonRightKeyEnable", "GroupBox_RightKey", 224, 22, 70, 24},
    {"RadioButtonRightKeyDisable", "GroupBox_RightKey", 304, 22, 70, 24},
    {"LabelRightKeyDelay", "GroupBox_RightKey", 12, 56, 130, 24},
    {"LabelRightKeyDelay_Left", "GroupBox_RightKey", 150, 56, 50, 24},
    {"TrackBarRightKeyDelay", "GroupBox_RightKey", 204, 54, 176, 28},
    {"LabelRightKeyDelay_Right", "GroupBox_RightKey", 386, 56, 52, 24},
    {"LabelDistanceJudgeRightKeyDown", "GroupBox_RightKey", 12, 88, 130, 24},
    {"LabelDistanceJudgeRightKeyDown_Left", "GroupBox_RightKey", 150, 88, 50, 24},
    {"TrackBarDistanceJudgeRightKeyDown", "GroupBox_RightKey", 204, 86, 176, 28},
    {"LabelDistanceJudgeRightKeyDown_Right", "GroupBox_RightKey", 386, 88, 52, 24},
    {"GroupBox_SmoothCoefficient", "GroupBoxServerParam", 8, 148, 446, 106},
    {"LabelSmoothCoefficient_Single", "GroupBox_SmoothCoefficient", 12, 26, 130, 24},
    {"LabelSmoothCoefficient_Left", "GroupBox_SmoothCoefficient", 150, 26, 50, 24},
    {"TrackBarSmoothCoefficient", "GroupBox_SmoothCoefficient", 204, 24, 176, 28},
    {"LabelSmoothCoefficient_Right", "GroupBox_SmoothCoefficient", 386, 26, 52, 24},
    {"LabelSmoothCoefficient_Multi", "GroupBox_SmoothCoefficient", 12, 66, 130, 24},
    {"LabelSmoothCoefficient_Left_Multi", "GroupBox_SmoothCoefficient", 150, 66, 50, 24},
    {"TrackBarSmoothCoefficient_Multi", "GroupBox_SmoothCoefficient", 204, 64, 176, 28},
    {"LabelSmoothCoefficient_Right_Multi", "GroupBox_SmoothCoefficient", 386, 66, 52, 24},
    {"GroupBoxAddrInfo", "", 8, 316, 150, 76},
    {"LabelXBoardStart", "GroupBoxAddrInfo", 8, 22, 34, 20},
    {"LabelXSection1", "GroupBoxAddrInfo", 42, 22, 34, 20},
    {"LabelXSection2", "GroupBoxAddrInfo", 76, 22, 34, 20},
    {"LabelXSection3", "GroupBoxAddrInfo", 110, 22, 34, 20},
    {"LabelYBoardStart", "GroupBoxAddrInfo", 8, 48, 34, 20},
    {"LabelYSection1", "GroupBoxAddrInfo", 42, 48, 34, 20},
    {"LabelYSection2", "GroupBoxAddrInfo", 76, 48, 34, 20},
    {"LabelYSection3", "GroupBoxAddrInfo", 110, 48, 34, 20},
    {"GroupBoxADInfo", "", 8, 396, 150, 76},
    {"LabelXADMin", "GroupBoxADInfo", 8, 22, 66, 20},
    {"LabelXADMax", "GroupBoxADInfo", 76, 22, 66, 20},
    {"LabelYADMin", "GroupBoxADInfo", 8, 48, 66, 20},
    {"LabelYADMax", "GroupBoxADInfo", 76, 48, 66, 20},
    {"GroupBoxDeviceControl", "", 164, 316, 322, 76},
    {"RadioButtonReadInit", "GroupBoxDeviceControl", 8, 20, 132, 24},
    {"RadioButtonWriteInit", "GroupBoxDeviceControl", 142, 20, 82, 24},
    {"RadioButtonCheck", "GroupBoxDeviceControl", 226, 20, 90, 24},
    {"RadioButtonDrawTest", "GroupBoxDeviceControl", 8, 46, 132, 24},
    {"RadioButtonReset", "GroupBoxDeviceControl", 142, 46, 82, 24},
    {"RadioButtonAutoRepair", "GroupBoxDeviceControl", 226, 46, 90, 24},
    {"ButtonControlRun", "GroupBoxDeviceControl", 240, 44, 74, 28},
    {"RichEditShowCheckResult", "", 164, 396, 322, 128},
    {"ButtonWriteInit", "", 8, 532, 110, 32},
    {"ButtonDefault", "", 158, 532, 104, 32},
    {"ButtonSave", "", 268, 532, 104, 32},
    {"ButtonCancel", "", 378, 532, 108, 32},
};

// Designed captions; the language texts replace them.
constexpr std::pair<const char*, const wchar_t*> kDesignCaptions[] = {
    {"TabSheetInfo", L"Info"},
    {"TabSheetConfig", L"Config"},
    {"ButtonWriteInit", L"Init"},
    {"ButtonDefault", L"Default"},
    {"ButtonSave", L"Save"},
    {"ButtonCancel", L"Exit"},
    {"RadioButtonRightKeyEnable", L"Yes"},
    {"RadioButtonRightKeyDisable", L"No"},
    {"ButtonControlRun", L"Run"},
    {"LabelRightKeyDelay_Left", L"Quick"},
    {"LabelRightKeyDelay_Right", L"Slow"},
    {"LabelDistanceJudgeRightKeyDown_Left", L"Small"},
    {"LabelDistanceJudgeRightKeyDown_Right", L"Large"},
    {"LabelSmoothCoefficient_Left", L"Weak"},
    {"LabelSmoothCoefficient_Right", L"Strong"},
    {"LabelSmoothCoefficient_Left_Multi", L"Weak"},
    {"LabelSmoothCoefficient_Right_Multi", L"Strong"},
    {"PopupMenuTouchModeSingle", L"Single"},
    {"PopupMenuTouchModeMulti", L"Multi"},
    {"PopupMenuTouchModeMulti_Max", L"Multi_Max"},
    {"PopupMenuTouchModeMouse", L"Mouse"},
};

}  // namespace

ConfigForm::ConfigForm(DirectForm& banner) : FormModel(L"ServerConfig", 494, 572), banner_(banner) {
    alphaBlend = true;
    alphaValue = 233;
    Place(kLayout);
    Control("TabSheetInfo").page = kInfoPage;
    Control("TabSheetConfig").page = kConfigPage;
    for (const char* group : {"GroupBoxBasicInfo", "GroupBoxFeatureInfo"}) Control(group).page = kInfoPage;
    for (const char* group : {"GroupBoxTouchMode", "GroupBoxServerParam"}) Control(group).page = kConfigPage;
    for (const auto& [name, caption] : kDesignCaptions) Control(name).caption = caption;
    for (const char* item : {"PopupMenuTouchModeSingle", "PopupMenuTouchModeMulti",
                             "PopupMenuTouchModeMulti_Max", "PopupMenuTouchModeMouse"})
        Control(item).parent = "SpeedButtonTouchMode";
    SetAction("ComboBoxPannelIndex", [this] { SelectPanel(Control("ComboBoxPannelIndex").position); });
    // Minimum, maximum and start position of each bar. The start positions 3, 3, 13 and 8 are
    // repeated in ButtonDefaultClick, so change both together. The delay bar counts in steps of
    // 500: position 3 is saved as 1500.
    const struct {
        const char* name;
        int minimum, maximum, position;
    } bars[] = {{"TrackBarRightKeyDelay", 1, 6, 3},
                {"TrackBarDistanceJudgeRightKeyDown", 1, 6, 3},
                {"TrackBarSmoothCoefficient", 5, 19, 13},
                {"TrackBarSmoothCoefficient_Multi", 6, 15, 8}};
    for (const auto& bar : bars) {
        auto& c = Control(bar.name);
        c.minimum = bar.minimum;
        c.maximum = bar.maximum;
        c.position = bar.position;
    }
    Control("RadioButtonReadInit").checked = true;
    // Kept hidden in ShowServiceArea as well. In the layout it lies partly under ButtonControlRun,
    // so the two can't be shown together without moving one.
    Control("RadioButtonAutoRepair").visible = false;
    // This group has the same top left corner on the config page as GroupBoxServerParam and would
    // cover it. The touch mode is picked from the menu of SpeedButtonTouchMode, though
    // ShowPanelInfo keeps the radio buttons in here up to date.
    Control("GroupBoxTouchMode").visible = false;
    ApplyConfigTexts();
    TabSheetInfoShow();
    SetAction("TabSheetInfo", [this] { TabSheetInfoShow(); });
    SetAction("TabSheetConfig", [this] { TabSheetConfigShow(); });
    SetAction("SpeedButtonTouchMode", [this] { SpeedButtonTouchModeClick(); });
    const std::pair<const char*, uint8_t> modes[] = {{"PopupMenuTouchModeSingle", TOUCH_MODE_SINGLE},
                                                     {"PopupMenuTouchModeMulti", TOUCH_MODE_MULTI},
                                                     {"PopupMenuTouchModeMouse", TOUCH_MODE_MOUSE}};
    for (const auto& [item, mode] : modes) {
        Control(item).visible = false;
        // The mode is copied into the lambda under a new name: a structured binding can't be
        // captured directly in C++17, and a reference would dangle once the constructor returns.
        // panel_ is read at the click, so the change goes to the panel selected then.
        SetAction(item, [this, m = mode] {
            Close();
            ChangeTouchMode(panel_, m, 2);
        });
    }
    Control("PopupMenuTouchModeMulti_Max").visible = false;
    SetAction("PopupMenuTouchModeMulti_Max", [this] {
        // Read at the click because the point count depends on the panel selected then. Without
        // device info the form stays open and nothing is sent. The other multi entry asks for 2
        // points; this one asks for the panel's maximum.
        const auto info = GetDeviceInfo(panel_);
        if (!info) return;
        Close();
        ChangeTouchMode(panel_, TOUCH_MODE_MULTI, info->maxPoints);
    });
    SetAction("RadioButtonRightKeyEnable", [this] { SetRightKey(true); });
    SetAction("RadioButtonRightKeyDisable", [this] { SetRightKey(false); });
    SetAction("ButtonDefault", [this] { ButtonDefaultClick(); });
    SetAction("ButtonSave", [this] { ButtonSaveClick(); });
    SetAction("ButtonWriteInit", [this] { ButtonWriteInitClick(); });
    SetAction("ButtonControlRun", [this] { ButtonControlRunClick(); });
    SetAction("ButtonCancel", [this] { Close(); });
}

// Sets both radio buttons, so that one is on and the other off, and lets the delay and distance
// bars follow the choice. ShowPanelInfo sets the same four controls from the stored settings and
// the touch mode.
void ConfigForm::SetRightKey(bool on) {
    Control("RadioButtonRightKeyEnable").checked = on;
    Control("RadioButtonRightKeyDisable").checked = !on;
    Control("TrackBarRightKeyDelay").enabled = on;
    Control("TrackBarDistanceJudgeRightKeyDown").enabled = on;
}

// Default and Save act on the bars and radio buttons of the config page, so they are taken away
// while the info page is in front. The init and exit buttons stay on both pages.
void ConfigForm::TabSheetInfoShow() {
    activePage = 1;
    Control("ButtonDefault").visible = false;
    Control("ButtonSave").visible = false;
}

void ConfigForm::TabSheetConfigShow() {
    activePage = 2;
    Control("ButtonDefault").visible = true;
    Control("ButtonSave").visible = true;
}

// The list is filled on each showing, so frames plugged in or removed since the last one are
// counted. Hiding the service area here means its key has to be pressed again after the form is
// reopened.
void ConfigForm::Show() {
    FillPanelList();
    for (const char* name : kServiceArea) Control(name).visible = false;
    FormModel::Show();
}

void ConfigForm::FillPanelList() {
    panelCount = GetTouchDeviceCount();
    auto& list = Control("ComboBoxPannelIndex");
    list.items.clear();
    // The user sees numbers from 1 while the list position and panel_ count from 0: with two
    // frames the list holds "1" and "2", and picking "2" gives position 1 and panel_ 1.
    for (int i = 1; i <= panelCount; ++i) list.items.push_back(std::to_wstring(i));
    list.position = 0;
    list.caption = list.items.empty() ? L"" : list.items[0];
    panel_ = 0;
    ShowPanelInfo();
}

void ConfigForm::SelectPanel(int panel) {
    panel_ = panel;
    ShowPanelInfo();
}

// With a maximum of 6 points, multi mode reads "_6" when 6 points are set and "_2" for any other
// setting. With a maximum of 2 the text has no number. Mouse mode on a frame without a single mode
// reads as single, and a mode that is neither single nor multi reads as mouse.
std::wstring ConfigForm::TouchModeCaption(uint8_t mode, int maxPoints, int pointCount, bool noSingleMode) {
    if (mode == TOUCH_MODE_SINGLE || (noSingleMode && mode == TOUCH_MODE_MOUSE)) return SingleText();
    if (mode != TOUCH_MODE_MULTI) return MouseText();
    if (!Usable(maxPoints)) return MultiText();
    return maxPoints == pointCount ? MultiText() + L"_" + std::to_wstring(maxPoints) : MultiText() + L"_2";
}

// The panel's touch mode and its two feature answers, in the current language.
void ConfigForm::ShowPanelValueTexts() {
    if (panel_ > 3) return;
    const auto info = GetDeviceInfo(panel_);
    const auto settings = GetSettings(panel_);
    if (!info || !settings) return;
    const std::wstring caption =
        TouchModeCaption(settings->touchMode, info->maxPoints, settings->touchPoints, HasNoSingleMode(*info));
    // An empty caption means that the language text is missing; the button then keeps the one it
    // has.
    if (!caption.empty()) Control("SpeedButtonTouchMode").caption = caption;
    ApplyText("LabelMTSupport", info->multiTouch == 1 ? "FormConfig.LabelSupport_Value_Yes" : "FormConfig.LabelSupport_Value_No");
    ApplyText("LabelPSSupport", HasSecondFeature(*info) ? "FormConfig.LabelSupport_Value_Yes" : "FormConfig.LabelSupport_Value_No");
}

void ConfigForm::ShowPanelInfo() {
    // Only the frames 0 to 3 have an entry in infoTexts_, the range that SetFrameInfoTexts
    // accepts, so this test must come before the indexing below.
    if (panel_ > 3) return;
    const auto info = GetDeviceInfo(panel_);
    const auto settings = GetSettings(panel_);
    // Both answers are needed before the first control is touched, so a panel that has only one of
    // them doesn't leave a mixture of two panels on the form.
    if (!info || !settings) return;
    Control("LabelScreenIndex").caption = std::to_wstring(GetScreenIndex(panel_) + 1);
    Control("LabelHWVersion").caption = os::FromUtf8(infoTexts_[panel_].version);
    Control("LabelProductDate").caption = os::FromUtf8(infoTexts_[panel_].date);
    Control("LabelProductSerial").caption = os::FromUtf8(infoTexts_[panel_].serial);
    const uint8_t mode = settings->touchMode;
    Control("RadioButtonTouchModeSingle").checked = mode == TOUCH_MODE_SINGLE;
    Control("RadioButtonTouchModeMulti").checked = mode == TOUCH_MODE_MULTI;
    Control("RadioButtonTouchModeMouse").checked = mode != TOUCH_MODE_SINGLE && mode != TOUCH_MODE_MULTI;
    const bool noSingle = HasNoSingleMode(*info);
    ShowPanelValueTexts();
    menuTag_ = mode;
    Control("RadioButtonTouchModeSingle").visible = !noSingle;
    // With the single button hidden the multi button moves left from 119 to 80 to narrow the gap.
    // The mouse button then gets the single-mode text.
    Control("RadioButtonTouchModeMulti").left = noSingle ? 80 : 119;
    ApplyText("RadioButtonTouchModeMouse",
              noSingle ? "FormConfig.RadioButtonTouchModeSingle" : "FormConfig.RadioButtonTouchModeMouse");
    const bool multi = MultiTouchAllowed(panel_);
    Control("RadioButtonTouchModeMulti").enabled = multi;
    Control("TrackBarSmoothCoefficient_Multi").enabled = multi;
    const bool rightKey = settings->rightKeyEnable != 0;
    // Right-key settings can't be edited in multi mode. The stored choice is still shown, and
    // ButtonSaveClick reads these controls even while they are disabled, so the values must be
    // filled in here.
    const bool rightKeyControls = mode != TOUCH_MODE_MULTI;
    Control("RadioButtonRightKeyEnable").checked = rightKey;
    Control("RadioButtonRightKeyDisable").checked = !rightKey;
    for (const char* name : {"RadioButtonRightKeyEnable", "RadioButtonRightKeyDisable", "TrackBarRightKeyDelay",
                             "TrackBarDistanceJudgeRightKeyDown"})
        Control(name).enabled = rightKeyControls;
    Control("TrackBarSmoothCoefficient").position = settings->smoothCoefficient;
    // The reverse of the multiplication in ButtonSaveClick: 1500 is shown as position 3. The
    // division drops a remainder, so 1700 is shown as 3 too and would be saved as 1500.
    Control("TrackBarRightKeyDelay").position = settings->rightKeyDelay / 500;
    Control("TrackBarDistanceJudgeRightKeyDown").position = settings->distanceJudgeRightKeyDown;
    Control("TrackBarSmoothCoefficient_Multi").position = settings->smoothCoefficientMulti;
    ShowAddressLabels(*info);
}

// Board start and section sizes per axis ("% 3d"), the AD limits ("0x%02X").
void ConfigForm::ShowAddressLabels(const _DEVICE_INFO_BLOCK& info) {
    // A board is 64 address steps wide and numbered from 1 on the form: a start value of 0x2C80 is
    // 0x80 above the X base, 128 / 64 + 1, which is board 3. The Y axis works alike from its own
    // base. ShowCheckResult uses the same sums without the 1 and adds it when printing.
    const int xStart = (info.groups[0].value - 0x2C00) / 64 + 1;
    const int yStart = (info.groups[3].value - 0x2800) / 64 + 1;
    const std::pair<const char*, int> values[] = {
        {"LabelXBoardStart", xStart},          {"LabelXSection1", info.groups[0].count},
        {"LabelXSection2", info.groups[1].count}, {"LabelXSection3", info.groups[2].count},
        {"LabelYBoardStart", yStart},          {"LabelYSection1", info.groups[3].count},
        {"LabelYSection2", info.groups[4].count}, {"LabelYSection3", info.groups[5].count}};
    for (const auto& [name, value] : values) Control(name).caption = Format("% 3d", value);
    // The order must match info.config: X minimum, X maximum, Y minimum, Y maximum.
    // ShowCheckResult takes its limits from the same four places.
    const char* limits[] = {"LabelXADMin", "LabelXADMax", "LabelYADMin", "LabelYADMax"};
    for (int i = 0; i < 4; ++i) Control(limits[i]).caption = Format("0x%02X", info.config[i]);
}

// Prepares the menu so that it offers the modes other than the present one. It does nothing unless
// the system version flag is 1 and the panel has both info and settings.
void ConfigForm::SpeedButtonTouchModeClick() {
    const auto info = GetDeviceInfo(panel_);
    const auto settings = GetSettings(panel_);
    if (GetOsVersionFlag() != 1 || !info || !settings) return;
    auto& single = Control("PopupMenuTouchModeSingle");
    auto& multi = Control("PopupMenuTouchModeMulti");
    auto& multiMax = Control("PopupMenuTouchModeMulti_Max");
    auto& mouse = Control("PopupMenuTouchModeMouse");
    const uint8_t m = settings->touchMode;
    const int max = info->maxPoints;
    const std::wstring maxSuffix = L"_" + std::to_wstring(max);
    // From single mode only the plain multi entry is offered, without a point count; choosing it
    // asks for 2 points. The captions are complete here, so the branch leaves before the shared
    // code at the end.
    if (m == TOUCH_MODE_SINGLE) {
        single.visible = false;
        multi.caption = MultiText();
        multi.visible = true;
        mouse.caption = MouseText();
        mouse.visible = true;
        multiMax.visible = false;
        return;
    }
    if (m == TOUCH_MODE_MULTI) {
        single.visible = mouse.visible = true;
        multi.visible = multiMax.visible = false;
        // While in multi mode the other point count is offered: with a maximum of 6 and 6 points
        // set the entry is "_2", and with 2 points set it is "_6". If the maximum is outside 3 to
        // 10 there is nothing to switch to, and both multi entries stay hidden.
        if (Usable(max) && max == settings->touchPoints) {
            multi.visible = true;
            multi.caption = MultiText() + L"_2";
        } else if (Usable(max)) {
            multiMax.visible = true;
            multiMax.caption = MultiText() + maxSuffix;
        }
    } else {
        single.visible = true;
        multi.visible = true;
        mouse.visible = false;
        multiMax.visible = Usable(max);
        multi.caption = Usable(max) ? MultiText() + L"_2" : MultiText();
        if (Usable(max)) multiMax.caption = MultiText() + maxSuffix;
        // Must come after the assignments above, because it takes back the visibility they gave to
        // the two multi entries.
        if (!MultiTouchAllowed(panel_)) multi.visible = multiMax.visible = false;
    }
    single.caption = SingleText();
    mouse.caption = MouseText();
    // The mouse entry is only renamed: choosing it still sends TOUCH_MODE_MOUSE. The real single
    // entry is hidden, or the menu would show the same text twice.
    if (HasNoSingleMode(*info)) {
        mouse.caption = SingleText();
        single.visible = false;
    }
}

void ConfigForm::ApplyConfigTexts() {
    ApplyFormTitle("FormConfig.FormTitle");
    for (const char* name : kTextControls) ApplyText(name, ("FormConfig." + std::string(name)).c_str());
    // The touch-mode caption with the titles; the feature answers too, so that no text of the panel
    // stays in the language before.
    ShowPanelValueTexts();
    // The multi-touch row has no texts of its own for the two ends of its bar and borrows those of
    // the single-touch row. The init button at the bottom does the same with the text of the radio
    // button.
    ApplyText("LabelSmoothCoefficient_Left_Multi", "FormConfig.LabelSmoothCoefficient_Left");
    ApplyText("LabelSmoothCoefficient_Right_Multi", "FormConfig.LabelSmoothCoefficient_Right");
    ApplyText("ButtonWriteInit", "FormConfig.RadioButtonWriteInit");
    // Comes after the loop above, since the padding works on the caption that the language text
    // has just set.
    for (const char* tab : {"TabSheetInfo", "TabSheetConfig"}) Control(tab).caption = PadTabCaption(Control(tab).caption);
}

void ConfigForm::EnableSettingsControls(bool on) {
    for (const char* name : kSettingsControls) Control(name).enabled = on;
}

// Only stores the three texts; the labels change the next time ShowPanelInfo runs for that frame.
// Frame numbers outside 0 to 3 are ignored.
void ConfigForm::SetFrameInfoTexts(int frame, const std::string& version, const std::string& date,
                                   const std::string& serial) {
    if (frame < 0 || frame > 3) return;
    infoTexts_[frame] = {version, date, serial};
}

// Changes the controls only. Nothing reaches the frame until ButtonSaveClick runs, which compares
// these positions with the stored settings.
void ConfigForm::ButtonDefaultClick() {
    Control("RadioButtonRightKeyEnable").checked = true;
    Control("RadioButtonRightKeyDisable").checked = false;
    Control("TrackBarRightKeyDelay").position = 3;
    Control("TrackBarDistanceJudgeRightKeyDown").position = 3;
    Control("TrackBarSmoothCoefficient").position = 13;
    Control("TrackBarSmoothCoefficient_Multi").position = 8;
}

void ConfigForm::ButtonSaveClick() {
    const auto settings = GetSettings(panel_);
    if (!settings) return;
    const int enable = Control("RadioButtonRightKeyEnable").checked ? 1 : 0;
    const int delay = Control("TrackBarRightKeyDelay").position * 500;
    const int tolerance = Control("TrackBarDistanceJudgeRightKeyDown").position;
    const int smooth = Control("TrackBarSmoothCoefficient").position;
    const int smoothMulti = Control("TrackBarSmoothCoefficient_Multi").position;
    // When all five values equal the stored ones nothing is sent, so pressing Save twice doesn't
    // write the same settings again. Each new setting on this page must be added to this test, or
    // changing it alone would not be saved.
    if (enable == settings->rightKeyEnable && delay == settings->rightKeyDelay &&
        tolerance == settings->distanceJudgeRightKeyDown && smooth == settings->smoothCoefficient &&
        smoothMulti == settings->smoothCoefficientMulti)
        return;
    EnableSettingsControls(false);
    // The low byte carries the touch mode and the high byte the point count, both taken from the
    // present settings, so that saving the other values leaves the mode alone. With 6 points the
    // word is 0x0600 plus the mode.
    const uint16_t modeWord = static_cast<uint16_t>(settings->touchMode | (settings->touchPoints << 8));
    const uint32_t r = WriteSettings(panel_, modeWord, smooth, delay, tolerance, enable, smoothMulti, 4, 5);
    // Sent whether or not the write succeeded, and its own result is not looked at; the message
    // below depends on the write alone.
    SendRunModeCommand(panel_, 18, nullptr);
    if (r != RESULT_OK) {
        lastMessage = L"Save UserConfig Fail";
        ShowProgramMessage(lastMessage);
    }
    EnableSettingsControls(true);
}

bool ConfigForm::RestartAndWait(int panel) {
    if (SendRunModeCommand(panel, 17, nullptr) != RESULT_OK) return false;
    banner_.AppendDot();
    Wait(500);
    // Dropped before the waiting starts, so that settings found by the polls below have come in
    // since the restart command and are not left over from before it.
    ClearSettings(0);
    const int seconds = GetTouchDeviceCount() > 1 ? 14 : 7;
    for (int i = 0; i < seconds; ++i) {
        banner_.AppendDot();
        Wait(1000);
    }
    for (int poll = 0; poll < 15; ++poll) {
        if (GetSettings(0)) return true;
        // Adds a dot on every second poll only, so the banner text grows more slowly than during
        // the fixed wait.
        if (poll % 2) banner_.AppendDot();
        Wait(1000);
    }
    // Looks once more, since the settings may have come in during the last second of waiting.
    return GetSettings(0).has_value();
}

// Takes the frame through the whole change: send the mode, restart, wait for it to return, then
// show the outcome. The mode counts as changed only when the restart has worked too. Without
// device info it returns before the banner is opened; every later path ends by closing the banner.
uint32_t ConfigForm::ChangeTouchMode(int panel, uint8_t mode, uint8_t parameterByte) {
    const auto info = GetDeviceInfo(panel);
    if (!info) return RESULT_DEVICE_LOST;
    const ModeTexts texts = TextsFor(mode, HasNoSingleMode(*info));
    banner_.ShowBanner(texts.start);
    uint32_t r = RESULT_NO_REPLY;
    // Up to ten tries with 50 ms between them. A lost device ends the loop early like a success
    // does, as asking again would not bring it back. Other results are tried again, and the last
    // one is returned if none works.
    for (int i = 0; i < 10; ++i) {
        r = SetTouchMode(panel, mode, parameterByte, 1, 1);
        if (r == RESULT_OK || r == RESULT_DEVICE_LOST) break;
        banner_.AppendDot();
        Wait(50);
    }
    if (r != RESULT_OK) {
        Banner(banner_, texts.fail, BANNER_RED);
        // Leaves the message on the screen long enough to be read before the banner closes; the
        // other waits after a final text do the same.
        Wait(2000);
    } else {
        Banner(banner_, "ResetDeviceStartInfo", BANNER_BLACK);
        if (RestartAndWait(panel)) {
            Wait(3000);
            Banner(banner_, texts.success, BANNER_BLUE);
            // Takes the mode that the frame reports after the restart, not the one that was asked
            // for.
            if (const auto s = GetSettings(0)) menuTag_ = s->touchMode;
            Wait(2000);
        } else {
            Banner(banner_, "ResetDeviceStopFailInfo", BANNER_RED);
            Wait(2000);
            // The frame accepted the mode but did not come back, so the earlier RESULT_OK must not
            // reach the caller.
            r = RESULT_DEVICE_LOST;
        }
    }
    banner_.Close();
    return r;
}

// Uses the same restart and waiting as a mode change but sends no mode. The form is closed first,
// so only the banner is on the screen meanwhile.
uint32_t ConfigForm::ResetFrame() {
    Close();
    banner_.ShowBanner("ResetDeviceStartInfo");
    const bool back = RestartAndWait(panel_);
    Banner(banner_, back ? "ResetDeviceStopSuccInfo" : "ResetDeviceStopFailInfo", back ? BANNER_BLUE : BANNER_RED);
    Wait(2000);
    banner_.Close();
    return back ? RESULT_OK : RESULT_DEVICE_LOST;
}

// The draw test itself comes with the test forms; until then only its checks and messages.
void ConfigForm::ShowDrawTest() {
    const auto info = GetDeviceInfo(panel_);
    const auto settings = GetSettings(panel_);
    if (!info) return;
    // Comes before the check of this form's own visibility, so the same key that opens the draw
    // test also closes it, even after this form has been hidden.
    if (drawTest_ && drawTest_->Visible()) {
        drawTest_->Close();
        return;
    }
    if (!Visible() || !settings) return;
    // The draw test opens in mouse mode only. In other modes a message is shown instead, with its
    // own wording for frames whose mouse mode is called single.
    if (settings->touchMode == TOUCH_MODE_MOUSE) {
        if (drawTest_) {
            // Set before Show, so that the test form already knows its panel when it opens.
            drawTest_->tag = panel_;
            drawTest_->Show();
        }
        return;
    }
    const char* key = HasNoSingleMode(*info) ? "DrawTestNoSingleModeInfo" : "DrawTestNoHidMouseModeInfo";
    // If the language has no such text the key itself is shown, so the message box is not left
    // blank.
    lastMessage = LanguageTextOr(key, os::FromUtf8(key));
    ShowProgramMessage(lastMessage);
}

void ConfigForm::OnKeyDown(unsigned vk) {
    // Virtual key codes: 113 is F2, 115 is F4.
    if (vk == 113) ShowDrawTest();
    if (vk == 115) ShowServiceArea();
}

// Goes through the same list that Show hides, so a control added to it is covered by both. The
// comparison is made with a std::string because comparing two char pointers would compare
// addresses, not letters.
void ConfigForm::ShowServiceArea() {
    for (const char* name : kServiceArea)
        Control(name).visible = name != std::string("RadioButtonAutoRepair");
}

// Returns a copy, so the caller can keep the lines while a new run replaces report_. Any other
// control name gets an empty list.
std::vector<ReportLine> ConfigForm::ReportLines(const std::string& control) const {
    return control == "RichEditShowCheckResult" ? report_ : std::vector<ReportLine>{};
}

}  // namespace quorvel

namespace quorvel {
namespace {

constexpr uint32_t kRed = BANNER_RED;
constexpr uint32_t kBlue = BANNER_BLUE;

// Rounds up to whole boards of 64 lights: 64 gives 1, 65 gives 2, 130 gives 3 and 0 gives 0.
int BoardsOf(int lights) { return lights / 64 + (lights % 64 ? 1 : 0); }

// One light with at least one reading outside its limits. The board and the place on it count from
// 0 and are printed with 1 added; values holds one reading per table, in the order of the runs.
struct AbnormalLight {
    bool yAxis;
    int board;
    int place;
    std::vector<int> values;
};

// What ShowCheckResult needs to know about one axis: the number of its first board, counted from
// 0, the lights in each of its three sections, and the lowest and highest reading that still count
// as normal.
struct AxisLayout {
    bool yAxis;
    int firstBoard;
    int counts[3];
    int adMin;
    int adMax;
};

// Does no range check; the caller keeps light below MAX_LIGHTS.
uint8_t LightValue(const _LIGHT_TABLE& table, bool yAxis, int light) {
    return yAxis ? table.y[light] : table.x[light];
}

}  // namespace

// Replaces the whole report, so results of an earlier run disappear as soon as a new one starts.
// Three blank lines come first and push the status text down.
void ConfigForm::ReportStatus(const char* key, uint32_t colour) {
    report_.assign(3, ReportLine{});
    Control("RichEditShowCheckResult").position = 0;
    report_.push_back({L"  " + LanguageTextOr(key, L""), colour});
}

// The shared course of init and check runs: each repetition runs the device action and then
// fetches the table it produced. It stops at the first failure. Tables gathered up to then stay in
// the vector, so the caller has to look at the result before using them.
bool ConfigForm::RunTableAction(bool check, int repetitions, std::vector<_LIGHT_TABLE>& tables) {
    EnableSettingsControls(false);
    ReportStatus(check ? "CheckDeviceStartInfo" : "InitDeviceStartInfo", kBlue);
    Wait(1500);
    uint32_t r = RESULT_OK;
    // The count comes from the user's configuration and is capped by kMaxCollectedTables. Zero or
    // less runs nothing and still counts as a success with no tables, which ShowCheckResult then
    // passes over.
    for (int i = 0; i < std::min(repetitions, kMaxCollectedTables) && r == RESULT_OK; ++i) {
        r = check ? CheckDevice(panel_, 5) : InitDevice(panel_, 5);
        if (r != RESULT_OK) break;
        const auto table = check ? GetCheckTable(panel_, 1) : GetInitTable(panel_);
        // An action that succeeded but left no table to fetch is treated as a missing reply and
        // ends the run.
        if (!table) r = RESULT_NO_REPLY;
        else tables.push_back(*table);
    }
    // Sent only after a good run, and a failure here makes the whole run a failure, although its
    // tables were read.
    if (r == RESULT_OK) r = SendRunModeCommand(panel_, 18, nullptr);
    const bool ok = r == RESULT_OK;
    if (check)
        ReportStatus(ok ? "CheckDeviceStopSuccInfo" : "CheckDeviceStopFailInfo", ok ? kBlue : kRed);
    else
        ReportStatus(ok ? "InitDeviceStopSuccInfo" : "InitDeviceStopFailInfo", ok ? kBlue : kRed);
    Wait(500);
    EnableSettingsControls(true);
    return ok;
}

bool ConfigForm::RunInitDevice(int repetitions, std::vector<_LIGHT_TABLE>& tables) {
    return RunTableAction(false, repetitions, tables);
}

bool ConfigForm::RunCheckDevice(int repetitions, std::vector<_LIGHT_TABLE>& tables) {
    return RunTableAction(true, repetitions, tables);
}

// The first three choices collect tables and go on to ShowCheckResult at the end; the others do
// their work and return. Reading the init table starts no run on the device: it takes the one
// table that GetInitTable gives. A failed run returns early, so its status text stays in the
// report.
void ConfigForm::ButtonControlRunClick() {
    std::vector<_LIGHT_TABLE> tables;
    const auto config = GetUserConfig();
    if (Control("RadioButtonReadInit").checked) {
        const auto table = GetInitTable(panel_);
        if (!table) return;
        tables.push_back(*table);
    } else if (Control("RadioButtonWriteInit").checked) {
        if (!RunInitDevice(config.InitTimes, tables)) return;
    } else if (Control("RadioButtonCheck").checked) {
        if (!RunCheckDevice(config.CheckConsistencyTimes, tables)) return;
    } else if (Control("RadioButtonDrawTest").checked) {
        ShowDrawTest();
        return;
    } else if (Control("RadioButtonReset").checked) {
        ResetFrame();
        return;
    } else if (Control("RadioButtonAutoRepair").checked) {
        AutoRepairBanner();
        return;
    }
    ShowCheckResult(tables);
}

// A single init run whose outcome goes to the banner and not to the report, with the form left
// open. RunTableAction does the same work with repetitions and collected tables.
void ConfigForm::ButtonWriteInitClick() {
    if (!GetSettings(panel_)) return;
    EnableSettingsControls(false);
    banner_.ShowBanner("");
    banner_.SetBannerText("InitDeviceStartInfo", BANNER_BLACK, L"  ");
    const uint32_t r = InitDevice(panel_, 5);
    Wait(300);
    // Sent even when the init failed, unlike in RunTableAction. Its result is not used: the text
    // below tells how the init went.
    SendRunModeCommand(panel_, 18, nullptr);
    banner_.SetBannerText(r == RESULT_OK ? "InitDeviceStopSuccInfo" : "InitDeviceStopFailInfo", BANNER_BLACK, L"  ");
    Wait(1000);
    banner_.Close();
    EnableSettingsControls(true);
}

void ConfigForm::AutoRepairBanner() {
    Close();
    banner_.ShowBanner("AutoRepairDeviceStartInfo");
    for (int i = 0; i < 12; ++i) {
        banner_.AppendDot();
        Wait(1000);
    }
    banner_.SetBannerText("AutoRepairDeviceStopSuccInfo", BANNER_BLUE);
    Wait(2000);
    banner_.Close();
}

// Turns the tables into text: readings of each light are averaged over the tables, grouped by
// board and printed as hex rows, X axis first. Lights with a reading outside the limits are listed
// above that. Without device info or tables the report stays as it was.
void ConfigForm::ShowCheckResult(const std::vector<_LIGHT_TABLE>& tables) {
    const auto info = GetDeviceInfo(panel_);
    if (!info || tables.empty()) return;
    EnableSettingsControls(false);
    report_.clear();
    Control("RichEditShowCheckResult").position = 0;
    const std::wstring direct = Text("FormConfig.DirectTitle");
    const std::wstring boardTitle = Text("FormConfig.BoardTitle");
    // Groups 0 to 2 are the X sections and 3 to 5 the Y sections; the limits follow in the same
    // order. firstBoard is one less than the number ShowAddressLabels shows, because 1 is added
    // when it is printed.
    const AxisLayout axes[2] = {
        {false, (info->groups[0].value - 0x2C00) / 64, {info->groups[0].count, info->groups[1].count, info->groups[2].count},
         info->config[0], info->config[1]},
        {true, (info->groups[3].value - 0x2800) / 64, {info->groups[3].count, info->groups[4].count, info->groups[5].count},
         info->config[2], info->config[3]},
    };
    std::vector<AbnormalLight> abnormal;
    for (const auto& axis : axes) {
        std::vector<std::vector<int>> boards;
        // light runs on through all three sections, while each section begins on a new board. With
        // counts of 100 and 64 the first section fills board 0 and puts 36 lights on board 1; the
        // second starts with light 100 on board 2.
        int light = 0, boardOfSection = 0;
        for (int count : axis.counts) {
            // The bound on light keeps the index inside the table even if the device reports more
            // lights than a table holds.
            for (int j = 0; j < count && light < MAX_LIGHTS; ++j, ++light) {
                const size_t board = static_cast<size_t>(boardOfSection + j / 64);
                if (boards.size() <= board) boards.resize(board + 1);
                int sum = 0;
                bool outside = false;
                std::vector<int> values;
                for (const auto& table : tables) {
                    const int v = LightValue(table, axis.yAxis, light);
                    values.push_back(v);
                    sum += v;
                    // One bad reading is enough, even if the average looks normal: with limits
                    // 0x20 to 0xF0, the readings 0x1F and 0x41 average 0x30, yet the light is
                    // listed.
                    outside = outside || v < axis.adMin || v > axis.adMax;
                }
                // Must stay before the push_back below: until then the size of the board's list is
                // this light's own place, counted from 0.
                if (outside)
                    abnormal.push_back({axis.yAxis, axis.firstBoard + static_cast<int>(board),
                                        static_cast<int>(boards[board].size()), values});
                // Whole-number average, rounded down: 10 and 11 give 10. The early return for
                // empty tables keeps the divisor above zero.
                boards[board].push_back(sum / static_cast<int>(tables.size()));
            }
            boardOfSection += BoardsOf(count);
        }
        // Boards that got no light because MAX_LIGHTS ended the loop are added empty, so they
        // still get a heading.
        boards.resize(static_cast<size_t>(boardOfSection));
        for (size_t b = 0; b < boards.size(); ++b) {
            report_.push_back({L"    " + direct + L": " + (axis.yAxis ? L"Y, " : L"X, ") + boardTitle + L":" +
                               Format("%02X", axis.firstBoard + static_cast<int>(b) + 1) + L"\uFF1A"});
            std::wstring line;
            for (size_t i = 0; i < boards[b].size(); ++i) {
                line += Format("%02X", boards[b][i]) + L" ";
                // An extra space after each five values and a new row after twenty: a full board
                // of 64 lights gives three rows of 20 and one of 4.
                if ((i + 1) % 5 == 0) line += L" ";
                if ((i + 1) % 20 == 0) {
                    report_.push_back({line});
                    line.clear();
                }
            }
            // Writes the last, shorter row. When the count is a multiple of 20 the line is already
            // empty and no blank row is added.
            if (!line.empty()) report_.push_back({line});
        }
    }
    // Built as a separate list and put in front at the end, so the abnormal lights come first in
    // the order they were found, X before Y, and a line of 59 equals signs divides them from the
    // boards.
    if (!abnormal.empty()) {
        std::vector<ReportLine> top;
        for (const auto& a : abnormal) {
            std::wstring text = direct + L": " + (a.yAxis ? L"Y" : L"X") + L", " + boardTitle + L":" +
                                Format("%02d", a.board + 1) + L", " + Text("FormConfig.LightNumberTitle") + L":" +
                                Format("%03d", a.place + 1) + L", " + Text("FormConfig.ADValueTitle") + L": ";
            // Shows the reading from every table, not the average, so a light that fails only now
            // and then can be told from one that fails each time.
            for (int v : a.values) text += L" " + Format("%02X ", v);
            top.push_back({text, kRed});
        }
        top.push_back({std::wstring(59, L'=')});
        report_.insert(report_.begin(), top.begin(), top.end());
    }
    EnableSettingsControls(true);
}

}  // namespace quorvel
