/*
 * Describes two target windows as lists of Shape records, which the form's window draws.
 * DirectForm is either a banner, one centred label with painting switched off by paintOff, or a
 * display of up to five targets with prompts. DirectNewForm keeps a state for each of its targets
 * and makes the current one blink by flipping clusterBlink on each PaintClusterTargets call. Both
 * draw through AddTargetRings and turn Escape into a cancel request.
 */
#include "quorvelapp/DirectForm.h"

#include "quorvelapp/Language.h"
#include "quorvelcore/Device.h"
#include "quorvelcore/Machine.h"

namespace quorvel {

// Indexed by target record, so the order has to match that of `targets`.
const char* const kDirectPromptKeys[5] = {"FormDirect.DirectLeftTop", "FormDirect.DirectRightTop",
                                          "FormDirect.DirectRightBottom", "FormDirect.DirectLeftBottom",
                                          "FormDirect.DirectCenter"};

// 2052 and 3076 are Chinese locales (PRC and Hong Kong). For them DrawTargetPrompt counts a
// character at full width, for others at half.
uint8_t NarrowTextFlagFor(int32_t lcid) { return lcid == 2052 || lcid == 3076 ? 0 : 1; }

// x and y are the corner of the inner circle, not the centre. For (100, 100) the centre is (115,
// 115), and the cross and outer circle span 90 to 140. A finished target is just the outer circle,
// filled.
void AddTargetRings(std::vector<Shape>& out, int x, int y, uint32_t colour, bool done) {
    if (!done) {
        out.push_back({Shape::ELLIPSE, x, y, x + 30, y + 30, colour});
        out.push_back({Shape::LINE, x - 10, y + 15, x + 40, y + 15, colour});
        out.push_back({Shape::LINE, x + 15, y - 10, x + 15, y + 40, colour});
    }
    out.push_back({Shape::ELLIPSE, x - 10, y - 10, x + 40, y + 40, colour, done});
}

DirectForm::DirectForm() : FormModel(L"FormDirect", 488, 281) {
    auto& label = Control("Label1");
    label.centred = true;
    label.fontSize = 35;
    Control("Image_Direct").visible = false;
    background = 0xFFFFFF;
    alphaBlend = true;
    alphaValue = 235;
    topmost = true;
    activate = false;
    titleBar = false;
    fontFace = L"Times New Roman";  // the banner's; the target prompts are drawn in Tahoma
}

void DirectForm::Show() {
    topmost = true;
    activate = false;
    Place("Label1", 0, 0, width, height);  // the banner's text, centred in the window
    FormModel::Show();
}

void DirectForm::ShowBanner(const char* key) {
    double desktopWidth = 0, desktopHeight = 0;
    GetDesktopSize(&desktopWidth, &desktopHeight);
    // The size is set before Show, which stretches the label over it.
    width = static_cast<int>(desktopWidth);
    height = 100;
    paintOff = 1;
    Control("Image_Direct").visible = false;
    SetBannerText(key, BANNER_BLACK);
    Show();
}

void DirectForm::SetBannerText(const char* key, uint32_t colour, const std::wstring& prefix) {
    auto& label = Control("Label1");
    // A key without a text keeps the caption the label already has.
    label.caption = prefix + LanguageTextOr(key, label.caption);
    label.colour = colour;
    label.visible = true;
}

void DirectForm::AppendDot() { Control("Label1").caption += L"."; }

void DirectForm::OnKeyDown(unsigned vk) {
    if (vk == 27) SetCalibrationCancel(1);
}

void DirectForm::DrawDirectTarget(std::vector<Shape>& out, int record) const {
    const _DIRECT_TARGET& t = targets[static_cast<size_t>(record)];
    if (t.shown != 1) return;
    const bool done = t.done == 1;
    AddTargetRings(out, t.x, t.y, TARGET_BLUE, done);
    if (!done) DrawTargetPrompt(out, kDirectPromptKeys[record]);
}

// Estimates the text width and takes the largest of three sizes that fits. With width 800 and 40
// characters at half width, n is 20 and x is (800 - 340) / 2 = 230 at size 15. With 100 full
// characters both larger sizes give a negative x, so size 8 is used from x = 0.
void DirectForm::DrawTargetPrompt(std::vector<Shape>& out, const char* key) const {
    const auto text = GetLanguageText(key);
    if (!text || text->empty()) return;
    int n = static_cast<int>(text->size());
    if (narrowTextFlag == 1) n /= 2;
    int x = (width - 17 * n) / 2;
    int size = 15;
    if (x <= 0) {
        x = (width - 14 * n) / 2;
        size = 12;
        if (x < 0) {
            x = std::max(0, (width - 10 * n) / 2);
            size = 8;
        }
    }
    out.push_back({Shape::TEXT, x, height / 2 - 100, 0, 0, TARGET_BLUE, false, *text, size});
}

std::vector<Shape> DirectForm::PaintShapes() {
    std::vector<Shape> out;
    if (paintOff != 0) return out;
    for (int i = 0; i < 5; ++i) DrawDirectTarget(out, i);
    return out;
}

DirectNewForm::DirectNewForm() : FormModel(L"FormDirectNew", 488, 281) { titleBar = false; }

void DirectNewForm::ClearClusterTargets() {
    for (auto& t : targets_) t.state = CLUSTER_HIDDEN;
}

void DirectNewForm::SetClusterTargets(const TargetPosition* positions, int n) {
    // Positions beyond kTargets are ignored; records past n keep their former state until
    // ClearClusterTargets hides them.
    for (int i = 0; i < n && i < kTargets; ++i) targets_[static_cast<size_t>(i)] = {positions[i].x, positions[i].y, CLUSTER_PENDING};
}

void DirectNewForm::SetClusterTargetState(int record, int32_t state) {
    if (record >= 0 && record < kTargets) targets_[static_cast<size_t>(record)].state = state;
}

void DirectNewForm::DrawClusterTarget(std::vector<Shape>& out, int x, int y, int32_t state) {
    const uint32_t colour = state == CLUSTER_CURRENT ? TARGET_RED : state == CLUSTER_DONE ? TARGET_BLUE : TARGET_BLACK;
    AddTargetRings(out, x, y, colour, state == CLUSTER_DONE);
}

std::vector<Shape> DirectNewForm::PaintClusterTargets() {
    clusterBlink = 1 - clusterBlink;
    lastPaint_.clear();
    for (const auto& t : targets_) {
        if (t.state == CLUSTER_HIDDEN || (t.state == CLUSTER_CURRENT && clusterBlink == 0)) continue;
        DrawClusterTarget(lastPaint_, t.x, t.y, t.state);
    }
    return lastPaint_;
}

void DirectNewForm::OnKeyDown(unsigned vk) {
    if (vk == 27) SetCalibrationCancel(1);
}

void DirectNewForm::Close() {
    ClearClusterTargets();
    lastPaint_.clear();
    FormModel::Close();
}

}  // namespace quorvel
