// Password recovery, user information and the change of password or e-mail address.
#include "cloudshelf/AccountDialogs.h"

#include "cloudshelf/InfoDatabase.h"
#include "cloudshelf/ShelfbayDlg.h"
#include "oscore/Text.h"
#include "osui/Input.h"

namespace {

constexpr int kFindIds[2] = {FIND_NAME, FIND_EMAIL};
constexpr const wchar_t* kFindHints[2] = {L"InputName", L"InputEmail"};
constexpr int kModifyIds[5] = {MOD_CURRENT, MOD_NEW, MOD_AGAIN, MOD_PASSWORD, MOD_EMAIL};
constexpr const wchar_t* kModifyHints[5] = {L"InputPW", L"InputNewPW", L"ConfirmPW", L"InputPW", L"InputNewEmail"};

// A page's edit boxes from its template, with their hints.
template <size_t N>
void BindBoxes(CAccountPage& page, CMyEditCtrl (&boxes)[N], const int (&ids)[N], const wchar_t* const (&hints)[N]) {
    for (size_t i = 0; i < N; ++i) {
        boxes[i].SubclassWindow(::GetDlgItem(page.m_hWnd, ids[i]));
        boxes[i].SetHint(page.m_pShelf ? page.m_pShelf->m_pBrowser->Text(hints[i]) : hints[i]);
        boxes[i].SetWindowText(L"");
    }
}

template <size_t N>
PageTexts Read(const CMyEditCtrl (&boxes)[N], size_t first = 0) {
    PageTexts page;
    for (size_t i = 0; i < N; ++i) {
        page.texts[first + i] = boxes[i].GetWindowText();
        page.hints[first + i] = boxes[i].m_strHint;
    }
    return page;
}

void Overwrite(PageTexts& page) {
    for (std::wstring& text : page.texts) OverwriteSecret(text);
}

std::vector<DialogControl> Edits(const int* ids, const RECT* places, const DWORD* styles, size_t count) {
    std::vector<DialogControl> controls;
    for (size_t i = 0; i < count; ++i)
        controls.push_back({WC_EDIT, L"", ids[i], WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | styles[i], places[i]});
    return controls;
}

void RegisterTemplates() {
    const RECT findPlaces[2] = {{35, 100, 275, 135}, {35, 180, 275, 215}};
    const DWORD plain[5] = {0, 0, 0, 0, 0};
    RegisterPageTemplate(kFindPasswordTemplate, Edits(kFindIds, findPlaces, plain, 2));
    const RECT modifyPlaces[5] = {
        {35, 80, 275, 115}, {35, 140, 275, 175}, {35, 200, 275, 235}, {35, 100, 275, 135}, {35, 180, 275, 215}};
    const DWORD secret[5] = {ES_PASSWORD, ES_PASSWORD, ES_PASSWORD, ES_PASSWORD, 0};
    RegisterPageTemplate(kModifyTemplate, Edits(kModifyIds, modifyPlaces, secret, 5));
    RegisterPageTemplate(kInfoTemplate, {});
}

}  // namespace

const wchar_t* FindPasswordRefusal(const PageTexts& p) {
    if (const wchar_t* r = FieldRefusal(p.texts[0], p.hints[0], L"InputName", kLoginNameBytes)) return r;
    if (!CheckNameChars(p.texts[0])) return L"HaveILegal";
    return FieldRefusal(p.texts[1], p.hints[1], L"InputEmail", kEmailBytes);
}

const wchar_t* ModifyPasswordRefusal(const PageTexts& p) {
    if (const wchar_t* r = SecretRefusal(p.texts[0], p.hints[0], L"InputPW", kPasswordMaxBytes, kPasswordMinBytes, false))
        return r;
    if (const wchar_t* r = SecretRefusal(p.texts[1], p.hints[1], L"InputNewPW", kPasswordMaxBytes, kPasswordMinBytes, true))
        return r;
    if (p.texts[1] == p.texts[0]) return L"PWSame";
    if (p.texts[2] != p.texts[1]) return L"NotSame";
    return nullptr;
}

const wchar_t* ModifyEmailRefusal(const PageTexts& p) {
    if (const wchar_t* r = SecretRefusal(p.texts[3], p.hints[3], L"InputPW", kEmailBytes, 0, true)) return r;
    return os::ToCp936(p.texts[4]).size() > kEmailBytes ? L"" : nullptr;
}

// ---- password recovery ----

CForgetPWDlg::CForgetPWDlg() : CAccountPage(kFindPasswordTemplate) { RegisterTemplates(); }

BOOL CForgetPWDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    StartPage({{BTN_FIND_PW, L"FindPW", 4070, 4071, 4072, 4073, 35, 260, 240, 30, {}},
               {BTN_FIND_CANCEL, L"Cancel", 4070, 4071, 4072, 4073, 35, 310, 240, 30, {}}},
              309, 377);
    MoveWindow(m_nX, m_nY, 309, 377);  // where the login page stood
    BindBoxes(*this, m_boxes, kFindIds, kFindHints);
    return TRUE;
}

void CForgetPWDlg::RunAction(int id) {
    if (id == BTN_FIND_CANCEL) {
        ClipCursor(nullptr);  // a confinement the resource window may have set ends with the page
        return ExitPage();
    }
    if (id != BTN_FIND_PW) return;
    const PageTexts page = Read(m_boxes);
    if (const wchar_t* refusal = FindPasswordRefusal(page)) return TellRefusal(refusal);
    if (m_pShelf) m_pShelf->m_pBrowser->SendFindPWReq(page.texts[0], page.texts[1]);
}

// ---- user information ----

CInfoDlg::CInfoDlg() : CAccountPage(kInfoTemplate) { RegisterTemplates(); }

BOOL CInfoDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    StartPage({{BTN_MODIFY_PW, L"ModifyPW", 4070, 4071, 4072, 4073, 35, 200, 240, 30, {}},
               {BTN_MODIFY_INFO, L"ModifyInfo", 4070, 4071, 4072, 4073, 35, 240, 240, 30, {}},
               {BTN_LOGOUT, L"Logout", 4070, 4071, 4072, 4073, 35, 280, 240, 30, {}},
               {BTN_UNSUBSCRIBE, L"Unsubscribe", 4070, 4071, 4072, 4073, 35, 320, 240, 30, {}},
               {kPageExitId, L"Exit", 4060, 4061, 4062, 4063, 270, 20, 24, 25, {}}},
              309, 377);
    if (m_pShelf) m_pShelf->m_bLoginAfterDownload = 0;
    LoadUser();
    return TRUE;
}

void CInfoDlg::LoadUser() {
    if (!m_pDatabase || !m_pShelf) return;
    CppSQLite3Query query;
    if (!m_pDatabase->Select(query, DB_SELECT_USER, m_pShelf->m_pBrowser->m_strUserName.c_str())) return;
    m_strName.clear();
    m_strEmail.clear();
    try {
        if (!query.eof()) {
            m_strName = os::FromUtf8(query.getStringField(query.fieldIndex("FName")));
            m_strEmail = os::FromUtf8(query.getStringField(query.fieldIndex("FEmail")));
        }
    } catch (const CppSQLite3Exception&) {
    }
}

void CInfoDlg::RunAction(int id) {
    m_nLastButton = id;
    if (!m_pShelf) return id == kPageExitId ? ExitPage() : void();
    switch (id) {
        case kPageExitId:
            if (m_pFrame && m_pFrame->m_hWnd) m_pFrame->ShowWindow(SW_HIDE);
            return EndDialog(1);
        case BTN_UNSUBSCRIBE: m_pShelf->m_bLoginAfterDownload = 1; [[fallthrough]];
        case BTN_LOGOUT: return m_pShelf->m_pBrowser->SendLogoutReq();
        case BTN_MODIFY_PW: return m_pShelf->OpenModifyPage(0);
        case BTN_MODIFY_INFO: return m_pShelf->OpenModifyPage(1);
        default: return;
    }
}

// ---- change of password or e-mail address ----

CModifyDlg::CModifyDlg() : CAccountPage(kModifyTemplate) { RegisterTemplates(); }

CModifyDlg::~CModifyDlg() { ClearSecrets(); }

BOOL CModifyDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    StartPage({{BTN_MODIFY, L"Modify", 4070, 4071, 4072, 4073, 35, 260, 240, 30, {}},
               {BTN_MODIFY_CANCEL, L"Cancel", 4070, 4071, 4072, 4073, 35, 310, 240, 30, {}}},
              309, 377);
    BindBoxes(*this, m_boxes, kModifyIds, kModifyHints);
    for (int i = 0; i < 5; ++i) {
        m_boxes[i].ShowWindow((i < 3) == (m_nMode == 0) ? SW_SHOW : SW_HIDE);
        m_boxes[i].SendMessage(EM_LIMITTEXT, i == 4 ? kEmailBytes : kPasswordMaxBytes, 0);
    }
    return TRUE;
}

void CModifyDlg::RunAction(int id) {
    if (id == BTN_MODIFY_CANCEL) return ExitPage();
    if (id != BTN_MODIFY) return;
    PageTexts page = Read(m_boxes);
    const wchar_t* refusal = m_nMode == 0 ? ModifyPasswordRefusal(page) : ModifyEmailRefusal(page);
    if (refusal) {
        TellRefusal(refusal);
    } else if (m_pShelf && m_nMode == 0) {
        m_pShelf->m_pBrowser->SendModifyPWReq(page.texts[0], page.texts[1]);
    } else if (m_pShelf) {
        m_pShelf->m_pBrowser->SendModifyInfoReq(page.texts[3], page.texts[4]);
    }
    Overwrite(page);
}

void CModifyDlg::ClearSecrets() {
    for (int i : {0, 1, 2, 3})
        if (m_boxes[i].m_hWnd) m_boxes[i].SetWindowText(L"");
}

void CModifyDlg::OnCancel() {
    ClearSecrets();
    CDialogEx::OnCancel();
}

// Not layered: the recovery page covers the login page whole.
PageLook CForgetPWDlg::Look() const {
    PageLook look;
    look.colourKeyed = false;
    look.copiesFrame = true;
    look.texts = {{Text(L"FindPW"), 18, 20, 251, 25}};
    return look;
}

// The title, the two labels (right-aligned) and the user's name and e-mail address.
PageLook CInfoDlg::Look() const {
    PageLook look;
    const std::wstring face = LanguageFace();
    const float label = English() ? 13.f : 17.f;
    look.texts = {{Text(L"UserInformation"), 18, 15, 251, 35, 18, face, 12},
                  {Text(L"UserName") + L" :", 14, 97, 86, 23, label, face, 13},
                  {Text(L"EMail") + L" :", 14, 150, 86, 35, label, face, 13},
                  {m_strName, 102, 97, 193, 23, 15, face, 12},
                  {m_strEmail, 102, 150, 193, 35, 15, face, 12}};
    return look;
}

PageLook CModifyDlg::Look() const {
    PageLook look;
    look.copiesFrame = true;
    look.texts = {{Text(m_nMode == 0 ? L"ModifyPW" : L"ModifyInfo"), 18, 20, 251, 25}};
    return look;
}
