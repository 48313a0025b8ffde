// The upload page and the verification code page.
#include "cloudshelf/UploadDlg.h"

#include "cloudshelf/ShelfbayDlg.h"
#include "oscore/Text.h"
#include "osui/ShowDesktop.h"
#include "wirecourier/FileInfo.h"

namespace {

// One dialog class serves two pages, chosen by m_nMode: 0 picks a file and uploads it, any other
// value takes a verification code. OnInitDialog builds the buttons and the shared input box for
// the mode, and RunAction sends each button's id to its method. Requests go out through the
// shelf's browser, so without a shelf nothing is sent.
void RegisterUploadTemplate() {
    RegisterPageTemplate(kUploadTemplate,
                         {{WC_EDIT, L"", kUploadInputId, WS_VISIBLE | ES_AUTOHSCROLL, RECT{35, 150, 275, 185}}});
}

}  // namespace

// Returns the key of the refusal text, or null when the size will do. A file of exactly the
// maximum passes.
const wchar_t* UploadSizeRefusal(int64_t bytes) {
    if (bytes > kUploadMaxBytes) return L"FileLarge";
    if (bytes == 0) return L"FileSmall";
    return nullptr;
}

CUploadDlg::CUploadDlg() : CAccountPage(kUploadTemplate) { RegisterUploadTemplate(); }

BOOL CUploadDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    BtnInfoList records = {
        {BTN_SELECT_FILE, L"SelectFile", 4074, 4075, 4076, 4077, 210, 205, 69, 29, {}},
        {kPageExitId, L"Exit", 4060, 4061, 4062, 4063, 270, 20, 24, 25, {}},
    };
    if (m_nMode == 0) records.push_back({BTN_UPLOAD, L"Upload", 4078, 4079, 4080, 4081, 35, 290, 240, 40, {}});
    else {
        records.push_back({BTN_SUBMIT, L"Submit", 4078, 4079, 4080, 4081, 35, 250, 240, 40, {}});
        records.push_back({BTN_DESKTOP, L"Desktop", 4078, 4079, 4080, 4081, 35, 295, 240, 40, {}});
    }
    StartPage(std::move(records), 309, 377);
    // The select button is in the records of both modes, so the code page has to hide it.
    for (CPngButton* button : m_buttons)
        if (button->GetDlgCtrlID() == BTN_SELECT_FILE && m_nMode != 0) button->ShowWindow(SW_HIDE);
    m_input.SubclassWindow(::GetDlgItem(m_hWnd, kUploadInputId));
    if (m_nMode == 0) {
        m_input.SetWindowText(Text(L"ResName"));
        // Read-only, because Upload sends m_strFilePath and not the box's text; typing here would
        // change nothing.
        m_input.SendMessage(EM_SETREADONLY, TRUE, 0);
    } else {
        m_input.SetWindowText(L"");
        m_input.SetHint(Text(L"InputCode"));
    }
    m_strFilePath.clear();
    return TRUE;
}

void CUploadDlg::RunAction(int id) {
    switch (id) {
        case BTN_SELECT_FILE: return SelectFile();
        case BTN_UPLOAD: return Upload();
        case BTN_SUBMIT: return Submit();
        case kPageExitId: return ExitPage();
        case BTN_DESKTOP: osui::ToggleShowDesktop(); return;  // refused by the desktop: nothing to do
        default: return;
    }
}

void CUploadDlg::SelectFile() {
    osui::FileDialogRequest request;
    request.title = Text(L"SelectFile");
    request.filter = L"All Supports Files(*.*)||";
    // A cancelled dialog keeps the earlier choice.
    if (const auto path = osui::ShowFileDialog(nullptr, request)) {
        m_strFilePath = *path;
        m_input.SetWindowText(m_strFilePath);
    }
}

void CUploadDlg::Upload() {
    if (m_strFilePath.empty() || !m_pShelf) return;
    // Starts at 0, so a size that is never filled in is refused as FileSmall.
    int64_t size = 0;
    GetUploadFileSize(m_strFilePath.c_str(), &size);
    if (const wchar_t* refusal = UploadSizeRefusal(size)) return Tell(Text(refusal));
    m_pShelf->m_pBrowser->SendUploadReq(m_strFilePath);
}

void CUploadDlg::Submit() {
    m_strCode = m_input.GetWindowText();
    // The limit counts CP936 bytes, not characters: two Chinese characters take four.
    if (os::ToCp936(m_strCode).size() > kCodeMaxBytes) return Tell(Text(L"CodeLenError"));
    // The last argument is true only in mode 2; the other code modes send the same request with
    // false.
    if (m_nMode != 0 && m_pShelf) m_pShelf->m_pBrowser->SendVerifyEmailReq(m_strCode, m_nMode == 2);
}

PageLook CUploadDlg::Look() const {
    PageLook look;
    look.copiesFrame = true;
    look.texts = {{Text(m_nMode == 0 ? L"Upload" : L"Authenticate"), 18, 20, 251, 25, 20, LanguageFace(), 12}};
    return look;
}
