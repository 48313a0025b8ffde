#pragma once
// Paper tests apart from their windows: the editor's corrections, scorings and stored record, and
// the run's decoding and scoring of answer sets and its countdown text.
#include <optional>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "pollstore/Records.h"

struct t_ExamEvent;

namespace pollroom {

inline constexpr int kPaperMaxQuestions = 150;
inline constexpr int kDeviceMaxAnswers = 56;  // an answer set holds at most this many answers
inline constexpr size_t kPaperAnswerBytes = 20;

// One question of the editor's table.
struct PaperQuestion {
    std::wstring answer;
    std::wstring score;
    bool operator==(const PaperQuestion&) const = default;
};

// The count and time edits are kept within 1..150.
WB_EXPORT int ClampPaperValue(int value);
// Rows of the table for a count (two questions a row); the right half of the last row of an odd
// count is empty and not editable.
WB_EXPORT int PaperRows(int count);
WB_EXPORT bool IsEditableCell(int count, int row, int column);

// Equal scoring: every question gets total / count (total corrected to 1 when not above 0); the
// total becomes that score times the count.
struct EqualScores {
    int each = 0;
    int total = 0;
};
WB_EXPORT EqualScores DistributeEqually(int total, int count);
// Free scoring: the total is the sum of the typed scores.
WB_EXPORT int SumOfScores(const std::vector<PaperQuestion>& questions);

// Why a form cannot be stored; `question` is 1-based where one is named.
enum class PaperProblem { None, EmptyName, EmptyAnswerOrScore, AnswerTooLong };
struct PaperCheck {
    PaperProblem problem = PaperProblem::None;
    int question = 0;
};
WB_EXPORT PaperCheck CheckPaperQuestions(const std::wstring& name, const std::vector<PaperQuestion>& questions);

// The stored record of a checked form (code page 936; 29-byte items back to back).
WB_EXPORT st_PaperTestAnswerScore BuildPaperRecord(const std::wstring& name, int scoreType, int minutes,
                                                   int total, const std::vector<PaperQuestion>& questions);
// The questions of a stored record.
WB_EXPORT std::vector<PaperQuestion> PaperQuestions(const st_PaperTestAnswerScore& record);

// Whether `name` is taken by one of `names` other than `except` (names compared ignoring case).
WB_EXPORT bool IsNameTaken(const std::wstring& name, const std::vector<std::wstring>& names,
                           const std::wstring& except = {});

// The run: an answer byte as the digits of its options, lowest code first ("13" for codes 1 and 4;
// the code 128 is the digit 9); a byte of more than four codes keeps its own value.
WB_EXPORT int DecodeAnswer(uint8_t code);
// The score of one answer set against the test; questions beyond what the set carries score nothing.
WB_EXPORT int ScoreAnswers(const st_PaperTestAnswerScore& test, const t_ExamEvent& record);
// The same against the test's questions as PaperQuestions read them, for a run that scores many sets.
WB_EXPORT int ScoreAnswers(const std::vector<PaperQuestion>& questions, const t_ExamEvent& record);
// "%02d:%02d:%02d" of the seconds left.
WB_EXPORT std::wstring CountdownText(int seconds);

}  // namespace pollroom
