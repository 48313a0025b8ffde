// The vote: its setup dialog (5001), its result window (5088) with the live bar chart, and the count
// of the keypad votes.
#include "pollroom/VoteDialogs.h"

#include <string>

#include "artbank/TextRes.h"
#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Gdi.h"
#include "osui/Graphics.h"
#include "osui/Input.h"
#include "pollroom/IrsSession.h"
#include "tracebook/Tracebook.h"
#include "ui/Ui.h"

using namespace pollroom;

namespace {

constexpr int kSetupWidth = 450, kSetupHeight = 400;
constexpr int kResultWidth = 900, kResultHeight = 600;
constexpr int kTitle = 5176, kAttributeLabel = 5177, kCountLabel = 5180, kObjectLabel = 5181;
constexpr int kFirstOptionLabel = 5115;  // "A" to "F", 5115 to 5120
constexpr unsigned kSetupPicture = 5204, kResultPicture = 5290;
constexpr const wchar_t* kSampleOption = L"Li Lei";
// The keys stand in the order of the combo box, where SetTexts selects index 1,
// "Threegoodstudent".
constexpr const wchar_t* kObjectKeys[] = {L"ClassLeader", L"Threegoodstudent", L"ExcellentCadres",
                                          L"ProgressAward", L"LearningModel"};
constexpr int kChartTop = 40;

void RegisterSetupTemplate() {
    // The static initialiser runs the lambda on the first call alone, so the template is
    // registered once however many dialogs are made.
    static const bool registered = [] {
        DialogTemplate t;
        t.style = WS_POPUP;
        t.exStyle = WS_EX_TOPMOST;
        t.rect = {0, 0, kSetupWidth, kSetupHeight};
        const DWORD label = WS_VISIBLE | SS_LEFT;
        t.controls = {
            {WC_STATIC, L"", kTitle, label, {20, 12, 430, 40}},
            {WC_STATIC, L"", kAttributeLabel, label, {30, 55, 150, 80}},
            {WC_COMBOBOX,
             L"",
             kVoteObjectCombo,
             WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST,
             {160, 52, 420, 80}},
            {WC_STATIC, L"", kCountLabel, label, {30, 90, 420, 112}},
            {WC_STATIC, L"", kObjectLabel, label, {30, 114, 420, 136}},
        };
        // One label and one edit per option, 33 pixels apart. Option C (i = 2) sits at y 208 with
        // label id 5117 and edit id kVoteOptionFirstEdit + 2; Confirm reads the edits back by the
        // same sum.
        for (int i = 0; i < kVoteOptionCount; ++i) {
            const int y = 142 + i * 33;
            const std::wstring letter(1, static_cast<wchar_t>(L'A' + i));
            t.controls.push_back({WC_STATIC, letter, kFirstOptionLabel + i, label, {60, y + 3, 80, y + 27}});
            t.controls.push_back({WC_EDIT,
                                  L"",
                                  kVoteOptionFirstEdit + i,
                                  WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                                  {90, y, 400, y + 28}});
        }
        const int buttons = kSetupHeight - 51;
        t.controls.push_back(ui::PictureButton(kVoteOkButton, {82, buttons, 82 + 79, buttons + 41}));
        t.controls.push_back(ui::PictureButton(kVoteCancelButton, {297, buttons, 297 + 79, buttons + 41}));
        osui::RegisterDialogTemplate(kVoteSetupDialogId, t);
        return true;
    }();
    (void)registered;
}

// Registered once, like the setup template, and before the window is created from it.
void RegisterResultTemplate() {
    static const bool registered = [] {
        DialogTemplate t;
        t.style = WS_POPUP;
        t.exStyle = WS_EX_TOPMOST;
        t.rect = {325, 120, 325 + kResultWidth, 120 + kResultHeight};
        t.controls = {
            {WC_STATIC, L"", kVoteResultTitle, WS_VISIBLE | SS_LEFT, {12, 10, kResultWidth - 40, 34}},
            ui::PictureButton(kVoteCloseButton, {kResultWidth - 29, 0, kResultWidth - 2, 25}),
        };
        osui::RegisterDialogTemplate(kVoteResultDialogId, t);
        return true;
    }();
    (void)registered;
}

std::wstring ItemText(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    const int length = GetWindowTextLengthW(item);
    // Room for the terminator GetWindowTextW writes; the resize below removes it.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(item, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

void SetItemText(HWND dialog, int id, const std::wstring& text) {
    SetWindowTextW(GetDlgItem(dialog, id), text.c_str());
}

// An answer text read as an integer, as atoi reads it: leading digits, 0 without any.
int AnswerNumber(const std::wstring& text) {
    int value = 0;
    for (wchar_t c : text) {
        // Stopping above 100000 keeps the integer from overflowing: the largest result is 100000 *
        // 10 + 9. "12a" gives 12, and "1234567" stops at 123456.
        if (c < L'0' || c > L'9' || value > 100000) break;
        value = value * 10 + (c - L'0');
    }
    return value;
}

}  // namespace

// ---- the result window ----

CDlgVote::CDlgVote(IrsCallback callback)
    : CActivityDialog(kResultWidth, kResultHeight, kResultPicture), m_callback(callback) {}

BOOL CDlgVote::Create(UINT templateId, CWnd* parent) {
    RegisterResultTemplate();
    return CActivityDialog::Create(templateId, parent);
}

BOOL CDlgVote::OnInitDialog() {
    CActivityDialog::OnInitDialog();
    SetWindowPos(HWND_TOPMOST, 325, 120, kResultWidth, kResultHeight, SWP_NOACTIVATE);
    // Registers this object's address, so OnDestroy has to remove it again before the object goes.
    AddTextNotify(nullptr, OnLanguageChanged, this);
    Buttons().Attach(m_hWnd, kVoteCloseButton, ui::RestAndActive(30611, 30612));
    SetTexts();
    m_pChart = std::make_unique<CIRSChartDialog>();
    // A missing chart does not stop the window from opening. m_pChart is then null, and AddVote
    // and Confirm both check for that.
    if (!m_pChart->Create(kChartDialogId, this)) {
        LogError("POLLROOM", "DlgVote", __LINE__, "chart dialog not made");
        m_pChart.reset();
        return TRUE;
    }
    RECT client{};
    GetClientRect(&client);
    // The strip above kChartTop stays free for the title and the close button: in a client area
    // 600 high the chart starts at 40 and is 560 high.
    m_pChart->MoveWindow(client.left, client.top + kChartTop, client.right - client.left,
                         client.bottom - client.top - kChartTop);
    // A single placeholder bar until Confirm sets the real title and options.
    m_pChart->SetChartData(L"", {L"A"});
    m_pChart->ShowWindow(SW_SHOW);
    return TRUE;
}

void CDlgVote::SetTexts() {
    SetItemText(m_hWnd, kVoteResultTitle, ui::Text(L"VoteResultTitle"));  // the close button's cross is its picture
}

// Static because the notification takes a plain function; the object arrives as the pointer given
// to AddTextNotify.
void* CDlgVote::OnLanguageChanged(void* self) {
    LogUser("POLLROOM", "DlgVote", 231, "changeLanguage");
    static_cast<CDlgVote*>(self)->SetTexts();
    return nullptr;
}

// Adds `delta` to the bar of an option. Options count from 1 and bars from 0, so a vote for option
// 2 reads bar 1 and, if that shows 3, sets it to 4. A bar the series does not hold yet counts as
// 0.
void CDlgVote::AddVote(int option, int delta) {
    if (!m_pChart || option < 1) return;
    const CGraphSeries* series = m_pChart->Series();
    const int value = series && option <= series->GetDataCount() ? series->GetData(option - 1) : 0;
    m_pChart->UpdateBar(option - 1, value + delta, FALSE);
}

void CDlgVote::Close() {
    if (m_callback) m_callback(IRS_MODE_VOTE, IRS_EVENT_VOTE_RESULT_CLOSED, nullptr);
    // Cleared before the host is told, so a ShowCurrent call made while the host handles the
    // message already picks the setup dialog.
    m_bShown = false;
    ::SendMessage(osui::GetHostWindow(), WM_HOST_IRS_MODE, IRS_MODE_VOTE, 1);
    // The window is hidden, not destroyed; the setup dialog owns it and replaces it at the next
    // Confirm.
    ShowWindow(SW_HIDE);
}

LRESULT CDlgVote::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const int clicked = ui::ClickedPictureButton(msg, wParam, lParam);
    if (clicked == kVoteCloseButton) {
        Close();
        return 0;
    }
    // `clicked` is 0 for other messages, so these pass on to the handling below.
    if (clicked && clicked != IDOK && clicked != IDCANCEL) return 0;  // other buttons are swallowed
    if (msg == WM_CTLCOLORSTATIC) return StaticOverBackground(wParam, RGB(255, 255, 255));
    return CActivityDialog::WindowProc(msg, wParam, lParam);
}

void CDlgVote::OnShowWindow(BOOL show, UINT status) {
    CActivityDialog::OnShowWindow(show, status);
    // Follows the real visibility, which is what ShowCurrent asks for through IsShown.
    m_bShown = show != FALSE;
}

void CDlgVote::OnDestroy() {
    // The notification goes first, so a language change can no longer reach a window that is being
    // taken down.
    DelTextNotify(this);
    if (m_pChart) m_pChart->DestroyWindow();
    CActivityDialog::OnDestroy();
}

// ---- the setup dialog ----

CVoteSetupDlg::CVoteSetupDlg(IrsCallback callback)
    : CActivityDialog(kSetupWidth, kSetupHeight, kSetupPicture), m_callback(callback) {
    // The student list is fetched once, here. Votes from devices that are not in it are ignored
    // later.
    CIrsSession::GetInstance()->GetStudents(m_students);
}

CVoteSetupDlg::~CVoteSetupDlg() {
    // Destroying the window here, while the object is still a CVoteSetupDlg, lets its own
    // OnDestroy run; in the base destructor that override would no longer be reached.
    if (m_hWnd) DestroyWindow();
}

BOOL CVoteSetupDlg::Create(UINT templateId, CWnd* parent) {
    RegisterSetupTemplate();
    return CActivityDialog::Create(templateId, parent);
}

BOOL CVoteSetupDlg::OnInitDialog() {
    CActivityDialog::OnInitDialog();
    const POINT at = ui::CentredOnHost(kSetupWidth, kSetupHeight);
    SetWindowPos(HWND_TOPMOST, at.x, at.y, kSetupWidth, kSetupHeight, SWP_NOACTIVATE);
    if (!m_pBackground) LogError("POLLROOM", "reshand null", 311, "FindResource");
    // WM_SETFONT does not pass ownership to the combo box, so the dialog keeps the font and
    // deletes it in OnDestroy.
    m_comboFont = CreateFontW(18, 0, 0, 0, FW_THIN, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"Tahoma");
    ::SendMessage(::GetDlgItem(m_hWnd, kVoteObjectCombo), WM_SETFONT, reinterpret_cast<WPARAM>(m_comboFont),
                  TRUE);
    AddTextNotify(nullptr, OnLanguageChanged, this);
    for (int id : {kVoteOkButton, kVoteCancelButton}) Buttons().Attach(m_hWnd, id, ui::RestAndActive(30379, 30380));
    SetTexts();
    SetItemText(m_hWnd, kVoteOptionFirstEdit, kSampleOption);
    // Made in advance and kept hidden; a failure is logged and the setup dialog opens all the
    // same.
    NewResultWindow();
    return TRUE;
}

// Also runs on a language change. The combo box is emptied and filled again then, which puts the
// selection back to the second entry; the option edits are left alone.
void CVoteSetupDlg::SetTexts() {
    SetItemText(m_hWnd, kTitle, ui::Text(L"VoteSetUpTitle"));
    SetItemText(m_hWnd, kAttributeLabel, ui::Text(L"VoteSetUpAttriBute"));
    SetItemText(m_hWnd, kCountLabel, ui::Text(L"VoteSetUpObjCnt"));
    SetItemText(m_hWnd, kObjectLabel, ui::Text(L"VoteSetUpObj"));
    ui::SetPictureButtonText(m_hWnd, kVoteOkButton, ui::Text(L"VoteSetUpOK"));
    ui::SetPictureButtonText(m_hWnd, kVoteCancelButton, ui::Text(L"VoteSetUpCancel"));
    HWND combo = ::GetDlgItem(m_hWnd, kVoteObjectCombo);
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    // The temporary text lives until SendMessage returns, by which time the combo box has its own
    // copy.
    for (const wchar_t* key : kObjectKeys)
        ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ui::Text(key).c_str()));
    ::SendMessage(combo, CB_SETCURSEL, 1, 0);
}

void* CVoteSetupDlg::OnLanguageChanged(void* self) {
    LogUser("POLLROOM", "VoteSetupDlg", 634, "changeLanguage");
    static_cast<CVoteSetupDlg*>(self)->SetTexts();
    return nullptr;
}

// A fresh, hidden result window; false (and none) when it cannot be made.
bool CVoteSetupDlg::NewResultWindow() {
    // The old window is destroyed through its handle before the object is replaced, so its
    // OnDestroy still finds the object whole.
    if (m_pResult) m_pResult->DestroyWindow();
    m_pResult = std::make_unique<CDlgVote>();
    if (m_pResult->Create(kVoteResultDialogId, nullptr)) return true;
    LogError("POLLROOM", "VoteSetupDlg", __LINE__, "result window not made");
    m_pResult.reset();
    return false;
}

void CVoteSetupDlg::ShowCurrent(int command) {
    // Exactly one of the two windows gets the command: the result window while it is shown,
    // otherwise this dialog.
    if (m_pResult && m_pResult->IsShown())
        m_pResult->ShowWindow(command);
    else
        Show(command);
}

// Starts a vote: a new result window, the options from the edits, cleared votes, then the chart.
// Without an option, or without a result window, the setup dialog stays open.
void CVoteSetupDlg::Confirm() {
    LogUser("POLLROOM", "VoteSetupDlg", 277, "votesure");
    Buttons().ResetStates();
    // Each vote gets a fresh window, so no bars or counts are left from the last one.
    NewResultWindow();
    m_options.clear();
    for (int i = 0; i < kVoteOptionCount; ++i) {
        const std::wstring text = ItemText(m_hWnd, kVoteOptionFirstEdit + i);
        // Empty fields are skipped and the options close up: with A and C filled in, C becomes
        // option 2, and keypad answers are counted by that number.
        if (!text.empty()) m_options.push_back(text);
    }
    if (m_options.empty()) {
        ::SetFocus(::GetDlgItem(m_hWnd, kVoteOptionFirstEdit));
        return;
    }
    if (!m_pResult) return;
    // The window was made without a callback, so it gets the dialog's one before it can be closed
    // by the user.
    m_pResult->m_callback = m_callback;
    m_votes.clear();
    // During a vote this field holds the option the student's vote counts for; 0 means none.
    for (st_StudentInfo& student : m_students) student.attend_status = 0;
    HWND combo = ::GetDlgItem(m_hWnd, kVoteObjectCombo);
    const LRESULT selected = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
    wchar_t title[256] = {};
    // Without a selection the index is negative and the chart title stays empty.
    if (selected >= 0)
        ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(title));
    if (m_pResult->Chart()) m_pResult->Chart()->SetChartData(title, m_options);
    const POINT at = ui::CentredOnHost(kResultWidth, kResultHeight);
    // SWP_NOSIZE makes the two zero sizes count for nothing; the window moves and keeps its size.
    m_pResult->SetWindowPos(HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    m_pResult->ShowWindow(SW_SHOW);
    ShowWindow(SW_HIDE);
}

// Ends in the same order as the result window's Close: callback, host message, hide. The dialog
// itself lives on and keeps its entries.
void CVoteSetupDlg::Cancel() {
    Buttons().ResetStates();
    LogUser("POLLROOM", "VoteSetupDlg", 348, "votecancle");
    if (m_callback) m_callback(IRS_MODE_VOTE, IRS_EVENT_VOTE_SETUP_CLOSED, nullptr);
    ::SendMessage(osui::GetHostWindow(), WM_HOST_IRS_MODE, IRS_MODE_VOTE, 1);
    ShowWindow(SW_HIDE);
}

st_StudentInfo* CVoteSetupDlg::StudentOf(int device) {
    // Compared as text because device_id is text, so an id written with leading zeros would not
    // match.
    const std::string wanted = std::to_string(device);
    for (st_StudentInfo& student : m_students)
        if (wanted == student.device_id) return &student;
    return nullptr;
}

// Each student counts once: a new vote in range counts; a changed one moves from the old option.
void CVoteSetupDlg::OnStudentData(t_KeySetEvent record) {
    // Data may arrive when no result window could be made; there is nothing to count into then.
    if (!m_pResult) return;
    const int options = static_cast<int>(m_options.size());
    st_StudentInfo* student = StudentOf(record.device);
    if (!student) return;
    const std::wstring answer = BuildAnswerText(record).second;
    const int choice = AnswerNumber(answer);
    const bool inRange = choice >= 1 && choice <= options;
    const int device = record.device;  // a copy: the record is packed
    const auto known = m_votes.find(device);
    // The first answer is remembered even when it is out of range. With 4 options, a first answer
    // of 9 adds no bar; a later 2 then adds one to bar 2, and nothing is taken away because 9 was
    // never counted.
    if (known == m_votes.end()) {
        m_votes[device] = answer;
        if (inRange) student->attend_status = choice, m_pResult->AddVote(choice, +1);
        return;
    }
    // An invalid later answer leaves the earlier vote standing, and repeating the same choice does
    // not count twice.
    if (!inRange || choice == student->attend_status) return;
    student->attend_status = choice;
    m_pResult->AddVote(choice, +1);
    // Read before known->second is overwritten below, since this is the option to take the vote
    // from. A change from 1 to 3 adds one to option 3 and removes one from option 1.
    const int earlier = AnswerNumber(known->second);
    if (earlier >= 1 && earlier <= options) m_pResult->AddVote(earlier, -1);
    known->second = answer;
}

LRESULT CVoteSetupDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Button messages end here in any case; a release on a disabled button gives id 0 and matches
    // neither.
    if (msg == WM_BUTTON_CLICKED) {
        const int id = ui::ClickedPictureButton(msg, wParam, lParam);
        if (id == kVoteOkButton) Confirm();
        if (id == kVoteCancelButton) Cancel();
        return 0;
    }
    if (msg == WM_CTLCOLORSTATIC) return StaticOverBackground(wParam, RGB(0, 0, 0));
    return CActivityDialog::WindowProc(msg, wParam, lParam);
}

void CVoteSetupDlg::OnDestroy() {
    LogUser("POLLROOM", "VoteSetupDlg", 715, "OnDestroy");
    DelTextNotify(this);
    // The result window was created without a parent, so it does not go down with this dialog and
    // has to be destroyed explicitly.
    if (m_pResult) m_pResult->DestroyWindow();
    if (m_comboFont) DeleteObject(m_comboFont);
    m_comboFont = nullptr;
    CActivityDialog::OnDestroy();
}

namespace pollroom {

// The template is registered inside CVoteSetupDlg::Create, so a caller needs no preparation. Null
// comes back when the dialog cannot be made.
IModeWindow* MakeVoteWindow(HWND host, IrsCallback callback) {
    return ui::MakeModeDialog<CVoteSetupDlg>(kVoteSetupDialogId, host, callback);
}

}  // namespace pollroom
