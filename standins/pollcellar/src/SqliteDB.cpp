// The database object on one SQLite connection.
#include <sqlite3.h>

#include <array>
#include <atomic>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "Schema.h"
#include "StatementText.h"
#include "oscore/KnownFolders.h"
#include "pollcellar/EmbeddedDB.h"

namespace pollcellar {
namespace {

constexpr int kBusyTimeoutMs = 5000;
constexpr size_t kStatementCacheSize = 64;
constexpr const char* kDefaultFileName = "response.db";

std::mutex g_settingsMutex;
std::string g_databaseFile;
std::atomic<int> g_failingCommits{0};

// SQLite asks this before every commit; a non-zero answer turns the commit into a rollback.
int CommitHook(void*) {
    int left = g_failingCommits.load();
    // A failed exchange reloads `left`, so concurrent commits each take a separate failure from
    // the count. A successful one leaves the old value in `left`: with a count of 1, the first
    // commit stores 0 but still sees 1 and is refused, and the next sees 0 and passes.
    while (left > 0 && !g_failingCommits.compare_exchange_weak(left, left - 1)) {
    }
    return left > 0 ? 1 : 0;
}

std::string ChosenFile() {
    const std::string chosen = DatabaseFile();
    if (!chosen.empty()) return chosen;
    const std::string folder = os::SuiteFolder(os::KnownFolder::AppData);
    return folder.empty() ? std::string() : folder + "/" + kDefaultFileName;
}

bool IsWrite(int kind) {
    // Depends on the numbering of StatementKind: the writing kinds are the unbroken range 1 to 4,
    // and the select is 0, outside it.
    return kind >= STMT_INSERT && kind <= STMT_TRUNCATE;
}

// Keeps SQL NULL apart from an empty value: both have no bytes, but only NULL leaves `null` set.
struct Cell {
    bool null = true;
    std::string bytes;
};
using Row = std::vector<Cell>;

// One connection with its statement cache, pending values and last result. A caller opens it,
// turns values into tokens with EscapeBinary, passes a statement quoting them to Execute, then
// reads rows with FetchRow or ends the transaction with Commit or Rollback. Results are copied out
// of SQLite in full, so no statement stays active between calls.
class SqliteDB final : public EmbeddedDB {
public:
    ~SqliteDB() { Close(); }

    bool Open() override;
    int AfterOpen() override;
    const char* EscapeBinary(const void* data, unsigned long size) override;
    int Execute(const char* statement, int kind) override;
    int RowCount() override { return static_cast<int>(rows_.size()); }
    bool Commit() override;
    int Rollback() override;
    bool FetchRow(const char* const*& values, const unsigned long*& lengths, int& columns) override;
    // The interface's destructor is protected, so callers free the object through this method; the
    // delete acts on the concrete type and its destructor closes the database.
    void Release() override { delete this; }
    unsigned GetErrCode() override { return static_cast<unsigned>(errCode_); }
    void GetErrInfo(const char*& text) override { text = errText_.c_str(); }
    void Close() override;
    void ShutDown() override { Close(); }

private:
    int Fail(int code, const std::string& text);
    int FailFromEngine();
    bool ExecPlain(const char* sql);
    bool ExecKept(sqlite3_stmt*& kept, const char* sql);
    void FinalizeAll();
    bool Configure();
    sqlite3_stmt* Prepared(const std::string& sql);
    int Bind(sqlite3_stmt* stmt, const BoundStatement& bound);
    int Run(sqlite3_stmt* stmt, int kind);
    void ForgetResult();

    sqlite3* db_ = nullptr;
    // The values of the statement being formatted: the first valueCount_ entries. Entries are reused,
    // not freed, so a steady stream of statements formats and binds without allocating; a deque keeps
    // the token texts handed out in place as it grows.
    std::vector<std::string> values_;                      // bytes kept by EscapeBinary
    std::deque<std::array<char, kValueTokenMax>> tokens_;  // the texts handed out for them
    size_t valueCount_ = 0;
    BoundStatement bound_;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::vector<Row> rows_;
    size_t nextRow_ = 0;
    std::vector<const char*> rowValues_;
    std::vector<unsigned long> rowLengths_;
    // Describes the last failure. Only Open clears it, so a later successful statement leaves it
    // in place; return values tell whether a call worked.
    int errCode_ = 0;
    std::string errText_;
};

int SqliteDB::Fail(int code, const std::string& text) {
    // A failure must not carry a success code. After a failed upgrade has been rolled back, for
    // instance, the engine may report SQLITE_OK, which becomes SQLITE_ERROR here.
    errCode_ = code == EMBEDDED_DB_OK || code == SQLITE_OK ? SQLITE_ERROR : code;
    errText_ = text;
    return errCode_;
}

int SqliteDB::FailFromEngine() {
    return Fail(db_ ? sqlite3_extended_errcode(db_) : SQLITE_MISUSE,
                db_ ? sqlite3_errmsg(db_) : "database is not open");
}

bool SqliteDB::ExecPlain(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    FailFromEngine();
    return false;
}

// A transaction statement prepared once and kept: same outcome and error code as sqlite3_exec.
bool SqliteDB::ExecKept(sqlite3_stmt*& kept, const char* sql) {
    if (!kept && sqlite3_prepare_v2(db_, sql, -1, &kept, nullptr) != SQLITE_OK) {
        FailFromEngine();
        return false;
    }
    const bool done = sqlite3_step(kept) == SQLITE_DONE;
    if (!done) FailFromEngine();
    // Done after a failure as well, so the kept statement can be stepped again next time.
    sqlite3_reset(kept);
    return done;
}

void SqliteDB::FinalizeAll() {
    for (auto& [text, stmt] : cache_) sqlite3_finalize(stmt);
    cache_.clear();
    for (sqlite3_stmt** kept : {&begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*kept);
        *kept = nullptr;
    }
}

bool SqliteDB::Configure() {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_commit_hook(db_, CommitHook, nullptr);
    // Until the file is known to be ours, closing it must not checkpoint: a refused file in WAL mode
    // keeps its log and its main file exactly as they were.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string error;
    if (!IsOursOrNew(db_, error)) {
        Fail(sqlite3_extended_errcode(db_), error);
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &stmt, nullptr) != SQLITE_OK) return false;
    const bool wal = sqlite3_step(stmt) == SQLITE_ROW &&
                     sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal") == 0;
    sqlite3_finalize(stmt);
    if (!wal) {
        Fail(SQLITE_CANTOPEN, "the database cannot use a write-ahead log");
        return false;
    }
    // Both settings belong to the connection, not the file, so they are made on every open. SQLite
    // ignores a change of foreign_keys inside a transaction, hence their place before
    // EnsureSchema.
    if (!ExecPlain("PRAGMA synchronous = NORMAL") || !ExecPlain("PRAGMA foreign_keys = ON")) return false;
    if (!EnsureSchema(db_, error)) {
        Fail(sqlite3_extended_errcode(db_), error);
        return false;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

bool SqliteDB::Open() {
    if (db_) return true;
    errCode_ = 0;
    const std::string file = ChosenFile();
    if (file.empty()) {
        Fail(SQLITE_CANTOPEN, "no data folder for the database");
        return false;
    }
    // NOMUTEX turns off SQLite's own locking of the connection, so one object must not be used by
    // two threads at once.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK || !Configure()) {
        // errCode_ is still 0 when sqlite3_open_v2 failed or Configure returned without calling
        // Fail. The engine's error must be fetched before the handle is closed; SQLite usually
        // supplies a handle even when opening fails.
        if (errCode_ == 0 || errCode_ == EMBEDDED_DB_OK) FailFromEngine();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return false;
    }
    errCode_ = 0;
    errText_.clear();
    return true;
}

int SqliteDB::AfterOpen() {
    if (!db_) return Fail(SQLITE_MISUSE, "database is not open");
    // Cheap upkeep of the planner's statistics; nothing depends on it.
    ExecPlain("PRAGMA optimize");
    return EMBEDDED_DB_OK;
}

const char* SqliteDB::EscapeBinary(const void* data, unsigned long size) {
    // The first value of a statement gets index 0, the second 1. Execute sets the count back to 0,
    // so the next statement overwrites values_[0] and hands out the same token text again; only an
    // index not reached before adds entries.
    const size_t index = valueCount_++;
    if (index == values_.size()) {
        values_.emplace_back();
        tokens_.emplace_back();
        WriteValueToken(index, tokens_.back().data());
    }
    values_[index].assign(static_cast<const char*>(data), data ? size : 0);
    return tokens_[index].data();
}

void SqliteDB::ForgetResult() {
    rows_.clear();
    nextRow_ = 0;
}

sqlite3_stmt* SqliteDB::Prepared(const std::string& sql) {
    if (const auto found = cache_.find(sql); found != cache_.end()) return found->second;
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail) != SQLITE_OK) {
        FailFromEngine();
        return nullptr;
    }
    // Text holding only blanks or comments prepares to a null statement. "SELECT 1; " passes,
    // since just a blank is left over, while "SELECT 1; SELECT 2" is refused.
    if (!stmt ||
        (tail && *tail && std::string_view(tail).find_first_not_of(" \t\r\n;") != std::string::npos)) {
        sqlite3_finalize(stmt);
        Fail(SQLITE_ERROR, "exactly one statement is executed at a time");
        return nullptr;
    }
    // A full cache is emptied as a whole: the 65th distinct text finalizes the 64 held and becomes
    // the only entry. Pointers from earlier calls are then invalid, so callers must not keep them.
    if (cache_.size() >= kStatementCacheSize) {
        for (auto& [text, old] : cache_) sqlite3_finalize(old);
        cache_.clear();
    }
    cache_.emplace(sql, stmt);
    return stmt;
}

// The kept values stay in place until the statement's bindings are cleared, after it ran.
int SqliteDB::Bind(sqlite3_stmt* stmt, const BoundStatement& bound) {
    static const char kEmpty[1] = {};
    for (size_t i = 0; i < bound.bindings.size(); ++i) {
        const std::string& value = values_[bound.bindings[i].value];
        const int slot = static_cast<int>(i + 1);
        // SQLite binds a null pointer as SQL NULL, so an empty value is given a real address and
        // stays an empty text or blob.
        const char* bytes = value.empty() ? kEmpty : value.data();
        const int rc =
            bound.bindings[i].blob
                ? sqlite3_bind_blob(stmt, slot, bytes, static_cast<int>(value.size()), SQLITE_STATIC)
                : sqlite3_bind_text(stmt, slot, bytes, static_cast<int>(value.size()), SQLITE_STATIC);
        if (rc != SQLITE_OK) return FailFromEngine();
    }
    return EMBEDDED_DB_OK;
}

Cell ReadCell(sqlite3_stmt* stmt, int column) {
    Cell cell;
    const int type = sqlite3_column_type(stmt, column);
    if (type == SQLITE_NULL) return cell;
    cell.null = false;
    // The value is fetched before its size because sqlite3_column_text may convert it: the integer
    // 42 becomes "42", with a size of 2. An empty blob yields a null pointer but remains a
    // non-null cell.
    const void* data = type == SQLITE_BLOB ? sqlite3_column_blob(stmt, column)
                                           : static_cast<const void*>(sqlite3_column_text(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    if (data && size > 0) cell.bytes.assign(static_cast<const char*>(data), static_cast<size_t>(size));
    return cell;
}

int SqliteDB::Run(sqlite3_stmt* stmt, int kind) {
    const int columns = sqlite3_column_count(stmt);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (kind != STMT_SELECT) continue;
        Row row;
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) row.push_back(ReadCell(stmt, c));
        rows_.push_back(std::move(row));
    }
    const int result = rc == SQLITE_DONE ? EMBEDDED_DB_OK : FailFromEngine();
    // Reset and clearing happen on failure too: the statement returns to the cache ready for use,
    // and its bindings no longer point into values_.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // A select that fails partway leaves no rows, so RowCount and FetchRow do not show a partial
    // result.
    if (result != EMBEDDED_DB_OK) ForgetResult();
    return result;
}

int SqliteDB::Execute(const char* statement, int kind) {
    ForgetResult();
    // Drops the pending values on every way out, including the early failures. It runs after Run
    // has returned, when the bound bytes are no longer needed.
    struct ValuesGone {
        SqliteDB* self;
        ~ValuesGone() { self->valueCount_ = 0; }
    } valuesGone{this};
    if (!db_) return Fail(SQLITE_MISUSE, "database is not open");
    if (!statement || kind < STMT_SELECT || kind > STMT_TRUNCATE) return Fail(SQLITE_MISUSE, "bad statement");
    const BoundStatement& bound = bound_;
    std::string error;
    if (!BindStatement(statement, kind, valueCount_, bound_, error)) return Fail(SQLITE_ERROR, error);
    sqlite3_stmt* stmt = Prepared(bound.sql);
    if (!stmt) return errCode_;
    if (kind == STMT_SELECT && !sqlite3_stmt_readonly(stmt))
        return Fail(SQLITE_ERROR, "a select must not write");
    // The write lock is taken at the first write, so waiting for another writer happens here;
    // later writes find autocommit off and join the open transaction. As the statement is already
    // prepared, a syntax error opens no transaction.
    if (IsWrite(kind) && sqlite3_get_autocommit(db_) && !ExecKept(begin_, "BEGIN IMMEDIATE")) return errCode_;
    const int bind = Bind(stmt, bound);
    if (bind != EMBEDDED_DB_OK) {
        sqlite3_clear_bindings(stmt);
        return bind;
    }
    return Run(stmt, kind);
}

bool SqliteDB::Commit() {
    if (!db_) {
        Fail(SQLITE_MISUSE, "database is not open");
        return false;
    }
    // Autocommit on means no transaction is open, so there is nothing to commit. It is also back
    // on after the commit hook refused a commit, since SQLite has then rolled back; a following
    // Rollback simply answers EMBEDDED_DB_OK.
    if (sqlite3_get_autocommit(db_)) return true;
    return ExecKept(commit_, "COMMIT");
}

int SqliteDB::Rollback() {
    ForgetResult();
    if (!db_) return Fail(SQLITE_MISUSE, "database is not open");
    if (!sqlite3_get_autocommit(db_) && !ExecKept(rollback_, "ROLLBACK")) return errCode_;
    return EMBEDDED_DB_OK;
}

bool SqliteDB::FetchRow(const char* const*& values, const unsigned long*& lengths, int& columns) {
    if (nextRow_ >= rows_.size()) return false;
    const Row& row = rows_[nextRow_++];
    rowValues_.clear();
    rowLengths_.clear();
    for (const Cell& cell : row) {
        // The pointers lead into rows_, and the arrays holding them are refilled by each fetch.
        // NULL gives a null pointer, an empty value a valid pointer with length 0.
        rowValues_.push_back(cell.null ? nullptr : cell.bytes.c_str());
        rowLengths_.push_back(cell.bytes.size());
    }
    values = rowValues_.data();
    lengths = rowLengths_.data();
    columns = static_cast<int>(row.size());
    return true;
}

void SqliteDB::Close() {
    ForgetResult();
    valueCount_ = 0;
    if (!db_) return;
    // Statements go first, because sqlite3_close_v2 keeps the connection alive while any is left.
    // The kept ROLLBACK is among them, so uncommitted work is undone through sqlite3_exec.
    FinalizeAll();
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

}  // namespace

void SetDatabaseFile(const std::string& path) {
    std::lock_guard lock(g_settingsMutex);
    g_databaseFile = path;
}

std::string DatabaseFile() {
    std::lock_guard lock(g_settingsMutex);
    return g_databaseFile;
}

int SchemaVersion() {
    return kSchemaVersion;
}

void FailNextCommits(int count) {
    // Replaces the remaining count instead of adding to it; a negative count means none.
    g_failingCommits.store(count > 0 ? count : 0);
}

}  // namespace pollcellar

EmbeddedDBFactory* EmbeddedDBFactory::GetInstance() {
    static EmbeddedDBFactory factory;
    return &factory;
}

EmbeddedDB* EmbeddedDBFactory::CreateObject(int kind) {
    if (kind != 1) return nullptr;
    // Null when memory runs out; otherwise the caller owns the object and ends it with Release.
    return new (std::nothrow) pollcellar::SqliteDB();
}
