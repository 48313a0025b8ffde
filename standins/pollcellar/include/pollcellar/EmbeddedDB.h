#pragma once
// The embedded database the response data store keeps its tables in, on SQLite.
//
// Values never become SQL text: EscapeBinary keeps the bytes and hands back a short stand-in text; when
// a statement quotes that text ('…' for text, X'…' for binary data), Execute binds the kept bytes as a
// parameter in its place. Write statements open a transaction that lasts until Commit or Rollback.
#include <string>

#include "oscore/Export.h"

enum StatementKind { STMT_SELECT = 0, STMT_INSERT = 1, STMT_DELETE = 2, STMT_UPDATE = 3, STMT_TRUNCATE = 4 };

// Answered by Execute when a statement ran; any other value is the engine's (extended) error code.
inline constexpr int EMBEDDED_DB_OK = 200;

class EmbeddedDB {
public:
    virtual bool Open() = 0;
    virtual int AfterOpen() = 0;
    // The text stays valid until the next statement has been executed.
    virtual const char* EscapeBinary(const void* data, unsigned long size) = 0;
    virtual int Execute(const char* statement, int kind) = 0;
    virtual int RowCount() = 0;
    virtual bool Commit() = 0;
    virtual int Rollback() = 0;
    // The next row of the last select: one value pointer (null for SQL NULL) and one byte length per
    // column, valid until the next fetch or statement. False when no row is left.
    virtual bool FetchRow(const char* const*& values, const unsigned long*& lengths, int& columns) = 0;
    // Closes the database and frees the object.
    virtual void Release() = 0;
    virtual unsigned GetErrCode() = 0;
    virtual void GetErrInfo(const char*& text) = 0;
    virtual void Close() = 0;
    virtual void ShutDown() = 0;

protected:
    ~EmbeddedDB() = default;
};

class WB_EXPORT EmbeddedDBFactory {
public:
    static EmbeddedDBFactory* GetInstance();
    // Kind 1: a new database object (closed); any other kind: null.
    EmbeddedDB* CreateObject(int kind);
};

namespace pollcellar {

// The database file Open uses; empty (the default) means "response.db" in the suite's data folder.
WB_EXPORT void SetDatabaseFile(const std::string& path);
WB_EXPORT std::string DatabaseFile();

// The schema version a database gets on first open (kept in its user_version).
WB_EXPORT int SchemaVersion();

// Fault injection for tests: the engine refuses the next `count` commits of any connection.
WB_EXPORT void FailNextCommits(int count);

}  // namespace pollcellar
