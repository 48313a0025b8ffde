#pragma once
// The desktop's icon for a file or folder (its type's icon in the icon theme, else the toolkit's own
// file or folder icon), as the shell's file information gives it to lists.
#include <string>

#include "oscore/Export.h"
#include "osui/Types.h"

namespace osui {

// A size × size bitmap of the icon over white; null when there is no such file or folder.
WB_EXPORT HBITMAP FileIconBitmap(const std::wstring& path, int size);

}  // namespace osui
