#include "groundwork/Kernel.h"

#include <new>

#include "ServiceMgr.h"
#include "oscore/Library.h"

namespace {

// The one registry of the process; null while the platform is down.
CServiceMgr* g_serviceMgr = nullptr;

}  // namespace

namespace Util::Kernel {

int InitPlatform() {
    if (g_serviceMgr) return 1;
    g_serviceMgr = new (std::nothrow) CServiceMgr;
    if (!g_serviceMgr) return 0;
    // Channels come only after every service stands, so no service can listen during its own Init().
    if (!g_serviceMgr->LoadServices()) return 0;
    g_serviceMgr->CreateChannels();
    return 1;
}

int ExitPlatform() {
    if (!g_serviceMgr) return 1;
    g_serviceMgr->Shutdown();
    delete g_serviceMgr;
    g_serviceMgr = nullptr;
    return 1;
}

LONG GetService(ULONG id, IKernelService** out) {
    if (!out) return 1;
    if (g_serviceMgr)
        if (IKernelService* service = g_serviceMgr->Find(id)) *out = service;
    return *out ? 0 : 1;
}

LONG CreateService(ULONG id, IKernelService** out) {
    if (!out) return 1;
    *out = nullptr;
    HMODULE module = g_serviceMgr ? g_serviceMgr->Module(id) : nullptr;
    if (!module) return 1;
    auto factory = reinterpret_cast<CreateClassInstanceFn>(os::GetEntryByOrdinal(module, 1));
    if (!factory) return 1;
    const wchar_t* className = id == SERVICE_DATA_MGR       ? L"CFileSystem"
                               : id == SERVICE_FLASH_PLAYER ? L"CZRFlashPlayer"
                                                            : nullptr;
    if (!className) return 1;
    try {
        *out = factory(className);
    } catch (...) {
        *out = nullptr;
    }
    return *out ? 0 : 1;
}

}  // namespace Util::Kernel

namespace Util::Event {

void ListenEvent(UINT channel, IEventListener* listener) {
    if (g_serviceMgr) g_serviceMgr->Listen(channel, listener);
}

void UnlistenEvent(UINT channel, IEventListener* listener) {
    if (g_serviceMgr) g_serviceMgr->Unlisten(channel, listener);
}

void RaiseEvent(UINT channel, WPARAM wParam, LPARAM lParam) {
    if (g_serviceMgr) g_serviceMgr->Raise(channel, wParam, lParam);
}

}  // namespace Util::Event
