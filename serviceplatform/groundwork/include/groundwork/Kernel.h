#pragma once
// The service platform: the registry of the four service components and the event bus.
#include "interfaces/EventChannels.h"
#include "interfaces/IEventListener.h"
#include "interfaces/IKernelService.h"
#include "interfaces/ServiceIds.h"
#include "oscore/Export.h"

namespace Util::Kernel {

// Starts the registry and loads the services 3, 5, 0x201, 4. 1 when up (also when it already was).
WB_EXPORT int InitPlatform();
// Releases the services in ascending id order, unloads their libraries, drops the channels. Always 1.
WB_EXPORT int ExitPlatform();
// 0 when *out is non-null after the lookup; an unregistered id leaves *out as the caller set it.
// The pointer stays owned by the registry.
WB_EXPORT LONG GetService(ULONG id, IKernelService** out);
// A new, uninitialised object from the factory of the library registered under `id` ("CFileSystem"
// for 5, "CZRFlashPlayer" for 16). 0 when an object was made; the caller owns and releases it.
WB_EXPORT LONG CreateService(ULONG id, IKernelService** out);

// The registered service of that id as its interface; null when there is none.
template <typename T>
T* ServiceAs(ULONG id) {
    IKernelService* service = nullptr;
    return GetService(id, &service) == 0 ? static_cast<T*>(service) : nullptr;
}

}  // namespace Util::Kernel

namespace Util::Event {

WB_EXPORT void ListenEvent(UINT channel, IEventListener* listener);
WB_EXPORT void UnlistenEvent(UINT channel, IEventListener* listener);
WB_EXPORT void RaiseEvent(UINT channel, WPARAM wParam, LPARAM lParam);

}  // namespace Util::Event
