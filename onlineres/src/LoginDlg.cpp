// The login page and its input controls.
#include "cloudshelf/LoginDlg.h"

#include <algorithm>

#include "cloudshelf/InfoDatabase.h"
#include "cloudshelf/ShelfbayDlg.h"
#include "groundwork/PathUtil.h"
#include "oscore/Library.h"
#include "oscore/Text.h"
#include "osui/Input.h"
#include "widgetry/MsgBox.h"

namespace {

constexpr WPARAM kVkF4 = VK_F1 + 3;

HMODULE OwnModule() {
    static const HMODULE module = os::LibraryHandleOf(reinterpret_cast<const void*>(&OwnModule));
    return module;
}

void RegisterLoginTemplate() {
    static const bool once = [] {
        DialogTemplate page;
        page.style = WS_POPUP;
        page.rect = RECT{0, 0, 306, 374};
        page.controls = {
            {WC_COMBOBOX, L"", kLoginNameId, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, RECT{35, 85, 275, 125}},
            {WC_EDIT, L"", kLoginPasswordId, WS_VISIBLE | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL,
             RECT{35, 165, 275, 200}},
        };
        for (HMODULE module : {HMODULE{}, OwnModule()}) osui::RegisterDialogTemplate(module, kLoginTemplate, page);
        return true;
    }();
    (void)once;
}

void Overwrite(std::wstring& secret) {
    std::fill(secret.begin(), secret.end(), L'\0');
    secret.clear();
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

int MyComBox::AddSorted(const std::wstring& name) const {
    int at = 0;
    const int count = GetCount();
    while (at < count && GetLBText(at) < name) ++at;
    return InsertString(at, name.c_str());
}

CLoginDlg::CLoginDlg() : CDialogEx(kLoginTemplate) { RegisterLoginTemplate(); }

CLoginDlg::~CLoginDlg() {
    Overwrite(m_strPassword);
    DeleteAllButton(m_buttons);
    if (m_hMemDC) DeleteDC(m_hMemDC);
}

intptr_t CLoginDlg::RunPage(HBITMAP frameBackground, int originX, int originY) {
    m_hBackground = frameBackground;
    m_nX = originX;
    m_nY = originY;
    const HMODULE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(OwnModule());
    const intptr_t result = DoModal();
    AfxSetResourceHandle(previous);
    return result;
}

BOOL CLoginDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    DeleteAllButton(m_buttons);
    m_records.clear();
    if (m_hMemDC) DeleteDC(m_hMemDC);
    MoveWindow(m_nX + 100, m_nY + 70, 306, 374);
    HDC dc = GetDC(m_hWnd);
    m_hMemDC = CreateCompatibleDC(dc);
    m_records = {
        {BTN_PAGE_LOGIN, L"Login", 4045, 4046, 4047, 4048, 40, 300, 96, 40, {}},
        {BTN_PAGE_REGISTER, L"Register", 4045, 4046, 4047, 4048, 165, 300, 96, 40, {}},
        {BTN_PAGE_EXIT, L"Exit", 4060, 4061, 4062, 4063, 265, 20, 24, 24, {}},
    };
    AddBtnList(m_records, m_buttons, this, m_hBackground, m_hMemDC, dc, 0);
    ReleaseDC(m_hWnd, dc);
    m_name.SubclassWindow(::GetDlgItem(m_hWnd, kLoginNameId));
    m_password.SubclassWindow(::GetDlgItem(m_hWnd, kLoginPasswordId));
    m_password.SendMessage(EM_LIMITTEXT, kPasswordMaxBytes, 0);
    m_name.m_strHint = m_pShelf ? m_pShelf->m_pBrowser->Text(L"InputName") : L"InputName";
    m_password.m_strHint = m_pShelf ? m_pShelf->m_pBrowser->Text(L"InputPW") : L"InputPW";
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
            m_name.AddSorted(name);
        }
    } catch (const CppSQLite3Exception&) {
    }
}

bool CLoginDlg::CheckInput() {
    m_strName = m_name.GetWindowText();
    Overwrite(m_strPassword);
    m_strPassword = m_password.GetWindowText();
    const auto tell = [this](const std::wstring& text) {
        QvMessageBox(text.c_str(), QuorvelUtil::FS::GetAppName().c_str(), MB_ICONEXCLAMATION | MB_TOPMOST);
    };
    switch (CheckLoginInput(m_strName, m_strPassword, m_name.m_strHint, m_password.m_strHint)) {
        case LoginCheck::Pass: return true;
        case LoginCheck::NameMissing: tell(m_name.m_strHint); return false;
        case LoginCheck::PasswordTooShort:
            tell(m_pShelf ? m_pShelf->m_pBrowser->Text(L"PWLenLess") : L"PWLenLess");
            return false;
        case LoginCheck::PasswordMissing: tell(m_password.m_strHint); return false;
        default: return false;  // too long: nothing is said
    }
}

void CLoginDlg::RunAction(int id) {
    switch (id) {
        case BTN_PAGE_LOGIN:
            if (CheckInput() && m_pShelf) m_pShelf->m_pBrowser->SendLoginReq(m_strName, m_strPassword);
            Overwrite(m_strPassword);
            return;
        case BTN_PAGE_REGISTER:
        case BTN_PAGE_EXIT:
            if (m_pFrame && m_pFrame->m_hWnd) m_pFrame->ShowWindow(SW_HIDE);
            OnCancel();
            return;
        default: return;
    }
}

BOOL CLoginDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_BUTTON_CLICKED) return RunAction(static_cast<int>(msg->lParam)), TRUE;
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return TRUE;
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        if (!m_password.GetWindowText().empty()) RunAction(BTN_PAGE_LOGIN);
        return TRUE;
    }
    if (msg->message == WM_SYSKEYDOWN && msg->wParam == kVkF4) return TRUE;
    return CDialogEx::PreTranslateMessage(msg);
}

LRESULT CLoginDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_BUTTON_CLICKED) return RunAction(static_cast<int>(lParam)), 0;
    return CDialogEx::WindowProc(msg, wParam, lParam);
}

void CLoginDlg::ForgetPassword() {
    Overwrite(m_strPassword);
    if (m_password.m_hWnd) m_password.SetWindowText(L"");
}

void CLoginDlg::OnCancel() {
    ForgetPassword();
    CDialogEx::OnCancel();
}
