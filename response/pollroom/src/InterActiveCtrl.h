#pragma once
// The mode controller: the answer devices, the polling thread, the current mode, the login state and
// one window per mode. Everything but the polling thread runs on the user-interface thread.
#include <atomic>
#include <map>
#include <memory>

#include "oscore/Sync.h"
#include "pollroom/InterActive.h"
#include "pollroom/ModeWindow.h"
#include "radiolink/CommunicationDevice.h"

class CLoginDlg;

namespace pollroom {
class CRelayWindow;
}

class CInterActiveCtrl {
public:
    static CInterActiveCtrl* GetInstance();

    int RunMode(unsigned mode, int kind);
    void ShowAnswerPanel(int show);
    int BindQuestion(IGraphicObject* question);
    int RecordPageIds(int boardPage, int contentPage);
    int ReEditQuestion(IGraphicObject* question);
    void OnPageChange();
    void ShowModeWindow(int show);
    void StopAll();
    void OnModeEvent(int mode, int code, void* data);
    void OnAnswerEvent(int code);

    // The polling thread (DevicePolling.cpp).
    int StartDevicePolling();
    void StopDevicePolling();
    int DispatchStudentData(t_KeySetEvent record);
    int OnTeacherKey(int device, uint16_t key);
    void DeliverExamData(const t_ExamEvent& record);

    IModeWindow* Window(int mode) const;
    CLoginDlg* LoginDialog() const { return m_pLoginDlg; }
    bool HasPollingThread() const { return m_thread != nullptr; }
    void ResetForTests();

    // Read by the polling thread, written on the user-interface thread.
    std::atomic<int> m_nStop{0};
    std::atomic<int> m_nReceive{0};
    std::atomic<int> m_nExam{0};
    std::atomic<unsigned> m_threadId{0};
    CCommunicationDevice m_device;
    std::atomic<bool> m_bOpenFile{false};
    int m_nRunning = 0;
    int m_nMode = 0;
    AnswerState m_answerState = ANSWER_NONE;
    int m_nLoggedIn = 0;

private:
    CInterActiveCtrl();
    ~CInterActiveCtrl();
    void OpenMode(int mode);
    bool Guarded(int mode) const;
    bool DoModeWork(int mode);
    void EndModeWithoutWindow(int mode);
    void OpenLogin();
    void QuestionEditKind(int kind);
    void AnswerPanelRequest(int kind);
    IModeWindow* Ensure(int mode);
    void Destroy(int mode);
    void HidePanel();
    void OnLoggedIn();
    void OnLoggedOut();
    bool PanelShowsAnyway() const;

    std::map<int, std::unique_ptr<IModeWindow>> m_windows;
    CLoginDlg* m_pLoginDlg = nullptr;
    std::unique_ptr<os::Thread> m_thread;
    std::unique_ptr<pollroom::CRelayWindow> m_relay;
};

namespace pollroom {

// WM_HOST_IRS_MODE, sent to the host's main window.
void TellHost(intptr_t mode, intptr_t state);
bool IsActivityMode(int mode);

}  // namespace pollroom
