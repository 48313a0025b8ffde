#pragma once
// A seated class for the activity windows: a temporary database with a class, a course and its
// students (30 seated in rows 1 to 5 and columns 1 to 6 on keypads 1 to 30, two without seats on
// keypads 31 and 32), head pictures in a folder of their own, and the session holding all of it.
#include <string>

#include "PollroomFixture.h"

namespace pollroomtest {

struct ClassShape {
    int rows = 5, columns = 6;  // the seated students fill the grid row by row
    int seated = 30;
    int seatless = 2;
};

class SeatedClass {
public:
    explicit SeatedClass(ClassShape shape = {});
    ~SeatedClass();
    int Count(const char* table);
    // The student on keypad `device`.
    const st_StudentInfo& Student(int device) const;

    st_ClassInfo klass{};
    st_CourseInfo course{};
    StudentInfoList students;
    std::string pictures;  // the head-picture folder
    static constexpr uint32_t kPhotoColour = 0xFF20A040;  // the students' photos, one colour

private:
    wbtesting::TempDir dir_;
};

// The pixel colour (0xRRGGBB) a window shows at its client point.
uint32_t PixelOf(HWND window, int x, int y);

}  // namespace pollroomtest
