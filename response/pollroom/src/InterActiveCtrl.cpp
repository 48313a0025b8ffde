// Opening, showing and ending the response modes.
#include "InterActiveCtrl.h"

#include "interfaces/HostMessages.h"
#include "login/LoginDlg.h"
#include "osui/App.h"
#include "pollroom/IrsSession.h"
#include "tracebook/Tracebook.h"
#include "ui/Ui.h"

using namespace pollroom;

namespace pollroom {

// SendMessage returns only after the host has handled the notice, so notices arrive in call order
// and the host may call back into the controller before this returns. Controller state that such a
// call relies on must be set beforehand.
void TellHost(intptr_t mode, intptr_t state) {
    SendMessage(osui::GetHostWindow(), WM_HOST_IRS_MODE, static_cast<WPARAM>(mode), state);
}

// Modes outside this list, such as login, IRS_MODE_PAPER and stopped answering, get no notice of
// their own when another mode is opened over them.
bool IsActivityMode(int mode) {
    switch (mode) {
    case IRS_MODE_VOTE:
    case IRS_MODE_QUESTION_EDIT:
    case IRS_MODE_ROLL_CALL:
    case IRS_MODE_PAPER_RUN:
    case IRS_MODE_HAND_UP:
    case IRS_MODE_ANSWER:
    case IRS_MODE_PAPER_EDIT:
    case IRS_MODE_STATISTICS:
        return true;
    default:
        return false;
    }
}

}  // namespace pollroom

namespace {

// While one of the editors is the current mode, answer events leave m_nMode as it is.
bool IsEditing(int mode) {
    return mode == IRS_MODE_QUESTION_EDIT || mode == IRS_MODE_PAPER_EDIT;
}

// Windows are destroyed in this order when everything stops.
constexpr int kStopOrder[] = {IRS_MODE_PAPER_RUN, IRS_MODE_ROLL_CALL,    IRS_MODE_VOTE,       IRS_MODE_HAND_UP,
                              IRS_MODE_ANSWER,    IRS_MODE_QUESTION_EDIT, IRS_MODE_PAPER_EDIT, IRS_MODE_STATISTICS};

}  // namespace

// The controller is allocated once and never deleted, so it is not torn down among other static
// objects at program exit.
CInterActiveCtrl* CInterActiveCtrl::GetInstance() {
    static CInterActiveCtrl* controller = new CInterActiveCtrl();
    return controller;
}

// Only looks up and never creates, so callers also use it to ask whether a mode has a window. The
// map keeps ownership, and the pointer is valid until Destroy(mode).
IModeWindow* CInterActiveCtrl::Window(int mode) const {
    const auto found = m_windows.find(mode);
    return found == m_windows.end() ? nullptr : found->second.get();
}

// The mode's window, made on first use; null (and logged) when it cannot be made.
IModeWindow* CInterActiveCtrl::Ensure(int mode) {
    if (IModeWindow* window = Window(mode)) return window;
    const ModeWindowFactory factory = FactoryOf(mode);
    // The answer panel reports through its own callback, so its codes go to OnAnswerEvent, while
    // the other windows report to OnModeEvent.
    const IrsCallback callback = mode == IRS_MODE_ANSWER ? OnAnswerPanelEvent : OnModeWindowEvent;
    IModeWindow* window = factory ? factory(osui::GetHostWindow(), callback) : nullptr;
    if (!window) {
        LogError("POLLROOM", "InterActiveCtrl", __LINE__, "no window for mode %d", mode);
        return nullptr;
    }
    // The map takes ownership here. Storing only after the null check means a failed attempt
    // leaves no entry, and the next request tries the factory again.
    m_windows[mode].reset(window);
    return window;
}

// Erasing the entry deletes the window, so pointers obtained from Window(mode) must not be used
// afterwards. A mode without a window is no error.
void CInterActiveCtrl::Destroy(int mode) {
    m_windows.erase(mode);
}

void CInterActiveCtrl::HidePanel() {
    if (IModeWindow* panel = Window(IRS_MODE_ANSWER)) panel->Show(SW_HIDE);
}

// True from the start of answering until its stop, pauses included, provided the panel exists.
// Requests to hide the panel are then turned into showing it.
bool CInterActiveCtrl::PanelShowsAnyway() const {
    return Window(IRS_MODE_ANSWER) && (m_answerState == ANSWER_RECEIVING || m_answerState == ANSWER_PAUSED);
}

// The result is 1 even for an unknown mode or a refused opening, so it does not tell whether a
// window appeared. `kind` matters only to the question editor and the answer panel.
int CInterActiveCtrl::RunMode(unsigned mode, int kind) {
    switch (static_cast<int>(mode)) {
    case IRS_MODE_LOGIN:
        OpenLogin();
        break;
    case IRS_MODE_VOTE:
    case IRS_MODE_ROLL_CALL:
    case IRS_MODE_PAPER_RUN:
    case IRS_MODE_HAND_UP:
    case IRS_MODE_PAPER_EDIT:
    case IRS_MODE_STATISTICS:
        OpenMode(static_cast<int>(mode));
        break;
    case IRS_MODE_QUESTION_EDIT:
        QuestionEditKind(kind);
        break;
    // This mode has no window here. It is only recorded as the current one, without notices or the
    // running check.
    case IRS_MODE_PAPER:
        m_nMode = IRS_MODE_PAPER;
        break;
    case IRS_MODE_ANSWER:
        AnswerPanelRequest(kind);
        break;
    default:
        break;
    }
    return 1;
}

// The four modes that work with the keypads need a login and no running mode, the others only the
// latter. Logged out with nothing running, a vote is refused but the question editor opens.
bool CInterActiveCtrl::Guarded(int mode) const {
    switch (mode) {
    case IRS_MODE_VOTE:
    case IRS_MODE_ROLL_CALL:
    case IRS_MODE_PAPER_RUN:
    case IRS_MODE_HAND_UP:
        return !m_nLoggedIn || m_nRunning;
    default:
        return m_nRunning != 0;
    }
}

void CInterActiveCtrl::OpenMode(int mode) {
    TellHost(0, 0);
    // The notices go out before the guard, so the host gets them even for a refused request. With
    // a vote running, a request for the roll call sends (0, 0) and (vote, 0) and then stops at
    // Guarded.
    if (IsActivityMode(m_nMode) && m_nMode != mode) TellHost(m_nMode, 0);
    if (Guarded(mode)) return;
    TellHost(mode, 0);
    // Set before the window is made; EndModeWithoutWindow takes both values back if that fails.
    m_nRunning = 1;
    m_nMode = mode;
    if (!DoModeWork(mode)) EndModeWithoutWindow(mode);
}

// A window that cannot be made ends its mode as if it had closed, so later openers are not blocked.
void CInterActiveCtrl::EndModeWithoutWindow(int mode) {
    CIrsSession* session = CIrsSession::GetInstance();
    if (mode == IRS_MODE_QUESTION_EDIT) session->m_nQuestionEdit = 0;
    if (mode == IRS_MODE_PAPER_EDIT) session->m_nPaper = 0;
    m_nRunning = 0;
    m_nMode = IRS_MODE_NONE;
    // Sent last, because the host may open another mode while handling it, and Guarded would
    // refuse that if m_nRunning were still set.
    TellHost(mode, 1);
}

bool CInterActiveCtrl::DoModeWork(int mode) {
    CIrsSession* session = CIrsSession::GetInstance();
    if (mode == IRS_MODE_QUESTION_EDIT) session->m_nQuestionEdit = 1;
    if (mode == IRS_MODE_PAPER_EDIT || mode == IRS_MODE_STATISTICS) session->m_nPaper = 1;
    if (mode == IRS_MODE_VOTE || mode == IRS_MODE_QUESTION_EDIT || mode == IRS_MODE_ROLL_CALL ||
        mode == IRS_MODE_HAND_UP)
        HidePanel();
    // Looked up before Ensure, which would hide the difference between a window just made and one
    // used again. Paper run reloads and statistics takes the focus only in the second case.
    IModeWindow* existing = Window(mode);
    IModeWindow* window = Ensure(mode);
    if (!window) return false;
    switch (mode) {
    case IRS_MODE_QUESTION_EDIT:
        window->RepaintBackground();
        break;
    case IRS_MODE_PAPER_RUN:
        if (existing) window->Reload();
        break;
    default:
        break;
    }
    window->Show(SW_SHOW);
    switch (mode) {
    // m_nReceive lets the polling thread read student answers, so it is raised after the device
    // was asked for the right kind of data. Paper run has no case here: its m_nExam is raised when
    // the IRS_EVENT_EXAM_STARTS event comes.
    case IRS_MODE_VOTE:
        m_device.GetVoteData();
        m_nReceive = 1;
        break;
    case IRS_MODE_ROLL_CALL:
        m_device.GetRollCall();
        m_nReceive = 1;
        break;
    case IRS_MODE_HAND_UP:
        m_device.GetHandUpResult();
        m_nReceive = 1;
        break;
    case IRS_MODE_STATISTICS:
        if (existing) window->FocusInput();
        break;
    default:
        break;
    }
    return true;
}

void CInterActiveCtrl::OpenLogin() {
    // State 1 tells the host that someone is logged in already, 2 that nobody is.
    TellHost(IRS_MODE_LOGIN, m_nLoggedIn ? 1 : 2);
    if (IsActivityMode(m_nMode)) TellHost(m_nMode, 0);
    if (!m_pLoginDlg) {
        auto* dialog = new CLoginDlg(OnModeWindowEvent);
        // A dialog that fails to open is deleted and m_pLoginDlg stays null, so the next login
        // request tries again. One that opens is kept and reused, also after a logout.
        if (!dialog->Create(kLoginDialogId, CWnd::FromHandle(osui::GetHostWindow()))) {
            LogError("POLLROOM", "InterActiveCtrl", __LINE__, "login dialog not made");
            delete dialog;
            return;
        }
        m_pLoginDlg = dialog;
    }
    m_pLoginDlg->ShowWindow(SW_SHOW);
}

// Only kind 5 can open the editor, and it goes through the checks of OpenMode. The other kinds act
// on an editor that exists and are ignored without one.
void CInterActiveCtrl::QuestionEditKind(int kind) {
    if (kind == 5) {
        OpenMode(IRS_MODE_QUESTION_EDIT);
        return;
    }
    IModeWindow* editor = Window(IRS_MODE_QUESTION_EDIT);
    if (!editor) return;
    switch (kind) {
    case 0:
        editor->Show(SW_HIDE);
        break;
    case 2:
        editor->RepaintBackground();
        editor->Show(SW_SHOW);
        break;
    case 3:
    case 4:
        editor->ShowReturnWindow(kind == 3);
        break;
    default:
        break;
    }
}

void CInterActiveCtrl::AnswerPanelRequest(int kind) {
    // Kind 8 replaces the panel. With the old one destroyed, PanelShowsAnyway is false, so kind
    // stays 0 (SW_HIDE) and ShowAnswerPanel makes a new, hidden panel if someone is logged in.
    if (kind == 8 && Window(IRS_MODE_ANSWER)) {
        Destroy(IRS_MODE_ANSWER);
        kind = 0;
    }
    if (PanelShowsAnyway()) kind = SW_SHOW;
    ShowAnswerPanel(kind);
}

// Without a login this does nothing, not even hide. With one, the panel is made even when `show`
// asks for hiding, so it exists for later calls.
void CInterActiveCtrl::ShowAnswerPanel(int show) {
    if (!m_nLoggedIn) return;
    if (IModeWindow* panel = Ensure(IRS_MODE_ANSWER)) panel->Show(show);
}

int CInterActiveCtrl::BindQuestion(IGraphicObject* question) {
    const bool quiet = m_nMode == IRS_MODE_VOTE || m_nMode == IRS_MODE_QUESTION_EDIT ||
                       m_nMode == IRS_MODE_ROLL_CALL || m_nMode == IRS_MODE_HAND_UP;
    // In these four modes the panel is bound while hidden, so it does not cover the activity,
    // unless answering is under way. With a vote as the current mode and answering paused, an
    // existing panel is shown.
    ShowAnswerPanel(quiet && !PanelShowsAnyway() ? SW_HIDE : SW_SHOW);
    IModeWindow* panel = Window(IRS_MODE_ANSWER);
    // Without a login no panel is made, so 0 here means that the question was not bound.
    if (!panel) return 0;
    panel->BindQuestion(question);
    return 1;
}

int CInterActiveCtrl::RecordPageIds(int boardPage, int contentPage) {
    if (!Window(IRS_MODE_QUESTION_EDIT)) OpenMode(IRS_MODE_QUESTION_EDIT);
    // Looked up again because OpenMode may have been refused or may have failed. The page ids are
    // then dropped, and the result is still 1.
    if (IModeWindow* editor = Window(IRS_MODE_QUESTION_EDIT)) editor->SetPageIds(boardPage, contentPage);
    return 1;
}

// Unlike OpenMode, this does not ask Guarded, so it takes over the mode even while another one
// runs or nobody is logged in.
int CInterActiveCtrl::ReEditQuestion(IGraphicObject* question) {
    TellHost(IRS_MODE_QUESTION_EDIT, 0);
    CIrsSession::GetInstance()->m_nQuestionEdit = 1;
    HidePanel();
    m_nRunning = 1;
    m_nMode = IRS_MODE_QUESTION_EDIT;
    IModeWindow* editor = Ensure(IRS_MODE_QUESTION_EDIT);
    if (!editor) {
        EndModeWithoutWindow(IRS_MODE_QUESTION_EDIT);
        return 1;
    }
    editor->RepaintBackground();
    editor->Show(SW_SHOW);
    editor->LoadQuestion(question);
    return 1;
}

void CInterActiveCtrl::OnPageChange() {
    IModeWindow* panel = Window(IRS_MODE_ANSWER);
    if (!panel) return;
    // An idle panel just disappears on a page change. While answers are being collected the user
    // decides: OK stops the answering and hides the panel, and every other outcome keeps it going
    // and visible.
    if (!panel->IsCollecting()) {
        panel->Show(SW_HIDE);
        return;
    }
    const int answer = ui::MessageBox(ui::Text(L"TestPrompt"), MB_OKCANCEL | MB_ICONQUESTION | MB_TOPMOST);
    if (answer == IDOK) {
        panel->StopAnswering();
        panel->Show(SW_HIDE);
    } else {
        panel->Show(SW_SHOW);
    }
}

void CInterActiveCtrl::ShowModeWindow(int show) {
    const int command = show ? SW_SHOW : SW_HIDE;
    switch (m_nMode) {
    case IRS_MODE_VOTE:
        // A vote can have a setup and a result window, so it is asked to show whichever is
        // current. Hand-up and the answer panel have no case here and stay as they are.
        if (IModeWindow* vote = Window(IRS_MODE_VOTE)) vote->ShowCurrent(command);
        break;
    case IRS_MODE_QUESTION_EDIT:
    case IRS_MODE_ROLL_CALL:
    case IRS_MODE_PAPER_RUN:
    case IRS_MODE_PAPER_EDIT:
    case IRS_MODE_STATISTICS:
        if (IModeWindow* window = Window(m_nMode)) window->Show(command);
        break;
    default:
        break;
    }
    // The login dialog is hidden whether the mode's window is shown or hidden.
    if (m_pLoginDlg && m_pLoginDlg->IsWindowVisible()) m_pLoginDlg->ShowWindow(SW_HIDE);
}

// Ends the modes but not the login: the login dialog is only hidden, and m_nLoggedIn and the
// polling thread stay as they are.
void CInterActiveCtrl::StopAll() {
    CIrsSession* session = CIrsSession::GetInstance();
    session->m_nQuestionEdit = 0;
    session->m_nPaper = 0;
    m_nMode = IRS_MODE_NONE;
    if (m_pLoginDlg) m_pLoginDlg->ShowWindow(SW_HIDE);
    for (int mode : kStopOrder) Destroy(mode);
    // Reset after the windows are gone, so that a closing event raised meanwhile does not outlast
    // this call; the one for the vote result, for instance, sets m_nReceive to 1.
    m_nRunning = 0;
    m_device.StopReceiveStudentData();
    m_nReceive = 0;
}

void CInterActiveCtrl::OnLoggedIn() {
    const CIrsSession* session = CIrsSession::GetInstance();
    // An editor opened before the login stays the current mode. The paper flag wins: with both
    // flags at 1 the mode becomes the paper editor.
    m_nMode = session->m_nPaper ? IRS_MODE_PAPER_EDIT
                                : (session->m_nQuestionEdit ? IRS_MODE_QUESTION_EDIT : IRS_MODE_NONE);
    m_nLoggedIn = 1;
    m_nStop = 0;
    // Comes before the channel is set because it initialises the device. Its result is not used,
    // so the login stands even without a device.
    StartDevicePolling();
    m_device.SetChannelMode(session->m_nReceiveChannel);
    ShowAnswerPanel(PanelShowsAnyway() ? SW_SHOW : SW_HIDE);
}

void CInterActiveCtrl::OnLoggedOut() {
    CIrsSession* session = CIrsSession::GetInstance();
    session->m_nQuestionEdit = 0;
    session->m_nPaper = 0;
    m_nMode = IRS_MODE_NONE;
    m_nLoggedIn = 0;
    m_device.StopReceiveStudentData();
    // Waits for the polling thread to end before StopAll destroys the windows. Student and exam
    // records still queued in the relay then find no mode or window and are dropped.
    StopDevicePolling();
    m_nRunning = 0;
    StopAll();
}

void CInterActiveCtrl::OnModeEvent(int mode, int code, void* data) {
    switch (mode) {
    case IRS_MODE_LOGIN:
        if (code == IRS_EVENT_LOGGED_IN) OnLoggedIn();
        if (code == IRS_EVENT_LOGGED_OUT) OnLoggedOut();
        break;
    case IRS_MODE_VOTE:
        // Closing the result puts the device back to roll call with reception on. As m_nMode
        // becomes none below, DispatchStudentData drops what arrives until a mode takes it.
        if (code == IRS_EVENT_VOTE_RESULT_CLOSED) {
            m_device.StopReceiveStudentData();
            m_device.GetRollCall();
            m_nReceive = 1;
        }
        if (code == IRS_EVENT_VOTE_RESULT_CLOSED || code == IRS_EVENT_VOTE_SETUP_CLOSED) m_nMode = IRS_MODE_NONE;
        // Any other vote code also clears m_nRunning but keeps the vote as the current mode, so
        // answers still reach its window.
        m_nRunning = 0;
        break;
    case IRS_MODE_QUESTION_EDIT:
    case IRS_MODE_PAPER_EDIT:
    case IRS_MODE_STATISTICS:
        m_nMode = IRS_MODE_NONE;
        m_nRunning = 0;
        break;
    case IRS_MODE_ROLL_CALL:
        if (code != IRS_EVENT_ROLL_CALL_CLOSED) break;
        m_nMode = IRS_MODE_NONE;
        m_nReceive = 0;
        m_device.StopReceiveStudentData();
        m_nRunning = 0;
        if (IModeWindow* panel = Window(IRS_MODE_ANSWER)) panel->Reload();
        break;
    case IRS_MODE_PAPER_RUN:
        // Reception is stopped for every paper run event; a starting exam then asks the device for
        // answer sets and raises m_nExam for the polling thread.
        m_device.StopReceiveStudentData();
        if (code == IRS_EVENT_EXAM_STARTS) {
            m_device.GetPaperTestAnswer();
            m_nExam = 1;
            m_nMode = IRS_MODE_PAPER_RUN;
            m_device.ConfigDevice(1);
            break;
        }
        // A non-null `data` keeps paper run as the current mode although it no longer counts as
        // running, so ShowModeWindow still reaches its window.
        if (!data) m_nMode = IRS_MODE_NONE;
        m_nRunning = 0;
        m_nExam = 0;
        m_device.SetChannelMode(CIrsSession::GetInstance()->m_nReceiveChannel);
        break;
    case IRS_MODE_HAND_UP:
        if (code != IRS_EVENT_HAND_UP_CLOSED) break;
        m_nMode = IRS_MODE_NONE;
        m_device.StopReceiveStudentData();
        m_nRunning = 0;
        m_nReceive = 0;
        break;
    case IRS_MODE_ANSWER:
        // The panel's own events do not come this way; this case serves a window that hands a test
        // over to the panel. `data` must then point to an st_Test or be null.
        if (!m_nLoggedIn) {
            ui::MessageBox(CIrsSession::GetInstance()->m_strNoLoginTip, MB_OK);
            break;
        }
        if (IModeWindow* panel = Window(IRS_MODE_ANSWER)) {
            m_nMode = IRS_MODE_ANSWER;
            panel->TakeTest(static_cast<const st_Test*>(data));
            panel->Show(SW_SHOW);
        }
        break;
    default:
        break;
    }
}

void CInterActiveCtrl::OnAnswerEvent(int code) {
    switch (code) {
    case IRS_EVENT_ANSWER_START:
        if (!IsEditing(m_nMode)) m_nMode = IRS_MODE_ANSWER;
        m_nRunning = 1;
        m_answerState = ANSWER_RECEIVING;
        m_device.GetReplyTestAnswer();
        m_nReceive = 1;
        // Checks the device again but starts a thread only if none exists, so starting anew after
        // a pause never leads to two.
        StartDevicePolling();
        break;
    case IRS_EVENT_ANSWER_PAUSE:
        // m_nRunning stays set during a pause, so Guarded keeps refusing other modes until
        // answering stops.
        m_answerState = ANSWER_PAUSED;
        m_device.StopReceiveStudentData();
        m_nReceive = 0;
        break;
    case IRS_EVENT_ANSWER_STOP:
        if (IsEditing(m_nMode)) break;
        // Only a stop that ends receiving or a pause changes the mode. A repeated stop finds
        // ANSWER_STOPPED and leaves m_nMode alone.
        if (m_answerState == ANSWER_RECEIVING || m_answerState == ANSWER_PAUSED) m_nMode = IRS_MODE_ANSWER_STOPPED;
        m_nRunning = 0;
        m_answerState = ANSWER_STOPPED;
        m_device.StopReceiveStudentData();
        m_nReceive = 0;
        break;
    default:
        break;
    }
}

void OnModeWindowEvent(int32_t mode, int32_t code, void* data) {
    CInterActiveCtrl::GetInstance()->OnModeEvent(mode, code, data);
}

// Mode and data are ignored because this callback is handed to the answer panel alone, so the code
// says enough.
void OnAnswerPanelEvent(int32_t, int32_t code, void*) {
    CInterActiveCtrl::GetInstance()->OnAnswerEvent(code);
}
