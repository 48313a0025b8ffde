#pragma once
// What the teacher chose at login, shared by every response window, and the small helpers several
// windows use. User-interface thread only.
#include <string>
#include <utility>

#include "oscore/Export.h"
#include "pollstore/Pollstore.h"
#include "radiolink/CommunicationDevice.h"

namespace osui::gfx {
class Bitmap;
}

class WB_EXPORT CIrsSession {
public:
    static CIrsSession* GetInstance();

    int SetClass(const st_ClassInfo& info);
    int SetCourse(const st_CourseInfo& info);
    int SetTeacher(const st_TeacherInfo& info);
    // Appends copies; 1 when the given list is empty (nothing appended), else 0.
    int AddStudents(const StudentInfoList& students);
    int GetClass(st_ClassInfo& out);
    // Appends copies to the caller's list; 1 when the session has none, else 0.
    int GetStudents(StudentInfoList& out);

    int m_nQuestionEdit = 0;  // question editing open
    int m_nPaper = 0;         // paper editor or statistics open
    int m_nReceiveChannel = 1;
    Pollstore* m_pStore = nullptr;
    std::wstring m_strNoLoginTip;  // shown when the answer panel is asked for while logged out
    st_ClassInfo m_class{};
    st_CourseInfo m_course{};
    st_TeacherInfo m_teacher{};
    StudentInfoList m_students;

private:
    CIrsSession();
};

// The keypad number and the answer text of a keypad record: bytes up to the first zero, a line feed
// as the digit 0, '-', '.' and '/' as themselves, every other byte as its decimal value.
WB_EXPORT std::pair<int, std::wstring> BuildAnswerText(t_KeySetEvent record);
// '1' to '6' become 'A' to 'F'; everything else stays.
WB_EXPORT void AnswerDigitsToLetters(std::wstring& text);
// A new bitmap of the picture pack's png picture `id`, or null. The caller deletes it.
WB_EXPORT osui::gfx::Bitmap* BitmapFromPngResource(unsigned id);
// The text in code page 936, cut to fit and terminated, in a zeroed 260-byte buffer.
WB_EXPORT void CopyTextToAnsiBuffer(const std::wstring& text, char (&buffer)[260]);
