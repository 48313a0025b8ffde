#pragma once
// Resumable downloads and uploads.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "Https.h"
#include "osui/Types.h"

namespace cloudagent {

struct TransferHooks {
    std::function<void(UINT message, WPARAM wParam)> notice;
    std::function<void(int kind, short result, void* data)> reply;
};

struct DownloadJob {
    std::string remote;  // UTF-8
    int64_t offset = 0;
    std::wstring root, target, sideFile;
};

struct UploadJob {
    std::wstring path;
    std::string name;  // UTF-8
    int64_t total = 0, offset = 0;
    std::string digest, cookie;
};

// How often the side file and the progress reply follow a transfer.
inline constexpr int64_t kBookkeepingStep = 256 * 1024;

// The partial-data file beside a download target.
std::wstring PartialPath(const std::wstring& target);

void RunDownload(const Endpoint& endpoint, const DownloadJob& job, const std::atomic<bool>& cancel,
                 const TransferHooks& hooks);
void RunUpload(const Endpoint& endpoint, const UploadJob& job, const std::atomic<bool>& cancel,
               const TransferHooks& hooks);

}  // namespace cloudagent
