// The login page and its input controls.
#include "cloudshelf/LoginDlg.h"

#include <algorithm>

#include "cloudshelf/InfoDatabase.h"
#include "cloudshelf/ShelfbayDlg.h"
#include "oscore/Text.h"

namespace {

void RegisterLoginTemplate() {
    RegisterPageTemplate(
        kLoginTemplate,
        {{WC_COMBOBOX, L"", kLoginNameId, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | CBS_SORT, RECT{35, 85, 275, 125}},
         {WC_EDIT, L"", kLoginPasswordId, WS_VISIBLE | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL,
          RECT{35, 165, 275, 200}}});
}

}  // namespace

LoginCheck CheckLoginInput(const std::wstring& name, const std::wstring& password, const std::wstring& nameHint,
                           const std::wstring& passwordHint) {
    if (os::ToCp936(name).size() > kLoginNameBytes) return LoginCheck::NameTooLong;
    if (name.empty() || name == nameHint) return LoginCheck::NameMissing;
    const size_t passwordBytes = os::ToCp936(password).size();
    if (passwordBytes > kPasswordMaxBytes) return LoginCheck::PasswordTooLong;
    if (passwordBytes < kPasswordMinBytes) return LoginCheck::PasswordTooShort;
    if (password == passwordHint) return LoginCheck::PasswordMissing;
    return LoginCheck::Pass;
}

void CMyEditCtrl::SetHint(const std::wstring& hint) {
    m_strHint = hint;
    if (m_hWnd) SendMessage(EM_SETCUEBANNER, 1, reinterpret_cast<LPARAM>(m_strHint.c_str()));
}

CLoginDlg::CLoginDlg() : CAccountPage(kLoginTemplate) { RegisterLoginTemplate(); }

CLoginDlg::~CLoginDlg() { OverwriteSecret(m_strPassword); }

BOOL CLoginDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    StartPage({{BTN_PAGE_LOGIN, L"Login", 4045, 4046, 4047, 4048, 40, 300, 96, 40, {}},
               {BTN_PAGE_REGISTER, L"Register", 4045, 4046, 4047, 4048, 165, 300, 96, 40, {}},
               {BTN_PAGE_EXIT, L"Exit", 4060, 4061, 4062, 4063, 265, 20, 24, 24, {}}},
              306, 374);
    m_name.SubclassWindow(::GetDlgItem(m_hWnd, kLoginNameId));
    m_password.SubclassWindow(::GetDlgItem(m_hWnd, kLoginPasswordId));
    m_password.SendMessage(EM_LIMITTEXT, kPasswordMaxBytes, 0);
    m_name.m_strHint = Text(L"InputName");
    m_password.SetHint(Text(L"InputPW"));
    FillNames();
    m_password.SetFocus();
    return TRUE;
}

void CLoginDlg::FillNames() {
    m_name.ResetContent();
    if (!m_pDatabase) return;
    CppSQLite3Query query;
    if (!m_pDatabase->Select(query, DB_SELECT_USER_NAMES, nullptr)) return;
    // A cache error part way keeps the names read so far.
    try {
        for (; !query.eof(); query.nextRow()) {
            std::wstring name = os::FromUtf8(query.getStringField(0));
            if (name.size() > 260) name.resize(260);
            m_name.AddString(name.c_str());  // the box keeps its list sorted
        }
    } catch (const CppSQLite3Exception&) {
    }
}

bool CLoginDlg::CheckInput() {
    m_strName = m_name.GetWindowText();
    OverwriteSecret(m_strPassword);
    m_strPassword = m_password.GetWindowText();
    switch (CheckLoginInput(m_strName, m_strPassword, m_name.m_strHint, m_password.m_strHint)) {
        case LoginCheck::Pass: return true;
        case LoginCheck::NameMissing: Tell(m_name.m_strHint); return false;
        case LoginCheck::PasswordTooShort: Tell(Text(L"PWLenLess")); return false;
        case LoginCheck::PasswordMissing: Tell(m_password.m_strHint); return false;
        default: return false;  // too long: nothing is said
    }
}

void CLoginDlg::RunAction(int id) {
    switch (id) {
        case BTN_PAGE_LOGIN:
            if (CheckInput() && m_pShelf) m_pShelf->m_pBrowser->SendLoginReq(m_strName, m_strPassword);
            OverwriteSecret(m_strPassword);
            return;
        case BTN_PAGE_REGISTER:
            // The registration page opens once this page's loop has ended.
            ExitPage();
            if (m_pShelf) m_pShelf->PostMessage(WM_COMMAND, BTN_PAGE_REGISTER, 0);
            return;
        case BTN_PAGE_EXIT: return ExitPage();
        default: return;
    }
}

void CLoginDlg::OnLButtonUp(UINT flags, POINT point) {
    // The "forgotten password" link.
    const RECT link{80, 215, 275, 235};
    if (m_pShelf && point.x >= link.left && point.x < link.right && point.y >= link.top && point.y < link.bottom) {
        RECT at{};
        GetWindowRect(&at);
        m_pShelf->OpenFindPasswordPage(at.left, at.top);
    }
    CAccountPage::OnLButtonUp(flags, point);
}

int CLoginDlg::ReturnAction() const { return m_password.GetWindowText().empty() ? 0 : BTN_PAGE_LOGIN; }

void CLoginDlg::ForgetPassword() {
    OverwriteSecret(m_strPassword);
    if (m_password.m_hWnd) m_password.SetWindowText(L"");
}

void CLoginDlg::OnCancel() {
    ForgetPassword();
    CDialogEx::OnCancel();
}

// The title and the "forgotten password" link, in the language's face; the page is dark, not keyed.
PageLook CLoginDlg::Look() const {
    PageLook look;
    look.fill = RGB(4, 0, 0);
    look.texts = {{Text(L"Login"), 18, 10, 251, 40, 20, LanguageFace(), 12},
                  {Text(L"ForgetPassWord"), 80, 215, 195, 20, English() ? 16.f : 18.f, LanguageFace(), 13}};
    return look;
}
