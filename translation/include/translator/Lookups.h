#pragma once
// The two lookups behind the result window: the online dictionary (a word's transcriptions and
// meanings) and the translation service (any text), plain GET requests with JSON replies. Their
// endpoints and keys are settings; nothing is asked of a service that is not set up.
#include <list>
#include <string>

#include "oscore/Export.h"

struct TranslateResult {
    int kind = 0;  // 1 when the dictionary lists inflected forms, 2 when it does not
    std::list<std::wstring> phonetics;
    std::wstring meaning;
};

// Where the services are and how they are reached: the user's "translator.ini" (section "Translator")
// in the suite's settings folder, read only when it is the user's own and closed to others (0600).
struct TranslatorSettings {
    std::wstring dictionaryEndpoint;  // up to and including the "?"
    std::wstring dictionaryKey;
    std::wstring translationEndpoint;
    std::wstring translationClientId;
    std::wstring speechServer;        // removed from the dictionary's "ph_other" transcriptions
    bool allowPlainHttp = false;      // http:// endpoints only when set
    std::string caFile;               // extra trusted certificates (PEM), empty: the system's
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;

    bool DictionarySet() const { return !dictionaryEndpoint.empty() && !dictionaryKey.empty(); }
    bool TranslationSet() const { return !translationEndpoint.empty() && !translationClientId.empty(); }
};
WB_EXPORT std::string TranslatorSettingsFile();
WB_EXPORT TranslatorSettings LoadTranslatorSettings();
// Writes the file as the user's own (0600).
WB_EXPORT bool SaveTranslatorSettings(const TranslatorSettings& settings);

// The whole-URL encoding of the fixed parts: "%", the unsafe characters, control characters and every
// character outside ASCII letters, digits and the reserved set become %XX escapes (UTF-8 bytes).
WB_EXPORT std::wstring EncodeUrl(const std::wstring& url);
// A query value: everything but ASCII letters, digits and "-._~" escaped, so a value adds no parameter.
WB_EXPORT std::wstring EncodeQueryValue(const std::wstring& value);

class WB_EXPORT TranslatorBase {
public:
    TranslatorBase() = default;
    virtual ~TranslatorBase();
    TranslatorBase(const TranslatorBase&) = delete;
    TranslatorBase& operator=(const TranslatorBase&) = delete;

    // 0 when the endpoint or the key is null; otherwise stores them (the extra only when given), 1.
    virtual int Init(const char* endpoint, const char* key, const char* extra);
    virtual int Query(const char* text);
    virtual int GetResult(TranslateResult& result);

    const std::string& Reply() const { return m_reply; }
    const std::wstring& RequestUrl() const { return m_url; }

protected:
    // Fetches `url` and appends the reply; false when it could not be fetched.
    bool Fetch(const std::wstring& url);
    static std::wstring QueryText(const char* text);  // code page 936 to wide text, at most 259 characters

    std::wstring m_endpoint;
    std::wstring m_key;
    std::wstring m_extra;
    std::string m_reply;
    std::wstring m_url;
    TranslatorSettings m_settings;
};

class WB_EXPORT ICIBATranslator : public TranslatorBase {
public:
    explicit ICIBATranslator(const TranslatorSettings& settings);
    int Query(const char* text) override;
    int GetResult(TranslateResult& result) override;
};

class WB_EXPORT BaiduTranslator : public TranslatorBase {
public:
    explicit BaiduTranslator(const TranslatorSettings& settings);
    int Query(const char* text) override;
    int GetResult(TranslateResult& result) override;
};
