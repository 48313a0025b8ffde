// The local cache: start-up, bound values, UTF-8, partial changes, bad operations, a failed probe.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "cloudshelf/InfoDatabase.h"
#include "oscore/Text.h"
#include "wbtesting/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Runs CInfoDatabase and the CppSQLite3 wrapper against real SQLite files. The fixture gives a
// test its own temporary folder; the test opens the cache at Path(), drives it through Insert,
// Update, Select and Delete with an operation code, and mostly checks the outcome with Rows, which
// goes through the plain sqlite3 interface and so does not rely on the class being tested. Ack
// builds the login record that the inserts take. The last two tests need no file: they check the
// wrapper's exceptions and the conversion from code page 936 with its buffer limit.
class CacheTest : public ::testing::Test {
protected:
    std::wstring Path() const { return os::FromUtf8((dir.path() / "Locale" / "info.db").string()); }
    // Rows of a table as "a|b|c" lines, read by a plain reader.
    std::vector<std::string> Rows(const std::string& sql) const {
        sqlite3* db = nullptr;
        sqlite3_open(os::ToUtf8(Path()).c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        std::vector<std::string> rows;
        // A statement that fails to prepare leaves st null and gives no rows, so a query whose
        // result is read with front() has to return at least one.
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                if (i) row += '|';
                const auto* text = sqlite3_column_text(st, i);
                row += text ? reinterpret_cast<const char*>(text) : "";
            }
            rows.push_back(row);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return rows;
    }
    wbtesting::TempDir dir;
};

tagLoginAck Ack(const std::wstring& name, const char* email) {
    // The braces zero the record, so fields not set below are empty texts or 0.
    tagLoginAck ack{};
    os::CopyToCp936Buffer(name, ack.szName, sizeof ack.szName);
    std::strcpy(ack.szEmail, email);
    std::strcpy(ack.szPassword, "SERVERSIDE");
    return ack;
}

TEST_F(CacheTest, FirstStartCreatesTablesSecondStartNothing) {
    {
        // The inner scope ends the first CInfoDatabase before the file is read from outside and
        // opened a second time.
        CInfoDatabase db(Path());
        ASSERT_TRUE(db.IsOpen());
    }
    EXPECT_EQ(Rows("select name from sqlite_master where type='table' order by name"),
              (std::vector<std::string>{"TUploadInfo", "TUserInfo"}));
    struct stat info {};
    ASSERT_EQ(stat(os::ToUtf8(Path()).c_str(), &info), 0);
    // The mask keeps the permission bits; 0600 is read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    CInfoDatabase again(Path());
    // Creating the tables again still answers 1, and a count of 2 shows that no table or index was
    // added to the two tables.
    EXPECT_EQ(again.CreateTables(), 1);
    EXPECT_EQ(Rows("select count(*) from sqlite_master").front(), "2");
}

TEST_F(CacheTest, QuotesAndChineseNamesRoundTrip) {
    CInfoDatabase db(Path());
    // A quote would end a text literal early if the statement were put together from strings, so
    // these names come back whole only when they travel as values.
    const std::wstring names[] = {L"o'brien", L"张老师", L"x' or '1'='1"};
    for (const auto& name : names) {
        auto ack = Ack(name, "a@b.c");
        ASSERT_EQ(db.Insert(&ack, DB_INSERT_LOGIN_USER), 1);
        CppSQLite3Query q;
        ASSERT_EQ(db.Select(q, DB_SELECT_USER, name.c_str()), 1);
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(os::FromUtf8(q.getStringField(q.fieldIndex("FName"))), name);
        // Ack fills szPassword with SERVERSIDE, so the empty column means that the insert left out
        // a value it was given.
        EXPECT_EQ(q.getStringField(q.fieldIndex("FPassword")), "") << "nothing password-derived is kept";
        EXPECT_EQ(q.getStringField(q.fieldIndex("FMobile")), "1234");
    }
    EXPECT_EQ(Rows("select FName from TUserInfo where FId=2").front(), "张老师");
}

TEST_F(CacheTest, UserChangeTouchesOnlyTheEmail) {
    CInfoDatabase db(Path());
    auto ack = Ack(L"anna", "old@x.y");
    db.Insert(&ack, DB_INSERT_LOGIN_USER);
    tagUserChange change;
    change.strUserName = L"anna";
    std::strcpy(change.szPassword, "0123456789ABCDEF0123456789ABCDEF");
    // Without a new address the update succeeds and keeps the old one, and the password set just
    // above is not stored.
    EXPECT_EQ(db.Update(&change, DB_UPDATE_USER_CHANGE), 1);
    EXPECT_EQ(Rows("select FPassword, FEmail from TUserInfo").front(), "|old@x.y");
    std::strcpy(change.szEmail, "new@x.y");
    EXPECT_EQ(db.Update(&change, DB_UPDATE_USER_CHANGE), 1);
    EXPECT_EQ(Rows("select FPassword, FEmail from TUserInfo").front(), "|new@x.y");
}

TEST_F(CacheTest, UploadRowsAndBadOperations) {
    CInfoDatabase db(Path());
    tagUploadRecord row{100, 0, L"/home/u/it's.png", L"anna"};
    CppSQLite3Query q;
    ASSERT_EQ(db.Select(q, DB_SELECT_UPLOAD, &row), 1);
    // Select answers 1 for a query that ran, even without rows; eof() tells whether a record
    // exists.
    EXPECT_TRUE(q.eof()) << "never uploaded";
    ASSERT_EQ(db.Insert(&row, DB_INSERT_UPLOAD), 1);
    row.nOffset = 40;
    ASSERT_EQ(db.Update(&row, DB_UPDATE_UPLOAD_OFFSET), 1);
    EXPECT_EQ(Rows("select FName, FFilePath, FFileSize, FOffset from TUploadInfo").front(),
              "anna|/home/u/it's.png|100|40");
    // An operation code that belongs to another method is answered with 1 but changes nothing,
    // whereas a null record gives 0. The row count of 1 afterwards covers all four calls.
    EXPECT_EQ(db.Insert(&row, DB_SELECT_USER), 1);
    EXPECT_EQ(db.Update(&row, DB_INSERT_UPLOAD), 1);
    EXPECT_EQ(db.Select(q, DB_UPDATE_LOGIN_USER, &row), 1);
    EXPECT_EQ(db.Insert(nullptr, DB_INSERT_UPLOAD), 0);
    EXPECT_EQ(Rows("select count(*) from TUploadInfo").front(), "1");
    EXPECT_EQ(db.Delete(&row), 1);
    EXPECT_EQ(Rows("select count(*) from TUploadInfo").front(), "0");
}

TEST_F(CacheTest, FailedProbeLeavesNoConnection) {
    fs::create_directories(dir.path() / "Locale");
    // The stream is a temporary, so the text is on disk before the cache opens the file. The text
    // does not start with the SQLite header, which makes the first access fail.
    std::ofstream(dir.path() / "Locale" / "info.db") << "this is not a database, just some text long enough";
    CInfoDatabase db(Path());
    EXPECT_FALSE(db.IsOpen());
    auto ack = Ack(L"anna", "a@b.c");
    // Without a connection the answer is 0, unlike the 1 for a wrong operation code on an open
    // cache.
    EXPECT_EQ(db.Insert(&ack, DB_INSERT_LOGIN_USER), 0);
    CppSQLite3Query q;
    EXPECT_EQ(db.Select(q, DB_SELECT_USER, L"anna"), 0);
}

TEST(CppSQLite3, WrapperFailuresRaise) {
    CppSQLite3DB db;
    try {
        db.execDML("select 1");
        // Reached when execDML does not throw.
        FAIL();
    } catch (const CppSQLite3Exception& e) {
        EXPECT_EQ(e.errorCode(), CPPSQLITE_ERROR);
        EXPECT_STREQ(e.errorMessage(), "CPPSQLITE_ERROR[1000]: Database not open");
    }
    CppSQLite3Query empty;
    EXPECT_THROW(empty.eof(), CppSQLite3Exception);
    EXPECT_STREQ(CppSQLite3Exception::errorCodeAsString(101), "SQLITE_DONE");
    EXPECT_STREQ(CppSQLite3Exception::errorCodeAsString(77), "UNKNOWN_ERROR");
}

TEST(GbkToUtf8, ConvertsAndBounds) {
    char out[512];
    EXPECT_STREQ(GbkToUtf8("\xD5\xC5", out), "张");
    std::string longText(600, 'a');
    // 600 letters are cut to 511, which leaves the last of the 512 bytes for the closing zero.
    EXPECT_EQ(std::strlen(GbkToUtf8(longText.c_str(), out)), 511u);
}

}  // namespace
