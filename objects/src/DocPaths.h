#pragma once
// Paths of page files: stored short paths ("images\a.png") and the real files inside the document
// folder they name.
#include <string>

namespace pagemodel {

// The real path of a stored path inside the document folder; empty when the stored path would leave
// the folder (absolute, drive letter, "..") or either part is empty.
std::wstring ResolveInDocument(const std::wstring& folder, const std::wstring& stored);

// The short path of `path` from its first folder component `subFolder` ("images\") on, "\" separated.
// False when the path has no such component.
bool ShortPathUnder(const std::wstring& path, const std::wstring& subFolder, std::wstring& out);

// A file from outside the document copied into its sub folder (`subFolder`, "images\\"), under a name not
// taken yet; the copy's short path ("images\\a.png"), empty when the file cannot be copied.
std::wstring CopyIntoDocument(const std::wstring& folder, const std::wstring& subFolder, const std::wstring& file);

// The lower-cased extension of a path, without the dot; empty without one.
std::wstring LowerExtension(const std::wstring& path);

}  // namespace pagemodel
