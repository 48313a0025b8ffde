// The HTTP GET of both lookups, on libcurl: certificates checked, plain HTTP only by setting, bounded in
// time and size, never from a cache.
#include "oscore/Curl.h"

#include <mutex>

#include "oscore/Text.h"
#include "tracebook/Tracebook.h"
#include "translator/Lookups.h"

namespace {

// Bound on the whole reply, not on one piece: 1u << 20 is 1,048,576 bytes.
constexpr size_t kMaxReply = 1u << 20;

// libcurl hands the reply over piece by piece. Any return value other than the piece's byte count
// makes the transfer fail, and Fetch then returns false: with 1,000,000 bytes held, a piece of
// 60,000 is refused.
size_t Append(char* data, size_t size, size_t count, void* out) {
    auto* reply = static_cast<std::string*>(out);
    const size_t bytes = size * count;
    if (reply->size() + bytes > kMaxReply) return 0;  // an endless reply ends the transfer
    reply->append(data, bytes);
    return bytes;
}

std::string HostOf(const std::string& url) {
    const size_t start = url.find("://");
    const size_t from = start == std::string::npos ? 0 : start + 3;
    return url.substr(from, url.find_first_of("/?", from) - from);
}

}  // namespace

bool TranslatorBase::Fetch(const std::wstring& wideUrl) {
    m_url = wideUrl;
    const std::string url = os::ToUtf8(wideUrl);
    const bool plain = url.rfind("http://", 0) == 0;
    if (plain && !m_settings.allowPlainHttp) {
        LogError("translator", "Fetch.cpp", __LINE__, "plain HTTP to %s is not allowed by the settings",
                 HostOf(url).c_str());
        return false;
    }
    if (!os::LoadCurl()) return false;  // said on standard error
    CURL* curl = os::Curl().curl_easy_init();
    if (!curl) return false;
    curl_slist* headers = os::Curl().curl_slist_append(nullptr, "Cache-Control: no-cache");
    headers = os::Curl().curl_slist_append(headers, "Pragma: no-cache");
    os::Curl().curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    os::Curl().curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, m_settings.allowPlainHttp ? "http,https" : "https");
    os::Curl().curl_easy_setopt(curl, CURLOPT_USERAGENT, "NetTest");
    os::Curl().curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    os::Curl().curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_settings.connectTimeoutMs);
    os::Curl().curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, m_settings.totalTimeoutMs);
    os::Curl().curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A status of 400 or above becomes an error, so an error page does not reach the JSON reader.
    os::Curl().curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    if (!m_settings.caFile.empty()) os::Curl().curl_easy_setopt(curl, CURLOPT_CAINFO, m_settings.caFile.c_str());
    os::Curl().curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
    os::Curl().curl_easy_setopt(curl, CURLOPT_WRITEDATA, &m_reply);
    const CURLcode result = os::Curl().curl_easy_perform(curl);
    // libcurl keeps a pointer to the header list and does not copy it, so the list is freed after
    // the transfer.
    os::Curl().curl_slist_free_all(headers);
    os::Curl().curl_easy_cleanup(curl);
    if (result != CURLE_OK) {
        LogError("translator", "Fetch.cpp", __LINE__, "request to %s failed: %s", HostOf(url).c_str(),
                 os::Curl().curl_easy_strerror(result));
        return false;
    }
    return true;
}
