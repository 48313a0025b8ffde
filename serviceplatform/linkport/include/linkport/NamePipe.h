#pragma once
// Byte messages between two processes of the suite over a named pipe. Each end has its own reader
// thread that hands every received block to a callback and re-opens the end when the other side goes:
// the server listens again at once, the client retries every second. Stop() closes both ends for good;
// the destructor stops and joins the threads.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "oscore/Export.h"

using PipeHandle = intptr_t;
inline constexpr PipeHandle kInvalidPipeHandle = -1;

// Called on the reader thread with up to 8192 bytes; the byte behind the data is always 0.
using PipeCallback = void (*)(unsigned char* data, int count);

WB_EXPORT const wchar_t* GetWhiteBoardPipeName();
WB_EXPORT const wchar_t* GetUpdatePipeName();

class WB_EXPORT CNamePipe {
public:
    static constexpr int kBlockSize = 8192;

    CNamePipe() = default;
    ~CNamePipe();
    CNamePipe(const CNamePipe&) = delete;
    CNamePipe& operator=(const CNamePipe&) = delete;

    // The server end: listening, not yet waiting for a client. The name is not copied.
    PipeHandle CreateServNamePipe(const wchar_t* name, PipeCallback callback);
    int OnSvrConnectingPipe();
    int OnSvrDisConnectingPipe();

    // The client end: connects to a server that exists now; invalid when none does or when connected.
    PipeHandle CreateClientNamePipe(const wchar_t* name, PipeCallback callback);
    int OnClientConnectingPipe();
    int OnClientDisConnectingPipe();

    // One blocking write to either end (or any pipe handle); non-zero on success.
    int SendMessageData(PipeHandle pipe, const void* data, int count);

    PipeHandle GetSvrPipeHandle() const { return serverPipe_; }
    PipeHandle GetClientPipeHandle() const { return clientPipe_; }
    int IsConnected() const { return connected_; }

    // Closes both ends for good and joins the reader threads.
    void Stop();

private:
    void ServerLoop();
    void ClientLoop();
    bool WaitRetry();  // false when stopped during the wait

    PipeCallback serverCallback_ = nullptr;
    PipeCallback clientCallback_ = nullptr;
    std::atomic<uint64_t> threadId_{0};
    std::thread serverThread_;
    std::thread clientThread_;
    std::atomic<PipeHandle> serverPipe_{kInvalidPipeHandle};  // the listener, or the client while connected
    std::atomic<PipeHandle> clientPipe_{kInvalidPipeHandle};
    const wchar_t* pipeName_ = nullptr;
    std::atomic<int> connected_{0};

    std::atomic<PipeHandle> listener_{kInvalidPipeHandle};
    std::atomic<bool> stopping_{false};
    std::mutex waitLock_;
    std::condition_variable waitWake_;
};
