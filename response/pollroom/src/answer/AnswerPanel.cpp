// The answer panel: binding a question, the countdown, start, pause and stop, the answer icons, the
// teacher's remote, and the hand-over of every answer to the result window.
#include "pollroom/AnswerPanel.h"

#include <cstdio>
#include <cwctype>

#include "artbank/TextRes.h"
#include "groundwork/ViewMemDC.h"
#include "interfaces/Docvault.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/PageObjects.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Gdi.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "osui/Graphics.h"
#include "pollroom/IrsSession.h"
#include "Services.h"
#include "tracebook/Tracebook.h"
#include "ui/Ui.h"
#include "widgetry/Buttons.h"

using namespace pollroom;

namespace {

constexpr unsigned kBackgroundPicture = 5206;
constexpr int kButtonWidth = 102, kButtonHeight = 46;
constexpr int kIconSize = 60;
constexpr struct {
    int id;
    const wchar_t* key;
} kStyles[] = {{5080, L"Pickoneanswer"}, {5081, L"ResponseTest"}, {5082, L"Responder"}};

void RegisterTemplate() {
    // The static initialiser runs on the first call alone, so creating a second panel does not
    // register the template again.
    static const bool registered = [] {
        DialogTemplate t;
        t.style = WS_POPUP;
        t.exStyle = WS_EX_TOPMOST;
        t.rect = {0, 0, 1024, 768};
        t.controls = {{WC_STATIC, L"", kPanelCountdown, WS_VISIBLE | SS_CENTER, {0, 0, 180, 70}}};
        for (int id : {kPanelStart, kPanelStop, kPanelResult, kPanelSeatMap, kPanelOk})
            t.controls.push_back(ui::PictureButton(id, {0, 0, kButtonWidth, kButtonHeight}));
        // Made without WS_VISIBLE, so it starts hidden. Pausing goes through the start button,
        // which StartOrPause treats as a toggle.
        DialogControl pause = ui::PictureButton(kPanelPause, {0, 0, kButtonWidth, kButtonHeight});
        pause.style &= ~WS_VISIBLE;
        t.controls.push_back(pause);
        for (int i = 0; i < 3; ++i)
            t.controls.push_back(ui::PictureButton(kStyles[i].id, {20 + i * 130, 20, 140 + i * 130, 60}));
        osui::RegisterDialogTemplate(kAnswerPanelDialogId, t);
        return true;
    }();
    (void)registered;
}

// Upper case, the letters A to F as the digits 1 to 6: the form keypad answers take.
std::wstring ModelAnswerAsDigits(const std::wstring& model) {
    // "aCf" becomes "136": 'C' is '1' + 2, which is '3'. BuildAnswerText gives keypad answers in
    // the same form, so OnStudentAnswer can compare the two as plain strings.
    std::wstring digits;
    for (wchar_t c : model) {
        c = static_cast<wchar_t>(std::towupper(c));
        digits.push_back(c >= L'A' && c <= L'F' ? static_cast<wchar_t>(L'1' + (c - L'A')) : c);
    }
    return digits;
}

void ShowFace(CPngButton& icon, const st_StudentInfo& student) {
    ui::ShowHeadPicture(icon, student.photo_url, L"defaultattend.png", false, os::FromCp936(student.student_name));
}

// Where icon n (1 to 15) stands: three columns right of the page, rows 80 pixels apart.
POINT IconCell(int n) {
    // On a 1024 by 768 screen icon 5 falls in column 2 and row 1, so it stands at x = 890 - 30 =
    // 860 and y = 142 + 80 = 222.
    const int W = GetSystemMetrics(SM_CXSCREEN), H = GetSystemMetrics(SM_CYSCREEN);
    const int column = n % 3 == 0 ? 3 : n % 3;
    // A multiple of three closes its row, hence the correction: icon 3 is in row 0 and icon 4
    // opens row 1.
    const int row = n / 3 - (n % 3 == 0 ? 1 : 0);
    const int offsets[] = {-120, -30, 60};
    return POINT{static_cast<int>(0.87 * W) + offsets[column - 1], static_cast<int>(0.185 * H) + 80 * row};
}

}  // namespace

CInterActiveDialog::CInterActiveDialog(IrsCallback callback)
    : CFullScreenDialog(kBackgroundPicture), m_callback(callback) {
    ReloadStudents();
}

CInterActiveDialog::~CInterActiveDialog() {
    // The window must go while this class is still intact. Left to the base destructor, the call
    // could no longer reach the OnDestroy below, which frees the font, the icons and the child
    // windows.
    if (m_hWnd) DestroyWindow();
}

BOOL CInterActiveDialog::Create(UINT templateId, CWnd* parent) {
    RegisterTemplate();
    return CFullScreenDialog::Create(templateId, parent);
}

BOOL CInterActiveDialog::OnInitDialog() {
    CFullScreenDialog::OnInitDialog();
    // Hands out this pointer for language changes; OnDestroy withdraws it with DelTextNotify so
    // that no later change calls into a destroyed panel.
    AddTextNotify(nullptr, OnLanguageChanged, this);
    LayOut();
    MakeButtons();
    SetTexts();
    return TRUE;
}

void CInterActiveDialog::MakeButtons() {
    ui::PictureButtons& buttons = Buttons();
    buttons.Attach(m_hWnd, kPanelStart, {30585, 30607, 30585, 30585});
    buttons.Attach(m_hWnd, kPanelStop, ui::RestAndActive(30587, 30608));
    buttons.Attach(m_hWnd, kPanelResult, {30588, 30588, 30588, 30588});
    buttons.Attach(m_hWnd, kPanelSeatMap, {30610, 30610, 30610, 30610});
    buttons.Attach(m_hWnd, kPanelOk, {30364, 30364, 30364, 30364});
    // The answering styles have no pictures of their own: the suite's plain face.
    for (const auto& style : kStyles) buttons.Attach(m_hWnd, style.id, ui::RestAndActive(30374, 30375));
}

void CInterActiveDialog::LayOut() {
    const int W = m_nWidth, H = m_nHeight;
    // c centres one button, and the five stand 122 apart around it. With W = 1024 they start at
    // 217, 339, 461, 583 and 705.
    const int c = W / 2 - 51, y = H - 66;
    const int order[] = {kPanelStart, kPanelStop, kPanelResult, kPanelSeatMap, kPanelOk};
    for (int i = 0; i < 5; ++i)
        ::MoveWindow(::GetDlgItem(m_hWnd, order[i]), c - 244 + 122 * i, y, kButtonWidth, kButtonHeight, TRUE);
    // The panel owns this font and deletes it in OnDestroy.
    m_countdownFont = CreateFontW(50, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"Tahoma");
    HWND countdown = ::GetDlgItem(m_hWnd, kPanelCountdown);
    ::MoveWindow(countdown, static_cast<int>(0.8 * W), static_cast<int>(0.016 * H) + 10, 180, 70, TRUE);
    ::SendMessage(countdown, WM_SETFONT, reinterpret_cast<WPARAM>(m_countdownFont), TRUE);
}

void CInterActiveDialog::SetTexts() {
    LogUser("POLLROOM", "InterActiveDialog", 144, "changeLanguage");
    for (const auto& style : kStyles) ui::SetPictureButtonText(m_hWnd, style.id, ui::Text(style.key));
    ui::SetPictureButtonText(m_hWnd, kPanelStart, ui::Text(L"ResponseStart"));
    ui::SetPictureButtonText(m_hWnd, kPanelStop, ui::Text(L"ResponseStop"));
    ui::SetPictureButtonText(m_hWnd, kPanelResult, ui::Text(L"ResponseResult"));
    ui::SetPictureButtonText(m_hWnd, kPanelSeatMap, ui::Text(L"ResponseSeat"));
    ui::SetPictureButtonText(m_hWnd, kPanelOk, ui::Text(L"ResponseOK"));
}

void* CInterActiveDialog::OnLanguageChanged(void* self) {
    static_cast<CInterActiveDialog*>(self)->SetTexts();
    return nullptr;
}

// Shown, the panel lies in front of the other top-most windows (the question bar it was started from),
// as the desktop stacks it, so the clicks on its bottom row reach it and not the bar behind.
void CInterActiveDialog::Show(int command) {
    if (command != SW_HIDE) SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(command);
}

// ---- binding ----

void CInterActiveDialog::BindQuestion(IGraphicObject* question) {
    void* resource = nullptr;
    QuestionTestInfo info;
    // A question without a resource interface or test data leaves the earlier binding, the time
    // and the result window untouched.
    if (!question || question->GetInterface(L"Resource", &resource) != 0 || !resource ||
        !static_cast<IGraphicResObject*>(resource)->GetTestInfo(info))
        return;
    m_testId = info.testId;
    // The limit is used as seconds here, whereas SetTest multiplies by 60. Text that is no number
    // gives 0, and StartOrPause then refuses to start.
    m_nTimeLimit = std::atoi(os::ToUtf8(info.limitTime).c_str());
    m_nRemaining = m_nTimeLimit;
    m_modelAnswer = info.modelAnswer;
    LogUser("POLLROOM", "InterActiveDialog", 317, "SetInterActiveType");
    Reset();
}

void CInterActiveDialog::SetTest(const st_Test& test) {
    m_testId = os::FromCp936(test.test_id);
    // A limit of "2" becomes 120 seconds, the unit the timer counts down in.
    m_nTimeLimit = std::atoi(test.limit_time) * 60;
    m_nRemaining = m_nTimeLimit;
    m_modelAnswer = os::FromCp936(test.model_answer);
    LogUser("POLLROOM", "InterActiveDialog", 333, "SetInterActiveType");
    Reset();
}

// A null test keeps the current binding and only renews the page snapshot.
void CInterActiveDialog::TakeTest(const st_Test* test) {
    if (test) SetTest(*test);
    SnapshotPage();
}

void CInterActiveDialog::SnapshotPage() {
    IKernelCenter* engine = KernelCenter();
    IDrawPage* page = engine ? engine->GetCurPage() : nullptr;
    if (!page) return;
    CViewMemDC* picture = page->GetSnapshot();
    page->SavePreview(picture ? picture->GetSafeHdc() : nullptr);
    page->GetSize(&m_pageSize);
    // Only the path is kept; OnPaint loads the picture from that file whenever it draws.
    page->GetPreviewPath(m_snapshotPath);
    Invalidate();
}

void CInterActiveDialog::ReloadStudents() {
    // GetStudents appends, so without this the class would be listed twice.
    m_students.clear();
    CIrsSession::GetInstance()->GetStudents(m_students);
}

// Null releases whatever is bound. A given question must carry the bound test id, so removing some
// other question from the page leaves a running answer round alone.
void CInterActiveDialog::UnbindQuestion(IGraphicObject* question) {
    if (question) {
        void* resource = nullptr;
        QuestionTestInfo info;
        if (question->GetInterface(L"Resource", &resource) != 0 || !resource ||
            !static_cast<IGraphicResObject*>(resource)->GetTestInfo(info) || info.testId != m_testId)
            return;
    }
    Stop();
    ShowWindow(SW_HIDE);
    m_testId.clear();
}

void CInterActiveDialog::Reset() {
    m_bRunning = m_bPaused = false;
    KillTimer(kPanelTimer);
    // The stop event goes out under the kind still in force; m_nKind changes only at the end of
    // this method.
    if (m_callback) m_callback(m_nKind, IRS_EVENT_ANSWER_STOP, nullptr);
    SetWindowTextW(::GetDlgItem(m_hWnd, kPanelCountdown), L"");
    EnableStyleButtons(true);
    // Answers gathered for the former question go with their windows, so results must be saved
    // before another question is bound.
    DestroyResultAndSeatMap();
    Show(SW_SHOW);
    m_nKind = 25;
}

// ---- answering ----

void CInterActiveDialog::StartOrPause() {
    if (m_bRunning) return Pause();
    if (m_nRemaining <= 0) return;
    if (!m_bPaused) {
        DestroyResultAndSeatMap();
        NewResultWindow();
    }
    EnableStyleButtons(false);
    m_bPaused = false;
    // Pause leaves the timer ticking, so on resuming this sets a timer that already exists. The
    // same id replaces it, and the seconds are not counted twice.
    SetTimer(kPanelTimer, 1000);
    if (m_callback) m_callback(m_nKind, IRS_EVENT_ANSWER_START, nullptr);
    m_bRunning = true;
}

void CInterActiveDialog::Pause() {
    if (m_bPaused) return;
    // Both flags change together: running and paused are not set at once, and both clear means
    // idle.
    m_bRunning = false;
    m_bPaused = true;
    if (m_callback) m_callback(m_nKind, IRS_EVENT_ANSWER_PAUSE, nullptr);
}

void CInterActiveDialog::OnTimer(uintptr_t id) {
    if (id != kPanelTimer) return CFullScreenDialog::OnTimer(id);
    // Ticks go on during a pause but leave the remaining time as it is.
    if (!m_bPaused) --m_nRemaining;
    // The round ends below zero, not at it: a limit of 3 counts 2, 1, 0 and times out on the
    // fourth tick.
    if (m_nRemaining < 0) TimeOut();
    ShowCountdown();
}

void CInterActiveDialog::TimeOut() {
    KillTimer(kPanelTimer);
    // Back to the full time, so the same question can be started again. CountdownText gives empty
    // text for the full time, so the ShowCountdown that follows in OnTimer keeps the display
    // blank.
    m_nRemaining = m_nTimeLimit;
    if (m_callback) m_callback(m_nKind, IRS_EVENT_ANSWER_STOP, nullptr);
    SetWindowTextW(::GetDlgItem(m_hWnd, kPanelCountdown), L"");
    EnableStyleButtons(true);
    // The result window is kept for viewing and saving, and the answer icons stay too, unlike in
    // Stop.
    EndAnswering();
    m_bPaused = m_bRunning = false;
}

// The result window lists who did not answer and reveals the model answer.
void CInterActiveDialog::EndAnswering() {
    if (!m_pResult) return;
    m_pResult->AddMissingStudents();
    m_pResult->ShowModelAnswer(m_modelAnswer);
}

std::wstring CInterActiveDialog::CountdownText() const {
    // Blank at the full time and at zero or less. In between, 125 seconds of 300 read "02 : 05".
    if (m_nRemaining <= 0 || m_nRemaining == m_nTimeLimit) return L"";
    wchar_t text[32];
    std::swprintf(text, 32, L"%02d : %02d", m_nRemaining / 60, m_nRemaining % 60);
    return text;
}

void CInterActiveDialog::ShowCountdown() {
    SetWindowTextW(::GetDlgItem(m_hWnd, kPanelCountdown), CountdownText().c_str());
    ::InvalidateRect(::GetDlgItem(m_hWnd, kPanelCountdown), nullptr, TRUE);
}

void CInterActiveDialog::Stop() {
    // Does nothing when idle, so Confirm and UnbindQuestion can call it without checking the
    // state.
    if (!m_bRunning && !m_bPaused) return;
    DestroyIcons();
    EnableStyleButtons(true);
    if (m_callback) m_callback(m_nKind, IRS_EVENT_ANSWER_STOP, nullptr);
    SetWindowTextW(::GetDlgItem(m_hWnd, kPanelCountdown), L"");
    KillTimer(kPanelTimer);
    m_nRemaining = m_nTimeLimit;
    ShowCountdown();
    // Must come before the flags are cleared. Stopping a paused round does not list the missing
    // students or reveal the model answer; stopping a running one does both.
    if (m_bRunning) EndAnswering();
    m_bRunning = m_bPaused = false;
    Invalidate();
}

// Finds the student by device number, gives the device an icon on its first answer, refreshes the
// seat map, and passes the judged row to the result window. A record from a device that no student
// holds is dropped.
void CInterActiveDialog::OnStudentAnswer(const t_KeySetEvent& record) {
    const std::string device = std::to_string(record.device);
    st_StudentInfo* student = nullptr;
    for (st_StudentInfo& s : m_students)
        if (device == s.device_id) {
            student = &s;
            break;
        }
    if (!student) return;
    const int key = record.device;  // a copy: the record is packed
    AnswerRow row;
    row.answer = BuildAnswerText(record).second;
    row.number = os::FromCp936(student->student_number);
    row.name = os::FromCp936(student->student_name);
    // The time used: with a limit of 60 and 45 seconds left, the row says 15.
    row.seconds = std::to_wstring(m_nTimeLimit - m_nRemaining);
    row.device = key;
    // A student who answers again keeps the icon; just the row in the result window changes.
    if (!m_deviceIcons.count(key)) {
        // Points into m_students. SendMessage returns after the handler has run, so the pointer is
        // good for the whole call; a posted message could arrive after ReloadStudents has emptied
        // the list.
        const LPARAM who = reinterpret_cast<LPARAM>(student);
        // The number is raised before use, so icons count from 1 up to kAnswerIconCount. From then
        // on m_nIcons stays put and each new device takes over that last icon.
        if (m_nIcons <= kAnswerIconCount - 1)
            ::SendMessage(m_hWnd, WM_IRS_ANSWER_ICON_ADD, static_cast<WPARAM>(++m_nIcons), who);
        else
            ::SendMessage(m_hWnd, WM_IRS_ANSWER_ICON_REUSE, static_cast<WPARAM>(m_nIcons), who);
    }
    ::SendMessage(m_hWnd, WM_IRS_SEATMAP_REFRESH, 0, 0);
    // The whole text must match: a model answer of "BD" becomes "24" and is met by the keys 2 then
    // 4, but not by 4 then 2.
    row.right = row.answer == ModelAnswerAsDigits(m_modelAnswer) ? 1 : 0;
    if (m_pResult) m_pResult->AddAnswer(row);
}

// ---- icons ----

CPngButton* CInterActiveDialog::Icon(int number) const {
    const auto found = m_icons.find(number);
    return found == m_icons.end() ? nullptr : found->second.get();
}

// Null for a device that has not answered. Several devices can share one icon once ReuseIcon has
// run.
CPngButton* CInterActiveDialog::IconOfDevice(int device) const {
    const auto found = m_deviceIcons.find(device);
    return found == m_deviceIcons.end() ? nullptr : found->second;
}

void CInterActiveDialog::AddIcon(int number, const st_StudentInfo& student) {
    auto icon = std::make_unique<CPngButton>();
    const POINT at = IconCell(number);
    if (!icon->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{at.x, at.y, at.x + kIconSize, at.y + kIconSize},
                      this, static_cast<UINT>(kAnswerIconFirstId + number)))
        return;
    icon->m_nPosX = at.x;
    icon->m_nPosY = at.y;
    icon->m_hDestDC = m_hWindowDc;
    icon->m_hMemDC = m_hMemoryDc;
    ShowFace(*icon, student);
    // A plain pointer beside the owning one in m_icons. Moving the unique_ptr below does not move
    // the button, and DestroyIcons clears both maps together so none is left dangling.
    m_deviceIcons[std::atoi(student.device_id)] = icon.get();
    icon->ShowWindow(SW_SHOW);
    m_icons[number] = std::move(icon);
}

// Every icon in use: the last one goes to the new student, and the strip under it is drawn afresh.
void CInterActiveDialog::ReuseIcon(int number, const st_StudentInfo& student) {
    CPngButton* icon = Icon(number);
    if (!icon) return;
    // The former device keeps its entry for the same button, so it still counts as having answered
    // and is still marked on the seat map.
    m_deviceIcons[std::atoi(student.device_id)] = icon;
    ShowFace(*icon, student);
    // The name strip is a third of an icon high and 5 pixels wider on either side: for an icon at
    // (950, 462) it covers x from 945 to 1015 and y from 522 to 542.
    RECT name{icon->m_nPosX - 5, icon->m_nPosY + kIconSize, icon->m_nPosX + kIconSize + 5,
              icon->m_nPosY + kIconSize + kIconSize / 3};
    ::InvalidateRect(m_hWnd, &name, TRUE);
}

void CInterActiveDialog::DestroyIcons() {
    // Each window is destroyed before its button object is freed. Setting the count to 0 makes the
    // next round number its icons from 1 again.
    for (auto& [number, icon] : m_icons)
        if (icon->m_hWnd) icon->DestroyWindow();
    m_icons.clear();
    m_deviceIcons.clear();
    m_nIcons = 0;
}

void CInterActiveDialog::MarkAnsweredOnSeatMap() {
    if (!m_pSeatMap) return;
    // m_deviceIcons doubles as the record of who has answered, so the icons have to exist before
    // the seat map is marked.
    for (const st_StudentInfo& student : m_students)
        if (m_deviceIcons.count(std::atoi(student.device_id))) m_pSeatMap->MarkStudentPresent(student);
}

// ---- buttons and keys ----

void CInterActiveDialog::EnableStyleButtons(bool enable) {
    for (const auto& style : kStyles) ::EnableWindow(::GetDlgItem(m_hWnd, style.id), enable);
}

// Assigning the new window destroys the former one with its rows. If creation fails the pointer is
// left null, which the methods using it test for.
void CInterActiveDialog::NewResultWindow() {
    m_pResult = std::make_unique<CCReplyResult>();
    if (!m_pResult->Create(kReplyResultDialogId, CWnd::FromHandle(osui::GetHostWindow()))) {
        LogError("POLLROOM", "InterActiveDialog", __LINE__, "result window not made");
        m_pResult.reset();
        return;
    }
    // Hidden at first, because it gathers answers from the start of the round; ShowResult brings
    // it up.
    m_pResult->ShowWindow(SW_HIDE);
    m_pResult->SetTestId(m_testId);
}

void CInterActiveDialog::DestroyResultAndSeatMap() {
    m_pResult.reset();
    m_pSeatMap.reset();
}

void CInterActiveDialog::ShowResult() {
    if (m_pResult) m_pResult->ShowWindow(SW_SHOW);
}

// The right and bottom edges lie outside, as usual for a RECT. OpenSeatMap and Confirm use this to
// ignore a click that arrives while the pointer is not on their button.
bool CInterActiveDialog::CursorInside(int id) const {
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT button{};
    ::GetWindowRect(::GetDlgItem(m_hWnd, id), &button);
    return cursor.x >= button.left && cursor.x < button.right && cursor.y >= button.top && cursor.y < button.bottom;
}

void CInterActiveDialog::OpenSeatMap() {
    if (!CursorInside(kPanelSeatMap)) return;
    // The seat map is made on the first opening and reused until DestroyResultAndSeatMap drops it.
    if (!m_pSeatMap) {
        m_pSeatMap = std::make_unique<CRollCallDlg>(nullptr);
        if (!m_pSeatMap->Create(kRollCallDialogId, CWnd::FromHandle(osui::GetHostWindow()))) {
            LogError("POLLROOM", "InterActiveDialog", __LINE__, "seat map not made");
            m_pSeatMap.reset();
            return;
        }
        m_pSeatMap->SetSeatMapUse(true);
    }
    m_pSeatMap->ShowWindow(SW_SHOW);
    // Repeated at every opening, because answers that came before the map existed had nothing to
    // be marked on.
    MarkAnsweredOnSeatMap();
    m_pSeatMap->UpdateWindow();
}

void CInterActiveDialog::Confirm() {
    if (!CursorInside(kPanelOk)) return;
    // Saving comes first because DestroyResultAndSeatMap deletes the rows. It also precedes Stop,
    // so students whom Stop would add as missing are not saved here; after a time-out they are
    // already listed and are saved too.
    if (m_pResult) m_pResult->SaveResults();
    Stop();
    DestroyResultAndSeatMap();
    // Needed although Stop also removes icons: after a time-out the panel is idle and Stop returns
    // at once.
    DestroyIcons();
    ShowWindow(SW_HIDE);
}

// The first answering style makes a result window when there is none; pressing it twice in a row
// does nothing, and the other two styles let it act again.
void CInterActiveDialog::OnStyleButton(int id) {
    if (id != kPanelStyleFirst) {
        m_bStylePressed = false;
        return;
    }
    if (m_bStylePressed) return;
    m_bStylePressed = true;
    if (!m_pResult) NewResultWindow();
}

void CInterActiveDialog::OnButton(int id) {
    switch (id) {
        case kPanelStart:
            return StartOrPause();
        case kPanelStop:
            return Stop();
        case kPanelResult:
            return ShowResult();
        case kPanelSeatMap:
            return OpenSeatMap();
        case kPanelOk:
            return Confirm();
        default:
            if (id >= kPanelStyleFirst && id <= kPanelStyleLast) OnStyleButton(id);
    }
}

// Keys from the teacher's remote. Key 9 acts only during a run, key 11 only during a run or a
// pause, and key 10 works like the start button, so it pauses a running round and resumes a paused
// one.
void CInterActiveDialog::OnKey(WPARAM key) {
    switch (key) {
        case 8:
            return ShowResult();
        case 9:
            if (!m_bRunning) return;
            Show(SW_SHOW);
            return Pause();
        case 10:
            if (m_nRemaining <= 0) return;
            Show(SW_SHOW);
            return StartOrPause();
        case 11:
            if (!m_bRunning && !m_bPaused) return;
            Show(SW_SHOW);
            return Stop();
        default:
            return;
    }
}

LRESULT CInterActiveDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Cast for every message but meaningful in just the two icon cases, where OnStudentAnswer
    // passes a student in lParam.
    const auto* student = reinterpret_cast<const st_StudentInfo*>(lParam);
    switch (msg) {
        case WM_BUTTON_CLICKED:
            OnButton(ui::ClickedPictureButton(msg, wParam, lParam));
            return 0;
        case WM_IRS_TEACHER_KEY:
            OnKey(wParam);
            return 0;
        case WM_IRS_ANSWER_ICON_ADD:
            if (student) AddIcon(static_cast<int>(wParam), *student);
            return 0;
        case WM_IRS_ANSWER_ICON_REUSE:
            if (student) ReuseIcon(static_cast<int>(wParam), *student);
            return 0;
        case WM_IRS_SEATMAP_REFRESH:
            MarkAnsweredOnSeatMap();
            return 0;
        case WM_CTLCOLORSTATIC:
            return StaticOverBackground(wParam, RGB(255, 255, 255));
        default:
            break;
    }
    return CFullScreenDialog::WindowProc(msg, wParam, lParam);
}

// The page snapshot in its frame left of the icons.
void CInterActiveDialog::OnPaint() {
    PAINTSTRUCT ps{};
    // Paired with EndPaint even when there is nothing to draw; otherwise the area would stay
    // invalid and WM_PAINT would keep coming.
    HDC dc = BeginPaint(m_hWnd, &ps);
    if (!m_snapshotPath.empty()) {
        std::unique_ptr<osui::gfx::Bitmap> page(osui::gfx::Bitmap::FromFile(m_snapshotPath.c_str()));
        // A picture file that cannot be loaded leaves the frame empty.
        if (page && page->GetWidth() > 0) {
            const int W = m_nWidth, H = m_nHeight;
            // At 1024 by 768 the frame runs from (21, 91) to (745, 634). The picture is stretched
            // to those 724 by 543 pixels whatever its own proportions.
            const int left = static_cast<int>(0.02148 * W), top = static_cast<int>(0.1197 * H);
            const int right = static_cast<int>(0.728 * W), bottom = static_cast<int>(0.8268 * H);
            osui::gfx::Graphics graphics(dc);
            graphics.DrawImage(page.get(), left, top, right - left, bottom - top);
        }
    }
    EndPaint(m_hWnd, &ps);
}

void CInterActiveDialog::OnDestroy() {
    // Withdrawn first, so no language change reaches the controls while they are being taken down.
    // Icons and child windows follow, before the base class finishes.
    DelTextNotify(this);
    KillTimer(kPanelTimer);
    DestroyIcons();
    DestroyResultAndSeatMap();
    if (m_countdownFont) DeleteObject(m_countdownFont);
    m_countdownFont = nullptr;
    CFullScreenDialog::OnDestroy();
}

namespace pollroom {

IModeWindow* MakeAnswerPanel(HWND host, IrsCallback callback) {
    return ui::MakeModeDialog<CInterActiveDialog>(kAnswerPanelDialogId, host, callback);
}

}  // namespace pollroom
