// The statistics dialog's query routines: counts, detail rows and the per-course counts of one scope and
// type from the response data store, and the per-question counts of class answers. Every call is logged
// with module "IrsStatistics"; a failed call ends the routine.
#include <cstring>
#include <set>
#include <utility>

#include "StatisticsText.h"
#include "oscore/Text.h"
#include "pollroom/StatisticsDialog.h"
#include "tracebook/Tracebook.h"
#include "ui/Ui.h"

using namespace pollroom;

namespace {

// The pair's order is the order of the two numbers in a CourseCount row, so both overloads must
// put the favourable count (present, right) first.
std::pair<int, int> Counts(const st_AttendanceFrequency& f) {
    return {f.present, f.absent};
}
std::pair<int, int> Counts(const st_TestResultFrequency& f) {
    return {f.right, f.wrong};
}

// What sets one scope and type apart from another: the log names and the two store methods. Run is
// written once against this table, and the template parameters tie the count structure to the row
// type, so mixing attendance with answers does not compile.
template <class Frequency, class Row>
struct Routine {
    const char* name;     // "Personal Attendance"
    const char* allName;  // "all course Personal Attendance"
    // Both pointers take their text arguments in the same order: who, course id, begin, end. Run
    // relies on that for each routine.
    int (Pollstore::*count)(const char*, const char*, const char*, const char*, Frequency&);
    int (Pollstore::*details)(const char*, const char*, const char*, const char*, std::list<Row>&);
};

using AttendanceRoutine = Routine<st_AttendanceFrequency, st_Attendances>;
using AnswersRoutine = Routine<st_TestResultFrequency, st_TestResult>;

constexpr AttendanceRoutine kPersonalAttendance{"Personal Attendance", "all course Personal Attendance",
                                                &Pollstore::QueryPersonalAttendanceInfo,
                                                &Pollstore::QueryPersonalAttendanceDetailInfo};
constexpr AnswersRoutine kPersonalAnswers{"Personal Test Result", "all course Personal Test Result",
                                          &Pollstore::QueryPersonalTestResultInfo,
                                          &Pollstore::QueryPersonalTestResultDetailInfo};
constexpr AttendanceRoutine kClassAttendance{"Class Attendance", "all course class Attendance",
                                             &Pollstore::QueryClassAttendanceInfo,
                                             &Pollstore::QueryClassAttendanceDetailInfo};
constexpr AnswersRoutine kClassAnswers{"Class Test Result", "all course class Test Result",
                                       &Pollstore::QueryClassTestResultInfo,
                                       &Pollstore::QueryClassTestResultDetailInfo};

// One call's outcome, logged; true when the store answered 200.
bool Logged(int code, const char* name, const char* what) {
    // __LINE__ is the same for each query that passes through here, so the name and `what` are
    // what tell the log entries apart.
    if (code == POLLSTORE_OK) {
        LogUser(kStatisticsLog, "StatisticsQueries", __LINE__, "Query %s %s from DB success", name, what);
        return true;
    }
    LogError(kStatisticsLog, "StatisticsQueries", __LINE__, "Query %s %s from DB failed", name, what);
    return false;
}

// Owns the converted texts, so the c_str() pointers Run hands to the store stay valid for the
// whole run.
struct Range {
    std::string who, courseId, begin, end;
};

// Fetches counts, then detail rows, then, when no course is chosen, one count per course. It stops
// at the first failure and leaves what was filled so far. With no course chosen and 3 courses,
// that is 2 + 3 store calls and 4 rows in `perCourse`.
template <class Frequency, class Row>
bool Run(Pollstore& store, const Routine<Frequency, Row>& routine, const Range& range, const CourseInfoList& courses,
         Frequency& counts, std::list<Row>& details, std::vector<CourseCount>& perCourse) {
    const char *who = range.who.c_str(), *begin = range.begin.c_str(), *end = range.end.c_str();
    // Cleared before the call, so a failed query does not leave the numbers of the previous run.
    counts = {};
    if (!Logged((store.*routine.count)(who, range.courseId.c_str(), begin, end, counts), routine.name, "info"))
        return false;
    details.clear();
    if (!Logged((store.*routine.details)(who, range.courseId.c_str(), begin, end, details), routine.name,
                "detail info"))
        return false;
    // With one course chosen, `perCourse` is not touched and keeps the rows of an earlier run.
    if (!range.courseId.empty()) return true;
    perCourse.clear();
    // The row for all courses comes first and reuses the counts fetched above, without another
    // query.
    const auto [first, second] = Counts(counts);
    perCourse.push_back({ui::Text(L"StatisticsAllCourse"), first, second});
    for (const st_CourseInfo& course : courses) {
        // A new zeroed structure for each course, so no count carries over from the course before.
        Frequency one{};
        if (!Logged((store.*routine.count)(who, course.course_id, begin, end, one), routine.allName, "info"))
            return false;
        const auto [a, b] = Counts(one);
        perCourse.push_back({os::FromCp936(course.course_name), a, b});
    }
    return true;
}

// The id of the class of that name (empty when there is none).
std::string ClassIdOf(const ClassInfoList& classes, const std::wstring& name) {
    // The stored code page 936 name is converted before comparing, since the dialog holds the
    // wanted name as wide text. When two classes share a name, the first one wins.
    for (const st_ClassInfo& c : classes)
        if (os::FromCp936(c.class_name) == name) return c.class_id;
    return "";
}

}  // namespace

// Picks the routine from m_scope and m_type and lets it fill the matching member lists. An empty
// `courseId` stands for all courses. False means there is no store or a query failed.
bool CStatisticsDlg::RunRoutine(const std::string& courseId) {
    if (!m_store) return false;
    const bool personal = m_scope == kScopePersonal;
    // The class name is looked up for class scope alone; a name that matches no class gives an
    // empty id, which goes to the store as it is.
    const std::string classId = personal ? "" : ClassIdOf(m_classes, m_query.className);
    const Range range{personal ? m_studentId : classId, courseId, os::ToCp936(m_query.begin),
                      os::ToCp936(m_query.end)};
    if (m_type == kTypeAttendance)
        return Run(*m_store, personal ? kPersonalAttendance : kClassAttendance, range, m_courses, m_attendance,
                   m_attendanceDetails, m_attendanceByCourse);
    // CountQuestions reads m_testDetails, so it has to wait until Run has filled them.
    if (!Run(*m_store, personal ? kPersonalAnswers : kClassAnswers, range, m_courses, m_test, m_testDetails,
             m_testByCourse))
        return false;
    // Its failures are logged for each question and do not change the result of this routine.
    if (!personal) CountQuestions(classId);
    return true;
}

// Each question of the detail rows once, in the order of its first row, with the right and wrong
// answers of the class; a lookup that fails is logged and the question left out.
void CStatisticsDlg::CountQuestions(const std::string& classId) {
    m_questions.clear();
    std::set<std::string> seen;
    const std::string begin = os::ToCp936(m_query.begin), end = os::ToCp936(m_query.end);
    for (const st_TestResult& row : m_testDetails) {
        // The id is noted before the lookup, so a question whose lookup fails is not tried again
        // at a later row. Rows T1, T2, T1 lead to two lookups.
        if (!seen.emplace(row.test_id).second) continue;
        st_TestResultFrequency counts{};
        if (m_store->QueryTestResultByTestId(row.test_id, classId.c_str(), row.course_id, begin.c_str(), end.c_str(),
                                             counts) != POLLSTORE_OK) {
            LogError(kStatisticsLog, "StatisticsQueries", __LINE__, "Query Class Test Result By TestID:%s from DB failed",
                     row.test_id);
            continue;
        }
        m_questions.push_back({os::FromCp936(row.test_id), CourseName(row.course_id), counts.right, counts.wrong});
    }
}
