// Single tests, exercises, grade levels and paper tests.
#include "Tables.h"
#include "pollstore/Pollstore.h"

using namespace pollstore;

namespace {

// True when a select of the table's columns for that key finds a row.
template <class TB>
bool RowExists(const char* keyColumn, const char* id) {
    // Text takes a null pointer as "", so without this test a null id would search for the empty
    // key instead of being refused.
    if (IsBadId(id)) return false;
    TB tb;
    StartSelect(tb);
    tb.Sql(" WHERE ");
    tb.Equals(keyColumn, id);
    // A select that fails answers false just like a missing row, so false does not prove that the
    // key is free.
    return tb.Select() == POLLSTORE_OK && tb.RowCount() > 0;
}

struct DefaultLevel {
    const char* name;
    int lower;
    int upper;
};

// Neighbouring ranges touch without overlapping: with both ends counted, the whole scores 0 to 100
// fall into one level each, for example 79 into C and 80 into B.
constexpr DefaultLevel kDefaultLevels[] = {
    {"A", 90, 100}, {"B", 80, 89}, {"C", 70, 79}, {"D", 60, 69}, {"E", 0, 59},
};

}  // namespace

// Single tests

int Pollstore::GetTest(const char*) {
    return 0;
}

bool Pollstore::JudgeTest(const char* testId) {
    return RowExists<TBTests>("test_id", testId);
}

int Pollstore::AddTest(st_Test& info) {
    // The new key replaces whatever test_id the caller passed in and stays in the caller's record,
    // which can then be handed to UpdateTest. It is set before the insert, so it is there even
    // when the insert fails.
    NewKey(info.test_id);
    return InsertRecord<TBTests>(info);
}

int Pollstore::UpdateTest(st_Test& info) {
    // The record's own key picks the row to change, so a record with an empty key is refused
    // before any statement is built.
    if (!*info.test_id) return POLLSTORE_BAD_ARGUMENT;
    return UpdateRecord<TBTests>(info);
}

// Exercises

int Pollstore::SaveExercises(st_Exercises& info) {
    NewKey(info.exercise_id);
    return InsertRecord<TBExercises>(info);
}

int Pollstore::ModifyExercises(st_Exercises& info) {
    if (!*info.exercise_id) return POLLSTORE_BAD_ARGUMENT;
    return UpdateRecord<TBExercises>(info);
}

int Pollstore::RemoveExercises(const char* exerciseId) {
    if (IsBadId(exerciseId)) return POLLSTORE_BAD_ARGUMENT;
    return DeleteWhere<TBExercises>("exercise_id", exerciseId);
}

// Matches the exercise's own key: the table links no test of its own.
bool Pollstore::CheckExercise(const char* exerciseId) {
    return RowExists<TBExercises>("exercise_id", exerciseId);
}

// Grade levels

int Pollstore::AddLevel(st_Level& info) {
    NewKey(info.level_id);
    return InsertRecord<TBLevels>(info);
}

int Pollstore::DeleteLevel(const char* levelId) {
    if (IsTooLongId(levelId)) return POLLSTORE_BAD_ARGUMENT;
    return DeleteWhere<TBLevels>("level_id", levelId);
}

int Pollstore::ModifyLevel(st_Level& info) {
    if (!*info.level_id) return POLLSTORE_BAD_ARGUMENT;
    return UpdateRecord<TBLevels>(info);
}

int Pollstore::ClearLevel() {
    TBLevels tb;
    tb.Start("TRUNCATE LEVELS");
    return tb.Write(STMT_TRUNCATE);
}

// The five default levels replace the table in one transaction: all or nothing.
int Pollstore::RecovelLevel() {
    TBLevels tb;
    tb.Start("TRUNCATE LEVELS");
    int code = tb.WriteNoCommit(STMT_TRUNCATE);
    for (const DefaultLevel& level : kDefaultLevels) {
        // Tests the truncate on the first pass and the previous insert on later ones, so the first
        // failure ends the work and its code is answered. The last insert has no further pass; its
        // code is tested after the loop.
        if (code != POLLSTORE_OK) return code;
        st_Level row;
        NewKey(row.level_id);
        // Copies the letters without a terminator, so it relies on level_name being zeroed in a
        // new st_Level: Text marks the statement bad when a value does not end within its field.
        std::copy(level.name, level.name + std::char_traits<char>::length(level.name), row.level_name);
        row.lower_bound = level.lower;
        row.upper_bound = level.upper;
        FormatInsert(tb, row);
        code = tb.WriteNoCommit(STMT_INSERT);
    }
    return code == POLLSTORE_OK ? tb.Commit() : code;
}

int Pollstore::GetLevelsInfo(LevelList& list) {
    return ReadListWhere<TBLevels>(list);
}

// Paper tests

int Pollstore::AddPaperTest(st_PaperTestAnswerScore& info) {
    NewKey(info.id);
    return InsertRecord<TBPaperTest>(info);
}

int Pollstore::ModifyPaperTest(st_PaperTestAnswerScore& info) {
    return UpdateRecord<TBPaperTest>(info);
}

int Pollstore::DeletePaperTest(const char* id) {
    if (IsBadId(id)) return POLLSTORE_BAD_ARGUMENT;
    return DeleteWhere<TBPaperTest>("id", id);
}

int Pollstore::QueryPaperTestById(st_PaperTestAnswerScore& info) {
    // The record is both question and answer: its id picks the row, and the row found is read into
    // the same record.
    if (!*info.id) return POLLSTORE_BAD_ARGUMENT;
    return ReadRecordWhere<TBPaperTest>("id", info.id, info);
}

int Pollstore::QueryPaperTestByName(st_PaperTestAnswerScore& info) {
    if (!*info.test_name) return POLLSTORE_BAD_ARGUMENT;
    return ReadRecordWhere<TBPaperTest>("test_name", info.test_name, info);
}

int Pollstore::GetPaperTestInfo(PaperTestList& list) {
    return ReadListWhere<TBPaperTest>(list);
}
