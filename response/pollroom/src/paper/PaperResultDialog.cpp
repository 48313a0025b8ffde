// The paper test run: choosing the test, starting and stopping, the countdown, the answer sets scored
// as they arrive and the close that asks while a run is under way.
#include "pollroom/PaperResultDialog.h"

#include <algorithm>

#include "artbank/TextRes.h"
#include "interfaces/HostMessages.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Gdi.h"
#include "pollroom/IrsSession.h"
#include "pollroom/PaperTest.h"
#include "pollstore/Pollstore.h"
#include "tracebook/Tracebook.h"
#include "ui/Ui.h"

using namespace pollroom;

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kTitle = 5205, kNameLabel = 5199;
constexpr unsigned kBackgroundPicture = 5292;
constexpr uintptr_t kCountdownTimer = 1;
// Keys of the heading texts, with the column widths. The same three appear twice because a row
// holds two students, which is why OnExamData starts the right half at column 3.
constexpr struct {
    const wchar_t* key;
    int width;
} kColumns[] = {{L"Name", 112}, {L"StudentNumber", 160}, {L"Score", 110},
                {L"Name", 112}, {L"StudentNumber", 160}, {L"Score", 110}};

// The initialiser of the static does the work, so the template is registered on the first call
// only. Captions stay empty here because SetTexts fills them in the current language.
void RegisterTemplate() {
    static const bool registered = [] {
        DialogTemplate t;
        t.style = WS_POPUP;
        t.exStyle = WS_EX_TOPMOST;
        t.rect = {325, 120, 325 + kWidth, 120 + kHeight};
        const DWORD label = WS_VISIBLE | SS_LEFT;
        t.controls = {
            {WC_STATIC, L"", kTitle, label, {3, 18, 163, 48}},
            {WC_STATIC, L"", kNameLabel, label, {36, 95, 106, 115}},
            {WC_COMBOBOX, L"", kPaperResultCombo, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT,
             {111, 92, 231, 116}},
            {WC_STATIC, L"", kPaperResultHandIn, label, {281, 95, 381, 115}},
            {WC_STATIC, L"", kPaperResultClassSize, label, {440, 95, 540, 115}},
            {WC_STATIC, L"", kPaperResultTime, label, {580, 95, 780, 115}},
            {WC_LISTVIEW, L"", kPaperResultList, WS_VISIBLE | LVS_REPORT, {25, 175, 785, 523}},
            ui::PictureButton(kPaperResultStart, {526, 555, 621, 594}),
            ui::PictureButton(kPaperResultClose, {654, 555, 749, 594}),
        };
        osui::RegisterDialogTemplate(kPaperResultDialogId, t);
        return true;
    }();
    (void)registered;
}

}  // namespace

CPaperResult::CPaperResult(IrsCallback callback)
    : CActivityDialog(kWidth, kHeight, kBackgroundPicture), m_callback(callback) {}

// Destroying the window here lets OnDestroy run while the fonts and the other members still exist.
CPaperResult::~CPaperResult() {
    if (m_hWnd) DestroyWindow();
}

// The template has to be registered before the base class creates a window from its id.
BOOL CPaperResult::Create(UINT templateId, CWnd* parent) {
    RegisterTemplate();
    return CActivityDialog::Create(templateId, parent);
}

BOOL CPaperResult::OnInitDialog() {
    CActivityDialog::OnInitDialog();
    // The text notifier is given a raw pointer to this dialog, so OnDestroy has to withdraw it
    // with the same pointer.
    AddTextNotify(nullptr, OnLanguageChanged, this);
    SetWindowPos(HWND_TOPMOST, 325, 120, kWidth, kHeight, SWP_NOACTIVATE);
    m_titleFont = CreateFontW(24, 0, 0, 0, FW_SEMIBOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"Tahoma");
    m_font = CreateFontW(18, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"Tahoma");
    ::SendMessage(::GetDlgItem(m_hWnd, kTitle), WM_SETFONT, reinterpret_cast<WPARAM>(m_titleFont), TRUE);
    for (int id : {kNameLabel, kPaperResultCombo, kPaperResultHandIn, kPaperResultClassSize, kPaperResultTime})
        ::SendMessage(::GetDlgItem(m_hWnd, id), WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
    // The class is read before SetTexts runs, because UpdateLabels shows its size.
    CIrsSession::GetInstance()->GetStudents(m_students);
    m_list.SubclassWindow(::GetDlgItem(m_hWnd, kPaperResultList));
    SetUpList();
    for (int id : {kPaperResultStart, kPaperResultClose}) Buttons().Attach(m_hWnd, id, ui::RestAndActive(30374, 30375));
    SetTexts();
    // A failed load does not stop the dialog. It opens with an empty combo box, and StartOrStop
    // refuses to start while nothing is selected.
    if (!ReloadTests()) ui::MessageBox(L"db error", MB_OKCANCEL | MB_ICONQUESTION | MB_TOPMOST);
    return TRUE;
}

void CPaperResult::SetUpList() {
    ui::StyleResultList(m_list);
    for (const auto& column : kColumns)
        m_list.InsertColumn(m_list.GetColumnCount(), ui::Text(column.key).c_str(), LVCFMT_CENTER, column.width);
    for (int column = 0; column < 8; ++column) m_list.m_ptrListCol.push_back({column, 1});
}

// Runs at creation and again on a language change, which can come in the middle of a run, so the
// texts depend on m_bRunning.
void CPaperResult::SetTexts() {
    LogUser("POLLROOM", "PaperResult", 98, "changeLanguage");
    SetWindowTextW(::GetDlgItem(m_hWnd, kTitle), ui::Text(L"PaperTestResult").c_str());
    SetWindowTextW(::GetDlgItem(m_hWnd, kNameLabel), ui::Text(L"TestName").c_str());
    ui::SetPictureButtonText(m_hWnd, kPaperResultStart, ui::Text(m_bRunning ? L"Stop" : L"Begin"));
    ui::SetPictureButtonText(m_hWnd, kPaperResultClose, ui::Text(L"Close"));
    // The headings are emptied first; otherwise a language change would append six more to the old
    // ones.
    m_list.m_Header.m_HChar.clear();
    for (const auto& column : kColumns) m_list.m_Header.m_HChar.push_back(ui::Text(column.key));
    UpdateLabels();
    // During a run the label is left alone, since the next Tick rewrites it with the remaining
    // time in the new language.
    if (!m_bRunning) SetWindowTextW(::GetDlgItem(m_hWnd, kPaperResultTime), ui::Text(L"LeftTime").c_str());
    Invalidate();
}

void* CPaperResult::OnLanguageChanged(void* self) {
    static_cast<CPaperResult*>(self)->SetTexts();
    return nullptr;
}

// With nothing handed in, the first label shows its text without a number; after three hand-ins
// the text is followed by 3.
void CPaperResult::UpdateLabels() {
    SetWindowTextW(::GetDlgItem(m_hWnd, kPaperResultHandIn),
                   (ui::Text(L"HandIn") + (m_nHandIn ? std::to_wstring(m_nHandIn) : L"")).c_str());
    SetWindowTextW(::GetDlgItem(m_hWnd, kPaperResultClassSize),
                   (ui::Text(L"NoHandIn") + std::to_wstring(m_students.size())).c_str());
}

// Fills the combo box from the store and loads the first entry. A failed connection returns before
// anything is cleared, so the former entries stay, while a failed query leaves the combo box
// empty. A store without tests counts as success, with nothing selected.
bool CPaperResult::ReloadTests() {
    Pollstore* store = Pollstore::GetInstance();
    if (store->Init() != POLLSTORE_OK) {
        LogError("POLLROOM", "PaperResult", 649, "m_pDataProcess->Init() error");
        ui::MessageBox(L"connect db error", MB_OKCANCEL | MB_ICONQUESTION | MB_TOPMOST);
        return false;
    }
    m_tests.clear();
    HWND combo = ::GetDlgItem(m_hWnd, kPaperResultCombo);
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    if (store->GetPaperTestInfo(m_tests) != POLLSTORE_OK) {
        LogError("POLLROOM", "PaperResult", 677, "m_pDataProcess->GetPaperTestInfo error");
        return false;
    }
    for (const st_PaperTestAnswerScore& test : m_tests)
        ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(os::FromCp936(test.test_name).c_str()));
    if (!m_tests.empty()) {
        ::SendMessage(combo, CB_SETCURSEL, 0, 0);
        // CB_SETCURSEL sends no CBN_SELCHANGE, so the selected test has to be loaded by hand.
        LoadSelected();
    }
    return true;
}

// Finds the test by its name, not by its index: the combo box sorts its entries, so a position
// there need not be the same position in m_tests.
void CPaperResult::LoadSelected() {
    HWND combo = ::GetDlgItem(m_hWnd, kPaperResultCombo);
    const auto index = static_cast<int>(::SendMessage(combo, CB_GETCURSEL, 0, 0));
    m_test = {};
    os::CopyToCp936Buffer(ui::ComboText(combo, index), m_test.test_name, sizeof m_test.test_name);
    Pollstore::GetInstance()->QueryPaperTestByName(m_test);
    // The questions are unpacked once per selection and kept, so OnExamData can score each
    // incoming set without converting the record again.
    m_questions = PaperQuestions(m_test);
    // The test holds minutes and the countdown runs in seconds: 45 becomes 2700.
    m_nSecondsLeft = m_test.time * 60;
    ClearRun();
}

// The list, the row position, the half flag and the set of devices belong together: OnExamData
// writes at m_nRow, so emptying the list without resetting the rest would aim at rows that are
// gone. The running flag and the timer are left to the caller.
void CPaperResult::ClearRun() {
    m_list.DeleteAllItems();
    m_handedIn.clear();
    m_bHalf = m_bRowPending = false;
    m_nRow = m_nHandIn = 0;
    UpdateLabels();
    SetWindowTextW(::GetDlgItem(m_hWnd, kPaperResultTime), ui::Text(L"LeftTime").c_str());
}

// One switch for both directions, chosen by m_bRunning. The button calls it, and so does Tick when
// the time is up.
void CPaperResult::StartOrStop() {
    if (::SendMessage(::GetDlgItem(m_hWnd, kPaperResultCombo), CB_GETCURSEL, 0, 0) < 0) {
        LogError("POLLROOM", "no select data", 145, "m_ComboName.GetCurSel");
        ui::MessageBox(L"no data", MB_OKCANCEL | MB_ICONQUESTION | MB_TOPMOST);
        return;
    }
    // The combo box is disabled during a run because a new selection calls LoadSelected, which
    // would replace the questions and wipe the results so far.
    HWND combo = ::GetDlgItem(m_hWnd, kPaperResultCombo);
    if (!m_bRunning) {
        // Results of the previous run stay on view after a stop and are cleared only here, when
        // the next one starts.
        ClearRun();
        m_nSecondsLeft = m_test.time * 60;
        ui::SetPictureButtonText(m_hWnd, kPaperResultStart, ui::Text(L"Stop"));
        ::EnableWindow(combo, FALSE);
        SetTimer(kCountdownTimer, 1000);
        if (m_callback) m_callback(IRS_MODE_PAPER_RUN, IRS_EVENT_EXAM_STARTS, nullptr);
        LogUser("POLLROOM", "PaperResult", 194, "start");
    } else {
        ui::SetPictureButtonText(m_hWnd, kPaperResultStart, ui::Text(L"Begin"));
        ::EnableWindow(combo, TRUE);
        KillTimer(kCountdownTimer);
        SetWindowTextW(::GetDlgItem(m_hWnd, kPaperResultTime), ui::Text(L"LeftTime").c_str());
        LogUser("POLLROOM", "PaperResult", 209, "end");
        // A stop by button or countdown passes 1 with the end event, whereas Close passes null, so
        // the receiver can tell the two apart.
        if (m_callback) m_callback(IRS_MODE_PAPER_RUN, IRS_EVENT_EXAM_ENDS, reinterpret_cast<void*>(1));
    }
    // Flipped after the callback, which therefore still sees the former state.
    m_bRunning = !m_bRunning;
    UpdateLabels();
}

// Shows the remaining time, then counts down, and the tick that finds zero ends the run. A
// one-minute test shows 00:01:00 on the first tick and 00:00:01 on the sixtieth; the next one
// stops it.
void CPaperResult::Tick() {
    if (m_nSecondsLeft <= 0) {
        if (m_bRunning) StartOrStop();
        m_nSecondsLeft = m_test.time * 60;
        KillTimer(kCountdownTimer);
        return;
    }
    SetWindowTextW(::GetDlgItem(m_hWnd, kPaperResultTime), (ui::Text(L"LeftTime") + CountdownText(m_nSecondsLeft)).c_str());
    --m_nSecondsLeft;
}

// Places one answer set in the list, two students to a row. The first student fills columns 0 to 2
// of row 0, the second columns 3 to 5 of the same row, and the third opens row 1. Only the first
// set from a device counts; later ones are ignored, as is everything while the class is empty.
void CPaperResult::OnExamData(t_ExamEvent record) {
    const int device = record.device;  // a copy: the record is packed
    if (m_students.empty() || m_handedIn.count(device)) return;
    if (!m_bRowPending) m_list.InsertItem(m_nRow, L"");
    m_bRowPending = true;  // the inserted row waits for a student of the class
    // Student records hold the device number as text, so the comparison is made on its decimal
    // form.
    const std::string id = std::to_string(device);
    const auto student = std::find_if(m_students.begin(), m_students.end(),
                                      [&](const st_StudentInfo& s) { return id == s.device_id; });
    if (student == m_students.end()) return;
    // The device is noted only once its student is found, so an unknown device is looked up again
    // each time it sends.
    m_handedIn[device] = student->student_number;
    const std::wstring score = std::to_wstring(ScoreAnswers(m_questions, record));
    const int first = m_bHalf ? 3 : 0;
    m_list.SetItemText(m_nRow, first, os::FromCp936(student->student_name).c_str());
    m_list.SetItemText(m_nRow, first + 1, os::FromCp936(student->student_number).c_str());
    m_list.SetItemText(m_nRow, first + 2, score.c_str());
    // Only a filled right half completes the row; after a left half the row stays pending, so the
    // next student does not insert another.
    if (m_bHalf) {
        ++m_nRow;
        m_bRowPending = false;
    }
    ++m_nHandIn;
    m_bHalf = !m_bHalf;
    UpdateLabels();
}

// Hides the window instead of destroying it. Cancelling the question leaves the run untouched;
// otherwise the run state, the results and the list of tests are cleared, and ReloadTests has to
// fill the combo box again before a new start.
void CPaperResult::Close() {
    LogUser("POLLROOM", "PaperResult", 232, "close");
    if (m_bRunning && ui::MessageBox(ui::Text(L"TestMSG"), MB_OKCANCEL | MB_ICONQUESTION | MB_TOPMOST) == IDCANCEL)
        return;
    KillTimer(kCountdownTimer);
    // The flag is cleared directly, not through StartOrStop, so the end event goes out once, with
    // null.
    m_bRunning = false;
    ClearRun();
    ui::SetPictureButtonText(m_hWnd, kPaperResultStart, ui::Text(L"Begin"));
    HWND combo = ::GetDlgItem(m_hWnd, kPaperResultCombo);
    ::EnableWindow(combo, TRUE);
    m_tests.clear();
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    if (m_callback) m_callback(IRS_MODE_PAPER_RUN, IRS_EVENT_EXAM_ENDS, nullptr);
    ::SendMessage(osui::GetHostWindow(), WM_HOST_IRS_MODE, IRS_MODE_PAPER_RUN, 1);
    ShowWindow(SW_HIDE);
}

BOOL CPaperResult::OnCommand(WPARAM wParam, LPARAM lParam) {
    // This arrives when the user picks an entry; selections made in code do not send it.
    if (LOWORD(wParam) == kPaperResultCombo && HIWORD(wParam) == CBN_SELCHANGE) {
        LoadSelected();
        return TRUE;
    }
    return CActivityDialog::OnCommand(wParam, lParam);
}

LRESULT CPaperResult::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER && wParam == kCountdownTimer) {
        Tick();
        return 0;
    }
    if (msg == WM_BUTTON_CLICKED) {
        const int id = ui::ClickedPictureButton(msg, wParam, lParam);
        if (id == kPaperResultStart) StartOrStop();
        if (id == kPaperResultClose) Close();
        Buttons().ResetState(id);  // the button's state is reset after its action
        return 0;
    }
    if (msg == WM_CTLCOLORSTATIC) return StaticOverBackground(wParam, RGB(0, 0, 0));
    return CActivityDialog::WindowProc(msg, wParam, lParam);
}

// Dragged anywhere.
LRESULT CPaperResult::OnNcHitTest(POINT screenPt) {
    // Reporting the client area as caption makes the system move the window with the mouse. Other
    // hit results pass through unchanged.
    const LRESULT hit = CActivityDialog::OnNcHitTest(screenPt);
    return hit == HTCLIENT ? HTCAPTION : hit;
}

void CPaperResult::OnDestroy() {
    // Without this a later language change would call SetTexts on a dialog that is gone.
    DelTextNotify(this);
    KillTimer(kCountdownTimer);
    for (HFONT* font : {&m_titleFont, &m_font}) {
        if (*font) DeleteObject(*font);
        *font = nullptr;
    }
    CActivityDialog::OnDestroy();
}

namespace pollroom {

IModeWindow* MakePaperResultWindow(HWND host, IrsCallback callback) {
    return ui::MakeModeDialog<CPaperResult>(kPaperResultDialogId, host, callback);
}

}  // namespace pollroom
