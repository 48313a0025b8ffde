#include "Https.h"

#include "oscore/Curl.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace cloudagent {
namespace {

constexpr long kConnectSeconds = 5;
constexpr long kStallSeconds = 30;

struct Transfer {
    const HttpRequest* request;
    HttpAnswer* answer;
    const std::atomic<bool>* cancel;
    bool overflow = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->request->sink) return transfer->request->sink(*transfer->answer, data, bytes) ? bytes : 0;
    if (transfer->answer->body.size() + bytes > transfer->request->maxAnswer) {
        transfer->overflow = true;
        return 0;
    }
    transfer->answer->body.append(data, bytes);
    return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line: headers of an earlier (interim) answer are dropped.
        const auto space = line.find(' ');
        transfer->answer->status = space == std::string::npos ? 0 : std::strtol(line.c_str() + space + 1, nullptr, 10);
        transfer->answer->headers.clear();
        return size * count;
    }
    const auto colon = line.find(':');
    if (colon != std::string::npos && transfer->answer->headers.size() < 64) {
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string value = line.substr(colon + 1);
        const auto first = value.find_first_not_of(" \t");
        const auto last = value.find_last_not_of(" \t\r\n");
        value = first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
        transfer->answer->headers.emplace_back(std::move(name), std::move(value));
    }
    return size * count;
}

size_t OnRead(char* buffer, size_t size, size_t count, void* user) {
    return static_cast<Transfer*>(user)->request->source(buffer, size * count);
}

int OnProgress(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow) {
    auto* transfer = static_cast<Transfer*>(user);
    if (transfer->cancel->load()) return 1;
    if (transfer->request->progress) {
        if (transfer->request->source) transfer->request->progress(upTotal, upNow);
        else transfer->request->progress(downTotal, downNow);
    }
    return 0;
}

}  // namespace

std::string HttpAnswer::Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (key == name) return value;
    return {};
}

bool ParseAnswer(const HttpAnswer& answer, Json::Value& value) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return answer.status == 200 &&
           reader->parse(answer.body.data(), answer.body.data() + answer.body.size(), &value, &errors) &&
           value.isObject() && value["result"].isInt();
}

std::string Escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

HttpAnswer Exchange(const Endpoint& endpoint, const HttpRequest& request, const std::atomic<bool>& cancel) {
    HttpAnswer answer;
    if (!os::LoadCurl()) {
        answer.error = "libcurl cannot be loaded";
        return answer;
    }
    CURL* curl = os::Curl().curl_easy_init();
    if (!curl) {
        answer.error = "no transfer handle";
        return answer;
    }
    Transfer transfer{&request, &answer, &cancel};
    const std::string url = "https://" + endpoint.host + ":" + std::to_string(endpoint.port) + request.target;
    const std::string pin = endpoint.host + ":" + std::to_string(endpoint.port) + ":" + endpoint.address;
    curl_slist* resolve = os::Curl().curl_slist_append(nullptr, pin.c_str());
    curl_slist* headers = nullptr;
    if (!request.cookie.empty()) headers = os::Curl().curl_slist_append(headers, ("Cookie: session=" + request.cookie).c_str());
    if (request.method == "POST") headers = os::Curl().curl_slist_append(headers, "Content-Type: application/json");
    headers = os::Curl().curl_slist_append(headers, "Expect:");

    os::Curl().curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    os::Curl().curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    os::Curl().curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    os::Curl().curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    os::Curl().curl_easy_setopt(curl, CURLOPT_RESOLVE, resolve);
    os::Curl().curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    os::Curl().curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!endpoint.caFile.empty()) os::Curl().curl_easy_setopt(curl, CURLOPT_CAINFO, endpoint.caFile.c_str());
    os::Curl().curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    os::Curl().curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    os::Curl().curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    os::Curl().curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    os::Curl().curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    os::Curl().curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    os::Curl().curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    os::Curl().curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    os::Curl().curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    os::Curl().curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    os::Curl().curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    os::Curl().curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    os::Curl().curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, 256L * 1024L);
    const std::string range = request.rangeFrom >= 0 ? std::to_string(request.rangeFrom) + "-" : std::string();
    if (!range.empty()) os::Curl().curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
    if (request.method == "POST") {
        os::Curl().curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        os::Curl().curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    } else if (request.method == "PUT") {
        os::Curl().curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        os::Curl().curl_easy_setopt(curl, CURLOPT_READFUNCTION, OnRead);
        os::Curl().curl_easy_setopt(curl, CURLOPT_READDATA, &transfer);
        os::Curl().curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(request.sourceSize));
    }
    const CURLcode code = os::Curl().curl_easy_perform(curl);
    os::Curl().curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    answer.transportOk = code == CURLE_OK && !transfer.overflow;
    if (!answer.transportOk) answer.error = transfer.overflow ? "answer too long" : os::Curl().curl_easy_strerror(code);
    os::Curl().curl_slist_free_all(headers);
    os::Curl().curl_slist_free_all(resolve);
    os::Curl().curl_easy_cleanup(curl);
    return answer;
}

}  // namespace cloudagent
