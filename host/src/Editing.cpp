/*
 * Turns script words into real use of the question editor, the paper test editor and the paper
 * test run. RunEditingWord hands the rest of the line to one of three word handlers, which look up
 * their visible dialog anew, set texts in its controls and click buttons through Press, then judge
 * the outcome by what the windows show. The Open functions start the matching mode of CInterActive
 * and pump messages, so that a dialog can be found straight afterwards. One flag outlives a word:
 * quit clears it, OnEditingMessage sets it and "placed" reads it.
 */
#include "Editing.h"

#include <optional>
#include <vector>

#include "Board.h"
#include "Pump.h"
#include "groundwork/Kernel.h"
#include "interfaces/HostMessages.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/ServiceIds.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Window.h"
#include "pollroom/AnswerPanel.h"
#include "pollroom/InterActive.h"
#include "pollroom/PaperEditDlg.h"
#include "pollroom/PaperResultDialog.h"
#include "pollroom/SingleQuestionEdit.h"
#include "tracebook/Tracebook.h"
#include "widgetry/MsgBox.h"

namespace host {
namespace {

// Whether the editor's last quit placed its question on the board: it then tells the host the board
// page is shown (HOST_CMD_PAGE_SHOWN).
bool g_questionPlaced = false;

// Picks a window by its C++ class, not its title. A closed or hidden dialog gives null, so every
// word tests the result, and nothing is remembered between words because a dialog may have gone
// since.
template <class Window>
Window* Shown() {
    for (HWND top : osui::TopLevelWindows())
        if (auto* window = dynamic_cast<Window*>(CWnd::FromHandle(top)); window && window->IsWindowVisible())
            return window;
    return nullptr;
}

// The result of GetService is not looked at: `service` starts null and callers test the returned
// pointer instead.
IKernelCenter* Engine() {
    IKernelService* service = nullptr;
    Util::Kernel::GetService(SERVICE_KERNEL_CENTER, &service);
    return static_cast<IKernelCenter*>(service);
}

// Clicks a button of `dialog`, answering every message box it brings up with `reply`; the texts the
// boxes showed.
std::vector<std::wstring> Press(HWND dialog, int button, intptr_t reply = IDOK) {
    std::vector<std::wstring> shown;
    // Installed before the click, because a message box can come up inside the SendMessage below
    // and would otherwise wait for a person. The lambda refers to this function's locals, so it
    // must be taken out again before the return.
    osui::SetModalAnswerer([&](osui::ModalRequest& request) -> std::optional<intptr_t> {
        if (const auto* box = dynamic_cast<CMsgBoxDlg*>(CWnd::FromHandle(request.window))) shown.push_back(box->m_strMsg);
        else shown.push_back(request.text);
        return reply;
    });
    ::SendMessage(::GetDlgItem(dialog, button), BM_CLICK, 0, 0);
    // Boxes raised by messages the click posted are answered too, as long as the answerer is
    // removed only after this.
    osui::PumpUntilIdle();
    osui::SetModalAnswerer({});
    for (const std::wstring& text : shown) LogUser("WHITEBOARD", "Editing", __LINE__, "told: %s", os::ToUtf8(text).c_str());
    return shown;
}

// The answer panel is shown with a test to answer.
bool AnswerPanelHoldsATest() {
    const CInterActiveDialog* panel = Shown<CInterActiveDialog>();
    return panel && !panel->TestId().empty();
}

void SetText(HWND dialog, int id, const std::wstring& text) { ::SetWindowTextW(::GetDlgItem(dialog, id), text.c_str()); }

bool QuestionWord(Board& board, std::istringstream& in) {
    std::string what;
    in >> what;
    // These two come before the bar is looked for: "open" brings it up, and "placed" is asked
    // after a quit has hidden it.
    if (what == "open") return OpenQuestionEditor(board);
    if (what == "placed") return g_questionPlaced;
    CParentEditDlg* bar = Shown<CParentEditDlg>();
    CDialogTestAnalysing* back = Shown<CDialogTestAnalysing>();
    // This button lies in the worked answer's window, so it works without the bar. True says only
    // that the window was there to be clicked.
    if (what == "return") return back && (::SendMessage(back->m_hWnd, WM_LBUTTONUP, 0, 0), osui::PumpUntilIdle(), true);
    if (!bar) return false;
    HWND editor = bar->Editor().m_hWnd;
    if (what == "type") {
        std::string answer, score, minutes;
        // All three are read before any field is set, so a short line changes nothing. Words split
        // at blanks, so an answer cannot hold one.
        if (!(in >> answer >> score >> minutes)) return false;
        SetText(editor, kQuestionAnswer, os::FromUtf8(answer));
        SetText(editor, kQuestionScore, os::FromUtf8(score));
        SetText(editor, kQuestionLimit, os::FromUtf8(minutes));
        return true;
    }
    // Each button is told fine unless a box said otherwise: save shows only its short note.
    if (what == "save") return Press(editor, kQuestionSave).size() == 1;
    // The panel is looked for only after Press has pumped the messages of the click, and not at
    // all if a box came up.
    if (what == "start") return Press(editor, kQuestionStart).empty() && AnswerPanelHoldsATest();
    if (what == "answerpage") return Press(editor, kQuestionAnswerPage).empty() && Shown<CDialogTestAnalysing>();
    if (what == "quit") {
        std::string reply;
        in >> reply;
        if (reply != "yes" && reply != "no") return false;
        // Cleared before the click, as the page-shown message may arrive while Press pumps;
        // clearing it afterwards would lose that message.
        g_questionPlaced = false;
        Press(editor, kQuestionQuit, reply == "yes" ? IDYES : IDNO);
        return !bar->IsWindowVisible();
    }
    return false;
}

// "NAME MINUTES ANSWER:SCORE...": typed into a new test of free scoring and confirmed.
bool NewPaperTest(CPaperEditDlg& editor, std::istringstream& in) {
    // Everything is parsed before the dialog is touched, so a malformed line leaves the editor as
    // it was.
    std::string name, pair;
    int minutes = 0;
    if (!(in >> name >> minutes)) return false;
    std::vector<std::pair<std::wstring, std::wstring>> questions;
    while (in >> pair) {
        // Splits at the first colon: "AB:5" gives answer "AB" and score "5".
        const size_t colon = pair.find(':');
        if (colon == std::string::npos) return false;
        questions.emplace_back(os::FromUtf8(pair.substr(0, colon)), os::FromUtf8(pair.substr(colon + 1)));
    }
    if (questions.empty()) return false;
    HWND dialog = editor.m_hWnd;
    // The count before confirming, against which the end of this function tells whether exactly
    // one test was added.
    const int stored = editor.StoredTestCount();
    ::SendMessage(::GetDlgItem(dialog, kPaperEditNewRadio), BM_CLICK, 0, 0);
    SetText(dialog, kPaperEditNewName, os::FromUtf8(name));
    SetText(dialog, kPaperEditTime, std::to_wstring(minutes));
    // Setting an edit's text by program does not move the focus, so the EN_KILLFOCUS a person
    // would cause by leaving the field is sent by hand, before the rows are filled.
    HWND count = ::GetDlgItem(dialog, kPaperEditCount);
    ::SetWindowTextW(count, std::to_wstring(questions.size()).c_str());
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kPaperEditCount, EN_KILLFOCUS), reinterpret_cast<LPARAM>(count));
    for (size_t q = 0; q < questions.size(); ++q) {
        // Two questions share a row, each with an answer column and a score column next to it: 2
        // and 3 for the first, 6 and 7 for the second. The fourth question (q = 3) goes to row 1,
        // columns 6 and 7.
        const int row = static_cast<int>(q / 2), first = q % 2 == 0 ? 2 : 6;
        editor.List().SetItemText(row, first, questions[q].first.c_str());
        editor.List().SetItemText(row, first + 1, questions[q].second.c_str());
    }
    Press(dialog, kPaperEditConfirm);
    return editor.StoredTestCount() == stored + 1;
}

bool PaperWord(std::istringstream& in) {
    std::string what;
    in >> what;
    if (what == "open") return OpenPaperEditor(), Shown<CPaperEditDlg>() != nullptr;
    CPaperEditDlg* editor = Shown<CPaperEditDlg>();
    if (!editor) return false;
    if (what == "new") return NewPaperTest(*editor, in);
    if (what == "close") return Press(editor->m_hWnd, kPaperEditClose).empty() && !editor->IsWindowVisible();
    return false;
}

bool RunWord(std::istringstream& in) {
    std::string what;
    in >> what;
    if (what == "open") return OpenPaperRun(), Shown<CPaperResult>() != nullptr;
    CPaperResult* run = Shown<CPaperResult>();
    if (!run) return false;
    if (what == "start") {
        std::string name;
        if (!(in >> name)) return false;
        HWND combo = ::GetDlgItem(run->m_hWnd, kPaperResultCombo);
        const std::wstring wanted = os::FromUtf8(name);
        // -1 searches from the top of the list; no match gives a negative result. CB_SETCURSEL
        // sends no notification, so the CBN_SELCHANGE of a person's choice is sent by hand after
        // it.
        const auto index = ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wanted.c_str()));
        if (index < 0) return false;
        ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessage(run->m_hWnd, WM_COMMAND, MAKEWPARAM(kPaperResultCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
        return Press(run->m_hWnd, kPaperResultStart).empty() && run->IsRunning();
    }
    // One button both starts and stops, so the run must be going before the click, or "stop" would
    // start one.
    if (what == "stop") return run->IsRunning() && Press(run->m_hWnd, kPaperResultStart).empty() && !run->IsRunning();
    if (what == "rows") {
        int rows = 0;
        // An unreadable number fails at once, without waiting.
        return bool(in >> rows) && PumpUntil([&] { return run->List().GetItemCount() == rows; });
    }
    // Boxes are answered with OK and do not count as failure here; only the window's disappearance
    // matters.
    if (what == "close") return Press(run->m_hWnd, kPaperResultClose, IDOK), !run->IsWindowVisible();
    return false;
}

}  // namespace

bool OpenQuestionEditor(Board& board) {
    IKernelCenter* engine = Engine();
    if (!engine) return false;
    // Read before NewPage, which changes the current page. RecordPageID then gets both ids: the
    // board page first, the question's page second.
    const int boardPage = engine->GetCurPageID();
    if (!board.NewPage()) return false;
    CInterActive* response = CInterActive::GetInstance();
    response->RunInterActive(IRS_MODE_QUESTION_EDIT, 5);
    response->RecordPageID(boardPage, engine->GetCurPageID());
    osui::PumpUntilIdle();
    return Shown<CParentEditDlg>() != nullptr;
}

void OpenPaperEditor() {
    CInterActive::GetInstance()->RunInterActive(IRS_MODE_PAPER_EDIT, 0);
    osui::PumpUntilIdle();
}

void OpenPaperRun() {
    CInterActive::GetInstance()->RunInterActive(IRS_MODE_PAPER_RUN, 0);
    osui::PumpUntilIdle();
}

bool RunEditingWord(Board& board, const std::string& what, std::istringstream& in) {
    if (what == "question") return QuestionWord(board, in);
    if (what == "paper") return PaperWord(in);
    if (what == "run") return RunWord(in);
    return false;
}

bool OnEditingMessage(Board& board, UINT msg, WPARAM wParam, LPARAM) {
    // Only noted: the function still returns false for this message, so the caller does not take
    // it as handled.
    if (msg == WM_HOST_COMMAND && wParam == HOST_CMD_PAGE_SHOWN) g_questionPlaced = true;
    if (msg != WM_HOST_RUN_COMMAND || wParam != HOST_RUN_QUESTION_EDITED) return false;
    board.FollowCurrentPage();
    return true;
}

}  // namespace host
