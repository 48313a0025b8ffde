#pragma once
// The paper test run (dialog 5089): a stored paper test chosen by name, a countdown of its minutes,
// each keypad's answer set scored once and listed two students a row.
#include <map>
#include <string>
#include <vector>

#include "pollroom/ActivityDialog.h"
#include "pollroom/ModeWindow.h"
#include "pollroom/OwnerDrawnControls.h"
#include "pollroom/PaperTest.h"
#include "pollstore/Records.h"

inline constexpr UINT kPaperResultDialogId = 5089;
inline constexpr int kPaperResultCombo = 5198, kPaperResultHandIn = 5200, kPaperResultClassSize = 5201,
                     kPaperResultTime = 5206, kPaperResultList = 5203, kPaperResultStart = 5204,
                     kPaperResultClose = 5125;

class WB_EXPORT CPaperResult : public CActivityDialog, public IModeWindow {
public:
    explicit CPaperResult(IrsCallback callback);
    ~CPaperResult() override;
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    BOOL OnInitDialog() override;

    // IModeWindow
    HWND GetHwnd() const override { return m_hWnd; }
    void Show(int command) override { ShowWindow(command); }
    void OnExamData(t_ExamEvent record) override;
    void Reload() override { ReloadTests(); }

    bool ReloadTests();
    bool IsRunning() const { return m_bRunning; }
    int SecondsLeft() const { return m_nSecondsLeft; }
    CListCtrlCl& List() { return m_list; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnNcHitTest(POINT screenPt) override;
    void OnDestroy() override;
    void OnOK() override { StartOrStop(); }
    void OnCancel() override { Close(); }

private:
    void SetTexts();
    void SetUpList();
    void LoadSelected();
    void ClearRun();
    void StartOrStop();
    void Tick();
    void Close();
    void UpdateLabels();
    static void* OnLanguageChanged(void* self);

    IrsCallback m_callback;
    CListCtrlCl m_list;
    PaperTestList m_tests;
    st_PaperTestAnswerScore m_test{};
    std::vector<pollroom::PaperQuestion> m_questions;  // of m_test, read once when it is chosen
    StudentInfoList m_students;
    std::map<int, std::string> m_handedIn;  // device -> the student's number
    bool m_bRunning = false;
    bool m_bHalf = false;        // the next student goes into the right half of the row
    bool m_bRowPending = false;  // a row is inserted and waits for its student
    int m_nRow = 0;
    int m_nHandIn = 0;
    int m_nSecondsLeft = 0;
    HFONT m_titleFont = nullptr, m_font = nullptr;
};

namespace pollroom {
// The paper-run entry of the mode table.
WB_EXPORT IModeWindow* MakePaperResultWindow(HWND host, IrsCallback callback);
}  // namespace pollroom
