// docvault's module factory: the data-manager service and, for the platform's CreateService, a
// document file system of its own.
#include <new>
#include <string_view>

#include "DataMgr.h"
#include "FileSystem.h"
#include "oscore/Export.h"
#include "oscore/Library.h"

namespace {

// A file system made alone is ended by its own Release.
class CStandaloneFileSystem final : public docvault::CFileSystem {
public:
    void Release() override {
        CFileSystem::Release();
        delete this;
    }
};

}  // namespace

extern "C" WB_EXPORT IKernelService* CreateClassInstance(const wchar_t* className) {
    if (!className) return nullptr;
    const std::wstring_view name = className;
    if (name == L"CDataMgr") return new (std::nothrow) docvault::CDataMgr;
    if (name == L"CFileSystem") return new (std::nothrow) CStandaloneFileSystem;
    return nullptr;
}

WB_ORDINAL_TABLE({1, reinterpret_cast<void*>(&CreateClassInstance)})
