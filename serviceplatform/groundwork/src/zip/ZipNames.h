#pragma once
// Entry names and times of zip folders.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace groundwork::zip {

// Splits a stored entry name into its folder parts ("\" counts as "/"; empty and "." parts dropped).
// False when the name may not be extracted: absolute, a drive letter, a ".." part or a NUL byte.
// `isFolder` is set for names that end with a separator.
bool SplitEntryName(const std::string& name, std::vector<std::string>& parts, bool& isFolder);

// DOS date (high 16 bits) and time (low 16 bits) of a moment, in local time, and back.
uint32_t ToDosDateTime(std::time_t when);
std::time_t FromDosDateTime(uint32_t dosDateTime);

}  // namespace groundwork::zip
