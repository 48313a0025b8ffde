// The key store file of any bytes: every key and value walked, then a value set and read back.
#include <string>

#include "oscore/KeyStore.h"
#include "wbfuzz/FuzzInput.h"

namespace {

void Walk(os::KeyStore& store, os::RegRoot root, const std::wstring& path, int depth) {
    store.Values(root, path);
    if (depth > 32) return;
    const auto subKeys = store.SubKeys(root, path);
    if (!subKeys) return;
    for (const std::wstring& name : *subKeys)
        Walk(store, root, path.empty() ? name : path + L"\\" + name, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = wbfuzz::WriteScratchFile("keystore", wbfuzz::Bytes(data, size));
    wbfuzz::Layout(wbfuzz::Bytes(data, size).substr(0, 13) == "wbkeystore 1\n");
    {
        os::KeyStore store(file);
        for (os::RegRoot root :
             {os::RegRoot::CurrentUser, os::RegRoot::LocalMachine, os::RegRoot::ClassesRoot})
            Walk(store, root, L"", 0);
        if (store.SetString(os::RegRoot::CurrentUser, L"Software\\Fuzz", L"name", L"value\twith\\escapes\n"))
            wbfuzz::Require(store.GetString(os::RegRoot::CurrentUser, L"Software\\Fuzz", L"name") ==
                                L"value\twith\\escapes\n",
                            "a value set reads back");
    }
    // What was written is read the same way by a fresh store.
    os::KeyStore again(file);
    wbfuzz::Require(again.GetString(os::RegRoot::CurrentUser, L"Software\\Fuzz", L"name").value_or(L"") ==
                            L"value\twith\\escapes\n" ||
                        !again.KeyExists(os::RegRoot::CurrentUser, L"Software\\Fuzz"),
                    "a saved value reads back from the file");
    return 0;
}
