#pragma once
#include <sqlite3.h>

#include <string>

namespace pollcellar {

inline constexpr int kSchemaVersion = 2;

// Reads only: true when the file holds no schema yet or a schema version this program knows. Called
// before anything that writes (journal mode, schema), so a file that is refused stays as it was.
bool IsOursOrNew(sqlite3* db, std::string& error);

// Creates the tables on a database that has none yet, brings an older version up to date, and records
// the schema version. False (with the reason in `error`) when it cannot, or when the file holds a newer
// schema than this program knows.
bool EnsureSchema(sqlite3* db, std::string& error);

}  // namespace pollcellar
