/*
 * Checks the statement translation with a table of cases, then drives the database object against
 * real SQLite files. The fixture gives its tests an open database in a temporary folder, with one
 * helper that inserts through escaped values and one that reads a column back. Inserts last only
 * once committed, so tests commit whatever must survive a rollback or a reopening. The file path
 * and the forced commit failures are set through free functions rather than on the object, so they
 * are put back after use.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../src/StatementText.h"
#include "pollcellar/EmbeddedDB.h"
#include "wbtesting/TempDir.h"

namespace {

using pollcellar::BindStatement;
using pollcellar::BoundStatement;
using pollcellar::ValueToken;

// The expected SQL and blob flags are compared only when ok is true; failing cases leave them
// empty. The name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct BindCase {
    const char* name;
    std::string statement;
    int kind;
    size_t values;
    bool ok;
    std::string sql;
    std::vector<bool> blobs;
};

class BindStatementTest : public testing::TestWithParam<BindCase> {};

TEST_P(BindStatementTest, MapsToSqlite) {
    const BindCase& c = GetParam();
    BoundStatement bound;
    std::string error;
    ASSERT_EQ(BindStatement(c.statement, c.kind, c.values, bound, error), c.ok) << error;
    if (!c.ok) return;
    EXPECT_EQ(bound.sql, c.sql);
    // Asserted before the loop, which would otherwise index past the bindings when there are too
    // few.
    ASSERT_EQ(bound.bindings.size(), c.blobs.size());
    for (size_t i = 0; i < c.blobs.size(); ++i) EXPECT_EQ(bound.bindings[i].blob, c.blobs[i]);
}

// The quoted texts for values 0 and 1. BlobValue uses them in reverse order to show that
// parameters are numbered by position, and UnknownToken uses index 1 with a single kept value, the
// first index out of range.
const std::string t0 = ValueToken(0), t1 = ValueToken(1);
INSTANTIATE_TEST_SUITE_P(
    Cases, BindStatementTest,
    testing::Values(BindCase{"TextValue",
                             "SELECT a FROM T WHERE a = '" + t0 + "'",
                             0,
                             1,
                             true,
                             "SELECT a FROM T WHERE a = ?1",
                             {false}},
                    BindCase{"BlobValue",
                             "INSERT INTO T (a, b) VALUES ('" + t1 + "', X'" + t0 + "')",
                             1,
                             2,
                             true,
                             "INSERT INTO T (a, b) VALUES (?1, ?2)",
                             {false, true}},
                    BindCase{"PlainLiteralsStay",
                             "SELECT 'it''s', a FROM T WHERE s = '1'",
                             0,
                             0,
                             true,
                             "SELECT 'it''s', a FROM T WHERE s = '1'",
                             {}},
                    BindCase{
                        "IdentifierEndingInX", "SELECT ax'" + t0 + "'", 0, 1, true, "SELECT ax?1", {false}},
                    BindCase{"UnknownToken", "SELECT '" + t1 + "'", 0, 1, false, "", {}},
                    BindCase{"Unterminated", "SELECT 'abc", 0, 0, false, "", {}},
                    BindCase{"Truncate", "TRUNCATE LEVELS", 4, 0, true, "DELETE FROM LEVELS", {}},
                    BindCase{"TruncateTable", "truncate table LEVELS;", 4, 0, true, "DELETE FROM LEVELS", {}},
                    BindCase{"TruncateTwoNames", "TRUNCATE LEVELS, USERS", 4, 0, false, "", {}},
                    BindCase{"TruncateOtherWord", "DROP TABLE LEVELS", 4, 0, false, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

class DatabaseTest : public testing::Test {
protected:
    void SetUp() override {
        // Set before the object is created and opened, so that the database lands in this test's
        // own folder.
        pollcellar::SetDatabaseFile((dir_ / "cellar.db").string());
        db_ = EmbeddedDBFactory::GetInstance()->CreateObject(1);
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_NE(db_, nullptr);
        ASSERT_TRUE(db_->Open());
        db_->AfterOpen();
    }
    void TearDown() override {
        pollcellar::FailNextCommits(0);
        // Null when creation failed, or when a test released the object and stopped before making
        // another.
        if (db_) db_->Release();
        pollcellar::SetDatabaseFile({});
    }

    // Reads only the first column of each row. The length is used instead of a terminator, so
    // values with zero bytes come back whole, and a null shows as "<null>".
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> out;
        // EXPECT, because the ASSERT macros cannot be used in a function that returns a value.
        EXPECT_EQ(db_->Execute(sql.c_str(), STMT_SELECT), EMBEDDED_DB_OK);
        const char* const* values = nullptr;
        const unsigned long* lengths = nullptr;
        int columns = 0;
        while (db_->FetchRow(values, lengths, columns))
            out.push_back(values[0] ? std::string(values[0], lengths[0]) : "<null>");
        return out;
    }

    // The values enter the statement as quoted tokens, so their own quotes or zero bytes never
    // become SQL text. Committing is left to the caller.
    int Insert(const std::string& id, const std::string& name) {
        const std::string sql = "INSERT INTO COURSES (course_id, course_name) VALUES ('" +
                                std::string(db_->EscapeBinary(id.data(), id.size())) + "', '" +
                                db_->EscapeBinary(name.data(), name.size()) + "')";
        return db_->Execute(sql.c_str(), STMT_INSERT);
    }

    wbtesting::TempDir dir_;
    EmbeddedDB* db_ = nullptr;
};

TEST_F(DatabaseTest, FirstOpenCreatesSchemaWithVersionInWalMode) {
    EXPECT_EQ(Column("PRAGMA user_version"),
              std::vector<std::string>{std::to_string(pollcellar::SchemaVersion())});
    ASSERT_EQ(Insert("k1", "one"), EMBEDDED_DB_OK);
    ASSERT_TRUE(db_->Commit());
    // In WAL mode SQLite writes a commit to a -wal file beside the database, hence the insert and
    // commit first.
    EXPECT_TRUE(std::filesystem::exists(dir_ / "cellar.db-wal"));
    // SQLite keeps this setting per connection, so it has to be asked through the object itself.
    EXPECT_EQ(Column("PRAGMA foreign_keys"), std::vector<std::string>{"1"});
    // A table added to the schema changes this count.
    EXPECT_EQ(Column("SELECT count(*) FROM sqlite_master WHERE type = 'table'"),
              std::vector<std::string>{"13"});
}

// A file of version 1 (without the index by question) gets the index and version 2 when it is opened.
TEST_F(DatabaseTest, AVersionOneFileIsBroughtUpToDate) {
    db_->Release();
    // Cleared so that TearDown does not release the old object a second time if an assertion below
    // ends the test early.
    db_ = nullptr;
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "cellar.db").c_str(), &raw), SQLITE_OK);
    // Dropping the index and setting the version back turns the current file into one of version
    // 1.
    ASSERT_EQ(sqlite3_exec(raw, "DROP INDEX TEST_RESULTS_BY_TEST; PRAGMA user_version = 1", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    db_ = EmbeddedDBFactory::GetInstance()->CreateObject(1);
    ASSERT_TRUE(db_->Open());
    // The version is written out here, unlike in the test above, so a later schema version needs
    // this line changed too.
    EXPECT_EQ(Column("PRAGMA user_version"), std::vector<std::string>{"2"});
    // sqlite_master keeps the creating statement, so this compares table, column order and
    // spelling exactly.
    EXPECT_EQ(Column("SELECT sql FROM sqlite_master WHERE name = 'TEST_RESULTS_BY_TEST'"),
              std::vector<std::string>{"CREATE INDEX TEST_RESULTS_BY_TEST ON TEST_RESULTS (test_id, class_id, test_date)"});
}

TEST_F(DatabaseTest, ValuesRoundTripAsBoundBytes) {
    // The length of 36 covers 30 characters of text, the embedded zero, four bytes that are not
    // valid UTF-8, and the literal's own terminating zero. The value therefore has a zero both
    // inside and at its end.
    const std::string tricky("it's'); DROP TABLE COURSES; --\0\xD6\xD0\xCE\xC4", 36);
    ASSERT_EQ(Insert("k1", tricky), EMBEDDED_DB_OK);
    ASSERT_TRUE(db_->Commit());
    EXPECT_EQ(Column("SELECT course_name FROM COURSES"), std::vector<std::string>{tricky});
    const std::string blob("\0\1\2'", 4);
    // The X before the quote makes this value bind as a blob; the typeof check below would tell if
    // it were stored as text.
    const std::string sql = "INSERT INTO PAPER_TEST_ANSWER_SCORE (id, answer_score) VALUES ('p', X'" +
                            std::string(db_->EscapeBinary(blob.data(), blob.size())) + "')";
    ASSERT_EQ(db_->Execute(sql.c_str(), STMT_INSERT), EMBEDDED_DB_OK);
    ASSERT_TRUE(db_->Commit());
    EXPECT_EQ(Column("SELECT answer_score FROM PAPER_TEST_ANSWER_SCORE"), std::vector<std::string>{blob});
    EXPECT_EQ(Column("SELECT typeof(answer_score) FROM PAPER_TEST_ANSWER_SCORE"),
              std::vector<std::string>{"blob"});
}

TEST_F(DatabaseTest, RefusedCommitLeavesRowsAsBefore) {
    ASSERT_EQ(Insert("k1", "one"), EMBEDDED_DB_OK);
    ASSERT_TRUE(db_->Commit());
    // Armed only after the first commit, so that k1 is stored and just the commit of k2 is
    // refused.
    pollcellar::FailNextCommits(1);
    ASSERT_EQ(Insert("k2", "two"), EMBEDDED_DB_OK);
    EXPECT_FALSE(db_->Commit());
    EXPECT_NE(db_->GetErrCode(), 0u);
    db_->Rollback();
    EXPECT_EQ(Column("SELECT course_id FROM COURSES"), std::vector<std::string>{"k1"});
}

TEST_F(DatabaseTest, FailedStatementAnswersEngineCodeAndRollsBack) {
    ASSERT_EQ(Insert("k1", "one"), EMBEDDED_DB_OK);
    ASSERT_TRUE(db_->Commit());
    // Repeats an id already stored. The code returned must be the same one GetErrCode reports
    // afterwards.
    const int code = Insert("k1", "again");
    EXPECT_NE(code, EMBEDDED_DB_OK);
    EXPECT_EQ(static_cast<unsigned>(code), db_->GetErrCode());
    const char* text = nullptr;
    db_->GetErrInfo(text);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(std::string(text), "");
    db_->Rollback();
    EXPECT_EQ(Column("SELECT course_name FROM COURSES"), std::vector<std::string>{"one"});
}

TEST_F(DatabaseTest, OneStatementAtATimeAndSelectsDoNotWrite) {
    // Three refusals: a second statement after a semicolon, a write passed as a select, and a
    // statement kind of 9.
    EXPECT_NE(db_->Execute("SELECT 1; DELETE FROM COURSES", STMT_SELECT), EMBEDDED_DB_OK);
    EXPECT_NE(db_->Execute("DELETE FROM COURSES", STMT_SELECT), EMBEDDED_DB_OK);
    EXPECT_NE(db_->Execute("SELECT 1", 9), EMBEDDED_DB_OK);
}

TEST_F(DatabaseTest, TruncateEmptiesTheTableAtCommit) {
    ASSERT_EQ(Insert("k1", "one"), EMBEDDED_DB_OK);
    ASSERT_TRUE(db_->Commit());
    // SQLite has no TRUNCATE statement, so this succeeds only through the mapping to DELETE.
    ASSERT_EQ(db_->Execute("TRUNCATE COURSES", STMT_TRUNCATE), EMBEDDED_DB_OK);
    ASSERT_TRUE(db_->Commit());
    EXPECT_TRUE(Column("SELECT course_id FROM COURSES").empty());
}

TEST_F(DatabaseTest, RowCountAndNullValues) {
    // The name is left out of the insert so that it reads back as null.
    ASSERT_EQ(db_->Execute("INSERT INTO COURSES (course_id) VALUES ('a')", STMT_INSERT), EMBEDDED_DB_OK);
    ASSERT_TRUE(db_->Commit());
    ASSERT_EQ(db_->Execute("SELECT course_name FROM COURSES", STMT_SELECT), EMBEDDED_DB_OK);
    EXPECT_EQ(db_->RowCount(), 1);
    const char* const* values = nullptr;
    const unsigned long* lengths = nullptr;
    int columns = 0;
    ASSERT_TRUE(db_->FetchRow(values, lengths, columns));
    EXPECT_EQ(columns, 1);
    // A null value arrives as a null pointer, which keeps it distinct from an empty text.
    EXPECT_EQ(values[0], nullptr);
    EXPECT_FALSE(db_->FetchRow(values, lengths, columns));
}

TEST_F(DatabaseTest, ClosedObjectReopensAndKeepsRows) {
    ASSERT_EQ(Insert("k1", "one"), EMBEDDED_DB_OK);
    ASSERT_TRUE(db_->Commit());
    db_->Close();
    // Between Close and the next Open the object still exists but refuses statements.
    EXPECT_NE(db_->Execute("SELECT 1", STMT_SELECT), EMBEDDED_DB_OK);
    ASSERT_TRUE(db_->Open());
    EXPECT_EQ(Column("SELECT course_id FROM COURSES"), std::vector<std::string>{"k1"});
}

TEST(DatabaseOpen, FolderInPlaceOfFileDoesNotOpen) {
    wbtesting::TempDir dir;
    // A folder already has the file's name, so SQLite cannot open a database there.
    std::filesystem::create_directories(dir / "taken.db");
    pollcellar::SetDatabaseFile((dir / "taken.db").string());
    EmbeddedDB* db = EmbeddedDBFactory::GetInstance()->CreateObject(1);
    EXPECT_FALSE(db->Open());
    EXPECT_NE(db->GetErrCode(), 0u);
    // An object that failed to open must still be released.
    db->Release();
    pollcellar::SetDatabaseFile({});
    EXPECT_EQ(EmbeddedDBFactory::GetInstance()->CreateObject(2), nullptr);
}

TEST(DatabaseOpen, DefaultFileIsInTheDataFolder) {
    // With no path set, the object falls back to its default file.
    pollcellar::SetDatabaseFile({});
    EmbeddedDB* db = EmbeddedDBFactory::GetInstance()->CreateObject(1);
    ASSERT_TRUE(db->Open());
    db->Release();
    EXPECT_TRUE(std::filesystem::exists(wbtesting::TestRoot() / "data" / "whiteboard" / "response.db"));
}

}  // namespace
