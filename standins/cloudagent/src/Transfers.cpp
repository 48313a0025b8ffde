#include "Transfers.h"

#include <json/json.h>
#include <openssl/evp.h>

#include <unistd.h>

#include <cstdio>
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
    void Write(int64_t offset, int64_t size) const {
        if (path.empty()) return;
        os::WritePrivateProfileStringW(L"Download", L"Offset", std::to_wstring(offset).c_str(), path.c_str());
        os::WritePrivateProfileStringW(L"Download", L"FileSize", std::to_wstring(size).c_str(), path.c_str());
    }
};

std::string FileDigest(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    EVP_DigestInit_ex(context, EVP_md5(), nullptr);
    std::vector<char> block(1 << 16);
    while (in.read(block.data(), block.size()) || in.gcount() > 0)
        EVP_DigestUpdate(context, block.data(), static_cast<size_t>(in.gcount()));
    unsigned char sum[16];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context, sum, &length);
    EVP_MD_CTX_free(context);
    char hex[33] = {};
    for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02X", sum[i]);
    return hex;
}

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
    bool started = false, writeFailed = false;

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
            }
            hooks.notice(WM_RES_CONNECT_RESULT, 0);
            hooks.reply(REPLY_CONNECTION, 0, nullptr);
        }
        if (std::fwrite(data, 1, size, out) != size) {
            writeFailed = true;
            return false;
        }
        written += static_cast<int64_t>(size);
        if (written - lastBook >= kBookkeepingStep) {
            std::fflush(out);
            lastBook = written;
            side.Write(written, expected);
            int32_t progress[3] = {Clamp32(expected), Clamp32(written), 0};
            hooks.reply(REPLY_PROGRESS, 0, progress);
        }
        return true;
    };
    HttpAnswer answer = Exchange(endpoint, request, cancel);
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
    if (digest.empty() || FileDigest(partial) != digest) {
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
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    const bool parsed = answer.status == 200 &&
                        reader->parse(answer.body.data(), answer.body.data() + answer.body.size(), &value,
                                      &errors) &&
                        value.isObject() && value["result"].isInt();
    const short result = parsed ? static_cast<short>(value["result"].asInt()) : -1;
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
