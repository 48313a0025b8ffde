#pragma once
// A service library loaded by name and its service started, as the platform does it.
#include "interfaces/IKernelService.h"
#include "oscore/Library.h"
#include "wbfuzz/FuzzInput.h"

namespace wbfuzz {

template <class Service>
Service* LoadService(const wchar_t* library, const wchar_t* className) {
    HMODULE module = os::LoadLibraryByName(library);
    auto entry = reinterpret_cast<IKernelService* (*)(const wchar_t*)>(os::GetEntryByOrdinal(module, 1));
    IKernelService* service = entry ? entry(className) : nullptr;
    Require(service && service->Init() == 0, "the service library loads and starts");
    return static_cast<Service*>(service);
}

}  // namespace wbfuzz
