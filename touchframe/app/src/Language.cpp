// Language index and table. Lines are read with explicit bounds; every limit of the records holds (more
// entries, LCIDs or keys than they carry are dropped, long words are cut).
#include "quorvelapp/Language.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "groundwork/Md5.h"
#include "oscore/Text.h"

namespace quorvel {

const unsigned char kLanguageSalt[16] = {'Q', 'v', 'L', 'a', 'n', 'g', 'T', 'e', 'x', 't', 'S', 'u', 'm', '2', '6', 0};

namespace {

struct TextEntry {
    std::string key;
    std::string text;
};

struct LanguageState {
    std::mutex lock;
    _LANGUAGE_INDEX index{};
    std::vector<TextEntry> texts;
    std::string loaded;
    std::set<std::string> missed;  // keys asked for while a table was loaded, bounded
};

LanguageState& State() {
    static LanguageState state;
    return state;
}

void TrimLineEnd(std::string& line) {
    for (int i = 0; i < 2 && !line.empty() && (line.back() == '\r' || line.back() == '\n'); ++i) line.pop_back();
}

// Reads one line of at most `limit` bytes (a longer line continues as the next one).
bool ReadLine(FILE* file, std::string& line, size_t limit) {
    std::vector<char> buffer(limit + 1);
    if (!std::fgets(buffer.data(), static_cast<int>(buffer.size()), file)) return false;
    line.assign(buffer.data());
    return true;
}

std::string FirstWord(const std::string& text, size_t from, size_t limit) {
    while (from < text.size() && (text[from] == ' ' || text[from] == '\t')) ++from;
    size_t end = from;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' && text[end] != '\n') ++end;
    return text.substr(from, std::min(end - from, limit));
}

template <size_t N>
void CopyBounded(char (&out)[N], const std::string& text) {
    std::memset(out, 0, N);
    std::memcpy(out, text.data(), std::min(text.size(), N - 1));
}

bool IsEntryHeader(const std::string& line) {
    const size_t open = line.find('[');
    if (open == std::string::npos) return false;
    const size_t close = line.find(']', open + 1);
    return close != std::string::npos && close - open - 1 >= 2;
}

void ReadHexList(const std::string& line, _LANGUAGE_FILE_INFO& entry) {
    entry.lcidCount = 0;
    size_t at = 0;
    while ((at = line.find("0x", at)) != std::string::npos && entry.lcidCount < kMaxLanguageLcids) {
        unsigned value = 0;
        if (std::sscanf(line.c_str() + at, "%X", &value) == 1) entry.lcids[entry.lcidCount++] = value;
        at += 2;
    }
}

bool ReadLanguageLine(const std::string& line, _LANGUAGE_INFO& info) {
    const size_t at = line.find("0x");
    if (at == std::string::npos) return false;
    unsigned lcid = 0;
    int consumed = 0;
    if (std::sscanf(line.c_str() + at, "%X%n", &lcid, &consumed) != 1) return false;
    const std::string name = FirstWord(line, at + static_cast<size_t>(consumed), 49);
    if (name.empty()) return false;
    info.lcid = static_cast<int32_t>(lcid);
    std::memset(info.name, 0, sizeof info.name);
    const std::wstring wide = os::FromUtf8(name);
    std::wmemcpy(info.name, wide.data(), std::min<size_t>(wide.size(), 49));
    return true;
}

void ParseIndex(FILE* file, _LANGUAGE_INDEX& index) {
    std::string line;
    auto skipTo = [&](const char* tag) {
        while (ReadLine(file, line, 499))
            if (line.find(tag) != std::string::npos) return true;
        return false;
    };
    if (!skipTo("<LANGInfo>")) return;
    while (ReadLine(file, line, 499) && line.find("</LANGInfo>") == std::string::npos) {
        TrimLineEnd(line);
        _LANGUAGE_INFO info{};
        if (index.languageCount < kMaxLanguages && ReadLanguageLine(line, info))
            index.languages[index.languageCount++] = info;
    }
    if (index.languageCount == 0 || !skipTo("<LANGFile>")) return;
    uint32_t files = 0;
    _LANGUAGE_FILE_INFO* current = nullptr;
    while (ReadLine(file, line, 499) && line.find("</LANGFile>") == std::string::npos) {
        TrimLineEnd(line);
        if (IsEntryHeader(line)) {
            current = files < kMaxLanguages ? &index.files[files++] : nullptr;
            if (current) ReadHexList(line, *current);
        } else if (!current) {
            continue;
        } else if (size_t at = line.find("FileName "); at != std::string::npos) {
            CopyBounded(current->FileName, FirstWord(line, at + 9, 49));
        } else if (size_t at2 = line.find("EncryptStr "); at2 != std::string::npos) {
            CopyBounded(current->EncryptStr, FirstWord(line, at2 + 11, 32));
        }
    }
    index.fileCount = files == index.languageCount ? files : 0;
}

std::string FileNamePart(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void PutLocked(LanguageState& state, const std::string& key, const std::string& text) {
    for (auto& entry : state.texts) {
        if (entry.key == key) {
            entry.text = text;
            return;
        }
    }
    if (static_cast<int>(state.texts.size()) < kMaxLanguageTexts) state.texts.push_back({key, text});
}

// "key = text": the key is the first word, the text everything from the third character after it.
void ReadTextLine(LanguageState& state, std::string line) {
    TrimLineEnd(line);
    char key[100] = {}, second[500] = {};
    if (std::sscanf(line.c_str(), "%99s = %499s", key, second) != 2) return;
    const size_t keyEnd = line.find(key) + std::strlen(key);
    if (keyEnd + 3 > line.size()) return;
    PutLocked(state, key, line.substr(keyEnd + 3, 499));
}

}  // namespace

std::string LanguageFileDigest(const std::string& path) {
    char out[33] = {};
    if (MD5EncryptFile(path.c_str(), kLanguageSalt, out) != 1) return {};
    return out;
}

void LoadLanguageIndex(const std::string& path) {
    auto& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.index = _LANGUAGE_INDEX{};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return;
    ParseIndex(file, state.index);
    std::fclose(file);
}

const _LANGUAGE_INDEX& GetLanguageIndex() { return State().index; }

const _LANGUAGE_FILE_INFO* FindLanguageFileByLcid(uint32_t lcid) {
    const auto& index = State().index;
    for (uint32_t i = 0; i < index.fileCount; ++i)
        for (uint32_t j = 0; j < index.files[i].lcidCount; ++j)
            if (index.files[i].lcids[j] == lcid) return &index.files[i];
    return nullptr;
}

const _LANGUAGE_FILE_INFO* FindLanguageFileByName(const char* fileName) {
    const auto& index = State().index;
    for (uint32_t i = 0; i < index.fileCount; ++i)
        if (std::strcmp(index.files[i].FileName, fileName) == 0) return &index.files[i];
    return nullptr;
}

uint32_t LoadLanguageFile(const std::string& path) {
    auto& state = State();
    {
        std::lock_guard<std::mutex> hold(state.lock);
        if (!state.loaded.empty() && state.loaded == path) return 1;
    }
    const auto* entry = FindLanguageFileByName(FileNamePart(path).c_str());
    if (!entry) return LANGUAGE_REFUSED;
    const std::string digest = LanguageFileDigest(path);
    if (digest.empty() || digest != entry->EncryptStr) return LANGUAGE_REFUSED;
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return LANGUAGE_REFUSED;
    std::lock_guard<std::mutex> hold(state.lock);
    state.loaded = path.substr(0, 299);
    std::string line;
    while (ReadLine(file, line, 619)) ReadTextLine(state, line);
    std::fclose(file);
    return 1;
}

std::optional<std::wstring> GetLanguageText(const char* key) {
    auto& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    for (const auto& entry : state.texts) {
        if (entry.key == key) {
            std::wstring text = os::FromUtf8(entry.text);
            if (text.size() > 499) text.resize(499);
            return text;
        }
    }
    if (!state.texts.empty() && state.missed.size() < 200) state.missed.insert(key);
    return std::nullopt;
}

std::vector<std::string> MissedLanguageKeys() {
    auto& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    return {state.missed.begin(), state.missed.end()};
}

void PutLanguageText(const char* key, const char* text) {
    auto& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    PutLocked(state, std::string(key).substr(0, 99), std::string(text).substr(0, 499));
}

int GetLanguageTextCount() {
    auto& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    return static_cast<int>(state.texts.size());
}

int GetLanguageTextEntry(int index, std::string* key, std::string* text) {
    auto& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    if (index < 0 || index >= static_cast<int>(state.texts.size())) return 0;
    if (key) *key = state.texts[index].key;
    if (text) *text = state.texts[index].text;
    return 1;
}

void SetLoadedLanguageFile(const std::string& path) {
    auto& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.loaded = path.substr(0, 299);
}

std::string GetLoadedLanguageFile() {
    auto& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    return state.loaded;
}

std::wstring LanguageTextOr(const char* key, const std::wstring& fallback) {
    return GetLanguageText(key).value_or(fallback);
}

void ResetLanguageForTests() {
    auto& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.index = _LANGUAGE_INDEX{};
    state.texts.clear();
    state.loaded.clear();
    state.missed.clear();
}

}  // namespace quorvel
