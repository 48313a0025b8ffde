#include "quorvelapp/SmallForms.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdio>
#include <vector>

#include "oscore/Clock.h"
#include "oscore/Profile.h"
#include "oscore/TcpSocket.h"
#include "oscore/Text.h"
#include "quorvelcore/Folders.h"
#include "quorvelcore/Machine.h"

namespace quorvel {
namespace {

std::string Hex(const unsigned char* data, size_t n) {
    std::string out;
    char two[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, "%02x", data[i]);
        out += two;
    }
    return out;
}

bool Unhex(const std::string& text, std::vector<unsigned char>& out) {
    if (text.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        unsigned v = 0;
        if (std::sscanf(text.c_str() + i, "%2x", &v) != 1) return false;
        out.push_back(static_cast<unsigned char>(v));
    }
    return true;
}

bool Pbkdf2(const std::string& password, const std::vector<unsigned char>& salt, int iterations,
            unsigned char out[32]) {
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                             static_cast<int>(salt.size()), iterations, EVP_sha256(), 32, out) == 1;
}

}  // namespace

std::string QuorvelSettingsFile() { return QuorvelConfigFile("Quorvel.ini"); }

std::string DiagnoseHost() {
    return os::ToUtf8(os::ReadProfileString(L"Diagnose", L"Host", L"", QuorvelSettingsFile()));
}

DiagnoseForm::DiagnoseForm(std::string host, uint16_t port) : FormModel(L"FormDiagnose", 439, 494), host_(std::move(host)), port_(port) {
    fontSize = 11;
    Place("PageControl1", 8, 8, 423, 441);
    Control("TabSheetRemote").caption = L"Remote";
    Control("TabSheetRemote").page = 1;
    Place("Button1", 64, 168, 75, 25);
    Control("Button1").page = 1;
    Control("Button1").caption = L"Button1";
    SetAction("Button1", [this] { Button1Click(); });
    NoteConnectionPass();
}

DiagnoseForm::~DiagnoseForm() {
    WaitForConnect();
    DisconnectDiagnose();
}

void DiagnoseForm::NoteConnectionPass() {
    connectionPassTime_ = os::CurrentClock().NowMs();
    connectionPassPending_ = true;
}

void DiagnoseForm::Button1Click() {
    std::lock_guard<std::mutex> hold(lock_);
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([this] { ConnectDiagnose(); });
}

void DiagnoseForm::WaitForConnect() {
    std::lock_guard<std::mutex> hold(lock_);
    if (worker_.joinable()) worker_.join();
}

bool DiagnoseForm::ConnectDiagnose() {
    if (IsConnected()) DisconnectDiagnose();
    if (host_.empty()) return false;  // no peer configured
    const os::SocketFd fd = os::ConnectTcp(host_, port_, kDiagnoseTimeoutMs);
    if (fd == os::kInvalidSocket) return false;
    socket_ = fd;
    connectionPassPending_ = false;
    return true;
}

bool DiagnoseForm::DisconnectDiagnose() {
    const int fd = socket_.exchange(-1);
    if (fd < 0) return true;
    os::CloseSocket(fd);
    if (remoteEnabled_) connectionPassPending_ = false;
    return true;
}

std::string HashAccessPassword(const std::string& password, int iterations) {
    std::vector<unsigned char> salt(16);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) return {};
    unsigned char hash[32];
    if (!Pbkdf2(password, salt, iterations, hash)) return {};
    return "pbkdf2-sha256$" + std::to_string(iterations) + "$" + Hex(salt.data(), salt.size()) + "$" + Hex(hash, 32);
}

bool VerifyAccessPassword(const std::string& password, const std::string& stored) {
    char salt[129] = {}, hash[129] = {};
    int iterations = 0;
    if (std::sscanf(stored.c_str(), "pbkdf2-sha256$%d$%128[0-9a-f]$%128[0-9a-f]", &iterations, salt, hash) != 3)
        return false;
    std::vector<unsigned char> saltBytes, expected;
    if (iterations < 1 || !Unhex(salt, saltBytes) || !Unhex(hash, expected) || expected.size() != 32) return false;
    unsigned char actual[32];
    if (!Pbkdf2(password, saltBytes, iterations, actual)) return false;
    return CRYPTO_memcmp(actual, expected.data(), 32) == 0;
}

bool SetAccessPassword(const std::string& password) {
    const std::string stored = HashAccessPassword(password);
    return !stored.empty() && os::WriteProfileString(L"Access", L"PasswordHash", os::FromUtf8(stored), QuorvelSettingsFile());
}

std::string StoredAccessPasswordHash() {
    return os::ToUtf8(os::ReadProfileString(L"Access", L"PasswordHash", L"", QuorvelSettingsFile()));
}

void PasswordForm::Show() {
    double desktopWidth = 0, desktopHeight = 0;
    GetDesktopSize(&desktopWidth, &desktopHeight);
    left = static_cast<int>((desktopWidth - width) * 0.5);
    top = static_cast<int>((desktopHeight - height) * 0.5);
    FormModel::Show();
}

void PasswordForm::ButtonOKClick() {
    if (!VerifyAccessPassword(os::ToUtf8(Control("EditPasswd").caption), StoredAccessPasswordHash())) return;
    passwordAccepted_ = true;
    Close();
}

}  // namespace quorvel
