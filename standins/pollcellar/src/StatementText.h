#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pollcellar {

// The text EscapeBinary hands out for kept value number `index`; WriteValueToken writes it, terminated,
// into a buffer of kValueTokenMax bytes and answers its length.
inline constexpr size_t kValueTokenMax = 24;
size_t WriteValueToken(size_t index, char* out);
std::string ValueToken(size_t index);

struct Binding {
    size_t value;  // index of the kept value
    bool blob;     // quoted as X'…'
};

struct BoundStatement {
    std::string sql;  // SQLite text with ?1, ?2 … where the quoted values stood
    std::vector<Binding> bindings;
};

// Turns a statement of the store's dialect into SQLite's: every quoted value token becomes a numbered
// parameter, and "TRUNCATE [TABLE] name" (kind 4) becomes "DELETE FROM name". False, with the reason,
// for a token naming no kept value or a truncate statement of another shape.
bool BindStatement(std::string_view statement, int kind, size_t valueCount, BoundStatement& out,
                   std::string& error);

}  // namespace pollcellar
