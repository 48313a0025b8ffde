// A service library for the platform tests. It reports what happens to it through tracebook lines
// (module "stub"), which the tests capture.
#include <stdexcept>
#include <string>

#include "groundwork/Kernel.h"
#include "oscore/Library.h"
#include "tracebook/Tracebook.h"

#ifndef STUB_INIT_RESULT
#define STUB_INIT_RESULT 0
#endif

namespace {

class StubService final : public IKernelService {
public:
    explicit StubService(const char* kind) : kind_(kind) {}
    LONG Init() override {
        // What the platform lets a service see while it starts.
        std::string seen;
        for (ULONG id : {3u, 4u, 5u, 0x201u}) {
            IKernelService* s = nullptr;
            if (Util::Kernel::GetService(id, &s) != 0) continue;
            if (!seen.empty()) seen += ',';
            seen += std::to_string(id);
        }
        LogUser("stub", "StubService", __LINE__, "Init %d sees %s", STUB_ID, seen.c_str());
        return STUB_INIT_RESULT;
    }
    void Release() override {
        LogUser("stub", "StubService", __LINE__, "Release %d %s", STUB_ID, kind_);
        delete this;
    }

private:
    const char* kind_;
};

__attribute__((destructor)) void OnUnload() { LogUser("stub", "StubService", __LINE__, "Unload %d", STUB_ID); }

}  // namespace

#ifndef STUB_NO_FACTORY
extern "C" WB_EXPORT IKernelService* CreateClassInstance(const wchar_t* className) {
#ifdef STUB_THROWS
    throw std::runtime_error("factory failure");
#endif
#ifdef STUB_REFUSES
    return nullptr;
#endif
    std::wstring name = className ? className : L"";
    if (name == STUB_CLASS) return new StubService("service");
    if (STUB_ID == 5 && name == L"CFileSystem") return new StubService("filesystem");
    return nullptr;
}
WB_ORDINAL_TABLE({1, reinterpret_cast<void*>(&CreateClassInstance)});
#endif
