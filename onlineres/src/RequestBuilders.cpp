// The request builders: fill the client's record, record the request kind, show the curtain, send.
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>

#include "cloudagent/ClientInterface.h"
#include "cloudshelf/InfoDatabase.h"
#include "cloudshelf/ResourceBrowser.h"
#include "cloudshelf/ResourceWindowLink.h"
#include "oscore/Text.h"
#include "wirecourier/FileInfo.h"

namespace {

// Writes a text into a record field with its byte count; never past the field (cut at a character).
template <size_t N>
void PutField(uint16_t& length, char (&field)[N], const std::wstring& text) {
    length = static_cast<uint16_t>(os::CopyToCp936Buffer(text, field, N));
}

std::string Cp936(const std::wstring& text) { return os::ToCp936(text); }

std::wstring FileNameOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::unique_ptr<ResourceBrowser> g_browser;
std::mutex g_browserLock;

}  // namespace

ResourceBrowser* GetResourceBrowser() {
    std::lock_guard lock(g_browserLock);
    if (!g_browser) g_browser = std::make_unique<ResourceBrowser>();
    return g_browser.get();
}

void DeleteResourceBrowser() {
    std::lock_guard lock(g_browserLock);
    g_browser.reset();
}

int CheckPasswordChars(std::string_view password) {
    static const std::string_view marks = "@#$%^&*+/=!?-_()";
    for (unsigned char c : password) {
        const bool ok = (c < 0x80 && std::isalnum(c)) || marks.find(static_cast<char>(c)) != std::string_view::npos;
        if (!ok) return 4;
    }
    return 0;
}

int CheckNameChars(std::wstring_view name) {
    static const std::wstring_view forbidden = L"@#$%^&*+/~=!?-(),.;:[]{}|<>`\" ";
    return name.find_first_of(forbidden) == std::wstring_view::npos ? 1 : 0;
}

void ResourceBrowser::Send(int kind, int mode) {
    if (m_pClient) m_pClient->m_nRequestMode = mode;
    if (m_pWindow) {
        m_pWindow->SetRequestKind(kind);
        m_pWindow->ShowConnectCurtain();
    }
}

void ResourceBrowser::SendLoginReq(const std::wstring& name, const std::wstring& password) {
    tagLogin login{};
    PutField(login.nNameLen, login.szName, name);
    PutField(login.nPasswordLen, login.szPassword, password);
    Send(REQ_LOGIN, 0);
    if (m_pClient) m_pClient->LoginReq(login);
}

void ResourceBrowser::SendRegisterReq(const std::wstring& name, const std::wstring& password,
                                      const std::wstring& email) {
    tagRegister reg{};
    PutField(reg.nNameLen, reg.szName, name);
    PutField(reg.nPasswordLen, reg.szPassword, password);
    PutField(reg.nEmailLen, reg.szEmail, email);
    m_pendingRegister = reg;
    Send(REQ_REGISTER, 0);
    if (m_pClient) m_pClient->RegisterReq(reg);
}

void ResourceBrowser::SendVerifyEmailReq(const std::wstring& code, int forChange) {
    char name[21] = {};
    if (forChange) os::CopyToCp936Buffer(m_strUserName, name, sizeof name);
    else std::memcpy(name, m_pendingRegister.szName, sizeof name - 1);
    const std::string codeText = Cp936(code);
    Send(REQ_VERIFY_EMAIL, 0);
    if (m_pClient) m_pClient->VerifyEmailReq(name, codeText.c_str(), forChange);
}

void ResourceBrowser::SendUploadReq(const std::wstring& localPath) {
    int64_t resume = 0;
    const int found = FindUploadRecord(localPath, resume);
    if (found != 2) resume = 0;
    tagUploadReq req{};
    const std::wstring fileName = FileNameOf(localPath);
    PutField(req.nNameLen, req.szName, fileName);
    if (GetFileMD5(localPath.c_str(), req.szDigest) == 1) return;  // dropped silently: nothing sent or kept
    if (m_pClient) {
        m_pClient->m_strUploadPath = localPath;
        m_pClient->m_strUploadName = fileName;
    }
    req.nTypeLen = 2;
    std::memcpy(req.szType, "12", 2);
    req.nOffset = static_cast<int32_t>(resume);
    int32_t total = 0, second = 0;
    if (GetDownloadInfo(localPath.c_str(), &total, &second, req.nOffset, req.nNameLen + 57) == 0) {
        req.nTotal = total;
        req.nSecond = second;
    }
    if (found == 1) AddUploadRecord(localPath, req.nTotal);
    if (m_pClient) m_pClient->m_nUploadSize = req.nTotal;
    Send(REQ_UPLOAD, 1);
    if (m_pClient) m_pClient->UploadFileReq(req, m_szCookie);
}

void ResourceBrowser::SendLogoutReq() {
    const std::string name = Cp936(m_strUserName);
    Send(REQ_LOGOUT, 1);
    if (m_pClient) m_pClient->LogoutReq(m_szCookie, name.c_str());
}

void ResourceBrowser::SendModifyInfoReq(const std::wstring& password, const std::wstring& email) {
    m_pendingChange = {};
    m_pendingChange.strUserName = m_strUserName;
    os::CopyToCp936Buffer(email, m_pendingChange.szEmail, sizeof m_pendingChange.szEmail);
    const std::string pw = Cp936(password), mail = Cp936(email);
    Send(REQ_MODIFY_INFO, 0);
    if (m_pClient) m_pClient->ModifyInfoReq(pw.c_str(), mail.c_str());
}

void ResourceBrowser::SendModifyPWReq(const std::wstring& oldPassword, const std::wstring& newPassword) {
    // The pending change keeps no digest of the new password and no e-mail: the later cache update then
    // changes nothing that is password-derived.
    m_pendingChange = {};
    m_pendingChange.strUserName = m_strUserName;
    const std::string oldPw = Cp936(oldPassword), newPw = Cp936(newPassword);
    Send(REQ_MODIFY_PW, 0);
    if (m_pClient) m_pClient->ModifyPWReq(oldPw.c_str(), newPw.c_str());
}

void ResourceBrowser::SendFindPWReq(const std::wstring& name, const std::wstring& email) {
    const std::string n = Cp936(name), mail = Cp936(email);
    Send(REQ_FIND_PW, 0);
    if (m_pClient) m_pClient->FindPWReq(n.c_str(), mail.c_str());
}

void ResourceBrowser::SendDeletePrivateFileReq(const std::wstring& localPath) {
    m_strPendingDelete = localPath;
    std::string remote;
    std::wstring relative;
    BuildRemotePath(localPath, remote, relative);
    Send(REQ_DELETE_PRIVATE, 0);
    if (m_pClient) m_pClient->DeletePrivateFile(remote.c_str());
}

int ResourceBrowser::BuildRemotePath(const std::wstring& localPath, std::string& remote,
                                     std::wstring& relative) const {
    // Below the root, local separators become the server's backslashes.
    std::wstring below = localPath.size() >= m_strDownloadRoot.size() &&
                                 localPath.compare(0, m_strDownloadRoot.size(), m_strDownloadRoot) == 0
                             ? localPath.substr(m_strDownloadRoot.size())
                             : std::wstring();
    for (auto& c : below)
        if (c == L'/') c = L'\\';
    auto publicPath = [&] {
        relative = L"\\" + below;
        remote = "Rootlist" + Cp936(relative);
        return 0;
    };
    if (!m_bLoggedIn || below.empty()) return publicPath();
    const size_t end = below.find(L'\\', 1);
    const std::wstring first = below.substr(1, end == std::wstring::npos ? std::wstring::npos : end - 1);
    if (first != m_strUserName) return publicPath();
    if (end == std::wstring::npos) {
        relative.clear();
        remote = "Private";
    } else {
        relative = L"\\" + below.substr(end);
        remote = "Private" + Cp936(relative);
    }
    return 1;
}

int ResourceBrowser::FindUploadRecord(const std::wstring& localPath, int64_t& offset) const {
    if (!m_pDatabase) return 1;
    tagUploadRecord key;
    key.strFilePath = localPath;
    key.strUserName = m_strUserName;
    CppSQLite3Query query;
    if (!m_pDatabase->Select(query, DB_SELECT_UPLOAD, &key)) return 1;
    try {
        if (query.eof()) return 1;
        const int64_t size = query.getIntField(query.fieldIndex("FFileSize"));
        const int64_t stored = query.getIntField(query.fieldIndex("FOffset"));
        int64_t actual = 0;
        GetUploadFileSize(localPath.c_str(), &actual);
        // A row that no longer describes the file (its size changed) starts over.
        if (size != actual || stored < 0 || stored > size) return 0;
        if (stored < size) {
            offset = stored;
            return 2;
        }
        return 0;
    } catch (const CppSQLite3Exception&) {
        return 1;
    }
}

void ResourceBrowser::AddUploadRecord(const std::wstring& localPath, int64_t size) {
    if (!m_pDatabase) return;
    tagUploadRecord row{size, 0, localPath, m_strUserName};
    m_pDatabase->Insert(&row, DB_INSERT_UPLOAD);
}

void ResourceBrowser::SaveUploadOffset(int64_t offset) {
    if (!m_pDatabase || !m_pClient) return;
    tagUploadRecord row{0, offset, m_pClient->m_strUploadPath, m_strUserName};
    m_pDatabase->Update(&row, DB_UPDATE_UPLOAD_OFFSET);
}

int ResourceBrowser::SaveLoginUser(const tagLoginAck& ack) {
    if (!m_pDatabase) return 0;
    const std::wstring name = os::FromCp936(std::string_view(ack.szName, strnlen(ack.szName, sizeof ack.szName)));
    CppSQLite3Query query;
    bool known = false;
    if (m_pDatabase->Select(query, DB_SELECT_USER, name.c_str())) {
        try {
            known = !query.eof();
        } catch (const CppSQLite3Exception&) {
        }
    }
    if (known) {
        m_pDatabase->Update(&ack, DB_UPDATE_LOGIN_USER);
        return 1;
    }
    m_pDatabase->Insert(&ack, DB_INSERT_LOGIN_USER);
    return 0;
}
