// The registration page.
#include "cloudshelf/RegisterDlg.h"

#include <algorithm>

#include "cloudshelf/ShelfbayDlg.h"
#include "oscore/Text.h"

namespace {

constexpr int kControlIds[4] = {REG_NAME, REG_PASSWORD, REG_AGAIN, REG_EMAIL};
constexpr const wchar_t* kHintKeys[4] = {L"InputName", L"InputPW", L"ConfirmPW", L"InputEmail"};

void RegisterTemplate() {
    std::vector<DialogControl> controls;
    for (int i = 0; i < 4; ++i) {
        const DWORD secret = (i == 1 || i == 2) ? ES_PASSWORD : 0;
        controls.push_back({WC_EDIT, L"", kControlIds[i], WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | secret,
                            RECT{35, 80 + 55 * i, 275, 115 + 55 * i}});
    }
    RegisterPageTemplate(kRegisterTemplate, std::move(controls));
}


}  // namespace

const wchar_t* RegisterRefusal(const RegisterFields& in, const RegisterFields& hints, const RegisterAnswer& last) {
    if (last.code == 2 && in.name == last.name) return L"NameRepeat";
    if (last.code == 3 && in.email == last.email) return L"EmailRepeat";
    if (const wchar_t* r = FieldRefusal(in.name, hints.name, L"InputName", kLoginNameBytes)) return r;
    if (!CheckNameChars(in.name)) return L"NameILegal";
    if (const wchar_t* r = SecretRefusal(in.password, hints.password, L"InputPW", kPasswordMaxBytes, kPasswordMinBytes, true))
        return r;
    if (in.again != in.password) return L"NotSame";
    return FieldRefusal(in.email, hints.email, L"InputEmail", kEmailBytes);
}

CRegisterDlg::CRegisterDlg() : CAccountPage(kRegisterTemplate) { RegisterTemplate(); }

CRegisterDlg::~CRegisterDlg() { ForgetPasswords(); }

BOOL CRegisterDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    StartPage({{BTN_REGISTER, L"Register", 4045, 4046, 4047, 4048, 37, 300, 96, 40, {}},
               {BTN_REGISTER_CANCEL, L"Cancel", 4045, 4046, 4047, 4048, 165, 300, 96, 40, {}}},
              306, 374);
    m_last = {};
    for (int i = 0; i < 4; ++i) {
        m_boxes[i].SubclassWindow(::GetDlgItem(m_hWnd, kControlIds[i]));
        m_boxes[i].SetHint(Text(kHintKeys[i]));
        m_boxes[i].SendMessage(EM_LIMITTEXT, i == 3 ? kEmailBytes : (i == 0 ? kLoginNameBytes : kPasswordMaxBytes), 0);
    }
    return TRUE;
}

void CRegisterDlg::RunAction(int id) {
    if (id == BTN_REGISTER_CANCEL) {
        if (m_pFrame && m_pFrame->m_hWnd) m_pFrame->ShowWindow(SW_HIDE);
        ForgetPasswords();
        return EndDialog(1);
    }
    if (id != BTN_REGISTER) return;
    m_input = {m_boxes[0].GetWindowText(), m_boxes[1].GetWindowText(), m_boxes[2].GetWindowText(),
               m_boxes[3].GetWindowText()};
    const RegisterFields hints{m_boxes[0].m_strHint, m_boxes[1].m_strHint, m_boxes[2].m_strHint, m_boxes[3].m_strHint};
    const wchar_t* refusal = RegisterRefusal(m_input, hints, m_last);
    m_last.name = m_input.name;
    m_last.email = m_input.email;
    if (!refusal) {
        if (m_pShelf) m_pShelf->m_pBrowser->SendRegisterReq(m_input.name, m_input.password, m_input.email);
    } else {
        TellRefusal(refusal);
    }
    OverwriteSecret(m_input.password);
    OverwriteSecret(m_input.again);
}

void CRegisterDlg::ForgetPasswords() {
    OverwriteSecret(m_input.password);
    OverwriteSecret(m_input.again);
    for (int i : {1, 2})
        if (m_boxes[i].m_hWnd) m_boxes[i].SetWindowText(L"");
}

void CRegisterDlg::OnCancel() {
    ForgetPasswords();
    CDialogEx::OnCancel();
}

// The title in Tahoma whatever the language.
PageLook CRegisterDlg::Look() const {
    PageLook look;
    look.texts = {{Text(L"Register"), 18, 20, 251, 25}};
    return look;
}
