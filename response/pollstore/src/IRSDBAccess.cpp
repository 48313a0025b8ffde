/*
 * Builds one SQL statement in a fixed buffer and runs it on the shared database. Start clears the
 * buffer, and the other builders append to it. Whatever cannot be appended sets m_bad, which lasts
 * until the next Start and makes Run refuse the statement, so a cut one is never executed. Write
 * commits at once, while WriteNoCommit leaves that to a later Commit, so several statements can
 * succeed or fail together. After Select, rows come from Fetch, and the free functions at the end
 * turn their cells into record fields.
 */
#include "IRSDBAccess.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "oscore/Text.h"
#include "tracebook/Tracebook.h"

namespace pollstore {
namespace {

constexpr const char* kModule = "POLLSTORE";

// A failed commit has no execute code of its own: answer the database's, never one of ours.
int CommitFailureCode(EmbeddedDB& db) {
    const unsigned code = db.GetErrCode();
    // A database code of 202 would read as POLLSTORE_NO_ROW, so it is answered as kFailure, as are
    // 0 and codes too large for an int; 5 stays 5.
    const bool ours = code >= POLLSTORE_OK && code <= POLLSTORE_BAD_ARGUMENT;
    return code == 0 || ours || code > 0x7fffffffu ? kFailure : static_cast<int>(code);
}

void LogFailure(EmbeddedDB& db, const char* what, int code) {
    const char* text = nullptr;
    db.GetErrInfo(text);
    LogError(kModule, "IRSDBAccess", __LINE__, "%s failed: %d %s", what, code, text ? text : "");
}

}  // namespace

void IRSDBAccess::Append(const char* text, size_t size) {
    if (m_bad) return;
    // With >= one byte stays free for the terminator. A piece that does not fit is left out whole.
    if (m_length + size >= sizeof m_szSql) {
        m_bad = true;
        return;
    }
    std::memcpy(m_szSql + m_length, text, size);
    m_length += size;
    m_szSql[m_length] = '\0';
}

void IRSDBAccess::Start(const char* sql) {
    // The text is kept terminated; what lies past the terminator is never read.
    m_szSql[0] = '\0';
    m_length = 0;
    m_bad = false;
    Sql(sql);
}

void IRSDBAccess::Sql(const char* sql) {
    Append(sql, std::strlen(sql));
}

void IRSDBAccess::Quoted(const char* prefix, const void* bytes, size_t size) {
    EmbeddedDB* db = Database();
    const char* escaped = db ? db->EscapeBinary(bytes, size) : nullptr;
    if (!escaped) {
        m_bad = true;
        return;
    }
    Sql(prefix);
    Sql(escaped);
    Append("'", 1);
}

void IRSDBAccess::Text(const char* value, size_t width) {
    const char* field = value ? value : "";
    // Reads at most `width` bytes, so a 21-byte field may hold 20 characters; with 21 and no
    // terminator the statement is refused. Null counts as empty text.
    const size_t length = strnlen(field, width);
    if (length == width) {
        m_bad = true;  // not terminated within its field
        return;
    }
    Quoted("'", field, length);
}

void IRSDBAccess::Wide(const std::wstring& value) {
    const std::string bytes = os::ToCp936(value);
    Quoted("'", bytes.data(), bytes.size());
}

void IRSDBAccess::Int(int value) {
    // The longest int, -2147483648, has 11 characters, so the conversion cannot run out of room.
    char text[16];
    const char* last = std::to_chars(text, text + sizeof text, value).ptr;
    Quoted("'", text, static_cast<size_t>(last - text));
}

void IRSDBAccess::Real(float value) {
    // Independent of the process locale: always a full stop.
    char text[64];
    // One decimal place: 2.5 gives 2.5 and 3 gives 3.0.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    Quoted("'", text, ec == std::errc() ? static_cast<size_t>(end - text) : 0);
}

void IRSDBAccess::Blob(const void* bytes, size_t size) {
    Quoted("X'", bytes, size);
}

// The column name goes in unescaped, so it must be a fixed name from the code; only the value is
// quoted.
void IRSDBAccess::Equals(const char* column, const char* value, size_t width) {
    Sql(column);
    Sql(" = ");
    Text(value, width);
}

int IRSDBAccess::Run(int kind) {
    EmbeddedDB* db = Database();
    // Tested before m_bad, because without a database Quoted sets m_bad too and the caller would
    // be told of a bad argument.
    if (!db) return POLLSTORE_DB_OPEN_FAILED;
    if (m_bad) return POLLSTORE_BAD_ARGUMENT;
    const int code = db->Execute(m_szSql, kind);
    if (code != POLLSTORE_OK) {
        LogFailure(*db, "statement", code);
        // This also undoes earlier WriteNoCommit statements that are not yet committed.
        db->Rollback();
    }
    return code;
}

int IRSDBAccess::WriteNoCommit(int kind) {
    return Run(kind);
}

int IRSDBAccess::Commit() {
    EmbeddedDB* db = Database();
    if (!db) return POLLSTORE_DB_OPEN_FAILED;
    if (db->Commit()) return POLLSTORE_OK;
    // The code and text are read before the rollback, which is a database call of its own.
    const int code = CommitFailureCode(*db);
    LogFailure(*db, "commit", code);
    db->Rollback();
    return code;
}

void IRSDBAccess::Rollback() {
    if (EmbeddedDB* db = Database()) db->Rollback();
}

int IRSDBAccess::Write(int kind) {
    const int code = Run(kind);
    return code == POLLSTORE_OK ? Commit() : code;
}

int IRSDBAccess::Select() {
    return Run(STMT_SELECT);
}

bool IRSDBAccess::Fetch(const char* const*& values, const unsigned long*& lengths, int& columns) {
    EmbeddedDB* db = Database();
    return db && db->FetchRow(values, lengths, columns);
}

int IRSDBAccess::RowCount() {
    EmbeddedDB* db = Database();
    return db ? db->RowCount() : 0;
}

void CopyField(char* field, size_t width, const char* value, unsigned long length) {
    // A value that does not fit leaves the field empty rather than cut.
    if (!value || length + 1 > width) return;
    std::memcpy(field, value, length);
    field[length] = '\0';
}

int ToInt(const char* value, unsigned long length) {
    int out = 0;
    if (!value) return 0;
    const char* first = value;
    const char* last = value + length;
    while (first < last && *first == ' ') ++first;
    // from_chars accepts a minus sign but no plus. Digits are read up to the first other
    // character, so "+12a" gives 12; no number or one out of range gives 0.
    if (first < last && *first == '+') ++first;
    if (std::from_chars(first, last, out).ec != std::errc()) return 0;
    return out;
}

float ToFloat(const char* value, unsigned long length) {
    float out = 0;
    // Reads a full stop whatever the locale, matching what Real writes.
    if (!value || std::from_chars(value, value + length, out).ec != std::errc()) return 0;
    return out;
}

std::wstring ToWide(const char* value, unsigned long length) {
    return value ? os::FromCp936(std::string_view(value, length)) : std::wstring();
}

}  // namespace pollstore
