#pragma once
// The language table of the touch-frame program: "Language/Language.ini" beside the program lists the
// languages and their text files (each with the LCIDs it serves and a salted digest, a checksum that
// tells a damaged or mixed-up file, no protection); every caption and message is looked up by key.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

constexpr int kMaxLanguages = 50;
constexpr int kMaxLanguageLcids = 50;
constexpr int kMaxLanguageTexts = 1000;
constexpr uint32_t LANGUAGE_REFUSED = 0x10000;

struct _LANGUAGE_INFO {
    int32_t lcid;
    wchar_t name[50];
};

struct _LANGUAGE_FILE_INFO {
    char FileName[50];
    char EncryptStr[33];
    uint32_t lcidCount;
    uint32_t lcids[kMaxLanguageLcids];
};

struct _LANGUAGE_INDEX {
    uint32_t fileCount;  // 0: the index is unusable
    uint32_t languageCount;
    _LANGUAGE_INFO languages[kMaxLanguages];
    _LANGUAGE_FILE_INFO files[kMaxLanguages];
};

// The salt of the text files' digests (15 characters and a zero byte).
extern const unsigned char kLanguageSalt[16];
// The salted digest of a file as 32 upper-case hex digits; empty when it cannot be computed.
std::string LanguageFileDigest(const std::string& path);

void LoadLanguageIndex(const std::string& path);
const _LANGUAGE_INDEX& GetLanguageIndex();
const _LANGUAGE_FILE_INFO* FindLanguageFileByLcid(uint32_t lcid);
const _LANGUAGE_FILE_INFO* FindLanguageFileByName(const char* fileName);
uint32_t LoadLanguageFile(const std::string& path);  // 1, or LANGUAGE_REFUSED

std::optional<std::wstring> GetLanguageText(const char* key);
void PutLanguageText(const char* key, const char* text);
int GetLanguageTextCount();
int GetLanguageTextEntry(int index, std::string* key, std::string* text);  // 1, or 0 out of range
void SetLoadedLanguageFile(const std::string& path);
std::string GetLoadedLanguageFile();

// The caption rule of every form: the key's text when the table has it, else `fallback`.
std::wstring LanguageTextOr(const char* key, const std::wstring& fallback);

// The keys asked for and not found while a text table was loaded (at most 200), in order.
std::vector<std::string> MissedLanguageKeys();

void ResetLanguageForTests();

}  // namespace quorvel
