#pragma once
// The single question editor: a slim bar (the container, dialog 5099, with the editor, dialog 5076,
// over it) where the teacher types a question's answer, score and time limit while the question is
// written on a board page of its own, and a small return button (dialog 5100) shown over the worked
// answer's page. Quitting places the question on the board page it was started from.
#include <memory>
#include <string>

#include "pollroom/ActivityDialog.h"
#include "pollroom/ModeWindow.h"
#include "pollroom/SingleQuestion.h"

namespace pollroom::ui {
class CFilterEdit;
}

inline constexpr UINT kQuestionBarDialogId = 5099, kQuestionEditDialogId = 5076, kQuestionReturnDialogId = 5100;
inline constexpr int kQuestionAnswer = 5109, kQuestionShowAnswer = 5095, kQuestionScore = 5105,
                     kQuestionLimit = 5099, kQuestionStart = 5204, kQuestionAnswerPage = 5122,
                     kQuestionSave = 5114, kQuestionQuit = 5020;
// Sent by the editor to its container, which hides itself.
inline constexpr UINT WM_IRS_EDITOR_HIDE = 1935;

// The pages and the board the editor works on: the document manager's pages and the board engine.
class IQuestionBoard {
public:
    virtual ~IQuestionBoard() = default;
    virtual int CurrentPageId() = 0;
    // A new page added to the document; its id, or -1.
    virtual int CreatePage() = 0;
    // Makes the page current and shows it on the board with its neighbours.
    virtual bool ShowPage(int pageId) = 0;
    virtual void DeletePage(int pageId) = 0;
    virtual bool CurrentPageHasUnlockedObjects() = 0;
    // A new question object from its element text on the current page; false when none was placed.
    virtual bool InsertTest(const std::wstring& element) = 0;
};

namespace pollroom {
// The board of the platform's services (data manager and board engine).
WB_EXPORT std::unique_ptr<IQuestionBoard> MakeServiceQuestionBoard();
// The board the next editors use (null: the services' board again).
WB_EXPORT void SetQuestionBoardForTests(IQuestionBoard* board);
}  // namespace pollroom

class CSingleQuestionEdit;

// The return button over the worked answer's page.
class WB_EXPORT CDialogTestAnalysing : public CActivityDialog {
public:
    explicit CDialogTestAnalysing(CSingleQuestionEdit* editor);
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    BOOL OnInitDialog() override;
    int m_nContentPage = -1, m_nAnswerPage = -1;

protected:
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    CSingleQuestionEdit* m_pEditor;
};

class WB_EXPORT CSingleQuestionEdit : public CActivityDialog {
public:
    CSingleQuestionEdit(IrsCallback callback, IQuestionBoard& board);
    ~CSingleQuestionEdit() override;
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    BOOL OnInitDialog() override;

    void RecordPageIds(int boardPage, int contentPage);
    void EditExistingTest(IGraphicObject* object);
    bool GetTestPages(int& contentPage, int& answerPage);
    void ShowReturnWindow(bool show);
    void ReturnFromAnswerPage();

    // The buttons' work, as their clicks and the keys run it.
    bool Save();
    void StartAnswering();
    void ShowAnswerPage();
    void Quit();

    pollroom::QuestionInput Input() const;
    CDialogTestAnalysing& ReturnWindow() { return *m_pReturn; }
    int BoardPage() const { return m_nBoardPage; }
    int ContentPage() const { return m_nContentPage; }
    int AnswerPage() const { return m_nAnswerPage; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnNcHitTest(POINT screenPt) override;
    void OnDestroy() override;
    void OnOK() override { Save(); }
    void OnCancel() override { Quit(); }

private:
    void SetUpControls();
    void MakeButtons();
    void SetTexts();
    void ResetInputs();
    void SetInput(const pollroom::QuestionInput& input);
    void TellHandwritingPanel() const;
    bool Store(st_Test& record);
    void ShowBoardPage();
    void PlaceTestObject();
    void DeleteQuestionPages();
    void EndEditing();
    static void* OnLanguageChanged(void* self);

    IrsCallback m_callback;
    IQuestionBoard& m_board;
    int m_nBoardPage = -1, m_nContentPage = -1, m_nAnswerPage = -1;
    IGraphicObject* m_pExisting = nullptr;
    pollroom::SavedQuestion m_saved;
    std::string m_testId;  // the key the store gave the question in this editing run
    st_Test m_record{};    // the record handed to the answer panel
    std::unique_ptr<CDialogTestAnalysing> m_pReturn;
    std::unique_ptr<pollroom::ui::CFilterEdit> m_answer, m_score, m_limit;
    HFONT m_font = nullptr;
};

// The bar: the mode window of the question editor.
class WB_EXPORT CParentEditDlg : public CActivityDialog, public IModeWindow {
public:
    explicit CParentEditDlg(IrsCallback callback);
    ~CParentEditDlg() override;
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    BOOL OnInitDialog() override;

    // IModeWindow
    HWND GetHwnd() const override { return m_hWnd; }
    void Show(int command) override;
    void RepaintBackground() override { Invalidate(); }
    void ShowReturnWindow(bool show) override { m_editor.ShowReturnWindow(show); }
    void LoadQuestion(IGraphicObject* question) override { m_editor.EditExistingTest(question); }
    void SetPageIds(int boardPage, int contentPage) override { m_editor.RecordPageIds(boardPage, contentPage); }
    void GetTestPageIds(int& contentPage, int& answerPage) override { m_editor.GetTestPages(contentPage, answerPage); }

    CSingleQuestionEdit& Editor() { return m_editor; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnNcHitTest(POINT screenPt) override;
    void OnOK() override { m_editor.Save(); }
    void OnCancel() override { m_editor.Quit(); }

private:
    std::unique_ptr<IQuestionBoard> m_ownBoard;
    CSingleQuestionEdit m_editor;
};

namespace pollroom {
// The question-editor entry of the mode table.
WB_EXPORT IModeWindow* MakeQuestionEditWindow(HWND host, IrsCallback callback);
}  // namespace pollroom
