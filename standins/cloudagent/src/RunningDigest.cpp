#include "RunningDigest.h"

#include <cstdio>
#include <fstream>

namespace cloudagent {

RunningDigest::RunningDigest(size_t blockSize) : blockSize_(blockSize), context_(EVP_MD_CTX_new()) {
    EVP_DigestInit_ex(context_, EVP_md5(), nullptr);
    worker_ = std::thread([this] { Run(); });
}

RunningDigest::~RunningDigest() {
    {
        std::lock_guard guard(lock_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
    EVP_MD_CTX_free(context_);
}

std::string RunningDigest::Spare() {
    std::unique_lock guard(lock_);
    returned_.wait(guard, [this] { return !spare_.empty() || made_ < kBlocks; });
    if (spare_.empty()) {
        ++made_;
        guard.unlock();
        std::string block;
        block.reserve(blockSize_);
        return block;
    }
    std::string block = std::move(spare_.back());
    spare_.pop_back();
    return block;
}

void RunningDigest::Add(std::string block) {
    {
        std::lock_guard guard(lock_);
        queued_.push_back(std::move(block));
    }
    wake_.notify_all();
}

bool RunningDigest::AddFile(const std::filesystem::path& path, int64_t count) {
    std::ifstream in(path, std::ios::binary);
    while (count > 0) {
        std::string block = Spare();
        block.resize(static_cast<size_t>(std::min<int64_t>(count, static_cast<int64_t>(blockSize_))));
        if (!in.read(block.data(), static_cast<std::streamsize>(block.size()))) {
            block.clear();
            Add(std::move(block));  // back to the pool, hashing nothing
            return false;
        }
        count -= static_cast<int64_t>(block.size());
        Add(std::move(block));
    }
    return true;
}

void RunningDigest::Drain() {
    std::unique_lock guard(lock_);
    returned_.wait(guard, [this] { return queued_.empty() && !hashing_; });
}

void RunningDigest::Reset() {
    Drain();
    EVP_DigestInit_ex(context_, EVP_md5(), nullptr);
}

std::string RunningDigest::Hex() {
    Drain();
    unsigned char sum[16];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_, sum, &length);
    char hex[33] = {};
    for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02X", sum[i]);
    return hex;
}

void RunningDigest::Run() {
    std::unique_lock guard(lock_);
    for (;;) {
        wake_.wait(guard, [this] { return stop_ || !queued_.empty(); });
        if (queued_.empty()) return;
        std::string block = std::move(queued_.front());
        queued_.pop_front();
        hashing_ = true;
        guard.unlock();
        EVP_DigestUpdate(context_, block.data(), block.size());
        block.clear();
        guard.lock();
        spare_.push_back(std::move(block));
        hashing_ = false;
        returned_.notify_all();
    }
}

}  // namespace cloudagent
