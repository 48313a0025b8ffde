#pragma once
// The hand-up list (dialog 5082): students in the order their hands arrived, two to a row, 36 arrivals
// a page; closing empties it.
#include <map>
#include <string>
#include <vector>

#include "osui/Dialogs.h"
#include "pollroom/ActivityDialog.h"
#include "pollroom/ModeWindow.h"
#include "pollroom/OwnerDrawnControls.h"
#include "pollstore/Records.h"

inline constexpr UINT kHandUpDialogId = 5082;
inline constexpr int kHandUpList = 5126;
inline constexpr int kHandUpPrevious = 5124, kHandUpNext = 5122, kHandUpConfirm = 5125;
inline constexpr int kHandUpPerPage = 36;  // arrivals, 18 rows of two

class WB_EXPORT CIrsHandUp : public CActivityDialog, public IModeWindow {
public:
    explicit CIrsHandUp(IrsCallback callback);
    ~CIrsHandUp() override;
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    BOOL OnInitDialog() override;

    // IModeWindow
    HWND GetHwnd() const override { return m_hWnd; }
    void Show(int command) override { ShowWindow(command); }
    void OnStudentData(t_KeySetEvent record) override { OnHandUp(record); }

    void OnHandUp(t_KeySetEvent record);
    int Page() const { return m_nPage; }
    CListCtrlCl& List() { return m_list; }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnNcHitTest(POINT screenPt) override;
    void OnDestroy() override;
    void OnOK() override { Close(); }
    void OnCancel() override { Close(); }

private:
    void SetTexts();
    void SetUpList();
    void ShowHand(const t_KeySetEvent& record);
    void ShowPage(int page);
    void ClearList();
    void Close();
    void OnButton(int id);
    static void* OnLanguageChanged(void* self);

    IrsCallback m_callback;
    CListCtrlCl m_list;
    StudentInfoList m_students;
    std::vector<t_KeySetEvent> m_arrivals;
    std::map<int, std::string> m_shown;  // device -> the student's number
    int m_nDisplayed = 0;                // arrivals handled for the first page
    bool m_bHalf = false;                // the next student goes into the right half of the row
    int m_nRow = 0;
    int m_nPage = 1;
    HFONT m_titleFont = nullptr;
};

namespace pollroom {
// The hand-up entry of the mode table.
WB_EXPORT IModeWindow* MakeHandUpWindow(HWND host, IrsCallback callback);
}  // namespace pollroom
