#pragma once
// MD5 of a download's bytes, computed on a thread of its own while the transfer goes on.
#include <openssl/evp.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cloudagent {

// The receiving thread fills blocks (taken with `Spare`) and hands each one over whole (`Add`); the
// hashing thread gives them back for reuse. At most `kBlocks` exist: when all are under way `Spare`
// waits, so a slow hashing thread slows the transfer instead of piling up memory, and what is left to
// hash when the transfer ends stays small (4 MiB at most, about 6 ms).
class RunningDigest {
public:
    static constexpr size_t kBlocks = 16;

    explicit RunningDigest(size_t blockSize);
    ~RunningDigest();
    RunningDigest(const RunningDigest&) = delete;
    RunningDigest& operator=(const RunningDigest&) = delete;

    // An empty block with room for `blockSize` bytes.
    std::string Spare();
    void Add(std::string block);
    // The first `count` bytes of a file (the part kept from an earlier attempt).
    bool AddFile(const std::filesystem::path& path, int64_t count);
    // Forgets every byte handed over so far.
    void Reset();
    // Upper-case hex of the digest of every byte handed over since the last reset.
    std::string Hex();

private:
    void Drain();
    void Run();

    const size_t blockSize_;
    EVP_MD_CTX* context_;
    std::mutex lock_;
    std::condition_variable wake_, returned_;
    std::deque<std::string> queued_;
    std::vector<std::string> spare_;
    size_t made_ = 0;  // blocks in existence
    bool hashing_ = false, stop_ = false;
    std::thread worker_;
};

}  // namespace cloudagent
