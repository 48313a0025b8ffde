#include "quorvelapp/ServiceForms.h"

#include "oscore/Clock.h"
#include "quorvelapp/Language.h"
#include "quorvelcore/Calibration.h"
#include "quorvelcore/Device.h"
#include "quorvelcore/KeyActions.h"
#include "quorvelcore/Machine.h"
#include "quorvelcore/Protocol.h"

namespace quorvel {

namespace {
uint32_t Now() { return static_cast<uint32_t>(os::CurrentClock().NowMs()); }
}  // namespace

// ---- custom keys ----

const wchar_t* const CustomKeyForm::kItemTexts[kItems] = {L"Run WhiteBoard", L"Run Explorer", L"Run WindowsKey",
                                                          L"Run VirtualKeyBoard", L"Run Calibration"};

std::string CustomKeyForm::ListName(int key) { return "KeyActionBox" + std::to_string(key); }
std::string CustomKeyForm::LabelName(int key) { return "KeyActionLabel" + std::to_string(key); }

CustomKeyForm::CustomKeyForm() : FormModel(L"FormCustomKey", 356, 289) {
    for (int i = 0; i < kRows; ++i) {
        auto& label = Control(LabelName(i));
        label.caption = std::wstring(L"CustomKey") + static_cast<wchar_t>(L'A' + i) + L" ";
        label.visible = false;
        Place(LabelName(i), 32, 40, 90, 19);
        auto& list = Control(ListName(i));
        list.visible = false;
        list.items.assign(kItemTexts, kItemTexts + kItems);
        list.position = -1;
        Place(ListName(i), 130, 37, 190, 27);
        SetAction(ListName(i),
                  [this, i] { selection[static_cast<size_t>(i)] = Control(ListName(i)).position; });
    }
    selection.fill(-1);
    fontSize = 16;
    Control("ButtonSave").caption = L"Save";
    Control("ButtonExit").caption = L"Exit";
    Place("ButtonSave", 72, 216, 89, 55);
    Place("ButtonExit", 208, 216, 89, 55);
    SetAction("ButtonSave", [this] { ButtonSaveClick(); });
    SetAction("ButtonExit", [this] { Close(); });
    ApplyCustomKeyTexts();
}

void CustomKeyForm::ApplyCustomKeyTexts() {
    ApplyFormTitle("FormCustomKey.FormTitle");
    ApplyText("ButtonSave", "FormCustomKey.ButtonSave");
    ApplyText("ButtonExit", "FormCustomKey.ButtonExit");
}

void CustomKeyForm::Show() {
    const _USER_CONFIG_INFO config = GetUserConfig();
    int r = 0;
    for (int i = 0; i < kRows; ++i) {
        const int a = config.CustomKey[i];
        auto& list = Control(ListName(i));
        auto& label = Control(LabelName(i));
        auto& chosen = selection[static_cast<size_t>(i)];
        if (a > 0 || i < 3) {
            listTop[static_cast<size_t>(i)] = list.top = 64 * r + 37;
            label.top = 64 * r + 40;
            if (a <= kItems) chosen = a - 1;
            list.visible = label.visible = true;
            ++r;
        } else {
            chosen = -1;
            list.visible = label.visible = false;
        }
        list.position = chosen;
        list.caption = chosen >= 0 ? kItemTexts[chosen] : L"";
    }
    Control("ButtonSave").top = Control("ButtonExit").top = 64 * r + 20;
    height = Control("ButtonSave").top + Control("ButtonExit").height + 30;
    FormModel::Show();
}

void CustomKeyForm::ButtonSaveClick() {
    _USER_CONFIG_INFO config = GetUserConfig();
    for (int i = 0; i < kRows; ++i)
        if (selection[static_cast<size_t>(i)] >= 0) config.CustomKey[i] = selection[static_cast<size_t>(i)] + 1;
    SetUserConfig(config);
    SaveUserConfig(nullptr);
}

void CustomKeyForm::ExecuteKeyAction(int32_t action, const char* arguments) {
    quorvel::ExecuteKeyAction(action, arguments);
}

// ---- draw test ----

DrawTestForm::DrawTestForm() : FormModel(L"FormDrawTest") {
    Control("LabelInfo").visible = false;
    Control("SpeedButtonContinue").caption = L"Continue";
    Control("SpeedButtonExit").caption = L"Exit";
    for (const char* button : {"SpeedButtonContinue", "SpeedButtonExit"}) {
        Control(button).width = 150;
        Control(button).height = 100;
    }
    background = 0xFFFFFF;
    titleBar = false;
    SetAction("SpeedButtonContinue", [this] { Continue(); });
    SetAction("SpeedButtonExit", [this] { Close(); });
    topmost = true;
    alphaBlend = true;
    alphaValue = 235;
    SetDrawTestActive(false);
}

void DrawTestForm::ApplyDrawTestTexts() {
    ApplyText("SpeedButtonContinue", "FormDrawTest.SpeedButtonContinue");
    ApplyText("SpeedButtonExit", "FormDrawTest.SpeedButtonExit");
}

// The run command at most twice: a second time only after the first succeeded.
void DrawTestForm::SendRunCommand(const uint8_t* payload) {
    if (SendRunModeCommand(tag, RUN_MODE_RUN, payload) == RESULT_OK) SendRunModeCommand(tag, RUN_MODE_RUN, payload);
}

void DrawTestForm::Show() {
    Control("LabelInfo").visible = false;
    int x = 0, y = 0;
    GetLightCounts(tag, &x, &y);
    saved_ = GetCalibration(tag);
    hasSaved_ = true;
    SetDefaultCalibration(tag, x - 0.5, y - 0.5);
    uint8_t payload[32] = {};
    payload[4] = 0xF4;
    SendRunCommand(payload);
    SetDrawTestActive(true);
    lastActivity = Now();
    double w = 0, h = 0;
    GetDesktopSize(&w, &h);
    left = top = 0;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    trace_.clear();
    Control("SpeedButtonContinue").visible = false;
    Control("SpeedButtonExit").visible = false;
    FormModel::Show();
}

void DrawTestForm::Close() {
    if (Visible()) {
        SendRunCommand(nullptr);
        // The test ran on the default calibration; the frame gets its own back.
        if (hasSaved_) RestoreCalibration(tag, saved_);
    }
    hasSaved_ = false;
    drawing = 0;
    SetDrawTestActive(false);
    tag = 0;
    FormModel::Close();
}

void DrawTestForm::MouseDown(int x, int y) {
    penX_ = x;
    penY_ = y;
    drawing = 1;
    trace_.push_back({Shape::LINE, x, y, x, y, 0});
    lastActivity = Now();
}

bool DrawTestForm::OnPointerDown(int x, int y) {
    MouseDown(x, y);  // presses on the shown buttons go to the buttons
    return true;
}

void DrawTestForm::MouseMove(int x, int y) {
    if (drawing != 1) return;
    trace_.push_back({Shape::LINE, penX_, penY_, x, y, 0});
    penX_ = x;
    penY_ = y;
    lastActivity = Now();
}

void DrawTestForm::MouseUp(bool leftButton) {
    if (leftButton) drawing = 0;
}

void DrawTestForm::Timer1Timer() {
    if (Control("SpeedButtonExit").visible || drawing == 1) return;
    const uint32_t now = Now();
    if (!(now > lastActivity + kIdleMs)) return;
    auto& cont = Control("SpeedButtonContinue");
    auto& exit = Control("SpeedButtonExit");
    cont.visible = exit.visible = true;
    cont.left = width / 2 - 150;
    exit.left = width / 2 + 200;
    cont.top = exit.top = height / 2;
    lastActivity = now;
}

void DrawTestForm::Continue() {
    Control("SpeedButtonContinue").visible = false;
    Control("SpeedButtonExit").visible = false;
    trace_.clear();
    lastActivity = Now();
}

// ---- blocked lights ----

std::string BlockedLightForm::BoxName(int light) { return "BlockedLight" + std::to_string(light); }

BlockedLightForm::BlockedLightForm() : FormModel(L"阻挡灯管配置窗口", 610, 187) {
    Control("ButtonOK").caption = L"确定";
    Control("ButtonCancel").caption = L"取消";
    Place("ButtonOK", 176, buttonTop, 75, 25);
    Place("ButtonCancel", 376, buttonTop, 75, 25);
    SetAction("ButtonOK", [this] { ButtonOKClick(); });
    SetAction("ButtonCancel", [this] { ButtonCancelClick(); });
}

bool BlockedLightForm::ShowForFrame0() {
    int x = 0, y = 0;
    GetLightCounts(0, &x, &y);
    const int n = x + y;
    if (n < 1 || n > kMaxLights) return false;
    for (int i = 1; i <= count_; ++i) Control(BoxName(i)).visible = false;
    count_ = n;
    boxTops_.assign(static_cast<size_t>(n), 0);
    boxLefts_.assign(static_cast<size_t>(n), 0);
    int runningTop = 10, column = 0;
    for (int j = 0; j < n; ++j) {
        if (j != 0 && j % 10 == 0) {
            runningTop += 32;
            column = 0;
        }
        boxTops_[static_cast<size_t>(j)] = runningTop;
        boxLefts_[static_cast<size_t>(j)] = column * 56 + 24;
        auto& box = Control(BoxName(j + 1));
        box.kind = ControlKind::CHECK;
        box.caption = std::to_wstring(j + 1);
        box.visible = true;
        Place(BoxName(j + 1), boxLefts_[static_cast<size_t>(j)], runningTop, 52, 24);
        box.checked = false;
        SetAction(BoxName(j + 1), [this, light = j + 1] { BoxClick(light, !Control(BoxName(light)).checked); });
        ++column;
    }
    for (int k = 1; k <= n; ++k)
        if (GetBlockedLight(0, k) == 1) BoxClick(k, true);
    buttonTop = Control("ButtonOK").top = Control("ButtonCancel").top = boxTops_.back() + 40;
    height = boxTops_.back() + 110;
    double w = 0, h = 0;
    GetDesktopSize(&w, &h);
    left = static_cast<int>((w - width) * 0.5);
    top = static_cast<int>((h - height) * 0.5);
    backup_ = edits_;
    Show();
    return true;
}

void BlockedLightForm::BoxClick(int light, bool checked) {
    if (light < 1 || light > kMaxLights) return;
    Control(BoxName(light)).checked = checked;
    edits_[static_cast<size_t>(light)] = checked ? 1 : 0;
}

void BlockedLightForm::ButtonOKClick() {
    for (int i = 1; i <= count_; ++i) {
        const bool on = edits_[static_cast<size_t>(i)] == 1;
        SetBlockedLight(0, i, on ? 1 : 0);
        Control(BoxName(i)).checked = on;
    }
    Close();
}

void BlockedLightForm::ButtonCancelClick() {
    edits_ = backup_;
    ButtonOKClick();
}

}  // namespace quorvel
