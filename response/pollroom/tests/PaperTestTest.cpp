// Paper tests: the editor's corrections and scorings, its checks and stored bytes, and the run's
// decoding, scoring and countdown text.
#include <gtest/gtest.h>

#include <cstring>

#include "PollroomFixture.h"
#include "oscore/Text.h"
#include "pollroom/PaperTest.h"
#include "radiolink/CommunicationDevice.h"

using pollroom::PaperProblem;
using pollroom::PaperQuestion;

namespace {

// Gives count copies of one question; the tests that use it need only the number of questions, or
// an answer and score shared by them all.
std::vector<PaperQuestion> Questions(int count, const std::wstring& answer = L"A", const std::wstring& score = L"3") {
    return std::vector<PaperQuestion>(static_cast<size_t>(count), PaperQuestion{answer, score});
}

TEST(PaperEdit, CountsAreCorrectedAndLaidOutTwoARow) {
    struct Case {
        int typed, count, rows;
        bool lastRightEditable;
    };
    // The typed count is held between 1 and 150, then split two to a row and rounded up: 7
    // questions need (7 + 1) / 2 = 4 rows. In that last row the right half has no question, so its
    // answer and score cells (columns 6 and 7) must refuse editing, while column 2 of the left
    // half still takes it.
    for (const Case& c : {Case{0, 1, 1, false}, Case{-4, 1, 1, false}, Case{151, 150, 75, true},
                          Case{20, 20, 10, true}, Case{7, 7, 4, false}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(pollroom::ClampPaperValue(c.typed), c.count);
        EXPECT_EQ(pollroom::PaperRows(c.count), c.rows);
        for (int column : {6, 7}) EXPECT_EQ(pollroom::IsEditableCell(c.count, c.rows - 1, column), c.lastRightEditable);
        EXPECT_TRUE(pollroom::IsEditableCell(c.count, c.rows - 1, 2));
    }
    // Row 0 of a 20-question test has both halves filled, so these columns are refused for what
    // they are and not for a missing question.
    for (int column : {0, 1, 4, 5, 8}) EXPECT_FALSE(pollroom::IsEditableCell(20, 0, column)) << column;
    // Twenty questions fill rows 0 to 9; row 10 is the first one past the end.
    EXPECT_FALSE(pollroom::IsEditableCell(20, 10, 2));
}

TEST(PaperEdit, EqualScoringDividesTheTotal) {
    struct Case {
        int total, count, each, sum;
    };
    // The division is a whole-number one and the remainder is dropped from the total as well: 100
    // over 30 gives 3 each and a new total of 90. A total of 0 for one question gives 1, which
    // shows the total being raised to 1 before the division; −5 over 2 then gives 1 / 2 = 0. More
    // questions than points also gives 0 each.
    for (const Case& c : {Case{100, 30, 3, 90}, Case{100, 20, 5, 100}, Case{0, 1, 1, 1}, Case{-5, 2, 0, 0},
                          Case{100, 150, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.total) + "/" + std::to_string(c.count));
        const pollroom::EqualScores s = pollroom::DistributeEqually(c.total, c.count);
        EXPECT_EQ(s.each, c.each);
        EXPECT_EQ(s.total, c.sum);
    }
}

TEST(PaperEdit, FreeScoringAddsTheTypedScores) {
    EXPECT_EQ(pollroom::SumOfScores({{L"A", L"5"}, {L"B", L"7"}}), 12);
    EXPECT_EQ(pollroom::SumOfScores({}), 0);
}

TEST(PaperEdit, TheFormIsCheckedBeforeStoring) {
    struct Case {
        const char* what;
        std::wstring name;
        std::vector<PaperQuestion> questions;
        PaperProblem problem;
        int question;
    };
    // The limit counts bytes of the stored code page, not characters: these 11 characters take 21
    // bytes, while 20 letters A take 20 and still pass.
    const std::wstring twentyOneBytes = L"中文字符十个汉字还差A";  // 10 double-byte + 1
    // The question reported is numbered from 1, as the teacher sees it; 0 means that no single
    // question is at fault, which covers both a good form and an empty name.
    for (const Case& c : {Case{"fine", L"Unit 1", Questions(3), PaperProblem::None, 0},
                          Case{"no name", L"", Questions(3), PaperProblem::EmptyName, 0},
                          Case{"no answer", L"U", {{L"A", L"1"}, {L"", L"1"}}, PaperProblem::EmptyAnswerOrScore, 2},
                          Case{"no score", L"U", {{L"A", L""}}, PaperProblem::EmptyAnswerOrScore, 1},
                          Case{"twenty bytes", L"U", {{std::wstring(20, L'A'), L"1"}}, PaperProblem::None, 0},
                          Case{"too long", L"U", {{L"A", L"1"}, {twentyOneBytes, L"1"}}, PaperProblem::AnswerTooLong, 2}}) {
        SCOPED_TRACE(c.what);
        const pollroom::PaperCheck check = pollroom::CheckPaperQuestions(c.name, c.questions);
        EXPECT_EQ(check.problem, c.problem);
        EXPECT_EQ(check.question, c.question);
    }
}

TEST(PaperEdit, NamesAreComparedIgnoringCase) {
    const std::vector<std::wstring> stored{L"Unit 1", L"Unit 2"};
    struct Case {
        std::wstring name, except;
        bool taken;
    };
    // The third argument is the stored name of the test being edited, which must not clash with
    // itself. Without it a teacher could not change just the case of a name, while taking the name
    // of another stored test is still refused.
    for (const Case& c : {Case{L"unit 1", L"", true}, Case{L"Unit 3", L"", false},
                          Case{L"UNIT 2", L"Unit 1", true},   // a rename onto another stored test
                          Case{L"unit 1", L"Unit 1", false},  // the same test in other case
                          Case{L"Unit 9", L"Unit 1", false}}) {
        SCOPED_TRACE(os::ToUtf8(c.name + L" except " + c.except));
        EXPECT_EQ(pollroom::IsNameTaken(c.name, stored, c.except), c.taken);
    }
}

TEST(PaperEdit, TheRecordHoldsTwentyNineByteItems) {
    // The items are stored as raw bytes, so their size and offsets are part of the stored format:
    // the number at 0, the answer at 4 and the score at 25. That leaves 21 bytes for the answer,
    // 20 and the closing zero, and 4 for the score, enough for "150" and its zero. Padding added
    // by the compiler would move every item after the first.
    static_assert(sizeof(st_AnswerScore) == 29);
    // The total of 90 is stored as given and not added up again from the scores, which would make
    // 153.
    const st_PaperTestAnswerScore r = pollroom::BuildPaperRecord(L"单元", 2, 40, 90, {{L"AB", L"3"}, {L"c", L"150"}});
    EXPECT_EQ(os::FromCp936(r.test_name), L"单元");
    EXPECT_EQ(r.score_type, 2);
    EXPECT_EQ(r.time, 40);
    EXPECT_EQ(r.question_number, 2);
    EXPECT_EQ(r.total_score, 90);
    // Adding 29 steps over the first item to the second. Its number is the text "2", counted from
    // 1, and its answer keeps the lower case in which it was typed.
    const char* bytes = reinterpret_cast<const char*>(r.answer_score);
    EXPECT_STREQ(bytes + 29 + 0, "2");
    EXPECT_STREQ(bytes + 29 + 4, "c");
    EXPECT_STREQ(bytes + 29 + 25, "150");
}

class PaperStore : public ::testing::Test {
protected:
    // Declared before the store reference, so it is built before the singleton is fetched and
    // before SetUp calls Init, and is destroyed last.
    pollroomtest::StoreWithClasses data;
    Pollstore& store = *Pollstore::GetInstance();
    void SetUp() override { ASSERT_EQ(store.Init(), POLLSTORE_OK); }
};

TEST_F(PaperStore, AThirtyQuestionTestReadsBack) {
    std::vector<PaperQuestion> questions;
    // Answers run A to F and start again, scores run 1 to 30. So position 7 holds B (7 % 6 = 1),
    // position 29 scores 30, and the total is 30 · 31 / 2 = 465.
    for (int i = 0; i < 30; ++i) questions.push_back({std::wstring(1, static_cast<wchar_t>(L'A' + i % 6)), std::to_wstring(i + 1)});
    st_PaperTestAnswerScore r = pollroom::BuildPaperRecord(L"Unit 5", 1, 45, pollroom::SumOfScores(questions), questions);
    ASSERT_EQ(store.AddPaperTest(r), POLLSTORE_OK);
    st_PaperTestAnswerScore read;
    // The record is both key and result: the query looks up the name placed in it and fills in the
    // rest.
    std::strcpy(read.test_name, "Unit 5");
    ASSERT_EQ(store.QueryPaperTestByName(read), POLLSTORE_OK);
    EXPECT_EQ(read.question_number, 30);
    EXPECT_EQ(read.total_score, 465);
    // Compares whole items, including the bytes behind each text's closing zero, so these must
    // survive storing too.
    EXPECT_EQ(std::memcmp(read.answer_score, r.answer_score, 30 * sizeof(st_AnswerScore)), 0);
    const std::vector<PaperQuestion> back = pollroom::PaperQuestions(read);
    ASSERT_EQ(back.size(), 30u);
    EXPECT_EQ(back[7].answer, L"B");
    EXPECT_EQ(back[29].score, L"30");
}

TEST(PaperScoring, AnswerBytesReadAsTheirOptions) {
    struct Case {
        int code, value;
    };
    // Each set bit adds its option's digit, lowest first: 5 has bits 0 and 2 set and reads as 13.
    // The top bit stands for 9 and not 8, so 129 reads as 19. With five or more bits set, as in 31
    // and 255, the byte comes back unchanged.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{4, 3}, Case{5, 13}, Case{7, 123}, Case{128, 9},
                          Case{64, 7}, Case{15, 1234}, Case{31, 31}, Case{255, 255}, Case{129, 19}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(pollroom::DecodeAnswer(static_cast<uint8_t>(c.code)), c.value);
    }
}

// The count is given apart from the answers so that a test can send a count that doesn't match
// them; answers not listed stay 0. The copy has no bounds check, so the list must fit the event's
// array.
t_ExamEvent AnswerSet(int count, std::initializer_list<uint8_t> answers) {
    t_ExamEvent e{};
    e.device = 1;
    e.count = static_cast<uint8_t>(count);
    std::copy(answers.begin(), answers.end(), e.answers);
    return e;
}

TEST(PaperScoring, AnswerSetsAreScoredAgainstTheStoredAnswers) {
    const st_PaperTestAnswerScore test =
        pollroom::BuildPaperRecord(L"T", 1, 40, 0, {{L"B", L"2"}, {L"AC", L"3"}, {L"ac", L"4"}, {L"9", L"5"}});
    struct Case {
        const char* what;
        t_ExamEvent set;
        int score;
    };
    // A question scores in full or not at all: byte 4 (C) earns nothing against AC. Stored answers
    // match in either case, so byte 5 fits both "AC" and "ac". Answers beyond the count are
    // ignored even when right, which leaves 2 + 3 = 5 when only two are sent. The stored total of
    // 0 plays no part.
    for (const Case& c : {Case{"all right", AnswerSet(4, {2, 5, 5, 128}), 14},
                          Case{"all wrong", AnswerSet(4, {1, 4, 1, 64}), 0},
                          Case{"only two sent", AnswerSet(2, {2, 5, 5, 128}), 5},
                          Case{"nothing sent", AnswerSet(0, {2, 5}), 0}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pollroom::ScoreAnswers(test, c.set), c.score);
    }
}

TEST(PaperScoring, ACountOfSixtyScoresFiftySixQuestions) {
    const st_PaperTestAnswerScore test = pollroom::BuildPaperRecord(L"T", 1, 40, 0, Questions(60, L"A", L"1"));
    t_ExamEvent e = AnswerSet(60, {});
    // Fills the event's whole array with right answers, so the result shows where scoring stops
    // and not where the answers run out. Test and event both claim 60 questions, yet 56 are
    // counted.
    std::fill(std::begin(e.answers), std::end(e.answers), uint8_t{1});
    EXPECT_EQ(pollroom::ScoreAnswers(test, e), 56);
}

TEST(PaperScoring, TheCountdownText) {
    struct Case {
        int seconds;
        const wchar_t* text;
    };
    // 3661 seconds is one hour, one minute and one second, so it shows a carry in each field. A
    // time below zero reads as zero.
    for (const Case& c : {Case{40 * 60, L"00:40:00"}, Case{3661, L"01:01:01"}, Case{59, L"00:00:59"}, Case{0, L"00:00:00"},
                          Case{-3, L"00:00:00"}, Case{150 * 60, L"02:30:00"}}) {
        EXPECT_EQ(pollroom::CountdownText(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
