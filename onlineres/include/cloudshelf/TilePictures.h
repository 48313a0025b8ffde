#pragma once
// The pictures of a listing's tiles, made off the window's thread: a few workers decode the entries of
// the newest listing in order (a new listing drops what the old one still waited for), each finished
// picture is announced to the list's window with a posted message, and a cache keyed by path, picture
// size and the file's size and time gives a folder shown again its pictures at once.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "oscore/Export.h"
#include "osui/Gdi.h"

class WB_EXPORT TilePictures {
public:
    // Makes the picture of one entry (any thread); null when it has none.
    using Maker = std::function<HBITMAP(int type, const std::wstring& path, const std::wstring& pane)>;
    struct Job {
        int tile = 0;
        int type = 0;
        std::wstring path;
        std::wstring pane;
    };
    struct Finished {
        int tile = 0;
        HBITMAP picture = nullptr;  // owned by the taker; null: the entry has no picture of its own
        std::wstring path;
    };

    TilePictures(Maker maker, int side, size_t workers, size_t cacheLimit = 2000);
    ~TilePictures();
    TilePictures(const TilePictures&) = delete;
    TilePictures& operator=(const TilePictures&) = delete;

    // Replaces the waiting work with `jobs`; each finished one posts `message` to `notify`.
    void Start(std::vector<Job> jobs, HWND notify, UINT message);
    // The pictures finished for the current listing since the last call.
    std::vector<Finished> TakeFinished();
    // Jobs of the current listing not yet taken.
    size_t Pending() const;
    // A new copy of the cached picture of the file, null when none is cached for its present state.
    HBITMAP Cached(const std::wstring& path) const;
    // Drops the cached picture of the file (its picture changed without the file changing), and the
    // pictures of it made before: finished and not yet taken, or still being made.
    void Forget(const std::wstring& path);

private:
    void Work();
    void Remember(const std::wstring& key, HBITMAP picture);
    std::wstring KeyOf(const std::wstring& path) const;
    uint64_t TimesForgotten(const std::wstring& path) const;
    void ForgetCached(const std::wstring& path);

    Maker maker_;
    const int side_;
    const size_t cacheLimit_;
    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::vector<Finished> finished_;
    uint64_t generation_ = 0;
    size_t pending_ = 0;
    HWND notify_ = nullptr;
    UINT message_ = 0;
    bool stopping_ = false;
    std::unordered_map<std::wstring, std::vector<uint32_t>> cache_;
    std::deque<std::wstring> cacheOrder_;  // oldest first
    std::unordered_map<std::wstring, uint64_t> forgotten_;  // path: how often it was forgotten
    std::vector<std::thread> workers_;
};
