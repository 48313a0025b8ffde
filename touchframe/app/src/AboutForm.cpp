#include "quorvelapp/AboutForm.h"

#include <exception>

#include "oscore/Process.h"
#include "quorvelapp/Language.h"
#include "quorvelcore/Device.h"
#include "quorvelcore/Folders.h"
#include "quorvelcore/Transport.h"
#include "quorvelcore/UserConfig.h"

namespace quorvel {
namespace {

// These are Windows language ids: Taiwan, Hong Kong and Macau here, mainland China and Singapore
// in the next function.
bool IsTraditional(int32_t lcid) { return lcid == 1028 || lcid == 3076 || lcid == 5124; }
bool IsSimplified(int32_t lcid) { return lcid == 2052 || lcid == 4100; }

// One frame without info, or one neutral frame, is enough for false, and so is having no frame at
// all.
bool MakerFramesOnly() {
    const int n = GetTouchDeviceCount();
    if (n == 0) return false;
    for (int i = 0; i < n; ++i)
        if (!GetDeviceInfo(i) || IsNeutralDevice(i)) return false;
    return true;
}

constexpr Placement kLayout[] = {
    {"GroupBox1", "", 8, 4, 524, 135},
    {"LabelSWVersion", "GroupBox1", 16, 26, 130, 24},
    {"LabelSWVersionInfo", "GroupBox1", 156, 26, 220, 24},
    {"LabelCopyRight", "GroupBox1", 16, 58, 130, 24},
    {"LabelCompanyName", "GroupBox1", 156, 58, 350, 24},
    {"ImageHelp", "GroupBox1", 376, 92, 64, 32},
    {"ImageExit", "GroupBox1", 448, 92, 64, 32},
};

}  // namespace

// The result is part of a file name: 2052 leads ManualPath to "help_SimplifiedChinese.pdf". Ids
// outside both Chinese groups fall back to English.
const char* ManualLanguage(int32_t lcid) {
    return IsTraditional(lcid) ? "TraditionalChinese" : IsSimplified(lcid) ? "SimplifiedChinese" : "English";
}

AboutForm::AboutForm() : FormModel(L"About", 540, 147) {
    alphaBlend = true;
    alphaValue = 215;
    Control("GroupBox1");
    Place(kLayout);
    Control("LabelSWVersionInfo").bold = true;
    Control("LabelCompanyName").bold = true;
    Control("LabelSWVersion").caption = L"SWVersion:";
    Control("LabelSWVersionInfo").caption = kSoftwareVersion;
    Control("LabelCopyRight").caption = L"CopyRight:";
    Control("LabelCompanyName").caption = CompanyName();
    Control("LabelCopyRight").visible = false;  // until the frames are known to be ours
    Control("LabelCompanyName").visible = false;
    Control("ImageHelp").caption = L"?";
    Control("ImageExit").caption = L"X";
    SetAction("ImageHelp", [this] { OpenManual(); });
    SetAction("ImageExit", [this] { Close(); });
    ApplyAboutTexts();
}

void AboutForm::Show() {
    // Cleared before the labels are worked out, or a reveal from the last showing would carry
    // over.
    revealed_ = false;
    UpdateMakerLabels();
    FormModel::Show();
}

void AboutForm::UpdateMakerLabels() {
    // Stays true when the frame query throws, so the labels are then shown.
    bool shown = true;
    try {
        shown = revealed_ || MakerFramesOnly();
    } catch (const std::exception&) {
    }
    Control("LabelCopyRight").visible = shown;
    Control("LabelCompanyName").visible = shown;
}

void AboutForm::ShowMakerLabels() {
    revealed_ = true;
    Control("LabelCopyRight").visible = true;
    Control("LabelCompanyName").visible = true;
}

void AboutForm::ApplyAboutTexts() {
    ApplyFormTitle("FormAbout.FormTitle");
    ApplyText("LabelSWVersion", "FormAbout.LabelSWVersion");
    ApplyText("LabelCopyRight", "FormAbout.LabelCopyRight");
    Control("LabelCompanyName").caption = CompanyName();
}

void AboutForm::OnKeyDown(unsigned vk) {
    // Virtual key codes: 114 is F3, 27 is Escape.
    if (vk == 114 && !Control("LabelCopyRight").visible) ShowMakerLabels();
    if (vk == 27) Close();
}

// The company of this suite's classroom tools; no maker of the frames is named.
std::wstring AboutForm::CompanyName() const {
    const int32_t lcid = GetUserConfig().LanguageNum;
    if (IsTraditional(lcid)) return L"課堂白板工作室";
    if (IsSimplified(lcid)) return L"课堂白板工作室";
    return L"Classroom Whiteboard Workshop";
}

std::string AboutForm::ManualPath() const {
    return QuorvelProgramFolder() + "/Manual/help_" + ManualLanguage(GetUserConfig().LanguageNum) + ".pdf";
}

void AboutForm::OpenManual() const { os::OpenWithDefaultProgram(ManualPath()); }

}  // namespace quorvel
