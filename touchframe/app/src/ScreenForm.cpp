/*
 * Holds the screen form, where the user chooses how touch frames map to displays, and runs the
 * calibration itself. The options are rebuilt from the device count, the edge margin flags and the
 * monitor table, and the handlers keep excluded combinations disabled. A run turns the choice into
 * a screen area, shows targets on another form, collects one point per target, computes the
 * calibration and writes it to the frame. Waiting for a point happens on a helper thread while the
 * calling thread keeps handling messages, and Escape sets a shared cancel flag to end the wait.
 * The plain run uses four targets; the accurate run averages five points around each corner.
 */
#include "quorvelapp/ScreenForm.h"

#include <chrono>
#include <future>
#include <mutex>
#include <vector>

#include "osui/Input.h"
#include "quorvelapp/Language.h"
#include "quorvelapp/MainForm.h"
#include "quorvelcore/Calibration.h"
#include "quorvelcore/Device.h"
#include "quorvelcore/Machine.h"
#include "quorvelcore/Protocol.h"
#include "quorvelcore/Transport.h"

namespace quorvel {

namespace {

// Target centres lie an eighth of the area in from its edges: 240 pixels on a width of 1920.
constexpr double kMarginDivisor = 8;
constexpr int kHalfTarget = kTargetSize / 2;

// Controls of the Basic page with their designed captions, in their order on the page.
const struct {
    const char* name;
    const wchar_t* caption;
} kBasicControls[] = {
    {"GroupBoxDirectMode", L"DirectMode"},       {"RadioButtonRectangle", L"Rectangle"},
    {"RadioButtonTrapezium", L"Trapezium"},      {"GroupBoxDirectPosition", L"DirectPosition"},
    {"RadioButtonCorner", L"1"},                 {"RadioButtonCenter", L"2"},
    {"CheckBoxCustom", L"Custom"},               {"GroupBoxCustom", L""},
    {"RadioButtonCustomPartiton", L"CustomPartiton"}, {"RadioButtonCustomExpand", L"CustomExpand"},
    {"CheckBoxSenior", L"Senior"},               {"GroupBoxSenior", L""},
    {"GroupBoxScreenMode", L"ScreenMode"},       {"RadioButtonNormalMode", L"Normal"},
    {"RadioButtonExpandMode", L"Expand"},        {"GroupBoxPartition", L"ScreenPartition"},
    {"RadioButtonPartitionNo", L"No"},           {"RadioButtonPartitionYes", L"Yes"},
    {"ComboBoxPartitionNum", L"2"},              {"ComboBoxPartitionDire", L"Width"},
    {"GroupBoxScreenIndex", L"ScreenIndex"},     {"RadioButtonScreen0", L"1"},
    {"RadioButtonScreen1", L"2"},                {"RadioButtonScreen2", L"3"},
    {"RadioButtonScreen3", L"4"},                {"GroupBoxDirectVersion", L""},
    {"RadioButtonDirectVersion1", L"1"},         {"RadioButtonDirectVersion2", L"2"},
};

// Controls whose caption is the text of "FormScreen." + their name.
const char* const kNamedTexts[] = {
    "TabSheetBasic", "GroupBoxDirectMode", "RadioButtonRectangle", "RadioButtonTrapezium",
    "GroupBoxDirectPosition", "CheckBoxCustom", "RadioButtonCustomPartiton", "RadioButtonCustomExpand",
    "CheckBoxSenior", "GroupBoxScreenMode", "RadioButtonNormalMode", "RadioButtonExpandMode",
    "GroupBoxPartition", "RadioButtonPartitionNo", "RadioButtonPartitionYes", "GroupBoxScreenIndex",
    "ButtonDirect", "ButtonDirectAccurate", "ButtonExit", "TabSheetEKey", "TabSheetShortCutKey",
};

// Within a group one button is checked at a time, which CheckRadio enforces by searching this
// table. A radio button absent from here would neither clear its neighbours nor get a click action
// from BuildBasicPage.
const std::vector<std::vector<std::string>> kRadioGroups = {
    {"RadioButtonRectangle", "RadioButtonTrapezium"},
    {"RadioButtonCorner", "RadioButtonCenter"},
    {"RadioButtonCustomPartiton", "RadioButtonCustomExpand"},
    {"RadioButtonNormalMode", "RadioButtonExpandMode"},
    {"RadioButtonPartitionNo", "RadioButtonPartitionYes"},
    {"RadioButtonScreen0", "RadioButtonScreen1", "RadioButtonScreen2", "RadioButtonScreen3"},
    {"RadioButtonDirectVersion1", "RadioButtonDirectVersion2"},
    {"RadioButtonShortCutKeyEnable", "RadioButtonShortCutKeyDisable"},
    {"RadioButtonEKeyEnableYes", "RadioButtonEKeyEnableNo"},
};

// The page control, the buttons under it and the Basic page.
constexpr Placement kFormLayout[] = {
    {"PageControl1", "", 8, 8, 504, 488},
    {"ButtonDirect", "", 8, 508, 130, 40},
    {"ButtonDirectAccurate", "", 146, 508, 150, 40},
    {"ButtonCustomKey", "", 8, 508, 150, 40},
    {"ButtonExit", "", 382, 508, 130, 40},
};
// The second field names the enclosing box, and the position counts from that box:
// GroupBoxScreenMode sits 8 by 14 inside GroupBoxSenior, which itself starts at 16 by 240.
constexpr Placement kBasicLayout[] = {
    {"GroupBoxDirectVersion", "", 300, 2, 188, 56},
    {"RadioButtonDirectVersion1", "GroupBoxDirectVersion", 16, 22, 70, 26},
    {"RadioButtonDirectVersion2", "GroupBoxDirectVersion", 100, 22, 70, 26},
    {"CheckBoxCustom", "", 16, 30, 240, 26},
    {"GroupBoxCustom", "", 16, 70, 472, 110},
    {"RadioButtonCustomPartiton", "GroupBoxCustom", 16, 24, 300, 26},
    {"RadioButtonCustomExpand", "GroupBoxCustom", 16, 64, 300, 26},
    {"CheckBoxSenior", "", 16, 200, 240, 26},
    {"GroupBoxSenior", "", 16, 240, 472, 216},
    {"GroupBoxScreenMode", "GroupBoxSenior", 8, 14, 150, 92},
    {"RadioButtonNormalMode", "GroupBoxScreenMode", 10, 24, 130, 26},
    {"RadioButtonExpandMode", "GroupBoxScreenMode", 10, 58, 130, 26},
    {"GroupBoxPartition", "GroupBoxSenior", 166, 14, 298, 92},
    {"RadioButtonPartitionNo", "GroupBoxPartition", 10, 24, 70, 26},
    {"RadioButtonPartitionYes", "GroupBoxPartition", 10, 58, 70, 26},
    {"ComboBoxPartitionNum", "GroupBoxPartition", 90, 40, 80, 26},
    {"ComboBoxPartitionDire", "GroupBoxPartition", 180, 40, 108, 26},
    {"GroupBoxScreenIndex", "GroupBoxSenior", 8, 114, 456, 92},
    {"RadioButtonScreen0", "GroupBoxScreenIndex", 16, 40, 90, 26},
    {"RadioButtonScreen1", "GroupBoxScreenIndex", 126, 40, 90, 26},
    {"RadioButtonScreen2", "GroupBoxScreenIndex", 236, 40, 90, 26},
    {"RadioButtonScreen3", "GroupBoxScreenIndex", 346, 40, 90, 26},
};

const char* const kCustomRadios[] = {"RadioButtonCustomPartiton", "RadioButtonCustomExpand"};
// Controls switched together by EnableSeniorOptions; OnSeniorClick then narrows them to what the
// devices and displays allow.
const char* const kSeniorControls[] = {
    "RadioButtonNormalMode", "RadioButtonExpandMode", "RadioButtonPartitionNo", "RadioButtonPartitionYes",
    "ComboBoxPartitionNum", "ComboBoxPartitionDire", "RadioButtonScreen0", "RadioButtonScreen1",
    "RadioButtonScreen2", "RadioButtonScreen3"};

// The point wait of a run; the calling thread keeps handling its window messages meanwhile (Escape on
// a target window, repaints, the cluster window's blinking).
}  // namespace

namespace {
// Guards both the user count and the hook handle, so that two waits starting or ending together
// neither install the hook twice nor remove it while it is needed.
std::mutex g_escapeLock;
int g_escapeUsers = 0;
HHOOK g_escapeHook = nullptr;

// Sees key presses for the whole desktop, so Escape works even when no target window has the
// focus. The key is always passed on and other programs still receive it.
LRESULT CancelOnEscape(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == WM_KEYDOWN && lParam &&
        reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode == VK_ESCAPE)
        SetCalibrationCancel(1);
    return CallNextHookEx(g_escapeHook, code, wParam, lParam);
}
}  // namespace

// Counts its users and installs the hook for the first one only. WaitTargetPoint and the
// WaitPointPumping inside it both hold one, so the count goes 1, 2, 1, 0 with a single hook.
// Windows calls a low-level hook through the message loop of the installing thread, so that thread
// has to keep pumping messages.
EscapeCancelsWait::EscapeCancelsWait() {
    std::lock_guard lock(g_escapeLock);
    if (g_escapeUsers++ == 0) g_escapeHook = SetWindowsHookExW(WH_KEYBOARD_LL, CancelOnEscape, nullptr, 0);
}

EscapeCancelsWait::~EscapeCancelsWait() {
    std::lock_guard lock(g_escapeLock);
    // The last user removes the hook. The handle is tested because the installation may have
    // failed.
    if (--g_escapeUsers == 0 && g_escapeHook) {
        UnhookWindowsHookEx(g_escapeHook);
        g_escapeHook = nullptr;
    }
}

// Waits on a helper thread and handles messages about every 10 ms meanwhile, which also lets the
// keyboard hook run. The helper writes through frame and point, so the caller must not read them
// before this returns. Because messages are handled, button clicks can arrive during a run, which
// is why the run handlers disable their button first.
uint32_t WaitPointPumping(int* frame, _TOUCH_SAMPLE* point) {
    const EscapeCancelsWait escape;
    auto wait = std::async(std::launch::async, [frame, point] { return WaitCalibrationPoint(frame, point); });
    while (wait.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) PumpMessages();
    return wait.get();
}

namespace {

// A single rotated display replaces the byte with 0xF0 plus its orientation: orientation 2 gives
// 0xF2. With several displays, or an unrotated one, the given byte is kept.
uint8_t OneRotatedDisplayByte(const _MONITOR_TABLE& table, uint8_t byte0) {
    if (table.count == 1 && table.entries[0].orientation > 0)
        return static_cast<uint8_t>(0xF0 + (table.entries[0].orientation & 15));
    return byte0;
}

// Checks the first display only, since its size is the base for partitions and the accurate run.
bool DisplaysUsable(const _MONITOR_TABLE& t) {
    return t.count > 0 && t.entries[0].width >= 1 && t.entries[0].height >= 1;
}

}  // namespace

// Turns the chosen options into the screen rectangle for the targets and the seven bytes that
// WriteCalibration sends with the result. Mode 1 covers a whole screen or a part of the first
// display, and mode 2 a whole display of an extended desktop. It returns false for an unusable
// table, mode 2 with fewer than two displays, fewer than one part, or a mode and partition pair it
// does not know. On some of these the outputs are already cleared.
bool ChooseRunArea(int mode, int partition, int index, int parts, bool byHeight, TargetArea* area,
                   std::array<uint8_t, 7>* bytes) {
    const _MONITOR_TABLE t = GetMonitorTable();
    if (!DisplaysUsable(t) || (mode == 2 && t.count < 2) || parts < 1) return false;
    *bytes = {};
    auto& b = *bytes;
    const double w0 = t.entries[0].width, h0 = t.entries[0].height;
    // Packs the number of parts into the high four bits and the part's index into the low four:
    // part 1 of 2 gives 16 * 2 + 1 = 33.
    const auto part = static_cast<uint8_t>(16 * parts + index);
    if (mode == 1 && partition == 0) {
        *area = {0, 0, GetMonitorWidth(index), GetMonitorHeight(index)};
        b[0] = static_cast<uint8_t>(index);
    } else if (mode == 1 && partition == 1) {
        // Splitting by height stacks the parts: 1080 rows in 3 parts put index 2 at top 720 with
        // height 360.
        if (byHeight) {
            *area = {0, h0 / parts * index, w0, h0 / parts};
            b = {static_cast<uint8_t>(index), part, 0, 0, part, 0, static_cast<uint8_t>(part + 1)};
        } else {
            *area = {w0 / parts * index, 0, w0 / parts, h0};
            // For two parts across 1920 pixels, index 1 starts at 960 and is 960 wide, and the
            // bytes become 1, 33, 0, 33, 0, 34, 0. The height case uses the same values in the
            // neighbouring positions.
            b = {static_cast<uint8_t>(index), part, 0, part, 0, static_cast<uint8_t>(part + 1), 0};
        }
    } else if (mode == 2 && partition == 0) {
        // The index comes from the radio buttons, which can offer more screens than are attached,
        // so it is checked before the table is read.
        if (index < 0 || index >= t.count) return false;
        // The display's own left edge from the table (a fixed -1024 for the third display put the
        // targets off any real layout).
        *area = {static_cast<double>(t.entries[index].left), 0, t.entries[index].width, t.entries[index].height};
        b[2] = static_cast<uint8_t>(16 + index);
    } else {
        return false;
    }
    // Done last, because a rotated single display overrides whatever the branches stored in byte
    // 0.
    b[0] = OneRotatedDisplayByte(t, b[0]);
    return true;
}

// Four targets 50 pixels off in both directions, then the middle one. The offsets cancel out,
// which the averaging in RunTargetCluster relies on.
void MakeTargetCluster(TargetPosition out[5], int x, int y) {
    out[0] = {x - 50, y - 50};
    out[1] = {x + 50, y - 50};
    out[2] = {x - 50, y + 50};
    out[3] = {x + 50, y + 50};
    out[4] = {x, y};
}

// Builds the controls first, then the tab actions, then the texts, since the later steps look the
// controls up by name. The form keeps references to the two target forms, so both must outlive it.
ScreenForm::ScreenForm(DirectForm& direct, DirectNewForm& cluster)
    : FormModel(L"FormScreen", 520, 560), direct_(direct), cluster_(cluster) {
    alphaBlend = true;
    alphaValue = 233;
    background = 0xF5F5F5;
    fontSize = 16;
    fontFace = L"Times New Roman";
    Place(kFormLayout);
    BuildBasicPage();
    BuildKeyPages();
    const std::pair<const char*, int> tabs[] = {
        {"TabSheetBasic", PAGE_BASIC}, {"TabSheetEKey", PAGE_EKEY}, {"TabSheetShortCutKey", PAGE_SHORTCUT}};
    for (const auto& [tab, page] : tabs) {
        Control(tab).page = page;
        // Shows the page through ShowPage so that the buttons below change with it; each lambda
        // carries its own copy of the page number.
        SetAction(tab, [this, page = page] { ShowPage(page); });
    }
    ApplyScreenTexts();
    activePage = PAGE_BASIC;
}

void ScreenForm::BuildBasicPage() {
    Control("TabSheetBasic").caption = L"Basic";  // the first tab
    for (const auto& c : kBasicControls) {
        auto& control = Control(c.name);
        control.caption = c.caption;
        control.page = PAGE_BASIC;
    }
    Place(kBasicLayout);
    for (const auto& group : kRadioGroups)
        for (const auto& name : group) SetAction(name, [this, name] { CheckRadio(name); });
    Control("ComboBoxPartitionNum").items = {L"2", L"3", L"4"};
    Control("ComboBoxPartitionDire").items = {L"Width", L"Height"};
    for (const char* list : {"ComboBoxPartitionNum", "ComboBoxPartitionDire"})
        SetAction(list, [this] { OnPartitionList(); });
    SetAction("CheckBoxCustom", [this] { SetChecked("CheckBoxCustom", !Control("CheckBoxCustom").checked); });
    SetAction("CheckBoxSenior", [this] { SetChecked("CheckBoxSenior", !Control("CheckBoxSenior").checked); });
    // The starting choices are set directly and not through CheckRadio, so OnRadio does not run
    // while the form is being built.
    Control("RadioButtonRectangle").checked = true;
    Control("RadioButtonCorner").checked = true;
    // The direct mode and position choices are present and checked but hidden, so the user cannot
    // change them.
    Control("GroupBoxDirectMode").visible = false;
    Control("GroupBoxDirectPosition").visible = false;
    for (const char* hidden : {"RadioButtonRectangle", "RadioButtonTrapezium", "RadioButtonCorner", "RadioButtonCenter"})
        Control(hidden).visible = false;
    Control("RadioButtonCustomPartiton").checked = true;
    Control("RadioButtonCustomExpand").enabled = false;
    Control("RadioButtonNormalMode").checked = true;
    Control("RadioButtonExpandMode").enabled = false;
    Control("RadioButtonPartitionNo").checked = true;
    Control("RadioButtonScreen0").checked = true;
    Control("RadioButtonScreen2").enabled = false;
    Control("RadioButtonScreen3").enabled = false;
    SetAction("ButtonDirect", [this] { ButtonDirectClick(); });
    SetAction("ButtonDirectAccurate", [this] { ButtonDirectAccurateClick(); });
    SetAction("ButtonCustomKey", [this] {
        // The callback is empty until the main form sets it, and a click before then does nothing.
        if (openCustomKeys) openCustomKeys();
    });
    SetAction("ButtonExit", [this] { Close(); });
    Control("ButtonDirect").caption = L"Direct";
    Control("ButtonDirectAccurate").caption = L"DirectAccurate";
    Control("ButtonCustomKey").caption = L"CustomKey";
    Control("ButtonExit").caption = L"Exit";
    Control("ButtonCustomKey").visible = false;
}

void ScreenForm::ApplyScreenTexts() {
    ApplyFormTitle("FormScreen.FormTitle");
    for (const char* name : kNamedTexts) ApplyText(name, ("FormScreen." + std::string(name)).c_str());
    ApplyKeyPageTexts();
    // The padding works on the caption now in place, so it has to follow the text lookup above.
    for (const char* tab : {"TabSheetBasic", "TabSheetEKey"})
        Control(tab).caption = PadTabCaption(Control(tab).caption);
}

// Sets the options from the state of device 0 before the form appears. The radio buttons go
// through CheckRadio, which does nothing when the button is already checked, so their handlers,
// and the commands some of them send, run only when the displayed choice changes.
void ScreenForm::Show() {
    RefreshCalibrationOptions(0);
    const auto info = GetDeviceInfo(0);
    const bool versions = info && (info->featureBits & 2);
    const auto reply = GetCalibrationReplyCopy(0);
    Control("GroupBoxDirectVersion").visible = versions;
    Control("RadioButtonDirectVersion1").visible = versions;
    Control("RadioButtonDirectVersion2").visible = versions;
    // Version 2 is chosen only if the device reports the feature bit, a calibration reply exists
    // and its byte 24 is 2. Anything else falls back to version 1.
    CheckRadio(versions && reply && (*reply)[24] == 2 ? "RadioButtonDirectVersion2" : "RadioButtonDirectVersion1");
    // Flag values 0 and 255 both count as edge keys being off, as does missing device information.
    const bool edgeKeys = info && info->edgeKeyFlag != 0 && info->edgeKeyFlag != 255;
    CheckRadio(edgeKeys ? "RadioButtonEKeyEnableYes" : "RadioButtonEKeyEnableNo");
    CheckRadio(edgeKeys ? "RadioButtonShortCutKeyEnable" : "RadioButtonShortCutKeyDisable");
    Control("TabSheetEKey").visible = EKeyPageWanted();  // hidden unless the settings ask for it
    // A page left open earlier may have lost its tab; without this ShowPage would refuse it and
    // leave the buttons as they were.
    if (activePage == PAGE_EKEY && !Control("TabSheetEKey").visible) activePage = PAGE_BASIC;
    SetEditText("EditShortCutKeyNum", std::to_wstring(GetEKeyLayoutCurrent().sides[EKEY_LEFT].keyCount));
    FillEKeyEdits();
    ShowPage(activePage);
    FormModel::Show();
}

// ButtonDirect and ButtonCustomKey occupy the same place in the layout, so their visibility must
// stay opposite.
void ScreenForm::ShowPage(int page) {
    if (page == PAGE_EKEY && !Control("TabSheetEKey").visible) return;
    activePage = page;
    const bool basic = page == PAGE_BASIC;
    Control("ButtonDirect").visible = basic;
    Control("ButtonDirectAccurate").visible = basic;
    Control("ButtonCustomKey").visible = !basic;
}

// Clears both option boxes and works out which may be ticked now. Called on every showing and on
// display changes, so a choice made earlier does not survive either.
void ScreenForm::RefreshCalibrationOptions(uint8_t uncheck) {
    Control("CheckBoxCustom").checked = false;
    EnableCustomOptions(false);
    Control("CheckBoxSenior").checked = false;
    EnableSeniorOptions(false);
    state_.frameCount = GetTouchDeviceCount();
    state_.edgeMarginOnAll = 1;
    for (int i = 0; i < state_.frameCount; ++i) {
        const auto info = GetDeviceInfo(i);
        // The flag starts as 1 and the first frame reporting another value clears it. A frame
        // without information does not count against it.
        if (info && info->edgeMarginFlag != 1) {
            state_.edgeMarginOnAll = 0;
            break;
        }
    }
    const _MONITOR_TABLE t = GetMonitorTable();
    state_.severalDisplays = t.count >= 2;
    // Custom needs at least two frames, plus either the edge margin on all of them for splitting
    // one screen or a second display for extending. Two frames with the margin on one display are
    // enough.
    Control("CheckBoxCustom").enabled = state_.frameCount > 1 && (state_.edgeMarginOnAll || state_.severalDisplays);
    // A single rotated display rules out Senior.
    Control("CheckBoxSenior").enabled = !(t.count == 1 && t.entries[0].orientation > 0);
    if (uncheck == 1) {
        Control("CheckBoxCustom").checked = false;
        Control("CheckBoxSenior").checked = false;
    }
}

// Returns 2 for Senior, 1 for Custom and 0 for the plain run. A ticked box that is disabled counts
// as not ticked, and Senior is asked first.
int ScreenForm::GetCalibrationChoice() const {
    const auto on = [this](const char* name) {
        const ControlModel* c = Find(name);
        return c && c->enabled && c->checked;
    };
    if (on("CheckBoxSenior")) return 2;
    return on("CheckBoxCustom") ? 1 : 0;
}

void ScreenForm::EnableCustomOptions(bool on) {
    for (const char* name : kCustomRadios) Control(name).enabled = on;
}

void ScreenForm::EnableSeniorOptions(bool on) {
    for (const char* name : kSeniorControls) Control(name).enabled = on;
}

void ScreenForm::CheckRadio(const std::string& name) {
    // Leaving early also prevents a repeated handler run when code selects a button that is
    // already selected.
    if (Control(name).checked) return;  // handlers run when a radio becomes checked
    for (const auto& group : kRadioGroups) {
        bool member = false;
        for (const auto& r : group) member = member || r == name;
        if (!member) continue;
        for (const auto& r : group) Control(r).checked = r == name;
    }
    OnRadio(name);
}

// Runs the box's handler even if the value did not change, so the dependent controls are brought
// up to date either way.
void ScreenForm::SetChecked(const std::string& checkBox, bool checked) {
    Control(checkBox).checked = checked;
    if (checkBox == "CheckBoxCustom") OnCustomClick();
    if (checkBox == "CheckBoxSenior") OnSeniorClick();
}

void ScreenForm::OnCustomClick() {
    if (!Control("CheckBoxCustom").checked) {
        EnableCustomOptions(false);
        return;
    }
    // Splitting depends on the edge margin, extending on a second display, so the two buttons are
    // enabled separately.
    Control("RadioButtonCustomPartiton").enabled = state_.edgeMarginOnAll;
    Control("RadioButtonCustomExpand").enabled = state_.severalDisplays;
    // Custom and Senior exclude each other. The other box is assigned directly, not through
    // SetChecked, so the two handlers do not call one another.
    Control("CheckBoxSenior").checked = false;
    EnableSeniorOptions(false);
}

// Ticking Senior returns its options to a fixed start: normal mode, no partition, two parts, first
// screen. Unticking only disables the controls and keeps their values.
void ScreenForm::OnSeniorClick() {
    if (!Control("CheckBoxSenior").checked) {
        EnableSeniorOptions(false);
        return;
    }
    Control("CheckBoxCustom").checked = false;
    EnableCustomOptions(false);
    EnableSeniorOptions(true);
    CheckRadio("RadioButtonNormalMode");
    CheckRadio("RadioButtonPartitionNo");
    Control("ComboBoxPartitionNum").position = 0;
    Control("ComboBoxPartitionNum").caption = L"2";
    CheckRadio("RadioButtonScreen0");
    // These assignments come after the CheckRadio calls, since OnRadio may enable some of the same
    // controls and the last assignment counts. With the starting two parts only the first two
    // screens can be chosen.
    Control("RadioButtonScreen2").enabled = false;
    Control("RadioButtonScreen3").enabled = false;
    Control("RadioButtonExpandMode").enabled = state_.severalDisplays;
    for (const char* name : {"RadioButtonPartitionYes", "ComboBoxPartitionNum", "ComboBoxPartitionDire"})
        Control(name).enabled = state_.edgeMarginOnAll;
}

// Runs after a radio button has become checked. Expand mode and a partition exclude each other, so
// choosing one disables the other, and going back enables it only as far as state_ allows. The
// version, shortcut and edge key choices act on the device at once, without waiting for a
// calibration.
void ScreenForm::OnRadio(const std::string& name) {
    const auto partitionControls = [this](bool on) {
        for (const char* c : {"RadioButtonPartitionYes", "ComboBoxPartitionNum", "ComboBoxPartitionDire"})
            Control(c).enabled = on;
    };
    if (name == "RadioButtonNormalMode") {
        partitionControls(state_.edgeMarginOnAll);
    } else if (name == "RadioButtonExpandMode") {
        partitionControls(false);
        Control("RadioButtonScreen2").enabled = true;
        Control("RadioButtonScreen3").enabled = true;
    } else if (name == "RadioButtonPartitionNo") {
        Control("RadioButtonExpandMode").enabled = state_.severalDisplays;
    } else if (name == "RadioButtonPartitionYes") {
        Control("RadioButtonExpandMode").enabled = false;
    } else if (name == "RadioButtonDirectVersion1" || name == "RadioButtonDirectVersion2") {
        SetCalibrationVersion(name == "RadioButtonDirectVersion2" ? 2 : 1);
    } else if (name == "RadioButtonShortCutKeyEnable" || name == "RadioButtonShortCutKeyDisable") {
        const bool on = name == "RadioButtonShortCutKeyEnable";
        EnableShortcutButtons(on);
        SendEdgeKeyOption(on);
    } else if (name == "RadioButtonEKeyEnableYes" || name == "RadioButtonEKeyEnableNo") {
        const bool on = name == "RadioButtonEKeyEnableYes";
        SendEdgeKeyOption(on);
        EnableEKeyControls(on);
    }
}

// List positions 0 to 2 mean 2 to 4 parts. Position 1 gives 3 parts, so the third screen becomes
// available and the fourth does not. The selection returns to the first screen because the earlier
// one may lie beyond the new count.
void ScreenForm::OnPartitionList() {
    const int parts = Control("ComboBoxPartitionNum").position + 2;
    CheckRadio("RadioButtonScreen0");
    Control("RadioButtonScreen2").enabled = parts >= 3;
    Control("RadioButtonScreen3").enabled = parts == 4;
}

void SendRunModeToAll() {
    for (int i = 0; i < GetTouchDeviceCount(); ++i) SendRunModeCommand(i, RUN_MODE_RUN, nullptr);
}

// Starts the plain calibration. The button stays disabled until the end because messages are
// handled during the run and a second click would otherwise start another one inside it. The
// displays are read again first, so that the areas match the present layout.
void ScreenForm::ButtonDirectClick() {
    if (!Control("ButtonDirect").enabled) return;
    Control("ButtonDirect").enabled = false;
    EnumMonitors();
    ReadPrimaryScreenSize();
    int mode = 1, partition = 0, index = 0, parts = 1, runs = 1;
    switch (GetCalibrationChoice()) {
        // With neither box ticked the run uses one partition of one part, which is the whole first
        // display: part byte 16 * 1 + 0 = 16.
        case 0: partition = 1; break;
        case 1:
            if (Control("RadioButtonCustomPartiton").checked) {
                partition = 1;
            } else if (Control("RadioButtonCustomExpand").checked) {
                mode = 2;
            }
            // Custom calibrates twice, once per half or per display, with the run number serving
            // as the index.
            parts = 2;
            runs = 2;
            break;
        default:
            mode = Control("RadioButtonExpandMode").checked ? 2 : 1;
            partition = Control("RadioButtonPartitionYes").checked ? 1 : 0;
            for (int i = 0; i < 4; ++i)
                if (Control("RadioButtonScreen" + std::to_string(i)).checked) index = i;
            parts = Control("ComboBoxPartitionNum").position + 2;
    }
    direct_.paintOff = 0;
    bool ok = true;
    // The first failed run ends the loop, so a cancel during the first half does not lead on to
    // the second.
    for (int run = 0; run < runs && ok; ++run) ok = RunCornerCalibration(mode, partition, runs == 2 ? run : index, parts);
    direct_.paintOff = 1;
    // Sent after failed runs as well as successful ones, so the frames go back to running in
    // either case.
    SendRunModeToAll();
    if (!ok) ShowCalibrationMessage(2000, RunEndText(), BANNER_RED);
    Control("ButtonDirect").enabled = true;
}

// The text key that tells how a run that did not calibrate ended: cancelled by the user (Escape), or
// failed.
const char* ScreenForm::RunEndText() {
    // The cancel flag is cleared when a run starts capturing, not when it ends, so it can still be
    // read here.
    return GetCalibrationCancel() == 1 ? "ScreenDirectCancel" : "ScreenDirectFail_ReadNull";
}

// Publishes which slot is being waited for while the wait lasts; -1 means that none is.
bool ScreenForm::WaitTargetPoint(int slot, int* frame, _TOUCH_SAMPLE* point) {
    const EscapeCancelsWait escape;  // before the slot is told: a key then cancels this wait
    awaitedSlot = slot;
    const uint32_t r = WaitPointPumping(frame, point);
    awaitedSlot = -1;
    return r == RESULT_OK;
}

// Shows four targets one after another, collects a point for each, then computes and writes the
// calibration. The area and its bytes are settled before capture starts, so a refused choice
// returns without opening the target form. Later failures stop the capture and close the form
// before returning.
bool ScreenForm::RunCornerCalibration(int mode, int partition, int index, int parts) {
    TargetArea area;
    std::array<uint8_t, 7> bytes{};
    const bool byHeight = Control("ComboBoxPartitionDire").position == 1;
    if (!ChooseRunArea(mode, partition, index, parts, byHeight, &area, &bytes)) return false;
    // Stored target positions are top-left corners, so half a target is subtracted from the wanted
    // centre. In a 1920 by 1080 area the centres are at 240 and 1680 across, 135 and 945 down.
    const double mx = area.width / kMarginDivisor, my = area.height / kMarginDivisor;
    const double x1 = mx - kHalfTarget, y1 = my - kHalfTarget;
    const double x2 = area.width - mx - kHalfTarget, y2 = area.height - my - kHalfTarget;
    _TOUCH_SAMPLE slots[5] = {};
    // Cleared before capture starts, otherwise an Escape left from an earlier run could end this
    // one at once.
    SetCalibrationCancel(0);
    StartPointCapture();
    direct_.Control("Label1").visible = false;
    direct_.alphaBlend = false;
    for (int i = 0; i < 4; ++i) direct_.targets[static_cast<size_t>(i)].shown = 0;
    direct_.left = static_cast<int>(area.left);
    direct_.top = static_cast<int>(area.top);
    direct_.width = static_cast<int>(area.width);
    direct_.height = static_cast<int>(area.height);
    direct_.Show();
    // Top-right, bottom-right, top-left, bottom-left: record and point slot.
    const struct {
        int record;
        double x, y;
    } order[4] = {{1, x2, y1}, {2, x2, y2}, {0, x1, y1}, {3, x1, y2}};
    int runFrame = -1;
    for (int k = 0; k < 4; ++k) {
        // Marks the previous target as finished before the next one is shown.
        if (k > 0) direct_.targets[static_cast<size_t>(order[k - 1].record)].done = 1;
        if (k == 3) direct_.targets[0].done = direct_.targets[2].done = 1;
        direct_.targets[static_cast<size_t>(order[k].record)] = {static_cast<int32_t>(order[k].x),
                                                                 static_cast<int32_t>(order[k].y), 1, 0};
        int frame = -1;
        const bool got = WaitTargetPoint(order[k].record, &frame, &slots[order[k].record]);
        // The frame that delivers the first point becomes the one calibrated. A later point from
        // another frame ends the run, because points of two frames cannot give one calibration.
        if (got && runFrame < 0) runFrame = frame;
        if (!got || frame != runFrame) {
            StopPointCapture();
            direct_.Close();
            return false;
        }
    }
    StopPointCapture();
    direct_.Close();
    // Adding half a target back turns the positions into centres, measured within the area and not
    // on the desktop, to match the area's width and height passed last.
    if (CalibrateByCorners(runFrame, slots, 0, 8, x1 + kHalfTarget, y1 + kHalfTarget, x2 + kHalfTarget,
                           y2 + kHalfTarget, area.width / 2, area.height / 2, area.width, area.height) != RESULT_OK)
        return false;
    // Written only after the computation succeeded, and the screen index is recorded only after
    // the write did.
    if (WriteCalibration(runFrame, 1, bytes.data(), 0) != RESULT_OK) return false;
    SetScreenIndex(runFrame, index);
    return true;
}

// Uses the target form as a banner 100 pixels high across the desktop, and returns after the given
// milliseconds while messages are still handled. It changes that form's size, transparency and
// painting; RunCornerCalibration sets the size and transparency again, and the button handlers
// turn painting back on.
void ScreenForm::ShowCalibrationMessage(uint32_t ms, const char* key, uint32_t colour) {
    direct_.Control("Image_Direct").visible = false;
    direct_.paintOff = 1;
    direct_.alphaBlend = true;
    direct_.alphaValue = 200;
    double w = 0, h = 0;
    GetDesktopSize(&w, &h);
    direct_.width = static_cast<int>(GetDesktopWidth());
    direct_.height = 100;
    direct_.left = static_cast<int>((w - direct_.width) / 2);
    direct_.top = static_cast<int>((h - direct_.height) / 2);
    direct_.SetBannerText(key, colour);
    direct_.Show();
    DelayWithMessages(ms);
    direct_.Close();
}

// Same course as ButtonDirectClick, including the disabled button during the run, but it ignores
// the page's options and reports a failure in a message box instead of the banner.
void ScreenForm::ButtonDirectAccurateClick() {
    if (!Control("ButtonDirectAccurate").enabled) return;
    Control("ButtonDirectAccurate").enabled = false;
    EnumMonitors();
    ReadPrimaryScreenSize();
    direct_.paintOff = 0;
    const bool ok = RunAccurateCalibration();
    direct_.paintOff = 1;
    SendRunModeToAll();
    if (!ok) ShowProgramMessage(LanguageTextOr(RunEndText(), L"ScreenDirectFail_ReadNull"));
    Control("ButtonDirectAccurate").enabled = true;
}

// Collects five points around one corner and stores their mean in the given slot. On failure it
// stops the capture and closes the cluster form itself, so the caller only has to return.
bool ScreenForm::RunTargetCluster(int first, int slot, _TOUCH_SAMPLE slots[5]) {
    // The five targets average to the corner target, so the mean of their points is the corner's.
    double sumX = 0, sumY = 0;
    for (int k = 0; k < 5; ++k) {
        cluster_.SetClusterTargetState(first + k, CLUSTER_CURRENT);
        // Tells which of the twenty targets is awaited; it goes back to -1 after the wait,
        // whatever the result.
        awaitedTarget = first + k;
        int frame = -1;
        _TOUCH_SAMPLE p{};
        const uint32_t r = WaitPointPumping(&frame, &p);
        awaitedTarget = -1;
        if (r != RESULT_OK || frame != 0) {  // only frame 0 is calibrated here
            StopPointCapture();
            cluster_.Close();
            return false;
        }
        sumX += p.x;
        sumY += p.y;
        cluster_.SetClusterTargetState(first + k, CLUSTER_DONE);
    }
    // Targets at 200, 300, 200, 300 and 250 across average to 250, the middle one, and the error
    // of a single touch counts for only a fifth.
    slots[slot] = {sumX / 5, sumY / 5, 0};
    return true;
}

// Calibrates frame 0 on the whole first display with twenty targets, five per corner. The corner
// positions and the final computation follow the same pattern as in RunCornerCalibration, so a
// change to the margin has to be made in both.
bool ScreenForm::RunAccurateCalibration() {
    const _MONITOR_TABLE t = GetMonitorTable();
    if (!DisplaysUsable(t)) return false;
    const double w = t.entries[0].width, h = t.entries[0].height;
    const double mx = w * 0.125, my = h * 0.125;
    const double x1 = mx - kHalfTarget, y1 = my - kHalfTarget;
    const double x2 = w - mx - kHalfTarget, y2 = h - my - kHalfTarget;
    _TOUCH_SAMPLE slots[5] = {};
    SetCalibrationCancel(0);
    StartPointCapture();
    // Around the top-right, bottom-right, top-left and bottom-left corner targets.
    const double corners[4][2] = {{x2, y1}, {x2, y2}, {x1, y1}, {x1, y2}};
    // Maps the order in which corners are shown to the slots CalibrateByCorners receives: 0
    // top-left, 1 top-right, 2 bottom-right, 3 bottom-left. The plain run fills its slots the same
    // way.
    const int slotOf[4] = {1, 2, 0, 3};
    TargetPosition positions[20];
    for (int c = 0; c < 4; ++c)
        MakeTargetCluster(positions + 5 * c, static_cast<int>(corners[c][0]), static_cast<int>(corners[c][1]));
    cluster_.ClearClusterTargets();
    // Corner c owns entries 5 * c to 5 * c + 4, so the last cluster covers 15 to 19; the loop
    // below passes the same starting numbers.
    cluster_.SetClusterTargets(positions, 20);
    cluster_.PaintClusterTargets();
    cluster_.alphaBlend = false;
    cluster_.left = 0;
    cluster_.top = 0;
    cluster_.width = static_cast<int>(w);
    cluster_.height = static_cast<int>(h);
    cluster_.Show();
    for (int c = 0; c < 4; ++c)
        if (!RunTargetCluster(5 * c, slotOf[c], slots)) return false;
    StopPointCapture();
    cluster_.Close();
    // Corner positions get half a target added to become centres, as the averaged points belong to
    // the targets' middles. A failure here returns before anything is written to the frame.
    if (CalibrateByCorners(0, slots, 0, 8, x1 + kHalfTarget, y1 + kHalfTarget, x2 + kHalfTarget, y2 + kHalfTarget,
                           w / 2, h / 2, w, h) != RESULT_OK)
        return false;
    const uint8_t zero[7] = {};
    if (WriteCalibration(0, 1, zero, 0) != RESULT_OK) return false;
    SetScreenIndex(0, 0);
    return true;
}

}  // namespace quorvel
