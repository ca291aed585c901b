#pragma once
// libcurl, loaded by the first http(s) request instead of at process start: it brings some
// two dozen libraries (TLS, HTTP/2, IDN, Kerberos, LDAP, SSH) that a game playing its
// content from disk never uses, and the dynamic linker's work for them was a third of a
// headless start.
//
// Curl() loads it once and returns its entry points, or null when it cannot be loaded (one
// error line). LoadedCurl() never loads: null until Curl() has succeeded. The library stays
// loaded until the process ends. Any thread may call either.

#include <curl/curl.h>

namespace engine {

struct CurlApi {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_global_cleanup) global_cleanup;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_reset) easy_reset;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_setopt) multi_setopt;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_wakeup) multi_wakeup;
    decltype(&::curl_multi_strerror) multi_strerror;
};

const CurlApi* Curl();
const CurlApi* LoadedCurl();

}  // namespace engine
