/*
 * Works the classroom response windows the way a person would: it finds a window by the controls
 * it holds, clicks its buttons and pumps messages. Two kinds of evidence tell whether a step
 * worked. Some methods look at the window itself, polling for a short time where keypads may still
 * be on their way; the login and close methods compare the last message the host was sent.
 * OnHostMessage records those messages in lastLogin_, lastMode_, loggedIn_ and keys_, so it has to
 * receive the host's messages while the other methods pump.
 */
#include "Response.h"

#include "Pump.h"

#include "interfaces/HostMessages.h"
#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Window.h"
#include "osui/Input.h"
#include "pollroom/AnswerPanel.h"
#include "pollroom/HandUpDialog.h"
#include "pollroom/InterActive.h"
#include "pollroom/RollCallDlg.h"
#include "pollroom/VoteDialogs.h"
#include "radiolink/SimulatedReceiver.h"
#include "tracebook/Tracebook.h"

namespace {

constexpr int kLoginButton = 5037;
constexpr int kClassCombo = 5039;

// The login dialog is the top-level window with the login button and the class list.
HWND LoginButton() {
    // Both controls must be present, since one id alone could also occur in another window.
    for (HWND top : osui::TopLevelWindows())
        if (HWND button = GetDlgItem(top, kLoginButton); button && GetDlgItem(top, kClassCombo)) return button;
    return nullptr;
}

// The vote setup dialog is the top-level window with the vote's OK button and its object list.
CVoteSetupDlg* VoteSetup() {
    // The first window with both controls decides; if it is not a CVoteSetupDlg the cast gives
    // null, which callers treat as no vote open.
    for (HWND top : osui::TopLevelWindows())
        if (GetDlgItem(top, kVoteOkButton) && GetDlgItem(top, kVoteObjectCombo))
            return dynamic_cast<CVoteSetupDlg*>(CWnd::FromHandle(top));
    return nullptr;
}

CIrsHandUp* HandUpList() {
    for (HWND top : osui::TopLevelWindows())
        if (GetDlgItem(top, kHandUpConfirm) && GetDlgItem(top, kHandUpList))
            return dynamic_cast<CIrsHandUp*>(CWnd::FromHandle(top));
    return nullptr;
}

CRollCallDlg* RollCallWindow() {
    // The first seat's control is required as well, so a window without seats is not taken for the
    // roll call.
    for (HWND top : osui::TopLevelWindows())
        if (GetDlgItem(top, kRollCallConfirm) && GetDlgItem(top, kRollCallPresentLabel) && GetDlgItem(top, kSeatFirstId + 1))
            return dynamic_cast<CRollCallDlg*>(CWnd::FromHandle(top));
    return nullptr;
}

CInterActiveDialog* AnswerPanel() {
    for (HWND top : osui::TopLevelWindows())
        if (GetDlgItem(top, kPanelStart) && GetDlgItem(top, kPanelCountdown))
            return dynamic_cast<CInterActiveDialog*>(CWnd::FromHandle(top));
    return nullptr;
}

// Follows setup dialog, result window, chart and series; a missing link gives an empty list
// instead of a failure.
std::vector<int> VoteBars() {
    std::vector<int> bars;
    CVoteSetupDlg* setup = VoteSetup();
    CIRSChartDialog* chart = setup && setup->Result() ? setup->Result()->Chart() : nullptr;
    const CGraphSeries* series = chart ? chart->Series() : nullptr;
    for (int i = 0; series && i < series->GetDataCount(); ++i) bars.push_back(series->GetData(i));
    return bars;
}

}  // namespace

Response::Response() {
    // A person scripts the simulated receiver through its socket: radiolink_say key 3 1
    if (!radiolink::StartControlSocket())
        LogError("WHITEBOARD", "Response", __LINE__, "the receiver's control socket is not there");
}

// A teacher still logged in when the host ends is logged out, which also ends the polling thread.
Response::~Response() {
    // loggedIn_ follows the login messages, so the logout is sent only if the last login or logout
    // seen was a login. It goes out before the control socket stops.
    if (loggedIn_) OnModeWindowEvent(IRS_MODE_LOGIN, IRS_EVENT_LOGGED_OUT, nullptr);
    radiolink::StopControlSocket();
}

void Response::OpenLogin() {
    CInterActive::GetInstance()->RunInterActive(IRS_MODE_LOGIN, 0);
}

bool Response::PressLogin(bool expectLoggedIn) {
    OpenLogin();
    // Cleared before the click, so that an earlier login's report cannot pass for this one's.
    lastLogin_ = {0, 0};
    const HWND button = LoginButton();
    if (!button) return false;
    SendMessage(button, BM_CLICK, 0, 0);
    osui::PumpUntilIdle();  // the picture button reports its click by a posted message
    // Code 3 reports a login and 4 a logout: with expectLoggedIn true, only the pair of
    // IRS_MODE_LOGIN and 3 counts.
    return lastLogin_ == std::pair<intptr_t, intptr_t>{IRS_MODE_LOGIN, expectLoggedIn ? 3 : 4};
}

void Response::StopAll() {
    CInterActive::GetInstance()->StopAllWindow();
}

void Response::OpenVote() {
    CInterActive::GetInstance()->RunInterActive(IRS_MODE_VOTE, 0);
}

bool Response::StartVote(const std::vector<std::wstring>& options) {
    OpenVote();
    osui::PumpUntilIdle();
    CVoteSetupDlg* setup = VoteSetup();
    // More options than there are boxes is refused before any box is changed.
    if (!setup || !setup->IsWindowVisible() || options.size() > kVoteOptionCount) return false;
    // Every box is written, so two options fill the first two and blank the rest, leaving no text
    // from an earlier vote.
    for (size_t i = 0; i < kVoteOptionCount; ++i)
        SetWindowTextW(GetDlgItem(setup->m_hWnd, kVoteOptionFirstEdit + static_cast<int>(i)),
                       i < options.size() ? options[i].c_str() : L"");
    SendMessage(GetDlgItem(setup->m_hWnd, kVoteOkButton), BM_CLICK, 0, 0);
    osui::PumpUntilIdle();
    return setup->Result() && setup->Result()->IsWindowVisible();
}

bool Response::VoteBarsAre(const std::vector<int>& bars) {
    // The bars are looked up afresh on each try, so the chart may appear or change during the
    // wait.
    return host::PumpUntil([&] { return VoteBars() == bars; });
}

void Response::OpenHandUp() {
    CInterActive::GetInstance()->RunInterActive(IRS_MODE_HAND_UP, 0);
}

bool Response::HandUpRowsAre(int rows) {
    return host::PumpUntil([rows] {
        CIrsHandUp* list = HandUpList();
        return list && list->IsWindowVisible() && list->List().GetItemCount() == rows;
    });
}

bool Response::CloseHandUp() {
    CIrsHandUp* list = HandUpList();
    if (!list) return false;
    // Reset first, so the comparison below can only succeed on a message that arrives after this
    // point.
    lastMode_ = {0, 0};
    SendMessage(GetDlgItem(list->m_hWnd, kHandUpConfirm), BM_CLICK, 0, 0);
    osui::PumpUntilIdle();
    return lastMode_ == std::pair<intptr_t, intptr_t>{IRS_MODE_HAND_UP, 1};
}

bool Response::CloseVote() {
    CVoteSetupDlg* setup = VoteSetup();
    if (!setup || !setup->Result()) return false;
    lastMode_ = {0, 0};
    // The close button belongs to the result window, not to the setup dialog that owns the path to
    // it.
    SendMessage(GetDlgItem(setup->Result()->m_hWnd, kVoteCloseButton), BM_CLICK, 0, 0);
    osui::PumpUntilIdle();
    return lastMode_ == std::pair<intptr_t, intptr_t>{IRS_MODE_VOTE, 1};
}

void Response::OpenRollCall() {
    CInterActive::GetInstance()->RunInterActive(IRS_MODE_ROLL_CALL, 0);
}

bool Response::RollCallWord(std::istringstream& in) {
    std::string what;
    in >> what;
    if (what == "open") {
        OpenRollCall();
        osui::PumpUntilIdle();
        return RollCallWindow() && RollCallWindow()->IsWindowVisible();
    }
    int present = 0;
    if (what == "present") {
        // A missing or malformed number fails at once, without waiting.
        return bool(in >> present) && host::PumpUntil([present] {
                   CRollCallDlg* window = RollCallWindow();
                   return window && window->IsWindowVisible() && window->PresentCount() == present;
               });
    }
    CRollCallDlg* window = RollCallWindow();
    if (what != "close" || !window) return false;
    lastMode_ = {0, 0};
    SendMessage(GetDlgItem(window->m_hWnd, kRollCallConfirm), BM_CLICK, 0, 0);
    osui::PumpUntilIdle();
    return lastMode_ == std::pair<intptr_t, intptr_t>{IRS_MODE_ROLL_CALL, 1};
}

bool Response::AnswerQuestion(IGraphicObject* question) {
    // A null question, or one the response system does not accept, fails before the panel is
    // looked for.
    if (!question || !CInterActive::GetInstance()->SetRelateQuesture(question)) return false;
    osui::PumpUntilIdle();
    CInterActiveDialog* panel = AnswerPanel();
    return panel && panel->IsWindowVisible() && !panel->TestId().empty();
}

bool Response::AnswerWord(std::istringstream& in, IGraphicObject* selected) {
    std::string what;
    in >> what;
    // Handled before the panel lookup, because binding a question is what brings the panel up.
    if (what == "bind") return AnswerQuestion(selected);
    CInterActiveDialog* panel = AnswerPanel();
    if (!panel) return false;
    auto press = [panel](int id) {
        SendMessage(GetDlgItem(panel->m_hWnd, id), BM_CLICK, 0, 0);
        osui::PumpUntilIdle();
    };
    if (what == "start") return press(kPanelStart), panel->Running();
    // Start and pause press the same button; they differ in the state expected afterwards, so
    // pause fails if the press left the panel running.
    if (what == "pause") return press(kPanelStart), panel->Paused();
    if (what == "stop") return press(kPanelStop), !panel->Running() && !panel->Paused();
    int count = 0;
    if (what == "rows" || what == "right") {
        return bool(in >> count) && host::PumpUntil([&] {
                   // The panel and its result are fetched on each try; until a result exists the
                   // wait simply goes on.
                   CCReplyResult* result = AnswerPanel() ? AnswerPanel()->Result() : nullptr;
                   if (!result) return false;
                   return what == "rows" ? result->List().GetItemCount() == count : result->RightCount() == count;
               });
    }
    if (what != "ok") return false;
    RECT ok{};
    GetWindowRect(GetDlgItem(panel->m_hWnd, kPanelOk), &ok);
    // The pointer goes to the middle of the button first: edges at 100 and 160 give x = 130.
    osui::DeliverMouseMove(POINT{(ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2});
    press(kPanelOk);
    return !panel->IsWindowVisible();
}

bool Response::Say(const std::string& line) {
    return radiolink::SimulatedReceiver::Instance().RunCommand(line);
}

bool Response::KeysHeard(int count) {
    // Counts keys since this object was made, and more than asked also passes. After three keys,
    // asking for 2 succeeds at once; to wait for one more, ask for 4.
    return host::PumpUntil([this, count] { return keys_ >= count; });
}

bool Response::OnHostMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_HOST_IRS_MODE) {
        LogUser("WHITEBOARD", "Response", __LINE__, "response mode %d %d", int(wParam), int(lParam));
        lastMode_ = {intptr_t(wParam), lParam};
        // Kept apart from lastMode_, so a later message from another mode does not overwrite the
        // login's outcome.
        if (wParam == IRS_MODE_LOGIN) lastLogin_ = {intptr_t(wParam), lParam};
        // Login codes other than 3 and 4 leave the logged-in state as it was.
        if (wParam == IRS_MODE_LOGIN && (lParam == 3 || lParam == 4)) loggedIn_ = lParam == 3;
        return true;
    }
    if (msg == WM_HOST_IRS_KEY) {
        LogUser("WHITEBOARD", "Response", __LINE__, "response key %d %d", int(wParam), int(lParam));
        ++keys_;
        return true;
    }
    return false;
}
