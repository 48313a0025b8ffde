#pragma once
// Shared libraries by the names the components use ("pagemodel.dll"), loaded from the program folder
// only: never from the current folder or a search path a user could plant a library in.
#include <cstdint>
#include <string>
#include <string_view>

#include "oscore/Export.h"
#include "oscore/WinTypes.h"

namespace os {

// One row of a library's ordinal table: the exported entry reached as "ordinal N".
struct OrdinalEntry {
    uint32_t ordinal;
    void* entry;
};

// Every library reached by ordinal exports a function of this name that answers its table; the last
// row is {0, nullptr}. A function rather than an exported array: libraries may each have one without
// two globals of the same name (which the address sanitizer reports as an ODR violation).
inline constexpr const char* kOrdinalTableSymbol = "wb_ordinal_table";
using OrdinalTableFn = const OrdinalEntry* (*)();

// "pagemodel.dll" -> "libpagemodel.so". Names with a folder part map to an empty string (refused).
WB_EXPORT std::string LibraryFileName(std::wstring_view systemName);

// Loads a library by its system name from the library folder. Null when it is not there or fails.
WB_EXPORT HMODULE LoadLibraryByName(std::wstring_view systemName);
WB_EXPORT void FreeLibraryHandle(HMODULE module);

// A library of the system by its run-time name ("libcurl.so.4"), found where the system keeps its
// libraries, for a component that loads it at its first use and keeps it for the life of the process;
// null, said on standard error, when it cannot be loaded.
WB_EXPORT HMODULE LoadSystemLibrary(const std::string& runtimeName);
// An entry of a library LoadSystemLibrary loaded (or of the libraries it needs); null when absent.
WB_EXPORT void* SystemLibraryEntry(HMODULE module, const char* name);

// An entry exported by the library itself (not by one of its dependencies); null when absent.
WB_EXPORT void* GetEntryByName(HMODULE module, const char* name);
WB_EXPORT void* GetEntryByOrdinal(HMODULE module, uint32_t ordinal);

// The loaded library (or program) whose code holds `address`: its file path (empty when none) and its
// handle (null when none). A library asks this with the address of one of its own functions.
WB_EXPORT std::string LibraryPathOf(const void* address);
WB_EXPORT HMODULE LibraryHandleOf(const void* address);

// The folder libraries are loaded from: the program folder, unless a test moved it.
WB_EXPORT std::string LibraryFolder();
WB_EXPORT void SetLibraryFolderForTests(const std::string& folder);  // empty: back to the program folder

}  // namespace os

// Declares a library's ordinal table: WB_ORDINAL_TABLE({1, (void*)&CreateClassInstance});
#define WB_ORDINAL_TABLE(...)                                                        \
    extern "C" WB_EXPORT const ::os::OrdinalEntry* wb_ordinal_table() {              \
        static const ::os::OrdinalEntry table[] = {__VA_ARGS__, {0, nullptr}};      \
        return table;                                                                \
    }
