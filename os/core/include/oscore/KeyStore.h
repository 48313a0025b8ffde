#pragma once
// The registry stand-in: a per-user store of keys, subkeys and values, kept in one file in the user's
// config folder ("<config>/whiteboard/keystore"; format in docs/os-core.md). Key and value names compare
// case-insensitively and keep the spelling they were created with; subkeys enumerate in name order
// (case-insensitive), values in the order they were first set. Every change is written at once and
// atomically; changes made by another process are picked up on the next call.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "oscore/Export.h"
#include "oscore/WinTypes.h"

namespace os {

enum class RegRoot { CurrentUser, LocalMachine, ClassesRoot };
enum class RegType { String, Dword };

struct RegValue {
    std::wstring name;  // empty: the key's default value
    RegType type = RegType::String;
    std::wstring text;  // String
    DWORD number = 0;   // Dword
};

// Paths are "\"-separated below a root ("Software\\Microsoft\\Office"); an empty path is the root.
class WB_EXPORT KeyStore {
public:
    explicit KeyStore(std::string file);
    ~KeyStore();
    KeyStore(const KeyStore&) = delete;
    KeyStore& operator=(const KeyStore&) = delete;

    // The current user's store.
    static KeyStore& User();
    const std::string& File() const;

    bool CreateKey(RegRoot root, std::wstring_view path);  // with missing parents; true when it exists after
    bool KeyExists(RegRoot root, std::wstring_view path);
    bool DeleteKey(RegRoot root, std::wstring_view path);  // with its subkeys; a root is never deleted
    std::optional<std::vector<std::wstring>> SubKeys(RegRoot root,
                                                     std::wstring_view path);  // nullopt: no key

    // Setting a value creates the key when needed.
    bool SetString(RegRoot root, std::wstring_view path, std::wstring_view name, std::wstring_view text);
    bool SetDword(RegRoot root, std::wstring_view path, std::wstring_view name, DWORD number);
    std::optional<RegValue> GetValue(RegRoot root, std::wstring_view path, std::wstring_view name);
    std::optional<std::wstring> GetString(RegRoot root, std::wstring_view path, std::wstring_view name);
    std::optional<DWORD> GetDword(RegRoot root, std::wstring_view path, std::wstring_view name);
    bool DeleteValue(RegRoot root, std::wstring_view path, std::wstring_view name);
    std::optional<std::vector<RegValue>> Values(RegRoot root, std::wstring_view path);  // nullopt: no key

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace os
