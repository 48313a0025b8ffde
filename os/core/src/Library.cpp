/*
 * Loads shared libraries by their Windows-style names from one folder and looks up entries by name
 * or by ordinal. LoadLibraryByName joins the translated name to LibraryFolder, so the loader's
 * search path is not consulted for that file. Ordinal lookup builds on name lookup: the library
 * exports a function that returns its ordinal table. An HMODULE is the dlopen handle under another
 * type, hence the casts.
 */
#include "oscore/Library.h"

#include <dlfcn.h>

#include <cstdio>
#include <link.h>

#include <mutex>

#include "oscore/Paths.h"
#include "oscore/Text.h"

namespace os {
namespace {

// Guards g_folderOverride. LibraryFolder returns a copy, so nothing refers to the string once the
// lock is released.
std::mutex g_folderLock;
std::string g_folderOverride;

// True when `address` lies in the library `module` itself rather than in one of its dependencies:
// dlsym on a handle also searches what the library links against.
bool DefinedIn(HMODULE module, const void* address) {
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr(address, &info) == 0 || dlinfo(reinterpret_cast<void*>(module), RTLD_DI_LINKMAP, &map) != 0 ||
        map == nullptr)
        return false;
    // l_addr is the offset between the addresses in the file and those in memory. It equals the
    // load base only for a library linked at address zero; the path comparison covers the others.
    return reinterpret_cast<uintptr_t>(info.dli_fbase) == static_cast<uintptr_t>(map->l_addr) ||
           (map->l_name && info.dli_fname && std::string_view(map->l_name) == info.dli_fname);
}

}  // namespace

std::string LibraryFileName(std::wstring_view systemName) {
    std::string name = ToUtf8(systemName);
    // Separators and dot names are refused, so the result cannot lead out of the library folder.
    if (name.empty() || name.find_first_of("/\\:") != std::string::npos || name == "." || name == "..")
        return {};
    // "Foo.DLL" becomes "libFoo.so". Only the copied extension is lowercased, so the name keeps
    // its case, and a bare ".dll" is not cut to nothing.
    if (name.size() > 4) {
        std::string ext = name.substr(name.size() - 4);
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".dll") name.resize(name.size() - 4);
    }
    return "lib" + name + ".so";
}

std::string LibraryFolder() {
    std::lock_guard lock(g_folderLock);
    return g_folderOverride.empty() ? ProgramFolder() : g_folderOverride;
}

void SetLibraryFolderForTests(const std::string& folder) {
    std::lock_guard lock(g_folderLock);
    g_folderOverride = folder;
}

HMODULE LoadLibraryByName(std::wstring_view systemName) {
    const std::string file = LibraryFileName(systemName);
    if (file.empty()) return nullptr;
    const std::string path = LibraryFolder() + "/" + file;
    // RTLD_NOW makes unresolved functions fail here instead of at their first call; RTLD_LOCAL
    // keeps the library's symbols from serving libraries loaded later.
    return reinterpret_cast<HMODULE>(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
}

void FreeLibraryHandle(HMODULE module) {
    if (module) dlclose(reinterpret_cast<void*>(module));
}

void* GetEntryByName(HMODULE module, const char* name) {
    if (!module || !name) return nullptr;
    void* entry = dlsym(reinterpret_cast<void*>(module), name);
    return entry && DefinedIn(module, entry) ? entry : nullptr;
}

void* GetEntryByOrdinal(HMODULE module, uint32_t ordinal) {
    if (ordinal == 0) return nullptr;
    auto tableOf = reinterpret_cast<OrdinalTableFn>(GetEntryByName(module, kOrdinalTableSymbol));
    // The first entry with a null pointer ends the table. A null module or a missing table
    // function leaves tableOf null, and the loop does not run.
    for (const OrdinalEntry* table = tableOf ? tableOf() : nullptr; table && table->entry; ++table)
        if (table->ordinal == ordinal) return table->entry;
    return nullptr;
}

std::string LibraryPathOf(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname) return {};
    return info.dli_fname;
}

HMODULE LibraryHandleOf(const void* address) {
    const std::string path = LibraryPathOf(address);
    if (path.empty()) return HMODULE{};
    // RTLD_NOLOAD gives a handle only if the library is already loaded, yet still raises its
    // reference count, which the dlclose below takes back.
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);  // only the handle is wanted; the library stays loaded by its users
    return reinterpret_cast<HMODULE>(handle);
}

HMODULE LoadSystemLibrary(const std::string& runtimeName) {
    void* library = dlopen(runtimeName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) std::fprintf(stderr, "oscore: %s cannot be loaded: %s\n", runtimeName.c_str(), dlerror());
    return reinterpret_cast<HMODULE>(library);
}

void* SystemLibraryEntry(HMODULE module, const char* name) {
    // No DefinedIn check here, so a symbol found in one of the library's dependencies is accepted.
    return module ? dlsym(reinterpret_cast<void*>(module), name) : nullptr;
}

}  // namespace os
