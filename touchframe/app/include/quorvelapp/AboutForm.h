#pragma once
// The about form: version, the maker's two labels (shown only while every connected frame is one of
// the maker's own), the manual by language.
#include <string>

#include "quorvelapp/Forms.h"

namespace quorvel {

constexpr const wchar_t* kSoftwareVersion = L"R01B112";

class AboutForm : public FormModel {
public:
    AboutForm();
    void Show() override;  // FormShow: UpdateMakerLabels
    void UpdateMakerLabels();
    void ShowMakerLabels();
    void ApplyAboutTexts();
    void OnKeyDown(unsigned vk) override;  // F3 shows the maker labels, Escape closes
    std::wstring CompanyName() const;
    std::string ManualPath() const;  // "Manual/help_<language>.pdf" beside the program
    void OpenManual() const;
};

// "TraditionalChinese", "SimplifiedChinese" or "English" for a LanguageNum.
const char* ManualLanguage(int32_t lcid);

}  // namespace quorvel
