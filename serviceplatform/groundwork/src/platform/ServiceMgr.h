#pragma once
#include <map>
#include <memory>
#include <vector>

#include "interfaces/IEventListener.h"
#include "interfaces/IKernelService.h"

// The one service registry of the process. Maps iterate in ascending key order, which fixes the
// release and unload order at shut-down.
class CServiceMgr {
public:
    bool LoadServices();  // false when a service's Init() failed
    void CreateChannels();
    void Shutdown();

    IKernelService* Find(ULONG id) const;
    HMODULE Module(ULONG id) const;

    void Listen(UINT channel, IEventListener* listener);
    void Unlisten(UINT channel, IEventListener* listener);
    void Raise(UINT channel, WPARAM wParam, LPARAM lParam);

private:
    // A channel's listeners. A raise walks by index, so listeners appended during the walk are called
    // in the same raise, and removals only blank a slot until the outermost walk ends.
    struct Channel {
        std::vector<IEventListener*> listeners;
        int walking = 0;
        bool holes = false;
    };

    std::map<ULONG, IKernelService*> services_;
    std::map<ULONG, HMODULE> modules_;
    std::map<ULONG, std::unique_ptr<Channel>> channels_;
};
