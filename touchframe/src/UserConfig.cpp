/*
 * Keeps the user settings in memory and in a small text file of "key value" lines. LoadUserConfig
 * parses the file line by line into a copy of the current record and then publishes that copy
 * through SetUserConfig, while SaveUserConfig writes a record back. The shared record is read and
 * replaced as a whole under one mutex, and file work happens outside that lock. When the file
 * names no language, one is derived from the locale environment variables.
 */
#include "quorvelcore/UserConfig.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>

#include "FileHandle.h"
#include "Scan.h"
#include "quorvelcore/Results.h"

namespace quorvel {
namespace {

constexpr const char* kFileName = "UserConfig.ini";
// fgets stores at most 49 characters per call. The longest key with its space takes 40 of them, so
// a new key has to leave room for its value.
constexpr int kLineLimit = 50;

struct Config {
    std::mutex lock;
    _USER_CONFIG_INFO record;
};

Config& TheConfig() {
    static Config config;
    return config;
}

struct LocaleLcid {
    const char* prefix;
    int32_t lcid;
};
// Longer prefixes first: the first that begins the locale name decides.
constexpr LocaleLcid kLocales[] = {
    {"zh_CN", 2052}, {"zh_SG", 4100}, {"zh_TW", 1028}, {"zh_HK", 3076}, {"zh_MO", 5124}, {"zh", 2052},
    {"en_US", 1033}, {"en_GB", 2057}, {"en_AU", 3081}, {"en_CA", 4105}, {"en_NZ", 5129}, {"en_IE", 6153},
    {"en_ZA", 7177}, {"en_IN", 16393}, {"en", 1033},  {"de_AT", 3079}, {"de_CH", 2055}, {"de", 1031},
    {"fr_BE", 2060}, {"fr_CA", 3084}, {"fr_CH", 4108}, {"fr", 1036},   {"es_MX", 2058}, {"es", 3082},
    {"pt_BR", 1046}, {"pt", 2070},    {"it", 1040},    {"nl_BE", 2067}, {"nl", 1043},   {"ru", 1049},
    {"uk", 1058},    {"pl", 1045},    {"cs", 1029},    {"sk", 1051},    {"hu", 1038},   {"ro", 1048},
    {"bg", 1026},    {"el", 1032},    {"tr", 1055},    {"ar_SA", 1025}, {"ar", 1025},   {"he", 1037},
    {"ja", 1041},    {"ko", 1042},    {"th", 1054},    {"vi", 1066},    {"id", 1057},   {"ms", 1086},
    {"sv", 1053},    {"nb", 1044},    {"nn", 2068},    {"da", 1030},    {"fi", 1035},   {"et", 1061},
    {"lv", 1062},    {"lt", 1063},    {"hr", 1050},    {"sl", 1060},    {"sr", 2074},   {"hi", 1081},
    {"fa", 1065},
};

// The comparison is case-sensitive. "en_US.UTF-8" matches "en_US" because "." follows, and "en_ZZ"
// matches just "en"; a hyphen, as in "en-US", ends no prefix.
bool Matches(const std::string& locale, const char* prefix) {
    const std::string p(prefix);
    if (locale.compare(0, p.size(), p) != 0) return false;
    // "en" must not take "eo"; a language prefix ends at "_", "." or "@" or the end of the name.
    const char next = locale.size() > p.size() ? locale[p.size()] : '\0';
    return next == '\0' || next == '_' || next == '.' || next == '@';
}

// InitTimes is read but never written.
void WriteLines(FILE* f, const _USER_CONFIG_INFO& c) {
    std::fprintf(f, "UserDefineShowInf.LanguageNum %d\n", c.LanguageNum);
    std::fprintf(f, "UserDefineShowInf.CheckConsistencyTimes %d\n", c.CheckConsistencyTimes);
    for (int i = 0; i < kCustomKeyCount; ++i)
        if (c.CustomKey[i] >= 1 && c.CustomKey[i] <= kMaxCustomKeyAction)
            std::fprintf(f, "UserDefineShowInf.CustomKey %d %d\n", i, c.CustomKey[i]);
}

// Writes the whole file or leaves the old one as it was.
void WriteConfigFile(const _USER_CONFIG_INFO& c) {
    const std::string path = QuorvelConfigFile(kFileName);
    if (path.empty()) return;
    const std::string temporary = path + ".new";
    File f(std::fopen(temporary.c_str(), "w+"));
    if (!f) return;
    WriteLines(f.get(), c);
    // Buffered data may fail to reach the disk only at the flush, so the result is taken here,
    // before closing, and decides whether the old file may be replaced.
    const bool written = std::fflush(f.get()) == 0 && !std::ferror(f.get());
    f.reset();
    std::error_code ec;
    // The temporary file sits beside the target, which keeps the rename within one directory. If
    // it fails, the temporary is removed and the caller is not told.
    if (written) std::filesystem::rename(temporary, path, ec);
    if (!written || ec) std::filesystem::remove(temporary, ec);
}

void ApplyLine(const char* line, _USER_CONFIG_INFO& c) {
    double v[2];
    if (ScanValues(line, "UserDefineShowInf.LanguageNum %d", v, 1) == 1) {
        c.LanguageNum = static_cast<int32_t>(v[0]);
    } else if (ScanValues(line, "UserDefineShowInf.CheckConsistencyTimes %d", v, 1) == 1) {
        c.CheckConsistencyTimes = static_cast<int32_t>(v[0]);
    } else if (ScanValues(line, "UserDefineShowInf.InitTimes %d", v, 1) == 1) {
        c.InitTimes = static_cast<int32_t>(v[0]);
    } else if (ScanValues(line, "UserDefineShowInf.CustomKey %d %d", v, 2) == 2) {
        const int key = static_cast<int>(v[0]);
        const int action = static_cast<int>(v[1]);
        // A pair out of range is ignored and leaves that key's action as it was. If a key appears
        // twice, the later valid line wins.
        if (key >= 0 && key < kCustomKeyCount && action >= 1 && action <= kMaxCustomKeyAction)
            c.CustomKey[key] = action;
    }
}

}  // namespace

int32_t LocaleToLcid(const std::string& locale) {
    for (const LocaleLcid& l : kLocales)
        if (Matches(locale, l.prefix)) return l.lcid;
    // Zero means no match; SystemDefaultLcid turns it into 1033.
    return 0;
}

int32_t SystemDefaultLcid() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset. The first non-empty one decides even if it is
        // unknown: LC_ALL=C gives 1033 although LANG may be de_DE.
        if (!value || !*value) continue;
        const int32_t lcid = LocaleToLcid(value);
        return lcid ? lcid : 1033;
    }
    return 1033;
}

uint32_t LoadUserConfig(int create) {
    const std::string path = QuorvelConfigFile(kFileName);
    File f(path.empty() ? nullptr : std::fopen(path.c_str(), "r"));
    // Only the value 1 creates a file; other values report a missing one. The new file is then
    // read back like an existing one.
    if (!f && create == 1) {
        _USER_CONFIG_INFO first;
        first.LanguageNum = SystemDefaultLcid();
        first.CheckConsistencyTimes = 1;
        first.InitTimes = 1;
        WriteConfigFile(first);
        f.reset(path.empty() ? nullptr : std::fopen(path.c_str(), "r"));
    }
    if (!f) return RESULT_CONFIG_MISSING;
    Config& config = TheConfig();
    _USER_CONFIG_INFO c;
    {
        std::lock_guard lock(config.lock);
        // Starting from the current record keeps the custom keys that the file does not mention.
        c = config.record;
    }
    // Zero marks the language as not given and is replaced after parsing. A file without the
    // consistency line yields 2, whereas a newly created file contains 1.
    c.LanguageNum = 0;
    c.CheckConsistencyTimes = 2;
    c.InitTimes = 1;
    char line[kLineLimit];
    while (std::fgets(line, sizeof line, f.get())) ApplyLine(line, c);
    if (c.LanguageNum == 0) c.LanguageNum = SystemDefaultLcid();
    SetUserConfig(c);
    return RESULT_OK;
}

void SaveUserConfig(const _USER_CONFIG_INFO* record) {
    // Saving a passed record does not change the one in memory; null saves the one in memory.
    WriteConfigFile(record ? *record : GetUserConfig());
}

_USER_CONFIG_INFO GetUserConfig() {
    Config& config = TheConfig();
    std::lock_guard lock(config.lock);
    return config.record;
}

void SetUserConfig(const _USER_CONFIG_INFO& record) {
    Config& config = TheConfig();
    std::lock_guard lock(config.lock);
    config.record = record;
}

void ResetUserConfigForTests() {
    SetUserConfig({});
}

}  // namespace quorvel
