// The screen form's shortcut-key and EKey pages: the frame's edge-key option, the positioning of the
// keys from dwell touches, and EKey.ini import and export.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

#include "oscore/Text.h"
#include "quorvelapp/Language.h"
#include "quorvelapp/ScreenForm.h"
#include "quorvelcore/Calibration.h"
#include "quorvelcore/Device.h"
#include "quorvelcore/Folders.h"
#include "quorvelcore/Machine.h"
#include "quorvelcore/Protocol.h"
#include "quorvelcore/Transport.h"

namespace quorvel {

namespace {

constexpr int kMaxKeyPoints = 100;
constexpr double kDefaultKeySize = 40;
constexpr uint8_t kEdgeKeyOptionCommand = 25;

const char* const kSideNames[4] = {"Left", "Right", "Top", "Bottom"};
const char* const kSideWordKeys[4] = {"FormScreen.DirectEkeyLeft", "FormScreen.DirectEkeyRight",
                                      "FormScreen.DirectEkeyTop", "FormScreen.DirectEkeyBottom"};
const char* const kShortcutButtons[] = {"ButtonShortCutKeySimpleDirect", "ButtonShortCutKeyImport",
                                        "ButtonShortCutKeyExport"};

std::string SideEdit(int side, const char* what) { return std::string("EditEkeySideDire") + kSideNames[side] + what; }
std::string EKeyEdit(int side, const char* what) { return std::string("EditEkey") + kSideNames[side] + what; }

bool HasKeyTable(int frame) {
    const auto info = GetDeviceInfo(frame);
    return info && (info->featureBits & 1);
}

// The integer of an edit's text; nothing when it is not a number.
std::optional<int> EditNumber(const std::wstring& text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return std::nullopt;
        value = value * 10 + (c - L'0');
    }
    return value;
}

double AtLeast0(double v) { return v < 0 ? 0 : v; }

void SetBand(_EKEY_SIDE_INFO& side, double centre, double across) {
    side.rangeMin = AtLeast0(centre - across / 2);
    side.rangeMax = centre + across / 2;
}

}  // namespace

void PlaceKeysBetweenEnds(_EKEY_SIDE_INFO& side, KeyPoint first, KeyPoint last) {
    const int n = static_cast<int>(side.keyCount);
    if (n < 2) return;
    const double a = 0.2 * side.keyWidth, b = 0.2 * side.keyHeight;
    const double top = first.y - b / 2, bottom = last.y + b / 2;
    const double gap = (bottom - top - b * n) / (n - 1);
    SetBand(side, (first.x + last.x) / 2, a);
    for (int i = 0; i < n; ++i) {
        const double start = top + i * (gap + b);
        side.keys[i] = {start, start + b};
    }
}

void PlaceKeysOneByOne(_EKEY_SIDE_INFO& side, int sideIndex, const KeyPoint* points, int n) {
    const bool vertical = sideIndex == EKEY_LEFT || sideIndex == EKEY_RIGHT;
    const double along = 0.2 * (vertical ? side.keyHeight : side.keyWidth);
    const double across = 0.2 * (vertical ? side.keyWidth : side.keyHeight);
    double sum = 0;
    for (int k = 0; k < n && k < kMaxEKeysPerSide; ++k) {
        const double at = vertical ? points[k].y : points[k].x;
        side.keys[k] = {AtLeast0(at - along / 2), at + along / 2};
        sum += vertical ? points[k].x : points[k].y;
    }
    if (n > 0) SetBand(side, sum / n, across);
}

std::wstring KeySizeText(double value) {
    char text[64];
    for (int decimals = 0; decimals <= 17; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return os::FromUtf8(text);
}

void ScreenForm::BuildKeyPages() {
    const auto add = [this](const std::string& name, const wchar_t* caption, int page) {
        auto& c = Control(name);
        c.caption = caption;
        c.page = page;
    };
    add("TabSheetEKey", L"EKey", PAGE_EKEY);
    add("RadioButtonEKeyEnableYes", L"Yes", PAGE_EKEY);
    add("RadioButtonEKeyEnableNo", L"No", PAGE_EKEY);
    Control("RadioButtonEKeyEnableYes").checked = true;
    for (int side = 0; side < 4; ++side)
        for (const char* what : {"TotalNum", "Width", "Height"}) add(EKeyEdit(side, what), L"", PAGE_EKEY);
    static const struct {
        const char* name;
        const wchar_t* caption;
    } kShortcutPage[] = {
        {"TabSheetShortCutKey", L"ShortCutKey"},   {"GroupBoxShortCutKeyConfig", L"Config"},
        {"RadioButtonShortCutKeyEnable", L"Enable"}, {"RadioButtonShortCutKeyDisable", L"Disable"},
        {"GroupBoxShortCutKeySimpleDirect", L"Direct"}, {"LabelShortCutKeyNum", L"Num"},
        {"EditShortCutKeyNum", L"0"},              {"ButtonShortCutKeySimpleDirect", L"Direct"},
        {"CheckBox_ShortCutKeyOneByOne", L"OneByOne"}, {"GroupBoxShortCutKeyFile", L"Import/Export"},
        {"ButtonShortCutKeyImport", L"Import"},    {"ButtonShortCutKeyExport", L"Export"},
        {"GroupBoxSideDire", L""},
    };
    for (const auto& c : kShortcutPage) add(c.name, c.caption, PAGE_SHORTCUT);
    for (int side = 0; side < 4; ++side) {
        add(std::string("LabelEkeySideDire") + kSideNames[side], os::FromUtf8(kSideNames[side]).c_str(), PAGE_SHORTCUT);
        for (const char* what : {"Num", "Width", "Height"}) add(SideEdit(side, what), L"", PAGE_SHORTCUT);
        add(std::string("ButtonEkeySideDire") + kSideNames[side], L"Direct", PAGE_SHORTCUT);
        SetAction(std::string("ButtonEkeySideDire") + kSideNames[side], [this, side] {
            PositionSideKeys(side);
            SendRunModeToAll();
        });
    }
    for (const char* radio : {"RadioButtonEKeyEnableYes", "RadioButtonEKeyEnableNo", "RadioButtonShortCutKeyEnable",
                              "RadioButtonShortCutKeyDisable"})
        SetAction(radio, [this, radio] { CheckRadio(radio); });
    SetAction("CheckBox_ShortCutKeyOneByOne",
              [this] { Control("CheckBox_ShortCutKeyOneByOne").checked = !Control("CheckBox_ShortCutKeyOneByOne").checked; });
    SetAction("ButtonShortCutKeySimpleDirect", [this] { ButtonShortCutKeySimpleDirectClick(); });
    SetAction("ButtonShortCutKeyImport", [this] { ButtonShortCutKeyImportClick(); });
    SetAction("ButtonShortCutKeyExport", [this] { ButtonShortCutKeyExportClick(); });
    messageBox = [](const std::wstring& text, const std::wstring& caption, UINT flags) {
        return ::MessageBoxW(nullptr, text.c_str(), caption.c_str(), flags);
    };
    fileDialog = [](const osui::FileDialogRequest& request) { return osui::ShowFileDialog(nullptr, request); };
    FillEKeyEdits();
}

void ScreenForm::ApplyKeyPageTexts() {
    for (const char* name : {"GroupBoxShortCutKeyConfig", "RadioButtonShortCutKeyEnable", "RadioButtonShortCutKeyDisable",
                             "GroupBoxShortCutKeySimpleDirect", "LabelShortCutKeyNum", "ButtonShortCutKeySimpleDirect",
                             "GroupBoxShortCutKeyFile", "ButtonShortCutKeyImport", "ButtonShortCutKeyExport",
                             "GroupBoxSideDire", "RadioButtonEKeyEnableYes", "RadioButtonEKeyEnableNo"})
        ApplyText(name, ("FormScreen." + std::string(name)).c_str());
    for (int side = 0; side < 4; ++side) {
        ApplyText(std::string("LabelEkeySideDire") + kSideNames[side], kSideWordKeys[side]);
        ApplyText(std::string("ButtonEkeySideDire") + kSideNames[side], "FormScreen.ButtonShortCutKeySideDirect");
    }
    ApplyText("LabelEkeySideDireNum", "FormScreen.LabelEKeyTotalNum");
    ApplyText("LabelEkeySideDireWidth", "FormScreen.EKeyTotalWidth");
    ApplyText("LabelEkeySideDireHeight", "FormScreen.EKeyTotalHeight");
}

void ScreenForm::SetEditText(const std::string& edit, const std::wstring& text) {
    std::wstring digits;
    for (wchar_t c : text)
        if (c >= L'0' && c <= L'9' && digits.size() < 2) digits += c;
    Control(edit).caption = digits;
}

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
    SendRunModeToAll();
}

void ScreenForm::EnableShortcutButtons(bool on) {
    for (const char* name : kShortcutButtons) Control(name).enabled = on;
}

void ScreenForm::EnableEKeyControls(bool on) {
    for (int side = 0; side < 4; ++side)
        for (const char* what : {"TotalNum", "Width", "Height"}) Control(EKeyEdit(side, what)).enabled = on;
}

void ScreenForm::FillEKeyEdits() {
    const _EKEY_LAYOUT_INFO layout = GetEKeyLayoutCurrent();
    for (int side = 0; side < 4; ++side) {
        const _EKEY_SIDE_INFO& s = layout.sides[side];
        const std::wstring count = std::to_wstring(s.keyCount);
        Control(SideEdit(side, "Num")).caption = count;
        Control(SideEdit(side, "Width")).caption = KeySizeText(s.keyWidth);
        Control(SideEdit(side, "Height")).caption = KeySizeText(s.keyHeight);
        Control(EKeyEdit(side, "TotalNum")).caption = count;
        Control(EKeyEdit(side, "Width")).caption = KeySizeText(s.keyWidth);
        Control(EKeyEdit(side, "Height")).caption = KeySizeText(s.keyHeight);
    }
}

void ScreenForm::RefusedCount() {
    messageBox(LanguageTextOr("FormScreen.ShortCutKeyNumInputError", L""),
               LanguageTextOr("FormScreen.TabSheetShortCutKey", L""), MB_OK);
}

// Before a side's count changes: asked when frame 0's key table would carry it (or nothing is known).
bool ScreenForm::AskCountChange() {
    const auto info = GetDeviceInfo(0);
    if (info && !(info->featureBits & 1)) return true;
    return messageBox(LanguageTextOr("FormScreen.ShortCutKeyNumInputDiff", L""),
                      LanguageTextOr("FormScreen.TabSheetShortCutKey", L""), MB_OKCANCEL) == IDOK;
}

bool ScreenForm::ValidateShortcutKeyCount(_EKEY_LAYOUT_INFO& copy) {
    ReadDeviceInfo(0, 1);
    SendRunModeToAll();
    const auto n = EditNumber(Control("EditShortCutKeyNum").caption);
    if (!n) {
        messageBox(LanguageTextOr("FormScreen.ShortCutKeyNumInputError", L""), L"", MB_OK);
        return false;
    }
    if (*n < 2 || *n > 25) {
        RefusedCount();
        return false;
    }
    auto& left = copy.sides[EKEY_LEFT];
    auto& right = copy.sides[EKEY_RIGHT];
    const auto count = static_cast<uint32_t>(*n);
    if (count != right.keyCount || count != left.keyCount) {
        if (!AskCountChange()) return false;
        left.keyCount = right.keyCount = count;
    }
    for (auto* side : {&right, &left}) {
        if (side->keyWidth < 1) side->keyWidth = kDefaultKeySize;
        if (side->keyHeight < 1) side->keyHeight = kDefaultKeySize;
    }
    return true;
}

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

void ScreenForm::CloseKeyBanner() {
    StopPointCapture();
    direct_.Close();
}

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
    SetCalibrationCancel(0);
    StartPointCapture();
    for (int i = 0; i < 4; ++i) {
        SetKeyPrompt(LanguageTextOr(kPrompts[i].key, kPrompts[i].text));
        int frame = -1;
        _TOUCH_SAMPLE p{};
        awaitedSlot = i;
        const uint32_t r = WaitPointPumping(&frame, &p);
        awaitedSlot = -1;
        if (r != RESULT_OK) {
            CloseKeyBanner();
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

bool ScreenForm::CaptureKeys(const std::wstring& sideWord, int n, KeyPoint* points, int* lastFrame) {
    const std::wstring start = LanguageTextOr("FormScreen.DirectEkeyMsg01", L"请触摸");
    const std::wstring key = LanguageTextOr("FormScreen.DirectEkeyTitle", L"按键");
    for (int k = 1; k <= n; ++k) {
        SetKeyPrompt(start + L" " + sideWord + key + L" " + std::to_wstring(k));
        _TOUCH_SAMPLE p{};
        awaitedSlot = k - 1;
        const uint32_t r = WaitPointPumping(lastFrame, &p);
        awaitedSlot = -1;
        if (r != RESULT_OK) return false;
        points[k - 1] = {p.x, p.y};
    }
    return true;
}

void ScreenForm::SaveAndSendLayout(const _EKEY_LAYOUT_INFO& layout, int frame) {
    SaveEKeyLayout(nullptr, &layout);
    LoadEKeyLayout(nullptr);
    if (frame >= 0 && HasKeyTable(frame)) WriteKeyTableToDevice(frame, nullptr);
}

bool ScreenForm::PositionShortcutKeysSimple() {
    _EKEY_LAYOUT_INFO copy = GetEKeyLayoutCurrent();
    KeyPoint ends[4];
    if (!ValidateShortcutKeyCount(copy) || !CaptureShortcutEnds(ends)) return false;
    PlaceKeysBetweenEnds(copy.sides[EKEY_RIGHT], ends[0], ends[1]);
    PlaceKeysBetweenEnds(copy.sides[EKEY_LEFT], ends[2], ends[3]);
    SaveAndSendLayout(copy, 0);
    return true;
}

bool ScreenForm::PositionShortcutKeysOneByOne() {
    _EKEY_LAYOUT_INFO copy = GetEKeyLayoutCurrent();
    if (!ValidateShortcutKeyCount(copy)) return false;
    const int n = static_cast<int>(copy.sides[EKEY_LEFT].keyCount);
    KeyPoint points[2][kMaxKeyPoints / 2] = {};
    ShowKeyBanner();
    SetCalibrationCancel(0);
    StartPointCapture();
    int frame = -1;
    const int sides[2] = {EKEY_RIGHT, EKEY_LEFT};
    for (int pass = 0; pass < 2; ++pass) {
        if (!CaptureKeys(LanguageTextOr(kSideWordKeys[sides[pass]], L"左边"), n, points[pass], &frame)) {
            CloseKeyBanner();
            return false;
        }
    }
    CloseKeyBanner();
    for (int pass = 0; pass < 2; ++pass) PlaceKeysOneByOne(copy.sides[sides[pass]], sides[pass], points[pass], n);
    SaveAndSendLayout(copy, frame);
    return true;
}

bool ScreenForm::ValidateSideKeySettings(int side, _EKEY_SIDE_INFO& copy) {
    ReadDeviceInfo(0, 1);
    SendRunModeToAll();
    const auto n = EditNumber(Control(SideEdit(side, "Num")).caption);
    if (!n) {
        messageBox(LanguageTextOr("FormScreen.ShortCutKeyNumInputError", L""), L"", MB_OK);
        return false;
    }
    const int w = EditNumber(Control(SideEdit(side, "Width")).caption).value_or(static_cast<int>(kDefaultKeySize));
    const int h = EditNumber(Control(SideEdit(side, "Height")).caption).value_or(static_cast<int>(kDefaultKeySize));
    if (*n < 1 || *n > 25) {
        RefusedCount();
        return false;
    }
    if (static_cast<uint32_t>(*n) != copy.keyCount) {
        if (!AskCountChange()) return false;
        copy.keyCount = static_cast<uint32_t>(*n);
    }
    copy.keyWidth = w > 0 ? w : kDefaultKeySize;
    copy.keyHeight = h > 0 ? h : kDefaultKeySize;
    return true;
}

bool ScreenForm::PositionSideKeys(int side) {
    _EKEY_LAYOUT_INFO layout = GetEKeyLayoutCurrent();
    _EKEY_SIDE_INFO copy = layout.sides[side];
    if (!ValidateSideKeySettings(side, copy)) return false;
    const int n = static_cast<int>(copy.keyCount);
    KeyPoint points[kMaxKeyPoints] = {};
    ShowKeyBanner();
    SetCalibrationCancel(0);
    StartPointCapture();
    int frame = -1;
    const bool got = CaptureKeys(LanguageTextOr(kSideWordKeys[side], L"左边"), n, points, &frame);
    CloseKeyBanner();
    if (!got) return false;
    PlaceKeysOneByOne(copy, side, points, n);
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
    FillEKeyEdits();
    SendRunModeToAll();
}

std::optional<std::wstring> ScreenForm::AskFile(bool save) {
    osui::FileDialogRequest request;
    request.save = save;
    request.folder = os::FromUtf8(QuorvelProgramFolder());
    request.fileName = L"EKey.ini";
    request.filter = L"*.ini|*.ini";
    request.defaultExtension = L"ini";
    return fileDialog(request);
}

void ScreenForm::ButtonShortCutKeyImportClick() {
    EnableShortcutButtons(false);
    if (const auto path = AskFile(false)) {
        if (LoadEKeyLayout(os::ToUtf8(*path).c_str()) == RESULT_OK) {
            SaveEKeyLayout(nullptr, nullptr);
            SetEditText("EditShortCutKeyNum", std::to_wstring(GetEKeyLayoutCurrent().sides[EKEY_LEFT].keyCount));
            ReadDeviceInfo(0, 1);
            if (HasKeyTable(0)) WriteKeyTableToDevice(0, nullptr);
            FillEKeyEdits();
        }
        SendRunModeToAll();
    }
    EnableShortcutButtons(true);
}

void ScreenForm::ButtonShortCutKeyExportClick() {
    EnableShortcutButtons(false);
    if (const auto path = AskFile(true)) SaveEKeyLayout(os::ToUtf8(*path).c_str(), nullptr);
    EnableShortcutButtons(true);
}

}  // namespace quorvel
