// The translator's settings file: the user's own, closed to others, since it holds service keys.
#include "oscore/Files.h"
#include "oscore/KnownFolders.h"
#include "oscore/Profile.h"
#include "oscore/Text.h"
#include "tracebook/Tracebook.h"
#include "translator/Lookups.h"

namespace {

constexpr wchar_t kSection[] = L"Translator";

// On false, LoadTranslatorSettings returns its defaults without reading a key. A missing file is
// passed over silently, while one open to others is logged.
bool PrivateFile(const std::string& path) {
    if (!os::PathExists(path)) return false;  // none: nothing is set up
    if (!os::IsOwnersOnlyFile(path)) {
        LogError("translator", "Settings.cpp", __LINE__, "%s is not the user's own private file: not read",
                 path.c_str());
        return false;
    }
    return true;
}

// Text that is no number or is too large makes stol throw, and the fallback is used. Zero and
// negative values fall back too, since a total timeout of 0 means no limit to libcurl. Trailing
// text is ignored: "1500ms" gives 1500.
long ReadNumber(const std::string& file, const wchar_t* key, long fallback) {
    const std::wstring text = os::ReadProfileString(kSection, key, L"", file);
    if (text.empty()) return fallback;
    try {
        const long value = std::stol(text);
        return value > 0 ? value : fallback;
    } catch (...) {
        return fallback;
    }
}

}  // namespace

std::string TranslatorSettingsFile() { return os::SuiteFolder(os::KnownFolder::Config) + "/translator.ini"; }

TranslatorSettings LoadTranslatorSettings() {
    TranslatorSettings s;
    const std::string file = TranslatorSettingsFile();
    if (!PrivateFile(file)) return s;
    auto text = [&](const wchar_t* key) { return os::ReadProfileString(kSection, key, L"", file); };
    s.dictionaryEndpoint = text(L"DictionaryEndpoint");
    s.dictionaryKey = text(L"DictionaryKey");
    s.translationEndpoint = text(L"TranslationEndpoint");
    s.translationClientId = text(L"TranslationClientId");
    s.speechServer = text(L"SpeechServer");
    // Exactly "1" turns plain HTTP on; other values, such as "true" or a missing key, leave it
    // off.
    s.allowPlainHttp = text(L"AllowPlainHttp") == L"1";
    s.caFile = os::ToUtf8(text(L"CaFile"));
    // The value already in s is the fallback, so the defaults are kept in one place, the settings
    // type.
    s.connectTimeoutMs = ReadNumber(file, L"ConnectTimeoutMs", s.connectTimeoutMs);
    s.totalTimeoutMs = ReadNumber(file, L"TotalTimeoutMs", s.totalTimeoutMs);
    return s;
}

bool SaveTranslatorSettings(const TranslatorSettings& s) {
    const std::string file = TranslatorSettingsFile();
    // Access is closed before the first value is written, so the keys do not go into a file that
    // is still open to others.
    if (!os::MakeOwnersOnlyFile(file)) return false;
    const std::pair<const wchar_t*, std::wstring> values[] = {
        {L"DictionaryEndpoint", s.dictionaryEndpoint},
        {L"DictionaryKey", s.dictionaryKey},
        {L"TranslationEndpoint", s.translationEndpoint},
        {L"TranslationClientId", s.translationClientId},
        {L"SpeechServer", s.speechServer},
        {L"AllowPlainHttp", s.allowPlainHttp ? L"1" : L"0"},
        {L"CaFile", os::FromUtf8(s.caFile)},
        {L"ConnectTimeoutMs", std::to_wstring(s.connectTimeoutMs)},
        {L"TotalTimeoutMs", std::to_wstring(s.totalTimeoutMs)},
    };
    bool ok = true;
    // The write stands left of && so that it runs even after an earlier one failed; ok then
    // reports whether all succeeded.
    for (const auto& [key, value] : values) ok = os::WriteProfileString(kSection, key, value, file) && ok;
    return ok;
}
