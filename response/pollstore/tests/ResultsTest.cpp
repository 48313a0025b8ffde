// Attendance, test results and the statistics over them.
#include <functional>

#include "StoreFixture.h"

namespace {

// Loads one small set of rows before each test. The expected counts and list sizes below are
// worked out from these rows, so a row added or changed here shifts many of them.
class ResultsTest : public StoreTest {
protected:
    // The base SetUp has to come first, because Attend and Result save through store_.
    void SetUp() override {
        StoreTest::SetUp();
        // Student s1 of class c1: three roll calls in course k1, one in k2, one outside the range.
        Attend("s1", "c1", "k1", "2024/03/01", 1);
        Attend("s1", "c1", "k1", "2024/03/15", 0);
        // Falls on kTo itself, so the counts below hold only if the last day belongs to the range.
        Attend("s1", "c1", "k1", "2024/03/31", 1);
        Attend("s1", "c1", "k2", "2024/03/10", 1);
        // One day past kTo. If it were counted, the absences of s1 in k1 would be 2 and not 1.
        Attend("s1", "c1", "k1", "2024/04/01", 0);
        // A second student of the same class makes the class totals differ from those of s1 alone.
        Attend("s2", "c1", "k1", "2024/03/02", 0);
        Result("t1", "s1", "c1", "k1", "2024/03/01", 1);
        Result("t1", "s2", "c1", "k1", "2024/03/01", 0);
        Result("t2", "s1", "c1", "k1", "2024/03/31", 0);
        Result("t2", "s1", "c1", "k2", "2024/03/20", 1);
        // Same test and course but another class, so a query by test that ignored the class would
        // count one right answer too many.
        Result("t1", "s3", "c2", "k1", "2024/03/05", 1);
    }

    void Attend(const char* student, const char* cls, const char* course, const char* date, int status) {
        st_Attendances a;
        Put(a.student_id, student);
        Put(a.class_id, cls);
        Put(a.course_id, course);
        Put(a.attending_date, date);
        Put(a.attending_time, "08:00:00");
        a.status = status;
        ASSERT_EQ(store_->SaveAttendanceInfo(a), POLLSTORE_OK);
        // Saving does not write the new key back into the record, unlike AddClass, which fills
        // class_id. To get the key a caller has to query the row.
        EXPECT_STREQ(a.attending_id, "");
    }

    void Result(const char* test, const char* student, const char* cls, const char* course, const char* date,
                int result) {
        st_TestResult r;
        Put(r.test_id, test);
        Put(r.student_id, student);
        Put(r.class_id, cls);
        Put(r.course_id, course);
        // The quote would end the string early in SQL put together by pasting text, so these saves
        // also check that values reach the statement intact.
        Put(r.student_answer, "AB'C");
        Put(r.using_time, "00:00:12");
        Put(r.test_date, date);
        // The score follows from the result: 5 for a right answer and 0 for a wrong one.
        r.score = result * 5;
        r.result = result;
        ASSERT_EQ(store_->SaveTestResultInfo(r), POLLSTORE_OK);
        EXPECT_STREQ(r.test_result_id, "");
    }
};

// One query with its arguments already bound, the code it must return and the two counts it must
// produce. first is the number of present or right rows, second the number of absent or wrong
// ones.
struct CountCase {
    const char* name;
    std::function<int(Pollstore&, int&, int&)> call;
    int code;
    int first;
    int second;
};

// ResultsTest already brings in testing::Test, so the parameter comes through WithParamInterface.
// TestWithParam would add a second Test base and make its members ambiguous.
class CountQueries : public ResultsTest, public testing::WithParamInterface<CountCase> {};

TEST_P(CountQueries, CountFlagOneThenZero) {
    // No count can be -1, so a value still at -1 afterwards was not counted.
    int first = -1, second = -1;
    EXPECT_EQ(GetParam().call(*store_, first, second), GetParam().code);
    EXPECT_EQ(first, GetParam().first);
    EXPECT_EQ(second, GetParam().second);
}

// Turns a personal or class attendance query into the common shape of CountCase. The lambda runs
// long after this function has returned, so it captures by value. That copies the pointers and not
// the text, so the arguments have to be string literals or other storage that lasts as long.
std::function<int(Pollstore&, int&, int&)> Attendance(
    int (Pollstore::*op)(const char*, const char*, const char*, const char*, st_AttendanceFrequency&),
    const char* id, const char* course, const char* first, const char* last) {
    return [=](Pollstore& s, int& a, int& b) {
        // Starting at -1 shows whether a refused query left the result struct alone. A start at 0
        // would look the same as an empty range.
        st_AttendanceFrequency out{-1, -1};
        const int code = (s.*op)(id, course, first, last, out);
        a = out.present;
        b = out.absent;
        return code;
    };
}

std::function<int(Pollstore&, int&, int&)> Results(int (Pollstore::*op)(const char*, const char*, const char*,
                                                                        const char*, st_TestResultFrequency&),
                                                   const char* id, const char* course, const char* first,
                                                   const char* last) {
    return [=](Pollstore& s, int& a, int& b) {
        st_TestResultFrequency out{-1, -1};
        const int code = (s.*op)(id, course, first, last, out);
        a = out.right;
        b = out.wrong;
        return code;
    };
}

// This query filters by test, class and course, one argument more than the others take, so it does
// not fit the member pointer type of Results.
std::function<int(Pollstore&, int&, int&)> ByTest(const char* test, const char* cls, const char* course,
                                                  const char* first, const char* last) {
    return [=](Pollstore& s, int& a, int& b) {
        st_TestResultFrequency out{-1, -1};
        const int code = s.QueryTestResultByTestId(test, cls, course, first, last, out);
        a = out.right;
        b = out.wrong;
        return code;
    };
}

constexpr auto kPersonalAttendance = &Pollstore::QueryPersonalAttendanceInfo;
constexpr auto kClassAttendance = &Pollstore::QueryClassAttendanceInfo;
// The type is spelled out because QueryPersonalTestResultInfo is overloaded: one form counts and
// another fills a TestResultList. With auto the compiler could not choose between them. The
// attendance pointers above have no such need.
int (Pollstore::*const kPersonalResults)(const char*, const char*, const char*, const char*,
                                         st_TestResultFrequency&) = &Pollstore::QueryPersonalTestResultInfo;
int (Pollstore::*const kClassResults)(const char*, const char*, const char*, const char*,
                                      st_TestResultFrequency&) = &Pollstore::QueryClassTestResultInfo;
// Both ends belong to the range, and the fixture has rows on each of them.
const char* const kFrom = "2024/03/01";
const char* const kTo = "2024/03/31";

// For s1 in k1 the range holds 03/01 present, 03/15 absent and 03/31 present, which gives 2, 1. An
// empty course means every course for the personal and class queries and adds the k2 row: 3, 1.
// Class c1 in k1 adds the absence of s2: 2, 2. A null course is refused, and the query by test
// refuses an empty one as well. The rows that expect 203 also expect -1, -1, so a refusal must not
// write the counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountQueries,
    testing::Values(
        CountCase{"PersonalAttendanceOneCourse", Attendance(kPersonalAttendance, "s1", "k1", kFrom, kTo), 200,
                  2, 1},
        CountCase{"PersonalAttendanceEveryCourse", Attendance(kPersonalAttendance, "s1", "", kFrom, kTo), 200,
                  3, 1},
        CountCase{"PersonalAttendanceLastDayOnly",
                  Attendance(kPersonalAttendance, "s1", "", "2024/03/31", "2024/03/31"), 200, 1, 0},
        CountCase{"PersonalAttendanceEmptyRange",
                  Attendance(kPersonalAttendance, "s1", "", "2023/01/01", "2023/12/31"), 200, 0, 0},
        CountCase{"PersonalAttendanceNullCourse", Attendance(kPersonalAttendance, "s1", nullptr, kFrom, kTo),
                  203, -1, -1},
        CountCase{"PersonalAttendanceNoStudent", Attendance(kPersonalAttendance, "", "", kFrom, kTo), 203, -1,
                  -1},
        CountCase{"PersonalAttendanceNoLastDate", Attendance(kPersonalAttendance, "s1", "", kFrom, nullptr),
                  203, -1, -1},
        CountCase{"ClassAttendance", Attendance(kClassAttendance, "c1", "k1", kFrom, kTo), 200, 2, 2},
        CountCase{"ClassAttendanceNoFirstDate", Attendance(kClassAttendance, "c1", "", "", kTo), 203, -1, -1},
        CountCase{"PersonalResults", Results(kPersonalResults, "s1", "", kFrom, kTo), 200, 2, 1},
        CountCase{"PersonalResultsOneCourse", Results(kPersonalResults, "s1", "k1", kFrom, kTo), 200, 1, 1},
        CountCase{"ClassResults", Results(kClassResults, "c1", "", kFrom, kTo), 200, 2, 2},
        CountCase{"ClassResultsNullCourse", Results(kClassResults, "c1", nullptr, kFrom, kTo), 203, -1, -1},
        CountCase{"ByTest", ByTest("t1", "c1", "k1", kFrom, kTo), 200, 1, 1},
        CountCase{"ByTestOtherClass", ByTest("t1", "c2", "k1", kFrom, kTo), 200, 1, 0},
        CountCase{"ByTestEmptyCourse", ByTest("t1", "c1", "", kFrom, kTo), 203, -1, -1},
        CountCase{"ByTestNoTest", ByTest(nullptr, "c1", "k1", kFrom, kTo), 203, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixture saved six attendances and five results. A repeated key would lower either count, and
// an attendance key that is not 20 characters long would drop out of the first.
TEST_F(ResultsTest, SavedRowsGetNewKeys) {
    EXPECT_EQ(
        SideValue("SELECT count(DISTINCT attending_id) FROM ATTENDANCES WHERE length(attending_id) = 20"),
        "6");
    EXPECT_EQ(SideValue("SELECT count(DISTINCT test_result_id) FROM TEST_RESULTS"), "5");
}

TEST_F(ResultsTest, AttendanceRowsAndModify) {
    AttendanceList list;
    ASSERT_EQ(store_->QueryPersonalAttendanceDetailInfo("s1", "k1", kFrom, kTo, list), POLLSTORE_OK);
    ASSERT_EQ(list.size(), 3u);
    // The earliest row is also the first one saved, so this holds for either order.
    EXPECT_STREQ(list.front().attending_date, "2024/03/01");
    EXPECT_STREQ(list.front().attending_time, "08:00:00");
    EXPECT_STREQ(list.front().class_id, "c1");
    EXPECT_EQ(list.front().status, 1);

    // A copy, because the next query refills the list the record came from.
    st_Attendances changed = list.front();
    changed.status = 0;
    // No fixture row is in k9, so the query for it can find nothing but the modified row.
    Put(changed.course_id, "k9");
    ASSERT_EQ(store_->ModifyAttendanceInfo(changed), POLLSTORE_OK);
    ASSERT_EQ(store_->QueryClassAttendanceDetailInfo("c1", "k9", kFrom, kTo, list), POLLSTORE_OK);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_STREQ(list.front().attending_id, changed.attending_id);
    EXPECT_EQ(list.front().status, 0);
    EXPECT_EQ(store_->QueryClassAttendanceDetailInfo("c1", nullptr, kFrom, kTo, list),
              POLLSTORE_BAD_ARGUMENT);
    // The refused query leaves the list of the earlier one as it was.
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(ResultsTest, ResultRowsListFormsMatchDetailForms) {
    TestResultList detail, listForm;
    ASSERT_EQ(store_->QueryPersonalTestResultDetailInfo("s1", "", kFrom, kTo, detail), POLLSTORE_OK);
    ASSERT_EQ(store_->QueryPersonalTestResultInfo("s1", "", kFrom, kTo, listForm), POLLSTORE_OK);
    ASSERT_EQ(detail.size(), 3u);
    // Has to be fatal: the loop below ends on the first list alone and would run past the end of a
    // shorter second one.
    ASSERT_EQ(listForm.size(), detail.size());
    // memcmp also compares padding and the bytes behind each string's terminator, so both forms
    // have to fill the whole record alike and not just give equal text.
    for (auto a = detail.begin(), b = listForm.begin(); a != detail.end(); ++a, ++b)
        EXPECT_EQ(std::memcmp(&*a, &*b, sizeof(st_TestResult)), 0);
    EXPECT_STREQ(detail.front().student_answer, "AB'C");
    EXPECT_STREQ(detail.front().using_time, "00:00:12");
    EXPECT_EQ(detail.front().score, 5);

    ASSERT_EQ(store_->QueryClassTestResultDetailInfo("c1", "k1", kFrom, kTo, detail), POLLSTORE_OK);
    ASSERT_EQ(store_->QueryClassTestResultInfo("c1", "k1", kFrom, kTo, listForm), POLLSTORE_OK);
    // In k1 class c1 has t1 for s1, t1 for s2 and t2 for s1. The k2 row of s1 falls out.
    EXPECT_EQ(detail.size(), 3u);
    EXPECT_EQ(listForm.size(), 3u);
}

TEST_F(ResultsTest, ModifyTestResultMovesItToTheRecordsClassAndCourse) {
    TestResultList list;
    ASSERT_EQ(store_->QueryClassTestResultDetailInfo("c2", "", kFrom, kTo, list), POLLSTORE_OK);
    ASSERT_EQ(list.size(), 1u);
    // The one result of class c2 is that of s3. It is copied because the list is filled again
    // below.
    st_TestResult moved = list.front();
    Put(moved.class_id, "c3");
    Put(moved.course_id, "k3");
    moved.result = 0;
    ASSERT_EQ(store_->ModifyTestResultInfo(moved), POLLSTORE_OK);
    ASSERT_EQ(store_->QueryClassTestResultDetailInfo("c3", "k3", kFrom, kTo, list), POLLSTORE_OK);
    ASSERT_EQ(list.size(), 1u);
    // The same key under the new class and course shows that the row was changed in place and not
    // saved as a second one.
    EXPECT_STREQ(list.front().test_result_id, moved.test_result_id);
    EXPECT_EQ(list.front().result, 0);
}

}  // namespace
