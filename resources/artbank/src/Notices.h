#pragma once
// Release and re-init notices around a language or picture exchange, in ascending order of the
// registered context pointers.
#include <map>

#include "artbank/TextRes.h"

namespace artbank {

class NoticeRegistry {
public:
    void Add(ResNotifyCallback release, ResNotifyCallback reinit, void* context) {
        entries_.try_emplace(context, Entry{release, reinit});
    }
    void Remove(void* context) { entries_.erase(context); }
    void SendRelease() const { Send(&Entry::release); }
    void SendReinit() const { Send(&Entry::reinit); }
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        ResNotifyCallback release;
        ResNotifyCallback reinit;
    };
    void Send(ResNotifyCallback Entry::*which) const {
        // A callback may unregister itself: walk a copy.
        const auto entries = entries_;
        for (const auto& [context, entry] : entries)
            if (entry.*which) (entry.*which)(context);
    }
    std::map<void*, Entry> entries_;
};

}  // namespace artbank
