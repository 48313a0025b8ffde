#include "ServiceMgr.h"

#include <algorithm>

#include "interfaces/EventChannels.h"
#include "interfaces/ServiceIds.h"
#include "linkport/ServiceLoader.h"
#include "oscore/Library.h"
#include "tracebook/Tracebook.h"

namespace {

struct ServiceRow {
    ULONG id;
    const wchar_t* library;
    const wchar_t* className;
    const char* loading;
    const char* failure;
    const char* success;
};

// Load order of the platform's services.
constexpr ServiceRow kServices[] = {
    {SERVICE_GRAPHIC_FACTORY, L"pagemodel.dll", L"CGraphicFactory", "Load pagemodel", "Load pagemodel Fail",
     "Load pagemodel Success"},
    {SERVICE_DATA_MGR, L"docvault.dll", L"CDataMgr", "Load docvault", "Load docvault Fail",
     "Load docvault Success"},
    {SERVICE_KERNEL_CENTER, L"hubcore.dll", L"CKernelCenter", "Load hubcore", "Load hubcore Fail",
     "Load hubcore Success"},
    {SERVICE_COMMAND_FACTORY, L"actionmint.dll", L"CCommandFactory", "Load actionmint",
     "Load actionmint Fail", "Load actionmint Success"},
};

constexpr const char* kModule = "CServiceMgr";
constexpr const char* kSource = "Platform\\ServiceMgr";

}  // namespace

bool CServiceMgr::LoadServices() {
    for (const ServiceRow& row : kServices) {
        LogUser(kModule, kSource, __LINE__, "%s", row.loading);
        HMODULE module = nullptr;
        IKernelService* service = nullptr;
        if (!Util::Func::LoadServiceFromDll(row.library, row.className, &module, &service)) continue;
        modules_[row.id] = module;
        services_[row.id] = service;
        if (service->Init() != 0) {
            LogUser(kModule, kSource, __LINE__, "%s", row.failure);
            return false;
        }
        LogUser(kModule, kSource, __LINE__, "%s", row.success);
    }
    return true;
}

void CServiceMgr::CreateChannels() {
    for (uint32_t channel : kEventChannelsInCreationOrder) channels_[channel] = std::make_unique<Channel>();
}

void CServiceMgr::Shutdown() {
    // Every library stays loaded until the last service is released.
    for (auto& [id, service] : services_) service->Release();
    services_.clear();
    for (auto& [id, module] : modules_) os::FreeLibraryHandle(module);
    modules_.clear();
    channels_.clear();
}

IKernelService* CServiceMgr::Find(ULONG id) const {
    auto it = services_.find(id);
    return it == services_.end() ? nullptr : it->second;
}

HMODULE CServiceMgr::Module(ULONG id) const {
    auto it = modules_.find(id);
    return it == modules_.end() ? nullptr : it->second;
}

void CServiceMgr::Listen(UINT channel, IEventListener* listener) {
    auto it = channels_.find(channel);
    if (it == channels_.end() || !listener) return;
    auto& list = it->second->listeners;
    if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void CServiceMgr::Unlisten(UINT channel, IEventListener* listener) {
    auto it = channels_.find(channel);
    if (it == channels_.end() || !listener) return;
    Channel& ch = *it->second;
    auto pos = std::find(ch.listeners.begin(), ch.listeners.end(), listener);
    if (pos == ch.listeners.end()) return;
    if (ch.walking > 0) {
        *pos = nullptr;  // a removed listener is not called for the rest of the raise
        ch.holes = true;
    } else {
        ch.listeners.erase(pos);
    }
}

void CServiceMgr::Raise(UINT channel, WPARAM wParam, LPARAM lParam) {
    auto it = channels_.find(channel);
    if (it == channels_.end()) return;
    Channel& ch = *it->second;
    ++ch.walking;
    for (size_t i = 0; i < ch.listeners.size(); ++i)
        if (IEventListener* listener = ch.listeners[i]) listener->OnEventNotify(wParam, lParam);
    if (--ch.walking == 0 && ch.holes) {
        std::erase(ch.listeners, nullptr);
        ch.holes = false;
    }
}
