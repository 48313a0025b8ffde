#pragma once
// The answer panel (dialog 5075): one question answered in class. The teacher starts a countdown,
// keypad answers arrive, each answering student shows as a picture icon beside a snapshot of the
// question page, and every answer goes to the result window, which judges and saves them. It covers the
// screen, stays top-most, and follows its buttons and the teacher's remote (keys 8 to 11).
#include <map>
#include <memory>
#include <string>

#include "pollroom/ActivityDialog.h"
#include "pollroom/ModeWindow.h"
#include "pollroom/ReplyResult.h"
#include "pollroom/RollCallDlg.h"
#include "pollstore/Records.h"

class CPngButton;

inline constexpr UINT kAnswerPanelDialogId = 5075;
inline constexpr int kPanelStart = 5077, kPanelPause = 5078, kPanelStop = 5079, kPanelResult = 5085,
                     kPanelSeatMap = 5122, kPanelOk = 5204;
inline constexpr int kPanelStyleFirst = 5080, kPanelStyleLast = 5082;  // the answering-style buttons
inline constexpr int kPanelCountdown = 5086;
inline constexpr int kAnswerIconFirstId = 7000;  // icon n has id 7000 + n
inline constexpr int kAnswerIconCount = 15;
inline constexpr uintptr_t kPanelTimer = 1000;
// Sent to the panel by its answer step: wParam the icon number, lParam the student (st_StudentInfo*).
inline constexpr UINT WM_IRS_ANSWER_ICON_ADD = 1933;
inline constexpr UINT WM_IRS_ANSWER_ICON_REUSE = 1934;
inline constexpr UINT WM_IRS_SEATMAP_REFRESH = 1939;

class WB_EXPORT CInterActiveDialog : public CFullScreenDialog, public IModeWindow {
public:
    explicit CInterActiveDialog(IrsCallback callback);
    ~CInterActiveDialog() override;
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    BOOL OnInitDialog() override;

    // IModeWindow
    HWND GetHwnd() const override { return m_hWnd; }
    void Show(int command) override;
    void OnStudentData(t_KeySetEvent record) override { OnStudentAnswer(record); }
    void Reload() override { ReloadStudents(); }
    void BindQuestion(IGraphicObject* question) override;
    void UnbindQuestion(IGraphicObject* question) override;
    bool IsCollecting() const override { return m_bRunning && !m_bPaused; }
    void StopAnswering() override { Stop(); }
    void TakeTest(const st_Test* test) override;

    void SetTest(const st_Test& test);
    void SnapshotPage();
    void ReloadStudents();
    void Stop();
    void OnStudentAnswer(const t_KeySetEvent& record);

    bool Running() const { return m_bRunning; }
    bool Paused() const { return m_bPaused; }
    int Remaining() const { return m_nRemaining; }
    int TimeLimit() const { return m_nTimeLimit; }
    int IconCount() const { return m_nIcons; }
    const std::wstring& TestId() const { return m_testId; }
    const std::wstring& ModelAnswer() const { return m_modelAnswer; }
    std::wstring CountdownText() const;
    CPngButton* Icon(int number) const;
    // The icon the keypad's student took, or null.
    CPngButton* IconOfDevice(int device) const;
    CCReplyResult* Result() const { return m_pResult.get(); }
    CRollCallDlg* SeatMap() const { return m_pSeatMap.get(); }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(uintptr_t id) override;
    void OnPaint() override;
    void OnDestroy() override;
    void OnOK() override {}
    void OnCancel() override {}  // Escape is swallowed

private:
    void LayOut();
    void SetTexts();
    void Reset();
    void StartOrPause();
    void Pause();
    void TimeOut();
    void EndAnswering();
    void ShowCountdown();
    void OnKey(WPARAM key);
    void OnButton(int id);
    void MakeButtons();
    void ShowResult();
    void OpenSeatMap();
    void Confirm();
    void OnStyleButton(int id);
    void NewResultWindow();
    void DestroyResultAndSeatMap();
    void DestroyIcons();
    void EnableStyleButtons(bool enable);
    void AddIcon(int number, const st_StudentInfo& student);
    void ReuseIcon(int number, const st_StudentInfo& student);
    void MarkAnsweredOnSeatMap();
    bool CursorInside(int id) const;
    static void* OnLanguageChanged(void* self);

    IrsCallback m_callback;
    StudentInfoList m_students;
    std::wstring m_testId, m_modelAnswer;
    int m_nTimeLimit = 0, m_nRemaining = 0;
    bool m_bRunning = false, m_bPaused = false;
    bool m_bStylePressed = false;  // the first answering style was just chosen
    int m_nKind = 0;
    int m_nIcons = 0;
    std::map<int, CPngButton*> m_deviceIcons;                // keypad -> icon
    std::map<int, std::unique_ptr<CPngButton>> m_icons;      // icon number -> icon
    std::unique_ptr<CCReplyResult> m_pResult;
    std::unique_ptr<CRollCallDlg> m_pSeatMap;
    std::wstring m_snapshotPath;
    SIZE m_pageSize{0, 0};
    HFONT m_countdownFont = nullptr;
};

namespace pollroom {
// The answer panel's entry of the mode table.
WB_EXPORT IModeWindow* MakeAnswerPanel(HWND host, IrsCallback callback);
}  // namespace pollroom
