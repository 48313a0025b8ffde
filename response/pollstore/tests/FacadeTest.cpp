// Lifecycle, the write path's failures, safe values and what other processes see.
#include <filesystem>
#include <memory>

#include "StoreFixture.h"
#include "oscore/Process.h"
#include "oscore/Sync.h"

namespace {

// The public m_pInstance must hold the same pointer that GetInstance hands out, for callers that
// use either.
TEST(PollstoreInstance, OneObjectForTheProcess) {
    EXPECT_EQ(Pollstore::GetInstance(), Pollstore::GetInstance());
    EXPECT_EQ(Pollstore::GetInstance(), Pollstore::m_pInstance);
}

// Uses the singleton directly instead of the StoreTest fixture, because the first Init has to
// fail.
TEST(PollstoreInit, FailedOpenAnswers201AndALaterInitOpens) {
    wbtesting::TempDir dir;
    Pollstore* store = Pollstore::GetInstance();
    // A directory under the database's name cannot be opened as a file, which makes the open fail
    // without touching permissions.
    std::filesystem::create_directories(dir / "folder.db");
    pollcellar::SetDatabaseFile((dir / "folder.db").string());
    EXPECT_EQ(store->Init(), POLLSTORE_DB_OPEN_FAILED);
    EXPECT_NE(store->GetErrCode(), 0u);
    const char* text = nullptr;
    store->GetErrInfo(text);
    ASSERT_NE(text, nullptr);
    EXPECT_STRNE(text, "");
    pollcellar::SetDatabaseFile((dir / "good.db").string());
    EXPECT_EQ(store->Init(), POLLSTORE_OK);
    // Init on a store that is already open answers OK as well, so callers may repeat it.
    EXPECT_EQ(store->Init(), POLLSTORE_OK);
    store->Close();
    // The file setting belongs to the process and not to this test, so it is cleared instead of
    // left pointing into this test's own directory.
    pollcellar::SetDatabaseFile({});
}

TEST_F(StoreTest, CloseThenInitOpensTheSameRowsAgain) {
    st_CourseInfo course;
    Put(course.course_name, "Maths");
    ASSERT_EQ(store_->AddCourse(course), POLLSTORE_OK);
    store_->Close();
    CourseInfoList list;
    // A closed store must refuse the read; it does not open itself again on demand.
    EXPECT_NE(store_->GetCoursesInfo(list), POLLSTORE_OK);
    ASSERT_EQ(store_->Init(), POLLSTORE_OK);
    ASSERT_EQ(store_->GetCoursesInfo(list), POLLSTORE_OK);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_STREQ(list.front().course_name, "Maths");
    // ShutDownMysql is held to the same rule as Close: a later Init opens the store again.
    store_->ShutDownMysql();
    ASSERT_EQ(store_->Init(), POLLSTORE_OK);
}

TEST_F(StoreTest, FailedCommitAnswersFailureAndLeavesRowsAsBefore) {
    st_ClassInfo kept;
    Put(kept.class_name, "kept");
    ASSERT_EQ(store_->AddClass(kept), POLLSTORE_OK);
    // Arms the failure for a single commit, so it is armed again before the update below.
    pollcellar::FailNextCommits(1);
    st_ClassInfo lost;
    Put(lost.class_name, "lost");
    const int code = store_->AddClass(lost);
    EXPECT_NE(code, POLLSTORE_OK);
    // Rules out a refusal by the argument checks, which would mean the commit was never reached.
    EXPECT_NE(code, POLLSTORE_BAD_ARGUMENT);
    Put(kept.class_name, "changed");
    pollcellar::FailNextCommits(1);
    EXPECT_NE(store_->ModifyClass(kept), POLLSTORE_OK);
    // One row with its old name proves both halves: the insert of "lost" and the update to
    // "changed" were undone.
    ClassInfoList list;
    ASSERT_EQ(store_->GetClassesInfo(list), POLLSTORE_OK);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_STREQ(list.front().class_name, "kept");
}

TEST_F(StoreTest, StatementRefusedByTriggerAnswersEngineCodeAndKeepsRows) {
    st_CourseInfo course;
    Put(course.course_name, "first");
    ASSERT_EQ(store_->AddCourse(course), POLLSTORE_OK);
    // The trigger fires on updates alone and aborts them with its own text, so the failure comes
    // from the engine in the middle of a statement.
    SideWrite("CREATE TRIGGER refuse BEFORE UPDATE ON COURSES BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Put(course.course_name, "second");
    const int code = store_->ModifyCourse(course);
    EXPECT_NE(code, POLLSTORE_OK);
    // The operation returns the engine's code itself, the same one that GetErrCode reports
    // afterwards.
    EXPECT_EQ(static_cast<unsigned>(code), store_->GetErrCode());
    const char* text = nullptr;
    store_->GetErrInfo(text);
    EXPECT_STREQ(text, "refused");
    st_CourseInfo read;
    Put(read.course_id, course.course_id);
    ASSERT_EQ(store_->QueryCourseById(read), POLLSTORE_OK);
    EXPECT_STREQ(read.course_name, "first");
}

TEST_F(StoreTest, FailedListReadLeavesTheListAsItWas) {
    SideWrite("DROP TABLE COURSES");
    // Two default entries let the check tell an untouched list from one that was cleared before
    // the read failed.
    CourseInfoList list(2);
    EXPECT_NE(store_->GetCoursesInfo(list), POLLSTORE_OK);
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(StoreTest, QuotesNulAndCp936RoundTripUnchanged) {
    st_TeacherInfo teacher;
    const std::string name = "O'Brien \"x\" '); DROP TABLE TEACHERS; -- \xD5\xC5\xC0\xCF\xCA\xA6";  // 张老师
    Put(teacher.teacher_name, name);
    // The explicit length of 7 keeps the NUL in the middle; built from the literal alone, the
    // string would end after its first three characters.
    teacher.remark = std::wstring(L"a'b\0c\u4E2D\u6587", 7);
    teacher.photo_url = L"HeadPic\\\u5F20.png";
    ASSERT_EQ(store_->AddTeacher(teacher), POLLSTORE_OK);
    st_TeacherInfo read;
    Put(read.teacher_name, name);
    ASSERT_EQ(store_->QueryTeacherByName(read), POLLSTORE_OK);
    EXPECT_EQ(std::string(read.teacher_name), name);
    EXPECT_EQ(read.remark, teacher.remark);
    EXPECT_EQ(read.photo_url, teacher.photo_url);
    // 4F is O and 27 is a single quote, so the quote is stored once, with no escape character left
    // in the data.
    EXPECT_EQ(SideValue("SELECT hex(teacher_name) FROM TEACHERS").substr(0, 4), "4F27");
    // The table still exists with its one row, so the DROP TABLE inside the name was stored as
    // text and not run.
    EXPECT_EQ(SideCount("TEACHERS"), 1);
}

TEST_F(StoreTest, UnterminatedFieldAnswers203AndRunsNothing) {
    st_CourseInfo course;
    // Fills the whole array and leaves no terminator, so the end of the text cannot be found
    // inside the field.
    std::memset(course.course_name, 'x', sizeof course.course_name);
    EXPECT_EQ(store_->AddCourse(course), POLLSTORE_BAD_ARGUMENT);
    EXPECT_EQ(SideCount("COURSES"), 0);
    st_ClassInfo cls;
    std::memset(cls.class_id, '1', sizeof cls.class_id);
    // The same rule covers a key used for a lookup, not just values to be written.
    EXPECT_EQ(store_->QueryClassById(cls), POLLSTORE_BAD_ARGUMENT);
}

TEST_F(StoreTest, FetchedTextTooLongForItsFieldLeavesItEmpty) {
    // This name has 51 characters and the one below has 50, one on each side of what course_name
    // can hold with its terminator.
    SideWrite(
        "INSERT INTO COURSES (course_id, course_name) VALUES ('k1', "
        "'123456789012345678901234567890123456789012345678901')");
    SideWrite(
        "INSERT INTO COURSES (course_id, course_name) VALUES ('k2', "
        "'12345678901234567890123456789012345678901234567890')");
    st_CourseInfo course;
    Put(course.course_id, "k1");
    // The overlong value does not fail the read: the row is found, and the field is left empty
    // instead of cut short.
    ASSERT_EQ(store_->QueryCourseById(course), POLLSTORE_OK);
    EXPECT_STREQ(course.course_name, "");
    Put(course.course_id, "k2");
    ASSERT_EQ(store_->QueryCourseById(course), POLLSTORE_OK);
    EXPECT_EQ(std::strlen(course.course_name), 50u);
}

// Run only as the child of SecondProcessSeesCommittedRows.
TEST(PollstoreChild, DISABLED_ReadsCommittedClass) {
    const char* file = std::getenv("POLLSTORE_CHILD_DB");
    const char* id = std::getenv("POLLSTORE_CHILD_CLASS");
    // Without the parent's variables there is nothing to open, so a run of the disabled tests by
    // hand skips this one instead of failing.
    if (!file || !id) GTEST_SKIP() << "only run by the parent test";
    pollcellar::SetDatabaseFile(file);
    Pollstore* store = Pollstore::GetInstance();
    ASSERT_EQ(store->Init(), POLLSTORE_OK);
    st_ClassInfo cls;
    Put(cls.class_id, id);
    ASSERT_EQ(store->QueryClassById(cls), POLLSTORE_OK);
    EXPECT_STREQ(cls.class_name, "seen");
    store->Close();
}

// The parent keeps its store open while a second process opens the same file, so the row must be
// visible through the file and not just in the parent's memory.
TEST_F(StoreTest, SecondProcessSeesCommittedRows) {
    st_ClassInfo cls;
    Put(cls.class_name, "seen");
    ASSERT_EQ(store_->AddClass(cls), POLLSTORE_OK);
    setenv("POLLSTORE_CHILD_DB", File().c_str(), 1);
    setenv("POLLSTORE_CHILD_CLASS", cls.class_id, 1);
    // The child is this same test binary, found through the link that Linux keeps for the running
    // process.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    auto child = os::StartProcess(self, {"--gtest_filter=PollstoreChild.DISABLED_ReadsCommittedClass",
                                         "--gtest_also_run_disabled_tests"});
    // The variables are cleared before the checks below, so a failed start does not leave them set
    // for later tests. The child has its own copy of the environment by now.
    unsetenv("POLLSTORE_CHILD_DB");
    unsetenv("POLLSTORE_CHILD_CLASS");
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(os::WaitForSingleObject(*child, os::kInfinite), os::kWaitObject0);
    // A gtest program exits with 0 when no test failed, which is how the child's checks reach this
    // process.
    EXPECT_EQ(child->ExitCode(), 0u);
}

}  // namespace
