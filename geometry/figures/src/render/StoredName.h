#pragma once
// File names that documents, texture tables and model records store: bare names (code page 936), found
// only in the folder they belong to, never in the current one.
#include <string>
#include <string_view>

namespace figcore {

// Not empty, no "/", "\", ":" or NUL, and neither "." nor "..".
bool isBareName(std::string_view name);
// The real path of a bare stored name in `folder` (os::ResolveStoredPath); "" when the name is not
// bare, the folder is empty or the name does not convert.
std::string resolveBareName(const std::string& folder, std::string_view cp936Name);

}  // namespace figcore
