#pragma once
// The settings file "<config folder>/whiteboard/socketry.conf": "key = value" lines, "#" comments.
// It holds mail passwords, so a file that the group or others may access is refused as a whole.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace socketry {

enum class TlsMode { StartTls, Implicit, None };

struct MailAccount {
    std::string name;
    std::string login;
    std::string password;
    std::string address;
};

struct Settings {
    std::string listenInterface = "127.0.0.1";
    std::string allow;  // comma-separated IPv4 addresses, "*" for any; empty: loopback peers only
    std::string smtpHost;
    int smtpPort = 25;
    TlsMode tls = TlsMode::StartTls;
    std::string caFile;  // empty: the system's trusted authorities
    uint32_t smtpTimeoutMs = 30000;
    MailAccount accounts[2];
};

std::string SettingsFilePath();
// The defaults when the file is absent; nullopt when it exists but is unreadable, not private or bad.
std::optional<Settings> LoadSettings();
std::optional<Settings> ParseSettings(const std::string& text);

}  // namespace socketry
