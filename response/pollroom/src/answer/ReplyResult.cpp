// The answer result window: the list, the counts and their labels, the two charts, and the save.
#include "pollroom/ReplyResult.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "artbank/TextRes.h"
#include "oscore/Text.h"
#include "osui/Controls.h"
#include "osui/Gdi.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "pollroom/IrsSession.h"
#include "pollstore/Pollstore.h"
#include "tracebook/Tracebook.h"
#include "ui/Ui.h"

using namespace pollroom;

namespace {

constexpr unsigned kBackgroundPicture = 5208;
constexpr int kButtonWidth = 102, kButtonHeight = 46;
constexpr const wchar_t* kRight = L"√";
constexpr const wchar_t* kWrong = L"X";
constexpr const wchar_t* kColumnKeys[] = {L"", L"Name", L"StudentNumber", L"Answer", L"ResponseIsRight",
                                          L"ResponseTime"};
constexpr int kLabelRow = 30;  // a line of text high
// The lower row of labels, left to right, with their least widths.
constexpr std::pair<int, int> kCountLabels[] = {{kReplyStudentsLabel, 102}, {kReplyParticipantsLabel, 122},
                                                {kReplyRightLabel, 102}, {kReplyAnswerLabel, 102}, {kReplyRateLabel, 102}};
constexpr int kLabels[] = {kReplyTestLabel, kReplyParticipantsLabel, kReplyRightLabel, kReplyAnswerLabel,
                           kReplyRateLabel, kReplyStudentsLabel};

void RegisterTemplate() {
    // Runs once for the process, so later result windows reuse the registered template.
    static const bool registered = [] {
        DialogTemplate t;
        t.style = WS_POPUP;
        t.exStyle = WS_EX_TOPMOST;
        t.rect = {0, 0, 1024, 768};
        t.controls = {{WC_STATIC, L"", kReplyTitle, WS_VISIBLE | SS_LEFT, {0, 8, 300, 58}},
                      {WC_LISTVIEW, L"", kReplyList, LVS_REPORT | LVS_SHOWSELALWAYS, {2, 50, 1024, 622}}};
        for (int id : kLabels) t.controls.push_back({WC_STATIC, L"", id, WS_VISIBLE | SS_LEFT, {0, 0, 102, 40}});
        for (int id : {kReplyBarButton, kReplyPieButton, kReplyListButton, kReplyCloseButton})
            t.controls.push_back(ui::PictureButton(id, {0, 0, kButtonWidth, kButtonHeight}));
        osui::RegisterDialogTemplate(kReplyResultDialogId, t);
        return true;
    }();
    (void)registered;
}

}  // namespace

CCReplyResult::CCReplyResult() : CFullScreenDialog(kBackgroundPicture) {
    // A copy taken when the window is made. AddMissingStudents and SaveResults work from this
    // copy, not from the session's current list.
    CIrsSession::GetInstance()->GetStudents(m_students);
}

CCReplyResult::~CCReplyResult() {
    // Destroyed here, while OnDestroy of this class can still be reached to free the fonts and
    // close the charts.
    if (m_hWnd) DestroyWindow();
}

BOOL CCReplyResult::Create(UINT templateId, CWnd* parent) {
    RegisterTemplate();
    return CFullScreenDialog::Create(templateId, parent);
}

// The order matters: SetTexts writes to the charts, the list header and the labels, and measures
// with the label font, so all of them must exist by then. The pie chart is the first view shown.
BOOL CCReplyResult::OnInitDialog() {
    CFullScreenDialog::OnInitDialog();
    AddTextNotify(nullptr, OnLanguageChanged, this);
    LayOut();
    MakeCharts();
    SetUpList();
    SetTexts();
    ShowView(kReplyPieButton);
    return TRUE;
}

void CCReplyResult::LayOut() {
    const int W = m_nWidth, H = m_nHeight;
    m_titleFont = CreateFontW(24, 0, 0, 0, FW_SEMIBOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"Tahoma");
    m_labelFont = CreateFontW(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"Tahoma");
    // Moves a control and sets its font; a null font leaves the font as it is, as for the four
    // buttons.
    auto place = [&](int id, int x, int y, int w, int h, HFONT font) {
        HWND item = ::GetDlgItem(m_hWnd, id);
        ::MoveWindow(item, x, y, w, h, TRUE);
        if (font) ::SendMessage(item, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    };
    place(kReplyTitle, 0, 8, 300, 50, m_titleFont);
    // Two rows of labels, the lower one ending on the screen's last row (FlowCountLabels places it).
    place(kReplyTestLabel, 28, H - 61, 306, kLabelRow, m_labelFont);
    for (const auto& [id, width] : kCountLabels) place(id, 0, H - 31, width, kLabelRow, m_labelFont);
    const int buttons = H - 61;
    // The buttons stand 142 apart, which leaves 40 pixels between them: with W = 1024 they start
    // at 424, 566, 708 and 850.
    place(kReplyBarButton, W - 600, buttons, kButtonWidth, kButtonHeight, nullptr);
    place(kReplyPieButton, W - 458, buttons, kButtonWidth, kButtonHeight, nullptr);
    place(kReplyListButton, W - 316, buttons, kButtonWidth, kButtonHeight, nullptr);
    place(kReplyCloseButton, W - 174, buttons, kButtonWidth, kButtonHeight, nullptr);
    Buttons().Attach(m_hWnd, kReplyBarButton, ui::RestAndActive(30591, 30592));
    Buttons().Attach(m_hWnd, kReplyPieButton, ui::RestAndActive(30595, 30596));
    Buttons().Attach(m_hWnd, kReplyListButton, ui::RestAndActive(30600, 30601));
    Buttons().Attach(m_hWnd, kReplyCloseButton, ui::RestAndActive(30604, 30605));
}

// The lower row of labels side by side from x = 28, each as wide as its text (and its least width).
void CCReplyResult::FlowCountLabels() {
    HDC dc = ::GetDC(m_hWnd);
    // A fresh device context has the default font, so the label font is selected for measuring and
    // the earlier one put back before release.
    const HGDIOBJ before = SelectObject(dc, m_labelFont);
    int x = 28;
    for (const auto& [id, least] : kCountLabels) {
        const std::wstring text = LabelText(id);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        // A text 130 pixels wide gets 134, and the next label starts at 28 + 134 = 162. A text 50
        // wide still gets its least width, such as 102.
        const int width = std::max(least, static_cast<int>(size.cx) + 4);
        ::MoveWindow(::GetDlgItem(m_hWnd, id), x, m_nHeight - 31, width, kLabelRow, TRUE);
        x += width;
    }
    SelectObject(dc, before);
    ::ReleaseDC(m_hWnd, dc);
}

// A chart that cannot be created is logged and left null. The rest of the window works without it,
// which is why later uses test the pointers.
void CCReplyResult::MakeCharts() {
    const int W = m_nWidth, H = m_nHeight;
    m_pBar = std::make_unique<CIRSChartDialog>();
    if (m_pBar->Create(kChartDialogId, this)) {
        m_pBar->SetChartData(L"", {L"A"});
        m_pBar->MoveWindow(2, 50, W - 2, H - 196);
    } else {
        LogError("POLLROOM", "CReplyResult", __LINE__, "bar chart not made");
        m_pBar.reset();
    }
    m_pPie = std::make_unique<C3DPieChartDlg>();
    if (m_pPie->Create(kPieChartDialogId, this)) {
        m_pPie->CreateChart(2, 50, W, H - 146);
        m_pPie->MoveWindow(2, 50, W - 2, H - 196);
    } else {
        LogError("POLLROOM", "CReplyResult", __LINE__, "pie chart not made");
        m_pPie.reset();
    }
}

void CCReplyResult::SetUpList() {
    // The template already created the list control; this ties m_list to it, so it must come
    // before other calls on m_list.
    m_list.SubclassWindow(::GetDlgItem(m_hWnd, kReplyList));
    m_list.MoveWindow(2, 50, m_nWidth, m_nHeight - 146);
    m_listFont = CreateFontW(23, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"Tahoma");
    m_list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_listFont), TRUE);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.SetRowHeight(50);
    ui::SetUpFlatList(m_list);
    // Column 0 is one pixel wide and takes the empty item text from AppendRow. The other five
    // share the width, 204 pixels each at 1024.
    for (int column = 0; column < 6; ++column)
        m_list.InsertColumn(column, ui::Text(kColumnKeys[column]).c_str(), LVCFMT_CENTER,
                            column == 0 ? 1 : m_nWidth / 5);
}

void CCReplyResult::SetTexts() {
    const CIrsSession* session = CIrsSession::GetInstance();
    SetWindowTextW(::GetDlgItem(m_hWnd, kReplyTitle), ui::Text(L"ResponseTitle").c_str());
    SetWindowTextW(::GetDlgItem(m_hWnd, kReplyStudentsLabel),
                   (ui::Text(L"ResponseStudentNum") + std::to_wstring(session->m_students.size())).c_str());
    SetWindowTextW(::GetDlgItem(m_hWnd, kReplyRightLabel),
                   (ui::Text(L"ResponseCorrectNum") + std::to_wstring(m_nRight)).c_str());
    if (m_nParticipants > 0) ShowCountTexts();  // shown since the first answer came
    SetWindowTextW(::GetDlgItem(m_hWnd, kReplyAnswerLabel), ui::Text(L"ResponseAnswer").c_str());
    // The id is unchanged; setting it again rebuilds its label in the current language.
    SetTestId(m_testId);
    const std::wstring chartTitle = ui::Text(L"ClassTest");
    if (m_pPie) m_pPie->pieChart.title = chartTitle;
    if (m_pBar && m_pBar->Graph()) m_pBar->Graph()->SetGraphTitle(chartTitle);
    // The header's captions are a list of their own. It is emptied before refilling, or a language
    // change would append six more.
    m_list.m_Header.m_HChar.clear();
    for (const wchar_t* key : kColumnKeys) m_list.m_Header.m_HChar.push_back(ui::Text(key));
    ui::SetPictureButtonText(m_hWnd, kReplyBarButton, ui::Text(L"ResponseBar"));
    ui::SetPictureButtonText(m_hWnd, kReplyPieButton, ui::Text(L"ResponsePie"));
    ui::SetPictureButtonText(m_hWnd, kReplyListButton, ui::Text(L"ResponseList"));
    ui::SetPictureButtonText(m_hWnd, kReplyCloseButton, ui::Text(L"ResponseClose"));
    // Last, because the label widths depend on the texts just set.
    FlowCountLabels();
    Invalidate();
}

// Called with the pointer registered in OnInitDialog, so it must not run after OnDestroy has
// withdrawn it.
void* CCReplyResult::OnLanguageChanged(void* self) {
    LogUser("POLLROOM", "CReplyResult", 160, "changeLanguage");
    static_cast<CCReplyResult*>(self)->SetTexts();
    return nullptr;
}

std::wstring CCReplyResult::LabelText(int id) const {
    HWND item = ::GetDlgItem(m_hWnd, id);
    const int length = GetWindowTextLengthW(item);
    // One character more than the text, for the terminator that GetWindowTextW writes; the resize
    // below cuts it off again.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(item, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

void CCReplyResult::SetTestId(const std::wstring& testId) {
    m_testId = testId;
    SetWindowTextW(::GetDlgItem(m_hWnd, kReplyTestLabel), (ui::Text(L"ResponseTestNum") + testId).c_str());
}

// Takes a view button's id and shows its view while hiding the other two. The hidden charts and
// list still receive answers, so switching needs no refill.
void CCReplyResult::ShowView(int button) {
    if (m_pBar) m_pBar->ShowWindow(button == kReplyBarButton ? SW_SHOW : SW_HIDE);
    if (m_pPie) m_pPie->ShowWindow(button == kReplyPieButton ? SW_SHOW : SW_HIDE);
    m_list.ShowWindow(button == kReplyListButton ? SW_SHOW : SW_HIDE);
    if (button == kReplyBarButton && m_pBar && m_pBar->Graph()) m_pBar->Graph()->SetGraphType(GRAPH_BAR_3D);
}

// Gives -1 for a student number that has no row yet.
int CCReplyResult::RowOf(const std::wstring& number) const {
    const auto found = m_rows.find(number);
    return found == m_rows.end() ? -1 : found->second;
}

int CCReplyResult::AppendRow(const std::wstring& name, const std::wstring& number) {
    // Rows are added at the end and none is removed here, which keeps the positions in m_rows
    // right. Sorting or deleting rows would need that map rebuilt.
    const int at = m_list.InsertItem(m_list.GetItemCount(), L"");
    m_list.SetItemText(at, kReplyName, name.c_str());
    m_list.SetItemText(at, kReplyNumber, number.c_str());
    m_rows.emplace(number, at);  // the first row of a number is the one found
    return at;
}

// A changed answer moves one count from its old letters to the new ones on both charts.
void CCReplyResult::CountAnswer(const AnswerRow& row) {
    // Charts count whole letter combinations: the answer "13" is counted under "AC". If a student
    // goes from "1" to "2", A loses one and B gains one, so each student counts once.
    std::wstring letters = row.answer;
    AnswerDigitsToLetters(letters);
    const auto known = m_last.find(row.number);
    if (known != m_last.end()) {
        if (m_pBar) PostChartValue(m_pBar->m_hWnd, known->second, -1);
        if (m_pPie) m_pPie->AddValue(known->second, -1);
        known->second = letters;
    } else {
        m_last[row.number] = letters;
    }
    if (m_pBar) PostChartValue(m_pBar->m_hWnd, letters, +1);
    if (m_pPie) m_pPie->AddValue(letters, +1);
}

// The first answer of a student adds a row and a participant; a later one overwrites the row and
// leaves the number of participants alone.
void CCReplyResult::AddAnswer(const AnswerRow& row) {
    // Kept by device, since AddMissingStudents looks there for who has answered.
    m_answered[row.device] = row.number;
    CountAnswer(row);
    int at = RowOf(row.number);
    if (at >= 0) {
        // The old mark is taken out of the count before the new one is added below, so right
        // followed by right leaves m_nRight unchanged, and right followed by wrong lowers it by
        // one.
        if (m_list.GetItemText(at, kReplyRight) == kRight) --m_nRight;
        m_list.SetItemText(at, kReplyName, row.name.c_str());
    } else {
        at = AppendRow(row.name, row.number);
        ++m_nParticipants;
    }
    // The list keeps the answer as digits, the form in which SaveResults stores it; only the
    // charts use letters.
    m_list.SetItemText(at, kReplyAnswer, row.answer.c_str());
    m_list.SetItemText(at, kReplyRight, row.right ? kRight : kWrong);
    m_list.SetItemText(at, kReplyTime, row.seconds.c_str());
    if (row.right) ++m_nRight;
    ShowCounts();
}

void CCReplyResult::ShowCounts() {
    ShowCountTexts();
    // Asterisks stand in for the model answer until ShowModelAnswer replaces them.
    SetWindowTextW(::GetDlgItem(m_hWnd, kReplyAnswerLabel), (ui::Text(L"ResponseAnswer") + L"***").c_str());
    FlowCountLabels();
}

// The participants, the right answers and the rate, in the current language.
void CCReplyResult::ShowCountTexts() {
    SetWindowTextW(::GetDlgItem(m_hWnd, kReplyParticipantsLabel),
                   (ui::Text(L"ResponseParticipants") + std::to_wstring(m_nParticipants)).c_str());
    SetWindowTextW(::GetDlgItem(m_hWnd, kReplyRightLabel),
                   (ui::Text(L"ResponseCorrectNum") + std::to_wstring(m_nRight)).c_str());
    // Whole percent, rounded down: 2 right of 3 gives 66. With no participants it is 0, which
    // avoids a division by zero.
    const int rate = m_nParticipants ? m_nRight * 100 / m_nParticipants : 0;
    SetWindowTextW(::GetDlgItem(m_hWnd, kReplyRateLabel), (ui::Text(L"ResponseRate") + std::to_wstring(rate) + L"%").c_str());
}

void CCReplyResult::AddMissingStudents() {
    // As many rows as students means nobody is missing, so a repeated call does not list the same
    // students again.
    if (m_list.GetItemCount() == static_cast<int>(m_students.size())) return;
    for (const st_StudentInfo& student : m_students) {
        if (m_answered.count(std::atoi(student.device_id))) continue;
        // Such a row has no answer, mark or time, and changes neither the participants nor the
        // charts.
        AppendRow(os::FromCp936(student.student_name), os::FromCp936(student.student_number));
    }
}

// The model answer takes the place of the mask the answers put there.
void CCReplyResult::ShowModelAnswer(const std::wstring& modelAnswer) {
    SetWindowTextW(::GetDlgItem(m_hWnd, kReplyAnswerLabel), (ui::Text(L"ResponseAnswer") + modelAnswer).c_str());
    FlowCountLabels();
}

// Stores one record for each row of the list. Rows of students who did not answer are included,
// with an empty answer and time and a result of 0.
void CCReplyResult::SaveResults() {
    CIrsSession* session = CIrsSession::GetInstance();
    st_ClassInfo klass{};
    session->GetClass(klass);
    // Read once before the loop, so all rows of one save carry the same date text.
    const std::wstring date = ui::DateText();
    Pollstore* store = Pollstore::GetInstance();
    store->Init();
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        // Zeroed, and the id copies stop one byte short of each field, so every id ends with a
        // terminator.
        st_TestResult result{};
        os::CopyToCp936Buffer(m_testId, result.test_id, sizeof result.test_id);
        std::memcpy(result.class_id, klass.class_id, sizeof result.class_id - 1);
        std::memcpy(result.course_id, session->m_course.course_id, sizeof result.course_id - 1);
        const std::wstring number = m_list.GetItemText(row, kReplyNumber);
        // The row holds just the student number, so the id is looked up in m_students. Without a
        // match the id stays empty.
        for (const st_StudentInfo& student : m_students)
            if (os::FromCp936(student.student_number) == number)
                std::memcpy(result.student_id, student.student_id, sizeof result.student_id - 1);
        os::CopyToCp936Buffer(m_list.GetItemText(row, kReplyAnswer), result.student_answer,
                              sizeof result.student_answer);
        os::CopyToCp936Buffer(m_list.GetItemText(row, kReplyTime), result.using_time, sizeof result.using_time);
        os::CopyToCp936Buffer(date, result.test_date, sizeof result.test_date);
        // The mark in the list is the only record of a right answer, so this comparison must use
        // the same text that AddAnswer writes.
        result.result = m_list.GetItemText(row, kReplyRight) == kRight ? 1 : 0;
        // A failed save is reported with the student number, and the loop goes on with the
        // remaining rows.
        if (store->SaveTestResultInfo(result) != POLLSTORE_OK) {
            wchar_t text[96];
            std::swprintf(text, 96, L"Save %ls failed!", number.c_str());
            ui::MessageBox(text, L"", MB_ICONERROR);
        }
    }
}

BOOL CCReplyResult::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = ui::ForwardedClick(wParam, lParam);
    if (id == kReplyBarButton || id == kReplyPieButton || id == kReplyListButton) {
        ShowView(id);
        return TRUE;
    }
    if (id == kReplyCloseButton) {
        // Closing only hides the window. It keeps collecting answers and can be shown again until
        // the panel destroys it.
        ShowWindow(SW_HIDE);
        return TRUE;
    }
    if (id) return TRUE;  // every other button does nothing more
    return CFullScreenDialog::OnCommand(wParam, lParam);
}

LRESULT CCReplyResult::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_BUTTON_CLICKED) {
        // Picture button clicks are turned into the command form, so both routes end in the one
        // handler.
        OnCommand(ui::ForwardClick(ui::ClickedPictureButton(msg, wParam, lParam)), 0);
        return 0;
    }
    if (msg == WM_NOTIFY) {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr && hdr->hwndFrom == m_list.m_hWnd && hdr->code == NM_DBLCLK) return 0;  // swallowed
    }
    if (msg == WM_CTLCOLORSTATIC) {
        const bool title = reinterpret_cast<HWND>(lParam) == ::GetDlgItem(m_hWnd, kReplyTitle);
        return StaticOverBackground(wParam, title ? RGB(255, 255, 255) : RGB(0, 0, 0));
    }
    return CFullScreenDialog::WindowProc(msg, wParam, lParam);
}

void CCReplyResult::OnDestroy() {
    DelTextNotify(this);
    // The chart windows close before the base class finishes; their objects live on until the
    // unique_ptr members release them.
    if (m_pBar) m_pBar->DestroyWindow();
    if (m_pPie) m_pPie->DestroyWindow();
    // Goes through the addresses of the members so that each handle is cleared after deletion and
    // cannot be deleted twice.
    for (HFONT* font : {&m_titleFont, &m_labelFont, &m_listFont}) {
        if (*font) DeleteObject(*font);
        *font = nullptr;
    }
    CFullScreenDialog::OnDestroy();
}
