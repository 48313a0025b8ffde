// The statistics dialog: choosing whom, which course, which kind of record and which dates; student
// suggestions; the query's checks; tabs and the two-slice pie; closing.
#include <ctime>
#include <optional>

#include "StatisticsText.h"
#include "artbank/TextRes.h"
#include "interfaces/HostMessages.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Gdi.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "osui/Screens.h"
#include "osui/TabControl.h"
#include "pollroom/IrsSession.h"
#include "pollroom/StatisticsDialog.h"
#include "tracebook/Tracebook.h"
#include "ui/Ui.h"

using namespace pollroom;

namespace {

// The size is used by the template, the base class and Place, whose offsets 509 and 339 are the
// halves of these numbers rounded down.
constexpr int kWidth = 1019, kHeight = 679;
constexpr unsigned kBackgroundPicture = 5300;
constexpr int kButtonSize[2] = {46, 43};
// Opaque ARGB colours: green for the first slice (attended or right), red for the second (absent
// or wrong).
constexpr ARGB32 kGreen = 0xFF00FF00, kRed = 0xFFFF0000;
constexpr int kSuggestionHeight = 100;

// Holds the date that replaces the clock in Today; while it is empty the real date is used.
std::optional<osui::Date>& TodayForTests() {
    static std::optional<osui::Date> today;
    return today;
}

osui::Date Today() {
    if (TodayForTests()) return *TodayForTests();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// The same day three months back, held to that month's length (30 November for 28 February... and
// 30 September for 31 December).
osui::Date ThreeMonthsBack(osui::Date date) {
    date.month -= 3;
    // A month below 1 falls into the previous year: February 2024 gives -1, which becomes 11 in
    // 2023. The day is corrected afterwards, because the length of the month depends on the final
    // month and year.
    if (date.month < 1) date.month += 12, date.year -= 1;
    return osui::ClampDate(date);
}

RECT At(int x, int y, int w, int h) {
    return {x, y, x + w, y + h};
}

DialogControl Label(int id, RECT rect) {
    return {WC_STATIC, L"", id, WS_VISIBLE | SS_LEFT, rect};
}

// Runs once for the process. The tab control's window class is registered before the template that
// refers to it. The two date fields are not in the template; OnInitDialog creates them. The
// suggestion list starts hidden and lies partly over the tabs, from 119 to 219 down.
void RegisterTemplate() {
    static const bool registered = [] {
        osui::RegisterTabControlClass();
        DialogTemplate t;
        t.style = WS_POPUP;
        t.rect = {0, 0, kWidth, kHeight};
        const auto [bw, bh] = kButtonSize;
        t.controls = {
            Label(kStatsTitle, At(3, 5, 200, 40)),
            {WC_BUTTON, L"", kStatsClass, WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, At(10, 62, 18, 18)},
            Label(kStatsClassLabel, At(30, 62, 70, 22)),
            {WC_COMBOBOX, L"", kStatsClassCombo, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL,
             At(100, 58, 140, 26)},
            {WC_BUTTON, L"", kStatsPersonal, WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, At(10, 97, 18, 18)},
            Label(kStatsPersonalLabel, At(30, 97, 70, 22)),
            {WC_EDIT, L"", kStatsStudentEdit, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
             At(100, 93, 140, 26)},
            Label(kStatsCourseLabel, At(260, 62, 80, 22)),
            {WC_COMBOBOX, L"", kStatsCourseCombo, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL,
             At(340, 58, 150, 26)},
            Label(kStatsTypeLabel, At(260, 97, 80, 22)),
            {WC_COMBOBOX, L"", kStatsTypeCombo, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, At(340, 93, 150, 26)},
            Label(kStatsBeginLabel, At(510, 62, 90, 22)),
            Label(kStatsEndLabel, At(510, 97, 90, 22)),
            ui::PictureButton(kStatsQuery, At(791, 60, bw, bh)),
            ui::PictureButton(kStatsDetail, At(867, 60, bw, bh)),
            ui::PictureButton(kStatsClose, At(943, 60, bw, bh)),
            {WC_TABCONTROL, L"", kStatsTabs, WS_VISIBLE, At(2, 135, 1015, 542)},
            {WC_LISTBOX, L"", kStatsSuggestions, WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
             At(100, 119, 140, kSuggestionHeight)},
        };
        osui::RegisterDialogTemplate(kStatisticsDialogId, t);
        return true;
    }();
    (void)registered;
}

// Removes blanks and tabs at both ends and keeps those inside; text made of nothing else becomes
// empty, which ResolveStudent treats as no input.
std::wstring Trimmed(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos) return L"";
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

// "Ann(S01)" is the student number S01; any other text is used whole.
std::wstring StudentKey(const std::wstring& text) {
    const size_t open = text.find(L'(');
    if (open == std::wstring::npos) return text;
    // A missing closing bracket is tolerated: "Ann(S01" also yields S01.
    const size_t close = text.find(L')', open);
    return text.substr(open + 1, close == std::wstring::npos ? std::wstring::npos : close - open - 1);
}

// Writes the form that StudentKey takes apart again, so a picked suggestion is resolved by its
// number even when several students share the name. The two must keep the same brackets.
std::wstring Suggestion(const st_StudentInfo& s) {
    return os::FromCp936(s.student_name) + L"(" + os::FromCp936(s.student_number) + L")";
}

}  // namespace

// The date is copied, so the caller's object need not live on; null returns to the clock. It has
// to be set before the dialog opens, because OnInitDialog reads the date.
void CStatisticsDlg::SetTodayForTests(const osui::Date* today) {
    TodayForTests() = today ? std::optional<osui::Date>(*today) : std::nullopt;
}

CStatisticsDlg::CStatisticsDlg(IrsCallback callback)
    : CStatisticsBase(kWidth, kHeight, kBackgroundPicture), m_callback(callback) {}

// Destroying the window here, while the object is still complete, lets this class's OnDestroy run;
// a base destructor could no longer reach it.
CStatisticsDlg::~CStatisticsDlg() {
    if (m_hWnd) DestroyWindow();
}

BOOL CStatisticsDlg::Create(UINT templateId, CWnd* parent) {
    RegisterTemplate();
    return CStatisticsBase::Create(templateId, parent);
}

// The order matters. The date fields exist before the fonts are handed out, the types before any
// query, and the tabs and pie before ReadLists, which ends the setup by filling the course and
// class lists.
BOOL CStatisticsDlg::OnInitDialog() {
    CStatisticsBase::OnInitDialog();
    AddTextNotify(nullptr, OnLanguageChanged, this);
    Place();
    MakeFonts(18);
    m_begin.Create(WS_VISIBLE, At(600, 58, 170, 26), this, kStatsBeginDate);
    m_end.Create(WS_VISIBLE, At(600, 93, 170, 26), this, kStatsEndDate);
    // Walks all children, so the date fields just created get the control font as well; the title
    // then receives its own font in place of it.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::SendMessage(child, WM_SETFONT, reinterpret_cast<WPARAM>(m_controlFont), TRUE);
    ::SendMessage(::GetDlgItem(m_hWnd, kStatsTitle), WM_SETFONT, reinterpret_cast<WPARAM>(m_titleFont), TRUE);
    const ui::ButtonLook look{ui::kAlignBelow, ui::kWhiteText};
    Buttons().Attach(m_hWnd, kStatsClose, {30484, 30485, 30486, 30487}, look);
    Buttons().Attach(m_hWnd, kStatsDetail, {30488, 30489, 30490, 30491}, look);
    Buttons().Attach(m_hWnd, kStatsQuery, {30492, 30493, 30494, 30495}, look);
    SetTexts();
    FillTypes();
    ::SendMessage(::GetDlgItem(m_hWnd, kStatsClass), BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessage(::GetDlgItem(m_hWnd, kStatsPersonal), BM_SETCHECK, BST_UNCHECKED, 0);
    // Forced, because m_scope may already be class mode and the call would otherwise return before
    // enabling one field and disabling the other. The tabs are not attached yet, so ClearResult
    // leaves them alone and the blank tab is inserted below.
    SetScope(kScopeClass, true);
    const osui::Date today = Today();
    m_begin.SetDate(ThreeMonthsBack(today));
    m_end.SetDate(today);
    m_tabs.SubclassWindow(::GetDlgItem(m_hWnd, kStatsTabs));
    m_tabs.SetMinTabWidth(100);
    m_tabs.SetItemSize(SIZE{100, 30});
    m_tabs.InsertItem(0, ui::Text(L"StatisticsBlank").c_str());
    // If the pie window cannot be created the dialog still opens; DrawPie and ClearResult test for
    // the chart's window before they use it.
    if (m_pie.Create(kPieChartDialogId, this)) {
        m_pie.MoveWindow(5, 170, 1009, 504);
        m_pie.CreateChart(10, 0, 1004, 504);
        m_pie.ShowWindow(SW_SHOW);
    }
    ReadLists();
    return TRUE;
}

// 1019 x 679, centred on the screen.
void CStatisticsDlg::Place() {
    // On a 1920 x 1080 screen this gives 451, 201. The dialog is placed topmost without being
    // activated.
    const int left = GetSystemMetrics(SM_CXSCREEN) / 2 - 509, top = GetSystemMetrics(SM_CYSCREEN) / 2 - 339;
    SetWindowPos(HWND_TOPMOST, left, top, kWidth, kHeight, SWP_NOACTIVATE);
}

// Called at start and again at each language change, so it sets texts only and leaves selections
// and results as they are.
void CStatisticsDlg::SetTexts() {
    constexpr struct {
        int id;
        const wchar_t* key;
    } kLabels[] = {{kStatsTitle, L"StatisticsTitle"},         {kStatsClassLabel, L"StatisticsClass"},
                   {kStatsPersonalLabel, L"StatisticsPersonal"}, {kStatsCourseLabel, L"StatisticsCourse"},
                   {kStatsTypeLabel, L"StatisticsType"},       {kStatsBeginLabel, L"StatisticsBeginDate"},
                   {kStatsEndLabel, L"StatisticsEndDate"}};
    for (const auto& label : kLabels) SetWindowTextW(::GetDlgItem(m_hWnd, label.id), ui::Text(label.key).c_str());
    ui::SetPictureButtonText(m_hWnd, kStatsQuery, ui::Text(L"StatisticsQuery"));
    ui::SetPictureButtonText(m_hWnd, kStatsDetail, ui::Text(L"StatisticsDetail"));
    ui::SetPictureButtonText(m_hWnd, kStatsClose, ui::Text(L"StatisticsClose"));
    Invalidate();
}

// "StatisticsAttendance" then "StatisticsReply"; the type in force stays selected.
void CStatisticsDlg::FillTypes() {
    // The entries are in the order of the type values, which start at 1, so the index is the type
    // less one. Selecting by message sends no CBN_SELCHANGE, so refilling the list does not start
    // a query.
    const HWND combo = ::GetDlgItem(m_hWnd, kStatsTypeCombo);
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    for (const wchar_t* key : {L"StatisticsAttendance", L"StatisticsReply"})
        ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ui::Text(key).c_str()));
    ::SendMessage(combo, CB_SETCURSEL, WPARAM(m_type - 1), 0);
}

// Receives the dialog that OnInitDialog passed to AddTextNotify. The lists are renamed before the
// result, and a result on show is relabelled from the numbers kept, without asking the store
// again.
void* CStatisticsDlg::OnLanguageChanged(void* self) {
    auto* dialog = static_cast<CStatisticsDlg*>(self);
    dialog->SetTexts();
    dialog->FillTypes();
    dialog->RelabelAllCourses();
    if (dialog->m_showsResult)
        dialog->RelabelResult();
    else
        dialog->ClearResult();  // the blank tab in the new language
    return nullptr;
}

void CStatisticsDlg::ReadLists() {
    m_store = Pollstore::GetInstance();
    // Without a store the lists stay empty, and Query later finds no course and shows the blank
    // result.
    if (m_store->Init() != POLLSTORE_OK) {
        LogError(kStatisticsLog, "StatisticsDlg", __LINE__, "connect db error");
        ui::MessageBox(L"connect db error", MB_OK);
        return;
    }
    // Each list is read on its own; one that fails is emptied so that no partial data is used, and
    // the others still work.
    if (m_store->GetStudentsInfo(m_students) != POLLSTORE_OK) m_students.clear();
    if (m_store->GetCoursesInfo(m_courses) != POLLSTORE_OK) m_courses.clear();
    if (m_store->GetClassesInfo(m_classes) != POLLSTORE_OK) m_classes.clear();
    const HWND course = ::GetDlgItem(m_hWnd, kStatsCourseCombo), cls = ::GetDlgItem(m_hWnd, kStatsClassCombo);
    // The courses are added first and the all-courses entry is then inserted at index 0, so a
    // course's index in the combo is one higher than in m_courses.
    for (const st_CourseInfo& c : m_courses)
        ::SendMessage(course, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(os::FromCp936(c.course_name).c_str()));
    ::SendMessage(course, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(ui::Text(L"StatisticsAllCourse").c_str()));
    ::SendMessage(course, CB_SETCURSEL, 0, 0);
    for (const st_ClassInfo& c : m_classes)
        ::SendMessage(cls, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(os::FromCp936(c.class_name).c_str()));
    ::SendMessage(cls, CB_SETCURSEL, 0, 0);
    ::SetFocus(::GetDlgItem(m_hWnd, kStatsStudentEdit));
}

void CStatisticsDlg::FocusInput() {
    ::SetFocus(::GetDlgItem(m_hWnd, kStatsStudentEdit));
}

// Class mode: the class list without a selection; personal mode: an empty student field.
void CStatisticsDlg::SetScope(int scope, bool force) {
    // A click on the option already in force changes nothing, so the typed student and the result
    // survive it.
    if (scope == m_scope && !force) return;
    m_scope = scope;
    const HWND edit = ::GetDlgItem(m_hWnd, kStatsStudentEdit), cls = ::GetDlgItem(m_hWnd, kStatsClassCombo);
    const bool personal = scope == kScopePersonal;
    ::EnableWindow(cls, !personal);
    ::EnableWindow(edit, personal);
    if (personal) {
        // SetWindowTextW makes the edit send EN_CHANGE before it returns. The flag tells
        // OnStudentChanged that the text came from the program, so no suggestions open.
        m_fillingEdit = true;
        SetWindowTextW(edit, L"");
        m_fillingEdit = false;
        ::SetFocus(edit);
    } else {
        ::SendMessage(cls, CB_SETCURSEL, WPARAM(-1), 0);
        ::SetFocus(cls);
    }
    // The suggestions and the result on show belong to the scope just left, so both are removed.
    HideSuggestions();
    ClearResult();
}

// The course list's first entry, "all courses", in the language in force; the selection stays.
void CStatisticsDlg::RelabelAllCourses() {
    const HWND combo = ::GetDlgItem(m_hWnd, kStatsCourseCombo);
    // The combo is empty when the store could not be opened, and then there is no entry to rename.
    if (::SendMessage(combo, CB_GETCOUNT, 0, 0) <= 0) return;
    // Deleting the selected entry loses the selection, so the index is noted first; it is still
    // right afterwards because the entry returns to the same place.
    const LRESULT selected = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
    ::SendMessage(combo, CB_DELETESTRING, 0, 0);
    ::SendMessage(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(ui::Text(L"StatisticsAllCourse").c_str()));
    ::SendMessage(combo, CB_SETCURSEL, WPARAM(selected), 0);
}

// A result on show in the language in force: the all-courses tab and entries, and the slices.
void CStatisticsDlg::RelabelResult() {
    if (m_allCourses) {
        const std::wstring all = ui::Text(L"StatisticsAllCourse");
        // The first entry of both count lists is taken to be the all-courses one. Its label and
        // the tab's text have to change together, since OnTabChanged finds the numbers by
        // comparing the two.
        m_shown.course = all;
        for (std::vector<CourseCount>* counts : {&m_attendanceByCourse, &m_testByCourse})
            if (!counts->empty()) counts->front().label = all;
        m_tabs.SetItemText(0, all.c_str());
    }
    // DrawPie fetches the slice names anew, so drawing the remembered numbers again is enough to
    // change the language.
    DrawPie(m_shownPie.first, m_shownPie.second, m_shownPie.explodeAll);
}

void CStatisticsDlg::ClearResult() {
    m_showsResult = false;
    // SetScope calls this during OnInitDialog before the tabs and chart have windows, hence both
    // tests.
    if (m_tabs.m_hWnd) {
        m_tabs.DeleteAllItems();
        m_tabs.InsertItem(0, ui::Text(L"StatisticsBlank").c_str());
    }
    if (m_pie.pieChart.m_hWnd) m_pie.pieChart.ClearSlices();
}

std::wstring CStatisticsDlg::ComboText(int id) const {
    const HWND combo = ::GetDlgItem(m_hWnd, id);
    const LRESULT index = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
    // Without a selection the text is empty, which Query treats like a course that is not in the
    // list.
    if (index < 0) return L"";
    wchar_t text[256] = {};
    ::SendMessage(combo, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text));
    return text;
}

std::wstring CStatisticsDlg::ItemText(int id) const {
    wchar_t text[256] = {};
    // The text is cut at 255 characters, leaving room for the terminator.
    GetWindowTextW(::GetDlgItem(m_hWnd, id), text, 256);
    return text;
}

void CStatisticsDlg::Tell(const std::wstring& text) {
    ui::MessageBox(text, MB_ICONERROR);
}

// ---- Student suggestions ----

void CStatisticsDlg::OnStudentChanged() {
    if (m_fillingEdit) return;
    const std::wstring text = Trimmed(ItemText(kStatsStudentEdit));
    const HWND list = ::GetDlgItem(m_hWnd, kStatsSuggestions);
    if (text.empty()) return HideSuggestions();
    ::SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (const st_StudentInfo& s : m_students)
        if (os::FromCp936(s.student_number).find(text) != std::wstring::npos ||
            os::FromCp936(s.student_name).find(text) != std::wstring::npos)
            ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Suggestion(s).c_str()));
    ::SetWindowPos(list, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::ShowWindow(list, SW_SHOW);
}

// Moves the selection by one and copies it into the edit, without starting a query;
// ChooseSuggestion does that.
void CStatisticsDlg::MoveSuggestion(int step) {
    const HWND list = ::GetDlgItem(m_hWnd, kStatsSuggestions);
    const int count = int(::SendMessage(list, LB_GETCOUNT, 0, 0));
    if (count <= 0) return;
    const int at = int(::SendMessage(list, LB_GETCURSEL, 0, 0));
    // Wraps round at both ends: with 3 entries, up from 0 gives (0 - 1 + 3) % 3 = 2 and down from
    // 2 gives 0. With nothing selected, down begins at the first entry and up at the last. The
    // count was checked above, so the remainder never divides by zero.
    const int next = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
    ::SendMessage(list, LB_SETCURSEL, WPARAM(next), 0);
    wchar_t text[256] = {};
    ::SendMessage(list, LB_GETTEXT, WPARAM(next), reinterpret_cast<LPARAM>(text));
    const HWND edit = ::GetDlgItem(m_hWnd, kStatsStudentEdit);
    // Without the flag the new text would rebuild the list and lose the selection just made.
    m_fillingEdit = true;
    SetWindowTextW(edit, text);
    m_fillingEdit = false;
    // An empty selection at the end of the text puts the caret there, ready for more typing.
    const LPARAM end = LPARAM(std::wstring(text).size());
    ::SendMessage(edit, EM_SETSEL, WPARAM(end), end);
}

void CStatisticsDlg::ChooseSuggestion() {
    const HWND list = ::GetDlgItem(m_hWnd, kStatsSuggestions);
    const LRESULT at = ::SendMessage(list, LB_GETCURSEL, 0, 0);
    if (at < 0) return;
    wchar_t text[256] = {};
    ::SendMessage(list, LB_GETTEXT, WPARAM(at), reinterpret_cast<LPARAM>(text));
    // The flag keeps the filled-in text from opening the list again; the list is then hidden and
    // the query runs at once for the chosen student.
    m_fillingEdit = true;
    SetWindowTextW(::GetDlgItem(m_hWnd, kStatsStudentEdit), text);
    m_fillingEdit = false;
    HideSuggestions();
    Query();
}

void CStatisticsDlg::HideSuggestions() {
    ::ShowWindow(::GetDlgItem(m_hWnd, kStatsSuggestions), SW_HIDE);
}

// ---- The query ----

void CStatisticsDlg::Query() {
    HideSuggestions();
    StatisticsQuery query;
    query.scope = m_scope;
    query.type = m_type;
    query.student = ItemText(kStatsStudentEdit);
    query.className = ComboText(kStatsClassCombo);
    query.course = ComboText(kStatsCourseCombo);
    query.begin = m_begin.Text();
    query.end = m_end.Text();
    // Kept so that a personal query whose routine fails can be undone below.
    m_previousQuery = m_query;
    m_query = query;

    // An unset value means no course was found, which is different from the all-courses entry.
    // That entry is tested first, and among courses of the same name the first one wins.
    std::optional<std::string> courseId;
    if (query.course == ui::Text(L"StatisticsAllCourse")) courseId = "";
    for (const st_CourseInfo& c : m_courses)
        if (!courseId && os::FromCp936(c.course_name) == query.course) courseId = c.course_id;
    if (!courseId) return ClearResult();
    // Equal dates pass, so a single day can be queried. If the values are plain text, their order
    // matches the calendar only with the year first and a fixed number of digits.
    if (query.begin > query.end) return Tell(ui::Text(L"StatisticsDateErrorTips"));
    // On success m_studentId holds the student to query; on false the user has already been told
    // or has cancelled, so nothing more is said here.
    if (m_scope == kScopePersonal && !ResolveStudent(Trimmed(query.student))) return;

    if (!RunRoutine(*courseId)) {
        ClearResult();
        Tell(ui::Text(FailureKey(m_scope, m_type)));
        if (m_scope == kScopePersonal) m_query = m_previousQuery;
        return;
    }
    // Only the counters of the type asked for are examined, since the other pair may hold numbers
    // from an earlier query.
    const bool none = m_type == kTypeAttendance ? m_attendance.present == 0 && m_attendance.absent == 0
                                                : m_test.right == 0 && m_test.wrong == 0;
    if (none) {
        ClearResult();
        return Tell(ui::Text(L"StatisticsRecordNotFound"));
    }
    ShowResult();
}

// The student by number, else by name; several of that name are chosen from in the popup.
bool CStatisticsDlg::ResolveStudent(const std::wstring& text) {
    if (text.empty()) {
        Tell(ui::Text(L"StatisticsInputNumberOrName"));
        ::SetFocus(::GetDlgItem(m_hWnd, kStatsStudentEdit));
        return false;
    }
    const std::wstring key = StudentKey(text);
    for (const st_StudentInfo& s : m_students)
        if (os::FromCp936(s.student_number) == key) {
            m_studentId = s.student_id;
            return true;
        }
    m_sameName.clear();
    for (const st_StudentInfo& s : m_students)
        if (os::FromCp936(s.student_name) == key) m_sameName.push_back(s);
    if (m_sameName.empty()) {
        // The message repeats the text as typed, not the part taken from the brackets.
        Tell(FormatText(ui::Text(L"StatisticsStudentNotExist"), text));
        return false;
    }
    if (m_sameName.size() == 1) {
        m_studentId = m_sameName.front().student_id;
        return true;
    }
    // Cleared first, so a choice left from an earlier popup cannot pass for a new one.
    m_chosenStudentId.clear();
    CStatisticsPopupDlg popup(*this, CStatisticsPopupDlg::kSelection);
    // Escape (or a popup that cannot open) ends the query: nobody was chosen.
    if (popup.DoModal() != IDOK || m_chosenStudentId.empty()) return false;
    m_studentId = m_chosenStudentId;
    return true;
}

const std::vector<CourseCount>& CStatisticsDlg::CourseCounts(int type) const {
    return type == kTypeAttendance ? m_attendanceByCourse : m_testByCourse;
}

void CStatisticsDlg::ShowResult() {
    m_showsResult = true;
    // The query is copied because m_query changes with the next attempt, even one that fails its
    // checks. Tabs, pie and details work from m_shown and so keep describing the result on screen.
    m_shown = m_query;
    m_allCourses = m_shown.course == ui::Text(L"StatisticsAllCourse");
    m_tabs.DeleteAllItems();
    if (!m_allCourses) {
        m_tabs.InsertItem(0, m_shown.course.c_str());
    } else {
        // Courses with two zeros get no tab, so a tab's index is not an index into the counts:
        // with totals 5/1, course A 0/0 and course B 5/1, tab 1 is B. This is why OnTabChanged
        // searches by label.
        for (const CourseCount& entry : CourseCounts(m_type))
            if (entry.first || entry.second) m_tabs.InsertItem(m_tabs.GetItemCount(), entry.label.c_str());
    }
    m_tabs.SetCurSel(0);
    if (m_type == kTypeAttendance)
        DrawPie(m_attendance.present, m_attendance.absent, true);
    else
        DrawPie(m_test.right, m_test.wrong, true);
}

// Draws both slices in the current language, with the meaning taken from the type in m_shown, so
// ShowResult sets that before calling. A full result pulls both slices out; a chosen tab pulls out
// just the second.
void CStatisticsDlg::DrawPie(int first, int second, bool explodeAll) {
    const bool attendance = m_shown.type == kTypeAttendance;
    const std::wstring firstLabel = ui::Text(attendance ? L"StatisticsAttend" : L"StatisticsRight"),
                       secondLabel = ui::Text(attendance ? L"StatisticsAbsence" : L"StatisticsWrong");
    CPieChartWnd& pie = m_pie.pieChart;
    if (!pie.m_hWnd) return;
    // Remembered for RelabelResult, which draws the same numbers again after a language change.
    m_shownPie = {first, second, explodeAll};
    pie.ClearSlices();
    pie.AddSlice(firstLabel, firstLabel, kGreen, first);
    pie.AddSlice(secondLabel, secondLabel, kRed, second);
    if (explodeAll)
        pie.ExplodeAll();
    else
        pie.ExplodeSlice(pie.FindSlice(secondLabel));
    m_pie.ShowWindow(SW_SHOW);
    pie.Invalidate();
}

void CStatisticsDlg::OnTabChanged() {
    const int at = m_tabs.GetCurSel();
    if (at < 0) return;
    const std::wstring label = m_tabs.GetItemText(at);
    // The counts are chosen by the type on show, not by m_type, which may already have changed. A
    // label that matches no entry leaves the pie as it is.
    for (const CourseCount& entry : CourseCounts(m_shown.type))
        if (entry.label == label) return DrawPie(entry.first, entry.second, false);
}

void CStatisticsDlg::OnDetail() {
    const int at = m_tabs.GetCurSel();
    // The popup gets the scope and type of the result on show and the label of the selected tab,
    // or an empty label when none is selected.
    CStatisticsPopupDlg popup(*this, CStatisticsPopupDlg::kDetail, m_shown.scope, m_shown.type,
                              at < 0 ? L"" : m_tabs.GetItemText(at));
    popup.DoModal();
}

// Tells the callback and the host, resets the session's m_nPaper and hides the window. The dialog
// is not destroyed, so its lists and choices are kept.
void CStatisticsDlg::Close() {
    if (m_callback) m_callback(IRS_MODE_STATISTICS, 0, nullptr);
    ::SendMessage(osui::GetHostWindow(), WM_HOST_IRS_MODE, IRS_MODE_STATISTICS, 1);
    CIrsSession::GetInstance()->m_nPaper = 0;
    HideSuggestions();
    ShowWindow(SW_HIDE);
}

// ---- Messages ----

BOOL CStatisticsDlg::PreTranslateMessage(MSG* msg) {
    const HWND list = ::GetDlgItem(m_hWnd, kStatsSuggestions);
    if (::IsWindowVisible(list)) {
        // The arrow keys are taken before the edit sees them, where they would move the caret.
        // This applies while the list is visible and the edit has the key; otherwise they keep
        // their usual meaning.
        if (msg->message == WM_KEYDOWN && (msg->wParam == VK_UP || msg->wParam == VK_DOWN) &&
            msg->hwnd == ::GetDlgItem(m_hWnd, kStatsStudentEdit)) {
            MoveSuggestion(msg->wParam == VK_UP ? -1 : 1);
            return TRUE;
        }
        if (msg->message == WM_MOUSEWHEEL) {
            // The cast to short restores the sign: a turn of -120 arrives as 65416 and would
            // otherwise count as upward.
            MoveSuggestion(short(HIWORD(msg->wParam)) > 0 ? -1 : 1);
            return TRUE;
        }
    }
    return CStatisticsBase::PreTranslateMessage(msg);
}

// Picture button clicks arrive through CStatisticsBase::WindowProc in a forwarded form and are
// handled first; the notifications of the ordinary controls follow.
BOOL CStatisticsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    switch (ui::ForwardedClick(wParam, lParam)) {
    case kStatsQuery:
        Query();
        // A picture button swallows Escape: the keys go back to the dialog, so Escape closes it.
        if (::GetFocus() == ::GetDlgItem(m_hWnd, kStatsQuery)) ::SetFocus(m_hWnd);
        return TRUE;
    case kStatsDetail:
        return OnDetail(), TRUE;
    case kStatsClose:
        return Close(), TRUE;
    default:
        break;
    }
    if (code == BN_CLICKED && id == kStatsPersonal) return SetScope(kScopePersonal), TRUE;
    if (code == BN_CLICKED && id == kStatsClass) return SetScope(kScopeClass), TRUE;
    if (code == CBN_SELCHANGE && (id == kStatsTypeCombo || id == kStatsClassCombo || id == kStatsCourseCombo)) {
        // The type is read back from the entry's text in the current language, and anything but
        // the reply entry counts as attendance. A change in any of the three combos runs the query
        // at once.
        if (id == kStatsTypeCombo)
            m_type = ComboText(kStatsTypeCombo) == ui::Text(L"StatisticsReply") ? kTypeAnswers : kTypeAttendance;
        return Query(), TRUE;
    }
    if (id == kStatsStudentEdit && code == EN_CHANGE) return OnStudentChanged(), TRUE;
    if (id == kStatsStudentEdit && code == EN_KILLFOCUS) {
        // A click on a suggestion moves the focus from the edit to the list. Hiding the list then
        // would lose the click before LBN_SELCHANGE arrives.
        if (::GetFocus() != ::GetDlgItem(m_hWnd, kStatsSuggestions)) HideSuggestions();
        return TRUE;
    }
    if (id == kStatsSuggestions && code == LBN_SELCHANGE) return ChooseSuggestion(), TRUE;
    return CStatisticsBase::OnCommand(wParam, lParam);
}

BOOL CStatisticsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Notifications from other controls, and other codes from the tabs, go on to the base class.
    if (header && header->hwndFrom == m_tabs.m_hWnd && header->code == TCN_SELCHANGE) {
        OnTabChanged();
        return TRUE;
    }
    return CStatisticsBase::OnNotify(wParam, lParam, result);
}

void CStatisticsDlg::OnDestroy() {
    // Withdrawn before the window goes, so a later language change does not call a dialog that is
    // closing.
    DelTextNotify(this);
    CStatisticsBase::OnDestroy();
}

// ---- What the dialog and its popup share ----

void CStatisticsBase::MakeFonts(int controlHeight) {
    m_titleFont = CreateFontW(20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    m_controlFont = CreateFontW(controlHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"Tahoma");
}

LRESULT CStatisticsBase::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_BUTTON_CLICKED) {
        if (const int id = ui::ClickedPictureButton(msg, wParam, lParam)) {
            // The click passes through OnCommand, so the derived dialog handles it beside its
            // other commands. An id of 0 means that the message was not a completed click on a
            // picture button.
            OnCommand(ui::ForwardClick(id), 0);
            Buttons().ResetState(id);  // after its action the button does not keep its pressed look
        }
        return 0;
    }
    if (msg == WM_CTLCOLORSTATIC) return StaticOverBackground(wParam, RGB(255, 255, 255));
    return CActivityDialog::WindowProc(msg, wParam, lParam);
}

LRESULT CStatisticsBase::OnNcHitTest(POINT screenPt) {
    const LRESULT hit = CActivityDialog::OnNcHitTest(screenPt);
    // Reporting the free background as a caption lets the user move the window by dragging it,
    // although it has no title bar. Child controls do their own hit testing and are not affected.
    return hit == HTCLIENT ? HTCAPTION : hit;
}

void CStatisticsBase::OnDestroy() {
    // The handles are set to null after deletion, so a second pass finds nothing to delete.
    for (HFONT* font : {&m_titleFont, &m_controlFont}) {
        if (*font) DeleteObject(*font);
        *font = nullptr;
    }
    CActivityDialog::OnDestroy();
}

// ---- Names by id ----

std::wstring CStatisticsDlg::CourseName(const char* courseId) const {
    // The view ends at the field's terminator, so ids are compared by content and full length. An
    // unknown id gives an empty name.
    for (const st_CourseInfo& c : m_courses)
        if (std::string_view(c.course_id) == courseId) return os::FromCp936(c.course_name);
    return L"";
}

std::wstring CStatisticsDlg::ClassName(const char* classId) const {
    for (const st_ClassInfo& c : m_classes)
        if (std::string_view(c.class_id) == classId) return os::FromCp936(c.class_name);
    return L"";
}

// The pointer refers into m_students and becomes invalid when ReadLists fills that list again;
// null means the id is unknown.
const st_StudentInfo* CStatisticsDlg::StudentById(const char* studentId) const {
    for (const st_StudentInfo& s : m_students)
        if (std::string_view(s.student_id) == studentId) return &s;
    return nullptr;
}

namespace pollroom {

IModeWindow* MakeStatisticsWindow(HWND host, IrsCallback callback) {
    return ui::MakeModeDialog<CStatisticsDlg>(kStatisticsDialogId, host, callback);
}

}  // namespace pollroom
