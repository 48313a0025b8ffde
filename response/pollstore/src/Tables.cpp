/*
 * Binds the members of each record type to SQL column names, in the order in which the helpers of
 * Tables.h build their insert, update and select lists. The key columns lead each table's array,
 * because UpdateRecord puts the first columns in the WHERE part and the remaining ones in SET.
 * Members bound through Col need no further code here; the answers of a paper test have their own
 * put and get pair, which moves an array of fixed-size entries as one blob. That pair takes the
 * number of entries from question_number, so this member must be filled before the blob is
 * unpacked.
 */
#include "Tables.h"

#include <algorithm>
#include <cstring>

namespace pollstore {
namespace {

using P = st_PaperTestAnswerScore;
constexpr size_t kEntrySize = sizeof(st_AnswerScore);
constexpr size_t kAnswersSize = kEntrySize * POLLSTORE_MAX_QUESTIONS;

// Clamping keeps both directions inside answer_score whatever count the record or the row holds:
// -3 gives 0, and a count above POLLSTORE_MAX_QUESTIONS gives that maximum.
size_t UsedEntries(const P& paper) {
    return static_cast<size_t>(std::clamp(paper.question_number, 0, POLLSTORE_MAX_QUESTIONS));
}

void PutAnswers(IRSDBAccess& access, const P& paper) {
    // The blob is the raw memory of the used entries, so its length follows the count, and zero
    // questions give a blob of length 0. Entries past the count are not stored. The layout of
    // st_AnswerScore is therefore the stored format: changing a field size makes existing rows
    // unpack wrongly.
    access.Blob(paper.answer_score, UsedEntries(paper) * kEntrySize);
}

// Each part of an entry is a terminated text; one that is not ends at its last byte.
void Terminate(st_AnswerScore& entry) {
    // A text shorter than its array is not altered by this, since its terminator comes earlier;
    // one that fills the array loses its last character.
    entry.question_no[sizeof entry.question_no - 1] = '\0';
    entry.answer[sizeof entry.answer - 1] = '\0';
    entry.score[sizeof entry.score - 1] = '\0';
}

void GetAnswers(P& paper, const char* value, unsigned long length) {
    // This check also bounds the copy into scratch. A null or overlong value leaves the entries
    // exactly as they were in the record.
    if (!value || length > kAnswersSize) return;
    // The zeroed buffer stands in for whatever a short blob lacks. With a count of 3 and a blob
    // holding two entries, the third is copied from zeros and comes out as empty texts.
    char scratch[kAnswersSize] = {};
    std::memcpy(scratch, value, length);
    // Entries past the count are not touched, even when the blob carries more of them.
    for (size_t i = 0; i < UsedEntries(paper); ++i) {
        std::memcpy(&paper.answer_score[i], scratch + i * kEntrySize, kEntrySize);
        Terminate(paper.answer_score[i]);
    }
}

}  // namespace

const Column<st_ClassInfo> TBClasses::kColumns[4] = {
    Col<&st_ClassInfo::class_id>("class_id"),
    Col<&st_ClassInfo::class_name>("class_name"),
    Col<&st_ClassInfo::grade_id>("grade_id"),
    Col<&st_ClassInfo::enrollment_date>("enrollment_date"),
};

// The array bound repeats the count given in Tables.h, so a new column needs both changed; more
// initialisers than the bound do not compile.
const Column<st_CourseInfo> TBCourses::kColumns[2] = {
    Col<&st_CourseInfo::course_id>("course_id"),
    Col<&st_CourseInfo::course_name>("course_name"),
};

const Column<st_TeacherInfo> TBTeachers::kColumns[5] = {
    Col<&st_TeacherInfo::teacher_id>("teacher_id"),
    Col<&st_TeacherInfo::teacher_name>("teacher_name"),
    Col<&st_TeacherInfo::sex>("sex"),
    Col<&st_TeacherInfo::photo_url>("photo_url"),
    Col<&st_TeacherInfo::remark>("remark"),
};

// The first two columns together identify an assignment: an UpdateRecord with keys = 2 matches on
// class_id and course_id and sets teacher_id alone.
const Column<st_ClassCourseTeacher> TBClassCourseTeacher::kColumns[3] = {
    Col<&st_ClassCourseTeacher::class_id>("class_id"),
    Col<&st_ClassCourseTeacher::course_id>("course_id"),
    Col<&st_ClassCourseTeacher::teacher_id>("teacher_id"),
};

// Belongs to no table class, so it goes to the StartSelect overload that takes the table name. The
// extern declaration in the header gives this const array external linkage.
const Column<st_ClassCourse> kClassCourseColumns[2] = {
    Col<&st_ClassCourse::class_id>("class_id"),
    Col<&st_ClassCourse::course_id>("course_id"),
};

// The insert's order: photo_url comes before the seat and the remark.
const Column<st_StudentInfo> TBStudents::kColumns[14] = {
    Col<&st_StudentInfo::student_id>("student_id"),
    Col<&st_StudentInfo::student_number>("student_number"),
    Col<&st_StudentInfo::student_name>("student_name"),
    Col<&st_StudentInfo::sex>("sex"),
    Col<&st_StudentInfo::class_id>("class_id"),
    Col<&st_StudentInfo::group_id>("group_id"),
    Col<&st_StudentInfo::contactor>("contactor"),
    Col<&st_StudentInfo::contactor_mobile>("contactor_mobile"),
    Col<&st_StudentInfo::device_id>("device_id"),
    Col<&st_StudentInfo::id_number>("id_number"),
    Col<&st_StudentInfo::photo_url>("photo_url"),
    Col<&st_StudentInfo::row_num>("row_num"),
    Col<&st_StudentInfo::col_num>("col_num"),
    Col<&st_StudentInfo::remark>("remark"),
};

const Column<st_UserInfo> TBUsers::kColumns[3] = {
    Col<&st_UserInfo::user_id>("user_id"),
    Col<&st_UserInfo::user_name>("user_name"),
    Col<&st_UserInfo::passwd>("passwd"),
};

const Column<st_Test> TBTests::kColumns[11] = {
    Col<&st_Test::test_id>("test_id"),
    Col<&st_Test::used_times>("used_times"),
    Col<&st_Test::content>("content"),
    Col<&st_Test::option_count>("option_count"),
    Col<&st_Test::option_type>("option_type"),
    Col<&st_Test::test_type>("test_type"),
    Col<&st_Test::model_answer>("model_answer"),
    Col<&st_Test::limit_time>("limit_time"),
    Col<&st_Test::score>("score"),
    Col<&st_Test::interaction_id>("interaction_id"),
    Col<&st_Test::course_name>("course_name"),
};

const Column<st_Exercises> TBExercises::kColumns[8] = {
    Col<&st_Exercises::exercise_id>("exercise_id"), Col<&st_Exercises::exercise_type>("exercise_type"),
    Col<&st_Exercises::used_times>("used_times"),   Col<&st_Exercises::test_count>("test_count"),
    Col<&st_Exercises::limit_time>("limit_time"),   Col<&st_Exercises::exercise_name>("exercise_name"),
    Col<&st_Exercises::course_id>("course_id"),     Col<&st_Exercises::class_id>("class_id"),
};

const Column<st_Level> TBLevels::kColumns[4] = {
    Col<&st_Level::level_id>("level_id"),
    Col<&st_Level::level_name>("level_name"),
    Col<&st_Level::lower_bound>("lower_bound"),
    Col<&st_Level::upper_bound>("upper_bound"),
};

// question_number must stay ahead of answer_score: GetAnswers reads the count from the record, so
// a fill in column order has it ready by then.
const Column<st_PaperTestAnswerScore> TBPaperTest::kColumns[7] = {
    Col<&P::id>("id"),
    Col<&P::test_name>("test_name"),
    Col<&P::score_type>("score_type"),
    Col<&P::time>("time"),
    Col<&P::question_number>("question_number"),
    Col<&P::total_score>("total_score"),
    {"answer_score", PutAnswers, GetAnswers},
};

const Column<st_Attendances> TBAttendances::kColumns[7] = {
    Col<&st_Attendances::attending_id>("attending_id"),
    Col<&st_Attendances::student_id>("student_id"),
    Col<&st_Attendances::class_id>("class_id"),
    Col<&st_Attendances::course_id>("course_id"),
    Col<&st_Attendances::attending_date>("attending_date"),
    Col<&st_Attendances::attending_time>("attending_time"),
    Col<&st_Attendances::status>("status"),
};

const Column<st_TestResult> TBTestResults::kColumns[10] = {
    Col<&st_TestResult::test_result_id>("test_result_id"),
    Col<&st_TestResult::test_id>("test_id"),
    Col<&st_TestResult::class_id>("class_id"),
    Col<&st_TestResult::course_id>("course_id"),
    Col<&st_TestResult::student_id>("student_id"),
    Col<&st_TestResult::student_answer>("student_answer"),
    Col<&st_TestResult::using_time>("using_time"),
    Col<&st_TestResult::test_date>("test_date"),
    Col<&st_TestResult::score>("score"),
    Col<&st_TestResult::result>("result"),
};

}  // namespace pollstore
