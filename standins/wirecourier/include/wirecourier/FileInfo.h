#pragma once
// File facts for uploads: digest, sizes, what is left to send.
#include <cstdint>

#include "oscore/Export.h"

// MD5 of the whole file as 32 upper-case hexadecimal digits and a terminator (`digest`: 34 bytes).
// 0 on success, 1 when the file cannot be read.
WB_EXPORT int GetFileMD5(const wchar_t* path, char* digest);
// The file's total size and the bytes left to send from `resumeOffset`; `headerBytes` (the request
// header's length) only has to be positive. 0 when both outputs are valid, 1 otherwise (outputs 0).
WB_EXPORT int GetDownloadInfo(const wchar_t* path, int32_t* total, int32_t* remaining, int32_t resumeOffset,
                              int32_t headerBytes);
// The file's size in bytes, 0 when it cannot be read.
WB_EXPORT void GetUploadFileSize(const wchar_t* path, int64_t* size);
