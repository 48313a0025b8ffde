// Classes, courses, teachers, their assignment, students, the current class and users.
#include <cstring>

#include "Password.h"
#include "Tables.h"
#include "pollstore/Pollstore.h"
#include "tracebook/Tracebook.h"

using namespace pollstore;

// Classes

int Pollstore::AddClass(st_ClassInfo& info) {
    // The key is written into the caller's record before the insert. It replaces any class_id
    // already there, and it remains in the record even if the insert fails, so the return code has
    // to be tested before the key is used.
    NewKey(info.class_id);
    return InsertRecord<TBClasses>(info);
}

int Pollstore::DeleteClass(const char* classId) {
    if (IsBadId(classId)) return POLLSTORE_BAD_ARGUMENT;
    return DeleteWhere<TBClasses>("class_id", classId);
}

int Pollstore::ModifyClass(st_ClassInfo& info) {
    // The record's key decides which row is changed; with an empty one there is no class to
    // address.
    if (!*info.class_id) return POLLSTORE_BAD_ARGUMENT;
    return UpdateRecord<TBClasses>(info);
}

int Pollstore::QueryClassById(st_ClassInfo& info) {
    // The class_id passed in picks the row, and the same record receives what is found.
    if (!*info.class_id) return POLLSTORE_BAD_ARGUMENT;
    return ReadRecordWhere<TBClasses>("class_id", info.class_id, info);
}

int Pollstore::GetClassesInfo(ClassInfoList& list) {
    return ReadListWhere<TBClasses>(list);
}

// Courses

int Pollstore::AddCourse(st_CourseInfo& info) {
    NewKey(info.course_id);
    return InsertRecord<TBCourses>(info);
}

int Pollstore::DeleteCourse(const char* courseId) {
    if (IsBadId(courseId)) return POLLSTORE_BAD_ARGUMENT;
    return DeleteWhere<TBCourses>("course_id", courseId);
}

int Pollstore::ModifyCourse(st_CourseInfo& info) {
    return UpdateRecord<TBCourses>(info);
}

int Pollstore::QueryCourseById(st_CourseInfo& info) {
    if (!*info.course_id) return POLLSTORE_BAD_ARGUMENT;
    return ReadRecordWhere<TBCourses>("course_id", info.course_id, info);
}

int Pollstore::GetCoursesInfo(CourseInfoList& list) {
    return ReadListWhere<TBCourses>(list);
}

// Teachers

int Pollstore::AddTeacher(st_TeacherInfo& info) {
    NewKey(info.teacher_id);
    return InsertRecord<TBTeachers>(info);
}

int Pollstore::DeleteTeacher(const char* teacherId) {
    if (IsBadId(teacherId)) return POLLSTORE_BAD_ARGUMENT;
    return DeleteWhere<TBTeachers>("teacher_id", teacherId);
}

int Pollstore::ModifyTeacher(st_TeacherInfo& info) {
    if (!*info.teacher_id) return POLLSTORE_BAD_ARGUMENT;
    return UpdateRecord<TBTeachers>(info);
}

int Pollstore::QueryTeacherById(st_TeacherInfo& info) {
    if (!*info.teacher_id) return POLLSTORE_BAD_ARGUMENT;
    return ReadRecordWhere<TBTeachers>("teacher_id", info.teacher_id, info);
}

int Pollstore::QueryTeacherByName(st_TeacherInfo& info) {
    // Searches by the name in the record, so the caller needs no teacher_id.
    if (!*info.teacher_name) return POLLSTORE_BAD_ARGUMENT;
    return ReadRecordWhere<TBTeachers>("teacher_name", info.teacher_name, info);
}

int Pollstore::GetTeachersInfo(TeacherInfoList& list) {
    return ReadListWhere<TBTeachers>(list);
}

// Which teacher teaches which course in which class

int Pollstore::AddClassCourseTeacher(st_ClassCourseTeacher& info) {
    // No NewKey here: an assignment has no key of its own, and the caller fills in the class and
    // course that name it.
    return InsertRecord<TBClassCourseTeacher>(info);
}

int Pollstore::ModifyClassCourseTeacher(st_ClassCourseTeacher& info) {
    // Class and course name the row together, as in DeleteClassCourseTeacher and
    // GetTeacherByClassCourseId, hence the 2 that the tables with a single key do not pass.
    return UpdateRecord<TBClassCourseTeacher>(info, 2);
}

int Pollstore::DeleteClassCourseTeacher(const char* classId, const char* courseId) {
    if (IsBadId(classId) || IsBadId(courseId)) return POLLSTORE_BAD_ARGUMENT;
    // Both conditions are needed: with the class alone, the assignments of all its courses would
    // go.
    return DeleteWhere<TBClassCourseTeacher>("class_id", classId, "course_id", courseId);
}

int Pollstore::GetTeacherByClassCourseId(st_ClassCourseTeacher& info) {
    if (!*info.class_id || !*info.course_id) return POLLSTORE_BAD_ARGUMENT;
    TBClassCourseTeacher tb;
    StartSelect(tb);
    tb.Sql(" WHERE ");
    // The field width is passed along, so an id that does not end within its field marks the
    // statement bad instead of being read past its end.
    tb.Equals("class_id", info.class_id, sizeof info.class_id);
    tb.Sql(" AND ");
    tb.Equals("course_id", info.course_id, sizeof info.course_id);
    // Must come after both Equals calls: ReadOne resets the record before filling it, which would
    // wipe the ids being searched for. When no row is found it returns before the reset and the
    // record stays as it was.
    return tb.ReadOne(Columns<TBClassCourseTeacher>(), info);
}

int Pollstore::GetClassCourseTeacherInfo(ClassCourseTeacherList& list) {
    return ReadListWhere<TBClassCourseTeacher>(list);
}

int Pollstore::GetClassCourseInfoByTeacherId(const char* teacherId, ClassCourseList& list) {
    if (IsBadId(teacherId)) return POLLSTORE_BAD_ARGUMENT;
    TBClassCourseTeacher tb;
    // Reads a narrower record than the table's own, so the column list is named explicitly. The
    // same list has to go to ReadList below, which matches values to fields by position. The span
    // is spelled out because template deduction does not convert an array to a span.
    StartSelect(tb, TBClassCourseTeacher::kTable,
                std::span<const Column<st_ClassCourse>>(kClassCourseColumns));
    tb.Sql(" WHERE ");
    tb.Equals("teacher_id", teacherId);
    return tb.ReadList(std::span<const Column<st_ClassCourse>>(kClassCourseColumns), list);
}

int Pollstore::GetCourseTeacherByClsId(const char* classId, ClassCourseTeacherList& list) {
    if (IsTooLongId(classId)) return POLLSTORE_BAD_ARGUMENT;
    // An empty class is a normal question with no answer, not a bad argument, and is settled
    // without running a query.
    if (IsEmpty(classId)) return POLLSTORE_NO_ROW;
    return ReadListWhere<TBClassCourseTeacher>(list, "class_id", classId);
}

// Students

int Pollstore::AddStudent(st_StudentInfo& info) {
    NewKey(info.student_id);
    return InsertRecord<TBStudents>(info);
}

int Pollstore::DeleteStudent(const char* studentId) {
    if (IsBadId(studentId)) return POLLSTORE_BAD_ARGUMENT;
    return DeleteWhere<TBStudents>("student_id", studentId);
}

int Pollstore::ModifyStudent(st_StudentInfo& info) {
    if (!*info.student_id) return POLLSTORE_BAD_ARGUMENT;
    return UpdateRecord<TBStudents>(info);
}

int Pollstore::GetStudentsInfo(StudentInfoList& list) {
    return ReadListWhere<TBStudents>(list);
}

int Pollstore::GetStudentsInfo(StudentInfoList& list, const char* classId) {
    if (IsBadId(classId)) return POLLSTORE_BAD_ARGUMENT;
    return ReadListWhere<TBStudents>(list, "class_id", classId);
}

int Pollstore::UpdateStudentSeat(const char* studentId, int rowNum, int colNum) {
    if (IsBadId(studentId)) return POLLSTORE_BAD_ARGUMENT;
    TBStudents tb;
    // Names just the two seat columns, so the rest of the student's row is left alone and the
    // caller needs no full record. The numbers are stored as given, without a range test.
    tb.Start("UPDATE STUDENTS SET row_num = ");
    tb.Int(rowNum);
    tb.Sql(", col_num = ");
    tb.Int(colNum);
    tb.Sql(" WHERE ");
    tb.Equals("student_id", studentId);
    return tb.Write(STMT_UPDATE);
}

// The current class

int Pollstore::GetCurrentClass(char* classId) {
    TBCurrentClassSet tb;
    // The select has no condition and one row is fetched: the table is read as a single setting.
    tb.Start("SELECT class_id FROM CURRENT_CLASS_SET");
    const int code = tb.Select();
    if (code != POLLSTORE_OK) return code;
    const char* const* values = nullptr;
    const unsigned long* lengths = nullptr;
    int columns = 0;
    if (!tb.Fetch(values, lengths, columns)) return POLLSTORE_NO_ROW;
    // The caller's buffer must hold POLLSTORE_KEY_SIZE bytes. A null buffer is allowed and turns
    // the call into a test of whether a current class is set.
    if (classId && columns > 0) CopyField(classId, POLLSTORE_KEY_SIZE, values[0], lengths[0]);
    return POLLSTORE_OK;
}

int Pollstore::AddCurrentClass(const char* classId) {
    if (IsBadId(classId)) return POLLSTORE_BAD_ARGUMENT;
    TBCurrentClassSet tb;
    tb.Start("INSERT INTO CURRENT_CLASS_SET (class_id) VALUES (");
    tb.Text(classId);
    tb.Sql(")");
    return tb.Write(STMT_INSERT);
}

int Pollstore::ModifyCurrentClass(const char* classId) {
    if (IsBadId(classId)) return POLLSTORE_BAD_ARGUMENT;
    TBCurrentClassSet tb;
    tb.Start("UPDATE CURRENT_CLASS_SET SET ");
    // Equals writes "column = value", which serves as an assignment after SET just as it serves as
    // a condition after WHERE. There is no WHERE here, so the update covers the whole table. It
    // adds no row, so the first class has to come in through AddCurrentClass.
    tb.Equals("class_id", classId);
    return tb.Write(STMT_UPDATE);
}

// Users

namespace {

// The record as stored: its password in protected form (one already protected is kept as it is, so a
// record read back and written again keeps its password). 203 for a password that overruns its field.
int Protected(const st_UserInfo& info, st_UserInfo& stored) {
    // Works on a copy, so the caller's record keeps the password as it was passed in and the
    // protected form goes to the database alone.
    stored = info;
    const size_t length = strnlen(info.passwd, sizeof info.passwd);
    // strnlen answers the full field size when it finds no terminator, which is how an overrunning
    // password shows.
    if (length == sizeof info.passwd) return POLLSTORE_BAD_ARGUMENT;
    const std::string_view password(info.passwd, length);
    if (IsProtectedPassword(password)) return POLLSTORE_OK;
    const std::string form = ProtectPassword(password);
    // ProtectPassword answers an empty text on failure. Stopping here keeps both an empty and a
    // clear password out of the table.
    if (form.size() != kProtectedPasswordLength) return kFailure;
    // Clears the whole field first: this supplies the terminator after the 30 characters and
    // removes the tail of a clear password longer than that.
    std::memset(stored.passwd, 0, sizeof stored.passwd);
    std::memcpy(stored.passwd, form.data(), form.size());
    return POLLSTORE_OK;
}

}  // namespace

int Pollstore::AddUser(st_UserInfo& info) {
    // Runs before Protected makes its copy, so the caller's record and the stored row carry the
    // same user_id.
    NewKey(info.user_id);
    st_UserInfo stored;
    const int code = Protected(info, stored);
    return code == POLLSTORE_OK ? InsertRecord<TBUsers>(stored) : code;
}

int Pollstore::DeleteUser(const char* userId) {
    if (IsBadId(userId)) return POLLSTORE_BAD_ARGUMENT;
    return DeleteWhere<TBUsers>("user_id", userId);
}

int Pollstore::ModifyUser(st_UserInfo& info) {
    st_UserInfo stored;
    // An empty passwd does not mean "leave it unchanged": it is protected like any other text. To
    // change other fields alone, pass a record read back, whose protected password goes through
    // untouched.
    const int code = Protected(info, stored);
    return code == POLLSTORE_OK ? UpdateRecord<TBUsers>(stored) : code;
}

int Pollstore::QueryUserById(st_UserInfo& info) {
    if (!*info.user_id) return POLLSTORE_BAD_ARGUMENT;
    // The passwd field comes back as stored, normally in protected form, so it cannot be compared
    // with a typed password directly; CheckUserPassword does that.
    return ReadRecordWhere<TBUsers>("user_id", info.user_id, info);
}

int Pollstore::QueryUserByName(st_UserInfo& info) {
    if (!*info.user_name) return POLLSTORE_BAD_ARGUMENT;
    return ReadRecordWhere<TBUsers>("user_name", info.user_name, info);
}

int Pollstore::GetUsersInfo(UserInfoList& list) {
    return ReadListWhere<TBUsers>(list);
}

bool Pollstore::CheckUserPassword(const char* userName, const char* password) {
    // An empty password is let through and compared like any other; an empty user name or a null
    // password is refused outright. False also covers an unknown user and a failed query, so it
    // does not tell the caller which of them happened.
    if (IsEmpty(userName) || !password) return false;
    TBUsers tb;
    tb.Start("SELECT user_id, passwd FROM USERS WHERE ");
    tb.Equals("user_name", userName);
    if (tb.Select() != POLLSTORE_OK) return false;
    const char* const* values = nullptr;
    const unsigned long* lengths = nullptr;
    int columns = 0;
    // Two columns were selected, and a null in either one counts as no match.
    if (!tb.Fetch(values, lengths, columns) || columns < 2 || !values[0] || !values[1]) return false;
    // Copied out by length, because both values are still needed while a second statement is built
    // and run below.
    const std::string userId(values[0], lengths[0]);
    const std::string stored(values[1], lengths[1]);
    if (!PasswordMatches(stored, password)) return false;
    if (!IsProtectedPassword(stored)) {
        // Kept in clear by an earlier version: protect it now that it is known to be right.
        const std::string form = ProtectPassword(password);
        // A second statement object with its own buffer. The row is addressed by the user_id just
        // read, so another user with the same name would not receive this password.
        TBUsers update;
        update.Start("UPDATE USERS SET passwd = ");
        update.Text(form.c_str());
        update.Sql(" WHERE ");
        update.Equals("user_id", userId.c_str());
        // With an empty form the update is not run, since it would overwrite the password with
        // nothing.
        const int code = form.empty() ? kFailure : update.Write(STMT_UPDATE);
        // A failed update is logged but does not turn the user away: the password was right. The
        // stored text is still in clear then, so the next successful check tries again.
        if (code != POLLSTORE_OK)
            LogError("POLLSTORE", "TBUsers", __LINE__, "password not protected: %d", code);
    }
    return true;
}
