/*
 * Builds a complete class for tests: a database in a temporary directory, a class, a course,
 * students with and without seats, and a folder of head pictures. The constructor stores the
 * records through Pollstore first, then writes the pictures and fills the session with the same
 * data. The database path, the picture folder and the session are global state, so two SeatedClass
 * objects must not overlap; the destructor resets them.
 */
#include "ClassroomFixture.h"

#include <cstdio>
#include <filesystem>

#include "groundwork/DrawUtil.h"
#include "oscore/Text.h"
#include "osui/GfxImage.h"
#include "osui/Window.h"

namespace pollroomtest {
namespace {

// N comes from the array, so a text too long for the field is cut and still ends in a zero.
template <size_t N>
void Put(char (&field)[N], const std::string& text) {
    std::snprintf(field, N, "%s", text.c_str());
}

void WritePicture(const std::filesystem::path& file, uint32_t argb) {
    osui::gfx::Bitmap picture(80, 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) picture.SetPixel(x, y, osui::gfx::Color{argb});
    osui::gfx::CLSID png{};
    GetEncoderClsid(L"image/png", &png);
    picture.Save(file.wstring().c_str(), &png);
}

}  // namespace

SeatedClass::SeatedClass(ClassShape shape) {
    // Must come before Init, which then works on the temporary file.
    pollcellar::SetDatabaseFile((dir_ / "response.db").string());
    Pollstore* store = Pollstore::GetInstance();
    EXPECT_EQ(store->Init(), POLLSTORE_OK);
    Put(klass.class_name, "Class 4C");
    store->AddClass(klass);
    Put(course.course_name, "Maths");
    store->AddCourse(course);
    const int total = shape.seated + shape.seatless;
    for (int i = 1; i <= total; ++i) {
        st_StudentInfo s;
        Put(s.student_name, "Pupil " + std::to_string(i));
        Put(s.student_number, "N" + std::to_string(100 + i));
        Put(s.device_id, std::to_string(i));
        Put(s.class_id, klass.class_id);
        if (i <= shape.seated) {
            // Seats fill row by row, counted from 1: with 4 columns, pupil 6 gets row 2, column 2.
            s.row_num = (i - 1) / shape.columns + 1;
            s.col_num = (i - 1) % shape.columns + 1;
        }
        // Only odd pupils have a picture; the loop that writes the files steps by 2 to match.
        s.photo_url = i % 2 ? L"p" + std::to_wstring(i) + L".png" : L"";
        EXPECT_EQ(store->AddStudent(s), POLLSTORE_OK);
        students.push_back(s);
    }
    const std::filesystem::path folder = dir_ / "HeadPic";
    std::filesystem::create_directories(folder);
    pictures = folder.string();
    for (int i = 1; i <= total; i += 2) WritePicture(folder / ("p" + std::to_string(i) + ".png"), kPhotoColour);
    for (const char* name : {"default.png", "default1024.png", "default2.png", "defaultattend.png"})
        WritePicture(folder / name, 0xFF808080);
    pollroom::SetHeadPictureFolderForTests(pictures);
    CIrsSession* session = CIrsSession::GetInstance();
    session->m_students.clear();
    session->SetClass(klass);
    session->SetCourse(course);
    session->AddStudents(students);
}

SeatedClass::~SeatedClass() {
    pollroom::SetHeadPictureFolderForTests({});
    CIrsSession::GetInstance()->m_students.clear();
    Pollstore::GetInstance()->Close();
    pollcellar::SetDatabaseFile({});
}

const st_StudentInfo& SeatedClass::Student(int device) const {
    for (const st_StudentInfo& s : students)
        if (std::atoi(s.device_id) == device) return s;
    // An unknown device gives the first student, so the class needs at least one.
    return students.front();
}

int SeatedClass::Count(const char* table) {
    return RowCount(table);
}

uint32_t PixelOf(HWND window, int x, int y) {
    const osui::Pixels picture = osui::GrabWindowPixels(window);
    // Outside the picture the result has its top byte set, which no real pixel has after the mask
    // to 24 bits.
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return 0xFFFFFFFF;
    return picture.At(x, y) & 0xFFFFFF;
}

}  // namespace pollroomtest
