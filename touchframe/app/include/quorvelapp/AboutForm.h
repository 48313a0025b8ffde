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
    void Show() override;  // FormShow: UpdateMakerLabels, after the labels' reveal is dropped
    // The labels by the frames (the connect pass's refresh too); a reveal holds until the next Show.
    void UpdateMakerLabels();
    // F3 and Ctrl+Alt+F11: the labels are shown until the form is shown again.
    void ShowMakerLabels();
    void ApplyAboutTexts();
    void OnKeyDown(unsigned vk) override;  // F3 shows the maker labels, Escape closes
    std::wstring CompanyName() const;
    std::string ManualPath() const;  // "Manual/help_<language>.pdf" beside the program
    void OpenManual() const;

private:
    bool revealed_ = false;
};

// "TraditionalChinese", "SimplifiedChinese" or "English" for a LanguageNum.
const char* ManualLanguage(int32_t lcid);

}  // namespace quorvel
