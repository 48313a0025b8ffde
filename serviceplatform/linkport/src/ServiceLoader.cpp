#include "linkport/ServiceLoader.h"

#include "oscore/Library.h"

namespace Util::Func {

int LoadServiceFromDll(const wchar_t* library, const wchar_t* className, HMODULE* module,
                       IKernelService** service) {
    if (!library) return 0;
    HMODULE handle = os::LoadLibraryByName(library);
    if (!handle) return 0;
    try {
        auto factory = reinterpret_cast<CreateClassInstanceFn>(os::GetEntryByOrdinal(handle, 1));
        IKernelService* object = factory ? factory(className) : nullptr;
        if (!object) {
            os::FreeLibraryHandle(handle);
            return 0;
        }
        if (service) *service = object;
        if (module) *module = handle;
        return 1;
    } catch (...) {
        // The library stays loaded: a factory that threw may have left objects behind that still
        // point into its code.
        return 0;
    }
}

}  // namespace Util::Func
