#pragma once
#include "pollcellar/EmbeddedDB.h"

namespace pollstore {

// The one database object every table operation goes through; null until the first Init.
EmbeddedDB* Database();
void SetDatabase(EmbeddedDB* db);

// Answered when an operation could not be done and the database gave no code of its own.
inline constexpr int kFailure = 1;

}  // namespace pollstore
