// Attendance and test results, and the statistics over them.
#include <vector>

#include "Tables.h"
#include "pollstore/Pollstore.h"

using namespace pollstore;

namespace {

// The rows a statistics query looks at: equal ids, the course when one is given, a date range with
// both ends included.
struct RowFilter {
    // Pairs of column name and wanted value. The filter borrows all its pointers and copies no
    // text, so the caller's arguments must stay alive until the statement has been formatted.
    std::vector<std::pair<const char*, const char*>> equals;
    const char* courseId;  // "" for every course
    const char* dateColumn;
    const char* firstDate;
    const char* lastDate;
};

void FormatFilter(IRSDBAccess& tb, const RowFilter& filter) {
    for (size_t i = 0; i < filter.equals.size(); ++i) {
        // The first pair opens the WHERE clause and everything after it is joined with AND, so a
        // filter needs at least one pair. For a student without a course the result is WHERE
        // student_id = ... AND attending_date >= ... AND attending_date <= ...
        tb.Sql(i ? " AND " : " WHERE ");
        tb.Equals(filter.equals[i].first, filter.equals[i].second);
    }
    // An empty course adds no condition, which widens the query to all courses rather than looking
    // for rows with an empty course_id.
    if (!IsEmpty(filter.courseId)) {
        tb.Sql(" AND ");
        tb.Equals("course_id", filter.courseId);
    }
    tb.Sql(" AND ");
    // Column names go in as plain SQL text, so they must be constants of the code, as in
    // AttendanceOf and ResultsOf. Values that come from callers go through Text or Equals, which
    // escape them.
    tb.Sql(filter.dateColumn);
    tb.Sql(" >= ");
    tb.Text(filter.firstDate);
    tb.Sql(" AND ");
    tb.Sql(filter.dateColumn);
    tb.Sql(" <= ");
    tb.Text(filter.lastDate);
}

bool RangeArgumentsBad(const char* id, const char* courseId, const char* firstDate, const char* lastDate) {
    // A null course is refused, while "" is let through as the way to ask for all courses. Both
    // dates are required because FormatFilter writes both bounds without testing them.
    return IsBadId(id) || !courseId || IsTooLongId(courseId) || IsEmpty(firstDate) || IsEmpty(lastDate);
}

// Two counts in one statement: the rows whose flag is 1, then those whose flag is 0.
template <class TB>
int CountRows(const char* countColumn, const char* flagColumn, const RowFilter& filter, int& ones,
              int& zeros) {
    // Both selects are built in one buffer: the first pass begins with Start, which clears it, and
    // the second appends with Sql. Calling Start on both passes would lose the first count.
    TB tb;
    for (const char* flag : {"1", "0"}) {
        if (*flag == '1')
            tb.Start("SELECT COUNT(");
        else
            tb.Sql(" UNION ALL SELECT COUNT(");
        // COUNT skips rows where the column is null. The callers pass a column that their filter
        // also compares for equality, so such rows are ruled out already and the count is the
        // number of matching rows.
        tb.Sql(countColumn);
        tb.Sql(") FROM ");
        tb.Sql(TB::kTable);
        FormatFilter(tb, filter);
        tb.Sql(" AND ");
        tb.Sql(flagColumn);
        // Rows with any other flag value are in neither count. Of 20 matching rows with 15 at '1',
        // 3 at '0' and 2 at something else, the answer is 15 and 3, while ReadRows would list all
        // 20.
        tb.Sql(*flag == '1' ? " = '1'" : " = '0'");
    }
    const int code = tb.Select();
    if (code != POLLSTORE_OK) return code;
    // Set after the select has succeeded: on failure the caller's numbers keep their old values,
    // and a row that cannot be fetched leaves its count at 0.
    ones = zeros = 0;
    const char* const* values = nullptr;
    const unsigned long* lengths = nullptr;
    int columns = 0;
    // The rows carry no label, so position alone tells them apart: the first fetch is the '1'
    // count and the second the '0' count, in the order of the loop above.
    if (tb.Fetch(values, lengths, columns) && columns > 0) ones = ToInt(values[0], lengths[0]);
    if (tb.Fetch(values, lengths, columns) && columns > 0) zeros = ToInt(values[0], lengths[0]);
    return POLLSTORE_OK;
}

template <class TB>
int ReadRows(const RowFilter& filter, std::list<typename TB::RecordType>& list) {
    TB tb;
    StartSelect(tb);
    FormatFilter(tb, filter);
    // Fetched values are matched to record fields by position, so the columns read here must be
    // the ones StartSelect wrote, in the same order. ReadList clears the list once the select has
    // succeeded; after a failure the old entries are still in it.
    return tb.ReadList(Columns<TB>(), list);
}

RowFilter AttendanceOf(const char* idColumn, const char* id, const char* courseId, const char* first,
                       const char* last) {
    // The nested braces are the filter, its vector and the one pair in that vector. The date
    // column is what sets this apart from ResultsOf.
    return {{{idColumn, id}}, courseId, "attending_date", first, last};
}

RowFilter ResultsOf(const char* idColumn, const char* id, const char* courseId, const char* first,
                    const char* last) {
    return {{{idColumn, id}}, courseId, "test_date", first, last};
}

}  // namespace

// Writes: the new key goes into the row only, never back into the caller's record.

int Pollstore::SaveAttendanceInfo(st_Attendances& info) {
    // The key is made on a copy, so a caller who wants to change this row later has to read it
    // back to learn its attending_id. The Add methods for tests, classes or students do hand the
    // key back.
    st_Attendances row = info;
    NewKey(row.attending_id);
    return InsertRecord<TBAttendances>(row);
}

int Pollstore::ModifyAttendanceInfo(st_Attendances& info) {
    return UpdateRecord<TBAttendances>(info);
}

int Pollstore::SaveTestResultInfo(st_TestResult& info) {
    st_TestResult row = info;
    NewKey(row.test_result_id);
    return InsertRecord<TBTestResults>(row);
}

int Pollstore::ModifyTestResultInfo(st_TestResult& info) {
    return UpdateRecord<TBTestResults>(info);
}

// Counts

int Pollstore::QueryPersonalAttendanceInfo(const char* studentId, const char* courseId, const char* firstDate,
                                           const char* lastDate, st_AttendanceFrequency& out) {
    if (RangeArgumentsBad(studentId, courseId, firstDate, lastDate)) return POLLSTORE_BAD_ARGUMENT;
    // The student id serves twice, as the filter and as the counted column. References to the two
    // fields are passed down, so CountRows writes status '1' into present and '0' into absent.
    return CountRows<TBAttendances>("student_id", "status",
                                    AttendanceOf("student_id", studentId, courseId, firstDate, lastDate),
                                    out.present, out.absent);
}

int Pollstore::QueryClassAttendanceInfo(const char* classId, const char* courseId, const char* firstDate,
                                        const char* lastDate, st_AttendanceFrequency& out) {
    if (RangeArgumentsBad(classId, courseId, firstDate, lastDate)) return POLLSTORE_BAD_ARGUMENT;
    return CountRows<TBAttendances>("class_id", "status",
                                    AttendanceOf("class_id", classId, courseId, firstDate, lastDate),
                                    out.present, out.absent);
}

int Pollstore::QueryPersonalTestResultInfo(const char* studentId, const char* courseId, const char* firstDate,
                                           const char* lastDate, st_TestResultFrequency& out) {
    if (RangeArgumentsBad(studentId, courseId, firstDate, lastDate)) return POLLSTORE_BAD_ARGUMENT;
    return CountRows<TBTestResults>("student_id", "result",
                                    ResultsOf("student_id", studentId, courseId, firstDate, lastDate),
                                    out.right, out.wrong);
}

int Pollstore::QueryClassTestResultInfo(const char* classId, const char* courseId, const char* firstDate,
                                        const char* lastDate, st_TestResultFrequency& out) {
    if (RangeArgumentsBad(classId, courseId, firstDate, lastDate)) return POLLSTORE_BAD_ARGUMENT;
    // Here the flag column is result: '1' goes into right and '0' into wrong.
    return CountRows<TBTestResults>("class_id", "result",
                                    ResultsOf("class_id", classId, courseId, firstDate, lastDate), out.right,
                                    out.wrong);
}

int Pollstore::QueryTestResultByTestId(const char* testId, const char* classId, const char* courseId,
                                       const char* firstDate, const char* lastDate,
                                       st_TestResultFrequency& out) {
    // The course gets the same test as the two ids here, not the looser one in RangeArgumentsBad.
    if (IsBadId(testId) || IsBadId(classId) || IsBadId(courseId) || IsEmpty(firstDate) || IsEmpty(lastDate))
        return POLLSTORE_BAD_ARGUMENT;
    // Two pairs, so FormatFilter writes WHERE test_id = ... AND class_id = ... before the course
    // and the dates.
    const RowFilter filter{
        {{"test_id", testId}, {"class_id", classId}}, courseId, "test_date", firstDate, lastDate};
    return CountRows<TBTestResults>("test_id", "result", filter, out.right, out.wrong);
}

// The rows

int Pollstore::QueryPersonalAttendanceDetailInfo(const char* studentId, const char* courseId,
                                                 const char* firstDate, const char* lastDate,
                                                 AttendanceList& list) {
    if (RangeArgumentsBad(studentId, courseId, firstDate, lastDate)) return POLLSTORE_BAD_ARGUMENT;
    // Uses the same filter as the count for a student, so with equal arguments these are the rows
    // behind those counts, plus any whose status is neither '1' nor '0'.
    return ReadRows<TBAttendances>(AttendanceOf("student_id", studentId, courseId, firstDate, lastDate),
                                   list);
}

int Pollstore::QueryClassAttendanceDetailInfo(const char* classId, const char* courseId,
                                              const char* firstDate, const char* lastDate,
                                              AttendanceList& list) {
    if (RangeArgumentsBad(classId, courseId, firstDate, lastDate)) return POLLSTORE_BAD_ARGUMENT;
    return ReadRows<TBAttendances>(AttendanceOf("class_id", classId, courseId, firstDate, lastDate), list);
}

int Pollstore::QueryPersonalTestResultDetailInfo(const char* studentId, const char* courseId,
                                                 const char* firstDate, const char* lastDate,
                                                 TestResultList& list) {
    if (RangeArgumentsBad(studentId, courseId, firstDate, lastDate)) return POLLSTORE_BAD_ARGUMENT;
    return ReadRows<TBTestResults>(ResultsOf("student_id", studentId, courseId, firstDate, lastDate), list);
}

int Pollstore::QueryClassTestResultDetailInfo(const char* classId, const char* courseId,
                                              const char* firstDate, const char* lastDate,
                                              TestResultList& list) {
    if (RangeArgumentsBad(classId, courseId, firstDate, lastDate)) return POLLSTORE_BAD_ARGUMENT;
    return ReadRows<TBTestResults>(ResultsOf("class_id", classId, courseId, firstDate, lastDate), list);
}

// The type of the last argument picks the overload: a list gets the rows themselves, an
// st_TestResultFrequency gets the two counts.
int Pollstore::QueryPersonalTestResultInfo(const char* studentId, const char* courseId, const char* firstDate,
                                           const char* lastDate, TestResultList& list) {
    return QueryPersonalTestResultDetailInfo(studentId, courseId, firstDate, lastDate, list);
}

int Pollstore::QueryClassTestResultInfo(const char* classId, const char* courseId, const char* firstDate,
                                        const char* lastDate, TestResultList& list) {
    return QueryClassTestResultDetailInfo(classId, courseId, firstDate, lastDate, list);
}
