#include "Transfers.h"

#include <json/json.h>
#include <openssl/evp.h>

#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <filesystem>
#include <fstream>

#include "Mirror.h"
#include "cloudagent/ClientInterface.h"
#include "oscore/Profile.h"
#include "oscore/Text.h"
#include "tracebook/Tracebook.h"

namespace fs = std::filesystem;

namespace cloudagent {
namespace {

constexpr const char* kModule = "CLOUDAGENT";

struct SideFile {
    std::wstring path;
    int64_t Read(const wchar_t* key) const {
        wchar_t text[32] = {};
        os::GetPrivateProfileStringW(L"Download", key, L"-1", text, 32, path.c_str());
        return std::wcstoll(text, nullptr, 10);
    }
    // Both values in one small file, replaced at once so that a crash leaves the old or the new pair.
    void Write(int64_t offset, int64_t size) const {
        if (path.empty()) return;
        const std::string real = os::ToUtf8(path);
        const std::string temporary = real + ".new";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << "[Download]\nOffset=" << offset << "\nFileSize=" << size << "\n";
            if (!out) return;
        }
        std::error_code error;
        fs::rename(temporary, real, error);
    }
};

// The side file written on a thread of its own: replacing it every 256 KiB (a new file and a rename
// over the old one) was a fifth of the receiving thread's time. Only the latest pair is written; it is
// posted after the bytes it counts were flushed, so the side file never claims more than the partial
// file holds. `Settle` waits until the latest pair is on disk.
class Bookkeeper {
public:
    explicit Bookkeeper(const SideFile& side) : side_(side), worker_([this] { Run(); }) {}
    ~Bookkeeper() {
        {
            std::lock_guard guard(lock_);
            stop_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }
    Bookkeeper(const Bookkeeper&) = delete;
    Bookkeeper& operator=(const Bookkeeper&) = delete;
    void Post(int64_t offset, int64_t size) {
        {
            std::lock_guard guard(lock_);
            latest_ = {offset, size};
            ++posted_;
        }
        wake_.notify_all();
    }
    void Settle() {
        std::unique_lock guard(lock_);
        done_.wait(guard, [this] { return written_ == posted_; });
    }

private:
    void Run() {
        std::unique_lock guard(lock_);
        for (;;) {
            wake_.wait(guard, [this] { return stop_ || written_ != posted_; });
            if (written_ == posted_) return;
            const auto [offset, size] = latest_;
            const uint64_t posted = posted_;
            guard.unlock();
            side_.Write(offset, size);
            guard.lock();
            written_ = posted;
            done_.notify_all();
        }
    }

    const SideFile& side_;
    std::mutex lock_;
    std::condition_variable wake_, done_;
    std::pair<int64_t, int64_t> latest_{0, 0};
    uint64_t posted_ = 0, written_ = 0;
    bool stop_ = false;
    std::thread worker_;
};

// MD5 over the bytes as they are written, on a thread of its own so that hashing overlaps receiving and
// a finished download needs no second read.
class RunningDigest {
public:
    RunningDigest() {
        Reset();
        worker_ = std::thread([this] { Run(); });
    }
    ~RunningDigest() {
        {
            std::lock_guard guard(lock_);
            stop_ = true;
        }
        wake_.notify_all();
        worker_.join();
        EVP_MD_CTX_free(context_);
    }
    RunningDigest(const RunningDigest&) = delete;
    RunningDigest& operator=(const RunningDigest&) = delete;
    void Reset() {
        gathered_.clear();
        Drain();
        EVP_DigestInit_ex(context_, EVP_md5(), nullptr);
    }
    // Bytes are gathered here and handed over a megabyte at a time: handing over every piece the
    // transfer delivers (16 KiB) woke the hashing thread sixteen thousand times for a large file.
    void Add(const char* data, size_t size) {
        gathered_.append(data, size);
        if (gathered_.size() >= kHandOver) HandOver();
    }
    // The first `count` bytes of a file (the part kept from an earlier attempt).
    bool AddFile(const fs::path& path, int64_t count) {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> block(1 << 16);
        while (count > 0 && in.read(block.data(), static_cast<std::streamsize>(std::min<int64_t>(count, block.size())))) {
            Add(block.data(), static_cast<size_t>(in.gcount()));
            count -= in.gcount();
        }
        return count == 0;
    }
    std::string Hex() {
        Drain();
        unsigned char sum[16];
        unsigned int length = 0;
        EVP_DigestFinal_ex(context_, sum, &length);
        char hex[33] = {};
        for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02X", sum[i]);
        return hex;
    }

private:
    static constexpr size_t kHandOver = 1 << 20;

    void HandOver() {
        {
            std::lock_guard guard(lock_);
            chunks_.push_back(std::move(gathered_));
            // Buffers are reused: fresh large blocks would cost a page fault per page.
            gathered_.clear();
            if (!spare_.empty()) {
                gathered_ = std::move(spare_.back());
                spare_.pop_back();
                gathered_.clear();
            }
        }
        wake_.notify_all();
    }
    void Drain() {
        if (!gathered_.empty()) HandOver();
        std::unique_lock guard(lock_);
        idle_.wait(guard, [this] { return chunks_.empty() && !hashing_; });
    }
    void Run() {
        std::unique_lock guard(lock_);
        for (;;) {
            wake_.wait(guard, [this] { return stop_ || !chunks_.empty(); });
            if (chunks_.empty()) return;
            std::string chunk = std::move(chunks_.front());
            chunks_.pop_front();
            hashing_ = true;
            guard.unlock();
            EVP_DigestUpdate(context_, chunk.data(), chunk.size());
            guard.lock();
            if (spare_.size() < 4) spare_.push_back(std::move(chunk));
            hashing_ = false;
            idle_.notify_all();
        }
    }

    EVP_MD_CTX* context_ = EVP_MD_CTX_new();
    std::mutex lock_;
    std::condition_variable wake_, idle_;
    std::deque<std::string> chunks_;
    std::vector<std::string> spare_;
    std::string gathered_;  // the receiving thread's own, not yet handed over
    bool hashing_ = false, stop_ = false;
    std::thread worker_;
};

// The offset a download may go on from: the side file's offset when the partial file holds at least that
// much (what lies beyond it was written after the last bookkeeping and is sent again), else 0.
int64_t ResumeOffset(const DownloadJob& job, const fs::path& partial, const SideFile& side) {
    std::error_code error;
    const auto have = fs::file_size(partial, error);
    if (error || job.offset <= 0) return 0;
    const int64_t offset = side.Read(L"Offset");
    const int64_t size = side.Read(L"FileSize");
    if (offset != job.offset || static_cast<int64_t>(have) < offset || size < 0 || offset > size) return 0;
    return offset;
}

int32_t Clamp32(int64_t value) { return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX)); }

}  // namespace

std::wstring PartialPath(const std::wstring& target) { return target + L".dat"; }

void RunDownload(const Endpoint& endpoint, const DownloadJob& job, const std::atomic<bool>& cancel,
                 const TransferHooks& hooks) {
    const fs::path target(os::ToUtf8(job.target));
    const fs::path partial(os::ToUtf8(PartialPath(job.target)));
    auto fail = [&](const char* why) {
        LogUser(kModule, __FILE__, __LINE__, "download failed: %s", why);
        hooks.reply(REPLY_TRANSFER_FAILED, 1, nullptr);
    };
    if (job.root.empty() || !InsideRoot(fs::path(os::ToUtf8(job.root)), target)) {
        hooks.notice(WM_RES_CONNECT_RESULT, 1);
        return fail("target outside the download root");
    }
    SideFile side{job.sideFile};
    const int64_t from = ResumeOffset(job, partial, side);
    std::FILE* out = std::fopen(partial.c_str(), from > 0 ? "r+b" : "wb");
    if (!out) {
        hooks.notice(WM_RES_CONNECT_RESULT, 1);
        return fail("partial file cannot be opened");
    }
    if (from > 0 && ftruncate(fileno(out), static_cast<off_t>(from)) != 0) {
        std::fclose(out);
        hooks.notice(WM_RES_CONNECT_RESULT, 1);
        return fail("partial file cannot be cut to the resume offset");
    }
    std::fseek(out, static_cast<long>(from), SEEK_SET);
    int64_t written = from, expected = -1, lastBook = from;
    RunningDigest digestSoFar;
    if (from > 0 && !digestSoFar.AddFile(partial, from)) {
        std::fclose(out);
        hooks.notice(WM_RES_CONNECT_RESULT, 1);
        return fail("partial file cannot be read");
    }
    bool started = false, writeFailed = false;
    Bookkeeper bookkeeper(side);

    HttpRequest request;
    request.target = "/file?path=" + Escape(job.remote);
    request.rangeFrom = from > 0 ? from : -1;
    request.sink = [&](const HttpAnswer& soFar, const char* data, size_t size) {
        if (soFar.status != 200 && soFar.status != 206) return false;  // an error page is never file data
        if (!started) {
            started = true;
            expected = std::strtoll(soFar.Header("x-file-size").c_str(), nullptr, 10);
            if (soFar.status == 200 && written > 0) {
                // The server ignored the range and sends the whole file: start the partial file over.
                std::fflush(out);
                if (ftruncate(fileno(out), 0) != 0) return false;
                std::fseek(out, 0, SEEK_SET);
                written = lastBook = 0;
                digestSoFar.Reset();
            }
            hooks.notice(WM_RES_CONNECT_RESULT, 0);
            hooks.reply(REPLY_CONNECTION, 0, nullptr);
        }
        if (std::fwrite(data, 1, size, out) != size) {
            writeFailed = true;
            return false;
        }
        digestSoFar.Add(data, size);
        written += static_cast<int64_t>(size);
        if (written - lastBook >= kBookkeepingStep) {
            std::fflush(out);
            lastBook = written;
            bookkeeper.Post(written, expected);
            int32_t progress[3] = {Clamp32(expected), Clamp32(written), 0};
            hooks.reply(REPLY_PROGRESS, 0, progress);
        }
        return true;
    };
    HttpAnswer answer = Exchange(endpoint, request, cancel);
    bookkeeper.Settle();  // the pairs under way land before the last one below
    std::fflush(out);
    std::fclose(out);
    if (!started) expected = std::strtoll(answer.Header("x-file-size").c_str(), nullptr, 10);
    side.Write(written, expected);
    if (!answer.transportOk || writeFailed) {
        if (!started) hooks.notice(WM_RES_CONNECT_RESULT, 1);
        return fail(writeFailed ? "disk write failed" : answer.error.c_str());
    }
    if (!started) hooks.notice(WM_RES_CONNECT_RESULT, 0);
    if (answer.status != 200 && answer.status != 206) return fail("unexpected answer status");
    std::error_code error;
    const auto have = fs::file_size(partial, error);
    if (error || expected < 0 || static_cast<int64_t>(have) != expected)
        return fail("size differs from the announced size");
    const std::string digest = answer.Header("x-file-md5");
    if (digest.empty() || digestSoFar.Hex() != digest) {
        fs::remove(partial, error);
        side.Write(0, expected);
        return fail("digest differs");
    }
    fs::rename(partial, target, error);
    if (error) return fail("rename over the target failed");
    if (!job.sideFile.empty()) fs::remove(fs::path(os::ToUtf8(job.sideFile)), error);
    int32_t progress[3] = {Clamp32(expected), Clamp32(expected), 0};
    hooks.reply(REPLY_PROGRESS, 0, progress);
    const std::wstring name = target.filename().wstring();
    hooks.reply(REPLY_DOWNLOAD, 0, const_cast<wchar_t*>(name.c_str()));
    hooks.notice(WM_RES_LIST_REFRESH, 1);
    // The requested file is complete: the window opens it (or hands it to the board).
    hooks.notice(WM_RES_ITEM_READY, 0);
}

void RunUpload(const Endpoint& endpoint, const UploadJob& job, const std::atomic<bool>& cancel,
               const TransferHooks& hooks) {
    std::FILE* in = std::fopen(os::ToUtf8(job.path).c_str(), "rb");
    if (!in || job.offset < 0 || job.offset > job.total) {
        if (in) std::fclose(in);
        hooks.notice(WM_RES_CONNECT_RESULT, 1);
        hooks.reply(REPLY_TRANSFER_FAILED, 1, nullptr);
        return;
    }
    std::fseek(in, static_cast<long>(job.offset), SEEK_SET);
    HttpRequest request;
    request.method = "PUT";
    request.target = "/upload?name=" + Escape(job.name) + "&offset=" + std::to_string(job.offset) +
                     "&total=" + std::to_string(job.total) + "&md5=" + Escape(job.digest);
    request.cookie = job.cookie;
    request.sourceSize = job.total - job.offset;
    int64_t sent = 0, lastBook = 0;
    request.source = [&](char* buffer, size_t size) {
        const size_t count = std::fread(buffer, 1, size, in);
        sent += static_cast<int64_t>(count);
        return count;
    };
    request.progress = [&](int64_t, int64_t done) {
        if (done - lastBook < kBookkeepingStep) return;
        lastBook = done;
        int32_t progress[3] = {Clamp32(job.total), Clamp32(job.offset + done), Clamp32(job.offset + done)};
        hooks.reply(REPLY_PROGRESS, 0, progress);
    };
    const HttpAnswer answer = Exchange(endpoint, request, cancel);
    std::fclose(in);
    if (!answer.transportOk) {
        LogUser(kModule, __FILE__, __LINE__, "upload failed: %s", answer.error.c_str());
        hooks.notice(WM_RES_CONNECT_RESULT, 1);
        hooks.reply(REPLY_TRANSFER_FAILED, 1, nullptr);
        return;
    }
    hooks.notice(WM_RES_CONNECT_RESULT, 0);
    Json::Value value;
    const short result = ParseAnswer(answer, value) ? static_cast<short>(value["result"].asInt()) : -1;
    if (result != 0) {
        hooks.reply(REPLY_UPLOAD_REFUSED, result, nullptr);
        return;
    }
    const int64_t accepted = value.get("offset", Json::Int64(job.total)).asInt64();
    int32_t received[3] = {Clamp32(job.total), accepted >= job.total ? 100 : Clamp32(accepted * 100 / std::max<int64_t>(job.total, 1)),
                           Clamp32(accepted)};
    hooks.reply(REPLY_UPLOAD_RECEIVED, 0, received);
}

}  // namespace cloudagent
