/*
 * Decides whether a database file may be used and brings its tables to the current version. Both
 * entry points rest on ReadOwnVersion, which only reads: IsOursOrNew stops there, while
 * EnsureSchema goes on to create or upgrade inside one write transaction. The file's user_version
 * is the sole record of which steps have run, so it is set in the same transaction as the tables
 * and indexes. Errors travel as text through the `error` argument.
 */
#include "Schema.h"

#include <string>

namespace pollcellar {
namespace {

// Version 1: every table and column the response data store names. Keys are the store's 20-character
// keys; dates and times are texts compared as texts.
const char* const kSchemaV1 = R"sql(
CREATE TABLE CLASSES (
    class_id TEXT PRIMARY KEY NOT NULL,
    class_name TEXT,
    grade_id INTEGER,
    enrollment_date TEXT);
CREATE TABLE COURSES (
    course_id TEXT PRIMARY KEY NOT NULL,
    course_name TEXT);
CREATE TABLE TEACHERS (
    teacher_id TEXT PRIMARY KEY NOT NULL,
    teacher_name TEXT,
    sex INTEGER,
    photo_url TEXT,
    remark TEXT);
CREATE INDEX TEACHERS_BY_NAME ON TEACHERS (teacher_name);
CREATE TABLE CLASS_COURSE_TEACHERS (
    class_id TEXT,
    course_id TEXT,
    teacher_id TEXT);
CREATE INDEX CLASS_COURSE_TEACHERS_BY_CLASS ON CLASS_COURSE_TEACHERS (class_id, course_id);
CREATE INDEX CLASS_COURSE_TEACHERS_BY_TEACHER ON CLASS_COURSE_TEACHERS (teacher_id);
CREATE TABLE STUDENTS (
    student_id TEXT PRIMARY KEY NOT NULL,
    student_number TEXT,
    student_name TEXT,
    sex INTEGER,
    class_id TEXT,
    group_id TEXT,
    contactor TEXT,
    contactor_mobile TEXT,
    device_id TEXT,
    id_number TEXT,
    photo_url TEXT,
    row_num INTEGER,
    col_num INTEGER,
    remark TEXT);
CREATE INDEX STUDENTS_BY_CLASS ON STUDENTS (class_id);
CREATE TABLE CURRENT_CLASS_SET (
    class_id TEXT);
CREATE TABLE USERS (
    user_id TEXT PRIMARY KEY NOT NULL,
    user_name TEXT,
    passwd TEXT);
CREATE INDEX USERS_BY_NAME ON USERS (user_name);
CREATE TABLE TESTS (
    test_id TEXT PRIMARY KEY NOT NULL,
    used_times INTEGER,
    content TEXT,
    option_count INTEGER,
    option_type INTEGER,
    test_type INTEGER,
    model_answer TEXT,
    limit_time TEXT,
    score REAL,
    interaction_id INTEGER,
    course_name TEXT,
    class_id TEXT);
CREATE TABLE exercises (
    exercise_id TEXT PRIMARY KEY NOT NULL,
    exercise_type INTEGER,
    used_times INTEGER,
    test_count INTEGER,
    limit_time TEXT,
    exercise_name TEXT,
    course_id TEXT,
    class_id TEXT);
CREATE TABLE LEVELS (
    level_id TEXT PRIMARY KEY NOT NULL,
    level_name TEXT,
    lower_bound INTEGER,
    upper_bound INTEGER);
CREATE TABLE PAPER_TEST_ANSWER_SCORE (
    id TEXT PRIMARY KEY NOT NULL,
    test_name TEXT,
    score_type INTEGER,
    time INTEGER,
    question_number INTEGER,
    total_score INTEGER,
    answer_score BLOB);
CREATE INDEX PAPER_TEST_BY_NAME ON PAPER_TEST_ANSWER_SCORE (test_name);
CREATE TABLE ATTENDANCES (
    attending_id TEXT PRIMARY KEY NOT NULL,
    student_id TEXT,
    class_id TEXT,
    course_id TEXT,
    attending_date TEXT,
    attending_time TEXT,
    status INTEGER);
CREATE INDEX ATTENDANCES_BY_STUDENT ON ATTENDANCES (student_id, attending_date);
CREATE INDEX ATTENDANCES_BY_CLASS ON ATTENDANCES (class_id, attending_date);
CREATE TABLE TEST_RESULTS (
    test_result_id TEXT PRIMARY KEY NOT NULL,
    test_id TEXT,
    class_id TEXT,
    course_id TEXT,
    student_id TEXT,
    student_answer TEXT,
    using_time TEXT,
    test_date TEXT,
    score INTEGER,
    result INTEGER);
CREATE INDEX TEST_RESULTS_BY_STUDENT ON TEST_RESULTS (student_id, test_date);
CREATE INDEX TEST_RESULTS_BY_CLASS ON TEST_RESULTS (class_id, test_date);
)sql";

// Version 2: one question's results in a class, as the statistics count them question by question.
const char* const kSchemaV2 = R"sql(
CREATE INDEX TEST_RESULTS_BY_TEST ON TEST_RESULTS (test_id, class_id, test_date);
)sql";

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    // sqlite3_exec runs the statements of a script in turn and stops at the first failure. Earlier
    // ones are not undone here; that is left to the transaction EnsureSchema opens around the
    // scripts.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// The one integer a pragma or a count answers.
bool ReadInt(sqlite3* db, const char* sql, int& value, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    // A query without a row counts as a failure too, and `value` then keeps what it held. The
    // error text is read before the statement is finalized.
    const bool ok = sqlite3_step(stmt) == SQLITE_ROW;
    if (ok)
        value = sqlite3_column_int(stmt, 0);
    else
        error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return ok;
}

// A file is ours when it carries a schema version we know, new when it holds no schema at all; anything
// else (a newer version of ours, another program's tables) is left alone.
bool ReadOwnVersion(sqlite3* db, int& version, std::string& error) {
    if (!ReadInt(db, "PRAGMA user_version", version, error)) return false;
    if (version > kSchemaVersion) {
        error = "database schema version " + std::to_string(version) + " is newer than " +
                std::to_string(kSchemaVersion);
        return false;
    }
    // Version 0 is also what SQLite reports for a file that never set one, so the schema entries
    // decide. With version 0 and 0 entries the file is new; with version 0 and 3 entries it is
    // refused. Versions 1 and 2 are accepted without counting.
    if (version > 0) return true;
    int entries = 0;
    if (!ReadInt(db, "SELECT count(*) FROM sqlite_master", entries, error)) return false;
    if (entries == 0) return true;
    error = "the database file holds tables of another program";
    return false;
}

}  // namespace

bool IsOursOrNew(sqlite3* db, std::string& error) {
    int version = 0;
    return ReadOwnVersion(db, version, error);
}

bool EnsureSchema(sqlite3* db, std::string& error) {
    int version = 0;
    if (!ReadOwnVersion(db, version, error)) return false;
    // The usual case, an up-to-date file, ends here without taking the write lock.
    if (version == kSchemaVersion) return true;
    // Another process may be creating it at the same moment: decide again under the write lock.
    if (!Exec(db, "BEGIN IMMEDIATE", error)) return false;
    // If another process finished the work while BEGIN IMMEDIATE waited, this reads 2, the block
    // below is skipped and an empty transaction is committed.
    bool ok = ReadOwnVersion(db, version, error);
    if (ok && version < kSchemaVersion) {
        const std::string setVersion = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
        // From version 0 both scripts run; from version 1 only kSchemaV2. The second script has no
        // check of its own because this block is entered only below version 2. Raising
        // kSchemaVersion to 3 therefore means giving it one, or a version 2 file would fail on
        // creating an index it already has.
        ok = (version >= 1 || Exec(db, kSchemaV1, error)) && Exec(db, kSchemaV2, error) &&
             Exec(db, setVersion.c_str(), error);
    }
    if (ok) return Exec(db, "COMMIT", error);
    // The rollback gets its own string so that `error` keeps the reason the upgrade failed.
    std::string ignored;
    Exec(db, "ROLLBACK", ignored);
    return false;
}

}  // namespace pollcellar
