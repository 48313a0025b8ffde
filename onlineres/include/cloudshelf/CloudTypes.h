#pragma once
// Records of the online resources beside the client's own (cloudagent/CloudRecords.h).
#include <cstdint>
#include <string>

#include "cloudagent/CloudRecords.h"

// One row of upload bookkeeping.
struct tagUploadRecord {
    int64_t nFileSize = 0;
    int64_t nOffset = 0;
    std::wstring strFilePath;
    std::wstring strUserName;
};

// A pending change of the logged-in user: the digest stays empty (nothing password-derived is kept).
struct tagUserChange {
    std::wstring strUserName;
    char szPassword[33] = {};
    char szEmail[51] = {};
};

// The number recorded in the resource window before each request.
enum RequestKind : int {
    REQ_LOGIN = 21,
    REQ_REGISTER = 22,
    REQ_VERIFY_EMAIL = 23,
    REQ_LIST = 25,
    REQ_DOWNLOAD = 33,
    REQ_UPLOAD = 35,
    REQ_DELETE_PRIVATE = 38,
    REQ_MODIFY_INFO = 48,
    REQ_MODIFY_PW = 49,
    REQ_FIND_PW = 53,
    REQ_LOGOUT = 129,
};
