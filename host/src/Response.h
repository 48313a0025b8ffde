#pragma once
// The classroom response system as a person reaches it from the host: the teacher login, stopping every
// response window, and the response messages the host is sent, which it logs.
#include <utility>

#include "osui/Types.h"

class Response {
public:
    Response();
    ~Response();

    void OpenLogin();
    // Opens the login dialog and presses its login button with what it shows chosen; true when the host
    // was told that a teacher logged in (or, when one was, out).
    bool PressLogin(bool expectLoggedIn);
    void StopAll();
    // WM_HOST_IRS_MODE and WM_HOST_IRS_KEY: logged; true when the message was one of them.
    bool OnHostMessage(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    std::pair<intptr_t, intptr_t> lastLogin_{0, 0};
    bool loggedIn_ = false;
};
