#pragma once
// The statistics of the response system (dialog 5090, mode 37): whom to count (a class, or one student
// by number or name), which course, attendance or answers, and a date range; the counts from the
// response data store shown as a two-slice pie with one tab per course, and the rows behind them in the
// detail popup (dialog 5092), which also chooses among students who share a name.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "osui/DatePicker.h"
#include "osui/Dialogs.h"
#include "pollroom/ActivityDialog.h"
#include "pollroom/ModeWindow.h"
#include "pollroom/OwnerDrawnControls.h"
#include "pollroom/PieChartDialog.h"
#include "pollstore/Pollstore.h"

inline constexpr UINT kStatisticsDialogId = 5090, kStatisticsPopupId = 5092;
// The statistics dialog's controls.
inline constexpr int kStatsQuery = 5210, kStatsDetail = 5204, kStatsClose = 5193;
inline constexpr int kStatsPersonal = 5211, kStatsPersonalLabel = 5213, kStatsStudentEdit = 5214;
inline constexpr int kStatsClass = 5212, kStatsClassLabel = 1076, kStatsClassCombo = 1077;
inline constexpr int kStatsCourseLabel = 1078, kStatsCourseCombo = 1079;
inline constexpr int kStatsTypeLabel = 5241, kStatsTypeCombo = 5242;
inline constexpr int kStatsBeginLabel = 5178, kStatsBeginDate = 1039, kStatsEndLabel = 5179, kStatsEndDate = 1040;
inline constexpr int kStatsTitle = 5176, kStatsSuggestions = 5247, kStatsTabs = 5245;
// The popup's controls.
inline constexpr int kStatsPopupList = 5225, kStatsPopupConfirm = 5125, kStatsPopupTitle = 5248;

enum StatisticsScope { kScopePersonal = 1, kScopeClass = 2 };
enum StatisticsType { kTypeAttendance = 1, kTypeAnswers = 2 };

struct StatisticsQuery {
    int scope = kScopeClass;
    int type = kTypeAttendance;
    std::wstring student, className, course, begin, end;
};

// One tab's counts: present and absent, or right and wrong.
struct CourseCount {
    std::wstring label;
    int first = 0, second = 0;
};

// One question's answers in a class.
struct QuestionCount {
    std::wstring questionId, course;
    int right = 0, wrong = 0;
};

// What the statistics dialog and its popup share: white labels over the background picture, picture
// buttons' clicks as commands, dragging by the background, and the title and control fonts ("Tahoma",
// bold 20 px in the default character set; normal in GB2312 at the given height).
class WB_EXPORT CStatisticsBase : public CActivityDialog {
protected:
    CStatisticsBase(int width, int height, unsigned picture) : CActivityDialog(width, height, picture) {}
    void MakeFonts(int controlHeight);
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnNcHitTest(POINT screenPt) override;
    void OnDestroy() override;

    HFONT m_titleFont = nullptr, m_controlFont = nullptr;
};

class WB_EXPORT CStatisticsDlg : public CStatisticsBase, public IModeWindow {
public:
    explicit CStatisticsDlg(IrsCallback callback);
    ~CStatisticsDlg() override;
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // IModeWindow
    HWND GetHwnd() const override { return m_hWnd; }
    void Show(int command) override { ShowWindow(command); }
    void FocusInput() override;

    // What the popup reads and hands back.
    const StudentInfoList& Students() const { return m_students; }
    const CourseInfoList& Courses() const { return m_courses; }
    const ClassInfoList& Classes() const { return m_classes; }
    const AttendanceList& AttendanceDetails() const { return m_attendanceDetails; }
    const TestResultList& TestDetails() const { return m_testDetails; }
    const std::vector<CourseCount>& CourseCounts(int type) const;
    const std::vector<QuestionCount>& QuestionCounts() const { return m_questions; }
    const StudentInfoList& SameNameStudents() const { return m_sameName; }
    void SetChosenStudent(const std::string& id) { m_chosenStudentId = id; }
    const StatisticsQuery& LastQuery() const { return m_query; }

    C3DPieChartDlg& Pie() { return m_pie; }
    CEnTabCtrl& Tabs() { return m_tabs; }
    CDatePickerCtrl& BeginDate() { return m_begin; }
    CDatePickerCtrl& EndDate() { return m_end; }

    // The course name of a course id, the class name of a class id (both converted from code page 936).
    std::wstring CourseName(const char* courseId) const;
    std::wstring ClassName(const char* classId) const;
    const st_StudentInfo* StudentById(const char* studentId) const;

    // "Today", for the default date range; a test sets it (null: the real date again).
    static void SetTodayForTests(const osui::Date* today);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnDestroy() override;
    void OnOK() override { Query(); }
    void OnCancel() override { Close(); }

private:
    void Place();
    void SetTexts();
    void FillTypes();
    void RelabelAllCourses();
    void RelabelResult();
    void ReadLists();
    void SetScope(int scope, bool force = false);
    void ClearResult();
    void Query();
    bool ResolveStudent(const std::wstring& text);
    bool RunRoutine(const std::string& courseId);
    void CountQuestions(const std::string& classId);
    void ShowResult();
    void DrawPie(int first, int second, bool explodeAll);
    void OnTabChanged();
    void OnDetail();
    void Close();
    void OnStudentChanged();
    void MoveSuggestion(int step);
    void ChooseSuggestion();
    void HideSuggestions();
    std::wstring ComboText(int id) const;
    std::wstring ItemText(int id) const;
    void Tell(const std::wstring& text);
    static void* OnLanguageChanged(void* self);

    IrsCallback m_callback;
    Pollstore* m_store = nullptr;
    C3DPieChartDlg m_pie;
    CEnTabCtrl m_tabs;
    CDatePickerCtrl m_begin, m_end;
    StudentInfoList m_students, m_sameName;
    CourseInfoList m_courses;
    ClassInfoList m_classes;
    st_AttendanceFrequency m_attendance{};
    st_TestResultFrequency m_test{};
    AttendanceList m_attendanceDetails;
    TestResultList m_testDetails;
    std::vector<CourseCount> m_attendanceByCourse, m_testByCourse;
    std::vector<QuestionCount> m_questions;
    StatisticsQuery m_query, m_previousQuery;
    StatisticsQuery m_shown;  // the query whose result is on show: tabs, pie and detail follow it
    std::string m_studentId, m_chosenStudentId;
    int m_scope = 0, m_type = kTypeAttendance;
    bool m_fillingEdit = false;  // the suggestion list is writing into the student edit
    bool m_showsResult = false;  // tabs and pie show a query's counts
    bool m_allCourses = false;   // ... of all courses, the first tab being theirs
    struct {
        int first = 0, second = 0;
        bool explodeAll = true;
    } m_shownPie;
};

class WB_EXPORT CStatisticsPopupDlg : public CStatisticsBase {
public:
    enum Mode { kDetail = 0, kSelection = 1 };
    // Detail mode: rows of `scope` and `type` that pass the course filter (a tab's label).
    CStatisticsPopupDlg(CStatisticsDlg& parent, int mode, int scope = kScopePersonal, int type = kTypeAttendance,
                        std::wstring courseFilter = L"");
    BOOL OnInitDialog() override;
    intptr_t DoModal() override;
    CListCtrlCl& List() { return m_list; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override { Confirm(); }
    void OnCancel() override;

private:
    void SetUpList();
    void FillRows();
    void AddRow(const std::vector<std::wstring>& cells);
    bool PassesFilter(const std::wstring& course) const;
    void Confirm();

    CStatisticsDlg& m_parent;
    int m_mode, m_scope, m_type;
    std::wstring m_filter;
    CListCtrlCl m_list;
};

namespace pollroom {
// The statistics entry of the mode table.
WB_EXPORT IModeWindow* MakeStatisticsWindow(HWND host, IrsCallback callback);
// The correct rate of a question as the popup shows it ("75.0%"); empty without answers.
WB_EXPORT std::wstring CorrectRateText(int right, int wrong);
}  // namespace pollroom
