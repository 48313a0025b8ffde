#pragma once
// The table classes: each names its table and the columns of its record, in the order of the
// statements (insert, update and select lists).
#include <cstring>
#include <span>

#include "groundwork/PathUtil.h"
#include "IRSDBAccess.h"
#include "pollstore/Records.h"

namespace pollstore {

#define POLLSTORE_TABLE(Class, Record, Table, Count) \
    class Class : public IRSDBAccess {               \
    public:                                          \
        using RecordType = Record;                   \
        static constexpr const char* kTable = Table; \
        static const Column<Record> kColumns[Count]; \
    }

POLLSTORE_TABLE(TBClasses, st_ClassInfo, "CLASSES", 4);
POLLSTORE_TABLE(TBCourses, st_CourseInfo, "COURSES", 2);
POLLSTORE_TABLE(TBTeachers, st_TeacherInfo, "TEACHERS", 5);
POLLSTORE_TABLE(TBClassCourseTeacher, st_ClassCourseTeacher, "CLASS_COURSE_TEACHERS", 3);
POLLSTORE_TABLE(TBStudents, st_StudentInfo, "STUDENTS", 14);
POLLSTORE_TABLE(TBUsers, st_UserInfo, "USERS", 3);
POLLSTORE_TABLE(TBTests, st_Test, "TESTS", 11);
POLLSTORE_TABLE(TBExercises, st_Exercises, "exercises", 8);
POLLSTORE_TABLE(TBLevels, st_Level, "LEVELS", 4);
POLLSTORE_TABLE(TBPaperTest, st_PaperTestAnswerScore, "PAPER_TEST_ANSWER_SCORE", 7);
POLLSTORE_TABLE(TBAttendances, st_Attendances, "ATTENDANCES", 7);
POLLSTORE_TABLE(TBTestResults, st_TestResult, "TEST_RESULTS", 10);
#undef POLLSTORE_TABLE

// The current class has no record: one bare class id.
class TBCurrentClassSet : public IRSDBAccess {
public:
    static constexpr const char* kTable = "CURRENT_CLASS_SET";
};

// The classes and courses of one teacher: two columns of the assignment table.
extern const Column<st_ClassCourse> kClassCourseColumns[2];

template <class TB>
std::span<const Column<typename TB::RecordType>> Columns() {
    return TB::kColumns;
}

inline bool IsEmpty(const char* text) {
    return !text || !*text;
}

// Ids are keys of at most 20 characters (21-byte fields): a longer id argument could be stored but never
// read back, so it is refused before any statement.
inline bool IsTooLongId(const char* id) {
    return id && strnlen(id, POLLSTORE_KEY_SIZE) == POLLSTORE_KEY_SIZE;
}

inline bool IsBadId(const char* id) {
    return IsEmpty(id) || IsTooLongId(id);
}

// A new key into a cleared buffer, then into the record's key field.
inline constexpr size_t kGuidSize = 21;  // 20 digits and the terminator

inline void NewKey(char (&field)[kGuidSize]) {
    char key[kGuidSize] = {};
    GetGUID(key, sizeof key);
    std::copy(key, key + kGuidSize, field);
}

// "INSERT INTO table (every column) VALUES (…)", formatted only.
template <class TB>
void FormatInsert(TB& tb, const typename TB::RecordType& record) {
    tb.Start("INSERT INTO ");
    tb.Sql(TB::kTable);
    tb.Sql(" (");
    tb.ColumnNames(Columns<TB>());
    tb.Sql(") VALUES (");
    tb.Values(Columns<TB>(), record);
    tb.Sql(")");
}

template <class TB>
int InsertRecord(const typename TB::RecordType& record) {
    TB tb;
    FormatInsert(tb, record);
    return tb.Write(STMT_INSERT);
}

// "UPDATE table SET (the columns after the first `keys`) WHERE (the first `keys` columns) = …".
template <class TB>
int UpdateRecord(const typename TB::RecordType& record, size_t keys = 1) {
    TB tb;
    const auto columns = Columns<TB>();
    tb.Start("UPDATE ");
    tb.Sql(TB::kTable);
    tb.Sql(" SET ");
    tb.Assignments(columns.subspan(keys), record);
    for (size_t i = 0; i < keys; ++i) {
        tb.Sql(i ? " AND " : " WHERE ");
        tb.Sql(columns[i].name);
        tb.Sql(" = ");
        columns[i].put(tb, record);
    }
    return tb.Write(STMT_UPDATE);
}

// "DELETE FROM table WHERE column = value [AND column2 = value2]".
template <class TB>
int DeleteWhere(const char* column, const char* value, const char* column2 = nullptr,
                const char* value2 = nullptr) {
    TB tb;
    tb.Start("DELETE FROM ");
    tb.Sql(TB::kTable);
    tb.Sql(" WHERE ");
    tb.Equals(column, value);
    if (column2) {
        tb.Sql(" AND ");
        tb.Equals(column2, value2);
    }
    return tb.Write(STMT_DELETE);
}

// "SELECT columns FROM table", for a filter to follow.
template <class R>
void StartSelect(IRSDBAccess& tb, const char* table, std::span<const Column<R>> columns) {
    tb.Start("SELECT ");
    tb.ColumnNames(columns);
    tb.Sql(" FROM ");
    tb.Sql(table);
}

template <class TB>
void StartSelect(TB& tb) {
    StartSelect(tb, TB::kTable, Columns<TB>());
}

// A single-row read by one column; the value is taken before the record is filled.
template <class TB, size_t N>
int ReadRecordWhere(const char* column, const char (&value)[N], typename TB::RecordType& record) {
    TB tb;
    StartSelect(tb);
    tb.Sql(" WHERE ");
    tb.Equals(column, value, N);
    return tb.ReadOne(Columns<TB>(), record);
}

// A list read, of all rows or of those whose column holds the value.
template <class TB>
int ReadListWhere(std::list<typename TB::RecordType>& list, const char* column = nullptr,
                  const char* value = nullptr) {
    TB tb;
    StartSelect(tb);
    if (column) {
        tb.Sql(" WHERE ");
        tb.Equals(column, value);
    }
    return tb.ReadList(Columns<TB>(), list);
}

}  // namespace pollstore
