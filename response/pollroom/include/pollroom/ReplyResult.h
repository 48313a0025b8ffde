#pragma once
// The answer result window (dialog 5084) of one answering run: every answer listed with its student and
// judged, participants and right answers counted, the answers' spread on a pie and a bar chart, the
// model answer revealed when answering stops, and one test result row saved per listed student.
#include <map>
#include <memory>
#include <string>

#include "pollroom/ActivityDialog.h"
#include "pollroom/IRSChartDialog.h"
#include "pollroom/OwnerDrawnControls.h"
#include "pollroom/PieChartDialog.h"
#include "pollstore/Records.h"

inline constexpr UINT kReplyResultDialogId = 5084;
inline constexpr int kReplyList = 5133;
inline constexpr int kReplyBarButton = 5128, kReplyPieButton = 5314, kReplyListButton = 5125,
                     kReplyCloseButton = 5134;
inline constexpr int kReplyTestLabel = 5135, kReplyParticipantsLabel = 5136, kReplyRightLabel = 5137,
                     kReplyAnswerLabel = 5138, kReplyRateLabel = 5139, kReplyStudentsLabel = 5140,
                     kReplyTitle = 5141;
// The list's columns after the first, one-pixel one.
enum ReplyColumn : int { kReplyName = 1, kReplyNumber, kReplyAnswer, kReplyRight, kReplyTime };

// One answer as the answer panel hands it over.
struct AnswerRow {
    std::wstring number, name, answer;
    int right = 0;
    std::wstring seconds;
    int device = 0;
};

class WB_EXPORT CCReplyResult : public CFullScreenDialog {
public:
    CCReplyResult();
    ~CCReplyResult() override;
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    BOOL OnInitDialog() override;

    void SetTestId(const std::wstring& testId);
    void AddAnswer(const AnswerRow& row);
    // A row for every student who has not answered (when the list does not already hold them all).
    void AddMissingStudents();
    void ShowModelAnswer(const std::wstring& modelAnswer);
    // One test result row per listed student; a row the store refuses is reported and the rest saved.
    void SaveResults();

    int Participants() const { return m_nParticipants; }
    int RightCount() const { return m_nRight; }
    CListCtrlCl& List() { return m_list; }
    CIRSChartDialog* BarChart() { return m_pBar.get(); }
    C3DPieChartDlg* PieChart() { return m_pPie.get(); }
    std::wstring LabelText(int id) const;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    void LayOut();
    void MakeCharts();
    void SetUpList();
    void SetTexts();
    void ShowView(int button);
    void CountAnswer(const AnswerRow& row);
    void ShowCounts();
    void ShowCountTexts();
    void FlowCountLabels();
    int RowOf(const std::wstring& number) const;
    int AppendRow(const std::wstring& name, const std::wstring& number);
    static void* OnLanguageChanged(void* self);

    StudentInfoList m_students;
    std::wstring m_testId;
    int m_nParticipants = 0;
    int m_nRight = 0;
    std::map<int, std::wstring> m_answered;      // keypad -> student number
    std::map<std::wstring, std::wstring> m_last;  // student number -> last answer in letters
    std::map<std::wstring, int> m_rows;           // student number -> its list row
    CListCtrlCl m_list;
    std::unique_ptr<CIRSChartDialog> m_pBar;
    std::unique_ptr<C3DPieChartDlg> m_pPie;
    HFONT m_titleFont = nullptr, m_labelFont = nullptr, m_listFont = nullptr;
};
