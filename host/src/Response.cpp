#include "Response.h"

#include "interfaces/HostMessages.h"
#include "osui/Controls.h"
#include "osui/Window.h"
#include "pollroom/InterActive.h"
#include "radiolink/SimulatedReceiver.h"
#include "tracebook/Tracebook.h"

namespace {

constexpr int kLoginButton = 5037;
constexpr int kClassCombo = 5039;

// The login dialog is the top-level window with the login button and the class list.
HWND LoginButton() {
    for (HWND top : osui::TopLevelWindows())
        if (HWND button = GetDlgItem(top, kLoginButton); button && GetDlgItem(top, kClassCombo)) return button;
    return nullptr;
}

}  // namespace

Response::Response() {
    // A person scripts the simulated receiver through its socket: radiolink_say key 3 1
    if (!radiolink::StartControlSocket())
        LogError("WHITEBOARD", "Response", __LINE__, "the receiver's control socket is not there");
}

// A teacher still logged in when the host ends is logged out, which also ends the polling thread.
Response::~Response() {
    if (loggedIn_) OnModeWindowEvent(IRS_MODE_LOGIN, IRS_EVENT_LOGGED_OUT, nullptr);
    radiolink::StopControlSocket();
}

void Response::OpenLogin() {
    CInterActive::GetInstance()->RunInterActive(IRS_MODE_LOGIN, 0);
}

bool Response::PressLogin(bool expectLoggedIn) {
    OpenLogin();
    lastLogin_ = {0, 0};
    const HWND button = LoginButton();
    if (!button) return false;
    SendMessage(button, BM_CLICK, 0, 0);
    return lastLogin_ == std::pair<intptr_t, intptr_t>{IRS_MODE_LOGIN, expectLoggedIn ? 3 : 4};
}

void Response::StopAll() {
    CInterActive::GetInstance()->StopAllWindow();
}

bool Response::OnHostMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_HOST_IRS_MODE) {
        LogUser("WHITEBOARD", "Response", __LINE__, "response mode %d %d", int(wParam), int(lParam));
        if (wParam == IRS_MODE_LOGIN) lastLogin_ = {intptr_t(wParam), lParam};
        if (wParam == IRS_MODE_LOGIN && (lParam == 3 || lParam == 4)) loggedIn_ = lParam == 3;
        return true;
    }
    if (msg == WM_HOST_IRS_KEY) {
        LogUser("WHITEBOARD", "Response", __LINE__, "response key %d %d", int(wParam), int(lParam));
        return true;
    }
    return false;
}
