#pragma once
// New row keys. (Belongs with the shared helpers; kept here until they offer it.)
#include <cstddef>

namespace pollstore {

inline constexpr size_t kGuidSize = 21;

// Writes a 20-character key and a terminator into `buffer` (at least 21 bytes): the local year, month,
// day and hour, then a 10-digit number from two non-zero random values.
void GetGUID(char* buffer);

}  // namespace pollstore
