#pragma once
// libcurl's calls, through the library loaded at the first request instead of at the start of the
// program: libcurl brings some eighteen libraries of its own (Kerberos, LDAP, SSH, RTMP, HTTP/2) that a
// board which never asks a server should not map. The components that make HTTP requests call libcurl
// only through this table; they need libcurl's headers, not the library.
#define CURL_DISABLE_TYPECHECK  // the calls go through pointers, which the type-checking macros cannot wrap
#include <curl/curl.h>

#include "oscore/Export.h"

// clang-format off
#define OSCORE_CURL_CALLS(X)                                                                          \
    X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_perform) X(curl_easy_cleanup) X(curl_easy_getinfo) \
    X(curl_easy_strerror) X(curl_slist_append) X(curl_slist_free_all)
// clang-format on

namespace os {

struct CurlCalls {
#define OSCORE_CURL_MEMBER(name) decltype(&::name) name = nullptr;
    OSCORE_CURL_CALLS(OSCORE_CURL_MEMBER)
#undef OSCORE_CURL_MEMBER
};

// Loads libcurl and runs its global set-up (`curl_global_init(CURL_GLOBAL_DEFAULT)`) the first time;
// later calls answer at once. Null when it cannot be loaded or lacks a call (said once on standard
// error). Every request asks this first.
WB_EXPORT const CurlCalls* LoadCurl();
// The calls, once LoadCurl() has answered non-null.
inline const CurlCalls& Curl() {
    return *LoadCurl();
}

}  // namespace os
