#pragma once
// The single question editor's bar, apart from its windows: what the teacher may type, the test
// record it makes, storing it, the change check at quit and the "irstest" element it places.
#include <string>

#include "oscore/Export.h"
#include "pollstore/Records.h"

class Pollstore;

namespace pollroom {

// The three inputs of the bar, as typed.
struct QuestionInput {
    std::wstring answer;  // correct answer: letters and digits, at most 6
    std::wstring score;   // digits, at most 3; "10" at reset
    std::wstring limit;   // time limit in minutes, digits, at most 2; "6" at reset
};

// The values stored last in one editing run (score as "%0.1f").
struct SavedQuestion {
    bool saved = false;
    std::wstring answer, score, limit;
};

inline constexpr size_t kAnswerChars = 6, kScoreChars = 3, kLimitChars = 2;

// Character filters of the three edits; backspace always passes.
WB_EXPORT bool AcceptAnswerChar(wchar_t c);
WB_EXPORT bool AcceptDigitChar(wchar_t c);

// The inputs after a reset.
WB_EXPORT QuestionInput ResetInput();

// Both the answer and the time limit must be given; the score may be empty (it reads as 0).
WB_EXPORT bool IsComplete(const QuestionInput& input);

// The test record the bar describes, for the course chosen at login (code page 936).
WB_EXPORT st_Test BuildTestRecord(const QuestionInput& input, const char* courseName);

// Updates a test the store already holds, else adds it (the store puts a new key into the record).
// Returns the store's result; the saved values are taken only when it succeeded.
WB_EXPORT int StoreTest(Pollstore& store, st_Test& record, SavedQuestion& saved);

// The change check at quit: against the saved values when the test was stored in this run (scores
// compared as integers), else whether anything was written at all.
WB_EXPORT bool IsChanged(const QuestionInput& input, const SavedQuestion& saved, bool pageHasObjects);

// The element content of the "irstest" object: root "g" with "TestAttribute" and the page ids
// (answerPage -1 when there is none).
WB_EXPORT std::wstring TestElementXml(const st_Test& record, int contentPage, int answerPage);

}  // namespace pollroom
