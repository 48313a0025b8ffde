#pragma once
// The paper test editor (dialog 5087): a new paper test, or a stored one changed or deleted: its name,
// minutes, question count, scoring, and each question's answer and score, two questions a row.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pollroom/ActivityDialog.h"
#include "pollroom/ModeWindow.h"
#include "pollroom/OwnerDrawnControls.h"
#include "pollroom/PaperTest.h"
#include "pollstore/Records.h"

namespace pollroom::ui {
class CFilterEdit;
}

// The editor's table: it tells the editor when it takes the focus.
class WB_EXPORT CPaperTable final : public CListCtrlCl {
public:
    std::function<void()> onFocus;

protected:
    void OnSetFocus(HWND oldFocus) override;
};

inline constexpr UINT kPaperEditDialogId = 5087;
inline constexpr int kPaperEditStoredRadio = 5151, kPaperEditNewRadio = 5152, kPaperEditCombo = 5153,
                     kPaperEditNewName = 5154, kPaperEditStoredName = 5206, kPaperEditTime = 5160,
                     kPaperEditCount = 5162, kPaperEditFree = 5163, kPaperEditEqual = 5164,
                     kPaperEditTotal = 5165, kPaperEditList = 5167, kPaperEditCell = 5173,
                     kPaperEditDelete = 5204, kPaperEditConfirm = 5125, kPaperEditClose = 5193;

class WB_EXPORT CPaperEditDlg : public CActivityDialog, public IModeWindow {
public:
    explicit CPaperEditDlg(IrsCallback callback);
    ~CPaperEditDlg() override;
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    BOOL OnInitDialog() override;

    // IModeWindow
    HWND GetHwnd() const override { return m_hWnd; }
    void Show(int command) override { ShowWindow(command); }

    CListCtrlCl& List() { return m_list; }
    // The questions as the table holds them, in question order.
    std::vector<pollroom::PaperQuestion> TableQuestions() const;
    int QuestionCount() const { return m_nCount; }
    // The stored tests the editor knows of.
    int StoredTestCount() const { return static_cast<int>(m_tests.size()); }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnNcHitTest(POINT screenPt) override;
    void OnDestroy() override;
    void OnOK() override { Confirm(); }
    void OnCancel() override { Close(); }

private:
    void SetTexts();
    void SetUpControls();
    void LoadStoredTests();
    void InitialValues();
    void ResizeTable(int count);
    void Recalculate();
    void DistributeEqually();
    void ChooseFreeScoring();
    void ChooseEqualScoring();
    void ChooseStoredTest();
    void ChooseNewTest();
    void LoadSelection();
    void Confirm();
    bool StoreNew(const std::wstring& name, st_PaperTestAnswerScore& record);
    bool StoreChanged(const std::wstring& former, const std::wstring& name, st_PaperTestAnswerScore& record);
    void Delete();
    void Close();
    void ClearForm();
    void BeginCellEdit(int row, int column);
    void EndCellEdit();
    void OnTimeChanged();
    void RememberSaved(const st_PaperTestAnswerScore& record);
    bool IsUnchanged(const std::wstring& name, int minutes, int count, int total) const;
    std::vector<std::wstring> StoredNames() const;
    PaperTestList::iterator FindTest(const std::wstring& name);
    void RemoveName(const std::wstring& name);
    void TellStoreResult(const wchar_t* key, const std::wstring& name, int result) const;
    std::wstring Item(int id) const;
    void SetItem(int id, const std::wstring& text) const;
    int ItemValue(int id) const;
    static void* OnLanguageChanged(void* self);

    IrsCallback m_callback;
    CPaperTable m_list;
    std::unique_ptr<pollroom::ui::CFilterEdit> m_cell;
    PaperTestList m_tests;
    int m_nEditKind = 1;   // 1 new test, 2 stored test
    int m_nScoreKind = 1;  // 1 free, 2 equal
    int m_nCount = 20;
    int m_nFreeTotal = 0, m_nEqualTotal = 100;
    std::wstring m_savedName, m_savedTime, m_savedCount, m_savedTotal;
    int m_nSavedScoreKind = 1;
    bool m_bScoresChanged = false;
    bool m_bReady = false;  // the form is filled; typing corrects the count and time from now on
    bool m_bFilling = false;
    struct CellEdit {
        int row = -1, column = -1;
        bool score = false;
        std::wstring before;
    } m_edit;
    HFONT m_titleFont = nullptr, m_font = nullptr, m_listFont = nullptr;
};

namespace pollroom {
// The paper-editor entry of the mode table.
WB_EXPORT IModeWindow* MakePaperEditWindow(HWND host, IrsCallback callback);
}  // namespace pollroom
