/*
 * Runs SQL with bound values against one SQLite connection and reads the results row by row.
 * CppSQLite3DB is opened first; its calls take the SQL text and a list of SqlValue, and execQuery
 * hands back a CppSQLite3Query. The caller reads fields while eof() is false and moves on with
 * nextRow(). A query keeps raw pointers to both statement and connection, so it should be
 * finalized or destroyed before the connection closes.
 */
#pragma once
// A thin wrapper over the SQLite C interface for the local cache: a connection, a query stepping through
// rows, and the exception every failure raises. Values always go in as bound parameters.
#include <cstdint>
#include <string>
#include <vector>

#include "oscore/Export.h"

struct sqlite3;
struct sqlite3_stmt;

inline constexpr int CPPSQLITE_ERROR = 1000;

// Not derived from std::exception, so a handler for that type does not catch it.
class WB_EXPORT CppSQLite3Exception {
public:
    CppSQLite3Exception(int code, const std::string& detail);
    int errorCode() const { return m_nErrCode; }
    const char* errorMessage() const { return m_strMessage.c_str(); }
    static const char* errorCodeAsString(int code);

private:
    int m_nErrCode;
    std::string m_strMessage;  // "<code name>[<code>]: <detail>"
};

// A bound value: text (UTF-8) or integer.
struct SqlValue {
    bool isText;
    std::string text;
    int64_t number = 0;
    SqlValue(const std::string& t) : isText(true), text(t) {}
    // The pointer must not be null, since a std::string is built from it.
    SqlValue(const char* t) : isText(true), text(t) {}
    SqlValue(int64_t n) : isText(false), number(n) {}
    // Gives a literal 0 an exact match; without it, 0 would convert equally well to int64_t and to
    // a null const char*, and the call would be ambiguous.
    SqlValue(int n) : isText(false), number(n) {}
};

class WB_EXPORT CppSQLite3Query {
public:
    CppSQLite3Query() = default;
    CppSQLite3Query(sqlite3* db, sqlite3_stmt* statement, bool eof, bool owns = true);
    CppSQLite3Query(CppSQLite3Query& other);
    CppSQLite3Query& operator=(CppSQLite3Query& other);  // takes the statement over
    // A named rvalue reference is an lvalue, so this calls the CppSQLite3Query& assignment and
    // does not recurse. The member defaults are already set by then, so the assignment finds no
    // old statement here.
    CppSQLite3Query(CppSQLite3Query&& other) { *this = other; }
    CppSQLite3Query& operator=(CppSQLite3Query&& other) { return *this = other; }
    ~CppSQLite3Query();

    bool eof() const;
    void nextRow();
    int numFields() const { return m_nCols; }
    int fieldIndex(const char* name) const;
    int getIntField(int field, int nullValue = 0) const;
    std::string getStringField(int field, const char* nullValue = "") const;
    void finalize();

private:
    void checkVM() const;
    sqlite3* m_pDB = nullptr;
    sqlite3_stmt* m_pVM = nullptr;
    bool m_bEof = true;
    int m_nCols = 0;
    bool m_bOwnVM = false;
};

class WB_EXPORT CppSQLite3DB {
public:
    CppSQLite3DB() = default;
    ~CppSQLite3DB();
    CppSQLite3DB(const CppSQLite3DB&) = delete;
    CppSQLite3DB& operator=(const CppSQLite3DB&) = delete;

    void open(const std::string& utf8Path);
    void close();
    bool isOpen() const { return m_pDB != nullptr; }
    int execDML(const std::string& sql, const std::vector<SqlValue>& values = {});
    CppSQLite3Query execQuery(const std::string& sql, const std::vector<SqlValue>& values = {});
    int execScalar(const std::string& sql, const std::vector<SqlValue>& values = {});
    int busyTimeout() const { return m_nBusyTimeoutMs; }

private:
    sqlite3_stmt* compile(const std::string& sql, const std::vector<SqlValue>& values);
    void checkDB() const;
    sqlite3* m_pDB = nullptr;
    int m_nBusyTimeoutMs = 60000;
};
