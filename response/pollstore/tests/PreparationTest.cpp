// Single tests, exercises, grade levels and paper tests.
#include <functional>

#include "StoreFixture.h"

namespace {

// A call that needs no data of its own, with the answer expected for its empty argument.
struct CheckCase {
    const char* name;
    std::function<int(Pollstore&)> call;
    int expected;
};

// Adds nothing to StoreTest except the parameter, so each case starts from that fixture's own
// setup.
class PreparationChecks : public StoreTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(PreparationChecks, EmptyArgumentAnswersWithoutAStatement) {
    // The row is a witness: DeleteLevel with an empty id answers OK instead of being refused, and
    // must still leave this level in place.
    SideWrite("INSERT INTO LEVELS (level_id, level_name) VALUES ('l1', 'A')");
    EXPECT_EQ(GetParam().call(*store_), GetParam().expected);
    EXPECT_EQ(SideCount("LEVELS"), 1);
}

// Records are passed as constructed, with no key or name filled in, which is what the update and
// query operations refuse. Boolean answers are turned into 1 or 0 so that they fit the common int
// signature.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreparationChecks,
    testing::Values(
        CheckCase{"UpdateTest",
                  [](Pollstore& s) {
                      st_Test t;
                      return s.UpdateTest(t);
                  },
                  POLLSTORE_BAD_ARGUMENT},
        CheckCase{"ModifyExercises",
                  [](Pollstore& s) {
                      st_Exercises e;
                      return s.ModifyExercises(e);
                  },
                  POLLSTORE_BAD_ARGUMENT},
        CheckCase{"RemoveExercises", [](Pollstore& s) { return s.RemoveExercises(""); },
                  POLLSTORE_BAD_ARGUMENT},
        CheckCase{"ModifyLevel",
                  [](Pollstore& s) {
                      st_Level l;
                      return s.ModifyLevel(l);
                  },
                  POLLSTORE_BAD_ARGUMENT},
        CheckCase{"DeleteLevelEmptyRuns", [](Pollstore& s) { return s.DeleteLevel(""); }, POLLSTORE_OK},
        CheckCase{"DeletePaperTest", [](Pollstore& s) { return s.DeletePaperTest(nullptr); },
                  POLLSTORE_BAD_ARGUMENT},
        CheckCase{"QueryPaperTestById",
                  [](Pollstore& s) {
                      st_PaperTestAnswerScore p;
                      return s.QueryPaperTestById(p);
                  },
                  POLLSTORE_BAD_ARGUMENT},
        CheckCase{"QueryPaperTestByName",
                  [](Pollstore& s) {
                      // The lookup by name needs the name just as the lookup by id needs the id;
                      // neither falls back on the other.
                      st_PaperTestAnswerScore p;
                      return s.QueryPaperTestByName(p);
                  },
                  POLLSTORE_BAD_ARGUMENT},
        CheckCase{"GetTestAlwaysZero", [](Pollstore& s) { return s.GetTest("x"); }, 0},
        CheckCase{"JudgeTestEmptyIsFalse", [](Pollstore& s) { return s.JudgeTest("") ? 1 : 0; }, 0},
        CheckCase{"CheckExerciseNullIsFalse", [](Pollstore& s) { return s.CheckExercise(nullptr) ? 1 : 0; },
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, SingleTestAddJudgeUpdate) {
    st_Test test;
    test.used_times = 1;
    test.content = L"What is 6 \u00D7 7?";
    test.option_count = 4;
    test.option_type = 1;
    test.test_type = 2;
    Put(test.model_answer, "C");
    Put(test.limit_time, "00:30");
    test.score = 2.5f;
    test.interaction_id = 25;
    Put(test.course_name, "Maths");
    // The table is still empty, so a well-formed id must not be found.
    EXPECT_FALSE(store_->JudgeTest("2024010100123456789"));
    ASSERT_EQ(store_->AddTest(test), POLLSTORE_OK);
    // AddTest writes the new key into the record. The copy lets the test check that JudgeTest
    // leaves the caller's id alone.
    const std::string before = test.test_id;
    EXPECT_TRUE(store_->JudgeTest(test.test_id));
    EXPECT_EQ(before, test.test_id);
    EXPECT_EQ(SideValue("SELECT score FROM TESTS"), "2.5");

    test.used_times = 2;
    test.score = 3.25f;
    Put(test.model_answer, "D");
    test.content = L"changed";
    ASSERT_EQ(store_->UpdateTest(test), POLLSTORE_OK);
    // The three columns are joined without separators: 2, D and 3.2. The score is kept with one
    // decimal, so 3.25 is stored as 3.2.
    EXPECT_EQ(SideValue("SELECT used_times || model_answer || score FROM TESTS"), "2D3.2");
}

// The seven fields get values that differ from one another, so two swapped columns would change
// the joined text.
TEST_F(StoreTest, ExercisesWriteEachFieldIntoItsColumn) {
    st_Exercises exercise;
    exercise.exercise_type = 1;
    exercise.used_times = 2;
    exercise.test_count = 3;
    Put(exercise.limit_time, "00:10:00");
    Put(exercise.exercise_name, "Quiz");
    Put(exercise.course_id, "k1");
    Put(exercise.class_id, "c1");
    ASSERT_EQ(store_->SaveExercises(exercise), POLLSTORE_OK);
    EXPECT_EQ(
        SideValue(
            "SELECT exercise_type || '/' || used_times || '/' || test_count || '/' || limit_time || '/' "
            "|| exercise_name || '/' || course_id || '/' || class_id FROM exercises"),
        "1/2/3/00:10:00/Quiz/k1/c1");
    // SaveExercises has put the new key into the record, and the later calls rely on it.
    EXPECT_TRUE(store_->CheckExercise(exercise.exercise_id));
    exercise.test_count = 9;
    ASSERT_EQ(store_->ModifyExercises(exercise), POLLSTORE_OK);
    EXPECT_EQ(SideValue("SELECT test_count FROM exercises"), "9");
    ASSERT_EQ(store_->RemoveExercises(exercise.exercise_id), POLLSTORE_OK);
    EXPECT_FALSE(store_->CheckExercise(exercise.exercise_id));
}

// Follows the levels through their whole life: restore, change, delete and clear. The level named
// "old" has to disappear, because a restore replaces the table's content and does not add to it.
TEST_F(StoreTest, LevelsRestoreToTheFiveDefaults) {
    st_Level level;
    Put(level.level_name, "old");
    ASSERT_EQ(store_->AddLevel(level), POLLSTORE_OK);
    ASSERT_EQ(store_->RecovelLevel(), POLLSTORE_OK);
    LevelList list;
    ASSERT_EQ(store_->GetLevelsInfo(list), POLLSTORE_OK);
    ASSERT_EQ(list.size(), 5u);
    const char* names[] = {"A", "B", "C", "D", "E"};
    // The bounds are inclusive and meet without gap or overlap for whole scores from 0 to 100: 89
    // falls in B and 90 in A.
    const int bounds[][2] = {{90, 100}, {80, 89}, {70, 79}, {60, 69}, {0, 59}};
    size_t i = 0;
    for (const st_Level& l : list) {
        EXPECT_STREQ(l.level_name, names[i]);
        EXPECT_EQ(l.lower_bound, bounds[i][0]);
        EXPECT_EQ(l.upper_bound, bounds[i][1]);
        // Each default level gets a generated key of the full 20 characters, not a fixed one.
        EXPECT_EQ(std::strlen(l.level_id), 20u);
        ++i;
    }
    st_Level first = list.front();
    first.upper_bound = 99;
    ASSERT_EQ(store_->ModifyLevel(first), POLLSTORE_OK);
    // Removes the last level, E, so four of the five remain.
    ASSERT_EQ(store_->DeleteLevel(list.back().level_id), POLLSTORE_OK);
    EXPECT_EQ(SideCount("LEVELS"), 4);
    EXPECT_EQ(SideValue("SELECT upper_bound FROM LEVELS WHERE level_name = 'A'"), "99");
    ASSERT_EQ(store_->ClearLevel(), POLLSTORE_OK);
    store_->Close();  // the truncation is committed, not left open
    // Opening the file again shows what was really committed, since work left in an open
    // transaction would be lost with Close.
    ASSERT_EQ(store_->Init(), POLLSTORE_OK);
    EXPECT_EQ(SideCount("LEVELS"), 0);
}

// Breaks the restore at two points, first inside its statements and then at the commit, and
// expects the old level to survive both.
TEST_F(StoreTest, LevelRestoreIsAllOrNothing) {
    st_Level level;
    Put(level.level_name, "custom");
    ASSERT_EQ(store_->AddLevel(level), POLLSTORE_OK);
    // Only the row named E is refused, so the old rows may be gone and other defaults already
    // inserted when the failure comes; the whole step has to be undone.
    SideWrite(
        "CREATE TRIGGER no_e BEFORE INSERT ON LEVELS WHEN NEW.level_name = 'E' "
        "BEGIN SELECT RAISE(ABORT, 'no E'); END");
    const int code = store_->RecovelLevel();
    EXPECT_NE(code, POLLSTORE_OK);
    EXPECT_EQ(static_cast<unsigned>(code), store_->GetErrCode());
    LevelList list;
    ASSERT_EQ(store_->GetLevelsInfo(list), POLLSTORE_OK);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_STREQ(list.front().level_name, "custom");

    // With the trigger gone the statements succeed, which leaves the commit as the one thing that
    // can fail.
    SideWrite("DROP TRIGGER no_e");
    pollcellar::FailNextCommits(1);
    EXPECT_NE(store_->RecovelLevel(), POLLSTORE_OK);
    EXPECT_EQ(SideCount("LEVELS"), 1);
}

// Builds a paper whose entries differ in length and content, so that a shifted or mixed-up entry
// is noticed. The argument must not exceed the size of answer_score.
st_PaperTestAnswerScore Paper(int questions) {
    st_PaperTestAnswerScore paper;
    Put(paper.test_name, "Unit test \xB2\xE2\xCA\xD4");  // 测试
    paper.score_type = 2;
    paper.time = 45;
    paper.question_number = questions;
    paper.total_score = questions * 5;
    for (int i = 0; i < questions; ++i) {
        st_AnswerScore& entry = paper.answer_score[i];
        Put(entry.question_no, std::to_string(i + 1));
        // Lengths run from 1 to 20 and letters from A to D: i = 0 gives "A", i = 19 gives twenty
        // Ds, and i = 21 gives "BB".
        Put(entry.answer, std::string(1 + i % 20, static_cast<char>('A' + i % 4)));
        // The remainder keeps the text to three digits at most.
        Put(entry.score, std::to_string(i % 1000));
    }
    return paper;
}

TEST_F(StoreTest, PaperTestWithAllTwoHundredQuestionsRoundTripsByteForByte) {
    st_PaperTestAnswerScore paper = Paper(200);
    ASSERT_EQ(store_->AddPaperTest(paper), POLLSTORE_OK);
    // The type and length are joined into one text. 200 entries of 29 bytes make 5800, stored as a
    // blob and not as text.
    EXPECT_EQ(SideValue("SELECT typeof(answer_score) || length(answer_score) FROM PAPER_TEST_ANSWER_SCORE"),
              "blob5800");
    st_PaperTestAnswerScore read;
    Put(read.id, paper.id);
    ASSERT_EQ(store_->QueryPaperTestById(read), POLLSTORE_OK);
    // Compares whole records, including the bytes behind the terminators, so stale bytes left in a
    // field would fail the test even if the texts were equal.
    EXPECT_EQ(std::memcmp(&read, &paper, sizeof paper), 0);
    st_PaperTestAnswerScore byName;
    Put(byName.test_name, paper.test_name);
    ASSERT_EQ(store_->QueryPaperTestByName(byName), POLLSTORE_OK);
    EXPECT_STREQ(byName.id, paper.id);
}

TEST_F(StoreTest, PaperTestWithoutQuestionsStoresEmptyAnswers) {
    st_PaperTestAnswerScore paper = Paper(0);
    // The entry lies past a count of 0, so its text must not reach the database.
    Put(paper.answer_score[0].answer, "ignored");
    ASSERT_EQ(store_->AddPaperTest(paper), POLLSTORE_OK);
    EXPECT_EQ(SideValue("SELECT length(answer_score) FROM PAPER_TEST_ANSWER_SCORE"), "0");
    PaperTestList list;
    ASSERT_EQ(store_->GetPaperTestInfo(list), POLLSTORE_OK);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_STREQ(list.front().answer_score[0].answer, "");
}

TEST_F(StoreTest, PaperTestModifyAndDelete) {
    st_PaperTestAnswerScore paper = Paper(3);
    ASSERT_EQ(store_->AddPaperTest(paper), POLLSTORE_OK);
    // Lowering the count is enough to drop the third question: the record still holds its answer,
    // "CCC", but just two entries are written.
    paper.question_number = 2;
    Put(paper.answer_score[1].answer, "Z");
    ASSERT_EQ(store_->ModifyPaperTest(paper), POLLSTORE_OK);
    st_PaperTestAnswerScore read;
    Put(read.id, paper.id);
    ASSERT_EQ(store_->QueryPaperTestById(read), POLLSTORE_OK);
    EXPECT_EQ(read.question_number, 2);
    EXPECT_STREQ(read.answer_score[1].answer, "Z");
    // The dropped entry comes back empty because the stored blob ends after the second one.
    EXPECT_STREQ(read.answer_score[2].answer, "");
    ASSERT_EQ(store_->DeletePaperTest(paper.id), POLLSTORE_OK);
    // The record still carries its id from the earlier read, so this looks for the deleted row.
    EXPECT_EQ(store_->QueryPaperTestById(read), POLLSTORE_NO_ROW);
}

// 5801 bytes is one more than 200 entries of 29 bytes, the longest blob that GetAnswers accepts.
TEST_F(StoreTest, OverlongStoredAnswersLeaveEveryEntryEmpty) {
    SideWrite(
        "INSERT INTO PAPER_TEST_ANSWER_SCORE (id, question_number, answer_score) "
        "VALUES ('p1', 1, zeroblob(5801))");
    st_PaperTestAnswerScore read;
    Put(read.id, "p1");
    // GetAnswers returns before touching the entries here, so this text can vanish only if the
    // read clears the record before filling it.
    Put(read.answer_score[0].answer, "stale");
    ASSERT_EQ(store_->QueryPaperTestById(read), POLLSTORE_OK);
    // The other columns are still filled; a blob that is too long does not fail the read of the
    // row.
    EXPECT_EQ(read.question_number, 1);
    EXPECT_STREQ(read.answer_score[0].answer, "");
}

}  // namespace
