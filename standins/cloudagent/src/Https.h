#pragma once
// One HTTPS exchange with the resource server through libcurl: the peer's certificate and host name are
// always checked, the connection goes to the address resolved beforehand, and answers are bounded.
#include <atomic>
#include <cstdint>
#include <functional>

#include <json/json.h>
#include <string>
#include <vector>

namespace cloudagent {

struct Endpoint {
    std::string host;     // the configured server name, checked against the certificate
    std::string address;  // the resolved address the connection is pinned to
    int port = 0;
    std::string caFile;   // empty: the system's authorities
};

struct HttpRequest {
    std::string method = "GET";
    std::string target;  // path and query, already escaped
    std::string body;    // POST body (JSON)
    std::string cookie;  // sent as "Cookie: session=<cookie>" when not empty
    int64_t rangeFrom = -1;
    // Streaming upload body: called for up to `size` bytes, answers the count read (0 at the end).
    std::function<size_t(char* buffer, size_t size)> source;
    int64_t sourceSize = -1;
    // Streaming download body: answers false to stop.
    std::function<bool(const struct HttpAnswer& soFar, const char* data, size_t size)> sink;
    size_t maxAnswer = 1 << 20;  // bytes kept when there is no sink
    std::function<void(int64_t total, int64_t done)> progress;
};

struct HttpAnswer {
    bool transportOk = false;  // a complete answer arrived
    long status = 0;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
    std::string error;

    std::string Header(const std::string& name) const;
};

HttpAnswer Exchange(const Endpoint& endpoint, const HttpRequest& request, const std::atomic<bool>& cancel);

// Parses a JSON answer that must be an object with an integer "result"; false otherwise.
bool ParseAnswer(const HttpAnswer& answer, Json::Value& value);

// Percent-escapes a UTF-8 text for a query value.
std::string Escape(const std::string& text);

}  // namespace cloudagent
