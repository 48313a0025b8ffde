// The reference whiteboard host: starts the platform, reports which services stand, and stops.
#include <cstdio>

#include "groundwork/Kernel.h"

namespace {

struct ServiceName {
    ULONG id;
    const char* name;
};

constexpr ServiceName kServices[] = {{SERVICE_GRAPHIC_FACTORY, "object factory (pagemodel)"},
                                     {SERVICE_DATA_MGR, "data manager (docvault)"},
                                     {SERVICE_KERNEL_CENTER, "board engine (hubcore)"},
                                     {SERVICE_COMMAND_FACTORY, "command factory (actionmint)"}};

}  // namespace

int main() {
    const int up = Util::Kernel::InitPlatform();
    std::printf("whiteboard: platform %s\n", up ? "started" : "failed to start");
    int loaded = 0;
    for (const ServiceName& s : kServices) {
        IKernelService* service = nullptr;
        const bool found = Util::Kernel::GetService(s.id, &service) == 0;
        loaded += found;
        std::printf("  service 0x%x %-30s %s\n", s.id, s.name, found ? "loaded" : "not available");
    }
    std::printf("whiteboard: %d of 4 services loaded; stopping\n", loaded);
    Util::Kernel::ExitPlatform();
    return up ? 0 : 1;
}
