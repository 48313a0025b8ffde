#include "Transfers.h"

#include <json/json.h>


#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Mirror.h"
#include "RunningDigest.h"
#include "cloudagent/ClientInterface.h"
#include "oscore/Profile.h"
#include "oscore/Text.h"
#include "tracebook/Tracebook.h"
#include "oscore/WidePath.h"

namespace fs = std::filesystem;

namespace cloudagent {
namespace {

constexpr const char* kModule = "CLOUDAGENT";

// The side file holds both values in one record of fixed length (blanks pad it; readers skip blank
// lines). The first write replaces the file whole (a new file renamed over the old one); later ones
// overwrite the record in place with one write, so a crash leaves the old or the new pair. Replacing the
// file every 256 KiB cost about 170 µs each time, more CPU than the rest of the bookkeeping together.
class SideFile {
public:
    explicit SideFile(std::wstring path) : path_(std::move(path)) {}
    ~SideFile() { Close(); }
    SideFile(const SideFile&) = delete;
    SideFile& operator=(const SideFile&) = delete;

    int64_t Read(const wchar_t* key) const {
        wchar_t text[32] = {};
        os::GetPrivateProfileStringW(L"Download", key, L"-1", text, 32, path_.c_str());
        return std::wcstoll(text, nullptr, 10);
    }
    void Write(int64_t offset, int64_t size) {
        if (path_.empty()) return;
        char record[kRecord + 1];
        const int length = std::snprintf(record, sizeof record, "[Download]\nOffset=%lld\nFileSize=%lld\n",
                                         static_cast<long long>(offset), static_cast<long long>(size));
        std::memset(record + length, ' ', kRecord - 1 - static_cast<size_t>(length));
        record[kRecord - 1] = '\n';
        if (!open_ || !Overwrite(record)) Replace(record);
    }
    void Close() {
        if (open_) std::fclose(open_);
        open_ = nullptr;
    }

private:
    // "[Download]", two keys with 20 characters of value at most, the blank line that pads.
    static constexpr size_t kRecord = 80;

    bool Overwrite(const char* record) {
        if (std::fseek(open_, 0, SEEK_SET) == 0 && std::fwrite(record, 1, kRecord, open_) == kRecord &&
            std::fflush(open_) == 0)
            return true;
        Close();
        return false;
    }
    void Replace(const char* record) {
        const std::string real = os::ToUtf8(path_);
        const std::string temporary = real + ".new";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(record, kRecord);
            if (!out) return;
        }
        std::error_code error;
        fs::rename(temporary, real, error);
        if (!error) open_ = std::fopen(real.c_str(), "r+b");
    }

    std::wstring path_;
    std::FILE* open_ = nullptr;  // the record's file after its first replacement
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

// One write of a whole 256 KiB block had the page cache take 256 KiB folios, whose first touch cost up
// to three times the CPU (on a machine that hands free memory back to its host, large free blocks are
// cold); 64 KiB writes stay cheap and need a quarter of the calls of 16 KiB ones.
constexpr size_t kWritePiece = 64 * 1024;

bool WriteBlock(std::FILE* out, const std::string& block) {
    for (size_t at = 0; at < block.size(); at += kWritePiece) {
        const size_t count = std::min(kWritePiece, block.size() - at);
        if (std::fwrite(block.data() + at, 1, count, out) != count) return false;
    }
    return true;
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
    SideFile side(job.sideFile);
    const int64_t from = ResumeOffset(job, partial, side);
    std::FILE* out = std::fopen(partial.c_str(), from > 0 ? "r+b" : "wb");
    if (!out) {
        hooks.notice(WM_RES_CONNECT_RESULT, 1);
        return fail("partial file cannot be opened");
    }
    // Blocks go to the file in writes of kWritePiece, not through a stdio buffer (which split every
    // 16 KiB piece into two writes).
    std::setvbuf(out, nullptr, _IONBF, 0);
    std::error_code cut;
    if (from > 0 && (fs::resize_file(partial, static_cast<uintmax_t>(from), cut), cut)) {
        std::fclose(out);
        hooks.notice(WM_RES_CONNECT_RESULT, 1);
        return fail("partial file cannot be cut to the resume offset");
    }
    std::fseek(out, static_cast<long>(from), SEEK_SET);
    int64_t written = from, expected = -1;
    RunningDigest digestSoFar(kBookkeepingStep);
    if (from > 0 && !digestSoFar.AddFile(partial, from)) {
        std::fclose(out);
        hooks.notice(WM_RES_CONNECT_RESULT, 1);
        return fail("partial file cannot be read");
    }
    bool started = false, writeFailed = false;
    std::string block = digestSoFar.Spare();
    // The gathered block goes to the file and then to the digest; the side file and the progress count
    // only bytes the file holds. `last`: the rest at the end, which needs no new block.
    auto commit = [&](bool last) {
        if (block.empty()) return true;
        if (!WriteBlock(out, block)) {
            writeFailed = true;
            return false;
        }
        written += static_cast<int64_t>(block.size());
        digestSoFar.Add(std::move(block));
        if (last) return true;
        block = digestSoFar.Spare();
        side.Write(written, expected);
        int32_t progress[3] = {Clamp32(expected), Clamp32(written), 0};
        hooks.reply(REPLY_PROGRESS, 0, progress);
        return true;
    };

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
                std::error_code cut;
                if (fs::resize_file(partial, 0, cut), cut) return false;
                std::fseek(out, 0, SEEK_SET);
                written = 0;
                digestSoFar.Reset();
            }
            hooks.notice(WM_RES_CONNECT_RESULT, 0);
            hooks.reply(REPLY_CONNECTION, 0, nullptr);
        }
        while (size > 0) {
            const size_t take = std::min(size, static_cast<size_t>(kBookkeepingStep) - block.size());
            block.append(data, take);
            data += take;
            size -= take;
            if (block.size() == static_cast<size_t>(kBookkeepingStep) && !commit(false)) return false;
        }
        return true;
    };
    HttpAnswer answer = Exchange(endpoint, request, cancel);
    if (!writeFailed) commit(true);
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
    side.Close();
    if (!job.sideFile.empty()) fs::remove(fs::path(os::ToUtf8(job.sideFile)), error);
    int32_t progress[3] = {Clamp32(expected), Clamp32(expected), 0};
    hooks.reply(REPLY_PROGRESS, 0, progress);
    const std::wstring name = os::PathText(target.filename());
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
