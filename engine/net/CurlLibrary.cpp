#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The soname the development package links against (libcurl4).
constexpr const char* kLibrary = "libcurl.so.4";

std::atomic<const CurlApi*> loaded{nullptr};

template <typename F>
bool Bind(void* library, const char* name, F& entry) {
    entry = reinterpret_cast<F>(dlsym(library, name));
    if (!entry) {
        Log::Error("[WebClient] {} lacks {}", kLibrary, name);
    }
    return entry != nullptr;
}

const CurlApi* Load() {
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        Log::Error("[WebClient] cannot load {}: {}", kLibrary, dlerror());
        return nullptr;
    }
    static CurlApi api{};
    bool ok = true;
    ok &= Bind(library, "curl_global_init", api.global_init);
    ok &= Bind(library, "curl_global_cleanup", api.global_cleanup);
    ok &= Bind(library, "curl_easy_init", api.easy_init);
    ok &= Bind(library, "curl_easy_cleanup", api.easy_cleanup);
    ok &= Bind(library, "curl_easy_reset", api.easy_reset);
    ok &= Bind(library, "curl_easy_setopt", api.easy_setopt);
    ok &= Bind(library, "curl_easy_getinfo", api.easy_getinfo);
    ok &= Bind(library, "curl_easy_strerror", api.easy_strerror);
    ok &= Bind(library, "curl_multi_init", api.multi_init);
    ok &= Bind(library, "curl_multi_cleanup", api.multi_cleanup);
    ok &= Bind(library, "curl_multi_setopt", api.multi_setopt);
    ok &= Bind(library, "curl_multi_add_handle", api.multi_add_handle);
    ok &= Bind(library, "curl_multi_remove_handle", api.multi_remove_handle);
    ok &= Bind(library, "curl_multi_perform", api.multi_perform);
    ok &= Bind(library, "curl_multi_info_read", api.multi_info_read);
    ok &= Bind(library, "curl_multi_poll", api.multi_poll);
    ok &= Bind(library, "curl_multi_wakeup", api.multi_wakeup);
    ok &= Bind(library, "curl_multi_strerror", api.multi_strerror);
    return ok ? &api : nullptr;
}

}  // namespace

const CurlApi* Curl() {
    static std::once_flag once;
    std::call_once(once, [] { loaded.store(Load(), std::memory_order_release); });
    return loaded.load(std::memory_order_acquire);
}

const CurlApi* LoadedCurl() {
    return loaded.load(std::memory_order_acquire);
}

}  // namespace engine
