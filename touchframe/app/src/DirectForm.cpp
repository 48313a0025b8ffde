#include "quorvelapp/DirectForm.h"

#include "quorvelapp/Language.h"
#include "quorvelcore/Device.h"
#include "quorvelcore/Machine.h"

namespace quorvel {

uint8_t NarrowTextFlagFor(int32_t lcid) { return lcid == 2052 || lcid == 3076 ? 0 : 1; }

void DirectForm::ShowBanner(const char* key) {
    double desktopWidth = 0, desktopHeight = 0;
    GetDesktopSize(&desktopWidth, &desktopHeight);
    width = static_cast<int>(desktopWidth);
    height = 100;
    paintOff = 1;
    Control("Image_Direct").visible = false;
    SetBannerText(key, BANNER_BLACK);
    Show();
}

void DirectForm::SetBannerText(const char* key, uint32_t colour, const std::wstring& prefix) {
    auto& label = Control("Label1");
    label.caption = prefix + LanguageTextOr(key, label.caption);
    label.colour = colour;
    label.visible = true;
}

void DirectForm::AppendDot() { Control("Label1").caption += L"."; }

void DirectForm::OnKeyDown(unsigned vk) {
    if (vk == 27) SetCalibrationCancel(1);
}

}  // namespace quorvel
