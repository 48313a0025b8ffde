#pragma once
// A class vote: the setup dialog (5001) names up to six options and what the vote is about; OK opens the
// result window (5088) with one bar per option, and each keypad vote moves the bars, every student
// counted once (a changed vote moves that student's count from the old option to the new one).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "osui/Dialogs.h"
#include "pollroom/ActivityDialog.h"
#include "pollroom/IRSChartDialog.h"
#include "pollroom/ModeWindow.h"
#include "pollstore/Records.h"

inline constexpr UINT kVoteSetupDialogId = 5001;
inline constexpr UINT kVoteResultDialogId = 5088;
inline constexpr int kVoteOptionFirstEdit = 5030;  // 5030 to 5035, options A to F
inline constexpr int kVoteOptionCount = 6;
inline constexpr int kVoteObjectCombo = 5076;
inline constexpr int kVoteOkButton = 5019;
inline constexpr int kVoteCancelButton = 5020;
inline constexpr int kVoteCloseButton = 5106;
inline constexpr int kVoteResultTitle = 5182;

class WB_EXPORT CDlgVote : public CActivityDialog {
public:
    explicit CDlgVote(IrsCallback callback = nullptr);
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    BOOL OnInitDialog() override;

    // Moves bar n (1-based) by `delta`; a bar that is not there counts as 0.
    void AddVote(int option, int delta);
    CIRSChartDialog* Chart() { return m_pChart.get(); }
    bool IsShown() const { return m_bShown; }
    IrsCallback m_callback = nullptr;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnShowWindow(BOOL show, UINT status) override;
    void OnDestroy() override;
    void OnOK() override {}
    void OnCancel() override { Close(); }

private:
    void Close();
    void SetTexts();
    static void* OnLanguageChanged(void* self);
    std::unique_ptr<CIRSChartDialog> m_pChart;
    bool m_bShown = false;
};

class WB_EXPORT CVoteSetupDlg : public CActivityDialog, public IModeWindow {
public:
    explicit CVoteSetupDlg(IrsCallback callback);
    ~CVoteSetupDlg() override;
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    BOOL OnInitDialog() override;

    // IModeWindow
    HWND GetHwnd() const override { return m_hWnd; }
    void Show(int command) override { ShowWindow(command); }
    void ShowCurrent(int command) override;
    void OnStudentData(t_KeySetEvent record) override;

    CDlgVote* Result() { return m_pResult.get(); }
    const std::vector<std::wstring>& Options() const { return m_options; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    void OnOK() override { Confirm(); }
    void OnCancel() override { Cancel(); }

private:
    void Confirm();
    void Cancel();
    void SetTexts();
    bool NewResultWindow();
    st_StudentInfo* StudentOf(int device);
    static void* OnLanguageChanged(void* self);

    IrsCallback m_callback;
    std::vector<std::wstring> m_options;
    StudentInfoList m_students;           // attend_status: the student's current option (0: none)
    std::map<int, std::wstring> m_votes;  // keypad -> its last answer text
    std::unique_ptr<CDlgVote> m_pResult;
    HFONT m_comboFont = nullptr;
};

namespace pollroom {
// The vote's entry of the mode table.
WB_EXPORT IModeWindow* MakeVoteWindow(HWND host, IrsCallback callback);
}  // namespace pollroom
