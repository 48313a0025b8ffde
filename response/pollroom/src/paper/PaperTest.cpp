/*
 * Holds the rules of a paper test apart from any window: the layout of the question grid, the
 * checks on a test being entered, its conversion to and from the stored record, and the scoring.
 * BuildPaperRecord packs questions into fixed code page 936 fields and PaperQuestions unpacks them
 * again. ScoreAnswers compares those questions with a device's answers, bringing both to the same
 * digit form through AsDigits and DecodeAnswer. No function keeps state between calls.
 */
#include "pollroom/PaperTest.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <cstring>
#include <cwctype>
#include <iterator>
#include <map>

#include "oscore/Text.h"
#include "radiolink/CommunicationDevice.h"

namespace pollroom {
namespace {

// Device answer codes and the digit each stands for.
const std::map<int, int> kAnswerCodes{{1, 1}, {2, 2}, {4, 3}, {8, 4}, {16, 5}, {32, 6}, {64, 7}, {128, 9}};
// An answer of five or more codes is not split: 31 is 16+8+4+2+1, so DecodeAnswer returns 31
// itself.
constexpr int kMaxCodesInAnswer = 4;

// Reads leading digits only; text without any gives 0.
int ReadInt(const std::wstring& text) { return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10)); }

// The value of `value` read as a sum of at most `codesLeft` codes, or nothing.
std::optional<int> Split(int value, int codesLeft) {
    // The largest code becomes the last digit, so digits rise from left to right: 7 splits into 4,
    // 2 and 1 and gives 123.
    if (auto found = kAnswerCodes.find(value); found != kAnswerCodes.end()) return found->second;
    if (codesLeft <= 1) return std::nullopt;
    // The value must be at least 1, or there is no smaller code to step back to. DecodeAnswer
    // handles 0 beforehand, and the remainder passed on cannot be 0, as an exact code has already
    // returned.
    const auto largest = std::prev(kAnswerCodes.upper_bound(value));
    const std::optional<int> rest = Split(value - largest->first, codesLeft - 1);
    if (!rest) return std::nullopt;
    return largest->second + *rest * 10;
}

// Upper case, with the letters A to F as the digits 1 to 6.
std::wstring AsDigits(std::wstring text) {
    for (wchar_t& c : text) {
        c = static_cast<wchar_t>(std::towupper(c));
        if (c >= L'A' && c <= L'F') c = static_cast<wchar_t>(L'1' + (c - L'A'));
    }
    return text;
}

// The size is deduced from the array itself, so it cannot differ from the field's.
template <size_t N>
void PutText(char (&field)[N], const std::wstring& text) {
    os::CopyToCp936Buffer(text, field, N);
}

}  // namespace

int ClampPaperValue(int value) { return std::clamp(value, 1, kPaperMaxQuestions); }

// Two questions share a row, so five need three rows.
int PaperRows(int count) { return (count + 1) / 2; }

// Columns 2, 3, 6 and 7 can be edited. With an odd count the right half of the last row has no
// question: for five, row 2 allows only columns 2 and 3.
bool IsEditableCell(int count, int row, int column) {
    if (column == 1 || column == 4 || column == 5 || column < 1 || column > 7) return false;
    if (row < 0 || row >= PaperRows(count)) return false;
    const bool rightHalf = column > 4;
    return !(rightHalf && count % 2 == 1 && row == PaperRows(count) - 1);
}

// Returns the whole points per question and the total they really add up to: 100 over 30 questions
// gives 3 each and 90.
EqualScores DistributeEqually(int total, int count) {
    const int corrected = total > 0 ? total : 1;
    const int each = count > 0 ? corrected / count : 0;
    return {each, each * count};
}

int SumOfScores(const std::vector<PaperQuestion>& questions) {
    int sum = 0;
    for (const PaperQuestion& q : questions) sum += ReadInt(q.score);
    return sum;
}

// Reports the first problem found, with the question number counted from 1, or 0 for the name.
// Length is measured in code page 936 bytes, where a Chinese character takes two.
PaperCheck CheckPaperQuestions(const std::wstring& name, const std::vector<PaperQuestion>& questions) {
    if (name.empty()) return {PaperProblem::EmptyName, 0};
    for (size_t i = 0; i < questions.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (questions[i].answer.empty() || questions[i].score.empty()) return {PaperProblem::EmptyAnswerOrScore, number};
        if (os::ToCp936(questions[i].answer).size() > kPaperAnswerBytes) return {PaperProblem::AnswerTooLong, number};
    }
    return {};
}

st_PaperTestAnswerScore BuildPaperRecord(const std::wstring& name, int scoreType, int minutes, int total,
                                         const std::vector<PaperQuestion>& questions) {
    st_PaperTestAnswerScore record;
    PutText(record.test_name, name);
    record.score_type = scoreType;
    record.time = minutes;
    // Questions beyond the maximum are dropped, and the stored count matches what was kept.
    const size_t count = std::min<size_t>(questions.size(), kPaperMaxQuestions);
    record.question_number = static_cast<int>(count);
    record.total_score = total;
    for (size_t i = 0; i < count; ++i) {
        st_AnswerScore& item = record.answer_score[i];
        PutText(item.question_no, std::to_wstring(i + 1));
        PutText(item.answer, questions[i].answer);
        PutText(item.score, questions[i].score);
    }
    return record;
}

std::vector<PaperQuestion> PaperQuestions(const st_PaperTestAnswerScore& record) {
    // The count comes from the record, so it is limited to the array before it is used as a bound.
    const int count = std::clamp(record.question_number, 0, POLLSTORE_MAX_QUESTIONS);
    std::vector<PaperQuestion> questions;
    for (int i = 0; i < count; ++i) {
        const st_AnswerScore& item = record.answer_score[i];
        // A full field may lack a terminating zero, hence the bounded length.
        questions.push_back({os::FromCp936({item.answer, strnlen(item.answer, sizeof item.answer)}),
                             os::FromCp936({item.score, strnlen(item.score, sizeof item.score)})});
    }
    return questions;
}

// Ignores case. Entries equal to the excepted name do not count, so Quiz can be renamed to quiz.
bool IsNameTaken(const std::wstring& name, const std::vector<std::wstring>& names, const std::wstring& except) {
    const std::wstring wanted = os::FoldCase(name), own = os::FoldCase(except);
    return std::any_of(names.begin(), names.end(), [&](const std::wstring& n) {
        const std::wstring folded = os::FoldCase(n);
        return folded == wanted && (except.empty() || folded != own);
    });
}

int DecodeAnswer(uint8_t code) {
    if (code == 0) return 0;
    return Split(code, kMaxCodesInAnswer).value_or(code);
}

// Unpacks the record on each call; for many answer sets, unpack once and use the other overload.
int ScoreAnswers(const st_PaperTestAnswerScore& test, const t_ExamEvent& record) {
    return ScoreAnswers(PaperQuestions(test), record);
}

// An answer earns the full score or nothing: key AC becomes 13, which code 5 matches and code 1
// does not. Questions beyond the device's count earn nothing.
int ScoreAnswers(const std::vector<PaperQuestion>& questions, const t_ExamEvent& record) {
    const int answered = std::min<int>(record.count, kDeviceMaxAnswers);
    int score = 0;
    for (int q = 0; q < static_cast<int>(questions.size()) && q < answered; ++q)
        if (AsDigits(questions[q].answer) == std::to_wstring(DecodeAnswer(record.answers[q])))
            score += ReadInt(questions[q].score);
    return score;
}

// 3725 gives 01:02:05, and negative values show as zero.
std::wstring CountdownText(int seconds) {
    const int s = std::max(seconds, 0);
    wchar_t text[16];
    std::swprintf(text, 16, L"%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return text;
}

}  // namespace pollroom
