#pragma once
// The texts of the button and game records: int32 length, then the bytes.
#include <string>

namespace figcore_buttons {

// Length 0 reads as empty; a negative length or one past the bytes left ends the record (the handle
// fails); past 1,023 bytes the first 1,023 are kept and the rest skipped.
void readText(void* file, std::string& text);
void writeText(void* file, const std::string& text);

}  // namespace figcore_buttons
