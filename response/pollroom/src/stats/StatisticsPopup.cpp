// The statistics popup: the rows behind the last query's counts, filtered by course, or the students
// who share a name, one of whom goes back to the statistics dialog.
#include <cstdio>

#include "StatisticsText.h"
#include "interfaces/HostMessages.h"
#include "oscore/Text.h"
#include "osui/Controls.h"
#include "osui/Gdi.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "osui/Screens.h"
#include "osui/WindowExtras.h"
#include "pollroom/StatisticsDialog.h"
#include "tracebook/Tracebook.h"
#include "ui/Ui.h"

using namespace pollroom;

namespace {

// Width and height of the popup in detail mode and in selection mode. The constructor picks one
// pair, while the registered template starts from the detail pair, so OnInitDialog has to resize
// and rearrange for selection.
constexpr int kDetailSize[2] = {896, 596}, kSelectionSize[2] = {400, 350};

struct Column {
    const wchar_t* key;  // a text key, or the caption itself when `literal`
    int width;
    bool literal = false;
};
using Columns = std::vector<Column>;

// Chooses the captions and widths for one kind of list. The order here is a contract with
// FillRows: column 0 holds the running number that AddRow writes, and the cells passed to AddRow
// land in columns 1 onward. Adding or moving a column here means changing the matching branch
// there.
const Columns& ColumnsOf(int mode, int scope, int type) {
    // The ID column is 1 pixel wide, so it carries the student id without showing it. Confirm
    // reads it back as column 1, so it must stay second.
    static const Columns selection{{L"StatisticsPopupSequ", 80}, {L"ID", 1, true},
                                   {L"StatisticsPopupStudentNumber", 120}, {L"StatisticsPopupName", 100},
                                   {L"StatisticsPopupClass", 150}};
    // The widths add up to 80 + 120 + 100 + 600 = 900, just over the 897-pixel list, so the last
    // column reaches the right edge.
    static const Columns personalAttendance{{L"StatisticsPopupSequ", 80}, {L"StatisticsPopupDate", 120},
                                            {L"StatisticsPopupCourse", 100}, {L"StatisticsPopupStatus", 600}};
    static const Columns classAttendance{{L"StatisticsPopupSequ", 80},          {L"StatisticsPopupDate", 120},
                                         {L"StatisticsPopupCourse", 100},       {L"StatisticsPopupStudentNumber", 150},
                                         {L"StatisticsPopupName", 100},         {L"StatisticsPopupStatus", 600}};
    static const Columns personalAnswers{{L"StatisticsPopupSequ", 80},         {L"StatisticsPopupQuestionID", 200},
                                         {L"StatisticsPopupCourse", 80},       {L"StatisticsPopupStudentAnswer", 120},
                                         {L"StatisticsPopupAnswerTime", 120},  {L"StatisticsPopupIsCorrect", 120},
                                         {L"StatisticsPopupAnswerDate", 600}};
    static const Columns classAnswers{{L"StatisticsPopupSequ", 80}, {L"StatisticsPopupQuestionID", 200},
                                      {L"StatisticsPopupCourse", 100}, {L"StatisticsPopupCorrectRate", 600}};
    // Selection is tested first because its columns do not depend on scope or type.
    if (mode == CStatisticsPopupDlg::kSelection) return selection;
    if (type == kTypeAttendance) return scope == kScopePersonal ? personalAttendance : classAttendance;
    return scope == kScopePersonal ? personalAnswers : classAnswers;
}

// Called before each DoModal, but the static initializer makes the registration happen only once.
// Rectangles are left, top, right, bottom, so the confirm button is 75 by 37.
void RegisterTemplate() {
    static const bool registered = [] {
        DialogTemplate t;
        t.style = WS_POPUP;
        t.exStyle = WS_EX_TOPMOST;
        t.rect = {0, 0, kDetailSize[0], kDetailSize[1]};
        t.controls = {
            {WC_STATIC, L"", kStatsPopupTitle, WS_VISIBLE | SS_LEFT, {3, 15, 203, 55}},
            {WC_LISTVIEW, L"", kStatsPopupList, WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, {2, 80, 899, 551}},
            ui::PictureButton(kStatsPopupConfirm, {801, 554, 876, 591}),
            // Hidden: Escape is its only trigger.
            {WC_BUTTON, L"", kStatsClose, WS_TABSTOP | BS_PUSHBUTTON, {850, 0, 896, 43}},
        };
        osui::RegisterDialogTemplate(kStatisticsPopupId, t);
        return true;
    }();
    (void)registered;
}

std::wstring Number(int n) {
    return std::to_wstring(n);
}

// Values other than 1 and 0 give an empty cell rather than being counted as absence.
std::wstring StatusText(int status) {
    return status == 1 ? ui::Text(L"StatisticsAttend") : status == 0 ? ui::Text(L"StatisticsAbsence") : L"";
}

std::wstring ResultMark(int result) {
    return result == 1 ? L"√" : result == 0 ? L"×" : L"";
}

}  // namespace

namespace pollroom {

// Percentage of right answers with one decimal: 2 right and 1 wrong give 200 / 3, shown as 66.7%.
// With no answers the text is empty, which also avoids dividing by zero.
std::wstring CorrectRateText(int right, int wrong) {
    if (right + wrong <= 0) return L"";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", double(float(right) * 100.0f / float(right + wrong)));
    return os::FromUtf8(text);
}

}  // namespace pollroom

// The base class is built before the members, so its arguments test the parameter `mode` and not
// m_mode, which is still unset. The parent is kept by reference and must outlive the popup.
CStatisticsPopupDlg::CStatisticsPopupDlg(CStatisticsDlg& parent, int mode, int scope, int type,
                                         std::wstring courseFilter)
    : CStatisticsBase(mode == kSelection ? kSelectionSize[0] : kDetailSize[0],
                      mode == kSelection ? kSelectionSize[1] : kDetailSize[1], mode == kSelection ? 5302 : 5301),
      m_parent(parent),
      m_mode(mode),
      m_scope(scope),
      m_type(type),
      m_filter(std::move(courseFilter)) {
    m_pParentWnd = &parent;
    m_nIDHelp = kStatisticsPopupId;
}

// The template has to be registered before the base class creates the dialog from it.
intptr_t CStatisticsPopupDlg::DoModal() {
    RegisterTemplate();
    return CStatisticsBase::DoModal();
}

BOOL CStatisticsPopupDlg::OnInitDialog() {
    LogUser(kStatisticsLog, "StatisticsPopup", __LINE__, "CStatisticsPopupDlg::OnInitDialog begin");
    CStatisticsBase::OnInitDialog();
    const bool selection = m_mode == kSelection;
    // 448 and 298 are half of 896 and 596. On a 1920 by 1080 screen the top left corner lands at
    // 512, 242, and both modes share that corner.
    SetWindowPos(HWND_TOPMOST, GetSystemMetrics(SM_CXSCREEN) / 2 - 448, GetSystemMetrics(SM_CYSCREEN) / 2 - 298,
                 m_nWidth, m_nHeight, SWP_NOACTIVATE);
    MakeFonts(20);
    const HWND title = ::GetDlgItem(m_hWnd, kStatsPopupTitle);
    ::SendMessage(title, WM_SETFONT, reinterpret_cast<WPARAM>(m_titleFont), TRUE);
    ::MoveWindow(title, 3, selection ? 5 : 15, 200, 40, TRUE);
    SetWindowTextW(title, ui::Text(selection ? L"StatisticsPopupSelectStudent" : L"StatisticsPopupTitle").c_str());
    Buttons().Attach(m_hWnd, kStatsPopupConfirm, {30480, 30481, 30482, 30483});
    Buttons().Attach(m_hWnd, kStatsClose, {30484, 30485, 30486, 30487});
    ui::SetPictureButtonText(m_hWnd, kStatsPopupConfirm, ui::Text(L"StatisticsPopupConfirm"));
    const HWND confirm = ::GetDlgItem(m_hWnd, kStatsPopupConfirm);
    ::SendMessage(confirm, WM_SETFONT, reinterpret_cast<WPARAM>(m_controlFont), TRUE);
    // The template puts this button at y 554, below the 350-pixel selection window. Here it ends
    // at 380, 345, inside the 400 by 350 area.
    if (selection) ::MoveWindow(confirm, 305, 308, 75, 37, TRUE);
    ::MoveWindow(::GetDlgItem(m_hWnd, kStatsClose), m_nWidth - 46, 0, 46, 43, TRUE);
    // Columns come before rows, because AddRow fills subitems that need existing columns and uses
    // the m_list attached in SetUpList.
    SetUpList();
    FillRows();
    LogUser(kStatisticsLog, "StatisticsPopup", __LINE__, "CStatisticsPopupDlg::OnInitDialog end");
    return TRUE;
}

// Full rows and grid lines, rows of 25, locked columns; the horizontal scroll bar and the bottom 2 px
// are clipped off.
void CStatisticsPopupDlg::SetUpList() {
    m_list.SubclassWindow(::GetDlgItem(m_hWnd, kStatsPopupList));
    const bool selection = m_mode == kSelection;
    const RECT at = selection ? RECT{2, 30, 402, 310} : RECT{2, 80, 899, 551};
    // The extra height pushes the scroll bar below the visible region. In detail mode, with a
    // 17-pixel bar, the control is 471 + 17 = 488 high and the region shows the top 469.
    m_list.MoveWindow(at.left, at.top, at.right - at.left, at.bottom - at.top + GetSystemMetrics(SM_CYHSCROLL));
    // The system owns the region after this call, so it must not be deleted or reused here.
    SetWindowRgn(m_list.m_hWnd, CreateRectRgn(0, 0, at.right - at.left, at.bottom - at.top - 2), TRUE);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.SetRowHeight(25);
    for (const Column& column : ColumnsOf(m_mode, m_scope, m_type))
        m_list.InsertColumn(m_list.GetColumnCount(), column.literal ? column.key : ui::Text(column.key).c_str(),
                            LVCFMT_LEFT, column.width);
    // Locking also keeps the user from dragging the 1-pixel ID column open.
    m_list.LockAllColumnWidths();
}

// Compares display text, not ids: the filter is either the localized "all courses" caption or an
// exact course name.
bool CStatisticsPopupDlg::PassesFilter(const std::wstring& course) const {
    return m_filter == ui::Text(L"StatisticsAllCourse") || course == m_filter;
}

// Appends at the end and numbers from the current count, so the third row has index 2 and shows 3.
// Rows dropped by the filter leave no gaps in the numbering.
void CStatisticsPopupDlg::AddRow(const std::vector<std::wstring>& cells) {
    const int row = m_list.GetItemCount();
    m_list.InsertItem(row, Number(row + 1).c_str());
    for (size_t c = 0; c < cells.size(); ++c) m_list.SetItemText(row, int(c) + 1, cells[c].c_str());
}

// The branches follow the same choices as ColumnsOf. The list is not cleared first, so a second
// call would append the rows again.
void CStatisticsPopupDlg::FillRows() {
    if (m_mode == kSelection) {
        for (const st_StudentInfo& s : m_parent.SameNameStudents())
            AddRow({os::FromCp936(s.student_id), os::FromCp936(s.student_number), os::FromCp936(s.student_name),
                    m_parent.ClassName(s.class_id)});
        return;
    }
    if (m_type == kTypeAttendance) {
        for (const st_Attendances& a : m_parent.AttendanceDetails()) {
            const std::wstring course = m_parent.CourseName(a.course_id);
            if (!PassesFilter(course)) continue;
            std::vector<std::wstring> cells{os::FromCp936(a.attending_date), course};
            if (m_scope == kScopeClass) {
                // The lookup can yield null. Two blank cells are then added, so that the status
                // still falls under its own column.
                const st_StudentInfo* s = m_parent.StudentById(a.student_id);
                cells.push_back(s ? os::FromCp936(s->student_number) : L"");
                cells.push_back(s ? os::FromCp936(s->student_name) : L"");
            }
            cells.push_back(StatusText(a.status));
            AddRow(cells);
        }
        return;
    }
    if (m_scope == kScopePersonal) {
        for (const st_TestResult& r : m_parent.TestDetails()) {
            const std::wstring course = m_parent.CourseName(r.course_id);
            if (!PassesFilter(course)) continue;
            AddRow({os::FromCp936(r.test_id), course, os::FromCp936(r.student_answer), os::FromCp936(r.using_time),
                    ResultMark(r.result), os::FromCp936(r.test_date)});
        }
        return;
    }
    // One row per question rather than per answer, with the course name already in the count.
    for (const QuestionCount& q : m_parent.QuestionCounts())
        if (PassesFilter(q.course)) AddRow({q.questionId, q.course, CorrectRateText(q.right, q.wrong)});
}

// Runs for the button and for a double click in selection mode. In detail mode it just closes the
// popup with IDOK.
void CStatisticsPopupDlg::Confirm() {
    LogUser(kStatisticsLog, "StatisticsPopup", __LINE__, "Click CStatisticsPopupDlg Confirm button begin");
    if (m_mode == kSelection) {
        const int row = m_list.GetSelectionMark();
        // The selection mark can remain on a row that is no longer selected, so the row's state is
        // checked too. Without a selected row the popup stays open after the message.
        if (row < 0 || !(m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)) {
            ui::MessageBox(ui::Text(L"StatisticsPopupSelectStudentToQuery"), MB_ICONERROR);
            LogUser(kStatisticsLog, "StatisticsPopup", __LINE__, "Click CStatisticsPopupDlg Confirm button end");
            return;
        }
        // Converts the id back to code page 936, reversing FillRows, and hands it over before the
        // dialog ends.
        m_parent.SetChosenStudent(os::ToCp936(m_list.GetItemText(row, 1)));
    }
    LogUser(kStatisticsLog, "StatisticsPopup", __LINE__, "Click CStatisticsPopupDlg Confirm button end");
    EndDialog(IDOK);
}

void CStatisticsPopupDlg::OnCancel() {
    LogUser(kStatisticsLog, "StatisticsPopup", __LINE__, "Click CStatisticsPopupDlg Close button begin");
    // EndDialog only marks the modal loop to finish, so the log line after it still runs. The
    // parent's chosen student is left untouched.
    EndDialog(IDCANCEL);
    LogUser(kStatisticsLog, "StatisticsPopup", __LINE__, "Click CStatisticsPopupDlg Close button end");
}

BOOL CStatisticsPopupDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = ui::ForwardedClick(wParam, lParam);
    // The comma operator runs the handler and then returns TRUE to mark the command as handled.
    if (id == kStatsPopupConfirm) return Confirm(), TRUE;
    if (id == kStatsClose) return OnCancel(), TRUE;
    return CStatisticsBase::OnCommand(wParam, lParam);
}

// A double click on a selected row chooses that student.
BOOL CStatisticsPopupDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
    // Only the common header is read until the sender and code show that this is a double click
    // from the list, since other notifications carry different structures.
    if (activate && activate->hdr.hwndFrom == m_list.m_hWnd && activate->hdr.code == NM_DBLCLK) {
        // iItem is -1 when the double click misses the rows. In detail mode the double click is
        // consumed without effect.
        if (m_mode == kSelection && activate->iItem >= 0) Confirm();
        return TRUE;
    }
    return CStatisticsBase::OnNotify(wParam, lParam, result);
}
