#pragma once
// The upload page (mode 0: choose a file and send it to the user's own folder) and, in modes 1 and 2,
// the page for the code the server mailed (a new account, a changed e-mail address).
#include <cstdint>
#include <string>

#include "cloudshelf/AccountPage.h"
#include "cloudshelf/LoginDlg.h"

inline constexpr UINT kUploadTemplate = 9006;
inline constexpr int kUploadInputId = 9010;
enum UploadButtonId : int { BTN_SELECT_FILE = 1011, BTN_UPLOAD = 1012, BTN_SUBMIT = 1021, BTN_DESKTOP = 1022 };
inline constexpr int64_t kUploadMaxBytes = 31457280;
inline constexpr size_t kCodeMaxBytes = 6;

// What an upload of that many bytes gets: the key of the refusal, or null to send it.
WB_EXPORT const wchar_t* UploadSizeRefusal(int64_t bytes);

class WB_EXPORT CUploadDlg : public CAccountPage {
public:
    CUploadDlg();
    void RunAction(int id) override;

    int m_nMode = 0;  // 0 upload, 1 code of a new account, 2 code of a changed e-mail address
    std::wstring m_strFilePath;
    std::wstring m_strCode;
    CMyEditCtrl m_input;

protected:
    PageLook Look() const override;
    BOOL OnInitDialog() override;
    int ReturnAction() const override { return m_nMode == 0 ? BTN_UPLOAD : BTN_SUBMIT; }

private:
    void SelectFile();
    void Upload();
    void Submit();
};
