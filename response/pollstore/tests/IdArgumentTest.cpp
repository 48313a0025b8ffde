// Id arguments: a key is at most 20 characters; a longer id is refused before any statement runs.
#include <functional>

#include "StoreFixture.h"

namespace {

using IdCall = std::function<int(Pollstore&, const char*)>;

// One operation with one id position left open. An operation taking several ids gets a case for
// each position to be tested.
struct IdCase {
    const char* name;
    IdCall call;
    int emptyAnswer;  // what the operation answers for an empty id
};

// gtest finds this by overload when it prints a parameter; without it a failure would show the
// bytes of the struct.
void PrintTo(const IdCase& c, std::ostream* out) {
    *out << c.name;
}

// The range is wide so that the dates are valid and the id is the one argument under test.
constexpr const char* kFirst = "2000-01-01";
constexpr const char* kLast = "2099-12-31";

// Seeds rows that a wrongly executed statement could change, and offers Rows and CurrentClass to
// compare the state before and after a call.
class IdArguments : public StoreTest, public testing::WithParamInterface<IdCase> {
protected:
    void SetUp() override {
        // The base fixture has to run first, because the inserts and store_ below depend on it.
        StoreTest::SetUp();
        for (const char* sql :
             {"INSERT INTO CLASSES (class_id, class_name) VALUES ('c1', 'one')",
              "INSERT INTO COURSES (course_id, course_name) VALUES ('k1', 'maths')",
              "INSERT INTO TEACHERS (teacher_id, teacher_name) VALUES ('t1', 'Ms Lin')",
              "INSERT INTO CLASS_COURSE_TEACHERS (class_id, course_id, teacher_id) VALUES ('c1', 'k1', 't1')",
              "INSERT INTO STUDENTS (student_id, class_id, row_num, col_num) VALUES ('s1', 'c1', 1, 1)",
              "INSERT INTO USERS (user_id, user_name) VALUES ('u1', 'lin')",
              "INSERT INTO exercises (exercise_id) VALUES ('e1')",
              "INSERT INTO LEVELS (level_id, level_name) VALUES ('l1', 'A')",
              "INSERT INTO PAPER_TEST_ANSWER_SCORE (id, test_name) VALUES ('p1', 'mid-term')"})
            SideWrite(sql);
        // A fatal failure in SetUp keeps gtest from running the test body, so no case is judged on
        // a half-filled database.
        ASSERT_EQ(store_->AddCurrentClass("c1"), POLLSTORE_OK);
    }

    // Every row of every table, as text.
    std::string Rows() {
        std::string out;
        for (const char* table :
             {"CLASSES", "COURSES", "TEACHERS", "CLASS_COURSE_TEACHERS", "STUDENTS", "CURRENT_CLASS_SET",
              "USERS", "TESTS", "exercises", "LEVELS", "PAPER_TEST_ANSWER_SCORE", "ATTENDANCES",
              "TEST_RESULTS"}) {
            // Reads the tables directly and not through the store, so the snapshot does not depend
            // on the operations being tested.
            EXPECT_EQ(Side().Execute((std::string("SELECT * FROM ") + table).c_str(), STMT_SELECT),
                      EMBEDDED_DB_OK);
            const char* const* values = nullptr;
            const unsigned long* lengths = nullptr;
            int columns = 0;
            out += table;
            while (Side().FetchRow(values, lengths, columns))
                for (int i = 0; i < columns; ++i)
                    out += values[i] ? "|" + std::string(values[i], lengths[i]) : "|<null>";
            out += "\n";
        }
        return out;
    }

    std::string CurrentClass() {
        // The starting text exposes a call that answers OK without writing the id.
        char id[POLLSTORE_KEY_SIZE] = "unchanged";
        EXPECT_EQ(store_->GetCurrentClass(id), POLLSTORE_OK);
        return id;
    }
};

// Each case runs against the whole set of lengths, and the state is compared after each call, so a
// refusal that comes after a partial write is noticed too.
TEST_P(IdArguments, LongerThanAKeyAnswers203AndChangesNothing) {
    const IdCase& c = GetParam();
    // 21 is the shortest refused length, since a key field has 21 bytes including the terminator;
    // 1 << 20 is 1048576 characters, far beyond any field.
    for (const size_t length : {size_t{21}, size_t{40}, size_t{1} << 20}) {
        SCOPED_TRACE(length);
        const std::string id(length, '7');
        const std::string before = Rows();
        EXPECT_EQ(c.call(*store_, id.c_str()), POLLSTORE_BAD_ARGUMENT);
        EXPECT_EQ(Rows(), before);
        EXPECT_EQ(CurrentClass(), "c1");
    }
    // These two calls come after the comparisons because they may reach the database and change
    // it.
    EXPECT_EQ(c.call(*store_, ""), c.emptyAnswer);
    // Twenty characters is the longest valid id, so any answer except a refusal is accepted,
    // including that no row was found.
    EXPECT_NE(c.call(*store_, std::string(20, '7').c_str()), POLLSTORE_BAD_ARGUMENT);
}

// Deduces the list type from the member pointer, so one helper serves operations with different
// records. The list is dropped, as the cases judge the answer code alone.
template <class L>
IdCall ListOf(int (Pollstore::*op)(const char*, L&)) {
    return [op](Pollstore& s, const char* id) {
        L list;
        return (s.*op)(id, list);
    };
}

// A range query with the id in one of its places: 's' student or class, 'c' course.
template <class Out>
IdCall Range(int (Pollstore::*op)(const char*, const char*, const char*, const char*, Out&), char place) {
    // The template argument Out is named at each use because some operations are overloaded on it:
    // QueryPersonalTestResultInfo takes either a frequency record or a list, and the type picks
    // the overload.
    return [op, place](Pollstore& s, const char* id) {
        Out out{};
        // With 's' the id goes first and the course stays empty; with any other place the id is
        // the course and "s1" fills the first position, even for class queries, since the code is
        // what counts.
        return place == 's' ? (s.*op)(id, "", kFirst, kLast, out) : (s.*op)("s1", id, kFirst, kLast, out);
    };
}

// Puts the id at index 0 for the test, 1 for the class or 2 for the course, while the other two
// keep plausible short values.
IdCall ByTestId(int place) {
    return [place](Pollstore& s, const char* id) {
        st_TestResultFrequency out{};
        const char* ids[3] = {"q1", "c1", "k1"};
        ids[place] = id;
        return s.QueryTestResultByTestId(ids[0], ids[1], ids[2], kFirst, kLast, out);
    };
}

constexpr int kBad = POLLSTORE_BAD_ARGUMENT;
using P = Pollstore;

// The third value differs where an empty id is allowed: an empty course in the range queries and
// an empty level id answer OK, and GetCourseTeacherByClsId answers that there is no row. The case
// names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Operations, IdArguments,
    testing::Values(
        IdCase{"DeleteClass", [](P& s, const char* id) { return s.DeleteClass(id); }, kBad},
        IdCase{"DeleteCourse", [](P& s, const char* id) { return s.DeleteCourse(id); }, kBad},
        IdCase{"DeleteTeacher", [](P& s, const char* id) { return s.DeleteTeacher(id); }, kBad},
        IdCase{"DeleteClassCourseTeacherClass",
               [](P& s, const char* id) { return s.DeleteClassCourseTeacher(id, "k1"); }, kBad},
        IdCase{"DeleteClassCourseTeacherCourse",
               [](P& s, const char* id) { return s.DeleteClassCourseTeacher("c1", id); }, kBad},
        IdCase{"GetClassCourseInfoByTeacherId", ListOf(&P::GetClassCourseInfoByTeacherId), kBad},
        IdCase{"GetCourseTeacherByClsId", ListOf(&P::GetCourseTeacherByClsId), POLLSTORE_NO_ROW},
        IdCase{"DeleteStudent", [](P& s, const char* id) { return s.DeleteStudent(id); }, kBad},
        IdCase{"GetStudentsOfClass",
               [](P& s, const char* id) {
                   // This operation takes the list before the id, so ListOf does not fit its
                   // signature.
                   StudentInfoList list;
                   return s.GetStudentsInfo(list, id);
               },
               kBad},
        IdCase{"UpdateStudentSeat", [](P& s, const char* id) { return s.UpdateStudentSeat(id, 3, 4); }, kBad},
        IdCase{"AddCurrentClass", [](P& s, const char* id) { return s.AddCurrentClass(id); }, kBad},
        IdCase{"ModifyCurrentClass", [](P& s, const char* id) { return s.ModifyCurrentClass(id); }, kBad},
        IdCase{"DeleteUser", [](P& s, const char* id) { return s.DeleteUser(id); }, kBad},
        IdCase{"RemoveExercises", [](P& s, const char* id) { return s.RemoveExercises(id); }, kBad},
        IdCase{"DeleteLevel", [](P& s, const char* id) { return s.DeleteLevel(id); }, POLLSTORE_OK},
        IdCase{"DeletePaperTest", [](P& s, const char* id) { return s.DeletePaperTest(id); }, kBad},
        IdCase{"PersonalAttendanceStudent",
               Range<st_AttendanceFrequency>(&P::QueryPersonalAttendanceInfo, 's'), kBad},
        IdCase{"PersonalAttendanceCourse",
               Range<st_AttendanceFrequency>(&P::QueryPersonalAttendanceInfo, 'c'), POLLSTORE_OK},
        IdCase{"ClassAttendance", Range<st_AttendanceFrequency>(&P::QueryClassAttendanceInfo, 's'), kBad},
        IdCase{"PersonalResults", Range<st_TestResultFrequency>(&P::QueryPersonalTestResultInfo, 's'),
               kBad},
        IdCase{"ClassResultsCourse", Range<st_TestResultFrequency>(&P::QueryClassTestResultInfo, 'c'),
               POLLSTORE_OK},
        IdCase{"PersonalAttendanceRows", Range<AttendanceList>(&P::QueryPersonalAttendanceDetailInfo, 's'),
               kBad},
        IdCase{"ClassAttendanceRows", Range<AttendanceList>(&P::QueryClassAttendanceDetailInfo, 's'), kBad},
        IdCase{"PersonalResultRows", Range<TestResultList>(&P::QueryPersonalTestResultDetailInfo, 's'),
               kBad},
        IdCase{"ClassResultRowsCourse", Range<TestResultList>(&P::QueryClassTestResultDetailInfo, 'c'),
               POLLSTORE_OK},
        IdCase{"PersonalResultList", Range<TestResultList>(&P::QueryPersonalTestResultInfo, 's'), kBad},
        IdCase{"ClassResultList", Range<TestResultList>(&P::QueryClassTestResultInfo, 's'), kBad},
        IdCase{"ResultsByTestIdTest", ByTestId(0), kBad}, IdCase{"ResultsByTestIdClass", ByTestId(1), kBad},
        IdCase{"ResultsByTestIdCourse", ByTestId(2), kBad}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, AKeyOfTwentyCharactersIsReadBack) {
    const std::string id(20, '7');
    // Stores a row first, so that ModifyCurrentClass has something to change.
    ASSERT_EQ(store_->AddCurrentClass("c1"), POLLSTORE_OK);
    ASSERT_EQ(store_->ModifyCurrentClass(id.c_str()), POLLSTORE_OK);
    // The buffer has room for exactly 20 characters and the terminator, so a limit that is off by
    // one would show here.
    char read[POLLSTORE_KEY_SIZE] = {};
    ASSERT_EQ(store_->GetCurrentClass(read), POLLSTORE_OK);
    // Comparing with a std::string compares the text and not the addresses.
    EXPECT_EQ(read, id);
}

// Rows another program stored with overlong keys are not reached through them.
TEST_F(StoreTest, LongIdsAreNeverFoundByTheBooleanChecks) {
    const std::string id(40, '7');
    // Written past the store's own checks, since the store would refuse to take such an id.
    SideWrite(("INSERT INTO TESTS (test_id) VALUES ('" + id + "')").c_str());
    SideWrite(("INSERT INTO exercises (exercise_id) VALUES ('" + id + "')").c_str());
    // The row with exactly this key exists, so false must come from the length check and not from
    // a missing row.
    EXPECT_FALSE(store_->JudgeTest(id.c_str()));
    EXPECT_FALSE(store_->CheckExercise(id.c_str()));
}

}  // namespace
