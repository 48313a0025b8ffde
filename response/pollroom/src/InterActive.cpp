// The facade the host calls: every method forwards to the controller.
#include "pollroom/InterActive.h"

#include "InterActiveCtrl.h"
#include "Services.h"
#include "groundwork/Kernel.h"
#include "interfaces/Docvault.h"
#include "interfaces/KernelCenter.h"
#include "login/LoginDlg.h"

namespace pollroom {
namespace {

// Both pointers stay null until a lookup succeeds, so users of KernelCenter() and Docvault() must
// be ready for null.
IKernelCenter* g_kernelCenter = nullptr;
IDocvault* g_docvault = nullptr;

template <class T>
void Fetch(T*& service, ULONG id) {
    // A service once found is kept, and one still missing is looked up again on the next call. A
    // service that registers late is therefore picked up without a restart.
    if (service) return;
    IKernelService* found = nullptr;
    // GetService reports success as 0. The cast is unchecked, so `id` must name a service that
    // really is a T.
    if (Util::Kernel::GetService(id, &found) == 0) service = static_cast<T*>(found);
}

}  // namespace

void FetchServices() {
    Fetch(g_kernelCenter, SERVICE_KERNEL_CENTER);
    Fetch(g_docvault, SERVICE_DATA_MGR);
}

IKernelCenter* KernelCenter() {
    FetchServices();
    return g_kernelCenter;
}

IDocvault* Docvault() {
    FetchServices();
    return g_docvault;
}

// Only drops the cached pointers and releases nothing. The next getter looks both services up
// afresh.
void ForgetServices() {
    g_kernelCenter = nullptr;
    g_docvault = nullptr;
}

}  // namespace pollroom

namespace {
CInterActiveCtrl* Ctrl() {
    return CInterActiveCtrl::GetInstance();
}
}  // namespace

CInterActive* CInterActive::m_pInstance = nullptr;

CInterActive* CInterActive::GetInstance() {
    if (!m_pInstance) m_pInstance = new CInterActive();
    return m_pInstance;
}

CInterActive::CInterActive() {
    pollroom::FetchServices();
}

CInterActive::~CInterActive() = default;

int CInterActive::Init() {
    return 0;
}

int CInterActive::RunInterActive(unsigned mode, int kind) {
    return Ctrl()->RunMode(mode, kind);
}

// Acts on an existing answer panel only and never makes one.
void CInterActive::ControlMode(int show) {
    if (IModeWindow* panel = Ctrl()->Window(IRS_MODE_ANSWER)) panel->Show(show ? SW_SHOW : SW_HIDE);
}

int CInterActive::IsAnyInterActiveRun() {
    return Ctrl()->m_nRunning;
}

int CInterActive::SetRelateQuesture(IGraphicObject* question) {
    return Ctrl()->BindQuestion(question);
}

int CInterActive::RecordPageID(int boardPage, int contentPage) {
    return Ctrl()->RecordPageIds(boardPage, contentPage);
}

// Both ids are -1 when there is no question editor, so the caller never reads stale values.
void CInterActive::GetTestPageID(int& contentPage, int& answerPage) {
    contentPage = answerPage = -1;
    if (IModeWindow* editor = Ctrl()->Window(IRS_MODE_QUESTION_EDIT)) editor->GetTestPageIds(contentPage, answerPage);
}

void CInterActive::SelectPageChange() {
    Ctrl()->OnPageChange();
}

int CInterActive::StopAllWindow() {
    Ctrl()->StopAll();
    return 1;
}

// Asking for the status also hides the login dialog, so this is not a pure query.
int CInterActive::GetInterActiveStatus() {
    if (CLoginDlg* login = Ctrl()->LoginDialog()) login->ShowWindow(SW_HIDE);
    return Ctrl()->m_nMode;
}

void CInterActive::CancleRelateInformation(IGraphicObject* question) {
    if (IModeWindow* panel = Ctrl()->Window(IRS_MODE_ANSWER)) panel->UnbindQuestion(question);
}

// While the flag is set, OnTeacherKey keeps key 1 from the host. Other keys still reach it, and
// the answer panel gets every key.
void CInterActive::SetOpenFileFlag(bool open) {
    Ctrl()->m_bOpenFile = open;
}

// Needs both a login and an existing login dialog, otherwise nothing is collected.
void CInterActive::Put2Sql() {
    CLoginDlg* login = Ctrl()->LoginDialog();
    if (Ctrl()->m_nLoggedIn && login) login->CollectQuestions();
}

int CInterActive::ReEditTest(IGraphicObject* question) {
    return Ctrl()->ReEditQuestion(question);
}

void CInterActive::ShowActivityInterActive(int show) {
    Ctrl()->ShowModeWindow(show);
}
