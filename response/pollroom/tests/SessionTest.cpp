// The session record and the shared helpers.
#include <gtest/gtest.h>

#include <cstring>

#include "pollroom/IrsSession.h"

namespace {

// Bytes not given stay 0, which ends the answer. The list must fit into answers, as the copy does
// not check its length.
t_KeySetEvent Record(int device, std::initializer_list<uint8_t> bytes) {
    t_KeySetEvent record{};
    record.device = device;
    std::copy(bytes.begin(), bytes.end(), record.answers);
    return record;
}

struct TextCase {
    const char* name;
    t_KeySetEvent record;
    std::wstring text;
    std::wstring letters;
};

// Found by GoogleTest through the argument type; a failing case is then shown by its name and not
// as raw bytes.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class AnswerText : public testing::TestWithParam<TextCase> {};

TEST_P(AnswerText, FromTheKeypadRecord) {
    const TextCase& c = GetParam();
    const auto [device, text] = BuildAnswerText(c.record);
    EXPECT_EQ(device, c.record.device);
    EXPECT_EQ(text, c.text);
    // Works on a copy, because the conversion to letters changes its argument in place.
    std::wstring letters = text;
    AnswerDigitsToLetters(letters);
    EXPECT_EQ(letters, c.letters);
}

// Leaves no zero byte in answers, so reading has to stop at the end of the array.
t_KeySetEvent Full() {
    t_KeySetEvent record{};
    record.device = 9;
    std::memset(record.answers, 2, sizeof record.answers);
    return record;
}

// A zero byte ends the text, so the 4 in Range is dropped. A byte of 10 stands for the digit 0,
// while 12 is written as "12". Letters are then set digit by digit, so "123" becomes "ABC", and 7
// stays a digit.
INSTANTIATE_TEST_SUITE_P(
    Records, AnswerText,
    testing::Values(TextCase{"Range", Record(17, {1, '-', 3, 0, 4}), L"1-3", L"A-C"},
                    TextCase{"LineFeedIsZero", Record(5, {1, 10, 2, 0}), L"102", L"A0B"},
                    TextCase{"Punctuation", Record(5, {6, '.', 5, '/', 7}), L"6.5/7", L"F.E/7"},
                    TextCase{"TwoDigitValue", Record(5, {12, 3}), L"123", L"ABC"},
                    TextCase{"Empty", Record(5, {}), L"", L""},
                    TextCase{"AllFiftyEightBytes", Full(), std::wstring(58, L'2'), std::wstring(58, L'B')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnswerDigits, ZeroAndSevenStay) {
    std::wstring text = L"07";
    AnswerDigitsToLetters(text);
    EXPECT_EQ(text, L"07");
}

TEST(IrsSession, StudentLists) {
    CIrsSession* session = CIrsSession::GetInstance();
    session->m_students.clear();
    // Starts with one entry to show that an empty session returns 1 and leaves the caller's list
    // alone.
    StudentInfoList out(1);
    EXPECT_EQ(session->GetStudents(out), 1);
    EXPECT_EQ(out.size(), 1u);
    EXPECT_EQ(session->AddStudents({}), 1);
    EXPECT_TRUE(session->m_students.empty());
    StudentInfoList two(2);
    std::strcpy(two.front().student_name, "Ann");
    EXPECT_EQ(session->AddStudents(two), 0);
    // Adding the same list again appends it without looking for duplicates, so two and two make
    // four.
    EXPECT_EQ(session->AddStudents(two), 0);
    EXPECT_EQ(session->m_students.size(), 4u);
    out.clear();
    EXPECT_EQ(session->GetStudents(out), 0);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_STREQ(out.front().student_name, "Ann");
    // The session is a singleton, so students left here would reach later tests.
    session->m_students.clear();
}

TEST(IrsSession, RecordsAreCopied) {
    CIrsSession* session = CIrsSession::GetInstance();
    st_TeacherInfo teacher;
    std::strcpy(teacher.teacher_name, "Ms Lin");
    teacher.remark = L"form tutor";
    session->SetTeacher(teacher);
    teacher.remark = L"changed";
    EXPECT_EQ(session->m_teacher.remark, L"form tutor");
    st_ClassInfo cls;
    std::strcpy(cls.class_name, "3A");
    session->SetClass(cls);
    st_ClassInfo out;
    // Must be overwritten even though the stored id is empty, which shows that the whole record is
    // copied.
    std::strcpy(out.class_id, "junk");
    EXPECT_EQ(session->GetClass(out), 0);
    EXPECT_STREQ(out.class_name, "3A");
    EXPECT_STREQ(out.class_id, "");
}

TEST(CopyTextToAnsiBuffer, Cp936AndCut) {
    char buffer[260];
    // Two characters become two bytes each in code page 936.
    CopyTextToAnsiBuffer(L"\u5F20\u4E09", buffer);
    EXPECT_STREQ(buffer, "\xD5\xC5\xC8\xFD");
    CopyTextToAnsiBuffer(std::wstring(400, L'x'), buffer);
    // The last of the 260 bytes is kept for the terminator.
    EXPECT_EQ(std::strlen(buffer), 259u);
}

TEST(BitmapFromPngResource, MissingPictureIsNull) {
    EXPECT_EQ(BitmapFromPngResource(0xFFFFFF), nullptr);
}

}  // namespace
