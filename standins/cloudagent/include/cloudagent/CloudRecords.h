/*
 * Defines the byte layout of the records passed between the program and the online client. Packing
 * to one byte rules out hidden gaps, so the padding that exists is written as fields, and the
 * assertions at the end stop the build when a size or checked offset moves.
 */
#pragma once
// The request and reply records exchanged with the online client: fixed width, little-endian, texts
// zero-filled, each text preceded by its byte count (terminator excluded). Names and e-mails are in code
// page 936, passwords too.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct tagLogin {
    uint16_t nNameLen;
    char szName[22];
    uint16_t nPasswordLen;
    char szPassword[18];
};

struct tagRegister {
    uint16_t nNameLen;
    char szName[22];
    uint16_t nPasswordLen;
    char szPassword[18];
    uint16_t nEmailLen;
    char szEmail[52];
};

struct tagListReq {
    uint16_t nType;  // 1
    char reserved[34];
    uint16_t nPathLen;
    char szPath[260];
};

// pad0 puts nOffset at 4; szPath ends at 270, so pad1 brings nFileSize to 272, and pad2 brings
// wszPath to 280.
struct tagDownLoadReq {
    uint16_t nType;  // 1
    uint16_t pad0;
    int32_t nOffset;
    uint16_t nPathLen;
    char szPath[260];
    uint16_t pad1;
    int32_t nFileSize;  // 0 when new
    int32_t pad2;
    // char16_t is two bytes wide here, giving 520 bytes; wchar_t would take four on Linux and
    // break the size of 800.
    char16_t wszPath[260];
};

struct tagUploadReq {
    uint16_t nType;  // 0
    uint16_t pad0;
    int32_t nTotal;
    int32_t nSecond;
    int32_t nOffset;
    // Has no byte count in front, so readers stop at the first 0 or at 34 bytes.
    char szDigest[34];
    uint16_t nReserved1;
    uint16_t nNameLen;
    char szName[260];
    uint16_t nReserved2;
    uint16_t nTypeLen;  // 2
    char szType[22];    // "12"
    int32_t nReserved3;
};

// Unlike the requests it carries no text lengths, so each text must end in a 0 inside its field: a
// name has at most 20 bytes, a cookie 12.
struct tagLoginAck {
    int32_t nResult;
    char szName[21];
    char szPassword[33];
    char szEmail[51];
    char szCookie[13];
};

#pragma pack(pop)

// For example 2 + 22 + 2 = 26 is where szPassword starts, and its 18 bytes end the record at 44.
static_assert(sizeof(tagLogin) == 44 && offsetof(tagLogin, nPasswordLen) == 24 &&
              offsetof(tagLogin, szPassword) == 26);
static_assert(sizeof(tagRegister) == 98 && offsetof(tagRegister, nEmailLen) == 44 &&
              offsetof(tagRegister, szEmail) == 46);
static_assert(sizeof(tagListReq) == 298 && offsetof(tagListReq, nPathLen) == 36 &&
              offsetof(tagListReq, szPath) == 38);
static_assert(sizeof(tagDownLoadReq) == 800 && offsetof(tagDownLoadReq, nOffset) == 4 &&
              offsetof(tagDownLoadReq, nPathLen) == 8 && offsetof(tagDownLoadReq, szPath) == 10 &&
              offsetof(tagDownLoadReq, nFileSize) == 272 && offsetof(tagDownLoadReq, wszPath) == 280);
static_assert(sizeof(tagUploadReq) == 344 && offsetof(tagUploadReq, nTotal) == 4 &&
              offsetof(tagUploadReq, nSecond) == 8 && offsetof(tagUploadReq, nOffset) == 12 &&
              offsetof(tagUploadReq, szDigest) == 16 && offsetof(tagUploadReq, nReserved1) == 50 &&
              offsetof(tagUploadReq, nNameLen) == 52 && offsetof(tagUploadReq, szName) == 54 &&
              offsetof(tagUploadReq, nReserved2) == 314 && offsetof(tagUploadReq, nTypeLen) == 316 &&
              offsetof(tagUploadReq, szType) == 318 && offsetof(tagUploadReq, nReserved3) == 340);
static_assert(sizeof(tagLoginAck) == 122 && offsetof(tagLoginAck, szName) == 4 &&
              offsetof(tagLoginAck, szPassword) == 25 && offsetof(tagLoginAck, szEmail) == 58 &&
              offsetof(tagLoginAck, szCookie) == 109);
