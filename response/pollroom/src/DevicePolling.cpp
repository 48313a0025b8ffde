// The polling thread and the hand-over of what it reads to the user-interface thread.
//
// The thread only reads the device and queues copies of the records; a hidden window on the
// user-interface thread takes them and dispatches them there, so no window's data is touched from two
// threads. Teacher keys take the same way, which keeps keys and answers in the order they arrived.
#include <deque>
#include <mutex>
#include <variant>

#include "InterActiveCtrl.h"
#include "interfaces/HostMessages.h"
#include "login/LoginDlg.h"
#include "oscore/Clock.h"
#include "osui/App.h"
#include "osui/Window.h"
#include "pollroom/TestHooks.h"
#include "tracebook/Tracebook.h"

namespace pollroom {
namespace {

constexpr UINT WM_POLLROOM_RELAY = WM_APP + 0x1D0;

using Record = std::variant<t_KeyEvent, t_KeySetEvent, t_ExamEvent>;

}  // namespace

class CRelayWindow final : public CWnd {
public:
    CRelayWindow() { CreateEx(0, nullptr, L"pollroom relay", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0); }
    ~CRelayWindow() override { DestroyWindow(); }

    // Polling thread.
    void Queue(const Record& record) {
        bool wasEmpty = false;
        {
            std::lock_guard lock(mutex_);
            wasEmpty = queue_.empty();
            queue_.push_back(record);
        }
        if (wasEmpty) ::PostMessage(m_hWnd, WM_POLLROOM_RELAY, 0, 0);
    }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg != WM_POLLROOM_RELAY) return CWnd::WindowProc(msg, wParam, lParam);
        std::deque<Record> records;
        {
            std::lock_guard lock(mutex_);
            records.swap(queue_);
        }
        for (const Record& record : records) Deliver(record);
        return 0;
    }

private:
    static void Deliver(const Record& record) {
        CInterActiveCtrl* ctrl = CInterActiveCtrl::GetInstance();
        if (const auto* key = std::get_if<t_KeyEvent>(&record)) ctrl->OnTeacherKey(key->device, key->key);
        if (const auto* answer = std::get_if<t_KeySetEvent>(&record)) ctrl->DispatchStudentData(*answer);
        if (const auto* exam = std::get_if<t_ExamEvent>(&record)) ctrl->DeliverExamData(*exam);
    }

    std::mutex mutex_;
    std::deque<Record> queue_;
};

namespace {

std::atomic<int> g_threadsAlive{0};

// Counted from its start until its body returned.
DWORD IrsGetDataThread(CInterActiveCtrl* ctrl, CRelayWindow* relay) {
    CCommunicationDevice& device = ctrl->m_device;
    while (!ctrl->m_nStop) {
        bool read = false;
        t_KeyEvent key{};
        if (device.GetTeacherData(&key) && key.device != 0) {
            relay->Queue(key);
            read = true;
        }
        if (ctrl->m_nReceive) {
            t_KeySetEvent answer{};
            if (device.GetStudentData(&answer)) {
                relay->Queue(answer);
                read = true;
            }
        }
        if (ctrl->m_nExam) {
            t_ExamEvent exam{};
            if (device.GetExamData(exam)) {
                relay->Queue(exam);
                read = true;
            }
        }
        // The receiver is looked at again at once while it hands something over (a class answering at
        // once), and after a pause when it had nothing. The pause is real time, whatever clock a test
        // installed: it only hands the processor back, and it must not move a test's clock, on which the
        // mode windows' timers (the paper run's countdown) run.
        if (!read) os::SystemTime().SleepMs(1);
    }
    --g_threadsAlive;
    return 0;
}

}  // namespace

int PollingThreadsAlive() {
    return g_threadsAlive;
}

}  // namespace pollroom

using namespace pollroom;

int CInterActiveCtrl::StartDevicePolling() {
    if (!m_device.InitialDevice()) {
        LogError("POLLROOM", "IrsGetDataThread", 28, "NO DEVICE");
        return 0;
    }
    if (m_thread) return 1;
    if (!m_relay) m_relay = std::make_unique<CRelayWindow>();
    if (!m_relay->GetSafeHwnd()) {
        m_relay.reset();
        LogError("POLLROOM", "IrsGetDataThread", 42, "THREAD NO START");
        return 0;
    }
    m_nStop = 0;
    CRelayWindow* relay = m_relay.get();
    ++g_threadsAlive;
    m_thread = std::make_unique<os::Thread>([this, relay] { return IrsGetDataThread(this, relay); });
    m_threadId = static_cast<unsigned>(std::hash<std::thread::id>{}(m_thread->Id()) | 1u);
    return 1;
}

// Ends the thread and waits for it, so that a quick login after a logout never runs two.
void CInterActiveCtrl::StopDevicePolling() {
    m_nStop = 1;
    if (m_thread) os::WaitForSingleObject(*m_thread, os::kInfinite);
    m_thread.reset();
    m_threadId = 0;
    m_nStop = 0;
}

int CInterActiveCtrl::DispatchStudentData(t_KeySetEvent record) {
    switch (m_nMode) {
    case IRS_MODE_VOTE:
    case IRS_MODE_ROLL_CALL:
    case IRS_MODE_HAND_UP:
    case IRS_MODE_ANSWER:
        if (IModeWindow* window = Window(m_nMode)) window->OnStudentData(record);
        break;
    default:
        break;  // answering stopped, paper run (answer sets) and no mode: dropped
    }
    return 1;
}

void CInterActiveCtrl::DeliverExamData(const t_ExamEvent& record) {
    if (IModeWindow* run = Window(IRS_MODE_PAPER_RUN)) run->OnExamData(record);
}

int CInterActiveCtrl::OnTeacherKey(int device, uint16_t key) {
    if (IModeWindow* panel = Window(IRS_MODE_ANSWER)) ::PostMessage(panel->GetHwnd(), WM_IRS_TEACHER_KEY, key, 0);
    if (!(m_bOpenFile && key == 1))
        ::PostMessage(osui::GetHostWindow(), WM_HOST_IRS_KEY, static_cast<WPARAM>(device), key);
    return 1;
}

void CInterActiveCtrl::ResetForTests() {
    StopDevicePolling();
    StopAll();
    if (m_pLoginDlg) {
        m_pLoginDlg->DestroyWindow();
        delete m_pLoginDlg;
        m_pLoginDlg = nullptr;
    }
    m_relay.reset();
    m_nReceive = 0;
    m_nExam = 0;
    m_bOpenFile = false;
    m_nRunning = 0;
    m_nMode = 0;
    m_answerState = ANSWER_NONE;
    m_nLoggedIn = 0;
}

CInterActiveCtrl::CInterActiveCtrl() = default;
CInterActiveCtrl::~CInterActiveCtrl() = default;
