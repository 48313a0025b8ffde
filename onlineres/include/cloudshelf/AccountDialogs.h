#pragma once
// The other account pages: password recovery, the logged-in user's information (Logout, Unsubscribe,
// the ways to change the password or the e-mail address) and the change itself.
#include <string>

#include "cloudshelf/AccountPage.h"
#include "cloudshelf/LoginDlg.h"

inline constexpr UINT kInfoTemplate = 9007, kModifyTemplate = 9008, kFindPasswordTemplate = 9009;
enum AccountControlId : int {
    FIND_NAME = 9005, FIND_EMAIL = 9010,
    MOD_CURRENT = 9010, MOD_NEW = 9006, MOD_AGAIN = 9013, MOD_PASSWORD = 9014, MOD_EMAIL = 9015,
};
enum AccountButtonId : int {
    BTN_LOGOUT = 1013, BTN_UNSUBSCRIBE = 1014, BTN_MODIFY_PW = 1015, BTN_MODIFY_INFO = 1016,
    BTN_MODIFY = 1017, BTN_MODIFY_CANCEL = 1018, BTN_FIND_PW = 1019, BTN_FIND_CANCEL = 1020,
};

// The boxes of a page with their hints (the texts of their keys); texts[i] is what box i holds.
struct PageTexts {
    std::wstring texts[5];
    std::wstring hints[5];
};
WB_EXPORT const wchar_t* FindPasswordRefusal(const PageTexts& page);  // 0 name, 1 e-mail
WB_EXPORT const wchar_t* ModifyPasswordRefusal(const PageTexts& page);  // 0 current, 1 new, 2 again
WB_EXPORT const wchar_t* ModifyEmailRefusal(const PageTexts& page);     // 3 password, 4 new e-mail

class WB_EXPORT CForgetPWDlg : public CAccountPage {
public:
    CForgetPWDlg();
    void RunAction(int id) override;
    CMyEditCtrl m_boxes[2];

protected:
    PageLook Look() const override;
    BOOL OnInitDialog() override;
    int ReturnAction() const override { return BTN_FIND_PW; }
};

class WB_EXPORT CInfoDlg : public CAccountPage {
public:
    CInfoDlg();
    void RunAction(int id) override;
    CInfoDatabase* m_pDatabase = nullptr;
    std::wstring m_strName = L"asdf", m_strEmail = L"name@example.org";
    int m_nLastButton = 0;

protected:
    PageLook Look() const override;
    BOOL OnInitDialog() override;
    int ReturnAction() const override { return 0; }

private:
    void LoadUser();
};

class WB_EXPORT CModifyDlg : public CAccountPage {
public:
    CModifyDlg();
    ~CModifyDlg() override;
    void RunAction(int id) override;
    int m_nMode = 0;  // 0 password, 1 e-mail address
    CMyEditCtrl m_boxes[5];  // current, new, again, password, new e-mail

protected:
    PageLook Look() const override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    int ReturnAction() const override { return BTN_MODIFY; }

private:
    void ClearSecrets();
};
