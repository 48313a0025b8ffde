/*
 * Screens stored names down to bare ones before the folder lookup, so a rejected name ends as an
 * empty result.
 */
#include "render/StoredName.h"

#include <oscore/Files.h>
#include <oscore/Text.h>

namespace figcore {

bool isBareName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 4 keeps the NUL in the set.
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

std::string resolveBareName(const std::string& folder, std::string_view cp936Name) {
    if (folder.empty() || !isBareName(cp936Name)) return {};
    return os::ResolveStoredPath(folder, std::wstring_view(os::FromCp936(cp936Name)));
}

}  // namespace figcore
