#pragma once
// Reading values out of a settings line the way the files' scan patterns describe: a blank in the
// pattern matches any run of white space (also none), other characters must match as they stand, %d
// takes a decimal 32-bit integer and %f a 32-bit float, each after optional white space. The result is
// the number of values converted before the first mismatch, as a scan function counts them.
#include <string_view>

namespace quorvel {

int ScanValues(std::string_view line, std::string_view pattern, double* values, int maxValues);

}  // namespace quorvel
