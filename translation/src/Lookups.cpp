// The dictionary and translation lookups: their URLs, the encodings and the reading of the replies.
#include "translator/Lookups.h"

#include <json/json.h>

#include <cwctype>
#include <memory>

#include "oscore/Text.h"

namespace {

// The high four bits come first: 0x25 gives digits 2 and 5, thus "%25".
std::wstring Escape(unsigned char byte) {
    static const wchar_t hex[] = L"0123456789ABCDEF";
    return std::wstring{L'%', hex[byte >> 4], hex[byte & 15]};
}

// One character may become several escapes, one for each UTF-8 byte: 中 is E4 B8 AD and gives
// "%E4%B8%AD".
std::wstring EscapeUtf8(wchar_t c) {
    std::wstring out;
    for (unsigned char byte : os::ToUtf8(std::wstring(1, c))) out += Escape(byte);
    return out;
}

// The range test comes first because iswalnum follows the locale and may accept letters beyond
// ASCII, which have to be escaped.
bool AsciiAlnum(wchar_t c) { return c < 128 && std::iswalnum(c); }

// The member's text; empty for a member that is missing or is not a plain value.
std::wstring Text(const Json::Value& value, const char* member) {
    // JsonCpp allows isMember on objects or null values only, so the type is tested first.
    if (!value.isObject() || !value.isMember(member)) return {};
    const Json::Value& v = value[member];
    // Arrays and objects have no string form in JsonCpp and asString would throw. Numbers pass, so
    // an error code of 52001 reads as "52001".
    if (!(v.isString() || v.isNumeric() || v.isBool())) return {};
    return os::FromUtf8(v.asString());
}

// The callers use isMember on the root, so a well-formed reply that is not an object, such as
// "[1,2]", is refused like broken JSON.
bool Parse(const std::string& reply, Json::Value& root) {
    if (reply.empty()) return false;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(reply.data(), reply.data() + reply.size(), &root, &errors) && root.isObject();
}

// An empty part is found at every position and erasing it changes nothing, so without the first
// test the loop would not end.
void RemoveAll(std::wstring& text, const std::wstring& part) {
    if (part.empty()) return;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at)) text.erase(at, part.size());
}

// One part of speech: its name, then each meaning followed by "; ", then a line break.
void AppendPart(const Json::Value& part, std::wstring& meaning) {
    // {"part":"v.","means":["跑","运行"]} becomes "v. 跑; 运行; " and a line break. A part with neither
    // name member is dropped together with its meanings.
    if (part.isMember("part")) meaning += Text(part, "part");
    else if (part.isMember("part_name")) meaning += L"<" + Text(part, "part_name") + L">";
    else return;
    meaning += L" ";
    if (part.isMember("means") && part["means"].isArray()) {
        for (const Json::Value& mean : part["means"]) {
            if (mean.isObject() && !mean.empty()) meaning += Text(mean, "word_mean");
            else if (mean.isString() || mean.isNumeric()) meaning += os::FromUtf8(mean.asString());
            // The separator follows an empty entry too: [{"word_mean":"奔跑"},{}] gives "奔跑; ; ".
            meaning += L"; ";
        }
    }
    meaning += L"\r\n";
}

}  // namespace

// Escapes an endpoint but keeps the characters that give a URL its structure. "%" is escaped as
// well, so "%20" turns into "%2520" and the setting has to hold an unescaped address. The callers
// append their first parameter directly, so the endpoint must also end in "?" or "&".
std::wstring EncodeUrl(const std::wstring& url) {
    static const std::wstring unsafe = L" \"<>#{}|\\^~[]`";
    static const std::wstring reserved = L"$&+,./:;=?@-_!*()'";
    std::wstring out;
    for (wchar_t c : url) {
        // Whatever passes this test is below 128, so the cast to one byte loses nothing. "~"
        // counts as unsafe here and becomes "%7E", while EncodeQueryValue leaves it alone.
        if (c == L'%' || unsafe.find(c) != std::wstring::npos || (c >= 1 && c <= 31) || c == 127)
            out += Escape(static_cast<unsigned char>(c));
        else if (AsciiAlnum(c) || reserved.find(c) != std::wstring::npos)
            out += c;
        else
            out += EscapeUtf8(c);
    }
    return out;
}

// Works on UTF-8 bytes and escapes all but letters, digits and "-._~". Separators in the user's
// text therefore stay part of the value: "x&key=y" becomes "x%26key%3Dy" and adds no second key
// parameter.
std::wstring EncodeQueryValue(const std::wstring& value) {
    std::wstring out;
    for (unsigned char byte : os::ToUtf8(value)) {
        if ((byte < 128 && std::isalnum(byte)) || byte == '-' || byte == '.' || byte == '_' || byte == '~')
            out += wchar_t(byte);
        else
            out += Escape(byte);
    }
    return out;
}

// ---- the base ----

TranslatorBase::~TranslatorBase() = default;

// Replaces the endpoint and key taken from the settings. If either is null, 0 is returned and
// nothing changes; a null extra leaves the earlier one in place.
int TranslatorBase::Init(const char* endpoint, const char* key, const char* extra) {
    if (!endpoint || !key) return 0;
    m_endpoint = os::FromUtf8(endpoint);
    m_key = os::FromUtf8(key);
    if (extra) m_extra = os::FromUtf8(extra);
    return 1;
}

int TranslatorBase::Query(const char*) { return 0; }
int TranslatorBase::GetResult(TranslateResult&) { return 0; }

// The cut comes after the conversion, so it cannot split a two-byte character. The window cuts its
// word at the same 259, which keeps the word shown equal to the word sent.
std::wstring TranslatorBase::QueryText(const char* text) {
    std::wstring wide = os::FromCp936(text ? text : "");
    if (wide.size() > 259) wide.resize(259);
    return wide;
}

// ---- the dictionary ----

ICIBATranslator::ICIBATranslator(const TranslatorSettings& settings) {
    m_settings = settings;
    m_endpoint = settings.dictionaryEndpoint;
    m_key = settings.dictionaryKey;
}

int ICIBATranslator::Query(const char* text) {
    if (m_endpoint.empty() || m_key.empty()) return 0;
    const std::wstring url = EncodeUrl(m_endpoint) + L"w=" + EncodeQueryValue(QueryText(text)) + L"&key=" +
                             EncodeQueryValue(m_key) + L"&type=json";
    return Fetch(url) ? 1 : 0;
}

// Reads what Query left in m_reply; with no reply it returns 0. The meaning is emptied first, so a
// failed call leaves no older text behind.
int ICIBATranslator::GetResult(TranslateResult& result) {
    result.meaning.clear();
    Json::Value root;
    if (!Parse(m_reply, root) || !root.isMember("word_name") || !root.isMember("symbols")) return 0;
    // Kind 1 marks a reply with an "exchange" member; the window then shows a single
    // transcription.
    result.kind = root.isMember("exchange") ? 1 : 2;
    std::wstring meaning;
    for (const Json::Value& symbol : root["symbols"]) {
        if (!symbol.isObject()) continue;
        if (symbol.isMember("ph_en")) {
            for (const char* name : {"ph_en", "ph_am", "ph_other"}) {
                std::wstring ph = Text(symbol, name);
                if (std::string(name) == "ph_other") RemoveAll(ph, m_settings.speechServer);
                if (!ph.empty()) result.phonetics.push_back(ph);
            }
        } else if (const std::wstring word = Text(symbol, "word_symbol"); !word.empty()) {
            result.phonetics.push_back(word);
            meaning += L"[" + word + L"]\r\n";
        }
        if (symbol.isMember("parts") && symbol["parts"].isArray()) {
            for (const Json::Value& part : symbol["parts"])
                if (part.isObject()) AppendPart(part, meaning);
            // Added once per symbol that has a parts array, even an empty one, so such a reply has
            // the meaning "\r\n".
            meaning += L"\r\n";
        }
    }
    result.meaning = meaning;
    return 1;
}

// ---- the translation ----

BaiduTranslator::BaiduTranslator(const TranslatorSettings& settings) {
    m_settings = settings;
    m_endpoint = settings.translationEndpoint;
    m_key = settings.translationClientId;
}

int BaiduTranslator::Query(const char* text) {
    if (m_endpoint.empty() || m_key.empty()) return 0;
    const std::wstring url = EncodeUrl(m_endpoint) + L"client_id=" + EncodeQueryValue(m_key) + L"&q=" +
                             EncodeQueryValue(QueryText(text)) + L"&from=auto&to=auto";
    return Fetch(url) ? 1 : 0;
}

int BaiduTranslator::GetResult(TranslateResult& result) {
    result.meaning.clear();
    Json::Value root;
    // The error code may arrive as a string or a number; Text turns both into characters, and any
    // such code refuses the reply even if translations come with it.
    if (!Parse(m_reply, root) || !Text(root, "error_code").empty()) return 0;
    if (!root.isMember("trans_result") || !root["trans_result"].isArray()) return 0;
    for (const Json::Value& item : root["trans_result"]) {
        if (item.isObject() && item.isMember("dst")) {
            // The first item with a "dst" decides and later ones are ignored: of 甲 and 乙, 甲 is
            // taken.
            result.meaning += Text(item, "dst");
            return 1;
        }
    }
    return 0;  // a reply without a translation is a failure, so the window says so
}
