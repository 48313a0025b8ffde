/*
 * Wraps SQLite connections and statements so that failures arrive as CppSQLite3Exception. SQL goes
 * through compile, which prepares it and binds the values; execDML then runs it to its end, while
 * execQuery takes the first step and hands the statement to a CppSQLite3Query that walks the rows.
 * Each statement has one owner, which finalizes it, and copying a query passes that ownership on.
 * Queries must be finalized before their connection is closed.
 */
#include "cloudshelf/CppSQLite3.h"

#include <sqlite3.h>

#include <cstring>

namespace {

[[noreturn]] void Raise(int code, const std::string& detail) { throw CppSQLite3Exception(code, detail); }

// SQLite keeps only the latest message for a connection, so this must run before another call on
// it replaces the text.
[[noreturn]] void RaiseFrom(sqlite3* db, int code) { Raise(code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)); }

}  // namespace

// Code 5 with "database is locked" gives "SQLITE_BUSY[5]: database is locked". The text is
// SQLite's own allocation, null when memory runs out, so it is copied and then released with
// sqlite3_free.
CppSQLite3Exception::CppSQLite3Exception(int code, const std::string& detail) : m_nErrCode(code) {
    char* text = sqlite3_mprintf("%s[%d]: %s", errorCodeAsString(code), code, detail.c_str());
    m_strMessage = text ? text : "";
    sqlite3_free(text);
}

const char* CppSQLite3Exception::errorCodeAsString(int code) {
    static const char* const names[] = {
        "SQLITE_OK",     "SQLITE_ERROR",  "SQLITE_INTERNAL", "SQLITE_PERM",   "SQLITE_ABORT",  "SQLITE_BUSY",
        "SQLITE_LOCKED", "SQLITE_NOMEM",  "SQLITE_READONLY", "SQLITE_INTERRUPT", "SQLITE_IOERR", "SQLITE_CORRUPT",
        "SQLITE_NOTFOUND", "SQLITE_FULL", "SQLITE_CANTOPEN", "SQLITE_PROTOCOL", "SQLITE_EMPTY", "SQLITE_SCHEMA",
        "SQLITE_TOOBIG", "SQLITE_CONSTRAINT", "SQLITE_MISMATCH", "SQLITE_MISUSE", "SQLITE_NOLFS", "SQLITE_AUTH",
        "SQLITE_FORMAT", "SQLITE_RANGE"};
    // The table is indexed by the code itself, so its order must follow SQLite's numbering from 0
    // to 25.
    if (code >= 0 && code <= 25) return names[code];
    if (code == SQLITE_ROW) return "SQLITE_ROW";
    if (code == SQLITE_DONE) return "SQLITE_DONE";
    if (code == CPPSQLITE_ERROR) return "CPPSQLITE_ERROR";
    return "UNKNOWN_ERROR";
}

CppSQLite3Query::CppSQLite3Query(sqlite3* db, sqlite3_stmt* statement, bool eof, bool owns)
    : m_pDB(db), m_pVM(statement), m_bEof(eof), m_nCols(sqlite3_column_count(statement)), m_bOwnVM(owns) {}

CppSQLite3Query::CppSQLite3Query(CppSQLite3Query& other) { *this = other; }

// Takes the statement from the source, hence the non-const parameter. The source is left without
// one, and its next eof() or nextRow() raises. An error from finalizing the old statement is
// dropped.
CppSQLite3Query& CppSQLite3Query::operator=(CppSQLite3Query& other) {
    if (this == &other) return *this;
    try {
        finalize();
    } catch (const CppSQLite3Exception&) {
    }
    m_pDB = other.m_pDB;
    m_pVM = other.m_pVM;
    m_bEof = other.m_bEof;
    m_nCols = other.m_nCols;
    m_bOwnVM = other.m_bOwnVM;
    other.m_pVM = nullptr;
    other.m_bOwnVM = false;
    return *this;
}

// An exception must not leave a destructor, so a finalize error is swallowed.
CppSQLite3Query::~CppSQLite3Query() {
    try {
        finalize();
    } catch (const CppSQLite3Exception&) {
    }
}

void CppSQLite3Query::checkVM() const {
    if (!m_pVM) Raise(CPPSQLITE_ERROR, "Null Virtual Machine pointer");
}

bool CppSQLite3Query::eof() const {
    checkVM();
    return m_bEof;
}

// execQuery has already stepped to the first row, so callers read a row before calling this. On
// failure the statement is finalized and nulled, and later calls raise instead of using it.
void CppSQLite3Query::nextRow() {
    checkVM();
    const int rc = sqlite3_step(m_pVM);
    if (rc == SQLITE_DONE) {
        m_bEof = true;
    } else if (rc != SQLITE_ROW) {
        sqlite3_finalize(m_pVM);
        m_pVM = nullptr;
        RaiseFrom(m_pDB, rc);
    }
}

// Names are compared with case; a null or unknown name raises.
int CppSQLite3Query::fieldIndex(const char* name) const {
    checkVM();
    for (int i = 0; name && i < m_nCols; ++i)
        if (const char* column = sqlite3_column_name(m_pVM, i); column && std::strcmp(column, name) == 0) return i;
    Raise(CPPSQLITE_ERROR, "Invalid field name requested");
}

int CppSQLite3Query::getIntField(int field, int nullValue) const {
    checkVM();
    if (field < 0 || field >= m_nCols) Raise(CPPSQLITE_ERROR, "Invalid field index requested");
    if (sqlite3_column_type(m_pVM, field) == SQLITE_NULL) return nullValue;
    return sqlite3_column_int(m_pVM, field);
}

std::string CppSQLite3Query::getStringField(int field, const char* nullValue) const {
    checkVM();
    if (field < 0 || field >= m_nCols) Raise(CPPSQLITE_ERROR, "Invalid field index requested");
    if (sqlite3_column_type(m_pVM, field) == SQLITE_NULL) return nullValue;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_pVM, field));
    // The byte count is asked for after the text, because fetching the text may convert the value
    // and change its length. Using the count keeps embedded zero bytes.
    return text ? std::string(text, sqlite3_column_bytes(m_pVM, field)) : std::string(nullValue);
}

void CppSQLite3Query::finalize() {
    if (m_pVM && m_bOwnVM) {
        const int rc = sqlite3_finalize(m_pVM);
        // Nulled before raising, so that the destructor does not finalize the statement a second
        // time.
        m_pVM = nullptr;
        if (rc != SQLITE_OK) RaiseFrom(m_pDB, rc);
    }
    m_pVM = nullptr;
}

CppSQLite3DB::~CppSQLite3DB() {
    try {
        close();
    } catch (const CppSQLite3Exception&) {
    }
}

void CppSQLite3DB::open(const std::string& utf8Path) {
    const int rc = sqlite3_open_v2(utf8Path.c_str(), &m_pDB, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle that must be closed. Its message is copied
        // first, since it belongs to that handle.
        const std::string detail = m_pDB ? sqlite3_errmsg(m_pDB) : sqlite3_errstr(rc);
        sqlite3_close(m_pDB);
        m_pDB = nullptr;
        Raise(rc, detail);
    }
    sqlite3_busy_timeout(m_pDB, m_nBusyTimeoutMs);
}

void CppSQLite3DB::close() {
    if (!m_pDB) return;
    // SQLite refuses to close while statements are still open; m_pDB is then kept, so close can be
    // tried again once they are finalized.
    if (sqlite3_close(m_pDB) != SQLITE_OK) Raise(CPPSQLITE_ERROR, "Unable to close database");
    m_pDB = nullptr;
}

void CppSQLite3DB::checkDB() const {
    if (!m_pDB) Raise(CPPSQLITE_ERROR, "Database not open");
}

// Only the first statement in the SQL is compiled. SQLite numbers placeholders from 1, so
// values[0] goes to index 1. SQLITE_TRANSIENT makes SQLite copy each text, so the values need not
// outlive the call. The caller must finalize the result.
sqlite3_stmt* CppSQLite3DB::compile(const std::string& sql, const std::vector<SqlValue>& values) {
    checkDB();
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(m_pDB, sql.c_str(), -1, &statement, nullptr);
    if (rc != SQLITE_OK) RaiseFrom(m_pDB, rc);
    for (size_t i = 0; i < values.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        const int bound = values[i].isText ? sqlite3_bind_text(statement, index, values[i].text.c_str(),
                                                               static_cast<int>(values[i].text.size()), SQLITE_TRANSIENT)
                                           : sqlite3_bind_int64(statement, index, values[i].number);
        if (bound != SQLITE_OK) {
            sqlite3_finalize(statement);
            RaiseFrom(m_pDB, bound);
        }
    }
    return statement;
}

int CppSQLite3DB::execDML(const std::string& sql, const std::vector<SqlValue>& values) {
    sqlite3_stmt* statement = compile(sql, values);
    const int rc = sqlite3_step(statement);
    // Finalized before the check, so the statement is released on failure too.
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) RaiseFrom(m_pDB, rc);
    return sqlite3_changes(m_pDB);
}

// Stepping once here lets eof() answer at once: an empty result starts at its end.
CppSQLite3Query CppSQLite3DB::execQuery(const std::string& sql, const std::vector<SqlValue>& values) {
    sqlite3_stmt* statement = compile(sql, values);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return CppSQLite3Query(m_pDB, statement, rc == SQLITE_DONE);
    sqlite3_finalize(statement);
    RaiseFrom(m_pDB, rc);
}

// A result without rows raises, while an SQL NULL counts as 0.
int CppSQLite3DB::execScalar(const std::string& sql, const std::vector<SqlValue>& values) {
    CppSQLite3Query query = execQuery(sql, values);
    if (query.eof() || query.numFields() < 1) Raise(CPPSQLITE_ERROR, "Invalid scalar query");
    return query.getIntField(0, 0);
}
