#pragma once
// The calibration window as the progress banner of long device operations: a desktop-wide strip with
// one centred text, black while working, red on failure, blue on success. (Its targets come with the
// calibration forms.)
#include <cstdint>
#include <string>

#include "quorvelapp/Forms.h"

namespace quorvel {

constexpr uint32_t BANNER_BLACK = 0x000000;
constexpr uint32_t BANNER_RED = 0x0000FF;   // COLORREF order
constexpr uint32_t BANNER_BLUE = 0xFF0000;

class DirectForm : public FormModel {
public:
    DirectForm() : FormModel(L"FormDirect", 488, 281) {}
    void ShowBanner(const char* key);  // the key's text, black on white, desktop-wide and 100 high
    void SetBannerText(const char* key, uint32_t colour, const std::wstring& prefix = L"");
    void AppendDot();
    std::wstring BannerText() { return Control("Label1").caption; }
    uint32_t BannerColour() { return Control("Label1").colour; }
    void OnKeyDown(unsigned vk) override;  // Escape cancels the running point wait

    uint8_t narrowTextFlag = 1;
    uint8_t paintOff = 1;
};

uint8_t NarrowTextFlagFor(int32_t lcid);  // 0 for 2052 and 3076

}  // namespace quorvel
