// docvault's module factory: the data-manager service and, for the platform's CreateService, a
// document file system of its own.
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <vector>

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

// The data managers handed out live as long as this library. Their Release only empties them (a caller
// may go on using one), so the library keeps them and frees them when it is unloaded: the platform
// releases its manager when it exits and then lets the library go.
class ManagerKeeper {
public:
    docvault::CDataMgr* Make() {
        auto made = std::unique_ptr<docvault::CDataMgr>(new (std::nothrow) docvault::CDataMgr);
        if (!made) return nullptr;
        std::lock_guard lock(mutex_);
        managers_.push_back(std::move(made));
        return managers_.back().get();
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<docvault::CDataMgr>> managers_;
};

ManagerKeeper g_managers;

}  // namespace

extern "C" WB_EXPORT IKernelService* CreateClassInstance(const wchar_t* className) {
    if (!className) return nullptr;
    const std::wstring_view name = className;
    if (name == L"CDataMgr") return g_managers.Make();
    if (name == L"CFileSystem") return new (std::nothrow) CStandaloneFileSystem;
    return nullptr;
}

WB_ORDINAL_TABLE({1, reinterpret_cast<void*>(&CreateClassInstance)})
