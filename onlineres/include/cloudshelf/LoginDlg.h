#pragma once
// The login page: a user name (picked from the cached names or typed) and a password, sent to the
// server; Register and Exit. It runs modally over its page frame; typed passwords never outlive it.
#include <string>

#include "cloudshelf/AccountPage.h"
#include "osui/Controls.h"
#include "osui/Dialogs.h"

class CInfoDatabase;

inline constexpr UINT kLoginTemplate = 9004;
inline constexpr int kLoginNameId = 9012, kLoginPasswordId = 9008;
enum PageButtonId : int { BTN_PAGE_LOGIN = 1004, BTN_PAGE_REGISTER = 1005, BTN_PAGE_EXIT = kPageExitId };

// What the login input check found.
enum class LoginCheck { Pass, NameTooLong, NameMissing, PasswordTooLong, PasswordTooShort, PasswordMissing };
// The name is measured in code page 936, the password in bytes of its narrow form; a text equal to its
// hint counts as missing.
WB_EXPORT LoginCheck CheckLoginInput(const std::wstring& name, const std::wstring& password,
                                     const std::wstring& nameHint, const std::wstring& passwordHint);

// The user name box: a drop-down with an edit field whose list stays sorted, with a hint text.
class WB_EXPORT MyComBox : public CComboBox {
public:
    std::wstring m_strHint;
};

// An edit box with a hint text, shown while the box is empty (also while it has the focus).
class WB_EXPORT CMyEditCtrl : public CWnd {
public:
    void SetHint(const std::wstring& hint);
    std::wstring m_strHint;
};

class WB_EXPORT CLoginDlg : public CAccountPage {
public:
    CLoginDlg();
    ~CLoginDlg() override;

    // The Login, Register and Exit actions.
    void RunAction(int id) override;

    CInfoDatabase* m_pDatabase = nullptr;
    MyComBox m_name;
    CMyEditCtrl m_password;
    std::wstring m_strName, m_strPassword;

protected:
    PageLook Look() const override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnLButtonUp(UINT flags, POINT point) override;
    // Return logs in once a password is typed.
    int ReturnAction() const override;

private:
    void FillNames();
    void ForgetPassword();
    bool CheckInput();
};
