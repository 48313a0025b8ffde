#pragma once
// The capture library's own pictures: "snapframe.pack" in the program folder, read as data.
#include <string>

#include "osui/Gdi.h"
#include "osui/Input.h"

namespace snapframe {
// The bytes of picture `id` of `type` ("PNG", "BITMAP", "CURSOR"); false when absent.
bool LibraryPicture(unsigned id, const char* type, std::string& bytes);
// The library's cursor `id` (kept for the process), or the standard `fallback` shape.
HCURSOR LibraryCursor(unsigned id, const wchar_t* fallback);
// The module handle of the library, under which its dialog templates are registered.
HMODULE LibraryModule();
}  // namespace snapframe
