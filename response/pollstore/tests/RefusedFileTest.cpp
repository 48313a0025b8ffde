// A database file the store refuses is left exactly as it was.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "StoreFixture.h"

namespace {

// The cases differ in the SQL that builds the file and in the name the test is reported under. The
// expected outcome is the same for them all, so it stands in the test body and not in this struct.
struct RefusedCase {
    const char* name;
    const char* sql;  // run on a fresh SQLite file; null: the file is not a database at all
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusedCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedFile : public testing::TestWithParam<RefusedCase> {
protected:
    // Runs even when an ASSERT has ended the test body early. The store is a singleton that
    // outlives the test, so it is closed and its path cleared here, before dir_ is destroyed.
    void TearDown() override {
        Pollstore::GetInstance()->Close();
        pollcellar::SetDatabaseFile({});
    }

    static std::string Bytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The ASSERTs here leave Make alone and the test goes on. Its own check for a non-empty file
    // then stops a case whose file is missing or was left empty.
    void Make(const std::filesystem::path& file, const char* sql) {
        if (!sql) {
            // The unnamed stream is destroyed at the end of this statement, which flushes and
            // closes the file before Make returns.
            std::ofstream(file, std::ios::binary) << "name,class\nLin,3\n";
            return;
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    wbtesting::TempDir dir_;
};

TEST_P(RefusedFile, AnswersOpenFailedAndStaysByteForByte) {
    const std::filesystem::path file = dir_ / "other.db";
    Make(file, GetParam().sql);
    const std::string before = Bytes(file);
    // An empty file would count as new and be given the schema, as EmptyFileIsTakenAsNew shows, so
    // the case would no longer test a refusal.
    ASSERT_FALSE(before.empty());
    pollcellar::SetDatabaseFile(file.string());
    Pollstore* store = Pollstore::GetInstance();
    EXPECT_EQ(store->Init(), POLLSTORE_DB_OPEN_FAILED);
    ClassInfoList classes;
    // After a refused Init the store must not answer from the file. Which failure code comes back
    // is left open.
    EXPECT_NE(store->GetClassesInfo(classes), POLLSTORE_OK);
    // Closing comes before the comparison, so that a write made on close would show up as well.
    store->Close();
    EXPECT_EQ(Bytes(file), before);
    // SQLite appends these suffixes to the whole file name, as in other.db-wal, so they are added
    // to the string and do not replace the extension.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(std::filesystem::exists(file.string() + suffix)) << suffix;
}

// The first case has a CLASSES table with foreign columns, so the table name alone must not get a
// file accepted. The third has a class_id column but user_version 99, and is refused too. The
// names become part of the test names, where googletest accepts letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFile,
    testing::Values(
        RefusedCase{"TableCalledClassesOfItsOwn",
                    "CREATE TABLE CLASSES (id INTEGER PRIMARY KEY, title TEXT);"
                    "INSERT INTO CLASSES (title) VALUES ('Chemistry');"},
        RefusedCase{"OtherTables", "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('x');"},
        RefusedCase{"NewerSchemaOfOurs", "CREATE TABLE CLASSES (class_id TEXT); PRAGMA user_version = 99;"},
        RefusedCase{"NotADatabase", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Another program's database in WAL mode, with frames its log holds and its main file not yet: the
// refused open reads it but checkpoints nothing on close, so both files stay byte for byte.
TEST(RefusedWalFile, KeepsItsLogAndMainFileUntouched) {
    wbtesting::TempDir dir;
    const std::filesystem::path file = dir / "other.db";
    const std::string wal = file.string() + "-wal";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                           "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('first');"
                           "INSERT INTO notes VALUES ('second');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closing the last connection normally copies the log into the main file and deletes the log.
    // With this switch the frames are still in the log after the close, which is the state the
    // test needs.
    ASSERT_EQ(sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(std::filesystem::exists(wal));
    ASSERT_GT(std::filesystem::file_size(wal), 0u) << "the rows wait in the log";
    // The file reader of RefusedFile is a protected member of that fixture, and a plain TEST
    // cannot reach it.
    const auto bytes = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string mainBefore = bytes(file), logBefore = bytes(wal);
    // From here until the path is cleared there are only EXPECTs, so a failed check cannot leave
    // later tests with this path. There is no fixture here to clean up.
    pollcellar::SetDatabaseFile(file.string());
    Pollstore* store = Pollstore::GetInstance();
    EXPECT_EQ(store->Init(), POLLSTORE_DB_OPEN_FAILED);
    store->Close();
    pollcellar::SetDatabaseFile({});
    // Comparing inside EXPECT_TRUE keeps whole binary pages out of the failure message.
    EXPECT_TRUE(bytes(file) == mainBefore) << "the main file changed";
    ASSERT_TRUE(std::filesystem::exists(wal)) << "the log was checkpointed away";
    EXPECT_TRUE(bytes(wal) == logBefore) << "the log changed";
}

// An empty file is new: it gets the schema.
TEST(NewFile, EmptyFileIsTakenAsNew) {
    wbtesting::TempDir dir;
    const std::filesystem::path file = dir / "empty.db";
    // Creates a file of zero bytes, which differs from a missing one: it exists before the store
    // opens it.
    std::ofstream(file, std::ios::binary).close();
    pollcellar::SetDatabaseFile(file.string());
    Pollstore* store = Pollstore::GetInstance();
    EXPECT_EQ(store->Init(), POLLSTORE_OK);
    st_ClassInfo cls;
    // An insert succeeds only if the table is there, so this proves that Init created the schema
    // and did not merely open the file.
    EXPECT_EQ(store->AddClass(cls), POLLSTORE_OK);
    store->Close();
    pollcellar::SetDatabaseFile({});
}

}  // namespace
