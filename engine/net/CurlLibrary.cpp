/*
 * Fills a table of libcurl entry points at run time and publishes it through one atomic pointer.
 * Curl() triggers the load, while LoadedCurl() just reads the pointer.
 */
#include "engine/net/CurlLibrary.h"

#include <atomic>
#include <mutex>

#include "engine/core/SharedLibrary.h"

namespace engine {

namespace {

// The soname the development package links against (libcurl4).
constexpr const char* kLibrary = "libcurl.so.4";

// Stored with release and read with acquire, so a thread that sees the pointer also sees the
// filled table, even if it never called Curl().
std::atomic<const CurlApi*> loaded{nullptr};

// All or nothing: every name is tried, but a single failed bind gives null, so callers need not
// check individual entries.
const CurlApi* Load() {
    const auto library = SharedLibrary::Open(kLibrary, "[WebClient]");
    if (!library) {
        return nullptr;
    }
    static CurlApi api{};
    bool ok = true;
    ok &= library->Bind("curl_global_init", api.global_init);
    ok &= library->Bind("curl_global_cleanup", api.global_cleanup);
    ok &= library->Bind("curl_easy_init", api.easy_init);
    ok &= library->Bind("curl_easy_cleanup", api.easy_cleanup);
    ok &= library->Bind("curl_easy_reset", api.easy_reset);
    ok &= library->Bind("curl_easy_setopt", api.easy_setopt);
    ok &= library->Bind("curl_easy_getinfo", api.easy_getinfo);
    ok &= library->Bind("curl_easy_strerror", api.easy_strerror);
    ok &= library->Bind("curl_multi_init", api.multi_init);
    ok &= library->Bind("curl_multi_cleanup", api.multi_cleanup);
    ok &= library->Bind("curl_multi_setopt", api.multi_setopt);
    ok &= library->Bind("curl_multi_add_handle", api.multi_add_handle);
    ok &= library->Bind("curl_multi_remove_handle", api.multi_remove_handle);
    ok &= library->Bind("curl_multi_perform", api.multi_perform);
    ok &= library->Bind("curl_multi_info_read", api.multi_info_read);
    ok &= library->Bind("curl_multi_poll", api.multi_poll);
    ok &= library->Bind("curl_multi_wakeup", api.multi_wakeup);
    ok &= library->Bind("curl_multi_strerror", api.multi_strerror);
    return ok ? &api : nullptr;
}

}  // namespace

// Simultaneous first callers wait for the one load. A null result is kept too, so later calls do
// not try again.
const CurlApi* Curl() {
    static std::once_flag once;
    std::call_once(once, [] { loaded.store(Load(), std::memory_order_release); });
    return loaded.load(std::memory_order_acquire);
}

const CurlApi* LoadedCurl() {
    return loaded.load(std::memory_order_acquire);
}

}  // namespace engine
