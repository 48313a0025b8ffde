#pragma once
// The registration page: name, password twice and e-mail, checked here and sent to the server; the
// code page follows a successful answer.
#include <string>

#include "cloudshelf/AccountPage.h"
#include "cloudshelf/LoginDlg.h"

inline constexpr UINT kRegisterTemplate = 9005;
enum RegisterControlId : int { REG_NAME = 9005, REG_PASSWORD = 9006, REG_AGAIN = 9007, REG_EMAIL = 9008 };
enum RegisterButtonId : int { BTN_REGISTER = 1008, BTN_REGISTER_CANCEL = 1009 };

struct RegisterFields {
    std::wstring name, password, again, email;
};
// What the last registration answer refused: the code (2 name taken, 3 e-mail taken) and what was sent.
struct RegisterAnswer {
    short code = 0;
    std::wstring name, email;
};
// The key of the first refusal, in the order of the checks (a box's hint key when it is empty or shows
// its hint, "" for a text too long for its record, told nothing), or null when the input may be sent.
WB_EXPORT const wchar_t* RegisterRefusal(const RegisterFields& input, const RegisterFields& hints,
                                         const RegisterAnswer& last);

class WB_EXPORT CRegisterDlg : public CAccountPage {
public:
    CRegisterDlg();
    ~CRegisterDlg() override;
    void RunAction(int id) override;

    CMyEditCtrl m_boxes[4];  // name, password, again, e-mail
    RegisterFields m_input;
    RegisterAnswer m_last;   // the result of the last registration answer is set by the window

protected:
    PageLook Look() const override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    int ReturnAction() const override { return BTN_REGISTER; }

private:
    void ForgetPasswords();
};
