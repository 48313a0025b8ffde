// Puts a demo class into the response database so that a teacher can log in from the reference host:
//   pollroom_demo            (the database of the suite's data folder)
//   pollroom_demo FILE.db    (another database file)
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>

#include "pollcellar/EmbeddedDB.h"
#include "pollstore/Pollstore.h"

namespace {

// The text must be a terminated string, not null. With N = 4, "Maths" is stored as "Mat" and the
// cleared last byte ends it.
template <size_t N>
void Put(char (&field)[N], const char* text) {
    std::memset(field, 0, N);
    std::memcpy(field, text, std::min(std::strlen(text), N - 1));  // cut to fit, ends in 0
}

// Turns a store code into a yes or no and prints the failing step with its code, so callers can
// chain steps and stop at the first failure.
bool Ok(int code, const char* what) {
    if (code == POLLSTORE_OK) return true;
    std::fprintf(stderr, "pollroom_demo: %s failed: %d\n", what, code);
    return false;
}

// Today's attendance (four present, Dan absent) and one Maths question (Ann right, Bo wrong), for the
// statistics.
bool AddDemoRecords(Pollstore& store, const st_ClassInfo& cls, const st_CourseInfo& maths,
                    const st_CourseInfo& science, const st_StudentInfo (&students)[5]) {
    // Ten characters such as 2026/03/01 and the ending 0 fill the 11 bytes exactly.
    char today[11] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(today, sizeof today, "%Y/%m/%d", &local);
    // Index 3 is Dan, the absent one, and index 4 is Eve, who is entered under Science while the
    // other four are under Maths. The indexes follow the order of the names in AddDemoClass.
    for (int i = 0; i < 5; ++i) {
        st_Attendances row;
        Put(row.student_id, students[i].student_id);
        Put(row.class_id, cls.class_id);
        Put(row.course_id, (i == 4 ? science : maths).course_id);
        Put(row.attending_date, today);
        row.status = i == 3 ? 0 : 1;
        if (!Ok(store.SaveAttendanceInfo(row), "SaveAttendanceInfo")) return false;
    }
    for (int i = 0; i < 2; ++i) {
        st_TestResult row;
        Put(row.test_id, "Q1");
        Put(row.class_id, cls.class_id);
        Put(row.course_id, maths.course_id);
        Put(row.student_id, students[i].student_id);
        Put(row.student_answer, i == 0 ? "A" : "C");
        Put(row.test_date, today);
        row.result = i == 0 ? 1 : 0;
        if (!Ok(store.SaveTestResultInfo(row), "SaveTestResultInfo")) return false;
    }
    return true;
}

// Works in order of dependence: class, courses and teacher first, then the rows linking them, then
// the students and their records. Later rows copy the ids out of the earlier records, which hold
// them only after the Add calls.
bool AddDemoClass(Pollstore& store) {
    st_ClassInfo cls;
    Put(cls.class_name, "Demo class 1");
    st_CourseInfo maths, science;
    Put(maths.course_name, "Maths");
    Put(science.course_name, "Science");
    st_TeacherInfo teacher;
    Put(teacher.teacher_name, "Demo teacher");
    // The chain stops at the first failure, so the calls after it are not made.
    if (!Ok(store.AddClass(cls), "AddClass") || !Ok(store.AddCourse(maths), "AddCourse") ||
        !Ok(store.AddCourse(science), "AddCourse") || !Ok(store.AddTeacher(teacher), "AddTeacher"))
        return false;
    for (const st_CourseInfo* course : {&maths, &science}) {
        st_ClassCourseTeacher row;
        Put(row.class_id, cls.class_id);
        Put(row.course_id, course->course_id);
        Put(row.teacher_id, teacher.teacher_id);
        if (!Ok(store.AddClassCourseTeacher(row), "AddClassCourseTeacher")) return false;
    }
    const char* names[] = {"Ann", "Bo", "Cai", "Dan", "Eve"};
    st_StudentInfo added[5];
    for (int i = 0; i < 5; ++i) {
        st_StudentInfo student;
        Put(student.student_name, names[i]);
        Put(student.class_id, cls.class_id);
        // Gives the numbers 2026101 to 2026105, in the order of the names.
        Put(student.student_number, ("2026" + std::to_string(101 + i)).c_str());
        Put(student.device_id, std::to_string(i + 1).c_str());  // keypads 1 to 5
        student.row_num = 1;
        student.col_num = i + 1;
        if (!Ok(store.AddStudent(student), "AddStudent")) return false;
        // Copied after AddStudent, not before, because AddDemoRecords needs the student_id.
        added[i] = student;
    }
    if (!AddDemoRecords(store, cls, maths, science, added)) return false;
    // The key read here is not used; the call only tells whether a current class exists. If one
    // does it is changed to the demo class, otherwise a first entry is added.
    char current[POLLSTORE_KEY_SIZE] = {};
    const bool hasCurrent = store.GetCurrentClass(current) == POLLSTORE_OK;
    return Ok(hasCurrent ? store.ModifyCurrentClass(cls.class_id) : store.AddCurrentClass(cls.class_id),
              "current class");
}

}  // namespace

// Exit code 2 means wrong usage and 1 a failed step; 0 means the class was added or was there
// already.
int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [DATABASE.db]\n", argv[0]);
        return 2;
    }
    // Must come before Init, which opens the database; without an argument the default file stays
    // in force.
    if (argc == 2) pollcellar::SetDatabaseFile(argv[1]);
    Pollstore* store = Pollstore::GetInstance();
    if (!Ok(store->Init(), "opening the database")) return 1;
    ClassInfoList classes;
    store->GetClassesInfo(classes);
    // The class name is the mark of an earlier run: once it is found, nothing is added and a
    // repeated run makes no duplicates.
    for (const st_ClassInfo& cls : classes) {
        if (std::strcmp(cls.class_name, "Demo class 1") != 0) continue;
        std::printf("pollroom_demo: the demo class is there already\n");
        store->Close();
        return 0;
    }
    // The result is kept so that the store is closed after success and failure alike.
    const bool added = AddDemoClass(*store);
    store->Close();
    if (added) std::printf("pollroom_demo: added \"Demo class 1\" (5 students on keypads 1 to 5, today's attendance and answers)\n");
    return added ? 0 : 1;
}
