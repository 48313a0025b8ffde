/*
 * Defines the plain records in which rows pass between the store and its callers, together with
 * the result codes and the list types. A record refers to another by its key text, never by a
 * pointer, so a student names its class through class_id. Members have default values, which makes
 * a new record one of empty texts and zeros. The size checks at the end turn an accidental change
 * of layout into a compile error.
 */
#pragma once
// The records the response data store hands to the response activities and statistics. Text fields
// hold a terminated code page 936 text of at most their width minus one bytes; ids are 20-character
// keys. Lists of records are owned by the caller.
#include <cstddef>
#include <list>
#include <string>

// CommitFailureCode treats the range from POLLSTORE_OK to POLLSTORE_BAD_ARGUMENT as the store's
// own codes, so a new code must fall inside the bounds tested there.
enum PollstoreResult {
    POLLSTORE_OK = 200,
    POLLSTORE_DB_OPEN_FAILED = 201,
    POLLSTORE_NO_ROW = 202,
    POLLSTORE_BAD_ARGUMENT = 203,
};

// 20 characters and the terminator, the width of the id fields below.
inline constexpr size_t POLLSTORE_KEY_SIZE = 21;
// Sets the size of every st_PaperTestAnswerScore, so changing it changes that record's layout.
inline constexpr int POLLSTORE_MAX_QUESTIONS = 200;

// The two texts take 52 bytes, so grade_id follows without a gap; the date ends at byte 67 and one
// byte of padding makes 68.
struct st_ClassInfo {
    char class_id[21] = {};
    char class_name[31] = {};
    int grade_id = 0;
    char enrollment_date[11] = {};
};

struct st_CourseInfo {
    char course_id[21] = {};
    char course_name[51] = {};
};

struct st_TeacherInfo {
    char teacher_id[21] = {};
    char teacher_name[51] = {};
    int sex = 0;
    std::wstring photo_url;
    std::wstring remark;
};

struct st_ClassCourseTeacher {
    char class_id[21] = {};
    char course_id[21] = {};
    char teacher_id[21] = {};
};

struct st_ClassCourse {
    char class_id[21] = {};
    char course_id[21] = {};
};

struct st_StudentInfo {
    char student_id[21] = {};
    char student_number[21] = {};
    char student_name[51] = {};
    int sex = 0;
    char class_id[21] = {};
    char group_id[21] = {};
    char contactor[51] = {};
    char contactor_mobile[21] = {};
    // The keypad number as decimal text, such as "11".
    char device_id[21] = {};
    char id_number[31] = {};
    std::wstring remark;
    int attend_status = 0;  // kept in memory by the activities, never stored
    std::wstring photo_url;
    int row_num = 0;
    int col_num = 0;
};

struct st_UserInfo {
    char user_id[21] = {};
    char user_name[51] = {};
    char passwd[31] = {};  // protected form
};

struct st_Test {
    char test_id[21] = {};
    int used_times = 0;
    std::wstring content;
    int option_count = 0;
    int option_type = 0;
    int test_type = 0;
    char model_answer[17] = {};
    char limit_time[11] = {};
    float score = 0;
    int interaction_id = 0;
    char course_name[51] = {};
};

struct st_Exercises {
    char exercise_id[21] = {};
    int exercise_type = 0;
    int used_times = 0;
    int test_count = 0;
    char limit_time[9] = {};
    char exercise_name[51] = {};
    char course_id[21] = {};
    char class_id[21] = {};
};

struct st_Level {
    char level_id[21] = {};
    char level_name[51] = {};
    int lower_bound = 0;
    int upper_bound = 0;
};

// One question of a paper test, stored byte for byte.
struct st_AnswerScore {
    char question_no[4] = {};
    char answer[21] = {};
    char score[4] = {};
};

// The head takes 88 bytes (21 + 51 + four ints) and the questions 5800, so one record is 5888
// bytes however few questions are used. Mind this when copying records or placing them on the
// stack.
struct st_PaperTestAnswerScore {
    char id[21] = {};
    char test_name[51] = {};
    int score_type = 0;  // 1 free scoring, 2 equal scoring
    int time = 0;        // minutes
    int question_number = 0;
    int total_score = 0;
    st_AnswerScore answer_score[POLLSTORE_MAX_QUESTIONS];
};

// The texts end at byte 106, and two bytes of padding put status at 108.
struct st_Attendances {
    char attending_id[21] = {};
    char student_id[21] = {};
    char class_id[21] = {};
    char course_id[21] = {};
    // Ten characters with the year first, as in 2024/01/31, so that text order is also date order.
    char attending_date[11] = {};
    char attending_time[11] = {};
    int status = 0;  // 1 present, 0 absent
};

struct st_TestResult {
    char test_result_id[21] = {};
    char test_id[21] = {};
    char class_id[21] = {};
    char course_id[21] = {};
    char student_id[21] = {};
    char student_answer[17] = {};
    // Exactly fits eight characters, as in 00:00:09.
    char using_time[9] = {};
    char test_date[11] = {};
    int score = 0;
    int result = 0;  // 1 right, 0 wrong
};

struct st_AttendanceFrequency {
    int present = 0;
    int absent = 0;
};

struct st_TestResultFrequency {
    int right = 0;
    int wrong = 0;
};

// The records cross library boundaries: their layout is fixed.
static_assert(sizeof(st_ClassInfo) == 68);
static_assert(sizeof(st_CourseInfo) == 72);
static_assert(sizeof(st_ClassCourseTeacher) == 63);
static_assert(sizeof(st_ClassCourse) == 42);
static_assert(sizeof(st_UserInfo) == 103);
static_assert(sizeof(st_Exercises) == 140);
static_assert(sizeof(st_Level) == 80);
static_assert(sizeof(st_AnswerScore) == 29);
static_assert(sizeof(st_PaperTestAnswerScore) == 88 + 29 * POLLSTORE_MAX_QUESTIONS);
static_assert(sizeof(st_Attendances) == 112);
static_assert(sizeof(st_TestResult) == 152);
static_assert(sizeof(st_AttendanceFrequency) == 8 && sizeof(st_TestResultFrequency) == 8);
// Records with std::wstring members have a size that depends on the standard library, so only the
// widths of their text fields are checked.
static_assert(sizeof(st_TeacherInfo::teacher_name) == 51 && sizeof(st_StudentInfo::id_number) == 31 &&
              sizeof(st_StudentInfo::contactor_mobile) == 21 && sizeof(st_Test::model_answer) == 17 &&
              sizeof(st_Test::limit_time) == 11 && sizeof(st_Test::course_name) == 51);

using ClassInfoList = std::list<st_ClassInfo>;
using CourseInfoList = std::list<st_CourseInfo>;
using TeacherInfoList = std::list<st_TeacherInfo>;
using ClassCourseTeacherList = std::list<st_ClassCourseTeacher>;
using ClassCourseList = std::list<st_ClassCourse>;
using StudentInfoList = std::list<st_StudentInfo>;
using UserInfoList = std::list<st_UserInfo>;
using LevelList = std::list<st_Level>;
using PaperTestList = std::list<st_PaperTestAnswerScore>;
using AttendanceList = std::list<st_Attendances>;
using TestResultList = std::list<st_TestResult>;
