#pragma once
// The online client: every request runs on one worker thread, one at a time, over HTTPS to the resource
// server (protocol in docs/cloudshelf.md). Outcomes come through the reply callback; connection notices
// are posted to the resource window. The integer results of the requests mean nothing.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "cloudagent/CloudRecords.h"
#include "oscore/Export.h"
#include "osui/Types.h"

// Reply kinds of the callback.
enum ClientReplyKind : int {
    REPLY_TRANSFER_FAILED = 2,
    REPLY_TRANSFER_FAILED2 = 3,
    REPLY_PROGRESS = 4,        // data: int32 total, done, upload offset
    REPLY_UPLOAD_RECEIVED = 5, // data: int32 total, percent, upload offset
    REPLY_CONNECTION = 6,
    REPLY_REGISTER = 7,
    REPLY_REGISTER_CONFIRMED = 8,
    REPLY_LOGIN = 9,  // data: tagLoginAck
    REPLY_LOGOUT = 10,
    REPLY_MODIFY_INFO = 11,
    REPLY_VERIFY = 12,
    REPLY_MODIFY_PW = 13,
    REPLY_UPLOAD_REFUSED = 14,
    REPLY_UPLOAD_REFUSED2 = 15,
    REPLY_DELETE = 16,
    REPLY_FIND_PW = 17,
    REPLY_LIST = 25,      // data: const std::vector<std::wstring>* names
    REPLY_DOWNLOAD = 32,  // data: const wchar_t* entry name
};

// Notices posted to the resource window.
inline constexpr UINT WM_RES_LIST_REFRESH = 1826;   // wParam non-zero: a download finished
inline constexpr UINT WM_RES_ITEM_READY = 1827;
inline constexpr UINT WM_RES_CONNECT_RESULT = 1829; // wParam 0 connected, else failed

using ClientReplyCallback = void (*)(int kind, short result, void* data);

class WB_EXPORT CClientInterface {
public:
    CClientInterface();
    ~CClientInterface();  // ends the running transfer and joins the worker
    CClientInterface(const CClientInterface&) = delete;
    CClientInterface& operator=(const CClientInterface&) = delete;

    // Settings, written by the program before a request.
    std::wstring m_strDownloadRoot;
    ClientReplyCallback m_pCallback = nullptr;
    char m_szServerAddr[20] = {};
    int m_nPort = 0;
    std::wstring m_strListPath;
    int m_bListPrivate = 0;
    std::wstring m_strDownloadRemote;
    std::wstring m_strDownloadTarget;
    std::wstring m_strDownloadSideFile;
    std::wstring m_strUploadPath;
    std::wstring m_strUploadName;
    int m_nUploadSize = 0;
    int m_nLanguage = 0;
    int m_nRequestMode = 0;
    HWND m_hResWnd{};
    // Our own: the certificate authorities trusted for the server (empty: the system's), from a setting
    // file readable by its owner only (LoadCaSetting).
    std::string m_strCaFile;

    int LoginReq(const tagLogin& login);
    int RegisterReq(const tagRegister& reg);
    int UploadFileReq(const tagUploadReq& req, const char* cookie);
    int DownLoadFileReq(const tagDownLoadReq& req, const char* unused);
    int ListDataReq(tagListReq req, const char* text);
    int LogoutReq(const char* cookie, const char* userName);
    int ModifyInfoReq(const char* password, const char* email);
    int ModifyPWReq(const char* oldPassword, const char* newPassword);
    int FindPWReq(const char* name, const char* email);
    int VerifyEmailReq(const char* userName, const char* code, int forChange);
    int DeletePrivateFile(const char* remotePath);
    // The user cancelled: the running transfer ends.
    int Exit();

    // Reads "CaFile" from a settings file; refused (false) unless the file is private to its owner.
    bool LoadCaSetting(const std::string& settingsFile);

    // Waits until every queued request has been answered (tests and shutdown).
    void WaitIdle();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

class WB_EXPORT CFileOperation {
public:
    // Size in bytes of the file, 0 when missing.
    long long GetFileSize(const wchar_t* path);
    // Opens (creating) the partial-data file; 1 on success. The file is closed again at once.
    int OpenFileFunc(const wchar_t* path, const char* mode, int flag);
};
