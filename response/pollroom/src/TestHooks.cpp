/*
 * Lets tests look at the mode controller's polling thread, login window and mode windows, and
 * reset the controller first and the cached service pointers after it.
 */
#include "pollroom/TestHooks.h"

#include "InterActiveCtrl.h"
#include "Services.h"
#include "login/LoginDlg.h"

namespace pollroom {

void ResetForTests() {
    CInterActiveCtrl::GetInstance()->ResetForTests();
    ForgetServices();
}

bool PollingThreadRuns() {
    return CInterActiveCtrl::GetInstance()->HasPollingThread();
}

HWND LoginWindowForTests() {
    CLoginDlg* login = CInterActiveCtrl::GetInstance()->LoginDialog();
    return login ? login->GetSafeHwnd() : nullptr;
}

IModeWindow* ModeWindowForTests(int mode) {
    return CInterActiveCtrl::GetInstance()->Window(mode);
}

}  // namespace pollroom
