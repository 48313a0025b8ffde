/*
 * Logs a class in: the dialog offers class, course and teacher from the Pollstore, and a
 * successful login copies the choice and the class's students into the shared CIrsSession.
 * LoadLists reads the tables and fills the combos; after that a change of class refills the
 * courses, and a change of course sets the teacher. The login button switches between LogIn and
 * LogOut by m_nLoggedIn, and both tell the callback and the host. LogIn also stores the test
 * questions found on the document's pages. Closing only hides the window, so lists and login state
 * last until it is destroyed.
 */
#include "login/LoginDlg.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "InterActiveCtrl.h"
#include "Services.h"
#include "artbank/TextRes.h"
#include "groundwork/PathUtil.h"
#include "interfaces/Docvault.h"
#include "interfaces/HostMessages.h"
#include "interfaces/PageObjects.h"
#include "oscore/Text.h"
#include "osui/Controls.h"
#include "osui/Gdi.h"
#include "osui/Graphics.h"
#include "osui/WindowExtras.h"
#include "pollroom/IrsSession.h"
#include "tracebook/Tracebook.h"
#include "ui/Ui.h"

using namespace pollroom;

namespace {

constexpr const char* kSource = "Login\\LoginDlg";
constexpr int kStatus = 5172, kClassLabel = 5038, kCourseLabel = 5040, kTeacherLabel = 5041;
constexpr int kClassCombo = 5039, kCourseCombo = 5015, kTeacherCombo = 5016;
constexpr int kLoginButton = 5037, kCloseButton = 5193, kCornerButton = 5106;
constexpr int kWidth = 286, kHeight = 392;
constexpr int kCornerRadius = 5;
constexpr unsigned kBackgroundPicture = 5202;
constexpr int kHighestChannel = 28;

// The static local runs the lambda on the first call only. The teacher combo starts disabled, as
// the teacher follows from the course.
void RegisterTemplate() {
    static const bool registered = [] {
        DialogTemplate t;
        t.style = WS_POPUP;
        t.exStyle = WS_EX_TOPMOST;
        t.rect = {325, 150, 325 + kWidth, 150 + kHeight};
        const DWORD label = WS_VISIBLE | SS_LEFT;
        const DWORD combo = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST;
        t.controls = {
            {WC_STATIC, L"", kStatus, label, {27, 40, 259, 62}},
            {WC_STATIC, L"", kClassLabel, label, {27, 100, 90, 124}},
            {WC_COMBOBOX, L"", kClassCombo, combo, {95, 98, 259, 124}},
            {WC_STATIC, L"", kCourseLabel, label, {27, 160, 90, 184}},
            {WC_COMBOBOX, L"", kCourseCombo, combo, {95, 158, 259, 184}},
            {WC_STATIC, L"", kTeacherLabel, label, {27, 220, 90, 244}},
            {WC_COMBOBOX, L"", kTeacherCombo, combo | WS_DISABLED, {95, 218, 259, 244}},
            ui::PictureButton(kLoginButton, {27, 315, 27 + 95, 315 + 39}),
            ui::PictureButton(kCloseButton, {169, 315, 169 + 95, 315 + 39}),
            ui::PictureButton(kCornerButton, {246, 5, 276, 32}),
        };
        osui::RegisterDialogTemplate(kLoginDialogId, t);
        return true;
    }();
    (void)registered;
}

std::wstring Wide(const char* cp936) {
    return os::FromCp936(cp936);
}

// Copies a wide text as code page 936 into a fixed field, terminated; a text too long is cut before the
// character that does not fit whole (a double-byte character is never split). Whether it fitted.
template <size_t N>
bool PutField(char (&field)[N], const std::wstring& text) {
    // A field of 4 bytes has 3 to use. One single-byte and two double-byte characters make 5: the
    // loop steps to 1, then 3, and stops, so 3 bytes are copied and the answer is false.
    const std::string bytes = os::ToCp936(text);
    size_t length = 0;
    while (length < bytes.size()) {
        const size_t step = static_cast<unsigned char>(bytes[length]) >= 0x81 ? 2 : 1;
        if (length + step > N - 1) break;
        length += step;
    }
    std::memset(field, 0, N);
    // A lone lead byte at the end steps `length` one past the text; the min keeps the copy inside
    // it. The memset before supplies the terminator.
    std::memcpy(field, bytes.data(), std::min(length, bytes.size()));
    return length >= bytes.size();
}

// The combos hold only names, so the record is found again by comparing them; of two records with
// one name the first wins. The pointer leads into `list` and lasts only as long as that entry.
template <class R, size_t N>
const R* FindByName(const std::list<R>& list, char (R::*name)[N], const std::wstring& wanted) {
    for (const R& record : list)
        if (Wide(record.*name) == wanted) return &record;
    return nullptr;
}

LRESULT Combo(HWND dialog, int id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessage(GetDlgItem(dialog, id), msg, wParam, lParam);
}

void AddItem(HWND dialog, int id, const std::wstring& text) {
    Combo(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

CLoginDlg::CLoginDlg(IrsCallback callback)
    : CActivityDialog(kWidth, kHeight, kBackgroundPicture), m_callback(callback) {}

CLoginDlg::~CLoginDlg() = default;

BOOL CLoginDlg::Create(UINT templateId, CWnd* parent) {
    RegisterTemplate();
    return CActivityDialog::Create(templateId, parent);
}

BOOL CLoginDlg::OnInitDialog() {
    CActivityDialog::OnInitDialog();
    SetWindowPos(HWND_TOPMOST, 325, 150, kWidth, kHeight, SWP_NOACTIVATE);
    // The ellipse arguments are diameters, hence twice the radius. Once SetWindowRgn succeeds the
    // system owns the region, so it is not deleted here.
    SetWindowRgn(m_hWnd, CreateRoundRectRgn(0, 0, kWidth, kHeight, 2 * kCornerRadius, 2 * kCornerRadius), TRUE);
    AddTextNotify(nullptr, OnLanguageChanged, this);
    if (!m_pBackground) LogError("POLLROOM", "LOGIN BITMAPFROMID FAIL", __LINE__, "m_pGroundPng=NULL");
    // The combos use this font without owning it; it has to live until OnDestroy.
    m_comboFont = CreateFontW(18, 0, 0, 0, FW_THIN, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"Tahoma");
    for (int id : {kClassCombo, kCourseCombo, kTeacherCombo})
        ::SendMessage(::GetDlgItem(m_hWnd, id), WM_SETFONT, reinterpret_cast<WPARAM>(m_comboFont), TRUE);
    MakeButtons();
    SetTexts();
    LoadLists();
    return TRUE;
}

void CLoginDlg::MakeButtons() {
    // GetWindowRect answers in screen coordinates, but a child is placed in those of its parent,
    // so the corner is converted before the button is shifted by 10 and 5 pixels.
    HWND corner = ::GetDlgItem(m_hWnd, kCornerButton);
    RECT place{};
    ::GetWindowRect(corner, &place);
    POINT at{place.left, place.top};
    ::ScreenToClient(m_hWnd, &at);
    ::SetWindowPos(corner, nullptr, at.x + 10, at.y + 5, 30, 27, SWP_NOZORDER | SWP_NOACTIVATE);
    Buttons().Attach(m_hWnd, kCornerButton, ui::RestAndActive(30376, 30378));
    Buttons().Attach(m_hWnd, kLoginButton, ui::RestAndActive(30374, 30375));
    Buttons().Attach(m_hWnd, kCloseButton, ui::RestAndActive(30374, 30375));
}

void CLoginDlg::SetTexts() {
    // Texts are chosen by m_nLoggedIn, so a language change keeps the right caption and status for
    // the current state.
    ui::SetPictureButtonText(m_hWnd, kLoginButton, ui::Text(m_nLoggedIn ? L"QuitLogin" : L"Login"));
    ui::SetPictureButtonText(m_hWnd, kCloseButton, ui::Text(L"Close"));
    SetDlgItemText(kClassLabel, L"Class");
    SetDlgItemText(kCourseLabel, L"Course");
    SetDlgItemText(kTeacherLabel, L"Teacher");
    SetDlgItemText(kStatus, m_nLoggedIn ? L"Logined" : L"UnLogin");
}

void CLoginDlg::SetDlgItemText(int id, const wchar_t* key) {
    SetWindowTextW(::GetDlgItem(m_hWnd, id), ui::Text(key).c_str());
}

void* CLoginDlg::OnLanguageChanged(void* self) {
    auto* dialog = static_cast<CLoginDlg*>(self);
    dialog->SetTexts();
    dialog->Invalidate();
    return nullptr;
}

void CLoginDlg::LoadLists() {
    m_pStore = Pollstore::GetInstance();
    // On failure the lists stay empty and no class can be found, so LogIn turns each attempt down.
    if (m_pStore->Init() != POLLSTORE_OK) {
        LogError("POLLROOM", "CONNECT DB ERROR", 359, "m_pDataProcess->Init");
        ui::MessageBox(L"connect db error", MB_OKCANCEL | MB_ICONQUESTION);
        return;
    }
    m_pStore->GetClassesInfo(m_classes);
    for (const st_ClassInfo& info : m_classes) AddItem(m_hWnd, kClassCombo, Wide(info.class_name));
    char current[POLLSTORE_KEY_SIZE] = {};
    if (m_pStore->GetCurrentClass(current) == POLLSTORE_OK) {
        for (const st_ClassInfo& info : m_classes) {
            if (std::strcmp(info.class_id, current) != 0) continue;
            const std::wstring name = Wide(info.class_name);
            // FindItem gives -1 for a name that is not there, and the max turns that into the
            // first entry.
            Combo(m_hWnd, kClassCombo, CB_SETCURSEL, static_cast<WPARAM>(std::max(0, FindItem(kClassCombo, name))));
            break;
        }
    }
    // Courses and teachers are read whether or not a class is selected yet: a class chosen later needs them.
    m_pStore->GetCoursesInfo(m_courses);
    m_pStore->GetTeachersInfo(m_teachers);
    // With no class selected, the course and teacher combos stay empty until OnClassChanged fills
    // them.
    const st_ClassInfo* chosen = FindByName(m_classes, &st_ClassInfo::class_name, SelectedText(kClassCombo));
    if (!chosen) {
        LogError("POLLROOM", "find no classid", 705, "GetClassIDByClassName");
        return;
    }
    m_currentClassId = Wide(chosen->class_id);
    m_pStore->GetCourseTeacherByClsId(chosen->class_id, m_classCourseTeachers);
    FillCombos();
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the change has to be handled by a direct call.
    Combo(m_hWnd, kCourseCombo, CB_SETCURSEL, 0);
    OnCourseChanged();
    ::EnableWindow(::GetDlgItem(m_hWnd, kClassCombo), TRUE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kCourseCombo), TRUE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kTeacherCombo), FALSE);
}

void CLoginDlg::FillCombos() {
    Combo(m_hWnd, kCourseCombo, CB_RESETCONTENT);
    Combo(m_hWnd, kTeacherCombo, CB_RESETCONTENT);
    for (const st_CourseInfo& course : m_courses) {
        // Leaving the inner loop at the first match lists a course once even if several rows of
        // the class name it.
        for (const st_ClassCourseTeacher& row : m_classCourseTeachers) {
            if (std::strcmp(row.course_id, course.course_id) == 0 && Wide(row.class_id) == m_currentClassId) {
                AddItem(m_hWnd, kCourseCombo, Wide(course.course_name));
                break;
            }
        }
    }
    for (const st_TeacherInfo& teacher : m_teachers) {
        for (const st_ClassCourseTeacher& row : m_classCourseTeachers) {
            if (std::strcmp(row.teacher_id, teacher.teacher_id) == 0) {
                AddItem(m_hWnd, kTeacherCombo, Wide(teacher.teacher_name));
                break;
            }
        }
    }
}

std::wstring CLoginDlg::SelectedText(int comboId) const {
    const LRESULT index = Combo(m_hWnd, comboId, CB_GETCURSEL);
    return index == CB_ERR ? std::wstring() : ItemText(comboId, index);
}

int CLoginDlg::FindItem(int comboId, const std::wstring& text) const {
    const LRESULT count = Combo(m_hWnd, comboId, CB_GETCOUNT);
    for (LRESULT i = 0; i < count; ++i)
        if (ItemText(comboId, i) == text) return static_cast<int>(i);
    return -1;
}

std::wstring CLoginDlg::ItemText(int comboId, LRESULT index) const {
    const LRESULT length = Combo(m_hWnd, comboId, CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    if (length == CB_ERR) return {};
    // CB_GETLBTEXTLEN leaves out the terminator that CB_GETLBTEXT writes, so one more character is
    // reserved and cut off afterwards.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    Combo(m_hWnd, comboId, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

void CLoginDlg::OnClassChanged() {
    const std::wstring name = SelectedText(kClassCombo);
    // A repeated pick of the same class changes nothing. m_lastClassName is set at the end, so a
    // class that was not found can be tried again.
    if (name == m_lastClassName) return;
    const st_ClassInfo* chosen = FindByName(m_classes, &st_ClassInfo::class_name, name);
    if (!chosen) {
        LogError("POLLROOM", "find no classid", 705, "GetClassIDByClassName");
        LogError("POLLROOM", "NO CLASSID", 669, "GetClassIDByClassName");
        return;
    }
    m_currentClassId = Wide(chosen->class_id);
    m_classCourseTeachers.clear();
    m_pStore->GetCourseTeacherByClsId(chosen->class_id, m_classCourseTeachers);
    FillCombos();
    // The course combo is filled anew: its first course is handled even when its name is the last one's.
    m_lastCourseName.clear();
    Combo(m_hWnd, kCourseCombo, CB_SETCURSEL, 0);
    OnCourseChanged();
    Invalidate();
    m_lastClassName = name;
}

void CLoginDlg::OnCourseChanged() {
    if (Combo(m_hWnd, kCourseCombo, CB_GETCURSEL) == CB_ERR)
        LogError("POLLROOM", "comocourse get text fail", 749, "m_ComboCourse.GetLBText");
    const std::wstring name = SelectedText(kCourseCombo);
    // A class without courses leaves an empty name, which equals the m_lastCourseName that
    // OnClassChanged has just cleared. The method ends here, the teacher combo has no selection,
    // and LogIn refuses.
    if (name == m_lastCourseName) return;
    const st_CourseInfo* course = FindByName(m_courses, &st_CourseInfo::course_name, name);
    if (!course) {
        LogError("POLLROOM", "find no CourseID", 705, "GetCourseIDByCourseName");
        return;
    }
    Combo(m_hWnd, kTeacherCombo, CB_RESETCONTENT);
    std::wstring teacherName;
    // The first row for the course decides the teacher and the rest are ignored. If that teacher
    // is not in m_teachers, an empty entry is added and selected.
    for (const st_ClassCourseTeacher& row : m_classCourseTeachers) {
        if (std::strcmp(row.course_id, course->course_id) != 0) continue;
        const st_TeacherInfo* teacher = nullptr;
        for (const st_TeacherInfo& candidate : m_teachers)
            if (std::strcmp(candidate.teacher_id, row.teacher_id) == 0) teacher = &candidate;
        if (teacher)
            teacherName = Wide(teacher->teacher_name);
        else
            LogError("POLLROOM", "find no TeacherName", 801, "GetTeacherNameByTeacherID");
        break;
    }
    AddItem(m_hWnd, kTeacherCombo, teacherName);
    Combo(m_hWnd, kTeacherCombo, CB_SETCURSEL, 0);
    Invalidate();
    m_lastCourseName = name;
}

BOOL CLoginDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        if (LOWORD(wParam) == kClassCombo) OnClassChanged();
        if (LOWORD(wParam) == kCourseCombo) OnCourseChanged();
        return TRUE;
    }
    return CActivityDialog::OnCommand(wParam, lParam);
}

LRESULT CLoginDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_BUTTON_CLICKED) {
        const int id = ui::ClickedPictureButton(msg, wParam, lParam);
        if (id == kLoginButton) OnLoginButton();
        if (id == kCloseButton) Close();
        return 0;
    }
    return CActivityDialog::WindowProc(msg, wParam, lParam);
}

// Enter and Escape, which a dialog turns into OnOK and OnCancel, act like the login and close
// buttons here instead of ending the dialog.
void CLoginDlg::OnOK() {
    OnLoginButton();
}

void CLoginDlg::OnCancel() {
    Close();
}

void CLoginDlg::Close() {
    LogUser("POLLROOM", kSource, 441, "close");
    ShowWindow(SW_HIDE);
}

void CLoginDlg::OnLoginButton() {
    if (m_nLoggedIn)
        LogOut();
    else
        LogIn();
}

int CLoginDlg::ReadChannel(int previous) const {
    const std::wstring file = QuorvelUtil::FS::GetModulePath() + L"Locale\\ClasskeeperConfig.ini";
    if (!QuorvelUtil::FS::IsFileExist(file)) return previous;
    // A missing key reads as 0. The cast to unsigned makes a negative number very large, so one
    // test covers both ends: 0, -3 and 29 become 1, while 28 stays. Without the file the session
    // keeps its channel.
    const auto channel =
        static_cast<unsigned>(QuorvelUtil::FS::GetProfileIntW(L"ChannelSetting", L"ReceiveChannel", 0, file.c_str()));
    return channel == 0 || channel > kHighestChannel ? 1 : static_cast<int>(channel);
}

void CLoginDlg::LogIn() {
    // All three combos need a selection, and each name must lead to a record. Nothing has been
    // changed yet when the login is refused.
    const bool chosen = Combo(m_hWnd, kClassCombo, CB_GETCURSEL) != CB_ERR &&
                        Combo(m_hWnd, kCourseCombo, CB_GETCURSEL) != CB_ERR &&
                        Combo(m_hWnd, kTeacherCombo, CB_GETCURSEL) != CB_ERR;
    const st_ClassInfo* cls = FindByName(m_classes, &st_ClassInfo::class_name, SelectedText(kClassCombo));
    const st_CourseInfo* course = FindByName(m_courses, &st_CourseInfo::course_name, SelectedText(kCourseCombo));
    const st_TeacherInfo* teacher =
        FindByName(m_teachers, &st_TeacherInfo::teacher_name, SelectedText(kTeacherCombo));
    if (!chosen || !cls || !course || !teacher) {
        ui::MessageBox(ui::Text(L"MsgError"), MB_OKCANCEL | MB_ICONQUESTION);
        LogUser("POLLROOM", kSource, 261, "LOGIN BITMAPFROMID FAIL");
        return;
    }
    CIrsSession* session = CIrsSession::GetInstance();
    char classId[260];
    CopyTextToAnsiBuffer(Wide(cls->class_id), classId);
    m_students.clear();
    m_pStore->GetStudentsInfo(m_students, classId);
    session->AddStudents(m_students);
    // Copies, because the found records belong to the lists. CollectQuestions reads m_course, so
    // it has to be set before that call.
    m_class = *cls;
    m_course = *course;
    m_teacher = *teacher;
    session->SetClass(m_class);
    session->SetCourse(m_course);
    session->SetTeacher(m_teacher);
    session->m_nReceiveChannel = ReadChannel(session->m_nReceiveChannel);
    // The session is filled before the callback runs, so a receiver can read students, class and
    // channel from it. m_nLoggedIn is still 0 at this point.
    if (m_callback) m_callback(IRS_MODE_LOGIN, IRS_EVENT_LOGGED_IN, nullptr);
    ui::SetPictureButtonText(m_hWnd, kLoginButton, ui::Text(L"QuitLogin"));
    CollectQuestions();
    SetDlgItemText(kStatus, L"Logined");
    for (int id : {kClassCombo, kCourseCombo, kTeacherCombo}) ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
    TellHost(IRS_MODE_LOGIN, 3);
    LogUser("POLLROOM", kSource, 304, "IRS LAND");
    m_nLoggedIn = 1;
    Invalidate();
    ShowWindow(SW_HIDE);
}

// The callback comes first, while the session still holds the students. Class and course can be
// chosen again afterwards; the teacher combo stays disabled, since OnCourseChanged fills it.
void CLoginDlg::LogOut() {
    if (m_callback) m_callback(IRS_MODE_LOGIN, IRS_EVENT_LOGGED_OUT, nullptr);
    CIrsSession* session = CIrsSession::GetInstance();
    SetDlgItemText(kStatus, L"UnLogin");
    m_students.clear();
    session->m_students.clear();
    ui::SetPictureButtonText(m_hWnd, kLoginButton, ui::Text(L"Login"));
    ::EnableWindow(::GetDlgItem(m_hWnd, kClassCombo), TRUE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kCourseCombo), TRUE);
    TellHost(IRS_MODE_LOGIN, 4);
    session->m_nQuestionEdit = 0;
    session->m_nPaper = 0;
    LogUser("POLLROOM", kSource, 331, "IRS QUIT LAND");
    m_nLoggedIn = 0;
    Invalidate();
    ShowWindow(SW_HIDE);
}

void CLoginDlg::CollectQuestions() {
    IDocvault* documents = Docvault();
    if (!documents || !m_pStore) return;
    GraphicObjectList objects;
    std::set<IGraphicObject*> seen;
    const int32_t pages = documents->GetPageCount();
    // An object may be met more than once; `seen` lets each pointer through a single time, and
    // `objects` keeps the order of the pages.
    for (int32_t i = 0; i < pages; ++i) {
        GraphicObjectList onPage;
        if (IDrawPage* page = documents->GetPage(i)) page->GetAllObjects(&onPage, true);
        for (IGraphicObject* object : onPage)
            if (seen.insert(object).second) objects.push_back(object);
    }
    for (IGraphicObject* object : objects) {
        std::wstring category;
        object->GetCategory(category);
        void* resource = nullptr;
        // Only an "irstest" object that answers the Resource request with 0 and a pointer goes on
        // to be read as a question.
        if (category != L"irstest" || object->GetInterface(L"Resource", &resource) != 0 || !resource) continue;
        auto* question = static_cast<IGraphicResObject*>(resource);
        QuestionTestInfo info;
        if (!question->GetTestInfo(info)) continue;
        st_Test test;
        // An id too long for the store is no stored test's id: the question is stored anew.
        if (!PutField(test.test_id, info.testId)) std::memset(test.test_id, 0, sizeof test.test_id);
        // A question without a course of its own takes the one chosen at this login.
        PutField(test.course_name, info.courseName.empty() ? Wide(m_course.course_name) : info.courseName);
        PutField(test.limit_time, info.limitTime);
        PutField(test.model_answer, info.modelAnswer);
        test.score = info.score;
        // An empty id skips the lookup and is stored as new. On the next login the id written back
        // by SetTestId is found in the store, and the question is passed over.
        if (test.test_id[0] && m_pStore->JudgeTest(test.test_id)) continue;
        // The store gives the row a new key; the question keeps it, so it is stored only once.
        if (m_pStore->AddTest(test) == POLLSTORE_OK) question->SetTestId(Wide(test.test_id).c_str());
    }
}

void CLoginDlg::OnDestroy() {
    // Unregistered first, so that no language change can call into a dialog that is going away.
    DelTextNotify(this);
    if (m_comboFont) DeleteObject(m_comboFont);
    m_comboFont = nullptr;
    if (m_pStore) m_pStore->Close();
    CActivityDialog::OnDestroy();
}
