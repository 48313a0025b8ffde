#pragma once
// The base of the table classes: one statement buffer and the ways a statement runs. Every value enters
// a statement only as the database's stand-in text for it (EscapeBinary), never as SQL text.
#include <cstddef>
#include <cstdint>
#include <list>
#include <span>
#include <string>

#include <type_traits>

#include "Database.h"
#include "pollstore/Records.h"

namespace pollstore {

class IRSDBAccess;

// How one record field maps to its column: how its value enters a statement and how a fetched value
// is copied back into the field.
template <class R>
struct Column {
    const char* name;
    void (*put)(IRSDBAccess& access, const R& record);
    void (*get)(R& record, const char* value, unsigned long length);
};

class IRSDBAccess {
public:
    IRSDBAccess() { m_szSql[0] = '\0'; }
    virtual ~IRSDBAccess() = default;
    IRSDBAccess(const IRSDBAccess&) = delete;
    IRSDBAccess& operator=(const IRSDBAccess&) = delete;

    // Statement text: Start clears the buffer. A value that does not end within its field, or a
    // statement that would not fit, marks the statement bad: it is never run and answers 203.
    void Start(const char* sql);
    void Sql(const char* sql);
    // A text ending within `width` bytes (a fixed-width field), or a terminated argument; null is "".
    void Text(const char* value, size_t width = SIZE_MAX);
    void Wide(const std::wstring& value);  // an owned text, stored in code page 936
    void Int(int value);
    void Real(float value);  // one decimal
    void Blob(const void* bytes, size_t size);

    template <class R>
    void ColumnNames(std::span<const Column<R>> columns);
    template <class R>
    void Values(std::span<const Column<R>> columns, const R& record);
    template <class R>
    void Assignments(std::span<const Column<R>> columns, const R& record);
    void Equals(const char* column, const char* value, size_t width = SIZE_MAX);  // "column = value"

    // The paths a statement takes. Write: run, then commit (or roll back and answer the failure).
    int Write(int kind);
    // Runs a write inside the current transaction without committing it.
    int WriteNoCommit(int kind);
    int Commit();
    void Rollback();
    // Runs a select; on failure it is rolled back and the code answered.
    int Select();
    bool Fetch(const char* const*& values, const unsigned long*& lengths, int& columns);
    int RowCount();

    template <class R>
    int ReadOne(std::span<const Column<R>> columns, R& record);
    template <class R>
    int ReadList(std::span<const Column<R>> columns, std::list<R>& list);

private:
    void Append(const char* text, size_t size);
    void Quoted(const char* prefix, const void* bytes, size_t size);
    int Run(int kind);

    // Only the terminator is set up front: a statement object lives for one call, and clearing 10 KB for
    // every call would cost more than formatting the statement.
    char m_szSql[10240];
    size_t m_length = 0;
    bool m_bad = false;
};

// Copy rules for fetched values.
void CopyField(char* field, size_t width, const char* value, unsigned long length);
int ToInt(const char* value, unsigned long length);
float ToFloat(const char* value, unsigned long length);
std::wstring ToWide(const char* value, unsigned long length);

namespace detail {
template <class M>
struct MemberOf;
template <class R, class T>
struct MemberOf<T R::*> {
    using Record = R;
    using Type = T;
};
}  // namespace detail

template <auto Member>
using RecordOf = typename detail::MemberOf<decltype(Member)>::Record;

// The column of a record field, its kind told by the field's type.
template <auto Member>
constexpr Column<RecordOf<Member>> Col(const char* name) {
    using R = RecordOf<Member>;
    using T = typename detail::MemberOf<decltype(Member)>::Type;
    if constexpr (std::is_array_v<T>) {
        return {name, [](IRSDBAccess& a, const R& r) { a.Text(r.*Member, sizeof(T)); },
                [](R& r, const char* v, unsigned long n) { CopyField(r.*Member, sizeof(T), v, n); }};
    } else if constexpr (std::is_same_v<T, int>) {
        return {name, [](IRSDBAccess& a, const R& r) { a.Int(r.*Member); },
                [](R& r, const char* v, unsigned long n) { r.*Member = ToInt(v, n); }};
    } else if constexpr (std::is_same_v<T, float>) {
        return {name, [](IRSDBAccess& a, const R& r) { a.Real(r.*Member); },
                [](R& r, const char* v, unsigned long n) { r.*Member = ToFloat(v, n); }};
    } else {
        static_assert(std::is_same_v<T, std::wstring>);
        return {name, [](IRSDBAccess& a, const R& r) { a.Wide(r.*Member); },
                [](R& r, const char* v, unsigned long n) { r.*Member = ToWide(v, n); }};
    }
}

template <class R>
void IRSDBAccess::ColumnNames(std::span<const Column<R>> columns) {
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i) Sql(", ");
        Sql(columns[i].name);
    }
}

template <class R>
void IRSDBAccess::Values(std::span<const Column<R>> columns, const R& record) {
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i) Sql(", ");
        columns[i].put(*this, record);
    }
}

template <class R>
void IRSDBAccess::Assignments(std::span<const Column<R>> columns, const R& record) {
    for (size_t i = 0; i < columns.size(); ++i) {
        Sql(i ? ", " : "");
        Sql(columns[i].name);
        Sql(" = ");
        columns[i].put(*this, record);
    }
}

template <class R>
void FillRecord(std::span<const Column<R>> columns, R& record, const char* const* values,
                const unsigned long* lengths, int count) {
    record = R{};
    for (size_t i = 0; i < columns.size() && i < static_cast<size_t>(count); ++i)
        if (values[i]) columns[i].get(record, values[i], lengths[i]);
}

template <class R>
int IRSDBAccess::ReadOne(std::span<const Column<R>> columns, R& record) {
    const int code = Select();
    if (code != POLLSTORE_OK) return code;
    const char* const* values = nullptr;
    const unsigned long* lengths = nullptr;
    int count = 0;
    if (!Fetch(values, lengths, count)) return POLLSTORE_NO_ROW;
    FillRecord(columns, record, values, lengths, count);
    return POLLSTORE_OK;
}

template <class R>
int IRSDBAccess::ReadList(std::span<const Column<R>> columns, std::list<R>& list) {
    const int code = Select();
    if (code != POLLSTORE_OK) return code;
    list.clear();
    const char* const* values = nullptr;
    const unsigned long* lengths = nullptr;
    int count = 0;
    while (Fetch(values, lengths, count)) FillRecord(columns, list.emplace_back(), values, lengths, count);
    return POLLSTORE_OK;
}

}  // namespace pollstore
