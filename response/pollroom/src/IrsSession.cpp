// The session record and the shared helpers.
#include "pollroom/IrsSession.h"

#include <cstdio>
#include <cstring>

#include "artbank/PicRes.h"
#include "groundwork/PathUtil.h"
#include "osui/GfxImage.h"

// The store pointer is fetched once here and kept for the life of the session.
CIrsSession::CIrsSession() : m_pStore(Pollstore::GetInstance()) {}

CIrsSession* CIrsSession::GetInstance() {
    // Created on the first call and not deleted here, so the pointer handed out stays good until
    // the process ends.
    static CIrsSession* session = new CIrsSession();
    return session;
}

int CIrsSession::SetClass(const st_ClassInfo& info) {
    m_class = info;
    return 0;
}

int CIrsSession::SetCourse(const st_CourseInfo& info) {
    m_course = info;
    return 0;
}

int CIrsSession::SetTeacher(const st_TeacherInfo& info) {
    m_teacher = info;
    return 0;
}

// Returns 1 and changes nothing for an empty list. Otherwise it appends, so a second call adds to
// the students already held and keeps duplicates.
int CIrsSession::AddStudents(const StudentInfoList& students) {
    if (students.empty()) return 1;
    m_students.insert(m_students.end(), students.begin(), students.end());
    return 0;
}

int CIrsSession::GetClass(st_ClassInfo& out) {
    out = m_class;
    return 0;
}

// Appends to the caller's list without clearing it; a caller that refills a list must empty it
// first, as the answer panel's ReloadStudents does.
int CIrsSession::GetStudents(StudentInfoList& out) {
    if (m_students.empty()) return 1;
    out.insert(out.end(), m_students.begin(), m_students.end());
    return 0;
}

// The bytes 1, 10, 46, 5, 0 give "10.5": 10 is '\n' and stands for the digit 0, because a zero
// byte ends the answer.
std::pair<int, std::wstring> BuildAnswerText(t_KeySetEvent record) {
    std::wstring text;
    for (uint8_t byte : record.answers) {
        if (byte == 0) break;
        if (byte == '\n') {
            text += L'0';
        } else if (byte == '-' || byte == '.' || byte == '/') {
            text += static_cast<wchar_t>(byte);
        } else {
            text += std::to_wstring(byte);
        }
    }
    return {record.device, text};
}

void AnswerDigitsToLetters(std::wstring& text) {
    // '1' is 49 and 49 + 16 is 'A', so "136" becomes "ACF"; other characters stay as they are.
    for (wchar_t& c : text)
        if (c >= L'1' && c <= L'6') c = static_cast<wchar_t>(c + 16);
}

osui::gfx::Bitmap* BitmapFromPngResource(unsigned id) {
    std::string bytes;
    if (!LoadPictureBytes(GetHInstance(), id, L"png", bytes) || bytes.empty()) return nullptr;
    // The bitmap is decoded from the bytes and keeps none of them.
    return osui::gfx::Bitmap::FromMemory(bytes.data(), bytes.size());
}

void CopyTextToAnsiBuffer(const std::wstring& text, char (&buffer)[260]) {
    std::memset(buffer, 0, sizeof buffer);
    // At most 259 bytes are copied into the zeroed buffer, so a terminator remains. A null
    // conversion leaves the buffer empty.
    const char* converted = ToMulti(text.c_str());
    if (converted) std::strncpy(buffer, converted, sizeof buffer - 1);
}
