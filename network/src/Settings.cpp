/*
 * Turns the settings file into a Settings value. LoadSettings finds the path, checks the file's
 * mode and reads it whole; ParseSettings then splits the text into lines, and ApplyKey stores each
 * value in the field its key names. A key that is not in the file keeps the default from Settings,
 * and a repeated key overwrites the earlier value. One bad line makes the whole result nullopt, so
 * a caller never works with half a file.
 */
#include "Settings.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "oscore/KnownFolders.h"
#include "tracebook/Tracebook.h"

namespace socketry {

namespace fs = std::filesystem;

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The whole text must be one number within low..high: "25" is taken, while "25x", "+25" and an
// empty text fail. `out` is written only on success, so a refused value leaves the default in
// place.
template <typename Int>
bool ParseInt(const std::string& text, Int& out, Int low, Int high) {
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

bool ParseTls(const std::string& text, TlsMode& out) {
    static const std::map<std::string, TlsMode> kModes = {
        {"starttls", TlsMode::StartTls}, {"implicit", TlsMode::Implicit}, {"none", TlsMode::None}};
    const auto it = kModes.find(text);
    if (it == kModes.end()) return false;
    out = it->second;
    return true;
}

bool ApplyAccountKey(MailAccount& account, const std::string& field, const std::string& value) {
    if (field == "name")
        account.name = value;
    else if (field == "login")
        account.login = value;
    else if (field == "password")
        account.password = value;
    else if (field == "address")
        account.address = value;
    else
        return false;
    return true;
}

bool ApplyKey(Settings& s, const std::string& key, const std::string& value) {
    if (key == "server.interface") return s.listenInterface = value, !value.empty();
    if (key == "server.allow") return s.allow = value, true;
    if (key == "smtp.host") return s.smtpHost = value, true;
    if (key == "smtp.port") return ParseInt(value, s.smtpPort, 1, 65535);
    if (key == "smtp.tls") return ParseTls(value, s.tls);
    if (key == "smtp.ca_file") return s.caFile = value, true;
    if (key == "smtp.timeout_ms") return ParseInt<uint32_t>(value, s.smtpTimeoutMs, 1, 600000);
    // Keys count the accounts from 1 and the array from 0: "account2.login" goes to accounts[1] as
    // field "login".
    for (int i = 0; i < 2; ++i) {
        const std::string prefix = "account" + std::to_string(i + 1) + ".";
        if (key.rfind(prefix, 0) == 0)
            return ApplyAccountKey(s.accounts[i], key.substr(prefix.size()), value);
    }
    return false;
}

}  // namespace

std::string SettingsFilePath() {
    const std::string folder = os::SuiteFolder(os::KnownFolder::Config);
    return folder.empty() ? std::string() : folder + "/socketry.conf";
}

std::optional<Settings> ParseSettings(const std::string& text) {
    Settings settings;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        // The first "=" splits the line, so a value may hold more of them: "account1.password =
        // a=b" stores "a=b". A "#" counts as a comment only at the start of the trimmed line, so a
        // password may contain one.
        const auto eq = line.find('=');
        if (eq == std::string::npos ||
            !ApplyKey(settings, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))))
            return std::nullopt;
    }
    return settings;
}

std::optional<Settings> LoadSettings() {
    const std::string path = SettingsFilePath();
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (!fs::exists(status)) return Settings{};
    constexpr auto kOthers = fs::perms::group_all | fs::perms::others_all;
    // One bit for the group or for others is enough to refuse the file, and this is checked before
    // its content is read.
    if ((status.permissions() & kOthers) != fs::perms::none) {
        LogError("socketry", __FILE__, __LINE__,
                 "settings file %s is readable by others; set its mode to 0600", path.c_str());
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto settings = in ? ParseSettings(text.str()) : std::nullopt;
    // The line is not quoted: it may hold a password.
    if (!settings) LogError("socketry", __FILE__, __LINE__, "settings file %s has a bad line", path.c_str());
    return settings;
}

}  // namespace socketry
