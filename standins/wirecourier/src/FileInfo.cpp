/*
 * Reads facts about a file on disk: its content is streamed through OpenSSL's MD5, and its size
 * comes from the file system. GetDownloadInfo builds on GetUploadFileSize, and no state is kept
 * between calls.
 */
#include "wirecourier/FileInfo.h"

#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "oscore/Text.h"

namespace {

std::filesystem::path RealPath(const wchar_t* path) { return std::filesystem::path(os::ToUtf8(path)); }

}  // namespace

int GetFileMD5(const wchar_t* path, char* digest) {
    if (!path || !digest) return 1;
    std::ifstream in(RealPath(path), std::ios::binary);
    if (!in) return 1;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    EVP_DigestInit_ex(context, EVP_md5(), nullptr);
    std::vector<char> block(1 << 16);
    // A short last read sets the fail bit, so gcount() is what gets the tail hashed: 100000 bytes
    // go in as 65536 and then 34464.
    while (in.read(block.data(), block.size()) || in.gcount() > 0)
        EVP_DigestUpdate(context, block.data(), static_cast<size_t>(in.gcount()));
    unsigned char sum[16];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context, sum, &length);
    EVP_MD_CTX_free(context);
    if (in.bad()) return 1;
    for (int i = 0; i < 16; ++i) std::snprintf(digest + 2 * i, 3, "%02X", sum[i]);
    digest[32] = digest[33] = 0;
    return 0;
}

int GetDownloadInfo(const wchar_t* path, int32_t* total, int32_t* remaining, int32_t resumeOffset,
                    int32_t headerBytes) {
    *total = *remaining = 0;
    int64_t size = 0;
    GetUploadFileSize(path, &size);
    // Size 0 also means unreadable, so empty files are refused. Resuming 1000 bytes at 400 leaves
    // 600; resuming at 1000 is valid and leaves 0.
    if (size <= 0 || size > INT32_MAX || headerBytes <= 0 || resumeOffset < 0 || resumeOffset > size) return 1;
    *total = static_cast<int32_t>(size);
    *remaining = static_cast<int32_t>(size - resumeOffset);
    return 0;
}

void GetUploadFileSize(const wchar_t* path, int64_t* size) {
    std::error_code error;
    const auto bytes = path ? std::filesystem::file_size(RealPath(path), error) : 0;
    *size = error ? 0 : static_cast<int64_t>(bytes);
}
