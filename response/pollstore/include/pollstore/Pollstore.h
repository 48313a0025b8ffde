#pragma once
// The response data store: one synchronous operation per table operation, answered with a
// PollstoreResult (200 to 203, or the database's own code for a statement that failed). Not thread-safe:
// call it from one thread only.
#include "oscore/Export.h"
#include "pollstore/Records.h"

class WB_EXPORT Pollstore {
public:
    static Pollstore* GetInstance();
    static Pollstore* m_pInstance;
    ~Pollstore() {}

    int Init();
    void Close();
    void ShutDownMysql();
    unsigned GetErrCode();
    void GetErrInfo(const char*& text);

    // Classes
    int AddClass(st_ClassInfo& info);
    int DeleteClass(const char* classId);
    int ModifyClass(st_ClassInfo& info);
    int QueryClassById(st_ClassInfo& info);
    int GetClassesInfo(ClassInfoList& list);
    // Courses
    int AddCourse(st_CourseInfo& info);
    int DeleteCourse(const char* courseId);
    int ModifyCourse(st_CourseInfo& info);
    int QueryCourseById(st_CourseInfo& info);
    int GetCoursesInfo(CourseInfoList& list);
    // Teachers
    int AddTeacher(st_TeacherInfo& info);
    int DeleteTeacher(const char* teacherId);
    int ModifyTeacher(st_TeacherInfo& info);
    int QueryTeacherById(st_TeacherInfo& info);
    int QueryTeacherByName(st_TeacherInfo& info);
    int GetTeachersInfo(TeacherInfoList& list);
    // Which teacher teaches which course in which class
    int AddClassCourseTeacher(st_ClassCourseTeacher& info);
    int ModifyClassCourseTeacher(st_ClassCourseTeacher& info);
    int DeleteClassCourseTeacher(const char* classId, const char* courseId);
    int GetTeacherByClassCourseId(st_ClassCourseTeacher& info);
    int GetClassCourseTeacherInfo(ClassCourseTeacherList& list);
    int GetClassCourseInfoByTeacherId(const char* teacherId, ClassCourseList& list);
    int GetCourseTeacherByClsId(const char* classId, ClassCourseTeacherList& list);
    // Students
    int AddStudent(st_StudentInfo& info);
    int DeleteStudent(const char* studentId);
    int ModifyStudent(st_StudentInfo& info);
    int GetStudentsInfo(StudentInfoList& list);
    int GetStudentsInfo(StudentInfoList& list, const char* classId);
    int UpdateStudentSeat(const char* studentId, int rowNum, int colNum);
    // The current class (a bare 21-byte class id)
    int GetCurrentClass(char* classId);
    int AddCurrentClass(const char* classId);
    int ModifyCurrentClass(const char* classId);
    // Users; passwords are stored in protected form only
    int AddUser(st_UserInfo& info);
    int DeleteUser(const char* userId);
    int ModifyUser(st_UserInfo& info);
    int QueryUserById(st_UserInfo& info);
    int QueryUserByName(st_UserInfo& info);
    int GetUsersInfo(UserInfoList& list);
    // True when the user of that name exists and `password` is theirs; a password kept in an older
    // form is protected anew on that occasion.
    bool CheckUserPassword(const char* userName, const char* password);

    // Single tests
    int GetTest(const char* testId);
    bool JudgeTest(const char* testId);
    int AddTest(st_Test& info);
    int UpdateTest(st_Test& info);
    // Exercises
    int SaveExercises(st_Exercises& info);
    int ModifyExercises(st_Exercises& info);
    int RemoveExercises(const char* exerciseId);
    bool CheckExercise(const char* exerciseId);
    // Grade levels
    int AddLevel(st_Level& info);
    int DeleteLevel(const char* levelId);
    int ModifyLevel(st_Level& info);
    int ClearLevel();
    int RecovelLevel();
    int GetLevelsInfo(LevelList& list);
    // Paper tests
    int AddPaperTest(st_PaperTestAnswerScore& info);
    int ModifyPaperTest(st_PaperTestAnswerScore& info);
    int DeletePaperTest(const char* id);
    int QueryPaperTestById(st_PaperTestAnswerScore& info);
    int QueryPaperTestByName(st_PaperTestAnswerScore& info);
    int GetPaperTestInfo(PaperTestList& list);

    // Attendance and test results
    int SaveAttendanceInfo(st_Attendances& info);
    int ModifyAttendanceInfo(st_Attendances& info);
    int SaveTestResultInfo(st_TestResult& info);
    int ModifyTestResultInfo(st_TestResult& info);
    // Counts within a date range, both ends included; an empty course (not null) means every course.
    int QueryPersonalAttendanceInfo(const char* studentId, const char* courseId, const char* firstDate,
                                    const char* lastDate, st_AttendanceFrequency& out);
    int QueryClassAttendanceInfo(const char* classId, const char* courseId, const char* firstDate,
                                 const char* lastDate, st_AttendanceFrequency& out);
    int QueryPersonalTestResultInfo(const char* studentId, const char* courseId, const char* firstDate,
                                    const char* lastDate, st_TestResultFrequency& out);
    int QueryClassTestResultInfo(const char* classId, const char* courseId, const char* firstDate,
                                 const char* lastDate, st_TestResultFrequency& out);
    int QueryTestResultByTestId(const char* testId, const char* classId, const char* courseId,
                                const char* firstDate, const char* lastDate, st_TestResultFrequency& out);
    // The rows themselves
    int QueryPersonalAttendanceDetailInfo(const char* studentId, const char* courseId, const char* firstDate,
                                          const char* lastDate, AttendanceList& list);
    int QueryClassAttendanceDetailInfo(const char* classId, const char* courseId, const char* firstDate,
                                       const char* lastDate, AttendanceList& list);
    int QueryPersonalTestResultDetailInfo(const char* studentId, const char* courseId, const char* firstDate,
                                          const char* lastDate, TestResultList& list);
    int QueryClassTestResultDetailInfo(const char* classId, const char* courseId, const char* firstDate,
                                       const char* lastDate, TestResultList& list);
    int QueryPersonalTestResultInfo(const char* studentId, const char* courseId, const char* firstDate,
                                    const char* lastDate, TestResultList& list);
    int QueryClassTestResultInfo(const char* classId, const char* courseId, const char* firstDate,
                                 const char* lastDate, TestResultList& list);

protected:
    Pollstore() {}
};
