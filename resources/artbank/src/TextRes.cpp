/*
 * Looks up localised texts in five sets and reloads them when the language changes. One
 * TextModule, made on first use, reads the configured LCIDs and parses the listed languages into
 * fixed-width records; the maps that GetText searches stay empty until Reload copies the records
 * of one LCID into them. StartTextModule does this for the configured languages. Later,
 * SetCurConfig only stores a choice, and ReInitTextModule puts it in force between release and
 * re-init notices. Ending the module frees the records, so pointers obtained from it are then
 * void.
 */
#include "artbank/TextRes.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "Notices.h"
#include "TextModule.h"
#include "groundwork/PathUtil.h"
#include "oscore/Files.h"
#include "oscore/Text.h"
#include "osui/Window.h"

namespace artbank {
namespace {

constexpr int kSetCount = 5;
constexpr int kMaxLanguages = 100;
constexpr size_t kMaxPairs = 5000;
constexpr int kDefaultLcid = 1033;

struct SetFiles {
    const wchar_t* list;
    const wchar_t* folder;
};
// Indexed by eLanguageType. Sets 0, 2 and 4 share one language list but take the files it names
// from different folders.
constexpr std::array<SetFiles, kSetCount> kSets = {{
    {L"\\Locale\\Language\\Language.ini", L"\\Locale\\Language\\"},
    {L"\\Gallery\\ResInfo.ini", L"\\Gallery\\"},
    {L"\\Locale\\Language\\Language.ini", L"\\Locale\\Language\\IRS\\"},
    {L"\\Locale\\ClasskeepLanguage\\Language.ini", L"\\Locale\\ClasskeepLanguage\\"},
    {L"\\Locale\\Language\\Language.ini", L"\\Locale\\Language\\sketchdock\\"},
}};
constexpr const wchar_t* kMainConfig = L"\\Locale\\Config.ini";
constexpr const wchar_t* kClasskeepConfig = L"\\Locale\\ClasskeeperConfig.ini";

int g_systemLcidOverride = 0;

struct FileCloser {
    // unique_ptr does not call its deleter for null, so fclose never gets the null of a file that
    // failed to open.
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File OpenForReading(const std::wstring& stored) {
    std::string path = Util::Path::ProgramFile(stored);
    return File(path.empty() ? nullptr : std::fopen(path.c_str(), "rb"));
}

void CopyField(const std::string& utf8, char16_t* field) {
    os::CopyToBuffer(os::FromUtf8(utf8), field, 100);
}

std::wstring Field(const char16_t* field) {
    // Reads to the zero terminator, which each field must therefore hold.
    return os::FromUtf16(std::u16string_view(field));
}

// The key transform of both the filling and the lookup: letter case does not count.
std::wstring TransformKey(std::wstring_view key) {
    return os::FoldCase(key);
}

// "key = text\r\n" lines; the text is taken whole up to the carriage return, else its first word.
std::vector<tagLanguagePair> ParseTextFile(const std::wstring& stored) {
    std::vector<tagLanguagePair> pairs;
    File file = OpenForReading(stored);
    if (!file) return pairs;
    char line[1000];
    while (pairs.size() < kMaxPairs && std::fgets(line, sizeof line, file.get())) {
        char key[1000], word[1000];
        // The key ends at white space, so "a=b" without spaces does not match and the line is
        // skipped. One read gives at most 999 characters, so both words fit their buffers.
        if (std::sscanf(line, "%999s = %999s", key, word) != 2) continue;
        const char* equals = std::strchr(line, '=');
        const char* cr = std::strchr(line, '\r');
        // For "OK = Save as\r\n" the scanned word is only "Save"; the range from two past the
        // equals sign to the carriage return gives "Save as". The check on cr keeps that range
        // from running backwards when the carriage return comes sooner.
        std::string text = equals && cr && cr >= equals + 2 ? std::string(equals + 2, cr) : std::string(word);
        tagLanguagePair pair{};
        CopyField(key, pair.key);
        CopyField(text, pair.text);
        pairs.push_back(pair);
    }
    return pairs;
}

}  // namespace

int MapDefaultLcid(int lcid) {
    // 4100 shares the texts of 2052, and 3076 and 5124 share those of 1028; anything else falls
    // back to 1033.
    switch (lcid) {
        case 2052:
        case 4100:
            return 2052;
        case 1028:
        case 3076:
        case 5124:
            return 1028;
        default:
            return 1033;
    }
}

int SystemDefaultLcid() {
    if (g_systemLcidOverride) return g_systemLcidOverride;
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        // The first variable that is set and not empty decides, even when none of the prefixes
        // below fits it; the later ones are then not read.
        if (!value || !*value) continue;
        std::string locale(value);
        struct Region {
            const char* prefix;
            int lcid;
        };
        // Order matters: "zh" is a prefix of the others and must come last. "zh_TW.UTF-8" yields
        // 1028.
        for (const Region& r : {Region{"zh_CN", 2052}, Region{"zh_SG", 4100}, Region{"zh_TW", 1028},
                                Region{"zh_HK", 3076}, Region{"zh_MO", 5124}, Region{"zh", 2052}})
            if (locale.rfind(r.prefix, 0) == 0) return r.lcid;
        return kDefaultLcid;
    }
    return kDefaultLcid;
}

void SetSystemDefaultLcidForTests(int lcid) {
    g_systemLcidOverride = lcid;
}

class TextModule {
public:
    // Only LCIDs and lists are read here; no map is filled, so GetText answers with the bare key
    // until the first Reload.
    TextModule() {
        mainLcid_.lcid = ReadCurrentLcid(kMainConfig);
        classkeepLcid_.lcid = ReadCurrentLcid(kClasskeepConfig);
        for (int set : {0, 1, 2, 4, 3}) ParseLanguageList(set);
    }
    ~TextModule() {
        // The pairs are raw arrays that belong to the lists and are released nowhere else.
        for (auto& info : lists_)
            for (int i = 0; i < info.count; ++i) delete[] info.languages[i].pairs;
    }

    int GetText(std::wstring* out, const wchar_t* key, int set) const {
        if (!out || !key || !*key || set < 0 || set >= kSetCount) return 0;
        auto found = maps_[set].find(TransformKey(key));
        if (found == maps_[set].end()) {
            *out = key;
            return 0;
        }
        *out = found->second;
        return 1;
    }

    int Reload(std::initializer_list<int> sets, uint16_t lcid) {
        notices_.SendRelease();
        bool any = false;
        // Fill stands left of the || so that it runs for each set even after one has matched. With
        // the operands swapped, later sets would keep their old language.
        for (int set : sets) any = Fill(set, static_cast<int16_t>(lcid)) || any;
        notices_.SendReinit();
        return any ? 1 : 0;
    }

    NoticeRegistry& Notices() { return notices_; }
    _ALL_LANGUAGE_INFO* List(int set) { return &lists_[set]; }
    _CUR_CONFIG* MainLcid() { return &mainLcid_; }
    _CUR_CONFIG* ClasskeepLcid() { return &classkeepLcid_; }

private:
    static int16_t ReadCurrentLcid(const wchar_t* stored) {
        int lcid = kDefaultLcid;
        File file = OpenForReading(stored);
        if (!file) return static_cast<int16_t>(lcid);
        char line[500];
        while (std::fgets(line, sizeof line, file.get())) {
            int value = 0;
            // Section headers do not match and are skipped, spaces around the sign are optional,
            // and the last matching line wins. A missing file gives 1033, a stored 0 the system's
            // language.
            if (std::sscanf(line, "LCID = %d", &value) == 1) lcid = static_cast<int16_t>(value);
        }
        if (lcid == 0) lcid = MapDefaultLcid(SystemDefaultLcid());
        return static_cast<int16_t>(lcid);
    }

    void ParseLanguageList(int set) {
        _ALL_LANGUAGE_INFO& info = lists_[set];
        info.count = 0;
        File file = OpenForReading(kSets[set].list);
        if (!file) return;
        char line[500];
        while (info.count < kMaxLanguages && std::fgets(line, sizeof line, file.get())) {
            char name[500], textFile[500];
            int lcid = 0;
            // Name and file are split at white space, so neither can contain a space.
            if (std::sscanf(line, "%499s %499s %d ", name, textFile, &lcid) != 3) continue;
            std::vector<tagLanguagePair> pairs =
                ParseTextFile(std::wstring(kSets[set].folder) + os::FromUtf8(textFile));
            if (pairs.empty()) continue;  // a language without texts is not offered
            tagLanguageEntry& entry = info.languages[info.count];
            entry = {};
            CopyField(name, entry.name);
            CopyField(textFile, entry.file);
            entry.lcid = static_cast<int16_t>(lcid);
            entry.pairCount = static_cast<int32_t>(pairs.size());
            entry.pairs = new tagLanguagePair[pairs.size()];
            std::copy(pairs.begin(), pairs.end(), entry.pairs);
            // Counted last, once the entry is complete, because the destructor and Fill go by this
            // number.
            ++info.count;
        }
    }

    bool Fill(int set, int16_t lcid) {
        auto& map = maps_[set];
        // Cleared even when no language has the LCID; lookups in this set then return their keys.
        map.clear();
        bool matched = false;
        const _ALL_LANGUAGE_INFO& info = lists_[set];
        for (int i = 0; i < info.count; ++i) {
            const tagLanguageEntry& entry = info.languages[i];
            if (entry.lcid != lcid) continue;
            matched = true;
            // Several languages with the same LCID are merged, and the first text of a key stays,
            // also among keys that differ only in case.
            for (int p = 0; p < entry.pairCount; ++p)
                map.try_emplace(TransformKey(Field(entry.pairs[p].key)), Field(entry.pairs[p].text));
        }
        return matched;
    }

    std::array<_ALL_LANGUAGE_INFO, kSetCount> lists_{};
    std::array<std::map<std::wstring, std::wstring>, kSetCount> maps_;
    _CUR_CONFIG mainLcid_{kDefaultLcid};
    _CUR_CONFIG classkeepLcid_{kDefaultLcid};
    NoticeRegistry notices_;
};

namespace {
TextModule* g_texts = nullptr;

TextModule& Texts() {
    if (!g_texts) g_texts = new TextModule();
    return *g_texts;
}
}  // namespace

int StartTextModule() {
    // The result for set 3 is dropped; only sets 0, 1, 2 and 4 decide the answer.
    ReInitTextModuleIrs(static_cast<uint16_t>(Texts().ClasskeepLcid()->lcid));
    return ReInitTextModule(static_cast<uint16_t>(Texts().MainLcid()->lcid));
}

void EndTextModule() {
    delete g_texts;
    g_texts = nullptr;
}

}  // namespace artbank

using artbank::Texts;

int GetText(std::wstring* out, const wchar_t* key, eLanguageType set) {
    return Texts().GetText(out, key, set);
}

std::wstring GetText(const wchar_t* key) {
    if (!key || !*key) return {};
    std::wstring text;
    Texts().GetText(&text, key, eLanguageMain);
    return text;
}

void SetWndItemText(HWND window, int id, const wchar_t* key) {
    HWND item = GetDlgItem(window, id);
    if (item) SetWindowTextW(item, GetText(key).c_str());
}

int ReInitTextModule(uint16_t lcid) {
    return Texts().Reload({0, 1, 2, 4}, lcid);
}
int ReInitTextModuleIrs(uint16_t lcid) {
    return Texts().Reload({3}, lcid);
}

void AddTextNotify(ResNotifyCallback release, ResNotifyCallback reinit, void* context) {
    Texts().Notices().Add(release, reinit, context);
}
void DelTextNotify(void* context) {
    Texts().Notices().Remove(context);
}

_ALL_LANGUAGE_INFO* GetAllLanguageInfo() {
    return Texts().List(0);
}
_ALL_RESMANAGER_INFO* GetAllLanguageInfoIrs() {
    return Texts().List(3);
}
_CUR_CONFIG* GetCurConfig() {
    return Texts().MainLcid();
}
_CUR_CONFIG* GetCurConfigIrs() {
    return Texts().ClasskeepLcid();
}

void SetCurConfig(_CUR_CONFIG config) {
    // The value in memory changes even when no file path can be had.
    Texts().MainLcid()->lcid = config.lcid;
    std::string path = Util::Path::ProgramFile(artbank::kMainConfig);
    if (path.empty()) return;
    char bytes[64];
    // The longest result is 27 characters, so 64 bytes cannot truncate it and length is the true
    // size. ReadCurrentLcid parses this same form.
    int length = std::snprintf(bytes, sizeof bytes, "[Language]\r\nLCID = %d\r\n", config.lcid);
    os::WriteFileAtomic(path, std::string_view(bytes, static_cast<size_t>(length)));
}

void SetCurConfigIrs(_CUR_CONFIG config) {
    Texts().ClasskeepLcid()->lcid = config.lcid;
    std::wstring file = os::FromUtf8(Util::Path::ProgramFile(artbank::kClasskeepConfig));
    // Sets one value through the profile function, where SetCurConfig writes the whole file anew.
    if (!file.empty()) QuorvelUtil::FS::WriteProfileInt(L"Language", L"LCID", config.lcid, file.c_str());
}

std::wstring GetLanguageid() {
    std::wstring file = os::FromUtf8(Util::Path::ProgramFile(L"//Locale//language.ini"));
    std::wstring id = QuorvelUtil::FS::GetProfileStringW(L"languageid", L"language", L"ZH-cn", file.c_str());
    return id.substr(0, 259);
}
