#pragma once
// The diagnose, key-test and password forms, and the program's own settings file "Quorvel.ini" (in the
// user's configuration folder) that holds the diagnose host and the access password's hash.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "quorvelapp/Forms.h"

namespace quorvel {

constexpr uint16_t kDiagnosePort = 19901;
constexpr uint32_t kDiagnoseTimeoutMs = 3000;

std::string QuorvelSettingsFile();
// [Diagnose] Host: an IPv4 address on the local network; empty (the default) means none.
std::string DiagnoseHost();

// The diagnose form: a button that (re)connects to the configured peer. The connect runs on a thread
// of its own with a time-out, so the main thread never blocks on it.
class DiagnoseForm : public FormModel {
public:
    explicit DiagnoseForm(std::string host = DiagnoseHost(), uint16_t port = kDiagnosePort);
    ~DiagnoseForm() override;

    void NoteConnectionPass();
    void Button1Click();  // starts ConnectDiagnose off the main thread
    bool ConnectDiagnose();
    bool DisconnectDiagnose();
    void WaitForConnect();  // until a started connect has finished
    bool IsConnected() const { return socket_ >= 0; }
    bool ConnectionPassPending() const { return connectionPassPending_; }
    uint64_t ConnectionPassTime() const { return connectionPassTime_; }

private:
    std::string host_;
    uint16_t port_;
    std::mutex lock_;
    std::thread worker_;
    std::atomic<int> socket_{-1};
    std::atomic<bool> remoteEnabled_{true};
    std::atomic<bool> connectionPassPending_{false};
    std::atomic<uint64_t> connectionPassTime_{0};
};

class KeyTestForm : public FormModel {
public:
    KeyTestForm() : FormModel(L"FormKeyHandleTest", 313, 412) {
        topmost = true;
        fontSize = 11;
        Place("RichEdit1", 8, 8, 297, 396);
    }
};

// The access password is kept as "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" in [Access]
// PasswordHash, set by an administrator (`quorvel --set-access-password`). No hash: nothing matches.
std::string HashAccessPassword(const std::string& password, int iterations = 200000);
bool VerifyAccessPassword(const std::string& password, const std::string& stored);
bool SetAccessPassword(const std::string& password);
std::string StoredAccessPasswordHash();

class PasswordForm : public FormModel {
public:
    PasswordForm() : FormModel(L"Passwd", 341, 48) {
        fontSize = 11;
        Control("EditPasswd").masked = true;
        Control("ButtonOK").caption = L"OK";
        Place("EditPasswd", 8, 8, 241, 30);
        Place("ButtonOK", 255, 8, 78, 30);
        SetAction("ButtonOK", [this] { ButtonOKClick(); });
    }
    void Show() override;  // centred on the desktop
    void ButtonOKClick();  // the whole text of EditPasswd against the stored hash
    bool PasswordAccepted() const { return passwordAccepted_; }

private:
    bool passwordAccepted_ = false;
};

}  // namespace quorvel
