// Classes, courses, teachers, their assignment, students, the current class and users.
#include <functional>

#include "StoreFixture.h"

namespace {

// One call on the store and the code it must answer with. Calls that also have something else to
// check fold it into the returned code.
struct CheckCase {
    const char* name;
    std::function<int(Pollstore&)> call;
    int expected;
};

class SchoolRecordChecks : public StoreTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(SchoolRecordChecks, EmptyArgumentAnswersWithoutAStatement) {
    // One row in each of two tables is enough to expose a delete or update that runs in spite of
    // the empty id.
    SideWrite("INSERT INTO CLASSES (class_id, class_name) VALUES ('c1', 'one')");
    // The pair c1 and k1 is what the half-filled deletes below pass. A delete that went by the
    // given half alone would remove this row.
    SideWrite(
        "INSERT INTO CLASS_COURSE_TEACHERS (class_id, course_id, teacher_id) VALUES ('c1', 'k1', 't1')");
    EXPECT_EQ(GetParam().call(*store_), GetParam().expected);
    EXPECT_EQ(SideCount("CLASSES"), 1);
    EXPECT_EQ(SideCount("CLASS_COURSE_TEACHERS"), 1);
}

// R is deduced from the member pointer, so one helper serves the class, course, teacher, student
// and user calls. Nothing is put into the record, so the call sees it just as it was constructed,
// with no id or name from the test.
template <class R>
std::function<int(Pollstore&)> WithRecord(int (Pollstore::*op)(R&)) {
    return [op](Pollstore& s) {
        R record;
        return (s.*op)(record);
    };
}

// Most cases expect a bad argument. Two do not: GetCourseTeacherByClsId answers an empty id with
// no row, and deleting a class that does not exist succeeds. The row counts checked after the call
// apply to these two as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchoolRecordChecks,
    testing::Values(
        CheckCase{"DeleteClass", [](Pollstore& s) { return s.DeleteClass(""); }, POLLSTORE_BAD_ARGUMENT},
        CheckCase{"DeleteClassNull", [](Pollstore& s) { return s.DeleteClass(nullptr); },
                  POLLSTORE_BAD_ARGUMENT},
        CheckCase{"ModifyClass", WithRecord(&Pollstore::ModifyClass), POLLSTORE_BAD_ARGUMENT},
        CheckCase{"QueryClassById", WithRecord(&Pollstore::QueryClassById), POLLSTORE_BAD_ARGUMENT},
        CheckCase{"DeleteCourse", [](Pollstore& s) { return s.DeleteCourse(""); }, POLLSTORE_BAD_ARGUMENT},
        CheckCase{"QueryCourseById", WithRecord(&Pollstore::QueryCourseById), POLLSTORE_BAD_ARGUMENT},
        CheckCase{"DeleteTeacher", [](Pollstore& s) { return s.DeleteTeacher(nullptr); },
                  POLLSTORE_BAD_ARGUMENT},
        CheckCase{"ModifyTeacher", WithRecord(&Pollstore::ModifyTeacher), POLLSTORE_BAD_ARGUMENT},
        CheckCase{"QueryTeacherById", WithRecord(&Pollstore::QueryTeacherById), POLLSTORE_BAD_ARGUMENT},
        CheckCase{"QueryTeacherByName", WithRecord(&Pollstore::QueryTeacherByName), POLLSTORE_BAD_ARGUMENT},
        CheckCase{"DeleteClassCourseTeacherNoCourse",
                  [](Pollstore& s) { return s.DeleteClassCourseTeacher("c1", ""); }, POLLSTORE_BAD_ARGUMENT},
        CheckCase{"DeleteClassCourseTeacherNoClass",
                  [](Pollstore& s) { return s.DeleteClassCourseTeacher(nullptr, "k1"); },
                  POLLSTORE_BAD_ARGUMENT},
        CheckCase{"GetTeacherByClassCourseId", WithRecord(&Pollstore::GetTeacherByClassCourseId),
                  POLLSTORE_BAD_ARGUMENT},
        CheckCase{"GetClassCourseInfoByTeacherId",
                  [](Pollstore& s) {
                      // The list starts with one element so that clearing it would show. The
                      // lambda then returns -1 in place of the code and the case fails.
                      ClassCourseList list(1);
                      const int code = s.GetClassCourseInfoByTeacherId("", list);
                      return list.size() == 1 ? code : -1;
                  },
                  POLLSTORE_BAD_ARGUMENT},
        CheckCase{"GetCourseTeacherByClsId",
                  [](Pollstore& s) {
                      // The same check of the list, but here an empty class id counts as finding
                      // nothing and not as a bad argument.
                      ClassCourseTeacherList list(1);
                      const int code = s.GetCourseTeacherByClsId("", list);
                      return list.size() == 1 ? code : -1;
                  },
                  POLLSTORE_NO_ROW},
        CheckCase{"DeleteStudent", [](Pollstore& s) { return s.DeleteStudent(""); }, POLLSTORE_BAD_ARGUMENT},
        CheckCase{"ModifyStudent", WithRecord(&Pollstore::ModifyStudent), POLLSTORE_BAD_ARGUMENT},
        CheckCase{"GetStudentsOfClass",
                  [](Pollstore& s) {
                      // An empty class id is refused and does not mean every class. To list all
                      // students the argument is left out, as StudentsOfAClassWithSeats does.
                      StudentInfoList list;
                      return s.GetStudentsInfo(list, "");
                  },
                  POLLSTORE_BAD_ARGUMENT},
        CheckCase{"UpdateStudentSeat", [](Pollstore& s) { return s.UpdateStudentSeat("", 1, 2); },
                  POLLSTORE_BAD_ARGUMENT},
        CheckCase{"AddCurrentClass", [](Pollstore& s) { return s.AddCurrentClass(""); },
                  POLLSTORE_BAD_ARGUMENT},
        CheckCase{"ModifyCurrentClass", [](Pollstore& s) { return s.ModifyCurrentClass(nullptr); },
                  POLLSTORE_BAD_ARGUMENT},
        CheckCase{"DeleteUser", [](Pollstore& s) { return s.DeleteUser(""); }, POLLSTORE_BAD_ARGUMENT},
        CheckCase{"QueryUserById", WithRecord(&Pollstore::QueryUserById), POLLSTORE_BAD_ARGUMENT},
        CheckCase{"QueryUserByName", WithRecord(&Pollstore::QueryUserByName), POLLSTORE_BAD_ARGUMENT},
        CheckCase{"DeleteMissingClassRuns", [](Pollstore& s) { return s.DeleteClass("none"); },
                  POLLSTORE_OK}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, ClassesAddQueryModifyDelete) {
    st_ClassInfo cls;
    Put(cls.class_name, "Class 1");
    cls.grade_id = 7;
    Put(cls.enrollment_date, "2024/09/01");
    ASSERT_EQ(store_->AddClass(cls), POLLSTORE_OK);
    // AddClass writes the key it made into the caller's record, 20 characters long.
    EXPECT_EQ(std::strlen(cls.class_id), 20u);
    const std::string firstKey = cls.class_id;
    // The record still holds the first key. Adding it again must make a new one and not reuse or
    // collide with the old.
    ASSERT_EQ(store_->AddClass(cls), POLLSTORE_OK);
    EXPECT_NE(firstKey, cls.class_id);

    st_ClassInfo read;
    Put(read.class_id, firstKey);
    // A successful query has to overwrite what the record held before, so the old text must be
    // gone afterwards.
    Put(read.class_name, "stale");
    ASSERT_EQ(store_->QueryClassById(read), POLLSTORE_OK);
    EXPECT_STREQ(read.class_name, "Class 1");
    EXPECT_EQ(read.grade_id, 7);
    EXPECT_STREQ(read.enrollment_date, "2024/09/01");

    Put(read.class_name, "Renamed");
    read.grade_id = 8;
    ASSERT_EQ(store_->ModifyClass(read), POLLSTORE_OK);
    ClassInfoList list;
    ASSERT_EQ(store_->GetClassesInfo(list), POLLSTORE_OK);
    ASSERT_EQ(list.size(), 2u);
    // The changed class is still first in the list, ahead of the one added after it.
    EXPECT_STREQ(list.front().class_name, "Renamed");
    EXPECT_EQ(list.front().grade_id, 8);

    ASSERT_EQ(store_->DeleteClass(firstKey.c_str()), POLLSTORE_OK);
    // The record still carries the deleted key. A query that finds no row reports that and leaves
    // the other fields alone.
    EXPECT_EQ(store_->QueryClassById(read), POLLSTORE_NO_ROW);
    EXPECT_STREQ(read.class_name, "Renamed");  // untouched
    ASSERT_EQ(store_->GetClassesInfo(list), POLLSTORE_OK);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(StoreTest, EmptyTableEmptiesTheList) {
    // Three elements to begin with, so the test can tell a cleared list from one the call did not
    // touch. An empty table is a success here, whereas a query for a single missing record answers
    // with no row.
    CourseInfoList list(3);
    ASSERT_EQ(store_->GetCoursesInfo(list), POLLSTORE_OK);
    EXPECT_TRUE(list.empty());
}

TEST_F(StoreTest, CoursesAndTeachers) {
    st_CourseInfo course;
    Put(course.course_name, "Physics");
    ASSERT_EQ(store_->AddCourse(course), POLLSTORE_OK);
    Put(course.course_name, "Chemistry");
    ASSERT_EQ(store_->ModifyCourse(course), POLLSTORE_OK);
    st_CourseInfo read;
    Put(read.course_id, course.course_id);
    ASSERT_EQ(store_->QueryCourseById(read), POLLSTORE_OK);
    EXPECT_STREQ(read.course_name, "Chemistry");
    ASSERT_EQ(store_->DeleteCourse(course.course_id), POLLSTORE_OK);
    // read still holds the id of the course just deleted.
    EXPECT_EQ(store_->QueryCourseById(read), POLLSTORE_NO_ROW);

    st_TeacherInfo teacher;
    Put(teacher.teacher_name, "Wang");
    teacher.sex = 1;
    teacher.remark = L"head of year";
    ASSERT_EQ(store_->AddTeacher(teacher), POLLSTORE_OK);
    // The store is given wide strings, so a NULL in this column has to be written from the side.
    // Reading it must give an empty string and replace the stale text set below.
    SideWrite("UPDATE TEACHERS SET photo_url = NULL");
    st_TeacherInfo read2;
    Put(read2.teacher_id, teacher.teacher_id);
    read2.photo_url = L"stale";
    ASSERT_EQ(store_->QueryTeacherById(read2), POLLSTORE_OK);
    EXPECT_STREQ(read2.teacher_name, "Wang");
    EXPECT_EQ(read2.sex, 1);
    EXPECT_EQ(read2.photo_url, L"");
    EXPECT_EQ(read2.remark, L"head of year");
    read2.sex = 2;
    ASSERT_EQ(store_->ModifyTeacher(read2), POLLSTORE_OK);
    TeacherInfoList teachers;
    ASSERT_EQ(store_->GetTeachersInfo(teachers), POLLSTORE_OK);
    ASSERT_EQ(teachers.size(), 1u);
    EXPECT_EQ(teachers.front().sex, 2);
    ASSERT_EQ(store_->DeleteTeacher(teacher.teacher_id), POLLSTORE_OK);
    // The lookup goes by the name that read2 kept from the earlier query, so it also shows that no
    // other teacher has it.
    EXPECT_EQ(store_->QueryTeacherByName(read2), POLLSTORE_NO_ROW);
}

TEST_F(StoreTest, ClassCourseTeacherAssignment) {
    // Class c1 has two courses and teacher t1 has two classes, so the lookups by class and by
    // teacher both have to return more than one row, and not the same ones.
    const char* rows[][3] = {{"c1", "k1", "t1"}, {"c1", "k2", "t2"}, {"c2", "k1", "t1"}};
    for (const auto& row : rows) {
        st_ClassCourseTeacher cct;
        Put(cct.class_id, row[0]);
        Put(cct.course_id, row[1]);
        Put(cct.teacher_id, row[2]);
        ASSERT_EQ(store_->AddClassCourseTeacher(cct), POLLSTORE_OK);
    }
    st_ClassCourseTeacher change;
    Put(change.class_id, "c1");
    Put(change.course_id, "k2");
    Put(change.teacher_id, "t3");
    // Class and course together pick the row, and the teacher is the value that changes: c1 with
    // k2 goes from t2 to t3.
    ASSERT_EQ(store_->ModifyClassCourseTeacher(change), POLLSTORE_OK);

    st_ClassCourseTeacher which;
    Put(which.class_id, "c1");
    Put(which.course_id, "k2");
    ASSERT_EQ(store_->GetTeacherByClassCourseId(which), POLLSTORE_OK);
    EXPECT_STREQ(which.teacher_id, "t3");

    ClassCourseTeacherList ofClass;
    ASSERT_EQ(store_->GetCourseTeacherByClsId("c1", ofClass), POLLSTORE_OK);
    EXPECT_EQ(ofClass.size(), 2u);
    ClassCourseList ofTeacher;
    ASSERT_EQ(store_->GetClassCourseInfoByTeacherId("t1", ofTeacher), POLLSTORE_OK);
    ASSERT_EQ(ofTeacher.size(), 2u);
    // The assignments of t1 are c1 with k1 and c2 with k1, returned in the order they were added.
    EXPECT_STREQ(ofTeacher.back().class_id, "c2");
    EXPECT_STREQ(ofTeacher.back().course_id, "k1");

    ASSERT_EQ(store_->DeleteClassCourseTeacher("c1", "k1"), POLLSTORE_OK);
    ClassCourseTeacherList all;
    ASSERT_EQ(store_->GetClassCourseTeacherInfo(all), POLLSTORE_OK);
    // Left are c1 with k2 and c2 with k1. Each shares one half of the deleted pair, so matching on
    // a single half would have removed one of them too.
    EXPECT_EQ(all.size(), 2u);
}

TEST_F(StoreTest, StudentsOfAClassWithSeats) {
    st_StudentInfo student;
    Put(student.student_number, "007");
    // The bytes are GBK and not valid UTF-8. They must come back unchanged, so the narrow text of
    // the records cannot be treated as UTF-8 on the caller's side.
    Put(student.student_name, "\xC0\xEE\xCB\xC4");  // 李四
    student.sex = 1;
    Put(student.class_id, "c1");
    Put(student.group_id, "g1");
    Put(student.contactor, "parent");
    Put(student.contactor_mobile, "13800000000");
    Put(student.device_id, "D42");
    Put(student.id_number, "110101200001010000");
    student.remark = L"remark";
    student.photo_url = L"HeadPic\\007.png";
    student.attend_status = 1;
    student.row_num = 3;
    student.col_num = 4;
    ASSERT_EQ(store_->AddStudent(student), POLLSTORE_OK);
    st_StudentInfo other;
    Put(other.class_id, "c2");
    ASSERT_EQ(store_->AddStudent(other), POLLSTORE_OK);

    // The seat was added as row 3, column 4. The checks for 5 and 6 below hold only if this update
    // replaced it.
    ASSERT_EQ(store_->UpdateStudentSeat(student.student_id, 5, 6), POLLSTORE_OK);
    StudentInfoList list;
    ASSERT_EQ(store_->GetStudentsInfo(list, "c1"), POLLSTORE_OK);
    ASSERT_EQ(list.size(), 1u);
    const st_StudentInfo& read = list.front();
    EXPECT_STREQ(read.student_id, student.student_id);
    EXPECT_STREQ(read.student_number, "007");
    EXPECT_STREQ(read.student_name, "\xC0\xEE\xCB\xC4");
    EXPECT_EQ(read.sex, 1);
    EXPECT_STREQ(read.group_id, "g1");
    EXPECT_STREQ(read.contactor, "parent");
    EXPECT_STREQ(read.contactor_mobile, "13800000000");
    EXPECT_STREQ(read.device_id, "D42");
    EXPECT_STREQ(read.id_number, "110101200001010000");
    EXPECT_EQ(read.remark, L"remark");
    EXPECT_EQ(read.photo_url, L"HeadPic\\007.png");
    // The record was added with 1 and reads back as 0, so attendance status does not survive a
    // save and a read.
    EXPECT_EQ(read.attend_status, 0);
    EXPECT_EQ(read.row_num, 5);
    EXPECT_EQ(read.col_num, 6);

    // This has to be a copy. read refers to an element of list, and the query for c2 below refills
    // that list and would leave the reference dangling.
    st_StudentInfo moved = read;
    Put(moved.class_id, "c2");
    ASSERT_EQ(store_->ModifyStudent(moved), POLLSTORE_OK);
    ASSERT_EQ(store_->GetStudentsInfo(list, "c2"), POLLSTORE_OK);
    // The moved student joins the one added to c2 at the start.
    EXPECT_EQ(list.size(), 2u);
    ASSERT_EQ(store_->DeleteStudent(moved.student_id), POLLSTORE_OK);
    // Without a class id the students of every class are listed, and one of the two is left.
    ASSERT_EQ(store_->GetStudentsInfo(list), POLLSTORE_OK);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(StoreTest, CurrentClass) {
    // Room for a key of 20 characters and the terminator.
    char id[21] = "untouched";
    EXPECT_EQ(store_->GetCurrentClass(id), POLLSTORE_NO_ROW);
    EXPECT_STREQ(id, "untouched");
    ASSERT_EQ(store_->AddCurrentClass("c1"), POLLSTORE_OK);
    ASSERT_EQ(store_->AddCurrentClass("c2"), POLLSTORE_OK);
    // The call names just the new class, so it sets every row. Both rows added above become c3,
    // which the count of 2 confirms.
    ASSERT_EQ(store_->ModifyCurrentClass("c3"), POLLSTORE_OK);
    EXPECT_EQ(SideValue("SELECT count(*) FROM CURRENT_CLASS_SET WHERE class_id = 'c3'"), "2");
    ASSERT_EQ(store_->GetCurrentClass(id), POLLSTORE_OK);
    EXPECT_STREQ(id, "c3");
    // A null buffer is accepted: the call still succeeds when there is a row and nowhere to put
    // its id.
    EXPECT_EQ(store_->GetCurrentClass(nullptr), POLLSTORE_OK);
}

TEST_F(StoreTest, UsersKeepOnlyProtectedPasswords) {
    st_UserInfo user;
    Put(user.user_name, "teacher");
    // The quote checks that the password reaches the database as a value and not as part of the
    // SQL text.
    Put(user.passwd, "s3cret'pw");
    ASSERT_EQ(store_->AddUser(user), POLLSTORE_OK);
    EXPECT_EQ(std::strlen(user.user_id), 20u);

    st_UserInfo read;
    Put(read.user_name, "teacher");
    ASSERT_EQ(store_->QueryUserByName(read), POLLSTORE_OK);
    // Reading a user gives the protected form and not the password itself. It is 30 characters
    // long and starts with the marker P1.
    const std::string stored = read.passwd;
    EXPECT_EQ(stored.size(), 30u);
    EXPECT_EQ(stored.substr(0, 2), "P1");
    EXPECT_EQ(stored.find("s3cret"), std::string::npos);
    EXPECT_TRUE(store_->CheckUserPassword("teacher", "s3cret'pw"));
    // The first part of the right password must not be enough, so the check has to compare the
    // whole of it.
    EXPECT_FALSE(store_->CheckUserPassword("teacher", "s3cret"));
    EXPECT_FALSE(store_->CheckUserPassword("nobody", "s3cret'pw"));

    // A record read back and written again keeps its password.
    Put(read.user_name, "teacher2");
    // passwd now holds the protected form. ModifyUser has to recognise it and store it as it is;
    // if it were protected a second time, the check with the clear password would fail.
    ASSERT_EQ(store_->ModifyUser(read), POLLSTORE_OK);
    EXPECT_TRUE(store_->CheckUserPassword("teacher2", "s3cret'pw"));
    // The same password added twice is protected with different salts.
    st_UserInfo twin;
    Put(twin.user_name, "twin");
    Put(twin.passwd, "s3cret'pw");
    ASSERT_EQ(store_->AddUser(twin), POLLSTORE_OK);
    UserInfoList users;
    ASSERT_EQ(store_->GetUsersInfo(users), POLLSTORE_OK);
    ASSERT_EQ(users.size(), 2u);
    EXPECT_STRNE(users.front().passwd, users.back().passwd);

    st_UserInfo missing;
    Put(missing.user_name, "nobody");
    Put(missing.passwd, "kept");
    // No such user exists, so the password already in the record has to stay.
    EXPECT_EQ(store_->QueryUserByName(missing), POLLSTORE_NO_ROW);
    EXPECT_STREQ(missing.passwd, "kept");
    ASSERT_EQ(store_->DeleteUser(twin.user_id), POLLSTORE_OK);
    st_UserInfo byId;
    Put(byId.user_id, twin.user_id);
    EXPECT_EQ(store_->QueryUserById(byId), POLLSTORE_NO_ROW);
}

TEST_F(StoreTest, PasswordInClearIsProtectedAtTheNextGoodCheck) {
    // Written from the side because AddUser would protect the password. This makes a row that
    // still holds it in clear.
    SideWrite("INSERT INTO USERS (user_id, user_name, passwd) VALUES ('u1', 'old', 'plain')");
    EXPECT_FALSE(store_->CheckUserPassword("old", "wrong"));
    // A failed check must not rewrite the row, or a wrong guess could change the stored password.
    EXPECT_EQ(SideValue("SELECT passwd FROM USERS"), "plain");
    // The clear text matches, and this good check also replaces it in the row with the protected
    // form.
    EXPECT_TRUE(store_->CheckUserPassword("old", "plain"));
    const std::string stored = SideValue("SELECT passwd FROM USERS");
    EXPECT_EQ(stored.size(), 30u);
    EXPECT_NE(stored, "plain");
    // The second check runs against the protected form, so it shows that the replacement was made
    // from the right password.
    EXPECT_TRUE(store_->CheckUserPassword("old", "plain"));
}

}  // namespace
